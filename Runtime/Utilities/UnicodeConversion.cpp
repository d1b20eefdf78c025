/*
 * Converts text between UTF-8 and UTF-16 with opposite policies: the first function gives up at
 * the first malformed sequence, the second replaces a lone surrogate and carries on.
 */
#include "Runtime/Utilities/UnicodeConversion.h"

namespace Tarne
{
bool ConvertUTF8toUTF16(const char* bytes, int byteCount, uint16_t* out, int& outCount)
{
    outCount = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(bytes);
    int written = 0;
    for (int i = 0; i < byteCount;)
    {
        const unsigned char lead = in[i];
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        // Refuses an impossible lead byte, and a sequence cut off by the end of the input before
        // its bytes are read.
        if (length == 0 || length > byteCount - i)
            return false;
        // The shift leaves the payload bits of the lead: for E2 82 AC the mask is 0x0F, giving 2,
        // and the loop builds 0x20AC.
        uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k)
        {
            if ((in[i + k] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (in[i + k] & 0x3F);
        }
        // Smallest code point that needs each length; C0 80 decodes to 0, below 0x80, and is
        // refused as overlong.
        static constexpr uint32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        if (code >= 0x10000)
        {
            // U+1F600 leaves 0xF600 here, split into D83D and DE00.
            code -= 0x10000;
            out[written++] = static_cast<uint16_t>(0xD800 | (code >> 10));
            out[written++] = static_cast<uint16_t>(0xDC00 | (code & 0x3FF));
        }
        else
            out[written++] = static_cast<uint16_t>(code);
        i += length;
    }
    outCount = written;
    return true;
}
std::string ConvertUTF16toUTF8Replacing(const uint16_t* units, int count)
{
    std::string out;
    // Three bytes per unit is the ceiling, since a surrogate pair takes four for its two units.
    out.reserve(static_cast<size_t>(count > 0 ? count : 0) * 3);
    for (int i = 0; i < count; ++i)
    {
        uint32_t code = units[i];
        // The ++i consumes the low half, so the loop does not meet it again as a lone surrogate.
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
            code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00u);
        else if (code >= 0xD800 && code <= 0xDFFF)
            code = 0xFFFD;
        if (code < 0x80)
            out += static_cast<char>(code);
        else if (code < 0x800)
        {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        else if (code < 0x10000)
        {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        else
        {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}
} // namespace Tarne

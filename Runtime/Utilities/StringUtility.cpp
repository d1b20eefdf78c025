/*
 * Formats, compares, parses and splits text, keeping no state between calls. Format only gathers
 * its arguments for FormatV, which does the work, and IntToString goes through both. The parsers
 * report no errors: malformed input still yields a value, by ending the parse early or by counting
 * as some digit. StrICmp and the version stage letters share ToLower, so both ignore ASCII case
 * only.
 */
#include "Runtime/Utilities/StringUtility.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Tarne
{
namespace
{
constexpr size_t kFormatBufferSize = 10240;

constexpr bool IsDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

unsigned HexDigitValue(char c)
{
    if (IsDecimalDigit(c))
        return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<unsigned>(c - 'a' + 10);
    return 0;
}

// Stage codes of the packed version, by stage letter.
uint32_t VersionStage(char letter)
{
    switch (ToLower(letter))
    {
        case 'd': return 1;
        case 'a': return 2;
        case 'b': return 3;
        case 'f':
        case 'r': return 4;
        default: return 0;
    }
}
constexpr uint32_t kFinalReleaseStage = 4;
} // namespace

std::string FormatV(const char* format, va_list args)
{
    char buffer[kFormatBufferSize];
    va_list copy;
    va_copy(copy, args);
    // vsnprintf uses up the list it is given, so it gets a copy and the caller's args stays
    // usable.
    const int written = vsnprintf(buffer, sizeof(buffer), format, copy);
    va_end(copy);
    if (written < 0)
        return std::string();
    // vsnprintf returns the length the full result would have had: 12000 is cut to the 10239
    // characters that are in the buffer.
    const size_t length = static_cast<size_t>(written) < sizeof(buffer) ? static_cast<size_t>(written)
                                                                          : sizeof(buffer) - 1;
    return std::string(buffer, length);
}

std::string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string result = FormatV(format, args);
    va_end(args);
    return result;
}

bool BeginsWith(const char* text, const char* prefix)
{
    // Text shorter than the prefix differs at its terminator, and an empty prefix matches any
    // text.
    return strncmp(text, prefix, strlen(prefix)) == 0;
}

bool IsValidUtf8(const char* text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const size_t size = std::strlen(text);
    for (size_t i = 0; i < size;)
    {
        const unsigned char lead = bytes[i];
        // The lead byte's top bits give the sequence length: 0xC3 >> 5 is 6, so two bytes. A
        // continuation byte such as 0x80 fits no pattern and gets 0.
        const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > size)
            return false;
        for (size_t k = 1; k < length; ++k)
            if ((bytes[i + k] & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

int StrICmp(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        // The cast fixes the order on platforms where plain char is unsigned: bytes from 0x80 up
        // sort before ASCII.
        const signed char ca = static_cast<signed char>(ToLower(*a));
        const signed char cb = static_cast<signed char>(ToLower(*b));
        // Tested before the terminator, so a text that ends first sorts first: "ab" against "abc"
        // gives 0 - 99 = -99.
        if (ca != cb)
            return ca - cb;
        if (ca == 0)
            return 0;
    }
}

std::string IntToString(int value)
{
    return Format("%i", value);
}

int StringToInt(const char* text)
{
    // Where long is 64 bits, strtol returns 3000000000 as it is and the tests below bring it down
    // to INT_MAX.
    const long value = strtol(text, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

float SimpleStringToFloat(const char* text, int* outLength)
{
    const char* p = text;
    double sign = 1.0;
    if (*p == '+' || *p == '-')
    {
        sign = *p == '-' ? -1.0 : 1.0;
        ++p;
    }
    double value = 0.0;
    while (IsDecimalDigit(*p))
        value = value * 10.0 + (*p++ - '0');
    if (*p == '.')
    {
        ++p;
        // Each digit weighted on its own: a long fraction lets the weight fall to 0, never
        // divides infinity by infinity.
        double weight = 0.1;
        while (IsDecimalDigit(*p))
        {
            value += (*p++ - '0') * weight;
            weight *= 0.1;
        }
    }
    // For "-12.5" the length is 5. When nothing parses it is 0, though a lone sign counts as 1.
    if (outLength != nullptr)
        *outLength = static_cast<int>(p - text);
    return static_cast<float>(sign * value);
}

size_t HexStringToBytes(const char* text, size_t count, uint8_t* out)
{
    size_t i = 0;
    // The first digit is tested before the second, so nothing past the terminator is read. "a1b"
    // with count 2 writes 0xa1 and returns 1.
    for (; i < count && text[2 * i] != '\0' && text[2 * i + 1] != '\0'; ++i)
        out[i] = static_cast<uint8_t>(HexDigitValue(text[2 * i]) << 4 | HexDigitValue(text[2 * i + 1]));
    return i;
}

std::string Concat(std::string_view a, std::string_view b)
{
    std::string result;
    result.reserve(a.size() + b.size());
    result.append(a);
    result.append(b);
    return result;
}

uint32_t VersionStringToNumber(const char* text)
{
    // The major digit below is taken without a test, which would step past the terminator of an
    // empty text.
    if (text[0] == '\0')
        return 0;

    // Unsigned digit values: a stray character gives a large value of which only the last
    // decimal digit is packed, never undefined arithmetic.
    auto digit = [](char c) { return static_cast<uint32_t>(static_cast<unsigned char>(c) - '0'); };

    const char* p = text;
    uint32_t major = digit(*p++);
    // A second '9' is not a digit of the major version.
    if (*p >= '0' && *p <= '8')
        major = major * 10 + digit(*p++);

    // Minor and patch: one digit each after a '.'. A '.' that ends the text gives 0 and leaves
    // the parse at the terminator.
    auto dottedDigit = [&]() -> uint32_t {
        if (*p != '.')
            return 0;
        ++p;
        if (*p == '\0')
            return 0;
        return digit(*p++);
    };
    // Without a '.' neither call moves p, so in "3f1" both give 0 and 'f' is read as the stage,
    // for 0x03008001.
    const uint32_t minor = dottedDigit();
    const uint32_t patch = dottedDigit();

    uint32_t stage = kFinalReleaseStage;
    uint32_t build = 0;
    if (*p != '\0')
    {
        stage = VersionStage(*p++);
        for (int i = 0; i < 3 && *p != '\0'; ++i)
            build = build * 10 + digit(*p++);
    }

    // Each % 10 keeps a digit within its four bits, so a stray character cannot spill into a
    // neighbouring field. Major 12 puts 1 at bit 28 and 2 at bit 24.
    return (major / 10 % 10) << 28 | (major % 10) << 24 | (minor % 10) << 20 | (patch % 10) << 16 | stage << 13 |
           (build / 100 % 10) << 8 | (build / 10 % 10) << 4 | (build % 10);
}

void SplitString(std::vector<std::string>& out, const char* text, size_t length, char separator)
{
    size_t start = 0;
    // The extra pass at i == length closes the last run, and the test order below keeps
    // text[length] from being read.
    for (size_t i = 0; i <= length; ++i)
    {
        if (i == length || text[i] == separator)
        {
            // Adjacent, leading or trailing separators leave an empty run, which is skipped:
            // "a,,b" gives "a" and "b".
            if (i > start)
                out.emplace_back(text + start, i - start);
            start = i + 1;
        }
    }
}
} // namespace Tarne

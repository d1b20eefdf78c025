/*
 * Turns rich-text markup into a list of format changes. ParseRichText scans for tags with
 * MatchRichTextTag, reads their values through ReadTagValue or ParseQuadAttributes, and records
 * where each tag starts and how many code units it covers. A position passed by reference carries
 * the scan from one helper to the next, each leaving it on the unit where the following one
 * begins. At the end AreFormatChangesBalanced decides whether the whole list is kept or dropped.
 */
#include "Runtime/Filters/Misc/RichText.h"

#include "Runtime/Utilities/StringUtility.h"

#include <cstdio>
#include <cstring>

namespace Tarne
{
namespace
{
// The order is fixed by use: the first six line up with kNameFlags, and ParseQuadAttributes
// switches on the indices.
constexpr const char* kNames[kRichTextNameCount] = {"b", "i", "color", "size", "material", "quad", "x", "y", "width", "height"};
constexpr int32_t kNameFlags[6] = {kFormatBold, kFormatItalic, kFormatColor, kFormatSize, kFormatMaterial, kFormatImage};
constexpr int kQuadName = 5;

struct NamedColor
{
    const char* name;
    uint32_t rgba;
};
constexpr NamedColor kColorNames[] = {
    {"red", 0xff0000ff},      {"cyan", 0x00ffffff},   {"blue", 0x0000ffff},   {"darkblue", 0x0000a0ff},
    {"lightblue", 0xadd8e6ff}, {"purple", 0x800080ff}, {"yellow", 0xffff00ff}, {"lime", 0x00ff00ff},
    {"fuchsia", 0xff00ffff},  {"white", 0xffffffff},  {"silver", 0xc0c0c0ff}, {"grey", 0x808080ff},
    {"black", 0x000000ff},    {"orange", 0xffa500ff}, {"brown", 0xa52a2aff},  {"maroon", 0x800000ff},
    {"green", 0x008000ff},    {"olive", 0x808000ff},  {"navy", 0x000080ff},   {"teal", 0x008080ff},
    {"aqua", 0x00ffffff},     {"magenta", 0xff00ffff},
};
static_assert(sizeof(kColorNames) / sizeof(kColorNames[0]) == 22);

// Lower-casing the text makes "<B>" equal "<b>"; the names in kNames must therefore be lower case
// themselves.
char LowByte(uint16_t unit)
{
    return ToLower(static_cast<char>(unit & 0xFF));
}

// Whether name matches at position and ends before the end of the text; end gets the unit after it.
bool MatchName(const UTF16String& text, int position, const char* name, int& end)
{
    int p = position;
    for (const char* c = name; *c != 0; ++c, ++p)
        if (p >= text.length || LowByte(text.text[p]) != *c)
            return false;
    // A name that runs up to the end fails, so callers may read the unit at end without a check.
    if (p >= text.length)
        return false;
    end = p;
    return true;
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

int StringValue(const std::string& value)
{
    return StringToInt(value.c_str());
}
} // namespace

// For "<b>" at 0 the name starts at 1 and position moves to 2, on the ">". Position is unchanged
// on failure, but closing may have been written.
int MatchRichTextTag(const UTF16String& text, int& position, bool& closing)
{
    const int p = position;
    if (p < 0 || p >= text.length || text.text[p] != '<' || p + 1 >= text.length)
        return -1;
    closing = text.text[p + 1] == '/';
    const int nameStart = closing ? p + 2 : p + 1;
    for (int i = 0; i < kRichTextNameCount; ++i)
    {
        int j = 0;
        if (!MatchName(text, nameStart, kNames[i], j))
            continue;
        const uint16_t next = text.text[j];
        // The unit after the name settles the match: in "<body>" the "b" fits but "o" follows, so
        // the search goes on. Only an opening tag may have "=", and only "quad" a space.
        if ((!closing && next == '=') || (next == ' ' && i == kQuadName) || next == '>')
        {
            position = j;
            return i;
        }
    }
    return -1;
}

int MatchQuadAttribute(const UTF16String& text, int& position)
{
    for (int i = 0; i < kRichTextNameCount; ++i)
    {
        int end = 0;
        if (MatchName(text, position, kNames[i], end) && text.text[end] == '=')
        {
            position = end;
            return i;
        }
    }
    return -1;
}

// Leaves position on the ">" or space that ended the value, or on the text's length if neither
// came. Quotes do not shield either character: the value ends there even inside them.
std::string ReadTagValue(const UTF16String& text, int& position, bool stopAtSpace)
{
    std::string value;
    if (position >= text.length || text.text[position] != '=')
        return value;
    ++position;
    while (position < text.length && text.text[position] != '>' && !(stopAtSpace && text.text[position] == ' '))
        value.push_back(static_cast<char>(text.text[position++] & 0xFF));
    // Only quotes come off: a value whose outer characters merely agree (a size of 101) is kept.
    if (value.size() >= 2 && value.front() == value.back() && (value.front() == '"' || value.front() == '\''))
        value = value.substr(1, value.size() - 2);
    return value;
}

uint32_t ParseTagColor(const std::string& value)
{
    uint32_t color = 0xFFFFFFFF;
    if (!value.empty() && value[0] == '#')
    {
        // IsHexDigit knows lower-case letters only, so the digits are lowered before the test.
        std::string digits = ToLowerString(value.substr(1));
        if (digits.size() == 3 || digits.size() == 4)
        {
            // Each short digit is doubled: "#f80" becomes "ff8800" and, with the default alpha,
            // 0xff8800ff.
            std::string doubled;
            for (char c : digits)
                doubled.append(2, c);
            digits = doubled;
        }
        if (digits.size() != 6 && digits.size() != 8)
            return color;
        // A value with a non-hexadecimal digit keeps white.
        for (char c : digits)
            if (!IsHexDigit(c))
                return color;
        // Six digits fill three bytes, so the preset last byte leaves the colour opaque.
        uint8_t bytes[4] = {0xff, 0xff, 0xff, 0xff};
        HexStringToBytes(digits.c_str(), digits.size() / 2, bytes);
        return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
    }
    for (const NamedColor& named : kColorNames)
        if (StrICmp(named.name, value.c_str()) == 0)
            return named.rgba;
    return color;
}

// Stops on the ">" or at the end of the text. In "size=20 x=0.5>" the size value ends at the
// space, which matches no name and is stepped over, and then "x" is read.
void ParseQuadAttributes(const UTF16String& text, int& position, TextFormatChange& change)
{
    while (position < text.length && text.text[position] != '>')
    {
        const int i = MatchQuadAttribute(text, position);
        switch (i)
        {
        case 2:
            change.flags |= kFormatColor;
            change.color = ParseTagColor(ReadTagValue(text, position, true));
            break;
        case 3:
            change.flags |= kFormatSize;
            change.size = StringValue(ReadTagValue(text, position, true));
            break;
        case 4:
            change.flags |= kFormatMaterial;
            change.material = StringValue(ReadTagValue(text, position, true));
            break;
        case 6:
        case 7:
        case 8:
        case 9:
        {
            // The pointers follow the name order, so index 6 is x and 9 is height. Text that is
            // not a number leaves the field's default.
            float* fields[4] = {&change.x, &change.y, &change.width, &change.height};
            const std::string value = ReadTagValue(text, position, true);
            float parsed = 0.0f;
            if (std::sscanf(value.c_str(), "%f", &parsed) == 1)
                *fields[i - 6] = parsed;
            break;
        }
        case -1:
            ++position;
            break;
        default:
            break; // position stands on the "=", which the next round skips
        }
    }
}

// Works as a stack of open flags: "<b><i></b></i>" fails at "</b>", because italic is then on top.
bool AreFormatChangesBalanced(const std::vector<TextFormatChange>& changes)
{
    std::vector<int32_t> open;
    for (const TextFormatChange& change : changes)
    {
        if ((change.flags & kFormatClosing) == 0)
        {
            open.push_back(change.flags);
            continue;
        }
        if (open.empty() || open.back() != (change.flags & ~kFormatClosing))
            return false;
        open.pop_back();
    }
    return open.empty();
}

void ParseRichText(const UTF16String& text, std::vector<TextFormatChange>& changes)
{
    for (int a = 0; a < text.length;)
    {
        int p = a;
        bool closing = false;
        const int t = MatchRichTextTag(text, p, closing);
        if (t < 0)
        {
            ++a;
            continue;
        }
        TextFormatChange change;
        // Attribute names such as "<x>" also match as tags. They get the closing bit alone, which
        // pairs with no opening change, so one of them voids all the markup.
        change.flags = t < 6 ? kNameFlags[t] : kFormatClosing;
        if (closing)
            change.flags = kFormatClosing | (t < 6 ? kNameFlags[t] : 0);
        else if (t == 2)
            change.color = ParseTagColor(ReadTagValue(text, p, false));
        else if (t == 3)
            change.size = StringValue(ReadTagValue(text, p, false));
        else if (t == 4)
            change.material = StringValue(ReadTagValue(text, p, false));
        else if (t == kQuadName)
            ParseQuadAttributes(text, p, change);
        // A value read to the end of the text leaves p on the end: the tag covers the rest.
        if (p >= text.length)
            p = text.length - 1;
        // The length counts both brackets: "<b>" at 0 has p at 2, length 3, and the scan resumes
        // at 3.
        change.start = a;
        change.length = p - a + 1;
        changes.push_back(change);
        if (t == kQuadName)
        {
            // A quad has no closing tag, so it is closed at once. The copy keeps the colour, size
            // and material bits, since the balance check compares the full set, and length 0 keeps
            // the tag from being skipped twice. An explicit "</quad>" would find nothing open and
            // void the markup.
            TextFormatChange end = change;
            end.flags |= kFormatClosing;
            end.length = 0;
            changes.push_back(end);
        }
        a = p + 1;
    }
    // The check and the clearing cover the whole vector, including changes that were in it before
    // the call.
    if (!AreFormatChangesBalanced(changes))
        changes.clear();
}
} // namespace Tarne

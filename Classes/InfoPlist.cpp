/*
 * Turns property-list XML into a map from key to typed value with a small forward-only tag scanner
 * rather than a full XML parser. Load reads a bounded amount of the file and hands it to Parse,
 * which walks the key and value pairs of the outer dictionary while ReadValue consumes one value
 * at a time. The Reader's position is the state they share: each step has to leave it just past
 * the element it handled, or the next tag is misread. A failure gives no partial result.
 */
#include "Classes/InfoPlist.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace Tarne
{
namespace
{
constexpr size_t kMaxPlistBytes = 1 << 20;

// Replaces the five named entities in one pass, and replaced text is not looked at again:
// "&amp;lt;" gives '&' and goes on at "lt;", so the result is "&lt;" and not '<'.
std::string Unescape(const std::string& text)
{
    static const struct
    {
        const char* entity;
        char c;
    } kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    for (size_t i = 0; i < text.size();)
    {
        bool replaced = false;
        if (text[i] == '&')
            for (const auto& e : kEntities)
                if (text.compare(i, strlen(e.entity), e.entity) == 0)
                {
                    out += e.c;
                    i += strlen(e.entity);
                    replaced = true;
                    break;
                }
        // A lone '&', or a reference that is not in the table, is copied as it stands.
        if (!replaced)
            out += text[i++];
    }
    return out;
}

// A cursor over the XML text that skips declarations, comments and whitespace between tags.
class Reader
{
public:
    // Keeps a reference, not a copy, so the text must outlive the Reader.
    explicit Reader(const std::string& text) : m_Text(text) {}

    // The next tag's name ("/dict" for a closing tag, "true/" for an empty one); empty at the end
    // or on malformed text.
    std::string NextTag()
    {
        for (;;)
        {
            const size_t open = m_Text.find('<', m_Pos);
            if (open == std::string::npos)
                return "";
            // Comments come before the general search for '>' because their text may hold one:
            // "<!-- a > b -->" has to end at "-->".
            if (m_Text.compare(open, 4, "<!--") == 0)
            {
                const size_t end = m_Text.find("-->", open);
                if (end == std::string::npos)
                    return "";
                m_Pos = end + 3;
                continue;
            }
            const size_t close = m_Text.find('>', open);
            if (close == std::string::npos)
                return "";
            m_Pos = close + 1;
            if (m_Text[open + 1] == '?' || m_Text[open + 1] == '!')
                continue;
            std::string tag = m_Text.substr(open + 1, close - open - 1);
            const size_t space = tag.find_first_of(" \t\r\n");
            // Attributes are dropped but the mark of an empty element is kept: plist version="1.0"
            // gives "plist", and "true /" gives "true/".
            if (space != std::string::npos)
                tag = tag.substr(0, space) + (tag.back() == '/' ? "/" : "");
            return tag;
        }
    }

    // The text up to the closing tag of name; false when it is missing.
    bool Content(const std::string& name, std::string& text)
    {
        // Expects the position just after the opening tag. Whitespace inside the element is kept,
        // and entities are decoded only after the end is found.
        const std::string closing = "</" + name + ">";
        const size_t end = m_Text.find(closing, m_Pos);
        if (end == std::string::npos)
            return false;
        text = Unescape(m_Text.substr(m_Pos, end - m_Pos));
        m_Pos = end + closing.size();
        return true;
    }

    // Skips past the element whose opening tag was just read.
    bool Skip(const std::string& name)
    {
        // Counts only tags of the same name, so a dict inside a dict does not end the outer one
        // early; other tags are passed over without checking their nesting.
        int depth = 1;
        while (depth > 0)
        {
            const std::string tag = NextTag();
            if (tag.empty())
                return false;
            if (tag == name)
                ++depth;
            else if (tag == "/" + name)
                --depth;
        }
        return true;
    }

private:
    const std::string& m_Text;
    size_t m_Pos = 0;
};

// Reads the value whose opening tag has just been taken and leaves the reader after its closing
// tag. A skipped type still returns true, with kind left at kOther, so false means that the text
// is malformed.
bool ReadValue(Reader& reader, const std::string& tag, InfoPlistValue& value)
{
    if (tag == "true/" || tag == "false/")
    {
        value.kind = InfoPlistValue::kBoolean;
        value.boolean = tag == "true/";
        return true;
    }
    if (tag == "string" || tag == "integer" || tag == "real")
    {
        value.kind = tag == "string" ? InfoPlistValue::kString
                     : tag == "integer" ? InfoPlistValue::kInteger
                                        : InfoPlistValue::kReal;
        return reader.Content(tag, value.text);
    }
    if (tag == "string/")
    {
        value.kind = InfoPlistValue::kString;
        return true;
    }
    if (tag == "array")
    {
        value.kind = InfoPlistValue::kArray;
        for (;;)
        {
            const std::string element = reader.NextTag();
            if (element.empty())
                return false;
            if (element == "/array")
                return true;
            InfoPlistValue item;
            // Nested containers are skipped here rather than read by recursion, so the depth of
            // the input does not deepen the call stack.
            if (element == "array" || element == "dict")
            {
                if (!reader.Skip(element))
                    return false;
                continue;
            }
            if (!ReadValue(reader, element, item))
                return false;
            // Elements of other kinds are read to move the reader on and then dropped, so an index
            // in the result can differ from the one in the file.
            if (item.kind == InfoPlistValue::kString)
                value.array.push_back(item.text);
        }
    }
    if (tag == "dict" || tag == "data" || tag == "date")
        return reader.Skip(tag);
    return tag.back() == '/'; // an unknown empty element
}
} // namespace

int InfoPlistValue::IntValue() const
{
    if (kind == kBoolean)
        return boolean ? 1 : 0;
    // Text "12.7" gives 12. Kinds that leave the text empty, such as an array, give 0.
    return static_cast<int>(strtol(text.c_str(), nullptr, 10));
}

InfoPlist InfoPlist::Load(const std::string& path, std::string* error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return InfoPlist();
    // One byte above the limit is asked for, so a file of exactly 1 MiB passes and a longer one
    // shows itself without being read whole.
    std::string text(kMaxPlistBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(file.gcount()));
    if (text.size() > kMaxPlistBytes)
    {
        if (error != nullptr)
            *error = path + ": larger than 1 MiB";
        return InfoPlist();
    }
    std::optional<InfoPlist> plist = Parse(text, error);
    if (!plist && error != nullptr)
        *error = path + ": " + *error;
    return plist ? *plist : InfoPlist();
}

// Stops at the closing tag of the outer dictionary; what follows it is not looked at.
std::optional<InfoPlist> InfoPlist::Parse(const std::string& xml, std::string* error)
{
    auto fail = [&](const char* why) -> std::optional<InfoPlist> {
        if (error != nullptr)
            *error = why;
        return std::nullopt;
    };
    Reader reader(xml);
    std::string tag = reader.NextTag();
    // The plist element is optional: text that starts directly with the dictionary is accepted
    // too.
    if (tag == "plist")
        tag = reader.NextTag();
    if (tag != "dict")
        return fail("no top-level dictionary");
    InfoPlist plist;
    for (;;)
    {
        tag = reader.NextTag();
        if (tag == "/dict")
            return plist;
        std::string key;
        if (tag != "key" || !reader.Content("key", key))
            return fail("a dictionary entry has no key");
        tag = reader.NextTag();
        InfoPlistValue value;
        if (tag.empty() || !ReadValue(reader, tag, value))
            return fail("a dictionary value is malformed");
        // A repeated key replaces the earlier value, so the last one in the file counts.
        plist.m_Values[key] = std::move(value);
    }
}

const InfoPlistValue* InfoPlist::Find(const std::string& key) const
{
    // The pointer refers into the map, so it is valid only as long as this InfoPlist keeps the
    // entry.
    auto it = m_Values.find(key);
    return it != m_Values.end() ? &it->second : nullptr;
}
} // namespace Tarne

#pragma once
// A reader for the XML form of the bundle's optional Info.plist: the top-level dictionary's
// strings, numbers, booleans and arrays of strings. Nested dictionaries and other value types
// are skipped. The file is outside input: its size is bounded and malformed text is refused.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Tarne
{
struct InfoPlistValue
{
    enum Kind
    {
        kString,
        kInteger,
        kReal,
        kBoolean,
        kArray,
        kOther,
    };
    Kind kind = kOther;
    std::string text;                // the string, or the number as written
    std::vector<std::string> array;  // the array's string elements
    bool boolean = false;

    // As the platform's intValue: the leading integer of the text, 0 when there is none.
    int IntValue() const;
};

class InfoPlist
{
public:
    // Empty when the file is missing; error says why a present file was refused.
    static InfoPlist Load(const std::string& path, std::string* error = nullptr);
    static std::optional<InfoPlist> Parse(const std::string& xml, std::string* error = nullptr);

    const InfoPlistValue* Find(const std::string& key) const;

private:
    std::map<std::string, InfoPlistValue> m_Values;
};
} // namespace Tarne

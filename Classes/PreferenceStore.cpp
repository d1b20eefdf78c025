/*
 * Keeps typed preferences in a sorted map and stores them as text: a header line, then one line
 * per entry with type letter, escaped key and value. Load fills the map through Parse, dropping
 * damaged lines; setters and deletions that change something mark it dirty, and Save writes it
 * through Serialize only then. The outcome of Load governs Save: a file that could not be read is
 * not overwritten, and a damaged one is backed up first.
 */
#include "Classes/PreferenceStore.h"

#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <cerrno>
#include <cstdlib>

namespace Tarne
{
namespace
{
constexpr const char* kHeader = "TarnePlayerPrefs 1";
// Far above what a game keeps; a larger file is treated as damaged rather than read.
constexpr size_t kMaxFileBytes = 64u << 20;

// Spaces and line breaks separate fields and entries, so they must not appear raw in a key or
// string: "a b%" becomes "a%20b%25". Bytes from 0x7F up are escaped too.
std::string Escape(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text)
    {
        if (c > 0x20 && c < 0x7f && c != '%')
        {
            out += static_cast<char>(c);
            continue;
        }
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

// Upper case only, the form Escape writes; "%2f" is refused.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Refuses raw bytes that Escape would have encoded, and a % without two digits after it, such as
// "%4". On false, out may hold a partial result.
bool Unescape(const std::string& text, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < text.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c != '%')
        {
            if (c <= 0x20 || c >= 0x7f)
                return false;
            out += static_cast<char>(c);
            continue;
        }
        if (i + 2 >= text.size())
            return false;
        const int hi = HexDigit(text[i + 1]);
        const int lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0)
            return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

// The text must be a whole decimal number in the int32 range: "12x" and "2147483648" are refused.
// Empty text is tested first because strtoll would stop at its terminating zero and it would pass
// as 0.
bool ParseInt(const std::string& text, int32_t& value)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    const long long v = strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < INT32_MIN || v > INT32_MAX)
        return false;
    value = static_cast<int32_t>(v);
    return true;
}

bool ParseFloat(const std::string& text, float& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtof also reads the hexadecimal form Serialize writes: "0x1.8p+0" gives 1.5.
    value = strtof(text.c_str(), &end);
    return *end == '\0';
}

// One entry "<type> <escaped key> <value>"; false when any part is malformed.
bool ParseEntry(const std::string& entry, std::string& key, PreferenceStore::Value& value)
{
    // "i score 10" has spaces at 1 and 7, so the key is the 5 characters from 2 and the value
    // starts at 8. A third space makes the line malformed. An empty string value still parses, as
    // its second space is present.
    const size_t first = entry.find(' ');
    const size_t second = first == std::string::npos ? std::string::npos : entry.find(' ', first + 1);
    if (first != 1 || second == std::string::npos || entry.find(' ', second + 1) != std::string::npos)
        return false;
    if (!Unescape(entry.substr(first + 1, second - first - 1), key))
        return false;
    const std::string rawValue = entry.substr(second + 1);
    switch (entry[0])
    {
    case 'i': value.type = PreferenceStore::Value::kInt; return ParseInt(rawValue, value.intValue);
    case 'f': value.type = PreferenceStore::Value::kFloat; return ParseFloat(rawValue, value.floatValue);
    case 's': value.type = PreferenceStore::Value::kString; return Unescape(rawValue, value.stringValue);
    default: return false;
    }
}

} // namespace

PreferenceStore::PreferenceStore(std::string path) : m_Path(std::move(path))
{
}

// Applied on every lookup, store and delete, so "a@b" and "a_b" name the same entry. A null key is
// the empty key.
std::string PreferenceStore::MapKey(const char* key)
{
    std::string mapped = key != nullptr ? key : "";
    for (char& c : mapped)
        if (c == '@')
            c = '_';
    return mapped;
}

std::string PreferenceStore::Serialize() const
{
    std::string text = kHeader;
    text += '\n';
    for (const auto& [key, value] : m_Values)
    {
        switch (value.type)
        {
        case Value::kInt: text += "i " + Escape(key) + " " + std::to_string(value.intValue); break;
        // Hexadecimal floats read back bit for bit.
        case Value::kFloat: text += "f " + Escape(key) + " " + Format("%a", static_cast<double>(value.floatValue)); break;
        case Value::kString: text += "s " + Escape(key) + " " + Escape(value.stringValue); break;
        }
        text += '\n';
    }
    return text;
}

PreferenceStore::ParseReport PreferenceStore::Parse(const std::string& text, std::map<std::string, Value>& values)
{
    values.clear();
    ParseReport report;
    const auto bad = [&report](int line) {
        if (report.badLines++ == 0)
            report.firstBadLine = line;
    };
    // Serialize writes at least the header, so a file with no content counts as damaged rather
    // than as having no preferences.
    if (text.empty())
        bad(1);
    size_t start = 0;
    int line = 0;
    while (start < text.size())
    {
        ++line;
        const size_t end = text.find('\n', start);
        if (end == std::string::npos)
        {
            bad(line); // a file cut short: the last entry may be incomplete
            break;
        }
        std::string entry = text.substr(start, end - start);
        start = end + 1;
        // CRLF line ends come from editors and copies; an entry never holds a raw CR (it is escaped).
        if (!entry.empty() && entry.back() == '\r')
            entry.pop_back();
        if (line == 1)
        {
            // A wrong header is counted but reading goes on, so the entries below it can still be
            // kept.
            if (entry != kHeader)
                bad(line);
            continue;
        }
        // Of two lines with the same key the later one wins; a blank line counts as bad.
        std::string key;
        Value value;
        if (ParseEntry(entry, key, value))
            values[std::move(key)] = std::move(value);
        else
            bad(line);
    }
    return report;
}

// Starts from an empty, clean store, so a second call discards unsaved changes. A missing file is
// no error: the store stays empty and a later Save may create it.
void PreferenceStore::Load()
{
    m_Values.clear();
    m_Dirty = false;
    m_BackUpBeforeSave = false;
    m_ReadError.clear();
    if (m_Path.empty())
        return;
    RemoveStaleTemporaries(m_Path);
    std::string text;
    std::string error;
    switch (ReadSmallFile(m_Path, kMaxFileBytes, text, error))
    {
    case ReadStatus::kMissing: return;
    case ReadStatus::kTooLarge:
    case ReadStatus::kUnreadable:
        // Remembered for Save, which refuses to write while this is set.
        m_ReadError = error;
        ErrorAtLine(Format("Player preferences %s cannot be read: %s; the run starts with empty preferences, which "
                           "are not saved over the file",
                           m_Path.c_str(), error.c_str()),
                    0);
        return;
    case ReadStatus::kRead: break;
    }
    const ParseReport report = Parse(text, m_Values);
    if (report.badLines == 0)
        return;
    const size_t kept = m_Values.size();
    ErrorAtLine(Format("Player preferences %s are damaged at line %d; %d damaged line%s dropped, %zu entr%s kept; the "
                       "file is kept as %s when preferences are next saved",
                       m_Path.c_str(), report.firstBadLine, report.badLines, report.badLines == 1 ? "" : "s", kept,
                       kept == 1 ? "y" : "ies", GetBackupPath().c_str()),
                0);
    m_Dirty = true; // the next save replaces the damaged file
    m_BackUpBeforeSave = true;
}

// True also when there is nothing to do: no change since the last load or save, or a store without
// a path.
bool PreferenceStore::Save(AtomicWriteProbe probe)
{
    if (!m_Dirty || m_Path.empty())
        return true;
    if (!m_ReadError.empty())
    {
        ErrorAtLine(Format("Player preferences are not saved: %s could not be read (%s) and is kept as it is",
                           m_Path.c_str(), m_ReadError.c_str()),
                    0);
        return false;
    }
    std::string error;
    if (m_BackUpBeforeSave)
    {
        // The backup must exist before the damaged file is replaced. If it fails, the flag stays
        // set and the next Save tries again.
        if (!BackUpFile(m_Path, GetBackupPath(), kMaxFileBytes, error))
        {
            ErrorAtLine(Format("Player preferences could not be saved: the damaged file is not yet kept as a backup: %s",
                               error.c_str()),
                        0);
            return false;
        }
        m_BackUpBeforeSave = false;
    }
    // On failure m_Dirty stays set, so a later Save writes again.
    if (!WriteFileAtomically(m_Path, Serialize(), error, probe))
    {
        ErrorAtLine(Format("Player preferences could not be saved: %s", error.c_str()), 0);
        return false;
    }
    m_Dirty = false;
    return true;
}

const PreferenceStore::Value* PreferenceStore::Find(const char* key) const
{
    const auto it = m_Values.find(MapKey(key));
    return it != m_Values.end() ? &it->second : nullptr;
}

// Replaces the whole entry, type included, and marks the store dirty even if the value is
// unchanged.
void PreferenceStore::Store(const char* key, Value value)
{
    m_Values[MapKey(key)] = std::move(value);
    m_Dirty = true;
}

void PreferenceStore::SetInt(const char* key, int32_t v)
{
    Value value;
    value.type = Value::kInt;
    value.intValue = v;
    Store(key, std::move(value));
}

void PreferenceStore::SetFloat(const char* key, float v)
{
    Value value;
    value.type = Value::kFloat;
    value.floatValue = v;
    Store(key, std::move(value));
}

void PreferenceStore::SetString(const char* key, const char* v)
{
    Value value;
    value.type = Value::kString;
    value.stringValue = v != nullptr ? v : "";
    Store(key, std::move(value));
}

// No conversion between types: after SetFloat("x", 2) this returns the default for "x", though
// HasKey says true.
int32_t PreferenceStore::GetInt(const char* key, int32_t defaultValue) const
{
    const Value* v = Find(key);
    return v != nullptr && v->type == Value::kInt ? v->intValue : defaultValue;
}

float PreferenceStore::GetFloat(const char* key, float defaultValue) const
{
    const Value* v = Find(key);
    return v != nullptr && v->type == Value::kFloat ? v->floatValue : defaultValue;
}

std::string PreferenceStore::GetString(const char* key, const char* defaultValue) const
{
    const Value* v = Find(key);
    if (v != nullptr && v->type == Value::kString)
        return v->stringValue;
    return defaultValue != nullptr ? defaultValue : "";
}

bool PreferenceStore::HasKey(const char* key) const
{
    return Find(key) != nullptr;
}

void PreferenceStore::DeleteKey(const char* key)
{
    // Deleting an absent key leaves the dirty flag alone, so it causes no write by itself.
    if (m_Values.erase(MapKey(key)) != 0)
        m_Dirty = true;
}

void PreferenceStore::DeleteAll()
{
    // Tested before clear(), after which the map would look empty in every case.
    if (!m_Values.empty())
        m_Dirty = true;
    m_Values.clear();
}

} // namespace Tarne

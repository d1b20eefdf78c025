#include "Classes/PlayerPrefs.h"

#include "Classes/DeviceInfo.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <cerrno>
#include <cstdlib>
#include <memory>

namespace Tarne
{
namespace
{
constexpr const char* kHeader = "TarnePlayerPrefs 1";
// Far above what a game keeps; a larger file is treated as damaged rather than read.
constexpr size_t kMaxFileBytes = 64u << 20;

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

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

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
    value = strtof(text.c_str(), &end);
    return *end == '\0';
}

std::unique_ptr<PreferenceStore>& ProcessStore()
{
    static std::unique_ptr<PreferenceStore> store;
    return store;
}
} // namespace

PreferenceStore::PreferenceStore(std::string path) : m_Path(std::move(path))
{
}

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

bool PreferenceStore::Parse(const std::string& text, std::map<std::string, Value>& values, int& badLine)
{
    values.clear();
    badLine = 0;
    size_t start = 0;
    int line = 0;
    while (start < text.size())
    {
        ++line;
        const size_t end = text.find('\n', start);
        if (end == std::string::npos)
        {
            badLine = line; // a file cut short: the last entry may be incomplete
            return false;
        }
        const std::string entry = text.substr(start, end - start);
        start = end + 1;
        if (line == 1)
        {
            if (entry != kHeader)
            {
                badLine = 1;
                return false;
            }
            continue;
        }
        const size_t first = entry.find(' ');
        const size_t second = first == std::string::npos ? std::string::npos : entry.find(' ', first + 1);
        if (first != 1 || second == std::string::npos || entry.find(' ', second + 1) != std::string::npos)
        {
            badLine = line;
            return false;
        }
        std::string key;
        const std::string rawValue = entry.substr(second + 1);
        Value value;
        bool ok = Unescape(entry.substr(first + 1, second - first - 1), key);
        switch (entry[0])
        {
        case 'i':
            value.type = Value::kInt;
            ok = ok && ParseInt(rawValue, value.intValue);
            break;
        case 'f':
            value.type = Value::kFloat;
            ok = ok && ParseFloat(rawValue, value.floatValue);
            break;
        case 's':
            value.type = Value::kString;
            ok = ok && Unescape(rawValue, value.stringValue);
            break;
        default: ok = false; break;
        }
        if (!ok)
        {
            badLine = line;
            return false;
        }
        values[key] = std::move(value);
    }
    if (line == 0)
    {
        badLine = 1;
        return false;
    }
    return true;
}

void PreferenceStore::Load()
{
    m_Values.clear();
    m_Dirty = false;
    if (m_Path.empty())
        return;
    std::string text;
    bool exists = false;
    if (!ReadSmallFile(m_Path, kMaxFileBytes, text, exists))
    {
        if (exists)
        {
            ErrorAtLine(Format("Player preferences %s cannot be read; starting with empty preferences", m_Path.c_str()), 0);
            m_Dirty = true;
        }
        return;
    }
    int badLine = 0;
    if (!Parse(text, m_Values, badLine))
    {
        ErrorAtLine(Format("Player preferences %s are damaged at line %d; starting with empty preferences",
                           m_Path.c_str(), badLine),
                    0);
        m_Values.clear();
        m_Dirty = true; // the next save replaces the damaged file
    }
}

bool PreferenceStore::Save(AtomicWriteProbe probe)
{
    if (!m_Dirty || m_Path.empty())
        return true;
    std::string error;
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
    if (m_Values.erase(MapKey(key)) != 0)
        m_Dirty = true;
}

void PreferenceStore::DeleteAll()
{
    if (!m_Values.empty())
        m_Dirty = true;
    m_Values.clear();
}

PreferenceStore& GetPlayerPrefs()
{
    std::unique_ptr<PreferenceStore>& store = ProcessStore();
    if (!store)
        ResetPlayerPrefs(ComputeDeviceFolders().preferencesFile);
    return *store;
}

void ResetPlayerPrefs(const std::string& path)
{
    ProcessStore() = std::make_unique<PreferenceStore>(path);
    ProcessStore()->Load();
}

bool PlayerPrefsSetInt(const char* key, int32_t value)
{
    GetPlayerPrefs().SetInt(key, value);
    return true;
}

bool PlayerPrefsSetFloat(const char* key, float value)
{
    GetPlayerPrefs().SetFloat(key, value);
    return true;
}

bool PlayerPrefsSetString(const char* key, const char* value)
{
    GetPlayerPrefs().SetString(key, value);
    return true;
}

int32_t PlayerPrefsGetInt(const char* key, int32_t defaultValue)
{
    return GetPlayerPrefs().GetInt(key, defaultValue);
}

float PlayerPrefsGetFloat(const char* key, float defaultValue)
{
    return GetPlayerPrefs().GetFloat(key, defaultValue);
}

std::string PlayerPrefsGetString(const char* key, const char* defaultValue)
{
    return GetPlayerPrefs().GetString(key, defaultValue);
}

bool PlayerPrefsHasKey(const char* key)
{
    return GetPlayerPrefs().HasKey(key);
}

void PlayerPrefsDeleteKey(const char* key)
{
    GetPlayerPrefs().DeleteKey(key);
}

void PlayerPrefsDeleteAll()
{
    GetPlayerPrefs().DeleteAll();
}

void PlayerPrefsSave()
{
    GetPlayerPrefs().Save();
}
} // namespace Tarne

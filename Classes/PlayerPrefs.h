#pragma once
// Player preferences: integer, float and string values under text keys, kept in one file under
// the user's data folder. Keys map "@" to "_", so two keys differing only there share an entry.
// A value answers only to the getter of its own type; any other getter returns the default.
// The file is text, one entry a line, with keys and values escaped, so any bytes a script hands
// in round-trip; it is replaced atomically on save. A damaged file is reported, the process
// starts with empty preferences and the next save replaces it. Main thread only.

#include "Classes/AtomicFile.h"

#include <cstdint>
#include <map>
#include <string>

namespace Tarne
{
class PreferenceStore
{
public:
    struct Value
    {
        enum Type
        {
            kInt,
            kFloat,
            kString,
        };
        Type type = kInt;
        int32_t intValue = 0;
        float floatValue = 0.0f;
        std::string stringValue;
    };

    // An empty path keeps the preferences in memory only.
    explicit PreferenceStore(std::string path = std::string());

    // Replaces the contents with the file's; a missing file gives empty preferences.
    void Load();
    // Writes the file when something changed since the last load or save. False on failure
    // (reported through the log); the preferences stay as they are.
    bool Save(AtomicWriteProbe probe = nullptr);

    void SetInt(const char* key, int32_t value);
    void SetFloat(const char* key, float value);
    void SetString(const char* key, const char* value);
    int32_t GetInt(const char* key, int32_t defaultValue) const;
    float GetFloat(const char* key, float defaultValue) const;
    std::string GetString(const char* key, const char* defaultValue) const;
    bool HasKey(const char* key) const;
    void DeleteKey(const char* key);
    void DeleteAll();

    const std::string& GetPath() const { return m_Path; }
    size_t Size() const { return m_Values.size(); }

    static std::string MapKey(const char* key);
    std::string Serialize() const;
    // False, with the 1-based line of the fault in badLine, when the text is not a preference file.
    static bool Parse(const std::string& text, std::map<std::string, Value>& values, int& badLine);

private:
    const Value* Find(const char* key) const;
    void Store(const char* key, Value value);

    std::string m_Path;
    std::map<std::string, Value> m_Values;
    bool m_Dirty = false;
};

// The process's preferences, loaded from the preference file on first use.
PreferenceStore& GetPlayerPrefs();
// Rebinds the process's preferences to another file and loads it (empty: memory only).
void ResetPlayerPrefs(const std::string& path);

bool PlayerPrefsSetInt(const char* key, int32_t value);
bool PlayerPrefsSetFloat(const char* key, float value);
bool PlayerPrefsSetString(const char* key, const char* value);
int32_t PlayerPrefsGetInt(const char* key, int32_t defaultValue);
float PlayerPrefsGetFloat(const char* key, float defaultValue);
std::string PlayerPrefsGetString(const char* key, const char* defaultValue);
bool PlayerPrefsHasKey(const char* key);
void PlayerPrefsDeleteKey(const char* key);
void PlayerPrefsDeleteAll();
void PlayerPrefsSave();

// The engine's names for the same operations.
inline int GetIntPlayerPref(const char* key, int defaultValue)
{
    return PlayerPrefsGetInt(key, defaultValue);
}
inline void SavePlayerPrefs()
{
    PlayerPrefsSave();
}
namespace PlayerPrefs
{
inline std::string GetString(const char* key, const char* defaultValue)
{
    return PlayerPrefsGetString(key, defaultValue);
}
inline bool SetString(const char* key, const char* value)
{
    return PlayerPrefsSetString(key, value);
}
} // namespace PlayerPrefs
} // namespace Tarne

#pragma once
// Player preferences: integer, float and string values under text keys, kept in one file (or in
// memory only). Keys map "@" to "_", so two keys differing only there share an entry.
// A value answers only to the getter of its own type; any other getter returns the default.
// The file is text, one entry a line, with keys and values escaped, so any bytes a script hands
// in round-trip; it is replaced atomically on save. Loading loses nothing it can keep: damaged
// lines are reported and dropped alone, and the next save first keeps the damaged file as
// "<file>.bak". A file that exists but cannot be read (or is no regular file) is reported and
// never saved over: the run keeps its preferences in memory. Main thread only.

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

    // Replaces the contents with the file's; a missing file gives empty preferences. Removes
    // the temporaries of saves whose process was killed.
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
    std::string GetBackupPath() const { return m_Path + ".bak"; }
    size_t Size() const { return m_Values.size(); }

    static std::string MapKey(const char* key);
    std::string Serialize() const;
    struct ParseReport
    {
        int firstBadLine = 0; // 1-based; 0 when every line is sound
        int badLines = 0;
    };
    // Keeps every sound entry of the text; a missing or unknown header and each damaged entry
    // count as bad lines. Later entries of a key replace earlier ones.
    static ParseReport Parse(const std::string& text, std::map<std::string, Value>& values);

private:
    const Value* Find(const char* key) const;
    void Store(const char* key, Value value);

    std::string m_Path;
    std::map<std::string, Value> m_Values;
    bool m_Dirty = false;
    bool m_BackUpBeforeSave = false; // the loaded file was damaged and is not yet backed up
    std::string m_ReadError;         // why the existing file could not be read; empty when it could
};

} // namespace Tarne

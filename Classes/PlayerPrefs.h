#pragma once
// The process's player preferences: one PreferenceStore on the preference file under the user's
// data folder, behind the flat functions the engine and the script bindings call. Main thread only.

#include "Classes/PreferenceStore.h"

#include <cstdint>
#include <string>

namespace Tarne
{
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

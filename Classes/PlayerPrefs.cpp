/*
 * Holds the process's single preference store and forwards the flat functions to it. The first
 * access through GetPlayerPrefs loads the default file, unless ResetPlayerPrefs has already bound
 * another; changes stay in memory until PlayerPrefsSave.
 */
#include "Classes/PlayerPrefs.h"

#include "Classes/DeviceInfo.h"

#include <memory>

namespace Tarne
{
namespace
{
// Returns the pointer by reference so that ResetPlayerPrefs can replace the store.
std::unique_ptr<PreferenceStore>& ProcessStore()
{
    static std::unique_ptr<PreferenceStore> store;
    return store;
}
} // namespace

PreferenceStore& GetPlayerPrefs()
{
    std::unique_ptr<PreferenceStore>& store = ProcessStore();
    if (!store)
        ResetPlayerPrefs(ComputeDeviceFolders().preferencesFile);
    return *store;
}

// Replaces the store object, so references obtained earlier from GetPlayerPrefs dangle afterwards.
void ResetPlayerPrefs(const std::string& path)
{
    ProcessStore() = std::make_unique<PreferenceStore>(path);
    ProcessStore()->Load();
}

// True means accepted in memory; a disk failure shows up in Save, which logs it.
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

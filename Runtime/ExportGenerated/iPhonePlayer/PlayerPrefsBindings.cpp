/*
 * Carries the managed PlayerPrefs calls to the platform services object, which does the storing.
 * Each call fetches that object anew, converts any strings it was given through Utf8 and passes
 * them on as C strings, so no state is kept here. The setters and HasKey turn the service's answer
 * into 1 or 0 for the managed side.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/PlayerPrefsBindings.h"

#include "Runtime/Misc/ScriptPlatformServices.h"
#include "Runtime/Scripting/ScriptingStrings.h"

// Keys and string values cross as UTF-8; a null managed string is the empty text.
namespace Tarne
{
namespace
{
// Returns an owning string, so the c_str() taken from it lasts to the end of the calling
// expression. Storing that pointer for a later statement would leave it dangling.
std::string Utf8(ScriptingStringPtr text)
{
    return ManagedStringArg{text}.ToUtf8();
}
} // namespace

MonoBoolean PlayerPrefs_CUSTOM_TrySetInt(ScriptingStringPtr key, int value)
{
    return GetScriptPlatformServices().PrefsSetInt(Utf8(key).c_str(), value) ? 1 : 0;
}

MonoBoolean PlayerPrefs_CUSTOM_TrySetFloat(ScriptingStringPtr key, float value)
{
    return GetScriptPlatformServices().PrefsSetFloat(Utf8(key).c_str(), value) ? 1 : 0;
}

MonoBoolean PlayerPrefs_CUSTOM_TrySetSetString(ScriptingStringPtr key, ScriptingStringPtr value)
{
    return GetScriptPlatformServices().PrefsSetString(Utf8(key).c_str(), Utf8(value).c_str()) ? 1 : 0;
}

int PlayerPrefs_CUSTOM_GetInt(ScriptingStringPtr key, int defaultValue)
{
    return GetScriptPlatformServices().PrefsGetInt(Utf8(key).c_str(), defaultValue);
}

float PlayerPrefs_CUSTOM_GetFloat(ScriptingStringPtr key, float defaultValue)
{
    return GetScriptPlatformServices().PrefsGetFloat(Utf8(key).c_str(), defaultValue);
}

ScriptingStringPtr PlayerPrefs_CUSTOM_GetString(ScriptingStringPtr key, ScriptingStringPtr defaultValue)
{
    // The managed string is built within the same expression, while the converted default is still
    // alive, in case the service hands that very pointer back.
    return MonoStringNew(GetScriptPlatformServices().PrefsGetString(Utf8(key).c_str(), Utf8(defaultValue).c_str()));
}

MonoBoolean PlayerPrefs_CUSTOM_HasKey(ScriptingStringPtr key)
{
    return GetScriptPlatformServices().PrefsHasKey(Utf8(key).c_str()) ? 1 : 0;
}

void PlayerPrefs_CUSTOM_DeleteKey(ScriptingStringPtr key)
{
    GetScriptPlatformServices().PrefsDeleteKey(Utf8(key).c_str());
}

void PlayerPrefs_CUSTOM_DeleteAll()
{
    GetScriptPlatformServices().PrefsDeleteAll();
}

void PlayerPrefs_CUSTOM_Save()
{
    GetScriptPlatformServices().PrefsSave();
}
} // namespace Tarne

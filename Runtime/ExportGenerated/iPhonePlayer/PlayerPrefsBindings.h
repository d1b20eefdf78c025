/*
 * Declares the entry points through which managed PlayerPrefs code stores, reads and deletes
 * preferences by key.
 */
#pragma once
// Internal calls of PlayerPrefs.
#include "Runtime/Scripting/ScriptingTypes.h"

namespace Tarne
{
// The TrySet calls return 1 when the platform service reports success and 0 otherwise; they raise
// nothing themselves.
MonoBoolean PlayerPrefs_CUSTOM_TrySetInt(ScriptingStringPtr key, int value);
MonoBoolean PlayerPrefs_CUSTOM_TrySetFloat(ScriptingStringPtr key, float value);
MonoBoolean PlayerPrefs_CUSTOM_TrySetSetString(ScriptingStringPtr key, ScriptingStringPtr value);
int PlayerPrefs_CUSTOM_GetInt(ScriptingStringPtr key, int defaultValue);
float PlayerPrefs_CUSTOM_GetFloat(ScriptingStringPtr key, float defaultValue);
// A null default is handed on as empty text, not as null.
ScriptingStringPtr PlayerPrefs_CUSTOM_GetString(ScriptingStringPtr key, ScriptingStringPtr defaultValue);
MonoBoolean PlayerPrefs_CUSTOM_HasKey(ScriptingStringPtr key);
void PlayerPrefs_CUSTOM_DeleteKey(ScriptingStringPtr key);
void PlayerPrefs_CUSTOM_DeleteAll();
void PlayerPrefs_CUSTOM_Save();
} // namespace Tarne

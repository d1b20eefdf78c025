#pragma once
// Internal calls of Resources.
#include "Runtime/Scripting/ScriptingTypes.h"

namespace Tarne
{
ScriptingArrayPtr Resources_CUSTOM_FindObjectsOfTypeAll(ScriptingObjectPtr type);
// A null type raises NullReferenceException "(null)"; null when nothing at the path fits.
ScriptingObjectPtr Resources_CUSTOM_Load(ScriptingStringPtr path, ScriptingObjectPtr type);
void Resources_CUSTOM_UnloadAsset(ScriptingObjectPtr assetToUnload);
ScriptingObjectPtr Resources_CUSTOM_UnloadUnusedAssets();
} // namespace Tarne

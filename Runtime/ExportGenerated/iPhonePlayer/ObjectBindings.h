#pragma once
// Internal calls of Object and TextAsset.
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Utilities/Quaternionf.h"
#include "Runtime/Utilities/Vector3f.h"

namespace Tarne
{
// Receivers are converted and checked by each binding; a null or destroyed one raises
// NullReferenceException and a zero value comes back.
MonoBoolean Object_CUSTOM_CompareBaseObjectsInternal(ScriptingObjectPtr lhs, ScriptingObjectPtr rhs);
ScriptingArrayPtr Object_CUSTOM_FindObjectsOfType(ScriptingObjectPtr type);
ScriptingStringPtr Object_CUSTOM_get_name(ScriptingObjectPtr self);
void Object_CUSTOM_set_name(ScriptingObjectPtr self, ScriptingStringPtr name);
void Object_CUSTOM_set_hideFlags(ScriptingObjectPtr self, int flags);
ScriptingStringPtr Object_CUSTOM_ToString(ScriptingObjectPtr self);
ScriptingObjectPtr Object_CUSTOM_Internal_CloneSingle(ScriptingObjectPtr data);
ScriptingObjectPtr Object_CUSTOM_INTERNAL_CALL_Internal_InstantiateSingle(ScriptingObjectPtr data,
                                                                         const Vector3f* position,
                                                                         const Quaternionf* rotation);
void Object_CUSTOM_Destroy(ScriptingObjectPtr object, float delay);
void Object_CUSTOM_DestroyImmediate(ScriptingObjectPtr object, MonoBoolean allowDestroyingAssets);
void Object_CUSTOM_DontDestroyOnLoad(ScriptingObjectPtr target);
ScriptingStringPtr TextAsset_CUSTOM_get_text(ScriptingObjectPtr self);
ScriptingArrayPtr TextAsset_CUSTOM_get_bytes(ScriptingObjectPtr self);
} // namespace Tarne

#pragma once
// Internal calls of Transform.
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/Quaternionf.h"
#include "Runtime/Utilities/Vector3f.h"

namespace Tarne
{
// Transforms: structures cross by pointer in and out, or by value as results.
void Transform_CUSTOM_INTERNAL_get_position(ScriptingObjectPtr self, Vector3f* value);
void Transform_CUSTOM_INTERNAL_set_position(ScriptingObjectPtr self, const Vector3f* value);
void Transform_CUSTOM_INTERNAL_get_localPosition(ScriptingObjectPtr self, Vector3f* value);
void Transform_CUSTOM_INTERNAL_set_localPosition(ScriptingObjectPtr self, const Vector3f* value);
void Transform_CUSTOM_INTERNAL_get_localEulerAngles(ScriptingObjectPtr self, Vector3f* value);
void Transform_CUSTOM_INTERNAL_set_localEulerAngles(ScriptingObjectPtr self, const Vector3f* value);
void Transform_CUSTOM_INTERNAL_get_rotation(ScriptingObjectPtr self, Quaternionf* value);
void Transform_CUSTOM_INTERNAL_set_rotation(ScriptingObjectPtr self, const Quaternionf* value);
void Transform_CUSTOM_INTERNAL_get_localRotation(ScriptingObjectPtr self, Quaternionf* value);
void Transform_CUSTOM_INTERNAL_set_localRotation(ScriptingObjectPtr self, const Quaternionf* value);
void Transform_CUSTOM_INTERNAL_get_localScale(ScriptingObjectPtr self, Vector3f* value);
void Transform_CUSTOM_INTERNAL_set_localScale(ScriptingObjectPtr self, const Vector3f* value);
ScriptingObjectPtr Transform_CUSTOM_get_parent(ScriptingObjectPtr self);
void Transform_CUSTOM_set_parent(ScriptingObjectPtr self, ScriptingObjectPtr parent);
void Transform_CUSTOM_INTERNAL_get_worldToLocalMatrix(ScriptingObjectPtr self, Matrix4x4f* value);
void Transform_CUSTOM_INTERNAL_get_localToWorldMatrix(ScriptingObjectPtr self, Matrix4x4f* value);
void Transform_CUSTOM_INTERNAL_CALL_LookAt(ScriptingObjectPtr self, const Vector3f* target, const Vector3f* up);
Vector3f Transform_CUSTOM_INTERNAL_CALL_TransformDirection(ScriptingObjectPtr self, const Vector3f* direction);
Vector3f Transform_CUSTOM_INTERNAL_CALL_InverseTransformDirection(ScriptingObjectPtr self, const Vector3f* direction);
Vector3f Transform_CUSTOM_INTERNAL_CALL_TransformPoint(ScriptingObjectPtr self, const Vector3f* position);
Vector3f Transform_CUSTOM_INTERNAL_CALL_InverseTransformPoint(ScriptingObjectPtr self, const Vector3f* position);
ScriptingObjectPtr Transform_CUSTOM_get_root(ScriptingObjectPtr self);
int Transform_CUSTOM_get_childCount(ScriptingObjectPtr self);
void Transform_CUSTOM_DetachChildren(ScriptingObjectPtr self);
ScriptingObjectPtr Transform_CUSTOM_Find(ScriptingObjectPtr self, ScriptingStringPtr name);
void Transform_CUSTOM_INTERNAL_get_lossyScale(ScriptingObjectPtr self, Vector3f* value);
MonoBoolean Transform_CUSTOM_IsChildOf(ScriptingObjectPtr self, ScriptingObjectPtr parent);
MonoBoolean Transform_CUSTOM_get_hasChanged(ScriptingObjectPtr self);
void Transform_CUSTOM_set_hasChanged(ScriptingObjectPtr self, MonoBoolean changed);
void Transform_CUSTOM_INTERNAL_CALL_RotateAround(ScriptingObjectPtr self, const Vector3f* axis, float radians);
void Transform_CUSTOM_INTERNAL_CALL_RotateAroundLocal(ScriptingObjectPtr self, const Vector3f* axis, float radians);
ScriptingObjectPtr Transform_CUSTOM_GetChild(ScriptingObjectPtr self, int index);
} // namespace Tarne

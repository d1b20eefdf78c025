#pragma once
// Internal calls of Transform. The plain properties (position, rotation, scale, matrices, parent,
// root, child count, the changed flag) are rows that bind the accessors through the property
// binders; the rest are declared here.
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/ExportGenerated/iPhonePlayer/PropertyBinders.h"
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/Quaternionf.h"
#include "Runtime/Utilities/Vector3f.h"

namespace Tarne
{
// Structures cross by pointer in, and by value as results.
void Transform_CUSTOM_set_parent(ScriptingObjectPtr self, ScriptingObjectPtr parent);
void Transform_CUSTOM_INTERNAL_CALL_LookAt(ScriptingObjectPtr self, const Vector3f* target, const Vector3f* up);
Vector3f Transform_CUSTOM_INTERNAL_CALL_TransformDirection(ScriptingObjectPtr self, const Vector3f* direction);
Vector3f Transform_CUSTOM_INTERNAL_CALL_InverseTransformDirection(ScriptingObjectPtr self, const Vector3f* direction);
Vector3f Transform_CUSTOM_INTERNAL_CALL_TransformPoint(ScriptingObjectPtr self, const Vector3f* position);
Vector3f Transform_CUSTOM_INTERNAL_CALL_InverseTransformPoint(ScriptingObjectPtr self, const Vector3f* position);
void Transform_CUSTOM_DetachChildren(ScriptingObjectPtr self);
ScriptingObjectPtr Transform_CUSTOM_Find(ScriptingObjectPtr self, ScriptingStringPtr name);
MonoBoolean Transform_CUSTOM_IsChildOf(ScriptingObjectPtr self, ScriptingObjectPtr parent);
void Transform_CUSTOM_INTERNAL_CALL_RotateAround(ScriptingObjectPtr self, const Vector3f* axis, float radians);
void Transform_CUSTOM_INTERNAL_CALL_RotateAroundLocal(ScriptingObjectPtr self, const Vector3f* axis, float radians);
ScriptingObjectPtr Transform_CUSTOM_GetChild(ScriptingObjectPtr self, int index);
} // namespace Tarne

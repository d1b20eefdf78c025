#pragma once
// Internal calls of Vector3, Quaternion and Matrix4x4.
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/Quaternionf.h"
#include "Runtime/Utilities/Vector3f.h"

namespace Tarne
{
// Structures in by pointer (the managed ref), results by value (returned the platform's way for
// their size, as the managed caller expects).
Vector3f Vector3_CUSTOM_INTERNAL_CALL_Slerp(const Vector3f* from, const Vector3f* to, float t);
Vector3f Vector3_CUSTOM_INTERNAL_CALL_RotateTowards(const Vector3f* current, const Vector3f* target,
                                                    float maxRadiansDelta, float maxMagnitudeDelta);
Quaternionf Quaternion_CUSTOM_INTERNAL_CALL_AngleAxis(float angle, const Vector3f* axis);
Quaternionf Quaternion_CUSTOM_INTERNAL_CALL_FromToRotation(const Vector3f* from, const Vector3f* to);
Quaternionf Quaternion_CUSTOM_INTERNAL_CALL_LookRotation(const Vector3f* forward, const Vector3f* up);
Quaternionf Quaternion_CUSTOM_INTERNAL_CALL_Slerp(const Quaternionf* from, const Quaternionf* to, float t);
Quaternionf Quaternion_CUSTOM_INTERNAL_CALL_Lerp(const Quaternionf* from, const Quaternionf* to, float t);
Quaternionf Quaternion_CUSTOM_INTERNAL_CALL_Inverse(const Quaternionf* rotation);
Vector3f Quaternion_CUSTOM_INTERNAL_CALL_Internal_ToEulerRad(const Quaternionf* rotation);
Quaternionf Quaternion_CUSTOM_INTERNAL_CALL_Internal_FromEulerRad(const Vector3f* euler);
Matrix4x4f Matrix4x4_CUSTOM_INTERNAL_CALL_Inverse(const Matrix4x4f* m);
Matrix4x4f Matrix4x4_CUSTOM_INTERNAL_CALL_TRS(const Vector3f* position, const Quaternionf* rotation,
                                              const Vector3f* scale);
} // namespace Tarne

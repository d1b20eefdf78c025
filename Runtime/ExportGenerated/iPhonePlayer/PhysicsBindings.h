#pragma once
// Internal calls of Rigidbody. Plain properties are rows that bind the body's accessors through
// the property binders; the forces, moves and sleep calls are here.
#include "Runtime/ExportGenerated/iPhonePlayer/PropertyBinders.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Utilities/Quaternionf.h"
#include "Runtime/Utilities/Vector3f.h"

#include <mono/jit/jit.h>

namespace Tarne
{
void Rigidbody_CUSTOM_INTERNAL_CALL_AddForce(ScriptingObjectPtr self, const Vector3f* force, int mode);
void Rigidbody_CUSTOM_INTERNAL_CALL_AddRelativeForce(ScriptingObjectPtr self, const Vector3f* force, int mode);
void Rigidbody_CUSTOM_INTERNAL_CALL_AddTorque(ScriptingObjectPtr self, const Vector3f* torque, int mode);
void Rigidbody_CUSTOM_INTERNAL_CALL_AddRelativeTorque(ScriptingObjectPtr self, const Vector3f* torque, int mode);
void Rigidbody_CUSTOM_INTERNAL_CALL_AddForceAtPosition(ScriptingObjectPtr self, const Vector3f* force,
                                                      const Vector3f* position, int mode);
void Rigidbody_CUSTOM_INTERNAL_CALL_AddExplosionForce(ScriptingObjectPtr self, float force, const Vector3f* position,
                                                      float radius, float upwardsModifier, int mode);
void Rigidbody_CUSTOM_INTERNAL_CALL_MovePosition(ScriptingObjectPtr self, const Vector3f* position);
void Rigidbody_CUSTOM_INTERNAL_CALL_MoveRotation(ScriptingObjectPtr self, const Quaternionf* rotation);
void Rigidbody_CUSTOM_INTERNAL_CALL_Sleep(ScriptingObjectPtr self);
MonoBoolean Rigidbody_CUSTOM_INTERNAL_CALL_IsSleeping(ScriptingObjectPtr self);
void Rigidbody_CUSTOM_INTERNAL_CALL_WakeUp(ScriptingObjectPtr self);
} // namespace Tarne

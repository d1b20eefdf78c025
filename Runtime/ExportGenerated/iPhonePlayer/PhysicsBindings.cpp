#include "Runtime/ExportGenerated/iPhonePlayer/PhysicsBindings.h"

#include "Runtime/Scripting/ScriptingObjectMapping.h"

namespace Tarne
{
namespace
{
Rigidbody* Body(ScriptingObjectPtr self) { return Scripting::ToNativeObjectOrThrow<Rigidbody>(self); }
} // namespace

void Rigidbody_CUSTOM_INTERNAL_CALL_AddForce(ScriptingObjectPtr self, const Vector3f* force, int mode)
{
    if (Rigidbody* body = Body(self))
        body->AddForce(*force, mode);
}

void Rigidbody_CUSTOM_INTERNAL_CALL_AddRelativeForce(ScriptingObjectPtr self, const Vector3f* force, int mode)
{
    if (Rigidbody* body = Body(self))
        body->AddRelativeForce(*force, mode);
}

void Rigidbody_CUSTOM_INTERNAL_CALL_AddTorque(ScriptingObjectPtr self, const Vector3f* torque, int mode)
{
    if (Rigidbody* body = Body(self))
        body->AddTorque(*torque, mode);
}

void Rigidbody_CUSTOM_INTERNAL_CALL_AddRelativeTorque(ScriptingObjectPtr self, const Vector3f* torque, int mode)
{
    if (Rigidbody* body = Body(self))
        body->AddRelativeTorque(*torque, mode);
}

void Rigidbody_CUSTOM_INTERNAL_CALL_AddForceAtPosition(ScriptingObjectPtr self, const Vector3f* force,
                                                      const Vector3f* position, int mode)
{
    if (Rigidbody* body = Body(self))
        body->AddForceAtPosition(*force, *position, mode);
}

void Rigidbody_CUSTOM_INTERNAL_CALL_AddExplosionForce(ScriptingObjectPtr self, float force, const Vector3f* position,
                                                      float radius, float upwardsModifier, int mode)
{
    if (Rigidbody* body = Body(self))
        body->AddExplosionForce(force, *position, radius, upwardsModifier, mode);
}

void Rigidbody_CUSTOM_INTERNAL_CALL_MovePosition(ScriptingObjectPtr self, const Vector3f* position)
{
    if (Rigidbody* body = Body(self))
        body->MovePosition(*position);
}

void Rigidbody_CUSTOM_INTERNAL_CALL_MoveRotation(ScriptingObjectPtr self, const Quaternionf* rotation)
{
    if (Rigidbody* body = Body(self))
        body->MoveRotation(*rotation);
}

void Rigidbody_CUSTOM_INTERNAL_CALL_Sleep(ScriptingObjectPtr self)
{
    if (Rigidbody* body = Body(self))
        body->Sleep();
}

MonoBoolean Rigidbody_CUSTOM_INTERNAL_CALL_IsSleeping(ScriptingObjectPtr self)
{
    Rigidbody* body = Body(self);
    return body != nullptr && body->IsSleeping();
}

void Rigidbody_CUSTOM_INTERNAL_CALL_WakeUp(ScriptingObjectPtr self)
{
    if (Rigidbody* body = Body(self))
        body->WakeUp();
}
} // namespace Tarne

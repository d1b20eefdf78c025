#include "Runtime/ExportGenerated/iPhonePlayer/PhysicsBindings.h"

#include "Runtime/Scripting/ScriptingObjectMapping.h"

#include <mono/metadata/object.h>

namespace Tarne
{
namespace
{
Rigidbody* Body(ScriptingObjectPtr self) { return Scripting::ToNativeObjectOrThrow<Rigidbody>(self); }
} // namespace

void Physics_CUSTOM_INTERNAL_get_gravity(Vector3f* value)
{
    const PhysicsManager* manager = GetPhysicsManager();
    *value = manager != nullptr ? manager->GetGravity() : Vector3f(0, 0, 0);
}

void Physics_CUSTOM_INTERNAL_set_gravity(const Vector3f* value)
{
    if (PhysicsManager* manager = GetPhysicsManager())
        manager->SetGravity(*value);
}

MonoBoolean Physics_CUSTOM_INTERNAL_CALL_Internal_Raycast(const Vector3f* origin, const Vector3f* direction,
                                                         ScriptRaycastHit* hit, float distance, int layerMask)
{
    // The hit may live in a managed object: reference stores go through the collector's barrier.
    mono_gc_wbarrier_generic_store(&hit->collider, nullptr);
    const float length = Magnitude(*direction);
    PhysicsManager* manager = GetPhysicsManager();
    if (!(length > 0.00001f) || manager == nullptr)
        return false;
    RaycastHit native;
    if (!manager->Raycast(Ray{*origin, *direction / length}, distance, native, layerMask))
        return false;
    hit->point = native.point;
    hit->normal = native.normal;
    hit->faceID = native.faceID;
    hit->distance = native.distance;
    hit->u = native.u;
    hit->v = native.v;
    mono_gc_wbarrier_generic_store(&hit->collider,
                                   static_cast<MonoObject*>(Scripting::GetOrCreateManagedObject(native.collider)));
    return true;
}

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

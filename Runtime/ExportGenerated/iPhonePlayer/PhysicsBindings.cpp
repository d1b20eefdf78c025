#include "Runtime/ExportGenerated/iPhonePlayer/PhysicsBindings.h"

#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <vector>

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

namespace
{
void StoreHit(ScriptRaycastHit& out, const RaycastHit& hit, ScriptingObjectPtr collider)
{
    out.point = hit.point;
    out.normal = hit.normal;
    out.faceID = hit.faceID;
    out.distance = hit.distance;
    out.u = hit.u;
    out.v = hit.v;
    mono_gc_wbarrier_generic_store(&out.collider, static_cast<MonoObject*>(collider));
}

bool UnitRay(const Vector3f& origin, const Vector3f& direction, Ray& ray)
{
    const float length = Magnitude(direction);
    if (!(length > 0.00001f))
        return false;
    ray = Ray{origin, direction / length};
    return true;
}
} // namespace

ScriptingArrayPtr Physics_CUSTOM_INTERNAL_CALL_RaycastAll(const Vector3f* origin, const Vector3f* direction,
                                                          float distance, int layermask)
{
    auto* klass = static_cast<MonoClass*>(Scripting::GetCommonClass(kCommonRaycastHit));
    if (klass == nullptr)
        return nullptr;
    Ray ray;
    PhysicsManager* manager = GetPhysicsManager();
    static const std::vector<RaycastHit> kNone;
    const std::vector<RaycastHit>& hits =
        manager != nullptr && UnitRay(*origin, *direction, ray) ? manager->RaycastAll(ray, distance, layermask) : kNone;
    MonoArray* array = mono_array_new(mono_domain_get(), klass, hits.size());
    for (size_t i = 0; i < hits.size(); ++i)
        StoreHit(mono_array_get(array, ScriptRaycastHit, i), hits[i],
                 Scripting::GetOrCreateManagedObject(hits[i].collider));
    return array;
}

ScriptingArrayPtr Physics_CUSTOM_INTERNAL_CALL_OverlapSphere(const Vector3f* position, float radius, int layerMask)
{
    auto* klass = static_cast<MonoClass*>(Scripting::GetCommonClass(kCommonCollider));
    if (klass == nullptr)
        return nullptr;
    PhysicsManager* manager = GetPhysicsManager();
    static const std::vector<Collider*> kNone;
    const std::vector<Collider*>& found = manager != nullptr ? manager->OverlapSphere(*position, radius, layerMask) : kNone;
    MonoArray* array = mono_array_new(mono_domain_get(), klass, found.size());
    for (size_t i = 0; i < found.size(); ++i)
        mono_array_setref(array, i, Scripting::GetOrCreateManagedObject(found[i]));
    return array;
}

MonoBoolean Collider_CUSTOM_INTERNAL_CALL_Internal_Raycast(ScriptingObjectPtr collider, const Ray* ray,
                                                          ScriptRaycastHit* hit, float distance)
{
    mono_gc_wbarrier_generic_store(&hit->collider, nullptr);
    Collider* native = Scripting::ToNativeObjectOrThrow<Collider>(collider);
    RaycastHit result;
    if (native == nullptr || !native->Raycast(*ray, distance, result))
        return false;
    StoreHit(*hit, result, collider);
    return true;
}

MonoBoolean CharacterController_CUSTOM_INTERNAL_CALL_SimpleMove(ScriptingObjectPtr self, const Vector3f* speed)
{
    CharacterController* controller = Scripting::ToNativeObjectOrThrow<CharacterController>(self);
    return controller != nullptr && controller->SimpleMove(*speed);
}

int CharacterController_CUSTOM_INTERNAL_CALL_Move(ScriptingObjectPtr self, const Vector3f* motion)
{
    CharacterController* controller = Scripting::ToNativeObjectOrThrow<CharacterController>(self);
    return controller != nullptr ? static_cast<int>(controller->Move(*motion)) : 0;
}

ScriptingObjectPtr Collider_CUSTOM_get_material(ScriptingObjectPtr self)
{
    Collider* collider = Scripting::ToNativeObjectOrThrow<Collider>(self);
    if (collider == nullptr)
        return nullptr;
    PhysicMaterial* shared = collider->GetMaterial().Deref();
    PhysicMaterial* instance = PhysicMaterial::GetInstantiatedMaterial(shared, collider);
    if (instance != shared)
        collider->SetMaterial(instance);
    return Scripting::GetOrCreateManagedObject(instance);
}

void Joint_CUSTOM_set_connectedBody(ScriptingObjectPtr self, ScriptingObjectPtr body)
{
    Joint* joint = Scripting::ToNativeObjectOrThrow<Joint>(self);
    if (joint == nullptr)
        return;
    Object* native = body != nullptr ? Scripting::ToNativeObjectOfClass(body, Object::kClassID) : nullptr;
    joint->SetConnectedBody(PPtr<Rigidbody>::FromInstanceID(native != nullptr ? native->GetInstanceID() : 0));
}

MonoBoolean Physics_CUSTOM_INTERNAL_CALL_Internal_Raycast(const Vector3f* origin, const Vector3f* direction,
                                                         ScriptRaycastHit* hit, float distance, int layerMask)
{
    // The hit may live in a managed object: reference stores go through the collector's barrier.
    mono_gc_wbarrier_generic_store(&hit->collider, nullptr);
    Ray ray;
    PhysicsManager* manager = GetPhysicsManager();
    RaycastHit native;
    if (manager == nullptr || !UnitRay(*origin, *direction, ray) || !manager->Raycast(ray, distance, native, layerMask))
        return false;
    StoreHit(*hit, native, Scripting::GetOrCreateManagedObject(native.collider));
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

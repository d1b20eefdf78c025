#pragma once
// Internal calls of Rigidbody and the colliders. Plain properties are rows that bind accessors through
// the property binders; the forces, moves and sleep calls are here.
#include "Runtime/ExportGenerated/iPhonePlayer/PropertyBinders.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/Joint.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Utilities/AABB.h"
#include "Runtime/Utilities/Ray.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Utilities/Quaternionf.h"
#include "Runtime/Utilities/Vector3f.h"

#include <cstdint>

#include <mono/jit/jit.h>

namespace Tarne
{
// The managed RaycastHit: the collider is the managed wrapper, stored with the collector's barrier.
struct ScriptRaycastHit
{
    Vector3f point;
    Vector3f normal;
    uint32_t faceID;
    float distance;
    float u, v;
    ScriptingObjectPtr collider;
};

void Physics_CUSTOM_INTERNAL_get_gravity(Vector3f* value);
void Physics_CUSTOM_INTERNAL_set_gravity(const Vector3f* value);
// False, with the hit's collider null, for a direction not longer than 0.00001 (or NaN).
MonoBoolean Physics_CUSTOM_INTERNAL_CALL_Internal_Raycast(const Vector3f* origin, const Vector3f* direction,
                                                         ScriptRaycastHit* hit, float distance, int layerMask);
// Copies of the manager's reused result lists; empty, never null, when nothing is found.
ScriptingArrayPtr Physics_CUSTOM_INTERNAL_CALL_RaycastAll(const Vector3f* origin, const Vector3f* direction,
                                                          float distance, int layermask);
ScriptingArrayPtr Physics_CUSTOM_INTERNAL_CALL_OverlapSphere(const Vector3f* position, float radius, int layerMask);
// Against this collider's shape only, the ray as given; a hit names the collider passed in.
MonoBoolean Collider_CUSTOM_INTERNAL_CALL_Internal_Raycast(ScriptingObjectPtr collider, const Ray* ray,
                                                          ScriptRaycastHit* hit, float distance);
ScriptingObjectPtr Collider_CUSTOM_get_material(ScriptingObjectPtr self);
// The body's instance id (0 for null); its class is not checked.
void Joint_CUSTOM_set_connectedBody(ScriptingObjectPtr self, ScriptingObjectPtr body);
void Rigidbody_CUSTOM_INTERNAL_CALL_AddForce(ScriptingObjectPtr self, const Vector3f* force, int mode);
// OnControllerColliderHit messages go out from inside these calls.
MonoBoolean CharacterController_CUSTOM_INTERNAL_CALL_SimpleMove(ScriptingObjectPtr self, const Vector3f* speed);
int CharacterController_CUSTOM_INTERNAL_CALL_Move(ScriptingObjectPtr self, const Vector3f* motion);
void Rigidbody_CUSTOM_INTERNAL_CALL_AddRelativeForce(ScriptingObjectPtr self, const Vector3f* force, int mode);
void Rigidbody_CUSTOM_INTERNAL_CALL_AddTorque(ScriptingObjectPtr self, const Vector3f* torque, int mode);
void Rigidbody_CUSTOM_INTERNAL_CALL_AddRelativeTorque(ScriptingObjectPtr self, const Vector3f* torque, int mode);
// Copies of the manager's reused result lists; empty, never null, when nothing is found.
ScriptingArrayPtr Physics_CUSTOM_INTERNAL_CALL_RaycastAll(const Vector3f* origin, const Vector3f* direction,
                                                          float distance, int layermask);
ScriptingArrayPtr Physics_CUSTOM_INTERNAL_CALL_OverlapSphere(const Vector3f* position, float radius, int layerMask);
// Against this collider's shape only, the ray as given; a hit names the collider passed in.
MonoBoolean Collider_CUSTOM_INTERNAL_CALL_Internal_Raycast(ScriptingObjectPtr collider, const Ray* ray,
                                                          ScriptRaycastHit* hit, float distance);
ScriptingObjectPtr Collider_CUSTOM_get_material(ScriptingObjectPtr self);
// The body's instance id (0 for null); its class is not checked.
void Joint_CUSTOM_set_connectedBody(ScriptingObjectPtr self, ScriptingObjectPtr body);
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

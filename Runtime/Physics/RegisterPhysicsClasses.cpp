/*
 * Hands the physics classes to the class registry in one call, binding each to its start-up and
 * clean-up hooks, if it has any, as template arguments.
 */
#include "Runtime/Physics/RegisterPhysicsClasses.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/Joint.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"

namespace Tarne
{
void RegisterPhysicsClasses()
{
    // The hook slots are positional: InitializeClass first, CleanupClass third, with nullptr
    // holding the unused middle one. Dropping that nullptr would move the clean-up function into
    // the wrong slot.
    RegisterClassCallbacks<PhysicsManager, &PhysicsManager::InitializeClass, nullptr, &PhysicsManager::CleanupClass>();
    RegisterClassCallbacks<Rigidbody, &Rigidbody::InitializeClass, nullptr, &Rigidbody::CleanupClass>();
    RegisterClassCallbacks<Collider, &Collider::InitializeClass, nullptr, &Collider::CleanupClass>();
    // An empty argument list registers the class with the template's default hooks, as for the
    // sphere, capsule and joint classes below.
    RegisterClassCallbacks<BoxCollider>();
    RegisterClassCallbacks<SphereCollider>();
    RegisterClassCallbacks<CapsuleCollider>();
    RegisterClassCallbacks<CharacterController, &CharacterController::InitializeClass, nullptr,
                           &CharacterController::CleanupClass>();
    RegisterClassCallbacks<MeshCollider, &MeshCollider::InitializeClass, nullptr, &MeshCollider::CleanupClass>();
    RegisterClassCallbacks<PhysicMaterial, &PhysicMaterial::InitializeClass, nullptr, &PhysicMaterial::CleanupClass>();
    RegisterClassCallbacks<Joint>();
}
} // namespace Tarne

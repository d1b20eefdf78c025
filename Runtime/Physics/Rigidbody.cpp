/*
 * Keeps one kit actor in step with a game object's saved settings, its transform and its
 * colliders. Create puts the actor in the main or the inactive scene, and AwakeFromLoad then
 * pushes the loaded values through the setters. Those setters write the member as well as the
 * actor, so the settings last while there is no actor. Transform changes arrive as messages and
 * become poses or kinematic targets, while forces, velocities and moves go straight to the actor
 * and do nothing without one. ReleaseActor ends an actor's life, both in the destructor and when
 * Create changes scenes.
 */
#include "Runtime/Physics/Rigidbody.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tarne
{
using namespace PhysicsKit;

namespace
{
// Bits 1 to 6, which are kit body flags used without translation: 0x7E is 0x0E plus 0x70.
// SetFreezeRotation keeps the lower three and sets or clears the upper three, the rotation axes.
constexpr uint32_t kConstraintBits = 0x7E;

void HandleTransformChanged(Object* receiver, int, MessageData& data)
{
    // The callback is registered under this class's ID, which is what makes the cast of the
    // receiver valid.
    static_cast<Rigidbody*>(receiver)->OnTransformChanged(data.GetInt());
}

void HandleAnimatorMove(Object* receiver, int, MessageData& data)
{
    // The message carries the record's address as plain data; zero means there is no record and
    // the message is dropped. The handler writes to the sender's record, so the sender can see
    // that it was consumed.
    if (auto* record = reinterpret_cast<RootMotionRecord*>(data.data))
        static_cast<Rigidbody*>(receiver)->OnAnimatorMoveBuiltin(*record);
}

// The contact-report group from a game object's supported messages: 2 reports stay too.
uint16_t ReportGroup(uint32_t mask) { return (mask & 0x1) ? 2 : ((mask & 0x2) ? 1 : 0); }

// Gives null for a component without a game object as well as for a game object without a
// transform, so callers need one check.
Transform* TransformOf(const Component& component)
{
    GameObject* go = component.GetGameObjectPtr();
    return go != nullptr ? go->QueryTransform() : nullptr;
}
} // namespace

Rigidbody::Rigidbody(MemLabelId memLabel, ObjectCreationMode mode) : Component(memLabel, mode) {}

Rigidbody::~Rigidbody()
{
    // The colliders lose their shapes but get no new ones, because the body they would refer to is
    // going away.
    ReleaseActor(false);
    m_DepthNode.RemoveFromList();
}

void Rigidbody::InitializeClass()
{
    GetMessageHandler().RegisterMessageCallback(kClassID, kOnTransformChanged, &HandleTransformChanged, kMessageInt);
    GetMessageHandler().RegisterMessageCallback(kClassID, kOnAnimatorMoveBuiltin, &HandleAnimatorMove,
                                                kMessageAnimatorMoveBuiltin);
}

// Does nothing when the actor is already in the wanted scene. An actor in the other scene is
// replaced by a new one that takes over its body state; a first actor is described from the
// members.
void Rigidbody::Create(bool active)
{
    NxScene* scene = active ? GetPhysicsScene() : GetInactivePhysicsScene();
    if (scene == nullptr)
        return;
    if (m_Actor != nullptr && &m_Actor->getScene() == scene)
        return;
    NxBodyDesc body;
    if (m_Actor != nullptr)
    {
        // Must come before the release, which destroys the actor this state is read from.
        m_Actor->saveBodyToDesc(body);
        ReleaseActor(true);
    }
    else
    {
        body.mass = m_Mass;
        body.linearDamping = m_Drag;
        body.angularDamping = m_AngularDrag;
        // The descriptor has no shapes to derive mass properties from, so mass and inertia have to
        // be given outright.
        body.massSpaceInertia = NxVec3(1, 1, 1);
        const PhysicsManager* manager = GetPhysicsManager();
        body.solverIterationCount = static_cast<uint32_t>(manager != nullptr ? manager->GetSolverIterationCount() : 6);
        // The kit's gravity flag is inverted: it is raised when m_UseGravity is false.
        body.flags = (m_UseGravity ? 0u : uint32_t(NX_BF_DISABLE_GRAVITY)) |
                     (m_IsKinematic ? uint32_t(NX_BF_KINEMATIC) : 0u) | static_cast<uint32_t>(m_Constraints);
    }
    NxActorDesc desc;
    desc.body = &body;
    desc.userData = this;
    m_Actor = scene->createActor(desc);
    // If createActor returns null, the body counts as outside the main scene and gets no
    // interpolation node.
    m_InMainScene = active && m_Actor != nullptr;
    // The report group belongs to the actor, so a new actor needs it set again from the game
    // object's current messages.
    if (m_InMainScene && GetGameObjectPtr() != nullptr)
        SupportedMessagesChanged(GetGameObject().GetSupportedMessages());
    UpdateInterpolationRegistration();
}

void Rigidbody::ReleaseActor(bool reattachColliders)
{
    if (m_Actor != nullptr)
    {
        std::vector<Collider*> colliders;
        // The colliders are gathered before the first Cleanup, so that the shape array is not
        // walked while shapes may be leaving it. Shapes without a collider in userData are passed
        // over.
        colliders.reserve(m_Actor->getNbShapes());
        for (uint32_t i = 0; i < m_Actor->getNbShapes(); ++i)
            if (auto* collider = static_cast<Collider*>(m_Actor->getShapes()[i]->userData))
                colliders.push_back(collider);
        for (Collider* collider : colliders)
            collider->Cleanup();
        // The scene is asked from the actor, since it may be either the main or the inactive one.
        m_Actor->getScene().releaseActor(*m_Actor);
        m_Actor = nullptr;
        m_InMainScene = false;
        // m_Actor is already null here, so the colliders are rebuilt while this body has no actor.
        // Inactive or disabled colliders stay without a shape.
        if (reattachColliders)
            for (Collider* collider : colliders)
                if (collider->IsActive() && collider->GetEnabled())
                    collider->Create(this);
    }
    m_InterpolationNode.reset();
    // With both modes equal, a later SetCollisionDetectionMode with this value returns early
    // instead of recreating the colliders.
    m_AppliedCollisionDetection = m_CollisionDetection;
    m_DepthNode.RemoveFromList();
}

void Rigidbody::SetInterpolation(Interpolation mode)
{
    m_Interpolate = mode;
    UpdateInterpolationRegistration();
}

// A node exists exactly when a mode is chosen, the actor is in the main scene and there is a
// manager. Calling this again with nothing changed has no effect, so it can follow any change to
// those conditions.
void Rigidbody::UpdateInterpolationRegistration()
{
    PhysicsManager* manager = GetPhysicsManager();
    if (m_Interpolate != 0 && m_InMainScene && manager != nullptr)
    {
        // An existing node is kept, because a second one would lose its state and its place in the
        // list.
        if (m_InterpolationNode == nullptr)
        {
            m_InterpolationNode = std::make_unique<InterpolationNode>();
            m_InterpolationNode->body = this;
            manager->GetInterpolationList().push_back(m_InterpolationNode->link);
        }
        return;
    }
    m_InterpolationNode.reset();
}

void Rigidbody::UpdateDepthRegistration()
{
    // Leaving the old list first lets this method also serve a change of depth: the body ends up
    // in the list for its present depth, or in none while outside the main scene.
    m_DepthNode.RemoveFromList();
    PhysicsManager* manager = GetPhysicsManager();
    Transform* transform = TransformOf(*this);
    if (m_InMainScene && manager != nullptr && transform != nullptr)
        manager->AddRigidbodyToDepthList(transform->GetDepth(), m_DepthNode);
}

void Rigidbody::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    if (GetGameObjectPtr() == nullptr)
        return;
    const bool active = IsActive();
    // The actor has to exist before the setters below, or the loaded values would reach the
    // members only.
    Create(active);
    // Create may have returned early or copied the old actor's state, so the loaded values are
    // written to the actor again. With bit 0x1 set this step is skipped.
    if ((awakeMode & 0x1) == 0 && m_Actor != nullptr)
    {
        SetIsKinematic(m_IsKinematic);
        SetMass(m_Mass);
        m_Actor->setLinearDamping(m_Drag);
        m_Actor->setAngularDamping(m_AngularDrag);
        SetUseGravity(m_UseGravity);
        // Transfer fills m_CollisionDetection but not the applied mode. If 1 was loaded while 0 is
        // applied, the values differ and this call recreates the colliders; if they are equal it
        // does nothing.
        SetCollisionDetectionMode(m_CollisionDetection);
        // Cleared first, because raising flags alone would keep axes frozen that the loaded value
        // sets free.
        m_Actor->clearBodyFlag(kConstraintBits);
        m_Actor->raiseBodyFlag(static_cast<uint32_t>(m_Constraints) & kConstraintBits);
        // Drops bits outside the six flags: a loaded 0xFF becomes 0x7E.
        m_Constraints &= kConstraintBits;
    }
    UpdateInterpolationRegistration();
    if (active)
        SyncPoseFromTransform();
    // SyncPoseFromTransform leaves the flag alone for a body that is not kinematic, so an old true
    // has to be cleared here.
    if (m_Actor != nullptr && !m_Actor->readBodyFlag(NX_BF_KINEMATIC))
        m_KinematicTarget = false;
    if (awakeMode & 0x8)
        if (Transform* transform = TransformOf(*this))
        {
            MessageData data;
            transform->SendMessageToHierarchy(kForceRecreateCollider, data);
        }
    UpdateDepthRegistration();
}

void Rigidbody::CheckConsistency()
{
    Super::CheckConsistency();
    // The negated test also catches NaN, for which every comparison is false; a plain "<=" would
    // let it through. 0, -5 and NaN all become 1e-7.
    if (!(m_Mass > kMinimumMass))
        m_Mass = kMinimumMass;
}

void Rigidbody::Reset()
{
    Super::Reset();
    m_Interpolate = 0;
    // With an actor the defaults go through the setters so that the actor follows; without one,
    // writing the members is enough, as the next Create reads them. SetIsKinematic also refreshes
    // the interpolation registration for the mode cleared above.
    if (m_Actor != nullptr)
    {
        SetMass(1.0f);
        m_AngularDrag = 0.05f;
        m_Actor->setAngularDamping(m_AngularDrag);
        m_Drag = 0.0f;
        m_Actor->setLinearDamping(m_Drag);
        m_Actor->clearBodyFlag(kConstraintBits);
        m_Constraints = 0;
        SetIsKinematic(false);
        SetUseGravity(true);
        SetCollisionDetectionMode(0);
        return;
    }
    m_Mass = 1.0f;
    m_AngularDrag = 0.05f;
    m_Drag = 0.0f;
    m_Constraints = 0;
    m_IsKinematic = false;
    m_UseGravity = true;
    m_CollisionDetection = m_AppliedCollisionDetection = 0;
}

void Rigidbody::SupportedMessagesChanged(uint32_t mask)
{
    // Bit 0x1 wins over 0x2: a mask of 0x3 gives group 2, 0x2 gives 1 and 0x4 gives 0.
    if (m_Actor != nullptr)
        m_Actor->setGroup(ReportGroup(mask));
}

void Rigidbody::Deactivate(int deactivateMode)
{
    Super::Deactivate(deactivateMode);
    // Moves the actor to the inactive scene with its body state kept. For mode 3 the actor is left
    // where it is.
    if (deactivateMode != 3)
        Create(false);
    // Create takes the node off its list only when it releases an actor, so mode 3 and the early
    // returns need this line.
    m_DepthNode.RemoveFromList();
}

void Rigidbody::SyncPoseFromTransform()
{
    Transform* transform = TransformOf(*this);
    if (m_Actor == nullptr || transform == nullptr)
        return;
    const NxMat34 pose = PoseToNx(transform->GetPosition(), transform->GetRotation());
    m_Actor->setGlobalPose(pose);
    if (m_Actor->readBodyFlag(NX_BF_KINEMATIC))
    {
        // Setting the target to the same pose keeps an earlier target from pulling the body away
        // in the next step.
        m_Actor->moveGlobalPose(pose);
        m_KinematicTarget = true;
    }
}

void Rigidbody::SetSkip()
{
    // Used after a pose is written directly to a body that is not kinematic, so that the jump is
    // not smoothed. Without a node there is nothing to tell.
    if (m_InterpolationNode != nullptr)
        m_InterpolationNode->skipThisFrame = true;
}

Vector3f Rigidbody::GetVelocity() const { return m_Actor != nullptr ? FromNx(m_Actor->getLinearVelocity()) : Vector3f(0, 0, 0); }

void Rigidbody::SetVelocity(const Vector3f& velocity)
{
    if (m_Actor != nullptr)
        m_Actor->setLinearVelocity(ToNx(velocity));
}

Vector3f Rigidbody::GetAngularVelocity() const
{
    return m_Actor != nullptr ? FromNx(m_Actor->getAngularVelocity()) : Vector3f(0, 0, 0);
}

void Rigidbody::SetAngularVelocity(const Vector3f& velocity)
{
    if (m_Actor != nullptr)
        m_Actor->setAngularVelocity(ToNx(velocity));
}

float Rigidbody::GetMass() const { return m_Actor != nullptr ? m_Actor->getMass() : m_Mass; }

void Rigidbody::SetMass(float mass)
{
    // A NaN would reach the solver and spread to every body it touches.
    if (std::isnan(mass))
        return;
    // std::max returns its first argument when that is NaN, so the check above is what keeps NaN
    // out of m_Mass.
    m_Mass = std::max(mass, kMinimumMass);
    if (m_MassFromShapes)
        UpdateMassFromShapes();
    else if (m_Actor != nullptr)
        m_Actor->setMass(m_Mass);
}

void Rigidbody::UpdateMassFromShapes()
{
    if (m_Actor == nullptr)
        return;
    bool solid = false;
    // One shape that is not a trigger is enough to derive the mass properties from the shapes.
    for (uint32_t i = 0; i < m_Actor->getNbShapes(); ++i)
        solid = solid || !m_Actor->getShapes()[i]->IsTrigger();
    if (solid)
    {
        // A density of 0 tells the kit to spread the given total mass over the shapes instead of
        // computing a mass.
        m_Actor->updateMassFromShapes(0, m_Mass);
        return;
    }
    // With no shape, or only triggers, the mass is set directly, with its centre at the actor's
    // origin and a unit inertia.
    m_Actor->setMass(m_Mass);
    m_Actor->setCMassOffsetLocalPosition(NxVec3(0, 0, 0));
    m_Actor->setMassSpaceInertiaTensor(NxVec3(1, 1, 1));
}

void Rigidbody::SetUseGravity(bool useGravity)
{
    m_UseGravity = useGravity;
    if (m_Actor == nullptr)
        return;
    if (useGravity)
    {
        m_Actor->clearBodyFlag(NX_BF_DISABLE_GRAVITY);
        // A sleeping body would stay hanging in place after gravity is turned on, so it is woken.
        // Turning gravity off needs no wake.
        m_Actor->wakeUp(kWakeCounter);
    }
    else
        m_Actor->raiseBodyFlag(NX_BF_DISABLE_GRAVITY);
}

bool Rigidbody::GetIsKinematic() const
{
    return m_Actor != nullptr ? m_Actor->readBodyFlag(NX_BF_KINEMATIC) : m_IsKinematic;
}

void Rigidbody::SetIsKinematic(bool kinematic)
{
    if (m_Actor != nullptr)
    {
        if (kinematic)
            m_Actor->raiseBodyFlag(NX_BF_KINEMATIC);
        else
            m_Actor->clearBodyFlag(NX_BF_KINEMATIC);
    }
    m_IsKinematic = kinematic;
    UpdateInterpolationRegistration();
    // m_KinematicTarget is true only for targets taken from the transform, and one recorded before
    // the mode was set no longer counts.
    m_KinematicTarget = false;
}

void Rigidbody::SetFreezeRotation(bool freeze)
{
    uint32_t bits = static_cast<uint32_t>(m_Constraints);
    if (m_Actor != nullptr)
    {
        // The actor's flags take precedence over the member when there is an actor.
        bits = 0;
        for (uint32_t bit = 0x2; bit <= 0x40; bit <<= 1)
            if (m_Actor->readBodyFlag(bit))
                bits |= bit;
    }
    // Keeps the lower three flags and replaces the rotation ones as a group: from 0x12, freezing
    // gives 0x72 and releasing gives 0x02.
    bits = (bits & 0xE) | (freeze ? 0x70u : 0u);
    if (m_Actor != nullptr)
    {
        m_Actor->clearBodyFlag(kConstraintBits);
        m_Actor->raiseBodyFlag(bits);
    }
    m_Constraints = static_cast<int>(bits);
}

void Rigidbody::SetCollisionDetectionMode(int mode)
{
    // Compares with the applied mode, not the wanted one, so that a value just loaded into
    // m_CollisionDetection still takes effect.
    if (mode == m_AppliedCollisionDetection)
        return;
    m_CollisionDetection = m_AppliedCollisionDetection = mode;
    if (m_Actor == nullptr)
        return;
    std::vector<Collider*> colliders;
    for (uint32_t i = 0; i < m_Actor->getNbShapes(); ++i)
        if (auto* collider = static_cast<Collider*>(m_Actor->getShapes()[i]->userData))
            colliders.push_back(collider);
    // Runs on a gathered copy, since recreating a collider may change the actor's shape array.
    for (Collider* collider : colliders)
        collider->Recreate();
}

// This and the next four methods share one rule: without an actor or on a kinematic body they do
// nothing, otherwise they also wake the body. The mode is cast unchanged, so its numbers must be
// those of NxForceMode.
void Rigidbody::AddForce(const Vector3f& force, int mode)
{
    if (m_Actor != nullptr && !GetIsKinematic())
        m_Actor->addForce(ToNx(force), static_cast<NxForceMode>(mode), true);
}

void Rigidbody::AddRelativeForce(const Vector3f& force, int mode)
{
    if (m_Actor != nullptr && !GetIsKinematic())
        m_Actor->addLocalForce(ToNx(force), static_cast<NxForceMode>(mode), true);
}

void Rigidbody::AddTorque(const Vector3f& torque, int mode)
{
    if (m_Actor != nullptr && !GetIsKinematic())
        m_Actor->addTorque(ToNx(torque), static_cast<NxForceMode>(mode), true);
}

void Rigidbody::AddRelativeTorque(const Vector3f& torque, int mode)
{
    if (m_Actor != nullptr && !GetIsKinematic())
        m_Actor->addLocalTorque(ToNx(torque), static_cast<NxForceMode>(mode), true);
}

void Rigidbody::AddForceAtPosition(const Vector3f& force, const Vector3f& position, int mode)
{
    if (m_Actor != nullptr && !GetIsKinematic())
        m_Actor->addForceAtPos(ToNx(force), ToNx(position), static_cast<NxForceMode>(mode), true);
}

void Rigidbody::AddExplosionForce(float force, const Vector3f& position, float radius, float upwardsModifier,
                                  int mode)
{
    if (m_Actor == nullptr)
        return;
    // Lowering the origin tilts the push upwards for a positive modifier. Only the direction and
    // the point of attack use it; the falloff uses the real position.
    const Vector3f shifted = position - Vector3f(0, upwardsModifier, 0);
    Vector3f closest;
    float squaredDistance = 0;
    ClosestPointToBody(position, closest, squaredDistance);
    if (upwardsModifier != 0)
    {
        float unused = 0;
        // Replaces the closest point with the one for the lowered origin and throws that distance
        // away.
        ClosestPointToBody(shifted, closest, unused);
    }
    // Linear falloff: at distance 4 with radius 10 the factor is 0.6, and from distance 10 on it
    // is 0. A radius of at most 1e-5 means full force at any distance.
    const float falloff = radius <= 1e-5f ? 1.0f : 1.0f - std::clamp(std::sqrt(squaredDistance) / radius, 0.0f, 1.0f);
    const Vector3f offset = closest - shifted;
    const float length = Magnitude(offset);
    // When the origin lies inside the bounds the offset is zero and has no direction, so the push
    // goes straight up.
    const Vector3f direction = length > 1e-5f ? offset / length : Vector3f(0, 1, 0);
    AddForceAtPosition(direction * (force * falloff), closest, mode);
}

// Measures against each shape's world bounds, not its surface, so the result is approximate for
// round or rotated shapes. A point inside a bounding box is its own closest point, at distance 0.
void Rigidbody::ClosestPointToBody(const Vector3f& point, Vector3f& closest, float& squaredDistance) const
{
    if (m_Actor == nullptr || m_Actor->getNbShapes() == 0)
    {
        // Without shapes the centre of mass stands in; without an actor the point itself is
        // returned, at distance 0.
        closest = m_Actor != nullptr ? FromNx(m_Actor->getCMassGlobalPosition()) : point;
        squaredDistance = SqrMagnitude(closest - point);
        return;
    }
    squaredDistance = std::numeric_limits<float>::infinity();
    for (uint32_t i = 0; i < m_Actor->getNbShapes(); ++i)
    {
        NxBounds3 bounds;
        m_Actor->getShapes()[i]->getWorldBounds(bounds);
        const Vector3f c(std::clamp(point.x, bounds.min.x, bounds.max.x), std::clamp(point.y, bounds.min.y, bounds.max.y),
                         std::clamp(point.z, bounds.min.z, bounds.max.z));
        const float d = SqrMagnitude(c - point);
        if (d < squaredDistance)
        {
            squaredDistance = d;
            closest = c;
        }
    }
}

void Rigidbody::SetDetectCollisions(bool detect)
{
    if (m_Actor == nullptr)
        return;
    if (detect)
        m_Actor->clearActorFlag(NX_AF_DISABLE_COLLISION);
    else
        m_Actor->raiseActorFlag(NX_AF_DISABLE_COLLISION);
}

Vector3f Rigidbody::GetPosition() const { return m_Actor != nullptr ? FromNx(m_Actor->getGlobalPosition()) : Vector3f(0, 0, 0); }

Quaternionf Rigidbody::GetRotation() const
{
    return m_Actor != nullptr ? FromNx(m_Actor->getGlobalOrientationQuat()) : Quaternionf::identity();
}

void Rigidbody::MovePosition(const Vector3f& position)
{
    if (m_Actor == nullptr)
        return;
    if (GetIsKinematic())
    {
        // A kinematic body gets a target to travel to in the next step, while any other body is
        // placed at once. Unlike SetPosition, this does not call SetSkip.
        m_Actor->moveGlobalPosition(ToNx(position));
        m_KinematicTarget = false;
    }
    else
        m_Actor->setGlobalPosition(ToNx(position));
}

void Rigidbody::MoveRotation(const Quaternionf& rotation)
{
    if (m_Actor == nullptr)
        return;
    const NxMat33 matrix = NxMat33FromQuat(ToNx(rotation));
    if (GetIsKinematic())
    {
        m_Actor->moveGlobalOrientation(matrix);
        m_KinematicTarget = false;
    }
    else
        m_Actor->setGlobalOrientation(matrix);
}

void Rigidbody::SetPosition(const Vector3f& position)
{
    if (m_Actor == nullptr)
        return;
    if (GetIsKinematic())
    {
        m_Actor->setGlobalPosition(ToNx(position));
        // The target is moved along with the pose, or a target set earlier would carry the body
        // off again.
        m_Actor->moveGlobalPosition(ToNx(position));
        m_KinematicTarget = false;
        return;
    }
    SetSkip();
    m_Actor->setGlobalPosition(ToNx(position));
}

void Rigidbody::SetRotation(const Quaternionf& rotation)
{
    if (m_Actor == nullptr)
        return;
    if (GetIsKinematic())
    {
        m_Actor->setGlobalOrientationQuat(ToNx(rotation));
        m_Actor->moveGlobalOrientationQuat(ToNx(rotation));
        m_KinematicTarget = false;
        return;
    }
    SetSkip();
    m_Actor->setGlobalOrientationQuat(ToNx(rotation));
}

void Rigidbody::Sleep()
{
    if (m_Actor != nullptr)
        m_Actor->putToSleep();
}

bool Rigidbody::IsSleeping() const { return m_Actor != nullptr && m_Actor->isSleeping(); }

void Rigidbody::WakeUp()
{
    if (m_Actor != nullptr)
        m_Actor->wakeUp(kWakeCounter);
}

void Rigidbody::OnTransformChanged(int flags)
{
    if (m_Actor == nullptr)
        return;
    const PhysicsManager* manager = GetPhysicsManager();
    const bool kinematic = GetIsKinematic();
    // With transform messages turned off, an awake simulated body ignores the change, while
    // kinematic and sleeping bodies still follow their transform.
    if (manager != nullptr && !manager->GetTransformMessagesEnabled() && !kinematic && !m_Actor->isSleeping())
        return;
    Transform* transform = TransformOf(*this);
    if (transform == nullptr)
        return;
    // A kinematic body changed with kAnimatePhysicsChanged gets only a target, so it moves there
    // during the step instead of jumping.
    const bool teleport = !kinematic || (flags & kAnimatePhysicsChanged) == 0;
    // Both bits must be set to count as a full pose change. A scale change also rewrites the full
    // pose.
    const bool both = (flags & kPositionAndRotationChanged) == kPositionAndRotationChanged || (flags & kScaleChanged);
    if (both)
    {
        const NxMat34 pose = PoseToNx(transform->GetPosition(), transform->GetRotation());
        if (teleport)
            m_Actor->setGlobalPose(pose);
        if (kinematic)
        {
            m_Actor->moveGlobalPose(pose);
            m_KinematicTarget = true;
        }
    }
    else if (flags & kRotationChanged)
    {
        const NxQuat rotation = ToNx(transform->GetRotation());
        if (teleport)
            m_Actor->setGlobalOrientationQuat(rotation);
        if (kinematic)
        {
            m_Actor->moveGlobalOrientationQuat(rotation);
            m_KinematicTarget = true;
        }
    }
    else if (flags & kPositionChanged)
    {
        const NxVec3 position = ToNx(transform->GetPosition());
        if (teleport)
            m_Actor->setGlobalPosition(position);
        if (kinematic)
        {
            m_Actor->moveGlobalPosition(position);
            m_KinematicTarget = true;
        }
    }
    else
        return;
    if (!kinematic)
        SetSkip();
}

void Rigidbody::OnAnimatorMoveBuiltin(RootMotionRecord& record)
{
    // A record is applied once; consumed marks it so that a second delivery changes nothing.
    if (m_Actor == nullptr || record.consumed)
        return;
    if (GetIsKinematic())
    {
        // The step is added to the actor's own position, while the rotation in the record is
        // absolute.
        SetPosition(FromNx(m_Actor->getGlobalPosition()) + record.deltaPosition);
        SetRotation(record.rotation);
        record.consumed = true;
        return;
    }
    const PhysicsManager* manager = GetPhysicsManager();
    const float w = record.gravityWeight;
    if (!m_Actor->readBodyFlag(NX_BF_DISABLE_GRAVITY) && manager != nullptr)
        AddForce(-(manager->GetGravity() * (1.0f - w)), 0);
    const TimeManager* time = GetTimeManager();
    const float delta = time != nullptr ? time->GetDeltaTime() : 0.0f;
    // A paused or zero-scale frame gives no velocity to follow: the body keeps its own.
    if (delta >= 1e-5f)
    {
        const Vector3f a = record.deltaPosition * (1.0f / delta);
        const NxMat33 r = NxMat33FromQuat(m_Actor->getGlobalOrientationQuat());
        // The second column of the rotation matrix is the body's local up axis in world space.
        const Vector3f up(r.m[0][1], r.m[1][1], r.m[2][1]);
        const Vector3f v = FromNx(m_Actor->getLinearVelocity());
        // Follows the animation's velocity a, with the part along up blended towards the body's
        // own by w. With a = (2,0,0), v = (0,-3,0) and up = (0,1,0), w = 1 gives (2,-3,0), w = 0.5
        // gives (2,-1.5,0) and w = 0 gives a.
        m_Actor->setLinearVelocity(ToNx(a + up * (w * Dot(v - a, up))));
    }
    MoveRotation(record.rotation);
    record.consumed = true;
}

template <class TransferFunction>
void Rigidbody::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Mass, "m_Mass", kMetaFlagPlainSetting);
    transfer.Transfer(m_Drag, "m_Drag", kMetaFlagPlainSetting);
    transfer.Transfer(m_AngularDrag, "m_AngularDrag", kMetaFlagPlainSetting);
    transfer.Transfer(m_UseGravity, "m_UseGravity", kMetaFlagPlainSetting);
    transfer.Transfer(m_IsKinematic, "m_IsKinematic");
    transfer.Transfer(m_Interpolate, "m_Interpolate");
    // Single-byte fields come before this point, so the stream is aligned again for the integers
    // that follow.
    transfer.Align();
    transfer.Transfer(m_Constraints, "m_Constraints", 0x400001);
    transfer.Transfer(m_CollisionDetection, "m_CollisionDetection");
}

TARNE_IMPLEMENT_TRANSFERS(Rigidbody)
} // namespace Tarne

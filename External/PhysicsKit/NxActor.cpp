/*
 * Keeps one Bullet rigid body in step with an actor and its shapes. The stored mass, inertia,
 * flags and centre of mass are the master copy, and the Bullet body is rewritten from them. A
 * change to the shapes, the centre of mass or the kinematic state goes through RebuildCollision,
 * which takes the body and its trigger objects out of the world, rebuilds the compound and adds
 * them again. Poses given by callers are in the actor's frame and are shifted by the mass-local
 * offset on the way in and out. Solid shapes become children of the compound, while trigger shapes
 * get collision objects of their own that have to be moved along with the body.
 */
#include "External/PhysicsKit/NxActor.h"

#include "External/PhysicsKit/BulletConversions.h"
#include "External/PhysicsKit/NxPhysicsSDK.h"
#include "External/PhysicsKit/NxScene.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace PhysicsKit
{
using namespace Detail;

namespace
{
// Only the translation is used, so the body's axes stay parallel to the actor's. The orientation
// getters and the local force methods rely on this when they read the body's basis directly.
btTransform MassLocal(const NxMat34& pose) { return btTransform(btQuaternion::getIdentity(), ToBt(pose.t)); }

// The broadphase group of the triggers on bodies: a bit beside Bullet's own filter groups, which
// end at the character filter.
constexpr int kBodyTriggerFilter = btBroadphaseProxy::CharacterFilter << 1;
} // namespace

// The finiteness tests refuse NaN and infinity, which would otherwise spread through Bullet's
// solver. A mass of zero passes.
bool NxBodyDesc::isValid() const
{
    return std::isfinite(mass) && mass >= 0 && massLocalPose.IsFinite() && massSpaceInertia.IsFinite() &&
           linearVelocity.IsFinite() && angularVelocity.IsFinite() && std::isfinite(linearDamping) &&
           std::isfinite(angularDamping);
}

bool NxActorDesc::isValid() const
{
    if (!globalPose.IsFinite() || (body != nullptr && !body->isValid()))
        return false;
    // The constructor dereferences each entry without a test, so a null pointer has to be refused
    // here. An empty list is valid and gives an actor without collision.
    for (const NxShapeDesc* shape : shapes)
        if (shape == nullptr || !shape->isValid())
            return false;
    return true;
}

// The order matters: body flags are stored before IsKinematic is first asked, the pose is set
// before the body enters the world, and the shapes exist before RebuildCollision collects them.
NxActor::NxActor(NxScene& scene, const NxActorDesc& desc, uint64_t sequence)
    : userData(desc.userData), m_Scene(scene), m_Sequence(sequence), m_Dynamic(desc.body != nullptr),
      m_Group(desc.group), m_ActorFlags(desc.flags)
{
    m_EmptyShape = std::make_unique<btEmptyShape>();
    if (const NxBodyDesc* body = desc.body)
    {
        m_BodyFlags = body->flags;
        m_Mass = body->mass;
        m_Inertia = body->massSpaceInertia;
        m_MassLocalPose.t = body->massLocalPose.t;
        m_LinearDamping = body->linearDamping;
        m_AngularDamping = body->angularDamping;
        m_MaxAngularVelocity = body->maxAngularVelocity;
        m_SleepLinearVelocity = body->sleepLinearVelocity;
        m_SleepAngularVelocity = body->sleepAngularVelocity;
        m_SolverIterations = body->solverIterationCount;
    }
    // Bullet marks a body built with zero mass as static. For a dynamic actor ApplyMassProperties
    // clears that mark and sets the real mass during RebuildCollision. The empty shape stands in
    // until the compound is built.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, m_EmptyShape.get());
    m_Body = std::make_unique<btRigidBody>(info);
    m_Body->setUserPointer(this);
    m_Body->setUserIndex(kActorBodyIndex);
    // The material flag makes Bullet call its global contact-added callback for contact points of
    // this body.
    int flags = m_Body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (!m_Dynamic)
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    m_Body->setCollisionFlags(flags);
    m_Body->setDamping(m_LinearDamping, m_AngularDamping);
    SetBodyTransformFromPose(desc.globalPose, true);
    for (const NxShapeDesc* shapeDesc : desc.shapes)
    {
        m_Shapes.push_back(std::make_unique<NxShape>(*this, *shapeDesc));
        m_ShapeList.push_back(m_Shapes.back().get());
    }
    RebuildCollision();
    if (desc.body != nullptr)
    {
        m_Body->setLinearVelocity(ToBt(desc.body->linearVelocity));
        m_Body->setAngularVelocity(ToBt(desc.body->angularVelocity));
        // A counter of zero or less starts the body asleep, and putToSleep zeroes the velocities,
        // so those set just above are lost in that case.
        if (desc.body->wakeUpCounter <= 0 && !IsKinematic())
            putToSleep();
    }
}

// The Bullet world holds plain pointers, so the body and the trigger objects have to leave it
// before the members that own them are destroyed.
NxActor::~NxActor()
{
    btDiscreteDynamicsWorld& world = m_Scene.GetBulletWorld();
    if (m_InWorld)
    {
        world.removeRigidBody(m_Body.get());
        for (NxShape* shape : m_ShapeList)
            if (shape->GetTriggerObject() != nullptr)
                world.removeCollisionObject(shape->GetTriggerObject());
    }
    for (NxShape* shape : m_ShapeList)
        m_Scene.ForgetShape(*shape);
}

NxShape* NxActor::createShape(const NxShapeDesc& desc)
{
    if (!desc.isValid())
    {
        m_Scene.getPhysicsSDK().ReportError(NXE_INVALID_PARAMETER, "Shape description is invalid");
        return nullptr;
    }
    // The actor owns the shape. Growing the vector moves only the unique_ptr, so the returned
    // pointer stays valid until releaseShape or the end of the actor.
    m_Shapes.push_back(std::make_unique<NxShape>(*this, desc));
    m_ShapeList.push_back(m_Shapes.back().get());
    RebuildCollision();
    return m_Shapes.back().get();
}

void NxActor::releaseShape(NxShape& shape)
{
    // A shape that belongs to another actor is not found, and the call does nothing.
    auto it = std::find_if(m_Shapes.begin(), m_Shapes.end(), [&](const auto& s) { return s.get() == &shape; });
    if (it == m_Shapes.end())
        return;
    btDiscreteDynamicsWorld& world = m_Scene.GetBulletWorld();
    if (m_InWorld && shape.GetTriggerObject() != nullptr)
        world.removeCollisionObject(shape.GetTriggerObject());
    // The trigger object has left the world by now, so it can be destroyed. The scene is told
    // while the shape still exists, and the plain pointer goes before the erase from m_Shapes,
    // which destroys the shape.
    shape.m_TriggerObject.reset();
    m_Scene.ForgetShape(shape);
    m_ShapeList.erase(std::find(m_ShapeList.begin(), m_ShapeList.end(), &shape));
    m_Shapes.erase(it);
    RebuildCollision();
}

// Bullet fixes an object's filter group and mask when it is added, so a change of kind needs a
// full removal and re-adding. In the constructor m_InWorld is still false and the removal is
// skipped.
void NxActor::RebuildCollision()
{
    btDiscreteDynamicsWorld& world = m_Scene.GetBulletWorld();
    if (m_InWorld)
    {
        world.removeRigidBody(m_Body.get());
        for (NxShape* shape : m_ShapeList)
            if (shape->GetTriggerObject() != nullptr)
                world.removeCollisionObject(shape->GetTriggerObject());
    }
    m_SolidShapes.clear();
    auto compound = std::make_unique<btCompoundShape>();
    // Children are placed relative to the centre of mass, where the body's origin lies. With the
    // centre at (0,1,0), a shape at the actor's origin becomes a child at (0,-1,0).
    const btTransform toCentre = MassLocal(m_MassLocalPose).inverse();
    float ccdRadius = std::numeric_limits<float>::max();
    for (NxShape* shape : m_ShapeList)
    {
        if (shape->IsTrigger())
        {
            shape->m_ChildIndex = -1;
            if (shape->m_TriggerObject == nullptr)
                shape->m_TriggerObject = std::make_unique<btCollisionObject>();
            btCollisionObject& trigger = *shape->m_TriggerObject;
            trigger.setCollisionShape(shape->m_Shape.get());
            trigger.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                      (m_Dynamic ? 0 : btCollisionObject::CF_STATIC_OBJECT));
            trigger.setUserPointer(shape);
            trigger.setUserIndex(kTriggerObjectIndex);
            continue;
        }
        // A shape that was a trigger before may be solid now. Its old object was taken out of the
        // world at the top of the method, so it can be freed.
        shape->m_TriggerObject.reset();
        shape->m_ChildIndex = static_cast<int>(m_SolidShapes.size());
        compound->addChildShape(toCentre * ToBt(shape->m_LocalPose), shape->m_Shape.get());
        // Filled in the same order as the compound's children, so a child index from Bullet is
        // also an index into this list.
        m_SolidShapes.push_back(shape);
        if (shape->m_CCDSkeleton != nullptr)
            ccdRadius = std::min(ccdRadius, shape->m_CCDSkeleton->GetRadius());
    }
    m_Body->setCollisionShape(m_SolidShapes.empty() ? static_cast<btCollisionShape*>(m_EmptyShape.get())
                                                    : compound.get());
    // The body already points to its new shape, so the assignment can free the previous compound.
    m_Compound = std::move(compound);
    // The smallest skeleton radius decides: radii of 0.2 and 0.5 give 0.2. Bullet sweeps a body
    // only when it moves further than the threshold in a step, and a threshold of zero turns the
    // sweep off. The SDK parameter is read at this point, not on later steps.
    const bool ccd = m_Dynamic && ccdRadius < std::numeric_limits<float>::max() &&
                     m_Scene.getPhysicsSDK().getParameter(NX_CONTINUOUS_CD) != 0;
    m_Body->setCcdMotionThreshold(ccd ? ccdRadius : 0);
    m_Body->setCcdSweptSphereRadius(ccd ? ccdRadius : 0);
    // Has to come before addRigidBody, which reads the collision flags to decide whether the body
    // joins the world's list of non-static bodies and whether it receives the world's gravity.
    ApplyBodyFlags();

    // Moving bodies meet everything. Static and kinematic bodies meet neither each other nor
    // themselves. A trigger on a body, kinematic or moving, has a group of its own that every mask
    // admits, so that it reports static and kinematic colliders, static triggers and other bodies'
    // triggers (a still burning patch meets what stands in it, static or not). A static actor's
    // triggers see bodies and bodies' triggers, but neither static bodies nor each other.
    const bool moving = m_Dynamic && !IsKinematic();
    // With Bullet's default filter a pair forms only if each side's mask admits the other's group.
    // A static body has group 2 and a mask without 2 and 4, so it misses another static body. A
    // trigger on a dynamic actor has group 64, which that mask admits, and its own mask admits 2,
    // so the two meet.
    constexpr int kStill = btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter;
    const int group = moving ? btBroadphaseProxy::DefaultFilter
                             : (IsKinematic() ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::StaticFilter);
    const int mask = moving ? btBroadphaseProxy::AllFilter : (btBroadphaseProxy::AllFilter ^ kStill);
    world.addRigidBody(m_Body.get(), group, mask);
    const int zoneGroup = m_Dynamic ? kBodyTriggerFilter : btBroadphaseProxy::SensorTrigger;
    const int zoneMask =
        m_Dynamic ? btBroadphaseProxy::AllFilter
                  : (btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter ^ btBroadphaseProxy::SensorTrigger);
    for (NxShape* shape : m_ShapeList)
        if (shape->GetTriggerObject() != nullptr)
            world.addCollisionObject(shape->GetTriggerObject(), zoneGroup, zoneMask);
    // Set before SyncTriggerObjects, which refreshes the bounds of the triggers only when this is
    // true. New trigger objects were added at the identity transform and need that refresh.
    m_InWorld = true;
    SyncTriggerObjects();
    world.updateSingleAabb(m_Body.get());
}

void NxActor::SyncTriggerObjects()
{
    // The triggers' local poses are in the actor's frame, so the actor's pose is used and not the
    // body's transform, which sits at the centre of mass.
    const btTransform pose = ToBt(getGlobalPose());
    for (NxShape* shape : m_ShapeList)
        if (btCollisionObject* trigger = shape->GetTriggerObject())
        {
            trigger->setWorldTransform(pose * ToBt(shape->m_LocalPose));
            if (m_InWorld)
                m_Scene.GetBulletWorld().updateSingleAabb(trigger);
        }
}

NxShape* NxActor::GetSolidShape(int childIndex) const
{
    // A hit inside a triangle-mesh child carries the triangle's index, not the child's; with one
    // solid shape there is nothing to tell apart.
    if (m_SolidShapes.size() == 1)
        return m_SolidShapes[0];
    return childIndex >= 0 && childIndex < static_cast<int>(m_SolidShapes.size()) ? m_SolidShapes[childIndex]
                                                                                  : nullptr;
}

// Brings the Bullet body in line with m_BodyFlags. Kinematic bodies are kept from deactivating,
// and that state is undone only if it is found set, so a sleeping body stays asleep when some
// other flag changes.
void NxActor::ApplyBodyFlags()
{
    if (!m_Dynamic)
        return;
    int flags = m_Body->getCollisionFlags();
    if (IsKinematic())
    {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        m_Body->forceActivationState(DISABLE_DEACTIVATION);
    }
    else
    {
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (m_Body->getActivationState() == DISABLE_DEACTIVATION)
            m_Body->forceActivationState(ACTIVE_TAG);
    }
    m_Body->setCollisionFlags(flags);
    const uint32_t f = m_BodyFlags;
    m_Body->setLinearFactor(btVector3(f & NX_BF_FROZEN_POS_X ? 0 : 1, f & NX_BF_FROZEN_POS_Y ? 0 : 1,
                                      f & NX_BF_FROZEN_POS_Z ? 0 : 1));
    m_Body->setAngularFactor(btVector3(f & NX_BF_FROZEN_ROT_X ? 0 : 1, f & NX_BF_FROZEN_ROT_Y ? 0 : 1,
                                       f & NX_BF_FROZEN_ROT_Z ? 0 : 1));
    if (f & NX_BF_DISABLE_GRAVITY)
    {
        m_Body->setFlags(m_Body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        m_Body->setGravity(btVector3(0, 0, 0));
    }
    else
    {
        m_Body->setFlags(m_Body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        m_Body->setGravity(ToBt(m_Scene.getGravity()));
    }
    // Comes last because setMassProps recomputes the gravity force from the acceleration set just
    // above. While the mass is still zero, setGravity only stores the acceleration.
    ApplyMassProperties();
}

void NxActor::ApplyMassProperties()
{
    if (!m_Dynamic)
        return;
    // A kinematic body gets zero mass in Bullet, while m_Mass and m_Inertia keep their values and
    // return when the kinematic flag is cleared.
    if (IsKinematic())
        m_Body->setMassProps(0, btVector3(0, 0, 0));
    else
        m_Body->setMassProps(m_Mass, ToBt(m_Inertia));
    // A zero mass makes Bullet call the body static; a dynamic actor stays in the stepped bodies.
    m_Body->setCollisionFlags(m_Body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
    m_Body->updateInertiaTensor();
}

// RebuildCollision does not read these flags itself, but removing the body from the world discards
// its cached overlapping pairs, so pairs found under the old flags do not survive.
void NxActor::raiseActorFlag(uint32_t flag)
{
    m_ActorFlags |= flag;
    RebuildCollision();
}

void NxActor::clearActorFlag(uint32_t flag)
{
    m_ActorFlags &= ~flag;
    RebuildCollision();
}

NxMat34 NxActor::getGlobalPose() const
{
    // Undoes the offset applied in SetBodyTransformFromPose. With the centre of mass at (0,1,0)
    // and an unrotated body at (0,5,0), the actor is at (0,4,0).
    return FromBt(m_Body->getWorldTransform() * MassLocal(m_MassLocalPose).inverse());
}

NxVec3 NxActor::getGlobalPosition() const { return getGlobalPose().t; }

NxQuat NxActor::getGlobalOrientationQuat() const { return FromBtQuat(m_Body->getWorldTransform().getRotation()); }

NxMat33 NxActor::getGlobalOrientation() const { return FromBt(m_Body->getWorldTransform().getBasis()); }

void NxActor::SetBodyTransformFromPose(const NxMat34& pose, bool teleport)
{
    const btTransform t = ToBt(pose) * MassLocal(m_MassLocalPose);
    m_Body->setWorldTransform(t);
    if (teleport)
        m_Body->setInterpolationWorldTransform(t);
    if (m_Dynamic && !IsKinematic())
        m_Body->activate(true);
    if (m_InWorld)
    {
        m_Scene.GetBulletWorld().updateSingleAabb(m_Body.get());
        SyncTriggerObjects();
    }
}

void NxActor::setGlobalPose(const NxMat34& pose)
{
    // A pending target would otherwise be applied at the next step and undo the teleport.
    m_KinematicTarget.reset();
    SetBodyTransformFromPose(pose, true);
}

void NxActor::setGlobalPosition(const NxVec3& position)
{
    NxMat34 pose = getGlobalPose();
    pose.t = position;
    setGlobalPose(pose);
}

void NxActor::setGlobalOrientation(const NxMat33& rotation)
{
    NxMat34 pose = getGlobalPose();
    pose.M = rotation;
    setGlobalPose(pose);
}

void NxActor::setGlobalOrientationQuat(const NxQuat& rotation) { setGlobalOrientation(NxMat33FromQuat(rotation)); }

void NxActor::moveGlobalPose(const NxMat34& pose)
{
    if (IsKinematic())
        m_KinematicTarget = pose;
}

void NxActor::moveGlobalPosition(const NxVec3& position)
{
    // Starts from the pending target if there is one, so that a position move and an orientation
    // move made before the same step add up instead of the second one cancelling the first.
    NxMat34 pose = m_KinematicTarget.value_or(getGlobalPose());
    pose.t = position;
    moveGlobalPose(pose);
}

void NxActor::moveGlobalOrientation(const NxMat33& rotation)
{
    NxMat34 pose = m_KinematicTarget.value_or(getGlobalPose());
    pose.M = rotation;
    moveGlobalPose(pose);
}

void NxActor::moveGlobalOrientationQuat(const NxQuat& rotation) { moveGlobalOrientation(NxMat33FromQuat(rotation)); }

void NxActor::ApplyKinematicTarget()
{
    if (!m_KinematicTarget)
        return;
    // The interpolation transform keeps the old pose: the step derives the body's velocity from it.
    SetBodyTransformFromPose(*m_KinematicTarget, false);
    m_KinematicTarget.reset();
}

void NxActor::raiseBodyFlag(uint32_t flag)
{
    if (!m_Dynamic)
        return;
    // Turning kinematic on or off changes the filter group and mask, which only a rebuild can do.
    // Other flags are written straight to the body.
    const bool wasKinematic = IsKinematic();
    m_BodyFlags |= flag;
    if (wasKinematic != IsKinematic())
        RebuildCollision();
    else
        ApplyBodyFlags();
}

void NxActor::clearBodyFlag(uint32_t flag)
{
    if (!m_Dynamic)
        return;
    const bool wasKinematic = IsKinematic();
    m_BodyFlags &= ~flag;
    // A target left from the kinematic time must not move a body that is now simulated.
    if (!IsKinematic())
        m_KinematicTarget.reset();
    if (wasKinematic != IsKinematic())
        RebuildCollision();
    else
        ApplyBodyFlags();
}

void NxActor::setMass(float mass)
{
    // The negated comparison also refuses NaN. Zero is accepted and gives the body no inverse
    // mass, so forces do not move it.
    if (!m_Dynamic || !(mass >= 0) || !std::isfinite(mass))
        return;
    m_Mass = mass;
    ApplyMassProperties();
}

void NxActor::setCMassOffsetLocalPosition(const NxVec3& position)
{
    if (!m_Dynamic || !position.IsFinite())
        return;
    // The pose is read before the offset changes, because getGlobalPose depends on it. Writing it
    // back afterwards leaves the actor in place and moves only the body's origin. The rebuild then
    // places the compound's children around the new centre.
    const NxMat34 pose = getGlobalPose();
    m_MassLocalPose.t = position;
    SetBodyTransformFromPose(pose, true);
    RebuildCollision();
}

NxVec3 NxActor::getCMassGlobalPosition() const { return FromBt(m_Body->getWorldTransform().getOrigin()); }

void NxActor::setMassSpaceInertiaTensor(const NxVec3& inertia)
{
    if (!m_Dynamic || !inertia.IsFinite())
        return;
    m_Inertia = inertia;
    ApplyMassProperties();
}

// Treats the solid shapes as one body of even density. Volumes 1 at x = 0 and 3 at x = 4 put the
// centre at x = 3, and a total mass of 8 is shared out as 2 and 6.
bool NxActor::updateMassFromShapes(float density, float totalMass)
{
    if (!m_Dynamic)
        return false;
    float volume = 0;
    btVector3 weighted(0, 0, 0);
    for (NxShape* shape : m_ShapeList)
        if (!shape->IsTrigger())
        {
            const float v = shape->GetVolume();
            volume += v;
            weighted += ToBt(shape->m_LocalPose.t) * v;
        }
    // Also taken when the volume is NaN. The density plays no part here, and without a positive
    // total mass the old mass stays.
    if (!(volume > 0))
    {
        if (totalMass > 0)
            m_Mass = totalMass;
        m_Inertia = NxVec3(1, 1, 1);
        setCMassOffsetLocalPosition(NxVec3(0, 0, 0));
        ApplyMassProperties();
        return true;
    }
    // A positive total mass wins, then a positive density, then the current mass. A volume of 2
    // with density 3 gives 6, but with a total mass of 10 it gives 10.
    const float mass = totalMass > 0 ? totalMass : (density > 0 ? density * volume : m_Mass);
    const btVector3 centre = weighted / volume;
    btVector3 inertia(0, 0, 0);
    for (NxShape* shape : m_ShapeList)
    {
        if (shape->IsTrigger() || !(shape->GetVolume() > 0))
            continue;
        const float m = mass * shape->GetVolume() / volume;
        btVector3 local;
        shape->m_Shape->calculateLocalInertia(m, local);
        // The diagonal of R I R^T, then the parallel-axis terms; products of inertia are dropped.
        const btMatrix3x3 r = ToBt(shape->m_LocalPose.M);
        const btVector3 d = ToBt(shape->m_LocalPose.t) - centre;
        for (int row = 0; row < 3; ++row)
        {
            float sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += r[row][k] * r[row][k] * local[k];
            // In the example of masses 2 and 6 at distances 3 and 1 along x, the parallel-axis
            // terms add 2*9 + 6*1 = 24 about y and z, and nothing about x.
            inertia[row] += sum + m * (d.length2() - d[row] * d[row]);
        }
    }
    m_Mass = mass;
    m_Inertia = FromBt(inertia);
    setCMassOffsetLocalPosition(FromBt(centre));
    ApplyMassProperties();
    return true;
}

// Bullet takes both damping values in one call, so the stored angular value is passed again.
// Bullet limits what it uses to 0..1, while the getter returns the value as given.
void NxActor::setLinearDamping(float damping)
{
    m_LinearDamping = damping;
    m_Body->setDamping(m_LinearDamping, m_AngularDamping);
}

void NxActor::setAngularDamping(float damping)
{
    m_AngularDamping = damping;
    m_Body->setDamping(m_LinearDamping, m_AngularDamping);
}

void NxActor::saveBodyToDesc(NxBodyDesc& desc) const
{
    desc.massLocalPose = m_MassLocalPose;
    desc.massSpaceInertia = m_Inertia;
    desc.mass = m_Mass;
    desc.linearVelocity = getLinearVelocity();
    desc.angularVelocity = getAngularVelocity();
    desc.linearDamping = m_LinearDamping;
    desc.angularDamping = m_AngularDamping;
    desc.maxAngularVelocity = m_MaxAngularVelocity;
    desc.sleepLinearVelocity = m_SleepLinearVelocity;
    desc.sleepAngularVelocity = m_SleepAngularVelocity;
    desc.solverIterationCount = m_SolverIterations;
    desc.flags = m_BodyFlags;
    // The remaining time is not tracked, so it is reduced to two cases: zero makes an actor built
    // from this description start asleep, and 0.4 makes it start awake.
    desc.wakeUpCounter = isSleeping() ? 0.0f : 0.4f;
}

NxVec3 NxActor::getLinearVelocity() const { return m_Dynamic ? FromBt(m_Body->getLinearVelocity()) : NxVec3(); }

void NxActor::setLinearVelocity(const NxVec3& velocity)
{
    if (!m_Dynamic || !velocity.IsFinite())
        return;
    m_Body->setLinearVelocity(ToBt(velocity));
    m_Body->activate(true);
}

NxVec3 NxActor::getAngularVelocity() const { return m_Dynamic ? FromBt(m_Body->getAngularVelocity()) : NxVec3(); }

void NxActor::setAngularVelocity(const NxVec3& velocity)
{
    if (!m_Dynamic || !velocity.IsFinite())
        return;
    m_Body->setAngularVelocity(ToBt(velocity));
    m_Body->activate(true);
}

void NxActor::ApplyForce(const NxVec3& worldForce, const NxVec3* worldPosition, NxForceMode mode, bool wakeup)
{
    if (!m_Dynamic || IsKinematic() || !worldForce.IsFinite())
        return;
    // The lever arm runs from the centre of mass, which is the body's origin. Without a position
    // it is zero, and the force causes no rotation.
    const btVector3 relative =
        worldPosition != nullptr ? ToBt(*worldPosition) - m_Body->getWorldTransform().getOrigin() : btVector3(0, 0, 0);
    const btVector3 f = ToBt(worldForce);
    switch (mode)
    {
    case NX_FORCE:
        m_Body->applyForce(f, relative);
        break;
    // Bullet divides by the mass, so multiplying by it first gives the wanted acceleration: 3 on a
    // mass of 2 is applied as a force of 6. Forces add up until the step, while impulses change
    // the velocity at once.
    case NX_ACCELERATION:
        m_Body->applyForce(f * m_Mass, relative);
        break;
    case NX_IMPULSE:
    case NX_SMOOTH_IMPULSE:
        m_Body->applyImpulse(f, relative);
        break;
    case NX_VELOCITY_CHANGE:
    case NX_SMOOTH_VELOCITY_CHANGE:
        m_Body->applyImpulse(f * m_Mass, relative);
        break;
    }
    if (wakeup)
        m_Body->activate(true);
}

void NxActor::ApplyTorque(const NxVec3& worldTorque, NxForceMode mode, bool wakeup)
{
    if (!m_Dynamic || IsKinematic() || !worldTorque.IsFinite())
        return;
    const btVector3 t = ToBt(worldTorque);
    // Acceleration and velocity-change modes are scaled by the world inertia.
    const btMatrix3x3& basis = m_Body->getWorldTransform().getBasis();
    // R * diag(I) * R^T turns the inertia, which is stored along the body's axes, into world axes.
    // Bullet multiplies the torque by the inverse of this, so the mass distribution cancels out in
    // the modes that use it.
    const btMatrix3x3 inertiaWorld = basis.scaled(ToBt(m_Inertia)) * basis.transpose();
    switch (mode)
    {
    case NX_FORCE:
        m_Body->applyTorque(t);
        break;
    case NX_ACCELERATION:
        m_Body->applyTorque(inertiaWorld * t);
        break;
    case NX_IMPULSE:
    case NX_SMOOTH_IMPULSE:
        m_Body->applyTorqueImpulse(t);
        break;
    case NX_VELOCITY_CHANGE:
    case NX_SMOOTH_VELOCITY_CHANGE:
        m_Body->applyTorqueImpulse(inertiaWorld * t);
        break;
    }
    if (wakeup)
        m_Body->activate(true);
}

void NxActor::addForce(const NxVec3& force, NxForceMode mode, bool wakeup) { ApplyForce(force, nullptr, mode, wakeup); }

void NxActor::addLocalForce(const NxVec3& force, NxForceMode mode, bool wakeup)
{
    ApplyForce(FromBt(m_Body->getWorldTransform().getBasis() * ToBt(force)), nullptr, mode, wakeup);
}

void NxActor::addTorque(const NxVec3& torque, NxForceMode mode, bool wakeup) { ApplyTorque(torque, mode, wakeup); }

void NxActor::addLocalTorque(const NxVec3& torque, NxForceMode mode, bool wakeup)
{
    ApplyTorque(FromBt(m_Body->getWorldTransform().getBasis() * ToBt(torque)), mode, wakeup);
}

void NxActor::addForceAtPos(const NxVec3& force, const NxVec3& position, NxForceMode mode, bool wakeup)
{
    if (position.IsFinite())
        ApplyForce(force, &position, mode, wakeup);
}

// A body that Bullet has only marked as wanting deactivation still counts as awake.
bool NxActor::isSleeping() const { return m_Dynamic && m_Body->getActivationState() == ISLAND_SLEEPING; }

void NxActor::putToSleep()
{
    if (!m_Dynamic || IsKinematic())
        return;
    // Velocities and gathered forces are cleared so that the body does not resume its old motion
    // when something wakes it.
    m_Body->setLinearVelocity(btVector3(0, 0, 0));
    m_Body->setAngularVelocity(btVector3(0, 0, 0));
    m_Body->clearForces();
    m_Body->forceActivationState(ISLAND_SLEEPING);
}

void NxActor::wakeUp(float wakeCounter)
{
    if (!m_Dynamic || IsKinematic())
        return;
    // With Bullet's default deactivation time of 2 seconds, a counter of 0.4 sets the body's still
    // time to 1.6, which leaves 0.4 seconds of stillness before it may sleep.
    m_Body->forceActivationState(ACTIVE_TAG);
    // The body may sleep once it has been still for the counter's time.
    m_Body->setDeactivationTime(std::max(0.0f, gDeactivationTime - std::max(0.0f, wakeCounter)));
}

void NxActor::ClampAngularVelocity(float sceneMaximum)
{
    if (!m_Dynamic)
        return;
    // A negative value on the body hands over to the scene's, and if that is negative too there is
    // no limit. Scaling keeps the axis: a speed of 14 with a maximum of 7 is halved. The division
    // is reached only with a speed above zero.
    const float maximum = m_MaxAngularVelocity >= 0 ? m_MaxAngularVelocity : sceneMaximum;
    const btVector3 w = m_Body->getAngularVelocity();
    const float speed = w.length();
    if (maximum >= 0 && speed > maximum)
        m_Body->setAngularVelocity(w * (maximum / speed));
}

void NxActor::ApplySleepThresholds(float sceneLinearSquared, float sceneAngularSquared)
{
    // The actor's own thresholds are plain speeds, while the scene's are squared, hence the root:
    // a scene value of 0.04 becomes 0.2. A negative scene value counts as zero.
    const float linear = m_SleepLinearVelocity >= 0 ? m_SleepLinearVelocity : std::sqrt(std::max(0.0f, sceneLinearSquared));
    const float angular =
        m_SleepAngularVelocity >= 0 ? m_SleepAngularVelocity : std::sqrt(std::max(0.0f, sceneAngularSquared));
    m_Body->setSleepingThresholds(linear, angular);
}
} // namespace PhysicsKit

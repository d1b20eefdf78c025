#pragma once
// A body of a scene: static (no body description) or dynamic, with its shapes. The actor's pose
// is its own frame; the Bullet body sits at the centre of mass, the mass-local pose away from it.
// The user data is the engine's rigidbody, or null for a static actor.

#include "External/PhysicsKit/NxShape.h"
#include "External/PhysicsKit/NxTypes.h"

#include <memory>
#include <optional>
#include <vector>

class btRigidBody;
class btCompoundShape;
class btEmptyShape;

namespace PhysicsKit
{
class NxScene;

enum NxBodyFlag : uint32_t
{
    NX_BF_DISABLE_GRAVITY = 0x1,
    NX_BF_FROZEN_POS_X = 0x2,
    NX_BF_FROZEN_POS_Y = 0x4,
    NX_BF_FROZEN_POS_Z = 0x8,
    NX_BF_FROZEN_ROT_X = 0x10,
    NX_BF_FROZEN_ROT_Y = 0x20,
    NX_BF_FROZEN_ROT_Z = 0x40,
    NX_BF_KINEMATIC = 0x80,
};

enum NxActorFlag : uint32_t
{
    NX_AF_DISABLE_COLLISION = 0x1,
};

enum NxForceMode
{
    NX_FORCE = 0,
    NX_IMPULSE = 1,
    NX_VELOCITY_CHANGE = 2,
    NX_SMOOTH_IMPULSE = 3,
    NX_SMOOTH_VELOCITY_CHANGE = 4,
    NX_ACCELERATION = 5,
};

struct NxBodyDesc
{
    NxMat34 massLocalPose;
    NxVec3 massSpaceInertia = NxVec3(1, 1, 1);
    float mass = 1;
    NxVec3 linearVelocity;
    NxVec3 angularVelocity;
    float wakeUpCounter = 0.4f;
    float linearDamping = 0;
    float angularDamping = 0.05f;
    float maxAngularVelocity = -1;   // the scene default when negative
    float sleepLinearVelocity = -1;  // the scene default when negative
    float sleepAngularVelocity = -1; // the scene default when negative
    uint32_t solverIterationCount = 4;
    uint32_t flags = 0;
    float contactReportThreshold = NX_MAX_F32;

    bool isValid() const;
};

struct NxActorDesc
{
    NxMat34 globalPose;
    const NxBodyDesc* body = nullptr; // null: a static actor
    float density = 0;
    uint32_t flags = 0;
    NxActorGroup group = 0;
    void* userData = nullptr;
    std::vector<const NxShapeDesc*> shapes;

    bool isValid() const;
};

class NxActor
{
public:
    NxActor(NxScene& scene, const NxActorDesc& desc, uint64_t sequence);
    ~NxActor();
    NxActor(const NxActor&) = delete;
    NxActor& operator=(const NxActor&) = delete;

    void* userData = nullptr;

    NxScene& getScene() const { return m_Scene; }
    bool isDynamic() const { return m_Dynamic; }
    // Creation order within the scene; orders the two actors of a contact pair.
    uint64_t GetSequence() const { return m_Sequence; }

    // Shapes.
    NxShape* createShape(const NxShapeDesc& desc);
    void releaseShape(NxShape& shape);
    uint32_t getNbShapes() const { return static_cast<uint32_t>(m_Shapes.size()); }
    NxShape* const* getShapes() const { return m_ShapeList.data(); }

    void setGroup(NxActorGroup group) { m_Group = group; }
    NxActorGroup getGroup() const { return m_Group; }
    void raiseActorFlag(uint32_t flag);
    void clearActorFlag(uint32_t flag);
    bool readActorFlag(uint32_t flag) const { return (m_ActorFlags & flag) != 0; }

    // Pose: set* teleports, move* (kinematic only) is reached over the next step.
    NxMat34 getGlobalPose() const;
    NxVec3 getGlobalPosition() const;
    NxQuat getGlobalOrientationQuat() const;
    NxMat33 getGlobalOrientation() const;
    void setGlobalPose(const NxMat34& pose);
    void setGlobalPosition(const NxVec3& position);
    void setGlobalOrientation(const NxMat33& rotation);
    void setGlobalOrientationQuat(const NxQuat& rotation);
    void moveGlobalPose(const NxMat34& pose);
    void moveGlobalPosition(const NxVec3& position);
    void moveGlobalOrientation(const NxMat33& rotation);
    void moveGlobalOrientationQuat(const NxQuat& rotation);

    // Body flags and mass; nothing on a static actor.
    void raiseBodyFlag(uint32_t flag);
    void clearBodyFlag(uint32_t flag);
    bool readBodyFlag(uint32_t flag) const { return (m_BodyFlags & flag) != 0; }
    void setMass(float mass);
    float getMass() const { return m_Mass; }
    void setCMassOffsetLocalPosition(const NxVec3& position);
    NxVec3 getCMassLocalPosition() const { return m_MassLocalPose.t; }
    NxVec3 getCMassGlobalPosition() const;
    void setMassSpaceInertiaTensor(const NxVec3& inertia);
    NxVec3 getMassSpaceInertiaTensor() const { return m_Inertia; }
    // Centre of mass and inertia from the solid shapes, scaled to totalMass (density unused
    // when totalMass is positive). Without solid shapes: totalMass at the origin, unit inertia.
    bool updateMassFromShapes(float density, float totalMass);
    void setLinearDamping(float damping);
    float getLinearDamping() const { return m_LinearDamping; }
    void setAngularDamping(float damping);
    float getAngularDamping() const { return m_AngularDamping; }
    void setSolverIterationCount(uint32_t count) { m_SolverIterations = count; }
    void saveBodyToDesc(NxBodyDesc& desc) const;

    NxVec3 getLinearVelocity() const;
    void setLinearVelocity(const NxVec3& velocity);
    NxVec3 getAngularVelocity() const;
    void setAngularVelocity(const NxVec3& velocity);
    void addForce(const NxVec3& force, NxForceMode mode = NX_FORCE, bool wakeup = true);
    void addLocalForce(const NxVec3& force, NxForceMode mode = NX_FORCE, bool wakeup = true);
    void addTorque(const NxVec3& torque, NxForceMode mode = NX_FORCE, bool wakeup = true);
    void addLocalTorque(const NxVec3& torque, NxForceMode mode = NX_FORCE, bool wakeup = true);
    void addForceAtPos(const NxVec3& force, const NxVec3& position, NxForceMode mode = NX_FORCE, bool wakeup = true);

    bool isSleeping() const;
    void putToSleep();
    // Stays awake at least wakeCounter seconds.
    void wakeUp(float wakeCounter = 0.4f);

    // The kit's side.
    btRigidBody& GetBody() const { return *m_Body; }
    bool IsKinematic() const { return m_Dynamic && (m_BodyFlags & NX_BF_KINEMATIC) != 0; }
    // Moves a pending kinematic target into the body (before a step) and clears it.
    void ApplyKinematicTarget();
    // Puts the trigger shapes where the actor is.
    void SyncTriggerObjects();
    // Solid shape of a compound child index; null when out of range.
    NxShape* GetSolidShape(int childIndex) const;
    // Clamps the angular speed to the body's or scene's maximum.
    void ClampAngularVelocity(float sceneMaximum);
    void ApplySleepThresholds(float sceneLinearSquared, float sceneAngularSquared);
    float GetMaxAngularVelocity() const { return m_MaxAngularVelocity; }

private:
    friend class NxShape;
    // Rebuilds the compound and the trigger objects after a change of shapes or of the centre of
    // mass, and puts the body back into the world with the filter group of its kind.
    void RebuildCollision();
    void ApplyMassProperties();
    void ApplyBodyFlags();
    void SetBodyTransformFromPose(const NxMat34& pose, bool teleport);
    void ApplyForce(const NxVec3& worldForce, const NxVec3* worldPosition, NxForceMode mode, bool wakeup);
    void ApplyTorque(const NxVec3& worldTorque, NxForceMode mode, bool wakeup);

    NxScene& m_Scene;
    uint64_t m_Sequence;
    bool m_Dynamic;
    NxActorGroup m_Group;
    uint32_t m_ActorFlags;
    uint32_t m_BodyFlags = 0;
    float m_Mass = 0;
    NxVec3 m_Inertia = NxVec3(1, 1, 1);
    NxMat34 m_MassLocalPose; // translation only: the centre of mass in the actor frame
    float m_LinearDamping = 0;
    float m_AngularDamping = 0;
    float m_MaxAngularVelocity = -1;
    float m_SleepLinearVelocity = -1;
    float m_SleepAngularVelocity = -1;
    uint32_t m_SolverIterations = 4;
    std::optional<NxMat34> m_KinematicTarget;
    std::vector<std::unique_ptr<NxShape>> m_Shapes;
    std::vector<NxShape*> m_ShapeList;   // m_Shapes as plain pointers, for getShapes
    std::vector<NxShape*> m_SolidShapes; // in compound child order
    std::unique_ptr<btCompoundShape> m_Compound;
    std::unique_ptr<btEmptyShape> m_EmptyShape;
    std::unique_ptr<btRigidBody> m_Body;
    bool m_InWorld = false;
};
} // namespace PhysicsKit

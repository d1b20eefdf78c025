#pragma once
// A simulated world: a Bullet discrete dynamics world with its actors and materials, the shape
// group collision table (32 groups, the engine's layers), actor-group report flags, and the reports
// it calls from fetchResults. Contact and trigger events come from the difference of the touching
// pairs between two steps.

#include "External/PhysicsKit/NxActor.h"
#include "External/PhysicsKit/NxMaterial.h"
#include "External/PhysicsKit/NxUserInterfaces.h"

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class btDiscreteDynamicsWorld;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
struct btOverlapFilterCallback;

namespace PhysicsKit
{
class NxPhysicsSDK;

enum NxTimeStepMethod
{
    NX_TIMESTEP_FIXED = 0,
    NX_TIMESTEP_VARIABLE = 1,
};

struct NxSceneDesc
{
    NxVec3 gravity;
    NxUserContactReport* userContactReport = nullptr;
    NxUserTriggerReport* userTriggerReport = nullptr;
    NxUserNotify* userNotify = nullptr;
    float maxTimestep = 1.0f / 60.0f;
    uint32_t maxIter = 8;
    int timeStepMethod = NX_TIMESTEP_FIXED;
    int simType = 0; // software
    uint32_t flags = 0;

    bool isValid() const { return maxTimestep > 0 && maxIter > 0 && gravity.IsFinite(); }
};

// fetchResults status.
enum NxSimulationStatus
{
    NX_RIGID_BODY_FINISHED = 1,
};

class NxScene
{
public:
    NxScene(NxPhysicsSDK& sdk, const NxSceneDesc& desc);
    ~NxScene();
    NxScene(const NxScene&) = delete;
    NxScene& operator=(const NxScene&) = delete;

    NxPhysicsSDK& getPhysicsSDK() const { return m_SDK; }

    void setGravity(const NxVec3& gravity);
    NxVec3 getGravity() const { return m_Gravity; }
    void setTiming(float maxTimestep, uint32_t maxIter, int method);

    // Null and an error report for an invalid description.
    NxActor* createActor(const NxActorDesc& desc);
    void releaseActor(NxActor& actor);
    uint32_t getNbActors() const { return static_cast<uint32_t>(m_Actors.size()); }
    uint32_t getNbStaticShapes() const;
    uint32_t getNbJoints() const { return 0; }

    NxMaterial* createMaterial(const NxMaterialDesc& desc);
    void releaseMaterial(NxMaterial& material);
    NxMaterial* getMaterialFromIndex(NxMaterialIndex index) const;
    uint32_t getNbMaterials() const;

    // Report flags of an actor-group pair (NxContactPairFlag bits).
    void setActorGroupPairFlags(NxActorGroup group1, NxActorGroup group2, uint32_t flags);
    uint32_t getActorGroupPairFlags(NxActorGroup group1, NxActorGroup group2) const;
    // Whether shapes of two collision groups (0..31) collide; larger groups always collide.
    void setGroupCollisionFlag(NxCollisionGroup group1, NxCollisionGroup group2, bool enable);
    bool getGroupCollisionFlag(NxCollisionGroup group1, NxCollisionGroup group2) const;

    void setUserContactReport(NxUserContactReport* report) { m_ContactReport = report; }
    NxUserContactReport* getUserContactReport() const { return m_ContactReport; }
    void setUserTriggerReport(NxUserTriggerReport* report) { m_TriggerReport = report; }
    NxUserTriggerReport* getUserTriggerReport() const { return m_TriggerReport; }
    void setUserNotify(NxUserNotify* notify) { m_Notify = notify; }
    NxUserNotify* getUserNotify() const { return m_Notify; }

    // simulate runs the step and finds the events; fetchResults delivers them to the reports.
    // A zero-length step moves nothing and finds no events.
    void simulate(float elapsedTime);
    void flushStream() {}
    void flushCaches() {}
    bool fetchResults(int status, bool block);

    // Queries; groups is a mask of collision groups, maxDistance at most NX_MAX_F32.
    NxShape* raycastClosestShape(const NxRay& ray, int shapesType, NxRaycastHit& hit, uint32_t groups,
                                 float maxDistance, uint32_t hintFlags) const;
    uint32_t raycastAllShapes(const NxRay& ray, NxUserRaycastReport& report, int shapesType, uint32_t groups,
                              float maxDistance, uint32_t hintFlags) const;
    bool raycastAnyShape(const NxRay& ray, int shapesType, uint32_t groups, float maxDistance) const;
    // Shapes overlapping the sphere, each once, given to the report (in blocks) and, up to
    // maxShapes, to shapes. Answers the count found.
    uint32_t overlapSphereShapes(const NxSphere& sphere, int shapesType, uint32_t maxShapes, NxShape** shapes,
                                 NxUserEntityReport<NxShape*>* report, uint32_t groups) const;

    // Shapes whose world bounds overlap the box, each once, given to the report (in one block)
    // and, up to maxShapes, to shapes. Answers the count found. Reads the scene only: safe on
    // several threads at once while nothing changes it.
    uint32_t overlapAABBShapes(const NxBounds3& worldBounds, int shapesType, uint32_t maxShapes, NxShape** shapes,
                               NxUserEntityReport<NxShape*>* report, uint32_t groups) const;

    btDiscreteDynamicsWorld& GetBulletWorld() const { return *m_World; }
    // The shape-level filter the broadphase and the compound child-pair callbacks share.
    bool ShapesCollide(const NxShape& a, const NxShape& b) const;
    // A released shape or actor leaves the pair history (no event is sent for it).
    void ForgetShape(const NxShape& shape);
    float GetSkinWidth() const;

private:
    struct ShapePairKey
    {
        const NxShape* a;
        const NxShape* b;
        auto operator<=>(const ShapePairKey&) const = default;
    };
    void FindEvents(float elapsedTime);
    bool ShapeMatches(const NxShape& shape, int shapesType, uint32_t groups, bool raycast) const;

    NxPhysicsSDK& m_SDK;
    NxVec3 m_Gravity;
    float m_MaxTimestep;
    uint32_t m_MaxIter;
    int m_TimeStepMethod;
    NxUserContactReport* m_ContactReport = nullptr;
    NxUserTriggerReport* m_TriggerReport = nullptr;
    NxUserNotify* m_Notify = nullptr;
    uint32_t m_GroupCollision[32]; // row i, bit j
    std::map<std::pair<NxActorGroup, NxActorGroup>, uint32_t> m_PairFlags;
    std::vector<std::unique_ptr<NxMaterial>> m_Materials; // by index; null for a free slot
    std::vector<std::unique_ptr<NxActor>> m_Actors;
    uint64_t m_NextActorSequence = 1;

    // Touching pairs of the last step: actor pairs (ordered by sequence) and trigger shape pairs.
    std::set<std::pair<const NxActor*, const NxActor*>> m_TouchingActors;
    std::set<ShapePairKey> m_TouchingTriggers;
    std::vector<std::pair<NxContactPair, uint32_t>> m_PendingContacts;
    std::vector<std::pair<ShapePairKey, NxTriggerFlag>> m_PendingTriggers;

    std::unique_ptr<btDefaultCollisionConfiguration> m_Configuration;
    std::unique_ptr<btCollisionDispatcher> m_Dispatcher;
    std::unique_ptr<btBroadphaseInterface> m_Broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_Solver;
    std::unique_ptr<btOverlapFilterCallback> m_Filter;
    std::unique_ptr<btDiscreteDynamicsWorld> m_World;
};
} // namespace PhysicsKit

/*
 * Owns the physics SDK and its scenes, steps them, and turns what the kit reports into engine
 * messages. InitializeClass and CleanupClass bracket the life of the file-level SDK and scene
 * pointers, which other functions test for null so that the engine can run without physics. During
 * a step the report classes only fill the manager's vectors; FixedUpdate delivers them once the
 * transforms are up to date. Between steps InterpolateTransforms shows smoothed poses, and
 * RestoreInterpolatedTransforms puts the simulated ones back. Settings live partly in this object
 * and partly in the SDK, and Transfer covers both.
 */
#include "Runtime/Physics/PhysicsManager.h"

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Misc/ComponentRules.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/Joint.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysXRaycast.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsMeshCooker.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"
#include "Runtime/Serialize/TransferFunctions/TransferNameConversions.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/MemoryManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <thread>

namespace Tarne
{
using namespace PhysicsKit;

namespace
{
// Indexed by actor group. CreateScenes ORs the entries of both groups, so groups 0 and 1 get 0 | 6
// = 6, groups 1 and 2 get 6 | 14 = 14, and group 0 with itself gets 0.
constexpr uint32_t kReportGroupFlags[3] = {0, 6, 14};
// Tested against the game object's supported messages, so the velocity is fetched and sent only
// where something listens.
constexpr uint32_t kSupportsDidVelocityChange = 0x20;

// Routes kit allocations to the engine's physics memory label. The debug overloads drop the file
// and line and end in the same 16-byte aligned malloc.
class NovodexAllocator : public NxUserAllocator
{
public:
    void* mallocDEBUG(size_t size, const char*, int) override { return malloc(size); }
    void* mallocDEBUG(size_t size, const char*, int, const char*, int) override { return malloc(size); }
    void* malloc(size_t size) override { return TARNE_MALLOC_ALIGNED(kMemPhysics, size, 16); }
    void* malloc(size_t size, int) override { return malloc(size); }
    void* realloc(void* memory, size_t size) override { return TARNE_REALLOC(kMemPhysics, memory, size); }
    void free(void* memory) override { TARNE_FREE(kMemPhysics, memory); }
};

class ErrorStream : public NxUserOutputStream
{
public:
    void reportError(NxErrorCode code, const char* message, const char* file, int line) override
    {
        // Debug warnings are dropped; the remaining codes are logged as errors.
        if (code == NXE_DB_WARNING)
            return;
        LogMessageEntry(message, 0, file, line, kLogModeError, 0, 0);
    }
    NxAssertResponse reportAssertViolation(const char* message, const char* file, int line) override
    {
        LogMessageEntry(message, 0, file, line, kLogModeAssert, 0, 0);
        // A failed kit assertion is logged and execution goes on.
        return NX_AR_CONTINUE;
    }
    void print(const char* message) override { LogMessageEntry(message, 0, "", 0, kLogModeLog, 0, 0); }
};

// Relies on userData of a shape being null or a pointer stored as Collider*, since the cast from
// void* checks nothing.
Collider* ColliderOf(const NxShape* shape) { return shape != nullptr ? static_cast<Collider*>(shape->userData) : nullptr; }

Collider* FirstCollider(const NxActor& actor)
{
    // An actor may have lost its shapes, so the count is tested before the first is taken.
    return actor.getNbShapes() > 0 ? ColliderOf(actor.getShapes()[0]) : nullptr;
}

// Copies a contact pair into a report of the manager's own, because the kit's pair and its contact
// stream are valid only during the callback.
class ContactMessage : public NxUserContactReport
{
public:
    explicit ContactMessage(std::vector<ContactReport>& reports) : m_Reports(reports) {}
    void onContactNotify(NxContactPair& pair, uint32_t events) override
    {
        ContactReport& report = m_Reports.emplace_back();
        report.events = events;
        for (int i = 0; i < 2; ++i)
        {
            report.rigidbodies[i] = static_cast<Rigidbody*>(pair.actors[i]->userData);
            // FixedUpdate falls back on this collider as the receiver when the side has no
            // rigidbody.
            report.colliders[i] = FirstCollider(*pair.actors[i]);
        }
        report.normalForce = FromNx(pair.sumNormalForce);
        report.frictionForce = FromNx(pair.sumFrictionForce);
        // Velocity of side 0 as seen from side 1: (5, 0, 0) against (2, 0, 0) gives (3, 0, 0).
        report.relativeVelocity = FromNx(pair.actors[0]->getLinearVelocity() - pair.actors[1]->getLinearVelocity());
        for (const NxContactShapePair& shapes : pair.stream)
        {
            // The pointer of a deleted shape must not be followed, so its contact points carry a
            // null collider instead.
            Collider* first = (shapes.flags & NX_CONTACT_SHAPE0_DELETED) ? nullptr : ColliderOf(shapes.shapes[0]);
            Collider* second = (shapes.flags & NX_CONTACT_SHAPE1_DELETED) ? nullptr : ColliderOf(shapes.shapes[1]);
            for (const NxContactPatch& patch : shapes.patches)
                for (const NxContactPointData& point : patch.points)
                    report.contacts.push_back({first, second, FromNx(point.point), FromNx(patch.normal)});
        }
    }

private:
    std::vector<ContactReport>& m_Reports;
};

// Queues the colliders of both shapes with the raw status; the choice of message is left to
// FixedUpdate.
class TriggerMessage : public NxUserTriggerReport
{
public:
    explicit TriggerMessage(std::vector<TriggerEvent>& events) : m_Events(events) {}
    void onTrigger(NxShape& trigger, NxShape& other, NxTriggerFlag status) override
    {
        m_Events.push_back({static_cast<int>(status), ColliderOf(&trigger), ColliderOf(&other)});
    }

private:
    std::vector<TriggerEvent>& m_Events;
};

class BrokenJointMessage : public NxUserNotify
{
public:
    explicit BrokenJointMessage(std::vector<BrokenJoint>& joints) : m_Joints(joints) {}
    bool onJointBreak(float breakingForce, NxJoint& joint) override
    {
        auto* component = static_cast<Joint*>(joint.userData);
        // Returning true lets the kit release the joint, so the component has to let go of its
        // pointer now.
        if (component != nullptr)
            component->ForgetKitJoint();
        // The instance ID is kept instead of the pointer, as the component may be gone by the time
        // the break is delivered. A joint without a component gets 0.
        m_Joints.push_back({breakingForce, component != nullptr ? component->GetInstanceID() : 0});
        return true;
    }
    void onWake(NxActor**, uint32_t) override {}
    void onSleep(NxActor**, uint32_t) override {}

private:
    std::vector<BrokenJoint>& m_Joints;
};

class RaycastCollector : public NxUserRaycastReport
{
public:
    explicit RaycastCollector(std::vector<RaycastHit>& hits) : m_Hits(hits) {}
    bool onHit(const NxRaycastHit& hit) override
    {
        m_Hits.push_back({FromNx(hit.worldImpact), FromNx(hit.worldNormal), hit.faceID, hit.distance, hit.u, hit.v,
                          ColliderOf(hit.shape)});
        // True asks the kit to carry on with the next hit.
        return true;
    }

private:
    std::vector<RaycastHit>& m_Hits;
};

// Checks each shape from the kit's sphere query against the sphere once more and keeps the
// colliders that pass. Results are appended, so several batches add up.
class CollideShapesReport : public NxUserEntityReport<NxShape*>
{
public:
    CollideShapesReport(const NxSphere& sphere, std::vector<Collider*>& result) : m_Sphere(sphere), m_Result(result) {}
    bool onEvent(uint32_t count, NxShape** shapes) override
    {
        m_Result.reserve(m_Result.size() + count);
        for (uint32_t i = 0; i < count; ++i)
            if (shapes[i]->checkOverlapSphere(m_Sphere))
                m_Result.push_back(ColliderOf(shapes[i]));
        return true;
    }

private:
    NxSphere m_Sphere;
    std::vector<Collider*>& m_Result;
};

NovodexAllocator s_Allocator;
ErrorStream s_ErrorStream;
PhysicsMeshCooker s_MeshCooker;
PhysXRaycast* s_Raycaster = nullptr;
NxPhysicsSDK* s_SDK = nullptr;
NxScene* s_Scene = nullptr;
NxScene* s_InactiveScene = nullptr;
PhysicsManager::SDKCreationHook s_CreationHook = nullptr;
const PhysicsManager* s_ReportOwner = nullptr; // whose vectors the installed reports fill
// One entry per cloth slot, null while the slot has no scene.
std::vector<NxScene*> s_ClothScenes;

// The common start for both scenes: no gravity and fixed steps of 1/60 s, at most 8 per call.
// CreateScenes then gives the main scene its own gravity and timing.
NxSceneDesc SceneDescription()
{
    NxSceneDesc desc;
    desc.gravity = NxVec3(0, 0, 0);
    desc.maxTimestep = 1.0f / 60.0f;
    desc.maxIter = 8;
    desc.timeStepMethod = NX_TIMESTEP_FIXED;
    desc.flags = 0x40;
    return desc;
}

int ClothSlotCount()
{
    // hardware_concurrency may return 0 when the count is unknown, which is treated as 1. One
    // processor gives 1 slot, 2 give 8, 4 give 16, and from 8 on the limit of 32 holds.
    const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    return processors >= 2 ? static_cast<int>(std::min(4u * processors, 32u)) : 1;
}

// Needs s_SDK. Also runs from RecreateScene, which replaces the main scene only.
void CreateScenes()
{
    const NxSceneDesc desc = SceneDescription();
    // The inactive scene is made once and survives a recreation of the main scene.
    if (s_InactiveScene == nullptr)
        s_InactiveScene = s_SDK->createScene(desc);
    s_Scene = s_SDK->createScene(desc);
    if (s_Scene == nullptr)
        return;
    s_Scene->setGravity(NxVec3(0, -9.81f, 0));
    // Replaces the fixed timing of the description: with a variable timestep, the time passed to
    // simulate is taken as one step instead of being cut into 1/60 s pieces.
    s_Scene->setTiming(1.0f, 8, NX_TIMESTEP_VARIABLE);
    s_ClothScenes.assign(static_cast<size_t>(ClothSlotCount()), nullptr);
    for (NxActorGroup i = 0; i < 3; ++i)
        for (NxActorGroup j = 0; j < 3; ++j)
            s_Scene->setActorGroupPairFlags(i, j, kReportGroupFlags[i] | kReportGroupFlags[j]);
    // Holds until ApplyLayerCollisionMatrix writes the flags of every pair, this one included.
    s_Scene->setGroupCollisionFlag(3, 3, false);
    // Both are created right after the scene, before any component's material, so their indices
    // come out the same each time the scene is rebuilt. The first uses the description unchanged;
    // only the second has friction disabled.
    NxMaterialDesc frictionless;
    s_Scene->createMaterial(frictionless);
    frictionless.flags = NX_MF_DISABLE_FRICTION;
    s_Scene->createMaterial(frictionless);
}

void ReleaseClothScenes()
{
    for (NxScene*& scene : s_ClothScenes)
        if (scene != nullptr)
        {
            s_SDK->releaseScene(*scene);
            scene = nullptr;
        }
}

// Every loaded material's kit description, read back before its kit material goes.
std::vector<std::pair<PhysicMaterial*, NxMaterialDesc>> SaveAndReleaseMaterials()
{
    // A material without a kit material is listed too, with a default description. The kit
    // materials are released here, so the scene must still exist.
    std::vector<Object*> materials;
    Object::FindAllDerivedObjects(PhysicMaterial::kClassID, &materials, false);
    std::vector<std::pair<PhysicMaterial*, NxMaterialDesc>> saved;
    for (Object* object : materials)
    {
        auto* material = static_cast<PhysicMaterial*>(object);
        NxMaterialDesc desc;
        if (NxMaterial* kit = material->GetKitMaterial())
            kit->saveToDesc(desc);
        saved.emplace_back(material, desc);
        material->ReleaseKitMaterial();
    }
    return saved;
}

// Conversions between stored settings and kit parameters, used in pairs by TransferKitParameter.
// SquareRoot treats a negative input as 0 and so never yields NaN.
float Squared(float v) { return v * v; }
float SquareRoot(float v) { return std::sqrt(std::max(0.0f, v)); }
float Negated(float v) { return -v; }
float Same(float v) { return v; }
} // namespace

PhysicsManager* GetPhysicsManager()
{
    return static_cast<PhysicsManager*>(GetManagerContext().FindManager(ManagerContext::kPhysicsManager));
}
NxPhysicsSDK* GetPhysicsSDK() { return s_SDK; }
NxScene* GetPhysicsScene() { return s_Scene; }
NxScene* GetInactivePhysicsScene() { return s_InactiveScene; }

int PhysicsManager::GetClothSceneCount() { return static_cast<int>(s_ClothScenes.size()); }

void PhysicsManager::SetSDKCreationHookForTests(SDKCreationHook hook) { s_CreationHook = hook; }

// Runs before any manager is constructed, as the constructor already sets SDK parameters. If the
// SDK cannot be created, s_SDK and s_Scene stay null and the physics functions turn into no-ops.
void PhysicsManager::InitializeClass()
{
    if (TransferNameConversions* conversions = TransferNameConversions::Get())
        conversions->AddRenamedField("PhysicsManager", "m_BounceTreshold", "m_BounceThreshold");
    NxPhysicsSDKDesc desc;
    desc.flags = 0x80000000u;
    desc.asyncThreadMask = 128;
    desc.reserved = 0xFFFFFFFFu;
    // A hook has to be set before this point to take effect.
    s_SDK = s_CreationHook != nullptr ? s_CreationHook()
                                      : NxCreatePhysicsSDK(NX_PHYSICS_SDK_VERSION, &s_Allocator, &s_ErrorStream, desc);
    if (s_SDK == nullptr)
    {
        ErrorAtLine("Couldn't load physics", __LINE__);
        return;
    }
    s_SDK->setParameter(NX_ADAPTIVE_FORCE, 0);
    CreateScenes();
    CharacterController::CreateControllerManager();
    SetMeshCooker(&s_MeshCooker);
    s_Raycaster = new PhysXRaycast();
    SetWorldRaycaster(s_Raycaster);
}

// Takes things down from users to providers: controllers, raycaster, shapes, actors, materials,
// reports, scenes, cooked meshes, cooker and finally the SDK.
void PhysicsManager::CleanupClass()
{
    if (s_SDK == nullptr)
        return;
    CharacterController::ReleaseControllerManager();
    // Unregistered before it is deleted, so the world raycaster never points at freed memory.
    SetWorldRaycaster(nullptr);
    delete s_Raycaster;
    s_Raycaster = nullptr;
    // Components that outlive the kit must not keep its shapes and actors.
    std::vector<Object*> objects;
    Object::FindAllDerivedObjects(Collider::kClassID, &objects, false);
    for (Object* object : objects)
        static_cast<Collider*>(object)->Cleanup();
    objects.clear();
    Object::FindAllDerivedObjects(Rigidbody::kClassID, &objects, false);
    for (Object* object : objects)
        static_cast<Rigidbody*>(object)->ReleaseActor(false);
    // Only the release matters here; the saved descriptions are thrown away.
    SaveAndReleaseMaterials();
    // Finds the reports through s_Scene, so it must come before the scene is released and the
    // pointer cleared.
    DetachReports();
    ReleaseClothScenes();
    if (s_Scene != nullptr)
        s_SDK->releaseScene(*s_Scene);
    if (s_InactiveScene != nullptr)
        s_SDK->releaseScene(*s_InactiveScene);
    s_Scene = s_InactiveScene = nullptr;
    s_ClothScenes.clear();
    // Meshes keep their cooked forms as kit objects that go with the SDK.
    std::vector<Object*> meshes;
    Object::FindAllDerivedObjects(Mesh::kClassID, &meshes, false);
    for (Object* mesh : meshes)
        static_cast<Mesh*>(mesh)->GetCollisionMeshData().Release();
    // Stays registered until now because colliders release their private kit meshes through the
    // cooker.
    SetMeshCooker(nullptr);
    NxReleasePhysicsSDK(s_SDK);
    s_SDK = nullptr;
}

PhysicsManager::PhysicsManager(MemLabelId memLabel, ObjectCreationMode mode) : GlobalGameManager(memLabel, mode)
{
    if (s_SDK == nullptr)
        return;
    // These parameters belong to the SDK as a whole, so constructing a manager sets them for every
    // scene.
    s_SDK->setParameter(NX_CONTINUOUS_CD, 1.0f);
    s_SDK->setParameter(NX_CCD_EPSILON, 0.01f);
    s_SDK->setParameter(NX_SKIN_WIDTH, 0.01f);
    std::list<int> classes;
    ClassRegistry::FindAllDerivedClasses(Collider::kClassID, classes, false);
    // The class IDs whose transform callbacks SetTransformMessagesEnabled switches. Without an SDK
    // the list stays empty and the switch touches no class.
    m_ColliderClasses.assign(classes.begin(), classes.end());
}

PhysicsManager::~PhysicsManager()
{
    // The reports point into this manager's vectors.
    if (s_ReportOwner == this)
        DetachReports();
}

void PhysicsManager::Reset()
{
    Super::Reset();
    m_Gravity = Vector3f(0, -9.81f, 0);
    // 32 rows with all bits set: every layer collides with every layer.
    m_LayerCollisionMatrix.assign(32, 0xFFFFFFFFu);
    m_SolverIterationCount = 6;
    // The skin width has no member here; its value lives in the SDK and must be reset there.
    // Gravity and the matrix reach the scene in AwakeFromLoad.
    if (s_SDK != nullptr)
        s_SDK->setParameter(NX_SKIN_WIDTH, 0.01f);
}

void PhysicsManager::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    if (s_SDK == nullptr || s_Scene == nullptr)
        return;
    s_Scene->setGravity(ToNx(m_Gravity));
    ApplyLayerCollisionMatrix();
    // Only the registered manager receives reports and sets the default material; another instance
    // being loaded must not redirect the reports into its own vectors.
    if (GetManagerContext().FindManager(ManagerContext::kPhysicsManager) == this)
    {
        AttachReports();
        SetupDefaultMaterial();
    }
}

void PhysicsManager::AttachReports()
{
    if (s_Scene == nullptr)
        return;
    // Deletes the reports installed before, so attaching repeatedly does not leak them.
    DetachReports();
    // Each report holds a reference to a vector of this manager, so the manager must detach them
    // before it dies.
    s_Scene->setUserTriggerReport(new TriggerMessage(m_TriggerEvents));
    s_Scene->setUserContactReport(new ContactMessage(m_ContactReports));
    s_Scene->setUserNotify(new BrokenJointMessage(m_BrokenJoints));
    s_ReportOwner = this;
}

void PhysicsManager::DetachReports()
{
    if (s_Scene == nullptr)
        return;
    // The scene keeps the only pointers to the report objects. They are read first, then cleared
    // in the scene, then deleted, so the scene never holds a dangling report.
    NxUserTriggerReport* trigger = s_Scene->getUserTriggerReport();
    NxUserContactReport* contact = s_Scene->getUserContactReport();
    NxUserNotify* notify = s_Scene->getUserNotify();
    s_Scene->setUserTriggerReport(nullptr);
    s_Scene->setUserContactReport(nullptr);
    s_Scene->setUserNotify(nullptr);
    delete trigger;
    delete contact;
    delete notify;
    s_ReportOwner = nullptr;
}

void PhysicsManager::SetGravity(const Vector3f& gravity)
{
    m_Gravity = gravity;
    if (s_Scene != nullptr)
        s_Scene->setGravity(ToNx(gravity));
}

void PhysicsManager::SetLayerCollisionMatrix(const std::vector<uint32_t>& rows)
{
    m_LayerCollisionMatrix = rows;
    // Forces exactly 32 rows, which ApplyLayerCollisionMatrix indexes without a check: 3 given
    // rows are followed by 29 that collide with everything, and of 40 the last 8 are cut.
    m_LayerCollisionMatrix.resize(32, 0xFFFFFFFFu);
    ApplyLayerCollisionMatrix();
}

void PhysicsManager::ApplyLayerCollisionMatrix()
{
    if (s_Scene == nullptr)
        return;
    // Visits each pair once with j >= i, so only bit j of the lower-numbered row counts. For
    // layers 8 and 10, row 8 = 0xFFFFFBFF has bit 10 clear and turns the pair off; bit 8 of row 10
    // is not read.
    for (int i = 0; i < 32; ++i)
        for (int j = i; j < 32; ++j)
            s_Scene->setGroupCollisionFlag(static_cast<NxCollisionGroup>(i), static_cast<NxCollisionGroup>(j),
                                           (m_LayerCollisionMatrix[static_cast<size_t>(i)] >> j) & 1u);
}

void PhysicsManager::SetDefaultMaterial(PPtr<PhysicMaterial> material)
{
    m_DefaultMaterial = material;
    SetupDefaultMaterial();
}

void PhysicsManager::SetupDefaultMaterial()
{
    // Stored before the scene check because PhysicMaterial::AwakeFromLoad compares itself with it.
    // A default that has no kit material yet thus copies itself to material 0 once it awakes.
    m_ResolvedDefaultMaterial = m_DefaultMaterial.Deref();
    if (s_Scene == nullptr)
        return;
    NxMaterial* kitDefault = s_Scene->getMaterialFromIndex(0);
    if (m_ResolvedDefaultMaterial != nullptr && m_ResolvedDefaultMaterial->GetKitMaterial() != nullptr)
    {
        m_ResolvedDefaultMaterial->CopyToDefaultKitMaterial();
        return;
    }
    // Reached without a usable default material: material 0 falls back to friction 0.6.
    NxMaterialDesc desc;
    desc.dynamicFriction = desc.staticFriction = 0.6f;
    kitDefault->loadFromDesc(desc);
}

// Colliders would answer transform changes by moving their shapes. The switch is off while physics
// itself writes transforms, and each caller that turns it off must turn it on again.
void PhysicsManager::SetTransformMessagesEnabled(bool enabled)
{
    MessageHandler& handler = GetMessageHandler();
    for (int classID : m_ColliderClasses)
        handler.SetMessageCallbackBit(classID, kOnTransformChanged.messageID, enabled);
    m_TransformMessagesEnabled = enabled;
}

void PhysicsManager::AddRigidbodyToDepthList(int depth, ListNode<Rigidbody>& node)
{
    if (depth > kMaxDepth)
    {
        ErrorAtLine("Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look strange",
                    __LINE__);
        // A body that is too deep is still simulated and shares the last list, where order among
        // nested bodies is no longer assured. The index reaches kMaxDepth itself, so the array
        // needs kMaxDepth + 1 lists.
        depth = kMaxDepth;
    }
    m_DepthLists[static_cast<size_t>(std::max(depth, 0))].push_back(node);
}

void PhysicsManager::SimulateWithZeroTime()
{
    if (s_Scene == nullptr)
        return;
    // A step of no length moves nothing forward in time. Events the kit reports meanwhile wait in
    // the vectors until the next FixedUpdate.
    s_Scene->simulate(0);
    s_Scene->flushCaches();
    s_Scene->flushStream();
    s_Scene->fetchResults(NX_RIGID_BODY_FINISHED, true);
}

// Undoes what InterpolateTransforms showed by writing the actor's simulated pose back. The silent
// setter is used so that this correction is not announced as a movement. Sleeping actors are
// skipped, as InterpolateTransforms skips them too.
void PhysicsManager::RestoreInterpolatedTransforms()
{
    for (ListNode<InterpolationNode>* n = m_InterpolationList.front(); n != nullptr && n != m_InterpolationList.end();
         n = n->GetNext())
    {
        Rigidbody* body = n->GetOwner()->body;
        NxActor* actor = body->GetActor();
        if (actor == nullptr || actor->isSleeping())
            continue;
        if (Transform* transform = body->GetGameObject().QueryTransform())
            transform->SetPositionAndRotationSilently(FromNx(actor->getGlobalPosition()),
                                                      FromNx(actor->getGlobalOrientationQuat()));
    }
}

// One physics step in a fixed order: remember the old poses, simulate, copy the results to the
// transforms, then deliver triggers, contacts and broken joints. Message handlers therefore see
// the finished step, never a half-updated one.
void PhysicsManager::FixedUpdate()
{
    if (s_SDK == nullptr || s_Scene == nullptr)
        return;
    for (ListNode<InterpolationNode>* n = m_InterpolationList.front(); n != nullptr && n != m_InterpolationList.end();
         n = n->GetNext())
    {
        InterpolationNode& node = *n->GetOwner();
        node.skipThisFrame = false;
        NxActor* actor = node.body->GetActor();
        if (node.body->GetInterpolation() == Rigidbody::kInterpolate && actor != nullptr)
        {
            // Has to be read before simulate: it is the start of the span that
            // InterpolateTransforms blends over. Extrapolating bodies do not need it.
            node.previousPosition = FromNx(actor->getGlobalPosition());
            node.previousRotation = FromNx(actor->getGlobalOrientationQuat());
        }
    }
    if (s_InactiveScene != nullptr)
        s_InactiveScene->flushStream();
    const TimeManager* time = GetTimeManager();
    // 0.02 s is the step when there is no time manager.
    s_Scene->simulate(time != nullptr ? time->GetFixedDeltaTime() : 0.02f);
    s_Scene->flushStream();
    // Waits for the step to end; the poses read below are valid only after that.
    s_Scene->fetchResults(NX_RIGID_BODY_FINISHED, true);

    SetTransformMessagesEnabled(false);
    // Goes from shallow to deep. If a parent moves by 1, its transform drags the child along, and
    // the child's own world pose, written afterwards, corrects that. In the opposite order the
    // child would end up displaced by 1.
    for (List<Rigidbody>& list : m_DepthLists)
        for (ListNode<Rigidbody>* n = list.front(); n != nullptr && n != list.end(); n = n->GetNext())
        {
            Rigidbody& body = *n->GetOwner();
            NxActor* actor = body.GetActor();
            // A sleeping actor has not moved, so its transform is left alone.
            if (actor == nullptr || actor->isSleeping() || body.GetKinematicTargetFlag())
                continue;
            GameObject& go = body.GetGameObject();
            if (Transform* transform = go.QueryTransform())
                transform->SetPositionAndRotation(FromNx(actor->getGlobalPosition()),
                                                  FromNx(actor->getGlobalOrientationQuat()));
            if (go.GetSupportedMessages() & kSupportsDidVelocityChange)
            {
                Vector3f velocity = FromNx(actor->getLinearVelocity());
                MessageData data;
                data.type = kMessageVelocityChange;
                // Points at the local variable, so receivers may use it only while the message is
                // being sent.
                data.data = reinterpret_cast<intptr_t>(&velocity);
                go.SendMessage(kOnDidVelocityChange, data);
            }
        }
    SetTransformMessagesEnabled(true);
    // The queues below hold raw component pointers. With immediate destruction off, a handler
    // cannot free an object that a later entry still names.
    SetDisableImmediateDestruction(true);

    // Messages may add reports of their own (a script moving a body); deliver what this step found.
    std::vector<TriggerEvent> triggers;
    // After the swap the member is empty and collects new events for the next step, while the loop
    // walks a vector nobody else changes.
    triggers.swap(m_TriggerEvents);
    for (const TriggerEvent& event : triggers)
    {
        // Any status other than enter or leave is sent as stay.
        const MessageIdentifier& message =
            event.status == NX_TRIGGER_ON_ENTER ? kOnTriggerEnter
                                                : (event.status == NX_TRIGGER_ON_LEAVE ? kOnTriggerExit : kOnTriggerStay);
        Collider* t = event.trigger;
        Collider* o = event.other;
        if (t == nullptr || o == nullptr)
            continue;
        auto send = [&](Component& receiver, Collider* argument) {
            MessageData data;
            data.SetObject(argument, Collider::kClassID);
            receiver.SendMessageToGameObject(message, data);
        };
        // Both bodies are looked up before the first message, since a handler may change what the
        // colliders are attached to.
        Rigidbody* rbO = o->GetAttachedRigidbody();
        Rigidbody* rbT = t->GetAttachedRigidbody();
        send(*t, o);
        // The other side is told through its rigidbody if it has one. For a plain collider on a
        // child of a body, the body's object gets the message and the child does not; the child
        // hears of it only when it is a trigger itself.
        send(rbO != nullptr ? static_cast<Component&>(*rbO) : *o, t);
        if (rbO != nullptr && rbO->GetGameObjectPtr() != o->GetGameObjectPtr() && o->GetIsTrigger())
            send(*o, t);
        // The trigger's body is told as well, unless it sits on the trigger's own object, which
        // has already been sent the message.
        if (rbT != nullptr && rbT->GetGameObjectPtr() != t->GetGameObjectPtr())
            send(*rbT, o);
    }

    std::vector<ContactReport> reports;
    reports.swap(m_ContactReports);
    // One report can carry several bits and then sends several messages, in this order: enter,
    // exit, stay.
    constexpr std::pair<uint32_t, const MessageIdentifier*> kContactMessages[] = {
        {NX_NOTIFY_ON_START_TOUCH, &kOnCollisionEnter},
        {NX_NOTIFY_ON_END_TOUCH, &kOnCollisionExit},
        {NX_NOTIFY_ON_TOUCH, &kOnCollisionStay}};
    for (ContactReport& report : reports)
        for (const auto& [bit, message] : kContactMessages)
        {
            if ((report.events & bit) == 0)
                continue;
            for (uint8_t side = 0; side < 2; ++side)
            {
                // Both sides get the same report by address; this field tells the receiver which
                // of the two it is, so it must be set before each send.
                report.receiverSide = side;
                Component* receiver = report.rigidbodies[side] != nullptr
                                          ? static_cast<Component*>(report.rigidbodies[side])
                                          : static_cast<Component*>(report.colliders[side]);
                if (receiver == nullptr)
                    continue;
                MessageData data;
                data.type = kMessageCollision;
                data.data = reinterpret_cast<intptr_t>(&report);
                receiver->SendMessageToGameObject(*message, data);
            }
        }

    std::vector<BrokenJoint> joints;
    joints.swap(m_BrokenJoints);
    for (const BrokenJoint& broken : joints)
    {
        // The joint may have been destroyed since the break, so it is looked up by ID and skipped
        // when it is gone.
        auto* joint = dynamic_pptr_cast<Joint>(Object::FindLoadedObject(broken.jointInstanceID));
        if (joint == nullptr)
            continue;
        if (joint->GetGameObjectPtr() != nullptr && joint->GetGameObject().IsActiveInHierarchy())
        {
            MessageData data;
            data.type = kMessageFloat;
            float force = broken.breakingForce;
            // Copies the float's bits into the integer field; an assignment would cut 12.5 to 12.
            // The receiver has to read them back the same way.
            std::memcpy(&data.data, &force, sizeof(force));
            joint->SendMessageToGameObject(kOnJointBreak, data);
        }
        if (joint->GetGameObjectPtr() != nullptr)
        {
            // Destroying the joint needs the ban lifted for a moment; it returns at once for the
            // joints still to come.
            SetDisableImmediateDestruction(false);
            DestroyObjectChecked(joint, false);
            SetDisableImmediateDestruction(true);
        }
    }
    SetDisableImmediateDestruction(false);
}

// How far the current time has moved into the fixed step, from 0 to 1. At time 10.03 with the last
// step at 10.02 and a step of 0.02 the result is 0.5; later times stop at 1.
float PhysicsManager::InterpolationParameter(double currentTime, double fixedTime, float fixedDeltaTime)
{
    // The doubles are subtracted first: after hours of play their floats are a step apart.
    const float dt = static_cast<float>(currentTime - fixedTime);
    // A zero, negative or NaN step gives 1, which shows the newest simulated pose.
    if (!(fixedDeltaTime > 0))
        return 1.0f;
    return std::clamp(dt / fixedDeltaTime, 0.0f, 1.0f);
}

// Moves only the transforms, never the actors. Callbacks for bodies and colliders are off
// meanwhile, so that a pose made for display is not taken for a real move and fed back into the
// simulation.
void PhysicsManager::InterpolateTransforms()
{
    const TimeManager* time = GetTimeManager();
    if (time == nullptr || m_InterpolationList.empty())
        return;
    GetMessageHandler().SetMessageCallbackBit(Rigidbody::kClassID, kOnTransformChanged.messageID, false);
    SetTransformMessagesEnabled(false);
    // Not clamped, unlike t: extrapolation needs the elapsed seconds, interpolation the fraction
    // of the step.
    const float dt = static_cast<float>(time->GetCurTime() - time->GetFixedTime());
    const float t = InterpolationParameter(time->GetCurTime(), time->GetFixedTime(), time->GetFixedDeltaTime());
    for (ListNode<InterpolationNode>* n = m_InterpolationList.front(); n != nullptr && n != m_InterpolationList.end();
         n = n->GetNext())
    {
        const InterpolationNode& node = *n->GetOwner();
        NxActor* actor = node.body->GetActor();
        if (node.skipThisFrame || actor == nullptr || actor->isSleeping())
            continue;
        const Vector3f position = FromNx(actor->getGlobalPosition());
        const Quaternionf rotation = FromNx(actor->getGlobalOrientationQuat());
        Vector3f outPosition;
        Quaternionf outRotation;
        switch (node.body->GetInterpolation())
        {
        case Rigidbody::kInterpolate:
            // With a previous x of 1, a current x of 2 and t = 0.25 this gives 1.25. The shown
            // pose thus trails the simulated one by up to a step.
            outPosition = node.previousPosition * (1.0f - t) + position * t;
            outRotation = Quaternionf::Slerp(node.previousRotation, rotation, t);
            break;
        case Rigidbody::kExtrapolate:
            // Runs ahead of the simulation: x = 2 at velocity 5 after 0.01 s gives 2.05.
            outPosition = position + FromNx(actor->getLinearVelocity()) * dt;
            outRotation = ExtrapolateRotation(rotation, FromNx(actor->getAngularVelocity()), dt);
            break;
        default:
            // Continues the loop, not the switch, so a body without smoothing keeps its transform.
            continue;
        }
        if (Transform* transform = node.body->GetGameObject().QueryTransform())
            transform->SetPositionAndRotation(outPosition, outRotation);
    }
    SetTransformMessagesEnabled(true);
    GetMessageHandler().SetMessageCallbackBit(Rigidbody::kClassID, kOnTransformChanged.messageID, true);
}

// Turns the pose by the angular velocity over dt, using the quaternion (axis * sin(h), cos(h))
// with h half the angle. For w = (0, 2, 0) and dt = 0.5 the speed is 2, h = 0.5 and s = 0.2397, so
// q is about (0, 0.479, 0, 0.878), a turn of 1 radian about y.
Quaternionf PhysicsManager::ExtrapolateRotation(const Quaternionf& current, const Vector3f& w, float dt)
{
    const float speed = Magnitude(w);
    // Almost no rotation, or NaN: dividing by the speed below would be meaningless.
    if (!(speed > 1e-5f))
        return current;
    const float h = speed * dt * 0.5f;
    const float s = std::sin(h) / speed;
    Quaternionf q(w.x * s, w.y * s, w.z * s, std::cos(h));
    const float length = std::sqrt(Dot(q, q));
    q = length < 1e-5f ? Quaternionf::identity() : Quaternionf(q.x / length, q.y / length, q.z / length, q.w / length);
    // The turn goes on the left because the angular velocity is given in world axes.
    return q * current;
}

void PhysicsManager::StepCloth()
{
    const TimeManager* time = GetTimeManager();
    const float delta = time != nullptr ? time->GetDeltaTime() : 0.0f;
    // The first frame takes delta as it is; after that each frame counts for 1 percent. From 0.02,
    // a hitch of 0.12 moves the value only to 0.0198 + 0.0012 = 0.021.
    m_SmoothedClothDeltaTime = m_SmoothedClothDeltaTime == 0 ? delta : 0.99f * m_SmoothedClothDeltaTime + 0.01f * delta;
    // No cloth component is registered: every slot stays empty, and an emptied scene is released.
    for (NxScene*& scene : s_ClothScenes)
        if (scene != nullptr && scene->getNbActors() == 0)
        {
            s_SDK->releaseScene(*scene);
            scene = nullptr;
        }
}

// Swaps the main scene for a new one, keeping the SDK and the loaded materials.
void PhysicsManager::RecreateScene()
{
    if (s_SDK == nullptr || s_Scene == nullptr)
        return;
    // Refuses unless the scene is empty: actors, shapes and joints hold pointers into it that
    // nothing here would rebuild.
    if (s_Scene->getNbActors() != 0 || s_Scene->getNbStaticShapes() != 0 || s_Scene->getNbJoints() != 0)
        return;
    // Comes before the scene is released, since kit materials are read from and released through
    // it.
    const auto saved = SaveAndReleaseMaterials();
    DetachReports();
    ReleaseClothScenes();
    s_SDK->releaseScene(*s_Scene);
    s_Scene = nullptr;
    CreateScenes();
    AttachReports();
    // Needs the new scene, and must precede AwakeFromLoad, which copies the default material's kit
    // form to material 0.
    for (const auto& [material, desc] : saved)
        material->RestoreKitMaterial(desc);
    // The new scene knows nothing of the manager's gravity, layer matrix or default material; this
    // applies them again.
    AwakeFromLoad(0);
}

bool PhysicsManager::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask)
{
    if (s_Scene == nullptr)
        return false;
    NxRaycastHit kitHit;
    // The kit takes a finite range, so infinity becomes its largest float. The direction is passed
    // on as given, without normalizing.
    const float distance = std::isinf(maxDistance) ? NX_MAX_F32 : maxDistance;
    NxShape* shape = s_Scene->raycastClosestShape({ToNx(ray.origin), ToNx(ray.direction)}, NX_ALL_SHAPES, kitHit,
                                                  static_cast<uint32_t>(layerMask), distance, 0xFFFFFFFF);
    if (shape == nullptr)
        return false;
    // Written only on a hit; after a miss the caller's struct is unchanged.
    hit = {FromNx(kitHit.worldImpact), FromNx(kitHit.worldNormal), kitHit.faceID, kitHit.distance, kitHit.u,
           kitHit.v, ColliderOf(shape)};
    return true;
}

const std::vector<RaycastHit>& PhysicsManager::RaycastAll(const Ray& ray, float maxDistance, int layerMask)
{
    // One vector shared by all calls: a result lasts until the next RaycastAll, and calls must not
    // overlap between threads. Hits stay in the order the kit reports them, with no sorting by
    // distance.
    static std::vector<RaycastHit> hits;
    hits.clear();
    if (s_Scene == nullptr)
        return hits;
    RaycastCollector collector(hits);
    const float distance = std::isinf(maxDistance) ? NX_MAX_F32 : maxDistance;
    s_Scene->raycastAllShapes({ToNx(ray.origin), ToNx(ray.direction)}, collector, NX_ALL_SHAPES,
                              static_cast<uint32_t>(layerMask), distance, 0xFFFFFFFF);
    return hits;
}

bool PhysicsManager::RaycastAny(const Ray& ray, float maxDistance, int layerMask)
{
    if (s_Scene == nullptr)
        return false;
    const float distance = std::isinf(maxDistance) ? NX_MAX_F32 : maxDistance;
    // Answers yes or no only, so the kit may stop at the first shape it meets instead of finding
    // the closest.
    return s_Scene->raycastAnyShape({ToNx(ray.origin), ToNx(ray.direction)}, NX_ALL_SHAPES,
                                    static_cast<uint32_t>(layerMask), distance);
}

// Returns the manager's own vector, so the next call overwrites the result; copy it to keep it.
const std::vector<Collider*>& PhysicsManager::OverlapSphere(const Vector3f& center, float radius, int layerMask)
{
    m_OverlapResult.clear();
    if (s_Scene == nullptr)
        return m_OverlapResult;
    const NxSphere sphere{ToNx(center), radius};
    CollideShapesReport report(sphere, m_OverlapResult);
    s_Scene->overlapSphereShapes(sphere, NX_ALL_SHAPES, 0, nullptr, &report, static_cast<uint32_t>(layerMask));
    return m_OverlapResult;
}

// Transfers a setting whose value lives in the SDK, not in a member. fromKit makes the stored form
// and toKit turns it back: a sleep velocity of 0.5 is kept in the kit as 0.25, a bounce threshold
// of 2 as -2.
template <class TransferFunction>
void PhysicsManager::TransferKitParameter(TransferFunction& transfer, NxParameter parameter, const char* name,
                                          float (*toKit)(float), float (*fromKit)(float))
{
    float value = s_SDK != nullptr ? fromKit(s_SDK->getParameter(parameter))
                                   : (parameter == NX_SKIN_WIDTH ? 1.0f : 0.0f);
    transfer.Transfer(value, name);
    if constexpr (TransferFunction::IsReading())
        if (s_SDK != nullptr)
            s_SDK->setParameter(parameter, toKit(value));
}

template <class TransferFunction>
void PhysicsManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(1);
    transfer.Transfer(m_Gravity, "m_Gravity", kMetaFlagPlainSetting | kMetaFlagVectorValue);
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial", kMetaFlagPlainSetting);
    // Remapping concerns object references, and the default material above is the last one here.
    if constexpr (TransferFunction::IsRemapping())
        return;
    TransferKitParameter(transfer, NX_BOUNCE_THRESHOLD, "m_BounceThreshold", &Negated, &Negated);
    TransferKitParameter(transfer, NX_DEFAULT_SLEEP_LIN_VEL_SQUARED, "m_SleepVelocity", &Squared, &SquareRoot);
    TransferKitParameter(transfer, NX_DEFAULT_SLEEP_ANG_VEL_SQUARED, "m_SleepAngularVelocity", &Squared, &SquareRoot);
    TransferKitParameter(transfer, NX_MAX_ANGULAR_VELOCITY, "m_MaxAngularVelocity", &Same, &Same);
    TransferKitParameter(transfer, NX_SKIN_WIDTH, "m_MinPenetrationForPenalty", &Same, &Same);
    int iterations = m_SolverIterationCount;
    transfer.Transfer(iterations, "m_SolverIterationCount");
    // Loaded counts are kept within 1 to 100, so 0 becomes 1 and 250 becomes 100. Without an SDK
    // the member keeps its value.
    if constexpr (TransferFunction::IsReading())
        if (s_SDK != nullptr)
            m_SolverIterationCount = std::clamp(iterations, 1, 100);
    transfer.Transfer(m_RaycastsHitTriggers, "m_RaycastsHitTriggers");
    // Pads after the single bool so that the array that follows starts aligned.
    transfer.Align();
    transfer.Transfer(m_LayerCollisionMatrix, "m_LayerCollisionMatrix");
    if constexpr (TransferFunction::IsReading())
    {
        // Stored matrices may be short or long: missing rows collide with everything.
        m_LayerCollisionMatrix.resize(32, 0xFFFFFFFFu);
    }
}

TARNE_IMPLEMENT_TRANSFERS(PhysicsManager)
} // namespace Tarne

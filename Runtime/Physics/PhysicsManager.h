#pragma once
// The engine's link to the physics kit: starts it with the class and stops it with the registry,
// owns the main and inactive scenes, keeps the project's physics settings, steps the simulation
// in the fixed step, writes poses back by hierarchy depth, interpolates between steps, turns the
// kit's reports into script messages and answers scene queries. Main thread only.

#include "External/PhysicsKit/NxPhysicsSDK.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Utilities/IntrusiveList.h"
#include "Runtime/Utilities/Quaternionf.h"
#include "Runtime/Utilities/Ray.h"
#include "Runtime/Utilities/Vector3f.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Tarne
{
class Collider;
class PhysicMaterial;
class Rigidbody;

struct RaycastHit
{
    Vector3f point;
    Vector3f normal;
    uint32_t faceID = 0;
    float distance = 0;
    float u = 0, v = 0;
    Collider* collider = nullptr;
};

struct TriggerEvent
{
    int status; // 1 enter, 2 leave, 4 stay
    Collider* trigger;
    Collider* other;
};

struct ContactPoint
{
    Collider* thisCollider; // null when the kit marks the shape released
    Collider* otherCollider;
    Vector3f point;
    Vector3f normal;
};

// One actor pair's report; the scripting bridge turns it into the managed Collision.
struct ContactReport
{
    uint32_t events = 0;     // 2 start touch, 4 end touch, 8 touch
    uint8_t receiverSide = 0; // 0 first actor, 1 second; set while delivering
    Rigidbody* rigidbodies[2] = {nullptr, nullptr};
    Collider* colliders[2] = {nullptr, nullptr};
    Vector3f normalForce;
    Vector3f frictionForce;
    Vector3f relativeVelocity; // actor 0 minus actor 1
    std::vector<ContactPoint> contacts;
};

struct BrokenJoint
{
    float breakingForce;
    int jointInstanceID;
};

struct InterpolationNode
{
    ListNode<InterpolationNode> link{this};
    Vector3f previousPosition = Vector3f(0, 0, 0);
    Quaternionf previousRotation = Quaternionf::identity();
    Rigidbody* body = nullptr;
    bool skipThisFrame = true;
};

class PhysicsManager : public GlobalGameManager
{
public:
    static constexpr std::string_view kClassName = "PhysicsManager";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = GlobalGameManager;
    static constexpr int kMaxDepth = 63;

    PhysicsManager(MemLabelId memLabel, ObjectCreationMode mode);
    ~PhysicsManager() override;
    int GetClassIDVirtual() const override { return kClassID; }

    static void InitializeClass();
    static void CleanupClass();

    void Reset() override;
    void AwakeFromLoad(int awakeMode) override;
    TARNE_DECLARE_TRANSFERS();

    // Frame hooks.
    void BeforeFirstFixedStep() override { RestoreInterpolatedTransforms(); }
    void FixedStep() override { FixedUpdate(); }
    void AfterFixedSteps() override { InterpolateTransforms(); }
    void ClothStep() override { StepCloth(); }
    void AfterWorldDestroyed() override { RecreateScene(); }
    bool ManagerQuery(const Ray& ray, float maxDistance, int layerMask) override
    {
        return RaycastAny(ray, maxDistance, layerMask);
    }
    void ZeroTimeScaleStep() override { SimulateWithZeroTime(); }

    void SimulateWithZeroTime();
    void RestoreInterpolatedTransforms();
    void FixedUpdate();
    void InterpolateTransforms();
    void StepCloth();
    void RecreateScene();

    Vector3f GetGravity() const { return m_Gravity; }
    void SetGravity(const Vector3f& gravity);
    bool GetRaycastsHitTriggers() const { return m_RaycastsHitTriggers; }
    bool GetTransformMessagesEnabled() const { return m_TransformMessagesEnabled; }
    void SetTransformMessagesEnabled(bool enabled);
    int GetSolverIterationCount() const { return m_SolverIterationCount; }
    const std::vector<uint32_t>& GetLayerCollisionMatrix() const { return m_LayerCollisionMatrix; }
    void SetLayerCollisionMatrix(const std::vector<uint32_t>& rows);
    PhysicMaterial* GetResolvedDefaultMaterial() const { return m_ResolvedDefaultMaterial; }
    void SetDefaultMaterial(PPtr<PhysicMaterial> material);
    void SetupDefaultMaterial();

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask);
    const std::vector<RaycastHit>& RaycastAll(const Ray& ray, float maxDistance, int layerMask);
    bool RaycastAny(const Ray& ray, float maxDistance, int layerMask);
    const std::vector<Collider*>& OverlapSphere(const Vector3f& center, float radius, int layerMask);

    void AddRigidbodyToDepthList(int depth, ListNode<Rigidbody>& node);
    // t of the interpolation in [0, 1]; the times are subtracted as doubles.
    static float InterpolationParameter(double currentTime, double fixedTime, float fixedDeltaTime);
    // The rotation after dt seconds at angular velocity w (radians per second).
    static Quaternionf ExtrapolateRotation(const Quaternionf& current, const Vector3f& w, float dt);
    List<InterpolationNode>& GetInterpolationList() { return m_InterpolationList; }

    // Filled by the kit's reports during a step; emptied by the same FixedUpdate.
    std::vector<TriggerEvent>& GetTriggerEvents() { return m_TriggerEvents; }
    std::vector<ContactReport>& GetContactReports() { return m_ContactReports; }
    std::vector<BrokenJoint>& GetBrokenJoints() { return m_BrokenJoints; }
    static int GetClothSceneCount();
    float GetSmoothedClothDeltaTime() const { return m_SmoothedClothDeltaTime; }

    // Tests make the kit's start-up fail; the next InitializeClass sees it.
    using SDKCreationHook = PhysicsKit::NxPhysicsSDK* (*)();
    static void SetSDKCreationHookForTests(SDKCreationHook hook);

private:
    void ApplyLayerCollisionMatrix();
    void AttachReports();
    static void DetachReports();
    void ResetKitDefaults();
    template <class TransferFunction>
    void TransferKitParameter(TransferFunction& transfer, PhysicsKit::NxParameter parameter, const char* name,
                              float (*toKit)(float), float (*fromKit)(float));

    Vector3f m_Gravity = Vector3f(0, -9.81f, 0);
    bool m_RaycastsHitTriggers = true;
    bool m_TransformMessagesEnabled = true;
    PPtr<PhysicMaterial> m_DefaultMaterial;
    PhysicMaterial* m_ResolvedDefaultMaterial = nullptr;
    std::vector<Collider*> m_OverlapResult;
    std::vector<TriggerEvent> m_TriggerEvents;
    std::vector<ContactReport> m_ContactReports;
    std::vector<BrokenJoint> m_BrokenJoints;
    int m_SolverIterationCount = 6;
    std::vector<int> m_ColliderClasses;
    List<InterpolationNode> m_InterpolationList;
    float m_SmoothedClothDeltaTime = 0;
    std::array<List<Rigidbody>, kMaxDepth + 1> m_DepthLists;
    std::vector<uint32_t> m_LayerCollisionMatrix = std::vector<uint32_t>(32, 0xFFFFFFFFu);
};

PhysicsManager* GetPhysicsManager();
PhysicsKit::NxPhysicsSDK* GetPhysicsSDK();
PhysicsKit::NxScene* GetPhysicsScene();
PhysicsKit::NxScene* GetInactivePhysicsScene();
} // namespace Tarne

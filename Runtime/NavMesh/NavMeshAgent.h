#pragma once
// The component that walks its game object on the navigation mesh. While enabled and active (and
// the world plays on a usable mesh) it owns one crowd member slot; it turns script requests into
// crowd operations, and after each crowd update writes the member's position and heading back to
// its transform. Not placed, every path operation logs its error and does nothing, while the
// parameter setters still store their values. Main thread only.

#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/NavMesh/NavMeshTypes.h"
#include "Runtime/Utilities/Vector3f.h"

#include <cstdint>

namespace Tarne
{
struct AABB;
class CrowdManager;
class GameObject;
class Transform;
struct CrowdMember;
struct CrowdMemberParams;
struct NavMeshHit;

// The local bounds of what a game object draws (its renderer's), false when it draws nothing. The
// player installs physics' render-bounds query; without one a new agent takes the default size.
using AgentBoundsQuery = bool (*)(GameObject& gameObject, AABB& out);
void SetNavMeshAgentBoundsQuery(AgentBoundsQuery query);

class NavMeshAgent final : public Behaviour
{
public:
    static constexpr std::string_view kClassName = "NavMeshAgent";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Behaviour;

    // stateFlags bits.
    enum : uint8_t
    {
        kUpdatePosition = 1,
        kUpdateRotation = 2,
        kInStoppingRange = 4, // a path exists and its end lies within the stopping distance
        kStopped = 8,
        kFrozen = 16, // stopped with updates off: no turning until resumed
    };
    static constexpr dtPolyHandle kNoDestinationPolygon = 0xFFFFFFFFu;
    static constexpr float kMinimumSize = 1e-5f;
    static constexpr float kMaximumSpeed = 1e15f;

    NavMeshAgent(MemLabelId memLabel, ObjectCreationMode mode);
    ~NavMeshAgent() override;
    int GetClassIDVirtual() const override { return kClassID; }
    // Registers the "OnTransformChanged" handler.
    static void InitializeClass();
    static void CleanupClass() {}

    void AwakeFromLoad(int awakeMode) override;
    void CheckConsistency() override;
    void Reset() override;
    // Sized from the local bounds of what the object draws, when it draws something.
    void ResetFromContext() override;
    void AddToManager() override;
    void RemoveFromManager() override;
    TARNE_DECLARE_TRANSFERS();

    // Bits of the transform change mask: 1 position, 2 rotation, 8 scale.
    void HandleTransformChanged(int mask);

    bool SetDestination(const Vector3f& target);
    const Vector3f& GetDestination() const { return m_Destination; }
    // +∞ while the path's end is not yet among the steering corners.
    float GetRemainingDistance() const;
    bool HasPath() const;
    void ResetPath();
    void Move(const Vector3f& offset);
    void Stop(bool stopUpdates);
    void Resume();
    // True when blocked before target; the hit is untouched when nothing could be cast.
    bool Raycast(const Vector3f& target, NavMeshHit& hit) const;
    Vector3f GetVelocity() const;
    bool IsOnOffMeshLink() const;

    void SetUpdatePosition(bool on);
    void SetUpdateRotation(bool on);
    void SetVelocity(const Vector3f& velocity);
    void SetWalkableMask(uint32_t mask);
    uint32_t GetWalkableMask() const { return m_WalkableMask; }

    float GetSpeed() const { return m_Speed; }
    void SetSpeed(float speed);
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    float GetHeight() const { return m_Height; }
    void SetHeight(float height);
    float GetBaseOffset() const { return m_BaseOffset; }
    void SetBaseOffset(float offset);
    float GetAngularSpeed() const { return m_AngularSpeed; }
    void SetAngularSpeed(float degreesPerSecond);
    float GetAcceleration() const { return m_Acceleration; }
    void SetAcceleration(float acceleration);
    float GetStoppingDistance() const { return m_StoppingDistance; }
    void SetStoppingDistance(float distance) { m_StoppingDistance = distance; }
    int GetObstacleAvoidanceType() const { return m_ObstacleAvoidanceType; }
    void SetObstacleAvoidanceType(int type);
    int GetAvoidancePriority() const { return m_AvoidancePriority; }
    void SetAvoidancePriority(int priority);

    // Clamps, then tells the crowd when placed.
    void UpdateParameters();
    void FillParams(CrowdMemberParams& params) const;

    // The manager's per-frame step for a placed agent, right after the crowd update.
    void UpdateState(float deltaTime);
    void AutoRepath(float remainingDistance);
    void UpdateTransform(float deltaTime);
    void UpdateRotation(Transform& transform, float deltaTime);

    int GetCrowdIndex() const { return m_CrowdIndex; }
    bool IsPlaced() const { return m_CrowdIndex != -1; }
    dtPolyHandle GetDestinationPolygon() const { return m_DestinationPolygon; }
    uint8_t GetStateFlags() const { return m_StateFlags; }
    float GetCurrentYaw() const { return m_CurrentYaw; }

private:
    Transform* GetTransform() const;
    // The world point at the agent's feet: the transform's (0, −baseOffset, 0).
    Vector3f GetFeetPosition() const;
    // Moves the transform so that its feet land on the member's position.
    void PlaceTransform(const Vector3f& memberPosition);
    // Null unless placed.
    CrowdManager* PlacedCrowd() const;
    const CrowdMember* PlacedMember() const;
    // Logs the operation's "can only be called on an active agent" error when not placed.
    bool CheckPlaced(const char* operation, int line) const;

    Vector3f m_Destination;
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    float m_BaseOffset = 0.0f; // height of the transform's origin above the feet
    float m_Speed = 3.5f;
    float m_AngularSpeed = 120.0f; // degrees per second
    float m_CurrentYaw;            // radians; +∞: read it from the transform at the next turn
    float m_Acceleration = 8.0f;
    float m_StoppingDistance = 0.0f;
    int32_t m_CrowdIndex = -1;
    dtPolyHandle m_DestinationPolygon = kNoDestinationPolygon;
    int32_t m_ObstacleAvoidanceType = 4; // crowd avoidance slot; 0 plans without avoidance
    uint32_t m_WalkableMask = 0xFFFFFFFFu;
    int32_t m_AvoidancePriority = 50; // 0..99, lower is more important
    bool m_AutoTraverseOffMeshLink = true;
    bool m_AutoBraking = true;
    bool m_AutoRepath = true;
    uint8_t m_StateFlags = kUpdatePosition | kUpdateRotation;
};
} // namespace Tarne

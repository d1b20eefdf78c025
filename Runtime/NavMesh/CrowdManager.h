#pragma once
// Moves every navigation agent of a scene: a growable table of agent slots, each with its path
// corridor, local walls, steering state, filter, off-mesh traversal record and target request,
// and the shared machinery (a path queue with its own query, a proximity grid, a velocity planner
// with eight parameter slots, a path result buffer and the crowd's own query). Agent indices are
// stable for an agent's life: slots are never compacted and growth keeps every index. Main
// thread only; nothing allocates during an update.

#include "Runtime/NavMesh/LocalWalls.h"
#include "Runtime/NavMesh/NavQuery.h"
#include "Runtime/NavMesh/PathCorridor.h"
#include "Runtime/NavMesh/PathRequestQueue.h"
#include "Runtime/NavMesh/VelocityPlanner.h"

#include <cstdint>

namespace Tarne
{
class NavMeshAgent;
struct NeighbourGrid;
struct dtContext;

constexpr int kCrowdMaxNeighbours = 8;
constexpr int kCrowdMaxCorners = 4;
constexpr int kCrowdAvoidanceSlots = 8;
constexpr int kCrowdMaxPath = 256;
constexpr int kCrowdProvisionalPath = 32;
// The proximity grid's 16-bit pool holds 4 × (capacity + 4) entries, at most 65,535.
constexpr int kCrowdMaxCapacity = 16379;

struct CrowdUpdateFlag
{
    enum : uint8_t
    {
        SmoothSteering = 1,
        AvoidObstacles = 2,
        Separate = 4,
        ShortenByVisibility = 8,
        ShortenByReplanning = 16,
        AutoTraverseLinks = 32,
        AutoBrake = 64,
    };
};

enum class CrowdMemberState : uint8_t
{
    Idle = 0,
    Moving = 1,
    CrossingLink = 2,
    WaitingForLink = 3,
};

enum class TargetRequestState : uint8_t
{
    Cancelled = 0,
    Completed = 1,
    NeedsSearch = 2,
    Searching = 3,
    ShiftOnly = 4,
};

struct CrowdMemberParams
{
    float radius; // positive
    float height; // positive
    float maxAcceleration;
    float maxSpeed;
    int32_t avoidancePriority; // higher is more important
    uint8_t updateFlags;       // CrowdUpdateFlag bits
    uint8_t avoidanceType;     // parameter slot 0-7; a larger one plans without avoidance
    uint32_t walkableMask;     // copied into the filter's include flags before every use
    NavMeshAgent* owner;       // not owned
};

struct CrowdNeighbour
{
    int32_t index; // into this update's active-agent list
    float key;
};

struct CrowdMember
{
    PolygonCorridor corridor;
    dtLocalWalls walls;
    CrowdMemberParams params;
    CrowdNeighbour neighbours[kCrowdMaxNeighbours];
    int32_t neighbourCount;
    dtPolyHandle cornerPolys[kCrowdMaxCorners];
    Vector3f cornerVerts[kCrowdMaxCorners];
    uint8_t cornerFlags[kCrowdMaxCorners];
    int32_t cornerCount;
    Vector3f position; // equals the corridor position after an update, except on a link
    Vector3f collisionDisplacement;
    Vector3f desiredVelocity;
    Vector3f velocity;
    Vector3f plannedVelocity;
    // During an update the position at the start of integration; after it, the position change
    // of the update over the frame time.
    Vector3f achievedVelocity;
    float replanTimer; // seconds
    float desiredSpeed;
    CrowdMemberState state;
    uint8_t active;
    uint8_t stopped;
    uint8_t braking;
    uint8_t hasTargetRequest;
};

struct OffMeshTraversal
{
    Vector3f startPoint; // the agent's position when the traversal began
    Vector3f linkStart;
    Vector3f linkEnd;
    dtPolyHandle linkPolygon;
    float elapsed;
    float length; // 2D, link start to link end
    uint8_t active;
};

struct CrowdTargetRequest
{
    TargetRequestState state;
    int32_t agentIndex;
    dtPolyHandle targetRef;
    Vector3f targetPos;
    uint32_t queueHandle;
    dtPolyHandle adjustedRef; // 0 = none
    Vector3f adjustedPos;
    // From the request's first target polygon to its current one.
    dtPolyHandle provisionalPath[kCrowdProvisionalPath];
    int32_t provisionalCount;
};

class CrowdManager
{
public:
    CrowdManager() = default;
    ~CrowdManager() { ReleaseAll(); }
    CrowdManager(const CrowdManager&) = delete;
    CrowdManager& operator=(const CrowdManager&) = delete;

    bool Init(int initialCapacity, float maxAgentRadius, const dtTiledMesh* navMesh, int pathSearchBudget);
    void ReleaseAll();
    // False when already that large, beyond kCrowdMaxCapacity or out of memory.
    bool Grow(int newCapacity);

    void SetAvoidanceSlot(int slot, const dtAvoidanceParams& params);
    const dtAvoidanceParams* GetAvoidanceSlot(int slot) const;
    int GetCapacity() const { return m_Capacity; }
    CrowdMember* GetAgentSlot(int index);
    const CrowdMember* GetAgentSlot(int index) const;
    NavQueryFilter* GetAgentFilter(int index);
    dtNavQuery* SharedQuery() const { return m_Query; }
    const Vector3f& GetSearchExtents() const { return m_QueryExtents; }
    int CollectActiveAgents(CrowdMember** out, int maxCount);

    // −1 when the table cannot grow, no polygon lies near pos, pos is not finite or the corridor
    // cannot be allocated.
    int InsertAgent(const Vector3f& pos, const CrowdMemberParams& params);
    void ReleaseAgent(int index);
    void SetAgentParams(int index, const CrowdMemberParams& params);
    void SetAgentPosition(int index, const Vector3f& pos);
    void SetAgentVelocity(int index, const Vector3f& vel);
    void MoveAgentAlongSurface(int index, const Vector3f& pos);
    void StopAgent(int index);
    void ResumeAgent(int index);
    void FinishLinkTraversal(int index);

    bool RequestPathTo(int index, dtPolyHandle ref, const Vector3f& pos);
    bool ShiftTarget(int index, dtPolyHandle ref, const Vector3f& pos);
    void ClearTarget(int index);
    void MarkPathStale(int index);

    // dt in seconds, not 0; profiler may be null.
    void Update(float dt, dtContext* profiler);

    // Steps of the update.
    void ProcessTargetRequests();
    void ScheduleReplanning(CrowdMember** agents, int count, float dt);
    void RefreshPathValidity(CrowdMember* agent);
    void GatherNeighbours(CrowdMember* agent, int agentCount);

    const PathRequestQueue& PathQueue() const { return m_PathQueue; }
    const OffMeshTraversal* GetTraversal(int index) const;
    int TargetRequestCount() const { return m_TargetRequestCount; }
    const CrowdTargetRequest* TargetRequests() const { return m_TargetRequests; }

private:
    bool ValidIndex(int index) const { return index >= 0 && index < m_Capacity; }
    int IndexOf(const CrowdMember* agent) const { return static_cast<int>(agent - m_Agents); }
    NavQueryFilter& RefreshFilter(int index);
    // The agent's live request, or a new zeroed one when there is room, with the agent marked as
    // having a target; null for a bad index, polygon or position, or a full table.
    CrowdTargetRequest* BeginTargetChange(int index, dtPolyHandle ref, const Vector3f& pos, bool* created);
    void InstallSearchResult(CrowdTargetRequest& request);
    void PlanVelocity(CrowdMember* agent, dtContext* profiler, bool timing);

    int32_t m_Capacity = 0;
    int32_t m_PathSearchBudget = 0;
    CrowdMember* m_Agents = nullptr;
    CrowdMember** m_ActiveAgents = nullptr;
    OffMeshTraversal* m_Traversals = nullptr;
    NavQueryFilter* m_Filters = nullptr;
    PathRequestQueue m_PathQueue;
    dtAvoidanceParams m_AvoidanceSlots[kCrowdAvoidanceSlots] = {};
    dtVelocityPlanner* m_Planner = nullptr;
    NeighbourGrid* m_Grid = nullptr;
    dtPolyHandle* m_PathResult = nullptr;
    Vector3f m_QueryExtents = Vector3f::zero;
    CrowdTargetRequest* m_TargetRequests = nullptr;
    int32_t m_TargetRequestCount = 0;
    dtNavQuery* m_Query = nullptr;
};

// Slots 1 to 4 as copies of slot 0 with the ring efforts (divisions, rings, depth) (5, 2, 1),
// (5, 2, 2), (7, 2, 3) and (7, 3, 3): the qualities an agent's avoidance type 1-4 selects.
void FillAvoidanceQualitySlots(CrowdManager& crowd);

// Sorted insertion into a list of at most 8 (a full list drops its last entry); the new count.
int InsertNeighbourSorted(CrowdNeighbour* neighbours, int count, int id, float key);
// The 2D distance to the end of the agent's path, at most range.
float DistanceToPathEnd(const CrowdMember& agent, float range);
} // namespace Tarne

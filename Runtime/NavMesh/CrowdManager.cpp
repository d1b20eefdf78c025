/*
 * Keeps a crowd of agents on a navigation mesh in parallel arrays, where one slot index names an
 * agent, its filter and its link traversal. Init has to succeed before agents can be inserted; the
 * arrays then grow on demand, and an index stays good across growth while a pointer into the
 * arrays does not. Target changes are only recorded when asked for. ProcessTargetRequests later
 * turns them into searches on the shared path queue and puts finished paths into the agents'
 * corridors. Corridor upkeep, occasional replanning and validity checks work on those same
 * corridors through the crowd's own query.
 */
#include "Runtime/NavMesh/CrowdManager.h"

#include "Runtime/NavMesh/NavGeometry.h"
#include "Runtime/NavMesh/NavMeshMemory.h"
#include "Runtime/NavMesh/NeighbourGrid.h"

#include <cmath>
#include <cstring>
#include <new>

namespace Tarne
{
namespace
{
// The first limit goes to the path queue, which runs the searches to a target; the second goes to
// m_Query, which serves lookups, surface moves and corridor shortcuts.
constexpr int kPathQueueNodes = 4096;
constexpr int kCrowdQueryNodes = 512;

// Answers raw memory or null: no constructor runs, so the caller has to fill or construct every
// element before reading it. The count is widened before the multiplication so that the product is
// not computed in int.
template <typename T>
T* AllocateArray(int count)
{
    return static_cast<T*>(NavAlloc(sizeof(T) * static_cast<size_t>(count)));
}

// The values Init puts in every slot. The empty braces zero whatever is not set below.
dtAvoidanceParams DefaultAvoidance()
{
    dtAvoidanceParams p{};
    p.velocityBias = 0.7f;
    p.desiredVelocityWeight = 0.2f;
    p.currentVelocityWeight = 0.1f;
    p.sideBiasWeight = 0.8f;
    p.impactTimeWeight = 1.0f;
    p.targetProgressWeight = 0.0f;
    p.horizonTime = 2.0f;
    p.gridSize = 0;
    p.ringDivisions = 7;
    p.ringCount = 3;
    p.refinementDepth = 3;
    return p;
}
} // namespace

// Derives slots 1 to 4 from slot 0, changing only the sampling effort and keeping its weights.
// Call it after Init, which resets every slot to the defaults, and again after slot 0 changes,
// since the others are copies.
void FillAvoidanceQualitySlots(CrowdManager& crowd)
{
    const dtAvoidanceParams* base = crowd.GetAvoidanceSlot(0);
    if (base == nullptr)
        return;
    // Ring divisions, ring count and refinement depth for slots 1 to 4, in rising effort: slot 2
    // takes row 1, so 5, 2 and 2. The last row equals the defaults.
    const uint8_t efforts[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int slot = 1; slot <= 4; ++slot)
    {
        dtAvoidanceParams p = *base;
        p.ringDivisions = efforts[slot - 1][0];
        p.ringCount = efforts[slot - 1][1];
        p.refinementDepth = efforts[slot - 1][2];
        crowd.SetAvoidanceSlot(slot, p);
    }
}

// Starts from nothing each time, so calling it again drops all agents. False may leave some parts
// made; the next ReleaseAll frees them. An initial capacity of zero also answers false, because
// Grow accepts only a real increase.
bool CrowdManager::Init(int initialCapacity, float maxAgentRadius, const dtTiledMesh* navMesh, int pathSearchBudget)
{
    ReleaseAll();
    m_PathSearchBudget = pathSearchBudget;
    // Half sizes of the box searched for a polygon around a new agent: a largest radius of 0.5
    // gives 1.0 by 0.75 by 1.0.
    m_QueryExtents = Vector3f(2.0f * maxAgentRadius, 1.5f * maxAgentRadius, 2.0f * maxAgentRadius);
    m_Planner = dtVelocityPlanner::Create();
    if (m_Planner == nullptr || !m_Planner->Init(kCrowdMaxNeighbours, kMaxLocalWalls))
        return false;
    for (dtAvoidanceParams& slot : m_AvoidanceSlots)
        slot = DefaultAvoidance();
    m_PathResult = AllocateArray<dtPolyHandle>(kCrowdMaxPath);
    if (m_PathResult == nullptr)
        return false;
    if (!m_PathQueue.Init(kCrowdMaxPath, kPathQueueNodes, navMesh))
        return false;
    m_Query = CreateNavQuery();
    if (m_Query == nullptr || ResultFailed(dtNavQuery::Init(m_Query, navMesh, kCrowdQueryNodes)))
        return false;
    m_TargetRequestCount = 0;
    return Grow(initialCapacity);
}

// Enlarges all per-slot arrays together and keeps existing indices. Answers false, with nothing
// changed, when the capacity would not rise, would pass the limit, or an array cannot be
// allocated.
bool CrowdManager::Grow(int newCapacity)
{
    if (m_Capacity >= newCapacity || newCapacity > kCrowdMaxCapacity)
        return false;
    // All five blocks are obtained before any member is touched, so that a failed allocation can
    // give back the new ones and leave the crowd as it was.
    CrowdMember* agents = AllocateArray<CrowdMember>(newCapacity);
    CrowdTargetRequest* requests = AllocateArray<CrowdTargetRequest>(newCapacity);
    NavQueryFilter* filters = AllocateArray<NavQueryFilter>(newCapacity);
    OffMeshTraversal* traversals = AllocateArray<OffMeshTraversal>(newCapacity);
    CrowdMember** active = AllocateArray<CrowdMember*>(newCapacity);
    if (agents == nullptr || requests == nullptr || filters == nullptr || traversals == nullptr || active == nullptr)
    {
        NavFree(agents);
        NavFree(requests);
        NavFree(filters);
        NavFree(traversals);
        NavFree(active);
        return false;
    }
    NeighbourGrid* grid = NeighbourGrid::Create();
    // The grid is sized from the capacity: 16 agents ask for 4 * (16 + 4) = 80. The old grid is
    // given up only once the new one has initialised.
    if (grid != nullptr && grid->Init(4 * (newCapacity + 4)))
    {
        NeighbourGrid::Destroy(m_Grid);
        m_Grid = grid;
    }
    else
    {
        NeighbourGrid::Destroy(grid);
    }
    // Slots move byte for byte: a corridor's path array belongs to the slot, not to its address.
    const size_t old = static_cast<size_t>(m_Capacity);
    if (old > 0)
    {
        std::memcpy(static_cast<void*>(agents), m_Agents, old * sizeof(CrowdMember));
        std::memcpy(static_cast<void*>(requests), m_TargetRequests, old * sizeof(CrowdTargetRequest));
        std::memcpy(static_cast<void*>(filters), m_Filters, old * sizeof(NavQueryFilter));
        std::memcpy(static_cast<void*>(traversals), m_Traversals, old * sizeof(OffMeshTraversal));
        std::memcpy(static_cast<void*>(active), m_ActiveAgents, old * sizeof(CrowdMember*));
    }
    // The old blocks go without running corridor destructors: the copied corridors now hold the
    // path arrays, and destroying the originals would take those away.
    NavFree(m_Agents);
    NavFree(m_TargetRequests);
    NavFree(m_Filters);
    NavFree(m_Traversals);
    NavFree(m_ActiveAgents);
    m_Agents = agents;
    m_TargetRequests = requests;
    m_Filters = filters;
    m_Traversals = traversals;
    m_ActiveAgents = active;
    // Only the added slots are set up; the lower ones came over with the copy. This loop needs the
    // old m_Capacity, which is why it is updated last.
    for (int i = m_Capacity; i < newCapacity; ++i)
    {
        new (&m_Filters[i]) NavQueryFilter();
        // Zeroing comes before the corridor is constructed, or it would wipe what the constructor
        // set.
        std::memset(static_cast<void*>(&m_Agents[i]), 0, sizeof(CrowdMember));
        new (&m_Agents[i].corridor) PolygonCorridor();
        m_Agents[i].walls.Reset();
        m_Agents[i].active = 0;
        std::memset(static_cast<void*>(&m_Traversals[i]), 0, sizeof(OffMeshTraversal));
        std::memset(static_cast<void*>(&m_TargetRequests[i]), 0, sizeof(CrowdTargetRequest));
        m_ActiveAgents[i] = nullptr;
    }
    m_Capacity = newCapacity;
    return true;
}

void CrowdManager::ReleaseAll()
{
    // Every slot below m_Capacity holds a constructed corridor, used or not, so each is destroyed
    // here, before the memory is freed and the count that bounds the loop is reset. Clearing the
    // pointers as well lets this run again on an empty crowd.
    for (int i = 0; i < m_Capacity; ++i)
        m_Agents[i].corridor.~PolygonCorridor();
    NavFree(m_Agents);
    m_Agents = nullptr;
    m_Capacity = 0;
    NavFree(m_ActiveAgents);
    m_ActiveAgents = nullptr;
    NavFree(m_Traversals);
    m_Traversals = nullptr;
    NavFree(m_Filters);
    m_Filters = nullptr;
    NavFree(m_PathResult);
    m_PathResult = nullptr;
    NavFree(m_TargetRequests);
    m_TargetRequests = nullptr;
    m_TargetRequestCount = 0;
    NeighbourGrid::Destroy(m_Grid);
    m_Grid = nullptr;
    dtVelocityPlanner::Destroy(m_Planner);
    m_Planner = nullptr;
    DestroyNavQuery(m_Query);
    m_Query = nullptr;
}

// A slot number out of range is ignored.
void CrowdManager::SetAvoidanceSlot(int slot, const dtAvoidanceParams& params)
{
    if (slot >= 0 && slot < kCrowdAvoidanceSlots)
        m_AvoidanceSlots[slot] = params;
}

const dtAvoidanceParams* CrowdManager::GetAvoidanceSlot(int slot) const
{
    return slot >= 0 && slot < kCrowdAvoidanceSlots ? &m_AvoidanceSlots[slot] : nullptr;
}

// The pointer leads into m_Agents and is good only until the next growth, which InsertAgent may
// cause; keep the index instead.
CrowdMember* CrowdManager::GetAgentSlot(int index) { return ValidIndex(index) ? &m_Agents[index] : nullptr; }
const CrowdMember* CrowdManager::GetAgentSlot(int index) const { return ValidIndex(index) ? &m_Agents[index] : nullptr; }

const OffMeshTraversal* CrowdManager::GetTraversal(int index) const
{
    return ValidIndex(index) ? &m_Traversals[index] : nullptr;
}

// Copies the agent's walkable mask into its filter on each use, so SetAgentParams need not touch
// the filter and a mask written straight into an agent's params still counts. The filter's other
// fields are left alone. The index is not checked here.
NavQueryFilter& CrowdManager::RefreshFilter(int index)
{
    m_Filters[index].includeFlags = m_Agents[index].params.walkableMask;
    return m_Filters[index];
}

NavQueryFilter* CrowdManager::GetAgentFilter(int index) { return ValidIndex(index) ? &RefreshFilter(index) : nullptr; }

// Fills out in slot order and stops at maxCount; agents beyond that are left out without notice.
// Bit 0 of active marks a slot in use.
int CrowdManager::CollectActiveAgents(CrowdMember** out, int maxCount)
{
    int n = 0;
    for (int i = 0; i < m_Capacity && n < maxCount; ++i)
        if ((m_Agents[i].active & 1) != 0)
            out[n++] = &m_Agents[i];
    return n;
}

// Answers the agent's index, or -1 for a position that is not finite, a full crowd or no polygon
// near enough. The slot is marked active only at the end, so a refusal on the way leaves it free.
int CrowdManager::InsertAgent(const Vector3f& pos, const CrowdMemberParams& params)
{
    if (!IsFinite(pos) || m_Query == nullptr)
        return -1;
    int index = -1;
    for (int i = 0; i < m_Capacity; ++i)
    {
        if ((m_Agents[i].active & 1) == 0)
        {
            index = i;
            break;
        }
    }
    if (index < 0)
    {
        const int oldCapacity = m_Capacity;
        // Capacity doubles up to the limit: 100 becomes 200, and 0 becomes 1. At the limit the
        // wanted size equals the current one, Grow refuses and the insertion fails.
        const int wanted = oldCapacity * 2 < kCrowdMaxCapacity ? oldCapacity * 2 : kCrowdMaxCapacity;
        if (!Grow(wanted > 0 ? wanted : 1))
            return -1;
        // The first added slot sits right after the old ones and is free.
        index = oldCapacity;
    }
    // Built from the new params, because the slot still holds those of its previous agent and
    // RefreshFilter would take its mask from them.
    const NavQueryFilter filter(params.walkableMask);
    dtPolyHandle handle = 0;
    Vector3f nearest = pos;
    m_Query->FindNearestPolygon(pos, m_QueryExtents, filter, &handle, &nearest);
    if (handle == 0 || m_Query->mesh == nullptr)
        return -1;
    CrowdMember& agent = m_Agents[index];
    if (!agent.corridor.Init(m_Query->mesh, kCrowdMaxPath))
        return -1;
    agent.corridor.ResetTo(handle, nearest);
    agent.walls.Reset();
    agent.params = params;
    agent.neighbourCount = 0;
    agent.cornerCount = 0;
    agent.collisionDisplacement = agent.desiredVelocity = agent.velocity = agent.plannedVelocity =
        agent.achievedVelocity = Vector3f::zero;
    // The agent starts at the nearest point on the mesh, not at the position asked for, so that it
    // agrees with its corridor.
    agent.position = nearest;
    agent.replanTimer = 0.0f;
    agent.desiredSpeed = 0.0f;
    agent.state = CrowdMemberState::Idle;
    agent.active = 1;
    // With the request flag down, a request left over from the slot's previous agent is cancelled
    // by the next ProcessTargetRequests instead of steering this one.
    agent.stopped = agent.braking = agent.hasTargetRequest = 0;
    return index;
}

// The link is given up first, while the slot is still the agent's. A pending target request stays
// in the table until ProcessTargetRequests sees the inactive slot and drops it.
void CrowdManager::ReleaseAgent(int index)
{
    if (!ValidIndex(index))
        return;
    FinishLinkTraversal(index);
    m_Agents[index].active = 0;
    m_Agents[index].corridor.Release();
}

void CrowdManager::SetAgentParams(int index, const CrowdMemberParams& params)
{
    if (ValidIndex(index))
        m_Agents[index].params = params;
}

// Writes the position alone and leaves the corridor where it was; MoveAgentAlongSurface keeps the
// two together.
void CrowdManager::SetAgentPosition(int index, const Vector3f& pos)
{
    if (ValidIndex(index) && IsFinite(pos))
        m_Agents[index].position = pos;
}

void CrowdManager::SetAgentVelocity(int index, const Vector3f& vel)
{
    if (ValidIndex(index) && IsFinite(vel))
        m_Agents[index].velocity = vel;
}

void CrowdManager::MoveAgentAlongSurface(int index, const Vector3f& pos)
{
    if (!ValidIndex(index) || !IsFinite(pos) || m_Query == nullptr)
        return;
    CrowdMember& agent = m_Agents[index];
    agent.corridor.SlideStart(pos, m_Query, RefreshFilter(index));
    // Read back from the corridor, since the slide may end somewhere other than pos.
    agent.position = agent.corridor.position;
}

// Raises a flag only: target, path and state remain, so ResumeAgent needs no new request.
void CrowdManager::StopAgent(int index)
{
    if (ValidIndex(index))
        m_Agents[index].stopped = 1;
}

void CrowdManager::ResumeAgent(int index)
{
    if (ValidIndex(index))
        m_Agents[index].stopped = 0;
}

// Puts the agent back to Moving and frees the link for others. The cast is needed because the
// query holds the mesh as const while link occupancy is stored in it.
void CrowdManager::FinishLinkTraversal(int index)
{
    if (!ValidIndex(index))
        return;
    m_Agents[index].state = CrowdMemberState::Moving;
    if (m_Query != nullptr && m_Query->mesh != nullptr && m_Traversals[index].linkPolygon != 0)
        const_cast<dtTiledMesh*>(m_Query->mesh)->SetOffMeshLinkOccupied(m_Traversals[index].linkPolygon, false);
    m_Traversals[index].active = 0;
}

// Target requests.

CrowdTargetRequest* CrowdManager::BeginTargetChange(int index, dtPolyHandle ref, const Vector3f& pos, bool* created)
{
    *created = false;
    // Common start of RequestPathTo and ShiftTarget. Null means the change was refused and the
    // agent is untouched.
    if (!ValidIndex(index) || ref == 0 || !IsFinite(pos))
        return nullptr;
    CrowdTargetRequest* request = nullptr;
    // An agent has at most one request, so a pending one is reused. This is also why a table as
    // long as the agent array is enough.
    for (int i = 0; i < m_TargetRequestCount && request == nullptr; ++i)
        if (m_TargetRequests[i].agentIndex == index)
            request = &m_TargetRequests[i];
    if (request == nullptr)
    {
        if (m_TargetRequestCount >= m_Capacity)
            return nullptr;
        request = &m_TargetRequests[m_TargetRequestCount++];
        // Zeroing matters to the reader of the request: an adjustedRef of 0 means that no shift is
        // waiting.
        std::memset(static_cast<void*>(request), 0, sizeof(CrowdTargetRequest));
        *created = true;
    }
    CrowdMember& agent = m_Agents[index];
    // An agent on a link keeps that state, as the crossing has to finish on its own.
    if (agent.state != CrowdMemberState::CrossingLink)
        agent.state = CrowdMemberState::Moving;
    agent.hasTargetRequest = 1;
    return request;
}

bool CrowdManager::RequestPathTo(int index, dtPolyHandle ref, const Vector3f& pos)
{
    bool created = false;
    CrowdTargetRequest* request = BeginTargetChange(index, ref, pos, &created);
    if (request == nullptr)
        return false;
    request->agentIndex = index;
    request->targetRef = ref;
    request->targetPos = pos;
    // Forgetting the handle detaches the request from a search begun for an earlier target, whose
    // result is then not installed.
    request->queueHandle = 0;
    request->state = TargetRequestState::NeedsSearch;
    // The provisional path records where the target goes while the search runs. It starts as the
    // target polygon alone and grows with each shift.
    request->provisionalPath[0] = ref;
    request->provisionalCount = 1;
    return true;
}

bool CrowdManager::ShiftTarget(int index, dtPolyHandle ref, const Vector3f& pos)
{
    bool created = false;
    CrowdTargetRequest* request = BeginTargetChange(index, ref, pos, &created);
    if (request == nullptr)
        return false;
    // Only a new request becomes a pure shift. A pending one keeps its state, so its search goes
    // on and the shift is applied to that target. Of several shifts before the next processing,
    // the last one counts.
    if (created)
    {
        request->state = TargetRequestState::ShiftOnly;
        request->agentIndex = index;
    }
    request->adjustedRef = ref;
    request->adjustedPos = pos;
    return true;
}

// Drops the target and cuts the corridor to its first polygon at the agent's position. The request
// record remains until ProcessTargetRequests finds the flag down and removes it.
void CrowdManager::ClearTarget(int index)
{
    if (!ValidIndex(index))
        return;
    CrowdMember& agent = m_Agents[index];
    agent.cornerCount = 0;
    agent.hasTargetRequest = 0;
    agent.corridor.ResetTo(agent.corridor.FirstPolygon(), agent.position);
    agent.state = CrowdMemberState::Idle;
    agent.desiredVelocity = Vector3f::zero;
    // An agent on a link gives it up, or the link would stay occupied for good.
    OffMeshTraversal& traversal = m_Traversals[index];
    if (traversal.active != 0 && traversal.linkPolygon != 0 && m_Query != nullptr && m_Query->mesh != nullptr)
        const_cast<dtTiledMesh*>(m_Query->mesh)->SetOffMeshLinkOccupied(traversal.linkPolygon, false);
    traversal.active = 0;
}

// Marks both the path in use and, if a request is pending, the search under way, so that neither
// is taken as current.
void CrowdManager::MarkPathStale(int index)
{
    if (!ValidIndex(index))
        return;
    m_Agents[index].corridor.MarkStale();
    if (m_Agents[index].hasTargetRequest == 0)
        return;
    for (int i = 0; i < m_TargetRequestCount; ++i)
        if (m_TargetRequests[i].agentIndex == index)
            m_PathQueue.MarkStale(m_TargetRequests[i].queueHandle);
}

// Joins a finished search to the agent's corridor and sets the request to Completed or Cancelled;
// the caller removes it in either case.
void CrowdManager::InstallSearchResult(CrowdTargetRequest& request)
{
    CrowdMember& agent = m_Agents[request.agentIndex];
    PolygonCorridor& corridor = agent.corridor;
    // Read before TakeResult takes the result from the queue, because the partial bit is still
    // needed when the path is assigned.
    const dtResult status = m_PathQueue.StatusOf(request.queueHandle);
    int count = 0;
    uint32_t stamp = 0;
    bool usable = m_PathQueue.TakeResult(request.queueHandle, m_PathResult, &count, &stamp, kCrowdMaxPath) ==
                      kResultSucceeded &&
                  count > 0;
    corridor.stamp = stamp;
    // More than one provisional polygon means the target moved during the search. For a result A B
    // C and a target that went on from C to D, the provisional path is C D and is joined at the
    // end.
    if (request.provisionalCount > 1)
        count = SpliceVisitedAtEnd(m_PathResult, count, kCrowdMaxPath, request.provisionalPath, request.provisionalCount);
    Vector3f targetPos = request.targetPos;
    // The search began at the polygon the corridor was cut to. If the agent has since moved, the
    // corridor leads from its present polygon back to that start: corridor X Y S and result S T U
    // become X Y S T U, with S kept once.
    if (usable && m_PathResult[0] == corridor.LastPolygon())
    {
        const int before = corridor.pathCount - 1;
        if (before > 0)
        {
            // The far end is cut when the joined path would be too long: were the limit 10, with 4
            // polygons in front and a result of 8, 6 would be kept. The result must move before
            // the front is copied in, and with memmove, as the ranges can overlap.
            const int kept = count + before > kCrowdMaxPath ? kCrowdMaxPath - before : count;
            std::memmove(m_PathResult + before, m_PathResult, static_cast<size_t>(kept) * sizeof(dtPolyHandle));
            std::memcpy(m_PathResult, corridor.path, static_cast<size_t>(before) * sizeof(dtPolyHandle));
            count = before + kept;
        }
        // The path can end elsewhere than the target polygon after a partial search, a cut or a
        // shifted target. The target is then pulled onto the last polygon, so that corridor end
        // and target agree; if that fails, the path is not used.
        if (m_PathResult[count - 1] != request.targetRef)
        {
            Vector3f projected;
            if (m_Query->ProjectOntoPolygon(m_PathResult[count - 1], targetPos, projected) == kResultSucceeded)
                targetPos = projected;
            else
                usable = false;
        }
    }
    if (usable)
    {
        corridor.AssignPath(targetPos, m_PathResult, count, (status & kResultPartial) != 0 ? 1 : 0);
        request.state = TargetRequestState::Completed;
    }
    else
    {
        request.state = TargetRequestState::Cancelled;
    }
}

// Works in three steps: apply shifts and submit searches, advance the queue, then collect results
// and close up the table. Submitting first lets new searches share in this call's budget.
void CrowdManager::ProcessTargetRequests()
{
    for (int i = 0; i < m_TargetRequestCount; ++i)
    {
        CrowdTargetRequest& request = m_TargetRequests[i];
        CrowdMember& agent = m_Agents[request.agentIndex];
        if ((agent.active & 1) == 0 || (agent.hasTargetRequest & 1) == 0)
        {
            // Only marked here; the last loop removes it, which keeps the table's order
            // undisturbed during this one.
            request.state = TargetRequestState::Cancelled;
            continue;
        }
        if (request.adjustedRef != 0)
        {
            const NavQueryFilter& filter = RefreshFilter(request.agentIndex);
            if (request.state == TargetRequestState::ShiftOnly)
            {
                // With no search pending, the end of the existing corridor is moved directly and
                // the request is done.
                agent.corridor.SlideTarget(request.adjustedPos, m_Query, filter);
                request.state = TargetRequestState::Completed;
            }
            else
            {
                Vector3f reached;
                dtPolyHandle visited[16];
                int visitedCount = 0;
                // Each shift continues from the polygon the previous one ended on, so that the
                // provisional path stays connected.
                const dtPolyHandle last = request.provisionalPath[request.provisionalCount - 1];
                if (!ResultFailed(m_Query->MoveOnSurface(last, request.targetPos, request.adjustedPos, filter, reached,
                                                         visited, &visitedCount, 16)))
                {
                    request.provisionalCount = SpliceVisitedAtEnd(request.provisionalPath, request.provisionalCount,
                                                                  kCrowdProvisionalPath, visited, visitedCount);
                    request.targetPos = reached;
                }
                // Cleared even when the move failed, or the same shift would be applied again on
                // the next call.
                request.adjustedRef = 0;
                request.adjustedPos = Vector3f::zero;
            }
        }
        if (request.state == TargetRequestState::NeedsSearch)
        {
            const NavQueryFilter& filter = RefreshFilter(request.agentIndex);
            const uint32_t handle = m_PathQueue.Submit(agent.corridor.FirstPolygon(), request.targetRef,
                                                       agent.corridor.position, request.targetPos, filter);
            // Without a handle the request stays in NeedsSearch and is submitted again on the next
            // call.
            if (handle != 0)
            {
                request.queueHandle = handle;
                // The corridor is cut to the polygon the search starts from; InstallSearchResult
                // relies on this to join the two. The handle is copied to a local because
                // AssignPath rewrites the corridor's own path.
                const dtPolyHandle first = agent.corridor.FirstPolygon();
                agent.corridor.AssignPath(agent.corridor.position, &first, 1, 0);
                request.state = TargetRequestState::Searching;
            }
        }
    }
    m_PathQueue.Advance(m_PathSearchBudget);
    // Remaining requests move down over finished ones in order: if the second of three is done,
    // the third moves from 2 to 1 and the count becomes 2. Since kept never passes i, no unread
    // request is overwritten.
    int kept = 0;
    for (int i = 0; i < m_TargetRequestCount; ++i)
    {
        CrowdTargetRequest& request = m_TargetRequests[i];
        // A status that is neither failed nor succeeded means the search is still running, and the
        // request waits for the next call.
        if (request.state == TargetRequestState::Searching)
        {
            const dtResult status = m_PathQueue.StatusOf(request.queueHandle);
            if (ResultFailed(status))
            {
                request.queueHandle = 0;
                request.state = TargetRequestState::Cancelled;
            }
            else if (ResultSucceeded(status))
            {
                InstallSearchResult(request);
            }
        }
        if (request.state == TargetRequestState::Cancelled || request.state == TargetRequestState::Completed)
        {
            m_Agents[request.agentIndex].hasTargetRequest = 0;
            continue;
        }
        if (kept != i)
            m_TargetRequests[kept] = request;
        ++kept;
    }
    m_TargetRequestCount = kept;
}

// Replans at most one agent per call to bound the cost, choosing the one that has waited longest
// beyond half a second. With timers at 0.6 and 0.9 the second goes now and restarts at 0, while
// the first keeps its time for a later call. Paths under three polygons are passed over.
void CrowdManager::ScheduleReplanning(CrowdMember** agents, int count, float dt)
{
    CrowdMember* best = nullptr;
    for (int i = 0; i < count; ++i)
    {
        CrowdMember* agent = agents[i];
        if (agent->state != CrowdMemberState::Moving ||
            (agent->params.updateFlags & CrowdUpdateFlag::ShortenByReplanning) == 0 || agent->corridor.pathCount < 3)
            continue;
        agent->replanTimer += dt;
        if (agent->replanTimer >= 0.5f && (best == nullptr || agent->replanTimer > best->replanTimer))
            best = agent;
    }
    if (best == nullptr)
        return;
    best->corridor.ShortcutBySearch(m_Query, RefreshFilter(IndexOf(best)));
    best->replanTimer = 0.0f;
}

// Checks only the near part of the corridor, up to the polygon of the next corner, or the second
// polygon if no corner is known. For path A B C D with the corner at C, a blocked D goes unnoticed
// until the agent comes closer.
void CrowdManager::RefreshPathValidity(CrowdMember* agent)
{
    const int index = IndexOf(agent);
    const NavQueryFilter& filter = RefreshFilter(index);
    PolygonCorridor& corridor = agent->corridor;
    if (corridor.pathCount <= 0)
        return;
    dtPolyHandle end;
    if (agent->cornerCount > 0 && agent->cornerPolys[0] != 0)
        end = agent->cornerPolys[0];
    else
        end = corridor.pathCount > 1 ? corridor.path[1] : corridor.path[0];
    if (end == 0)
        return;
    // If the end polygon is not on the path, the loop checks the whole path.
    for (int k = 0; k < corridor.pathCount; ++k)
    {
        const dtTileSlot* tile;
        const dtPolygon* polygon;
        // The order matters: tile and polygon are filled in by a successful resolve, and the
        // filter reads them.
        if (ResultFailed(m_Query->mesh->ResolveHandle(corridor.path[k], &tile, &polygon)) ||
            !NavQueryFilter::Accepts(filter, corridor.path[k], tile, polygon))
        {
            if ((corridor.flags & kCorridorPathValid) != 0)
                corridor.SetPathValid(0);
            return;
        }
        if (corridor.path[k] == end)
            break;
    }
    // Reached only when every polygon checked was passable, so a path marked invalid earlier
    // becomes valid again. Both places test the flag first and call SetPathValid only on a change.
    if ((corridor.flags & kCorridorPathValid) == 0)
        corridor.SetPathValid(1);
}
} // namespace Tarne

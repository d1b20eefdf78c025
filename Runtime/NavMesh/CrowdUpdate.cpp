// The per-frame step of the crowd: requests and searches, neighbours and walls, corners and
// shortcuts, off-mesh links, steering, avoidance, integration, collisions and the clamp to the
// mesh. Every buffer it uses was allocated with the crowd.

#include "Runtime/NavMesh/CrowdManager.h"
#include "Runtime/NavMesh/CrowdProfiler.h"
#include "Runtime/NavMesh/NavGeometry.h"
#include "Runtime/NavMesh/NeighbourGrid.h"

#include <algorithm>
#include <cmath>

namespace Tarne
{
namespace
{
// Size of the stack buffer each gather passes to the grid query, so at most 64 candidates per
// agent reach the priority, height and timing tests, and the agent itself can be one of them.
constexpr int kMaxGridIds = 64;
// Grid ids are 16-bit positions in the active list, so only that many agents go into the grid.
// kCrowdMaxCapacity is far lower, which keeps the clamp from cutting anyone off.
constexpr int kMaxGridAgents = 65535;
constexpr int kCollisionIterations = 4;

// Grid and Gather run one after the other inside Neighbours, and Sampling runs once per planned
// agent inside VelocityPlanning. Corridor is opened twice in an update, before planning and after
// integration, so a sink has to add up repeated pairs of the same label.
enum ProfileLabel
{
    kLabelVelocityPlanning = 1,
    kLabelSampling = 2,
    kLabelNeighbours = 3,
    kLabelGrid = 4,
    kLabelGather = 5,
    kLabelRequests = 6,
    kLabelCorridor = 7,
    kLabelIntegration = 8,
};

// Begins a label on construction, ends it on destruction, when timing is on.
class TimingScope
{
public:
    // Stores null when timing is off, so the destructor needs no second flag and a begun label is
    // matched by exactly one end.
    TimingScope(dtContext* profiler, bool timing, int label) : m_Profiler(timing ? profiler : nullptr), m_Label(label)
    {
        if (m_Profiler != nullptr)
            m_Profiler->BeginTiming(m_Label);
    }
    ~TimingScope()
    {
        if (m_Profiler != nullptr)
            m_Profiler->EndTiming(m_Label);
    }
    TimingScope(const TimingScope&) = delete;
    TimingScope& operator=(const TimingScope&) = delete;

private:
    dtContext* m_Profiler;
    int m_Label;
};

float Length2D(const Vector3f& v) { return std::sqrt(v.x * v.x + v.z * v.z); }
float Dot2D(const Vector3f& a, const Vector3f& b) { return a.x * b.x + a.z * b.z; }
Vector3f Flat(const Vector3f& v) { return Vector3f(v.x, 0.0f, v.z); }
// A vector with no horizontal length gives zero instead of a division by zero. Steering relies on
// this and reads a zero direction as "nowhere to go".
Vector3f Normalise2D(const Vector3f& v)
{
    const Vector3f flat = Flat(v);
    const float length = Length2D(flat);
    return length > 0.0f ? flat / length : Vector3f::zero;
}

bool Has(const CrowdMember& agent, uint8_t flag) { return (agent.params.updateFlags & flag) != 0; }
bool Crossing(const CrowdMember& agent) { return agent.state == CrowdMemberState::CrossingLink; }

// Bounds in x and z of the agent's circle now and two seconds ahead at its current velocity. With
// x = 10, velocity −3 and radius 0.5 it runs from 3.5 to 10.5. The two seconds match the largest
// key GatherNeighbours accepts, so change both together, along with the cell size in Update.
void SweptRectangle(const CrowdMember& agent, float& minX, float& minZ, float& maxX, float& maxZ)
{
    const Vector3f& p = agent.position;
    const float r = agent.params.radius;
    minX = std::min(p.x, p.x + 2.0f * agent.velocity.x) - r;
    maxX = std::max(p.x, p.x + 2.0f * agent.velocity.x) + r;
    minZ = std::min(p.z, p.z + 2.0f * agent.velocity.z) - r;
    maxZ = std::max(p.z, p.z + 2.0f * agent.velocity.z) + r;
}
} // namespace

// Keeps the list in ascending key order, so the most urgent neighbours survive when it is full.
// The empty case comes first because the next test reads the entry at count − 1.
int InsertNeighbourSorted(CrowdNeighbour* neighbours, int count, int id, float key)
{
    if (count == 0)
    {
        neighbours[0] = CrowdNeighbour{id, key};
        return 1;
    }
    // A key no smaller than the last one is appended, or dropped when all eight places are taken.
    if (neighbours[count - 1].key <= key)
    {
        if (count >= kCrowdMaxNeighbours)
            return kCrowdMaxNeighbours;
        neighbours[count] = CrowdNeighbour{id, key};
        return count + 1;
    }
    int at = 0;
    while (at < count && neighbours[at].key < key)
        ++at;
    // In a full list the shift starts at index 7 and overwrites the last entry, otherwise it opens
    // a new one. Inserting 0.7 into 0, 0.4, 1.1 finds place 2, moves 1.1 to index 3 and returns 4.
    const int last = std::min(count, kCrowdMaxNeighbours - 1);
    for (int k = last; k > at; --k)
        neighbours[k] = neighbours[k - 1];
    neighbours[at] = CrowdNeighbour{id, key};
    return std::min(count + 1, kCrowdMaxNeighbours);
}

float DistanceToPathEnd(const CrowdMember& agent, float range)
{
    // With at most one corner the distance is a straight line to the corridor target, whatever the
    // corner's flags say.
    if (agent.cornerCount <= 1)
        return std::min(range, std::sqrt(DistanceSq2D(agent.position, agent.corridor.target)));
    if ((agent.cornerFlags[agent.cornerCount - 1] & kStraightPathEnd) != 0)
        return std::min(range, std::sqrt(DistanceSq2D(agent.position, agent.cornerVerts[agent.cornerCount - 1])));
    // The last known corner is not the path's end, so the end counts as out of range. Callers test
    // for a result below range, which this never satisfies.
    return range;
}

// Rebuilds the agent's neighbour list from the grid. The stored indices are positions in this
// update's active list, not slot numbers, so they must not be used once that list has been
// collected again. Without a grid the list simply becomes empty.
void CrowdManager::GatherNeighbours(CrowdMember* agent, int agentCount)
{
    float minX, minZ, maxX, maxZ;
    SweptRectangle(*agent, minX, minZ, maxX, maxZ);
    uint16_t ids[kMaxGridIds];
    const int found = m_Grid != nullptr ? m_Grid->Query(minX, minZ, maxX, maxZ, ids, kMaxGridIds) : 0;
    int count = 0;
    for (int k = 0; k < found; ++k)
    {
        if (ids[k] >= agentCount)
            continue;
        const CrowdMember* other = m_ActiveAgents[ids[k]];
        // Less important agents are left out: they have to give way, and this agent neither steers
        // around them nor is pushed by them.
        if (other == agent || other->params.avoidancePriority < agent->params.avoidancePriority)
            continue;
        // Agents whose height spans do not overlap, such as those on two floors of a building,
        // ignore each other.
        if (agent->position.y + agent->params.height < other->position.y ||
            other->position.y + other->params.height < agent->position.y)
            continue;
        const float d = std::sqrt(DistanceSq2D(agent->position, other->position));
        const float gap = d - other->params.radius - agent->params.radius;
        // Agents already touching keep key 0 and sort ahead of those still approaching.
        float key = 0.0f;
        if (gap >= 0.00001f)
        {
            // The dot product is the closing speed times d, so the key below is the time to
            // contact in seconds. At distance 5 with radii of 0.5 the gap is 4; closing at 4 per
            // second gives 20, and 4 × 5 / 20 = 1.
            const float closing = Dot2D(agent->velocity - other->velocity, other->position - agent->position);
            if (closing == 0.0f)
                continue;
            key = gap * d / closing;
            // Negative times mean the agents are separating. Written as a negation so that a NaN
            // key is rejected too and cannot upset the sorted list.
            if (!(key >= 0.0f && key <= 2.0f))
                continue;
        }
        count = InsertNeighbourSorted(agent->neighbours, count, ids[k], key);
    }
    agent->neighbourCount = count;
}

// Turns the desired velocity into the planned one, using the neighbours and walls gathered earlier
// in the update. The planner is shared by all agents, so it is reset and refilled for each.
void CrowdManager::PlanVelocity(CrowdMember* agent, dtContext* profiler, bool timing)
{
    // A type past the eight slots (scripts may set any) plans as an agent that does not avoid.
    if (!Has(*agent, CrowdUpdateFlag::AvoidObstacles) || agent->params.avoidanceType >= kCrowdAvoidanceSlots)
    {
        agent->plannedVelocity = agent->desiredVelocity;
        return;
    }
    m_Planner->Reset();
    for (int k = 0; k < agent->neighbourCount; ++k)
    {
        const CrowdMember* other = m_ActiveAgents[agent->neighbours[k].index];
        // Equals split the avoidance, half each. Against a more important neighbour this agent
        // does all of it, since that neighbour leaves it out of its own list.
        const float responsibility =
            other->params.avoidancePriority == agent->params.avoidancePriority ? 0.5f : 1.0f;
        m_Planner->AddCircle(other->position, other->params.radius, responsibility, other->velocity,
                             other->desiredVelocity);
    }
    const Vector3f& a = agent->position;
    for (int k = 0; k < agent->walls.segmentCount; ++k)
    {
        const dtWallSegment& wall = agent->walls.segments[k];
        const Vector3f& p = wall.start;
        const Vector3f& q = wall.end;
        // Keeps only walls that face the agent, judged by the order of their ends. For an agent at
        // the origin, a wall from (0, 1) to (1, 0) in x and z gives 1 and is kept; the reverse
        // gives −1 and is skipped.
        if ((q.x - a.x) * (p.z - a.z) - (p.x - a.x) * (q.z - a.z) < 0.0f)
            continue;
        m_Planner->AddSegment(p, q, wall.solid & 1);
    }
    const Vector3f goal = agent->cornerCount > 0 ? agent->cornerVerts[0] : agent->corridor.target;
    const dtAvoidanceParams& params = m_AvoidanceSlots[agent->params.avoidanceType];
    // Opened only now, so the label measures the sampling and not the loading of obstacles.
    TimingScope scope(profiler, timing, kLabelSampling);
    // A grid size of 0 selects the ring pattern for this avoidance slot.
    if (params.gridSize == 0)
        m_Planner->SampleRings(a, agent->params.radius, agent->desiredSpeed, agent->velocity, agent->desiredVelocity,
                               goal, agent->plannedVelocity, params);
    else
        m_Planner->SampleGrid(a, agent->params.radius, agent->desiredSpeed, agent->velocity, agent->desiredVelocity,
                              goal, agent->plannedVelocity, params);
}

// The phases depend on their order. Neighbours are gathered from the positions and velocities the
// last update left, every desired velocity is set before any agent plans because the planner reads
// those of the neighbours, and positions change freely during integration until the final slide
// puts them back on the corridor.
void CrowdManager::Update(float dt, dtContext* profiler)
{
    if (m_Query == nullptr || m_Capacity == 0)
        return;
    const bool timing = profiler != nullptr && (profiler->timingEnabled & 1) != 0;
    CrowdMember** agents = m_ActiveAgents;
    // Collected once and left alone for the whole update: grid ids and neighbour indices both
    // refer to positions in this list. Use IndexOf to get the slot for traversals and filters.
    const int count = CollectActiveAgents(agents, m_Capacity);
    if (count == 0)
        return;
    dtTiledMesh* mesh = const_cast<dtTiledMesh*>(m_Query->mesh);

    {
        TimingScope scope(profiler, timing, kLabelRequests);
        ProcessTargetRequests();
        ScheduleReplanning(agents, count, dt);
    }

    {
        TimingScope neighboursScope(profiler, timing, kLabelNeighbours);
        const int gridCount = std::min(count, kMaxGridAgents);
        {
            TimingScope gridScope(profiler, timing, kLabelGrid);
            // A cell is as large as the largest swept rectangle, so a rectangle touches at most
            // two cells along each axis, four in all, which fits the pool's four entries per
            // agent. Radii are positive, so the size is never 0.
            float cellWidth = 0.0f, cellHeight = 0.0f;
            for (int i = 0; i < gridCount; ++i)
            {
                const CrowdMember* agent = agents[i];
                cellWidth = std::max(cellWidth, 2.0f * agent->params.radius + 2.0f * std::fabs(agent->velocity.x));
                cellHeight = std::max(cellHeight, 2.0f * agent->params.radius + 2.0f * std::fabs(agent->velocity.z));
            }
            if (m_Grid != nullptr)
            {
                m_Grid->Clear(cellWidth, cellHeight);
                for (int i = 0; i < gridCount; ++i)
                {
                    float minX, minZ, maxX, maxZ;
                    SweptRectangle(*agents[i], minX, minZ, maxX, maxZ);
                    // Agents crossing a link are inserted as well: they gather no neighbours
                    // themselves, but others still see them.
                    m_Grid->Insert(static_cast<uint16_t>(i), minX, minZ, maxX, maxZ);
                }
            }
        }
        TimingScope gatherScope(profiler, timing, kLabelGather);
        for (int i = 0; i < count; ++i)
            if (!Crossing(*agents[i]) && Has(*agents[i], CrowdUpdateFlag::AvoidObstacles))
                GatherNeighbours(agents[i], gridCount);
        for (int i = 0; i < count; ++i)
        {
            CrowdMember* agent = agents[i];
            if (Crossing(*agent) || !Has(*agent, CrowdUpdateFlag::AvoidObstacles))
                continue;
            const PolygonCorridor& corridor = agent->corridor;
            // Walls are dropped when there is no path, when it starts and ends in the same
            // polygon, or when the next corner is the end or a link. The corners are those of the
            // previous update, as new ones are found further down.
            if (corridor.pathCount == 0 || corridor.path[0] == corridor.path[corridor.pathCount - 1] ||
                (agent->cornerCount > 0 && (agent->cornerFlags[0] & (kStraightPathEnd | kStraightPathOffMeshLink)) != 0))
            {
                agent->walls.Reset();
                continue;
            }
            const float range = agent->params.radius + 2.0f * Magnitude(agent->velocity);
            // Walls are searched again only after the agent has moved a quarter of the range. With
            // radius 0.5 and speed 3 the range is 6.5, so that is every 1.625 units.
            if (DistanceSq2D(agent->walls.centre, agent->position) >= (0.25f * range) * (0.25f * range))
                agent->walls.Update(corridor.path[0], agent->position, range, m_Query, RefreshFilter(IndexOf(agent)));
        }
    }

    {
        TimingScope scope(profiler, timing, kLabelCorridor);
        for (int i = 0; i < count; ++i)
        {
            CrowdMember* agent = agents[i];
            // Waiting agents keep the corners they had, so the link test further down finds the
            // same link and tries it again.
            if (agent->state != CrowdMemberState::Moving)
                continue;
            const NavQueryFilter& filter = RefreshFilter(IndexOf(agent));
            PolygonCorridor& corridor = agent->corridor;
            agent->cornerCount = corridor.NextCorners(agent->cornerVerts, agent->cornerFlags, agent->cornerPolys,
                                                      kCrowdMaxCorners, m_Query);
            if (agent->cornerCount == 0 || !Has(*agent, CrowdUpdateFlag::ShortenByVisibility) || corridor.pathCount == 0)
                continue;
            Vector3f next = agent->cornerVerts[0];
            if (agent->cornerCount >= 2)
            {
                float t = 0.0f, cost01 = 0.0f, cost0 = 0.0f, cost1 = 0.0f;
                Vector3f normal;
                uint32_t blocking = 0;
                m_Query->TraceRay(corridor.path[0], corridor.position, agent->cornerVerts[1], filter, t, normal,
                                  blocking, cost01);
                // Corner 1 must be in plain sight, which a t of exactly 1 stands for. Otherwise
                // this agent takes no shortcut in this update, not even towards corner 0.
                if (t != 1.0f)
                    continue;
                m_Query->TraceRay(corridor.path[0], corridor.position, agent->cornerVerts[0], filter, t, normal,
                                  blocking, cost0);
                m_Query->TraceRay(agent->cornerPolys[0], agent->cornerVerts[0], agent->cornerVerts[1], filter, t,
                                  normal, blocking, cost1);
                // Being visible is not enough: the direct line must also cost less than going by
                // corner 0. Costs of 4 against 3 + 2 pass, while 6 against 5 keeps the bend, as
                // when the direct line crosses expensive ground.
                if (!(cost01 < cost0 + cost1))
                    continue;
                next = agent->cornerVerts[1];
            }
            corridor.ShortcutByRay(next, std::sqrt(DistanceSq2D(corridor.position, next)), m_Query, filter);
        }

        for (int i = 0; i < count; ++i)
            RefreshPathValidity(agents[i]);

        for (int i = 0; i < count; ++i)
        {
            CrowdMember* agent = agents[i];
            if (Crossing(*agent))
                continue;
            const int index = IndexOf(agent);
            const int last = agent->cornerCount - 1;
            const float reach = 2.25f * agent->params.radius;
            if (agent->cornerCount > 0 && (agent->cornerFlags[last] & kStraightPathOffMeshLink) != 0 &&
                DistanceSq2D(agent->position, agent->cornerVerts[last]) < reach * reach)
            {
                // Set before the checks, so each early exit below leaves the agent waiting at zero
                // speed, to try again next update.
                agent->state = CrowdMemberState::WaitingForLink;
                const dtPolyHandle link = agent->cornerPolys[last];
                uint16_t state = 0;
                if (ResultFailed(mesh->GetOffMeshLinkState(link, state)) || (state & 3) != kOffMeshLinkEnabled)
                    continue;
                OffMeshTraversal& traversal = m_Traversals[index];
                if (!agent->corridor.EnterLink(link, traversal.linkStart, traversal.linkEnd, m_Query))
                    continue;
                mesh->SetOffMeshLinkOccupied(link, true);
                traversal.startPoint = agent->position;
                traversal.linkPolygon = link;
                // Marked active only after the corridor has entered the link, so the traversal
                // loop never moves an agent along a link it failed to enter.
                traversal.active = 1;
                traversal.elapsed = 0.0f;
                traversal.length = std::sqrt(DistanceSq2D(traversal.linkStart, traversal.linkEnd));
                agent->state = CrowdMemberState::CrossingLink;
                // Crossing agents skip the corner and neighbour steps, so leftovers would stay,
                // and the neighbour indices would point into a later update's list.
                agent->cornerCount = 0;
                agent->neighbourCount = 0;
            }
            else if (agent->state == CrowdMemberState::WaitingForLink)
            {
                // The link corner is gone or out of reach, so the agent goes back to normal
                // movement.
                agent->state = CrowdMemberState::Moving;
            }
        }

        // Cleared for everyone, including agents the steering loop skips, because integration
        // reads the flag for all that are not crossing.
        for (int i = 0; i < count; ++i)
            agents[i]->braking = 0;
        for (int i = 0; i < count; ++i)
        {
            CrowdMember* agent = agents[i];
            const bool waiting = agent->state == CrowdMemberState::WaitingForLink;
            if (agent->state != CrowdMemberState::Moving && !waiting)
                continue;
            Vector3f direction = Vector3f::zero;
            if (Has(*agent, CrowdUpdateFlag::SmoothSteering))
            {
                if (agent->cornerCount > 0)
                {
                    const Vector3f dir0 = Flat(agent->cornerVerts[0] - agent->position);
                    Vector3f dir1 = Flat(agent->cornerVerts[std::min(1, agent->cornerCount - 1)] - agent->position);
                    const float len0 = Length2D(dir0);
                    const float len1 = Length2D(dir1);
                    if (len1 > 0.001f)
                        dir1 = dir1 / len1;
                    // Leans away from the coming turn to take it wide. With corner 0 at (4, 0) and
                    // corner 1 at (4, 4) from the agent, (4, 0) − 2 × (0.71, 0.71) is about (2.59,
                    // −1.41). With a single corner both directions agree and the result points
                    // straight at it.
                    direction = Normalise2D(dir0 - dir1 * (len0 * 0.5f));
                    // Corner 0 on the agent leaves no blend: head for the next corner.
                    if (Length2D(direction) == 0.0f)
                        direction = Normalise2D(dir1);
                }
            }
            else if (!waiting)
            {
                if (agent->cornerCount > 0)
                    direction = Normalise2D(agent->cornerVerts[0] - agent->position);
                else if (agent->corridor.pathCount > 0)
                    direction = Normalise2D(agent->corridor.target - agent->position);
            }
            // Stopped and waiting agents still pass through the rest with speed 0, so they lose
            // their velocity through the acceleration limit unless braking applies.
            float speed = (agent->stopped & 1) != 0 || waiting ? 0.0f : agent->params.maxSpeed;
            if (Has(*agent, CrowdUpdateFlag::AutoBrake))
            {
                const float twoRadii = 2.0f * agent->params.radius;
                const float d = DistanceToPathEnd(*agent, twoRadii);
                const float step = Magnitude(agent->velocity) * dt;
                // The agent arrives when this frame's movement would reach the end of the path.
                bool arrives = d < step + 0.0001f && d < twoRadii;
                // The first distance was capped at two radii, so a longer step needs a second
                // look. With a step of 2, two radii of 1 and the end 1.5 away, the first test sees
                // 1 and fails; this one sees 1.5 and succeeds.
                if (!arrives && twoRadii < step && DistanceToPathEnd(*agent, step) < step)
                    arrives = true;
                if (arrives)
                {
                    speed = 0.0f;
                    agent->corridor.CollapseToTarget();
                    agent->position = agent->corridor.position;
                    agent->velocity = Vector3f::zero;
                    agent->walls.Reset();
                    agent->braking = 1;
                }
                else if (d < twoRadii)
                {
                    // Slows down only in the last third of the two radii. With two radii of 1 and
                    // 0.2 to go, the speed is 60% of its maximum.
                    speed *= std::min(1.0f, 3.0f * d / twoRadii);
                    agent->walls.Reset();
                    // Makes integration use the desired velocity directly, bypassing the planned
                    // velocity and the acceleration limit, so the agent does not overshoot.
                    agent->braking = 1;
                }
            }
            agent->desiredSpeed = speed;
            Vector3f desired = direction * speed;
            if (Has(*agent, CrowdUpdateFlag::Separate) && agent->neighbourCount > 0)
            {
                const float s = 2.5f * agent->params.radius;
                float w = 0.0f;
                Vector3f push = Vector3f::zero;
                for (int k = 0; k < agent->neighbourCount; ++k)
                {
                    const CrowdMember* other = agents[agent->neighbours[k].index];
                    const Vector3f diff = Flat(agent->position - other->position);
                    const float distSq = Dot2D(diff, diff);
                    // A neighbour at almost the same place gives no direction to push in, and one
                    // beyond 2.5 radii has no effect.
                    if (distSq < 0.00001f || distSq > s * s)
                        continue;
                    const float dist = std::sqrt(distSq);
                    w += 1.0f;
                    const float factor = other->params.avoidancePriority == agent->params.avoidancePriority ? 1.0f : 2.0f;
                    // The push fades to nothing at distance s. With s = 1.25 and distance 0.75 it
                    // is 0.7 × (1 − 0.36) = 0.448, doubled for a more important neighbour.
                    // Dividing by dist turns diff into a unit direction.
                    push += diff * (factor * 0.7f * (1.0f - (dist / s) * (dist / s)) / dist);
                }
                if (w > 0.0001f)
                {
                    desired += push / w;
                    const float lengthSq = Dot(desired, desired);
                    // Separation may turn the agent but not take it past its speed: at speed 3 a
                    // length of 4 is scaled by 9/16 to 2.25. At speed 0 the push vanishes
                    // entirely, so an arrived agent stays put.
                    if (lengthSq > speed * speed)
                        desired = desired * (speed * speed / lengthSq);
                }
            }
            agent->desiredVelocity = desired;
        }
    }

    {
        TimingScope scope(profiler, timing, kLabelVelocityPlanning);
        for (int i = 0; i < count; ++i)
            if (!Crossing(*agents[i]))
                PlanVelocity(agents[i], profiler, timing);
    }

    {
        TimingScope scope(profiler, timing, kLabelIntegration);
        // Remembers where every agent started, crossing ones included, because the last loop turns
        // this into a velocity for all of them.
        for (int i = 0; i < count; ++i)
            agents[i]->achievedVelocity = agents[i]->position;
        for (int i = 0; i < count; ++i)
        {
            CrowdMember* agent = agents[i];
            if (Crossing(*agent))
                continue;
            if ((agent->braking & 1) != 0)
            {
                agent->velocity = agent->plannedVelocity = agent->desiredVelocity;
                agent->position += agent->desiredVelocity * dt;
                continue;
            }
            // Moves with the velocity from before this update's change, so a newly planned
            // velocity shows in the position one update later.
            agent->position += agent->velocity * dt;
            Vector3f dv = agent->plannedVelocity - agent->velocity;
            const float limit = agent->params.maxAcceleration * dt;
            const float length = Magnitude(dv);
            // With an acceleration of 8 and dt of 0.02 the velocity changes by at most 0.16 per
            // update. The comparison also keeps a zero length out of the division.
            if (length > limit)
                dv = dv * (limit / length);
            agent->velocity += dv;
        }
        // Each pass works out all displacements from the same positions and applies them
        // afterwards, so the result does not depend on the order of agents. Later passes resolve
        // what is left.
        for (int iteration = 0; iteration < kCollisionIterations; ++iteration)
        {
            for (int i = 0; i < count; ++i)
            {
                CrowdMember* agent = agents[i];
                if (Crossing(*agent))
                    continue;
                Vector3f displacement = Vector3f::zero;
                float w = 0.0f;
                for (int k = 0; k < agent->neighbourCount; ++k)
                {
                    const CrowdMember* other = agents[agent->neighbours[k].index];
                    Vector3f diff = Flat(agent->position - other->position);
                    const float rsum = agent->params.radius + other->params.radius;
                    const float distSq = Dot2D(diff, diff);
                    if (distSq > rsum * rsum)
                        continue;
                    const float dist = std::sqrt(distSq);
                    float k0;
                    if (dist < 0.0001f)
                    {
                        // Agents on the same spot have no direction between them, so each steps
                        // sideways from its desired velocity, the higher slot to one side and the
                        // lower to the other. Two that both want (0, 0, 2) move 0.02 apart each
                        // way; without a desired velocity there is no push.
                        const Vector3f& dv = agent->desiredVelocity;
                        diff = IndexOf(agent) > IndexOf(other) ? Vector3f(-dv.z, 0.0f, dv.x) : Vector3f(dv.z, 0.0f, -dv.x);
                        k0 = 0.01f;
                    }
                    else
                    {
                        const float factor = other->params.avoidancePriority == agent->params.avoidancePriority ? 0.5f : 1.0f;
                        // Removes 70% of the overlap, shared between equals. With radii of 0.5 and
                        // distance 0.8 the overlap is 0.2 and each moves 0.07, leaving 0.06 for
                        // the next pass.
                        k0 = factor * (rsum - dist) * 0.7f / dist;
                    }
                    w += 1.0f;
                    displacement += diff * k0;
                }
                if (w > 0.0001f)
                    displacement = displacement / w;
                agent->collisionDisplacement = displacement;
            }
            for (int i = 0; i < count; ++i)
                if (!Crossing(*agents[i]))
                    agents[i]->position += agents[i]->collisionDisplacement;
        }
    }

    {
        TimingScope scope(profiler, timing, kLabelCorridor);
        for (int i = 0; i < count; ++i)
        {
            CrowdMember* agent = agents[i];
            const int index = IndexOf(agent);
            OffMeshTraversal& traversal = m_Traversals[index];
            // Without automatic traversal the record stays active and the agent is not moved here,
            // until FinishLinkTraversal is called for it. Stopping an agent pauses its crossing.
            if ((agent->stopped & 1) != 0 || traversal.active == 0 || !Has(*agent, CrowdUpdateFlag::AutoTraverseLinks))
                continue;
            // Progress is a distance compared with the link's length, not a time, and grows at
            // twice the maximum speed.
            traversal.elapsed += 2.0f * agent->params.maxSpeed * dt;
            if (traversal.elapsed > traversal.length)
                FinishLinkTraversal(index);
            // The first stretch leads from where the agent stood to the link's start. With length
            // 4 and radius 0.5 it is min(0.6, 1.125) = 0.6, so progress 0.3 is halfway to the
            // start and 2.3 is halfway across the link.
            const float ta = std::min(0.15f * traversal.length, 2.25f * agent->params.radius);
            if (traversal.elapsed < ta)
                agent->position = Lerp(traversal.startPoint, traversal.linkStart, traversal.elapsed / ta);
            else if (traversal.length - ta > 0.0f)
                agent->position =
                    Lerp(traversal.linkStart, traversal.linkEnd, (traversal.elapsed - ta) / (traversal.length - ta));
            else
                // Ends that coincide in x and z leave nothing to interpolate over.
                agent->position = traversal.linkEnd;
        }
        for (int i = 0; i < count; ++i)
        {
            CrowdMember* agent = agents[i];
            if (Crossing(*agent))
                continue;
            // Steering, collisions and integration ignored the mesh. Sliding the corridor's start
            // towards the new position and reading it back keeps both in step; crossing agents are
            // skipped because their position follows the link instead.
            agent->corridor.SlideStart(agent->position, m_Query, RefreshFilter(IndexOf(agent)));
            agent->position = agent->corridor.position;
        }
        // Replaces the stored start position with the real movement over the frame, including
        // collision pushes, the slide along the mesh and link crossings, so it can differ from
        // velocity.
        for (int i = 0; i < count; ++i)
            agents[i]->achievedVelocity = (agents[i]->position - agents[i]->achievedVelocity) / dt;
    }
}
} // namespace Tarne

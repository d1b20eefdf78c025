/*
 * Links one game object to one crowd member and keeps the two in step. AddToManager claims a slot,
 * and its index gates the crowd work: PlacedCrowd and PlacedMember give null without it. Requests
 * such as SetDestination go to the crowd; UpdateState, run after the crowd's step, reads the
 * member back, decides whether to halt or replan, and writes position and heading to the
 * transform. Transform changes made elsewhere travel the opposite way through
 * HandleTransformChanged. m_StateFlags carries the stop, freeze and update switches between these
 * calls.
 */
#include "Runtime/NavMesh/NavMeshAgent.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/NavMesh/CrowdManager.h"
#include "Runtime/NavMesh/NavGeometry.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/NavMesh/TiledMesh.h"
#include "Runtime/Utilities/AABB.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/MathConstants.h"
#include "Runtime/Utilities/Quaternionf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tarne
{
namespace
{
// Doubles as a marker: a yaw of infinity means unknown, and a remaining distance of infinity means
// the path's end is not in sight. Comparisons against a finite limit then fail without a special
// case.
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Separate | ShortenByVisibility | ShortenByReplanning: every agent has them.
constexpr uint8_t kBaseUpdateFlags =
    CrowdUpdateFlag::Separate | CrowdUpdateFlag::ShortenByVisibility | CrowdUpdateFlag::ShortenByReplanning;
// The crowd plans without avoidance for a slot past its last one.
constexpr uint8_t kNoAvoidanceSlot = 0xFF;
// Below this squared horizontal speed the heading stays.
constexpr float kTurnSpeedSquared = 0.001f;

// value when above the bound, else the bound; a non-finite value gives the bound.
float AtLeast(float value, float bound) { return std::isfinite(value) && value > bound ? value : bound; }

float ClampSpeed(float value)
{
    // Positive infinity also lands here and gives 0, not the maximum; 2e15 is finite and comes
    // down to 1e15.
    if (!std::isfinite(value) || value < 0.0f)
        return 0.0f;
    return std::min(value, NavMeshAgent::kMaximumSpeed);
}

void HandleTransformChangedMessage(Object* receiver, int, MessageData& data)
{
    // The cast holds because InitializeClass registers this callback under NavMeshAgent's own
    // class ID.
    static_cast<NavMeshAgent*>(receiver)->HandleTransformChanged(data.GetInt());
}

CrowdManager* ManagerCrowd()
{
    NavMeshManager* manager = GetNavMeshManager();
    return manager != nullptr ? manager->GetCrowd() : nullptr;
}

// Radians about the y axis, the same unit and zero direction as the atan2 heading in
// UpdateRotation.
float YawOf(const Transform& transform) { return Quaternionf::ToEulerAngles(transform.GetRotation()).y; }

// Shared by all agents; while it is null, ResetFromContext falls back to the fixed default size.
AgentBoundsQuery gBoundsQuery = nullptr;
} // namespace

void SetNavMeshAgentBoundsQuery(AgentBoundsQuery query) { gBoundsQuery = query; }

// Infinity marks both values as unknown: placement fills in the destination, and the first turn
// reads the yaw from the transform.
NavMeshAgent::NavMeshAgent(MemLabelId memLabel, ObjectCreationMode mode)
    : Behaviour(memLabel, mode), m_Destination(kInfinity, kInfinity, kInfinity), m_CurrentYaw(kInfinity)
{
}

NavMeshAgent::~NavMeshAgent()
{
    // A destroyed agent must not leave its slot to the crowd.
    RemoveFromManager();
}

void NavMeshAgent::InitializeClass()
{
    GetMessageHandler().RegisterMessageCallback(kClassID, kOnTransformChanged, &HandleTransformChangedMessage,
                                                kMessageInt);
}

template <class TransferFunction>
void NavMeshAgent::Transfer(TransferFunction& transfer)
{
    // The keys and their order form the stored layout. Crowd index, destination, yaw and state
    // flags are runtime state and are not transferred.
    Super::Transfer(transfer);
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_Speed, "m_Speed");
    transfer.Transfer(m_Acceleration, "m_Acceleration");
    // The stored key differs from the member's name, so renaming the member must not change the
    // key.
    transfer.Transfer(m_AvoidancePriority, "avoidancePriority");
    transfer.Transfer(m_AngularSpeed, "m_AngularSpeed");
    transfer.Transfer(m_StoppingDistance, "m_StoppingDistance");
    transfer.Transfer(m_AutoTraverseOffMeshLink, "m_AutoTraverseOffMeshLink");
    transfer.Transfer(m_AutoBraking, "m_AutoBraking");
    transfer.Transfer(m_AutoRepath, "m_AutoRepath");
    // Three bools precede this point; aligning here keeps the four-byte fields that follow from
    // starting at an odd offset.
    transfer.Align();
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_BaseOffset, "m_BaseOffset");
    transfer.Transfer(m_WalkableMask, "m_WalkableMask");
    transfer.Transfer(m_ObstacleAvoidanceType, "m_ObstacleAvoidanceType");
}
TARNE_IMPLEMENT_TRANSFERS(NavMeshAgent)

void NavMeshAgent::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    // Loaded values may be out of range, so they are clamped here before anything uses them.
    UpdateParameters();
}

void NavMeshAgent::CheckConsistency()
{
    Super::CheckConsistency();
    // FillParams subtracts this from 99, so the clamp also keeps the crowd's priority within
    // 0..99.
    m_AvoidancePriority = std::clamp(m_AvoidancePriority, 0, 99);
    m_Speed = ClampSpeed(m_Speed);
    m_StoppingDistance = AtLeast(m_StoppingDistance, 0.0f);
    m_Acceleration = AtLeast(m_Acceleration, 0.0f);
    m_AngularSpeed = AtLeast(m_AngularSpeed, 0.0f);
    // Height and radius get a small positive floor instead of 0, so the agent never has an empty
    // body. FillParams applies the same floor again after scaling.
    m_Height = AtLeast(m_Height, kMinimumSize);
    m_Radius = AtLeast(m_Radius, kMinimumSize);
    // Unlike the sizes, the offset may be negative; only a non-finite value is replaced.
    if (!std::isfinite(m_BaseOffset))
        m_BaseOffset = 0.0f;
}

void NavMeshAgent::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Height = 2.0f;
    m_BaseOffset = 0.0f;
    m_Speed = 3.5f;
    m_AngularSpeed = 120.0f;
    m_Acceleration = 8.0f;
    m_StoppingDistance = 0.0f;
    m_ObstacleAvoidanceType = 4;
    m_WalkableMask = 0xFFFFFFFFu;
    m_AvoidancePriority = 50;
    m_AutoTraverseOffMeshLink = m_AutoBraking = m_AutoRepath = true;
    // The mask turns both transform updates on and lifts a freeze, leaving the other bits as they
    // were.
    m_StateFlags = static_cast<uint8_t>((m_StateFlags | kUpdatePosition | kUpdateRotation) & ~kFrozen);
}

void NavMeshAgent::ResetFromContext()
{
    Super::ResetFromContext();
    AABB bounds;
    if (gBoundsQuery != nullptr && GetGameObjectPtr() != nullptr && gBoundsQuery(GetGameObject(), bounds))
    {
        // The far corner of the local bounds sizes the agent. Centre (0, 0, 0) with extent (0.5,
        // 1, 0.4) gives radius 0.5, height 2 and base offset 1, which puts the feet one unit below
        // the origin.
        const Vector3f top = bounds.m_Center + bounds.m_Extent;
        SetRadius(std::max(top.x, top.z));
        SetHeight(2.0f * top.y);
        SetBaseOffset(top.y);
        return;
    }
    SetRadius(0.5f);
    SetHeight(2.0f);
    SetBaseOffset(0.0f);
}

Transform* NavMeshAgent::GetTransform() const
{
    GameObject* go = GetGameObjectPtr();
    return go != nullptr ? go->QueryTransform() : nullptr;
}

Vector3f NavMeshAgent::GetFeetPosition() const
{
    const Transform* transform = GetTransform();
    // PlaceTransform moves this same local point, so reading the feet and placing them are inverse
    // steps. Without a transform the bare local point is returned.
    const Vector3f feet(0.0f, -m_BaseOffset, 0.0f);
    return transform != nullptr ? transform->TransformPoint(feet) : feet;
}

void NavMeshAgent::PlaceTransform(const Vector3f& memberPosition)
{
    if (Transform* transform = GetTransform())
        transform->MoveSoPointReaches(memberPosition, Vector3f(0.0f, -m_BaseOffset, 0.0f));
}

// Also null when a slot index is held but the manager is gone, so callers must test the pointer
// and not IsPlaced alone.
CrowdManager* NavMeshAgent::PlacedCrowd() const { return IsPlaced() ? ManagerCrowd() : nullptr; }

const CrowdMember* NavMeshAgent::PlacedMember() const
{
    const CrowdManager* crowd = PlacedCrowd();
    return crowd != nullptr ? crowd->GetAgentSlot(m_CrowdIndex) : nullptr;
}

bool NavMeshAgent::CheckPlaced(const char* operation, int line) const
{
    // Once this passes, PlacedCrowd and PlacedMember are both non-null, which is why the callers
    // dereference them without another test.
    if (PlacedMember() != nullptr)
        return true;
    ErrorAtLine(std::string("\"") + operation +
                    "\" can only be called on an active agent that has been placed on a NavMesh.",
                line);
    return false;
}

void NavMeshAgent::FillParams(CrowdMemberParams& params) const
{
    const Transform* transform = GetTransform();
    const Vector3f scale = transform != nullptr ? transform->GetWorldScaleLossy() : Vector3f(1.0f, 1.0f, 1.0f);
    // The agent is an upright cylinder, so the larger horizontal scale wins and mirrored axes
    // count by size: scale (2, 1, -3) with radius 0.5 gives 1.5.
    const float horizontal = std::max(std::fabs(scale.x), std::fabs(scale.z));
    params.radius = std::max(kMinimumSize, horizontal * m_Radius);
    params.height = std::max(kMinimumSize, std::fabs(scale.y) * m_Height);
    params.maxAcceleration = m_Acceleration;
    params.maxSpeed = m_Speed;
    // The scale is reversed for the crowd: the component's 0, its most important value, becomes
    // 99, and the default 50 becomes 49.
    params.avoidancePriority = 99 - m_AvoidancePriority;
    uint8_t flags = kBaseUpdateFlags;
    // Type 0 leaves the avoidance flag off, though the slot number below is still filled in as 0.
    if (m_ObstacleAvoidanceType != 0)
        flags |= CrowdUpdateFlag::AvoidObstacles;
    if (m_AutoTraverseOffMeshLink)
        flags |= CrowdUpdateFlag::AutoTraverseLinks;
    if (m_AutoBraking)
        flags |= CrowdUpdateFlag::AutoBrake;
    params.updateFlags = flags;
    // A type the crowd's byte cannot name stays out of range rather than wrapping onto a slot.
    params.avoidanceType = m_ObstacleAvoidanceType >= 0 && m_ObstacleAvoidanceType < kCrowdAvoidanceSlots
                               ? static_cast<uint8_t>(m_ObstacleAvoidanceType)
                               : kNoAvoidanceSlot;
    params.walkableMask = m_WalkableMask;
    // The owner field takes a mutable pointer while this method is const. It refers back to this
    // agent, so the slot must be released before the agent dies, as the destructor does.
    params.owner = const_cast<NavMeshAgent*>(this);
}

void NavMeshAgent::UpdateParameters()
{
    // Clamping comes first and happens even when unplaced, so stored values are in range by the
    // time AddToManager passes them on.
    CheckConsistency();
    if (CrowdManager* crowd = PlacedCrowd())
    {
        CrowdMemberParams params{};
        FillParams(params);
        crowd->SetAgentParams(m_CrowdIndex, params);
    }
}

void NavMeshAgent::AddToManager()
{
    // Outside play no slot is taken, and the agent simply stays unplaced without a warning.
    if (!IsWorldPlaying())
        return;
    NavMeshManager* manager = GetNavMeshManager();
    // Agents need a loaded mesh to stand on; returning here leaves the index as it was, and
    // nothing in this method retries.
    if (manager == nullptr || manager->GetNavQuery() == nullptr)
    {
        WarningAtLine("Failed to create agent because there is no valid NavMesh", 563);
        return;
    }
    CrowdManager& crowd = *manager->GetCrowd();
    CrowdMemberParams params{};
    FillParams(params);
    // The feet, not the transform's origin, are what must lie near the mesh. A result of -1 is
    // also the unplaced marker, so a refused insert needs no cleanup.
    m_CrowdIndex = crowd.InsertAgent(GetFeetPosition(), params);
    if (m_CrowdIndex == -1)
    {
        WarningAtLine("Failed to create agent because it is not close enough to the NavMesh", 576, GetInstanceID());
        return;
    }
    const CrowdMember& member = *crowd.GetAgentSlot(m_CrowdIndex);
    // The agent starts with its own polygon as destination. HasPath still answers false until
    // corners or a longer corridor appear, and a first SetDestination within this polygon only
    // shifts the target.
    m_DestinationPolygon = member.corridor.FirstPolygon();
    m_Destination = member.corridor.position;
    // Area costs are copied into the slot's own filter at placement; this method does not run
    // again when a layer's cost changes later.
    if (NavQueryFilter* filter = crowd.GetAgentFilter(m_CrowdIndex))
        if (const NavMeshLayers* layers = GetNavMeshLayers())
            for (int area = 0; area < kAreaCount; ++area)
                filter->areaCost[area] = layers->GetLayerCost(area);
    // The object may have been turned while unplaced, so the next turn reads its yaw afresh.
    m_CurrentYaw = kInfinity;
}

void NavMeshAgent::RemoveFromManager()
{
    // Repeated calls do no harm: with the index at -1 PlacedCrowd is null and nothing is released
    // twice. The index is cleared even if the manager has gone.
    if (CrowdManager* crowd = PlacedCrowd())
        crowd->ReleaseAgent(m_CrowdIndex);
    m_CrowdIndex = -1;
    m_DestinationPolygon = kNoDestinationPolygon;
}

void NavMeshAgent::HandleTransformChanged(int mask)
{
    CrowdManager* crowd = PlacedCrowd();
    if (crowd == nullptr)
        return;
    // Bits are tested one by one since a change can carry several: mask 9 moves the member and
    // then sends the rescaled size.
    if ((mask & 1) != 0)
        crowd->SetAgentPosition(m_CrowdIndex, GetFeetPosition());
    // Dropping the cached yaw makes UpdateRotation continue from the rotation set from outside
    // instead of turning back to its own.
    if ((mask & 2) != 0)
        m_CurrentYaw = kInfinity;
    if ((mask & 8) != 0)
        UpdateParameters();
}

bool NavMeshAgent::SetDestination(const Vector3f& target)
{
    if (!CheckPlaced("SetDestination", 157))
        return false;
    if (!IsFinite(target))
    {
        ErrorAtLine("\"SetDestination\" needs a finite target.", 157, GetInstanceID());
        return false;
    }
    CrowdManager& crowd = *PlacedCrowd();
    const NavQueryFilter* filter = crowd.GetAgentFilter(m_CrowdIndex);
    dtPolyHandle polygon = 0;
    Vector3f nearest = target;
    // The target is snapped to the nearest polygon this agent's filter accepts. Any failure
    // returns before the stored destination changes, so the earlier one remains.
    if (filter == nullptr ||
        ResultFailed(crowd.SharedQuery()->FindNearestPolygon(target, crowd.GetSearchExtents(), *filter, &polygon,
                                                              &nearest)) ||
        polygon == 0)
        return false;
    // A different polygon needs a new path; within the same polygon the corridor still leads
    // there, so moving its end point is enough and costs no search.
    if (m_DestinationPolygon == kNoDestinationPolygon || m_DestinationPolygon != polygon)
    {
        if (!crowd.RequestPathTo(m_CrowdIndex, polygon, nearest))
            return false;
        // Recorded only after the crowd accepts the request; otherwise a retry would try to shift
        // a target that was never set.
        m_DestinationPolygon = polygon;
    }
    else if (!crowd.ShiftTarget(m_CrowdIndex, polygon, nearest))
    {
        return false;
    }
    m_Destination = nearest;
    // A new destination also undoes Stop; UpdateState lifts the freeze on its next run because
    // kStopped is gone.
    m_StateFlags &= static_cast<uint8_t>(~kStopped);
    return true;
}

float NavMeshAgent::GetRemainingDistance() const
{
    if (!CheckPlaced("GetRemainingDistance", 616))
        return kInfinity;
    const CrowdMember& member = *PlacedMember();
    if (member.cornerCount > 0)
    {
        // Only the last corner can be the path's end. When it lacks the end flag the corners cover
        // just the next stretch, and the distance is reported as infinity.
        const int last = member.cornerCount - 1;
        // This is the straight line from the member to the end corner, not a sum over the corners
        // between.
        if ((member.cornerFlags[last] & kStraightPathEnd) != 0)
            return Distance(member.position, member.cornerVerts[last]);
        return kInfinity;
    }
    // With no corners, a one-polygon corridor means the member already shares the target's
    // polygon, so the direct distance holds.
    if (member.corridor.pathCount == 1)
        return Distance(member.position, member.corridor.target);
    return kInfinity;
}

bool NavMeshAgent::HasPath() const
{
    const CrowdMember* member = PlacedMember();
    // Silent when unplaced, unlike GetRemainingDistance. The destination test rules out leftovers
    // after ResetPath; the counts rule out an agent that was just placed.
    return member != nullptr && m_DestinationPolygon != kNoDestinationPolygon &&
           (member->cornerCount > 0 || member->corridor.pathCount > 1);
}

void NavMeshAgent::ResetPath()
{
    if (!CheckPlaced("ResetPath", 701))
        return;
    // m_Destination is kept, but with the polygon marker cleared the next SetDestination requests
    // a full path even to the same spot.
    PlacedCrowd()->ClearTarget(m_CrowdIndex);
    m_StateFlags &= static_cast<uint8_t>(~(kInStoppingRange | kStopped));
    m_DestinationPolygon = kNoDestinationPolygon;
}

void NavMeshAgent::Move(const Vector3f& offset)
{
    if (!CheckPlaced("Move", 829))
        return;
    if (!IsFinite(offset))
    {
        ErrorAtLine("\"Move\" needs a finite offset.", 829, GetInstanceID());
        return;
    }
    CrowdManager& crowd = *PlacedCrowd();
    // The offset is applied along the mesh surface, so the member may end somewhere other than
    // position + offset. The member is read again below for that reason.
    crowd.MoveAgentAlongSurface(m_CrowdIndex, PlacedMember()->position + offset);
    if ((m_StateFlags & kUpdatePosition) != 0)
        PlaceTransform(PlacedMember()->position);
}

void NavMeshAgent::Stop(bool stopUpdates)
{
    if (!CheckPlaced("Stop", 843))
        return;
    m_StateFlags |= kStopped;
    if (stopUpdates)
    {
        // Order matters little to the crowd but not to the flags: position updates go off first
        // and the freeze then stops UpdateRotation as well, so the object is left entirely to the
        // caller.
        SetVelocity(Vector3f::zero);
        SetUpdatePosition(false);
        m_StateFlags |= kFrozen;
    }
}

void NavMeshAgent::Resume()
{
    if (!CheckPlaced("Resume", 856))
        return;
    m_StateFlags &= static_cast<uint8_t>(~kStopped);
    // Turning position updates back on also moves the member to wherever the object was taken in
    // the meantime. The freeze bit goes at the next UpdateState.
    if ((m_StateFlags & kUpdatePosition) == 0)
        SetUpdatePosition(true);
}

bool NavMeshAgent::Raycast(const Vector3f& target, NavMeshHit& hit) const
{
    if (!CheckPlaced("Raycast", 737))
        return false;
    // Returns false without logging and leaves hit untouched, as the other early exits here do
    // once the agent is placed.
    if (!IsFinite(target))
        return false;
    const NavMeshSettings* settings = GetNavMeshSettings();
    const NavMesh* navMesh = settings != nullptr ? settings->GetNavMesh() : nullptr;
    const NavQueryFilter* filter = PlacedCrowd()->GetAgentFilter(m_CrowdIndex);
    if (navMesh == nullptr || filter == nullptr)
        return false;
    // Casts from the corridor's position with the agent's own filter, so its walkable mask and
    // area costs apply to the ray.
    return navMesh->Raycast(PlacedMember()->corridor.position, target, hit, *filter);
}

Vector3f NavMeshAgent::GetVelocity() const
{
    const CrowdMember* member = PlacedMember();
    // The velocity actually achieved, whereas UpdateRotation steers the heading by the member's
    // velocity field.
    return member != nullptr ? member->achievedVelocity : Vector3f::zero;
}

bool NavMeshAgent::IsOnOffMeshLink() const
{
    const CrowdMember* member = PlacedMember();
    return member != nullptr && member->state == CrowdMemberState::CrossingLink;
}

void NavMeshAgent::SetUpdatePosition(bool on)
{
    if (on)
        m_StateFlags |= kUpdatePosition;
    else
        m_StateFlags &= static_cast<uint8_t>(~kUpdatePosition);
    // While updates were off, object and member may have drifted apart. The object's place wins
    // here; otherwise the next UpdateTransform would pull it back to the member.
    if (on)
        if (CrowdManager* crowd = PlacedCrowd())
            crowd->SetAgentPosition(m_CrowdIndex, GetFeetPosition());
}

void NavMeshAgent::SetUpdateRotation(bool on)
{
    if (!on)
    {
        m_StateFlags &= static_cast<uint8_t>(~kUpdateRotation);
        return;
    }
    m_StateFlags |= kUpdateRotation;
    // Turning resumes from the object's present heading, not from a yaw cached before rotation
    // updates were switched off.
    if (const Transform* transform = GetTransform())
        m_CurrentYaw = YawOf(*transform);
}

void NavMeshAgent::SetVelocity(const Vector3f& velocity)
{
    // Ignored without an error when unplaced.
    if (CrowdManager* crowd = PlacedCrowd())
        crowd->SetAgentVelocity(m_CrowdIndex, velocity);
}

void NavMeshAgent::SetWalkableMask(uint32_t mask)
{
    // An unchanged mask returns early, which spares a replan when scripts set the same value
    // repeatedly.
    if (mask == m_WalkableMask)
        return;
    m_WalkableMask = mask;
    const CrowdMember* member = PlacedMember();
    // A partial path counts too, since the new mask may open the way to the target. Either test
    // passing implies a placed member, so the crowd pointer below is non-null.
    if (HasPath() || (member != nullptr && (member->corridor.flags & kCorridorPathPartial) != 0))
        PlacedCrowd()->MarkPathStale(m_CrowdIndex);
    UpdateParameters();
}

void NavMeshAgent::SetSpeed(float speed)
{
    m_Speed = ClampSpeed(speed);
    UpdateParameters();
}

void NavMeshAgent::SetRadius(float radius)
{
    m_Radius = AtLeast(radius, kMinimumSize);
    UpdateParameters();
}

void NavMeshAgent::SetHeight(float height)
{
    m_Height = AtLeast(height, kMinimumSize);
    UpdateParameters();
}

void NavMeshAgent::SetBaseOffset(float offset)
{
    // The crowd takes no base offset, so UpdateParameters is not needed. The member stays put and
    // the object is raised or lowered around it.
    m_BaseOffset = std::isfinite(offset) ? offset : 0.0f;
    if ((m_StateFlags & kUpdatePosition) != 0)
        if (const CrowdMember* member = PlacedMember())
            PlaceTransform(member->position);
}

void NavMeshAgent::SetAngularSpeed(float degreesPerSecond)
{
    // Stored raw and clamped at once by UpdateParameters: -5 becomes 0, which stops turning.
    // Acceleration and priority take the same route.
    m_AngularSpeed = degreesPerSecond;
    UpdateParameters();
}

void NavMeshAgent::SetAcceleration(float acceleration)
{
    m_Acceleration = acceleration;
    UpdateParameters();
}

void NavMeshAgent::SetObstacleAvoidanceType(int type)
{
    // Not clamped anywhere; FillParams maps a type outside the crowd's slots to the no-avoidance
    // value.
    m_ObstacleAvoidanceType = type;
    UpdateParameters();
}

void NavMeshAgent::SetAvoidancePriority(int priority)
{
    m_AvoidancePriority = priority;
    UpdateParameters();
}

void NavMeshAgent::UpdateState(float deltaTime)
{
    CrowdManager* crowd = PlacedCrowd();
    if (crowd == nullptr)
        return;
    // Read once, before anything below can replace the path, and shared by the range test and
    // AutoRepath.
    const float remaining = GetRemainingDistance();
    // The comparison is strict, so a stopping distance of 0 never halts the agent. With 2 and 1.5
    // remaining it is in range; an unknown end, being infinite, is not.
    const bool inRange = m_StoppingDistance > remaining && HasPath();
    if (inRange)
        m_StateFlags |= kInStoppingRange;
    else
        m_StateFlags &= static_cast<uint8_t>(~kInStoppingRange);
    // The freeze cannot outlive the stop, so this one place covers both Resume and SetDestination.
    if ((m_StateFlags & kStopped) == 0)
        m_StateFlags &= static_cast<uint8_t>(~kFrozen);
    // Halting is decided anew on every call, so an agent whose target moves away again starts
    // walking without a new request.
    if ((m_StateFlags & (kInStoppingRange | kStopped)) != 0)
        crowd->StopAgent(m_CrowdIndex);
    else
        crowd->ResumeAgent(m_CrowdIndex);
    if (m_AutoRepath)
        AutoRepath(remaining);
    // Runs last so that the transform takes up the member's state after the decisions above.
    UpdateTransform(deltaTime);
}

void NavMeshAgent::AutoRepath(float remainingDistance)
{
    const CrowdMember* member = PlacedMember();
    if (member == nullptr)
        return;
    const PolygonCorridor& corridor = member->corridor;
    const dtTiledMesh* mesh = corridor.navMesh;
    // A stamp that differs from the mesh's shows that the mesh changed after the path was planned;
    // stamp 0 counts as stale as well.
    const bool stale = corridor.stamp == 0 || mesh == nullptr || corridor.stamp != static_cast<uint32_t>(mesh->meshStamp);
    const bool invalid = (corridor.flags & kCorridorPathValid) == 0;
    // A partial path is retried only near its end and only if the mesh has changed, since the same
    // mesh would give the same dead end. A link crossing is left to finish.
    const bool partialNearEnd = member->state != CrowdMemberState::CrossingLink &&
                                (corridor.flags & kCorridorPathPartial) != 0 && stale &&
                                remainingDistance <= member->params.radius;
    if (!invalid && !partialNearEnd)
        return;
    // SetDestination takes its target by reference and writes m_Destination, so a copy is passed.
    // ResetPath comes first to clear the polygon; otherwise the same target would only be shifted,
    // not replanned.
    const Vector3f destination = m_Destination;
    ResetPath();
    SetDestination(destination);
}

void NavMeshAgent::UpdateTransform(float deltaTime)
{
    Transform* transform = GetTransform();
    const CrowdMember* member = PlacedMember();
    // Leaves before the callback is switched off, so each pass that disables it also reaches the
    // line that enables it again.
    if (transform == nullptr || member == nullptr)
        return;
    // The agent's own moves must not come back to it as transform changes.
    MessageHandler& handler = GetMessageHandler();
    const int messageID = kOnTransformChanged.messageID;
    // The bit is set per class, not per agent: while it is off, no NavMeshAgent receives this
    // message.
    handler.SetMessageCallbackBit(kClassID, messageID, false);
    if ((m_StateFlags & kUpdatePosition) != 0)
        PlaceTransform(member->position);
    // Position and rotation are gated separately, and a freeze blocks turning even with rotation
    // updates on.
    if ((m_StateFlags & kUpdateRotation) != 0 && (m_StateFlags & kFrozen) == 0)
        UpdateRotation(*transform, deltaTime);
    handler.SetMessageCallbackBit(kClassID, messageID, true);
}

void NavMeshAgent::UpdateRotation(Transform& transform, float deltaTime)
{
    if (m_CurrentYaw == kInfinity)
        m_CurrentYaw = YawOf(transform);
    const CrowdMember* member = PlacedMember();
    const Vector3f v = member != nullptr ? member->velocity : Vector3f::zero;
    // Near standstill the direction of the velocity is mostly noise; below about 0.03 units per
    // second the yaw is kept.
    if (v.x * v.x + v.z * v.z > kTurnSpeedSquared)
    {
        // Arguments are x then z, so yaw 0 faces +z and a quarter turn faces +x.
        const float wanted = std::atan2(v.x, v.z);
        float delta = wanted - m_CurrentYaw;
        // Brings the difference into 0..2π, and the next step into -π..π, so the agent takes the
        // short way round. From 170° to -170° the raw -340° becomes 20°.
        delta -= std::floor(delta / kTwoPI) * kTwoPI;
        if (delta > kPI)
            delta -= kTwoPI;
        const float magnitude = std::fabs(delta);
        // The rate is the smaller of the angular speed and one that eases off near the goal; the
        // outer min prevents overshoot on long frames. With 20° (0.349 rad) left, speed 3.5 and
        // 120° per second, 0.349 * 4.5 = 1.57 rad/s beats 2.09, so 0.02 s turns 1.8°.
        const float step =
            std::min(deltaTime * std::min(m_AngularSpeed * kPI / 180.0f, magnitude * (Magnitude(v) + 1.0f)), magnitude);
        m_CurrentYaw += delta >= 0.0f ? step : -step;
    }
    // A quaternion holds half the angle. Only y and w are filled, so the object is kept upright
    // and any pitch or roll is dropped, even when the yaw did not change.
    const float half = 0.5f * m_CurrentYaw;
    transform.SetRotation(Quaternionf(0.0f, std::sin(half), 0.0f, std::cos(half)));
}
} // namespace Tarne

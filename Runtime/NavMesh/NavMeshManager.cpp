/*
 * Binds a baked mesh to the crowd and drives the crowd and its agents each frame. SetNavMesh first
 * detaches the agents of the current mesh, then initialises the crowd from tile 0's header and
 * attaches a height query if the data calls for one. Update does nothing until that has succeeded;
 * afterwards it steps the crowd and then lets each active member's owner read the result. The
 * global instance is created and destroyed by the two free functions at the end, which also
 * register it as the engine-wide interface.
 */
#include "Runtime/NavMesh/NavMeshManager.h"

#include "Runtime/Input/TimeManager.h"
#include "Runtime/NavMesh/CrowdManager.h"
#include "Runtime/NavMesh/HeightMeshQuery.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/TiledMesh.h"
#include "Runtime/Utilities/MemoryManager.h"

namespace Tarne
{
namespace
{
NavMeshManager* gNavMeshManager = nullptr;

constexpr int kInitialAgentCapacity = 4;
constexpr int kPathSearchBudget = 100;
// The largest agent the crowd plans for, in tile-0 agent radii.
constexpr float kMaxAgentRadiusScale = 10.0f;

template <class T>
void DeleteNavigationObject(T*& object)
{
    // The pointer is taken by reference and nulled, so a second call on the same variable does
    // nothing.
    if (object != nullptr)
        TARNE_DELETE(object, kMemNavigation);
    object = nullptr;
}

// Off-mesh links start usable by everyone: enabled, not occupied, with the area's cost.
void EnableOffMeshLinks(dtTiledMesh& mesh)
{
    for (int slotIndex = 0; slotIndex < mesh.tileCount && slotIndex < mesh.tileCapacity; ++slotIndex)
    {
        dtTileSlot* slot = mesh.TileSlotAt(slotIndex);
        if (slot == nullptr || slot->header == nullptr)
            continue;
        const dtTileHeader& header = *slot->header;
        for (int i = 0; i < header.offMeshLinkCount; ++i)
        {
            // Off-mesh polygons form one contiguous run: with firstOffMeshPolygon 40 and three
            // links, polygons 40 to 42 are visited. An index outside the tile's polygons ends the
            // run for this tile.
            const int polygonIndex = header.firstOffMeshPolygon + i;
            if (polygonIndex < 0 || polygonIndex >= header.polygonCount)
                break;
            dtPolygon& polygon = slot->polygons[polygonIndex];
            // The state word shares storage with vertex index 4, so writing it on a ground polygon
            // would corrupt that polygon's outline. The plain assignment also clears the occupied
            // and own-cost bits.
            if (polygon.IsOffMesh())
                polygon.LinkState() = kOffMeshLinkEnabled;
        }
    }
}
} // namespace

NavMeshManager::~NavMeshManager()
{
    // The crowd's query may still point at m_HeightQuery, so the crowd is deleted first.
    DeleteNavigationObject(m_Crowd);
    DeleteNavigationObject(m_HeightQuery);
    DeleteNavigationObject(m_Profiler);
}

dtNavQuery* NavMeshManager::GetNavQuery() const
{
    return m_Crowd != nullptr ? m_Crowd->SharedQuery() : nullptr;
}

void NavMeshManager::SetNavMesh(dtTiledMesh* mesh, const std::vector<HeightmapData>* heightmaps)
{
    // Agents leave the mesh the crowd works on now, whichever mesh comes: emptied or initialised
    // again, the crowd hands their slots out anew, and a slot kept would later release another's.
    if (m_Crowd != nullptr && m_Crowd->SharedQuery() != nullptr)
        ForgetNavMesh(m_Crowd->SharedQuery()->mesh);
    if (mesh == nullptr)
    {
        if (m_Crowd != nullptr)
            m_Crowd->ReleaseAll();
        return;
    }
    // Tile 0 speaks for the whole mesh: its header supplies the agent radius, the climb and the
    // height-mesh flag used below. A radius of 0.5 gives the crowd a maximum agent radius of 5.
    const dtTileSlot* first = mesh->tileCount > 0 ? mesh->TileSlotAt(0) : nullptr;
    if (first == nullptr || first->header == nullptr)
        return;
    const dtTileHeader& header = *first->header;
    if (m_Crowd == nullptr)
        m_Crowd = TARNE_NEW(CrowdManager, kMemNavigation)();
    if (m_Crowd == nullptr)
        return;
    // A crowd built half-way (no planner or query) must never be updated.
    if (!m_Crowd->Init(kInitialAgentCapacity, header.agentRadius * kMaxAgentRadiusScale, mesh, kPathSearchBudget))
    {
        m_Crowd->ReleaseAll();
        return;
    }
    dtNavQuery* query = m_Crowd->SharedQuery();
    // Either source is enough: a non-empty heightmap list from the asset, or the flag in the tile
    // header.
    if ((heightmaps != nullptr && !heightmaps->empty()) || (header.tileFlags & kTileHasHeightMesh) != 0)
    {
        if (m_HeightQuery == nullptr)
            m_HeightQuery = TARNE_NEW(HeightMeshQuery, kMemNavigation)();
        if (m_HeightQuery != nullptr)
            m_HeightQuery->Setup(query, heightmaps, header.agentClimb);
        query->heightQuery = m_HeightQuery;
    }
    else
    {
        // m_HeightQuery survives a mesh change, so the link has to be cut here or heights would
        // still come from the previous mesh's data.
        query->heightQuery = nullptr;
    }
    EnableOffMeshLinks(*mesh);
    FillAvoidanceQualitySlots(*m_Crowd);
}

void NavMeshManager::ForgetNavMesh(const dtTiledMesh* mesh)
{
    if (m_Crowd == nullptr || m_Crowd->SharedQuery() == nullptr || m_Crowd->SharedQuery()->mesh != mesh)
        return;
    // Owners are told while their slots still exist; ReleaseAll afterwards empties the crowd.
    // Inactive slots and members without an owner are skipped.
    for (int i = 0; i < m_Crowd->GetCapacity(); ++i)
    {
        const CrowdMember* member = m_Crowd->GetAgentSlot(i);
        if (member != nullptr && (member->active & 1) != 0 && member->params.owner != nullptr)
            member->params.owner->RemoveFromManager();
    }
    m_Crowd->ReleaseAll();
}

void NavMeshManager::Update()
{
    const TimeManager* time = GetTimeManager();
    Update(time != nullptr ? time->GetDeltaTime() : 0.0f);
}

void NavMeshManager::Update(float deltaTime)
{
    // A null query also covers a null m_Crowd, so the crowd can be dereferenced below without
    // another check.
    if (GetNavQuery() == nullptr || deltaTime == 0.0f)
        return;
    // The crowd moves first, so that each owner's UpdateState sees this frame's result.
    m_Crowd->Update(deltaTime, m_Profiler);
    // The capacity is read each step: an owner's update may not add agents, but it may remove its own.
    for (int i = 0; i < m_Crowd->GetCapacity(); ++i)
    {
        const CrowdMember* member = m_Crowd->GetAgentSlot(i);
        if (member != nullptr && (member->active & 1) != 0 && member->params.owner != nullptr)
            member->params.owner->UpdateState(deltaTime);
    }
}

void InitializeNavMeshManager()
{
    gNavMeshManager = TARNE_NEW(NavMeshManager, kMemNavigation)();
    if (gNavMeshManager != nullptr)
        gNavMeshManager->m_Profiler = TARNE_NEW(CrowdProfiler, kMemNavigation)();
    SetNavMeshManagerInterface(gNavMeshManager);
}

void CleanupNavMeshManager()
{
    // The interface slot is cleared only if it still holds this manager; another implementation
    // installed there stays.
    if (GetNavMeshManagerInterface() == gNavMeshManager)
        SetNavMeshManagerInterface(nullptr);
    DeleteNavigationObject(gNavMeshManager);
}

NavMeshManager* GetNavMeshManager() { return gNavMeshManager; }
} // namespace Tarne

/*
 * Turns a serialized tile blob into a live tiled mesh with its own query, and casts rays over the
 * result. AwakeFromLoad expects Transfer to have filled the blob; it builds the pair and hands the
 * mesh to the manager when the settings name this asset. Mesh and query live and die together: a
 * failed step tears both down, so a non-null query implies a loaded mesh. Raycast relies on that,
 * and on search extents taken from the first tile.
 */
#include "Runtime/NavMesh/NavMesh.h"

#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/NavMesh/NavGeometry.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/NavMesh/NavQuery.h"
#include "Runtime/NavMesh/TiledMesh.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"


namespace Tarne
{
template <class TransferFunction>
void HeightmapData::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(position, "position", kMetaFlagVectorValue);
    transfer.Transfer(terrainData, "terrainData");
}

NavMesh::NavMesh(MemLabelId memLabel, ObjectCreationMode mode) : NamedObject(memLabel, mode) {}

NavMesh::~NavMesh()
{
    DestroyRuntimeMesh();
}

template <class TransferFunction>
void NavMesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_MeshData, "m_MeshData");
    transfer.Transfer(m_Heightmaps, "m_Heightmaps");
}
TARNE_IMPLEMENT_TRANSFERS(NavMesh)

void NavMesh::SetMeshData(std::vector<uint8_t> data)
{
    // Only stores the bytes: a runtime mesh already built keeps its tiles until CreateRuntimeMesh
    // runs again.
    m_MeshData = std::move(data);
}

void NavMesh::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    CreateRuntimeMesh();
    // Scene managers wake before assets, so the settings that name this asset found no mesh yet.
    const NavMeshSettings* settings = GetNavMeshSettings();
    NavMeshManager* manager = GetNavMeshManager();
    // m_TiledMesh is null here when the blob was empty or refused, and the manager is then handed
    // that null.
    if (manager != nullptr && settings != nullptr && settings->GetNavMesh() == this)
        manager->SetNavMesh(m_TiledMesh, &m_Heightmaps);
}

void NavMesh::CreateRuntimeMesh()
{
    // Rebuilding starts from nothing, so a second call does not leak the earlier mesh and query.
    DestroyRuntimeMesh();
    if (m_MeshData.empty())
        return;
    dtLoadFailure failure;
    // Starts as a failure so that a null mesh from CreateTiledMesh reaches the error branch
    // without a load.
    dtResult result = kResultFailed | kResultNoMemory;
    m_TiledMesh = CreateTiledMesh();
    if (m_TiledMesh != nullptr)
        result = m_TiledMesh->LoadTileSet(m_MeshData.data(), m_MeshData.size(), &failure);
    if (!ResultFailed(result))
    {
        m_MeshQuery = CreateNavQuery();
        result = m_MeshQuery != nullptr ? dtNavQuery::Init(m_MeshQuery, m_TiledMesh, kQueryNodeCount)
                                        : kResultFailed | kResultNoMemory;
        // Index -1 marks a failure that belongs to no tile, so the message below leaves the tile
        // number out.
        if (ResultFailed(result))
            failure = dtLoadFailure{-1, "no memory for the mesh query"};
    }
    if (ResultFailed(result))
    {
        std::string message = "Creating NavMesh failed";
        if (failure.tileIndex >= 0)
            message += Format(": tile %d: %s", failure.tileIndex, failure.reason);
        else if (failure.reason != nullptr && failure.reason[0] != '\0')
            message += Format(": %s", failure.reason);
        ErrorAtLine(message, 351);
        DestroyRuntimeMesh();
        return;
    }
    // The first tile's agent size sets how far Raycast looks for a start polygon: radius 0.5 and
    // height 2 give (0.5, 2, 0.5).
    const dtTileSlot* first = m_TiledMesh->TileSlotAt(0);
    if (first != nullptr && first->header != nullptr)
        m_QueryExtents = Vector3f(first->header->agentRadius, first->header->agentHeight, first->header->agentRadius);
    else
        m_QueryExtents = Vector3f::one;
}

void NavMesh::DestroyRuntimeMesh()
{
    // No agent may keep pointing into the tiles about to be freed.
    if (NavMeshManager* manager = GetNavMeshManager(); manager != nullptr && m_TiledMesh != nullptr)
        manager->ForgetNavMesh(m_TiledMesh);
    // The query was initialised on the mesh, so it goes first. Nulling both pointers keeps a later
    // call, such as the destructor's, from freeing them twice.
    DestroyNavQuery(m_MeshQuery);
    DestroyTiledMesh(m_TiledMesh);
    m_MeshQuery = nullptr;
    m_TiledMesh = nullptr;
}

bool NavMesh::Raycast(const Vector3f& source, const Vector3f& target, NavMeshHit& outHit,
                      const NavQueryFilter& filter) const
{
    if (m_MeshQuery == nullptr)
        return false;
    dtPolyHandle startHandle = 0;
    Vector3f start;
    // The ray starts from the nearest point on the mesh, not from source itself. Handle 0 means no
    // polygon lies within the extents.
    if (m_MeshQuery->FindNearestPolygon(source, m_QueryExtents, filter, &startHandle, &start) != kResultSucceeded ||
        startHandle == 0)
        return false;
    float t = 0.0f;
    Vector3f normal = Vector3f::zero;
    uint32_t mask = 0;
    float cost = 0.0f;
    if (ResultFailed(m_MeshQuery->TraceRay(startHandle, start, target, filter, t, normal, mask, cost)))
        return false; // no trace: neither blocked nor clear, the hit record untouched
    // t is the fraction of the way from start to target: with t = 0.25, start x = 0 and target x =
    // 8, the hit lies at x = 2.
    const bool blocked = t < 1.0f;
    if (blocked)
    {
        outHit.mask = mask;
        outHit.hit = 1;
        outHit.position = start * (1.0f - t) + target * t;
    }
    else
    {
        outHit.mask = 0;
        outHit.hit = 0;
        outHit.position = target;
    }
    // Measured from the caller's source, so it includes the gap between source and the snapped
    // start.
    outHit.distance = Distance(source, outHit.position);
    outHit.normal = normal;
    return blocked;
}
} // namespace Tarne

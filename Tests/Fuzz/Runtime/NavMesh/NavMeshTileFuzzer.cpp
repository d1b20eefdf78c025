// Feeds arbitrary bytes to the navigation core as a tile set. A refused set must leave the mesh
// usable and file nothing past the failing tile; an accepted one must answer every query
// (nearest polygon, path search, straight path, ray casts, surface moves, heights) at points taken
// from the input without reading outside its tiles or running without bound.
//
// With TARNE_FUZZ_SEED_DIR set, writes a seed corpus of small baked meshes and exits.

#include "Runtime/NavMesh/HeightMeshQuery.h"
#include "Runtime/NavMesh/NavQuery.h"
#include "Runtime/NavMesh/TiledMesh.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/RuntimeInitialize.h"
#include "Tests/Fuzz/FuzzerSetup.h"
#include "Tools/NavMeshBaker/NavMeshBaker.h"

#include <cstring>
#include <string>
#include <vector>

using namespace Tarne;
using FuzzSupport::Check;

namespace
{
// Bakes three small scenes as seeds, and on each run loads the input as a tile set and drives the
// queries over whatever was filed. The same bytes serve twice, from the front as tiles and from
// the tail as query points. The mesh is loaded before the query is tied to it, and the query is
// destroyed first. Path, ray and surface-move results share one buffer of this capacity, which
// bounds the counts they may report.
constexpr int kMaxPath = 32;

void WriteSeeds(const std::string& folder)
{
    using NavMeshBaking::BakeDescription;
    BakeDescription floor;
    // Tiles are 2 cells of 1 unit wide, so this 4 by 2 floor holds ground for two tiles and the
    // seeds cover the border between them. The other two scenes start as copies of it.
    floor.walkable.push_back({Vector3f(0, -0.5f, 0), Vector3f(4, 0, 2)});
    floor.agentRadius = 0;
    floor.cellSize = 1;
    floor.cellsPerTile = 2;
    BakeDescription stepAndRamp = floor;
    stepAndRamp.walkable.push_back({Vector3f(2, 0, 0), Vector3f(3, 0.3f, 2)});
    stepAndRamp.ramps.push_back({Vector3f(3, 0, 0), Vector3f(4, 1, 2), 0, false});
    stepAndRamp.boundsTree = false;
    stepAndRamp.heightMesh = true;
    BakeDescription linked = floor;
    // The box spans the whole depth of the floor at x 1.9 to 2.1 and parts it in two. The first
    // link, from x 1.5 to 2.5, crosses that gap; the second stays on one side of it.
    linked.blocking.push_back({Vector3f(1.9f, -1, 0), Vector3f(2.1f, 2, 2)});
    linked.offMeshLinks.push_back({Vector3f(1.5f, 0, 1), Vector3f(2.5f, 0, 1), 0.5f, true});
    linked.offMeshLinks.push_back({Vector3f(0.5f, 0, 0.5f), Vector3f(0.5f, 0, 1.5f), 0.5f, false});
    int index = 0;
    for (const BakeDescription* d : {&floor, &stepAndRamp, &linked})
    {
        const std::vector<uint8_t> blob = NavMeshBaking::BakeNavMesh(*d);
        FuzzSupport::WriteSeed(folder, index++, std::string(blob.begin(), blob.end()));
    }
}

// A point from 12 bytes of the input (any floats, NaN and infinities included).
Vector3f PointAt(const std::vector<uint8_t>& bytes, size_t fromEnd)
{
    Vector3f p(1, 0, 1);
    // fromEnd counts the bytes left out at the end: with 100 bytes, 0 reads bytes 88 to 99 and 12
    // reads 76 to 87. The size is tested by addition because a subtraction would wrap on short
    // input, which keeps the default point.
    if (bytes.size() >= fromEnd + 12)
        std::memcpy(&p, bytes.data() + bytes.size() - fromEnd - 12, 12);
    return p;
}

void Exercise(dtTiledMesh& mesh, dtNavQuery& query, const std::vector<uint8_t>& bytes)
{
    const NavQueryFilter filter;
    // Points from the input's tail, and the first tile's first vertex, which lies on the mesh.
    Vector3f points[3] = {PointAt(bytes, 0), PointAt(bytes, 12), Vector3f(1, 0, 1)};
    const dtTileSlot* first = mesh.TileSlotAt(0);
    if (first != nullptr && first->header != nullptr && first->header->vertexCount > 0)
        points[2] = first->vertices[0];
    const Vector3f extents(2, 2, 2);
    dtPolyHandle handles[3] = {};
    // A point with no polygon nearby keeps its raw value and handle 0, so the calls below also
    // meet null handles and NaN coordinates.
    for (int i = 0; i < 3; ++i)
    {
        Vector3f nearest;
        if (!ResultFailed(query.FindNearestPolygon(points[i], extents, filter, &handles[i], &nearest)) && handles[i] != 0)
        {
            Check(mesh.IsHandleValid(handles[i]));
            points[i] = nearest;
        }
    }
    HeightMeshQuery heights;
    heights.Setup(&query, nullptr, first != nullptr && first->header != nullptr ? first->header->agentClimb : 0.0f);
    for (int i = 0; i < 3; ++i)
    {
        // The three legs form a ring, 0 to 1, 1 to 2 and 2 to 0, so each point serves once as
        // start and once as end.
        const dtPolyHandle start = handles[i], end = handles[(i + 1) % 3];
        const Vector3f& from = points[i];
        const Vector3f& to = points[(i + 1) % 3];
        float height;
        query.SurfaceHeightAt(start, from, &height);
        mesh.PolyHeightAt(start, from, &height);
        heights.GetHeight(start, from, &height);

        dtPolyHandle path[kMaxPath];
        int count = 0;
        if (!ResultFailed(query.BeginPathSearch(start, end, from, to, filter)))
        {
            // Starts at -1 so that the check below fails if a slice leaves it unset. 64 slices of
            // at most 16 iterations cap a search at 1024.
            int iterations = -1;
            for (int slice = 0; slice < 64 && ResultInProgress(query.ContinuePathSearch(16, &iterations)); ++slice)
                Check(iterations >= 0 && iterations <= 16);
            if (!ResultFailed(query.FinishPathSearch(path, &count, kMaxPath)))
            {
                Check(count >= 1 && count <= kMaxPath);
                Vector3f corners[8];
                uint8_t flags[8];
                dtPolyHandle cornerHandles[8];
                int corners_ = 0;
                query.StraightenPath(from, to, path, count, corners, flags, cornerHandles, &corners_, 8);
                Check(corners_ >= 0 && corners_ <= 8);
            }
        }
        float t;
        Vector3f hit, normal;
        int crossed = 0;
        query.CastRay(start, from, to, filter, t, hit, normal, path, &crossed, kMaxPath);
        Check(crossed >= 0 && crossed <= kMaxPath);
        uint32_t blocking;
        float cost;
        query.TraceRay(start, from, to, filter, t, normal, blocking, cost);
        Vector3f moved;
        int visited = 0;
        query.MoveOnSurface(start, from, to, filter, moved, path, &visited, kMaxPath);
        Check(visited >= 0 && visited <= kMaxPath);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ExecuteRuntimeInitializeCallbacks();
    return FuzzSupport::InitializeFuzzer(&WriteSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes = FuzzSupport::CopyInput(data, size);
    dtTiledMesh* mesh = CreateTiledMesh();
    dtNavQuery* query = CreateNavQuery();
    Check(mesh != nullptr && query != nullptr);
    const dtResult loaded = mesh->LoadTileSet(bytes.data(), bytes.size());
    Check(mesh->tileCount <= mesh->tileCapacity);
    // A set refused at a later tile may leave earlier ones filed, and those must answer queries
    // too. Only a refusal with no tile at all is skipped.
    if (!ResultFailed(loaded) || mesh->tileCount > 0)
    {
        Check(!ResultFailed(dtNavQuery::Init(query, mesh, 64)));
        Exercise(*mesh, *query, bytes);
    }
    DestroyNavQuery(query);
    DestroyTiledMesh(mesh);
    return 0;
}

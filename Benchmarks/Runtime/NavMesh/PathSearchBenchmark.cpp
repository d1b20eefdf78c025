// Corner-to-corner path searches on a baked mesh of 100 x 100 tiles (200 x 200 cells) crossed by
// walls with alternating gaps, its polygons spread over the 32 area costs, on a 65535-node query, beside a plain A* over the same polygons and
// links: a std::priority_queue with lazy deletion and std::unordered_map node records, with the same
// node positions (entered on the portal, 5% to 95% along it), costs and heuristic. The query's
// pools and heap should take at most 1.0 times the plain search's time; both must report the same
// path and node count.

#include "Runtime/NavMesh/NavGeometry.h"
#include "Runtime/NavMesh/NavQuery.h"
#include "Runtime/NavMesh/TiledMesh.h"
#include "Tools/NavMeshBaker/NavMeshBaker.h"

#include <benchmark/benchmark.h>

#include <queue>
#include <unordered_map>
#include <vector>

namespace Tarne
{
namespace
{
constexpr int kMaxPath = 4096;

struct Route
{
    Vector3f start, end;
};

struct BenchmarkMesh
{
    BenchmarkMesh()
    {
        NavMeshBaking::BakeDescription d;
        d.walkable.push_back({Vector3f(0, -0.5f, 0), Vector3f(200, 0, 200)});
        // Walls across x every 25 cells, open alternately near z 0 and near z 200.
        for (int i = 1; i < 8; ++i)
        {
            const float x = 25.0f * i;
            const bool gapNorth = (i % 2) != 0;
            d.blocking.push_back({Vector3f(x, -1, gapNorth ? 0.0f : 8.0f), Vector3f(x + 1, 3, gapNorth ? 192.0f : 200.0f)});
        }
        d.agentRadius = 0;
        d.cellSize = 1;
        d.cellsPerTile = 2;
        const std::vector<uint8_t> blob = NavMeshBaking::BakeNavMesh(d);
        mesh = CreateTiledMesh();
        query = CreateNavQuery();
        if (ResultFailed(mesh->LoadTileSet(blob.data(), blob.size())) ||
            ResultFailed(dtNavQuery::Init(query, mesh, kMaxSearchNodes)))
            valid = false;
        // Every cell of a grid costs the same, so many routes tie and the two open lists would
        // break the ties differently. Costs that differ from polygon to polygon make the best path
        // one path.
        for (int i = 0; i < mesh->tileCapacity; ++i)
        {
            dtTileSlot* slot = mesh->TileSlotAt(i);
            for (int p = 0; slot->header != nullptr && p < slot->header->polygonCount; ++p)
                slot->polygons[p].areaType = static_cast<uint8_t>((HashPolyHandle(mesh->HandleBaseOf(slot) | p) >> 7) % kAreaCount);
        }
        for (int area = 0; area < kAreaCount; ++area)
        {
            // Irregular steps, so that different mixes of areas rarely sum to one cost.
            const float golden = 0.6180339f * static_cast<float>(area + 1);
            filter.areaCost[area] = 1.0f + 0.5f * (golden - static_cast<float>(static_cast<int>(golden)));
        }
        // Near the corners, off the diagonals, so that mirror-image routes do not tie.
        routes = {{Vector3f(0.5f, 0, 0.5f), Vector3f(199.5f, 0, 187.3f)}, {Vector3f(0.7f, 0, 199.2f), Vector3f(199.5f, 0, 12.6f)}};
    }
    ~BenchmarkMesh()
    {
        DestroyNavQuery(query);
        DestroyTiledMesh(mesh);
    }
    dtPolyHandle PolygonAt(const Vector3f& p) const
    {
        dtPolyHandle handle = 0;
        query->FindNearestPolygon(p, Vector3f(0.5f, 1, 0.5f), filter, &handle, nullptr);
        return handle;
    }

    dtTiledMesh* mesh = nullptr;
    dtNavQuery* query = nullptr;
    NavQueryFilter filter;
    std::vector<Route> routes;
    bool valid = true;
};

BenchmarkMesh& Mesh()
{
    static BenchmarkMesh mesh;
    return mesh;
}

struct SearchResult
{
    std::vector<dtPolyHandle> path;
    size_t nodes = 0;
};

SearchResult TiledQuerySearch(BenchmarkMesh& m, const Route& route)
{
    SearchResult result;
    result.path.resize(kMaxPath);
    dtNavQuery& q = *m.query;
    dtResult status = q.BeginPathSearch(m.PolygonAt(route.start), m.PolygonAt(route.end), route.start, route.end, m.filter);
    while (ResultInProgress(status))
        status = q.ContinuePathSearch(1 << 20, nullptr);
    result.nodes = static_cast<size_t>(q.nodePool->nodeCount);
    int count = 0;
    q.FinishPathSearch(result.path.data(), &count, kMaxPath);
    result.path.resize(static_cast<size_t>(count));
    return result;
}

// The plain search: the same expansion rule as the query's, on standard containers.
SearchResult PlainAStar(BenchmarkMesh& m, const Route& route)
{
    struct Record
    {
        Vector3f position;
        float cost = 0, total = 0;
        dtPolyHandle parent = 0;
        bool open = false, closed = false;
    };
    struct Entry
    {
        float total;
        uint32_t order; // earlier pushes first among equal totals
        dtPolyHandle handle;
        bool operator>(const Entry& o) const { return total > o.total || (total == o.total && order > o.order); }
    };
    const dtTiledMesh& mesh = *m.mesh;
    const dtNavQuery& q = *m.query;
    const dtPolyHandle startHandle = m.PolygonAt(route.start), endHandle = m.PolygonAt(route.end);
    const auto heuristic = [&](dtPolyHandle h) {
        Vector3f nearest;
        q.ProjectOntoPolygon(h, route.end, nearest);
        return Distance(route.end, nearest) * kHeuristicScale;
    };
    std::unordered_map<dtPolyHandle, Record> records;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    uint32_t order = 0;
    Record& start = records[startHandle];
    start.position = route.start;
    start.total = heuristic(startHandle);
    start.open = true;
    open.push({start.total, order++, startHandle});
    while (!open.empty())
    {
        const Entry top = open.top();
        open.pop();
        Record& best = records[top.handle];
        if (best.closed || top.total != best.total)
            continue;
        best.open = false;
        best.closed = true;
        if (top.handle == endHandle)
            break;
        const dtTileSlot* tile;
        const dtPolygon* polygon;
        mesh.ResolveHandleUnchecked(top.handle, &tile, &polygon);
        const Vector3f bestPosition = best.position;
        const float bestCost = best.cost;
        const dtPolyHandle bestParent = best.parent;
        for (uint32_t k = polygon->firstLinkIndex; k != kNoLink; k = tile->links[k].nextLink)
        {
            const dtPolyHandle next = tile->links[k].target;
            if (next == 0 || next == bestParent)
                continue;
            const dtTileSlot* nextTile;
            const dtPolygon* nextPolygon;
            mesh.ResolveHandleUnchecked(next, &nextTile, &nextPolygon);
            if (!NavQueryFilter::Accepts(m.filter, next, nextTile, nextPolygon))
                continue;
            const auto [found, fresh] = records.try_emplace(next);
            Record& record = found->second;
            if (fresh)
            {
                Vector3f left, right;
                dtNavQuery::PortalPoints(top.handle, polygon, tile, next, nextPolygon, nextTile, left, right);
                const Vector3f d = right - left;
                const float lengthSq = Dot(d, d);
                float t = lengthSq > 0.0001f ? Dot(bestPosition - left, d) / lengthSq : 0.0f;
                t = lengthSq > 0.0001f ? (t < 0.05f ? 0.05f : (t > 0.95f ? 0.95f : t)) : 0.0f;
                record.position = left + d * t;
            }
            float cost = bestCost + NavQueryFilter::TraversalCost(m.filter, bestPosition, record.position, polygon);
            float h = 0;
            if (next == endHandle)
                cost += NavQueryFilter::TraversalCost(m.filter, record.position, route.end, nextPolygon);
            else
                h = heuristic(next);
            const float total = cost + h;
            if ((record.open || record.closed) && total >= record.total)
                continue;
            record.parent = top.handle;
            record.cost = cost;
            record.total = total;
            record.closed = false;
            record.open = true;
            open.push({total, order++, next});
        }
    }
    SearchResult result;
    result.nodes = records.size();
    for (dtPolyHandle h = endHandle; h != 0; h = records[h].parent)
        result.path.insert(result.path.begin(), h);
    return result;
}

bool SameResults(BenchmarkMesh& m, benchmark::State& state)
{
    for (const Route& route : m.routes)
    {
        const SearchResult a = TiledQuerySearch(m, route), b = PlainAStar(m, route);
        if (a.path != b.path || a.nodes != b.nodes)
        {
            state.SkipWithError("the two searches disagree on the path or the node count");
            return false;
        }
    }
    return true;
}

template <SearchResult (*Search)(BenchmarkMesh&, const Route&)>
void RunSearches(benchmark::State& state)
{
    BenchmarkMesh& m = Mesh();
    if (!m.valid)
    {
        state.SkipWithError("the mesh did not load");
        return;
    }
    if (!SameResults(m, state))
        return;
    size_t nodes = 0, polygons = 0;
    for (auto _ : state)
    {
        for (const Route& route : m.routes)
        {
            const SearchResult result = Search(m, route);
            nodes = result.nodes;
            polygons = result.path.size();
            benchmark::DoNotOptimize(result.path.data());
        }
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["pathPolygons"] = static_cast<double>(polygons);
}

void BM_PathSearchTiledQuery(benchmark::State& state) { RunSearches<&TiledQuerySearch>(state); }
void BM_PathSearchPlainAStar(benchmark::State& state) { RunSearches<&PlainAStar>(state); }
BENCHMARK(BM_PathSearchPlainAStar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PathSearchTiledQuery)->Unit(benchmark::kMillisecond);
} // namespace
} // namespace Tarne

/*
 * Turns a position on the mesh into a short, distance-sorted list of nearby wall segments.
 * dtLocalWalls::Update drives the work: CollectLocalPolygons spreads outward from the start
 * polygon across portals within range, CollectWallSegments lists the edges of each polygon found,
 * and AddWall keeps the closest. Update passes a handle array, so it gets passable edges too and
 * filters them itself. The polygon search clears the query's small node pool, so it must not run
 * while another search still needs those nodes.
 */
#include "Runtime/NavMesh/LocalWalls.h"

#include "Runtime/NavMesh/NavGeometry.h"

#include <algorithm>
#include <cfloat>

namespace Tarne
{
namespace
{
constexpr int kLocalWorkList = 48;
constexpr int kMaxLocalPolygons = 16;
constexpr int kMaxSegmentsPerPolygon = 18;

// An outline's extent on the ground plane.
struct FlatBounds
{
    float minX, minZ, maxX, maxZ;
    // Strict comparisons make boxes that merely touch count as apart: a maxX of 2 against a minX
    // of 2 is no overlap.
    bool Overlaps(const FlatBounds& o) const { return minX < o.maxX && o.minX < maxX && minZ < o.maxZ && o.minZ < maxZ; }
};

FlatBounds FlatBoundsOf(const Vector3f* vertices, int count)
{
    // count must be at least 1, because the first vertex seeds the bounds.
    FlatBounds b{vertices[0].x, vertices[0].z, vertices[0].x, vertices[0].z};
    for (int i = 1; i < count; ++i)
    {
        b.minX = std::min(b.minX, vertices[i].x);
        b.maxX = std::max(b.maxX, vertices[i].x);
        b.minZ = std::min(b.minZ, vertices[i].z);
        b.maxZ = std::max(b.maxZ, vertices[i].z);
    }
    return b;
}
} // namespace

// Walks breadth-first, taking neighbours whose shared portal comes within radius of centre in xz
// and whose outline does not overlap a polygon already recorded, so a floor lying over another is
// left out. outHandles doubles as the list the overlap test reads. Once it is full,
// kResultBufferFull is set but the walk goes on.
dtResult dtNavQuery::CollectLocalPolygons(dtPolyHandle startHandle, const Vector3f& centre, float radius,
                                          const NavQueryFilter& filter, dtPolyHandle* outHandles,
                                          dtPolyHandle* outParents, int* outCount, int maxResults)
{
    *outCount = 0;
    if (startHandle == 0 || !mesh->IsHandleValid(startHandle))
        return kResultFailed | kResultBadArgument;
    // Nodes left closed by an earlier search would make their polygons look visited here.
    smallNodePool->Clear();
    dtSearchNode* start = smallNodePool->Acquire(startHandle);
    if (start == nullptr)
        return kResultFailed | kResultNodePoolFull;
    start->flags = kNodeClosed;
    // head and tail only move forward, so at most 48 polygons, the start included, are expanded in
    // a call. Later ones can still be recorded, but the walk does not continue from them.
    dtSearchNode* work[kLocalWorkList];
    int head = 0, tail = 0;
    work[tail++] = start;
    int n = 0;
    dtResult status = kResultSucceeded;
    if (maxResults > 0)
    {
        outHandles[0] = startHandle;
        if (outParents != nullptr)
            outParents[0] = 0;
        n = 1;
    }
    else
    {
        status |= kResultBufferFull;
    }
    const float radiusSq = radius * radius;
    // The outlines of the first polygons found, which every later candidate is tested against.
    constexpr int kKeptOutlines = 16;
    Vector3f keptVertices[kKeptOutlines][kMaxPolygonVertices];
    int keptCount[kKeptOutlines];
    FlatBounds keptBounds[kKeptOutlines];
    int kept = 0;
    // Fills the cache in order up to i, so a kept outline is built once and reused for later
    // candidates. i must be below n, as the handles come from outHandles. From the 17th polygon
    // on, the outline goes into scratch, and the returned pointer lasts only as long as that
    // buffer.
    const auto outlineOf = [&](int i, Vector3f* scratch, int& outCount, FlatBounds& outBounds) -> const Vector3f* {
        while (kept <= i && kept < kKeptOutlines)
        {
            const dtTileSlot* kTile;
            const dtPolygon* kPolygon;
            mesh->ResolveHandleUnchecked(outHandles[kept], &kTile, &kPolygon);
            keptCount[kept] = PolygonVertices(kTile, kPolygon, keptVertices[kept]);
            keptBounds[kept] = FlatBoundsOf(keptVertices[kept], keptCount[kept]);
            ++kept;
        }
        if (i < kKeptOutlines)
        {
            outCount = keptCount[i];
            outBounds = keptBounds[i];
            return keptVertices[i];
        }
        const dtTileSlot* kTile;
        const dtPolygon* kPolygon;
        mesh->ResolveHandleUnchecked(outHandles[i], &kTile, &kPolygon);
        outCount = PolygonVertices(kTile, kPolygon, scratch);
        outBounds = FlatBoundsOf(scratch, outCount);
        return scratch;
    };
    while (head < tail)
    {
        dtSearchNode* cur = work[head++];
        const dtTileSlot* curTile;
        const dtPolygon* curPolygon;
        mesh->ResolveHandleUnchecked(cur->handle, &curTile, &curPolygon);
        for (uint32_t k = curPolygon->firstLinkIndex; k != kNoLink; k = curTile->links[k].nextLink)
        {
            const dtPolyHandle m = curTile->links[k].target;
            if (m == 0)
                continue;
            dtSearchNode* node = smallNodePool->Acquire(m);
            if (node == nullptr || (node->flags & kNodeClosed) != 0)
                continue;
            const dtTileSlot* mTile;
            const dtPolygon* mPolygon;
            mesh->ResolveHandleUnchecked(m, &mTile, &mPolygon);
            if (mPolygon->IsOffMesh() || !NavQueryFilter::PassesFlags(filter, mPolygon))
                continue;
            Vector3f left, right;
            if (ResultFailed(PortalPoints(cur->handle, curPolygon, curTile, m, mPolygon, mTile, left, right)))
                continue;
            float t = 0.0f;
            // Both sides are squared: radius 3 and a portal 4 away compare 16 > 9. A polygon
            // skipped here is not closed, so it can still be reached through another portal.
            if (PointSegmentDistSq2D(centre, left, right, t) > radiusSq)
                continue;
            // Closing comes before the overlap test, so a polygon rejected for overlap isn't tried
            // again from another neighbour.
            node->flags = kNodeClosed;
            node->SetParentIndex(smallNodePool->IndexOf(cur) + 1);

            Vector3f mVertices[kMaxPolygonVertices];
            const int mCount = PolygonVertices(mTile, mPolygon, mVertices);
            const FlatBounds mBounds = FlatBoundsOf(mVertices, mCount);
            bool overlaps = false;
            for (int i = 0; i < n && !overlaps; ++i)
            {
                Vector3f scratch[kMaxPolygonVertices];
                int kCount = 0;
                FlatBounds kBounds;
                const Vector3f* kVertices = outlineOf(i, scratch, kCount, kBounds);
                // Outlines whose boxes at most touch are split by an axis-aligned line, so an edge
                // of one of them separates them too: the full test could only say no.
                if (!kBounds.Overlaps(mBounds))
                    continue;
                bool linked = false;
                // A recorded polygon that cur links to directly is exempt from the overlap test.
                for (uint32_t q = curPolygon->firstLinkIndex; q != kNoLink; q = curTile->links[q].nextLink)
                {
                    if (curTile->links[q].target == outHandles[i])
                    {
                        linked = true;
                        break;
                    }
                }
                if (linked)
                    continue;
                overlaps = ConvexPolysOverlap2D(mVertices, mCount, kVertices, kCount);
            }
            if (overlaps)
                continue;
            if (n < maxResults)
            {
                outHandles[n] = m;
                if (outParents != nullptr)
                    outParents[n] = cur->handle;
                ++n;
            }
            else
            {
                status |= kResultBufferFull;
            }
            if (tail < kLocalWorkList)
                work[tail++] = node;
        }
    }
    *outCount = n;
    return status;
}

// Goes in before the first interval that starts at or after the new one's max. With 100..200 held,
// adding 0..100 finds 100 < 100 false and lands in front; adding 200..255 lands behind.
void InsertPortalInterval(dtPortalInterval* intervals, int& count, int min, int max, dtPolyHandle handle)
{
    if (count + 1 > kMaxPortalIntervals)
        return;
    int at = 0;
    while (at < count && intervals[at].min < max)
        ++at;
    for (int k = count; k > at; --k)
        intervals[k] = intervals[k - 1];
    intervals[at] = dtPortalInterval{handle, static_cast<int16_t>(min), static_cast<int16_t>(max)};
    ++count;
}

// Writes six floats per segment. With outHandles null only walls come out; otherwise passable
// edges are written too, with the neighbour's handle. Handle 0 marks a stretch with no neighbour,
// or a portal stretch whose neighbour the filter refuses, while a refused neighbour in the same
// tile keeps its handle. A full buffer drops further segments, and outCount still tells how many
// were written.
dtResult dtNavQuery::CollectWallSegments(dtPolyHandle handle, const NavQueryFilter& filter, float* outSegments,
                                         dtPolyHandle* outHandles, int* outCount, int maxSegments) const
{
    *outCount = 0;
    const dtTileSlot* tile;
    const dtPolygon* polygon;
    if (ResultFailed(mesh->ResolveHandle(handle, &tile, &polygon)))
        return kResultFailed | kResultBadArgument;
    int n = 0;
    dtResult status = kResultSucceeded;
    const auto append = [&](const Vector3f& p, const Vector3f& q, dtPolyHandle neighbour) {
        if (n >= maxSegments)
        {
            status |= kResultBufferFull;
            return;
        }
        float* s = outSegments + 6 * n;
        s[0] = p.x, s[1] = p.y, s[2] = p.z, s[3] = q.x, s[4] = q.y, s[5] = q.z;
        if (outHandles != nullptr)
            outHandles[n] = neighbour;
        ++n;
    };
    const int count = polygon->vertexCount;
    // j trails i, so edge j runs from vertex j to the next one. The closing edge, from the last
    // vertex to vertex 0, comes first.
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        const Vector3f a = VertexOf(tile, polygon, j);
        const Vector3f b = VertexOf(tile, polygon, i);
        const auto along = [&](int step) { return Lerp(a, b, static_cast<float>(step) / 255.0f); };
        if ((polygon->neighbours[j] & kPortalEdge) != 0)
        {
            dtPortalInterval intervals[kMaxPortalIntervals];
            int intervalCount = 0;
            for (uint32_t k = polygon->firstLinkIndex; k != kNoLink; k = tile->links[k].nextLink)
            {
                const dtPolyLink& link = tile->links[k];
                if (link.edgeIndex != j || link.target == 0)
                    continue;
                const dtTileSlot* nTile;
                const dtPolygon* nPolygon;
                mesh->ResolveHandleUnchecked(link.target, &nTile, &nPolygon);
                if (NavQueryFilter::Accepts(filter, link.target, nTile, nPolygon))
                    InsertPortalInterval(intervals, intervalCount, link.portalMin, link.portalMax, link.target);
            }
            // The two end markers let the loop see gaps at either end of the edge. With one
            // neighbour over 100..200 the list is (-1,0), (100,200), (255,256), which yields walls
            // 0..100 and 200..255. With no neighbour the whole edge 0..255 is one wall.
            InsertPortalInterval(intervals, intervalCount, -1, 0, 0);
            InsertPortalInterval(intervals, intervalCount, 255, 256, 0);
            for (int k = 1; k < intervalCount; ++k)
            {
                if (outHandles != nullptr && intervals[k].handle != 0)
                    append(along(intervals[k].min), along(intervals[k].max), intervals[k].handle);
                if (intervals[k - 1].max != intervals[k].min)
                    append(along(intervals[k - 1].max), along(intervals[k].min), 0);
            }
            continue;
        }
        dtPolyHandle neighbour = 0;
        // Stored neighbours count from 1, with 0 for none: a value of 5 means polygon index 4 in
        // the same tile.
        if (polygon->neighbours[j] != 0)
            neighbour = mesh->HandleBaseOf(tile) | static_cast<dtPolyHandle>(polygon->neighbours[j] - 1);
        // Without a handle array the caller can't tell passable edges from walls, so they are
        // skipped here.
        if (outHandles == nullptr && neighbour != 0)
        {
            const dtTileSlot* nTile;
            const dtPolygon* nPolygon;
            mesh->ResolveHandleUnchecked(neighbour, &nTile, &nPolygon);
            if (NavQueryFilter::Accepts(filter, neighbour, nTile, nPolygon))
                continue;
            neighbour = 0;
        }
        append(a, b, neighbour);
    }
    *outCount = n;
    return status;
}

void dtLocalWalls::Reset()
{
    segmentCount = 0;
    centre = Vector3f(FLT_MAX, FLT_MAX, FLT_MAX);
}

// Rebuilds the list from nothing. The status of both queries is ignored: a failure leaves its
// count at 0, so no walls are added, and a full buffer leaves the entries that did fit.
void dtLocalWalls::Update(dtPolyHandle handle, const Vector3f& position, float range, dtNavQuery* query,
                          const NavQueryFilter& filter)
{
    if (handle == 0)
    {
        Reset();
        return;
    }
    centre = position;
    dtPolyHandle polygons[kMaxLocalPolygons];
    int polygonCount = 0;
    query->CollectLocalPolygons(handle, position, range, filter, polygons, nullptr, &polygonCount, kMaxLocalPolygons);
    segmentCount = 0;
    const float rangeSq = range * range;
    for (int p = 0; p < polygonCount; ++p)
    {
        float segments[kMaxSegmentsPerPolygon * 6];
        dtPolyHandle handles[kMaxSegmentsPerPolygon];
        int count = 0;
        query->CollectWallSegments(polygons[p], filter, segments, handles, &count, kMaxSegmentsPerPolygon);
        for (int k = 0; k < count; ++k)
        {
            if (handles[k] != 0)
            {
                const dtTileSlot* tile;
                const dtPolygon* polygon;
                query->mesh->ResolveHandleUnchecked(handles[k], &tile, &polygon);
                // A neighbour the agent may enter is no wall; refused ones go on to the distance
                // test.
                if (NavQueryFilter::Accepts(filter, handles[k], tile, polygon))
                    continue;
            }
            const float* s = segments + 6 * k;
            float t = 0.0f;
            const float d = PointSegmentDistSq2D(position, Vector3f(s[0], s[1], s[2]), Vector3f(s[3], s[4], s[5]), t);
            if (d > rangeSq)
                continue;
            AddWall(d, s, handles[k] == 0 ? 1 : 0);
        }
    }
}

// Inserts in order of distance. With 1, 4 and 9 held, adding 5 stops at index 2, moves 9 to index
// 3 and takes its place. A wall as far as the last entry goes behind it, or is dropped when the
// list is full.
void dtLocalWalls::AddWall(float distanceSq, const float* segment, uint8_t solid)
{
    int at;
    if (segmentCount == 0)
    {
        at = 0;
    }
    else if (segments[segmentCount - 1].distanceSq <= distanceSq)
    {
        if (segmentCount >= kMaxLocalWalls)
            return;
        at = segmentCount;
    }
    else
    {
        at = 0;
        while (at < segmentCount && segments[at].distanceSq < distanceSq)
            ++at;
        // In a full list the shift starts at the last slot, so the farthest wall is overwritten
        // and nothing lands past the array.
        const int last = segmentCount < kMaxLocalWalls ? segmentCount : kMaxLocalWalls - 1;
        for (int k = last; k > at; --k)
            segments[k] = segments[k - 1];
    }
    dtWallSegment& s = segments[at];
    s.start = Vector3f(segment[0], segment[1], segment[2]);
    s.end = Vector3f(segment[3], segment[4], segment[5]);
    s.distanceSq = distanceSq;
    s.solid = solid;
    if (segmentCount < kMaxLocalWalls)
        ++segmentCount;
}
} // namespace Tarne

// Moving along the surface without a path search: a bounded breadth-first slide towards a target,
// and two walks of a segment from polygon to polygon in the horizontal plane.

#include "Runtime/NavMesh/NavGeometry.h"
#include "Runtime/NavMesh/NavQuery.h"

#include <cfloat>
#include <cstring>

namespace Tarne
{
namespace
{
// Bounds the search to 48 waiting polygons. A neighbour found while the queue is full is passed
// over, so a wide search returns the best point found so far.
constexpr int kMoveQueueSize = 48;
constexpr int kMaxEdgeNeighbours = 8;

// The limits of the part of edge a-b that a border link covers, along the border's slab axis.
bool CrossesCoveredPart(const dtPolyLink& link, const Vector3f& a, const Vector3f& b, const Vector3f& crossing)
{
    // portalMin and portalMax are fractions of the edge in 255ths, counted from a to b: limits 51
    // and 204 cover the part from 0.2 to 0.8 of the edge.
    constexpr float kInv255 = 1.0f / 255.0f;
    const Vector3f lo = a + (b - a) * (link.portalMin * kInv255);
    const Vector3f hi = a + (b - a) * (link.portalMax * kInv255);
    int axis;
    // Edges on sides 0 and 4 run along z, those on 2 and 6 along x. A diagonal side has no such
    // axis and counts as not crossed.
    if (link.side == 0 || link.side == 4)
        axis = 2;
    else if (link.side == 2 || link.side == 6)
        axis = 0;
    else
        return false;
    // The edge may run either way along the axis, so the two limits are ordered before the
    // comparison. Both ends count as covered.
    const float smin = lo[axis] < hi[axis] ? lo[axis] : hi[axis];
    const float smax = lo[axis] < hi[axis] ? hi[axis] : lo[axis];
    return crossing[axis] >= smin && crossing[axis] <= smax;
}
} // namespace

// Spreads out breadth-first from the start polygon. It ends early at a polygon that holds the
// target; otherwise the answer is the point nearest the target on the edges of the polygons
// visited. outVisited receives the chain of polygons from the start to the one that gave the
// answer, and needs room for maxVisited handles.
dtResult dtNavQuery::MoveOnSurface(dtPolyHandle startHandle, const Vector3f& startPosition,
                                   const Vector3f& targetPosition, const NavQueryFilter& filter, Vector3f& outPosition,
                                   dtPolyHandle* outVisited, int* outVisitedCount, int maxVisited)
{
    *outVisitedCount = 0;
    if (startHandle == 0 || !mesh->IsHandleValid(startHandle))
        return kResultFailed | kResultBadArgument;
    // The pool belongs to the query and is reused by each call. Without the Clear, polygons closed
    // by an earlier search would be skipped in this one.
    dtSearchNodePool& pool = *smallNodePool;
    pool.Clear();
    dtSearchNode* start = pool.Acquire(startHandle);
    start->cost = start->total = 0.0f;
    // Closed from the outset, so that no neighbour can queue the start polygon again.
    start->flags = kNodeClosed;

    // Only edges touching a circle around the midpoint of the move are crossed. A move of length 4
    // searches within 2.001 of its middle; the extra 0.001 keeps the circle from vanishing when
    // start and target coincide.
    const Vector3f searchCentre = startPosition + (targetPosition - startPosition) * 0.5f;
    const float radius = 0.5f * Distance(targetPosition, startPosition) + 0.001f;
    const float searchRadiusSq = radius * radius;

    dtSearchNode* queue[kMoveQueueSize];
    int queued = 0;
    queue[queued++] = start;
    dtSearchNode* bestNode = nullptr;
    Vector3f bestPosition = startPosition;
    float bestDistSq = FLT_MAX;

    while (queued > 0)
    {
        dtSearchNode* cur = queue[0];
        // Taking from the front keeps the order breadth-first; the shift moves at most 47
        // pointers.
        std::memmove(queue, queue + 1, sizeof(queue[0]) * static_cast<size_t>(queued - 1));
        --queued;

        const dtTileSlot* tile;
        const dtPolygon* polygon;
        mesh->ResolveHandleUnchecked(cur->handle, &tile, &polygon);
        Vector3f vertices[kMaxPolygonVertices];
        const int count = PolygonVertices(tile, polygon, vertices);
        // The target is returned exactly as given, height included. It is not projected onto the
        // polygon, so a caller that needs the surface height must look it up.
        if (PointInConvexPoly(targetPosition, vertices, count))
        {
            bestNode = cur;
            bestPosition = targetPosition;
            break;
        }
        // Edge j runs from vertex j to vertex i, the one after it. Starting j at the last vertex
        // handles the closing edge without a modulo.
        for (int i = 0, j = count - 1; i < count; j = i++)
        {
            dtPolyHandle neighbours[kMaxEdgeNeighbours];
            int neighbourCount = 0;
            if ((polygon->neighbours[j] & kPortalEdge) != 0)
            {
                // A border edge may touch several polygons of other tiles, so its neighbours come
                // from the link chain, which mixes all edges of the polygon and has to be filtered
                // by edgeIndex.
                for (uint32_t k = polygon->firstLinkIndex; k != kNoLink && neighbourCount < kMaxEdgeNeighbours;
                     k = tile->links[k].nextLink)
                {
                    const dtPolyLink& link = tile->links[k];
                    if (link.edgeIndex != j || link.target == 0)
                        continue;
                    const dtTileSlot* neighbourTile;
                    const dtPolygon* neighbourPolygon;
                    mesh->ResolveHandleUnchecked(link.target, &neighbourTile, &neighbourPolygon);
                    if (NavQueryFilter::Accepts(filter, link.target, neighbourTile, neighbourPolygon))
                        neighbours[neighbourCount++] = link.target;
                }
            }
            else if (polygon->neighbours[j] != 0)
            {
                // Neighbours within the tile are stored one up, leaving 0 for an edge without one:
                // a stored 5 means polygon 4 of this tile.
                const uint32_t index = polygon->neighbours[j] - 1u;
                const dtPolyHandle handle = mesh->HandleBaseOf(tile) | index;
                if (NavQueryFilter::Accepts(filter, handle, tile, &tile->polygons[index]))
                    neighbours[neighbourCount++] = handle;
            }

            float t;
            // Every edge is measured, passable or not, so there is an answer even when the search
            // stops short of the target. On equal distances the strict comparison keeps the
            // polygon visited first.
            const float d = PointSegmentDistSq2D(targetPosition, vertices[j], vertices[i], t);
            if (d < bestDistSq)
            {
                bestDistSq = d;
                bestPosition = Lerp(vertices[j], vertices[i], t);
                bestNode = cur;
            }
            for (int n = 0; n < neighbourCount; ++n)
            {
                dtSearchNode* node = pool.Acquire(neighbours[n]);
                // An exhausted pool gives no node and that neighbour is dropped. A closed node has
                // already been queued.
                if (node == nullptr || (node->flags & kNodeClosed) != 0)
                    continue;
                // This call overwrites t, so it has to come after bestPosition has been
                // interpolated from it.
                if (PointSegmentDistSq2D(searchCentre, vertices[j], vertices[i], t) > searchRadiusSq)
                    continue;
                // The node is left open here, so another edge may still queue the same polygon
                // once there is room.
                if (queued >= kMoveQueueSize)
                    continue;
                node->SetParentIndex(pool.IndexOf(cur) + 1);
                // Closing at queueing time, not on removal, keeps a polygon that is reached over
                // two edges from entering the queue twice.
                node->flags |= kNodeClosed;
                queue[queued++] = node;
            }
        }
    }

    outPosition = bestPosition;
    // A negative result means the chain did not fit. The move still succeeds, with the count set
    // to maxVisited and kResultBufferFull added to the status.
    const int written = pool.WriteChainFromStart(bestNode, outVisited, maxVisited);
    *outVisitedCount = written < 0 ? maxVisited : written;
    return written < 0 ? kResultSucceeded | kResultBufferFull : kResultSucceeded;
}

// Follows the segment through the polygons, each time leaving by the edge where it exits. outT is
// FLT_MAX if the end is reached, otherwise the fraction travelled: a 10 unit ray stopped after 4
// gives 0.4. outHitPosition is written only when an edge stops the ray. outPath must hold maxPath
// handles.
dtResult dtNavQuery::CastRay(dtPolyHandle startHandle, const Vector3f& startPosition, const Vector3f& endPosition,
                             const NavQueryFilter& filter, float& outT, Vector3f& outHitPosition,
                             Vector3f& outHitNormal, dtPolyHandle* outPath, int* outPathCount, int maxPath) const
{
    outT = 0.0f;
    if (outPathCount != nullptr)
        *outPathCount = 0;
    if (startHandle == 0 || !mesh->IsHandleValid(startHandle))
        return kResultFailed | kResultBadArgument;
    outHitNormal = Vector3f::zero;
    dtResult status = kResultSucceeded;
    int n = 0;
    // All exits after the handle check go through here, so that the path count and any
    // kResultBufferFull are reported however the walk ends.
    const auto done = [&]() {
        if (outPathCount != nullptr)
            *outPathCount = n;
        return status;
    };
    // A sound mesh enters each polygon once per cast; damaged links could cycle, so the walk
    // stops after as many steps as the mesh has polygons.
    int64_t steps = mesh->polygonTotal;
    for (dtPolyHandle cur = startHandle; cur != 0 && steps-- >= 0;)
    {
        const dtTileSlot* tile;
        const dtPolygon* polygon;
        mesh->ResolveHandleUnchecked(cur, &tile, &polygon);
        Vector3f vertices[kMaxPolygonVertices];
        const int count = PolygonVertices(tile, polygon, vertices);
        float tmin, tmax;
        int entryEdge, exitEdge;
        const bool met = ClipSegmentByPolygon2D(startPosition, endPosition, vertices, count, tmin, tmax, entryEdge,
                                                exitEdge);
        // The segment misses this polygon, so the walk ends with outT and the path as the earlier
        // polygons left them and the normal still zero.
        if (exitEdge != -1 && !met)
            return done();
        // outT may only grow, so a slightly smaller exit value from rounding near a shared corner
        // cannot move the ray backwards.
        if (tmax > outT)
            outT = tmax;
        // A full buffer cuts only the reported path short. The walk goes on, and outT and the hit
        // remain exact.
        if (n < maxPath)
            outPath[n++] = cur;
        else
            status |= kResultBufferFull;
        // Without an exit edge the segment ends inside this polygon: nothing was hit.
        if (exitEdge == -1)
        {
            outT = FLT_MAX;
            return done();
        }

        const Vector3f& a = vertices[exitEdge];
        const Vector3f& b = vertices[(exitEdge + 1) % count];
        dtPolyHandle next = 0;
        for (uint32_t k = polygon->firstLinkIndex; k != kNoLink; k = tile->links[k].nextLink)
        {
            const dtPolyLink& link = tile->links[k];
            if (link.edgeIndex != exitEdge)
                continue;
            const dtTileSlot* nextTile;
            const dtPolygon* nextPolygon;
            mesh->ResolveHandleUnchecked(link.target, &nextTile, &nextPolygon);
            // Off-mesh links are not walked by a ray, and a polygon whose flags the filter rejects
            // is passed over, so its edge stops the ray like a wall.
            if (nextPolygon->IsOffMesh() || !NavQueryFilter::PassesFlags(filter, nextPolygon))
                continue;
            // Links inside the tile and links with limits 0 to 255 cover the whole edge. For a
            // partial one the crossing point has to lie in the covered part, since the rest of the
            // edge may lead to another polygon or to none.
            if (link.side == kInsideTileSide || (link.portalMin == 0 && link.portalMax == 255) ||
                CrossesCoveredPart(link, a, b, startPosition + (endPosition - startPosition) * tmax))
            {
                next = link.target;
                break;
            }
        }
        if (next != 0)
        {
            cur = next;
            continue;
        }
        // No link could be crossed, so this edge is the hit. The normal is the edge turned by a
        // right angle in the horizontal plane: dx 3 and dz 4 give (0.8, 0, -0.6).
        const float dx = b.x - a.x;
        const float dz = b.z - a.z;
        const float length = NavSqrt(dx * dx + dz * dz);
        outHitNormal = length > 0.0f ? Vector3f(dz / length, 0.0f, -dx / length) : Vector3f::zero;
        outHitPosition = startPosition + (endPosition - startPosition) * outT;
        if (length > 0.0f)
        {
            // The hit height comes from the edge, not from the ray. s is the distance along the
            // edge: at s = 1 on an edge of length 4 rising from 2 to 6, y becomes 3.
            const float s = ((outHitPosition.x - a.x) * dx + (outHitPosition.z - a.z) * dz) / length;
            outHitPosition.y = a.y + (b.y - a.y) * s / length;
        }
        return done();
    }
    return done();
}

// Walks like CastRay but adds up the cost by area and judges each polygon with the filter on
// entry. Blocked and unblocked rays both return success; outT is 1 with a zero normal when the end
// was reached. outBlockingFlags holds the flags of a polygon that was refused, and stays 0 if the
// ray ran off an edge without a link.
dtResult dtNavQuery::TraceRay(dtPolyHandle startHandle, const Vector3f& startPosition, const Vector3f& endPosition,
                              const NavQueryFilter& filter, float& outT, Vector3f& outHitNormal,
                              uint32_t& outBlockingFlags, float& outCost) const
{
    if (startHandle == 0 || !mesh->IsHandleValid(startHandle))
        return kResultFailed | kResultBadArgument;
    // A script's ray may carry any floats: a non-finite end would walk as if unobstructed.
    if (!IsFinite(startPosition) || !IsFinite(endPosition))
        return kResultFailed | kResultBadArgument;
    outT = 0.0f;
    outCost = 0.0f;
    outBlockingFlags = 0;
    const float dx = endPosition.x - startPosition.x;
    const float dz = endPosition.z - startPosition.z;
    const float lengthSq = dx * dx + dz * dz;
    const float length = NavSqrt(lengthSq);
    // The normal is stored unscaled at each crossing and brought to unit length only when the walk
    // ends there, which saves a square root per polygon.
    const auto normalise = [&]() {
        const float l = NavSqrt(Dot(outHitNormal, outHitNormal));
        if (l > 0.0f)
            outHitNormal = outHitNormal / l;
    };
    // Bounded as CastRay is.
    int64_t steps = mesh->polygonTotal;
    for (dtPolyHandle cur = startHandle;; --steps)
    {
        if (cur == 0 || steps < 0)
        {
            normalise();
            return kResultSucceeded;
        }
        const dtTileSlot* tile;
        const dtPolygon* polygon;
        mesh->ResolveHandleUnchecked(cur, &tile, &polygon);
        // Tested after the step into the polygon, so outT and the normal still describe the edge
        // through which the ray reached it.
        if (!NavQueryFilter::Accepts(filter, cur, tile, polygon))
        {
            outBlockingFlags = polygon->flags;
            normalise();
            return kResultSucceeded;
        }
        const float tEnter = outT;
        float tExit = 1.0f;
        dtPolyHandle next = 0;
        const int count = polygon->vertexCount;
        // side is positive or negative depending on which side of the ray a vertex lies. along is
        // its projection on the ray, scaled so that dividing by lengthSq gives t. For a ray from
        // (0, 0) to (4, 0) in x and z, the vertex (2, 1) has side 4 and along 8, and 8 / 16 = 0.5.
        const auto side = [&](const Vector3f& v) { return dx * (v.z - startPosition.z) - dz * (v.x - startPosition.x); };
        const auto along = [&](const Vector3f& v) { return (v.x - startPosition.x) * dx + (v.z - startPosition.z) * dz; };
        // Each vertex is read and sided once: the edge's end becomes the next edge's start.
        Vector3f vj = count > 0 ? VertexOf(tile, polygon, count - 1) : Vector3f::zero, vi;
        float sj = side(vj), si = 0.0f;
        for (int i = 0, j = count - 1; i < count; j = i++, vj = vi, sj = si)
        {
            vi = VertexOf(tile, polygon, i);
            si = side(vi);
            // Only edges going from the positive to the negative side are exits; entry edges go
            // the other way. When the ray passes through a vertex, the edge ending there and the
            // edge starting there can both qualify.
            const bool exits = (sj > 0.0001f && si <= 0.0f) || (sj >= 0.0f && sj <= 0.0001f && si < -0.0001f);
            if (!exits)
                continue;
            // An exit has sj above si, so the divisor is positive. A ray without horizontal length
            // gives 0 for every side, finds no exit and never gets here. With sj 4, si -4 and both
            // projections 8 on a ray of length 4, t is 64 / 128 = 0.5.
            const float t = (along(vi) * sj - along(vj) * si) / ((sj - si) * lengthSq);
            // The nearest exit wins. At a tie, as at a shared vertex, a later edge replaces the
            // first only if that one had no link.
            if (t < tExit || (t == tExit && next == 0))
            {
                tExit = t;
                next = 0;
                for (uint32_t k = polygon->firstLinkIndex; k != kNoLink; k = tile->links[k].nextLink)
                {
                    if (tile->links[k].edgeIndex == j)
                    {
                        next = tile->links[k].target;
                        break;
                    }
                }
                outHitNormal = Vector3f(vi.z - vj.z, 0.0f, vj.x - vi.x);
            }
        }
        // Only the stretch inside this polygon is charged: length 10, from 0.2 to 0.5, at area
        // cost 2 adds 6.
        outCost += length * (tExit - tEnter) * filter.areaCost[polygon->Area()];
        // The tolerance treats an end lying on an edge as reached, instead of reporting a hit
        // there.
        if (tExit > 0.9999f)
        {
            outT = 1.0f;
            outHitNormal = Vector3f::zero;
            return kResultSucceeded;
        }
        // A start slightly outside its polygon can give a negative crossing, which counts as no
        // progress.
        outT = tExit > 0.0f ? tExit : 0.0f;
        cur = next;
    }
}
} // namespace Tarne

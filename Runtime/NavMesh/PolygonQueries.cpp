// Relating a point to polygons: the nearest point of a polygon with the surface height there, the
// height over a point, the nearest polygon in a box, the polygons in a box, and portals.

#include "Runtime/NavMesh/HeightMeshQuery.h"
#include "Runtime/NavMesh/NavGeometry.h"
#include "Runtime/NavMesh/NavQuery.h"

#include <cfloat>
#include <climits>
#include <algorithm>
#include <cstdint>
#include <cmath>

namespace Tarne
{
namespace
{
// Sizes two arrays on the stack in FindNearestPolygon, and a list of exactly this length is taken
// as possibly cut short.
constexpr int kMaxNearestCandidates = 128;
// Metres (x plus z half extents) below which a full candidate list is not narrowed further.
constexpr float kMinNarrowedExtent = 0.01f;
// Room for the tiles stacked at one x, y position.
constexpr int kMaxTilesPerColumn = 32;

// The nearest point of the polygon's outline when point lies outside it in xz (y interpolated).
bool NearestOutlinePoint(const dtTileSlot* tile, const dtPolygon* polygon, const Vector3f& point, Vector3f& out)
{
    Vector3f vertices[kMaxPolygonVertices];
    float edgeDistSq[kMaxPolygonVertices];
    float edgeT[kMaxPolygonVertices];
    const int count = PolygonVertices(tile, polygon, vertices);
    // The inside test also fills the distance and position along each edge. When the point is
    // inside, out is left untouched, so callers set it to the point beforehand.
    if (PointInPolyEdgeDists(point, vertices, count, edgeDistSq, edgeT))
        return false;
    int nearest = 0;
    for (int i = 1; i < count; ++i)
    {
        if (edgeDistSq[i] < edgeDistSq[nearest])
            nearest = i;
    }
    // Edge i runs from vertex i to the next one, and the remainder closes the loop: with 5
    // vertices, edge 4 joins vertices 4 and 0.
    out = Lerp(vertices[nearest], vertices[(nearest + 1) % count], edgeT[nearest]);
    return true;
}

bool Finite(const Vector3f& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

// Clamps the point to the outline first and only then asks for the height, because the height must
// belong to the clamped position. If no height is found, y stays as interpolated along the
// outline, or as given for a point inside.
dtResult dtNavQuery::ProjectOntoPolygon(dtPolyHandle handle, const Vector3f& point, Vector3f& outPoint) const
{
    const dtTileSlot* tile;
    const dtPolygon* polygon;
    if (ResultFailed(mesh->ResolveHandle(handle, &tile, &polygon)))
        return kResultFailed | kResultBadArgument;
    // A link has no area, so the nearer of its two ends is the answer; the second end wins a tie.
    if (polygon->IsOffMesh())
    {
        const Vector3f start = VertexOf(tile, polygon, 0);
        const Vector3f end = VertexOf(tile, polygon, 1);
        outPoint = DistanceSq(point, start) < DistanceSq(point, end) ? start : end;
        return kResultSucceeded;
    }
    outPoint = point;
    NearestOutlinePoint(tile, polygon, point, outPoint);
    float height;
    if (SurfaceHeightAt(handle, outPoint, &height) == kResultSucceeded)
        outPoint.y = height;
    else if ((tile->header->tileFlags & kTileHasHeightMesh) != 0 &&
             FanHeightAt(tile, polygon, outPoint, &height) == kResultSucceeded)
        outPoint.y = height;
    return kResultSucceeded;
}

dtResult dtNavQuery::SurfaceHeightAt(dtPolyHandle handle, const Vector3f& point, float* outHeight) const
{
    const dtTileSlot* tile;
    const dtPolygon* polygon;
    if (ResultFailed(mesh->ResolveHandle(handle, &tile, &polygon)))
        return kResultFailed | kResultBadArgument;
    // The height is blended by the distances to both ends. With heights 2 and 6 and distances 1
    // and 3 it is 2 + 4 * 1 / 4 = 3.
    if (polygon->IsOffMesh())
    {
        const Vector3f a = VertexOf(tile, polygon, 0);
        const Vector3f b = VertexOf(tile, polygon, 1);
        const float da = Distance(point, a);
        const float db = Distance(point, b);
        // A zero-length link has no direction to interpolate along: the start's height.
        const float height = da + db > 0.0f ? a.y + (b.y - a.y) * da / (da + db) : a.y;
        if (outHeight != nullptr)
            *outHeight = height;
        return kResultSucceeded;
    }
    // When a height query is set its answer is final, even a failure; the mesh is not asked as
    // well.
    if (heightQuery != nullptr)
        return heightQuery->GetHeight(handle, point, outHeight);
    return mesh->PolyHeightAt(handle, point, outHeight);
}

dtResult dtNavQuery::FanHeightAt(const dtTileSlot* tile, const dtPolygon* polygon, const Vector3f& point,
                                 float* outHeight)
{
    if (outHeight == nullptr)
        return kResultFailed | kResultBadArgument;
    // Splits the polygon into a fan around vertex 0: 5 vertices give the triangles 0-1-2, 0-2-3
    // and 0-3-4. The first one that yields a height at the point decides.
    for (int i = 2; i < polygon->vertexCount; ++i)
    {
        if (TriangleHeightAt(point, VertexOf(tile, polygon, 0), VertexOf(tile, polygon, i - 1),
                             VertexOf(tile, polygon, i), *outHeight))
            return kResultSucceeded;
    }
    return kResultFailed;
}

// Unlike ProjectOntoPolygon this looks up no surface height: y comes from the outline, or from the
// point itself when it lies inside.
dtResult dtNavQuery::ClampToPolygonEdges(dtPolyHandle handle, const Vector3f& point, Vector3f& outPoint) const
{
    const dtTileSlot* tile;
    const dtPolygon* polygon;
    if (ResultFailed(mesh->ResolveHandle(handle, &tile, &polygon)))
        return kResultFailed | kResultBadArgument;
    outPoint = point;
    NearestOutlinePoint(tile, polygon, point, outPoint);
    return kResultSucceeded;
}

// Finding nothing is still a success, with a handle of 0 and outPoint not written, so callers must
// test the handle.
dtResult dtNavQuery::FindNearestPolygon(const Vector3f& centre, const Vector3f& halfExtents,
                                        const NavQueryFilter& filter, dtPolyHandle* outHandle, Vector3f* outPoint) const
{
    *outHandle = 0;
    dtPolyHandle candidates[kMaxNearestCandidates];
    int count = 0;
    const dtResult collected = CollectPolygonsInBox(centre, halfExtents, filter, candidates, &count, kMaxNearestCandidates);
    if (ResultFailed(collected))
        return collected;
    // A full list holds the box's first polygons, not its nearest: on a fine mesh the nearest may
    // be left out. Narrow the box around the centre while it stays full, keeping the last full list
    // when a narrower box finds nothing.
    Vector3f extents = halfExtents;
    while (count == kMaxNearestCandidates && extents.x + extents.z > kMinNarrowedExtent)
    {
        // Halves the box in x and z but keeps its height. Half extents of 2 and 2 sum to 4 and
        // fall below the limit after nine halvings at most.
        extents = Vector3f(0.5f * extents.x, extents.y, 0.5f * extents.z);
        dtPolyHandle narrower[kMaxNearestCandidates];
        int narrowerCount = 0;
        if (ResultFailed(CollectPolygonsInBox(centre, extents, filter, narrower, &narrowerCount, kMaxNearestCandidates)) ||
            narrowerCount == 0)
            break;
        std::copy(narrower, narrower + narrowerCount, candidates);
        count = narrowerCount;
    }
    dtPolyHandle nearest = 0;
    float best = FLT_MAX;
    for (int i = 0; i < count; ++i)
    {
        Vector3f p;
        ProjectOntoPolygon(candidates[i], centre, p);
        // The distance includes height, which tells floors above one another apart. On a tie the
        // polygon collected first stays.
        const float d = DistanceSq(centre, p);
        if (d < best)
        {
            best = d;
            nearest = candidates[i];
            if (outPoint != nullptr)
                *outPoint = p;
        }
    }
    *outHandle = nearest;
    return kResultSucceeded;
}

dtResult dtNavQuery::CollectPolygonsInBox(const Vector3f& centre, const Vector3f& halfExtents,
                                          const NavQueryFilter& filter, dtPolyHandle* outHandles, int* outCount,
                                          int maxHandles) const
{
    *outCount = 0;
    const Vector3f boxMin = centre - halfExtents;
    const Vector3f boxMax = centre + halfExtents;
    // A NaN or infinite corner has no tile coordinates, so it is refused before any are computed.
    if (!Finite(boxMin) || !Finite(boxMax))
        return kResultFailed | kResultBadArgument;
    if (mesh->tileCount == 0 || maxHandles <= 0)
        return kResultSucceeded;
    int minX, minY, maxX, maxY;
    mesh->TileCoordsOf(boxMin, minX, minY);
    mesh->TileCoordsOf(boxMax, maxX, maxY);
    // Only columns that hold tiles: a huge box walks the mesh, not the int range.
    minX = std::max(minX, mesh->minTileX);
    maxX = std::min(maxX, mesh->maxTileX);
    minY = std::max(minY, mesh->minTileY);
    maxY = std::min(maxY, mesh->maxTileY);
    int count = 0;
    // Appends the column's polygons; true once the output is full.
    const auto collectColumn = [&](int x, int y) {
        dtTileSlot* tiles[kMaxTilesPerColumn];
        const int tileCount = mesh->CollectTilesAt(x, y, tiles, kMaxTilesPerColumn);
        for (int t = 0; t < tileCount; ++t)
        {
            // Each tile writes behind the handles already collected and is given only the room
            // that is left.
            count += CollectTilePolygonsInBox(tiles[t], boxMin, boxMax, filter, outHandles + count, maxHandles - count);
            // A list that is filled exactly also counts as full, even if no further polygon was
            // waiting.
            if (count >= maxHandles)
                return true;
        }
        return false;
    };
    bool full = false;
    // Each side spans at most 2^32 columns, so the product could pass the 64-bit range: compare
    // a side with the limit before dividing by it.
    const int64_t width = int64_t{maxX} - minX + 1, height = int64_t{maxY} - minY + 1;
    // Decides between walking the grid and searching the slots. With 10 tiles the limit is 56: a
    // range of 7 by 8 columns is walked, since 8 <= 56 / 7, while 8 by 8 is not.
    const int64_t walkLimit = 4 * int64_t{mesh->tileCount} + 16;
    // This test must come first: an empty range can have a width of 0, which the next branch would
    // divide by.
    if (minX > maxX || minY > maxY)
        full = false; // no tile column in the box
    else if (width <= walkLimit && height <= walkLimit / width)
    {
        // 64-bit steps: a column at the int range's end has no successor.
        for (int64_t y = minY; y <= maxY && !full; ++y)
            for (int64_t x = minX; x <= maxX && !full; ++x)
                full = collectColumn(static_cast<int>(x), static_cast<int>(y));
    }
    else
    {
        // Tiles spread far apart (only damaged data does that): visit just the columns that hold
        // tiles, in the same row-by-row order, finding each next one among the slots.
        const auto nextColumn = [&](int64_t fromX, int64_t fromY, int64_t onlyRow, int64_t& outX, int64_t& outY) {
            // Scans all the slots for the lowest row, then the lowest column, that is still ahead.
            // With onlyRow at INT64_MIN any row from fromY on will do; otherwise only that row
            // counts, from fromX on.
            bool found = false;
            for (int i = 0; i < mesh->tileCapacity; ++i)
            {
                const dtTileHeader* header = mesh->TileSlotAt(i)->header;
                if (header == nullptr || header->tileX < minX || header->tileX > maxX || header->tileY > maxY)
                    continue;
                const int64_t tx = header->tileX, ty = header->tileY;
                if (onlyRow != INT64_MIN ? (ty != onlyRow || tx < fromX) : ty < fromY)
                    continue;
                // The outputs are compared only once something has been found, so what they held
                // before the call does not matter.
                if (!found || ty < outY || (ty == outY && tx < outX))
                {
                    outX = tx;
                    outY = ty;
                    found = true;
                }
            }
            return found;
        };
        int64_t x = 0, y = 0;
        // The outer loop finds the next row that holds a tile, the inner one its columns. Tiles at
        // (5,0), (0,0) and (2,9) are visited as (0,0), (5,0), (2,9), and rows 1 to 8 cost nothing.
        // Stepping past the column just found keeps stacked tiles from being collected twice.
        for (int64_t row = minY; !full && nextColumn(minX, row, INT64_MIN, x, y); row = y + 1)
        {
            const int64_t thisRow = y;
            for (int64_t column = minX; !full && nextColumn(column, thisRow, thisRow, x, y); column = x + 1)
                full = collectColumn(static_cast<int>(x), static_cast<int>(thisRow));
            y = thisRow;
        }
    }
    *outCount = count;
    // Full output is a success with a detail bit: the handles are valid but there may be more.
    return full ? kResultSucceeded | kResultBufferFull : kResultSucceeded;
}

int dtNavQuery::CollectTilePolygonsInBox(const dtTileSlot* tile, const Vector3f& boxMin, const Vector3f& boxMax,
                                         const NavQueryFilter& filter, dtPolyHandle* outHandles, int maxHandles) const
{
    return mesh->PolysInBox(tile, boxMin, boxMax, outHandles, maxHandles, &filter);
}

dtResult dtNavQuery::PortalBetween(dtPolyHandle from, dtPolyHandle to, Vector3f& outLeft, Vector3f& outRight,
                                   uint8_t* outFromType, uint8_t* outToType) const
{
    const dtTileSlot* fromTile;
    const dtPolygon* fromPolygon;
    const dtTileSlot* toTile;
    const dtPolygon* toPolygon;
    if (ResultFailed(mesh->ResolveHandle(from, &fromTile, &fromPolygon)) ||
        ResultFailed(mesh->ResolveHandle(to, &toTile, &toPolygon)))
        return kResultFailed | kResultBadArgument;
    // The types are written before the link is looked up, so they are set even when the polygons
    // turn out not to be joined.
    if (outFromType != nullptr)
        *outFromType = fromPolygon->Type();
    if (outToType != nullptr)
        *outToType = toPolygon->Type();
    return PortalPoints(from, fromPolygon, fromTile, to, toPolygon, toTile, outLeft, outRight);
}

dtResult dtNavQuery::PortalPoints(dtPolyHandle from, const dtPolygon* fromPolygon, const dtTileSlot* fromTile,
                                  dtPolyHandle to, const dtPolygon* toPolygon, const dtTileSlot* toTile,
                                  Vector3f& outLeft, Vector3f& outRight)
{
    const dtPolyLink* link = nullptr;
    // The first link to the target decides, so if two polygons share several links only that one
    // forms the portal.
    for (uint32_t k = fromPolygon->firstLinkIndex; k != kNoLink; k = fromTile->links[k].nextLink)
    {
        if (fromTile->links[k].target == to)
        {
            link = &fromTile->links[k];
            break;
        }
    }
    if (link == nullptr)
        return kResultFailed | kResultBadArgument;
    // For an off-mesh polygon the link's edgeIndex names one of its end vertices, so the portal
    // shrinks to a single point.
    if (fromPolygon->IsOffMesh())
    {
        outLeft = outRight = VertexOf(fromTile, fromPolygon, link->edgeIndex);
        return kResultSucceeded;
    }
    if (toPolygon->IsOffMesh())
    {
        // The forward link only knows the edge of the ground polygon. Which end of the off-mesh
        // link touches it is stored in the link leading back, so that one must exist too.
        for (uint32_t k = toPolygon->firstLinkIndex; k != kNoLink; k = toTile->links[k].nextLink)
        {
            if (toTile->links[k].target == from)
            {
                outLeft = outRight = VertexOf(toTile, toPolygon, toTile->links[k].edgeIndex);
                return kResultSucceeded;
            }
        }
        return kResultFailed | kResultBadArgument;
    }
    const int edge = link->edgeIndex;
    const Vector3f a = VertexOf(fromTile, fromPolygon, edge);
    const Vector3f b = VertexOf(fromTile, fromPolygon, (edge + 1) % fromPolygon->vertexCount);
    outLeft = a;
    outRight = b;
    // Within a tile, or when the full range is open, the portal is the whole edge.
    if (link->side == kInsideTileSide || (link->portalMin == 0 && link->portalMax == 255))
        return kResultSucceeded;
    // Across a tile border the neighbour may cover just part of the edge, stored in steps of
    // 1/255. A range of 51 to 204 gives 0.2 and 0.8, so a 10 m edge is open from 2 m to 8 m.
    const float tmin = std::fmax(0.0f, link->portalMin / 255.0f);
    const float tmax = std::fmin(1.0f, link->portalMax / 255.0f);
    outLeft = Lerp(a, b, tmin);
    outRight = Lerp(a, b, tmax);
    return kResultSucceeded;
}
} // namespace Tarne

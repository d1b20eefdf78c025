// The adjacency a tile gets when it is filed (inside the tile, across borders and layers, along
// off-mesh links) and the in-tile polygon queries the linking relies on. Fixed buffers only.

#include "Runtime/NavMesh/NavGeometry.h"
#include "Runtime/NavMesh/NavQueryFilter.h"
#include "Runtime/NavMesh/TiledMesh.h"

#include <cfloat>
#include <cmath>

namespace Tarne
{
namespace
{
// The most polygons one border edge is linked to per neighbouring tile; further overlaps are left
// unlinked.
constexpr int kMaxPortalPolys = 4;
constexpr int kMaxNearestCandidates = 128;

// One end of an edge as seen along a border: u is the position along it, y the height. EdgeSlab
// fills it through a pointer to u as two floats, so the two members must stay adjacent and in this
// order.
struct SlabPoint
{
    float u;
    float y;
};

// The coordinate that stays constant along a border, used to check that two edges lie on the same
// line. Diagonal sides have none and give 0.
float BorderPosition(const Vector3f& v, int side)
{
    if (side == 0 || side == 4)
        return v.x;
    if (side == 2 || side == 6)
        return v.z;
    return 0.0f;
}

// The coordinate that runs along the border. Diagonal sides fall through to x, so callers must
// test the side first.
float SlabCoordinate(const Vector3f& v, int side) { return side == 0 || side == 4 ? v.z : v.x; }

// A parameter along the edge as a portal limit; NaN counts as the edge start.
uint8_t PortalLimit(float t)
{
    if (!(t >= 0.0f))
        return 0;
    if (t > 1.0f)
        return 255;
    // Rounds down: 0.5 becomes 127, while exactly 1 gives 255, the value CastRay takes for the far
    // end of a fully covered edge.
    return static_cast<uint8_t>(t * 255.0f);
}

// World units to bounds-tree units, clamped to the 16-bit range (the product may exceed it).
uint32_t Quantize(float value)
{
    // Negated so that NaN also gives 0; converting NaN or an out-of-range float to an integer is
    // undefined.
    if (!(value > 0.0f))
        return 0;
    if (value >= 65535.0f)
        return 65535;
    return static_cast<uint32_t>(value);
}

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
} // namespace

// Orders the ends of an edge along the border and writes each as position and height, two floats
// per output. On side 0, ends with z 5, y 1 and z 2, y 3 give the minimum (2, 3) and the maximum
// (5, 1): the height goes with its end and is not sorted.
void EdgeSlab(const Vector3f& vertexA, const Vector3f& vertexB, int side, float* outMin, float* outMax)
{
    // Diagonal sides get an empty slab, which FindPortalPolys rejects by its zero width.
    if (side != 0 && side != 4 && side != 2 && side != 6)
    {
        outMin[0] = outMin[1] = outMax[0] = outMax[1] = 0.0f;
        return;
    }
    const float ua = SlabCoordinate(vertexA, side);
    const float ub = SlabCoordinate(vertexB, side);
    const bool aFirst = ua < ub;
    const Vector3f& lo = aFirst ? vertexA : vertexB;
    const Vector3f& hi = aFirst ? vertexB : vertexA;
    outMin[0] = SlabCoordinate(lo, side);
    outMin[1] = lo.y;
    outMax[0] = SlabCoordinate(hi, side);
    outMax[1] = hi.y;
}

// Takes a link from the tile's free list and puts it at the head of the polygon's chain. The
// polygon's firstLinkIndex must already be valid, which ConnectInternalEdges sees to.
void dtTiledMesh::AddLink(dtTileSlot* slot, int polygonIndex, dtPolyHandle target, uint8_t edgeIndex, uint8_t side,
                          uint8_t portalMin, uint8_t portalMax)
{
    const uint32_t index = slot->freeLink;
    // With the free list used up the link is dropped without a report, so linkCapacity has to
    // cover border and off-mesh links as well.
    if (index == kNoLink)
        return;
    dtPolyLink& link = slot->links[index];
    // nextLink threads the free list as well as the polygon chains, so the list head must move on
    // before the field is overwritten below.
    slot->freeLink = link.nextLink;
    dtPolygon& polygon = slot->polygons[polygonIndex];
    link.target = target;
    link.edgeIndex = edgeIndex;
    link.side = side;
    link.portalMin = portalMin;
    link.portalMax = portalMax;
    link.nextLink = polygon.firstLinkIndex;
    polygon.firstLinkIndex = index;
}

// Has to run before the other linking steps on a slot: it resets the chain of every polygon,
// off-mesh ones included, and links added earlier would be lost.
void dtTiledMesh::ConnectInternalEdges(dtTileSlot* slot)
{
    const dtPolyHandle base = HandleBaseOf(slot);
    for (int i = 0; i < slot->header->polygonCount; ++i)
    {
        dtPolygon& polygon = slot->polygons[i];
        polygon.firstLinkIndex = kNoLink;
        if (polygon.IsOffMesh())
            continue;
        // Backwards, so that each chain ends up in ascending edge order.
        for (int edge = polygon.vertexCount - 1; edge >= 0; --edge)
        {
            // Read as signed, a border edge is negative because its flag is the top bit, and an
            // edge without neighbour is 0. The single test for 1 or more leaves just the
            // neighbours inside the tile.
            const int16_t neighbour = static_cast<int16_t>(polygon.neighbours[edge]);
            if (neighbour >= 1)
                AddLink(slot, i, base | static_cast<uint32_t>(neighbour - 1), static_cast<uint8_t>(edge),
                        kInsideTileSide, 0, 0);
        }
    }
}

// Ties the ends of the tile's off-mesh links to the ground polygons beneath them. The start is
// looked up in this tile; an end that lies in another tile is left to ConnectOffMeshLinksAcross.
void dtTiledMesh::AnchorOffMeshLinks(dtTileSlot* slot)
{
    const dtPolyHandle base = HandleBaseOf(slot);
    const float climb = slot->header->agentClimb;
    for (int k = 0; k < slot->header->offMeshLinkCount; ++k)
    {
        const dtOffMeshLink& link = slot->offMeshLinks[k];
        const Vector3f halfExtents(link.radius, climb, link.radius);
        for (int end = 0; end < 2; ++end)
        {
            if (end == 1 && link.side != kInsideTileSide)
                continue;
            const Vector3f point(link.endpoints[end * 3], link.endpoints[end * 3 + 1], link.endpoints[end * 3 + 2]);
            Vector3f nearest;
            const dtPolyHandle ground = NearestPolyInTile(slot, point, halfExtents, &nearest);
            // The search box reaches further at its corners than the radius. With radius 1, a
            // point 0.9 away on both x and z is in the box, but its squared distance of 1.62
            // exceeds 1 and it is refused.
            if (ground == 0 || DistanceSq2D(nearest, point) > link.radius * link.radius)
                continue;
            dtPolygon& offMesh = slot->polygons[link.polygonIndex];
            // Moves the off-mesh polygon's own vertex onto the ground point found. This changes
            // the tile's vertex data, so later reads see the snapped end.
            slot->vertices[offMesh.vertexIndices[end]] = nearest;
            AddLink(slot, link.polygonIndex, ground, static_cast<uint8_t>(end), kInsideTileSide, 0, 0);
            // The link from the ground back to the off-mesh polygon is what lets a path enter it.
            // A one-way link gets this at its start only.
            if (end == 0 || (link.linkFlags & kOffMeshBidirectional) != 0)
                AddLink(slot, static_cast<int>(PolygonIndexOf(ground)), base | link.polygonIndex, kOffMeshEnterEdge,
                        kInsideTileSide, 0, 0);
        }
    }
}

// Collects the polygons of target whose border edge on the given side overlaps the edge A-B, with
// the overlap as two positions along the border. side is the side as target sees it. outHandles
// needs room for max entries, outRanges for twice as many.
int dtTiledMesh::FindPortalPolys(const Vector3f& vertexA, const Vector3f& vertexB, const dtTileSlot* target, int side,
                                 dtPolyHandle* outHandles, float* outRanges, int max) const
{
    if (target == nullptr)
        return 0;
    SlabPoint amin, amax;
    EdgeSlab(vertexA, vertexB, side, &amin.u, &amax.u);
    // A degenerate edge (or a diagonal side, whose slab is empty) covers nothing to link.
    if (!(amax.u - amin.u > 0.0f))
        return 0;
    const float apos = BorderPosition(vertexA, side);
    // Both edges are treated as lines, height over position, so their heights can be compared
    // anywhere along the overlap. An edge rising from 0 to 2 between u 0 and 4 has slope 0.5.
    const float aSlope = (amax.y - amin.y) / (amax.u - amin.u);
    const float aIntercept = amin.y - aSlope * amin.u;
    const float tolerance = 2.0f * target->header->agentClimb;
    // Compared as a whole value, which tests the border flag and the side at once.
    const uint16_t wanted = static_cast<uint16_t>(kPortalEdge | side);
    const dtPolyHandle base = HandleBaseOf(target);
    int count = 0;
    for (int i = 0; i < target->header->polygonCount; ++i)
    {
        const dtPolygon& polygon = target->polygons[i];
        if (polygon.IsOffMesh())
            continue;
        for (int j = 0; j < polygon.vertexCount; ++j)
        {
            if (polygon.neighbours[j] != wanted)
                continue;
            const Vector3f& vc = target->vertices[polygon.vertexIndices[j]];
            const Vector3f& vd = target->vertices[polygon.vertexIndices[(j + 1) % polygon.vertexCount]];
            if (std::fabs(apos - BorderPosition(vc, side)) > 0.01f)
                continue;
            SlabPoint bmin, bmax;
            EdgeSlab(vc, vd, side, &bmin.u, &bmax.u);
            // Both edges are shortened by 0.01 at each end, so that edges meeting only at a corner
            // do not link: 0 to 4 and 4 to 8 give lo 4.01 and hi 3.99.
            const float lo = std::fmax(amin.u + 0.01f, bmin.u + 0.01f);
            const float hi = std::fmin(amax.u - 0.01f, bmax.u - 0.01f);
            if (!(lo <= hi))
                continue;
            // lo <= hi leaves bmax.u - bmin.u >= 0.02.
            const float bSlope = (bmax.y - bmin.y) / (bmax.u - bmin.u);
            const float bIntercept = bmin.y - bSlope * bmin.u;
            const float dmin = (bSlope * lo + bIntercept) - (aSlope * lo + aIntercept);
            const float dmax = (bSlope * hi + bIntercept) - (aSlope * hi + aIntercept);
            // dmin and dmax are the height gaps at the two ends of the overlap. The edges connect
            // if the gaps have opposite signs, meaning the lines cross, or if either is within
            // twice the climb. With a climb of 0.4, gaps of 0.5 and 3 still connect.
            if (!(dmin * dmax < 0.0f || dmin * dmin <= tolerance * tolerance || dmax * dmax <= tolerance * tolerance))
                continue;
            if (count < max)
            {
                outHandles[count] = base | static_cast<uint32_t>(i);
                // The reported range is the full overlap without the 0.01 margin, so neighbouring
                // portals leave no gap between them.
                outRanges[count * 2] = std::fmax(amin.u, bmin.u);
                outRanges[count * 2 + 1] = std::fmin(amax.u, bmax.u);
                ++count;
            }
            // A polygon is reported once, for its first matching edge, even if the buffer was
            // already full.
            break;
        }
    }
    return count;
}

// Adds links from slot to target only; the way back needs a second call with the two exchanged. A
// side of -1 takes border edges of all directions.
void dtTiledMesh::ConnectPortals(dtTileSlot* slot, dtTileSlot* target, int side)
{
    if (target == nullptr)
        return;
    for (int i = 0; i < slot->header->polygonCount; ++i)
    {
        const dtPolygon& polygon = slot->polygons[i];
        if (polygon.IsOffMesh())
            continue;
        for (int j = 0; j < polygon.vertexCount; ++j)
        {
            if ((polygon.neighbours[j] & kPortalEdge) == 0)
                continue;
            // The low byte of a border edge's neighbour value is the side it faces.
            const int dir = polygon.neighbours[j] & 0xFF;
            if (side != -1 && dir != side)
                continue;
            const Vector3f& va = slot->vertices[polygon.vertexIndices[j]];
            const Vector3f& vb = slot->vertices[polygon.vertexIndices[(j + 1) % polygon.vertexCount]];
            dtPolyHandle found[kMaxPortalPolys];
            float ranges[kMaxPortalPolys * 2];
            const int count = FindPortalPolys(va, vb, target, OppositeSide(dir), found, ranges, kMaxPortalPolys);
            for (int k = 0; k < count; ++k)
            {
                uint8_t portalMin = 0, portalMax = 0;
                if (dir == 0 || dir == 4 || dir == 2 || dir == 6)
                {
                    const float ua = SlabCoordinate(va, dir);
                    const float ub = SlabCoordinate(vb, dir);
                    // Turns the overlap into fractions of the edge from va to vb. The divisor is
                    // not 0, since FindPortalPolys finds nothing for an edge without width along
                    // the border.
                    float tmin = (ranges[k * 2] - ua) / (ub - ua);
                    float tmax = (ranges[k * 2 + 1] - ua) / (ub - ua);
                    // An edge that runs against the axis gives the limits in reverse. From 10 to 2
                    // with the overlap 4 to 6, they come out as 0.75 and 0.5, and are stored as
                    // 127 and 191 after the swap.
                    if (tmin > tmax)
                    {
                        const float swap = tmin;
                        tmin = tmax;
                        tmax = swap;
                    }
                    portalMin = PortalLimit(tmin);
                    portalMax = PortalLimit(tmax);
                }
                AddLink(slot, i, found[k], static_cast<uint8_t>(j), static_cast<uint8_t>(dir), portalMin, portalMax);
            }
        }
    }
}

// Handles off-mesh links that start in target and land in slot. The landing point is searched in
// slot, while the off-mesh polygon and its vertex belong to target.
void dtTiledMesh::ConnectOffMeshLinksAcross(dtTileSlot* slot, dtTileSlot* target, int side)
{
    if (target == nullptr)
        return;
    // The link stores its side as seen from target, the opposite of side: 2 becomes 6, and 6
    // becomes 10 & 7 = 2. Links that stay inside their tile carry kInsideTileSide and never match.
    const uint8_t wantedSide = static_cast<uint8_t>((side + 4) & 7);
    const dtPolyHandle targetBase = HandleBaseOf(target);
    for (int k = 0; k < target->header->offMeshLinkCount; ++k)
    {
        const dtOffMeshLink& link = target->offMeshLinks[k];
        if (link.side != wantedSide)
            continue;
        const Vector3f halfExtents(link.radius, target->header->agentClimb, link.radius);
        const Vector3f point(link.endpoints[3], link.endpoints[4], link.endpoints[5]);
        Vector3f nearest;
        const dtPolyHandle ground = NearestPolyInTile(slot, point, halfExtents, &nearest);
        if (ground == 0 || DistanceSq2D(nearest, point) > link.radius * link.radius)
            continue;
        dtPolygon& offMesh = target->polygons[link.polygonIndex];
        target->vertices[offMesh.vertexIndices[1]] = nearest;
        // Each link comes out of the pool of the tile whose polygon it starts from: this one from
        // target, the return link below from slot.
        AddLink(target, link.polygonIndex, ground, 1, wantedSide, 0, 0);
        if ((link.linkFlags & kOffMeshBidirectional) != 0)
            AddLink(slot, static_cast<int>(PolygonIndexOf(ground) & 0xFFFF), targetBase | link.polygonIndex,
                    kOffMeshEnterEdge, static_cast<uint8_t>(side), 0, 0);
    }
}

// Collects polygons whose bounds touch the box, up to max, and drops the rest silently. With a
// bounds tree the test is coarse and may include polygons just outside the box; without one it
// compares exact vertex bounds. The tree path asks Accepts, the plain scan only PassesFlags.
int dtTiledMesh::PolysInBox(const dtTileSlot* slot, const Vector3f& boxMin, const Vector3f& boxMax, dtPolyHandle* out,
                            int max, const NavQueryFilter* filter) const
{
    const dtTileHeader* header = slot->header;
    const dtPolyHandle base = HandleBaseOf(slot);
    int count = 0;
    if (slot->boundsTree != nullptr)
    {
        const float q = header->boundsQuantization;
        uint32_t qmin[3], qmax[3];
        for (int axis = 0; axis < 3; ++axis)
        {
            const float lo = Clamp(boxMin[axis], header->boundsMin[axis], header->boundsMax[axis]);
            const float hi = Clamp(boxMax[axis], header->boundsMin[axis], header->boundsMax[axis]);
            // The minimum is rounded down to an even number and the maximum up to an odd one, so
            // that rounding can only widen the box. At 10 units per metre, offsets of 0.57 and
            // 1.23 become 4 and 13.
            qmin[axis] = Quantize((lo - header->boundsMin[axis]) * q) & 0xFFFEu;
            qmax[axis] = Quantize((hi - header->boundsMin[axis]) * q + 1.0f) | 1u;
        }
        const dtBoundsNode* node = slot->boundsTree;
        const dtBoundsNode* end = slot->boundsTree + header->boundsNodeCount;
        while (node < end)
        {
            const bool overlap = qmin[0] <= node->quantMax[0] && qmax[0] >= node->quantMin[0] &&
                                 qmin[1] <= node->quantMax[1] && qmax[1] >= node->quantMin[1] &&
                                 qmin[2] <= node->quantMax[2] && qmax[2] >= node->quantMin[2];
            // A node with an index of 0 or more is a leaf that names its polygon. A negative index
            // gives the distance to the node after its subtree.
            const bool leaf = node->index >= 0;
            if (leaf && overlap && count < max)
            {
                const dtPolygon* polygon = &slot->polygons[node->index];
                const dtPolyHandle handle = base | static_cast<uint32_t>(node->index);
                if (filter == nullptr || NavQueryFilter::Accepts(*filter, handle, slot, polygon))
                    out[count++] = handle;
            }
            // The tree is walked without a stack, by stepping forward through the array. A missed
            // inner node with index -5 jumps 5 nodes ahead and so leaves out everything beneath
            // it.
            if (overlap || leaf)
                ++node;
            else
                node += -node->index;
        }
        return count;
    }
    for (int i = 0; i < header->polygonCount && count < max; ++i)
    {
        const dtPolygon& polygon = slot->polygons[i];
        if (polygon.IsOffMesh() || (filter != nullptr && !NavQueryFilter::PassesFlags(*filter, &polygon)))
            continue;
        Vector3f lo = slot->vertices[polygon.vertexIndices[0]];
        Vector3f hi = lo;
        for (int k = 1; k < polygon.vertexCount; ++k)
        {
            const Vector3f& v = slot->vertices[polygon.vertexIndices[k]];
            for (int axis = 0; axis < 3; ++axis)
            {
                lo[axis] = std::fmin(lo[axis], v[axis]);
                hi[axis] = std::fmax(hi[axis], v[axis]);
            }
        }
        if (boxMin.x <= hi.x && boxMax.x >= lo.x && boxMin.y <= hi.y && boxMax.y >= lo.y && boxMin.z <= hi.z &&
            boxMax.z >= lo.z)
            out[count++] = base | static_cast<uint32_t>(i);
    }
    return count;
}

// Splits the convex polygon into triangles around vertex 0, a quad into (0, 1, 2) and (0, 2, 3),
// and keeps the closest point among them. The heights are those of the polygon itself, not of its
// detail triangles.
void dtTiledMesh::ClosestPointOnPolyFan(const dtTileSlot* slot, int polygonIndex, const Vector3f& position,
                                        Vector3f& outPoint) const
{
    const dtPolygon* polygon = &slot->polygons[polygonIndex];
    // With fewer than three vertices there is no triangle and this far-off point is the result, so
    // such a polygon loses against a real one nearby.
    outPoint = Vector3f(FLT_MAX, FLT_MAX, FLT_MAX);
    float best = FLT_MAX;
    bool any = false;
    for (int i = 1; i + 1 < polygon->vertexCount; ++i)
    {
        const Vector3f p = ClosestPointOnTriangle(position, VertexOf(slot, polygon, 0), VertexOf(slot, polygon, i),
                                                  VertexOf(slot, polygon, i + 1));
        const float d = DistanceSq(position, p);
        if (!any || d < best)
        {
            best = d;
            outPoint = p;
            any = true;
        }
    }
}

// Measures in all three dimensions and returns 0, with outNearest untouched, if the box touches no
// polygon. The box only selects candidates: the point returned may lie outside it, which is why
// the off-mesh callers test the radius afterwards.
dtPolyHandle dtTiledMesh::NearestPolyInTile(const dtTileSlot* slot, const Vector3f& center, const Vector3f& halfExtents,
                                            Vector3f* outNearest) const
{
    dtPolyHandle candidates[kMaxNearestCandidates];
    const int count = PolysInBox(slot, center - halfExtents, center + halfExtents, candidates, kMaxNearestCandidates);
    dtPolyHandle nearest = 0;
    float best = FLT_MAX;
    for (int i = 0; i < count; ++i)
    {
        Vector3f point;
        ClosestPointOnPolyFan(slot, static_cast<int>(PolygonIndexOf(candidates[i])), center, point);
        const float d = DistanceSq(center, point);
        // The first candidate is taken whatever its distance, so a non-empty list always gives a
        // handle. On a tie the earlier one stays.
        if (nearest == 0 || d < best)
        {
            best = d;
            nearest = candidates[i];
            if (outNearest != nullptr)
                *outNearest = point;
        }
    }
    return nearest;
}
} // namespace Tarne

/*
 * Keeps a polygon list in step with an agent's position at its front and a target at its back. The
 * Slide methods move one end along the mesh and splice the polygons crossed into the list, while
 * the Shortcut methods replace its front with a more direct route. All of them go through the
 * three Splice functions, which look for a polygon shared by both lists and rewrite the array
 * around it. Init must succeed before a path can be held; until then maxPath and pathCount are 0
 * and the path methods do nothing.
 */
#include "Runtime/NavMesh/PathCorridor.h"

#include "Runtime/NavMesh/NavGeometry.h"
#include "Runtime/NavMesh/NavMeshMemory.h"

#include <algorithm>
#include <cstring>

namespace Tarne
{
namespace
{
// Size of the stack buffers that receive the polygons crossed in one slide.
constexpr int kMaxMoveVisited = 16;
constexpr int kMaxRayPolygons = 32;
constexpr int kShortcutIterations = 8;
constexpr int kShortcutPolygons = 8;

// The furthest common polygon: for each i the smallest matching j; the first i with a match.
bool FindCommon(const dtPolyHandle* path, int count, const dtPolyHandle* visited, int nvisited, bool fromEnd, int& outI,
                int& outJ)
{
    // An empty visited list has no smallest or largest element to dereference below.
    if (nvisited <= 0)
        return false;
    // Paths are long and the visited lists short: handles outside the visited range match nothing.
    const auto [lowest, highest] = std::minmax_element(visited, visited + nvisited);
    const dtPolyHandle lo = *lowest, hi = *highest;
    for (int step = 0; step < count; ++step)
    {
        const int i = fromEnd ? count - 1 - step : step;
        if (path[i] < lo || path[i] > hi)
            continue;
        bool found = false;
        // Runs downwards without stopping at a match, so the last one written is the smallest j.
        for (int j = nvisited - 1; j >= 0; --j)
        {
            if (path[i] == visited[j])
            {
                outI = i;
                outJ = j;
                found = true;
            }
        }
        if (found)
            return true;
    }
    return false;
}
} // namespace

// Walks visited backwards, because the newest polygon must come first. With path A B C D and
// visited A B E, the last shared polygon is B (i = 1, j = 1), so E B is written before the kept C
// D. With visited A B the result is B C D, which is how passed polygons drop off.
int SpliceVisitedAtStart(dtPolyHandle* path, int count, int maxPath, const dtPolyHandle* visited, int nvisited)
{
    int i = 0, j = 0;
    if (!FindCommon(path, count, visited, nvisited, true, i, j))
        return count;
    // More new polygons than the path holds: keep the newest.
    const int req = std::min(nvisited - j, maxPath);
    const int orig = std::min(i + 1, count);
    int size = std::max(0, count - orig);
    // When room runs out, the far end of the path is cut, not the part near the agent.
    if (req + size > maxPath)
        size = maxPath - req;
    // The tail has to move before the front is written, since the two ranges can overlap.
    if (size > 0)
        std::memmove(path + req, path + orig, static_cast<size_t>(size) * sizeof(dtPolyHandle));
    for (int k = 0; k < req; ++k)
        path[k] = visited[nvisited - 1 - k];
    return req + size;
}

// Searches from the front, so a target that moves back shortens the path: A B C with visited C B
// matches B first and becomes A B. With visited C D it matches C and D is appended.
int SpliceVisitedAtEnd(dtPolyHandle* path, int count, int maxPath, const dtPolyHandle* visited, int nvisited)
{
    int i = 0, j = 0;
    if (!FindCommon(path, count, visited, nvisited, false, i, j))
        return count;
    const int ppos = i + 1;
    const int vpos = j + 1;
    const int n = std::min(nvisited - vpos, maxPath - ppos);
    if (n > 0)
        std::memcpy(path + ppos, visited + vpos, static_cast<size_t>(n) * sizeof(dtPolyHandle));
    // When nothing follows the shared polygon or there is no room, the path simply ends at that
    // polygon.
    return ppos + std::max(n, 0);
}

// Copies visited in its own order up to, but not including, the shared polygon, which is kept from
// the path. Path A B C D with visited A E D matches D (i = 3, j = 2) and becomes A E D. When j is
// 0 nothing in visited precedes the shared polygon, so the path stays as it is.
int SpliceShortcutAtStart(dtPolyHandle* path, int count, int maxPath, const dtPolyHandle* visited, int nvisited)
{
    int i = 0, j = 0;
    if (!FindCommon(path, count, visited, nvisited, true, i, j) || j <= 0)
        return count;
    const int req = std::min(j, maxPath);
    int size = std::max(0, count - i);
    if (req + size > maxPath)
        size = maxPath - req;
    if (size > 0)
        std::memmove(path + req, path + i, static_cast<size_t>(size) * sizeof(dtPolyHandle));
    std::memcpy(path, visited, static_cast<size_t>(req) * sizeof(dtPolyHandle));
    return req + size;
}

PolygonCorridor::PolygonCorridor()
    : position(Vector3f::zero), target(Vector3f::zero), navMesh(nullptr), path(nullptr), pathCount(0), maxPath(0),
      flags(kCorridorPathValid), stamp(0)
{
}

void PolygonCorridor::Release()
{
    // Clearing the pointer and counts lets Init and the destructor call this again without freeing
    // twice.
    NavFree(path);
    path = nullptr;
    pathCount = 0;
    maxPath = 0;
}

bool PolygonCorridor::Init(const dtTiledMesh* mesh, int maxPathCount)
{
    Release();
    navMesh = mesh;
    if (maxPathCount <= 0)
        return false;
    path = static_cast<dtPolyHandle*>(NavAlloc(sizeof(dtPolyHandle) * static_cast<size_t>(maxPathCount)));
    if (path == nullptr)
        return false;
    // The path stays empty until ResetTo or AssignPath fills it; position and target keep their
    // old values.
    pathCount = 0;
    maxPath = maxPathCount;
    flags = kCorridorPathValid;
    stamp = mesh != nullptr ? static_cast<uint32_t>(mesh->meshStamp) : 0;
    return true;
}

void PolygonCorridor::ResetTo(dtPolyHandle handle, const Vector3f& pos)
{
    // Position and target coincide in one polygon, and the current mesh stamp marks this as
    // freshly planned.
    position = pos;
    target = pos;
    if (maxPath > 0)
    {
        path[0] = handle;
        pathCount = 1;
    }
    flags = kCorridorPathValid;
    stamp = navMesh != nullptr ? static_cast<uint32_t>(navMesh->meshStamp) : 0;
}

void PolygonCorridor::CollapseToTarget()
{
    position = target;
    if (pathCount > 0)
    {
        // The last polygon is the one holding target, so it has to become path[0] once position
        // jumps there.
        path[0] = path[pathCount - 1];
        pathCount = 1;
    }
}

void PolygonCorridor::AssignPath(const Vector3f& newTarget, const dtPolyHandle* polygons, int count, int partial)
{
    target = newTarget;
    // An overlong list loses its far end. Position and stamp are left as they were.
    count = std::clamp(count, 0, maxPath);
    if (count > 0)
        std::memmove(path, polygons, static_cast<size_t>(count) * sizeof(dtPolyHandle));
    pathCount = count;
    flags = partial != 0 ? kCorridorPathValid | kCorridorPathPartial : kCorridorPathValid;
}

void PolygonCorridor::SetPathValid(int valid)
{
    // The partial bit survives either way. Any value other than 1 clears the valid bit.
    flags = valid == 1 ? static_cast<uint8_t>(flags | kCorridorPathValid) : static_cast<uint8_t>(flags & ~kCorridorPathValid);
}

int PolygonCorridor::NextCorners(Vector3f* cornerVerts, uint8_t* cornerFlags, dtPolyHandle* cornerPolys, int maxCorners,
                                 const dtNavQuery* query) const
{
    int count = 0;
    if (pathCount <= 0)
        return 0;
    query->StraightenPath(position, target, path, pathCount, cornerVerts, cornerFlags, cornerPolys, &count, maxCorners);
    // Drops leading corners within 0.01 units on the ground plane, as they give no direction to
    // steer in. An off-mesh link corner stays even when reached, so that the caller still sees the
    // link.
    while (count > 0 && (cornerFlags[0] & kStraightPathOffMeshLink) == 0 &&
           DistanceSq2D(cornerVerts[0], position) <= 0.0001f)
    {
        --count;
        for (int k = 0; k < count; ++k)
        {
            cornerVerts[k] = cornerVerts[k + 1];
            cornerFlags[k] = cornerFlags[k + 1];
            cornerPolys[k] = cornerPolys[k + 1];
        }
    }
    // Corners past a link lie beyond its crossing, so the list ends with the first link: four
    // corners with a link at index 1 become two.
    for (int k = 0; k < count; ++k)
    {
        if ((cornerFlags[k] & kStraightPathOffMeshLink) != 0)
        {
            count = k + 1;
            break;
        }
    }
    return count;
}

void PolygonCorridor::ShortcutByRay(const Vector3f& next, float range, const dtNavQuery* query,
                                    const NavQueryFilter& filter)
{
    if (pathCount <= 0)
        return;
    Vector3f goal = next;
    const float d = NavSqrt(DistanceSq2D(position, goal));
    // A corner this close gives no usable ray direction.
    if (d < 0.01f)
        return;
    // Stretches the ray past the corner to about range: at distance 2 with range 10 the factor is
    // 10 / 2.01, for a length near 9.95. A corner beyond range gives factor 1, so the ray still
    // ends at the corner.
    goal = position + (goal - position) * (range / std::min(d + 0.01f, range));
    dtPolyHandle crossed[kMaxRayPolygons];
    int crossedCount = 0;
    float t = 0.0f;
    Vector3f hit, normal;
    query->CastRay(path[0], position, goal, filter, t, hit, normal, crossed, &crossedCount, kMaxRayPolygons);
    // Splices only when the ray got practically all the way and left the first polygon.
    if (crossedCount > 1 && t > 0.99f)
        pathCount = SpliceShortcutAtStart(path, pathCount, maxPath, crossed, crossedCount);
}

// Runs a short search from the first polygon to the last and splices in what it found. The query
// carries the search from call to call, so it must not have another one under way. True means that
// a route was found, not that the path changed.
bool PolygonCorridor::ShortcutBySearch(dtNavQuery* query, const NavQueryFilter& filter)
{
    // With two polygons or fewer there is nothing in between to skip.
    if (pathCount < 3)
        return false;
    dtResult status = query->BeginPathSearch(path[0], path[pathCount - 1], position, target, filter);
    if (!ResultFailed(status))
        status = query->ContinuePathSearch(kShortcutIterations, nullptr);
    if (!ResultSucceeded(status))
        return false;
    dtPolyHandle shortcut[kShortcutPolygons];
    int count = 0;
    status = query->FinishPartialPathSearch(path, pathCount, shortcut, &count, kShortcutPolygons);
    if (!ResultSucceeded(status) || count <= 0)
        return false;
    pathCount = SpliceShortcutAtStart(path, pathCount, maxPath, shortcut, count);
    return true;
}

bool PolygonCorridor::EnterLink(dtPolyHandle linkRef, Vector3f& startPos, Vector3f& endPos, const dtNavQuery* query)
{
    dtPolyHandle previous = 0;
    int cut = -1;
    for (int k = 0; k < pathCount; ++k)
    {
        if (path[k] == linkRef)
        {
            // The cut takes the link and all before it: A L B becomes B, with A as previous. A
            // link already at the front cuts nothing and leaves previous at 0.
            cut = k == 0 ? 0 : k + 1;
            break;
        }
        previous = path[k];
    }
    // A link at the end of the path has no polygon after it to land on. The cut test comes first,
    // so an empty path is not indexed.
    if (cut < 0 || path[pathCount - 1] == linkRef)
        return false;
    if (cut > 0)
    {
        std::memmove(path, path + cut, static_cast<size_t>(pathCount - cut) * sizeof(dtPolyHandle));
        pathCount -= cut;
    }
    if (ResultFailed(query->mesh->OffMeshLinkEnds(previous, linkRef, startPos, endPos)))
        return false;
    position = endPos;
    return true;
}

void PolygonCorridor::SlideStart(const Vector3f& newPos, dtNavQuery* query, const NavQueryFilter& filter)
{
    // A change in height alone does not count as a move.
    if (pathCount <= 0 || DistanceSq2D(position, newPos) == 0.0f)
        return;
    Vector3f reached;
    dtPolyHandle visited[kMaxMoveVisited];
    int visitedCount = 0;
    if (ResultFailed(query->MoveOnSurface(path[0], position, newPos, filter, reached, visited, &visitedCount,
                                          kMaxMoveVisited)))
        return;
    pathCount = SpliceVisitedAtStart(path, pathCount, maxPath, visited, visitedCount);
    float height = position.y;
    float surface = 0.0f;
    // Asked after the splice, because path[0] is then the polygon reached. If the lookup fails,
    // the previous height is kept.
    if (!ResultFailed(query->SurfaceHeightAt(path[0], reached, &surface)))
        height = surface;
    position = Vector3f(reached.x, height, reached.z);
}

void PolygonCorridor::SlideTarget(const Vector3f& newPos, dtNavQuery* query, const NavQueryFilter& filter)
{
    if (pathCount <= 0)
        return;
    Vector3f reached;
    dtPolyHandle visited[kMaxMoveVisited];
    int visitedCount = 0;
    if (ResultFailed(query->MoveOnSurface(path[pathCount - 1], target, newPos, filter, reached, visited, &visitedCount,
                                          kMaxMoveVisited)))
        return;
    pathCount = SpliceVisitedAtEnd(path, pathCount, maxPath, visited, visitedCount);
    // Unlike SlideStart, this takes the height that the move returned without a separate lookup.
    target = reached;
}
} // namespace Tarne

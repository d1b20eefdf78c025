#pragma once
// The polygons an agent walks through, from the one under it to its target's, with its position
// and target on the mesh. The crowd moves agents and targets along the surface and merges the
// crossed polygons into the list, reads the next corners off it and shortens it by ray tests and
// small searches, so that a full path search is needed only for a new target. Nothing allocates
// after Init; merges work in place.

#include "Runtime/NavMesh/NavQuery.h"

#include <cstdint>

namespace Tarne
{
constexpr uint8_t kCorridorPathValid = 1;
constexpr uint8_t kCorridorPathPartial = 2;

struct PolygonCorridor
{
    Vector3f position; // inside path[0]
    Vector3f target;   // inside path[pathCount - 1]
    const dtTiledMesh* navMesh; // not owned
    dtPolyHandle* path;         // owned, maxPath entries
    int32_t pathCount;
    int32_t maxPath;
    uint8_t flags;  // kCorridorPathValid, kCorridorPathPartial
    uint32_t stamp; // the mesh's meshStamp when the path was planned; 0 = stale

    PolygonCorridor();
    ~PolygonCorridor() { Release(); }
    PolygonCorridor(const PolygonCorridor&) = delete;
    PolygonCorridor& operator=(const PolygonCorridor&) = delete;

    void Release();
    bool Init(const dtTiledMesh* mesh, int maxPathCount);
    void ResetTo(dtPolyHandle handle, const Vector3f& pos);
    void CollapseToTarget();
    // count must not exceed maxPath.
    void AssignPath(const Vector3f& newTarget, const dtPolyHandle* polygons, int count, int partial);
    void SetPathValid(int valid);
    void MarkStale() { stamp = 0; }

    int NextCorners(Vector3f* cornerVerts, uint8_t* cornerFlags, dtPolyHandle* cornerPolys, int maxCorners,
                    const dtNavQuery* query) const;
    void ShortcutByRay(const Vector3f& next, float range, const dtNavQuery* query, const NavQueryFilter& filter);
    bool ShortcutBySearch(dtNavQuery* query, const NavQueryFilter& filter);
    bool EnterLink(dtPolyHandle linkRef, Vector3f& startPos, Vector3f& endPos, const dtNavQuery* query);
    void SlideStart(const Vector3f& newPos, dtNavQuery* query, const NavQueryFilter& filter);
    void SlideTarget(const Vector3f& newPos, dtNavQuery* query, const NavQueryFilter& filter);

    dtPolyHandle FirstPolygon() const { return pathCount > 0 ? path[0] : 0; }
    dtPolyHandle LastPolygon() const { return pathCount > 0 ? path[pathCount - 1] : 0; }
};

// Merges over a path of count entries with room for maxPath; each returns the new count (count
// unchanged when path and visited share no polygon).
// visited runs from the old first polygon to the new one.
int SpliceVisitedAtStart(dtPolyHandle* path, int count, int maxPath, const dtPolyHandle* visited, int nvisited);
// visited runs from the old last polygon to the new one.
int SpliceVisitedAtEnd(dtPolyHandle* path, int count, int maxPath, const dtPolyHandle* visited, int nvisited);
// visited is a shorter route from the first polygon to one further along.
int SpliceShortcutAtStart(dtPolyHandle* path, int count, int maxPath, const dtPolyHandle* visited, int nvisited);
} // namespace Tarne

#pragma once
// Which polygons a search may enter and what each area costs. Areas are the low 6 bits of a
// polygon's areaType, 0-31 (the tile checks refuse larger ones).

#include "Runtime/NavMesh/NavMeshTypes.h"
#include "Runtime/Utilities/Vector3f.h"

#include <cstdint>

namespace Tarne
{
struct dtTileSlot;

struct NavQueryFilter
{
    float areaCost[kAreaCount];
    uint32_t includeFlags; // a polygon must share a bit with it
    uint32_t excludeFlags; // and share none with this

    NavQueryFilter() : NavQueryFilter(0xFFFFFFFFu) {}
    explicit NavQueryFilter(uint32_t include) : includeFlags(include), excludeFlags(0)
    {
        for (float& cost : areaCost)
            cost = 1.0f;
    }

    // Handle and tile are not consulted. Off-mesh polygons also need kOffMeshLinkEnabled.
    static bool Accepts(const NavQueryFilter& filter, dtPolyHandle handle, const dtTileSlot* tile,
                        const dtPolygon* polygon)
    {
        (void)handle;
        (void)tile;
        return PassesFlags(filter, polygon) && (!polygon->IsOffMesh() || (polygon->LinkState() & kOffMeshLinkEnabled) != 0);
    }
    static bool PassesFlags(const NavQueryFilter& filter, const dtPolygon* polygon)
    {
        return (polygon->flags & filter.includeFlags) != 0 && (polygon->flags & filter.excludeFlags) == 0;
    }
    // The 3D distance times the cost of the polygon being left.
    static float TraversalCost(const NavQueryFilter& filter, const Vector3f& from, const Vector3f& to,
                               const dtPolygon* polygon);
};
} // namespace Tarne

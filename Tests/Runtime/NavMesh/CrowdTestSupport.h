#pragma once
// A crowd over a baked mesh, with agents added and sent by position, for the crowd tests.

#include "Runtime/NavMesh/CrowdManager.h"
#include "Tests/Runtime/NavMesh/NavMeshTestSupport.h"

#include <gtest/gtest.h>

namespace Tarne::TestSupport
{
// Flags the agent component builds: shortening both ways, separation, avoidance, links, braking.
constexpr uint8_t kComponentFlags = CrowdUpdateFlag::Separate | CrowdUpdateFlag::ShortenByVisibility |
                                    CrowdUpdateFlag::ShortenByReplanning | CrowdUpdateFlag::AvoidObstacles |
                                    CrowdUpdateFlag::AutoTraverseLinks | CrowdUpdateFlag::AutoBrake;

inline CrowdMemberParams AgentParams(uint8_t flags = kComponentFlags, float radius = 0.4f, float maxSpeed = 3.5f)
{
    CrowdMemberParams p{};
    p.radius = radius;
    p.height = 2.0f;
    p.maxAcceleration = 8.0f;
    p.maxSpeed = maxSpeed;
    p.avoidancePriority = 49;
    p.updateFlags = flags;
    p.avoidanceType = 4;
    p.walkableMask = 0xFFFFFFFFu;
    return p;
}

class CrowdWorld
{
public:
    // Avoidance slots as the navigation manager fills them. The search extents (2, 1.5, 2) × 0.5
    // keep the nearest-polygon box small on these fine grids of 0.5 m cells.
    bool Load(const NavMeshBaking::BakeDescription& description, int capacity = 4, int searchBudget = 100)
    {
        if (nav.Load(NavMeshBaking::BakeNavMesh(description)) != kResultSucceeded)
            return false;
        if (!crowd.Init(capacity, 0.5f, nav.mesh, searchBudget))
            return false;
        FillAvoidanceQualitySlots(crowd);
        return true;
    }
    dtPolyHandle PolygonNear(const Vector3f& p, Vector3f* nearest = nullptr) const
    {
        dtPolyHandle handle = 0;
        crowd.SharedQuery()->FindNearestPolygon(p, crowd.GetSearchExtents(), nav.filter, &handle, nearest);
        return handle;
    }
    bool Send(int index, const Vector3f& target)
    {
        Vector3f nearest;
        const dtPolyHandle handle = PolygonNear(target, &nearest);
        return crowd.RequestPathTo(index, handle, nearest);
    }
    const CrowdMember& Agent(int index) const { return *crowd.GetAgentSlot(index); }

    LoadedNavMesh nav;
    CrowdManager crowd;
};
} // namespace Tarne::TestSupport

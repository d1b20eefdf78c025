#pragma once
// The few wall segments near a crowd agent that its obstacle avoidance steers clear of: the 8
// nearest walls (edges without a neighbour, or leading to polygons the agent's filter refuses)
// of the polygons around it, rebuilt when the agent has moved far enough.

#include "Runtime/NavMesh/NavQuery.h"

#include <cstdint>

namespace Tarne
{
constexpr int kMaxLocalWalls = 8;
constexpr int kMaxPortalIntervals = 16;

struct dtWallSegment
{
    Vector3f start;
    Vector3f end;
    float distanceSq; // squared xz distance from the centre
    uint8_t solid;    // 1: no neighbour at all; 0: a neighbour the filter refuses
};

// Along an edge in 1/255 steps: 0 is its first vertex, 255 its second.
struct dtPortalInterval
{
    dtPolyHandle handle;
    int16_t min;
    int16_t max;
};

// Keeps the list ordered by position; drops the interval when 16 are held.
void InsertPortalInterval(dtPortalInterval* intervals, int& count, int min, int max, dtPolyHandle handle);

struct dtLocalWalls
{
    Vector3f centre; // FLT_MAX on every axis after a reset
    dtWallSegment segments[kMaxLocalWalls]; // ascending distanceSq
    int32_t segmentCount;

    void Reset();
    void Update(dtPolyHandle handle, const Vector3f& position, float range, dtNavQuery* query,
                const NavQueryFilter& filter);
    void AddWall(float distanceSq, const float* segment, uint8_t solid);
};
} // namespace Tarne

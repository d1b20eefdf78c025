#pragma once
// The crowd's broad phase: a spatial hash over the ground plane (world x and z, called x and y
// here) holding (id, cell) entries from a fixed pool chained into buckets. Cleared and refilled
// every crowd update; no distance tests. Ids and entry indices are 16-bit, so the pool holds at
// most 65,535 entries.

#include <cstdint>

namespace Tarne
{
constexpr uint16_t kGridChainEnd = 0xFFFF;
constexpr int kMaxGridPool = 65535;

struct NeighbourGrid
{
    struct Entry
    {
        uint16_t id;
        uint16_t next; // kGridChainEnd ends the bucket's chain
        int16_t cellX;
        int16_t cellY;
    };

    float invCellWidth;
    float invCellHeight;
    Entry* pool;
    int32_t entryCount;
    int32_t poolSize;
    uint16_t* buckets;
    int32_t bucketCount; // a power of two, at least poolSize
    int32_t minX, minY, maxX, maxY; // occupied cells; empty after a clear
    // One bit per possible id, all clear between queries: a query marks the ids it returns, so
    // an id met again in another cell is known at once, and clears them before it returns.
    uint64_t* seen;

    // Null when the allocation fails.
    static NeighbourGrid* Create();
    static void Destroy(NeighbourGrid* grid);

    bool Init(int poolEntries);
    // Both sizes positive.
    void Clear(float cellWidth, float cellHeight);
    // A full pool drops the rest of the rectangle and every later insertion until Clear.
    void Insert(uint16_t id, float rectMinX, float rectMinY, float rectMaxX, float rectMaxY);
    // Distinct ids in cell walk order, at most maxIds.
    int Query(float rectMinX, float rectMinY, float rectMaxX, float rectMaxY, uint16_t* ids, int maxIds) const;

    // Floor of coordinate × inverse size, clamped into the 16-bit range the entries store, so
    // that a huge coordinate neither overflows the conversion nor misses its own cell.
    static int CellOf(float coordinate, float inverseSize);
    int BucketOf(int x, int y) const;

private:
    void ClearBounds();
};
} // namespace Tarne

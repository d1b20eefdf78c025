/*
 * Maps rectangles to integer cells and hashes each cell to a bucket whose chain runs through the
 * entry pool by 16-bit index. Init sizes the arrays, Clear empties the chains and sets the cell
 * size, Insert adds one entry per covered cell, and Query walks the same cells to collect ids.
 * Insert and Query must run under the same Clear, since both turn coordinates into cells with its
 * inverse sizes. Query writes to the shared seen bits although it is const, so two queries on one
 * grid must not overlap.
 */
#include "Runtime/NavMesh/NeighbourGrid.h"

#include "Runtime/NavMesh/NavMeshMemory.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace Tarne
{
NeighbourGrid* NeighbourGrid::Create()
{
    void* memory = NavAlloc(sizeof(NeighbourGrid));
    if (memory == nullptr)
        return nullptr;
    // The empty braces zero each member, so the array pointers are null and Insert and Query
    // return early until Init has run.
    NeighbourGrid* grid = new (memory) NeighbourGrid{};
    return grid;
}

void NeighbourGrid::Destroy(NeighbourGrid* grid)
{
    if (grid == nullptr)
        return;
    NavFree(grid->buckets);
    NavFree(grid->pool);
    NavFree(grid->seen);
    NavFree(grid);
}

namespace
{
constexpr size_t kSeenWords = 65536 / 64; // ids are 16-bit
} // namespace

void NeighbourGrid::ClearBounds()
{
    // The bounds start inverted and outside what CellOf can return. The first Insert replaces
    // them, and a Query before it gets x0 = 65535 and x1 = -65535, so its loops do not run.
    minX = 65535;
    minY = 65535;
    maxX = -65535;
    maxY = -65535;
}

bool NeighbourGrid::Init(int poolEntries)
{
    entryCount = 0;
    poolSize = 0;
    bucketCount = 0;
    // With at most 65,535 entries the last index is 65,534, which cannot be mistaken for
    // kGridChainEnd.
    if (poolEntries <= 0 || poolEntries > kMaxGridPool)
        return false;
    // Rounded up to a power of two because BucketOf masks instead of dividing: 100 entries give
    // 128 buckets.
    int buckets = 1;
    while (buckets < poolEntries)
        buckets <<= 1;
    NavFree(this->buckets);
    NavFree(pool);
    NavFree(seen);
    this->buckets = static_cast<uint16_t*>(NavAlloc(sizeof(uint16_t) * static_cast<size_t>(buckets)));
    pool = static_cast<Entry*>(NavAlloc(sizeof(Entry) * static_cast<size_t>(poolEntries)));
    seen = static_cast<uint64_t*>(NavAlloc(sizeof(uint64_t) * kSeenWords));
    if (this->buckets == nullptr || pool == nullptr || seen == nullptr)
        return false;
    std::fill(seen, seen + kSeenWords, uint64_t{0});
    poolSize = poolEntries;
    bucketCount = buckets;
    std::fill(this->buckets, this->buckets + buckets, kGridChainEnd);
    ClearBounds();
    invCellWidth = 1.0f;
    invCellHeight = 1.0f;
    return true;
}

void NeighbourGrid::Clear(float cellWidth, float cellHeight)
{
    // Resetting the chain heads is enough; old pool entries become unreachable and are overwritten
    // as entryCount grows from 0 again.
    if (buckets != nullptr)
        std::fill(buckets, buckets + bucketCount, kGridChainEnd);
    entryCount = 0;
    ClearBounds();
    invCellWidth = 1.0f / cellWidth;
    invCellHeight = 1.0f / cellHeight;
}

int NeighbourGrid::CellOf(float coordinate, float inverseSize)
{
    // Floor rather than truncation keeps the cells on either side of zero apart: -3 with cells of
    // 4 gives -0.75 and cell -1, not 0.
    const float cell = std::floor(coordinate * inverseSize);
    // Written so that NaN lands on the low end too.
    if (!(cell > -32768.0f))
        return -32768;
    if (cell > 32767.0f)
        return 32767;
    return static_cast<int>(cell);
}

int NeighbourGrid::BucketOf(int x, int y) const
{
    // Unsigned arithmetic lets negative cells and large products wrap without undefined behaviour.
    // With 128 buckets, cell (1, 0) lands in bucket 93.
    const uint32_t h = (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(y) * 19349663u);
    return static_cast<int>(h & static_cast<uint32_t>(bucketCount - 1));
}

void NeighbourGrid::Insert(uint16_t id, float rectMinX, float rectMinY, float rectMaxX, float rectMaxY)
{
    if (pool == nullptr)
        return;
    const int x0 = CellOf(rectMinX, invCellWidth);
    const int y0 = CellOf(rectMinY, invCellHeight);
    const int x1 = CellOf(rectMaxX, invCellWidth);
    const int y1 = CellOf(rectMaxY, invCellHeight);
    minX = std::min(minX, x0);
    minY = std::min(minY, y0);
    maxX = std::max(maxX, x1);
    maxY = std::max(maxY, y1);
    for (int y = y0; y <= y1; ++y)
    {
        for (int x = x0; x <= x1; ++x)
        {
            if (entryCount >= poolSize)
                return;
            const int index = entryCount++;
            const int bucket = BucketOf(x, y);
            // The new entry goes to the head of the chain, so it must take the old head as its
            // next before the bucket is overwritten.
            pool[index] = Entry{id, buckets[bucket], static_cast<int16_t>(x), static_cast<int16_t>(y)};
            buckets[bucket] = static_cast<uint16_t>(index);
        }
    }
}

int NeighbourGrid::Query(float rectMinX, float rectMinY, float rectMaxX, float rectMaxY, uint16_t* ids,
                         int maxIds) const
{
    if (pool == nullptr || seen == nullptr || maxIds <= 0)
        return 0;
    // Clamping to the occupied cells keeps a huge rectangle from walking empty space.
    const int x0 = std::max(CellOf(rectMinX, invCellWidth), minX);
    const int y0 = std::max(CellOf(rectMinY, invCellHeight), minY);
    const int x1 = std::min(CellOf(rectMaxX, invCellWidth), maxX);
    const int y1 = std::min(CellOf(rectMaxY, invCellHeight), maxY);
    int count = 0;
    // Clears just the bits of the ids returned, which is cheaper than wiping all 1,024 words. Both
    // exits after marking must go through it, or a later query would skip those ids.
    const auto done = [&] {
        for (int k = 0; k < count; ++k)
            seen[ids[k] >> 6] &= ~(uint64_t{1} << (ids[k] & 63));
        return count;
    };
    for (int y = y0; y <= y1; ++y)
    {
        for (int x = x0; x <= x1; ++x)
        {
            for (uint16_t k = buckets[BucketOf(x, y)]; k != kGridChainEnd; k = pool[k].next)
            {
                const Entry& entry = pool[k];
                // Different cells can share a bucket, so the stored cell decides whether the entry
                // belongs here.
                if (entry.cellX != x || entry.cellY != y)
                    continue;
                uint64_t& word = seen[entry.id >> 6];
                const uint64_t bit = uint64_t{1} << (entry.id & 63);
                if ((word & bit) != 0)
                    continue;
                word |= bit;
                ids[count] = entry.id;
                if (++count >= maxIds)
                    return done();
            }
        }
    }
    return done();
}
} // namespace Tarne

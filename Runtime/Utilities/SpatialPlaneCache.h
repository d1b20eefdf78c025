#pragma once
// Remembers a collision plane per grid cell and coarse travel direction, so that particles
// passing through the same cell the same way reuse a plane found earlier instead of casting
// again. Cells are cellSize wide and deep and four times as tall.
//
// The map is an open-addressing table (power-of-two bucket count, at least 32, grows when half
// full, quadratic probing). Keys are 64-bit hashes that may take any value, so the one key the
// table reserves for empty buckets is kept beside it.

#include "Runtime/Utilities/StlAllocator.h"
#include "Runtime/Utilities/Vector3f.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <sparsehash/dense_hash_map>

namespace Tarne
{
// The caller's plane, stored bit for bit.
struct SpatialPlaneCacheValue
{
    uint32_t words[4];

    bool operator==(const SpatialPlaneCacheValue&) const = default;
};
static_assert(sizeof(SpatialPlaneCacheValue) == 16);

class SpatialPlaneCache
{
public:
    struct Cell
    {
        int32_t x, y, z;
    };

    SpatialPlaneCache();

    // Inserts, or replaces the value of the entry with the same key. Always true.
    bool Insert(const Vector3f& position, const Vector3f& direction, const SpatialPlaneCacheValue& value,
                float cellSize);
    bool Lookup(const Vector3f& position, const Vector3f& direction, SpatialPlaneCacheValue& out,
                float cellSize) const;

    // (floor(x / s), floor(y / 4s), floor(z / s)), saturated to the int32 range; NaN gives 0.
    static Cell CellOf(const Vector3f& position, float cellSize);
    // 0/1: x dominates (ties go to x, then y) and points +/-; 2/3 the same for y; 4/5 for z.
    static int DirectionIndex(const Vector3f& direction);
    // MurmurHash64A of the cell's three little-endian int32s, direction index XORed into it.
    static uint64_t MakeKey(const Cell& cell, int directionIndex);

    void InsertKey(uint64_t key, const SpatialPlaneCacheValue& value);
    bool LookupKey(uint64_t key, SpatialPlaneCacheValue& out) const;

    size_t Size() const { return m_Map.size() + (m_HasEmptyKeyEntry ? 1 : 0); }
    size_t BucketCount() const { return m_Map.bucket_count(); }

    // Reserved by the table for empty buckets; an entry with this key lives beside the table.
    static constexpr uint64_t kEmptyKey = ~0ULL;

private:
    // Keys are already well-mixed hashes.
    struct IdentityHash
    {
        size_t operator()(uint64_t key) const { return static_cast<size_t>(key); }
    };

    // Buckets are allocated under STL, 16-byte aligned.
    using Entry = std::pair<const uint64_t, SpatialPlaneCacheValue>;
    google::dense_hash_map<uint64_t, SpatialPlaneCacheValue, IdentityHash, std::equal_to<uint64_t>,
                           StlAllocator<Entry, kMemSTL>>
        m_Map;
    SpatialPlaneCacheValue m_EmptyKeyValue{};
    bool m_HasEmptyKeyEntry = false;
};
} // namespace Tarne

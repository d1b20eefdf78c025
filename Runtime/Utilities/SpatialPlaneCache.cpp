/*
 * Caches plane values by quantised position and dominant direction. Insert and Lookup build the
 * same 64-bit key from a cell and one of six axis directions, so a lookup must use the cell size
 * of its insert to reach the same cell. The map reserves one key value as its empty marker, and an
 * entry with that key is held in a separate member.
 */
#include "Runtime/Utilities/SpatialPlaneCache.h"

#include "Runtime/Utilities/MurmurHash.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace Tarne
{
namespace
{
constexpr uint64_t kKeySeed = 0xDEADBEEF186726FEULL;

int32_t FloorToInt32Saturated(float value)
{
    // Converting NaN or an out-of-range value to int32 is undefined behaviour, so NaN becomes 0
    // and large values clamp to the limits.
    if (std::isnan(value))
        return 0;
    const double floored = std::floor(static_cast<double>(value));
    if (floored >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (floored <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(floored);
}
} // namespace

SpatialPlaneCache::SpatialPlaneCache()
{
    m_Map.set_empty_key(kEmptyKey);
}

SpatialPlaneCache::Cell SpatialPlaneCache::CellOf(const Vector3f& position, float cellSize)
{
    // Cells are four times as tall in y. With cellSize 2, position (5, 5, -1) falls in cell (2, 0,
    // -1); flooring keeps negative positions out of cell 0.
    return Cell{FloorToInt32Saturated(position.x / cellSize), FloorToInt32Saturated(position.y / (4.0f * cellSize)),
                FloorToInt32Saturated(position.z / cellSize)};
}

int SpatialPlaneCache::DirectionIndex(const Vector3f& d)
{
    const float ax = std::fabs(d.x);
    const float ay = std::fabs(d.y);
    const float az = std::fabs(d.z);
    // Ties favour x, then y. A zero vector therefore gives index 1, since 0 > 0 fails.
    if (ax >= ay && ax >= az)
        return d.x > 0.0f ? 0 : 1;
    if (ay >= az)
        return d.y > 0.0f ? 2 : 3;
    return d.z > 0.0f ? 4 : 5;
}

uint64_t SpatialPlaneCache::MakeKey(const Cell& cell, int directionIndex)
{
    // x86-64 stores the int32s little-endian, as the key requires.
    unsigned char bytes[12];
    std::memcpy(bytes + 0, &cell.x, 4);
    std::memcpy(bytes + 4, &cell.y, 4);
    std::memcpy(bytes + 8, &cell.z, 4);
    // The index, 0 to 5, changes only the low three bits, so the six directions of one cell always
    // get different keys.
    return MurmurHash64A(bytes, sizeof(bytes), kKeySeed) ^ static_cast<uint64_t>(directionIndex);
}

void SpatialPlaneCache::InsertKey(uint64_t key, const SpatialPlaneCacheValue& value)
{
    // The map can't store its own empty marker as a key, so this entry bypasses it.
    if (key == kEmptyKey)
    {
        m_EmptyKeyValue = value;
        m_HasEmptyKeyEntry = true;
        return;
    }
    m_Map[key] = value;
}

bool SpatialPlaneCache::LookupKey(uint64_t key, SpatialPlaneCacheValue& out) const
{
    if (key == kEmptyKey)
    {
        // As with a miss in the map, out stays untouched when nothing was stored.
        if (m_HasEmptyKeyEntry)
            out = m_EmptyKeyValue;
        return m_HasEmptyKeyEntry;
    }
    const auto it = m_Map.find(key);
    if (it == m_Map.end())
        return false;
    out = it->second;
    return true;
}

bool SpatialPlaneCache::Insert(const Vector3f& position, const Vector3f& direction,
                               const SpatialPlaneCacheValue& value, float cellSize)
{
    // A later insert with the same key replaces the earlier value.
    InsertKey(MakeKey(CellOf(position, cellSize), DirectionIndex(direction)), value);
    return true;
}

bool SpatialPlaneCache::Lookup(const Vector3f& position, const Vector3f& direction, SpatialPlaneCacheValue& out,
                               float cellSize) const
{
    return LookupKey(MakeKey(CellOf(position, cellSize), DirectionIndex(direction)), out);
}
} // namespace Tarne

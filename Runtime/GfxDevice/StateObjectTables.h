#pragma once
// Helpers both GL ES devices use for their render state objects: translation tables indexed by the
// description enums, and the maps that keep one state object per distinct description.

#include <cstddef>
#include <cstdint>

namespace Tarne
{
// Descriptions come from serialised materials: a value outside its table takes the table's first
// entry rather than reading past it.
template <typename T, size_t N>
T LookupStateTable(const T (&table)[N], int32_t value)
{
    return value >= 0 && static_cast<size_t>(value) < N ? table[value] : table[0];
}

// The state object for desc, made and filled on first request. Map nodes never move, so the
// pointer stays valid as long as the map.
template <typename Map, typename Fill>
typename Map::mapped_type* GetOrInsertStateObject(Map& map, const typename Map::key_type& desc, Fill fill)
{
    auto [it, inserted] = map.try_emplace(desc);
    if (inserted)
    {
        it->second.sourceState = desc;
        fill(it->second);
    }
    return &it->second;
}
} // namespace Tarne

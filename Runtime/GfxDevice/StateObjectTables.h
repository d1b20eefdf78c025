#pragma once
// The lookup both GL ES devices translate render state descriptions with: tables indexed by the
// description enums (the state objects themselves: GLESState/StateObjectMapsGLES.h).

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
} // namespace Tarne

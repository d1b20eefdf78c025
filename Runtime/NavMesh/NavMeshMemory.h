#pragma once
// Every allocation of the navigation core goes through these two hooks. The defaults allocate
// under the engine's navigation label with alignment 4; tests swap them to make allocations fail.

#include <cstddef>

namespace Tarne
{
struct NavAllocHooks
{
    void* (*allocate)(size_t size); // null on failure
    void (*free)(void* block);      // never given null
};

// The table in force; replace its entries to intercept the core's memory.
NavAllocHooks& GetNavAllocHooks();
void ResetNavAllocHooks();
// The default entry, for hooks that pass some allocations on.
using NavAllocateFunction = void* (*)(size_t size);
NavAllocateFunction GetDefaultNavAllocate();

void* NavAlloc(size_t size);
// Null does nothing.
void NavFree(void* block);
} // namespace Tarne

/*
 * Keeps one process-wide map from key to size and owner, with a running total that changes
 * together with the map under one mutex, so reading the total never walks the entries.
 */
#include "Runtime/Utilities/GPUAllocation.h"

#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/Mutex.h"

#include <unordered_map>

namespace Tarne
{
namespace
{
struct GPUAllocation
{
    size_t size = 0;
    int ownerInstanceID = 0;
};

struct GPUAllocations
{
    Mutex mutex;
    std::unordered_map<uint64_t, GPUAllocation> entries;
    // Equals the sum of the sizes in entries: registering 100 and 50 gives 150, and removing the
    // first leaves 50.
    size_t total = 0;
};

GPUAllocations& Allocations()
{
    // Built on the first call, which C++ makes thread-safe.
    static GPUAllocations allocations;
    return allocations;
}
} // namespace

void RegisterGPUAllocation(uint64_t key, size_t size, int ownerInstanceID)
{
    if (key == 0)
        return;
    GPUAllocations& allocations = Allocations();
    // Carried out of the locked scope so that the error is logged after the mutex is released.
    bool added = false;
    {
        MutexLock lock(allocations.mutex);
        added = allocations.entries.try_emplace(key, GPUAllocation{size, ownerInstanceID}).second;
        if (added)
            allocations.total += size;
    }
    // Counting a second size for the same key would inflate the total for good.
    if (!added)
        ErrorAtLine("allocation already registered?", __LINE__);
}

void UnregisterGPUAllocation(uint64_t key)
{
    if (key == 0)
        return;
    GPUAllocations& allocations = Allocations();
    MutexLock lock(allocations.mutex);
    auto it = allocations.entries.find(key);
    if (it == allocations.entries.end())
        return;
    // Must come before the erase, which invalidates the iterator.
    allocations.total -= it->second.size;
    allocations.entries.erase(it);
}

size_t GetRegisteredGPUMemory()
{
    GPUAllocations& allocations = Allocations();
    MutexLock lock(allocations.mutex);
    return allocations.total;
}

size_t GetRegisteredGPUAllocationSize(uint64_t key)
{
    GPUAllocations& allocations = Allocations();
    MutexLock lock(allocations.mutex);
    auto it = allocations.entries.find(key);
    return it != allocations.entries.end() ? it->second.size : 0;
}
} // namespace Tarne

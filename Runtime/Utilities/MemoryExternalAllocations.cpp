// Memory that other libraries hold for the engine (graphics objects), recorded by key so that the
// memory overview can account for it.

#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/StlAllocator.h"

#include <mutex>
#include <unordered_map>

namespace Tarne
{
namespace
{
struct ExternalAllocation
{
    size_t size;
    // The owner's address held only as a number, or the key itself when the caller named no owner.
    uintptr_t owner;
};

using ExternalAllocationMap =
    std::unordered_map<uint32_t, ExternalAllocation, std::hash<uint32_t>, std::equal_to<uint32_t>,
                       StlAllocator<std::pair<const uint32_t, ExternalAllocation>, kMemMemoryProfiler>>;

// Constant-initialised and trivially destroyed, so usable from any static initialiser or destructor.
constinit std::mutex s_ExternalMutex;
// Created by the first registration and never deleted, so calls made during static destruction
// still find it; null means nothing has been registered yet.
constinit ExternalAllocationMap* s_ExternalAllocations = nullptr;
constinit size_t s_ExternalTotal = 0;
} // namespace

void RegisterExternalAllocation(uint32_t key, size_t size, const void* owner)
{
    // Carried out of the locked block so that ErrorAtLine runs after the lock is released:
    // std::mutex is not recursive, and a report that came back here on the same thread would
    // deadlock.
    bool duplicate = false;
    {
        std::lock_guard<std::mutex> lock(s_ExternalMutex);
        if (s_ExternalAllocations == nullptr)
            s_ExternalAllocations = new ExternalAllocationMap();
        const uintptr_t ownerValue = owner != nullptr ? reinterpret_cast<uintptr_t>(owner) : key;
        duplicate = !s_ExternalAllocations->emplace(key, ExternalAllocation{size, ownerValue}).second;
        s_ExternalTotal += size;
    }
    if (duplicate)
        ErrorAtLine("allocation already registered?", 1167);
}

// Key 0 and keys that are not in the map are ignored.
void UnregisterExternalAllocation(uint32_t key, const char* file, int line)
{
    (void)file, (void)line;
    if (key == 0)
        return;
    std::lock_guard<std::mutex> lock(s_ExternalMutex);
    if (s_ExternalAllocations == nullptr)
        return;
    const auto found = s_ExternalAllocations->find(key);
    if (found == s_ExternalAllocations->end())
        return;
    // Must precede the erase, which destroys the entry that found points to.
    s_ExternalTotal -= found->second.size;
    s_ExternalAllocations->erase(found);
}

size_t GetRegisteredExternalAllocationBytes()
{
    std::lock_guard<std::mutex> lock(s_ExternalMutex);
    return s_ExternalTotal;
}
} // namespace Tarne

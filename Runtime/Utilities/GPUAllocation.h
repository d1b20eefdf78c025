#pragma once
// Bookkeeping of GPU memory: textures and buffers enter their allocations by a key (their API
// name or address) so that memory reports can list them. It has no effect on drawing. Any thread.

#include <cstddef>
#include <cstdint>

namespace Tarne
{
// Enters key with its size and owner (an instance id, 0 for none) and adds the size to the total.
// A key already present is logged ("allocation already registered?") and keeps its first entry.
// Key 0 is ignored.
void RegisterGPUAllocation(uint64_t key, size_t size, int ownerInstanceID);
// Removes the key's entry and its size from the total; 0 and unknown keys are ignored.
void UnregisterGPUAllocation(uint64_t key);
// Bytes of all registered allocations.
size_t GetRegisteredGPUMemory();
// The registered size of key, 0 when absent.
size_t GetRegisteredGPUAllocationSize(uint64_t key);
} // namespace Tarne

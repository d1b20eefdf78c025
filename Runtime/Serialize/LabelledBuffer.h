#pragma once
// An owned byte buffer taken from a memory label, 16-byte aligned, so that serialization's large
// buffers (cache blocks, resource images, metadata) are accounted where they belong.

#include "Runtime/Utilities/MemoryManager.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Tarne
{
template <MemLabelId Label>
struct LabelledFree
{
    void operator()(uint8_t* block) const { TARNE_FREE(Label, block); }
};

template <MemLabelId Label>
using LabelledBuffer = std::unique_ptr<uint8_t[], LabelledFree<Label>>;

// Small buffers: out of memory is handled by the memory manager.
template <MemLabelId Label>
LabelledBuffer<Label> AllocateLabelledBuffer(size_t size)
{
    return LabelledBuffer<Label>(static_cast<uint8_t*>(TARNE_MALLOC_ALIGNED(Label, size > 0 ? size : 1, 16)));
}

// Buffers sized by a file: null when the memory cannot be had (the memory manager reports it).
template <MemLabelId Label>
LabelledBuffer<Label> TryAllocateLabelledBuffer(size_t size)
{
    return LabelledBuffer<Label>(static_cast<uint8_t*>(TARNE_MALLOC_NULL(Label, size > 0 ? size : 1, 16)));
}
} // namespace Tarne

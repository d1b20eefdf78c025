#pragma once
// The two float arrays that the kit's threads hand to scripts: the reader array of script-made
// clips and the filter array of script filters. Each is made once per kit start and pinned, so the
// kit's threads never allocate managed objects; its visible length is rewritten in place for each
// call. Without a running script runtime the pool holds no arrays.

#include "Runtime/Scripting/ScriptingTypes.h"

#include <cstddef>
#include <cstdint>

namespace Tarne
{
class ScriptAudioBufferPool
{
public:
    ScriptAudioBufferPool(size_t readerElements, size_t filterElements);
    ~ScriptAudioBufferPool();
    ScriptAudioBufferPool(const ScriptAudioBufferPool&) = delete;
    ScriptAudioBufferPool& operator=(const ScriptAudioBufferPool&) = delete;

    // The array with exactly n visible elements; null without the array or for n above its size.
    ScriptingArrayPtr GetReaderArray(size_t n) { return Resize(m_Reader, n); }
    ScriptingArrayPtr GetFilterArray(size_t n) { return Resize(m_Filter, n); }
    size_t GetReaderCapacity() const { return m_Reader.capacity; }
    size_t GetFilterCapacity() const { return m_Filter.capacity; }

private:
    struct PinnedArray
    {
        uint32_t handle = 0;
        ScriptingArrayPtr array = nullptr;
        size_t capacity = 0;
        uintptr_t* length = nullptr; // the array's own length field
    };
    static PinnedArray Make(size_t elements);
    static void Free(PinnedArray& array);
    static ScriptingArrayPtr Resize(PinnedArray& array, size_t n);

    PinnedArray m_Reader;
    PinnedArray m_Filter;
};
} // namespace Tarne

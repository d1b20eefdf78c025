#pragma once
// Writes a structure graph into one contiguous, relocatable buffer: structures are laid out one
// after another, and every pointer is stored as an offset from the pointer's own position to its
// target (0 for null), so the buffer can be copied or loaded with one memory copy and used in
// place. It can lay the buffer out for another target (pointer width, byte order).
//
// A structure transferred while allocate-next is set gets its own place at the end of the
// output; a pointer field sets allocate-next when its target is non-null, so the target that the
// routine transfers next is placed after everything written so far.

#include "Runtime/Serialize/SerializeTraits.h"

#include <cstdint>
#include <cstring>
#include <deque>
#include <type_traits>
#include <vector>

namespace Tarne
{
class BlobWrite
{
public:
    static constexpr int kRunningPlatform = -2;
    static constexpr uint32_t kSwapEndianess = 0x200;

    struct Context
    {
        uint32_t offset;        // of the structure in the output
        uint32_t writePosition; // inside the structure
        const void* source;
        uint32_t size;
    };

    BlobWrite(std::vector<uint8_t>& output, uint32_t options, int targetPlatform);

    static constexpr bool IsWriting() { return true; }
    uint32_t GetOptions() const { return m_Options; }
    // Blobs carry no type information.
    void SetVersion(int) {}
    void AddMetaFlag(uint32_t) {}
    bool IsRunningPlatform() const { return m_TargetPlatform == kRunningPlatform; }
    bool Uses64BitPointers() const { return m_Use64BitPointers; }
    bool IsSwapping() const { return m_Swap; }
    bool IsAllocatingNext() const { return m_AllocateNext; }
    const std::deque<Context>& GetContexts() const { return m_Contexts; }

    // alignment: a power of two.
    void Push(uint32_t size, const void* source, uint32_t alignment);
    void Pop() { m_Contexts.pop_back(); }
    void WriteOffsetPtr(bool nonNull, uint32_t alignment);
    void WritePointerValue(uint32_t position, uint32_t low, uint32_t high);
    // A plain value at the current context's write position, aligned to its size.
    template <class T>
    void WriteValue(T value);

    // The structure routine pattern: a basic value is written in place; a class is pushed when
    // allocate-next is set, then its routine runs. A class whose blob layout differs from its
    // memory layout (pointers are 8 bytes here, offsets 4 plus a cache slot) declares
    // kBlobSize.
    template <class T>
    void Transfer(T& data, const char* name, uint32_t metaFlags = 0);
    // A pointer field followed, when non-null, by its target.
    template <class T>
    void TransferOffsetPtr(T* target, const char* name);

private:
    // Writes bytes at an absolute output position; false (reported) when they do not fit in the
    // output, which only a routine that writes past its structure's size causes.
    bool WriteBytes(uint32_t position, const void* bytes, uint32_t size);

    std::vector<uint8_t>& m_Output;
    uint32_t m_Options;
    int m_TargetPlatform;
    bool m_AllocateNext = true;
    bool m_Use64BitPointers;
    bool m_Swap;
    std::deque<Context> m_Contexts;
};

template <class T>
void BlobWrite::WriteValue(T value)
{
    static_assert(std::is_arithmetic_v<T>);
    Context& context = m_Contexts.back();
    context.writePosition = (context.writePosition + sizeof(T) - 1) & ~uint32_t(sizeof(T) - 1);
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    if (m_Swap)
    {
        for (size_t i = 0; i < sizeof(T) / 2; ++i)
            std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
    }
    WriteBytes(context.offset + context.writePosition, bytes, sizeof(T));
    context.writePosition += sizeof(T);
}

template <class T>
void BlobWrite::Transfer(T& data, const char*, uint32_t)
{
    if constexpr (SerializeTraits<T>::kKind == SerializeKind::Basic)
    {
        WriteValue(data);
    }
    else
    {
        const bool pushed = m_AllocateNext;
        if (pushed)
        {
            if constexpr (requires { T::kBlobSize; })
                Push(T::kBlobSize, &data, alignof(T));
            else
                Push(sizeof(T), &data, alignof(T));
        }
        SerializeTraits<T>::Transfer(data, *this);
        if (pushed)
            Pop();
    }
}

template <class T>
void BlobWrite::TransferOffsetPtr(T* target, const char*)
{
    WriteOffsetPtr(target != nullptr, alignof(T));
    if (target != nullptr)
        Transfer(*target, "data");
}
} // namespace Tarne

#pragma once
// The header the default and the dynamic heap allocators write in front of every block, and the
// guard word behind it. p is the address given to the caller, aligned to A (a power of two >= 16):
//   p - 12  int32   padding count, present only when bit 0 of the word at p - 8 is set
//   p - 8   uint32  bit 0: padding present; bits 1-31: the requested size
//   p - 4   int16   the allocator's identifier
//   p - 2   uint16  bits 0-3: log2(A); bits 4-15: the tag 0xDFA
//   p + size uint32 guard 0xFDFDFDFD
// The raw block is size + A + 11 bytes; its start is p - 8 - padding.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Tarne::AllocatorBlockHeader
{
constexpr uint16_t kTag = 0xDFA;
constexpr uint32_t kGuard = 0xFDFDFDFD;
// The size field has 31 bits; larger requests are refused by the header-writing allocators.
constexpr size_t kMaxSize = 0x7FFFFFFF;
// log2(A) has 4 bits.
constexpr int kMaxAlign = 1 << 15;

constexpr size_t Overhead(int align)
{
    return static_cast<size_t>(align) + 11;
}

// Whether size and align can be described by a header (the memory manager has already raised
// align to a power of two of at least 16).
constexpr bool Fits(size_t size, int align)
{
    return size <= kMaxSize && align >= 16 && align <= kMaxAlign;
}

constexpr size_t RawSize(size_t size, int align)
{
    return size + Overhead(align);
}

inline uint32_t Load32(const void* at)
{
    uint32_t value;
    memcpy(&value, at, sizeof(value));
    return value;
}

inline void Store32(void* at, uint32_t value)
{
    memcpy(at, &value, sizeof(value));
}

// Padding that puts p = raw + padding + 8 on an align boundary. raw is at least 4-byte aligned,
// so a non-zero padding always leaves room for the padding count.
inline size_t Padding(const void* raw, int align)
{
    return (0 - reinterpret_cast<uintptr_t>(raw) - 8) & static_cast<uintptr_t>(align - 1);
}

inline void* Write(void* raw, size_t size, int align, int identifier)
{
    const size_t padding = Padding(raw, align);
    char* p = static_cast<char*>(raw) + padding + 8;
    if (padding != 0)
        Store32(p - 12, static_cast<uint32_t>(padding));
    Store32(p - 8, static_cast<uint32_t>(size << 1) | (padding != 0 ? 1u : 0u));
    const int16_t id = static_cast<int16_t>(identifier);
    memcpy(p - 4, &id, sizeof(id));
    const uint16_t tag = static_cast<uint16_t>((kTag << 4) | static_cast<uint16_t>(__builtin_ctz(align)));
    memcpy(p - 2, &tag, sizeof(tag));
    Store32(p + size, kGuard);
    return p;
}

inline size_t GetSize(const void* p)
{
    return Load32(static_cast<const char*>(p) - 8) >> 1;
}

// False once something wrote past the block's end.
inline bool GuardIntact(const void* p, size_t size)
{
    return Load32(static_cast<const char*>(p) + size) == kGuard;
}

inline size_t GetPadding(const void* p)
{
    const char* at = static_cast<const char*>(p);
    return (Load32(at - 8) & 1) != 0 ? Load32(at - 12) : 0;
}

inline void* GetRawStart(const void* p)
{
    return const_cast<char*>(static_cast<const char*>(p)) - 8 - GetPadding(p);
}

inline int GetAlign(const void* p)
{
    uint16_t tag;
    memcpy(&tag, static_cast<const char*>(p) - 2, sizeof(tag));
    return 1 << (tag & 15);
}

// After a raw block moved (realloc), puts the contents where the header at the new padding wants
// them and rewrites the header. oldPadding is the padding the block had before it moved.
inline void* Rewrite(void* raw, size_t oldPadding, size_t copySize, size_t size, int align, int identifier)
{
    const size_t padding = Padding(raw, align);
    char* base = static_cast<char*>(raw) + 8;
    if (padding != oldPadding)
        memmove(base + padding, base + oldPadding, copySize);
    return Write(raw, size, align, identifier);
}
} // namespace Tarne::AllocatorBlockHeader

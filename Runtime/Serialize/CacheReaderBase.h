#pragma once
// A source of serialized bytes handed out in fixed-size blocks, locked while a cursor uses them.

#include <cstddef>
#include <string>

namespace Tarne
{
class CacheReaderBase
{
public:
    virtual ~CacheReaderBase() = default;
    // Copies bytes from the source, bypassing the cache. Bytes past the source's end read as 0.
    virtual void DirectRead(void* destination, size_t position, size_t size) = 0;
    // Makes the block resident; end is one past its last valid byte. A block at or past the end
    // of the source gives begin == end.
    virtual void LockCacheBlock(int block, unsigned char** begin, unsigned char** end) = 0;
    virtual void UnlockCacheBlock(int block) = 0;
    // Block size in bytes; a multiple of 4.
    virtual int GetCacheSize() const = 0;
    virtual std::string GetPathName() const = 0;
    virtual size_t GetFileLength() const = 0;
    // The source's bytes when it is one contiguous block; null (reported) otherwise.
    virtual const unsigned char* GetAddressOfMemory() const;
};
} // namespace Tarne

#pragma once
// A destination of serialized bytes handed out in fixed-size blocks.

#include <cstddef>
#include <string>

namespace Tarne
{
class CacheWriterBase
{
public:
    virtual ~CacheWriterBase() = default;
    // totalSize: the stream position when writing ended.
    virtual bool CompleteWriting(size_t totalSize) = 0;
    // Both writers answer 0.
    virtual int GetPendingBytes() const { return 0; }
    virtual void LockCacheBlock(int block, unsigned char** begin, unsigned char** end) = 0;
    virtual void UnlockCacheBlock(int block) = 0;
    virtual int GetCacheSize() const = 0;
    virtual std::string GetPathName() const = 0;
    virtual size_t GetFileLength() const = 0;
    virtual unsigned char* GetAddressOfMemory();
};
} // namespace Tarne

#pragma once
// Reads a stream held in a list of equally sized memory blocks (files opened from memory). The
// blocks belong to the caller.

#include "Runtime/Serialize/CacheReaderBase.h"

#include <cstdint>

namespace Tarne
{
class MemoryCacherReadBlocks : public CacheReaderBase
{
public:
    // blocks: ceil(length / blockSize) pointers, each to blockSize bytes (the last may be short).
    MemoryCacherReadBlocks(uint8_t** blocks, size_t length, int blockSize)
        : m_Blocks(blocks), m_Length(length), m_BlockSize(blockSize)
    {
    }

    void DirectRead(void* destination, size_t position, size_t size) override;
    void LockCacheBlock(int block, unsigned char** begin, unsigned char** end) override;
    void UnlockCacheBlock(int) override {}
    int GetCacheSize() const override { return m_BlockSize; }
    std::string GetPathName() const override { return "none"; }
    size_t GetFileLength() const override { return m_Length; }
    const unsigned char* GetAddressOfMemory() const override { return m_Blocks != nullptr ? m_Blocks[0] : nullptr; }

private:
    uint8_t** m_Blocks;
    size_t m_Length;
    int m_BlockSize;
};
} // namespace Tarne

/*
 * Presents a byte vector as a cached stream whose blocks point straight into the vector, so
 * locking copies no bytes.
 */
#pragma once
// Reads a stream from a caller-owned byte array in blocks of 256 bytes.

#include "Runtime/Serialize/CacheReaderBase.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
class MemoryCacheReader : public CacheReaderBase
{
public:
    static constexpr int kBlockSize = 256;

    explicit MemoryCacheReader(const std::vector<uint8_t>& data) : m_Data(data) {}

    void DirectRead(void* destination, size_t position, size_t size) override;
    void LockCacheBlock(int block, unsigned char** begin, unsigned char** end) override;
    void UnlockCacheBlock(int) override { --m_LockCount; }
    int GetCacheSize() const override { return kBlockSize; }
    std::string GetPathName() const override { return "MemoryStream"; }
    size_t GetFileLength() const override { return m_Data.size(); }
    const unsigned char* GetAddressOfMemory() const override { return m_Data.data(); }

private:
    // A reference, not a copy: the vector must outlive the reader, and resizing it while a block
    // is locked can leave the handed-out pointers dangling.
    const std::vector<uint8_t>& m_Data;
    int m_LockCount = 0;
};
} // namespace Tarne

#pragma once
// Writes a stream into a caller-owned growable byte array in blocks of 256 bytes.

#include "Runtime/Serialize/CacheWriterBase.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
class MemoryCacheWriter : public CacheWriterBase
{
public:
    static constexpr int kBlockSize = 256;

    explicit MemoryCacheWriter(std::vector<uint8_t>& data) : m_Data(data) {}

    // The array's size becomes exactly totalSize and its storage is trimmed to it.
    bool CompleteWriting(size_t totalSize) override;
    void LockCacheBlock(int block, unsigned char** begin, unsigned char** end) override;
    void UnlockCacheBlock(int) override { --m_LockCount; }
    int GetCacheSize() const override { return kBlockSize; }
    std::string GetPathName() const override { return "MemoryStream"; }
    size_t GetFileLength() const override { return m_Data.size(); }
    unsigned char* GetAddressOfMemory() override { return m_Data.data(); }

private:
    std::vector<uint8_t>& m_Data;
    int m_LockCount = 0;
};
} // namespace Tarne

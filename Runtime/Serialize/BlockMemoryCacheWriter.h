#pragma once
// An in-memory stream of separately allocated 256-byte blocks. Cloning writes every object of a
// hierarchy into one such stream from position 0, so the blocks of the largest object stay and
// later objects reuse them.

#include "Runtime/Serialize/CacheWriterBase.h"
#include "Runtime/Utilities/MemoryLabels.h"
#include "Runtime/Utilities/StlAllocator.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
class BlockMemoryCacheWriter : public CacheWriterBase
{
public:
    static constexpr int kBlockSize = 256;

    explicit BlockMemoryCacheWriter(MemLabelId blockLabel) : m_BlockLabel(blockLabel) {}
    BlockMemoryCacheWriter(const BlockMemoryCacheWriter&) = delete;
    BlockMemoryCacheWriter& operator=(const BlockMemoryCacheWriter&) = delete;
    ~BlockMemoryCacheWriter() override;

    // Keeps size / 256 + 1 blocks.
    bool CompleteWriting(size_t size) override;
    void LockCacheBlock(int block, unsigned char** begin, unsigned char** end) override;
    void UnlockCacheBlock(int) override { --m_LockCount; }
    int GetCacheSize() const override { return kBlockSize; }
    std::string GetPathName() const override { return "MemoryStream"; }
    size_t GetFileLength() const override { return m_Size; }

    void ReserveBlockPointers(size_t count) { m_Blocks.reserve(count); }
    // Readable as MemoryCacherReadBlocks over GetFileLength() bytes.
    uint8_t** GetBlocks() { return m_Blocks.data(); }
    size_t GetBlockCount() const { return m_Blocks.size(); }

private:
    void ResizeBlocks(size_t count);

    size_t m_Size = 0;
    int m_LockCount = 0;
    MemLabelId m_BlockLabel;
    std::vector<uint8_t*, StlAllocator<uint8_t*, kMemFile>> m_Blocks;
};
} // namespace Tarne

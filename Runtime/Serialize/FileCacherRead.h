#pragma once
// Reads a file through a small cache of fixed-size blocks: at most cacheCount unlocked blocks
// stay resident, the least recently used one is freed first. Serialized files use 7168-byte
// blocks and a cache count of 2, so an open file holds 14 KB whatever its size.

#include "Runtime/Serialize/CacheReaderBase.h"
#include "Runtime/Serialize/LabelledBuffer.h"
#include "Runtime/Utilities/File.h"

#include <map>
#include <memory>

namespace Tarne
{
class FileCacherRead : public CacheReaderBase
{
public:
    // A file that cannot be opened is reported and reads as empty.
    FileCacherRead(const std::string& path, int blockSize, int cacheCount);
    ~FileCacherRead() override;

    void DirectRead(void* destination, size_t position, size_t size) override;
    void LockCacheBlock(int block, unsigned char** begin, unsigned char** end) override;
    void UnlockCacheBlock(int block) override;
    int GetCacheSize() const override { return m_BlockSize; }
    std::string GetPathName() const override { return m_Path; }
    size_t GetFileLength() const override { return m_FileLength; }

    size_t GetResidentBlockCount() const { return m_Blocks.size(); }
    bool IsBlockResident(int block) const { return m_Blocks.count(block) != 0; }

private:
    struct CacheBlock
    {
        LabelledBuffer<kMemFile> data; // block-size bytes
        int block = 0;
        int lockCount = 0;
        int lastUse = 0;
    };

    size_t BlockBytes(int block) const;
    void FreeOneBlock();

    std::map<int, CacheBlock> m_Blocks;
    int m_BlockSize;
    int m_CacheCount;
    size_t m_FileLength = 0;
    int m_UseCounter = 0;
    std::string m_Path;
    File m_File;
};
} // namespace Tarne

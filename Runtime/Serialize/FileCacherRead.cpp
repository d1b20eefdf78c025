/*
 * Serves file blocks from a map keyed by block number, loading a block when it is first locked and
 * counting its locks. Unlocked blocks stay for reuse until room is needed, and FreeOneBlock then
 * drops the one locked longest ago. DirectRead goes to the file without touching the map.
 */
#include "Runtime/Serialize/FileCacherRead.h"

#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/StringUtility.h"

#include <algorithm>
#include <cstring>

namespace Tarne
{
namespace
{
constexpr int kDirectReadPastEndMode = 0x8011;
}

// The block size is rounded down to a multiple of 4 and is at least 4. If opening fails,
// m_FileLength stays 0 and every block is empty.
FileCacherRead::FileCacherRead(const std::string& path, int blockSize, int cacheCount)
    : m_BlockSize(std::max(4, blockSize & ~3)), m_CacheCount(cacheCount), m_Path(PathToAbsolutePath(path))
{
    if (!m_File.Open(m_Path, File::kReadPermission, File::kSilentFlag))
    {
        ErrorAtLine(Format("Could not open file %s for read", m_Path.c_str()), 0);
        return;
    }
    const int64_t length = Tarne::GetFileLength(m_Path);
    m_FileLength = length > 0 ? static_cast<size_t>(length) : 0;
}

FileCacherRead::~FileCacherRead()
{
    m_Blocks.clear();
    m_File.Close();
}

// For a 10000-byte file with 7168-byte blocks, block 1 has 2832 valid bytes and block 2 has none.
size_t FileCacherRead::BlockBytes(int block) const
{
    const size_t start = static_cast<size_t>(block) * m_BlockSize;
    return start < m_FileLength ? std::min(static_cast<size_t>(m_BlockSize), m_FileLength - start) : 0;
}

void FileCacherRead::LockCacheBlock(int block, unsigned char** begin, unsigned char** end)
{
    auto found = m_Blocks.find(block);
    if (found == m_Blocks.end())
    {
        // If all resident blocks are locked, nothing is freed and the map grows past m_CacheCount
        // until blocks are unlocked.
        if (static_cast<int>(m_Blocks.size()) >= m_CacheCount)
            FreeOneBlock();
        CacheBlock entry;
        entry.data = AllocateLabelledBuffer<kMemFile>(static_cast<size_t>(m_BlockSize));
        entry.block = block;
        const size_t bytes = BlockBytes(block);
        size_t read = 0;
        if (bytes > 0 && m_File.IsOpen())
            read = m_File.Read(static_cast<int64_t>(block) * m_BlockSize, entry.data.get(), bytes);
        // A short read (the file shrank) leaves zeros, never stale memory.
        std::memset(entry.data.get() + read, 0, m_BlockSize - read);
        found = m_Blocks.emplace(block, std::move(entry)).first;
    }
    CacheBlock& entry = found->second;
    // The counter rises with each lock, so the smallest lastUse marks the least recently locked
    // block.
    entry.lastUse = ++m_UseCounter;
    ++entry.lockCount;
    *begin = entry.data.get();
    *end = *begin + BlockBytes(block);
}

void FileCacherRead::UnlockCacheBlock(int block)
{
    auto found = m_Blocks.find(block);
    if (found == m_Blocks.end())
        return;
    // Shrinks the map again after such growth; within the limit, the block stays resident with a
    // lock count of 0.
    if (--found->second.lockCount == 0 && static_cast<int>(m_Blocks.size()) > m_CacheCount)
        FreeOneBlock();
}

void FileCacherRead::FreeOneBlock()
{
    auto oldest = m_Blocks.end();
    for (auto i = m_Blocks.begin(); i != m_Blocks.end(); ++i)
    {
        // Locked blocks are passed over, since a cursor still holds pointers into their data.
        if (i->second.lockCount == 0 && (oldest == m_Blocks.end() || i->second.lastUse < oldest->second.lastUse))
            oldest = i;
    }
    if (oldest != m_Blocks.end())
        m_Blocks.erase(oldest);
}

void FileCacherRead::DirectRead(void* destination, size_t position, size_t size)
{
    // Testing position first keeps the unsigned subtraction from wrapping. The read still goes
    // ahead after the report.
    if (position > m_FileLength || m_FileLength - position < size)
        LogMessageEntry("m_FileSize - position < size", 0, __FILE__, 0, kDirectReadPastEndMode, 0, 0);
    size_t read = 0;
    if (m_File.IsOpen() && size > 0)
        read = m_File.Read(static_cast<int64_t>(position), destination, size);
    // Whatever the file did not deliver is zeroed, so the destination is filled completely.
    std::memset(static_cast<unsigned char*>(destination) + read, 0, size - read);
}
} // namespace Tarne

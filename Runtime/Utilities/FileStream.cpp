/*
 * Keeps a payload of known size in separately allocated blocks, parses the directory at its start
 * and checks the CRC of the listed files. FileStreamBlocks has to be reserved before it accepts
 * bytes; a derived store supplies the sizes and AddFile, through which the parser publishes
 * entries. Each parse empties the list and rebuilds it under the directory mutex, so CopyDirectory
 * can't catch it in the middle of a rebuild. Block failures are printed to the console, while
 * directory and CRC failures become the stream's error text.
 */
#include "Runtime/Utilities/FileStream.h"

#include "Runtime/Utilities/CRC32.h"
#include "Runtime/Utilities/BigEndianReader.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace Tarne
{
namespace
{
constexpr const char* kCantReadDirectory = "Invalid Tarne Web File (Can't read Directory).";

} // namespace

std::string BlockArrayAllocationError(uint64_t totalSize)
{
    return Format("Could not allocate decompress buffer blocks array (size %d)", static_cast<int>(totalSize));
}

std::string BlockAllocationError()
{
    return Format("Could not allocate small decompress buffer block (size %d)", static_cast<int>(kFileStreamBlockSize));
}

FileStreamBlocks::~FileStreamBlocks()
{
    if (m_Blocks == nullptr)
        return;
    for (size_t i = 0; i < m_Count; ++i)
        delete[] m_Blocks[i];
    delete[] m_Blocks;
}

bool FileStreamBlocks::Reserve(uint64_t totalSize)
{
    // The + 1 covers a partly filled last block: 250000 bytes give 2 + 1 = 3 pointers, and an
    // exact multiple gets a spare one. The trailing () below nulls the array, which the destructor
    // and Write rely on.
    const size_t count = static_cast<size_t>(totalSize / kFileStreamBlockSize + 1);
    m_Blocks = new (std::nothrow) uint8_t*[count]();
    if (m_Blocks == nullptr)
    {
        ConsolePrintf("%s\n", BlockArrayAllocationError(totalSize).c_str());
        return false;
    }
    m_Count = count;
    return true;
}

bool FileStreamBlocks::Write(uint64_t position, const uint8_t* data, size_t length)
{
    while (length > 0)
    {
        const size_t index = static_cast<size_t>(position / kFileStreamBlockSize);
        const size_t offset = static_cast<size_t>(position % kFileStreamBlockSize);
        // Before Reserve the count is 0, so a non-empty write ends here instead of indexing a null
        // array.
        if (index >= m_Count)
            return false;
        if (m_Blocks[index] == nullptr)
        {
            m_Blocks[index] = new (std::nothrow) uint8_t[kFileStreamBlockSize];
            if (m_Blocks[index] == nullptr)
            {
                ConsolePrintf("%s\n", BlockAllocationError().c_str());
                return false;
            }
        }
        // A step stops at the block's end: 300 bytes at position 102300 put 100 in block 0 and 200
        // at the start of block 1.
        const size_t step = std::min<size_t>(kFileStreamBlockSize - offset, length);
        std::memcpy(m_Blocks[index] + offset, data, step);
        data += step;
        length -= step;
        position += step;
    }
    return true;
}

std::vector<FileStream::Entry> FileStream::CopyDirectory() const
{
    MutexLock lock(m_DirectoryMutex);
    return m_Directory;
}

void FileStream::AppendEntry(const std::string& name, uint32_t start, uint32_t end, uint8_t* const* blocks)
{
    // The braces follow Entry's declaration order, with end before start; swapping the two numbers
    // would still compile.
    m_Directory.push_back({name, end, blocks, start});
}

bool FileStream::ReadDirectory(const uint8_t* data, size_t length)
{
    if (ReadDirectoryEntries(data, length))
        return true;
    m_ErrorText = kCantReadDirectory;
    return false;
}

bool FileStream::ReadDirectoryEntries(const uint8_t* data, size_t length)
{
    MutexLock lock(m_DirectoryMutex);
    m_Directory.clear();
    BigEndianReader reader(data, length);
    uint32_t count = 0;
    if (!reader.ReadU32(count))
        return false;
    // Every entry takes at least 9 bytes, so the loop is bounded by length, whatever count says.
    const uint64_t total = GetTotalSize();
    std::string name;
    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t offset = 0, size = 0;
        // The sum is taken in 64 bits: offset 0xFFFFFFF0 with size 0x20 would wrap to 0x10 in 32
        // bits and pass. Entries accepted before a bad one stay listed.
        if (!reader.ReadString(name) || !reader.ReadU32(offset) || !reader.ReadU32(size) ||
            uint64_t(offset) + size > total)
            return false;
        // The override runs with the directory mutex already held.
        AddFile(name, offset, offset + size);
    }
    return true;
}

bool FileStream::UpdateDirectoryFromBlocks(const FileStreamBlocks& blocks, bool streaming)
{
    // The processed size is published after the bytes are stored, so reading it first makes the
    // blocks it covers visible to this thread.
    const uint64_t processed = GetProcessedSize();
    if (processed == 0 || blocks.Get() == nullptr || blocks.Get()[0] == nullptr)
        return true;
    // Only the bytes within one block are contiguous, so the parser is given no more than block 0.
    const size_t length = static_cast<size_t>(std::min<uint64_t>({processed, GetTotalSize(), uint64_t(kFileStreamBlockSize)}));
    // While streaming, the main thread reads the directory beside the thread that feeds the
    // store, which owns the error text (it reads and writes it after every chunk): an incomplete
    // directory is no error yet, and the text is left alone.
    if (streaming)
        return ReadDirectoryEntries(blocks.Get()[0], length);
    return ReadDirectory(blocks.Get()[0], length);
}

void FileStream::CheckCRC()
{
    // The first error stands; a store that failed has nothing to compare.
    if (m_ExpectedCRC == 0 || !m_ErrorText.empty())
        return;
    uint32_t crc = CRC32Begin();
    {
        MutexLock lock(m_DirectoryMutex);
        for (const Entry& entry : m_Directory)
        {
            if (entry.blocks == nullptr)
                continue;
            for (uint64_t position = entry.start; position < entry.end;)
            {
                // Files may cross blocks, so the running CRC is fed in pieces: [100000, 210000)
                // goes in as 2400, 102400 and 5200 bytes from blocks 0, 1 and 2.
                const uint64_t blockEnd = (position / kFileStreamBlockSize + 1) * kFileStreamBlockSize;
                const uint64_t stop = std::min<uint64_t>(entry.end, blockEnd);
                const uint8_t* block = entry.blocks[position / kFileStreamBlockSize];
                crc = CRC32Update(crc, block + position % kFileStreamBlockSize, static_cast<size_t>(stop - position));
                position = stop;
            }
        }
    }
    crc = CRC32End(crc);
    if (crc != m_ExpectedCRC)
        m_ErrorText = Format("CRC Mismatch. Expected %lx, got %lx. Will not load AssetBundle",
                             static_cast<unsigned long>(m_ExpectedCRC), static_cast<unsigned long>(crc));
}
} // namespace Tarne

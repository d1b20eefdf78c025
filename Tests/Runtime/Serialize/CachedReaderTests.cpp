/*
 * Exercises the cursors that turn block-wise storage into a continuous stream, together with the
 * memory and file sources behind them. A cursor is bound to a source with InitRead or InitWrite,
 * moves through it by locking blocks, and is finished with End or CompleteWriting. The tests
 * concentrate on block edges, on reads that leave the permitted range and on which file blocks
 * stay cached. Known byte patterns let results be compared with the source data.
 */
#include "Runtime/Serialize/CachedReader.h"
#include "Runtime/Serialize/CachedWriter.h"
#include "Runtime/Serialize/FileCacherRead.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Utilities/File.h"

#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <numeric>

namespace Tarne
{
namespace
{
// Fills a buffer with values that differ from their neighbours, wrapping at 256: index 1 gives 14
// and index 20 gives 261 - 256 = 5. Data shifted by a few bytes is therefore noticed.
std::vector<uint8_t> Counting(size_t size)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 13 + 1);
    return bytes;
}

uint32_t WordAt(const std::vector<uint8_t>& bytes, size_t position)
{
    uint32_t word;
    std::memcpy(&word, bytes.data() + position, sizeof(word));
    return word;
}
} // namespace

TEST(MemoryCacheReader, BlocksAre256BytesAndTheLastIsShort)
{
    const std::vector<uint8_t> data = Counting(300);
    MemoryCacheReader reader(data);
    unsigned char *begin, *end;
    reader.LockCacheBlock(0, &begin, &end);
    EXPECT_EQ(end - begin, 256);
    // The block points into the caller's vector itself, so nothing is copied and the vector must
    // outlive the reader.
    EXPECT_EQ(begin, data.data());
    reader.UnlockCacheBlock(0);
    reader.LockCacheBlock(1, &begin, &end);
    // 300 bytes leave 300 - 256 = 44 for the second block.
    EXPECT_EQ(end - begin, 44);
    reader.UnlockCacheBlock(1);
    EXPECT_EQ(reader.GetPathName(), "MemoryStream");
    EXPECT_EQ(reader.GetAddressOfMemory(), data.data());
}

TEST(MemoryCacheWriter, CompletingLeavesExactlyTheWrittenBytes)
{
    std::vector<uint8_t> data;
    MemoryCacheWriter writer(data);
    CachedWriter cursor;
    cursor.InitWrite(writer);
    const char text[10] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
    cursor.Write(text, sizeof(text));
    // The vector grows by a whole block when the cursor locks it, so its size is too large until
    // CompleteWriting trims it to the 10 bytes written.
    EXPECT_EQ(data.size(), 256u); // one locked block
    EXPECT_TRUE(cursor.CompleteWriting());
    ASSERT_EQ(data.size(), 10u);
    EXPECT_EQ(std::memcmp(data.data(), text, 10), 0);
}

// A cursor's reads, at every position around block boundaries, see the source's bytes.
TEST(CachedReader, ValuesStraddlingBlocksAreAssembled)
{
    const std::vector<uint8_t> data = Counting(1000);
    struct Case
    {
        size_t position;
        size_t size;
    };
    // The row 10 + 600 takes 246 bytes from the first block, the whole second block and 98 bytes
    // from the third, 600 together.
    const Case cases[] = {
        {254, 4},  // starts 2 bytes before the block end
        {252, 4},  // ends exactly at the block end
        {253, 4},  // one byte further
        {255, 1},  {256, 4},  {10, 600}, // a bulk read over a whole block
        {0, 1000}, {700, 300},
    };
    for (const Case& c : cases)
    {
        MemoryCacheReader reader(data);
        CachedReader cursor;
        cursor.InitRead(reader, 0, data.size());
        cursor.SetPosition(c.position);
        // Prefilled with 0xEE so that bytes the read fails to reach do not pass as data by
        // accident.
        std::vector<uint8_t> out(c.size, 0xEE);
        cursor.Read(out.data(), out.size());
        EXPECT_TRUE(std::equal(out.begin(), out.end(), data.begin() + c.position)) << c.position << "+" << c.size;
        EXPECT_EQ(cursor.GetPosition(), c.position + c.size);
        EXPECT_FALSE(cursor.IsOutOfBounds());
        EXPECT_EQ(cursor.End(), c.position + c.size);
    }
    // The typed path as the transfers use it.
    MemoryCacheReader reader(data);
    CachedReader cursor;
    // The range itself begins two bytes before a block end, so this single word is joined from two
    // blocks.
    cursor.InitRead(reader, 254, 8);
    uint32_t word = 0;
    cursor.Read(word);
    EXPECT_EQ(word, WordAt(data, 254));
}

TEST(CachedWriter, WritesAtEveryBoundaryOffsetReadBack)
{
    // With 252 bytes in front the word ends exactly at the block edge, with 253 to 255 it is split
    // across it, and with 256 it opens the second block. The 700 bytes after it always cross
    // further blocks.
    for (size_t lead : {0u, 1u, 2u, 3u, 252u, 253u, 254u, 255u, 256u})
    {
        std::vector<uint8_t> data;
        MemoryCacheWriter writer(data);
        CachedWriter cursor;
        cursor.InitWrite(writer);
        const std::vector<uint8_t> padding(lead, 0x55);
        cursor.Write(padding.data(), padding.size());
        const uint32_t word = 0xA1B2C3D4;
        cursor.Write(word);
        const std::vector<uint8_t> bulk = Counting(700);
        cursor.Write(bulk.data(), bulk.size());
        EXPECT_EQ(cursor.GetPosition(), lead + 4 + 700);
        ASSERT_TRUE(cursor.CompleteWriting());
        // Has to hold before the word is read back, since WordAt does no bounds check of its own.
        ASSERT_EQ(data.size(), lead + 4 + 700);
        EXPECT_EQ(WordAt(data, lead), word) << lead;
        EXPECT_TRUE(std::equal(bulk.begin(), bulk.end(), data.begin() + lead + 4)) << lead;
    }
}

TEST(CachedReader, ReadsPastTheRangeYieldZerosAfterOneReport)
{
    const std::vector<uint8_t> data = Counting(600);
    struct Case
    {
        const char* what;
        size_t rangeStart, rangeSize, skip, readSize;
        const char* report;
    };
    // The reported position is start + skip + size: 500 + 96 + 8 = 604 in the first row. Four of
    // those eight bytes do exist in the file, yet the whole read must come back as zeros.
    const Case cases[] = {
        // The range passes the file end: the ">" case against the file length.
        {"past the file", 500, 200, 96, 8, "[Position out of bounds! 604 > 600]"},
        // Past the object's range inside the first block.
        {"past the range", 0, 10, 8, 4, "[Position out of bounds! 12 > 10]"},
        // Past the range in a later block: caught as well, not served from the next object.
        {"past the range, later block", 0, 300, 298, 4, "[Position out of bounds! 302 > 300]"},
    };
    for (const Case& c : cases)
    {
        TestSupport::LogCapture log;
        MemoryCacheReader reader(data);
        CachedReader cursor;
        cursor.InitRead(reader, c.rangeStart, c.rangeSize);
        cursor.Skip(c.skip);
        std::vector<uint8_t> out(c.readSize, 0xEE);
        cursor.Read(out.data(), out.size());
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint8_t b) { return b == 0; })) << c.what;
        EXPECT_TRUE(cursor.IsOutOfBounds()) << c.what;
        EXPECT_TRUE(log.Contains("The file 'MemoryStream' is corrupted! Remove it and launch tarne again!\n"))
            << c.what;
        EXPECT_TRUE(log.Contains(c.report)) << c.what << ": " << log.Text();
        // Further reads stay zero and report nothing more.
        log.Clear();
        // Starts at 7, so a result of 0 shows that the failed read still writes its output.
        uint32_t word = 7;
        cursor.Read(word);
        EXPECT_EQ(word, 0u);
        cursor.End();
        EXPECT_EQ(log.Text(), "") << c.what;
    }
}

TEST(MemoryCacherReadBlocks, ReadsAcrossCallerBlocks)
{
    const std::vector<uint8_t> data = Counting(100);
    std::vector<std::vector<uint8_t>> storage;
    std::vector<uint8_t*> blocks;
    // 100 bytes in pieces of 32 give three full blocks and one of 4.
    for (size_t start = 0; start < data.size(); start += 32)
        storage.emplace_back(data.begin() + start, data.begin() + std::min(start + 32, data.size()));
    for (auto& block : storage)
        blocks.push_back(block.data());
    MemoryCacherReadBlocks reader(blocks.data(), data.size(), 32);
    CachedReader cursor;
    cursor.InitRead(reader, 0, data.size());
    std::vector<uint8_t> out(data.size());
    cursor.Read(out.data(), 30);
    // Begins two bytes before the end of the first block and crosses the edges at 32, 64 and 96.
    cursor.Read(out.data() + 30, 70);
    EXPECT_EQ(out, data);
    EXPECT_EQ(reader.GetPathName(), "none");
}

// Gives each test a file with known contents in its own folder. WriteFile also keeps the bytes in
// m_Data for comparison; a second call would replace both.
class FileCacherReadTest : public ::testing::Test
{
protected:
    std::string WriteFile(size_t size)
    {
        const std::string path = m_Folder.Path() + "/data.bin";
        m_Data = Counting(size);
        // An expectation, because the fatal assertions can be used only in functions returning
        // void.
        EXPECT_TRUE(WriteBytesToFile(m_Data.data(), m_Data.size(), path));
        return path;
    }
    TestSupport::TemporaryFolder m_Folder;
    std::vector<uint8_t> m_Data;
};

TEST_F(FileCacherReadTest, KeepsTheMostRecentlyUsedBlocksUpToTheCacheCount)
{
    FileCacherRead cacher(WriteFile(64 * 3), 64, 2);
    unsigned char *begin, *end;
    for (int block = 0; block < 3; ++block)
    {
        cacher.LockCacheBlock(block, &begin, &end);
        EXPECT_EQ(end - begin, 64);
        EXPECT_EQ(std::memcmp(begin, m_Data.data() + block * 64, 64), 0);
        // Only an unlocked block may be dropped, so each one is released before the next is
        // requested. Loading block 2 then pushes out block 0, the least recently used.
        cacher.UnlockCacheBlock(block);
    }
    EXPECT_FALSE(cacher.IsBlockResident(0));
    EXPECT_TRUE(cacher.IsBlockResident(1));
    EXPECT_TRUE(cacher.IsBlockResident(2));
}

TEST_F(FileCacherReadTest, ALockedBlockStaysEvenOverTheCacheCount)
{
    FileCacherRead cacher(WriteFile(64 * 4), 64, 1);
    unsigned char *begin, *end;
    cacher.LockCacheBlock(0, &begin, &end);
    // Locks are counted: after two locks and one unlock, block 0 is still held and must not be
    // freed.
    cacher.LockCacheBlock(0, &begin, &end);
    cacher.UnlockCacheBlock(0);
    cacher.LockCacheBlock(1, &begin, &end); // nothing unlocked to free: the map grows
    EXPECT_EQ(cacher.GetResidentBlockCount(), 2u);
    cacher.UnlockCacheBlock(1); // over the count: frees the unlocked block 1
    EXPECT_TRUE(cacher.IsBlockResident(0));
    EXPECT_FALSE(cacher.IsBlockResident(1));
}

TEST_F(FileCacherReadTest, CursorReadsTheWholeFileThroughTheCache)
{
    FileCacherRead cacher(WriteFile(1000), 64, 2);
    CachedReader cursor;
    cursor.InitRead(cacher, 0, 1000);
    std::vector<uint8_t> out(1000);
    cursor.Read(out.data(), 3);
    // The second read takes 61 bytes to finish the first block, 14 whole blocks of 64, and a tail
    // of 40: 61 + 896 + 40 = 997.
    cursor.Read(out.data() + 3, 997); // head, whole blocks directly, tail
    EXPECT_EQ(out, m_Data);
    EXPECT_EQ(cursor.End(), 1000u);
}

TEST_F(FileCacherReadTest, AMissingFileIsReportedAndReadsAsEmpty)
{
    // Must exist before the cacher, whose constructor already reports the file it cannot open.
    TestSupport::LogCapture log;
    const std::string path = m_Folder.Path() + "/missing.bin";
    FileCacherRead cacher(path, 64, 2);
    EXPECT_TRUE(log.Contains("Could not open file " + path + " for read")) << log.Text();
    EXPECT_EQ(cacher.GetFileLength(), 0u);
    CachedReader cursor;
    // The range asks for 4 bytes of a source with length 0, so the first read is out of bounds and
    // gives zero.
    cursor.InitRead(cacher, 0, 4);
    uint32_t word = 9;
    cursor.Read(word);
    EXPECT_EQ(word, 0u);
    EXPECT_TRUE(cursor.IsOutOfBounds());
}
} // namespace Tarne

/*
 * Checks the checksum helpers, the shared dictionary block and the two web stream stores against
 * payloads built in memory. Pattern supplies repeatable file bytes, BuildPayload puts a directory
 * in front of them, and CompressLzma packs the result for the compressed store. A store is given
 * its expected CRC, and the uncompressed one its total size, before the first FeedData; Finish
 * then closes the stream. After that the tests compare the error text, where an empty string means
 * success, and the directory copied out of the store.
 */
#include "Runtime/Utilities/CRC32.h"
#include "Runtime/Utilities/CompressedFileStream.h"
#include "Runtime/Utilities/LzmaDecoder.h"
#include "Runtime/Misc/SHA1Hex.h"
#include "Runtime/Utilities/UncompressedFileStream.h"
#include "Tools/WebStreamWriter/WebStreamWriter.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "Runtime/Utilities/StringUtility.h"

#include <string>

namespace Tarne
{
namespace
{
using namespace WebStreamWriter;

// Steps a linear congruential generator that wraps at 32 bits and takes bits 16 to 23 of the
// state, since the low bits of such a generator repeat after short periods. The same size and seed
// give the same bytes, so a test can build the expected data again.
Bytes Pattern(size_t size, uint8_t seed)
{
    Bytes data(size);
    uint32_t x = seed * 2654435761u + 1;
    for (uint8_t& b : data)
    {
        x = x * 1103515245u + 12345u;
        b = static_cast<uint8_t>(x >> 16);
    }
    return data;
}

TEST(WebStreamDigests, MatchKnownValues)
{
    // 0xCBF43926 is the published check value of the common CRC-32 for these nine digits, so the
    // polynomial, bit order and final inversion are all pinned by it.
    EXPECT_EQ(ComputeCRC32("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(ComputeCRC32("", 0), 0u);
    // The running form over uneven pieces equals the one-shot value.
    const Bytes data = Pattern(1000, 3);
    // The value between CRC32Begin and CRC32End is an unfinished state; it can be compared with a
    // one-shot result only after CRC32End.
    uint32_t crc = CRC32Begin();
    crc = CRC32Update(crc, data.data(), 7);
    crc = CRC32Update(crc, data.data() + 7, 993);
    EXPECT_EQ(CRC32End(crc), ComputeCRC32(data.data(), data.size()));
    EXPECT_EQ(ComputeSHA1Hex("abc", 3), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST(WebStreamDigests, CRC32AgreesWithZlibAcrossBlockBoundariesAndAlignments)
{
    // Long inputs go through the folded form in 16- and 64-byte blocks, the rest bytewise.
    const Bytes data = Pattern(2100, 5);
    // The offsets shift the start address through four neighbouring positions. The furthest read
    // ends at 3 + 2048 = 2051, inside the 2100 bytes.
    for (size_t offset = 0; offset < 4; ++offset)
    {
        // The lengths sit on and beside multiples of 16 and 64: 79 is one 64-byte block and 15
        // single bytes, while 80 is the same block and one of 16.
        for (size_t length : {0, 1, 15, 16, 63, 64, 65, 79, 80, 127, 128, 129, 191, 192, 255, 1000, 2048})
        {
            const uint32_t expected =
                static_cast<uint32_t>(crc32(0, data.data() + offset, static_cast<uInt>(length)));
            EXPECT_EQ(ComputeCRC32(data.data() + offset, length), expected) << offset << " " << length;
        }
    }
    // A running value carried from a short piece into a folded one.
    uint32_t crc = CRC32Update(CRC32Begin(), data.data(), 5);
    // 200 bytes hold three 64-byte blocks and 8 more, and the state they start from already covers
    // 5 bytes, so the total must match zlib over 205.
    crc = CRC32Update(crc, data.data() + 5, 200);
    EXPECT_EQ(CRC32End(crc), static_cast<uint32_t>(crc32(0, data.data(), 205)));
}

TEST(WebStreamAllocator, SharesOneDictionaryBlockAtATime)
{
    // Relies on nobody holding the shared block when the test starts. The first request of this
    // size takes it, the second has to come from elsewhere while it is held, and freeing the first
    // makes it available to the third.
    void* first = WebStreamAllocator::Allocate(WebStreamAllocator::kSharedBlockSize);
    void* second = WebStreamAllocator::Allocate(WebStreamAllocator::kSharedBlockSize);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(WebStreamAllocator::IsSharedBlock(first));
    EXPECT_FALSE(WebStreamAllocator::IsSharedBlock(second));
    WebStreamAllocator::Free(first);
    void* third = WebStreamAllocator::Allocate(WebStreamAllocator::kSharedBlockSize);
    EXPECT_EQ(third, first);
    // Both blocks go back, so later users in the same process find the shared block unclaimed.
    WebStreamAllocator::Free(third);
    WebStreamAllocator::Free(second);
}

// Feeds a payload to a memory store in pieces of the given size and finishes it.
template <typename Store>
void FeedInPieces(Store& store, const Bytes& bytes, size_t piece)
{
    // The last piece is cut to what remains: 30 bytes in pieces of 17 arrive as 17 and 13. A piece
    // larger than the input gives a single call, and empty input goes straight to Finish.
    for (size_t at = 0; at < bytes.size(); at += piece)
        store.FeedData(bytes.data() + at, std::min(piece, bytes.size() - at));
    store.Finish();
}

TEST(CompressedFileStream, DecodesPayloadAndListsFilesWithCRC)
{
    // Sizes around the 102400-byte block and the 262144-byte decoding step.
    struct Case
    {
        std::vector<size_t> fileSizes;
        size_t piece;
    };
    const Case cases[] = {
        {{10, 20}, 17},
        {{204800 - 4 - 2 * 10 - 8 * 2, 5000}, 65536}, // the first file ends at a block boundary
        {{262144 - 4 - 10 - 8}, 1 << 20},             // exactly one decoding step, finished in one call
        {{300000, 1, 0, 250000}, 4096},
    };
    for (const Case& c : cases)
    {
        std::vector<PayloadFile> files;
        for (size_t i = 0; i < c.fileSizes.size(); ++i)
            files.push_back({"CAB-" + std::to_string(i), Pattern(c.fileSizes[i], uint8_t(i))});
        // Names are "CAB-0".. of 5 bytes + zero: keeps the directory sizes above exact.
        const Bytes payload = BuildPayload(files);
        CompressedFileStreamMemory store;
        store.SetExpectedCRC(FilesCRC(files));
        FeedInPieces(store, CompressLzma(payload, 1 << 16), c.piece);
        EXPECT_EQ(store.GetErrorText(), "") << c.piece;
        // Counts decoded bytes, so it is compared with the payload and not with the LZMA data that
        // was fed.
        EXPECT_EQ(store.GetProcessedSize(), payload.size());
        const auto directory = store.CopyDirectory();
        ASSERT_EQ(directory.size(), files.size());
        for (size_t i = 0; i < files.size(); ++i)
        {
            EXPECT_EQ(directory[i].name, files[i].name);
            EXPECT_EQ(directory[i].end - directory[i].start, files[i].data.size());
            // Positions count from the start of the decoded stream, directory included, so one
            // file may span several blocks. With blocks of 102400 bytes, position 109703 is byte
            // 7303 of block 1. The empty file makes no pass through this loop.
            for (uint32_t p = directory[i].start; p < directory[i].end; p += 9973)
                EXPECT_EQ(directory[i].blocks[p / kFileStreamBlockSize][p % kFileStreamBlockSize],
                          files[i].data[p - directory[i].start]);
        }
    }
}

TEST(CompressedFileStream, RefusesDamagedLzma)
{
    const Bytes payload = BuildPayload({{"CAB-a", Pattern(50000, 1)}});
    const Bytes good = CompressLzma(payload, 1 << 16);
    struct Case
    {
        const char* what;
        Bytes bytes;
        std::string error;
    };
    Bytes badProperties = good;
    // The first LZMA header byte packs three coding parameters and has to be below 225, so 255 is
    // refused. The next four bytes, the dictionary size, stay intact and reappear in the expected
    // message.
    badProperties[0] = 0xFF;
    Bytes unknownSize = good;
    // Bytes 5 to 12 of the header hold the decoded size; all ones is the format's mark for a size
    // that is not known.
    for (int i = 5; i < 13; ++i)
        unknownSize[i] = 0xFF;
    Bytes corrupt = good;
    // Starting at 20 keeps the 13-byte header and the first coded bytes whole, so the failure
    // comes from decoding and not from the header checks.
    for (size_t i = 20; i < corrupt.size(); i += 3)
        corrupt[i] ^= 0x5A;
    Bytes trailing = good;
    trailing.insert(trailing.end(), {1, 2, 3, 4, 5, 6, 7, 8});
    const Case cases[] = {
        {"short header", Bytes(good.begin(), good.begin() + 9), "Invalid Tarne Web File (LZMA header to short, got 9, needed 13)."},
        {"bad properties", badProperties,
         "Invalid Tarne Web File (Couldn't Decode LZMA Header, Error 4, props: ff" +
             std::string(Format("%02x%02x%02x%02x", good[1], good[2], good[3], good[4])) + ")"},
        {"unknown size", unknownSize, "Invalid Tarne Web File (LZMA size unknown or too large, ffffffffffffffff)."},
        {"corrupt data", corrupt, "Invalid Tarne Web File (Decompression Failure)."},
        {"bytes after the end", trailing, "Invalid Tarne Web File (Decompression Failure)."},
    };
    for (const Case& c : cases)
    {
        CompressedFileStreamMemory store;
        store.FeedData(c.bytes.data(), c.bytes.size());
        // The text is expected before Finish, so the failure is reported while feeding. For the
        // 9-byte case this means the first piece must already hold the whole 13-byte header.
        EXPECT_EQ(store.GetErrorText(), c.error) << c.what;
        // Later bytes are ignored once the store has failed.
        store.FeedData(good.data(), good.size());
        EXPECT_EQ(store.GetErrorText(), c.error) << c.what;
        store.Finish();
    }
}

TEST(UncompressedFileStream, CRCCoversFilesOnly)
{
    const std::vector<PayloadFile> files = {{"CAB-a", Pattern(1000, 1)}, {"CAB-b", Pattern(300, 2)}};
    const Bytes payload = BuildPayload(files);
    // File data ends the payload, so ten bytes from the end is inside CAB-b.
    const size_t fileByte = payload.size() - 10;
    const size_t directoryByte = 6; // inside the first name
    struct Case
    {
        const char* what;
        uint32_t expected;
        ptrdiff_t flip; // -1 = none
        bool mismatch;
    };
    const uint32_t crc = FilesCRC(files);
    // An expected CRC of 0 turns the check off, which is why the second case passes with the same
    // changed byte that fails the third.
    const Case cases[] = {
        {"intact", crc, -1, false},
        {"no check", 0, ptrdiff_t(fileByte), false},
        {"file byte changed", crc, ptrdiff_t(fileByte), true},
    };
    for (const Case& c : cases)
    {
        Bytes bytes = payload;
        if (c.flip >= 0)
            bytes[c.flip] ^= 1;
        UncompressedFileStream store;
        store.SetTotalSize(int64_t(bytes.size()));
        store.SetExpectedCRC(c.expected);
        FeedInPieces(store, bytes, 333);
        // rfind with position 0 tests for a prefix, leaving the checksum values in the rest of the
        // message open.
        if (c.mismatch)
            EXPECT_EQ(store.GetErrorText().rfind("CRC Mismatch. Expected ", 0), 0u) << c.what;
        else
            EXPECT_EQ(store.GetErrorText(), "") << c.what;
    }
    // A changed name in the directory changes no file byte.
    Bytes renamed = payload;
    // Offset 6 is past the 4-byte file count and two letters into the name, so 'B' becomes 'C'.
    renamed[directoryByte] ^= 1;
    UncompressedFileStream store;
    store.SetTotalSize(int64_t(renamed.size()));
    store.SetExpectedCRC(crc);
    FeedInPieces(store, renamed, 4096);
    EXPECT_EQ(store.GetErrorText(), "");
}

TEST(UncompressedFileStream, DirectoryGrowsAsFilesComplete)
{
    const std::vector<PayloadFile> files = {{"CAB-a", Pattern(150000, 1)}, {"CAB-b", Pattern(100, 2)}};
    const Bytes payload = BuildPayload(files);
    UncompressedFileStream store;
    store.SetTotalSize(int64_t(payload.size()));
    // CAB-b's 100 bytes come last, so this is where CAB-a ends.
    const size_t firstEnd = payload.size() - 100;
    store.FeedData(payload.data(), firstEnd - 1);
    // True says that the directory could be read, not that a file is ready: with one byte of CAB-a
    // still to come the list stays empty.
    EXPECT_TRUE(store.UpdateDirectory(true));
    EXPECT_EQ(store.CopyDirectory().size(), 0u);
    store.FeedData(payload.data() + firstEnd - 1, 1);
    EXPECT_TRUE(store.UpdateDirectory(true));
    EXPECT_EQ(store.CopyDirectory().size(), 1u);
    store.FeedData(payload.data() + firstEnd, 100);
    store.Finish();
    // Finish brings the directory up to date itself; no UpdateDirectory call comes between the
    // last bytes and this check.
    EXPECT_EQ(store.CopyDirectory().size(), 2u);
    EXPECT_EQ(store.GetErrorText(), "");
}

TEST(UncompressedFileStream, DirectoryErrorsAreFinalOnly)
{
    // A name without its zero inside the payload, and an entry that reaches past the payload.
    Bytes noZero;
    AppendU32(noZero, 1);
    noZero.insert(noZero.end(), 200, 'x');
    Bytes pastEnd;
    AppendU32(pastEnd, 1);
    AppendString(pastEnd, "CAB-a");
    AppendU32(pastEnd, 0);
    AppendU32(pastEnd, 1000000);
    Bytes hugeCount;
    // The count promises about four billion entries with 40 bytes behind it, so it cannot be taken
    // as the number of entries present.
    AppendU32(hugeCount, 0xFFFFFFFF);
    hugeCount.insert(hugeCount.end(), 40, 0);
    for (const Bytes& bytes : {noZero, pastEnd, hugeCount})
    {
        UncompressedFileStream store;
        store.SetTotalSize(int64_t(bytes.size()));
        store.FeedData(bytes.data(), bytes.size());
        // While streaming, an unreadable directory may just be incomplete, so the result is false
        // with no error text. Finish turns the same state into an error.
        EXPECT_FALSE(store.UpdateDirectory(true));
        EXPECT_EQ(store.GetErrorText(), "");
        store.Finish();
        EXPECT_EQ(store.GetErrorText(), "Invalid Tarne Web File (Can't read Directory).");
    }
}

// The main thread reads the directory while the store's own thread feeds it; the error text is
// that thread's, so a streaming read neither sets nor clears it (two threads writing one string
// corrupt it).
TEST(UncompressedFileStream, AStreamingDirectoryReadLeavesTheErrorTextToTheFeeder)
{
    // Gives the test access to SetErrorText, so one thread can play the feeder's part in a fixed
    // order.
    class Store : public UncompressedFileStream
    {
    public:
        void FailFeeding(const std::string& text) { SetErrorText(text); }
    };
    Bytes truncated;
    AppendU32(truncated, 1);
    truncated.insert(truncated.end(), 20, 'x'); // a name whose end has not arrived
    Store store;
    // The announced size is 100 bytes more than what is fed, so the missing end of the name could
    // still arrive.
    store.SetTotalSize(int64_t(truncated.size()) + 100);
    store.FeedData(truncated.data(), truncated.size());
    store.FailFeeding("the feeding thread's own error");
    EXPECT_FALSE(store.UpdateDirectory(true));
    EXPECT_EQ(store.GetErrorText(), "the feeding thread's own error");
}
} // namespace
} // namespace Tarne

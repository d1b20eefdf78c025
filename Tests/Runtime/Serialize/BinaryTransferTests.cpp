/*
 * Checks the binary stream format from both ends: values are written and read against byte tables
 * spelled out by hand, then a sample with many kinds of field is read back through the different
 * block sources. Small templates such as One and AlignedPair wrap a value in the Transfer routine
 * that both the writer and the reader call. The later tests feed shortened or altered bytes and
 * expect a false result, a logged report and cleared fields.
 */
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/FileCacherRead.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/File.h"

#include "Tests/Runtime/Serialize/EveryFieldKind.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using Bytes = std::vector<uint8_t>;
using TestSupport::EveryFieldKind;
using TestSupport::Inner;
using TestSupport::TestRef;

// One field of type T, as a class routine would hold it.
template <class T>
struct One
{
    static constexpr std::string_view kTypeName = "One";
    T value{};
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(value, "m_Value");
    }
};

// Two fields with an explicit Align between them.
template <class A, class B>
struct AlignedPair
{
    static constexpr std::string_view kTypeName = "AlignedPair";
    A a{};
    B b{};
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // The same three calls serve writing and reading, so their order is the stored layout.
        // Align pads the stream to a multiple of 4 before b.
        transfer.Transfer(a, "a");
        transfer.Align();
        transfer.Transfer(b, "b");
    }
};

// Writes value, compares with the hand-written golden, reads the golden back and compares with
// value: the writer and the reader are each held to the table, not to each other.
template <class T>
void ExpectLayout(const char* what, T value, const Bytes& golden, uint32_t options = 0)
{
    Bytes written;
    ASSERT_TRUE(WriteToVector(value, written, options)) << what;
    EXPECT_EQ(written, golden) << what;
    T read{};
    EXPECT_TRUE(ReadFromVector(read, golden, options)) << what;
    Bytes again;
    // Writing the value out again compares it through its bytes, so T needs no equality operator.
    WriteToVector(read, again, options);
    EXPECT_EQ(again, golden) << what;
}

struct Raw
{
    static constexpr std::string_view kTypeName = "Raw";
    Bytes data;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // The size works in both directions. When writing, it carries the current count and the
        // resize below changes nothing; when reading, the stored count replaces it, and the buffer
        // must be resized before its pointer is handed over.
        uint32_t size = static_cast<uint32_t>(data.size());
        transfer.TransferTypeless(&size, "m_Data");
        data.resize(size);
        transfer.TransferTypelessData(size, data.data());
    }
};

// A stand-alone mapping with simple arithmetic: id 10 becomes (1, 5) and comes back as 10. Ids
// must be even to survive the trip, since the division drops the remainder.
class MappingDouble : public LocalIdentifierMapping
{
public:
    // Instance id 2n <-> (file 1, path n).
    LocalIdentifier InstanceIDToLocalIdentifier(int instanceID) override { return {1, instanceID / 2}; }
    int LocalIdentifierToInstanceID(LocalIdentifier identifier) override
    {
        return identifier.fileID == 0 && identifier.pathID == 0 ? 0 : identifier.pathID * 2;
    }
};
} // namespace

TEST(BinaryTransfer, StoredFormsMatchTheHandWrittenLayouts)
{
    // The bool takes one byte, three zeros bring the stream to offset 4, and the int follows with
    // its low byte first.
    ExpectLayout("bool, align, int", AlignedPair<bool, int32_t>{true, 0x11223344},
                 {0x01, 0, 0, 0, 0x44, 0x33, 0x22, 0x11});
    // Two single bytes sit side by side and are padded together to 4; -2 as 16 bits is 0xFFFE,
    // stored as FE FF.
    ExpectLayout("two bytes share one align", AlignedPair<std::pair<uint8_t, char>, int16_t>{{0xFE, 'x'}, -2},
                 {0xFE, 'x', 0, 0, 0xFE, 0xFF});
    ExpectLayout("SInt16 then align", AlignedPair<int16_t, float>{0x0102, 1.0f}, {0x02, 0x01, 0, 0, 0, 0, 0x80, 0x3F});
    // Eight-byte values follow each other directly, and 2.0 has only its top byte set, 0x40.
    ExpectLayout("UInt64 and double", std::pair<uint64_t, double>{0x0807060504030201ull, 2.0},
                 {1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0, 0, 0, 0, 0x40});
    ExpectLayout("string of 5 bytes: 4 + 5 + 3", One<std::string>{"hello"},
                 {5, 0, 0, 0, 'h', 'e', 'l', 'l', 'o', 0, 0, 0});
    ExpectLayout("empty string", One<std::string>{""}, {0, 0, 0, 0});
    ExpectLayout("byte array aligns after itself", One<Bytes>{{1, 2, 3}}, {3, 0, 0, 0, 1, 2, 3, 0});
    // Unlike the byte array above, this stops after 4 + 2 = 6 bytes, so a field following it would
    // start unaligned.
    ExpectLayout("int array does not pad", One<std::vector<int16_t>>{{-1}}, {1, 0, 0, 0, 0xFF, 0xFF});
    ExpectLayout("strings in an array each align", One<std::vector<std::string>>{{"ab", "c"}},
                 {2, 0, 0, 0, 2, 0, 0, 0, 'a', 'b', 0, 0, 1, 0, 0, 0, 'c', 0, 0, 0});
    // The entries come out in key order, so -1 precedes 7 whatever the order of the initialiser.
    // Each takes 4 + 1 bytes with no padding, 4 + 2 * 5 = 14 in total.
    ExpectLayout("map: count, then first and second", One<std::map<int32_t, uint8_t>>{{{7, 9}, {-1, 3}}},
                 {2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 3, 7, 0, 0, 0, 9});
    // The id -8 is 0xFFFFFFF8 in two's complement, and the second word stays 0 without the file-id
    // option.
    ExpectLayout("reference as (instance id, 0)", One<TestRef>{{-8}},
                 {0xF8, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0});
    // The members start at offset 0 with no count or size before them; 0.5f lies at offset 4 as 00
    // 00 00 3F, and the 6 at offset 8.
    ExpectLayout("nested struct has no header", Inner{0x0201, 5, 0.5f, {6}},
                 {0x01, 0x02, 5, 0, 0, 0, 0, 0x3F, 6, 0, 0, 0, 0, 0, 0, 0});
    // Row 0, column 3 must be the fourth float, at byte 12. Column by column it would land at byte
    // 48 instead.
    ExpectLayout("matrix streams row by row", [] {
        Matrix4x4f m{};
        m.Get(0, 3) = 1; // translation x
        return m;
    }(), [] {
        Bytes b(64, 0);
        b[3 * 4 + 2] = 0x80; // "e03" = 1.0f, the fourth float
        b[3 * 4 + 3] = 0x3F;
        return b;
    }());
    ExpectLayout("32-bit colour is one little-endian word", One<ColorRGBA32>{ColorRGBA32(1, 2, 3, 4)}, {1, 2, 3, 4});
}

TEST(BinaryTransfer, ReferencesWithFileIDsGoThroughTheMapping)
{
    MappingDouble mapping;
    // The mapping is global and points at a local object, so it has to be cleared before this test
    // returns. A failed assertion inside ExpectLayout leaves only that helper, so the reset below
    // is still reached.
    SetLocalIdentifierMapping(&mapping);
    ExpectLayout("file id, path id", One<TestRef>{{10}}, {1, 0, 0, 0, 5, 0, 0, 0}, TransferOptionFileIDs);
    // No object: written as (0, 0), read back as 0 (the mapping is not asked).
    ExpectLayout("null reference", One<TestRef>{{0}}, {0, 0, 0, 0, 0, 0, 0, 0}, TransferOptionFileIDs);
    SetLocalIdentifierMapping(nullptr);
    // Without a mapping nothing is known to files.
    ExpectLayout("no mapping", One<TestRef>{{10}}, {0, 0, 0, 0, 0, 0, 0, 0}, TransferOptionFileIDs);
}

TEST(BinaryTransfer, RawBlocksWriteTheirCountAndAlignedBytes)
{
    ExpectLayout("empty: only the count", Raw{{}}, {0, 0, 0, 0});
    ExpectLayout("bytes then padding", Raw{{9, 8, 7, 6, 5}}, {5, 0, 0, 0, 9, 8, 7, 6, 5, 0, 0, 0});
}

// The whole sample round-trips through every cacher with the object placed at offsets that make
// its fields cross block boundaries. Offsets are multiples of 4: alignment follows the stream.
TEST(BinaryTransfer, EveryFieldKindRoundTripsThroughEveryCacher)
{
    // Not const, because the one Transfer routine also serves for reading and so takes a mutable
    // object.
    EveryFieldKind sample = EveryFieldKind::MakeSample();
    Bytes object;
    ASSERT_TRUE(WriteToVector(sample, object));
    {
        EveryFieldKind read;
        EXPECT_TRUE(ReadFromVector(read, object));
        EXPECT_TRUE(read == sample);
    }

    TestSupport::TemporaryFolder folder;
    struct Case
    {
        size_t offset;
        int blockSize;
    };
    // Offsets such as 60 of 64 and 252 of 256 leave just four bytes of the object in the first
    // block, so it continues in the next one almost at once.
    const Case cases[] = {{0, 16}, {4, 16}, {12, 28}, {60, 64}, {252, 256}, {0, 7168}, {7164, 7168}, {100, 102400}};
    for (const Case& c : cases)
    {
        // The filler on both sides is non-zero, so a read that starts too early or runs too far
        // picks up 0xCC or 0xDD rather than harmless zeros.
        Bytes file(c.offset, 0xCC);
        file.insert(file.end(), object.begin(), object.end());
        file.insert(file.end(), 9, 0xDD); // the next object's bytes
        // Takes the base class, so the memory and the file source go through exactly the same
        // checks.
        auto readFrom = [&](CacheReaderBase& cacher) {
            TestSupport::LogCapture log;
            EveryFieldKind read;
            BinaryReadTransfer transfer;
            transfer.GetCachedReader().InitRead(cacher, c.offset, object.size());
            transfer.Transfer(read, "Base");
            // End() gives the absolute position in the file, so equality means the fields consumed
            // the object to its last byte and no further.
            EXPECT_EQ(transfer.GetCachedReader().End(), c.offset + object.size());
            EXPECT_TRUE(read == sample);
            EXPECT_EQ(log.Text(), "");
        };

        std::vector<uint8_t*> blocks;
        std::vector<Bytes> storage;
        // Cuts the file into separate allocations, the last one possibly shorter. The storage owns
        // the bytes and must outlive the reader, which gets only pointers.
        for (size_t start = 0; start < file.size(); start += c.blockSize)
            storage.emplace_back(file.begin() + start, file.begin() + std::min(start + c.blockSize, file.size()));
        for (Bytes& block : storage)
            blocks.push_back(block.data());
        MemoryCacherReadBlocks memory(blocks.data(), file.size(), c.blockSize);
        SCOPED_TRACE(::testing::Message() << "offset " << c.offset << ", block " << c.blockSize);
        readFrom(memory);

        const std::string path = folder.Path() + "/object.bin";
        ASSERT_TRUE(WriteBytesToFile(file.data(), file.size(), path));
        // Keeps two blocks, so with small blocks the object does not fit in the cache and blocks
        // must be replaced while it is being read.
        FileCacherRead cached(path, c.blockSize, 2);
        readFrom(cached);
    }
}

// Damaged input: truncated objects and counts that cannot fit are refused with a report, never
// read past the data, never allocate for the count, and leave no field uninitialised.
TEST(BinaryTransfer, TruncatedObjectsReadZerosAndReport)
{
    const EveryFieldKind sample = EveryFieldKind::MakeSample();
    Bytes object;
    ASSERT_TRUE(WriteToVector(const_cast<EveryFieldKind&>(sample), object));
    // The lengths run from nothing, through cuts inside the early fields, to a single missing
    // byte. In the last case the raw block's count no longer fits the bytes left.
    for (size_t length : {size_t(0), size_t(1), size_t(3), size_t(17), object.size() / 2, object.size() - 1})
    {
        TestSupport::LogCapture log;
        const Bytes truncated(object.begin(), object.begin() + length);
        EveryFieldKind read = sample; // fields must be overwritten, not left stale
        EXPECT_FALSE(ReadFromVector(read, truncated)) << length;
        EXPECT_TRUE(log.Contains("is corrupted!")) << length;
        EXPECT_FALSE(read == sample) << length;
        // The tail of the object is zero, not the old contents.
        EXPECT_TRUE(read.raw.empty() || std::all_of(read.raw.begin() + read.raw.size() / 2, read.raw.end(),
                                                    [](uint8_t b) { return b == 0; }))
            << length;
    }
}

TEST(BinaryTransfer, CountsThatCannotFitAreRefusedBeforeAllocating)
{
    struct Case
    {
        const char* what;
        Bytes data;
    };
    // The counts are little-endian: 0x7FFFFFFF, then -1, then 9 with only 12 - 4 = 8 bytes
    // remaining. The last is too large even for one-byte elements.
    const Case cases[] = {
        {"huge int count", {0xFF, 0xFF, 0xFF, 0x7F, 1, 2}},
        {"negative count", {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
        {"count one byte past the data", {9, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        TestSupport::LogCapture log;
        One<std::vector<int32_t>> ints;
        // Starts with two elements, so an empty result proves that a refused count clears the old
        // contents.
        ints.value = {5, 5};
        EXPECT_FALSE(ReadFromVector(ints, c.data)) << c.what;
        EXPECT_TRUE(ints.value.empty()) << c.what;
        EXPECT_TRUE(log.Contains("is corrupted!")) << c.what << log.Text();

        One<std::string> text;
        EXPECT_FALSE(ReadFromVector(text, c.data)) << c.what;
        EXPECT_TRUE(text.value.empty()) << c.what;

        One<std::map<std::string, int32_t>> table;
        EXPECT_FALSE(ReadFromVector(table, c.data)) << c.what;
        EXPECT_TRUE(table.value.empty()) << c.what;
    }
    // A raw block's count is bounded the same way: the routine sizes its buffer from 0.
    TestSupport::LogCapture log;
    EveryFieldKind read;
    Bytes object;
    EveryFieldKind sample = EveryFieldKind::MakeSample();
    WriteToVector(sample, object);
    // The raw block ends the object: a four-byte count followed by 600 bytes. The count is stored
    // as 58 02 00 00, so changing its third byte makes it far larger than what remains.
    const size_t rawCount = object.size() - 600 - 4;
    object[rawCount + 2] = 0x7F; // 600 becomes 0x7F0258
    EXPECT_FALSE(ReadFromVector(read, object));
    EXPECT_TRUE(read.raw.empty());
}

TEST(BinaryTransfer, StoredBoolsOtherThanZeroAndOneReadAsTrue)
{
    One<bool> flag;
    // A bool holding a byte other than 0 or 1 is undefined in C++, so the reader must convert the
    // value. Writing it again therefore gives 1, not 0x7E.
    EXPECT_TRUE(ReadFromVector(flag, Bytes{0x7E}));
    EXPECT_TRUE(flag.value);
    Bytes written;
    WriteToVector(flag, written);
    EXPECT_EQ(written, Bytes{1});
}
} // namespace Tarne

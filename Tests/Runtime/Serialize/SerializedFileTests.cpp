/*
 * Writes serialized files with SerializedFileWriter, opens them with SerializedFile from disk or
 * from memory, and checks the object table, the objects read back and the log. Most tests start
 * from one two-object file; the damage tests overwrite bytes of it at offsets computed from the
 * layout constants. Header fields are patched big-endian and metadata fields little-endian.
 * Objects returned by ReadObject must be destroyed and unregistered by the test that read them.
 */
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Utilities/File.h"
#include "Tests/Runtime/Serialize/StoredObjects.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace Tarne
{
using namespace TestSupport;

namespace
{
// Must stay without a registered class: the table test relies on entries with this id being
// skipped and failing to load.
constexpr int kUnregisteredClassID = 199;

// Two stored things (path ids 1 and 5) and an external file, in the given layout.
std::vector<uint8_t> TwoThingsFile(const SerializedFileLayout& layout = {})
{
    // Values follow from the path id, so id 5 holds value 500 and text "thing 5", and a mixed-up
    // entry is noticed. The gap between 1 and 5 keeps path ids distinct from table indices.
    SerializedFileWriter writer("fixture", nullptr, layout);
    for (int32_t pathID : {1, 5})
    {
        StoredThing* thing = CreateObject<StoredThing>();
        thing->value = pathID * 100;
        thing->text = "thing " + std::to_string(pathID);
        writer.AddObject(pathID, *thing);
        // The object is gone before Build runs, so the writer has to be finished with it when
        // AddObject returns.
        Object::DestroyAndUnregister(thing);
    }
    FileIdentifier external;
    external.pathName = "sharedassets0.assets";
    // Type and guid are non-zero so that file versions which do not carry them can be recognised
    // by the zeros they read back.
    external.type = 3;
    external.guid[0] = 0x11223344;
    writer.AddExternal(external);
    return writer.Build();
}

// Copies the host's byte order, so it relies on a little-endian host. All four bytes from the
// given position must lie inside the file.
void PutLittleEndian32(std::vector<uint8_t>& file, size_t at, uint32_t value) { std::memcpy(&file[at], &value, 4); }
// Writes the highest byte first whatever the host order: 0x00000102 becomes 00 00 01 02. The
// damage tests use it for the header words, which are big-endian even when the metadata is
// little-endian.
void PutBigEndian32(std::vector<uint8_t>& file, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        file[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

class SerializedFileFixture : public ::testing::Test
{
protected:
    // Opens the bytes as a file on disk.
    bool Open(SerializedFile& file, const std::vector<uint8_t>& bytes, uint32_t options = 0)
    {
        // The counter gives each opened file a new name, so a test can open several without
        // overwriting an earlier one.
        const std::string path = m_Folder / ("file" + std::to_string(m_Count++));
        // Non-fatal because ASSERT macros need a function returning void, and this one returns the
        // result of opening.
        EXPECT_TRUE(WriteBytesToFile(bytes.data(), bytes.size(), path));
        return file.InitializeRead(path, nullptr, 7168, 2, options);
    }

    TemporaryFolder m_Folder;
    int m_Count = 0;
};

// Layout of the default version-9 fixture's metadata.
constexpr size_t kMetadataStart = 20;
// The string fills bytes 20 to 25, so byte kMetadataStart + 4 is its last digit; the damage test
// changes it to turn 1.6.0 into 1.6.1.
constexpr size_t kVersionStringSize = 6; // "1.6.0" and its NUL
constexpr size_t kTargetPlatformAt = kMetadataStart + kVersionStringSize;
// 20 + 6 + 12 = 38, which puts the first table entry at 42. A version string of another length
// would move every offset from here on.
constexpr size_t kObjectCountAt = kTargetPlatformAt + 12;
constexpr size_t kFirstEntryAt = kObjectCountAt + 4;
// Within an entry the path id is at 0, the start of the data at 4 and its size at 8. Long path ids
// widen the first field and shift the others.
constexpr size_t kEntrySize = 20;
// 42 + 2 * 20 = 82, valid only for a file with exactly two objects and short path ids.
constexpr size_t kExternalCountAt = kFirstEntryAt + 2 * kEntrySize;
} // namespace

TEST_F(SerializedFileFixture, ReadsEveryVersionWithItsMetadataPlacement)
{
    struct Case
    {
        uint32_t version;
        bool bigEndian;
        bool longPathIDs;
    };
    // Both byte orders and both path id widths are combined for version 9; older versions are
    // sampled, including those on each side of the changes at 5 and 8.
    const Case cases[] = {{9, false, false}, {9, true, false}, {9, false, true}, {9, true, true}, {8, false, false},
                          {8, true, false},  {7, false, true}, {6, false, false}, {5, false, false}, {4, false, false},
                          {2, false, false}, {0, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("version " + std::to_string(c.version) + (c.bigEndian ? " big-endian" : "") +
                     (c.longPathIDs ? " long ids" : ""));
        SerializedFileLayout layout;
        layout.version = c.version;
        layout.bigEndian = c.bigEndian;
        layout.longPathIDs = c.longPathIDs;
        SerializedFile file;
        ASSERT_TRUE(Open(file, TwoThingsFile(layout)));
        EXPECT_EQ(file.GetVersion(), c.version);
        EXPECT_EQ(file.IsBigEndian(), c.bigEndian);
        // Files below version 8 give -2 as the platform instead of a stored value.
        EXPECT_EQ(file.GetTargetPlatform(), c.version >= 8 ? 9 : -2);
        ASSERT_EQ(file.GetObjects().size(), 2u);
        EXPECT_EQ(file.GetObjects()[0].pathID, 1);
        EXPECT_EQ(file.GetObjects()[1].pathID, 5);
        EXPECT_EQ(file.GetClassID(5), StoredThing::kClassID);
        EXPECT_EQ(file.GetHighestPathID(), 5);
        ASSERT_EQ(file.GetExternalRefs().size(), 1u);
        const FileIdentifier& external = file.GetExternalRefs()[0];
        EXPECT_EQ(external.pathName, "sharedassets0.assets");
        // Type and guid are expected only from version 5 on; earlier files keep the path name and
        // read zeros for the rest.
        EXPECT_EQ(external.type, c.version >= 5 ? 3 : 0);
        EXPECT_EQ(external.guid[0], c.version >= 5 ? 0x11223344u : 0u);

        // Capturing starts after the file has been opened, so the log holds only what ReadObject
        // reports.
        LogCapture log;
        Object* object = nullptr;
        // Starts at 1 so that both outcomes are visible: a successful read must set it to 0, and a
        // refused one must leave it at 1.
        uint8_t notRead = 1;
        file.ReadObject(5, 0, CreateNormal, false, &notRead, object);
        if (c.bigEndian)
        {
            // Objects of big-endian files cannot be read: no default object passes for a loaded one.
            EXPECT_EQ(object, nullptr);
            EXPECT_EQ(notRead, 1);
            EXPECT_TRUE(log.Contains("big-endian"));
            continue;
        }
        auto* thing = dynamic_pptr_cast<StoredThing>(object);
        ASSERT_NE(thing, nullptr);
        EXPECT_EQ(notRead, 0);
        EXPECT_EQ(thing->value, 500);
        EXPECT_EQ(thing->text, "thing 5");
        EXPECT_EQ(log.Text(), "");
        Object::DestroyAndUnregister(object);
    }
}

TEST_F(SerializedFileFixture, MemoryBlocksReadLikeAFile)
{
    std::vector<uint8_t> bytes = TwoThingsFile();
    // Resizing pads the fixture with zeros up to the block size, so the pointer covers a complete
    // block.
    bytes.resize(SerializedFile::kMemoryBlockSize); // one whole block
    uint8_t* blocks[] = {bytes.data()};
    SerializedFile file;
    // The size passed is that of the file, not of the padded block. It comes from building the
    // fixture again, because bytes.size() is now the block size.
    ASSERT_TRUE(file.InitializeMemory(blocks, TwoThingsFile().size(), 0, 0));
    EXPECT_TRUE(file.IsMemoryFile());
    Object* object = nullptr;
    file.ReadObject(1, 0, CreateNormal, false, nullptr, object);
    ASSERT_NE(dynamic_pptr_cast<StoredThing>(object), nullptr);
    EXPECT_EQ(static_cast<StoredThing*>(object)->value, 100);
    Object::DestroyAndUnregister(object);
}

// Two kinds of refusal are told apart. Damage to the header, or sizes in it that do not match the
// stream, fails silently; damage to the metadata behind a plausible header is logged.
TEST_F(SerializedFileFixture, DamagedFilesAreRefused)
{
    struct Case
    {
        const char* what;
        // Receives its own copy of an intact fixture, so damage never adds up between cases.
        std::function<void(std::vector<uint8_t>&)> mutate;
        const char* message; // null: refused without a message
    };
    const char* corrupted = "because it is corrupted.";
    // The header words patched here are metadata size at 0, file size at 4, version at 8 and data
    // offset at 12, with the endianness byte at 16. The header is 20 bytes long, so 19 is one too
    // few. The short metadata size is 42 + 10 - 20 = 32, which ends the metadata ten bytes into
    // the first entry. The unsorted case sets the second path id to 1, equal to the first, so
    // repeated ids are refused too.
    const Case cases[] = {
        {"19 bytes", [](auto& f) { f.resize(19); }, nullptr},
        {"empty", [](auto& f) { f.clear(); }, nullptr},
        {"metadata size all ones", [](auto& f) { PutBigEndian32(f, 0, 0xFFFFFFFFu); }, nullptr},
        {"version 1", [](auto& f) { PutBigEndian32(f, 8, 1); }, nullptr},
        {"version 10", [](auto& f) { PutBigEndian32(f, 8, 10); }, nullptr},
        {"truncated data", [](auto& f) { f.resize(f.size() - 1); }, nullptr},
        {"file size past the stream", [](auto& f) { PutBigEndian32(f, 4, static_cast<uint32_t>(f.size() + 1)); },
         nullptr},
        {"data offset past the file", [](auto& f) { PutBigEndian32(f, 12, static_cast<uint32_t>(f.size() + 1)); },
         nullptr},
        {"metadata past the file", [](auto& f) { PutBigEndian32(f, 0, static_cast<uint32_t>(f.size())); }, nullptr},
        {"endianness 2", [](auto& f) { f[16] = 2; }, nullptr},
        {"short metadata", [](auto& f) { PutBigEndian32(f, 0, static_cast<uint32_t>(kFirstEntryAt + 10 - 20)); },
         corrupted},
        {"entry one byte past the end",
         [](auto& f) {
             // Adds one to the size of the second entry, at 42 + 20 + 8 = 70. Its data ended with
             // the file, so it now reaches a single byte beyond.
             uint32_t size;
             std::memcpy(&size, &f[kFirstEntryAt + kEntrySize + 8], 4);
             PutLittleEndian32(f, kFirstEntryAt + kEntrySize + 8, size + 1);
         },
         corrupted},
        {"entry start beyond 2 GB", [](auto& f) { PutLittleEndian32(f, kFirstEntryAt + 4, 0x80000000u); }, corrupted},
        {"huge object count", [](auto& f) { PutLittleEndian32(f, kObjectCountAt, 0x7FFFFFFFu); }, corrupted},
        {"negative object count", [](auto& f) { PutLittleEndian32(f, kObjectCountAt, 0xFFFFFFFFu); }, corrupted},
        {"huge external count", [](auto& f) { PutLittleEndian32(f, kExternalCountAt, 0x10000000u); }, corrupted},
        {"unsorted entries", [](auto& f) { PutLittleEndian32(f, kFirstEntryAt + kEntrySize, 1); }, corrupted},
        {"other build target", [](auto& f) { PutLittleEndian32(f, kTargetPlatformAt, 5); },
         "created for another build target that is not compatible with this platform.\nPlease make sure to build "
         "asset bundles using the build target platform that it is used by.\nFile's Build target is: 5\n"},
        {"other engine version", [](auto& f) { f[kMetadataStart + 4] = '1'; },
         "Expected version: 1.6.0. Actual version: 1.6.1."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = TwoThingsFile();
        c.mutate(bytes);
        LogCapture log;
        SerializedFile file;
        EXPECT_FALSE(Open(file, bytes));
        // A silent refusal is checked as strictly as a logged one: any output at all fails the
        // case.
        if (c.message == nullptr)
            EXPECT_EQ(log.Text(), "");
        else
            EXPECT_TRUE(log.Contains(c.message)) << log.Text();
        // Compares pointers, not text, which works because the cases share the one corrupted
        // pointer. Cases with a more specific message must log the general one as well.
        if (c.message != nullptr && c.message != corrupted)
        {
            EXPECT_TRUE(log.Contains(corrupted));
        }
        // A refused file must not expose a partly read table.
        EXPECT_TRUE(file.GetObjects().empty());
    }
}

// The first path id becomes 2^32 + 1. Cut to 32 bits it would be 1, a valid id in the right order,
// so only a check of the high half can catch it.
TEST_F(SerializedFileFixture, LongPathIDsThatDoNotFitAreRefused)
{
    SerializedFileLayout layout;
    layout.longPathIDs = true;
    std::vector<uint8_t> bytes = TwoThingsFile(layout);
    // The high half of the first entry's little-endian path id.
    PutLittleEndian32(bytes, kFirstEntryAt + 4, 1);
    LogCapture log;
    SerializedFile file;
    EXPECT_FALSE(Open(file, bytes));
    EXPECT_TRUE(log.Contains("because it is corrupted."));
}

TEST_F(SerializedFileFixture, VersionStringRules)
{
    struct Case
    {
        const char* versionString;
        bool empty;       // a file without objects
        uint32_t options;
        bool accepted;
    };
    // In these cases, text before a newline does not matter when exactly "1" follows it, while
    // "12" is refused. The old version "0.9" is refused for a file with objects but accepted when
    // the file is empty or opened as built-in resources.
    const Case cases[] = {
        {"1.6.0", false, 0, true},
        {"any text\n1", false, 0, true},
        {"any text\n12", false, 0, false},
        {"0.9", false, 0, false},
        {"0.9", true, 0, true},
        {"0.9", false, kSerializedFileBuiltinResources, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.versionString);
        SerializedFileLayout layout;
        layout.engineVersion = c.versionString;
        std::vector<uint8_t> bytes;
        if (c.empty)
            bytes = SerializedFileWriter("empty", nullptr, layout).Build();
        else
            bytes = TwoThingsFile(layout);
        LogCapture log;
        SerializedFile file;
        EXPECT_EQ(Open(file, bytes, c.options), c.accepted);
        // Checks both directions: the message must appear for each refused file and must be absent
        // for each accepted one.
        EXPECT_EQ(log.Contains("Invalid serialized file version. File: \""), !c.accepted);
    }
}

TEST_F(SerializedFileFixture, BuiltinResourcesCarryAllHideFlags)
{
    SerializedFile file;
    // The option is given when the file is opened, not when the object is read, so it applies
    // through the file.
    ASSERT_TRUE(Open(file, TwoThingsFile(), kSerializedFileBuiltinResources));
    Object* object = nullptr;
    file.ReadObject(1, 0, CreateNormal, true, nullptr, object);
    ASSERT_NE(object, nullptr);
    // 0xF means that all four low flag bits are set.
    EXPECT_EQ(object->GetHideFlags(), 0xFu);
    EXPECT_TRUE(object->IsPersistent());
    Object::DestroyAndUnregister(object);
}

TEST_F(SerializedFileFixture, TableQueriesAndDestroyedEntries)
{
    SerializedFileWriter writer("table", nullptr);
    // Raw bytes are enough here, because the test only queries the entries of this class and never
    // reads a live one.
    writer.AddObjectBytes(2, StoredThing::kClassID, std::vector<uint8_t>(12, 0));
    writer.AddObjectBytes(4, kUnregisteredClassID, {});
    // The last argument marks the entry as destroyed already when the file is written.
    writer.AddObjectBytes(6, StoredThing::kClassID, std::vector<uint8_t>(12, 0), true);
    writer.AddObjectBytes(9, StoredThing::kClassID, std::vector<uint8_t>(12, 0));
    SerializedFile file;
    ASSERT_TRUE(Open(file, writer.Build()));
    std::vector<int32_t> pathIDs;
    file.GetAllPathIDs(pathIDs);
    // Id 4 is left out because its class is not registered, and id 6 because it is destroyed.
    EXPECT_EQ(pathIDs, (std::vector<int32_t>{2, 9}));
    EXPECT_FALSE(file.IsAvailable(6));
    EXPECT_EQ(file.GetHighestPathID(), 9);

    // Returns false because no such object exists, yet still records id 3 as destroyed in the
    // table.
    EXPECT_FALSE(file.DestroyObject(3));
    EXPECT_FALSE(file.IsAvailable(3));
    EXPECT_TRUE(file.DestroyObject(2));
    EXPECT_FALSE(file.IsAvailable(2));
    EXPECT_TRUE(file.IsModified());
    // The table is now 2, 3, 4, 6, 9. Finding 3 at index 1 also shows that destroying 2 kept its
    // entry in place.
    EXPECT_EQ(file.GetObjects()[1].pathID, 3); // inserted at its sorted place
    EXPECT_EQ(file.GetHighestPathID(), 9);

    LogCapture log;
    Object* object = nullptr;
    file.ReadObject(4, 0, CreateNormal, true, nullptr, object);
    EXPECT_EQ(object, nullptr);
    EXPECT_TRUE(log.Contains("Could not produce class with ID 199"));
    // A destroyed entry is still in the table but produces no object.
    file.ReadObject(6, 0, CreateNormal, true, nullptr, object);
    EXPECT_EQ(object, nullptr);
}

TEST_F(SerializedFileFixture, ByteCountMismatchIsReportedAndTheObjectKept)
{
    StoredThing* thing = CreateObject<StoredThing>();
    thing->value = 7;
    std::vector<uint8_t> bytes;
    WriteObjectToVector<Object>(*thing, bytes, TransferOptionFileIDs);
    Object::DestroyAndUnregister(thing);

    // Four extra zero bytes follow the complete object, so reading it stops four bytes before the
    // recorded size.
    std::vector<uint8_t> longer = bytes;
    longer.resize(bytes.size() + 4, 0);
    // The last four bytes are missing, but the value lies before the cut and must still read back
    // as 7.
    std::vector<uint8_t> shorter(bytes.begin(), bytes.end() - 4);
    SerializedFileWriter writer("mismatch", nullptr);
    writer.AddObjectBytes(1, StoredThing::kClassID, longer);
    writer.AddObjectBytes(2, StoredThing::kClassID, shorter);
    SerializedFile file;
    ASSERT_TRUE(Open(file, writer.Build()));

    const std::string sizes = std::to_string(bytes.size());
    for (int32_t pathID : {1, 2})
    {
        // A new capture for each object, so the message for the first cannot satisfy the check for
        // the second.
        LogCapture log;
        Object* object = nullptr;
        file.ReadObject(pathID, 0, CreateNormal, true, nullptr, object);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(static_cast<StoredThing*>(object)->value, 7);
        // A short object reads zeros past its end and stops at it.
        const std::string expected =
            pathID == 1 ? "(Read " + sizes + " bytes but expected " + std::to_string(longer.size()) + " bytes)"
                        : "is corrupted! Remove it and launch tarne again!";
        EXPECT_TRUE(log.Contains("Mismatched serialization in the builtin class 'StoredThing'. ")) << log.Text();
        EXPECT_TRUE(log.Contains(expected)) << log.Text();
        Object::DestroyAndUnregister(object);
    }
}
} // namespace Tarne

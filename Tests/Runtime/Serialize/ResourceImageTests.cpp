/*
 * Runs a small payload type through BinaryReadTransfer against resource images opened from
 * companion files in a temporary folder. Words builds the object bytes, WriteCompanion puts the
 * image files beside the base path, and Read transfers the bytes into a Payload. Each test then
 * compares the payload or the captured log with what the words describe. Companions have to be
 * written before ResourceImageGroup::Open, since the group reflects what exists at that moment.
 */
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/ResourceImage.h"
#include "Runtime/Utilities/File.h"

#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using Bytes = std::vector<uint8_t>;

// A mesh-like routine whose vertex array lives in image "res" and whose sound streams from "resS".
struct Payload
{
    static constexpr std::string_view kTypeName = "Payload";
    std::vector<float> vertices{1, 2};
    const uint8_t* imageData = nullptr;
    ResourceImageReference streamed;
    // Consumes three pairs of 32-bit words, size or count first and offset second. With the words
    // 2, 4, 3, 8, 40, 16 the vertices take (2, 4), the raw region takes (3, 8) and the streamed
    // reference takes (40, 16). The order of the calls is the data format, so moving one shifts
    // every later field.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetActiveResourceImage(kResourceImageDefault);
        transfer.Transfer(vertices, "m_Vertices");
        transfer.SetActiveResourceImage(kResourceImageDefault);
        uint32_t size, offset;
        transfer.ReadOffset32(size);
        transfer.ReadOffset32(offset);
        imageData = transfer.GetResourceImageData(offset, size);
        transfer.SetActiveResourceImage(kResourceImageStreamed);
        transfer.ReadOffset32(size);
        transfer.ReadOffset32(offset);
        transfer.GetResourceImageReference(offset, size, streamed);
        // Read expects no image to be active once the object has been transferred.
        transfer.ClearActiveResourceImage();
    }
};

// Copies the words in the host's byte order, four bytes each, so six words make a 24-byte object.
Bytes Words(std::initializer_list<uint32_t> words)
{
    Bytes bytes(words.size() * 4);
    std::memcpy(bytes.data(), words.begin(), bytes.size());
    return bytes;
}
} // namespace

class ResourceImageTest : public ::testing::Test
{
protected:
    std::string Base() const { return m_Folder.Path() + "/sharedassets0.assets"; }
    // The extension comes without its dot and follows the full base name, giving for example
    // "sharedassets0.assets.resS". A failed ASSERT_TRUE leaves only this helper, not the calling
    // test.
    void WriteCompanion(const char* extension, const Bytes& bytes)
    {
        ASSERT_TRUE(WriteBytesToFile(bytes.data(), bytes.size(), Base() + "." + extension));
    }
    // Reads Payload from object bytes with the given images.
    Payload Read(const Bytes& object, ResourceImage* const* images)
    {
        // The reader is declared before the transfer that reads through it, so it is destroyed
        // after it.
        MemoryCacheReader cacher(object);
        BinaryReadTransfer transfer(TransferOptionFileIDs, nullptr, images);
        transfer.GetCachedReader().InitRead(cacher, 0, object.size());
        Payload payload;
        transfer.Transfer(payload, "Base");
        // Holds for refused regions as well: a field that gets no data must still consume its two
        // words.
        EXPECT_EQ(transfer.GetCachedReader().End(), object.size());
        EXPECT_FALSE(transfer.HasActiveResourceImage());
        return payload;
    }
    TestSupport::TemporaryFolder m_Folder;
};

TEST_F(ResourceImageTest, OnlyExistingCompanionsAreOpenedAndTheStreamedOneIsNotRead)
{
    WriteCompanion("resS", Bytes(100, 7));
    const ResourceImageGroup group = ResourceImageGroup::Open(Base());
    EXPECT_EQ(group.Get(kResourceImageGPU), nullptr);
    EXPECT_EQ(group.Get(kResourceImageDefault), nullptr);
    ASSERT_NE(group.Get(kResourceImageStreamed), nullptr);
    EXPECT_TRUE(group.Get(kResourceImageStreamed)->IsStreamed());
    // The file on disk has 100 bytes; size 0 shows that none of them were loaded.
    EXPECT_EQ(group.Get(kResourceImageStreamed)->GetSize(), 0);
    EXPECT_EQ(group.Get(kResourceImageStreamed)->GetPath(), Base() + ".resS");
}

TEST_F(ResourceImageTest, FieldsInAnImageReadTheirCountAndOffset)
{
    // Each byte equals its own index, so the first byte of a region reveals the offset that was
    // used.
    WriteCompanion("res", Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    WriteCompanion("resS", Bytes(64, 0));
    const ResourceImageGroup group = ResourceImageGroup::Open(Base());
    ResourceImage* images[kResourceImageCount] = {group.Get(0), group.Get(1), group.Get(2)};

    TestSupport::LogCapture log;
    // The vertex region 4 + 2 * 4 = 12 ends exactly at the end of the image, and the raw region 8
    // + 3 = 11 lies inside it, so nothing may be logged.
    const Payload payload = Read(Words({2, 4, /*raw*/ 3, 8, /*streamed*/ 40, 16}), images);
    EXPECT_EQ(payload.vertices, (std::vector<float>{1, 2})); // left to the class
    ASSERT_NE(payload.imageData, nullptr);
    EXPECT_EQ(payload.imageData[0], 8);
    EXPECT_EQ(payload.streamed.offset, 16u);
    EXPECT_EQ(payload.streamed.size, 40u);
    EXPECT_EQ(payload.streamed.path, Base() + ".resS");
    EXPECT_EQ(log.Text(), "");
}

TEST_F(ResourceImageTest, MissingImagesAndRegionsOutsideTheImageAreRefused)
{
    WriteCompanion("res", Bytes(12, 1));
    const ResourceImageGroup group = ResourceImageGroup::Open(Base());
    ResourceImage* images[kResourceImageCount] = {group.Get(0), group.Get(1), nullptr};
    struct Case
    {
        const char* what;
        Bytes object;
        const char* report;
    };
    // Two cases guard against 32-bit wraparound: 0xFFFFFFFE + 4 would wrap to 2, and 0x80000000
    // elements of four bytes would wrap to 0, both of which would look in range. In the first case
    // the raw region ends at 8 + 5 = 13, one byte too far. The last case asks for 4 bytes from the
    // slot that was left null.
    const Case cases[] = {
        {"region past the end", Words({2, 8, 5, 8, 0, 0}), "[Region 8 + 5 out of bounds of 12 bytes]"},
        {"offset near 2^32", Words({0, 0, 4, 0xFFFFFFFE, 0, 0}), "out of bounds of 12 bytes"},
        {"element count too large", Words({0x80000000u, 0, 0, 0, 0, 0}), "too large"},
        {"missing streamed image", Words({0, 0, 0, 0, 4, 0}), "Resource image for 'MemoryStream' couldn't be loaded!"},
    };
    for (const Case& c : cases)
    {
        TestSupport::LogCapture log;
        const Payload payload = Read(c.object, images);
        EXPECT_TRUE(log.Contains(c.report)) << c.what << ": " << log.Text();
    }
    // No images at all: the (count, offset) pair is still consumed, so later fields stay in step.
    TestSupport::LogCapture log;
    ResourceImage* none[kResourceImageCount] = {};
    Read(Words({2, 4, 3, 8, 40, 16}), none);
    EXPECT_TRUE(log.Contains("Resource image for 'MemoryStream' couldn't be loaded!"));
}
} // namespace Tarne

/*
 * Checks a flare's defaults, its stored bytes and type tree, the texture cell chosen for an image
 * index, and the loading of elements from a separate resource image. Every test creates its flares
 * through FlareScope, which destroys them again on leaving. The resource image tests write one
 * small file in the fixture's constructor, then pass different counts and offsets through the same
 * Read helper, so accepted and refused arrays take the same path.
 */
#include "Runtime/Camera/Flare.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/File.h"
#include "Tests/Runtime/Camera/LightFixture.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ManagerTransfers.h"
#include "Tests/Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace Tarne
{
namespace
{
using namespace TestSupport;

// The name matters to two tests: its five letters are part of the expected byte count, and the
// refusal log must quote it.
struct FlareScope
{
    FlareScope()
    {
        flare = CreateObject<Flare>();
        flare->Reset();
        flare->SetName("Glint");
    }
    ~FlareScope() { Object::DestroyAndUnregister(flare); }
    Flare* flare = nullptr;
};

TEST(Flares, ResetGivesOneFadingZoomedElementAndTheStoredLayout)
{
    FlareScope scope;
    Flare& flare = *scope.flare;
    ASSERT_EQ(flare.GetElements().size(), 1u);
    const FlareElement& element = flare.GetElements()[0];
    EXPECT_EQ(element.m_ImageIndex, 0u);
    EXPECT_FLOAT_EQ(element.m_Size, 0.5f);
    // White with zero alpha, which the byte round trip below checks again.
    EXPECT_EQ(element.m_Color, ColorRGBAf(1, 1, 1, 0));
    EXPECT_TRUE(element.m_UseLightColor && element.m_Zoom && element.m_Fade);
    EXPECT_FALSE(element.m_Rotate);
    EXPECT_TRUE(flare.GetUseFog());

    const std::vector<uint8_t> bytes = WriteObjectBytes(flare);
    // Name (4 + 5 + 3 padding), texture (8), layout (4), count (4), one element (32), fog (1).
    EXPECT_EQ(bytes.size(), 12u + 8u + 4u + 4u + 32u + 1u);
    FlareScope read;
    // A reset flare already holds one element with the same values. Clearing it first proves that
    // the element found afterwards came from the bytes.
    read.flare->GetElements().clear();
    ASSERT_TRUE(ReadObjectBytes(*read.flare, bytes));
    ASSERT_EQ(read.flare->GetElements().size(), 1u);
    EXPECT_FLOAT_EQ(read.flare->GetElements()[0].m_Size, 0.5f);
    EXPECT_EQ(read.flare->GetElements()[0].m_Color.a, 0.0f);

    // The children are compared in order, since the tree describes the fields in the sequence in
    // which they are stored.
    const TypeTree tree = BuildTypeTree(flare);
    EXPECT_EQ(ChildNames(tree), (std::vector<std::string>{"m_Name", "m_FlareTexture", "m_TextureLayout", "m_Elements",
                                                          "m_UseFog"}));
    EXPECT_EQ(Child(tree, "m_FlareTexture").m_Type, "PPtr<Texture>");
    EXPECT_EQ(Child(tree, "m_TextureLayout").m_MetaFlag, 2048u);
    // An array field has an "Array" node whose "data" child describes a single element, hence the
    // three steps down.
    const TypeTree& element0 = Child(Child(Child(tree, "m_Elements"), "Array"), "data");
    EXPECT_EQ(element0.m_Type, "FlareElement");
    EXPECT_EQ(Child(element0, "m_Color").m_MetaFlag, 2048u | 0x200000u);
    EXPECT_EQ(Child(tree, "m_UseFog").m_MetaFlag, 0u);
}

TEST(Flares, LayoutCellsWithHalfTexelInsets)
{
    // The two insets differ so that mixing up the axes would show in the results.
    const Vector2f half(0.01f, 0.02f);
    struct Case
    {
        int layout;
        uint32_t image;
        FlareCell expected;
    };
    // Layout 0, image 3 is a cell half as wide and a quarter as high: x 0 to 0.5 and y 0.75 to 1,
    // drawn in by 0.01 and 0.02, giving 0.01, 0.49, 0.77, 0.98. In layout 1, images 0 and 2 keep
    // their left and top edges without an inset, while image 10 is inset on all four sides. Layout
    // 2 has one cell, and image 1 there lands a whole cell below it because the index is neither
    // wrapped nor clamped.
    const Case cases[] = {
        {0, 0, {0.01f, 0.99f, 0.02f, 0.48f}},
        {0, 3, {0.01f, 0.49f, 0.77f, 0.98f}},
        {1, 0, {0.0f, 0.99f, 0.0f, 0.48f}},
        {1, 2, {0.0f, 0.49f, 0.75f, 0.98f}},
        {1, 10, {0.76f, 0.99f, 0.895f, 0.98f}},
        {3, 3, {0.51f, 0.99f, 0.52f, 0.98f}},
        {2, 0, {0.01f, 0.99f, 0.02f, 0.98f}},
        {2, 1, {0.01f, 0.99f, 1.02f, 1.98f}}, // past the edge
    };
    for (const Case& c : cases)
    {
        const FlareCell cell = GetFlareCell(c.layout, c.image, half);
        EXPECT_NEAR(cell.left, c.expected.left, 1e-6f) << c.layout << " " << c.image;
        EXPECT_NEAR(cell.right, c.expected.right, 1e-6f) << c.layout << " " << c.image;
        EXPECT_NEAR(cell.top, c.expected.top, 1e-6f) << c.layout << " " << c.image;
        EXPECT_NEAR(cell.bottom, c.expected.bottom, 1e-6f) << c.layout << " " << c.image;
    }

    // Without a texture the insets are zero; with one, half its texel.
    FlareScope scope;
    scope.flare->AwakeFromLoad(0);
    EXPECT_EQ(scope.flare->GetCell(0).left, 0.0f);
    // Width and height differ, so the insets do too: 0.5 / 64 = 0.0078125 across and 0.5 / 32 =
    // 0.015625 down. SetTexture must refresh them by itself, as AwakeFromLoad is not called again.
    Texture2D* texture = MakeTexture(64, 32);
    scope.flare->SetTexture(PPtr<Texture>(texture));
    EXPECT_FLOAT_EQ(scope.flare->GetCell(0).left, 0.5f / 64.0f);
    EXPECT_FLOAT_EQ(scope.flare->GetCell(0).top, 0.5f / 32.0f);
    Object::DestroyAndUnregister(texture);
}

// Elements kept in a resource image: the stream holds their count and offset.
class FlareResourceImage : public ::testing::Test
{
protected:
    FlareResourceImage()
    {
        // 8 bytes of something else, then two elements.
        std::vector<uint8_t> image(8, 0xEE);
        for (uint32_t i = 0; i < 2; ++i)
        {
            // An element takes 32 bytes: index, position and size at 4 each, the colour at 16,
            // then four one-byte flags from byte 28. Those not set below stay false.
            uint8_t element[32] = {};
            // Indices 7 and 8 tell the elements apart and differ from the default 0.
            const uint32_t index = 7 + i;
            const float position = 1.5f, size = 2.0f, color[4] = {0.25f, 0.5f, 0.75f, 1.0f};
            std::memcpy(element, &index, 4);
            std::memcpy(element + 4, &position, 4);
            std::memcpy(element + 8, &size, 4);
            std::memcpy(element + 12, color, 16);
            element[29] = 1; // rotate
            image.insert(image.end(), element, element + 32);
        }
        const std::string path = m_Folder / "flares.resS";
        WriteBytesToFile(image.data(), image.size(), path);
        m_Image = std::make_unique<ResourceImage>(path, false);
        // The other slots stay null; Read selects slot 0.
        m_Images[0] = m_Image.get();
    }
    // Reads the pending array from a stream holding count and offset; the selection is used up.
    bool Read(Flare& flare, uint32_t count, uint32_t offset)
    {
        std::vector<uint8_t> stream(8);
        std::memcpy(stream.data(), &count, 4);
        std::memcpy(stream.data() + 4, &offset, 4);
        MemoryCacheReader cacher(stream);
        BinaryReadTransfer transfer(0, nullptr, m_Images);
        transfer.GetCachedReader().InitRead(cacher, 0, stream.size());
        transfer.SetActiveResourceImage(0);
        const bool read = flare.ReadElementsFromResourceImage(transfer);
        // Checked on refusals as well: a selection left active would be applied to the next array
        // read.
        EXPECT_FALSE(transfer.HasActiveResourceImage());
        return read;
    }

    TemporaryFolder m_Folder;
    // Declared after m_Folder and so destroyed before it, while the file's folder is still there.
    std::unique_ptr<ResourceImage> m_Image;
    ResourceImage* m_Images[kResourceImageCount] = {};
};

TEST_F(FlareResourceImage, ElementsComeFromTheImageAtTheStoredOffset)
{
    FlareScope scope;
    // Two elements take 64 bytes, so the range 8 to 72 ends exactly at the end of the image and
    // must still be accepted.
    ASSERT_TRUE(Read(*scope.flare, 2, 8));
    ASSERT_EQ(scope.flare->GetElements().size(), 2u);
    const FlareElement& second = scope.flare->GetElements()[1];
    EXPECT_EQ(second.m_ImageIndex, 8u);
    EXPECT_FLOAT_EQ(second.m_Position, 1.5f);
    EXPECT_EQ(second.m_Color, ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_TRUE(second.m_Rotate);
    EXPECT_FALSE(second.m_UseLightColor);
}

TEST_F(FlareResourceImage, ArraysOutsideTheImageAreRefusedAndLeaveNoElements)
{
    struct Case
    {
        uint32_t count, offset;
    };
    // Past the end, an offset beyond the image, a product that wraps 32 bits, and one that
    // wraps 32 bits only together with the offset.
    const Case cases[] = {{3, 8}, {1, 0xFFFFFFF0u}, {0x08000001u, 8}, {0x07FFFFFFu, 0x100u}};
    // The image has 72 bytes. 3 elements at 8 would end at 104. Offset 0xFFFFFFF0 plus 32 wraps to
    // 16, and 0x08000001 * 32 wraps to 32; both would look as if they fitted if the sums were done
    // in 32 bits.
    for (const Case& c : cases)
    {
        FlareScope scope;
        LogCapture log;
        EXPECT_FALSE(Read(*scope.flare, c.count, c.offset)) << c.count << " at " << c.offset;
        // The flare started with the one element from Reset, so an empty list shows that the
        // refusal cleared it.
        EXPECT_TRUE(scope.flare->GetElements().empty());
        bool named = false;
        for (const LogCapture::Entry& entry : log.Entries())
            named = named || entry.text.find("Flare 'Glint'") != std::string::npos;
        EXPECT_TRUE(named) << c.count << " at " << c.offset;
    }
}
} // namespace
} // namespace Tarne

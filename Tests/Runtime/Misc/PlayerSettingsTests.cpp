/*
 * Checks the defaults, load-time corrections, stored layout and class set-up of PlayerSettings.
 * Most tests serialize one object to bytes and read them into a second; LoadWith also overwrites
 * one integer in between, at an offset that OffsetOf works out from the type tree. The colour
 * space and the old-name table are shared by the whole process, so the tests that touch them put
 * them back at the end.
 */
#include "Runtime/Misc/PlayerSettings.h"

#include "Runtime/Serialize/TransferFunctions/TransferNameConversions.h"
#include "Runtime/Utilities/ColorSpace.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ManagerTransfers.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using namespace TestSupport;

// Writes settings, patches one stored int and reads the result back through the checks.
class PlayerSettingsTest : public ::testing::Test
{
protected:
    // The source object of a round trip; tests change its fields before writing it.
    PlayerSettings written{kMemBaseObject, CreateNormal};
    std::unique_ptr<PlayerSettings> loaded = std::make_unique<PlayerSettings>(kMemBaseObject, CreateNormal);

    // Byte offset of a stored int in the default layout.
    static size_t OffsetOf(const char* field)
    {
        // Measures a fresh object, so the result fits another object only while the strings stored
        // ahead of the field are still empty there.
        PlayerSettings settings(kMemBaseObject, CreateNormal);
        const TypeTree base = BuildTypeTree(settings);
        size_t offset = 0;
        for (const TypeTree& child : base.m_Children)
        {
            // Returns before the field's own size is added, so the offset is that of its first
            // byte.
            if (child.m_Name == field)
                return offset;
            // The fields before the strings have fixed sizes; the strings default to empty
            // (4 bytes of length).
            offset += child.m_ByteSize >= 0 ? static_cast<size_t>(child.m_ByteSize) : 4;
            // Rounds up to the next multiple of 4, as the writer pads after such a field: 5
            // becomes 8, and 8 stays 8.
            if (child.m_MetaFlag & MetaFlagAlignAfter)
                offset = (offset + 3) & ~size_t(3);
        }
        // An unknown name marks the test as failed but does not stop it; the caller carries on
        // with offset 0.
        ADD_FAILURE() << field;
        return 0;
    }
    // Patches the stored bytes rather than the member, so the value passes through the same
    // reading code as saved data. A new object is made for each load, which keeps results of an
    // earlier case out. CheckConsistency runs after the read, as the limits are expected to hold
    // once both are done.
    void LoadWith(const char* field, int32_t value)
    {
        std::vector<uint8_t> bytes = WriteObjectBytes(written);
        std::memcpy(bytes.data() + OffsetOf(field), &value, sizeof(value));
        loaded = std::make_unique<PlayerSettings>(kMemBaseObject, CreateNormal);
        ASSERT_TRUE(ReadObjectBytes(*loaded, bytes));
        loaded->CheckConsistency();
    }
};

TEST_F(PlayerSettingsTest, NewSettingsHaveTheirDefaults)
{
    EXPECT_EQ(written.iPhoneBundleIdentifier, "com.Company.ProductName");
    for (int which = 0; which < 4; ++which)
        EXPECT_TRUE(written.IsOrientationAllowed(which));
    EXPECT_EQ(written.accelerometerFrequency, 60);
    EXPECT_EQ(written.defaultScreenWidthWeb, 960);
    EXPECT_FALSE(written.use24BitDepthBuffer);
    EXPECT_EQ(written.wiiLoadingScreenBackground.a, 1.0f);
    EXPECT_TRUE(written.m_SupportedAspectRatios.others);
}

TEST_F(PlayerSettingsTest, OrientationOutOfRangeIsReported)
{
    LogCapture log;
    // The valid orientations are 0 to 3, so 4 and -1 are the nearest values outside on either
    // side.
    EXPECT_FALSE(written.IsOrientationAllowed(4));
    EXPECT_FALSE(written.IsOrientationAllowed(-1));
    EXPECT_TRUE(log.Contains("orientation out of range"));
    written.allowedAutorotateToLandscapeLeft = false;
    EXPECT_FALSE(written.IsOrientationAllowed(PlayerSettings::kLandscapeLeft));
}

TEST_F(PlayerSettingsTest, StoredValuesAreMappedAndLimitedOnLoad)
{
    // The targetResolution rows are a mapping: 1 becomes 6 and 2 becomes 0, while 3 and 6 stay.
    // The other two fields are clamped, the rendering path to 0 to 2 and the colour space to 0 to
    // 1, so 5 gives 2 and -1 gives 0.
    const struct
    {
        const char* field;
        int32_t stored;
        int32_t loaded;
    } cases[] = {
        {"targetResolution", 1, 6},  {"targetResolution", 2, 0},  {"targetResolution", 3, 3},
        {"targetResolution", 6, 6},  {"m_RenderingPath", 5, 2},   {"m_RenderingPath", -3, 0},
        {"m_RenderingPath", 1, 1},   {"m_ActiveColorSpace", 7, 1}, {"m_ActiveColorSpace", -1, 0},
    };
    for (const auto& c : cases)
    {
        LoadWith(c.field, c.stored);
        // Names other than the first two fall through to m_ActiveColorSpace, so a case for another
        // field needs its own branch here.
        const int32_t value = std::string(c.field) == "targetResolution" ? loaded->targetResolution
                              : std::string(c.field) == "m_RenderingPath" ? loaded->m_RenderingPath
                                                                          : loaded->m_ActiveColorSpace;
        EXPECT_EQ(value, c.loaded) << c.field << " " << c.stored;
    }
}

TEST_F(PlayerSettingsTest, WritingLeavesTheObjectAsItIsSoRoundTripsRepeat)
{
    // The stored 1 loads as 6. Saving and loading again must give 6 and the same bytes, so
    // repeated saves do not shift the value.
    LoadWith("targetResolution", 1);
    const std::vector<uint8_t> first = WriteObjectBytes(*loaded);
    EXPECT_EQ(loaded->targetResolution, 6);
    PlayerSettings again(kMemBaseObject, CreateNormal);
    ASSERT_TRUE(ReadObjectBytes(again, first));
    EXPECT_EQ(again.targetResolution, 6);
    EXPECT_EQ(WriteObjectBytes(again), first);
}

TEST_F(PlayerSettingsTest, EveryFieldRoundTrips)
{
    written.companyName = "Tarne Works";
    written.productName = "Ashen Road";
    // The ID alone is compared after loading, so no object with this ID has to exist.
    written.defaultCursor = PPtr<Object>::FromInstanceID(42);
    written.cursorHotspot = Vector2f(3.0f, 4.0f);
    written.runInBackground = true;
    written.xboxSpeechDB = 0x12345678u;
    written.wiiLoadingScreenRect = Rectf(1.0f, 2.0f, 3.0f, 4.0f);
    written.m_SupportedAspectRatios.ratio5x4 = false;
    written.wiiLoadingScreenFileName = "load.png";
    written.overrideIPodMusic = true;
    const std::vector<uint8_t> bytes = WriteObjectBytes(written);
    ASSERT_TRUE(ReadObjectBytes(*loaded, bytes));
    EXPECT_EQ(loaded->companyName, "Tarne Works");
    EXPECT_EQ(loaded->defaultCursor.GetInstanceID(), 42);
    EXPECT_EQ(loaded->cursorHotspot.y, 4.0f);
    EXPECT_TRUE(loaded->runInBackground);
    EXPECT_EQ(loaded->xboxSpeechDB, 0x12345678u);
    EXPECT_EQ(loaded->wiiLoadingScreenRect.height, 4.0f);
    EXPECT_FALSE(loaded->m_SupportedAspectRatios.ratio5x4);
    EXPECT_TRUE(loaded->overrideIPodMusic);
    // Not changed above, so the default has to survive the trip as well.
    EXPECT_EQ(loaded->iPhoneBundleIdentifier, "com.Company.ProductName");
    // Covers the fields without an expectation of their own, such as productName. A field left out
    // of the transfer would be absent from both byte runs, so only the separate expectations can
    // notice that.
    EXPECT_EQ(WriteObjectBytes(*loaded), bytes);
}

TEST_F(PlayerSettingsTest, TypeTreeNamesTheFiftyThreeFields)
{
    const TypeTree base = BuildTypeTree(written);
    EXPECT_EQ(base.m_Type, "PlayerSettings");
    EXPECT_EQ(base.m_Version, 2);
    const std::vector<std::string> names = ChildNames(base);
    // Has to stop the test on a mismatch, because the index 31 below needs that many names.
    ASSERT_EQ(names.size(), 53u);
    EXPECT_EQ(names.front(), "AndroidProfiler");
    // The stored name differs from the member overrideIPodMusic. Data is matched by the stored
    // name, so the two must not be brought into line.
    EXPECT_EQ(names[31], "Override IPod Music");
    EXPECT_EQ(names.back(), "iPhoneBundleIdentifier");
    // The tree names the texture type although the test assigns the member a PPtr<Object>.
    EXPECT_EQ(Child(base, "defaultCursor").m_Type, "PPtr<Texture2D>");
    EXPECT_EQ(Child(base, "cursorHotspot").m_MetaFlag & kMetaFlagVectorValue, kMetaFlagVectorValue);
    EXPECT_EQ(Child(base, "targetResolution").m_Type, "int");
    EXPECT_EQ(Child(base, "xboxSpeechDB").m_Type, "UInt32");
    EXPECT_EQ(Child(base, "wiiLoadingScreenBackground").m_Type, "ColorRGBA");
    // These flags mark where padding follows a field; OffsetOf depends on them.
    EXPECT_NE(Child(base, "AndroidProfiler").m_MetaFlag & MetaFlagAlignAfter, 0u);
    EXPECT_NE(Child(base, "xboxEnableFitness").m_MetaFlag & MetaFlagAlignAfter, 0u);
    const TypeTree& ratios = Child(base, "m_SupportedAspectRatios");
    EXPECT_EQ(ratios.m_Type, "AspectRatios");
    EXPECT_EQ(ChildNames(ratios), (std::vector<std::string>{"4:3", "5:4", "16:10", "16:9", "Others"}));
}

TEST_F(PlayerSettingsTest, ColourSpaceIsChosenOnceFromTheSettings)
{
    // AwakeFromLoad picks a colour space only while none is set, so the shared value is cleared
    // first.
    SetActiveColorSpace(kUninitializedColorSpace);
    written.m_ActiveColorSpace = kLinearColorSpace;
    written.AwakeFromLoad(0);
    EXPECT_EQ(GetActiveColorSpace(), kGammaColorSpace); // no linear rendering on this platform

    // The first call settled on gamma, which would block a new choice.
    SetActiveColorSpace(kUninitializedColorSpace);
    PlayerSettings::SetPlatformSupportsLinearRendering(true);
    written.AwakeFromLoad(0);
    EXPECT_EQ(GetActiveColorSpace(), kLinearColorSpace);
    // The settings now ask for gamma, yet linear stays, since the choice has been made.
    written.m_ActiveColorSpace = kGammaColorSpace;
    written.AwakeFromLoad(0);
    EXPECT_EQ(GetActiveColorSpace(), kLinearColorSpace);
    PlayerSettings::SetPlatformSupportsLinearRendering(false);
    SetActiveColorSpace(kUninitializedColorSpace);
}

TEST_F(PlayerSettingsTest, ClassInitialisationRegistersTheOldWebScreenFieldNames)
{
    // Remembers whether the table existed before, so that the end of the test destroys it only if
    // this test created it.
    const bool created = TransferNameConversions::Get() == nullptr;
    TransferNameConversions::StaticInitialize();
    // Needs the table from StaticInitialize, since it enters the old names there.
    PlayerSettings::InitializeClass();
    const TransferNameConversions::OldFieldNames* width =
        TransferNameConversions::Get()->GetOldFieldNames("PlayerSettings", "defaultScreenWidthWeb");
    const TransferNameConversions::OldFieldNames* height =
        TransferNameConversions::Get()->GetOldFieldNames("PlayerSettings", "defaultScreenHeightWeb");
    ASSERT_NE(width, nullptr);
    ASSERT_NE(height, nullptr);
    // The lookup goes from the current field name to the set of names it had before.
    EXPECT_EQ(width->count("defaultWebScreenWidth"), 1u);
    EXPECT_EQ(height->count("defaultWebScreenHeight"), 1u);
    if (created)
        TransferNameConversions::StaticDestroy();
}
} // namespace
} // namespace Tarne

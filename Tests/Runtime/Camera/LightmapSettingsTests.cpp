// The scene's lightmap list: the limit on appending, the device-name table and its stored form.

#include "Runtime/Camera/LightmapSettings.h"

#include "Runtime/BaseClasses/AwakeFromLoadQueue.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tests/Runtime/Camera/CameraTestEnvironment.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ManagerTransfers.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using namespace TestSupport;

// Gives each test a freshly reset settings object and destroys it afterwards, along with the
// textures made through NewTexture. Objects a test creates in another way are its own to destroy.
class LightmapSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings = CreateObject<LightmapSettings>();
        settings->Reset();
    }
    void TearDown() override
    {
        // The settings go first, while the textures their entries refer to still exist.
        Object::DestroyAndUnregister(settings);
        for (Texture2D* texture : textures)
            Object::DestroyAndUnregister(texture);
    }
    // The texture stays registered under its instance id until TearDown, so references to it
    // resolve for the whole test. The test must not destroy it itself.
    Texture2D* NewTexture()
    {
        textures.push_back(CreateObject<Texture2D>());
        textures.back()->Reset();
        return textures.back();
    }
    // Entries with empty references, for tests where only the length of the list matters. The
    // count must not be negative.
    static std::vector<LightmapData> Lightmaps(int count)
    {
        return std::vector<LightmapData>(size_t(count));
    }

    LightmapSettings* settings = nullptr;
    std::vector<Texture2D*> textures;
};

// Appending takes as many entries as still fit below 254 and logs an error when some are left out:
// with 250 listed, 10 more become 4.
TEST_F(LightmapSettingsTest, AppendingStopsAtTheLimit)
{
    struct Case
    {
        int existing, appended;
        const char* error; // null: nothing logged
        size_t after;
    };
    // The first row fills the list exactly and must stay silent. With 254 listed nothing fits, yet
    // the call still logs, with 0 appended. That row gives just the start of the message, which is
    // enough for Contains.
    const Case cases[] = {
        {250, 4, nullptr, 254},
        {250, 10,
         "Can't append 10 lightmaps, since that would exceed the 254 lightmaps limit. Appending only 4 lightmaps. "
         "Objects that use lightmaps past that limit won't get proper lightmaps.",
         254},
        {254, 1, "Can't append 1 lightmaps, since that would exceed the 254 lightmaps limit. Appending only 0 lightmaps.",
         254},
        {0, 0, nullptr, 0},
    };
    for (const Case& c : cases)
    {
        settings->SetLightmaps(Lightmaps(c.existing));
        // Capturing starts after SetLightmaps, so the log holds only what the append writes.
        LogCapture log;
        settings->AppendLightmaps(Lightmaps(c.appended));
        EXPECT_EQ(settings->GetLightmaps().size(), c.after) << c.existing << " + " << c.appended;
        // The name table must grow with the list, or a renderer's index could point past its end.
        EXPECT_EQ(settings->GetLightmapNameCount(), int(c.after));
        if (c.error != nullptr)
            EXPECT_TRUE(log.Contains(c.error)) << log.Text();
        else
            EXPECT_TRUE(log.Entries().empty()) << log.Text();
    }
}

TEST_F(LightmapSettingsTest, NameTableFollowsTheListAndStoredEntriesLoseTheirThirdLightmap)
{
    Texture2D* lightmap = NewTexture();
    Texture2D* indirect = NewTexture();
    Texture2D* third = NewTexture();
    LightmapData present;
    present.m_Lightmap = lightmap;
    present.m_IndirectLightmap = indirect;
    present.m_ThirdLightmap = third;
    LightmapData missing;
    // This reference holds an id that resolves to nothing, while the entry's other two references
    // are empty. Both kinds must give a default TextureID.
    missing.m_Lightmap = PPtr<Texture2D>::FromInstanceID(987654); // no such texture
    settings->SetLightmaps({present, missing});

    // Each lightmap takes three consecutive names: its own, the indirect one and the third. Entry
    // i starts at 3 * i, so names[3] is the second entry's lightmap. GetLightmapNameCount counts
    // lightmaps, not names.
    const TextureID* names = settings->GetLightmapNames();
    EXPECT_EQ(names[0], lightmap->GetTextureID());
    EXPECT_EQ(names[1], indirect->GetTextureID());
    EXPECT_EQ(names[2], third->GetTextureID());
    EXPECT_EQ(names[3], TextureID()) << "missing texture";
    EXPECT_EQ(names[4], TextureID()) << "empty reference";

    // Mode 0 is chosen together with the dual flag on purpose, so the reloaded object must answer
    // false for the flag while the mode is single.
    settings->SetLightmapsMode(0);
    settings->SetBakedColorSpace(1);
    settings->SetUseDualLightmapsInForward(true);
    const std::vector<uint8_t> stored = WriteObjectBytes(*settings);
    LightmapSettings* loaded = CreateObject<LightmapSettings>();
    loaded->Reset();
    ASSERT_TRUE(ReadObjectBytes(*loaded, stored));
    // The name table is checked after waking, once the references have been read back from the
    // bytes.
    loaded->AwakeFromLoad(0);
    ASSERT_EQ(loaded->GetLightmapNameCount(), 2);
    EXPECT_EQ(loaded->GetLightmapNames()[0], lightmap->GetTextureID());
    EXPECT_EQ(loaded->GetLightmapNames()[2], TextureID()) << "the third lightmap is not stored";
    EXPECT_EQ(loaded->GetLightmapsMode(), 0);
    EXPECT_EQ(loaded->GetBakedColorSpace(), 1);
    EXPECT_FALSE(loaded->UseDualLightmapsInForward()) << "single lightmaps mode";
    // Writing the reloaded object gives the same bytes, although its third lightmap is gone,
    // because that reference was never part of them.
    EXPECT_EQ(WriteObjectBytes(*loaded), stored);

    const TypeTree tree = BuildTypeTree(*loaded);
    // The names must come in exactly this order, since values are stored one after another in it.
    // Adding, moving or renaming a stored field shows up here.
    EXPECT_EQ(ChildNames(tree), (std::vector<std::string>{"m_LightProbes", "m_Lightmaps", "m_LightmapsMode",
                                                          "m_BakedColorSpace", "m_UseDualLightmapsInForward"}));
    EXPECT_EQ(Child(tree, "m_LightProbes").m_Type, "PPtr<LightProbes>");
    const TypeTree& entry = Child(Child(Child(tree, "m_Lightmaps"), "Array"), "data");
    EXPECT_EQ(entry.m_Type, "LightmapData");
    EXPECT_EQ(ChildNames(entry), (std::vector<std::string>{"m_Lightmap", "m_IndirectLightmap"}));
    Object::DestroyAndUnregister(loaded);

    // A count the bytes cannot hold is refused, not allocated.
    ByteBuilder hostile;
    // The two zeros fill the probe set reference, which is stored first. The third number is the
    // length of the lightmap array: 0x40000000 is 1,073,741,824 entries, with no bytes behind
    // them.
    hostile.Int(0).Int(0).Int(0x40000000);
    LightmapSettings* refused = CreateObject<LightmapSettings>();
    {
        LogCapture log;
        EXPECT_FALSE(ReadObjectBytes(*refused, hostile.bytes));
    }
    Object::DestroyAndUnregister(refused);
}

TEST_F(LightmapSettingsTest, DualLightmapsInForwardNeedDualMode)
{
    struct Case
    {
        int mode;
        bool flag, expected;
    };
    // Only mode 1 together with the flag gives true. Mode 2 with the flag set shows that the check
    // is for dual mode itself, not for any mode other than 0.
    for (const Case& c : {Case{0, true, false}, Case{1, true, true}, Case{1, false, false}, Case{2, true, false}})
    {
        settings->SetLightmapsMode(c.mode);
        settings->SetUseDualLightmapsInForward(c.flag);
        EXPECT_EQ(settings->UseDualLightmapsInForward(), c.expected) << c.mode << " " << c.flag;
    }
    // No probe set was assigned, so the empty reference answers null.
    EXPECT_EQ(settings->GetLightProbes(), nullptr);
}

// The settings' probe set is the object their reference names, found by its instance id; a
// reference to nothing, or to an object of another class, answers none.
TEST_F(LightmapSettingsTest, LightProbesResolveByInstanceID)
{
    LightProbes* probes = CreateObject<LightProbes>();
    settings->SetLightProbes(PPtr<LightProbes>(probes));
    EXPECT_EQ(settings->GetLightProbes(), probes);
    ManagerContext& context = GetManagerContext();
    context.SetManager(ManagerContext::kLightmapSettings, settings);
    // The free function takes no settings; it finds them through the manager context, which is why
    // they are registered first.
    EXPECT_EQ(GetLightProbes(), probes);
    // TearDown destroys the settings, so the context must let go of them before that.
    context.SetManager(ManagerContext::kLightmapSettings, nullptr);
    Texture2D* texture = CreateObject<Texture2D>();
    // The id belongs to a live object, but a texture is not a probe set, so the lookup must reject
    // it by class.
    settings->SetLightProbes(PPtr<LightProbes>::FromInstanceID(texture->GetInstanceID()));
    EXPECT_EQ(settings->GetLightProbes(), nullptr);
    Object::DestroyAndUnregister(texture);
    // The id is read while the object is still alive. After the destruction it names nothing, and
    // the settings must answer null instead of a stale pointer.
    const int id = probes->GetInstanceID();
    Object::DestroyAndUnregister(probes);
    settings->SetLightProbes(PPtr<LightProbes>::FromInstanceID(id));
    EXPECT_EQ(settings->GetLightProbes(), nullptr);
}
// An additive level's settings join the scene's: its lightmapped renderers move past the lightmaps
// already listed, a level without lightmaps changes nothing, and the loaded object goes either way.
TEST_F(LightmapSettingsTest, AdditiveLevelMergesItsLightmapsAndShiftsItsRenderers)
{
    ManagerContext& context = GetManagerContext();
    // The merge receives only the queue and reaches the current settings through the manager
    // context.
    context.SetManager(ManagerContext::kLightmapSettings, settings);
    struct Case
    {
        int current, loaded, loadedMode;
        int index; // the loaded renderer's, -1 none
        int indexAfter;
        size_t listAfter;
        bool warns;
    };
    // An index moves by the number of lightmaps already listed: 1 becomes 1 + 3 = 4. In the last
    // row two of the three new lightmaps fit, filling 252 to 254, and index 2 would become 254,
    // one past the last valid 253, so the renderer ends up not lightmapped.
    const Case cases[] = {
        {3, 2, 1, 1, 4, 5, false},
        {3, 0, 1, 1, 1, 3, false},                          // no lightmaps: indices alone
        {3, 2, 0, 1, 4, 5, true},                           // the mode differs: warned, merged
        {3, 2, 1, -1, -1, 5, false},                        // not lightmapped
        {0, 2, 1, 1, 1, 2, false},                          // nothing listed before
        {252, 3, 1, 2, kLightmapIndexNotLightmapped, 254, false}, // past the limit and the index byte
    };
    for (const Case& c : cases)
    {
        settings->SetLightmaps(Lightmaps(c.current));
        settings->SetLightmapsMode(1);
        LightmapSettings* loaded = CreateObject<LightmapSettings>();
        loaded->Reset();
        loaded->SetLightmaps(Lightmaps(c.loaded));
        loaded->SetLightmapsMode(c.loadedMode);
        // The merge destroys the loaded settings, so the pointer can't be used afterwards. The id
        // kept here lets the test check that the object is gone.
        const int loadedID = loaded->GetInstanceID();
        RendererObject level;
        level.renderer->SetLightmapIndex(c.index);
        AwakeFromLoadQueue queue;
        // The settings and the renderer share one queue, as objects of the same level. The merge
        // finds both there, so it knows which renderers to shift.
        queue.Add(*loaded);
        queue.Add(*level.renderer);

        LogCapture log;
        MergeLoadedLightmapSettings(queue);
        const std::string where = std::to_string(c.current) + " + " + std::to_string(c.loaded);
        EXPECT_EQ(Object::FindObjectInIDMap(loadedID), nullptr) << where;
        EXPECT_EQ(settings->GetLightmaps().size(), c.listAfter) << where;
        EXPECT_EQ(level.renderer->GetLightmapIndex(), c.indexAfter) << where;
        // Looks for this one warning and no other, so the row that runs past the limit may log its
        // own error without failing here. The current mode is 1, named dual, and wins over the
        // loaded mode 0.
        EXPECT_EQ(log.Contains("The loaded level has a different lightmaps mode than the current one. Current: Dual "
                               "Lightmaps. Loaded: Single Lightmaps. Will use: Dual Lightmaps."),
            c.warns)
            << log.Text();
    }
    // Unregisters the settings before TearDown destroys them, so that the context isn't left with
    // a dead pointer for the next test.
    context.SetManager(ManagerContext::kLightmapSettings, nullptr);
}
} // namespace
} // namespace Tarne

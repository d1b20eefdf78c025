/*
 * Installs a table of lambdas as the quality services and checks what QualitySettings pushes
 * through it. The lambdas write into one shared record, s_Applied, and answer the remembered level
 * from the map inside it. Tests change a QualitySettings object with calls such as Reset,
 * CheckConsistency, AwakeFromLoad or ApplySettings, then compare the object, the record or the
 * serialized bytes with expected values. The fixture clears the record and installs the table
 * before Reset, so nothing from an earlier test can be mistaken for a push.
 */
#include "Runtime/Misc/QualitySettings.h"

#include "Tests/Support/ManagerTransfers.h"

#include <gtest/gtest.h>

#include <map>

namespace Tarne
{
namespace
{
using namespace TestSupport;

// Records what applying a level pushed, and answers the remembered level.
struct AppliedState
{
    // Empty stands for a player with no remembered level: the lookup then hands back the default
    // its caller passes.
    std::map<std::string, int> preferences;
    // The numbers start at -1, a value no test here expects, so a push that never happened is
    // noticed.
    int anisotropic = -1;
    int textureLimit = -1;
    bool reloadTextures = false;
    float lodBias = -1.0f;
    int maximumLOD = -1;
};
// Has to be static: the lambdas below capture nothing and can reach only objects of static
// storage.
AppliedState s_Applied;

const QualitySettingsServices kRecordingServices = {
    [](const char* key, int defaultValue) {
        // Uses find rather than the index operator, which would insert a missing key as 0 and so
        // select level 0 instead of giving the default.
        const auto found = s_Applied.preferences.find(key);
        return found != s_Applied.preferences.end() ? found->second : defaultValue;
    },
    [](int mode) { s_Applied.anisotropic = mode; },
    [](int limit, bool reload) {
        s_Applied.textureLimit = limit;
        s_Applied.reloadTextures = reload;
    },
    [](float bias) { s_Applied.lodBias = bias; },
    [](int level) { s_Applied.maximumLOD = level; },
};

class QualitySettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The quality member was constructed along with the fixture, before this runs, so its
        // levels come only from the Reset that ends the set-up.
        s_Applied = AppliedState();
        QualitySettings::SetServices(&kRecordingServices);
        quality.Reset();
    }
    // Taking the table out again keeps later tests from writing into s_Applied.
    void TearDown() override { QualitySettings::SetServices(nullptr); }

    QualitySettings quality{kMemBaseObject, CreateNormal};
};

TEST_F(QualitySettingsTest, ResetMakesTheSixLevelsWithGoodCurrent)
{
    const char* const names[] = {"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"};
    ASSERT_EQ(quality.GetLevels().size(), 6u);
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(quality.GetLevels()[static_cast<size_t>(i)].name, names[i]);
        EXPECT_EQ(quality.GetLevels()[static_cast<size_t>(i)].shadowProjection, 1);
        EXPECT_EQ(quality.GetLevels()[static_cast<size_t>(i)].maximumLODLevel, 0);
    }
    EXPECT_EQ(quality.GetCurrentIndex(), 3);
    const QualitySetting& good = quality.GetCurrentLevel();
    EXPECT_EQ(good.pixelLightCount, 2);
    EXPECT_EQ(good.shadowDistance, 40.0f);
    EXPECT_TRUE(good.softVegetation);
    EXPECT_EQ(good.particleRaycastBudget, 256);
    EXPECT_EQ(quality.GetShadowDistance(), 40.0f);
    const QualitySetting& fantastic = quality.GetLevels()[5];
    EXPECT_EQ(fantastic.shadowCascades, 4);
    EXPECT_EQ(fantastic.lodBias, 2.0f);
    EXPECT_EQ(fantastic.antiAliasing, 2);
}

TEST_F(QualitySettingsTest, ConsistencyCheckLimitsEveryField)
{
    // Pointers to members let one loop cover many int fields. Fields with a fixed set of values
    // drop to the next lower allowed one: antiAliasing 3 gives 2, 5 gives 4, 16 gives 8, and
    // shadowCascades 3 gives 2. Plain ranges are clamped, as textureQuality 11 to 10. A
    // particleRaycastBudget of -5 stays as it is.
    const struct
    {
        int QualitySetting::*field;
        int stored;
        int checked;
    } cases[] = {
        {&QualitySetting::antiAliasing, 3, 2},       {&QualitySetting::antiAliasing, 5, 4},
        {&QualitySetting::antiAliasing, 16, 8},      {&QualitySetting::antiAliasing, 1, 0},
        {&QualitySetting::antiAliasing, -4, 0},      {&QualitySetting::antiAliasing, 8, 8},
        {&QualitySetting::shadowCascades, 3, 2},     {&QualitySetting::shadowCascades, 9, 4},
        {&QualitySetting::shadowCascades, 0, 1},     {&QualitySetting::blendWeights, 3, 2},
        {&QualitySetting::blendWeights, 7, 4},       {&QualitySetting::pixelLightCount, -1, 0},
        {&QualitySetting::shadows, 5, 2},            {&QualitySetting::shadowResolution, 4, 3},
        {&QualitySetting::shadowProjection, -2, 0},  {&QualitySetting::textureQuality, 11, 10},
        {&QualitySetting::anisotropicTextures, 9, 3}, {&QualitySetting::vSyncCount, 3, 2},
        {&QualitySetting::maximumLODLevel, 8, 7},    {&QualitySetting::particleRaycastBudget, -5, -5},
    };
    for (const auto& c : cases)
    {
        // A new record for each row, so that the only unusual value is the one under test.
        QualitySetting level;
        level.*c.field = c.stored;
        level.CheckConsistency();
        EXPECT_EQ(level.*c.field, c.checked) << c.stored;
    }
    // The two floats are checked apart from the table, whose pointers can name int members only;
    // negative values become 0.
    QualitySetting level;
    level.shadowDistance = -1.0f;
    level.lodBias = -0.5f;
    level.CheckConsistency();
    EXPECT_EQ(level.shadowDistance, 0.0f);
    EXPECT_EQ(level.lodBias, 0.0f);
}

TEST_F(QualitySettingsTest, EmptyLevelListGetsOneGoodLevel)
{
    ByteBuilder stored;
    stored.Int(4).Int(0).Int(0); // current 4, no levels, stripped 0
    QualitySettings loaded(kMemBaseObject, CreateNormal);
    EXPECT_EQ(loaded.GetCurrentLevel().name, "Fastest"); // a new manager reads a default record
    // The stored index 4 points into a list of zero levels. The consistency check has to mend
    // both: it adds one level and moves the index to 0.
    ASSERT_TRUE(ReadObjectBytes(loaded, stored.bytes));
    loaded.CheckConsistency();
    ASSERT_EQ(loaded.GetLevels().size(), 1u);
    EXPECT_EQ(loaded.GetLevels()[0].name, "Good");
    EXPECT_EQ(loaded.GetCurrentIndex(), 0);

    // Woken before it is checked: a valid level is still selected and applied.
    QualitySettings woken(kMemBaseObject, CreateNormal);
    ASSERT_TRUE(ReadObjectBytes(woken, stored.bytes));
    // The remembered 2 is beyond the single level that replaces the empty list, so the selection
    // ends at index 0. The pushed bias of 1.0 shows that this level was applied, as the record
    // began at -1.
    s_Applied.preferences["TarneGraphicsQuality"] = 2;
    woken.AwakeFromLoad(0);
    EXPECT_EQ(woken.GetCurrentIndex(), 0);
    EXPECT_EQ(woken.GetCurrentLevel().name, "Good");
    EXPECT_EQ(s_Applied.lodBias, 1.0f);
}

TEST_F(QualitySettingsTest, RememberedLevelSelectsAndApplies)
{
    // A remembered index is clamped to the six levels: 9 becomes 5, the last one, and -1 becomes
    // 0, while 1 and 5 are taken as they are.
    const struct
    {
        int remembered;
        int selected;
    } cases[] = {{9, 5}, {-1, 0}, {1, 1}, {5, 5}};
    for (const auto& c : cases)
    {
        s_Applied.preferences["TarneGraphicsQuality"] = c.remembered;
        quality.AwakeFromLoad(0);
        EXPECT_EQ(quality.GetCurrentIndex(), c.selected) << c.remembered;
        const QualitySetting& level = quality.GetLevels()[static_cast<size_t>(c.selected)];
        EXPECT_EQ(s_Applied.anisotropic, level.anisotropicTextures);
        EXPECT_EQ(s_Applied.textureLimit, level.textureQuality);
        EXPECT_TRUE(s_Applied.reloadTextures);
        EXPECT_EQ(s_Applied.lodBias, level.lodBias);
    }
    // Without a remembered value the stored index stays.
    s_Applied.preferences.clear();
    // Index 4 differs from the 5 that the last row of the loop selected, so finding it afterwards
    // means that waking left the stored index alone.
    quality.SetCurrentIndex(4);
    quality.AwakeFromLoad(0);
    EXPECT_EQ(quality.GetCurrentIndex(), 4);
}

TEST_F(QualitySettingsTest, StrippedLODLevelRaisesTheMaximumWhilePlaying)
{
    // A precondition, because the raise by the stripped level is expected while the world is
    // playing.
    ASSERT_TRUE(IsWorldPlaying());
    // Index 3 is the level Reset made current, so ApplySettings reads this value. The larger
    // number is pushed: 1 against a stripped 2 gives 2, and 1 against a stripped 0 gives 1.
    quality.GetLevels()[3].maximumLODLevel = 1;
    quality.SetStrippedMaximumLODLevel(2);
    quality.ApplySettings();
    EXPECT_EQ(s_Applied.maximumLOD, 2);
    quality.SetStrippedMaximumLODLevel(0);
    quality.ApplySettings();
    EXPECT_EQ(s_Applied.maximumLOD, 1);
}

TEST_F(QualitySettingsTest, LevelsAreStoredInOrderWithTheirFlags)
{
    quality.GetLevels().resize(1);
    // Reset left the index at 3, which no longer exists once the list is cut to one level.
    quality.SetCurrentIndex(0);
    quality.SetStrippedMaximumLODLevel(3);
    ByteBuilder golden;
    // The byte order is the current index, the number of levels, the fields of each level, then
    // the stripped maximum.
    golden.Int(0).Int(1);
    golden.String("Fastest").Int(0).Int(0).Int(0).Int(1).Int(1).Float(15.0f).Int(1).Int(1).Int(0).Int(0);
    // softParticles and softVegetation take one byte each, and Align pads them so that vSyncCount
    // starts on an aligned offset. Leaving the padding out would shift the fields that follow.
    golden.Byte(0).Byte(0).Align().Int(0).Float(0.3f).Int(0).Int(4);
    golden.Int(3);
    EXPECT_EQ(WriteObjectBytes(quality), golden.bytes);

    QualitySettings loaded(kMemBaseObject, CreateNormal);
    // Starts the reader with six levels, so the size of 1 after reading proves that the stored
    // list replaces the old one and is not appended to it.
    loaded.Reset();
    ASSERT_TRUE(ReadObjectBytes(loaded, WriteObjectBytes(quality)));
    EXPECT_EQ(loaded.GetLevels().size(), 1u);
    EXPECT_EQ(loaded.GetStrippedMaximumLODLevel(), 3);
    EXPECT_EQ(WriteObjectBytes(loaded), golden.bytes);

    const TypeTree base = BuildTypeTree(quality);
    EXPECT_EQ(base.m_Type, "QualitySettings");
    EXPECT_EQ(base.m_Version, 5);
    EXPECT_EQ(ChildNames(base),
              (std::vector<std::string>{"m_CurrentQuality", "m_QualitySettings", "m_StrippedMaximumLODLevel"}));
    EXPECT_EQ(Child(base, "m_CurrentQuality").m_Type, "int");
    EXPECT_EQ(Child(base, "m_CurrentQuality").m_MetaFlag, 0x800u);
    EXPECT_EQ(Child(base, "m_StrippedMaximumLODLevel").m_MetaFlag, 0u);
    // An array in the type tree is a node named Array whose data child describes one element,
    // hence the three steps down to the level's type.
    const TypeTree& level = Child(Child(Child(base, "m_QualitySettings"), "Array"), "data");
    EXPECT_EQ(level.m_Type, "QualitySetting");
    EXPECT_EQ(level.m_Version, 2);
    EXPECT_EQ(ChildNames(level),
              (std::vector<std::string>{"name", "pixelLightCount", "shadows", "shadowResolution", "shadowProjection",
                                        "shadowCascades", "shadowDistance", "blendWeights", "textureQuality",
                                        "anisotropicTextures", "antiAliasing", "softParticles", "softVegetation",
                                        "vSyncCount", "lodBias", "maximumLODLevel", "particleRaycastBudget"}));
    // Only the two bits of 0x801 are compared, so others may be set freely. The fields share
    // 0x800, and softVegetation alone adds 0x1.
    for (const TypeTree& field : level.m_Children)
        EXPECT_EQ(field.m_MetaFlag & 0x801u, field.m_Name == "softVegetation" ? 0x801u : 0x800u) << field.m_Name;
    // This flag belongs to the second of the two one-byte fields and matches the Align call in the
    // expected bytes.
    EXPECT_NE(Child(level, "softVegetation").m_MetaFlag & MetaFlagAlignAfter, 0u);
}
} // namespace
} // namespace Tarne

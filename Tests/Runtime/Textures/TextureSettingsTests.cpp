// Sampling settings, the user list and the engine-wide anisotropy, filtering mode and master
// texture limit, as the device double sees them.

#include "Runtime/Textures/Texture2D.h"
#include "Tests/Runtime/Textures/TextureTestDevice.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using TestSupport::LogCapture;

// The anisotropy limits, filtering mode and master limit are static and outlive a test. They are
// saved after the base set-up and put back before the base tear-down, so a test may change them
// freely.
class TextureSettingsTest : public TestSupport::TextureDeviceTest
{
protected:
    void SetUp() override
    {
        TextureDeviceTest::SetUp();
        Texture::GetAnisoLimits(m_MinAniso, m_MaxAniso);
        m_Mode = Texture::GetAnisotropicFilteringMode();
        m_Limit = Texture::GetMasterTextureLimit();
    }
    void TearDown() override
    {
        // The mode goes back before the limits because changing it writes its own pair, such as 9
        // and 16 for mode 2. In the other order that pair would replace the restored limits.
        Texture::SetAnisotropicFilteringMode(m_Mode);
        {
            // SetAnisoLimits logs a pair outside 1 to 16, so its output is captured for this one
            // call.
            LogCapture quiet;
            Texture::SetAnisoLimits(m_MinAniso, m_MaxAniso);
        }
        // Passing false restores the number without uploading the test's textures again.
        Texture::SetMasterTextureLimit(m_Limit, false);
        TextureDeviceTest::TearDown();
    }

    int m_MinAniso = 1, m_MaxAniso = 16, m_Mode = 1, m_Limit = 0;
};

// Keeps each notification in call order, so a test can check both the values and how often they
// were sent.
class RecordingUser : public TextureUser
{
public:
    void TextureMipBiasChanged(float bias) override { biases.push_back(bias); }
    void TextureUVScaleChanged(float x, float y) override { scales.push_back({x, y}); }
    std::vector<float> biases;
    std::vector<std::pair<float, float>> scales;
};

TEST_F(TextureSettingsTest, EffectiveAnisotropyFollowsFilterAndLimits)
{
    struct Case
    {
        int aniso, filter, minLimit, maxLimit, expected;
    };
    // Point filtering and level 0 give 1. Otherwise the level is clamped to the limits: 4 within 9
    // to 16 becomes 9, 30 within 1 to 20 becomes 20, and 5 within 1 to 16 stays 5.
    const Case cases[] = {
        {4, 0, 1, 16, 1},   // point filtering never filters anisotropically
        {4, 1, 9, 16, 9},   // raised to the minimum
        {0, 2, 1, 16, 1},   // level 0 is off
        {30, 1, 1, 20, 20}, // capped at the maximum, even above 16
        {5, 2, 1, 16, 5},
    };
    // The row with a maximum of 20 makes SetAnisoLimits log, and the capture takes that message.
    LogCapture log;
    for (const Case& c : cases)
    {
        Texture::SetAnisoLimits(c.minLimit, c.maxLimit);
        GLTextureSettings settings;
        settings.m_Aniso = c.aniso;
        settings.m_FilterMode = c.filter;
        // Cleared after the limits are set, so the one entry expected below can only come from
        // Apply.
        m_Device.params.clear();
        settings.Apply(TextureID(77), kTexDim2D, true, false);
        ASSERT_EQ(m_Device.params.size(), 1u);
        EXPECT_EQ(m_Device.params[0].aniso, c.expected) << c.aniso << " " << c.filter;
        EXPECT_EQ(m_Device.params[0].texture, TextureID(77));
    }
}

TEST_F(TextureSettingsTest, OutOfRangeAnisoLimitsAreLoggedAndKept)
{
    LogCapture log;
    Texture::SetAnisoLimits(0, 20);
    EXPECT_TRUE(log.Contains("gUserMinAniso < 1"));
    EXPECT_TRUE(log.Contains("gUserMaxAniso > 16"));
    int minAniso = 0, maxAniso = 0;
    Texture::GetAnisoLimits(minAniso, maxAniso);
    // The messages are warnings only: the pair is stored as given, not clamped to 1 and 16.
    EXPECT_EQ(minAniso, 0);
    EXPECT_EQ(maxAniso, 20);
}

TEST_F(TextureSettingsTest, FilteringModeSetsLimitsAndReappliesOnlyOnChange)
{
    Texture2D* texture = NewTexture(4, 4, kTexFormatRGBA32, 0);
    texture->GetSettings().m_Aniso = 2;
    // The mode left by the fixture is not assumed. This first call makes it 1, so the repeat below
    // is certain to be a call without change.
    Texture::SetAnisotropicFilteringMode(1);
    m_Device.params.clear();
    Texture::SetAnisotropicFilteringMode(1);
    EXPECT_TRUE(m_Device.params.empty());

    // Mode 7 shows that an unlisted value gives the full range of 1 to 16. For the texture's level
    // of 2, the three modes lead to 1, 9 and 2.
    const std::pair<int, std::pair<int, int>> modes[] = {{0, {1, 1}}, {2, {9, 16}}, {7, {1, 16}}};
    for (const auto& [mode, limits] : modes)
    {
        m_Device.params.clear();
        Texture::SetAnisotropicFilteringMode(mode);
        int minAniso = 0, maxAniso = 0;
        Texture::GetAnisoLimits(minAniso, maxAniso);
        EXPECT_EQ(std::make_pair(minAniso, maxAniso), limits) << mode;
        ASSERT_FALSE(m_Device.params.empty()) << mode;
        // The last entry is checked instead of a count, since a mode change may apply settings to
        // more than this texture.
        EXPECT_EQ(m_Device.params.back().texture, texture->GetTextureID());
        EXPECT_EQ(m_Device.params.back().aniso, std::clamp(2, limits.first, limits.second)) << mode;
    }
}

TEST_F(TextureSettingsTest, MasterTextureLimitReloadsOnlyWhenChangedAndAsked)
{
    Texture2D* texture = NewTexture(8, 8, kTexFormatRGBA32, Texture2D::kInitMipMaps);
    texture->UploadTexture(false);
    // Sets a known limit of 0 before the uploads are cleared, so the next call with 0 is unchanged
    // even though it asks for a reload.
    Texture::SetMasterTextureLimit(0, false);
    m_Device.uploads.clear();

    Texture::SetMasterTextureLimit(0, true);
    EXPECT_TRUE(m_Device.uploads.empty()) << "unchanged limit";
    Texture::SetMasterTextureLimit(1, false);
    EXPECT_TRUE(m_Device.uploads.empty()) << "changed without reload";
    // The limit is already 1 from the silent change, so a new value is needed to trigger the
    // reload. With 2 the 8 x 8 and 4 x 4 levels are skipped and 2 x 2 is the largest one left.
    Texture::SetMasterTextureLimit(2, true);
    ASSERT_EQ(m_Device.uploads.size(), 1u);
    EXPECT_EQ(m_Device.uploads[0].skipMipLevels, 2);
    EXPECT_EQ(m_Device.uploads[0].flags & 1u, 1u) << "a reload is a full upload";
}

TEST_F(TextureSettingsTest, SettersApplyOnlyChangedValues)
{
    Texture2D* texture = NewTexture(4, 4, kTexFormatRGBA32, 0);
    m_Device.params.clear();
    // Each setter gets back the value its own getter returned, so none of the four may reach the
    // device.
    texture->SetFilterMode(texture->GetFilterMode());
    texture->SetWrapMode(texture->GetWrapMode());
    texture->SetColorSpace(texture->GetColorSpace());
    texture->SetLightmapFormat(texture->GetLightmapFormat());
    EXPECT_TRUE(m_Device.params.empty());
    texture->SetWrapMode(kTexWrapClamp);
    ASSERT_EQ(m_Device.params.size(), 1u);
    EXPECT_EQ(m_Device.params[0].wrap, int(kTexWrapClamp));
    // Stores the colour space without touching the device: the count stays at the one entry from
    // the wrap mode.
    texture->SetColorSpaceNoApply(1);
    EXPECT_EQ(m_Device.params.size(), 1u);
    EXPECT_EQ(texture->GetColorSpace(), 1);
}

TEST_F(TextureSettingsTest, UserListKeepsIndicesAndBackPointers)
{
    Texture2D* texture = NewTexture(4, 4, kTexFormatRGBA32, 0);
    RecordingUser only;
    texture->AddTexEnvUser(&only);
    // Removing the only user, where the first and last slots are the same, must leave an empty
    // list and no back pointer.
    texture->RemoveTexEnvUser(&only, only.GetUserIndex());
    EXPECT_EQ(texture->GetTexEnvUserCount(), 0);
    EXPECT_EQ(only.GetUserTexture(), nullptr);

    RecordingUser users[3];
    for (RecordingUser& user : users)
        texture->AddTexEnvUser(&user);
    EXPECT_EQ(users[2].GetUserIndex(), 2);
    // Removal moves the last user into the freed slot instead of shifting the rest. From 0, 1, 2
    // the list becomes 2, 1, so users[2] now has index 0 and any index remembered from before is
    // stale.
    texture->RemoveTexEnvUser(&users[0], 0);
    ASSERT_EQ(texture->GetTexEnvUserCount(), 2);
    EXPECT_EQ(texture->GetTexEnvUser(0), &users[2]);
    EXPECT_EQ(users[2].GetUserIndex(), 0);
    EXPECT_EQ(users[0].GetUserTexture(), nullptr);
    EXPECT_EQ(users[0].GetUserIndex(), 0);

    texture->SetMipMapBias(-0.5f);
    texture->SetUVScale(2.0f, 0.5f);
    // Both remaining users hear of each change once, whichever slot they now hold, and the removed
    // one hears nothing.
    for (RecordingUser* user : {&users[1], &users[2]})
    {
        EXPECT_EQ(user->biases, std::vector<float>{-0.5f});
        ASSERT_EQ(user->scales.size(), 1u);
        EXPECT_EQ(user->scales[0], std::make_pair(2.0f, 0.5f));
    }
    EXPECT_TRUE(users[0].biases.empty());

    // A texture destroyed first leaves its users detached.
    Object::DestroyAndUnregister(texture);
    // The fixture's list still holds the pointer to the destroyed texture, so it is emptied before
    // tear-down can use it.
    m_Textures.clear();
    EXPECT_EQ(users[1].GetUserTexture(), nullptr);
    EXPECT_EQ(users[2].GetUserTexture(), nullptr);
    EXPECT_EQ(users[2].GetUserIndex(), 0);
}

TEST_F(TextureSettingsTest, ConsistencyClampsFilterAndWrapOnly)
{
    GLTextureSettings settings;
    settings.m_WrapMode = 5;
    settings.m_FilterMode = -3;
    settings.m_Aniso = 99;
    settings.m_MipBias = -7.0f;
    // Wrap is limited to 0 to 1 and filter to 0 to 2, so 5 becomes 1 and -3 becomes 0. Anisotropy
    // and bias pass through unchanged; the anisotropy limits act only when settings are applied.
    settings.CheckConsistency();
    EXPECT_EQ(settings.m_WrapMode, 1);
    EXPECT_EQ(settings.m_FilterMode, 0);
    EXPECT_EQ(settings.m_Aniso, 99);
    EXPECT_EQ(settings.m_MipBias, -7.0f);
    // The first pass covered the lower filter bound; 3 covers the upper one.
    settings.m_FilterMode = 3;
    settings.CheckConsistency();
    EXPECT_EQ(settings.m_FilterMode, 2);
}
} // namespace
} // namespace Tarne

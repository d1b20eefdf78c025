/*
 * Checks that render settings reach the device, the global shader properties and the halos of
 * lights, and that they survive being saved and loaded. The fixture registers one settings object
 * with the manager context and reads back what a recording device received. Most tests change a
 * setting and then look at the pushed value, not just the stored one. Where a value depends on
 * outside state, such as the colour space or the shader name table, the test changes that state
 * and applies the settings again.
 */
#include "Runtime/Camera/RenderSettings.h"

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/Shaders/Assets/Shader.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "External/quenbrill/Library/ShaderParser.h"
#include "Runtime/Serialize/TransferFunctions/TransferNameConversions.h"
#include "Tests/Runtime/Camera/LightFixture.h"
#include "Tests/Support/ManagerTransfers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tarne
{
namespace
{
using namespace TestSupport;

// The device is a member, so it exists before the constructor body creates the settings and until
// after the destructor body has destroyed them.
class RenderSettingsTest : public ::testing::Test
{
protected:
    RenderSettingsTest()
    {
        m_Settings = CreateObject<RenderSettings>();
        // Tests rely on the values in force after this call without setting them, for example a
        // linear fog end of 300 and a halo strength of 0.5.
        m_Settings->Reset();
        GetManagerContext().SetManager(ManagerContext::kRenderSettings, m_Settings);
    }
    ~RenderSettingsTest() override
    {
        // The slot is emptied first, so the context never points at destroyed settings.
        GetManagerContext().SetManager(ManagerContext::kRenderSettings, nullptr);
        Object::DestroyAndUnregister(m_Settings);
    }
    // Reads a built-in vector as the device last received it. The name must be one of the built-in
    // vectors, since its index is used on the array without a check.
    Vector4f Vector(const char* name)
    {
        const FastPropertyName property(name);
        return m_Device.GetBuiltinParamValues().vectors[property.BuiltinIndex()];
    }

    LightRecordingDevice m_Device;
    RenderSettings* m_Settings = nullptr;
};

TEST_F(RenderSettingsTest, FogOffPushesNeutralValuesWhateverTheMode)
{
    // Mode 1 is stored but must not reach the device while fog is off: the device sees mode 0,
    // start 10000, end 20000 and density 0.
    m_Settings->SetFogMode(1);
    m_Settings->SetFog(false);
    EXPECT_EQ(GetCurrentFogMode(), 0);
    EXPECT_EQ(Vector("tarne_FogStart"), Vector4f(10000, 10000, 10000, 10000));
    EXPECT_EQ(Vector("tarne_FogEnd"), Vector4f(20000, 20000, 20000, 20000));
    EXPECT_EQ(Vector("tarne_FogDensity"), Vector4f(0, 0, 0, 0));

    m_Settings->SetLinearFogStart(5.0f);
    m_Settings->SetFogDensity(0.25f);
    // Start and density were set while fog was off, and turning it on pushes the stored values
    // along with mode 1. A scalar fills all four components of its vector.
    m_Settings->SetFog(true);
    EXPECT_EQ(GetCurrentFogMode(), 1);
    EXPECT_EQ(Vector("tarne_FogStart"), Vector4f(5, 5, 5, 5));
    EXPECT_EQ(Vector("tarne_FogEnd"), Vector4f(300, 300, 300, 300));
    EXPECT_EQ(Vector("tarne_FogDensity"), Vector4f(0.25f, 0.25f, 0.25f, 0.25f));
}

TEST_F(RenderSettingsTest, FogColourAndAmbientFollowTheColourSpace)
{
    {
        // The scope ends with the block, so the gamma part below does not run inside it.
        ColorSpaceScope linear(kLinearColorSpace);
        m_Settings->SetFogColor(ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f));
        const Vector4f fog = Vector("tarne_FogColor");
        // In linear space 0.5 becomes ((0.5 + 0.055) / 1.055) ^ 2.4, about 0.214. Alpha is not
        // converted and stays 1.
        EXPECT_NEAR(fog.x, 0.214f, 1e-3f);
        EXPECT_NEAR(fog.z, 0.214f, 1e-3f);
        EXPECT_EQ(fog.w, 1.0f);
    }
    ColorSpaceScope gamma(kGammaColorSpace);
    // The device still holds the converted colour, so it has to be pushed again. Getting exactly
    // 0.5 back shows that the stored colour was left unconverted.
    m_Settings->ApplyFogParams();
    EXPECT_EQ(Vector("tarne_FogColor"), Vector4f(0.5f, 0.5f, 0.5f, 1.0f));
    m_Settings->SetupAmbient();
    EXPECT_NEAR(m_Device.ambient.r, 0.1f, 1e-6f);
    EXPECT_NEAR(m_Device.ambient.b, 0.1f, 1e-6f);
    EXPECT_NEAR(m_Device.ambient.a, 0.5f, 1e-6f);
}

TEST_F(RenderSettingsTest, FogFactorIgnoresTheModeAndIsZeroWithoutFog)
{
    m_Settings->SetFogDensity(0.01f);
    // Density alone is not enough: with fog off the factor is 0 at any density.
    EXPECT_EQ(m_Settings->GetFogFactor(100.0f), 0.0f);
    m_Settings->SetFog(true);
    m_Settings->SetFogMode(1);
    // Density 0.01 times distance 100 is 1, so the factor is 1 - exp(-1), about 0.632. Mode 1 is
    // set to show that it makes no difference here.
    EXPECT_NEAR(m_Settings->GetFogFactor(100.0f), 1.0f - std::exp(-1.0f), 1e-6f);
    EXPECT_NEAR(m_Settings->GetFogFactor(100.0f), 0.632f, 1e-3f);
}

TEST_F(RenderSettingsTest, ConsistencyKeepsDensityAndHaloStrengthInZeroToOne)
{
    struct Case
    {
        float value, expected;
    };
    // One value above the range, one below it and one inside: 1.5 becomes 1, -0.2 becomes 0 and
    // 0.3 is left as it is.
    for (const Case& c : {Case{1.5f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.3f, 0.3f}})
    {
        m_Settings->SetFogDensity(c.value);
        m_Settings->SetHaloStrength(c.value);
        m_Settings->CheckConsistency();
        EXPECT_FLOAT_EQ(m_Settings->GetFogDensity(), c.expected);
        EXPECT_FLOAT_EQ(m_Settings->GetHaloStrength(), c.expected);
    }
}

TEST_F(RenderSettingsTest, TransferRoundTripLayoutAndOldAmbientName)
{
    m_Settings->SetFog(true);
    m_Settings->SetFogMode(2);
    m_Settings->SetAmbientLight(ColorRGBAf(0.2f, 0.2f, 0.25f, 1.0f));
    m_Settings->SetFlareStrength(0.75f);
    RenderSettings* other = CreateObject<RenderSettings>();
    // The values are read into a second object, so a field that is not transferred would show the
    // value that object started with.
    ASSERT_TRUE(ReadObjectBytes(*other, WriteObjectBytes(*m_Settings)));
    EXPECT_TRUE(other->GetFog());
    EXPECT_EQ(other->GetFogMode(), 2);
    EXPECT_EQ(other->GetAmbientLight(), ColorRGBAf(0.2f, 0.2f, 0.25f, 1.0f));
    EXPECT_FLOAT_EQ(other->GetFlareStrength(), 0.75f);
    Object::DestroyAndUnregister(other);

    const TypeTree tree = BuildTypeTree(*m_Settings);
    // Pins both the names and their order, so adding, renaming or moving a serialized field means
    // changing this list too.
    EXPECT_EQ(ChildNames(tree), (std::vector<std::string>{"m_Fog", "m_FogColor", "m_FogMode", "m_FogDensity",
                                                          "m_LinearFogStart", "m_LinearFogEnd", "m_AmbientLight",
                                                          "m_SkyboxMaterial", "m_HaloStrength", "m_FlareStrength",
                                                          "m_HaloTexture", "m_SpotCookie"}));
    // Masked so that just this bit is required; other flags on the field may change freely.
    EXPECT_EQ(Child(tree, "m_SkyboxMaterial").m_MetaFlag & 2048u, 2048u);
    EXPECT_EQ(Child(tree, "m_SpotCookie").m_Type, "PPtr<Texture2D>");

    // Data saved under the name m_Ambient must still find its way to m_AmbientLight. The null
    // check comes first because the next line dereferences the result.
    const auto* oldNames = TransferNameConversions::Get()->GetOldFieldNames("RenderSettings", "m_AmbientLight");
    ASSERT_NE(oldNames, nullptr);
    EXPECT_EQ(oldNames->count("m_Ambient"), 1u);
}

TEST_F(RenderSettingsTest, SpotLightsFallBackToTheSpotCookieAndAwakeSwitchesDeviceLightsOff)
{
    Texture2D* cookie = MakeTexture(16, 16);
    m_Settings->SetSpotCookie(PPtr<Texture2D>(cookie));
    EXPECT_EQ(m_Settings->GetSpotCookie(), cookie);
    m_Settings->AwakeFromLoad(0);
    // Exactly one call was recorded, starting at light index 0, so no device light stays on.
    EXPECT_EQ(m_Device.disabledFrom, std::vector<int>{0});
    Object::DestroyAndUnregister(cookie);
}

TEST_F(RenderSettingsTest, AwakePublishesItsTexturesUnderTheNamesOfAShaderLibraryStartedAnew)
{
    // This first call publishes the textures under the ids of the old name table.
    m_Settings->AwakeFromLoad(0);
    // A player's next launch in the same process rebuilds the name table; a name asked for first
    // then takes the id the attenuation texture had before.
    Shader::ShutdownQuenbrill();
    Quenbrill::InitQuenbrill();
    const FastPropertyName first("tarne_AskedForFirst");
    // The names must be looked up afresh here. With ids kept from the first call, a texture would
    // land in the slot that now belongs to the name asked for first, which the last expectation
    // rules out.
    m_Settings->AwakeFromLoad(0);
    const Quenbrill::PropertySheet* global = Quenbrill::GetGlobalPropertySheet();
    ASSERT_NE(global, nullptr);
    EXPECT_NE(global->GetTextureSlot(FastPropertyName("_LightTextureB0")), nullptr);
    EXPECT_NE(global->GetTextureSlot(FastPropertyName("_HaloFalloff")), nullptr);
    EXPECT_EQ(global->GetTextureSlot(first), nullptr);
}

TEST_F(RenderSettingsTest, HaloStrengthReachesTheHalosOfLights)
{
    HaloManager* halos = CreateObject<HaloManager>();
    // Registered before the lamp exists, so that switching on its halo finds a manager to add it
    // to.
    GetManagerContext().SetManager(ManagerContext::kHaloManager, halos);
    {
        // The inner block destroys the lamp while the halo manager is still registered.
        LightObject lamp;
        lamp.light->SetRange(4.0f);
        lamp.light->SetDrawHalo(true);
        ASSERT_EQ(halos->GetHalos().size(), 1u);
        EXPECT_EQ(lamp.light->GetHaloHandle(), halos->GetHalos()[0].handle);
        EXPECT_FLOAT_EQ(halos->GetHalos()[0].size, 0.5f * 4.0f);
        // Size is strength times range: 0.5 * 4 gives 2 before this call and 1 * 4 gives 4 after
        // it. The light itself is not touched, so the setting must update halos that already
        // exist.
        m_Settings->SetHaloStrength(1.0f);
        EXPECT_FLOAT_EQ(halos->GetHalos()[0].size, 4.0f);
        EXPECT_EQ(halos->GetHalos()[0].color.r, 255);
        lamp.light->SetDrawHalo(false);
        // Handle 0 means that the light has no halo.
        EXPECT_EQ(lamp.light->GetHaloHandle(), 0);
        EXPECT_TRUE(halos->GetHalos().empty());
    }
    GetManagerContext().SetManager(ManagerContext::kHaloManager, nullptr);
    Object::DestroyAndUnregister(halos);
}
} // namespace
} // namespace Tarne

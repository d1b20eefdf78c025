/*
 * Checks the Light component: what its setters and consistency pass store, the values derived from
 * them (final colour, spot factors, light matrix, keyword, device record), its serialized layout
 * and its membership in the light manager. The tests make a LightObject, change the light through
 * setters and read the result back, in several cases from a table whose rows run on the same
 * light, so a row starts with what the previous one left. Shader keywords, colour space and the
 * light manager outlive a test, so changes to them are undone through scopes, a reset or the
 * light's destruction.
 */
#include "Runtime/Camera/Light.h"

#include "Runtime/Camera/LightManager.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Tests/Runtime/Camera/LightFixture.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ManagerTransfers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Tarne
{
namespace
{
using namespace TestSupport;

TEST(LightComponent, ResetMakesAWhitePointLightWithoutShadows)
{
    LightObject object;
    Light& light = *object.light;
    // Both values are moved off their defaults first, so the checks below show Reset restoring
    // them and not just the state of a new light.
    light.SetIntensity(3.0f);
    light.SetRange(2.0f);
    light.Reset();

    EXPECT_EQ(light.GetType(), kLightPoint);
    EXPECT_EQ(light.GetColor(), ColorRGBAf(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(light.GetIntensity(), 1.0f);
    EXPECT_FLOAT_EQ(light.GetRange(), 10.0f);
    EXPECT_FLOAT_EQ(light.GetSpotAngle(), 30.0f);
    EXPECT_FLOAT_EQ(light.GetCookieSize(), 10.0f);
    // cot(30° / 2) = 3.732: after Reset the value derived from the spot angle agrees with the
    // angle.
    EXPECT_FLOAT_EQ(light.GetCotanHalfSpotAngle(), 3.7320509f);
    EXPECT_EQ(light.GetCullingMask(), 0xFFFFFFFFu);
    EXPECT_EQ(light.GetLightmapping(), kLightmappingAuto);
    const ShadowSettings& shadows = light.GetShadowSettings();
    EXPECT_EQ(shadows.m_Type, 0);
    EXPECT_EQ(shadows.m_Resolution, -1);
    EXPECT_FLOAT_EQ(shadows.m_Strength, 1.0f);
    EXPECT_FLOAT_EQ(shadows.m_Bias, 0.05f);
    EXPECT_FLOAT_EQ(shadows.m_Softness, 4.0f);
    EXPECT_FLOAT_EQ(shadows.m_SoftnessFade, 1.0f);
}

TEST(LightComponent, SettersClampWhatTheyStore)
{
    LightObject object;
    Light& light = *object.light;
    // NaN is false in every ordered comparison, so a clamp that only replaces values for which
    // value < 0 holds would let it through. The range has to become 0 for it, so the form of the
    // comparison in SetRange matters.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Setter and getter are member pointers, so one loop covers three properties. The 90° row has
    // to stay last, because the checks after the loop use the angle it leaves behind.
    struct Case
    {
        void (Light::*set)(float);
        float (Light::*get)() const;
        float value, expected;
    };
    const Case cases[] = {
        {&Light::SetIntensity, &Light::GetIntensity, 9.0f, 8.0f},
        {&Light::SetIntensity, &Light::GetIntensity, -1.0f, 0.0f},
        {&Light::SetRange, &Light::GetRange, -3.0f, 0.0f},
        {&Light::SetRange, &Light::GetRange, nan, 0.0f},
        {&Light::SetSpotAngle, &Light::GetSpotAngle, 200.0f, 179.0f},
        {&Light::SetSpotAngle, &Light::GetSpotAngle, 0.5f, 1.0f},
        {&Light::SetSpotAngle, &Light::GetSpotAngle, 90.0f, 90.0f},
    };
    for (const Case& c : cases)
    {
        (light.*c.set)(c.value);
        EXPECT_FLOAT_EQ((light.*c.get)(), c.expected) << c.value;
    }
    // The spot values follow the clamped angle.
    EXPECT_NEAR(light.GetCotanHalfSpotAngle(), 1.0f, 1e-5f);
    // For 90° the half angle is 45°, so the cotangent is 1 and 1 / cos is √2.
    EXPECT_NEAR(light.GetInvCosHalfSpotAngle(), 1.4142135f, 1e-5f);
    // Strength is stored as it is.
    light.SetShadowStrength(2.0f);
    EXPECT_FLOAT_EQ(light.GetShadowSettings().m_Strength, 2.0f);
}

TEST(LightComponent, ConsistencyClampsLoadedShadowSettingsRangeAndCookieSize)
{
    LightObject object;
    Light& light = *object.light;
    // This reference writes straight into the settings, past the setters, so values out of range
    // can get in and stay until CheckConsistency runs.
    ShadowSettings& shadows = light.GetShadowSettingsForLoading();
    struct Case
    {
        float bias, softness, fade;
        float expectedBias, expectedSoftness, expectedFade;
    };
    // The first two rows go past the limits and the third lies inside them and must come back
    // unchanged. The limits are 0 to 10 for bias, 1 to 8 for softness and 0.1 to 5 for the fade.
    const Case cases[] = {
        {20.0f, 0.2f, 0.0f, 10.0f, 1.0f, 0.1f},
        {-1.0f, 9.0f, 6.0f, 0.0f, 8.0f, 5.0f},
        {0.3f, 2.0f, 1.5f, 0.3f, 2.0f, 1.5f},
    };
    for (const Case& c : cases)
    {
        shadows.m_Bias = c.bias;
        shadows.m_Softness = c.softness;
        shadows.m_SoftnessFade = c.fade;
        light.CheckConsistency();
        EXPECT_FLOAT_EQ(shadows.m_Bias, c.expectedBias);
        EXPECT_FLOAT_EQ(shadows.m_Softness, c.expectedSoftness);
        EXPECT_FLOAT_EQ(shadows.m_SoftnessFade, c.expectedFade);
    }
}

TEST(LightComponent, LinearColourSpaceConvertsTheFinalColourButNotItsAlpha)
{
    LightObject object;
    Light& light = *object.light;
    {
        // 0.5 converts to 0.21404 in linear space, and times intensity 2 that is 0.42808.
        // Multiplying before converting would give 1 instead, so the order matters. Alpha is just
        // 1 × 2.
        ColorSpaceScope linear(kLinearColorSpace);
        light.SetColor(ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f));
        light.SetIntensity(2.0f);
        const ColorRGBAf& c = light.GetFinalColor();
        EXPECT_NEAR(c.r, 0.42808228f, 1e-6f);
        EXPECT_NEAR(c.g, 0.42808228f, 1e-6f);
        EXPECT_NEAR(c.b, 0.42808228f, 1e-6f);
        EXPECT_FLOAT_EQ(c.a, 2.0f);
    }
    ColorSpaceScope gamma(kGammaColorSpace);
    // No setter runs after the colour space changes, so the final colour is recomputed by an
    // explicit call. In gamma space it is plainly 0.5 × 2 = 1.
    light.Precalc();
    EXPECT_EQ(light.GetFinalColor(), ColorRGBAf(1, 1, 1, 2));
}

TEST(LightComponent, LightTextureKindAndKeywordFollowTypeAndCookie)
{
    LightObject object;
    Light& light = *object.light;
    // Square, so that a spot light accepts it. The table has no point row with a cookie, since a
    // point light drops a 2D texture.
    Texture2D* cookie = MakeTexture(16, 16);
    struct Case
    {
        int type;
        bool cookie;
        int kind, keyword;
    };
    const Case cases[] = {
        {kLightSpot, false, kLightTextureSpot, kLightKeywordSpot},
        {kLightSpot, true, kLightTextureSpot, kLightKeywordSpot},
        {kLightDirectional, false, kLightTextureDirectional, kLightKeywordDirectional},
        {kLightDirectional, true, kLightTextureDirectionalCookie, kLightKeywordDirectionalCookie},
        {kLightPoint, false, kLightTexturePoint, kLightKeywordPoint},
    };
    for (const Case& c : cases)
    {
        // Clearing first keeps SetType from meeting the cookie of the previous row, so each row
        // depends only on its own type and cookie.
        light.SetCookie(PPtr<Texture>());
        light.SetType(c.type);
        light.SetCookie(c.cookie ? PPtr<Texture>(cookie) : PPtr<Texture>());
        EXPECT_EQ(light.GetLightTextureKind(), c.kind) << c.type << " " << c.cookie;
        EXPECT_EQ(light.GetLightKeyword(), c.keyword) << c.type << " " << c.cookie;
    }

    // The keyword replaces any other light keyword in the enabled set.
    g_ShaderKeywords.Enable(kLightKeywordPointCookie);
    // The last row left a point light without a cookie, so the plain point keyword must remain and
    // the cookie variant planted above must go.
    light.SetLightKeyword();
    EXPECT_TRUE(g_ShaderKeywords.IsEnabled(kLightKeywordPoint));
    EXPECT_FALSE(g_ShaderKeywords.IsEnabled(kLightKeywordPointCookie));
    // The keyword set is global; without the reset the point keyword would stay enabled for the
    // tests that follow.
    g_ShaderKeywords.Reset();
    Object::DestroyAndUnregister(cookie);
}

TEST(LightComponent, CookiesOfTheWrongKindAreDroppedAndOnlyOblongSpotCookiesReportIt)
{
    LightObject object;
    Light& light = *object.light;
    Texture2D* square = MakeTexture(32, 32);
    Texture2D* oblong = MakeTexture(32, 16);
    {
        LogCapture log;
        light.SetType(kLightPoint);
        light.SetCookie(PPtr<Texture>(square)); // a point light takes only cube maps
        // Dropped without a message: the wrong texture kind gives an empty cookie and leaves the
        // log empty, unlike the oblong spot cookie below.
        EXPECT_EQ(light.GetCookie().GetInstanceID(), 0);
        EXPECT_TRUE(log.Entries().empty());
    }
    light.SetType(kLightSpot);
    light.SetCookie(PPtr<Texture>(square));
    EXPECT_EQ(light.GetCookie().GetInstanceID(), square->GetInstanceID());
    {
        LogCapture log;
        // The refused texture also costs the light its earlier cookie: the square one isn't kept,
        // and the stored id becomes 0.
        light.SetCookie(PPtr<Texture>(oblong));
        EXPECT_EQ(light.GetCookie().GetInstanceID(), 0);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_NE(log.Entries()[0].text.find("Spotlight cookies must be square (width and height must be equal)"),
                  std::string::npos);
    }
    light.SetType(kLightDirectional);
    light.SetCookie(PPtr<Texture>(oblong));
    EXPECT_EQ(light.GetCookie().GetInstanceID(), oblong->GetInstanceID());
    // Cleared before the textures are destroyed, so the light doesn't go on referring to one of
    // them.
    light.SetCookie(PPtr<Texture>());
    Object::DestroyAndUnregister(square);
    Object::DestroyAndUnregister(oblong);
}

TEST(LightComponent, DirectionalCookieMatrixMapsHalfTheCookieSizeToTheTextureCorner)
{
    LightObject object(kLightDirectional);
    Light& light = *object.light;
    Texture2D* cookie = MakeTexture(8, 8);
    light.SetCookie(PPtr<Texture>(cookie));
    Matrix4x4f identity, matrix;
    identity.SetIdentity();
    light.GetLightMatrix(identity, matrix);
    // With cookie size 10 the scale is 1 / 10 and the light's axis lies at 0.5 in the texture: 5 /
    // 10 + 0.5 = 1.
    const Vector3f uv = matrix.MultiplyPoint3(Vector3f(5, 5, 0));
    EXPECT_NEAR(uv.x, 1.0f, 1e-6f);
    EXPECT_NEAR(uv.y, 1.0f, 1e-6f);

    // A cookie size of 0 passes the consistency check; the matrix stays finite and the stored
    // size is kept.
    light.SetCookieSize(0.0f);
    light.CheckConsistency();
    light.GetLightMatrix(identity, matrix);
    for (float element : matrix.m_Data)
        EXPECT_TRUE(std::isfinite(element));
    // 1e4 is 1 / 1e-4: the matrix is built with a small size in place of 0, which avoids a
    // division by zero.
    EXPECT_FLOAT_EQ(matrix.Get(0, 0), 1e4f);
    EXPECT_FLOAT_EQ(light.GetCookieSize(), 0.0f);

    // Without a cookie the matrix is left as it was.
    light.SetCookie(PPtr<Texture>());
    Matrix4x4f untouched;
    // Filled with zeros so that a write would show: a cookie matrix has a scale other than 0 in
    // its first element.
    untouched.SetZero();
    light.GetLightMatrix(identity, untouched);
    EXPECT_EQ(untouched.m_Data[0], 0.0f);
    Object::DestroyAndUnregister(cookie);
}

TEST(LightComponent, SpotAndPointMatricesScaleByTheRange)
{
    LightObject object(kLightSpot);
    Light& light = *object.light;
    light.SetRange(4.0f);
    light.SetSpotAngle(90.0f);
    Matrix4x4f identity, matrix;
    identity.SetIdentity();
    light.GetLightMatrix(identity, matrix);
    // The projective row puts w = 2·tan(45°)·z / range: a point on the cone's edge lands on the
    // texture's edge.
    const Vector4f p(4, 0, 4, 1);
    // Multiplied out by hand because w is needed for the division. x / range is 4 / 4 = 1 and w is
    // 2 × 1 × 4 / 4 = 2, so the edge lies at 0.5, measured from 0 on the axis: the matrix adds no
    // offset of its own.
    float out[4];
    for (int r = 0; r < 4; ++r)
        out[r] = matrix.Get(r, 0) * p.x + matrix.Get(r, 1) * p.y + matrix.Get(r, 2) * p.z + matrix.Get(r, 3) * p.w;
    EXPECT_NEAR(out[0] / out[3], 0.5f, 1e-5f);
    EXPECT_NEAR(out[3], 2.0f, 1e-5f);

    light.SetType(kLightPoint);
    light.GetLightMatrix(identity, matrix);
    EXPECT_NEAR(matrix.MultiplyPoint3(Vector3f(4, 0, 0)).x, 1.0f, 1e-6f);
}

TEST(LightComponent, ValidityToRenderByType)
{
    LightObject object;
    Light& light = *object.light;
    struct Case
    {
        int type;
        float range, angle;
        bool valid;
    };
    // A spot light needs more range than a point light: 0.0005 is refused for the spot but
    // accepted for the point, which fails at 0. Directional and area lights are valid even with
    // range 0.
    const Case cases[] = {
        {kLightSpot, 0.0005f, 30.0f, false},
        {kLightSpot, 0.002f, 30.0f, true},
        {kLightPoint, 0.0005f, 30.0f, true},
        {kLightPoint, 0.0f, 30.0f, false},
        {kLightDirectional, 0.0f, 30.0f, true},
        {kLightArea, 0.0f, 30.0f, true},
    };
    for (const Case& c : cases)
    {
        light.SetType(c.type);
        light.SetRange(c.range);
        light.SetSpotAngle(c.angle);
        EXPECT_EQ(light.IsValidToRender(), c.valid) << c.type << " " << c.range;
    }
}

TEST(LightComponent, DeviceRecordByTypeAndItsCacheFollowsChanges)
{
    LightRecordingDevice device;
    LightObject object(kLightSpot, Vector3f(1, 2, 3));
    Light& light = *object.light;
    light.SetRange(5.0f);
    light.SetIntensity(0.5f);
    light.SetLightToDevice(2);
    ASSERT_EQ(device.lights.size(), 1u);
    // Check this record before the next SetLightToDevice call, which appends another one to the
    // same container; later checks fetch the newest with back().
    const GfxVertexLight& spot = device.lights[0].second;
    EXPECT_EQ(device.lights[0].first, 2);
    EXPECT_EQ(spot.type, kLightSpot);
    EXPECT_EQ(spot.position.x, 1.0f);
    EXPECT_EQ(spot.position.w, 1.0f);
    EXPECT_NEAR(spot.spotDirection.z, 1.0f, 1e-6f);
    // The factor is 25 / range², so range 5 gives 25 / 25 = 1.
    EXPECT_FLOAT_EQ(spot.quadAtten, 1.0f);
    EXPECT_FLOAT_EQ(spot.spotAngle, 30.0f);
    EXPECT_EQ(spot.color, ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));

    // A move invalidates the cached record.
    object.transform->SetPosition(Vector3f(7, 0, 0));
    // Only the transform has changed since the last call, so the new x can arrive only if the move
    // itself marks the record as out of date.
    light.SetLightToDevice(0);
    EXPECT_EQ(device.lights.back().second.position.x, 7.0f);

    light.SetType(kLightDirectional);
    light.SetLightToDevice(0);
    const GfxVertexLight& directional = device.lights.back().second;
    // For a directional light the position field holds the direction it shines in, here +z, and w
    // = 0 tells it from a real position with w = 1. The attenuation of 0 means no loss over
    // distance, and the angle of -1 stands for no cone.
    EXPECT_NEAR(directional.position.z, 1.0f, 1e-6f);
    EXPECT_EQ(directional.position.w, 0.0f);
    EXPECT_EQ(directional.quadAtten, 0.0f);
    EXPECT_EQ(directional.spotAngle, -1.0f);

    LogCapture log;
    light.SetType(7);
    light.SetLightToDevice(0);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].text.find("Unsupported light type"), std::string::npos);
    // An unknown type is logged but doesn't stop the call: a record still goes to the device,
    // carrying the light's range.
    EXPECT_FLOAT_EQ(device.lights.back().second.range, 5.0f);
}

TEST(LightComponent, AttenuationCurves)
{
    EXPECT_FLOAT_EQ(LightAttenuationQuadratic(5.0f), 1.0f);
    EXPECT_FLOAT_EQ(LightAttenuationFalloff(0.0f), 1.0f);
    // The argument is the squared distance over the squared range, and the curve is 1 / (1 + 25 ×
    // t): 1 + 25 × 0.5 = 13.5.
    EXPECT_FLOAT_EQ(LightAttenuationFalloff(0.5f), 1.0f / 13.5f);
    // Near the end a ramp brings the curve down to 0 at t = 1. At 0.82 it has the factor 0.5,
    // which for a linear ramp means a start at 0.64: (1 - 0.82) / 0.36 = 0.5.
    EXPECT_FLOAT_EQ(LightAttenuationFalloff(0.82f), (1.0f / 21.5f) * 0.5f);
    EXPECT_FLOAT_EQ(LightAttenuationFalloff(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(LightAttenuationFalloff(1.5f), 0.0f);
    LightObject object;
    object.light->SetRange(5.0f);
    // The same curve in other units: 4 / 5² = 0.16, and 1 / (1 + 25 × 0.16) = 0.2.
    EXPECT_FLOAT_EQ(object.light->AttenuateNormalized(4.0f), 0.2f);
}

TEST(LightComponent, TransferRoundTripAndStoredLayout)
{
    LightObject source(kLightSpot);
    Light& light = *source.light;
    light.SetColor(ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f));
    light.SetIntensity(2.5f);
    light.SetRange(7.0f);
    light.SetSpotAngle(45.0f);
    light.SetCookieSize(3.0f);
    light.SetRenderMode(kLightRenderImportant);
    light.SetCullingMask(0x00FF00FFu);
    light.SetLightmapping(kLightmappingBakedOnly);
    light.SetActuallyLightmapped(true);
    light.SetDrawHalo(true);
    light.GetShadowSettingsForLoading().m_Softness = 6.0f;

    // A second light with its own starting values. The type, colour and numbers set above differ
    // from the Reset defaults, so a field lost on the way would show up as a default.
    LightObject target;
    ASSERT_TRUE(ReadObjectBytes(*target.light, WriteObjectBytes(light)));
    const Light& read = *target.light;
    EXPECT_EQ(read.GetType(), kLightSpot);
    EXPECT_EQ(read.GetColor(), ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_FLOAT_EQ(read.GetIntensity(), 2.5f);
    EXPECT_FLOAT_EQ(read.GetRange(), 7.0f);
    EXPECT_FLOAT_EQ(read.GetSpotAngle(), 45.0f);
    EXPECT_FLOAT_EQ(read.GetCookieSize(), 3.0f);
    EXPECT_EQ(read.GetRenderMode(), kLightRenderImportant);
    EXPECT_EQ(read.GetCullingMask(), 0x00FF00FFu);
    EXPECT_EQ(read.GetLightmapping(), kLightmappingBakedOnly);
    EXPECT_TRUE(read.GetActuallyLightmapped());
    EXPECT_TRUE(read.GetDrawHalo());
    EXPECT_FLOAT_EQ(read.GetShadowSettings().m_Softness, 6.0f);

    const TypeTree tree = BuildTypeTree(light);
    const std::vector<std::string> names = ChildNames(tree);
    // Inherited fields come first in the tree, so the light's own are the last 14. Their order is
    // part of the stored layout: a new field changes this count and the list below together.
    const std::vector<std::string> own(names.end() - 14, names.end());
    EXPECT_EQ(own, (std::vector<std::string>{"m_Type", "m_Color", "m_Intensity", "m_Range", "m_SpotAngle",
                                             "m_CookieSize", "m_Shadows", "m_Cookie", "m_DrawHalo",
                                             "m_ActuallyLightmapped", "m_Flare", "m_RenderMode", "m_CullingMask",
                                             "m_Lightmapping"}));
    EXPECT_EQ(tree.m_Version, 3);
    EXPECT_EQ(Child(tree, "m_Flare").m_Type, "PPtr<Flare>");
    EXPECT_EQ(Child(tree, "m_CullingMask").m_Type, "BitField");
    EXPECT_EQ(ChildNames(Child(tree, "m_Shadows")),
              (std::vector<std::string>{"m_Type", "m_Resolution", "m_Strength", "m_Bias", "m_Softness",
                                        "m_SoftnessFade"}));
    EXPECT_EQ(Child(tree, "m_Range").m_MetaFlag & 0x800u, 0x800u);
    EXPECT_EQ(Child(tree, "m_Intensity").m_MetaFlag & 0x800u, 0u);
}

TEST(LightComponent, ManagerMembershipFollowsEnabledState)
{
    LightManager& manager = GetLightManager();
    // The manager is shared, so counts are compared with the state found here. The main light is
    // checked for null as well, which requires that no other light is alive that could take that
    // role.
    const size_t before = manager.GetLightCount();
    {
        // The inner block destroys the light while it is enabled, which must take it out of the
        // manager just as disabling does.
        LightObject object(kLightDirectional);
        EXPECT_EQ(manager.GetLightCount(), before + 1);
        EXPECT_EQ(manager.GetMainLight(), object.light);
        object.light->SetEnabled(false);
        EXPECT_EQ(manager.GetLightCount(), before);
        EXPECT_EQ(manager.GetMainLight(), nullptr);
        object.light->SetEnabled(true);
        EXPECT_EQ(manager.GetMainLight(), object.light);
    }
    EXPECT_EQ(manager.GetLightCount(), before);
    EXPECT_EQ(manager.GetMainLight(), nullptr);
}
} // namespace
} // namespace Tarne

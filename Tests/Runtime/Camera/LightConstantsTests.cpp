/*
 * Checks the values that light setup leaves for shaders: spherical harmonics, vertex lights, the
 * main light and additional lights. A test hands lights or coefficients to a setup function and
 * reads the result from the recording device, mostly from its built-in parameters, looked up by
 * shader name. Parameters and keywords persist until something overwrites them, so some checks are
 * about what a call leaves alone.
 */
#include "Runtime/Camera/LightConstants.h"

#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Tests/Runtime/Camera/LightFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tarne
{
namespace
{
using namespace TestSupport;

class LightConstants : public ::testing::Test
{
protected:
    // The setup functions leave their keywords enabled in the global set, so they are cleared
    // after each test.
    ~LightConstants() override { g_ShaderKeywords.Reset(); }

    // Returns a reference into the device's own values, so a test can read a result and also plant
    // a value before a call.
    Vector4f& Vector(const char* name)
    {
        const FastPropertyName property(name);
        EXPECT_TRUE(property.IsBuiltinVector()) << name;
        return m_Device.GetBuiltinParamValues().vectors[property.BuiltinIndex()];
    }
    static void ExpectVector(const Vector4f& actual, const Vector4f& expected)
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-5f);
        EXPECT_NEAR(actual.y, expected.y, 1e-5f);
        EXPECT_NEAR(actual.z, expected.z, 1e-5f);
        EXPECT_NEAR(actual.w, expected.w, 1e-5f);
    }
    // A block followed by its light list, as the light manager writes it.
    ForwardLightBlock& MakeBlock(Light* main, std::vector<Light*> pixel, std::vector<Light*> vertex)
    {
        // Starting over at offset 0 reuses the storage, so a block returned earlier must not be
        // used after another call. The size grown covers the header plus one pointer per light.
        m_Storage.Resize(0);
        const size_t offset = m_Storage.Grow(sizeof(ForwardLightBlock) + (pixel.size() + vertex.size()) * sizeof(Light*));
        ForwardLightBlock& block = *m_Storage.At<ForwardLightBlock>(offset);
        block = {};
        block.mainLight = main;
        block.pixelLightCount = int32_t(pixel.size());
        block.vertexLightCount = int32_t(vertex.size());
        block.pixelLightFade = 1.0f;
        block.vertexLightFade = 1.0f;
        // Pixel lights come first, then vertex lights, and the two counts are what separates them.
        // The block holds plain pointers, so the lights must outlive it.
        Light** list = block.GetLights();
        for (Light* light : pixel)
            *list++ = light;
        for (Light* light : vertex)
            *list++ = light;
        return block;
    }

    LightRecordingDevice m_Device{4};
    LightByteBuffer m_Storage;
    const ShaderKeyword m_VertexLight = ShaderKeywords::Create("VERTEXLIGHT_ON");
};

TEST_F(LightConstants, AmbientOnlySHGivesTheAmbientInTheConstantTerms)
{
    float sh[27] = {};
    const float ambient[3] = {0.2f, 0.3f, 0.4f};
    // 3.5449 is 2√π, the inverse of the constant basis function 0.28209, so 0.2 × 3.5449 × 0.28209
    // gives 0.2 back. The first three floats are the red, green and blue of that term.
    for (int ch = 0; ch < 3; ++ch)
        sh[ch] = ambient[ch] * 3.5449078f;
    SetSHConstants(sh, m_Device.GetBuiltinParamValues());
    ExpectVector(Vector("tarne_SHAr"), Vector4f(0, 0, 0, 0.2f));
    ExpectVector(Vector("tarne_SHAg"), Vector4f(0, 0, 0, 0.3f));
    ExpectVector(Vector("tarne_SHAb"), Vector4f(0, 0, 0, 0.4f));
    for (const char* name : {"tarne_SHBr", "tarne_SHBg", "tarne_SHBb"})
        ExpectVector(Vector(name), Vector4f(0, 0, 0, 0));
    ExpectVector(Vector("tarne_SHC"), Vector4f(0, 0, 0, 1));

    const float zero[27] = {};
    SetSHConstants(zero, m_Device.GetBuiltinParamValues());
    ExpectVector(Vector("tarne_SHAr"), Vector4f(0, 0, 0, 0));
    // The w of 1 is written even when all coefficients are 0.
    ExpectVector(Vector("tarne_SHC"), Vector4f(0, 0, 0, 1));
}

TEST_F(LightConstants, HigherOrderCoefficientsLandInTheirSlots)
{
    float sh[27] = {};
    // Each coefficient equals its own index, so a value in the wrong slot gives a wrong number.
    // Coefficients are stored with their three channels side by side.
    for (int k = 1; k < 9; ++k)
        sh[k * 3] = float(k); // red only
    SetSHConstants(sh, m_Device.GetBuiltinParamValues());
    const float k1 = 0.3257350f, k2 = 0.0788479f, k3 = 0.2731371f;
    ExpectVector(Vector("tarne_SHAr"), Vector4f(-k1 * 3, -k1 * 1, k1 * 2, -k2 * 6));
    ExpectVector(Vector("tarne_SHBr"), Vector4f(k3 * 4, -k3 * 5, 3 * k2 * 6, -k3 * 7));
    ExpectVector(Vector("tarne_SHC"), Vector4f(k3 / 2 * 8, 0, 0, 1));
    ExpectVector(Vector("tarne_SHAg"), Vector4f(0, 0, 0, 0));
}

TEST_F(LightConstants, TwoVertexLightsLeaveTheOtherSlotsNeutral)
{
    LightObject a(kLightPoint, Vector3f(1, 2, 3));
    LightObject b(kLightPoint, Vector3f(4, 5, 6));
    a.light->SetRange(5.0f);
    b.light->SetIntensity(0.5f);
    // Positions are grouped by axis, so X0 holds the x of all four slots. Attenuation is 25 /
    // range²: 1 for range 5 and 0.25 for range 10. Colours are doubled, so intensity 0.5 gives 1.
    // Unused slots are black with attenuation 1.
    SetupForwardBaseLights(MakeBlock(nullptr, {}, {a.light, b.light}));
    ExpectVector(Vector("tarne_4LightPosX0"), Vector4f(1, 4, 0, 0));
    ExpectVector(Vector("tarne_4LightPosZ0"), Vector4f(3, 6, 0, 0));
    ExpectVector(Vector("tarne_4LightAtten0"), Vector4f(1, 0.25f, 1, 1));
    ExpectVector(Vector("tarne_LightColor0"), Vector4f(2, 2, 2, 2));
    ExpectVector(Vector("tarne_LightColor1"), Vector4f(1, 1, 1, 1));
    ExpectVector(Vector("tarne_LightColor2"), Vector4f(0, 0, 0, 0));
    ExpectVector(Vector("tarne_LightColor3"), Vector4f(0, 0, 0, 0));
    EXPECT_TRUE(g_ShaderKeywords.IsEnabled(m_VertexLight));
}

TEST_F(LightConstants, APixelLightFadeOnTheFirstVertexLightWinsOverTheVertexFade)
{
    LightObject a;
    a.light->SetIntensity(2.0f);
    ForwardLightBlock& block = MakeBlock(nullptr, {}, {a.light});
    block.pixelLightFade = 0.25f;
    block.vertexLightFade = 0.5f;
    SetupForwardBaseLights(block);
    // Doubling × intensity × (1 - 0.25) = 3; the vertex fade of 0.5 would have given 2. A pixel
    // fade of 1, as MakeBlock sets it, means no such fade and leaves the full colour.
    const float factor = 2.0f * 2.0f * 0.75f;
    ExpectVector(Vector("tarne_LightColor0"), Vector4f(factor, factor, factor, factor));
}

TEST_F(LightConstants, WithoutVertexOrMainLightThePreviousValuesStay)
{
    Vector("tarne_4LightPosX0") = Vector4f(9, 9, 9, 9);
    Vector("_WorldSpaceLightPos0") = Vector4f(7, 7, 7, 7);
    Vector("_LightColor0") = Vector4f(1, 1, 1, 1);
    g_ShaderKeywords.Enable(m_VertexLight);
    // Without a main light its colour is still written, as black, while the position keeps its old
    // value.
    SetupForwardBaseLights(MakeBlock(nullptr, {}, {}));
    EXPECT_FALSE(g_ShaderKeywords.IsEnabled(m_VertexLight));
    ExpectVector(Vector("tarne_4LightPosX0"), Vector4f(9, 9, 9, 9));
    ExpectVector(Vector("_WorldSpaceLightPos0"), Vector4f(7, 7, 7, 7));
    ExpectVector(Vector("_LightColor0"), Vector4f(0, 0, 0, 0));
}

TEST_F(LightConstants, MainAndAddLightsSetDirectionOrPositionKeywordAndColour)
{
    LightObject sun(kLightDirectional);
    sun.light->SetIntensity(0.5f);
    SetupForwardBaseLights(MakeBlock(sun.light, {}, {}));
    // Towards the light: the transform's (0, 0, -1).
    ExpectVector(Vector("_WorldSpaceLightPos0"), Vector4f(0, 0, -1, 0));
    ExpectVector(Vector("_LightColor0"), Vector4f(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(g_ShaderKeywords.IsEnabled(kLightKeywordDirectional));

    LightObject lamp(kLightPoint, Vector3f(1, 2, 3));
    lamp.light->SetRange(2.0f);
    // Intensity 1 × fade 0.5 gives the colour 0.5. The call also replaces the directional keyword
    // that the sun left enabled.
    SetupForwardAddLight(*lamp.light, 0.5f);
    ExpectVector(Vector("_WorldSpaceLightPos0"), Vector4f(1, 2, 3, 1));
    ExpectVector(Vector("_LightColor0"), Vector4f(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(g_ShaderKeywords.IsEnabled(kLightKeywordPoint));
    EXPECT_FALSE(g_ShaderKeywords.IsEnabled(kLightKeywordDirectional));
    const FastPropertyName matrixName("_LightMatrix0");
    const Matrix4x4f& matrix = m_Device.GetBuiltinParamValues().matrices[matrixName.BuiltinIndex()];
    // The light's position maps to the centre of the attenuation volume, one range away to 1.
    EXPECT_NEAR(matrix.MultiplyPoint3(Vector3f(1, 2, 3)).x, 0.0f, 1e-6f);
    // (3 - 1) / 2 = 1: offset from the light divided by its range.
    EXPECT_NEAR(matrix.MultiplyPoint3(Vector3f(3, 2, 3)).x, 1.0f, 1e-6f);
}

TEST_F(LightConstants, VertexLightsBeyondTheDeviceMaximumAreSwitchedOff)
{
    // Held by pointer, so the LightObjects stay in place while the vector grows.
    std::vector<std::unique_ptr<LightObject>> objects;
    std::vector<Light*> lights;
    for (int i = 0; i < 6; ++i)
    {
        objects.push_back(std::make_unique<LightObject>(kLightPoint, Vector3f(float(i), 0, 0)));
        lights.push_back(objects.back()->light);
    }
    SetupVertexLights(6, lights.data());
    ASSERT_EQ(m_Device.lights.size(), 4u);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(m_Device.lights[size_t(i)].first, i);
        EXPECT_EQ(m_Device.lights[size_t(i)].second.position.x, float(i));
    }
    // A single call switches off the slots from 4 on.
    EXPECT_EQ(m_Device.disabledFrom, std::vector<int>{4});
}
} // namespace
} // namespace Tarne

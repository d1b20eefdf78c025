// Materials drawing through each GL ES device: Material::SetPass, then a full-target rectangle,
// with the engine's built-in textures made as the render settings make them. Colours are what the
// material's values and the shader text must give, worked out by hand.

#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Shaders/BuiltinTextures.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Textures/Cubemap.h"
#include "Runtime/Textures/GeneratedTextures.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Tests/Runtime/Shaders/Assets/PixelDrawFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tarne
{
namespace
{
using namespace TestSupport;

class MaterialPixelTest : public PixelDrawFixture
{
protected:
    void SetUp() override
    {
        PixelDrawFixture::SetUp();
        if (HasFatalFailure())
            return;
        // As the player's graphics start-up: the device's built-in environments, then the set bound
        // to them.
        CreateBuiltinPropertySheets();
        InitializeBuiltinTextures();
    }
    void TearDown() override
    {
        Material::CleanupDefault();
        CleanupBuiltinTextures();
        CleanupShaderSystem();
        PixelDrawFixture::TearDown();
    }

    Material* NewMaterial(const std::string& shaderText)
    {
        return Keep(Material::CreateMaterial(*MakeShader(shaderText), 0));
    }
    void DrawFull(Material& material, Vector3f normal = Vector3f(0, 0, 1))
    {
        DrawRectangle(material.SetPass(0, material.GetShader()->GetActiveSubShaderIndex()), -1, 1, normal);
    }
};

TEST_P(MaterialPixelTest, SetColorChangesTheDrawnColour)
{
    Material* material = NewMaterial("Shader \"Test/Tint\" { Properties { _Color (\"Main\", Color) = (1, 1, 1, 1) } "
                                     "SubShader { Pass { Color [_Color] } } }");
    const FastPropertyName color("_Color");
    const struct
    {
        ColorRGBAf value;
        int r, g, b;
    } cases[] = {{ColorRGBAf(1, 1, 1, 1), 255, 255, 255}, {ColorRGBAf(1, 0, 0, 1), 255, 0, 0},
        {ColorRGBAf(0, 0.5f, 1, 1), 0, 128, 255}};
    for (const auto& c : cases)
    {
        if (c.value != ColorRGBAf(1, 1, 1, 1))
            material->SetColor(color, c.value);
        Clear(0, 0, 0);
        DrawFull(*material);
        ExpectColor(At(kLow, kHigh), c.r, c.g, c.b, 1, "after SetColor");
    }
}

// A texture property left empty samples the built-in its text names, not the dimension's grey.
TEST_P(MaterialPixelTest, EmptyTexturePropertyDrawsItsNamedDefault)
{
    const struct
    {
        const char* defaultName;
        int value;
    } cases[] = {{"white", 255}, {"black", 0}, {"gray", 127}, {"", 128}};
    for (const auto& c : cases)
    {
        Material* material = NewMaterial(std::string("Shader \"Test/Default ") + c.defaultName +
            "\" { Properties { _MainTex (\"Base\", 2D) = \"" + c.defaultName +
            "\" {} } SubShader { Pass { SetTexture [_MainTex] { combine texture } } } }");
        EXPECT_EQ(material->GetTexture(FastPropertyName("_MainTex")), nullptr);
        Clear(0, 0, 1);
        DrawFull(*material);
        ExpectColor(At(kHigh, kLow), c.value, c.value, c.value, 1, std::string("default \"") + c.defaultName + "\"");
    }
}

// Each keyword set draws its own program; the ES 1.1 device cannot run programs and draws the
// fixed-function subshader whatever the keywords.
TEST_P(MaterialPixelTest, MaterialKeywordsChooseTheVariant)
{
    Material* material = NewMaterial("Shader \"Test/Keyed\" { SubShader { Pass { Program \"vp\" { " +
        ColourVariant("", "1.0, 0.0, 0.0") + ColourVariant("\"MP_A\"", "0.0, 1.0, 0.0") +
        ColourVariant("\"MP_A\" \"MP_B\"", "0.0, 0.0, 1.0") + "} } } SubShader { Pass { Color (1, 1, 0, 1) } } }");
    const struct
    {
        std::vector<std::string> keywords;
        int r, g, b;
    } cases[] = {{{}, 255, 0, 0}, {{"MP_A"}, 0, 255, 0}, {{"MP_B", "MP_A"}, 0, 0, 255}, {{"MP_B"}, 255, 0, 0}};
    for (const auto& c : cases)
    {
        material->SetShaderKeywords(c.keywords);
        const ShaderKeywordSet before = g_ShaderKeywords;
        Clear(0, 0, 0);
        DrawFull(*material);
        EXPECT_EQ(g_ShaderKeywords, before);
        const std::string where = std::to_string(c.keywords.size()) + " keywords";
        if (IsGLES20())
            ExpectColor(At(kLow, kLow), c.r, c.g, c.b, 0, where);
        else
            ExpectColor(At(kLow, kLow), 255, 255, 0, 0, where + ", the fixed-function subshader");
    }
}

// A generated cube map sampled along each face's axis (texture coordinates from the normal) shows
// the colour its builder gave that face.
TEST_P(MaterialPixelTest, GeneratedCubemapShowsItsFaceColours)
{
    if (!GetDeviceCaps().hasCubeTextures)
        GTEST_SKIP() << "no cube maps on this device";
    const uint8_t faceColours[6][3] = {{255, 0, 0}, {0, 255, 255}, {0, 255, 0}, {255, 0, 255}, {0, 0, 255},
        {255, 255, 0}};
    constexpr int kFaceSize = 4;
    int texel = 0;
    Cubemap* cube = Keep(BuildGeneratedCubemap(kFaceSize, kTexFormatRGBA32, [&](uint8_t* out, const Vector3f&) {
        // The builder fills face 0 to 5, each row by row.
        const uint8_t* colour = faceColours[texel++ / (kFaceSize * kFaceSize) % 6];
        out[0] = colour[0];
        out[1] = colour[1];
        out[2] = colour[2];
        out[3] = 255;
    }));
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(texel, 6 * kFaceSize * kFaceSize);
    Material* material = NewMaterial("Shader \"Test/Cube\" { Properties { _Cube (\"Cube\", Cube) = \"\" "
                                     "{ TexGen CubeNormal } } SubShader { Pass { SetTexture [_Cube] "
                                     "{ combine texture } } } }");
    material->SetTexture(FastPropertyName("_Cube"), cube);
    const Vector3f axes[6] = {Vector3f(1, 0, 0), Vector3f(-1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, -1, 0),
        Vector3f(0, 0, 1), Vector3f(0, 0, -1)};
    for (int face = 0; face < 6; ++face)
    {
        Clear(0, 0, 0);
        DrawFull(*material, axes[face]);
        const uint8_t* colour = faceColours[face];
        ExpectColor(At(kLow, kLow), colour[0], colour[1], colour[2], 1, "face " + std::to_string(face));
    }
}

INSTANTIATE_TEST_SUITE_P(, MaterialPixelTest, ::testing::ValuesIn(kPixelDevices), PixelDeviceName);
} // namespace
} // namespace Tarne

// Shader assets drawing through each GL ES device over a headless target: full-target quads from
// the dynamic vertex buffer after Shader::SetPass, pixels compared with what the shader text must
// give, worked out by hand.

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Shaders/Assets/Shader.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Tests/Runtime/Shaders/Assets/PixelDrawFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Tarne
{
namespace
{
using namespace TestSupport;

class ShaderPixelTest : public PixelDrawFixture
{
protected:
    void SetUp() override
    {
        PixelDrawFixture::SetUp();
        if (HasFatalFailure())
            return;
        // What the built-in white texture is to a texture property bound to nothing (the default
        // shader's _Dummy): the ES 1.1 device's stages read nothing through an unbound unit.
        const TextureID white = Texture(1, 1, {255, 255, 255, 255});
        Quenbrill::SetDefaultTextureName(kTexDim2D, white);
        Quenbrill::SetDefaultTextureName(kTexDimAny, white);
    }

    // The active subshader's first pass, then the rectangle.
    void DrawWithPass(Shader& shader, const Quenbrill::PropertySheet& sheet, float x0, float x1, Vector3f normal)
    {
        DrawRectangle(shader.SetPass(shader.GetActiveSubShaderIndex(), 0, &sheet), x0, x1, normal);
    }
    void DrawFull(Shader& shader, const Quenbrill::PropertySheet& sheet)
    {
        DrawWithPass(shader, sheet, -1, 1, Vector3f(0, 0, 1));
    }

    // _MainTex a point-sampled 2 x 2 texture (red, green / blue, white from the bottom row up),
    // drawn over the target: each quadrant shows its texel exactly.
    void DrawQuadrantTextureAndExpectEachTexel(Shader& shader)
    {
        const TextureID texture = Texture(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
        auto sheet = shader.CreatePropertySheetCopy();
        sheet->SetTexture(FastPropertyName("_MainTex"), texture, kTexDim2D);
        Clear(0, 0, 0);
        DrawFull(shader, *sheet);
        ExpectColor(At(kLow, kLow), 255, 0, 0, 0, "bottom left");
        ExpectColor(At(kHigh, kLow), 0, 255, 0, 0, "bottom right");
        ExpectColor(At(kLow, kHigh), 0, 0, 255, 0, "top left");
        ExpectColor(At(kHigh, kHigh), 255, 255, 255, 0, "top right");
    }
};

TEST_P(ShaderPixelTest, TextThatDoesNotParseDrawsMagenta)
{
    Shader* shader = MakeShader("Shader \"Test/Broken\" { SubShader { Pass { Blend Sideways } } }");
    ASSERT_FALSE(shader->IsSupported());
    Clear(0, 0, 0);
    auto sheet = shader->CreatePropertySheetCopy();
    DrawFull(*shader, *sheet);
    for (const auto& [x, y] : {std::pair{kLow, kLow}, {kHigh, kHigh}})
        ExpectColor(At(x, y), 255, 0, 255, 0, "pixel " + std::to_string(x) + "," + std::to_string(y));
}

TEST_P(ShaderPixelTest, UnlitTextureGivesEachQuadrantItsTexel)
{
    Shader* shader = MakeShader(ReadSampleShader("Unlit-Texture.shader"));
    ASSERT_TRUE(shader->IsSupported());
    DrawQuadrantTextureAndExpectEachTexel(*shader);
}

TEST_P(ShaderPixelTest, DiffuseLightsTheQuadFacingTheLight)
{
    MakeShader(ReadSampleShader("VertexLit.shader"));
    Shader* shader = MakeShader(ReadSampleShader("Diffuse.shader"));
    ASSERT_TRUE(shader->IsSupported());
    const TextureID white = Texture(1, 1, {255, 255, 255, 255});
    auto sheet = shader->CreatePropertySheetCopy();
    sheet->SetTexture(FastPropertyName("_MainTex"), white, kTexDim2D);
    LightTowardsViewer(0.5f, 0.0f);
    Clear(0, 0, 0);
    DrawWithPass(*shader, *sheet, -1, 0, Vector3f(0, 0, 1));
    DrawWithPass(*shader, *sheet, 0, 1, Vector3f(0, 0, -1));
    const RGBA facing = At(kLow, kLow), away = At(kHigh, kLow);
    ExpectColor(facing, 255, 255, 255, 2, "facing the light: twice half the light on white");
    EXPECT_GT(Brightness(facing), Brightness(away) + 300) << Describe(facing) << " vs " << Describe(away);
}

TEST_P(ShaderPixelTest, TransparentDiffuseBlendsHalfOverTheClearColour)
{
    MakeShader(ReadSampleShader("VertexLit.shader"));
    MakeShader(ReadSampleShader("Diffuse.shader"));
    Shader* shader = MakeShader(ReadSampleShader("Transparent-Diffuse.shader"));
    ASSERT_TRUE(shader->IsSupported());
    EXPECT_EQ(3000, shader->GetRenderQueue());
    const TextureID white = Texture(1, 1, {255, 255, 255, 255});
    auto sheet = shader->CreatePropertySheetCopy();
    sheet->SetTexture(FastPropertyName("_MainTex"), white, kTexDim2D);
    sheet->SetVector(FastPropertyName("_Color"), 1, 1, 1, 0.5f);
    // Ambient 0.25, doubled by the shader: the surface is mid grey at alpha 0.5.
    LightTowardsViewer(0.0f, 0.25f);
    Clear(1, 0, 0);
    DrawFull(*shader, *sheet);
    ExpectColor(At(kLow, kHigh), 191, 64, 64, 2, "grey 0.5 at alpha 0.5 over red");
}

// The ES 2.0 device draws the variant the keywords choose; the ES 1.1 device cannot run the
// programs and draws the fixed-function subshader.
TEST_P(ShaderPixelTest, KeywordsChooseTheVariantAndES11DrawsTheFixedSubShader)
{
    Shader* shader = MakeShader("Shader \"Test/Variants\" { SubShader { Pass { Program \"vp\" { " +
        ColourVariant("", "1.0, 0.0, 0.0") + ColourVariant("\"SP_A\"", "0.0, 1.0, 0.0") +
        ColourVariant("\"SP_A\" \"SP_B\"", "0.0, 0.0, 1.0") + "} } } SubShader { Pass { Color (1, 1, 0, 1) } } }");
    ASSERT_TRUE(shader->IsSupported());
    auto sheet = shader->CreatePropertySheetCopy();
    const ShaderKeyword a = ShaderKeywords::Create("SP_A"), b = ShaderKeywords::Create("SP_B");
    const struct
    {
        std::vector<ShaderKeyword> enabled;
        int r, g, b;
    } cases[] = {{{}, 255, 0, 0}, {{a}, 0, 255, 0}, {{a, b}, 0, 0, 255}, {{b}, 255, 0, 0}};
    for (const auto& c : cases)
    {
        g_ShaderKeywords.Reset();
        for (const ShaderKeyword keyword : c.enabled)
            g_ShaderKeywords.Enable(keyword);
        Clear(0, 0, 0);
        DrawFull(*shader, *sheet);
        if (IsGLES20())
            ExpectColor(At(kLow, kLow), c.r, c.g, c.b, 0, std::to_string(c.enabled.size()) + " keywords");
        else
            ExpectColor(At(kLow, kLow), 255, 255, 0, 0, "the fixed-function subshader");
    }
    EXPECT_EQ(IsGLES20() ? 2u : 1u, shader->GetQuenbrillShader()->subShaders.size()) << "the program one is dropped";
}

// A GLSL variant with no Bind lines is fed the attributes its text declares: texture coordinates
// give each quadrant its texel and the normal's z (1 here) keeps it lit; either one left unfed
// reads (0, 0, 0, 1), which draws black or one texel everywhere.
TEST_P(ShaderPixelTest, ProgramWithoutBindLinesIsFedTheAttributesItDeclares)
{
    if (!IsGLES20())
        GTEST_SKIP() << "the ES 1.1 device runs no programs";
    Shader* shader = MakeShader("Shader \"Test/NoBind\" { Properties { _MainTex (\"Base\", 2D) = \"white\" { } } "
        "SubShader { Pass { Program \"vp\" { SubProgram \"gles \" { \"!!GLES\n#ifdef VERTEX\n"
        "attribute vec4 _glesVertex;\nattribute vec3 _glesNormal;\nattribute vec4 _glesMultiTexCoord0;\n"
        "uniform highp mat4 glstate_matrix_mvp;\nvarying mediump vec2 uv;\nvarying lowp float facing;\n"
        "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; "
        "facing = _glesNormal.z; }\n#endif\n#ifdef FRAGMENT\nuniform sampler2D _MainTex;\n"
        "varying mediump vec2 uv;\nvarying lowp float facing;\n"
        "void main() { gl_FragColor = texture2D(_MainTex, uv) * facing; }\n#endif\n\" } } } } }");
    ASSERT_TRUE(shader->IsSupported());
    DrawQuadrantTextureAndExpectEachTexel(*shader);
}

INSTANTIATE_TEST_SUITE_P(, ShaderPixelTest, ::testing::ValuesIn(kPixelDevices), PixelDeviceName);

using TexGenSupport = ShaderPixelTest;

// A first subshader whose texture property generates its coordinates draws green where the device
// can generate them; elsewhere the shader falls back to the red one. The ES 1.1 device has no
// reflection vectors; a device reporting no eye-linear generation falls back the same way.
TEST_P(TexGenSupport, StageWithGenerationTheDeviceLacksFallsBackToTheNextSubShader)
{
    const struct
    {
        const char* mode;
        bool eyeLinearCap;
        bool firstOnES20, firstOnES11;
    } cases[] = {
        {"EyeLinear", true, true, true},
        {"EyeLinear", false, false, false},
        {"CubeReflect", true, true, false},
        {"SphereMap", false, true, true},
    };
    int index = 0;
    for (const auto& c : cases)
    {
        const std::string label = std::string(c.mode) + (c.eyeLinearCap ? "" : " without eye-linear");
        DeviceCaps& caps = GetDeviceCaps();
        const bool savedEyeLinear = caps.hasTexGenEyeLinear;
        caps.hasTexGenEyeLinear = c.eyeLinearCap;
        Shader* shader = MakeShader("Shader \"Test/TexGen" + std::to_string(index++) +
            "\" { Properties { _MainTex (\"Base\", 2D) = \"white\" { TexGen " + c.mode + " } } "
            "SubShader { Pass { SetTexture [_MainTex] { constantColor (0, 1, 0, 1) combine constant } } } "
            "SubShader { Pass { Color (1, 0, 0, 1) } } }");
        caps.hasTexGenEyeLinear = savedEyeLinear;
        ASSERT_TRUE(shader->IsSupported()) << label;
        const bool first = IsGLES20() ? c.firstOnES20 : c.firstOnES11;
        auto sheet = shader->CreatePropertySheetCopy();
        Clear(0, 0, 0);
        DrawFull(*shader, *sheet);
        ExpectColor(At(kLow, kLow), first ? 0 : 255, first ? 255 : 0, 0, 0, label);
    }
}

INSTANTIATE_TEST_SUITE_P(, TexGenSupport, ::testing::ValuesIn(kPixelDevices), PixelDeviceName);
} // namespace
} // namespace Tarne

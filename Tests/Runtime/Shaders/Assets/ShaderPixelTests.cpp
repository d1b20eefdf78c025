// Shader assets drawing through each GL ES device over a headless target: full-target quads from
// the dynamic vertex buffer after Shader::SetPass, pixels compared with what the shader text must
// give, worked out by hand.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxDeviceShell.h"
#include "Runtime/GfxDevice/opengles11/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Shaders/Assets/ScriptMapper.h"
#include "Runtime/Shaders/Assets/Shader.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/Logging.h"
#include "Tests/Support/HeadlessGLContext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tarne
{
namespace
{
using TestSupport::HeadlessGLContext;
using RGBA = HeadlessGLContext::RGBA;

constexpr int kSize = 16;
constexpr int kLow = kSize / 4;
constexpr int kHigh = 3 * kSize / 4;

struct DeviceKind
{
    const char* name;
    GLESAPI api;
    GfxDevice* (*create)();
};

struct Vertex
{
    float position[3];
    float normal[3];
    float uv[2];
};

std::string ReadSampleShader(const char* file)
{
    std::string text;
    EXPECT_TRUE(ReadStringFromFile(text, std::string("Tools/SampleProjectBuilder/Shaders/") + file)) << file;
    return text;
}

std::string Describe(const RGBA& p)
{
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

void ExpectColor(const RGBA& actual, int r, int g, int b, int tolerance, const std::string& where)
{
    const bool near = std::abs(actual.r - r) <= tolerance && std::abs(actual.g - g) <= tolerance &&
        std::abs(actual.b - b) <= tolerance;
    EXPECT_TRUE(near) << where << ": " << Describe(actual) << ", expected (" << r << ", " << g << ", " << b
                      << ") within " << tolerance;
}

int Brightness(const RGBA& p)
{
    return p.r + p.g + p.b;
}

class ShaderPixelTest : public ::testing::TestWithParam<DeviceKind>
{
protected:
    void SetUp() override
    {
        m_SavedCaps = GetDeviceCaps();
        m_GL = std::make_unique<HeadlessGLContext>(GetParam().api, kSize, kSize);
        ASSERT_TRUE(m_GL->IsValid()) << m_GL->Error();
        SetDefaultFramebufferGLES(-1);
        SetConsoleWriter([](int, const char*) {}); // the driver strings and extension list
        m_Device.reset(GetParam().create());
        SetConsoleWriter(nullptr);
        SetGfxDevice(m_Device.get());
        m_Mapper = CreateObject<ScriptMapper>();
        GetManagerContext().SetManager(ManagerContext::kScriptMapper, m_Mapper);

        GfxDevice& device = *m_Device;
        device.SetViewport(0, 0, kSize, kSize);
        Matrix4x4f identity;
        identity.SetIdentity();
        device.SetProjectionMatrix(identity);
        device.SetViewMatrix(identity);
        device.SetWorldMatrix(identity);
        device.SetAmbient(ColorRGBAf(0, 0, 0, 1));
        device.DisableLights(0);
        device.DisableFog();
        // What the built-in white texture is to a texture property bound to nothing (the default
        // shader's _Dummy): the ES 1.1 device's stages read nothing through an unbound unit.
        const TextureID white = Texture(1, 1, {255, 255, 255, 255});
        Quenbrill::SetDefaultTextureName(kTexDim2D, white);
        Quenbrill::SetDefaultTextureName(kTexDimAny, white);
    }
    void TearDown() override
    {
        for (auto it = m_Shaders.rbegin(); it != m_Shaders.rend(); ++it)
            Object::DestroyAndUnregister(*it);
        if (m_Mapper != nullptr)
            Object::DestroyAndUnregister(m_Mapper);
        if (m_Device != nullptr)
            for (TextureID texture : m_Textures)
                m_Device->DeleteTexture(texture);
        g_ShaderKeywords.Reset();
        Shader::ShutdownQuenbrill();
        SetGfxDevice(nullptr);
        m_Device.reset();
        m_GL.reset();
        GetDeviceCaps() = m_SavedCaps;
        SetDefaultFramebufferGLES(-1);
    }

    bool IsGLES20() const { return GetParam().api == GLESAPI::kGLES20; }

    Shader* MakeShader(const std::string& text)
    {
        Shader* shader = CreateObject<Shader>();
        m_Shaders.push_back(shader);
        shader->SetScript(text);
        m_Mapper->AddShader(shader, shader->GetDeclaredName());
        return shader;
    }

    // Nearest-sampled and clamped, rows bottom first.
    TextureID Texture(int width, int height, const std::vector<uint8_t>& rgba)
    {
        const TextureID texture = m_Device->CreateTextureID();
        m_Textures.push_back(texture);
        m_Device->UploadTexture2D(texture, kTexDim2D, rgba.data(), int(rgba.size()), width, height,
            kTexFormatRGBA32, 1, 0, 0, kTexColorSpaceLinear);
        m_Device->SetTextureParams(texture, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false);
        return texture;
    }

    void Clear(float r, float g, float b) { m_Device->Clear(kGfxClearAll, ColorRGBAf(r, g, b, 1.0f), 1.0f, 0); }

    // The active subshader's first pass, then a rectangle from one dynamic-buffer chunk with
    // position, normal and texture coordinates 0..1 over it.
    void DrawWithPass(Shader& shader, const Quenbrill::PropertySheet& sheet, float x0, float x1, Vector3f normal)
    {
        const ChannelAssigns* channels = shader.SetPass(shader.GetActiveSubShaderIndex(), 0, &sheet);
        ASSERT_NE(nullptr, channels);
        constexpr uint32_t mask =
            (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) | (1u << kShaderChannelTexCoord0);
        // Clockwise, the front face of the engine's culling.
        const Vertex vertices[] = {{{x1, -1, 0}, {normal.x, normal.y, normal.z}, {1, 0}},
            {{x0, -1, 0}, {normal.x, normal.y, normal.z}, {0, 0}}, {{x1, 1, 0}, {normal.x, normal.y, normal.z}, {1, 1}},
            {{x0, 1, 0}, {normal.x, normal.y, normal.z}, {0, 1}}};
        DynamicVBO& dynamic = m_Device->GetDynamicVBO();
        void* data = nullptr;
        ASSERT_TRUE(dynamic.GetChunk(mask, 4, 0, kDrawTriangleStrip, &data, nullptr));
        std::memcpy(data, vertices, sizeof(vertices));
        dynamic.ReleaseChunk(4, 0);
        dynamic.DrawChunk(*channels);
    }
    void DrawFull(Shader& shader, const Quenbrill::PropertySheet& sheet)
    {
        DrawWithPass(shader, sheet, -1, 1, Vector3f(0, 0, 1));
    }

    // The light as each device's lit shaders read it: a directional light towards +z (travelling down
    // -z) of the given intensity; ambient set through the device.
    void LightTowardsViewer(float intensity, float ambient)
    {
        m_Device->SetAmbient(ColorRGBAf(ambient, ambient, ambient, 1));
        if (IsGLES20())
        {
            int index = 0;
            BuiltinShaderParamValues& values = m_Device->GetBuiltinParamValues();
            ASSERT_TRUE(LookupBuiltinVectorParam("_WorldSpaceLightPos0", index));
            values.vectors[index] = Vector4f(0, 0, 1, 0);
            ASSERT_TRUE(LookupBuiltinVectorParam("_LightColor0", index));
            values.vectors[index] = Vector4f(intensity, intensity, intensity, 1);
            g_ShaderKeywords.Enable(ShaderKeywords::Create("DIRECTIONAL"));
            return;
        }
        GfxVertexLight light;
        light.type = 1;
        light.position = Vector4f(0, 0, -1, 0);
        light.color = ColorRGBAf(intensity, intensity, intensity, 1);
        m_Device->SetLight(0, light);
        m_Device->DisableLights(1);
    }

    RGBA At(int x, int y) const { return m_GL->ReadPixel(x, y); }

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

    std::unique_ptr<HeadlessGLContext> m_GL;
    std::unique_ptr<GfxDevice> m_Device;
    DeviceCaps m_SavedCaps;
    ScriptMapper* m_Mapper = nullptr;
    std::vector<Object*> m_Shaders;
    std::vector<TextureID> m_Textures;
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
    const auto variant = [](const char* keywords, const char* colour) {
        return std::string("SubProgram \"gles \" { Keywords { ") + keywords +
            " } \"!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\n"
            "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n"
            "#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(" +
            colour + ", 1.0); }\n#endif\n\" }\n";
    };
    Shader* shader = MakeShader("Shader \"Test/Variants\" { SubShader { Pass { Program \"vp\" { " +
        variant("", "1.0, 0.0, 0.0") + variant("\"SP_A\"", "0.0, 1.0, 0.0") +
        variant("\"SP_A\" \"SP_B\"", "0.0, 0.0, 1.0") + "} } } SubShader { Pass { Color (1, 1, 0, 1) } } }");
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

const DeviceKind kDevices[] = {
    {"GLES20", GLESAPI::kGLES20, &CreateGfxDeviceGLES20},
    {"GLES11", GLESAPI::kGLES11, &CreateGfxDeviceGLES},
};

INSTANTIATE_TEST_SUITE_P(, ShaderPixelTest, ::testing::ValuesIn(kDevices),
    [](const ::testing::TestParamInfo<DeviceKind>& info) { return std::string(info.param.name); });
} // namespace
} // namespace Tarne

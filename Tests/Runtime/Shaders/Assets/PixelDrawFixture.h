#pragma once
// Drawing through each GL ES device over a 16 x 16 headless target: full-target rectangles from the
// dynamic vertex buffer after a pass was set, with a name table for the shaders a test makes. The
// projection, view and world matrices are identity, so positions are clip-space and normals reach
// the lighting and texture generation as given.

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
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/Logging.h"
#include "Tests/Support/HeadlessGLContext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Tarne::TestSupport
{
struct PixelDeviceKind
{
    const char* name;
    GLESAPI api;
    GfxDevice* (*create)();
};

inline const PixelDeviceKind kPixelDevices[] = {
    {"GLES20", GLESAPI::kGLES20, &CreateGfxDeviceGLES20},
    {"GLES11", GLESAPI::kGLES11, &CreateGfxDeviceGLES},
};

inline std::string PixelDeviceName(const ::testing::TestParamInfo<PixelDeviceKind>& info)
{
    return info.param.name;
}

inline std::string ReadSampleShader(const char* file)
{
    std::string text;
    EXPECT_TRUE(ReadStringFromFile(text, std::string("Tools/SampleProjectBuilder/Shaders/") + file)) << file;
    return text;
}

inline std::string Describe(const HeadlessGLContext::RGBA& p)
{
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

inline void ExpectColor(const HeadlessGLContext::RGBA& actual, int r, int g, int b, int tolerance,
    const std::string& where)
{
    const bool near = std::abs(actual.r - r) <= tolerance && std::abs(actual.g - g) <= tolerance &&
        std::abs(actual.b - b) <= tolerance;
    EXPECT_TRUE(near) << where << ": " << Describe(actual) << ", expected (" << r << ", " << g << ", " << b
                      << ") within " << tolerance;
}

// A GLSL ES sub-program for the given keywords (shader text, each quoted) that paints every pixel
// one colour ("r, g, b" in GLSL numbers).
inline std::string ColourVariant(const char* keywords, const char* colour)
{
    return std::string("SubProgram \"gles \" { Keywords { ") + keywords +
        " } \"!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\n"
        "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n"
        "#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(" +
        colour + ", 1.0); }\n#endif\n\" }\n";
}

inline int Brightness(const HeadlessGLContext::RGBA& p)
{
    return p.r + p.g + p.b;
}

class PixelDrawFixture : public ::testing::TestWithParam<PixelDeviceKind>
{
protected:
    using RGBA = HeadlessGLContext::RGBA;
    static constexpr int kSize = 16;
    static constexpr int kLow = kSize / 4;
    static constexpr int kHigh = 3 * kSize / 4;

    struct Vertex
    {
        float position[3];
        float normal[3];
        float uv[2];
    };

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
    }
    void TearDown() override
    {
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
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

    // Destroyed after the test, last made first.
    template <class T>
    T* Keep(T* object)
    {
        m_Objects.push_back(object);
        return object;
    }

    Shader* MakeShader(const std::string& text)
    {
        Shader* shader = Keep(CreateObject<Shader>());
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

    // A rectangle from x0 to x1 over the full height, from one dynamic-buffer chunk, with position,
    // normal and texture coordinates 0..1 over it; `channels` is what the pass set answered.
    void DrawRectangle(const ChannelAssigns* channels, float x0, float x1, Vector3f normal)
    {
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

    std::unique_ptr<HeadlessGLContext> m_GL;
    std::unique_ptr<GfxDevice> m_Device;
    DeviceCaps m_SavedCaps;
    ScriptMapper* m_Mapper = nullptr;
    std::vector<Object*> m_Objects;
    std::vector<TextureID> m_Textures;
};
} // namespace Tarne::TestSupport

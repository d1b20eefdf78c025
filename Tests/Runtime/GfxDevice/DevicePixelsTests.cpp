// One table of pixel checks, run on each GL ES device over a headless context. Every row sets up
// and draws through the GfxDevice interface alone (geometry from the dynamic buffer's chunks,
// textures from UploadTexture2D, combiners from texture stages), so the same code runs on both
// devices, and compares the pixels with what the scene must show, worked out by hand.

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxDeviceShell.h"
#include "Runtime/GfxDevice/opengles11/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Shaders/TextureStage.h"
#include "Runtime/Textures/Image.h"
#include "Runtime/Utilities/Logging.h"
#include "Tests/Support/HeadlessGLContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Tarne
{
namespace
{
using TestSupport::HeadlessGLContext;
using RGBA = HeadlessGLContext::RGBA;

constexpr int kSize = 16;

constexpr uint32_t kPosition = 1u << kShaderChannelVertex;
constexpr uint32_t kNormal = 1u << kShaderChannelNormal;
constexpr uint32_t kUV = 1u << kShaderChannelTexCoord0;

struct Vertex
{
    float position[3];
    float normal[3];
    float uv[2];
};

// A rectangle in clip space (identity matrices) or in the current matrices' space.
struct Rect
{
    float x0 = -1, y0 = -1, x1 = 1, y1 = 1;
};

struct DeviceKind
{
    const char* name;
    GLESAPI api;
    GfxDevice* (*create)();
};

// A device over its own headless target, current, with a neutral state every row starts from:
// identity matrices, no blending, depth test off, no culling, lighting and fog off, white colour.
class PixelScene
{
public:
    explicit PixelScene(const DeviceKind& kind) : m_Kind(kind), m_GL(kind.api, kSize, kSize)
    {
        m_SavedCaps = GetDeviceCaps();
        if (!m_GL.IsValid())
            return;
        // The screen framebuffer is learnt again on this context.
        SetDefaultFramebufferGLES(-1);
        SetConsoleWriter([](int, const char*) {}); // the driver strings and extension list
        m_Device.reset(kind.create());
        SetConsoleWriter(nullptr);
        SetGfxDevice(m_Device.get());
        m_Channels.Bind(kShaderChannelVertex, kVertexCompVertex);
        m_Channels.Bind(kShaderChannelNormal, kVertexCompNormal);
        m_Channels.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0);
        ResetState();
    }
    ~PixelScene()
    {
        if (m_Device != nullptr)
        {
            for (TextureCombinersHandle*& combiners : m_Combiners)
                m_Device->DeleteTextureCombiners(combiners);
            for (RenderSurfaceHandle& surface : m_Surfaces)
                m_Device->DestroyRenderSurface(surface);
            for (TextureID texture : m_Textures)
                m_Device->DeleteTexture(texture);
        }
        SetGfxDevice(nullptr);
        m_Device.reset();
        m_Second.reset();
        GetDeviceCaps() = m_SavedCaps;
        SetDefaultFramebufferGLES(-1);
    }
    PixelScene(const PixelScene&) = delete;
    PixelScene& operator=(const PixelScene&) = delete;

    const HeadlessGLContext& Context() const { return m_GL; }
    GfxDevice& Device() const { return *m_Device; }

    void ResetState()
    {
        GfxDevice& device = *m_Device;
        device.SetViewport(0, 0, kSize, kSize);
        device.SetBlendState(device.CreateBlendState(GfxBlendState()), 0.0f);
        device.SetDepthState(device.CreateDepthState(GfxDepthState{false, kFuncAlways}));
        GfxRasterState raster;
        raster.cullMode = kCullOff;
        device.SetRasterState(device.CreateRasterState(raster));
        Matrix4x4f identity;
        identity.SetIdentity();
        device.SetProjectionMatrix(identity);
        device.SetViewMatrix(identity);
        device.SetWorldMatrix(identity);
        device.SetFixedLighting(false, false, 0);
        device.DisableLights(0);
        device.DisableFog();
        device.SetColor(ColorRGBAf(1, 1, 1, 1));
        UseCombiners({});
    }

    void Clear(float r, float g, float b) { m_Device->Clear(kGfxClearAll, ColorRGBAf(r, g, b, 1.0f), 1.0f, 0); }

    // A strip of vertices from one dynamic-buffer chunk carrying the channels in mask.
    void DrawStrip(const std::vector<Vertex>& vertices, uint32_t mask)
    {
        DynamicVBO& dynamic = m_Device->GetDynamicVBO();
        void* data = nullptr;
        ASSERT_TRUE(dynamic.GetChunk(mask, uint32_t(vertices.size()), 0, kDrawTriangleStrip, &data, nullptr));
        auto* out = static_cast<uint8_t*>(data);
        for (const Vertex& v : vertices)
        {
            // Channels follow one another in channel order, each at its default size.
            if (mask & kPosition)
                out = Put(out, v.position, sizeof(v.position));
            if (mask & kNormal)
                out = Put(out, v.normal, sizeof(v.normal));
            if (mask & kUV)
                out = Put(out, v.uv, sizeof(v.uv));
        }
        dynamic.ReleaseChunk(uint32_t(vertices.size()), 0);
        dynamic.DrawChunk(m_Channels);
    }

    // The rectangle at depth z facing `normal`, texture coordinates 0..1 over it.
    void DrawRect(const Rect& r, float z = 0.0f, uint32_t mask = kPosition, Vector3f normal = Vector3f(0, 0, 1))
    {
        const float n[3] = {normal.x, normal.y, normal.z};
        DrawStrip({{{r.x0, r.y0, z}, {n[0], n[1], n[2]}, {0, 0}},
                   {{r.x1, r.y0, z}, {n[0], n[1], n[2]}, {1, 0}},
                   {{r.x0, r.y1, z}, {n[0], n[1], n[2]}, {0, 1}},
                   {{r.x1, r.y1, z}, {n[0], n[1], n[2]}, {1, 1}}},
                  mask);
    }

    // A texture made and uploaded by the device, sampled nearest and clamped.
    TextureID Texture(int width, int height, TextureFormat format, const std::vector<uint8_t>& data)
    {
        const TextureID texture = m_Device->CreateTextureID();
        m_Textures.push_back(texture);
        m_Device->UploadTexture2D(texture, kTexDim2D, data.data(), int(data.size()), width, height, format, 1, 0, 0,
                                  kTexColorSpaceLinear);
        m_Device->SetTextureParams(texture, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false);
        return texture;
    }

    // The stages as the device's combiners, each stage's texture looked up in the scene's sheet.
    void UseCombiners(const std::vector<TextureStage>& stages)
    {
        TextureCombinersHandle* combiners =
            m_Device->CreateTextureCombiners(int(stages.size()), stages.data(), &m_Sheet, false, false);
        ASSERT_NE(nullptr, combiners);
        m_Combiners.push_back(combiners);
        m_Device->SetTextureCombiners(combiners, &m_Sheet);
    }
    ZaredeDar::PropertySheet& Sheet() { return m_Sheet; }

    RenderSurfaceHandle& Surface(RenderSurfaceHandle surface)
    {
        m_Surfaces.push_back(surface);
        return m_Surfaces.back();
    }

    // Recreates the context under the device: a fresh context of the same API and size becomes
    // current, and the pixels are read from it from then on.
    bool MoveToSecondContext()
    {
        m_Second = std::make_unique<HeadlessGLContext>(m_Kind.api, kSize, kSize);
        if (!m_Second->IsValid())
            return false;
        SetDefaultFramebufferGLES(-1);
        m_Device->ReloadResources();
        return true;
    }

    // The pixel at (x, y) of the current target, y up.
    RGBA At(int x, int y) const { return (m_Second != nullptr ? *m_Second : m_GL).ReadPixel(x, y); }

private:
    static uint8_t* Put(uint8_t* out, const void* from, size_t bytes)
    {
        std::memcpy(out, from, bytes);
        return out + bytes;
    }

    DeviceKind m_Kind;
    HeadlessGLContext m_GL;
    std::unique_ptr<HeadlessGLContext> m_Second;
    DeviceCaps m_SavedCaps;
    std::unique_ptr<GfxDevice> m_Device;
    ChannelAssigns m_Channels;
    ZaredeDar::PropertySheet m_Sheet;
    std::vector<TextureID> m_Textures;
    std::vector<TextureCombinersHandle*> m_Combiners;
    std::deque<RenderSurfaceHandle> m_Surfaces; // references stay valid as it grows
};

std::string Describe(const RGBA& p)
{
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ", " +
           std::to_string(p.a) + ")";
}

// The colour's bytes, each channel within tolerance.
void ExpectColor(const RGBA& actual, int r, int g, int b, int tolerance, const std::string& where)
{
    const bool near = std::abs(actual.r - r) <= tolerance && std::abs(actual.g - g) <= tolerance &&
                      std::abs(actual.b - b) <= tolerance;
    EXPECT_TRUE(near) << where << ": " << Describe(actual) << ", expected (" << r << ", " << g << ", " << b
                      << ") within " << tolerance;
}

int ToByte(double value) { return int(std::lround(std::clamp(value, 0.0, 1.0) * 255.0)); }

// Fixed-function lighting of a white material (ambient and diffuse 1) by light 0 alone, under a
// scene ambient of `ambient`.
void LightWhiteMaterial(GfxDevice& device, float ambient, const GfxVertexLight& light)
{
    device.SetFixedLighting(true, false, 0);
    device.SetMaterial(ColorRGBAf(1, 1, 1, 1), ColorRGBAf(1, 1, 1, 1), ColorRGBAf(0, 0, 0, 1), ColorRGBAf(0, 0, 0, 1),
                       0.0f);
    device.SetAmbient(ColorRGBAf(ambient, ambient, ambient, 1));
    device.SetLight(0, light);
    device.DisableLights(1);
}

// A white directional light of the given intensity travelling away from the viewer (down -z).
GfxVertexLight LightFromTheViewer(float intensity)
{
    GfxVertexLight light;
    light.type = 1;
    light.position = Vector4f(0, 0, -1, 0);
    light.color = ColorRGBAf(intensity, intensity, intensity, 1);
    return light;
}

// Bottom-left quarter pixels, bottom-right, top-left, top-right.
constexpr int kLow = kSize / 4;
constexpr int kHigh = 3 * kSize / 4;

// Rows -------------------------------------------------------------------------------------------

// Half the target under a triangle's lower-left side: every pixel centre off the diagonal is on its
// side of it. Centres on the diagonal itself belong to whichever side GL's fill rule picks.
void TriangleCoverage(PixelScene& scene)
{
    scene.Clear(0, 0, 0);
    scene.Device().SetColor(ColorRGBAf(1, 1, 0, 1));
    scene.DrawStrip(
        {{{-1, -1, 0}, {0, 0, 1}, {0, 0}}, {{1, -1, 0}, {0, 0, 1}, {0, 0}}, {{-1, 1, 0}, {0, 0, 1}, {0, 0}}},
        kPosition);
    int wrong = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
        {
            if (x + y == kSize - 1)
                continue;
            const bool inside = x + y < kSize - 1;
            const RGBA p = scene.At(x, y);
            const bool yellow = p.r == 255 && p.g == 255 && p.b == 0;
            const bool black = p.r == 0 && p.g == 0 && p.b == 0;
            if (inside ? !yellow : !black)
            {
                if (++wrong <= 4)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") " << Describe(p) << " should be "
                                  << (inside ? "yellow" : "clear");
            }
        }
    EXPECT_EQ(0, wrong);
}

// A near red rectangle and a far green one, drawn in both orders (left half near first, right half
// far first): the near one shows on both sides.
void DepthOrder(PixelScene& scene)
{
    GfxDevice& device = scene.Device();
    device.SetDepthState(device.CreateDepthState(GfxDepthState{true, kFuncLess}));
    scene.Clear(0, 0, 0);
    const Rect left{-1, -1, 0, 1}, right{0, -1, 1, 1};
    device.SetColor(ColorRGBAf(1, 0, 0, 1));
    scene.DrawRect(left, -0.5f);
    device.SetColor(ColorRGBAf(0, 1, 0, 1));
    scene.DrawRect(left, 0.5f);
    scene.DrawRect(right, 0.5f);
    device.SetColor(ColorRGBAf(1, 0, 0, 1));
    scene.DrawRect(right, -0.5f);
    ExpectColor(scene.At(kLow, kSize / 2), 255, 0, 0, 0, "near drawn first");
    ExpectColor(scene.At(kHigh, kSize / 2), 255, 0, 0, 0, "near drawn last");
}

// A white material under a directional light of 0.6 from the viewer's side, ambient 0.2:
// the left half faces the light (0.2 + 0.6), the right half faces away (ambient alone).
void DirectionalLighting(PixelScene& scene)
{
    GfxDevice& device = scene.Device();
    scene.Clear(0, 0, 0);
    LightWhiteMaterial(device, 0.2f, LightFromTheViewer(0.6f));
    scene.DrawRect({-1, -1, 0, 1}, 0.0f, kPosition | kNormal, Vector3f(0, 0, 1));
    scene.DrawRect({0, -1, 1, 1}, 0.0f, kPosition | kNormal, Vector3f(0, 0, -1));
    const RGBA lit = scene.At(kLow, kSize / 2);
    const RGBA unlit = scene.At(kHigh, kSize / 2);
    ExpectColor(lit, ToByte(0.8), ToByte(0.8), ToByte(0.8), 3, "side facing the light");
    ExpectColor(unlit, ToByte(0.2), ToByte(0.2), ToByte(0.2), 3, "side facing away");
}

// A point light of colour 1 and quadratic attenuation 1 right above the centre of each half, at
// height 1 over the left half and 3 over the right. Each half's four corners are equally far from
// its light, so the half is lit evenly with the corners' value: N.L / (1 + d^2), d^2 = 1.25 + h^2.
void PointLightFalloff(PixelScene& scene)
{
    GfxDevice& device = scene.Device();
    scene.Clear(0, 0, 0);
    const float heights[2] = {1.0f, 3.0f};
    const int columns[2] = {kLow, kHigh};
    for (int side = 0; side < 2; ++side)
    {
        const float cx = side == 0 ? -0.5f : 0.5f;
        GfxVertexLight light;
        light.type = 2;
        light.position = Vector4f(cx, 0, heights[side], 1);
        light.color = ColorRGBAf(1, 1, 1, 1);
        light.range = 10.0f;
        light.quadAtten = 1.0f;
        LightWhiteMaterial(device, 0.0f, light);
        scene.DrawRect({cx - 0.5f, -1, cx + 0.5f, 1}, 0.0f, kPosition | kNormal);
    }
    for (int side = 0; side < 2; ++side)
    {
        const double h = heights[side];
        const double d2 = 0.25 + 1.0 + h * h; // corners 0.5 across and 1 up or down from the centre
        const double value = h / std::sqrt(d2) / (1.0 + d2);
        const int c = ToByte(value);
        ExpectColor(scene.At(columns[side], kSize / 2), c, c, c, 3, side == 0 ? "light at height 1" : "light at 3");
        ExpectColor(scene.At(columns[side], 1), c, c, c, 3, side == 0 ? "low, light at 1" : "low, light at 3");
    }
    EXPECT_GT(scene.At(kLow, kSize / 2).r, scene.At(kHigh, kSize / 2).r + 20) << "the nearer light is brighter";
}

// Linear fog from 0 to 10 in blue over red rectangles 2.5 (left) and 7.5 (right) in front of the
// eye. The projection maps x and y of +-0.1 onto the target, so the distance to each point is its
// depth whether a device measures along z or radially.
void LinearFog(PixelScene& scene)
{
    GfxDevice& device = scene.Device();
    scene.Clear(0, 0, 0);
    Matrix4x4f projection;
    projection.SetIdentity();
    projection[0] = 10.0f;
    projection[5] = 10.0f;
    projection[10] = 0.1f;
    device.SetProjectionMatrix(projection);
    GfxFogParams fog;
    fog.mode = kFogLinear;
    fog.color = Vector4f(0, 0, 1, 1);
    fog.start = 0.0f;
    fog.end = 10.0f;
    device.EnableFog(fog);
    device.SetColor(ColorRGBAf(1, 0, 0, 1));
    scene.DrawRect({-0.1f, -0.1f, 0.0f, 0.1f}, -2.5f);
    scene.DrawRect({0.0f, -0.1f, 0.1f, 0.1f}, -7.5f);
    ExpectColor(scene.At(kLow, kSize / 2), ToByte(0.75), 0, ToByte(0.25), 3, "depth 2.5");
    ExpectColor(scene.At(kHigh, kSize / 2), ToByte(0.25), 0, ToByte(0.75), 3, "depth 7.5");
}

// Alpha test "greater than 0.5": a rectangle of alpha 0.25 leaves the clear colour, one of 0.75
// is drawn.
void AlphaTest(PixelScene& scene)
{
    GfxDevice& device = scene.Device();
    GfxBlendState blend;
    blend.alphaTest = kFuncGreater;
    device.SetBlendState(device.CreateBlendState(blend), 0.5f);
    scene.Clear(0, 0, 1);
    device.SetColor(ColorRGBAf(1, 1, 1, 0.25f));
    scene.DrawRect({-1, -1, 0, 1});
    device.SetColor(ColorRGBAf(1, 1, 1, 0.75f));
    scene.DrawRect({0, -1, 1, 1});
    ExpectColor(scene.At(kLow, kSize / 2), 0, 0, 255, 0, "alpha 0.25");
    ExpectColor(scene.At(kHigh, kSize / 2), 255, 255, 255, 0, "alpha 0.75");
}

TextureID SolidTexture(PixelScene& scene, uint8_t r, uint8_t g, uint8_t b)
{
    return scene.Texture(1, 1, kTexFormatRGBA32, {r, g, b, 255});
}

// Stage 0: texture (1, 0.5, 0) x colour (0.25, 0.25, 0) x 2; stage 1: previous + texture (0, 0.25, 1).
void TwoCombinerStages(PixelScene& scene)
{
    const TextureID first = SolidTexture(scene, 255, 128, 0);
    const TextureID second = SolidTexture(scene, 0, 64, 255);
    scene.Sheet().SetTexture(FastPropertyName("_First"), first, kTexDim2D);
    scene.Sheet().SetTexture(FastPropertyName("_Second"), second, kTexDim2D);
    std::vector<TextureStage> stages(2);
    stages[0].textureName = FastPropertyName("_First");
    stages[0].colorCombiner =
        TextureCombinerWord::Make(kCombinerModulate, kCombinerSourceTexture, kCombinerOperandColor,
                                  kCombinerSourcePrimaryColor, kCombinerOperandColor, 2);
    stages[1].textureName = FastPropertyName("_Second");
    stages[1].colorCombiner = TextureCombinerWord::Make(kCombinerAdd, kCombinerSourcePrevious, kCombinerOperandColor,
                                                        kCombinerSourceTexture, kCombinerOperandColor);
    scene.UseCombiners(stages);
    scene.Clear(0, 0, 0);
    scene.Device().SetColor(ColorRGBAf(0.25f, 0.25f, 0, 1));
    scene.DrawRect({}, 0.0f, kPosition | kUV);
    ExpectColor(scene.At(kSize / 2, kSize / 2), 128, 128, 255, 3, "both stages");
}

// A 2 x 2 texture (red, green / blue, white, bottom row first) sphere-mapped from the normals:
// s, t = n.xy / 2 + 1/2, so a normal leaning to the lower left picks the red texel and one leaning
// to the upper right the white one. The rectangles carry no texture coordinates.
void SphereMapTexGen(PixelScene& scene)
{
    const TextureID texture =
        scene.Texture(2, 2, kTexFormatRGBA32, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    scene.Sheet().SetTexture(FastPropertyName("_Reflection"), texture, kTexDim2D).SetTexGen(kTexGenSphereMap);
    std::vector<TextureStage> stages(1);
    stages[0].textureName = FastPropertyName("_Reflection");
    scene.UseCombiners(stages);
    scene.Clear(0, 0, 0);
    const float s = 0.5f, z = std::sqrt(0.5f);
    scene.DrawRect({-1, -1, 0, 1}, 0.0f, kPosition | kNormal, Vector3f(-s, -s, z));
    scene.DrawRect({0, -1, 1, 1}, 0.0f, kPosition | kNormal, Vector3f(s, s, z));
    ExpectColor(scene.At(kLow, kSize / 2), 255, 0, 0, 0, "normal to the lower left");
    ExpectColor(scene.At(kHigh, kSize / 2), 255, 255, 255, 0, "normal to the upper right");
}

// An 8 x 8 DXT5 texture of four one-colour blocks (red, green / blue, white, first row of blocks
// at the bottom), alpha 255, over the whole target.
void DXT5BlockColours(PixelScene& scene)
{
    std::vector<uint8_t> data;
    for (uint16_t color : {uint16_t(0xF800), uint16_t(0x07E0), uint16_t(0x001F), uint16_t(0xFFFF)})
    {
        // Alpha end points 255, every index 0; colour end points `color` and black, every index 0.
        const uint8_t block[16] = {0xFF, 0xFF, 0, 0, 0, 0, 0, 0, uint8_t(color & 0xFF), uint8_t(color >> 8),
                                   0,    0,    0, 0, 0, 0};
        data.insert(data.end(), block, block + 16);
    }
    const TextureID texture = scene.Texture(8, 8, kTexFormatDXT5, data);
    scene.Sheet().SetTexture(FastPropertyName("_Blocks"), texture, kTexDim2D);
    std::vector<TextureStage> stages(1);
    stages[0].textureName = FastPropertyName("_Blocks");
    scene.UseCombiners(stages);
    scene.Clear(0, 0, 0);
    scene.DrawRect({}, 0.0f, kPosition | kUV);
    ExpectColor(scene.At(kLow, kLow), 255, 0, 0, 2, "block 0");
    ExpectColor(scene.At(kHigh, kLow), 0, 255, 0, 2, "block 1");
    ExpectColor(scene.At(kLow, kHigh), 0, 0, 255, 2, "block 2");
    ExpectColor(scene.At(kHigh, kHigh), 255, 255, 255, 2, "block 3");
}

// An 8 x 8 render texture with a depth surface: cleared black, green drawn over its left half,
// read back through the device while bound; then drawn over the whole screen.
void RenderTextureDrawnAndReadBack(PixelScene& scene)
{
    GfxDevice& device = scene.Device();
    constexpr int kTarget = 8;
    const TextureID texture = device.CreateTextureID();
    RenderSurfaceHandle& color = scene.Surface(
        device.CreateRenderColorSurface(texture, kTarget, kTarget, 1, kTexDim2D, kRTFormatARGB32, kSurfaceCreateNone));
    RenderSurfaceHandle& depth = scene.Surface(
        device.CreateRenderDepthSurface(TextureID(), kTarget, kTarget, 1, kDepthFormat16, kSurfaceCreateNone));
    ASSERT_TRUE(color.IsValid() && depth.IsValid()) << "the device made no render surfaces";
    device.SetRenderTargets(1, &color, depth, 0, -1, 0);
    ASSERT_EQ(color, device.GetActiveRenderColorSurface());
    device.SetViewport(0, 0, kTarget, kTarget);
    // Making the surface bound its texture for set-up; as every pass does, the draw sets its own
    // (here empty) combiners, so that it does not sample the texture it renders into.
    scene.UseCombiners({});
    scene.Clear(0, 0, 0);
    device.SetColor(ColorRGBAf(0, 1, 0, 1));
    scene.DrawRect({-1, -1, 0, 1});

    Image image(kTarget, kTarget, kTexFormatRGBA32);
    ASSERT_TRUE(device.ReadbackImage(image, 0, 0, kTarget, kTarget, 0, 0));
    for (int x : {0, kTarget / 2 - 1, kTarget / 2, kTarget - 1})
    {
        const uint8_t* p = image.GetImageData() + size_t(kTarget / 2) * size_t(image.GetRowBytes()) + size_t(x) * 4;
        const RGBA pixel{p[0], p[1], p[2], p[3]};
        ExpectColor(pixel, 0, x < kTarget / 2 ? 255 : 0, 0, 0, "read back at x " + std::to_string(x));
    }

    const RenderSurfaceHandle screen;
    device.SetRenderTargets(1, &screen, screen, 0, -1, 0);
    device.SetViewport(0, 0, kSize, kSize);
    scene.Sheet().SetTexture(FastPropertyName("_Target"), texture, kTexDim2D);
    device.SetTextureParams(texture, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false);
    std::vector<TextureStage> stages(1);
    stages[0].textureName = FastPropertyName("_Target");
    scene.UseCombiners(stages);
    device.SetColor(ColorRGBAf(1, 1, 1, 1));
    scene.Clear(0, 0, 1);
    scene.DrawRect({}, 0.0f, kPosition | kUV);
    ExpectColor(scene.At(kLow, kSize / 2), 0, 255, 0, 0, "screen, left");
    ExpectColor(scene.At(kHigh, kSize / 2), 0, 0, 0, 0, "screen, right");
}

// A lit, textured draw, then the context is recreated and the device reloaded: the same draw shows
// the same pixels on the new context, whatever state and objects the device kept from the old one.
// Stands in for the texture owner, which uploads every texture again when the device reloads.
class ReloadingTextures : public TextureServices
{
public:
    explicit ReloadingTextures(std::function<void()> reload) : m_Reload(std::move(reload))
    {
        EngineServices services = GetEngineServices();
        services.textures = this;
        SetEngineServices(services);
    }
    ~ReloadingTextures() override { ResetEngineServices(); }
    void ReloadAllTextures() override
    {
        ++reloads;
        m_Reload();
    }
    int reloads = 0;

private:
    std::function<void()> m_Reload;
};

void ReloadOnASecondContext(PixelScene& scene)
{
    GfxDevice& device = scene.Device();
    auto draw = [&](TextureID texture) {
        scene.Sheet().SetTexture(FastPropertyName("_Main"), texture, kTexDim2D);
        std::vector<TextureStage> stages(1);
        stages[0].textureName = FastPropertyName("_Main");
        stages[0].colorCombiner =
            TextureCombinerWord::Make(kCombinerModulate, kCombinerSourceTexture, kCombinerOperandColor,
                                      kCombinerSourcePrimaryColor, kCombinerOperandColor);
        scene.UseCombiners(stages);
        LightWhiteMaterial(device, 0.0f, LightFromTheViewer(0.5f));
        scene.Clear(0, 0, 0);
        scene.DrawRect({}, 0.0f, kPosition | kNormal | kUV);
        ExpectColor(scene.At(kSize / 2, kSize / 2), 128, 128, 0, 3, "lit yellow texture");
    };
    const TextureID texture = SolidTexture(scene, 255, 255, 0);
    draw(texture);
    const std::vector<uint8_t> yellow = {255, 255, 0, 255};
    ReloadingTextures owner([&] {
        device.UploadTexture2D(texture, kTexDim2D, yellow.data(), int(yellow.size()), 1, 1, kTexFormatRGBA32, 1, 0, 0,
                               kTexColorSpaceLinear);
        device.SetTextureParams(texture, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false);
    });
    ASSERT_TRUE(scene.MoveToSecondContext()) << "no second context";
    EXPECT_EQ(1, owner.reloads) << "the reload asks the texture owner to upload again";
    scene.ResetState();
    draw(texture);
    EXPECT_EQ(GLenum(GL_NO_ERROR), GetGLES().GetError());
}

struct PixelCase
{
    const char* name;
    void (*run)(PixelScene&);
};

const PixelCase kCases[] = {
    {"TriangleCoverage", &TriangleCoverage},
    {"DepthOrder", &DepthOrder},
    {"DirectionalLighting", &DirectionalLighting},
    {"PointLightFalloff", &PointLightFalloff},
    {"LinearFog", &LinearFog},
    {"AlphaTest", &AlphaTest},
    {"TwoCombinerStages", &TwoCombinerStages},
    {"SphereMapTexGen", &SphereMapTexGen},
    {"DXT5BlockColours", &DXT5BlockColours},
    {"RenderTextureDrawnAndReadBack", &RenderTextureDrawnAndReadBack},
    {"ReloadOnASecondContext", &ReloadOnASecondContext},
};

const DeviceKind kDevices[] = {
    {"GLES20", GLESAPI::kGLES20, &CreateGfxDeviceGLES20},
    {"GLES11", GLESAPI::kGLES11, &CreateGfxDeviceGLES},
};

void PrintTo(const DeviceKind& kind, std::ostream* out) { *out << kind.name; }
void PrintTo(const PixelCase& row, std::ostream* out) { *out << row.name; }

class DevicePixels : public ::testing::TestWithParam<std::tuple<DeviceKind, PixelCase>>
{
};

TEST_P(DevicePixels, ShowsWhatTheSceneMustShow)
{
    const auto& [kind, row] = GetParam();
    PixelScene scene(kind);
    ASSERT_TRUE(scene.Context().IsValid()) << scene.Context().Error();
    row.run(scene);
    EXPECT_EQ(GLenum(GL_NO_ERROR), GetGLES().GetError());
}

INSTANTIATE_TEST_SUITE_P(, DevicePixels, ::testing::Combine(::testing::ValuesIn(kDevices), ::testing::ValuesIn(kCases)),
                         [](const ::testing::TestParamInfo<DevicePixels::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });
} // namespace
} // namespace Tarne

// Bordered GUI texture drawing: 500 DrawGUITexture calls with nine-slice borders into a 64 × 64
// OpenGL ES 2.0 target, beside writing the same 16 vertices and 54 indices into the device's
// dynamic buffer by hand and drawing them after the same Material::SetPass.
// Goal: DrawGUITexture within 1.2× of the hand-written loop.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Camera/RegisterCameraClasses.h"
#include "Runtime/Filters/Misc/GUITexture.h"
#include "Runtime/Filters/Misc/RegisterFontClasses.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceShell.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Mesh/RegisterMeshClasses.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Shaders/Assets/RegisterShaderClasses.h"
#include "Runtime/Shaders/Assets/Shader.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Textures/RegisterTextureClasses.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tests/Support/HeadlessGLContext.h"
#include "Tests/Support/ObjectModelStartup.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

namespace Tarne
{
namespace
{
constexpr int kDraws = 500;
constexpr int kSize = 64;

// The GUI texture shader's product: texture × vertex colour × 2, blended.
const char kShaderText[] = R"(Shader "Bench/GUITexture" {
Properties { _MainTex ("Texture", 2D) = "white" {} }
SubShader { Pass {
	Lighting Off Cull Off ZTest Always ZWrite Off Fog { Mode Off }
	Blend SrcAlpha OneMinusSrcAlpha
	Program "vp" { SubProgram "gles " {
		Bind "vertex" vertex
		Bind "color" color
		Bind "texcoord" texcoord0
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _MainTex_ST;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
void main()
{
	xlv_COLOR = _glesColor;
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
	gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
void main() { gl_FragData[0] = 2.0 * xlv_COLOR * texture2D(_MainTex, xlv_TEXCOORD0); }
#endif
"
	} }
	Program "fp" { SubProgram "gles " { "!!GLES" } }
} }
})";

void RegisterClasses()
{
    RegisterMeshClasses();
    RegisterTextureClasses();
    RegisterShaderClasses();
    RegisterCameraClasses();
    RegisterFontClasses();
}

// One vertex as DrawByHand writes it straight into the device's chunk: position, colour, then a
// texture coordinate, one field group for each channel in its mask. The order and size of the
// fields have to stay in step with the layout of that chunk, since nothing converts them.
struct GUIVertex
{
    float x, y, z;
    ColorRGBA32 color;
    float u, v;
};

// Shared by both benchmarks. The constructor returns at the first failure with error set, which
// can leave device, material and texture null, so error must be tested before either draw method
// is called.
struct Scene
{
    Scene()
    {
        static const bool started = TestSupport::StartObjectModel(&RegisterClasses);
        benchmark::DoNotOptimize(started);
        if (!gl.IsValid())
        {
            error = "no headless OpenGL ES 2.0 context";
            return;
        }
        SetDefaultFramebufferGLES(-1);
        device.reset(CreateGfxDeviceGLES20());
        SetGfxDevice(device.get());
        Matrix4x4f projection, identity;
        // One unit is one pixel of the target and the view and world matrices are identity, so the
        // rectangles from RectAt are pixel positions.
        projection.SetOrtho(0, kSize, kSize, 0, -1, 1);
        identity.SetIdentity();
        device->SetProjectionMatrix(projection);
        device->SetViewMatrix(identity);
        device->SetWorldMatrix(identity);

        shader = CreateObject<Shader>();
        shader->SetScript(kShaderText);
        if (!shader->IsSupported())
        {
            error = "the benchmark shader is unsupported";
            return;
        }
        material = Material::CreateMaterial(*shader, 0);
        texture = CreateObject<Texture2D>();
        texture->Reset();
        // The width of 16 matters to DrawByHand: a border of 4 pixels is 4 / 16 = 0.25 of the
        // texture, which is where its U table breaks.
        texture->InitTexture(16, 16, kTexFormatRGBA32, 0, 1);
        texture->Apply(false, false);
        material->SetTexture(FastPropertyName("_MainTex"), texture);

        // One untimed pass, with the counters reset first so that they hold this pass alone. A
        // count other than kDraws sets error, and then neither benchmark is timed.
        device->ResetFrameStats();
        DrawGUI();
        const int drawn = device->GetFrameStats().frame.drawCalls;
        if (drawn != kDraws)
            error = "DrawGUITexture drew " + std::to_string(drawn) + " of " + std::to_string(kDraws);
    }

    // Steps 8 pixels along a grid of 8 by 8 positions that repeats after 64 draws: i = 13 and i =
    // 77 both give (40, 8). Neighbours overlap, and rectangles in the last columns and rows run
    // past the 64-pixel target.
    static Rectf RectAt(int i) { return Rectf(float(i % 8) * 8.0f, float(i / 8 % 8) * 8.0f, 24.0f, 24.0f); }

    void DrawGUI()
    {
        for (int i = 0; i < kDraws; ++i)
            DrawGUITexture(RectAt(i), texture, Rectf(0, 0, 1, 1), 4, 4, 4, 4, kColor, material);
        // Waits until GL has executed the draws, so their execution counts in the iteration that
        // issued them.
        GetGLES().Finish();
    }

    // The same grid as DrawGUITexture writes for a bordered quad, then the material's pass.
    void DrawByHand()
    {
        constexpr uint32_t channelMask =
            (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);
        DynamicVBO& vbo = device->GetDynamicVBO();
        for (int i = 0; i < kDraws; ++i)
        {
            const Rectf r = RectAt(i);
            // The outer edges and the edges 4 pixels inside them: for i = 0, X is 0, 4, 20, 24 and
            // Y is 24, 20, 4, 0. Y runs from the largest value down so that row 0 gets texture
            // coordinate 0.
            const float X[4] = {r.x, r.x + 4, r.x + r.width - 4, r.x + r.width};
            const float Y[4] = {r.y + r.height, r.y + r.height - 4, r.y + 4, r.y};
            // Serves both directions, as the texture is square and its four borders are equal.
            const float U[4] = {0.0f, 0.25f, 0.75f, 1.0f};
            void* vertices = nullptr;
            void* indices = nullptr;
            // 54 indices are 9 cells of two triangles each. Without a chunk there is nowhere to
            // write, so this draw is left out.
            if (!vbo.GetChunk(channelMask, 16, 54, kDrawIndexedTriangles, &vertices, &indices))
                continue;
            auto* out = static_cast<GUIVertex*>(vertices);
            for (int row = 0; row < 4; ++row)
                for (int column = 0; column < 4; ++column)
                    out[4 * row + column] = {X[column], Y[row], 0.0f, kColor, U[column], U[row]};
            auto* index = static_cast<uint16_t*>(indices);
            for (int row = 0; row < 3; ++row)
                for (int column = 0; column < 3; ++column)
                {
                    // The cell's first corner; b + 4 is the same column one row on. Row 1, column
                    // 2 gives b = 6 and the triangles 6, 10, 7 and 7, 10, 11.
                    const uint16_t b = uint16_t(4 * row + column);
                    const uint16_t cell[6] = {b, uint16_t(b + 4), uint16_t(b + 1), uint16_t(b + 1), uint16_t(b + 4),
                                              uint16_t(b + 5)};
                    std::memcpy(index, cell, sizeof(cell));
                    index += 6;
                }
            // The chunk is handed back, with the counts really written, before it is drawn.
            vbo.ReleaseChunk(16, 54);
            // The pass is set again for every draw although the material stays the same, so its
            // cost is part of the loop. The channels it returns are what DrawChunk needs; on null
            // nothing is drawn.
            if (const ChannelAssigns* channels = material->SetPass(0))
                vbo.DrawChunk(*channels);
        }
        GetGLES().Finish();
    }

    // Half intensity, because the shader doubles the vertex colour: 2 × 128 / 255 is just over 1,
    // so the texture's colour and alpha come through almost unchanged.
    static constexpr ColorRGBA32 kColor = ColorRGBA32(128, 128, 128, 128);
    // Declared before device, so the context exists before the device is created and is destroyed
    // after it.
    TestSupport::HeadlessGLContext gl{TestSupport::HeadlessGLContext::API::kGLES20, kSize, kSize};
    std::unique_ptr<GfxDevice> device;
    Shader* shader = nullptr;
    Material* material = nullptr;
    Texture2D* texture = nullptr;
    std::string error; // why the scene cannot be timed; empty when it can
};

Scene& GetScene()
{
    // Built on the first call, when a benchmark first runs, and then reused, so setup stays out of
    // the timed loops.
    static Scene scene;
    return scene;
}

// Times one of the scene's loops of kDraws draws.
void TimeDraws(benchmark::State& state, void (Scene::*draw)())
{
    Scene& scene = GetScene();
    if (!scene.error.empty())
    {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    // The call through the member pointer happens once per kDraws draws, so it adds next to
    // nothing to either side.
    for (auto _ : state)
        (scene.*draw)();
    state.SetItemsProcessed(state.iterations() * kDraws);
}

void BM_DrawGUITextureBordered(benchmark::State& state)
{
    TimeDraws(state, &Scene::DrawGUI);
}
// The reported time is for one iteration, that is all 500 draws; the items rate is the figure per
// draw.
BENCHMARK(BM_DrawGUITextureBordered)->Unit(benchmark::kMicrosecond);

void BM_HandWrittenGridDraws(benchmark::State& state)
{
    TimeDraws(state, &Scene::DrawByHand);
}
BENCHMARK(BM_HandWrittenGridDraws)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne

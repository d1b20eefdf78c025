// 1,000 fixed-function draws whose material, lights, texture stage and render state do not change
// between draws (only the world matrix does), through the OpenGL ES 1.1 device, against sending
// the raw ES 1.1 calls for all of it before each draw. Headless ES 1.1 context on the software
// rasteriser; each draw is one small triangle.

#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/opengles11/CapsGLES.h"
#include "Runtime/GfxDevice/opengles11/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles11/TextureCombinersGLES.h"
#include "Runtime/Shaders/TextureStage.h"
#include "Tests/Support/HeadlessGLContext.h"

#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{
using namespace Tarne;

// With 1,000 draws per iteration, a result in milliseconds reads directly as microseconds per
// draw.
constexpr int kDraws = 1000;
// Static storage matters, because GL keeps the pointer and reads the array at each draw. Under an
// identity projection a 0.1 leg covers 0.8 of a pixel in the 16-pixel viewport, so rasterising
// adds little to the cost of the state calls.
const GLfloat kTriangle[] = {0, 0, 0, 0.1f, 0, 0, 0, 0.1f, 0};
const GLfloat kNormals[] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
// A fixed name not obtained from glGenTextures; binding it for the first time creates the texture
// object.
constexpr GLuint kTexture = 90;

TestSupport::HeadlessGLContext& Context()
{
    static TestSupport::HeadlessGLContext context(TestSupport::HeadlessGLContext::API::kGLES11, 16, 16);
    if (!context.IsValid())
        std::abort();
    // Runs once, on the first call, and after the validity check because its GL calls need the
    // context. Whichever benchmark runs first thus prepares the texture for both.
    static const bool once = [] {
        InitCapsGLES(GetDeviceCaps());
        const unsigned char white[4] = {255, 255, 255, 255};
        const GLESFunctions& gl = GetGLES();
        gl.BindTexture(GL_TEXTURE_2D, kTexture);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        // The default minifying filter uses mipmaps; GL_NEAREST samples level 0, the single white
        // texel uploaded above.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        return true;
    }();
    (void)once;
    return context;
}

// A stride of 0 means tightly packed. Both benchmarks call this before their timed loop, so array
// set-up is not part of either result.
void EnableArrays()
{
    const GLESFunctions& gl = GetGLES();
    gl.EnableClientState(GL_VERTEX_ARRAY);
    gl.EnableClientState(GL_NORMAL_ARRAY);
    gl.VertexPointer(3, GL_FLOAT, 0, kTriangle);
    gl.NormalPointer(GL_FLOAT, 0, kNormals);
}

Matrix4x4f WorldOf(int draw)
{
    Matrix4x4f world;
    // Steps x from 0 to 0.099 and wraps, so draw 250 gets 0.05. Consecutive draws always differ,
    // even from 99 to 100, so the matrix load can't be skipped as a repeat.
    world.SetTranslate(Vector3f(0.001f * static_cast<float>(draw % 100), 0, 0));
    return world;
}

void ThroughTheDevice(benchmark::State& state)
{
    Context();
    // The calls go through the base class reference; the concrete type is still needed for
    // GetState.
    GfxDeviceGLES concrete;
    GfxDevice& device = concrete;
    SetGfxDevice(&concrete);
    device.SetViewport(0, 0, 16, 16);
    GfxBlendState blendDesc;
    blendDesc.srcBlend = blendDesc.srcBlendAlpha = kBlendSrcAlpha;
    blendDesc.dstBlend = blendDesc.dstBlendAlpha = kBlendOneMinusSrcAlpha;
    // The state objects are created once, outside the timing, so the loop passes the same three
    // pointers for every draw.
    const DeviceBlendState* blend = device.CreateBlendState(blendDesc);
    const DeviceDepthState* depth = device.CreateDepthState(GfxDepthState());
    const DeviceRasterState* raster = device.CreateRasterState(GfxRasterState());
    GfxVertexLight lights[2];
    lights[0].position = Vector4f(0, 0, -1, 0);
    lights[0].color = ColorRGBAf(1, 1, 1, 1);
    lights[1].position = Vector4f(1, 1, 1, 1);
    lights[1].color = ColorRGBAf(0.5f, 0.5f, 0.5f, 1);
    lights[1].quadAtten = 0.5f;
    const TextureCombinerWord color = TextureStage::kDefaultColorCombiner;
    const TextureCombinerWord alpha = TextureStage::kDefaultAlphaCombiner;
    // An identity view leaves the world matrix as the whole model-view transform, which is what
    // the baseline loads.
    device.SetViewMatrix(IdentityMatrixGLES());
    EnableArrays();
    for (auto _ : state)
    {
        for (int draw = 0; draw < kDraws; ++draw)
        {
            device.SetBlendState(blend, 0.0f);
            device.SetDepthState(depth);
            device.SetRasterState(raster);
            device.SetFixedLighting(true, false, 0);
            // The shininess of 0.5 corresponds to the 64 sent by the baseline, half of GL's range
            // of 0 to 128.
            device.SetMaterial(ColorRGBAf(0.2f, 0.2f, 0.2f), ColorRGBAf(1, 1, 1), ColorRGBAf(0, 0, 0),
                               ColorRGBAf(0, 0, 0), 0.5f);
            device.SetAmbient(ColorRGBAf(0.1f, 0.1f, 0.1f, 1));
            device.DisableLights(2);
            device.SetLight(0, lights[0]);
            device.SetLight(1, lights[1]);
            device.SetTexture(kShaderFragment, 0, 0, TextureID(kTexture), kTexDim2D, 0.0f);
            // The combiner function is given the device's own record for unit 0, the unit
            // SetTexture has just set. The cast is there because the state is reached through
            // GetState and not through a setter.
            ApplyTextureCombinerGLES(const_cast<TextureUnitStateGLES&>(concrete.GetState().textures[0]), color, alpha);
            device.SetWorldMatrix(WorldOf(draw));
            // Has to come after the setters and right before the draw: DrawArrays is called on GL
            // directly, so this is the device's last chance to bring GL up to date.
            device.BeforeDrawCall(false);
            GetGLES().DrawArrays(GL_TRIANGLES, 0, 3);
        }
        GetGLES().Finish();
    }
    // The device is a local object, so the global pointer is cleared before it is destroyed.
    SetGfxDevice(nullptr);
}
BENCHMARK(ThroughTheDevice)->Unit(benchmark::kMillisecond);

// The baseline: every value of the same state straight to the driver before each draw.
void RawCallsEveryDraw(benchmark::State& state)
{
    Context();
    const GLESFunctions& gl = GetGLES();
    gl.Viewport(0, 0, 16, 16);
    const GLfloat ambient[] = {0.2f, 0.2f, 0.2f, 1}, diffuse[] = {1, 1, 1, 1}, black[] = {0, 0, 0, 1};
    const GLfloat modelAmbient[] = {0.1f, 0.1f, 0.1f, 1}, zero[] = {0, 0, 0, 0};
    // With w = 0 light 0 is directional and shines from +z, along the triangle's normals; the
    // device is given the same axis with the opposite sign. With w = 1 light 1 is a point light.
    const GLfloat position0[] = {0, 0, 1, 0}, color0[] = {1, 1, 1, 1};
    const GLfloat position1[] = {1, 1, 1, 1}, color1[] = {0.5f, 0.5f, 0.5f, 1};
    gl.MatrixMode(GL_MODELVIEW);
    EnableArrays();
    for (auto _ : state)
    {
        for (int draw = 0; draw < kDraws; ++draw)
        {
            // From here to the culling calls is the counterpart of the device's blend, depth and
            // raster state objects.
            gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            gl.Enable(GL_BLEND);
            gl.Disable(GL_ALPHA_TEST);
            gl.DepthFunc(GL_LEQUAL);
            gl.Enable(GL_DEPTH_TEST);
            gl.DepthMask(GL_TRUE);
            gl.CullFace(GL_BACK);
            gl.Enable(GL_CULL_FACE);
            gl.Enable(GL_LIGHTING);
            // While colour material is enabled, the current colour replaces the ambient and
            // diffuse material values set below.
            gl.Disable(GL_COLOR_MATERIAL);
            gl.Materialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
            gl.Materialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
            gl.Materialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
            gl.Materialfv(GL_FRONT_AND_BACK, GL_EMISSION, black);
            gl.Materialf(GL_FRONT_AND_BACK, GL_SHININESS, 64.0f);
            gl.LightModelfv(GL_LIGHT_MODEL_AMBIENT, modelAmbient);
            for (int light = 0; light < 2; ++light)
            {
                // GL guarantees that the light names are consecutive, so adding the index is
                // valid.
                const GLenum name = GL_LIGHT0 + light;
                gl.Enable(name);
                gl.Lightfv(name, GL_POSITION, light == 0 ? position0 : position1);
                gl.Lightfv(name, GL_DIFFUSE, light == 0 ? color0 : color1);
                gl.Lightfv(name, GL_SPECULAR, light == 0 ? color0 : color1);
                gl.Lightfv(name, GL_AMBIENT, zero);
                gl.Lightf(name, GL_CONSTANT_ATTENUATION, 1.0f);
                // Light 1 fades as 1 / (1 + 0.5 * d * d): at a squared distance of 3, as from (1,
                // 1, 1) to the origin, 0.4 remains.
                gl.Lightf(name, GL_QUADRATIC_ATTENUATION, light == 0 ? 0.0f : 0.5f);
                // 180 is the special value that turns the spot cone off.
                gl.Lightf(name, GL_SPOT_CUTOFF, 180.0f);
            }
            gl.ActiveTexture(GL_TEXTURE0);
            gl.Enable(GL_TEXTURE_2D);
            gl.BindTexture(GL_TEXTURE_2D, kTexture);
            // Combine mode with GL_REPLACE outputs the texel's colour and alpha unchanged, so the
            // lit vertex colour does not reach the pixel.
            gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
            gl.TexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);
            gl.TexEnvi(GL_TEXTURE_ENV, GL_SRC0_RGB, GL_TEXTURE);
            gl.TexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
            gl.TexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_REPLACE);
            gl.TexEnvi(GL_TEXTURE_ENV, GL_SRC0_ALPHA, GL_TEXTURE);
            gl.TexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
            gl.MatrixMode(GL_TEXTURE);
            gl.LoadIdentity();
            // The mode must return to model-view here, or the world matrix below would be loaded
            // into the texture matrix.
            gl.MatrixMode(GL_MODELVIEW);
            // Built inside the loop, as on the device side, so its cost counts equally in both
            // results.
            const Matrix4x4f world = WorldOf(draw);
            gl.LoadMatrixf(world.m_Data);
            gl.DrawArrays(GL_TRIANGLES, 0, 3);
        }
        // One wait per 1,000 draws, as in the device's loop, so the draws are complete before the
        // iteration ends.
        gl.Finish();
    }
}
BENCHMARK(RawCallsEveryDraw)->Unit(benchmark::kMillisecond);
} // namespace

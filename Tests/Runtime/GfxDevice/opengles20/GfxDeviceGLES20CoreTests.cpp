/*
 * Runs the GLES 2.0 device on a headless GL context and checks it from four sides: pixels read
 * back, state queried from GL, counts of logged GL calls, and the device's own state and built-in
 * parameter table. Many tests turn on caching: a redundant set should issue no GL call, while a
 * clear or InvalidateState must make the next set reach GL again. RawQuad draws behind the
 * device's back and ends by invalidating it, so state objects have to be set anew before each
 * draw.
 */
#include "Tests/Runtime/GfxDevice/opengles20/DeviceGLES20Test.h"

#include "Tests/Support/GLCallLog.h"
#include "Tests/Support/GLProgram.h"
#include "Tests/Support/HeadlessGLContext.h"
#include "Tests/Support/LogCapture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Tarne
{
namespace
{
using TestSupport::GLCallLog;
using TestSupport::HeadlessGLContext;
using RGBA = HeadlessGLContext::RGBA;

// Draws a full-target quad at clip depth z in plain green with raw GL, as shell code would, and
// tells the device afterwards. The device has no programs of its own yet.
class RawQuad
{
public:
    // Needs a current GL context. Draw feeds attribute array 0, so it relies on p being at
    // location 0.
    RawQuad()
    {
        // With w fixed at 1 the divide leaves z unchanged, so under GL's default depth range z = 0
        // lands at window depth 0.5.
        const char* vs = "attribute vec2 p; uniform float z; void main() { gl_Position = vec4(p, z, 1.0); }";
        const char* fs = "precision mediump float; void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }";
        m_Program = TestSupport::BuildGLProgram(vs, fs, {"p"});
    }
    ~RawQuad() { GetGLES().DeleteProgram(m_Program); }

    // The quad is drawn under whatever depth, blend and raster state is in force at the call. That
    // state is forgotten on return, so callers set it before every Draw.
    void Draw(GfxDeviceGLES20& device, float z) const
    {
        const GLESFunctions& gl = GetGLES();
        static const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
        gl.UseProgram(m_Program);
        gl.Uniform1f(gl.GetUniformLocation(m_Program, "z"), z);
        // With no buffer bound, GL takes the last argument of VertexAttribPointer as a client
        // memory address; with one bound it would be read as an offset into that buffer.
        gl.BindBuffer(GL_ARRAY_BUFFER, 0);
        gl.EnableVertexAttribArray(0);
        gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, corners);
        gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        gl.DisableVertexAttribArray(0);
        device.InvalidateState();
    }

private:
    GLuint m_Program = 0;
};

class GfxDeviceGLES20Core : public DeviceGLES20Test
{
protected:
    // Both accessors return references into the device's live table, so a value that must survive
    // later device calls has to be copied.
    const Vector4f& BuiltinVector(int index) const { return m_Device->GetBuiltinParamValues().vectors[index]; }
    const Matrix4x4f& BuiltinMatrix(int index) const { return m_Device->GetBuiltinParamValues().matrices[index]; }
};

Matrix4x4f Translation(float x, float y, float z)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(x, y, z));
    return m;
}

// Order matters: Product(projection, view) applies view first, then projection. a is copied
// because *= changes its left operand in place.
Matrix4x4f Product(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f m = a;
    m *= b;
    return m;
}

// EXPECT_FLOAT_EQ allows four units in the last place, enough for rounding in products. A mismatch
// doesn't stop the loop, so all differing elements are reported.
void ExpectMatrixEq(const Matrix4x4f& expected, const Matrix4x4f& actual)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(expected[i], actual[i]) << "element " << i;
}

void ExpectVectorEq(const Vector4f& expected, const Vector4f& actual)
{
    EXPECT_FLOAT_EQ(expected.x, actual.x);
    EXPECT_FLOAT_EQ(expected.y, actual.y);
    EXPECT_FLOAT_EQ(expected.z, actual.z);
    EXPECT_FLOAT_EQ(expected.w, actual.w);
}

// Stands outside the fixture because creation itself is under test, so it builds its own context
// and device.
TEST(GfxDeviceGLES20Creation, FillsTheCapsAndReportsTheDriver)
{
    HeadlessGLContext gl(HeadlessGLContext::API::kGLES20, 2, 2);
    ASSERT_TRUE(gl.IsValid()) << gl.Error();
    // The caps are global and creation fills them in, so they are saved here and put back at the
    // end to keep later tests unaffected.
    const DeviceCaps saved = GetDeviceCaps();
    // Has to exist before the device does, since the expected lines are logged during creation.
    TestSupport::LogCapture capture;
    std::unique_ptr<GfxDevice> device(CreateGfxDeviceGLES20());
    const std::string text = capture.Text();
    EXPECT_NE(std::string::npos, text.find("Renderer: ")) << text;
    EXPECT_NE(std::string::npos, text.find("Creating OpenGLES2.0 graphics device\n")) << text;
    // npos is the largest size_t, so a missing second line would satisfy this comparison; the two
    // checks above rule that out.
    EXPECT_LT(text.find("Renderer: "), text.find("Creating OpenGLES2.0"));
    EXPECT_EQ(kGfxRendererOpenGLES20, device->GetRenderer());
    EXPECT_EQ(kShaderLevelGLES20, GetDeviceCaps().shaderCaps);
    EXPECT_TRUE(device->UsesOpenGLTextureCoords());
    EXPECT_FALSE(device->UsesHalfTexelOffset());
    // Destroyed explicitly while the context is still alive, and before the caps it was created
    // with are replaced.
    device.reset();
    GetDeviceCaps() = saved;
}

TEST_F(GfxDeviceGLES20Core, ColorAndDepthClearsReachThePixels)
{
    RawQuad quad;
    m_Device->Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf(1, 0, 0, 1), 1.0f, 0);
    EXPECT_EQ((RGBA{255, 0, 0, 255}), m_GL.ReadPixel(3, 3));

    GfxDepthState less;
    less.depthFunc = kFuncLess;
    const DeviceDepthState* depth = m_Device->CreateDepthState(less);
    struct Case
    {
        float clearDepth;
        RGBA expected; // quad at depth 0.5 in window space
    };
    // The quad lies at window depth 0.5. Against 0.25 the less test fails and the blue clear
    // stays; against 1.0 it passes and the pixel turns green. The first clear left depth at 1.0,
    // so if the masked clear were lost, the 0.25 case would show green.
    for (const Case& c : {Case{0.25f, RGBA{0, 0, 255, 255}}, Case{1.0f, RGBA{0, 255, 0, 255}}})
    {
        // A depth-write-off state must not stop the clear from writing depth.
        GfxDepthState noWrite = less;
        noWrite.depthWrite = false;
        m_Device->SetDepthState(m_Device->CreateDepthState(noWrite));
        m_Device->Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf(0, 0, 1, 1), c.clearDepth, 0);
        m_Device->SetDepthState(depth);
        quad.Draw(*m_Device, 0.0f);
        EXPECT_EQ(c.expected, m_GL.ReadPixel(4, 4)) << "cleared to depth " << c.clearDepth;
    }
}

// Depth is cleared to 1.0, which a quad at 0.5 would pass under an ordinary less test, so a blue
// pixel can only come from the never function.
TEST_F(GfxDeviceGLES20Core, DepthNeverDrawsNothingDisabledDrawsEverything)
{
    RawQuad quad;
    for (auto [function, expected] : {std::pair{kFuncNever, RGBA{0, 0, 255, 255}},
                                      std::pair{kFuncDisabled, RGBA{0, 255, 0, 255}}})
    {
        m_Device->Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf(0, 0, 1, 1), 1.0f, 0);
        GfxDepthState desc;
        desc.depthFunc = function;
        m_Device->SetDepthState(m_Device->CreateDepthState(desc));
        quad.Draw(*m_Device, 0.0f);
        EXPECT_EQ(expected, m_GL.ReadPixel(2, 2)) << "function " << function;
    }
}

TEST_F(GfxDeviceGLES20Core, ScissoredClearFillsOnlyItsRectangle)
{
    m_Device->Clear(kGfxClearColor, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
    // Arguments are x, y, width, height: columns 2 to 4 and rows 1 to 4 are filled. The probes at
    // x = 5 (2 + 3) and y = 5 (1 + 4) fall just outside.
    m_Device->SetScissorRect(2, 1, 3, 4);
    EXPECT_TRUE(m_Device->IsScissorEnabled());
    m_Device->Clear(kGfxClearColor, ColorRGBAf(1, 1, 1, 1), 1.0f, 0);
    const RGBA white{255, 255, 255, 255}, black{0, 0, 0, 255};
    EXPECT_EQ(white, m_GL.ReadPixel(2, 1));
    EXPECT_EQ(white, m_GL.ReadPixel(4, 4));
    EXPECT_EQ(black, m_GL.ReadPixel(1, 1));
    EXPECT_EQ(black, m_GL.ReadPixel(5, 1));
    EXPECT_EQ(black, m_GL.ReadPixel(2, 5));

    // Created after the clears so that only the disables are counted: the first costs one GL call,
    // the repeat none.
    GLCallLog log;
    m_Device->DisableScissor();
    m_Device->DisableScissor();
    EXPECT_EQ(1, log.Count()) << log.Describe();
    EXPECT_FALSE(m_Device->IsScissorEnabled());
    // Disabling keeps the stored rectangle, so the width of 3 can still be read back.
    int rect[4];
    m_Device->GetScissorRect(rect);
    EXPECT_EQ(3, rect[2]);
}

// A clear has to open the colour and depth write masks to reach all channels. If the device still
// believed the old state objects were current, setting them again would be skipped and the masks
// would stay open.
TEST_F(GfxDeviceGLES20Core, ClearForgetsTheStatesItOverrode)
{
    GfxBlendState maskDesc;
    maskDesc.renderTargetWriteMask = kColorWriteR;
    const DeviceBlendState* redOnly = m_Device->CreateBlendState(maskDesc);
    GfxDepthState noWriteDesc;
    noWriteDesc.depthWrite = false;
    const DeviceDepthState* noWrite = m_Device->CreateDepthState(noWriteDesc);
    m_Device->SetBlendState(redOnly, 0.0f);
    m_Device->SetDepthState(noWrite);
    m_Device->Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);

    m_Device->SetBlendState(redOnly, 0.0f);
    m_Device->SetDepthState(noWrite);
    GLboolean mask[4] = {};
    GetGLES().GetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_EQ(GL_TRUE, mask[0]);
    EXPECT_EQ(GL_FALSE, mask[1]);
    // Starts as the opposite of the expected value, so a query that wrote nothing would fail the
    // check.
    GLboolean depthMask = GL_TRUE;
    GetGLES().GetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    EXPECT_EQ(GL_FALSE, depthMask);
}

TEST_F(GfxDeviceGLES20Core, InvalidateStateForgetsTheCurrentStateObjects)
{
    GfxDepthState desc;
    desc.depthFunc = kFuncLess;
    const DeviceDepthState* depth = m_Device->CreateDepthState(desc);
    // Left at its defaults, which enable culling; the GL_CULL_FACE check below depends on that.
    GfxRasterState rasterDesc;
    const DeviceRasterState* raster = m_Device->CreateRasterState(rasterDesc);
    m_Device->SetDepthState(depth);
    m_Device->SetRasterState(raster);

    // A rebuilt context starts from GL's defaults.
    GetGLES().Disable(GL_DEPTH_TEST);
    GetGLES().Disable(GL_CULL_FACE);
    // Without this the device would see the same two objects as already current and leave both
    // tests off.
    m_Device->InvalidateState();
    m_Device->SetDepthState(depth);
    m_Device->SetRasterState(raster);
    EXPECT_TRUE(GetGLES().IsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(GetGLES().IsEnabled(GL_CULL_FACE));

    // The shell's direct switch is remembered too: the same state turns the test back on.
    m_Device->DisableDepthTestDirect();
    EXPECT_FALSE(GetGLES().IsEnabled(GL_DEPTH_TEST));
    m_Device->SetDepthState(depth);
    EXPECT_TRUE(GetGLES().IsEnabled(GL_DEPTH_TEST));
}

// Each value is first moved away from its reset value, so the checks can't pass merely because
// nothing had changed.
TEST_F(GfxDeviceGLES20Core, InvalidateStateResetsValuesAndBuiltins)
{
    m_Device->SetAmbient(ColorRGBAf(0.5f, 0.5f, 0.5f, 1));
    m_Device->GetBuiltinParamValues().vectors[110] = Vector4f(9, 9, 9, 9);
    m_Device->SetViewMatrix(Translation(1, 2, 3));
    GfxFogParams fog;
    fog.mode = kFogLinear;
    m_Device->EnableFog(fog);
    m_Device->InvalidateState();

    // Unknown mode and the -1 values mark state as not known rather than as a real setting, so the
    // next set can't be mistaken for a repeat.
    EXPECT_EQ(kFogUnknown, m_Device->GetFogParams().mode);
    EXPECT_EQ(-1.0f, m_Device->GetFogParams().density);
    ExpectVectorEq(Vector4f(1, 1, 1, 1), BuiltinVector(110)); // "_glesFrontMaterial.emission"
    ExpectVectorEq(Vector4f(1, 1, 1, 1), BuiltinVector(101)); // "_glesFFColor"
    ExpectVectorEq(Vector4f(0, 0, 0, 0), BuiltinVector(117)); // "_glesFogParams"
    Matrix4x4f identity;
    identity.SetIdentity();
    ExpectMatrixEq(identity, m_Device->GetViewMatrix());
    ExpectMatrixEq(identity, BuiltinMatrix(kShaderMatViewProj));
    EXPECT_EQ(-1, m_Device->GetState().colorWriteMask);
    EXPECT_EQ(-1.0f, m_Device->GetState().ambient.x);
    // Clockwise is the front face when neither mirroring nor the user switch is on.
    GLint frontFace = 0;
    GetGLES().GetIntegerv(GL_FRONT_FACE, &frontFace);
    EXPECT_EQ(GL_CW, frontFace);

    // DisableFog from the unknown mode turns it off.
    m_Device->DisableFog();
    EXPECT_EQ(kFogDisabled, m_Device->GetFogParams().mode);
    EXPECT_EQ(0.0f, m_Device->GetFogParams().density);
}

TEST_F(GfxDeviceGLES20Core, MatricesAndTheViewProjectionBuiltin)
{
    const Matrix4x4f world = Translation(5, 0, 0);
    const Matrix4x4f view = Translation(0, -2, -10);
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.0f, 0.3f, 100.0f);

    m_Device->SetWorldMatrix(world);
    m_Device->SetViewMatrix(view);
    Matrix4x4f identity;
    identity.SetIdentity();
    // Setting the view resets the world matrix to identity, so the world set just before is lost.
    // Callers must set view first, then world.
    ExpectMatrixEq(identity, m_Device->GetWorldMatrix());

    // Projection after view: the view-projection built-in follows.
    m_Device->SetProjectionMatrix(projection);
    ExpectMatrixEq(projection, BuiltinMatrix(kShaderMatProj));
    ExpectMatrixEq(projection, m_Device->GetProjectionMatrix());
    ExpectMatrixEq(projection, m_Device->GetDeviceProjectionMatrix());
    ExpectMatrixEq(Product(projection, view), BuiltinMatrix(kShaderMatViewProj));

    // Set again because the view change discarded it. View times world adds the translations: (0,
    // -2, -10) and (5, 0, 0) give (5, -2, -10).
    m_Device->SetWorldMatrix(world);
    Matrix4x4f worldView;
    m_Device->GetWorldViewMatrix(worldView);
    ExpectMatrixEq(Product(view, world), worldView);
    m_Device->SetWorldMatrix(identity);
    m_Device->GetWorldViewMatrix(worldView);
    ExpectMatrixEq(view, worldView);
}

// The two flags act as an exclusive or: one alone gives counter-clockwise, both together cancel to
// clockwise.
TEST_F(GfxDeviceGLES20Core, FrontFaceFollowsMirroringAndTheUserSwitch)
{
    auto frontFace = [] {
        GLint value = 0;
        GetGLES().GetIntegerv(GL_FRONT_FACE, &value);
        return value;
    };
    m_Device->SetNormalizationMode(1, true);
    EXPECT_EQ(GL_CCW, frontFace());
    m_Device->SetInvertFrontFace(true);
    EXPECT_EQ(GL_CW, frontFace());
    {
        // Neither call changes the resulting winding: the first repeats the switch, the second
        // changes the mode but keeps the same flag. So GL must not be touched.
        GLCallLog log;
        m_Device->SetInvertFrontFace(true);
        m_Device->SetNormalizationMode(2, true);
        EXPECT_EQ(0, log.Count()) << log.Describe();
    }
    m_Device->SetNormalizationMode(0, false);
    EXPECT_EQ(GL_CCW, frontFace());
    EXPECT_EQ(0, m_Device->GetState().normalizationMode);
}

TEST_F(GfxDeviceGLES20Core, MaterialShininessIsScaledAndClamped)
{
    const ColorRGBAf half(0.5f, 0.5f, 0.5f, 0.25f);
    // The input is multiplied by 128 and clamped to 0..128: 0.5 gives 64, 3 would give 384 and
    // stops at 128, -2 stops at 0.
    for (auto [given, stored] : {std::pair{0.5f, 64.0f}, std::pair{3.0f, 128.0f}, std::pair{-2.0f, 0.0f}})
    {
        m_Device->SetMaterial(half, half, half, half, given);
        EXPECT_EQ(stored, m_Device->GetState().matShininess) << "shininess " << given;
    }
    // Ambient and emissive alpha are forced to 1 despite the 0.25 passed in; diffuse keeps its
    // own.
    EXPECT_EQ(1.0f, m_Device->GetState().matAmbient.w);
    EXPECT_EQ(1.0f, m_Device->GetState().matEmissive.w);
    EXPECT_EQ(0.25f, m_Device->GetState().matDiffuse.w);
}

// Light i occupies four table entries: colour at i, position at 8 + i, spot direction at 16 + i
// and attenuation at 24 + i.
TEST_F(GfxDeviceGLES20Core, LightsInViewSpace)
{
    m_Device->SetViewMatrix(Translation(0, 0, -10));
    GfxVertexLight directional;
    directional.type = 1;
    directional.position = Vector4f(0, 1, 0, 0);
    directional.color = ColorRGBAf(1, 0.5f, 0.25f, 1);
    directional.range = 3;
    m_Device->SetLight(0, directional);
    // With w = 0 the view translation has no effect, and the direction is stored negated. The last
    // attenuation component is the squared range, 3 * 3 = 9.
    ExpectVectorEq(Vector4f(0, -1, 0, 0), BuiltinVector(8));
    ExpectVectorEq(Vector4f(1, 0.5f, 0.25f, 1), BuiltinVector(0));
    ExpectVectorEq(Vector4f(0, 0, 1, 0), BuiltinVector(16));
    ExpectVectorEq(Vector4f(-1, 1, 0, 9), BuiltinVector(24));

    GfxVertexLight spot;
    spot.type = 0;
    spot.position = Vector4f(1, 2, 3, 1);
    spot.spotDirection = Vector4f(0, 0, -1, 0);
    spot.spotAngle = 90.0f;
    spot.quadAtten = 25.0f;
    spot.range = 2;
    m_Device->SetLight(1, spot);
    // The view moves z from 3 to 3 - 10 = -7. The spot direction is stored negated, as for the
    // directional light.
    ExpectVectorEq(Vector4f(1, 2, -7, 1), BuiltinVector(9));
    ExpectVectorEq(Vector4f(0, 0, 1, 0), BuiltinVector(17));
    // For a 90 degree cone these are cos 45 = 0.707 and cos 22.5 = 0.924, so the falloff scale is
    // 1 / 0.217, about 4.61.
    const float cosHalf = std::cos(3.1415927f / 4), cosQuarter = std::cos(3.1415927f / 8);
    ExpectVectorEq(Vector4f(cosHalf, 1.0f / (cosQuarter - cosHalf), 25, 4), BuiltinVector(25));

    spot.spotAngle = 0.0f; // not above 0: no cone
    m_Device->SetLight(2, spot);
    ExpectVectorEq(Vector4f(0, 0, 1, 0), BuiltinVector(18));
    EXPECT_EQ(-1.0f, BuiltinVector(26).x);

    // Index 4 and above are ignored; the active count is DisableLights' alone.
    const BuiltinShaderParamValues before = m_Device->GetBuiltinParamValues();
    m_Device->SetLight(5, spot);
    m_Device->SetLight(4, spot);
    m_Device->DisableLights(10);
    EXPECT_EQ(0, std::memcmp(&before, &m_Device->GetBuiltinParamValues(), sizeof(before)));
    EXPECT_EQ(std::min(4, GetDeviceCaps().maxLights), m_Device->GetState().activeLights);

    // Light 0 survives; slots 1 to 3 fall back to black with a position of (0, 0, 1, 0), so stale
    // lights leave no colour behind.
    m_Device->DisableLights(1);
    EXPECT_EQ(1, m_Device->GetState().activeLights);
    ExpectVectorEq(Vector4f(1, 0.5f, 0.25f, 1), BuiltinVector(0));
    for (int i = 1; i < 4; ++i)
    {
        ExpectVectorEq(Vector4f(0, 0, 0, 0), BuiltinVector(i));
        ExpectVectorEq(Vector4f(0, 0, 1, 0), BuiltinVector(8 + i));
    }
}

TEST_F(GfxDeviceGLES20Core, AmbientColourAndProgramCache)
{
    m_Device->SetAmbient(ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
    ExpectVectorEq(Vector4f(0.1f, 0.2f, 0.3f, 0.4f), BuiltinVector(32)); // "glstate_lightmodel_ambient"

    GLCallLog log;
    // The first call must reach GL even for program 0, the second is absorbed by the cache, and
    // program 0 counts as no active shader.
    m_Device->UseProgramCached(0);
    m_Device->UseProgramCached(0);
    EXPECT_EQ(1, log.Count("UseProgram"));
    EXPECT_FALSE(m_Device->IsShaderActive());
}
} // namespace
} // namespace Tarne

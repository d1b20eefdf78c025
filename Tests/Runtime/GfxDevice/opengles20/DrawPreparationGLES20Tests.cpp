/*
 * Sets state on the ES 2.0 device and checks what its draw preparation makes of it. The first
 * tests stop at data: they read the record that FillFixedFunctionState fills, or the built-in
 * vectors that BeforeDrawCall writes. The next ones go on to pixels in a fixed order: state calls,
 * ClearTo, DrawStrip (which runs BeforeDrawCall before the GL draw), then Pixel. The last ones
 * install a GLSL SubProgram through SetShaders and read its uniforms back from GL. Every test has
 * a fresh device from the base fixture, but the cases looped over inside one test share it, so
 * state left by one case reaches the next.
 */
#include "Runtime/GfxDevice/CustomPropertyList.h"
#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/TextureCombinersHandle.h"
#include "Runtime/GfxDevice/opengles20/FixedFunctionStateGLES20.h"
#include "Runtime/GfxDevice/opengles20/GlslGpuProgramGLES20.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/SubProgram.h"
#include "Runtime/Shaders/TextureStage.h"
#include "Tests/Runtime/GfxDevice/opengles20/DrawTestGLES20.h"
#include "Tests/Support/GLCallLog.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Tarne
{
namespace
{
using W = TextureCombinerWord;

// Helpers that set device state, read uniforms back or compare. None of them draws, so what they
// set reaches GL with the next DrawStrip.
class DrawPreparationGLES20 : public DrawTestGLES20
{
protected:
    // Fixed-function drawing in one constant colour, no lighting.
    void UseConstantColor(float r, float g, float b, float a = 1.0f)
    {
        // The tests that use this pass no kColor stream to DrawStrip, so the colour has to come
        // from SetColor.
        m_Device->SetHasVertexColor(false);
        m_Device->SetColor(ColorRGBAf(r, g, b, a));
    }

    // Leaves diffuse light as the one term that can reach a pixel: ambient, specular and emission
    // are black, so a pixel is 255 x N.L x attenuation and an unlit face is exactly 0. It sets no
    // light, whatever the name suggests; the caller adds one, and PointLightFallsOffWithDistance
    // adds a point light.
    void UseDirectionalLightOnly()
    {
        m_Device->SetFixedLighting(true, false, 0);
        m_Device->SetMaterial(ColorRGBAf(0, 0, 0, 1), ColorRGBAf(1, 1, 1, 1), ColorRGBAf(0, 0, 0, 1),
                              ColorRGBAf(0, 0, 0, 1), 0.0f);
        m_Device->SetAmbient(ColorRGBAf(0, 0, 0, 0));
        UseConstantColor(1, 1, 1);
    }

    // One SubProgram serves both stages, since its text holds a VERTEX and a FRAGMENT part; the
    // other slots stay null. The callers keep the program and the sheet as locals that outlive
    // their last draw.
    void UseProgram(SubProgram& program, const Quenbrill::PropertySheet* properties)
    {
        SubProgram* programs[kShaderTypeCount] = {nullptr, &program, nullptr};
        m_Device->SetShaders(programs, properties);
    }

    // Asks GL for the value stored in the linked program, so it shows what was really sent and not
    // what the device believes it sent.
    static Matrix4x4f UniformMatrix(GLuint program, const char* name)
    {
        Matrix4x4f value;
        // A name that is no active uniform has location -1; GL then reports an error and writes
        // nothing. The zeros stay, and a comparison with a real matrix fails instead of reading
        // stray memory.
        value.SetZero();
        GetGLES().GetUniformfv(program, GetGLES().GetUniformLocation(program, name), value.m_Data);
        return value;
    }

    // Compares element by element in storage order, so a matrix sent transposed fails unless it is
    // symmetric.
    static void ExpectMatrixNear(const Matrix4x4f& expected, const Matrix4x4f& actual, const char* what)
    {
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(expected[i], actual[i], 1e-5f) << what << " element " << i;
    }

    // The tolerance of 2 steps out of 255 absorbs the rounding of low-precision shader arithmetic
    // and of the 8-bit target. Alpha is not compared.
    static void ExpectColorNear(const TestSupport::HeadlessGLContext::RGBA& pixel, int r, int g, int b,
                                int tolerance = 2)
    {
        EXPECT_NEAR(r, pixel.r, tolerance);
        EXPECT_NEAR(g, pixel.g, tolerance);
        EXPECT_NEAR(b, pixel.b, tolerance);
    }
};

// The vector is the way the light travels, not the way to the light: (0, 0, -1) lights a face
// whose normal is (0, 0, 1). With w at 0, a translation leaves it unchanged.
GfxVertexLight DirectionalLight(float x, float y, float z)
{
    GfxVertexLight light;
    light.type = 1;
    light.position = Vector4f(x, y, z, 0.0f);
    light.color = ColorRGBAf(1, 1, 1, 1);
    return light;
}

// Only the quadratic term is set here, which gives the attenuation 1 / (1 + q x distance squared).
// The range of 10 lies beyond the furthest lit corner in these tests, sqrt(2 + 4 x 4) = 4.24.
GfxVertexLight PointLight(float x, float y, float z, float quadraticAttenuation)
{
    GfxVertexLight light;
    light.type = 2;
    light.position = Vector4f(x, y, z, 1.0f);
    light.color = ColorRGBAf(1, 1, 1, 1);
    light.quadAtten = quadraticAttenuation;
    light.range = 10.0f;
    return light;
}

// ---- The fixed-function state record ----

TEST_F(DrawPreparationGLES20, LightCountIsRoundedUpToFourUnlessEveryLightIsDirectional)
{
    // One point light is enough to round the count up: {3, 0}, {1, 1} and {3, 1} all give 4 and so
    // agree in these fields, while three directional lights stay 3. No lights at all counts as
    // directional only, with a count of 0.
    struct Case
    {
        int pointLights, directionalLights;
        int lightCount;
        bool directionalOnly;
    };
    const Case cases[] = {{3, 0, 4, false}, {0, 3, 3, true}, {1, 1, 4, false}, {0, 0, 0, true}, {3, 1, 4, false}};
    m_Device->SetFixedLighting(true, true, 0);
    for (const Case& c : cases)
    {
        // The trace reads as two digits: 31 is three point lights and one directional.
        SCOPED_TRACE(c.pointLights * 10 + c.directionalLights);
        int light = 0;
        for (int i = 0; i < c.directionalLights; ++i)
            m_Device->SetLight(light++, DirectionalLight(0, 0, -1));
        for (int i = 0; i < c.pointLights && light < 4; ++i)
            m_Device->SetLight(light++, PointLight(0, 0, 1, 1));
        // The device is kept across the cases. Without this call the third light of {0, 3} would
        // still count in {1, 1}, and {0, 0} would not be empty.
        m_Device->DisableLights(c.pointLights + c.directionalLights);
        FixedFunctionStateGLES20 state;
        m_Device->FillFixedFunctionState(state);
        EXPECT_EQ(1, state.lighting);
        EXPECT_EQ(c.lightCount, state.lightCount);
        EXPECT_EQ(c.directionalOnly, state.directionalOnly != 0);
    }
}

TEST_F(DrawPreparationGLES20, AlphaTestNeverReachesTheProgramWhileNoTestFormsDoNot)
{
    // An expected 0 means that the generated program gets no alpha test. Always and Disabled let
    // everything pass, so both become 0 and can share a program; Never must stay, as it rejects
    // every fragment. With the vendor extension even Greater becomes 0, because the test is then
    // not the shader's work.
    struct Case
    {
        CompareFunction function;
        bool vendorExtension;
        int expected;
    };
    const Case cases[] = {
        {kFuncNever, false, kFuncNever},      {kFuncGreater, false, kFuncGreater}, {kFuncAlways, false, 0},
        {kFuncDisabled, false, 0},            {kFuncGreater, true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.function) * 10 + c.vendorExtension);
        GetDeviceCaps().hasVendorAlphaTest = c.vendorExtension;
        GfxBlendState desc;
        desc.alphaTest = c.function;
        m_Device->SetBlendState(m_Device->CreateBlendState(desc), 0.5f);
        FixedFunctionStateGLES20 state;
        m_Device->FillFixedFunctionState(state);
        EXPECT_EQ(c.expected, state.alphaFunction);
    }
    GetDeviceCaps().hasVendorAlphaTest = false;
}

TEST_F(DrawPreparationGLES20, UnknownColorMaterialModeIsLoggedAndDrawingGoesOn)
{
    // Capturing starts before SetFixedLighting, so the message is caught whether that call or
    // FillFixedFunctionState logs it.
    TestSupport::LogCapture log;
    m_Device->SetFixedLighting(true, false, 7);
    FixedFunctionStateGLES20 state;
    m_Device->FillFixedFunctionState(state);
    EXPECT_TRUE(log.Contains("Unsupported color material mode"));
    // Neither flag is set, so an unknown mode behaves like no colour material.
    EXPECT_EQ(0, state.colorMaterialEmission + state.colorMaterialAmbientDiffuse);
}

TEST_F(DrawPreparationGLES20, FogParametersFollowTheModeAndRange)
{
    // In linear mode z = -1 / (end - start) and w = end / (end - start), so the factor is distance
    // x z + w: for 10 to 20 at distance 15, 15 x -0.1 + 2 = 0.5. For the exponential modes x is
    // density / sqrt(ln 2) and y is density / ln 2, so density 2 gives 2.402 and 2.885.
    struct Case
    {
        FogMode mode;
        float start, end, density;
        Vector4f expected;
    };
    const Case cases[] = {
        {kFogLinear, 10, 20, 0, {0, 0, -0.1f, 2.0f}},
        {kFogLinear, 5, 5, 0, {0, 0, 0, 0}}, // no range: no division
        {kFogExp2, 10, 20, 2, {2 * 1.2011224f, 2 * 1.442695f, 0, 0}},
    };
    UseConstantColor(1, 1, 1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.mode) * 100 + int(c.start));
        GfxFogParams fog;
        fog.mode = c.mode;
        fog.start = c.start;
        fog.end = c.end;
        fog.density = c.density;
        fog.color = Vector4f(0.25f, 0.5f, 0.75f, 1.0f);
        m_Device->EnableFog(fog);
        // The vectors are written during draw preparation, so this call is needed before reading
        // them; no GL draw is.
        m_Device->BeforeDrawCall(false);
        const Vector4f& params = m_Device->GetBuiltinParamValues().vectors[117];
        EXPECT_NEAR(c.expected.x, params.x, 1e-5f);
        EXPECT_NEAR(c.expected.y, params.y, 1e-5f);
        EXPECT_NEAR(c.expected.z, params.z, 1e-5f);
        EXPECT_NEAR(c.expected.w, params.w, 1e-5f);
        // The green of the fog colour, which has to arrive in every case, the empty range
        // included.
        EXPECT_FLOAT_EQ(0.5f, m_Device->GetBuiltinParamValues().vectors[116].y);
    }
}

// ---- Pixels through generated programs ----

TEST_F(DrawPreparationGLES20, DirectionalLightBrightensTheFaceTowardsItOnly)
{
    UseDirectionalLightOnly();
    m_Device->SetLight(0, DirectionalLight(0, 0, -1)); // shining along -z, onto faces looking at +z
    m_Device->DisableLights(1);

    // Blue is neither of the two expected colours, so a draw that did not happen would show.
    ClearTo(0, 0, 1);
    DrawStrip({QuadPositions(), Uniform4(kNormal, {0, 0, 1})});
    ExpectColorNear(Pixel(4, 4), 255, 255, 255);
    // There is no clear in between: this draw has to cover the white of the first with its own
    // black.
    DrawStrip({QuadPositions(), Uniform4(kNormal, {0, 0, -1})});
    ExpectColorNear(Pixel(4, 4), 0, 0, 0);
}

TEST_F(DrawPreparationGLES20, PerDrawMatricesAreSentOnlyWhenTheyChange)
{
    UseDirectionalLightOnly();
    m_Device->SetLight(0, DirectionalLight(0, 0, -1));
    m_Device->DisableLights(1);
    // All three draws use the same streams, so a difference in the calls can come only from device
    // state.
    const std::vector<Stream> quad = {QuadPositions(), Uniform4(kNormal, {0, 0, 1})};
    ClearTo(0, 0, 1);
    DrawStrip(quad);
    {
        // The program keeps both matrices from the draw before.
        TestSupport::GLCallLog calls;
        DrawStrip(quad);
        EXPECT_EQ(calls.Count("UniformMatrix4fv") + calls.Count("UniformMatrix3fv"), 0) << calls.Describe();
    }
    Matrix4x4f world;
    world.SetTranslate(Vector3f(1, 0, 0));
    m_Device->SetWorldMatrix(world);
    ClearTo(0, 0, 1);
    {
        // A move changes the position matrix alone: the normals' matrix stays.
        TestSupport::GLCallLog calls;
        DrawStrip(quad);
        // Directional light needs no eye position, so the model-view-projection matrix is the one
        // 4x4 matrix this program has. A program with a point light or fog would need the
        // model-view matrix as well.
        EXPECT_EQ(calls.Count("UniformMatrix4fv"), 1) << calls.Describe();
        EXPECT_EQ(calls.Count("UniformMatrix3fv"), 0) << calls.Describe();
    }
    // A move by 1 is half the clip width of 2, so the quad now starts at column 4: column 1 keeps
    // the blue clear and column 6 is lit.
    ExpectColorNear(Pixel(1, 4), 0, 0, 255);
    ExpectColorNear(Pixel(6, 4), 255, 255, 255);

    // Turned half a turn about y, the face looks away from the light: the new normal matrix is sent.
    world.SetIdentity();
    // Negating x and z turns the normal (0, 0, 1) into (0, 0, -1). SetIdentity has also taken out
    // the move, so the quad covers the whole target again.
    world.Get(0, 0) = -1.0f;
    world.Get(2, 2) = -1.0f;
    m_Device->SetWorldMatrix(world);
    ClearTo(0, 0, 1);
    {
        TestSupport::GLCallLog calls;
        DrawStrip(quad);
        EXPECT_EQ(calls.Count("UniformMatrix3fv"), 1) << calls.Describe();
    }
    // Black and not the blue of the clear: the face was drawn, but unlit.
    ExpectColorNear(Pixel(4, 4), 0, 0, 0);
}

TEST_F(DrawPreparationGLES20, PointLightFallsOffWithDistance)
{
    UseDirectionalLightOnly();
    // Lit per vertex: each corner (x, y = +-1) sees the light at height d with
    // N.L = d / sqrt(2 + d^2) and attenuation 1 / (1 + q (2 + d^2)); the quad takes that value.
    const float q = 0.5f;
    // Above any 8-bit value, so the first comparison passes.
    int previous = 256;
    // The expected values are 59, 52 and 24. For d = 2 the squared distance is 6, N.L is 2 / 2.449
    // = 0.816, the attenuation 1 / (1 + 3) = 0.25, and 255 x 0.204 = 52. N.L rises with the
    // height, but the attenuation falls faster.
    for (const float d : {1.0f, 2.0f, 4.0f})
    {
        SCOPED_TRACE(d);
        m_Device->SetLight(0, PointLight(0, 0, d, q));
        // The record rounds this single point light up to four, so the three lights without a
        // source must add nothing to the sum.
        m_Device->DisableLights(1);
        ClearTo(0, 0, 1);
        DrawStrip({QuadPositions(), Uniform4(kNormal, {0, 0, 1})});
        const float distSqr = 2.0f + d * d;
        const int expected = int(std::lround(255.0f * d / std::sqrt(distSqr) / (1.0f + q * distSqr)));
        ExpectColorNear(Pixel(4, 4), expected, expected, expected);
        ExpectColorNear(Pixel(0, 7), expected, expected, expected);
        EXPECT_LT(Pixel(4, 4).r, previous);
        previous = Pixel(4, 4).r;
    }
}

TEST_F(DrawPreparationGLES20, LinearFogReachesTheFogColourAtItsEnd)
{
    struct Case
    {
        float start, end;
        int fogged; // green and blue: 255 x the fog factor at the corners' distance sqrt(2)
    };
    const float corner = std::sqrt(2.0f);
    // The corners lie 1.414 from the eye. With 5 to 10 that is before the start and the factor is
    // clamped to 1; with 0 to 1 it is past the end and clamped to 0; with 0 to 2.828 it is exactly
    // half, 127.5. The middle pixel shows the corners' factor because fog is computed per vertex
    // and interpolated.
    const Case cases[] = {{5, 10, 255}, {0, 1, 0}, {0, 2 * corner, 128}};
    UseConstantColor(1, 1, 1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.end);
        GfxFogParams fog;
        fog.mode = kFogLinear;
        fog.start = c.start;
        fog.end = c.end;
        // White fogged with red keeps red at 255, so green and blue alone show the factor.
        fog.color = Vector4f(1, 0, 0, 1);
        m_Device->EnableFog(fog);
        ClearTo(0, 0, 0);
        DrawStrip({QuadPositions()});
        ExpectColorNear(Pixel(4, 4), 255, c.fogged, c.fogged);
    }
}

TEST_F(DrawPreparationGLES20, AlphaTestKeepsOnlyTheRowsThatPass)
{
    struct Case
    {
        CompareFunction function;
        int firstDrawnRow, endDrawnRow;
    };
    // Alpha rises from 0 at the bottom to 1 at the top: row y has (y + 0.5) / 8.
    const Case cases[] = {
        {kFuncGreater, 4, 8}, {kFuncLess, 0, 4}, {kFuncNever, 0, 0}, {kFuncAlways, 0, 8}, {kFuncDisabled, 0, 8}};
    m_Device->SetHasVertexColor(true);
    const Stream gradient{kColor, 4, {1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.function));
        GfxBlendState desc;
        desc.alphaTest = c.function;
        m_Device->SetBlendState(m_Device->CreateBlendState(desc), 0.5f);
        ClearTo(0, 0, 0);
        DrawStrip({QuadPositions(), gradient});
        for (int y = 0; y < kSize; ++y)
        {
            const bool drawn = y >= c.firstDrawnRow && y < c.endDrawnRow;
            // The colour is white at any alpha, so each drawn row has green at 255, even row 0
            // with its alpha of 0.0625.
            EXPECT_EQ(drawn ? 255 : 0, Pixel(3, y).g) << "row " << y;
        }
    }
}

TEST_F(DrawPreparationGLES20, TwoCombinerStagesModulateThenAdd)
{
    // Textures of one texel: any coordinate reads the same value, so the pixel depends on the
    // combiners alone.
    const TextureID first = MakeTexture(1, 1, {128, 255, 64, 255});
    const TextureID second = MakeTexture(1, 1, {64, 0, 128, 255});
    Quenbrill::PropertySheet sheet;
    sheet.SetTexture(FastPropertyName("_First"), first, kTexDim2D);
    sheet.SetTexture(FastPropertyName("_Second"), second, kTexDim2D);
    TextureStage stages[2];
    stages[0].textureName = FastPropertyName("_First");
    stages[0].colorCombiner = W::Make(kCombinerModulate, kCombinerSourceTexture, kCombinerOperandColor,
                                      kCombinerSourcePrimaryColor, kCombinerOperandColor);
    // Previous is the result of stage 0, here (128, 127.5, 64), to which this stage adds its
    // texture.
    stages[1].textureName = FastPropertyName("_Second");
    stages[1].colorCombiner = W::Make(kCombinerAdd, kCombinerSourceTexture, kCombinerOperandColor,
                                      kCombinerSourcePrevious, kCombinerOperandColor);
    TextureCombinersHandle* handle = m_Device->CreateTextureCombiners(2, stages, &sheet, false, false);
    ASSERT_NE(nullptr, handle);
    m_Device->SetTextureCombiners(handle, &sheet);
    UseConstantColor(1.0f, 0.5f, 1.0f);

    ClearTo(0, 0, 0);
    DrawStrip({QuadPositions(), Uniform4(kTexCoord0, {0.5f, 0.5f}), Uniform4(kTexCoord1, {0.5f, 0.5f})});
    // (128, 255, 64) x (1, 0.5, 1) + (64, 0, 128)
    ExpectColorNear(Pixel(4, 4), 192, 128, 192);
    m_Device->DeleteTextureCombiners(handle);
}

TEST_F(DrawPreparationGLES20, SphereMapTurnsEyeNormalsIntoCoordinatesWhateverTheWorldScale)
{
    // Texels bottom left red, bottom right green, top left blue, top right white.
    const TextureID texture =
        MakeTexture(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    Quenbrill::PropertySheet sheet;
    sheet.SetTexture(FastPropertyName("_Reflection"), texture, kTexDim2D).SetTexGen(kTexGenSphereMap);
    TextureStage stage;
    stage.textureName = FastPropertyName("_Reflection");
    TextureCombinersHandle* handle = m_Device->CreateTextureCombiners(1, &stage, &sheet, false, false);
    m_Device->SetTextureCombiners(handle, &sheet);
    UseConstantColor(1, 1, 1);
    Matrix4x4f world;
    world.SetScale(Vector3f(2, 2, 2));
    m_Device->SetWorldMatrix(world);

    // The vertex buffer feeds the normal into the coordinate: (0.5 n.x + 0.5, 0.5 n.y + 0.5).
    ClearTo(0, 0, 0);
    // The normal (0.6, -0.6) becomes the coordinate (0.8, 0.2), the bottom right texel; its
    // negation below gives (0.2, 0.8), the top left one. The z of 0.53 brings the vector to unit
    // length.
    DrawStrip({QuadPositions(), Uniform4(kTexCoord0, {0.6f, -0.6f, 0.53f})});
    ExpectColorNear(Pixel(4, 4), 0, 255, 0);
    DrawStrip({QuadPositions(), Uniform4(kTexCoord0, {-0.6f, 0.6f, 0.53f})});
    ExpectColorNear(Pixel(4, 4), 0, 0, 255);
    m_Device->DeleteTextureCombiners(handle);
}

// ---- GLSL programs ----

constexpr const char* kTintProgram = "#ifdef VERTEX\n"
                                     "attribute vec4 _glesVertex;\n"
                                     "uniform mat4 glstate_matrix_mvp;\n"
                                     "uniform mat4 u_Matrix;\n"
                                     "void main() { gl_Position = glstate_matrix_mvp * (u_Matrix * _glesVertex); }\n"
                                     "#endif\n"
                                     "#ifdef FRAGMENT\n"
                                     "uniform lowp vec4 u_Tint;\n"
                                     "void main() { gl_FragColor = u_Tint; }\n"
                                     "#endif\n";

// Values for kTintProgram: green, u_Matrix identity.
Quenbrill::PropertySheet GreenUntransformed()
{
    // Both uniforms of kTintProgram need a value. GL starts uniforms at zero, and a zero u_Matrix
    // would collapse all four corners into one point.
    Quenbrill::PropertySheet sheet;
    sheet.SetVector(FastPropertyName("u_Tint"), 0, 1, 0, 1);
    Matrix4x4f identity;
    identity.SetIdentity();
    sheet.SetArray(FastPropertyName("u_Matrix"), 16, identity.m_Data);
    return sheet;
}

TEST_F(DrawPreparationGLES20, GlslProgramDrawsWithItsPropertiesAndTheWorldMatrix)
{
    SubProgram program;
    program.SetGpuProgram(new GlslGpuProgramGLES20(kTintProgram, &program));
    ASSERT_TRUE(program.GetGpuProgram()->IsSupported());
    const Quenbrill::PropertySheet sheet = GreenUntransformed();
    UseProgram(program, &sheet);
    Matrix4x4f world;
    world.SetTranslate(Vector3f(1, 0, 0));
    m_Device->SetWorldMatrix(world);

    ClearTo(0, 0, 1);
    DrawStrip({QuadPositions()});
    // The move by 1 leaves columns 0 to 3 with the blue clear, whose green is 0, and puts the
    // green quad on columns 4 to 7.
    for (int x = 0; x < kSize; ++x)
        EXPECT_EQ(x < kSize / 2 ? 0 : 255, Pixel(x, 3).g) << "column " << x;
}

TEST_F(DrawPreparationGLES20, RendererPropertiesOverrideMatchingParametersForOneDraw)
{
    SubProgram program;
    program.SetGpuProgram(new GlslGpuProgramGLES20(kTintProgram, &program));
    ASSERT_TRUE(program.GetGpuProgram()->IsSupported());
    const GLuint glProgram = GLuint(static_cast<GlslGpuProgramGLES20*>(program.GetGpuProgram())->GetGLProgram(0));
    const Quenbrill::PropertySheet sheet = GreenUntransformed();
    UseProgram(program, &sheet);

    Matrix4x4f shift;
    shift.SetTranslate(Vector3f(-1, 0, 0));
    const float red[4] = {1, 0, 0, 1};
    CustomPropertyList list;
    list.AddMatrix(FastPropertyName("u_Tint").index, shift.m_Data); // a vector parameter: not sent
    list.AddVector(FastPropertyName("u_Tint").index, red);
    list.AddMatrix(FastPropertyName("u_Matrix").index, shift.m_Data);
    // The program has no such uniform; the entry must be passed over without disturbing the
    // others.
    list.AddFloat(FastPropertyName("u_Absent").index, 3.0f);
    m_Device->SetRendererProperties(&list);
    list.Clear(); // the device keeps its own copy

    ClearTo(0, 0, 1);
    const GLint tintLocation = GetGLES().GetUniformLocation(glProgram, "u_Tint");
    {
        TestSupport::GLCallLog log;
        DrawStrip({QuadPositions()});
        // A parameter has to match in kind as well as in name: sending a 4x4 matrix to the
        // location of a vec4 is a GL error.
        EXPECT_FALSE(log.Has("UniformMatrix4fv", {double(tintLocation), 1, GL_FALSE, 0})) << log.Describe();
    }
    EXPECT_EQ(255, Pixel(1, 3).r);
    EXPECT_EQ(0, Pixel(6, 3).r); // shifted left by half the target
    ExpectMatrixNear(shift, UniformMatrix(glProgram, "u_Matrix"), "u_Matrix");
    // The first draw used up the list, which is what limits the override to one draw.
    EXPECT_TRUE(m_Device->GetState().rendererProperties.empty());

    // Both uniforms have to be sent again here, since the program still holds the red tint and the
    // shift from the draw before.
    DrawStrip({QuadPositions()});
    EXPECT_EQ(255, Pixel(6, 3).g); // the sheet's values again
}

TEST_F(DrawPreparationGLES20, InverseMatricesUseTheInverseScaleUnderNormalizationModeOne)
{
    // Every matrix takes part in gl_Position because a GLSL compiler may drop a uniform that has
    // no effect, and it would then have no location to read. The test checks the uniforms, not the
    // picture.
    const std::string text = "#ifdef VERTEX\n"
                             "attribute vec4 _glesVertex;\n"
                             "uniform mat4 glstate_matrix_invtrans_modelview0;\n"
                             "uniform mat4 _World2Object;\n"
                             "uniform mat4 _Object2World;\n"
                             "uniform mat4 glstate_matrix_transpose_modelview0;\n"
                             "uniform mat3 _glesNormalMatrix;\n"
                             "void main() {\n"
                             "  gl_Position = glstate_matrix_invtrans_modelview0 * _World2Object * _Object2World *\n"
                             "    glstate_matrix_transpose_modelview0 * vec4(_glesNormalMatrix * _glesVertex.xyz, 1.0);\n"
                             "}\n"
                             "#endif\n"
                             "#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(1.0); }\n#endif\n";
    SubProgram program;
    program.SetGpuProgram(new GlslGpuProgramGLES20(text, &program));
    ASSERT_TRUE(program.GetGpuProgram()->IsSupported());
    const GLuint glProgram = GLuint(static_cast<GlslGpuProgramGLES20*>(program.GetGpuProgram())->GetGLProgram(0));
    UseProgram(program, nullptr);

    // World: uniform scale 2, then a move; the view moves too.
    Matrix4x4f view, world, scale;
    view.SetTranslate(Vector3f(0, 0, -5));
    m_Device->SetViewMatrix(view);
    world.SetTranslate(Vector3f(1, 2, 3));
    scale.SetScale(Vector3f(2, 2, 2));
    // The scale is applied to a vertex first and the move after it, so a point p lands at 2p + (1,
    // 2, 3).
    world *= scale;
    m_Device->SetWorldMatrix(world);
    m_Device->SetNormalizationMode(1, false);
    m_Device->SetInverseScale(0.5f);
    DrawStrip({QuadPositions()});

    // With the scale taken out, both inverses are plain moves back.
    Matrix4x4f worldToObject, invTrans;
    worldToObject.SetTranslate(Vector3f(-1, -2, -3));
    // Without its scale the model-view matrix moves by (1, 2, 3 - 5) = (1, 2, -2), so its inverse
    // moves by (-1, -2, 2). The uniform holds the transpose of that.
    invTrans.SetTranslate(Vector3f(-1, -2, 2));
    invTrans.Transpose();
    ExpectMatrixNear(worldToObject, UniformMatrix(glProgram, "_World2Object"), "_World2Object");
    ExpectMatrixNear(invTrans, UniformMatrix(glProgram, "glstate_matrix_invtrans_modelview0"), "invtrans");
    // The forward matrix keeps its scale of 2; mode 1 changes the inverses and the normal matrix.
    ExpectMatrixNear(world, UniformMatrix(glProgram, "_Object2World"), "_Object2World");
    float normal[9] = {};
    GetGLES().GetUniformfv(glProgram, GetGLES().GetUniformLocation(glProgram, "_glesNormalMatrix"), normal);
    // The scale of 2 times the inverse scale of 0.5 gives 1, so normals keep their length.
    const float identity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(identity3[i], normal[i], 1e-5f) << "normal matrix element " << i;

    // Other modes invert the scale as it is.
    m_Device->SetNormalizationMode(2, false);
    DrawStrip({QuadPositions()});
    Matrix4x4f inverse;
    // The full inverse of 2p + (1, 2, 3) has 0.5 on its diagonal and moves by (-0.5, -1, -1.5).
    Matrix4x4f::InvertAffine(world, inverse);
    ExpectMatrixNear(inverse, UniformMatrix(glProgram, "_World2Object"), "_World2Object, mode 2");
    EXPECT_NEAR(2.0f, UniformMatrix(glProgram, "_Object2World")[0], 1e-5f);
}
} // namespace
} // namespace Tarne

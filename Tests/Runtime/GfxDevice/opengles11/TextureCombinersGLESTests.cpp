/*
 * Tests fixed-function texturing: combiner words, the handles built from stage lists, texture
 * binding, texture-coordinate generation and a two-stage draw. The thread through them is
 * TextureUnitStateGLES, the record of what was last sent to one texture unit.
 * ApplyTextureCombinerGLES compares new words with that record and sends the difference, and
 * SetTexture likewise sends nothing for a texture already bound. A direct GL call leaves the
 * record out of date, so SolidTexture invalidates the device afterwards.
 */
#include "Runtime/GfxDevice/TextureCombinersHandle.h"
#include "Runtime/GfxDevice/opengles11/TextureCombinersGLES.h"
#include "Runtime/Shaders/TextureStage.h"
#include "Runtime/Utilities/GPUAllocation.h"
#include "Tests/Runtime/GfxDevice/opengles11/DeviceGLESTest.h"
#include "Tests/Support/GLCallLog.h"
#include "Tests/Support/LogCapture.h"

#include <GLES/glext.h>

namespace Tarne
{
namespace
{
using TestSupport::GLCallLog;

class TextureCombinersGLES : public DeviceGLESTest
{
protected:
    // A 1 x 1 GL texture of one colour under a name the device binds as a texture ID.
    TextureID SolidTexture(GLuint name, const unsigned char (&rgba)[4])
    {
        // Works on GL directly and then makes the device forget its state, so colours, textures
        // and combiners have to be set after the last call. The GL name itself serves as the
        // texture ID.
        const GLESFunctions& gl = GetGLES();
        gl.ActiveTexture(GL_TEXTURE0);
        gl.BindTexture(GL_TEXTURE_2D, name);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl.BindTexture(GL_TEXTURE_2D, 0);
        m_Device->InvalidateState(); // GL was touched directly
        m_Device->SetViewport(0, 0, kSize, kSize);
        return TextureID(static_cast<int32_t>(name));
    }

    // The device's own record of the unit, not a query to GL.
    const TextureUnitStateGLES& Unit(int i) const { return m_Device->GetState().textures[i]; }
};

constexpr TextureCombinerWord kModulateTexturePrevious =
    TextureCombinerWord::Make(kCombinerModulate, kCombinerSourceTexture, kCombinerOperandColor,
                              kCombinerSourcePrevious, kCombinerOperandColor);

TEST_F(TextureCombinersGLES, EachWordIsSentOnlyWhenItChanged)
{
    // A record of the test's own, in its initial state, so that the first call finds nothing
    // already sent.
    TextureUnitStateGLES unit;
    const TextureCombinerWord alphaA = TextureCombinerWord::Make(kCombinerReplace, kCombinerSourceTexture,
                                                                 kCombinerOperandAlpha);
    const TextureCombinerWord alphaB = TextureCombinerWord::Make(kCombinerReplace, kCombinerSourcePrimaryColor,
                                                                 kCombinerOperandOneMinusAlpha);
    GLCallLog log;
    ApplyTextureCombinerGLES(unit, kModulateTexturePrevious, alphaA);
    EXPECT_TRUE(log.Has("TexEnvi", {GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE}));
    EXPECT_TRUE(log.Has("TexEnvi", {GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE}));
    EXPECT_TRUE(log.Has("TexEnvi", {GL_TEXTURE_ENV, GL_SRC0_RGB, GL_TEXTURE}));
    EXPECT_TRUE(log.Has("TexEnvi", {GL_TEXTURE_ENV, GL_SRC1_RGB, GL_PREVIOUS}));
    EXPECT_TRUE(log.Has("TexEnvi", {GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA}));

    log.Clear();
    ApplyTextureCombinerGLES(unit, kModulateTexturePrevious, alphaA);
    EXPECT_EQ(0, log.Count());

    ApplyTextureCombinerGLES(unit, kModulateTexturePrevious, alphaB);
    EXPECT_FALSE(log.Has("TexEnvi", {GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE}));
    // The alpha word is sent whole: replace reads one source, yet both sources and both operands
    // go out. The unchanged colour word adds no call.
    EXPECT_EQ(0, log.Count("TexEnvi") - 5) << log.Describe(); // combine, two sources, two operands
    EXPECT_TRUE(log.Has("TexEnvi", {GL_TEXTURE_ENV, GL_SRC0_ALPHA, GL_PRIMARY_COLOR}));
    EXPECT_TRUE(log.Has("TexEnvi", {GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
}

TEST_F(TextureCombinersGLES, DotThreeColourAlphaOnlyRecordsTheAlphaWord)
{
    TextureUnitStateGLES unit;
    const TextureCombinerWord dot3 = TextureCombinerWord::Make(
        kCombinerDot3ColorAlpha, kCombinerSourceTexture, kCombinerOperandColor, kCombinerSourcePrimaryColor,
        kCombinerOperandColor, 2);
    const TextureCombinerWord alphaA = TextureCombinerWord::Make(kCombinerReplace, kCombinerSourceTexture,
                                                                 kCombinerOperandAlpha);
    GLCallLog log;
    // GL_DOT3_RGBA writes its result to alpha as well, so GL has no use for the alpha word; it is
    // still stored in the record.
    ApplyTextureCombinerGLES(unit, dot3, alphaA);
    EXPECT_TRUE(log.Has("TexEnvi", {GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_DOT3_RGBA}));
    EXPECT_TRUE(log.Has("TexEnvf", {GL_TEXTURE_ENV, GL_RGB_SCALE, 2.0}));
    // One float call only: the colour scale of 2, with no alpha scale beside it.
    EXPECT_EQ(0, log.Count("TexEnvf") - 1) << log.Describe();
    EXPECT_TRUE(unit.alpha == alphaA);

    log.Clear();
    // With the same dot3 colour word a changed alpha word is sent, since it differs from the
    // recorded alphaA.
    ApplyTextureCombinerGLES(unit, dot3, TextureCombinerWord::Make(kCombinerAdd, kCombinerSourceTexture,
                                                                   kCombinerOperandAlpha));
    EXPECT_TRUE(log.Has("TexEnvi", {GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_ADD})) << log.Describe();
}

TEST_F(TextureCombinersGLES, UnsupportedStageListsGiveNoHandle)
{
    TextureStage stages[2];
    GetDeviceCaps().maxTexUnits = 1;
    // Two stages do not fit one texture unit, so the whole list is refused rather than cut short.
    EXPECT_EQ(nullptr, m_Device->CreateTextureCombiners(2, stages, nullptr, false, false));
    TextureCombinersHandle* one = m_Device->CreateTextureCombiners(1, stages, nullptr, false, false);
    ASSERT_NE(nullptr, one);
    EXPECT_EQ(1, one->count);
    m_Device->DeleteTextureCombiners(one);
    EXPECT_EQ(nullptr, one);

    GetDeviceCaps().maxTexUnits = 2;
    // ES 1.1 can interpolate between three arguments but has no multiply-add. The two words differ
    // in nothing but the operation, so the null handle comes from that alone.
    stages[1].colorCombiner = TextureCombinerWord::MakeThreeArg(
        kCombinerThreeArgMultiplyAdd, kCombinerSourceTexture, kCombinerOperandColor, kCombinerSourcePrevious,
        kCombinerOperandColor, kCombinerSourceConstant, kCombinerOperandAlpha);
    EXPECT_EQ(nullptr, m_Device->CreateTextureCombiners(2, stages, nullptr, false, false));
    stages[1].colorCombiner = TextureCombinerWord::MakeThreeArg(
        kCombinerThreeArgInterpolate, kCombinerSourceTexture, kCombinerOperandColor, kCombinerSourcePrevious,
        kCombinerOperandColor, kCombinerSourceConstant, kCombinerOperandAlpha);
    TextureCombinersHandle* two = m_Device->CreateTextureCombiners(2, stages, nullptr, false, false);
    EXPECT_NE(nullptr, two);
    m_Device->DeleteTextureCombiners(two);
}

TEST_F(TextureCombinersGLES, BindingTheBoundTextureAgainKeepsItsBias)
{
    GetDeviceCaps().hasMipLevelBias = true;
    const TextureID texture(40);
    m_Device->SetTexture(kShaderFragment, 0, 0, texture, kTexDim2D, 0.5f);
    EXPECT_FLOAT_EQ(0.5f, Unit(0).bias);
    GLCallLog log;
    // The bias is taken over only when the texture changes: 2.0 arrives with the texture already
    // bound, so no call is made and 0.5 stays.
    m_Device->SetTexture(kShaderFragment, 0, 0, texture, kTexDim2D, 2.0f);
    EXPECT_EQ(0, log.Count()) << log.Describe();
    EXPECT_FLOAT_EQ(0.5f, Unit(0).bias);

    RegisterGPUAllocation(40, 64, 0);
    m_Device->DeleteTexture(texture); // the unit forgets the deleted name, the memory goes
    EXPECT_EQ(0u, GetRegisteredGPUAllocationSize(40));
    // -1 marks a unit with no texture. GL may hand out a deleted name again, and a remembered 40
    // would make the device skip binding the new texture.
    EXPECT_EQ(-1, Unit(0).texture);
    EXPECT_FALSE(Unit(0).enabled);
}

TEST_F(TextureCombinersGLES, TexGenModesLoadTheirTextureMatrices)
{
    const TextureID texture(41);
    m_Device->SetTexture(kShaderFragment, 0, 0, texture, kTexDim2D, 0.0f);
    // Sphere mapping works from normals, so the device reports the need for normals and none for
    // positions.
    m_Device->SetTextureTransform(0, kTexDim2D, kTexGenSphereMap, true, IdentityMatrixGLES());
    EXPECT_TRUE(m_Device->TexGenNeedsNormal(0));
    EXPECT_TRUE(m_Device->AnyTexGenNeedsNormal());
    EXPECT_FALSE(m_Device->AnyTexGenNeedsPosition());

    m_Device->SetViewMatrix(IdentityMatrixGLES());
    Matrix4x4f world;
    world.SetScale(Vector3f(2, 2, 2));
    world[12] = 5.0f; // translation plays no part for normals
    m_Device->SetWorldMatrix(world);
    // The texture matrix depends on the world matrix set after SetTextureTransform, so it can be
    // final only by this call, just before drawing.
    m_Device->BeforeDrawCall(false);
    GLfloat matrix[16];
    GetGLES().GetFloatv(GL_TEXTURE_MATRIX, matrix);
    EXPECT_FLOAT_EQ(0.5f, matrix[0]); // s = 0.5 / 2 = 0.25, times the axis length 2
    EXPECT_FLOAT_EQ(0.0f, matrix[10]);
    // The offset moves normals from -1..1 to 0..1. Had the translation counted, this would be 0.25
    // x 5 + 0.5 = 1.75.
    EXPECT_FLOAT_EQ(0.5f, matrix[12]);
    EXPECT_FLOAT_EQ(0.5f, matrix[13]);

    // Back to no texgen: identity is loaded once, then not again.
    m_Device->SetTextureTransform(0, kTexDim2D, kTexGenDisabled, true, IdentityMatrixGLES());
    EXPECT_FALSE(m_Device->AnyTexGenNeedsNormal());
    m_Device->BeforeDrawCall(false);
    GetGLES().GetFloatv(GL_TEXTURE_MATRIX, matrix);
    EXPECT_FLOAT_EQ(1.0f, matrix[0]);
    EXPECT_FLOAT_EQ(0.0f, matrix[12]);
    GLCallLog log;
    m_Device->BeforeDrawCall(false);
    EXPECT_EQ(0, log.Count("LoadMatrixf")) << log.Describe();
    GLint mode = 0;
    GetGLES().GetIntegerv(GL_MATRIX_MODE, &mode);
    // Loading a texture matrix switches the matrix mode, and it must be back at modelview
    // afterwards for later modelview loads.
    EXPECT_EQ(GL_MODELVIEW, mode);
}

TEST_F(TextureCombinersGLES, TwoStagesComputeTheirColour)
{
    const TextureID first = SolidTexture(50, {255, 128, 0, 255});
    const TextureID second = SolidTexture(51, {0, 64, 255, 255});
    ASSERT_GE(GetDeviceCaps().maxTexUnits, 2);
    m_Device->SetColor(ColorRGBAf(0.5f, 1.0f, 1.0f, 1.0f));
    // Stage 0: texture x primary colour x 2; stage 1: previous + texture.
    m_Device->SetTexture(kShaderFragment, 0, 0, first, kTexDim2D, 0.0f);
    // TexEnv calls act on GL's active unit and no unit number is passed, so the SetTexture for the
    // same unit has to come directly before. The device's own record is passed, with its const
    // cast away, to keep it in step with GL.
    ApplyTextureCombinerGLES(const_cast<TextureUnitStateGLES&>(Unit(0)),
                             TextureCombinerWord::Make(kCombinerModulate, kCombinerSourceTexture,
                                                       kCombinerOperandColor, kCombinerSourcePrimaryColor,
                                                       kCombinerOperandColor, 2),
                             TextureStage::kDefaultAlphaCombiner);
    m_Device->SetTexture(kShaderFragment, 1, 1, second, kTexDim2D, 0.0f);
    ApplyTextureCombinerGLES(const_cast<TextureUnitStateGLES&>(Unit(1)),
                             TextureCombinerWord::Make(kCombinerAdd, kCombinerSourcePrevious, kCombinerOperandColor,
                                                       kCombinerSourceTexture, kCombinerOperandColor),
                             TextureStage::kDefaultAlphaCombiner);
    ClearTo(0, 0, 0);
    DrawQuad();
    const auto pixel = Center();
    EXPECT_NEAR(255, pixel.r, 2); // 1 x 0.5 x 2
    EXPECT_NEAR(255, pixel.g, 2); // 0.5 x 1 x 2 + 0.25, clamped
    EXPECT_NEAR(255, pixel.b, 2); // 0 + 1
    // Only the primary colour changes; both textures and both combiners carry over from the first
    // quad.
    m_Device->SetColor(ColorRGBAf(0.25f, 0.25f, 0.0f, 1.0f));
    DrawQuad();
    const auto dimmer = Center();
    EXPECT_NEAR(128, dimmer.r, 3); // 1 x 0.25 x 2
    EXPECT_NEAR(128, dimmer.g, 3); // 0.5 x 0.25 x 2 + 0.25
    EXPECT_NEAR(255, dimmer.b, 2);

    // Combiners with no stage switch both units off.
    TextureCombinersHandle* none = m_Device->CreateTextureCombiners(0, nullptr, nullptr, false, false);
    m_Device->SetTextureCombiners(none, nullptr);
    EXPECT_FALSE(Unit(0).enabled);
    EXPECT_FALSE(Unit(1).enabled);
    EXPECT_EQ(0, m_Device->GetState().activeTextureUnit);
    DrawQuad();
    // 0.25 x 255 is about 64, so no texture takes part any more.
    EXPECT_NEAR(64, Center().r, 2); // the primary colour alone
    m_Device->DeleteTextureCombiners(none);
}

TEST_F(TextureCombinersGLES, CubeAndVolumeUploadsAreRefused)
{
    // The data pointers are null, so both calls have to refuse before reading a single texel.
    TestSupport::LogCapture log;
    m_Device->UploadTextureCube(TextureID(60), nullptr, 0, 0, 4, kTexFormatRGBA32, 1, 0, kTexColorSpaceLinear);
    m_Device->UploadTexture3D(TextureID(61), nullptr, 0, 4, 4, 4, kTexFormatRGBA32, 1, 0);
    EXPECT_TRUE(log.Contains("Cube textures are not supported by OpenGLES!"));
    EXPECT_TRUE(log.Contains("3D textures are not supported by OpenGLES!"));
}
} // namespace
} // namespace Tarne

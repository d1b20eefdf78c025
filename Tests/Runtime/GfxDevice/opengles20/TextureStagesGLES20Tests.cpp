/*
 * Runs the device's texture unit, texgen and fixed-function combiner calls against a live GL
 * context. The tests compare two views of the result: the state the device caches per unit, read
 * through GetState, and what GL reports back. That cache decides which GL calls are skipped, how
 * many units count as active and which texgen bits are set, so a later call depends on the binds
 * before it. A GLSL program set through SetShaders hides the texgen modes, and setting combiners
 * drops it again.
 */
#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/TextureCombinersHandle.h"
#include "Runtime/GfxDevice/opengles20/GlslGpuProgramGLES20.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/SubProgram.h"
#include "Runtime/Shaders/TextureStage.h"
#include "Tests/Runtime/GfxDevice/opengles20/DrawTestGLES20.h"
#include "Tests/Support/GLCallLog.h"

#include <gtest/gtest.h>

#include <array>

namespace Tarne
{
namespace
{
using W = TextureCombinerWord;

// Both stages share one source text, and the VERTEX and FRAGMENT macros select the part to
// compile. It reads only the position and no texture, so any texgen need seen with it set would
// have to come from the device's unit state.
constexpr const char* kPassThroughProgram = "#ifdef VERTEX\n"
                                            "attribute vec4 _glesVertex;\n"
                                            "void main() { gl_Position = _glesVertex; }\n"
                                            "#endif\n"
                                            "#ifdef FRAGMENT\n"
                                            "void main() { gl_FragColor = vec4(1.0); }\n"
                                            "#endif\n";

class TextureStagesGLES20 : public DrawTestGLES20
{
protected:
    // Makes `program` the draw's GLSL program through SetShaders.
    void UseProgram(SubProgram& program)
    {
        // Only slot 1 is filled; the null slots leave the other shader types without a program.
        SubProgram* programs[kShaderTypeCount] = {nullptr, &program, nullptr};
        m_Device->SetShaders(programs, nullptr);
    }

    static GLint TexParameter(GLenum name)
    {
        // GL answers for the 2D texture bound on the active unit, so the result describes the
        // intended texture only while that texture is bound there.
        GLint value = 0;
        GetGLES().GetTexParameteriv(GL_TEXTURE_2D, name, &value);
        return value;
    }
};

TEST_F(TextureStagesGLES20, BindingAHigherUnitRaisesTheActiveCountAndRebindingSendsNothing)
{
    const TextureID texture = MakeTexture(1, 1, {255, 255, 255, 255});
    // MakeTexture leaves its texture on unit 0, so one unit already counts as active before the
    // first SetTexture.
    EXPECT_EQ(1, m_Device->GetState().activeTextureUnits);

    m_Device->SetTexture(kShaderFragment, 3, 3, texture, kTexDim2D, 0.0f);
    // The count is the highest unit in use plus one: unit 3 gives 4, although nothing was bound to
    // units 1 and 2.
    EXPECT_EQ(4, m_Device->GetState().activeTextureUnits);
    EXPECT_EQ(GL_TEXTURE0 + 3, GetInt(GL_ACTIVE_TEXTURE));
    EXPECT_EQ(GLint(texture.id), GetInt(GL_TEXTURE_BINDING_2D));
    EXPECT_EQ(kTexGenDisabled, m_Device->GetState().textures[3].texGen);

    // The log starts after the first bind, so it counts only what the repeated and the refused
    // binds send.
    TestSupport::GLCallLog log;
    m_Device->SetTexture(kShaderFragment, 3, 3, texture, kTexDim2D, 0.0f);
    m_Device->SetTexture(kShaderFragment, 8, 8, texture, kTexDim2D, 0.0f); // no such unit
    m_Device->SetTexture(kShaderFragment, -1, 0, texture, kTexDim2D, 0.0f);
    EXPECT_EQ(0, log.Count()) << log.Describe();
    EXPECT_EQ(4, m_Device->GetState().activeTextureUnits);
}

TEST_F(TextureStagesGLES20, TextureParamsChooseFiltersByMipmapsAndWrapMode)
{
    struct Case
    {
        TextureFilterMode filter;
        bool mipmaps;
        GLint mag, min;
    };
    // The minification filter may name mipmaps only when the texture has them. GL treats a texture
    // with a mipmap filter and an incomplete chain as incomplete and does not sample its image, so
    // trilinear without mipmaps falls back to GL_LINEAR. The magnification filter has no mipmap
    // variants and follows the filter mode alone.
    const Case cases[] = {
        {kTexFilterTrilinear, false, GL_LINEAR, GL_LINEAR},
        {kTexFilterTrilinear, true, GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR},
        {kTexFilterBilinear, true, GL_LINEAR, GL_LINEAR_MIPMAP_NEAREST},
        {kTexFilterNearest, true, GL_NEAREST, GL_NEAREST_MIPMAP_NEAREST},
        {kTexFilterNearest, false, GL_NEAREST, GL_NEAREST},
    };
    const TextureID texture = MakeTexture(1, 1, {0, 0, 0, 255});
    for (const Case& c : cases)
    {
        // Gives each case its own number in a failure message: the filter's value times ten, plus
        // one when mipmaps are on.
        SCOPED_TRACE(int(c.filter) * 10 + c.mipmaps);
        m_Device->SetTextureParams(texture, kTexDim2D, c.filter, kTexWrapRepeat, 1, c.mipmaps);
        EXPECT_EQ(c.mag, TexParameter(GL_TEXTURE_MAG_FILTER));
        EXPECT_EQ(c.min, TexParameter(GL_TEXTURE_MIN_FILTER));
        EXPECT_EQ(GL_REPEAT, TexParameter(GL_TEXTURE_WRAP_S));
    }
    m_Device->SetTextureParams(texture, kTexDim2D, kTexFilterBilinear, kTexWrapClamp, 1, false);
    EXPECT_EQ(GL_CLAMP_TO_EDGE, TexParameter(GL_TEXTURE_WRAP_S));
    EXPECT_EQ(GL_CLAMP_TO_EDGE, TexParameter(GL_TEXTURE_WRAP_T));
}

TEST_F(TextureStagesGLES20, TexGenQueriesFollowTheModeUntilAGpuProgramIsSet)
{
    const TextureID texture = MakeTexture(1, 1, {0, 0, 0, 255});
    // Binding unit 1 makes two units active, which puts unit 2 just outside the range for the
    // query further down.
    m_Device->SetTexture(kShaderFragment, 1, 1, texture, kTexDim2D, 0.0f);
    Matrix4x4f identity;
    identity.SetIdentity();
    // One unit needs normals and the other positions, so a query that mixed up the units or the
    // two masks would give a wrong answer.
    m_Device->SetTextureTransform(1, kTexDim2D, kTexGenCubeNormal, true, identity);
    m_Device->SetTextureTransform(0, kTexDim2D, kTexGenEyeLinear, true, identity);
    EXPECT_TRUE(m_Device->TexGenNeedsNormal(1));
    EXPECT_FALSE(m_Device->TexGenNeedsPosition(1));
    EXPECT_TRUE(m_Device->TexGenNeedsPosition(0));
    EXPECT_TRUE(m_Device->AnyTexGenNeedsNormal());
    EXPECT_TRUE(m_Device->AnyTexGenNeedsPosition());
    EXPECT_FALSE(m_Device->TexGenNeedsNormal(2)); // beyond the active units

    SubProgram program;
    program.SetGpuProgram(new GlslGpuProgramGLES20(kPassThroughProgram, &program));
    // Without a usable program the false answers below would prove nothing, so the test stops
    // here.
    ASSERT_TRUE(program.GetGpuProgram()->IsSupported());
    UseProgram(program);
    EXPECT_TRUE(m_Device->IsShaderActive());
    // The texgen modes are still set on both units; the queries answer false because a GPU program
    // is active.
    EXPECT_FALSE(m_Device->TexGenNeedsNormal(1));
    EXPECT_FALSE(m_Device->AnyTexGenNeedsNormal());
    EXPECT_FALSE(m_Device->AnyTexGenNeedsPosition());

    // A plain transform clears the unit's bits again.
    m_Device->SetShaders(std::array<SubProgram*, kShaderTypeCount>{}.data(), nullptr);
    // With the program gone the modes count again, so unit 1 has to be disabled explicitly. Unit 0
    // still has eye-linear texgen, which is why only the normal query is checked afterwards.
    m_Device->SetTextureTransform(1, kTexDim2D, kTexGenDisabled, true, identity);
    EXPECT_FALSE(m_Device->AnyTexGenNeedsNormal());
}

TEST_F(TextureStagesGLES20, CombinersNeedAVertexAttributePerStageBeyondThree)
{
    GetDeviceCaps().maxVertexAttribs = 8;
    // Five real stages, so the refusal of a count of 5 comes from the attribute limit of 8 and not
    // from a short array.
    const TextureStage stages[5];
    TextureCombinersHandle* fits = m_Device->CreateTextureCombiners(4, stages, nullptr, false, false);
    ASSERT_NE(nullptr, fits);
    EXPECT_EQ(4, fits->count);
    // The handle keeps the caller's pointer and makes no copy, so the stage array must outlive the
    // handle.
    EXPECT_EQ(stages, fits->stages);
    EXPECT_EQ(nullptr, m_Device->CreateTextureCombiners(5, stages, nullptr, true, true));
    EXPECT_EQ(nullptr, m_Device->CreateTextureCombiners(-1, stages, nullptr, false, false));
    m_Device->DeleteTextureCombiners(fits);
    // Deletion also resets the caller's pointer to null.
    EXPECT_EQ(nullptr, fits);
}

TEST_F(TextureStagesGLES20, SettingCombinersBindsStagesAndReturnsToFixedFunctionOnUnitZero)
{
    const TextureID first = MakeTexture(1, 1, {255, 0, 0, 255});
    const TextureID second = MakeTexture(1, 1, {0, 255, 0, 255});
    Quenbrill::PropertySheet sheet;
    sheet.SetTexture(FastPropertyName("_First"), first, kTexDim2D);
    // The texgen mode travels with the sheet's texture property, and the stage that names this
    // property takes it over.
    sheet.SetTexture(FastPropertyName("_Second"), second, kTexDim2D).SetTexGen(kTexGenSphereMap);
    sheet.SetVector(FastPropertyName("_Tint"), 0.25f, 0.5f, 0.75f, 1.0f);

    TextureStage stages[2];
    stages[0].textureName = FastPropertyName("_First");
    stages[0].colorCombiner = W::Make(kCombinerModulate, kCombinerSourceTexture, kCombinerOperandColor,
                                      kCombinerSourcePrimaryColor, kCombinerOperandColor);
    stages[1].textureName = FastPropertyName("_Second");
    // The constant colour is looked up by the property's index, unlike textureName, which takes
    // the property name itself.
    stages[1].constantColor.name = FastPropertyName("_Tint").index;

    // Units above the stages lose their texgen bits; a set GLSL program is dropped.
    Matrix4x4f identity;
    identity.SetIdentity();
    m_Device->SetTexture(kShaderFragment, 4, 4, first, kTexDim2D, 0.0f);
    m_Device->SetTextureTransform(4, kTexDim2D, kTexGenObject, true, identity);
    SubProgram program;
    program.SetGpuProgram(new GlslGpuProgramGLES20(kPassThroughProgram, &program));
    UseProgram(program);

    // The sheet is passed both here and to SetTextureCombiners, which takes the textures, texgen
    // modes and colours from it.
    TextureCombinersHandle* handle = m_Device->CreateTextureCombiners(2, stages, &sheet, false, false);
    ASSERT_NE(nullptr, handle);
    m_Device->SetTextureCombiners(handle, &sheet);

    const DeviceStateGLES20& state = m_Device->GetState();
    // Unit 4 had raised the count to 5; two stages bring it down to 2.
    EXPECT_EQ(2, state.activeTextureUnits);
    EXPECT_EQ(first, state.textures[0].texture);
    EXPECT_EQ(second, state.textures[1].texture);
    EXPECT_EQ(stages[0].colorCombiner, state.textures[0].colorCombiner);
    EXPECT_EQ(stages[1].alphaCombiner, state.textures[1].alphaCombiner);
    EXPECT_EQ(kTexGenSphereMap, state.textures[1].texGen);
    EXPECT_FLOAT_EQ(0.5f, state.textures[1].color.y);
    // The masks hold one bit per unit. Unit 4's position bit is gone, and sphere mapping on unit 1
    // sets 1 << 1 = 2 in the normal mask.
    EXPECT_EQ(0u, state.texgenNeedsPosition);
    EXPECT_EQ(2u, state.texgenNeedsNormal);
    EXPECT_FALSE(m_Device->IsShaderActive());
    EXPECT_EQ(GL_TEXTURE0, GetInt(GL_ACTIVE_TEXTURE));
    m_Device->DeleteTextureCombiners(handle);
}

TEST_F(TextureStagesGLES20, DeletingATextureForgetsEveryUnitHoldingIt)
{
    const TextureID texture = MakeTexture(1, 1, {0, 0, 0, 255});
    const TextureID other = MakeTexture(1, 1, {0, 0, 0, 255}); // now on unit 0
    m_Device->SetTexture(kShaderFragment, 1, 1, texture, kTexDim2D, 0.0f);
    m_Device->SetTexture(kShaderFragment, 2, 2, texture, kTexDim2D, 0.0f);
    m_Device->DeleteTexture(texture);
    // The fixture's list starts with the first texture made, which is already deleted, so its
    // entry is taken out.
    m_Textures.erase(m_Textures.begin());

    const DeviceStateGLES20& state = m_Device->GetState();
    // Unit 0 holds another texture and must keep it; only units whose cached id matches the
    // deleted one are reset. A stale id would make a later bind of a reused GL name look redundant
    // and be skipped.
    EXPECT_EQ(other, state.textures[0].texture);
    EXPECT_EQ(TextureID(-1), state.textures[1].texture);
    EXPECT_EQ(TextureID(-1), state.textures[2].texture);
    EXPECT_EQ(-1, state.textures[2].texGen);
    EXPECT_EQ(GL_FALSE, GetGLES().IsTexture(GLuint(texture.id)));
}
} // namespace
} // namespace Tarne

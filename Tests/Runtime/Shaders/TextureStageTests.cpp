/*
 * Covers how a texture stage finds its environment and what it binds. GetStageTexEnv looks the
 * stage's texture name up in a property sheet and falls back to a shared default environment; the
 * stage's matrix name is then passed to PrepareBinding, which writes the result into the caller's
 * record. The environment may serve several stages, so a stage's matrix must never be stored in
 * it.
 */
#include "Runtime/Shaders/TextureStage.h"

#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Tests/Runtime/Shaders/ShaderTestDoubles.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tarne
{
namespace
{
class TextureStages : public TestSupport::ShaderSystemTest
{
protected:
    Quenbrill::PropertySheet sheet;
};

// Scales x and y only; z and w keep their identity entries.
Matrix4x4f Scaled(float s)
{
    Matrix4x4f m;
    m.SetIdentity();
    m[0] = m[5] = s;
    return m;
}

TEST_F(TextureStages, StageMatrixPropertyReplacesTheEnvironmentsMatrixWithoutChangingIt)
{
    TextureStage stage;
    stage.textureName = FastPropertyName("TS_Main");
    stage.matrixName = FastPropertyName("TS_Rotation");
    sheet.SetTexture(stage.textureName, TextureID(5), kTexDim2D);
    const Matrix4x4f rotation = Scaled(3.0f);
    // The matrix goes into the global sheet while the texture is in the local one, so
    // PrepareBinding has to look past the sheet it is given to find it.
    Quenbrill::GetGlobalPropertySheet()->SetArray(stage.matrixName, 16, rotation.m_Data);

    const TexEnv* env = GetStageTexEnv(stage, &sheet);
    ASSERT_EQ(env, sheet.GetTexEnv(stage.textureName));
    TexEnvData data;
    env->PrepareBinding(0, &sheet, data, stage.matrixName);
    EXPECT_FALSE(data.IsIdentity());
    EXPECT_EQ(data.matrix[0], 3.0f);
    // The matrix reached the record alone: the environment itself is still identity and has no
    // matrix name, so other stages that use it are unaffected.
    EXPECT_TRUE(env->IsIdentity());
    EXPECT_FALSE(env->GetMatrixName().IsValid());

    // A matrix property too short for a matrix gives the identity floats, still not flagged identity.
    const float four[4] = {7, 7, 7, 7};
    Quenbrill::GetGlobalPropertySheet()->SetArray(stage.matrixName, 4, four);
    env->PrepareBinding(0, &sheet, data, stage.matrixName);
    EXPECT_FALSE(data.IsIdentity());
    // The record held 3 here from the previous call, so a 1 shows that the identity was written
    // afresh and that neither the old matrix nor the four sevens got through.
    EXPECT_EQ(data.matrix[0], 1.0f);
    EXPECT_EQ(data.matrix[1], 0.0f);
}

TEST_F(TextureStages, StageWithoutTextureBindsNothingAs2D)
{
    // Both stages fall back to the one shared default environment: the first one's matrix property
    // must not follow the second.
    TextureStage withMatrix;
    withMatrix.textureName = FastPropertyName("TS_Unbound");
    withMatrix.matrixName = FastPropertyName("TS_UnboundMatrix");
    TextureStage plain;
    plain.textureName = FastPropertyName("TS_AlsoUnbound");
    const TexEnv* env = GetStageTexEnv(withMatrix, &sheet);
    ASSERT_EQ(env, GetStageTexEnv(plain, &sheet));

    TexEnvData data;
    env->PrepareBinding(0, &sheet, data, withMatrix.matrixName);
    // This test sets no value for the matrix property; naming it is enough to clear the identity
    // flag.
    EXPECT_FALSE(data.IsIdentity());
    // The same record goes through the shared environment again. It must come out flagged as
    // identity, which shows that the first stage's matrix name was left neither in the environment
    // nor in the record.
    GetStageTexEnv(plain, &sheet)->PrepareBinding(0, &sheet, data, plain.matrixName);
    EXPECT_EQ(data.textureID, TextureID());
    EXPECT_EQ(data.GetDimension(), kTexDim2D);
    EXPECT_TRUE(data.IsIdentity());
}

TEST_F(TextureStages, DefaultCombinersTakeTheTexturesColourAndAlpha)
{
    // A stage that sets no combiner passes the texture through unchanged: replace, at scale 1,
    // with colour from colour and alpha from alpha.
    const TextureStage stage;
    EXPECT_EQ(stage.colorCombiner.Operation(), kCombinerReplace);
    EXPECT_EQ(stage.colorCombiner.SourceA(), kCombinerSourceTexture);
    EXPECT_EQ(stage.colorCombiner.OperandA(), kCombinerOperandColor);
    EXPECT_EQ(stage.alphaCombiner.SourceA(), kCombinerSourceTexture);
    EXPECT_EQ(stage.alphaCombiner.OperandA(), kCombinerOperandAlpha);
    EXPECT_EQ(stage.colorCombiner.Scale(), 1);
    EXPECT_FALSE(stage.hasConstantColor);
}
} // namespace
} // namespace Tarne

#include "Runtime/Shaders/TextureStage.h"

#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Shaders/TexEnv.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tarne
{
namespace
{
// Records the two calls a texture binding makes.
class BindingRecorder final : public NullGfxDevice
{
public:
    struct Texture
    {
        int unit, samplerUnit;
        TextureID texture;
        TextureDimension dimension;
        float bias;
    };
    struct Transform
    {
        int unit;
        TextureDimension dimension;
        TexGenMode texGen;
        bool identity;
        Matrix4x4f matrix;
    };

    void SetTexture(ShaderType, int unit, int samplerUnit, TextureID texture, TextureDimension dimension,
        float bias) override
    {
        textures.push_back({unit, samplerUnit, texture, dimension, bias});
    }
    void SetTextureTransform(int unit, TextureDimension dimension, TexGenMode texGen, bool identity,
        const Matrix4x4f& matrix) override
    {
        transforms.push_back({unit, dimension, texGen, identity, matrix});
    }

    std::vector<Texture> textures;
    std::vector<Transform> transforms;
};

class TextureStages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Previous = GetGfxDevicePtr();
        SetGfxDevice(&device);
        CreateBuiltinPropertySheets();
    }
    void TearDown() override
    {
        CleanupShaderSystem();
        SetGfxDevice(m_Previous);
    }

    BindingRecorder device;
    ZaredeDar::PropertySheet sheet;

private:
    GfxDevice* m_Previous = nullptr;
};

Matrix4x4f Scaled(float s)
{
    Matrix4x4f m;
    m.SetIdentity();
    m[0] = m[5] = s;
    return m;
}

TEST_F(TextureStages, PreparedRecordCarriesTextureDimensionTexGenAndMatrix)
{
    const FastPropertyName name("TS_Cube");
    TexEnv& env = sheet.SetTexture(name, TextureID(11), kTexDimCUBE);
    env.SetTexGen(kTexGenCubeReflect);
    env.SetMipBias(-0.5f);

    TexEnvData data;
    PrepareTexEnvData(env, 3, &sheet, data);
    EXPECT_EQ(data.textureID, TextureID(11));
    EXPECT_EQ(data.samplerUnit, 3);
    EXPECT_EQ(data.mipBias, -0.5f);
    EXPECT_EQ(data.flags, kTexDimCUBE | kTexGenCubeReflect << 4 | 0x100u);

    env.SetMatrix(Scaled(2.0f));
    PrepareTexEnvData(env, 0, &sheet, data);
    EXPECT_FALSE(data.IsIdentity());
    EXPECT_EQ(data.matrix[0], 2.0f);
    EXPECT_EQ(data.GetTexGen(), kTexGenCubeReflect);
}

TEST_F(TextureStages, StageMatrixPropertyReplacesTheEnvironmentsMatrixWithoutChangingIt)
{
    TextureStage stage;
    stage.textureName = FastPropertyName("TS_Main");
    stage.matrixName = FastPropertyName("TS_Rotation");
    sheet.SetTexture(stage.textureName, TextureID(5), kTexDim2D);
    const Matrix4x4f rotation = Scaled(3.0f);
    ZaredeDar::GetGlobalPropertySheet()->SetArray(stage.matrixName, 16, rotation.m_Data);

    const TexEnv* env = GetStageTexEnv(stage, &sheet);
    ASSERT_EQ(env, sheet.GetTexEnv(stage.textureName));
    TexEnvData data;
    PrepareTexEnvData(*env, 0, &sheet, data, stage.matrixName);
    EXPECT_FALSE(data.IsIdentity());
    EXPECT_EQ(data.matrix[0], 3.0f);
    EXPECT_TRUE(env->IsIdentity());
    EXPECT_FALSE(env->GetMatrixName().IsValid());

    // A matrix property too short for a matrix gives the identity floats, still not flagged identity.
    const float four[4] = {7, 7, 7, 7};
    ZaredeDar::GetGlobalPropertySheet()->SetArray(stage.matrixName, 4, four);
    PrepareTexEnvData(*env, 0, &sheet, data, stage.matrixName);
    EXPECT_FALSE(data.IsIdentity());
    EXPECT_EQ(data.matrix[0], 1.0f);
    EXPECT_EQ(data.matrix[1], 0.0f);
}

TEST_F(TextureStages, StageWithoutTextureBindsNothingAs2D)
{
    TextureStage stage;
    stage.textureName = FastPropertyName("TS_Unbound");
    const TexEnv* env = GetStageTexEnv(stage, &sheet);
    ASSERT_NE(env, nullptr);
    TexEnvData data;
    PrepareTexEnvData(*env, 0, &sheet, data);
    EXPECT_EQ(data.textureID, TextureID());
    EXPECT_EQ(data.GetDimension(), kTexDim2D);
    EXPECT_TRUE(data.IsIdentity());
}

TEST_F(TextureStages, ApplyBindsTheTextureAndATransformOnlyOnTheFirstEightUnits)
{
    TexEnv env;
    env.SetTexture(TextureID(9), kTexDim2D);
    env.SetTexGen(kTexGenSphereMap);
    TexEnvData data;
    PrepareTexEnvData(env, 2, &sheet, data);

    ApplyTexEnvData(7, 2, data);
    ApplyTexEnvData(8, 2, data);
    ASSERT_EQ(device.textures.size(), 2u);
    EXPECT_EQ(device.textures[0].unit, 7);
    EXPECT_EQ(device.textures[0].samplerUnit, 2);
    EXPECT_EQ(device.textures[0].texture, TextureID(9));
    EXPECT_EQ(device.textures[0].dimension, kTexDim2D);
    EXPECT_EQ(device.textures[1].unit, 8);
    ASSERT_EQ(device.transforms.size(), 1u);
    EXPECT_EQ(device.transforms[0].unit, 7);
    EXPECT_EQ(device.transforms[0].texGen, kTexGenSphereMap);
    EXPECT_TRUE(device.transforms[0].identity);
    EXPECT_EQ(device.transforms[0].matrix[15], 1.0f);
}

TEST_F(TextureStages, DefaultCombinersTakeTheTexturesColourAndAlpha)
{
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

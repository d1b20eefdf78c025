/*
 * Exercises the texture environment from placement to device call. Scale, offset, pivot and
 * rotation build a matrix; PrepareBinding turns the environment into a TexEnvData record, and
 * ApplyBinding sends that record to the device, which the fixture replaces with one that records
 * calls. Other tests cover the defaults used when no texture is set, and the link by which a
 * texture pushes changes of UV scale and mip bias to the environments listed as its users.
 */
#include "Runtime/Shaders/TexEnv.h"

#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Tests/Runtime/Shaders/ShaderTestDoubles.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tarne
{
namespace
{
using TestSupport::TestTexture;

using TexEnvTest = TestSupport::ShaderSystemTest;

// Treats the matrix as column-major, with the translation in entries 12 and 13. The point has z =
// 0 and w = 1, so the third column plays no part, and there is no division by w.
Vector2f Map(const Matrix4x4f& m, float x, float y)
{
    return Vector2f(m[0] * x + m[4] * y + m[12], m[1] * x + m[5] * y + m[13]);
}

TEST_F(TexEnvTest, PlacementMatrixScalesAndRotatesAboutThePivotThenOffsets)
{
    struct Case
    {
        Vector2f scale, offset, pivot;
        float rotation;
        Vector2f from, to;
    };
    // The first case moves (0, 0) to (-0.5, -0.5) relative to the pivot, turns it to (-0.5, 0.5)
    // and adds the pivot back: (0, 1). In the last, (1 - 0.5) * 2 + 0.5 = 1.5 for both axes, and
    // the offset then adds 0.1 to x only. Were the offset applied before scaling, x would be 1.7.
    const Case cases[] = {
        // Rotation about the centre of the texture.
        {{1, 1}, {0, 0}, {0.5f, 0.5f}, 90, {0, 0}, {0, 1}},
        {{1, 1}, {0, 0}, {0.5f, 0.5f}, 90, {1, 0}, {0, 0}},
        {{2, 3}, {0.25f, 0.5f}, {0, 0}, 0, {1, 1}, {2.25f, 3.5f}},
        // Scaling about a pivot keeps the pivot in place before the offset moves it.
        {{2, 2}, {0, 0}, {0.5f, 0.5f}, 0, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {{2, 2}, {0.1f, 0}, {0.5f, 0.5f}, 0, {1, 1}, {1.6f, 1.5f}},
    };
    for (const Case& c : cases)
    {
        TexEnv env;
        env.SetScale(c.scale.x, c.scale.y);
        env.SetOffset(c.offset.x, c.offset.y);
        env.SetPivot(c.pivot.x, c.pivot.y);
        env.SetRotation(c.rotation);
        const Vector2f mapped = Map(env.GetMatrix(), c.from.x, c.from.y);
        EXPECT_NEAR(mapped.x, c.to.x, 1e-5f) << c.rotation << " " << c.scale.x;
        EXPECT_NEAR(mapped.y, c.to.y, 1e-5f) << c.rotation << " " << c.scale.x;
        EXPECT_FALSE(env.IsIdentity());
    }
}

TEST_F(TexEnvTest, NearNeutralPlacementIsStoredExactlyAndKeepsTheIdentityFlag)
{
    TexEnv env;
    // Each value is within a millionth of neutral but is a distinct float, so the exact
    // comparisons below hold only if the setters snap it to 1 or 0. Otherwise rounding noise would
    // cost the environment its identity flag.
    env.SetScale(1.0000005f, 1.0f);
    env.SetOffset(0.0000005f, 0.0f);
    env.SetRotation(0.0000005f);
    EXPECT_EQ(env.GetScale().x, 1.0f);
    EXPECT_EQ(env.GetOffset().x, 0.0f);
    EXPECT_TRUE(env.IsIdentity());
    EXPECT_EQ(env.GetMatrix()[0], 1.0f);

    env.SetScale(2.0f, 1.0f);
    EXPECT_FALSE(env.IsIdentity());
    env.ResetPlacement();
    EXPECT_TRUE(env.IsIdentity());
    EXPECT_EQ(env.GetScale().x, 1.0f);

    // Without a rotation a component sets only the scale and translation entries.
    env.SetPlacementComponent(1, 4.0f);
    // Component 1 is the y scale (entry 5) and component 2 the x offset (entry 12). Index 7 names
    // no component and must leave the matrix as it was.
    env.SetPlacementComponent(2, 0.5f);
    env.SetPlacementComponent(7, 9.0f);
    EXPECT_FALSE(env.IsIdentity());
    EXPECT_EQ(env.GetMatrix()[5], 4.0f);
    EXPECT_EQ(env.GetMatrix()[12], 0.5f);
    EXPECT_EQ(env.GetMatrix()[0], 1.0f);
}

TEST_F(TexEnvTest, PreparedRecordCarriesTextureDimensionTexGenAndMatrix)
{
    TexEnv env;
    env.SetTexture(TextureID(11), kTexDimCUBE, nullptr, nullptr);
    env.SetTexGen(kTexGenCubeReflect);
    env.SetMipBias(-0.5f);

    TexEnvData data;
    env.PrepareBinding(3, nullptr, data);
    EXPECT_EQ(data.textureID, TextureID(11));
    EXPECT_EQ(data.samplerUnit, 3);
    EXPECT_EQ(data.mipBias, -0.5f);
    // The dimension sits in the low bits of the flags and the texgen mode starts at bit 4, so one
    // integer carries both.
    EXPECT_EQ(data.flags, kTexDimCUBE | kTexGenCubeReflect << 4 | 0x100u);

    // Identity is a flag about how the matrix was given, not a test of its values: a matrix set
    // explicitly is not flagged even when it equals the identity. The texgen bits must survive the
    // change.
    env.SetMatrix(Matrix4x4f().SetIdentity());
    env.PrepareBinding(0, nullptr, data);
    EXPECT_FALSE(data.IsIdentity());
    EXPECT_EQ(data.GetTexGen(), kTexGenCubeReflect);
}

TEST_F(TexEnvTest, TextureUVScaleScalesTheFirstTwoRowsOfTheBoundMatrix)
{
    TexEnv env;
    env.SetOffset(0.5f, 0.25f);
    env.SetRawTexture(TextureID(3), 0.5f, 0.25f);
    TexEnvData data;
    env.PrepareBinding(0, nullptr, data);
    EXPECT_FALSE(data.IsIdentity());
    EXPECT_EQ(data.textureID, TextureID(3));
    // The UV scale multiplies whole rows, so the translation shrinks too: 0.5 * 0.5 = 0.25 in x
    // and 0.25 * 0.25 = 0.0625 in y. The environment's own scale is 1, which leaves the UV scale
    // alone on the diagonal, and the last two rows stay untouched.
    EXPECT_EQ(data.matrix[0], 0.5f);
    EXPECT_EQ(data.matrix[5], 0.25f);
    EXPECT_EQ(data.matrix[12], 0.25f);
    EXPECT_EQ(data.matrix[13], 0.0625f);
    EXPECT_EQ(data.matrix[10], 1.0f);
    EXPECT_EQ(data.matrix[15], 1.0f);
}

TEST_F(TexEnvTest, UnboundEnvironmentBindsItsDefaultTexture)
{
    // The built-in "white" texture, a global property, and the dimension's default texture.
    Quenbrill::GetBuiltinTexEnv(0)->SetTexture(TextureID(77), kTexDim2D, nullptr, nullptr);
    Quenbrill::GetGlobalPropertySheet()->SetTexture(FastPropertyName("TE_GlobalCube"), TextureID(78), kTexDimCUBE);
    Quenbrill::SetDefaultTextureName(kTexDim3D, TextureID(79));

    struct Case
    {
        const char* defaultName;
        int dimension;
        TextureID bound;
        TextureDimension boundDimension;
    };
    // A named default is found among the built-in textures or the global properties; with an empty
    // name the declared dimension picks the texture. With neither, a null texture is bound as 2D,
    // so the record still has a usable dimension.
    const Case cases[] = {
        {"white", kShaderTextDimensionAny, TextureID(77), kTexDim2D},
        {"TE_GlobalCube", kTexDimCUBE, TextureID(78), kTexDimCUBE},
        {"", kTexDim3D, TextureID(79), kTexDim3D},
        {"", kShaderTextDimensionAny, TextureID(), kTexDim2D},
    };
    for (const Case& c : cases)
    {
        TexEnv env(c.defaultName, "", c.dimension, kTexGenDisabled);
        TexEnvData data;
        env.PrepareBinding(0, nullptr, data);
        EXPECT_EQ(data.textureID, c.bound) << c.defaultName << " " << c.dimension;
        EXPECT_EQ(data.GetDimension(), c.boundDimension) << c.defaultName << " " << c.dimension;

        // Told there is no texture, the environment takes the default at once.
        env.SetTexture(TextureID(), kTexDimNone, nullptr, nullptr);
        env.PrepareBinding(0, nullptr, data);
        EXPECT_EQ(data.textureID, c.bound) << c.defaultName;
        EXPECT_FALSE(env.HasTexture());
    }
}

TEST_F(TexEnvTest, ApplyBindsTheTextureAndATransformOnlyOnTheFirstEightUnits)
{
    TexEnv env;
    env.SetTexture(TextureID(9), kTexDim2D, nullptr, nullptr);
    env.SetTexGen(kTexGenSphereMap);
    TexEnvData data;
    env.PrepareBinding(2, nullptr, data);

    // Unit 7 is the last that gets a transform; unit 8 gets its texture only. Hence two recorded
    // textures but one recorded transform.
    TexEnv::ApplyBinding(7, 2, data);
    TexEnv::ApplyBinding(8, 2, data);
    ASSERT_EQ(device.textures.size(), 2u);
    EXPECT_EQ(device.textures[0].unit, 7);
    EXPECT_EQ(device.textures[0].samplerUnit, 2);
    EXPECT_EQ(device.textures[0].texture, TextureID(9));
    EXPECT_EQ(device.textures[0].dimension, kTexDim2D);
    EXPECT_EQ(device.textures[1].unit, 8);
    ASSERT_EQ(device.transforms.size(), 1u);
    EXPECT_EQ(device.transforms[0].unit, 7);
    EXPECT_EQ(device.transforms[0].texGen, kTexGenSphereMap);
    // The transform is flagged as identity but still carries a filled matrix.
    EXPECT_TRUE(device.transforms[0].identity);
    EXPECT_EQ(device.transforms[0].matrix[15], 1.0f);
}

TEST_F(TexEnvTest, EnvironmentFollowsItsTextureWhileListedAmongItsUsers)
{
    // The texture and scaleOffset are declared before the environment, so they are destroyed after
    // it. That order matters: the environment is listed with the texture and writes through the
    // pointer to scaleOffset.
    TestTexture texture(TextureID(5), kTexDim2D, 8, 8);
    texture.SetUVScale(0.5f, 1.0f);
    Vector4f scaleOffset(1, 1, 0, 0);
    TexEnv env;
    env.SetScale(2.0f, 2.0f);
    env.SetOffset(0.25f, 0.0f);
    EXPECT_EQ(env.SetTexture(texture.GetTextureID(), kTexDim2D, &texture, &scaleOffset), kTexDim2D);
    EXPECT_EQ(env.GetTexture(), &texture);
    EXPECT_EQ(env.GetUVScale().x, 0.5f);
    ASSERT_EQ(texture.GetTexEnvUserCount(), 1);

    texture.SetUVScale(0.25f, 0.5f);
    // The texture's change reaches the vector with no call on the environment. The scale is 2 *
    // 0.25 = 0.5 and 2 * 0.5 = 1, while the offset is written unscaled as 0.25, unlike the
    // translation in a bound matrix.
    EXPECT_EQ(scaleOffset, Vector4f(0.5f, 1.0f, 0.25f, 0.0f));
    texture.SetMipMapBias(-1.5f);
    EXPECT_EQ(env.GetMipBias(), -1.5f);

    {
        // A copy lists itself as a user of the same texture and its destructor takes it off again,
        // so the texture is not left with a pointer to a dead environment.
        const TexEnv copy(env);
        EXPECT_EQ(texture.GetTexEnvUserCount(), 2);
    }
    EXPECT_EQ(texture.GetTexEnvUserCount(), 1);

    // A raw binding (text, GUI) leaves the texture's users and no longer follows it.
    env.SetRawTexture(TextureID(40), 1.0f, 1.0f);
    EXPECT_EQ(texture.GetTexEnvUserCount(), 0);
    EXPECT_EQ(env.GetTexture(), nullptr);
    EXPECT_EQ(env.GetMipBias(), 0.0f);
    // The later change of the texture must not reach the environment, whose UV scale remains the 1
    // given with the raw binding.
    texture.SetUVScale(2.0f, 2.0f);
    EXPECT_EQ(env.GetUVScale().x, 1.0f);
    EXPECT_EQ(env.GetEffectiveTextureID(), TextureID(40));
}

TEST_F(TexEnvTest, TextureOfAnotherDimensionIsReportedAndStillBound)
{
    TestTexture texture(TextureID(6), kTexDim2D, 4, 4);
    TexEnv env("", "", kTexDimCUBE, kTexGenDisabled);
    TestSupport::LogCapture log;
    // A mismatch returns 0 where a match returns the dimension, yet the texture is bound and lists
    // the environment. Callers can't read 0 as meaning that nothing was assigned.
    EXPECT_EQ(env.SetTexture(texture.GetTextureID(), kTexDim2D, &texture, nullptr), 0);
    EXPECT_TRUE(log.Contains("Error assigning 2D texture to cubemap texture property: Dimensions must match"))
        << log.Text();
    EXPECT_EQ(env.GetTextureID(), TextureID(6));
    EXPECT_EQ(texture.GetTexEnvUserCount(), 1);
}

TEST_F(TexEnvTest, ParsedPropertyTakesItsMatrixNameAndDeclaredDimension)
{
    const TexEnv env("white", "TE_TextureMatrix", kShaderTextDimensionAny, kTexGenEyeLinear);
    EXPECT_EQ(env.GetPropertyDimension(), kTexDimAny);
    EXPECT_EQ(env.GetDefaultTextureName(), FastPropertyName("white"));
    EXPECT_EQ(env.GetMatrixName(), FastPropertyName("TE_TextureMatrix"));
    // Naming a matrix property is enough to drop the identity flag, since the matrix is only
    // looked up when a binding is prepared.
    EXPECT_FALSE(env.IsIdentity());
    EXPECT_EQ(env.GetTexGen(), kTexGenEyeLinear);

    const TexEnv plain("", "", kTexDim2D, kTexGenDisabled);
    EXPECT_FALSE(plain.GetDefaultTextureName().IsValid());
    EXPECT_FALSE(plain.GetMatrixName().IsValid());
    EXPECT_TRUE(plain.IsIdentity());
}
} // namespace
} // namespace Tarne

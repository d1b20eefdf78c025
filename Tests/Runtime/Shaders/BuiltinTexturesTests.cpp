// The textures made in code: their texels, what they are bound to, the default textures by
// dimension, and the builders, cube faces included.

#include "Runtime/Shaders/BuiltinTextures.h"

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Textures/Cubemap.h"
#include "Runtime/Textures/GeneratedTextures.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/Texture3D.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace Tarne
{
namespace
{
// Gives each test its own set of built-in textures. A test picks device capabilities through
// Start, reads the results through the getters or Bound, and may call CleanupBuiltinTextures and
// Start again for a second configuration; TearDown clears what the last Start made.
class BuiltinTexturesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The capabilities are shared by the whole process and Start overwrites three of them, so
        // a copy is kept for TearDown to put back; without it the settings of one test would carry
        // over into the next.
        m_SavedCaps = GetDeviceCaps();
        CreateBuiltinPropertySheets();
    }
    void TearDown() override
    {
        CleanupBuiltinTextures();
        CleanupShaderSystem();
        GetDeviceCaps() = m_SavedCaps;
    }

    static void Start(bool volumes, bool cubes, bool sixteenBit)
    {
        // The flags go in before InitializeBuiltinTextures because what it makes depends on them:
        // without volumes there is no dither mask, and without the 16-bit format the attenuation
        // texture is 8-bit.
        DeviceCaps& caps = GetDeviceCaps();
        caps.has3DTextures = volumes;
        caps.hasCubeTextures = cubes;
        caps.supportsTextureFormat[kTexFormatAlphaLum16] = sixteenBit;
        InitializeBuiltinTextures();
    }
    static TextureID Bound(const char* name)
    {
        int index = 0;
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns one.
        EXPECT_TRUE(LookupBuiltinTexEnvParam(name, index)) << name;
        return Quenbrill::GetBuiltinTexEnv(index)->GetTextureID();
    }
    static int TextureCount()
    {
        // Counting the texture objects themselves catches duplicates that the getters would hide
        // by still returning the first one.
        std::vector<int> ids;
        return Object::FindAllDerivedObjectIDs(Texture::kClassID, &ids, false);
    }

    DeviceCaps m_SavedCaps;
};

TEST_F(BuiltinTexturesTest, HaloAndRampTexels)
{
    Start(false, false, false);
    Texture2D* halo = GetHaloTexture();
    ASSERT_NE(halo, nullptr);
    EXPECT_EQ(halo->GetHideFlags(), 13u);
    EXPECT_EQ(halo->GetAnisoLevel(), 0);
    EXPECT_EQ(halo->GetWrapMode(), kTexWrapClamp);
    const uint8_t* h = halo->GetRawImageData();
    // One byte per texel in a 64 x 64 image: y * 64 + x is the index, so this is the centre (32,
    // 32) and the next line the left end of the same row.
    EXPECT_EQ(h[32 * 64 + 32], 255);
    EXPECT_EQ(h[32 * 64 + 0], 0);
    for (int corner : {0, 63, 63 * 64, 63 * 64 + 63})
        EXPECT_EQ(h[corner], 0) << corner;
    // Texel 48 is 16 from the centre, half of the 32 to the edge. The square of that, 0.25, leaves
    // 0.75 * 255 = 191.25, stored as 191; a falloff linear in the distance would give about 127.
    EXPECT_EQ(h[32 * 64 + 48], 191) << "d = 0.25";
}

TEST_F(BuiltinTexturesTest, AttenuationIsSixteenBitWhereTheDeviceHasIt)
{
    struct Case
    {
        bool sixteenBit;
        int32_t format;
        int first, second, last;
    };
    // Both rows describe the same curve at two precisions: 63973 / 65535 is 0.976, and 0.976 * 255
    // = 248.9 rounds to 249. The last texel, 7 of 65535, is too small for 8 bits and becomes 0.
    const Case cases[] = {{true, kTexFormatAlphaLum16, 65535, 63973, 7}, {false, kTexFormatAlpha8, 255, 249, 0}};
    for (const Case& c : cases)
    {
        Start(false, false, c.sixteenBit);
        Texture2D* attenuation = GetAttenuationTexture();
        ASSERT_NE(attenuation, nullptr);
        EXPECT_EQ(attenuation->GetTextureFormat(), c.format);
        EXPECT_EQ(attenuation->GetDataWidth(), 1024);
        EXPECT_EQ(attenuation->GetWrapMode(), kTexWrapClamp);
        const auto texel = [&](int x) {
            if (!c.sixteenBit)
                return int(attenuation->GetRawImageData()[x]);
            // The raw data is a byte pointer, so the two bytes of texel x are copied into a
            // uint16_t, which avoids an unaligned or wrongly typed read.
            uint16_t value;
            std::memcpy(&value, attenuation->GetRawImageData() + 2 * x, 2);
            return int(value);
        };
        EXPECT_EQ(texel(0), c.first);
        EXPECT_EQ(texel(1), c.second);
        EXPECT_EQ(texel(1023), c.last);
        // InitializeBuiltinTextures makes nothing while the textures exist, so without this the
        // second case would still see the 16-bit texture of the first.
        CleanupBuiltinTextures();
    }
    EXPECT_EQ(LightAttenuation(1.5f), 0.0f);
}

TEST_F(BuiltinTexturesTest, RandomRotationsStartFromTheFixedGeneratorStateEveryRun)
{
    Start(false, false, false);
    const auto rotation = [] {
        int index = 0;
        LookupBuiltinTexEnvParam("tarne_RandomRotation16", index);
        Texture* bound = Quenbrill::GetBuiltinTexEnv(index)->GetTexture();
        Texture2D* rotations = dynamic_pptr_cast<Texture2D>(bound);
        EXPECT_NE(rotations, nullptr);
        return std::vector<uint8_t>(rotations->GetRawImageData(), rotations->GetRawImageData() + 16 * 16 * 4);
    };
    // The lambda returns a copy of the bytes, which stays valid when the cleanup below removes the
    // texture they came from.
    const std::vector<uint8_t> first = rotation();
    EXPECT_EQ(std::vector<uint8_t>(first.begin(), first.begin() + 4), (std::vector<uint8_t>{17, 192, 63, 17}));
    // The textures have to be made again for the comparison to mean anything; a second Start alone
    // would keep the first ones and match trivially.
    CleanupBuiltinTextures();
    Start(false, false, false);
    EXPECT_EQ(rotation(), first);
}

TEST_F(BuiltinTexturesTest, DitherSlicesAndVolumeDefaultsNeedVolumeSupport)
{
    Start(true, true, false);
    Texture3D* dither = GetDitherMaskTexture();
    ASSERT_NE(dither, nullptr);
    EXPECT_EQ(dither->GetDataWidth(), 4);
    EXPECT_EQ(dither->GetDepth(), 16);
    EXPECT_EQ(dither->GetFilterMode(), kTexFilterNearest);
    EXPECT_EQ(Bound("_DitherMaskLOD"), dither->GetTextureID());
    const uint8_t* slices = dither->GetImageData();
    // A slice is 4 x 4 texels of one byte, so slice z starts at byte z * 16.
    const auto slice = [&](int z) { return std::vector<uint8_t>(slices + z * 16, slices + z * 16 + 16); };
    EXPECT_EQ(slice(0), std::vector<uint8_t>(16, 0));
    EXPECT_EQ(slice(15), std::vector<uint8_t>(16, 255));
    // Pattern entries below 3 sit at texels 0, 8 and 10.
    std::vector<uint8_t> three(16, 0);
    three[0] = three[8] = three[10] = 255;
    EXPECT_EQ(slice(3), three);
    for (uint8_t& texel : three)
        texel = 255 - texel;
    // Slices z and 15 - z are complements: 3 has three texels set, and 12 has the other thirteen,
    // dark at 0, 8 and 10. Slices 0 and 15 pair up the same way, with none and sixteen set.
    EXPECT_EQ(slice(12), three);
    EXPECT_NE(Quenbrill::GetDefaultTextureName(kTexDim3D), TextureID());
    EXPECT_NE(Quenbrill::GetDefaultTextureName(kTexDimCUBE), TextureID());

    // Going from full support to none in one test also shows that the cleanup drops the old volume
    // and cube defaults, which would otherwise still be found below.
    CleanupBuiltinTextures();
    Start(false, false, false);
    EXPECT_EQ(GetDitherMaskTexture(), nullptr);
    EXPECT_EQ(Quenbrill::GetDefaultTextureName(kTexDim3D), TextureID());
    EXPECT_EQ(Quenbrill::GetDefaultTextureName(kTexDimCUBE), TextureID());
    EXPECT_EQ(Bound("_DitherMaskLOD"), TextureID());
    const TextureID grey = Quenbrill::GetDefaultTextureName(kTexDim2D);
    EXPECT_NE(grey, TextureID());
    EXPECT_EQ(Quenbrill::GetDefaultTextureName(TextureDimension(kShaderTextDimensionAny)), grey);
    EXPECT_EQ(Quenbrill::GetDefaultTextureName(kTexDimAny), grey);
}

TEST_F(BuiltinTexturesTest, NamesAreBoundAndASecondCallMakesNothing)
{
    // With each capability on, the optional textures exist too, so the repeated call at the end
    // has the full set it could wrongly duplicate.
    Start(true, true, true);
    Texture2D* white = GetWhiteTexture();
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->GetRawImageData()[0], 255);
    EXPECT_EQ(Bound("white"), white->GetTextureID());
    const TextureID black = GetBlackTextureName();
    EXPECT_NE(black, TextureID());
    for (const char* name : {"black", "lightmap", "tarne_Lightmap", "tarne_LightmapInd", "tarne_LightmapThird"})
        EXPECT_EQ(Bound(name), black) << name;
    EXPECT_EQ(Bound("gray"), Bound("grey"));
    EXPECT_EQ(Bound("grayscaleRamp"), Bound("greyscaleRamp"));
    // Entry 2 is fetched by index, not by name, so this also pins its place in the table.
    Texture2D* red = dynamic_pptr_cast<Texture2D>(Quenbrill::GetBuiltinTexEnv(2)->GetTexture());
    ASSERT_NE(red, nullptr);
    EXPECT_TRUE(red->HasMipMap());
    EXPECT_EQ(red->GetRawImageData()[0], 255);
    EXPECT_EQ(red->GetRawImageData()[3], 0);

    // Taken before the repeated call; an equal count and the same white pointer afterwards show
    // that nothing was added or replaced.
    const int made = TextureCount();
    InitializeBuiltinTextures();
    EXPECT_EQ(TextureCount(), made);
    EXPECT_EQ(GetWhiteTexture(), white);
}

TEST_F(BuiltinTexturesTest, CubeBuilderHandsEachFaceItsDirections)
{
    GetDeviceCaps().hasCubeTextures = true;
    // Each texel records the axis and sign of its direction's largest component.
    Cubemap* cube = BuildGeneratedCubemap(4, kTexFormatRGBA32, [](uint8_t* texel, const Vector3f& d) {
        const float axes[3] = {d.x, d.y, d.z};
        int major = 0;
        // The comparison is strict, so a tie keeps the earlier axis: (1, 1, 1) counts as X.
        for (int axis = 1; axis < 3; ++axis)
            if (std::abs(axes[axis]) > std::abs(axes[major]))
                major = axis;
        // Gives 0 to 5 in the order +X, -X, +Y, -Y, +Z, -Z, which can be compared directly with
        // the face index. For (0.5, -1, 0.5) the axis is 1 and the sign negative, so 3.
        texel[0] = uint8_t(major * 2 + (axes[major] < 0 ? 1 : 0));
        // Components come in steps of 0.5 from -1 to 1, so doubling makes them whole and adding 8
        // keeps them positive: -1 becomes 6, 0.5 becomes 9.
        texel[1] = uint8_t(int(d.x * 2 + 8));
        texel[2] = uint8_t(int(d.y * 2 + 8));
        texel[3] = uint8_t(int(d.z * 2 + 8));
    });
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->GetHideFlags(), 13u);
    EXPECT_EQ(cube->GetWrapMode(), kTexWrapClamp);
    // At s = t = 0.5 the face's own axis, at length 1, is the clear largest; texels on the border
    // at -1 would tie.
    for (int face = 0; face < 6; ++face)
    {
        // Texel (3, 3) of each face: s = t = 0.5.
        const uint8_t* texel = cube->GetRawImageData() + face * cube->GetCompleteImageSize() + (3 * 4 + 3) * 4;
        EXPECT_EQ(texel[0], face) << face;
    }
    // +X at s = t = -1 (texel 0): (1, -t, -s) = (1, 1, 1).
    const uint8_t* origin = cube->GetRawImageData();
    // 1 * 2 + 8 = 10 in each component, so the direction arrives unnormalised: at unit length
    // 0.577 would give 9.
    EXPECT_EQ(origin[1], 10);
    EXPECT_EQ(origin[2], 10);
    EXPECT_EQ(origin[3], 10);
    // The cube was built directly by the test and not by InitializeBuiltinTextures, so the test
    // destroys it itself.
    Object::DestroyAndUnregister(cube);
}
} // namespace
} // namespace Tarne

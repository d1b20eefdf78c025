/*
 * Builds the textures texel by texel from fill callbacks and hands them out in up to three ways:
 * bound to a built-in texture slot by name, set as the default for a texture dimension, or held in
 * s_Set for the getters. InitializeBuiltinTextures drives this, and what it creates passes through
 * Keep, which records instance ids. CleanupBuiltinTextures relies on that list: it detaches the
 * slots, destroys the recorded textures, then resets s_Set and s_Random. A texture added without
 * Keep would not be destroyed there.
 */
#include "Runtime/Shaders/BuiltinTextures.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Textures/Cubemap.h"
#include "Runtime/Textures/GeneratedTextures.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/Texture3D.h"
#include "Runtime/Textures/TextureFormat.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace Tarne
{
namespace
{
struct BuiltinTextureSet
{
    // A flag of its own rather than a test of the pointers, so a texture that could not be made
    // does not cause the set to be built again.
    bool initialized = false;
    PPtr<Texture2D> white;
    PPtr<Texture2D> black;
    PPtr<Texture2D> attenuation;
    PPtr<Texture2D> halo;
    int ditherMask = 0; // a Texture3D, which the class registry does not know: found by id
    std::vector<int> made; // every texture of the set, for CleanupBuiltinTextures
};
BuiltinTextureSet s_Set;

// xorshift128 from (0, 1, 0x6C078966, 0x714ACB3F): each word the previous times 1812433253 plus 1.
struct RandomState
{
    uint32_t x = 0, y = 1, z = 0x6C078966u, w = 0x714ACB3Fu;

    uint32_t Next()
    {
        const uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }
};
RandomState s_Random;

// Returns its argument unchanged, null included, so it can wrap a builder call directly.
template <class T>
T* Keep(T* texture)
{
    if (texture != nullptr)
        s_Set.made.push_back(texture->GetInstanceID());
    return texture;
}

// A null texture or a name that is not a built-in texture leaves the slots as they were, so
// callers need not check what a builder returned.
void Bind(const char* name, Texture* texture)
{
    int index = 0;
    if (texture == nullptr || !LookupBuiltinTexEnvParam(name, index))
        return;
    if (TexEnv* env = Quenbrill::GetBuiltinTexEnv(index))
        env->SetTexture(texture->GetTextureID(), TextureDimension(texture->GetDimension()), texture, nullptr);
}

Texture2D* SolidTexture(uint8_t r, uint8_t g, uint8_t b, uint8_t a, bool mipMaps = false)
{
    return Keep(BuildGeneratedTexture2D(4, 4, kTexFormatRGBA32,
        [=](uint8_t* texel, int, int, int, int) {
            texel[0] = r;
            texel[1] = g;
            texel[2] = b;
            texel[3] = a;
        },
        mipMaps));
}

void Clamp(Texture* texture)
{
    if (texture == nullptr)
        return;
    texture->GetSettings().m_WrapMode = kTexWrapClamp;
    texture->ApplySettings();
}

// Maps -1..1 to 0..255 with rounding: -1 gives 0, 0 gives 128 (127.5 + 0.5) and 1 gives 255. The
// limits on both sides keep slight overshoot from wrapping in the cast.
uint8_t RotationByte(float value)
{
    const float v = std::max(value * 0.5f + 0.5f, 0.0f);
    const float scaled = v > 1.0f ? 255.0f : v * 255.0f;
    return uint8_t(scaled + 0.5f);
}

// Stores the 2 x 2 matrix (c, -s, s, c) in the four channels; angle 0 gives 255, 128, 128, 255.
// Each texel takes one number from s_Random, so the pattern depends on the fill order and on the
// generator's starting state.
void FillRotation(uint8_t* texel, int, int, int, int)
{
    // Just above 2^-23: the 23 random bits map into [0, 1).
    const float unit = std::bit_cast<float>(0x34000001u);
    const float angle = float(s_Random.Next() & 0x7FFFFFu) * unit * 6.2831855f;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    texel[0] = RotationByte(c);
    texel[1] = RotationByte(-s);
    texel[2] = RotationByte(s);
    texel[3] = RotationByte(c);
}

void FillHalo(uint8_t* texel, int x, int y, int, int)
{
    const float u = float(x - 32) / 32.0f;
    const float v = float(y - 32) / 32.0f;
    const float d = std::min(u * u + v * v, 1.0f);
    texel[0] = uint8_t(std::floor(255.0f * (1.0f - d) + 0.5f));
}

// One entry per texel of a 4 x 4 slice: slice i (below 8) covers the texels whose entry is below i.
constexpr uint8_t kDitherPattern[16] = {0, 9, 3, 9, 9, 4, 9, 7, 2, 9, 1, 9, 9, 6, 9, 5};

void FillDither(uint8_t* texel, int x, int y, int z, int width, int, int)
{
    // Entries 0 to 7 occur once each and the other eight are 9, which no slice below 8 reaches.
    // Slice 3 therefore covers 3 texels, slice 7 covers 7, slice 8 covers 9 (all but entries 0 to
    // 6) and slice 15 covers all 16.
    const int entry = kDitherPattern[y * width + x];
    // Slice 15 - i is the inverse of slice i.
    const bool covered = z < 8 ? entry < z : !(entry < 15 - z);
    texel[0] = covered ? 255 : 0;
}

void FillGrey(uint8_t* texel)
{
    std::memset(texel, 128, 4);
}
} // namespace

// The fade multiplies the falloff, so the curve is continuous at the fade's start. At 0.82 the
// falloff is 1 / 21.5, about 0.047, and half the fade has passed, which leaves about 0.023.
float LightAttenuation(float distance)
{
    constexpr float kFadeStart = 0.64000005f;
    if (distance > 1.0f)
        return 0.0f;
    float value = 1.0f / (25.0f * distance + 1.0f);
    if (distance >= kFadeStart)
        value *= 1.0f - (distance - kFadeStart) / 0.35999995f;
    return value;
}

void InitializeBuiltinTextures()
{
    if (s_Set.initialized)
        return;
    // Set before any texture is made, so a texture that fails here stays missing until
    // CleanupBuiltinTextures has run.
    s_Set.initialized = true;
    const DeviceCaps& caps = GetDeviceCaps();

    Bind("bump", SolidTexture(127, 127, 255, 127));
    Texture2D* white = SolidTexture(255, 255, 255, 255);
    s_Set.white = white;
    Bind("white", white);
    Texture2D* black = SolidTexture(0, 0, 0, 0);
    s_Set.black = black;
    // These names share one texture, so a lightmap slot with nothing else bound samples zero in
    // every channel, alpha included.
    for (const char* name : {"black", "lightmap", "tarne_Lightmap", "tarne_LightmapInd", "tarne_LightmapThird"})
        Bind(name, black);
    Bind("tarne_RandomRotation16", Keep(BuildGeneratedTexture2D(16, 16, kTexFormatRGBA32, &FillRotation, false)));
    Bind("red", SolidTexture(255, 0, 0, 0, true));
    Texture2D* gray = SolidTexture(127, 127, 127, 127);
    Bind("gray", gray);
    Bind("grey", gray);
    // Column x holds the value x in all four channels; the width of 256 is what lets x fit a byte
    // exactly.
    Texture2D* ramp = Keep(BuildGeneratedTexture2D(256, 2, kTexFormatRGBA32,
        [](uint8_t* texel, int x, int, int, int) { std::memset(texel, x, 4); }, false));
    // With a repeating wrap, filtering at the ends would blend 0 with 255.
    Clamp(ramp);
    Bind("grayscaleRamp", ramp);
    Bind("greyscaleRamp", ramp);

    // Not bound to any built-in name; it is reached through GetHaloTexture.
    Texture2D* halo = Keep(BuildGeneratedTexture2D(64, 64, kTexFormatAlpha8, &FillHalo, false));
    Clamp(halo);
    s_Set.halo = halo;
    constexpr int kAttenuationWidth = 1024;
    Texture2D* attenuation = nullptr;
    // The curve gets very small towards the range's end, where 8 bits leave few steps: near
    // distance 0.9 it is about 775 of 65535, but only 3 of 255.
    if (caps.SupportsTextureFormat(kTexFormatAlphaLum16))
        attenuation = BuildGeneratedTexture2D16(kAttenuationWidth, 1, kTexFormatAlphaLum16,
            [](uint16_t* texel, int x, int, int, int) {
                texel[0] = uint16_t(std::floor(65535.0f * LightAttenuation(float(x) / kAttenuationWidth) + 0.5f));
            },
            false);
    else
        attenuation = BuildGeneratedTexture2D(kAttenuationWidth, 1, kTexFormatAlpha8,
            [](uint8_t* texel, int x, int, int, int) {
                texel[0] = uint8_t(std::floor(255.0f * LightAttenuation(float(x) / kAttenuationWidth) + 0.5f));
            },
            false);
    Keep(attenuation);
    // Lookups past the range read the last texel, which stands for distance 1023 / 1024 and holds
    // 7 of 65535 in the 16-bit form and 0 in the 8-bit form.
    Clamp(attenuation);
    s_Set.attenuation = attenuation;

    // By dimension. The engine numbers "any" 1 where the shader language says 5: both get the grey
    // 2D texture, so that an "any" property without a texture samples grey.
    if (Texture2D* grey2D = Keep(BuildGeneratedTexture2D(16, 16, kTexFormatRGBA32,
            [](uint8_t* texel, int, int, int, int) { FillGrey(texel); }, false)))
    {
        for (int dimension : {int(kTexDimAny), int(kTexDim2D), kShaderTextDimensionAny})
            Quenbrill::SetDefaultTextureName(TextureDimension(dimension), grey2D->GetTextureID());
    }
    if (caps.has3DTextures)
    {
        if (Texture3D* grey3D = Keep(BuildGeneratedTexture3D(1, 1, 1, kTexFormatRGBA32,
                [](uint8_t* texel, int, int, int, int, int, int) { FillGrey(texel); })))
            Quenbrill::SetDefaultTextureName(kTexDim3D, grey3D->GetTextureID());
    }
    if (caps.hasCubeTextures)
    {
        if (Cubemap* greyCube =
                Keep(BuildGeneratedCubemap(1, kTexFormatRGBA32, [](uint8_t* texel, const Vector3f&) { FillGrey(texel); })))
            Quenbrill::SetDefaultTextureName(kTexDimCUBE, greyCube->GetTextureID());
    }

    if (caps.has3DTextures)
    {
        Texture3D* dither = Keep(BuildGeneratedTexture3D(4, 4, 16, kTexFormatAlpha8, &FillDither));
        if (dither != nullptr)
        {
            // The mask is all or nothing per texel; linear filtering would mix neighbouring texels
            // and slices into values between 0 and 255.
            dither->GetSettings().m_FilterMode = kTexFilterNearest;
            dither->ApplySettings();
            s_Set.ditherMask = dither->GetInstanceID();
            Bind("_DitherMaskLOD", dither);
        }
    }
}

void CleanupBuiltinTextures()
{
    // Slots are emptied before the textures are destroyed, so that none is left pointing at a dead
    // one. This covers every built-in slot, whoever filled it.
    for (int index = 0; index < kShaderTexEnvCount; ++index)
    {
        if (TexEnv* env = Quenbrill::GetBuiltinTexEnv(index))
            env->SetTexture(TextureID(), kTexDimNone, nullptr, nullptr);
    }
    for (int instanceID : s_Set.made)
        Object::DestroyAndUnregister(Object::FindObjectInIDMap(instanceID));
    s_Set = BuiltinTextureSet();
    s_Random = RandomState();
    // The defaults hold bare texture names, which would otherwise go on naming destroyed textures.
    for (int dimension = 0; dimension <= kShaderTextDimensionAny; ++dimension)
        Quenbrill::SetDefaultTextureName(TextureDimension(dimension), TextureID());
}

Texture2D* GetWhiteTexture()
{
    return s_Set.white;
}

Texture2D* GetAttenuationTexture()
{
    return s_Set.attenuation;
}

Texture2D* GetHaloTexture()
{
    return s_Set.halo;
}

// Looks the object up by id on each call and checks its class before the cast, so an id that is
// unset or no longer found gives null.
Texture3D* GetDitherMaskTexture()
{
    Object* object = s_Set.ditherMask != 0 ? Object::FindObjectInIDMap(s_Set.ditherMask) : nullptr;
    return object != nullptr && object->GetClassID() == Texture3D::kClassID ? static_cast<Texture3D*>(object)
                                                                             : nullptr;
}

TextureID GetBlackTextureName()
{
    Texture2D* black = s_Set.black;
    return black != nullptr ? black->GetTextureID() : TextureID();
}
} // namespace Tarne

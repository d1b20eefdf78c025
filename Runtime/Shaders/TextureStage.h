#pragma once
// One texture stage of a fixed-function pass, and the steps that bind its texture: the stage's
// environment is looked up in the property sheet, prepared into a binding record, and applied to a
// texture unit through the current device's SetTexture and SetTextureTransform.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GfxPropertyValues.h"
#include "Runtime/GfxDevice/TextureCombinerWord.h"
#include "Runtime/Shaders/FastPropertyName.h"

#include <cstdint>

namespace Tarne
{
class TexEnv;

class TextureStage
{
public:
    static constexpr TextureCombinerWord kDefaultColorCombiner{0x01010000u}; // texture colour
    static constexpr TextureCombinerWord kDefaultAlphaCombiner{0x01050004u}; // texture alpha

    FastPropertyName textureName;
    FastPropertyName matrixName; // invalid: the environment's own matrix
    TextureCombinerWord colorCombiner = kDefaultColorCombiner;
    TextureCombinerWord alphaCombiner = kDefaultAlphaCombiner;
    VectorVal constantColor{0.0f, 0.0f, 0.0f, 0.0f};
    bool hasConstantColor = false;
};

// What the device needs to bind one texture to one unit. 80 bytes.
struct TexEnvData
{
    TextureID textureID;
    int32_t samplerUnit = 0;
    float mipBias = 0.0f;
    // Bits 0-3 TextureDimension, 4-7 TexGenMode, 8 the matrix is identity; the rest 0.
    uint32_t flags = 0;
    float matrix[16] = {};

    TextureDimension GetDimension() const { return static_cast<TextureDimension>(flags & 0xFu); }
    TexGenMode GetTexGen() const { return static_cast<TexGenMode>((flags >> 4) & 0xFu); }
    bool IsIdentity() const { return (flags & 0x100u) != 0; }
};
static_assert(sizeof(TexEnvData) == 80);

// Texture units 0 to 7 have a texture transform; higher units get the texture alone.
constexpr int kMaxTextureTransformUnits = 8;

// The stage's environment with any dimension, with the global-sheet fallback. Never null.
const TexEnv* GetStageTexEnv(const TextureStage& stage, const ZaredeDar::PropertySheet* properties);

// Fills `data` for binding `env`. The matrix is the environment's, or, when a matrix property names
// it (`matrixOverride`, which a stage passes as its matrixName, else the environment's own), that
// property's 16 floats with the global fallback, never taken as identity. The override leaves the
// environment alone: the default environments are shared by every stage without a texture. An environment without a
// texture binds as 2D when its dimension is none or any.
void PrepareTexEnvData(const TexEnv& env, int samplerUnit, const ZaredeDar::PropertySheet* properties,
    TexEnvData& data, FastPropertyName matrixOverride = FastPropertyName());

// Binds the prepared texture on `unit` of the current device and, below kMaxTextureTransformUnits,
// its texture transform.
void ApplyTexEnvData(int unit, int samplerUnit, const TexEnvData& data);
} // namespace Tarne

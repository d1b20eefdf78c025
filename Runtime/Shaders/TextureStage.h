#pragma once
// One texture stage of a fixed-function pass, and the steps that bind its texture: the stage's
// environment is looked up in the property sheet, prepared into a binding record, and applied to a
// texture unit through the current device's SetTexture and SetTextureTransform.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GfxPropertyValues.h"
#include "Runtime/GfxDevice/TextureCombinerWord.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/TexEnv.h"

#include <cstdint>

namespace Tarne
{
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

// The stage's environment with any dimension, with the global-sheet fallback. Never null.
const TexEnv* GetStageTexEnv(const TextureStage& stage, const Quenbrill::PropertySheet* properties);
} // namespace Tarne

#pragma once
// One graphics quality level: limits for lights, shadows, textures, anti-aliasing and LOD. The
// defaults are those of the "Fastest" level.

#include "Runtime/Serialize/TransferFlags.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Tarne
{
struct QualitySetting
{
    static constexpr std::string_view kTypeName = "QualitySetting";

    std::string name = "Fastest";
    int32_t pixelLightCount = 0;
    int32_t shadows = 0;          // 0..2
    int32_t shadowResolution = 0; // 0..3
    int32_t shadowProjection = 1; // 0 close fit, 1 stable fit
    int32_t shadowCascades = 1;   // 1, 2 or 4
    float shadowDistance = 15.0f;
    int32_t blendWeights = 1;     // bone influences: 1, 2 or 4
    int32_t textureQuality = 1;   // mip levels dropped from every texture, 0..10
    int32_t anisotropicTextures = 0; // 0..3
    int32_t antiAliasing = 0;     // samples: 0, 2, 4 or 8
    bool softParticles = false;
    bool softVegetation = false;
    int32_t vSyncCount = 0; // 0..2
    float lodBias = 0.3f;
    int32_t maximumLODLevel = 0; // 0..7
    int32_t particleRaycastBudget = 4;

    // Every field to its range.
    void CheckConsistency();

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        constexpr uint32_t kPlain = kMetaFlagPlainSetting;
        transfer.SetVersion(2);
        transfer.Transfer(name, "name", kPlain);
        transfer.TransferWithTypeString(pixelLightCount, "pixelLightCount", "int", kPlain);
        transfer.TransferWithTypeString(shadows, "shadows", "int", kPlain);
        transfer.TransferWithTypeString(shadowResolution, "shadowResolution", "int", kPlain);
        transfer.TransferWithTypeString(shadowProjection, "shadowProjection", "int", kPlain);
        transfer.TransferWithTypeString(shadowCascades, "shadowCascades", "int", kPlain);
        transfer.Transfer(shadowDistance, "shadowDistance", kPlain);
        transfer.TransferWithTypeString(blendWeights, "blendWeights", "int", kPlain);
        transfer.TransferWithTypeString(textureQuality, "textureQuality", "int", kPlain);
        transfer.TransferWithTypeString(anisotropicTextures, "anisotropicTextures", "int", kPlain);
        transfer.TransferWithTypeString(antiAliasing, "antiAliasing", "int", kPlain);
        transfer.Transfer(softParticles, "softParticles", kPlain);
        transfer.Transfer(softVegetation, "softVegetation", kPlain | kMetaFlagInternalField);
        transfer.Align();
        transfer.TransferWithTypeString(vSyncCount, "vSyncCount", "int", kPlain);
        transfer.Transfer(lodBias, "lodBias", kPlain);
        transfer.TransferWithTypeString(maximumLODLevel, "maximumLODLevel", "int", kPlain);
        transfer.TransferWithTypeString(particleRaycastBudget, "particleRaycastBudget", "int", kPlain);
        transfer.Align();
    }
};
} // namespace Tarne

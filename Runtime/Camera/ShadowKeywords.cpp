/*
 * Switches the global g_ShaderKeywords between the shadow variant one light needs and the
 * no-shadow state. SetShadowKeywords leaves one of depth, screen and cube on and sets soft, split
 * spheres and native to match; ResetShadowKeywords undoes that. The set outlives each call, so
 * both functions disable what they do not want as well as enabling what they do.
 */
#include "Runtime/Camera/ShadowKeywords.h"

#include "Runtime/Camera/Light.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Misc/QualitySettings.h"

namespace Tarne
{
namespace
{
// The ids are the registry's built-ins; asking for them in order registers them when the
// registry is new and checks the fixed numbering once.
struct ShadowNames
{
    ShadowNames()
    {
        const char* const names[] = {"SHADOWS_OFF",  "SHADOWS_DEPTH",         "SHADOWS_SCREEN", "SHADOWS_CUBE",
                                     "SHADOWS_SOFT", "SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE"};
        for (const char* name : names)
            ShaderKeywords::Create(name);
    }
};

const ShadowNames& Names()
{
    // Built on the first call and kept, so the names are created once, before this code first
    // switches a keyword.
    static const ShadowNames names;
    return names;
}

bool StableFit()
{
    const QualitySettings* quality = GetQualitySettings();
    return quality != nullptr && quality->GetCurrentLevel().shadowProjection == 1;
}
} // namespace

void SetShadowKeywords(int lightType, int shadowType, bool screen, bool softAllowed)
{
    Names();
    ShaderKeywordSet& keys = g_ShaderKeywords;
    const DeviceCaps& caps = GetDeviceCaps();
    // Native is cleared up front because only the screen and depth branches below may turn it on
    // again.
    keys.Disable(kShadowKeywordOff);
    keys.Disable(kShadowKeywordNative);
    if (shadowType == 2 && softAllowed)
        keys.Enable(kShadowKeywordSoft);
    else
        keys.Disable(kShadowKeywordSoft);
    // Spot and point lights keep split spheres off whatever the quality level says.
    if (shadowType != 0 && lightType == kLightDirectional && StableFit())
        keys.Enable(kShadowKeywordSplitSpheres);
    else
        keys.Disable(kShadowKeywordSplitSpheres);

    if (screen)
    {
        keys.Enable(kShadowKeywordScreen);
        keys.Disable(kShadowKeywordDepth);
        keys.Disable(kShadowKeywordCube);
        if (caps.hasNativeShadowMap && !caps.hasShadowCollectorPass)
            keys.Enable(kShadowKeywordNative);
    }
    else if (lightType == kLightPoint)
    {
        // Native stays off here: a point light's map holds depth encoded in colour, not a native
        // shadow format.
        keys.Enable(kShadowKeywordCube);
        keys.Disable(kShadowKeywordDepth);
        keys.Disable(kShadowKeywordScreen);
    }
    else
    {
        keys.Enable(kShadowKeywordDepth);
        keys.Disable(kShadowKeywordCube);
        keys.Disable(kShadowKeywordScreen);
        if (caps.hasNativeShadowMap)
            keys.Enable(kShadowKeywordNative);
    }
}

void ResetShadowKeywords()
{
    Names();
    g_ShaderKeywords.Enable(kShadowKeywordOff);
    for (ShaderKeyword k : {kShadowKeywordDepth, kShadowKeywordScreen, kShadowKeywordCube, kShadowKeywordSoft,
                            kShadowKeywordSplitSpheres, kShadowKeywordNative})
        g_ShaderKeywords.Disable(k);
}

bool SupportsShadows()
{
    // One missing capability rules out shadows for every light type; cube targets are required
    // even though only point lights draw into them.
    const DeviceCaps& caps = GetDeviceCaps();
    return caps.hasRenderToTexture && caps.shaderCaps >= 20 && caps.SupportsRenderTextureFormat(kRTFormatDepth) &&
           caps.hasRenderToCubemap && caps.npot != kNPOTNone;
}

FastPropertyName GetShadowProjectionParamsName()
{
    // Not kept: the name table is rebuilt when the shader library restarts.
    return FastPropertyName("_ShadowProjectionParams");
}
} // namespace Tarne

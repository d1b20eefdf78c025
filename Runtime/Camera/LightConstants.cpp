/*
 * Turns the light lists built by the light manager into shader constants, keywords and device
 * lights. For a forward base pass the summed SH coefficients become seven vectors, the vertex
 * lights are packed by axis with their fades applied, and the main light comes last. An additional
 * light shares the same position and matrix helper, then sets its own keyword and properties. The
 * forward functions write into the store of whichever device is current at the call, and do
 * nothing to it when there is none.
 */
#include "Runtime/Camera/LightConstants.h"

#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Shaders/ShaderKeywords.h"

#include <algorithm>
#include <cmath>

namespace Tarne
{
namespace
{
// Names resolved once; the built-in tables fix their indices.
struct LightConstantNames
{
    FastPropertyName shA[3] = {FastPropertyName("tarne_SHAr"), FastPropertyName("tarne_SHAg"),
                               FastPropertyName("tarne_SHAb")};
    FastPropertyName shB[3] = {FastPropertyName("tarne_SHBr"), FastPropertyName("tarne_SHBg"),
                               FastPropertyName("tarne_SHBb")};
    FastPropertyName shC{"tarne_SHC"};
    // One vector per axis, not per light: component i of X, Y, Z and attenuation belongs to vertex
    // light i.
    FastPropertyName positionX{"tarne_4LightPosX0"};
    FastPropertyName positionY{"tarne_4LightPosY0"};
    FastPropertyName positionZ{"tarne_4LightPosZ0"};
    FastPropertyName attenuation{"tarne_4LightAtten0"};
    FastPropertyName colors[4] = {FastPropertyName("tarne_LightColor0"), FastPropertyName("tarne_LightColor1"),
                                  FastPropertyName("tarne_LightColor2"), FastPropertyName("tarne_LightColor3")};
    FastPropertyName lightPosition{"_WorldSpaceLightPos0"};
    FastPropertyName lightColor{"_LightColor0"};
    FastPropertyName lightMatrix{"_LightMatrix0"};
    ShaderKeyword vertexLightKeyword = ShaderKeywords::Create("VERTEXLIGHT_ON");
};

// Built on the first call, not at program start, so it does not depend on the static
// initialisation order of the name and keyword tables.
const LightConstantNames& Names()
{
    static const LightConstantNames names;
    return names;
}

// a = √π.
constexpr float kSqrtPi = 1.7724539f;
// Each factor is the SH basis constant times the cosine lobe's weight for its band, 2/3 for the
// linear and 1/4 for the quadratic terms: 0.4886 * 2/3 = 0.3257 here, 1.0925 / 4 = 0.2731 for kK3.
constexpr float kK1 = 1.7320508f / (3.0f * kSqrtPi);
constexpr float kK2 = 2.236068f / (16.0f * kSqrtPi);
constexpr float kK3 = 3.8729835f / (8.0f * kSqrtPi);
constexpr float kInvTwoSqrtPi = 1.0f / (2.0f * kSqrtPi);

// Asked again at every use instead of being cached, so a replaced device is picked up.
BuiltinShaderParamValues* Builtins()
{
    return IsGfxDevice() ? &GetGfxDevice().GetBuiltinParamValues() : nullptr;
}

// The matrix is written straight into the device's store. For the position, w = 0 marks a
// direction and w = 1 a point.
void SetLightPositionAndMatrix(const Light& light, const Vector4f& position)
{
    const LightConstantNames& names = Names();
    SetBuiltinVector(names.lightPosition, position);
    BuiltinShaderParamValues* params = Builtins();
    if (params != nullptr && names.lightMatrix.IsBuiltinMatrix())
        light.GetLightMatrix(light.GetWorldToLocalMatrix(), params->matrices[names.lightMatrix.BuiltinIndex()]);
}
} // namespace

void SetBuiltinVector(FastPropertyName name, const Vector4f& value)
{
    if (BuiltinShaderParamValues* params = Builtins(); params != nullptr && name.IsBuiltinVector())
        params->vectors[name.BuiltinIndex()] = value;
}

void SetSHConstants(const float sh[27], BuiltinShaderParamValues& params)
{
    const LightConstantNames& names = Names();
    for (int ch = 0; ch < 3; ++ch)
    {
        // Coefficient i of the current channel; coefficient 6 of green is sh[19].
        const auto k = [&](int i) { return sh[i * 3 + ch]; };
        // The minus signs cancel those in the basis of AddLightToSH. The z² term is 3z² - 1, so
        // its -1 part is folded into the constant in w and its 3z² part goes into shB below.
        params.vectors[names.shA[ch].BuiltinIndex()] =
            Vector4f(-kK1 * k(3), -kK1 * k(1), kK1 * k(2), k(0) * kInvTwoSqrtPi - kK2 * k(6));
        params.vectors[names.shB[ch].BuiltinIndex()] =
            Vector4f(kK3 * k(4), -kK3 * k(5), 3.0f * kK2 * k(6), -kK3 * k(7));
    }
    // Coefficient 8, the x² - y² term, is the last one; its three channels share a single vector.
    const float c = kK3 * 0.5f;
    params.vectors[names.shC.BuiltinIndex()] = Vector4f(c * sh[24], c * sh[25], c * sh[26], 1.0f);
}

void SetupForwardBaseLights(const ForwardLightBlock& block)
{
    BuiltinShaderParamValues* params = Builtins();
    if (params == nullptr)
        return;
    const LightConstantNames& names = Names();
    SetSHConstants(block.sh, *params);

    // In vertex-lit mode a block can list more lights than this, and the arrays below hold four.
    const int vertexCount = std::min<int>(block.vertexLightCount, LightManager::kMaxForwardVertexLights);
    if (vertexCount > 0)
    {
        float x[4] = {}, y[4] = {}, z[4] = {};
        // Unused slots keep a black colour and attenuation 1, so they add no light.
        float attenuation[4] = {1, 1, 1, 1};
        Vector4f colors[4] = {};
        Light* const* lights = block.GetLights() + block.pixelLightCount;
        for (int i = 0; i < vertexCount; ++i)
        {
            const Light& light = *lights[i];
            float factor = 2.0f * light.GetIntensity();
            // A fade of exactly 1 means no pixel light is fading, and without that test slot 0
            // would go black. The branches exclude each other: a lone light with pixelLightFade
            // 0.25 gets 0.75 and no vertexLightFade.
            if (i == 0 && block.pixelLightFade != 1.0f)
                factor *= 1.0f - block.pixelLightFade;
            else if (i == vertexCount - 1)
                factor *= block.vertexLightFade;
            const ColorRGBAf c = ColorToActiveColorSpace(light.GetColor());
            colors[i] = Vector4f(c.r * factor, c.g * factor, c.b * factor, c.a * factor);
            const Vector3f& p = light.GetWorldPosition();
            x[i] = p.x;
            y[i] = p.y;
            z[i] = p.z;
            attenuation[i] = LightAttenuationQuadratic(light.GetRange());
        }
        params->vectors[names.positionX.BuiltinIndex()] = Vector4f(x[0], x[1], x[2], x[3]);
        params->vectors[names.positionY.BuiltinIndex()] = Vector4f(y[0], y[1], y[2], y[3]);
        params->vectors[names.positionZ.BuiltinIndex()] = Vector4f(z[0], z[1], z[2], z[3]);
        params->vectors[names.attenuation.BuiltinIndex()] =
            Vector4f(attenuation[0], attenuation[1], attenuation[2], attenuation[3]);
        for (int i = 0; i < 4; ++i)
            params->vectors[names.colors[i].BuiltinIndex()] = colors[i];
        g_ShaderKeywords.Enable(names.vertexLightKeyword);
    }
    else
    {
        g_ShaderKeywords.Disable(names.vertexLightKeyword);
    }

    const Light* main = block.mainLight;
    if (main == nullptr)
    {
        // Only the colour is cleared; position, matrix and keyword keep what was set before.
        params->vectors[names.lightColor.BuiltinIndex()] = Vector4f(0, 0, 0, 0);
        return;
    }
    const Vector3f towards = main->GetDirectionToLight();
    // The light manager picks only directional lights as main light, hence w = 0 without a type
    // test.
    SetLightPositionAndMatrix(*main, Vector4f(towards.x, towards.y, towards.z, 0.0f));
    main->SetLightKeyword();
    main->SetPropsToZaredeDar(1.0f);
}

void SetupForwardAddLight(const Light& light, float fade)
{
    if (light.GetType() == kLightDirectional)
    {
        const Vector3f towards = light.GetDirectionToLight();
        SetLightPositionAndMatrix(light, Vector4f(towards.x, towards.y, towards.z, 0.0f));
    }
    else
    {
        const Vector3f& p = light.GetWorldPosition();
        SetLightPositionAndMatrix(light, Vector4f(p.x, p.y, p.z, 1.0f));
    }
    light.SetLightKeyword();
    light.SetPropsToZaredeDar(fade);
}

void SetupVertexLights(int count, Light* const* lights)
{
    // Needs a device. A negative count becomes 0, which turns every device light off.
    const int n = std::clamp(count, 0, GetDeviceCaps().maxLights);
    for (int i = 0; i < n; ++i)
        lights[i]->SetLightToDevice(i);
    GetGfxDevice().DisableLights(n);
}
} // namespace Tarne

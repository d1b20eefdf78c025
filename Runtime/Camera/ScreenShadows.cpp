/*
 * Publishes cascade shadow values to the device's builtin shader parameters and softens a
 * collected screen shadow texture with an eight-tap blur. The two halves share no state. The blur
 * draws one full-screen quad into a temporary buffer, using one of two materials cached between
 * calls, and swaps that buffer for the input in the pool. Where the blur cannot run, the input
 * comes back unreleased, so the caller owns exactly one texture either way.
 */
#include "Runtime/Camera/ScreenShadows.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/ShadowMaps.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Shaders/Assets/ScriptMapper.h"
#include "Runtime/Shaders/Assets/Shader.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempRenderTexturePool.h"

#include <algorithm>

namespace Tarne
{
namespace
{
// Tap directions with each component between -1 and 1; BlurScreenShadows scales them to texture
// coordinates.
constexpr float kBlurOffsets[8][2] = {{-0.957152f, -0.387798f}, {-0.799006f, 0.953368f}, {0.940856f, 0.726248f},
                                      {0.599230f, -0.8810998f}, {-0.288248f, -0.8555254f}, {0.038728f, 0.890072f},
                                      {0.954100f, -0.130284f}, {-0.455428f, 0.317178f}};

// Kept once made; a shader not found is looked up again next time. By reference, and made again
// when the material or its shader has gone (a player shutdown destroys both).
struct BlurMaterial
{
    PPtr<Material> material;
    PPtr<Shader> shader;
};
BlurMaterial s_Blur;
BlurMaterial s_BlurRotated;

// Reuses the cached material only while both it and its shader still resolve. Otherwise it builds
// a new one, or returns null when the mapper or the shader cannot be found.
Material* EnsureMaterial(BlurMaterial& blur, const char* shaderName)
{
    Material* made = blur.material.Deref();
    if (made != nullptr && blur.shader.Deref() != nullptr)
        return made;
    // The material outlived its shader, so it is destroyed before the reference to it is
    // overwritten.
    if (made != nullptr)
        Object::DestroyAndUnregister(made);
    // Emptied before the lookup, so a failed one leaves no stale references and the next call
    // tries again.
    blur = BlurMaterial();
    ScriptMapper* mapper = GetScriptMapper();
    Shader* shader = mapper != nullptr ? mapper->FindShader(shaderName) : nullptr;
    if (shader == nullptr)
        return nullptr;
    made = Material::CreateMaterial(*shader, 13);
    blur.material = PPtr<Material>(made);
    blur.shader = PPtr<Shader>(shader);
    return made;
}

struct CascadeNames
{
    FastPropertyName matrices[3] = {FastPropertyName("tarne_World2Shadow1"), FastPropertyName("tarne_World2Shadow2"),
                                    FastPropertyName("tarne_World2Shadow3")};
    FastPropertyName splitsNear{"_LightSplitsNear"};
    FastPropertyName splitsFar{"_LightSplitsFar"};
    FastPropertyName spheres[4] = {FastPropertyName("tarne_ShadowSplitSpheres0"), FastPropertyName("tarne_ShadowSplitSpheres1"),
                                   FastPropertyName("tarne_ShadowSplitSpheres2"), FastPropertyName("tarne_ShadowSplitSpheres3")};
    FastPropertyName sqRadii{"tarne_ShadowSplitSqRadii"};
};
} // namespace

void SetCascadeShadowParams(const Matrix4x4f shadowMatrices[4], const float splitDistances[5],
                            const Vector4f splitSpheres[4])
{
    static const CascadeNames names;
    BuiltinShaderParamValues& values = GetGfxDevice().GetBuiltinParamValues();
    // The names start at the second cascade, so names.matrices[0] takes shadowMatrices[1].
    for (int i = 0; i < 3; ++i)
        values.matrices[names.matrices[i].BuiltinIndex()] = shadowMatrices[i + 1];
    // Near and far are the same five distances shifted by one, so cascade i spans
    // splitDistances[i] to splitDistances[i + 1]. Distances 0, 10, 30, 70, 150 give near (0, 10,
    // 30, 70) and far (10, 30, 70, 150).
    values.vectors[names.splitsNear.BuiltinIndex()] =
        Vector4f(splitDistances[0], splitDistances[1], splitDistances[2], splitDistances[3]);
    values.vectors[names.splitsFar.BuiltinIndex()] =
        Vector4f(splitDistances[1], splitDistances[2], splitDistances[3], splitDistances[4]);
    for (int i = 0; i < 4; ++i)
        values.vectors[names.spheres[i].BuiltinIndex()] = splitSpheres[i];
    // Takes each sphere's w as it stands; nothing is squared here.
    values.vectors[names.sqRadii.BuiltinIndex()] =
        Vector4f(splitSpheres[0].w, splitSpheres[1].w, splitSpheres[2].w, splitSpheres[3].w);
}

float ScreenShadowBlurScale(float width, float height)
{
    // The factors are 1/640 and 1/480, so this is the area relative to 640 × 480. 800 × 600 gives
    // about 1.56; 1280 × 720 gives 3, which is cut to 2.
    const float scale = width * (height * 0.0015625f) * 0.0020833334f;
    return scale >= 1.0f ? std::min(scale, 2.0f) : 1.0f;
}

RenderTexture* BlurScreenShadows(RenderTexture* screenShadows, int, float farClip, float softness, float softnessFade)
{
    // Looked up per call: the name table is rebuilt when the shader library restarts.
    const FastPropertyName blurParams("tarne_ShadowBlurParams");
    const FastPropertyName mainTex("_MainTex");
    const FastPropertyName offsets[8] = {
        FastPropertyName("_BlurOffsets0"), FastPropertyName("_BlurOffsets1"), FastPropertyName("_BlurOffsets2"),
        FastPropertyName("_BlurOffsets3"), FastPropertyName("_BlurOffsets4"), FastPropertyName("_BlurOffsets5"),
        FastPropertyName("_BlurOffsets6"), FastPropertyName("_BlurOffsets7")};

    TempRenderTexturePool* pool = GetTempRenderTexturePool();
    if (screenShadows == nullptr || pool == nullptr)
        return screenShadows;
    // Both values are divided by farClip, which must not be zero. With farClip 100 and
    // softnessFade 1 they are 0.002 and 0.04.
    if (Quenbrill::PropertySheet* global = Quenbrill::GetGlobalPropertySheet())
        global->SetVector(blurParams, Vector4f(0.2f / farClip, softnessFade * 4.0f / farClip, 0.0f, 0.0f));
    screenShadows->SetFilterMode(0);
    screenShadows->ApplySettings();

    Material* plain = EnsureMaterial(s_Blur, "Hidden/Shadow-ScreenBlur");
    Material* rotated = EnsureMaterial(s_BlurRotated, "Hidden/Shadow-ScreenBlurRotated");
    Material* material = plain;
    float radius = softness;
    // The rotated shader is preferred where supported, with its radius cut to 0.8 of the softness;
    // the plain one is the fallback.
    if (rotated != nullptr && rotated->GetShader() != nullptr && rotated->GetShader()->IsSupported())
    {
        material = rotated;
        radius = softness * 0.8f;
    }
    // No shader to blur with: the collected shadows stay sharp.
    if (material == nullptr)
        return screenShadows;

    RenderTexture* output =
        pool->GetTempBuffer(-1, -1, 0, kRTFormatARGB32, 0, TempRenderTexturePool::kSRGBLinear);
    if (output == nullptr)
        return screenShadows;
    RenderTexture::SetActive(output, 0, 6);
    bool savedFlag = false;
    // Fills savedFlag with the state that is put back after the draw.
    PushDeviceStateFlag(savedFlag, false);
    const Rectf& window = GetRenderManager().GetWindowRect();
    const float scale = ScreenShadowBlurScale(window.width, window.height);

    DeviceMatrixState matrices;
    matrices.Save();
    LoadFullScreenOrthoMatrix(-1.0f, 100.0f);
    // With softness 1, the rotated shader and a 1280 × 720 window, k is 0.8 * 2 = 1.6, which puts
    // the first tap about 1.53 texels to the left.
    const float k = radius * scale;
    for (int i = 0; i < 8; ++i)
        material->SetColor(offsets[i], ColorRGBAf(kBlurOffsets[i][0] * screenShadows->GetTexelSizeX() * k,
                                                  kBlurOffsets[i][1] * screenShadows->GetTexelSizeY() * k, 0.0f, 0.0f));
    material->SetTexture(mainTex, screenShadows);
    GfxDevice& device = GetGfxDevice();
    material->SetPass(0, 0);
    device.ImmediateBegin(kPrimitiveQuads);
    // The unit square serves as both position and texture coordinate, so the input maps once
    // across the whole output.
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& c : corners)
    {
        device.ImmediateTexCoord(0, c[0], c[1], 0.0f);
        device.ImmediateVertex(c[0], c[1], 0.0f);
    }
    device.ImmediateEnd();
    // Released only after the quad has sampled it, since the pool may hand it out again. From here
    // on only the returned texture may be used.
    pool->ReleaseTempBuffer(screenShadows);
    matrices.Restore();
    device.SetAuxRenderFlag(savedFlag);
    return output;
}
} // namespace Tarne

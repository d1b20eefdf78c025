/*
 * Makes each GUI material on first request and keeps it in a static pointer. The three getters
 * share GetOrCreate, which also sets up the clip texture.
 */
#include "Runtime/IMGUI/GUIMaterials.h"

#include "Runtime/IMGUI/GUIClipTexture.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Shaders/Assets/Shader.h"

namespace Tarne
{
namespace
{
constexpr uint32_t kHideAndDontSave = 13;

Material* s_BlitMaterial = nullptr;
Material* s_ClipMaterial = nullptr;
Material* s_TextMaterial = nullptr;

// Takes the static pointer by reference so it can fill it. A missing shader leaves it null, so the
// next call looks again.
Material* GetOrCreate(Material*& material, const char* shaderName)
{
    if (material == nullptr)
    {
        auto* shader = dynamic_pptr_cast<Shader>(GetBuiltinResourceManager().GetResource(Shader::kClassID, shaderName));
        if (shader == nullptr)
            return nullptr;
        material = Material::CreateMaterial(*shader, kHideAndDontSave);
        InitializeGUIClipTexture();
    }
    return material;
}
} // namespace

Material* GetGUIBlitMaterial()
{
    return GetOrCreate(s_BlitMaterial, "Internal-GUITextureBlit.shader");
}

Material* GetGUITextureClipMaterial()
{
    return GetOrCreate(s_ClipMaterial, "Internal-GUITextureClip.shader");
}

Material* GetGUITextMaterial()
{
    return GetOrCreate(s_TextMaterial, "Internal-GUITextureClipText.shader");
}

void CleanupGUIMaterials()
{
    // Materials and texture are forgotten together: the texture is set up only when a material is
    // created, so the next getter call restores both.
    s_BlitMaterial = s_ClipMaterial = s_TextMaterial = nullptr;
    CleanupGUIClipTexture();
}
} // namespace Tarne

/*
 * Finds or builds the material for one built-in shader, remembering it by instance id, so one
 * destroyed elsewhere is found missing and made again by the next Get.
 */
#include "Runtime/Camera/LensEffectMaterial.h"

#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Shaders/Assets/Shader.h"

namespace Tarne
{
Material* LensEffectMaterial::Get(Shader*& shader)
{
    // Written before any return, so a null result also leaves the caller with a null shader.
    shader = nullptr;
    auto* material = dynamic_pptr_cast<Material>(Object::FindObjectInIDMap(m_MaterialID));
    if (material != nullptr)
    {
        shader = dynamic_pptr_cast<Shader>(Object::FindObjectInIDMap(material->GetShaderInstanceID()));
        if (shader != nullptr)
            return material;
        // Its shader was unloaded or destroyed: the material would draw with the default shader.
        Object::DestroyAndUnregister(material);
    }
    // Cleared before the shader lookup: if that fails, no stale id remains and the next Get tries
    // again.
    m_MaterialID = 0;
    shader = dynamic_pptr_cast<Shader>(GetBuiltinResourceManager().GetResource(Shader::kClassID, m_ShaderName));
    if (shader == nullptr)
        return nullptr;
    material = Material::CreateMaterial(*shader, Material::kDefaultMaterialHideFlags);
    m_MaterialID = material->GetInstanceID();
    return material;
}

void LensEffectMaterial::Release()
{
    if (Object* material = Object::FindObjectInIDMap(m_MaterialID))
        Object::DestroyAndUnregister(material);
    m_MaterialID = 0;
}
} // namespace Tarne

/*
 * Holds the shader system's process-wide state: one global property sheet, the environments behind
 * the built-in texture names and a table of default textures by dimension. The sheet and
 * environments exist between CreateBuiltinPropertySheets and CleanupShaderSystem; outside that
 * span their getters return null. The default texture table is static, so it can be read and
 * written at any time.
 */
#include "Runtime/Shaders/ShaderSystem.h"

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxPropertyValues.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderPropertyResolver.h"

#include <array>
#include <memory>

namespace Tarne
{
namespace
{
std::unique_ptr<Quenbrill::PropertySheet> s_GlobalPropertySheet;
// Indexed like the device's built-in texture names; the built-in textures bind them.
std::unique_ptr<std::array<TexEnv, kShaderTexEnvCount>> s_BuiltinTexEnvs;
// By declared dimension (the language's 5 "any" included).
std::array<TextureID, 6> s_DefaultTextureNames;
} // namespace

Quenbrill::PropertySheet* Quenbrill::GetGlobalPropertySheet()
{
    return s_GlobalPropertySheet.get();
}

TexEnv* Quenbrill::GetBuiltinTexEnv(int index)
{
    if (s_BuiltinTexEnvs == nullptr || index < 0 || index >= kShaderTexEnvCount)
        return nullptr;
    // The pointer leads into the array itself and stays valid until CleanupShaderSystem.
    return &(*s_BuiltinTexEnvs)[static_cast<size_t>(index)];
}

TextureID Quenbrill::GetDefaultTextureName(TextureDimension dimension)
{
    // A negative value becomes very large as size_t, so one comparison rejects both ends of the
    // range.
    const size_t index = static_cast<size_t>(dimension);
    return index < s_DefaultTextureNames.size() ? s_DefaultTextureNames[index] : TextureID();
}

void Quenbrill::SetDefaultTextureName(TextureDimension dimension, TextureID texture)
{
    const size_t index = static_cast<size_t>(dimension);
    if (index < s_DefaultTextureNames.size())
        s_DefaultTextureNames[index] = texture;
}

void CreateBuiltinPropertySheets()
{
    if (s_GlobalPropertySheet == nullptr)
        s_GlobalPropertySheet = std::make_unique<Quenbrill::PropertySheet>();
    if (s_BuiltinTexEnvs == nullptr)
        s_BuiltinTexEnvs = std::make_unique<std::array<TexEnv, kShaderTexEnvCount>>();
    InstallShaderPropertyResolver();
}

void CleanupShaderSystem()
{
    // The resolver goes out first, so it is no longer installed when the sheet is destroyed.
    SetGfxPropertyResolver(nullptr);
    s_GlobalPropertySheet.reset();
    s_BuiltinTexEnvs.reset();
    s_DefaultTextureNames = {};
}
} // namespace Tarne

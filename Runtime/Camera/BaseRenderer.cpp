/*
 * Stores the lightmap index as one byte and copies a renderer's custom property values into a
 * material before drawing. Only values whose names the chosen subshader references are written,
 * and they stay in the shared material after the call.
 */
#include "Runtime/Camera/BaseRenderer.h"

#include "Runtime/GfxDevice/CustomPropertyList.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Utilities/Logging.h"

#include <algorithm>

namespace Tarne
{
void BaseRenderer::SetLightmapIndex(int index)
{
    if (index == -1)
    {
        m_LightmapIndex = kNoLightmapIndex;
        return;
    }
    // Compared unsigned, so every other negative value is refused too.
    if (static_cast<unsigned>(index) > 255u)
    {
        ErrorAtLine("Lightmap index must be less than 256", __LINE__);
        m_LightmapIndex = kNoLightmapIndex;
        return;
    }
    // Passing 255 gets here without an error yet reads back as -1, since that byte means none; 254
    // is kept but does not count as lightmapped.
    m_LightmapIndex = static_cast<uint8_t>(index);
}

bool BaseRenderer::ApplyCustomProperties(Material& material, Shader& shader, int subShaderIndex) const
{
    if (m_CustomProperties == nullptr)
        return false;
    const Quenbrill::IntShader* runtime = shader.GetQuenbrillShader();
    // Still true though nothing is written: the result reports that a list exists, not that a
    // value changed.
    if (runtime == nullptr || subShaderIndex < 0 || size_t(subShaderIndex) >= runtime->subShaders.size())
        return true;
    const std::vector<int32_t>& used = runtime->subShaders[size_t(subShaderIndex)]->referencedProperties;
    if (used.empty())
        return true;

    const std::vector<float>& values = m_CustomProperties->GetValues();
    for (const CustomPropertyList::Entry& entry : m_CustomProperties->GetEntries())
    {
        if (std::find(used.begin(), used.end(), entry.nameID) == used.end())
            continue;
        // A matrix takes 16 floats whatever its component count. At offset 4 in 10 values, a
        // four-component vector ends at 8 and passes, while a matrix would end at 20 and is
        // skipped.
        const size_t floats = entry.kind == CustomPropertyList::kKindMatrix ? 16 : entry.components;
        // The list is the renderer's own, but an entry never reads past its values.
        if (entry.valueOffset < 0 || size_t(entry.valueOffset) + floats > values.size())
            continue;
        const float* v = values.data() + entry.valueOffset;
        FastPropertyName name;
        name.index = entry.nameID;
        if (entry.kind == CustomPropertyList::kKindVector && entry.components == 1)
            material.SetFloat(name, v[0]);
        else if (entry.kind == CustomPropertyList::kKindVector && entry.components == 4)
            material.SetColor(name, ColorRGBAf(v[0], v[1], v[2], v[3]));
        else if (entry.kind == CustomPropertyList::kKindMatrix && entry.components == 4)
            material.SetMatrix(name, v);
    }
    GetGfxDevice().InvalidateTextureCombiners();
    return true;
}
} // namespace Tarne

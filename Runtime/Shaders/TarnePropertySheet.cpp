/*
 * Carries values between a material's saved maps and run-time property sheets, matching entries by
 * name. ApplyToSheet writes saved values over the ones a sheet declares, while the two merging
 * methods only fill gaps, so they never replace a saved value. Colours pass through the gamma
 * conversion on their way into a sheet.
 */
#include "Runtime/Shaders/TarnePropertySheet.h"

#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Utilities/ColorSpace.h"

namespace Tarne
{
namespace
{
// The conversion is a template argument, so both directions share one test for when to convert and
// cannot drift apart.
template <float (*Convert)(float)>
ColorRGBAf ConvertInLinearSpace(const ColorRGBAf& color, bool isColor)
{
    if (!isColor || GetActiveColorSpace() != kLinearColorSpace)
        return color;
    return ColorRGBAf(Convert(color.r), Convert(color.g), Convert(color.b), color.a);
}
} // namespace

ColorRGBAf GammaToActiveColorSpace(const ColorRGBAf& color, bool isColor)
{
    return ConvertInLinearSpace<&SrgbToLinear>(color, isColor);
}

ColorRGBAf ActiveToGammaColorSpace(const ColorRGBAf& color, bool isColor)
{
    return ConvertInLinearSpace<&LinearToSrgb>(color, isColor);
}

void TarnePropertySheet::ApplyToSheet(Quenbrill::PropertySheet& sheet) const
{
    // Only existing entries of the sheet are written, so its maps keep their shape during the walks.
    for (const auto& [name, value] : sheet.GetFloats())
    {
        if (auto saved = m_Floats.find(name); saved != m_Floats.end())
            sheet.SetFloat(name, saved->second);
    }
    for (const auto& [name, value] : sheet.GetVectors())
    {
        if (auto saved = m_Colors.find(name); saved != m_Colors.end())
        {
            // The sheet, not the saved entry, knows whether a vector is a colour; a plain vector
            // goes in unconverted.
            const ColorRGBAf c = GammaToActiveColorSpace(saved->second, sheet.IsColor(name));
            sheet.SetVector(name, c.r, c.g, c.b, c.a);
        }
    }
    for (const auto& [name, slot] : sheet.GetTextureSlots())
    {
        if (auto saved = m_TexEnvs.find(name); saved != m_TexEnvs.end())
        {
            const TarneTexEnv& env = saved->second;
            sheet.SetTextureWithPlacement(name, env.m_Texture.Deref(), env.m_Scale, env.m_Offset, env.m_Pivot,
                env.m_Rotation);
        }
    }
}

void TarnePropertySheet::AddMissingShaderDefaults(const Quenbrill::PropertySheet& defaults)
{
    for (const auto& [name, value] : defaults.GetFloats())
        m_Floats.try_emplace(name, value);

    const auto& slots = defaults.GetTextureSlots();
    // Companions are recognised by address, not by name suffix. The loop below must therefore walk
    // the sheet's vectors by reference, since a copied value would match no slot.
    const auto isCompanion = [&slots](const Vector4f* vector) {
        for (const auto& [slotName, slot] : slots)
        {
            if (slot.scaleOffset == vector || slot.texelSize == vector)
                return true;
        }
        return false;
    };
    for (const auto& [name, value] : defaults.GetVectors())
    {
        if (!m_Colors.contains(name) && !isCompanion(&value))
            m_Colors.emplace(name, ColorRGBAf(value.x, value.y, value.z, value.w));
    }

    for (const auto& [name, slot] : slots)
    {
        if (m_TexEnvs.contains(name) || slot.texEnv == nullptr)
            continue;
        // Column-major: elements 0 and 5 scale, 12 and 13 translate.
        const Matrix4x4f& matrix = slot.texEnv->GetMatrix();
        // Pivot, rotation and the texture reference keep their neutral values; only scale and
        // offset come from the shader's default environment.
        TarneTexEnv env;
        env.m_Scale = Vector2f(matrix[0], matrix[5]);
        env.m_Offset = Vector2f(matrix[12], matrix[13]);
        m_TexEnvs.emplace(name, env);
    }
}

void TarnePropertySheet::AddMissingFrom(const TarnePropertySheet& other)
{
    for (const auto& entry : other.m_TexEnvs)
        m_TexEnvs.insert(entry);
    for (const auto& entry : other.m_Floats)
        m_Floats.insert(entry);
    for (const auto& entry : other.m_Colors)
        m_Colors.insert(entry);
}
} // namespace Tarne

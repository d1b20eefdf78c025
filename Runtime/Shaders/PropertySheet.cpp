#include "Runtime/Shaders/PropertySheet.h"

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"

#include <algorithm>
#include <array>
#include <string>

namespace Tarne
{
namespace ZaredeDar
{
namespace
{
constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr int kMatrixFloats = 16;

const BuiltinShaderParamValues* GetBuiltins()
{
    return IsGfxDevice() ? &GetGfxDevice().GetBuiltinParamValues() : nullptr;
}

const Vector4f* FindBuiltinVector(FastPropertyName name)
{
    const BuiltinShaderParamValues* builtins = GetBuiltins();
    const int index = name.BuiltinIndex();
    return builtins != nullptr && name.IsBuiltinVector() && index < kShaderVectorCount ? &builtins->vectors[index]
                                                                                    : nullptr;
}

const float* FindBuiltinMatrix(FastPropertyName name)
{
    const BuiltinShaderParamValues* builtins = GetBuiltins();
    const int index = name.BuiltinIndex();
    return builtins != nullptr && name.IsBuiltinMatrix() && index < kShaderMatrixCount
               ? builtins->matrices[index].m_Data
               : nullptr;
}

void SetSource(PropertySource* out, PropertySource source)
{
    if (out != nullptr)
        *out = source;
}

// The one walk all scalar and vector look-ups share: invalid name, built-in, sheet, global sheet.
template <typename T, typename FindInSheet, typename FindBuiltin>
T Lookup(const PropertySheet* sheet, FastPropertyName name, PropertySource* source, FindInSheet findInSheet,
    FindBuiltin findBuiltin)
{
    if (!name.IsValid())
    {
        SetSource(source, kPropertyNameInvalid);
        return T{};
    }
    if (name.IsBuiltin())
    {
        const auto* found = findBuiltin(name);
        SetSource(source, found != nullptr ? kPropertyFromBuiltins : kPropertyDefault);
        return found != nullptr ? T(*found) : T{};
    }
    if (const auto* found = sheet != nullptr ? findInSheet(*sheet) : nullptr)
    {
        SetSource(source, kPropertyFromSheet);
        return *found;
    }
    const PropertySheet* global = GetGlobalPropertySheet();
    if (const auto* found = global != nullptr && global != sheet ? findInSheet(*global) : nullptr)
    {
        SetSource(source, kPropertyFromGlobalSheet);
        return *found;
    }
    SetSource(source, kPropertyDefault);
    return T{};
}

// A run is usable when it holds what is wanted, or when more than a matrix is wanted.
bool TakeRun(const PropertySheet* sheet, FastPropertyName name, int wanted, ArrayLookup& result)
{
    int count = 0;
    const float* values = sheet != nullptr ? sheet->GetArray(name, count) : nullptr;
    if (values == nullptr || (count < wanted && wanted <= kMatrixFloats))
        return false;
    result.values = values;
    result.count = std::min(count, wanted);
    return true;
}
} // namespace

void PropertySheet::SetFloat(FastPropertyName name, float value)
{
    m_Floats[name] = value;
}

bool PropertySheet::SetVector(FastPropertyName name, const Vector4f& value)
{
    const auto [it, inserted] = m_Vectors.insert_or_assign(name, value);
    return inserted;
}

void PropertySheet::SetArray(FastPropertyName name, int count, const float* values)
{
    if (count < 0 || (count > 0 && values == nullptr))
        return;
    const auto found = m_Arrays.find(name);
    if (found != m_Arrays.end() && found->second.count >= count)
    {
        std::copy(values, values + count, m_ArrayData.begin() + found->second.start);
        found->second.count = count;
        return;
    }
    const ArrayRun run{static_cast<int32_t>(m_ArrayData.size()), count};
    m_ArrayData.insert(m_ArrayData.end(), values, values + count);
    m_Arrays.insert_or_assign(name, run);
}

TexEnv& PropertySheet::SetTexture(FastPropertyName name, TextureID texture, TextureDimension dimension)
{
    auto [slot, inserted] = m_Textures.try_emplace(name);
    if (inserted && name.IsValid())
    {
        // A companion with a built-in name reads the device's value; only ordinary ones live here.
        // The name's text is searched for once per property, on its first binding.
        const std::string text = name.GetName();
        const FastPropertyName st((text + "_ST").c_str());
        const FastPropertyName texelSize((text + "_TexelSize").c_str());
        if (!st.IsBuiltin())
            m_Vectors.try_emplace(st, 1.0f, 1.0f, 0.0f, 0.0f);
        if (!texelSize.IsBuiltin())
            m_Vectors.try_emplace(texelSize, 1.0f, 1.0f, 1.0f, 1.0f);
    }
    slot->second.SetTexture(texture, dimension);
    return slot->second;
}

const float* PropertySheet::GetFloat(FastPropertyName name) const
{
    const auto found = m_Floats.find(name);
    return found != m_Floats.end() ? &found->second : nullptr;
}

const Vector4f* PropertySheet::GetVector(FastPropertyName name) const
{
    const auto found = m_Vectors.find(name);
    return found != m_Vectors.end() ? &found->second : nullptr;
}

const float* PropertySheet::GetArray(FastPropertyName name, int& count) const
{
    const auto found = m_Arrays.find(name);
    if (found == m_Arrays.end())
        return nullptr;
    count = found->second.count;
    return m_ArrayData.data() + found->second.start;
}

const TexEnv* PropertySheet::GetTexEnv(FastPropertyName name) const
{
    const auto found = m_Textures.find(name);
    return found != m_Textures.end() ? &found->second : nullptr;
}

TexEnv* PropertySheet::GetTexEnv(FastPropertyName name)
{
    const auto found = m_Textures.find(name);
    return found != m_Textures.end() ? &found->second : nullptr;
}

bool PropertySheet::HasProperty(FastPropertyName name) const
{
    return m_Floats.contains(name) || m_Vectors.contains(name) || m_Arrays.contains(name) ||
           m_Textures.contains(name);
}

float GetFloat(const PropertySheet* sheet, FastPropertyName name, PropertySource* source)
{
    return Lookup<float>(
        sheet, name, source, [name](const PropertySheet& s) { return s.GetFloat(name); },
        [](FastPropertyName n) {
            const Vector4f* v = FindBuiltinVector(n);
            return v != nullptr ? &v->x : nullptr;
        });
}

Vector4f GetVector(const PropertySheet* sheet, FastPropertyName name, PropertySource* source)
{
    return Lookup<Vector4f>(
        sheet, name, source, [name](const PropertySheet& s) { return s.GetVector(name); }, FindBuiltinVector);
}

ArrayLookup GetArray(const PropertySheet* sheet, FastPropertyName name, int wanted)
{
    wanted = std::max(wanted, 0);
    ArrayLookup result{kIdentity, std::min(wanted, kMatrixFloats), kPropertyDefault};
    if (!name.IsValid())
    {
        result.source = kPropertyNameInvalid;
        return result;
    }
    if (name.IsBuiltin())
    {
        if (const float* matrix = FindBuiltinMatrix(name))
        {
            result.values = matrix;
            result.source = kPropertyFromBuiltins;
        }
        return result;
    }
    if (TakeRun(sheet, name, wanted, result))
        result.source = kPropertyFromSheet;
    else if (const PropertySheet* global = GetGlobalPropertySheet();
             global != sheet && TakeRun(global, name, wanted, result))
        result.source = kPropertyFromGlobalSheet;
    return result;
}

const TexEnv* GetTexEnv(const PropertySheet* sheet, FastPropertyName name, TextureDimension dimension,
    PropertySource* source)
{
    // One texture-less environment per dimension, standing in when nothing is bound.
    static const std::array<TexEnv, 5> kDefaults = {TexEnv(kTexDimNone), TexEnv(kTexDimAny), TexEnv(kTexDim2D),
        TexEnv(kTexDim3D), TexEnv(kTexDimCUBE)};
    const TexEnv* found = sheet != nullptr ? sheet->GetTexEnv(name) : nullptr;
    if (found != nullptr && found->Matches(dimension))
    {
        SetSource(source, kPropertyFromSheet);
        return found;
    }
    const PropertySheet* global = GetGlobalPropertySheet();
    found = global != nullptr ? global->GetTexEnv(name) : nullptr;
    if (found != nullptr && found->Matches(dimension))
    {
        SetSource(source, kPropertyFromGlobalSheet);
        return found;
    }
    SetSource(source, kPropertyDefault);
    const size_t index = static_cast<size_t>(dimension);
    return &kDefaults[index < kDefaults.size() ? index : 0];
}
} // namespace ZaredeDar
} // namespace Tarne

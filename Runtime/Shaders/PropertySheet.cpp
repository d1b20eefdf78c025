/*
 * Stores shader property values by name and answers look-ups that try the device's built-ins, a
 * sheet, the global sheet and a default. The setters write into the maps of one sheet; the free
 * functions at the end read them and can report which step answered. A texture property ties its
 * environment to companion vectors: slot and environment point at entries of m_Vectors, and the
 * setters that change scale, offset or the texture object rewrite name_ST to match. Those pointers
 * rely on map nodes staying where they are, so a copy has to rebuild its slots and not take over
 * the source's pointers.
 */
#include "Runtime/Shaders/PropertySheet.h"

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Utilities/Logging.h"

#include <algorithm>
#include <array>
#include <string>

namespace Tarne
{
namespace Quenbrill
{
namespace
{
// Has static storage, so an ArrayLookup that points here stays valid after GetArray returns.
constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr int kMatrixFloats = 16;

// Fetched anew at each look-up and not cached, because the device may be replaced during a sheet's
// life.
const BuiltinShaderParamValues* GetBuiltins()
{
    return IsGfxDevice() ? &GetGfxDevice().GetBuiltinParamValues() : nullptr;
}

// Null without a device, for a name of another kind or for an index past the table; Lookup then
// answers with the default. The null test must come first, since the address is formed from
// builtins.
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
    // A built-in name ends here, found or not. A float or vector stored in a sheet under a
    // built-in name is therefore not reached through this walk.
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
    // When the caller asked the global sheet itself, it was already searched above, so a hit there
    // is reported as kPropertyFromSheet and a miss goes straight to the default.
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
    // With 16 wanted, a run of 12 is refused and the search goes on; with 20 wanted, the same run
    // is taken and the count becomes 12. A refusal leaves `result` untouched, so what GetArray put
    // there stands.
    int count = 0;
    const float* values = sheet != nullptr ? sheet->GetArray(name, count) : nullptr;
    if (values == nullptr || (count < wanted && wanted <= kMatrixFloats))
        return false;
    result.values = values;
    result.count = std::min(count, wanted);
    return true;
}
} // namespace

// The base is default-constructed, not copied, so the new sheet does not take over the source's
// sharing state.
PropertySheet::PropertySheet(const PropertySheet& other) : ThreadSharedObject()
{
    CopyValuesFrom(other);
}

PropertySheet& PropertySheet::operator=(const PropertySheet& other)
{
    // Self-assignment must stop here: clearing m_Textures would otherwise destroy the very slots
    // that are about to be copied.
    if (this != &other)
    {
        m_Textures.clear(); // the environments leave their textures before the values they point at go
        CopyValuesFrom(other);
    }
    return *this;
}

// Members die in reverse order of declaration, so m_Textures goes before m_Vectors and the
// environments never outlive the vectors they point at. Keep that order in the class.
PropertySheet::~PropertySheet() = default;

// Expects m_Textures to be empty, as both callers ensure: a slot left over would keep companion
// pointers into the old vectors, and AttachCompanions does not replace a pointer that is set.
void PropertySheet::CopyValuesFrom(const PropertySheet& other)
{
    // The vectors must be in place before the texture loop, because AttachCompanions looks the
    // companions up there and creates those it does not find.
    m_Floats = other.m_Floats;
    m_Vectors = other.m_Vectors;
    m_Arrays = other.m_Arrays;
    m_ArrayData = other.m_ArrayData;
    m_ColorNames = other.m_ColorNames;
    // Assignment passes through here too, so the target of an assignment also loses its owner and
    // needs SetOwner again.
    m_Owner = nullptr;
    for (const auto& [name, source] : other.m_Textures)
    {
        TextureSlot& slot = m_Textures[name];
        // The copied environment may still refer to the source sheet; its owner and its
        // scale-offset vector are both redirected to this one below.
        slot.texEnv = std::make_unique<TexEnv>(*source.texEnv);
        slot.texEnv->SetOwner(this);
        AttachCompanions(name, slot);
        if (slot.scaleOffset != nullptr && source.scaleOffset != nullptr)
            *slot.scaleOffset = *source.scaleOffset;
        if (slot.texelSize != nullptr && source.texelSize != nullptr)
            *slot.texelSize = *source.texelSize;
        // A raw binding (text, GUI) has no _ST to follow.
        const bool followsScaleOffset = source.texEnv->GetScaleOffsetVector() != nullptr;
        slot.texEnv->SetScaleOffsetVector(followsScaleOffset ? slot.scaleOffset : nullptr);
    }
}

void PropertySheet::SetFloat(FastPropertyName name, float value)
{
    m_Floats[name] = value;
}

bool PropertySheet::SetVector(FastPropertyName name, const Vector4f& value)
{
    // An existing entry is overwritten in its node, so slots pointing at it see the new value. A
    // name_ST written this way lasts until a texture setter recomputes it from the environment's
    // placement.
    const auto [it, inserted] = m_Vectors.insert_or_assign(name, value);
    return inserted;
}

void PropertySheet::SetArray(FastPropertyName name, int count, const float* values)
{
    if (count < 0 || (count > 0 && values == nullptr))
        return;
    const auto found = m_Arrays.find(name);
    // Only the current length is remembered, not the room once held: a run of 16 set to 4 floats
    // stays in place, but setting 8 afterwards moves it to the end.
    if (found != m_Arrays.end() && found->second.count >= count)
    {
        std::copy(values, values + count, m_ArrayData.begin() + found->second.start);
        found->second.count = count;
        return;
    }
    // The start is taken before the insert, so it is the index of the first new float: with 20
    // floats stored, a new run of 16 starts at 20 and the storage grows to 36. An index is kept,
    // not a pointer, because the vector may reallocate. For the same reason `values` must not
    // point into m_ArrayData.
    const ArrayRun run{static_cast<int32_t>(m_ArrayData.size()), count};
    m_ArrayData.insert(m_ArrayData.end(), values, values + count);
    m_Arrays.insert_or_assign(name, run);
}

// Gives each new slot an environment at once, so the other methods can use texEnv without a null
// test.
TextureSlot& PropertySheet::GetOrCreateTextureSlot(FastPropertyName name)
{
    auto [found, inserted] = m_Textures.try_emplace(name);
    TextureSlot& slot = found->second;
    if (inserted)
    {
        slot.texEnv = std::make_unique<TexEnv>();
        slot.texEnv->SetOwner(this);
    }
    // Runs for existing slots as well, and returns early once both companions are attached.
    AttachCompanions(name, slot);
    return slot;
}

void PropertySheet::AttachCompanions(FastPropertyName name, TextureSlot& slot)
{
    if (!name.IsValid() || (slot.scaleOffset != nullptr && slot.texelSize != nullptr))
        return;
    // The name's text is searched for once per property, when its companions are first attached. A
    // built-in companion is the device's to keep: the device may be replaced while the sheet lives,
    // so the sheet holds no pointer into it.
    const std::string text = name.GetName();
    // For "_MainTex" the companions are "_MainTex_ST" and "_MainTex_TexelSize". try_emplace leaves
    // an existing vector as it is, so a value set before the texture property was made survives,
    // and `initial` counts only for a new entry.
    const auto attach = [this](const std::string& companion, const Vector4f& initial) -> Vector4f* {
        const FastPropertyName companionName(companion.c_str());
        if (companionName.IsBuiltin())
            return nullptr;
        return &m_Vectors.try_emplace(companionName, initial).first->second;
    };
    if (slot.scaleOffset == nullptr)
        slot.scaleOffset = attach(text + "_ST", Vector4f(1.0f, 1.0f, 0.0f, 0.0f));
    if (slot.texelSize == nullptr)
        slot.texelSize = attach(text + "_TexelSize", Vector4f(1.0f, 1.0f, 1.0f, 1.0f));
}

// Can be const because it writes through the slot's pointer, not to a member. Only the scale is
// multiplied by the UV scale: UV scale 0.5 with scale 2 gives 1, while the offset goes in
// unchanged. Pivot and rotation have no place in the vector.
void PropertySheet::RefreshScaleOffset(const TextureSlot& slot) const
{
    if (slot.scaleOffset == nullptr)
        return;
    const TexEnv& env = *slot.texEnv;
    *slot.scaleOffset = Vector4f(env.GetUVScale().x * env.GetScale().x, env.GetUVScale().y * env.GetScale().y,
        env.GetOffset().x, env.GetOffset().y);
}

const TextureSlot& PropertySheet::SetTexture(FastPropertyName name, Texture* texture)
{
    TextureSlot& slot = GetOrCreateTextureSlot(name);
    TexEnv& env = *slot.texEnv;
    if (texture != nullptr)
    {
        const int dimension = texture->GetDimension();
        // The environment gets the texture before RefreshScaleOffset runs below, so that the UV
        // scale read there belongs to the new binding.
        env.SetTexture(texture->GetTextureID(), static_cast<TextureDimension>(dimension), texture, slot.scaleOffset);
        if (slot.texelSize != nullptr)
            *slot.texelSize = Vector4f(texture->GetTexelSizeX(), texture->GetTexelSizeY(),
                static_cast<float>(texture->GetGLWidth()), static_cast<float>(texture->GetGLHeight()));
        // Checked after binding, so a mismatch is only reported. A property declared kTexDimAny
        // accepts every dimension without a message.
        if (env.GetPropertyDimension() != kTexDimAny && env.GetPropertyDimension() != dimension)
            ErrorAtLine(std::string("Error assigning ") + GetTextureDimensionName(dimension) + " texture to " +
                            GetTextureDimensionName(env.GetPropertyDimension()) + " texture property '" +
                            name.GetName() + "': Dimensions must match",
                __LINE__);
    }
    else
    {
        env.SetTexture(TextureID(), kTexDimNone, nullptr, slot.scaleOffset);
        if (slot.texelSize != nullptr)
            *slot.texelSize = Vector4f(1.0f, 1.0f, 1.0f, 1.0f);
    }
    RefreshScaleOffset(slot);
    return slot;
}

TexEnv& PropertySheet::SetTexture(FastPropertyName name, TextureID texture, TextureDimension dimension)
{
    TextureSlot& slot = GetOrCreateTextureSlot(name);
    slot.texEnv->SetTexture(texture, dimension, nullptr, slot.scaleOffset);
    return *slot.texEnv;
}

// `env` must not be null, as it is used at once. An environment the name already had is destroyed
// here, so pointers to it from GetTexEnv end; companions already attached are kept and handed to
// the new one.
TextureSlot& PropertySheet::SetTexEnv(FastPropertyName name, std::unique_ptr<TexEnv> env)
{
    TextureSlot& slot = m_Textures[name];
    slot.texEnv = std::move(env);
    slot.texEnv->SetOwner(this);
    AttachCompanions(name, slot);
    slot.texEnv->SetScaleOffsetVector(slot.scaleOffset);
    return slot;
}

void PropertySheet::SetTextureWithPlacement(FastPropertyName name, Texture* texture, Vector2f scale,
    Vector2f offset, Vector2f pivot, float rotationDegrees)
{
    TexEnv& env = *GetOrCreateTextureSlot(name).texEnv;
    // Placement is set before the texture because the SetTexture call at the end derives name_ST
    // from it in one step.
    env.SetScale(scale.x, scale.y);
    env.SetOffset(offset.x, offset.y);
    env.SetPivot(pivot.x, pivot.y);
    env.SetRotation(rotationDegrees);
    SetTexture(name, texture);
}

void PropertySheet::SetTextureOffset(FastPropertyName name, float x, float y)
{
    TextureSlot& slot = GetOrCreateTextureSlot(name);
    slot.texEnv->SetOffset(x, y);
    if (slot.scaleOffset != nullptr)
    {
        slot.scaleOffset->z = x;
        slot.scaleOffset->w = y;
    }
}

void PropertySheet::SetTextureScale(FastPropertyName name, float x, float y)
{
    TextureSlot& slot = GetOrCreateTextureSlot(name);
    slot.texEnv->SetScale(x, y);
    if (slot.scaleOffset != nullptr)
    {
        // Same product as in RefreshScaleOffset, so the vector is the same whichever of scale and
        // texture is set first.
        slot.scaleOffset->x = x * slot.texEnv->GetUVScale().x;
        slot.scaleOffset->y = y * slot.texEnv->GetUVScale().y;
    }
}

void PropertySheet::SetTextureRotation(FastPropertyName name, float degrees)
{
    GetOrCreateTextureSlot(name).texEnv->SetRotation(degrees);
}

void PropertySheet::SetTexturePlacementComponent(FastPropertyName name, int index, float value)
{
    // Tested before the slot is fetched, so a bad index does not create a texture property as a
    // side effect.
    if (index < 0 || index >= 4)
        return;
    TextureSlot& slot = GetOrCreateTextureSlot(name);
    slot.texEnv->SetPlacementComponent(index, value);
    if (slot.scaleOffset == nullptr)
        return;
    const Vector2f uvScale = slot.texEnv->GetUVScale();
    float* const components[] = {&slot.scaleOffset->x, &slot.scaleOffset->y, &slot.scaleOffset->z,
        &slot.scaleOffset->w};
    // Only the two scale components take the UV scale: index 1 with value 3 and UV scale y 0.5
    // stores 1.5, while index 2 with value 3 stores 3.
    const float factor = index == 0 ? uvScale.x : index == 1 ? uvScale.y : 1.0f;
    *components[index] = value * factor;
}

// The setters of this class do not call it themselves; code that changes a sheet directly has to
// decide whether the owner must hear of it.
void PropertySheet::MarkOwnerChanged() const
{
    if (m_Owner != nullptr)
        m_Owner->PropertySheetChanged();
}

size_t PropertySheet::GetMemorySize() const
{
    return sizeof(*this) + 8 * (m_Floats.size() + m_ColorNames.size()) + 20 * m_Vectors.size() +
           12 * m_Arrays.size() + 16 * m_Textures.size() + m_ArrayData.size();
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

// `count` is written only when the name is found, so callers set it beforehand, as TakeRun does.
const float* PropertySheet::GetArray(FastPropertyName name, int& count) const
{
    const auto found = m_Arrays.find(name);
    if (found == m_Arrays.end())
        return nullptr;
    count = found->second.count;
    return m_ArrayData.data() + found->second.start;
}

const TextureSlot* PropertySheet::GetTextureSlot(FastPropertyName name) const
{
    const auto found = m_Textures.find(name);
    return found != m_Textures.end() ? &found->second : nullptr;
}

const TexEnv* PropertySheet::GetTexEnv(FastPropertyName name) const
{
    const TextureSlot* slot = GetTextureSlot(name);
    return slot != nullptr ? slot->texEnv.get() : nullptr;
}

// The slot is const here, but a const unique_ptr still gives a mutable TexEnv, so the const
// look-up can be shared.
TexEnv* PropertySheet::GetTexEnv(FastPropertyName name)
{
    const TextureSlot* slot = GetTextureSlot(name);
    return slot != nullptr ? slot->texEnv.get() : nullptr;
}

// Companion vectors count as properties: once a texture slot has made its name_ST entry, that name
// answers true. A name known only through AddColorName does not.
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
    // The count is capped because the identity has 16 floats: 20 wanted gives 16, and a negative
    // number gives 0.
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

// `source` may be written even when the result is null, so test the pointer before using it.
// GetTexEnv passes a local for this reason.
const TexEnv* FindStandInTexEnv(FastPropertyName defaultName, PropertySource* source)
{
    if (defaultName.IsBuiltinTexEnv())
    {
        SetSource(source, kPropertyFromBuiltins);
        return GetBuiltinTexEnv(defaultName.BuiltinIndex());
    }
    const PropertySheet* global = GetGlobalPropertySheet();
    if (!defaultName.IsValid() || defaultName.IsBuiltin() || global == nullptr)
        return nullptr;
    SetSource(source, kPropertyFromGlobalSheet);
    return global->GetTexEnv(defaultName);
}

const TexEnv* GetTexEnv(const PropertySheet* sheet, FastPropertyName name, TextureDimension dimension,
    PropertySource* source)
{
    // One texture-less environment per dimension number the shader side names (the language's 5
    // "any" included), standing in when nothing is bound.
    static const std::array<TexEnv, 6> kDefaults = {TexEnv(kTexDimNone), TexEnv(kTexDimAny), TexEnv(kTexDim2D),
        TexEnv(kTexDim3D), TexEnv(kTexDimCUBE), TexEnv(kTexDimAny)};
    // Taken before the shader side's "any" is replaced below, so that value still picks its own
    // table entry. A negative dimension turns into a huge size_t and falls back to entry 0 in the
    // last line.
    const size_t defaultIndex = static_cast<size_t>(dimension);
    if (dimension == kShaderTextDimensionAny)
        dimension = kTexDimAny;
    const auto answer = [source](const TexEnv* env, PropertySource from) {
        SetSource(source, from);
        return env;
    };
    // Unlike in Lookup, a built-in name that fails to match does not end the search; it goes on
    // through the sheets.
    if (name.IsBuiltinTexEnv())
    {
        const TexEnv* builtin = GetBuiltinTexEnv(name.BuiltinIndex());
        if (builtin != nullptr && builtin->Matches(dimension))
            return answer(builtin, kPropertyFromBuiltins);
    }
    if (const TexEnv* own = sheet != nullptr ? sheet->GetTexEnv(name) : nullptr)
    {
        if (own->Matches(dimension))
            return answer(own, kPropertyFromSheet);
        PropertySource from = kPropertyDefault;
        // Reached when the sheet has the property but its texture does not fit, such as when none
        // is bound: the declared default texture is tried before the global sheet.
        const TexEnv* standIn = FindStandInTexEnv(own->GetDefaultTextureName(), &from);
        if (standIn != nullptr && standIn->Matches(dimension))
            return answer(standIn, from);
    }
    const PropertySheet* global = GetGlobalPropertySheet();
    const TexEnv* fromGlobal = global != nullptr ? global->GetTexEnv(name) : nullptr;
    if (fromGlobal != nullptr && fromGlobal->Matches(dimension))
        return answer(fromGlobal, kPropertyFromGlobalSheet);
    return answer(&kDefaults[defaultIndex < kDefaults.size() ? defaultIndex : 0], kPropertyDefault);
}

TextureInfo GetTextureInfo(const PropertySheet* sheet, FastPropertyName name)
{
    const TexEnv* env = nullptr;
    if (name.IsBuiltinTexEnv())
    {
        env = GetBuiltinTexEnv(name.BuiltinIndex());
    }
    else if (name.IsValid() && !name.IsBuiltin())
    {
        // Neither a texture nor a matching dimension is asked for, so an environment in the sheet
        // hides the global one even with nothing bound.
        env = sheet != nullptr ? sheet->GetTexEnv(name) : nullptr;
        const PropertySheet* global = GetGlobalPropertySheet();
        if (env == nullptr && global != nullptr)
            env = global->GetTexEnv(name);
    }
    if (env == nullptr)
        return TextureInfo{};
    return TextureInfo{static_cast<int>(env->GetTextureDimension()), static_cast<int>(env->GetTexGen())};
}
} // namespace Quenbrill
} // namespace Tarne

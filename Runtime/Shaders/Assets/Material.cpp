/*
 * Turns a shader reference and stored values into the property sheet that passes are drawn with.
 * Setters write the saved entry, when there is one, and then the sheet; BuildProperties makes the
 * sheet from the shader's defaults and the saved values, and joins the assigned shader's users.
 * While that link stands, SetPass can answer from a cache of passes, which setters mark dirty and
 * a new shader empties. Code that installs a sheet without BuildProperties has to set its owner
 * and make the link itself.
 */
#include "Runtime/Shaders/Assets/Material.h"

#include "External/quenbrill/Library/ShaderPass.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Textures/ProceduralTextureHooks.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Utilities/ColorSpace.h"
#include "Runtime/Utilities/Logging.h"

#include <memory>
#include <string>

namespace Tarne
{
namespace
{
Material* s_DefaultMaterial = nullptr;

// The shader's pass applied with `properties`; null for indices the shader does not have.
const ChannelAssigns* ApplyShaderPass(Shader& shader, int subShaderIndex, int passIndex,
    const Quenbrill::PropertySheet& properties)
{
    // Parsing comes first because the bounds below are read from the parsed shader.
    shader.ParseIfNeeded();
    const Quenbrill::IntShader* runtime = shader.GetQuenbrillShader();
    if (runtime == nullptr || subShaderIndex < 0 || size_t(subShaderIndex) >= runtime->subShaders.size())
        return nullptr;
    const Quenbrill::SubShader& subShader = *runtime->subShaders[size_t(subShaderIndex)];
    if (passIndex < 0 || size_t(passIndex) >= subShader.passes.size())
        return nullptr;
    return shader.SetPass(subShaderIndex, passIndex, &properties);
}

bool HasSubShader(Shader& shader, int subShaderIndex)
{
    shader.ParseIfNeeded();
    const Quenbrill::IntShader* runtime = shader.GetQuenbrillShader();
    return runtime != nullptr && subShaderIndex >= 0 && size_t(subShaderIndex) < runtime->subShaders.size();
}

void AddShaderDefaults(TarnePropertySheet& saved, const Shader& shader)
{
    const std::unique_ptr<Quenbrill::PropertySheet> defaults = shader.CreatePropertySheetCopy();
    saved.AddMissingShaderDefaults(*defaults);
}

float& Component(ColorRGBAf& color, int index)
{
    switch (index)
    {
    case 0: return color.r;
    case 1: return color.g;
    case 2: return color.b;
    default: return color.a;
    }
}
} // namespace

Material::Material(MemLabelId memLabel, ObjectCreationMode mode) : NamedObject(memLabel, mode)
{
}

Material::~Material()
{
    ReleaseProperties();
    EmptyPassCaches();
    // Otherwise the shader would go on notifying a destroyed user.
    m_ShaderLink.RemoveFromList();
    if (s_DefaultMaterial == this)
        s_DefaultMaterial = nullptr;
}

Material* Material::CreateMaterialObject(int awakeMode, MemLabelId memLabel)
{
    Material* material = CreateObject<Material>(memLabel);
    // Reset fills the saved values from the default shader, as no shader is assigned yet.
    // Awakening then drops the sheet Reset built, so the new material has none until it is needed.
    material->Reset();
    material->AwakeFromLoad(awakeMode);
    return material;
}

Material* Material::CreateMaterial(Shader& shader, uint32_t hideFlags)
{
    Material* material = CreateMaterialObject(kAwakeFromCode);
    material->SetHideFlags(hideFlags);
    material->SetName(shader.GetName());
    material->m_Shader = &shader;
    AddShaderDefaults(material->m_SavedProperties, shader);
    material->BuildProperties();
    return material;
}

Material* Material::CreateMaterialCopy(const Material& source, uint32_t hideFlags)
{
    Material* material = CreateMaterialObject(kAwakeFromCode);
    material->SetHideFlags(hideFlags);
    material->SetName(source.GetName());
    material->m_Shader = source.m_Shader;
    material->m_SavedProperties.AddMissingFrom(source.m_SavedProperties);
    // The sheet is built anew, so values that lived only in the source's sheet, such as matrices,
    // are not carried over. GetInstantiatedMaterial copies a built sheet and does keep them.
    material->BuildProperties();
    return material;
}

Material* Material::GetDefault()
{
    if (s_DefaultMaterial == nullptr)
    {
        s_DefaultMaterial = CreateMaterialObject(kAwakeFromCode);
        s_DefaultMaterial->SetHideFlags(kDefaultMaterialHideFlags);
    }
    return s_DefaultMaterial;
}

void Material::CleanupDefault()
{
    Object::DestroyAndUnregister(s_DefaultMaterial);
    s_DefaultMaterial = nullptr;
}

Material* Material::GetInstantiatedMaterial(Material* shared, const Object* owner, bool allowWhenNotPlaying)
{
    if (shared == nullptr)
        shared = dynamic_pptr_cast<Material>(GetBuiltinResourceManager().GetResource(kClassID, "Default-Diffuse.mat"));
    // Without the built-in resources file there is still something to copy.
    if (shared == nullptr)
        shared = GetDefault();
    const int ownerID = owner != nullptr ? owner->GetInstanceID() : 0;
    // For owner 120, a material whose m_Owner is 120 comes back as it is, while one with 121 is
    // copied.
    if (shared->m_Owner == ownerID)
        return shared;
    if (!allowWhenNotPlaying && !IsWorldPlaying())
        ErrorAtLine("Instantiating material due to calling renderer.material during edit mode. This will leak "
                    "materials into the scene. You most likely want to use renderer.sharedMaterial instead.",
            __LINE__, ownerID);

    // A procedural material's copy is its clone, filled in below as any instance.
    const ProceduralTextureHooks* procedural = GetProceduralTextureHooks();
    Material* instance = shared->GetClassID() == kProceduralMaterialClassID && procedural != nullptr
                             ? procedural->cloneMaterial(*shared)
                             : CreateMaterialObject(kAwakeFromCode);
    instance->SetName((std::string(shared->GetName()) + " (Instance)").c_str());
    instance->m_Shader = shared->m_Shader;
    instance->m_Owner = ownerID;
    // The sheet the creation built is the default shader's: it goes either way.
    instance->UnloadProperties();
    // Copying the sheet keeps values that have no saved entry. If the source has no sheet yet, the
    // copy builds its own on first use.
    if (shared->m_Properties != nullptr)
    {
        instance->m_Properties = new Quenbrill::PropertySheet(*shared->m_Properties);
        instance->m_Properties->SetOwner(instance);
    }
    instance->m_RenderQueue = shared->m_RenderQueue;
    instance->m_SavedProperties = shared->m_SavedProperties;
    // With a sheet already present, EnsureProperties won't call BuildProperties, so the link has
    // to be made here.
    if (Shader* shader = instance->GetAssignedShader(); shader != nullptr && instance->m_Properties != nullptr)
        instance->LinkToShader(*shader);
    return instance;
}

// Loading may have replaced the shader reference, the saved values and the keyword names, so what
// is derived from them is dropped or recomputed. The sheet is not rebuilt here but on next use.
void Material::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    UnloadProperties();
    UpdateKeywordSet();
}

int Material::GetRuntimeMemorySize() const
{
    return Super::GetRuntimeMemorySize() + (m_Properties != nullptr ? int(m_Properties->GetMemorySize()) : 0);
}

void Material::ResetToDefaults()
{
    UnloadProperties();
    // Clearing has to come before adding, because AddShaderDefaults fills in only the names that
    // are missing.
    m_SavedProperties.Clear();
    AddShaderDefaults(m_SavedProperties, *GetShader());
    BuildProperties();
    UpdateKeywordSet();
}

Shader* Material::GetAssignedShader() const
{
    const int shaderID = m_Shader.GetInstanceID();
    if (shaderID == 0)
        return nullptr;
    // A shader unlinks its users when it goes, so while linked the pointer is live; a read of the
    // stored form may have replaced the reference since, which the id catches.
    if (m_ShaderLink.IsInList() && m_LinkedShaderID == shaderID)
        return m_LinkedShader;
    return m_Shader.Deref();
}

Shader* Material::GetShader() const
{
    Shader* shader = GetAssignedShader();
    return shader != nullptr ? shader : Shader::GetDefault();
}

void Material::ReleaseProperties()
{
    if (m_Properties == nullptr)
        return;
    // The sheet is reference-counted and may outlive this material's hold on it. Without an owner
    // it can no longer report changes to a material that has let it go.
    m_Properties->SetOwner(nullptr);
    m_Properties->Release();
    m_Properties = nullptr;
}

// Besides dropping the sheet, this takes the material off the shader's list and marks the pass
// cache dirty. The next BuildProperties restores the sheet, and the link if a shader is assigned.
void Material::UnloadProperties()
{
    ReleaseProperties();
    m_PassCachesDirty = true;
    m_ShaderLink.RemoveFromList();
}

void Material::LinkToShader(Shader& shader)
{
    shader.AddMaterialUser(m_ShaderLink);
    m_LinkedShader = &shader;
    m_LinkedShaderID = shader.GetInstanceID();
}

void Material::RefreshQueueFromShader(const Shader& shader)
{
    // Masking keeps the top bit clear, so a shader's queue can't pass for a custom one. A queue of
    // 3000 is stored as 0xBB8 here, but as 0x80000BB8 by SetRenderQueue.
    if (!HasCustomRenderQueue())
        m_RenderQueue = uint32_t(shader.GetRenderQueue()) & ~kCustomQueueFlag;
}

void Material::OnShaderQueueChanged(int queue)
{
    // A queue a script set stays; otherwise the queue follows the shader and the flag stays clear.
    if (!HasCustomRenderQueue())
        m_RenderQueue = uint32_t(queue) & ~kCustomQueueFlag;
}

void Material::BuildProperties()
{
    ReleaseProperties();
    Shader* shader = GetShader();
    shader->ParseIfNeeded();
    RefreshQueueFromShader(*shader);
    // The sheet starts with the shader's defaults and the saved values go on top: a default of 0.5
    // with 0.8 saved gives 0.8. release() hands the sheet over to this material, which gives it up
    // in ReleaseProperties.
    m_Properties = shader->CreatePropertySheetCopy().release();
    m_Properties->SetOwner(this);
    m_SavedProperties.ApplyToSheet(*m_Properties);
    if (Shader* assigned = GetAssignedShader())
        LinkToShader(*assigned);
}

Quenbrill::PropertySheet& Material::EnsureProperties()
{
    if (m_Properties == nullptr)
        BuildProperties();
    return *m_Properties;
}

const Quenbrill::PropertySheet& Material::GetProperties()
{
    return EnsureProperties();
}

void Material::SetShader(Shader* shader)
{
    m_ShaderLink.RemoveFromList();
    if (shader != nullptr)
    {
        m_Shader = shader;
        AddShaderDefaults(m_SavedProperties, *shader);
        BuildProperties();
        // The cache may still point at passes of the previous shader. Emptying it also clears the
        // dirty flag, so the next SetPass can start filling it again.
        EmptyPassCaches();
        return;
    }
    m_Shader = PPtr<Shader>();
    RefreshQueueFromShader(*Shader::GetDefault());
}

int Material::GetPassCount()
{
    return GetShader()->GetPassCount();
}

int Material::GetRenderQueue()
{
    // Building the sheet is what brings the queue up to date with the shader; without it a
    // material just loaded could still report an earlier queue.
    EnsureProperties();
    return int(m_RenderQueue & ~kCustomQueueFlag);
}

// Keywords are added, not replaced: with A on globally and B on the material, the pass is set
// under both, and afterwards the global set is A again.
template <class Apply>
const ChannelAssigns* Material::ApplyWithKeywords(Apply&& apply)
{
    const ShaderKeywordSet saved = g_ShaderKeywords;
    g_ShaderKeywords |= m_KeywordSet;
    const ChannelAssigns* channels = apply();
    g_ShaderKeywords = saved;
    return channels;
}

const ChannelAssigns* Material::SetPass(int passIndex, int subShaderIndex)
{
    const ShaderKeywordSet saved = g_ShaderKeywords;
    g_ShaderKeywords |= m_KeywordSet;
    // Render loops set the same passes frame after frame: a clean cache of the linked shader's
    // subshader answers without resolving the shader or walking its subshaders.
    const ChannelAssigns* channels;
    // The tests rule out a wrong or missing pointer. A negative index becomes a huge size_t and
    // fails the size test; the id test catches a reference replaced without relinking, as by
    // SetShaderReferenceForStorage. The first activation of pass 1 goes the uncached way and fills
    // slot 1, and the second is answered here.
    if (!m_PassCachesDirty && subShaderIndex == m_PassCacheSubShader && size_t(passIndex) < m_PassCache.size() &&
        m_PassCache[size_t(passIndex)] != nullptr && m_ShaderLink.IsInList() &&
        m_LinkedShaderID == m_Shader.GetInstanceID() && m_Properties != nullptr)
        channels = m_PassCache[size_t(passIndex)]->Apply(m_Properties);
    else
        channels = SetPassUncached(passIndex, subShaderIndex);
    g_ShaderKeywords = saved;
    return channels;
}

const ChannelAssigns* Material::SetPassUncached(int passIndex, int subShaderIndex)
{
    Shader& shader = *GetShader();
    // A setter's dirty mark costs one uncached activation per pass: the cache is emptied and the
    // mark cleared here, and the slots fill again as passes are used.
    if (m_PassCachesDirty)
        EmptyPassCaches();
    // This may build the sheet and join the shader, so it has to come before the link is tested
    // below.
    const Quenbrill::PropertySheet& properties = EnsureProperties();
    const ChannelAssigns* channels = ApplyShaderPass(shader, subShaderIndex, passIndex, properties);
    const Quenbrill::IntShader* runtime = shader.GetQuenbrillShader();
    if (!m_ShaderLink.IsInList() || m_LinkedShader != &shader || runtime == nullptr || subShaderIndex < 0 ||
        size_t(subShaderIndex) >= runtime->subShaders.size())
        return channels;
    const Quenbrill::SubShader& subShader = *runtime->subShaders[size_t(subShaderIndex)];
    if (passIndex < 0 || size_t(passIndex) >= subShader.passes.size())
        return channels;
    // The cache holds one subshader at a time. Going from subshader 0 with 3 passes to subshader 1
    // with 2 discards the old slots and leaves 2 empty ones.
    if (m_PassCacheSubShader != subShaderIndex)
    {
        m_PassCache.assign(subShader.passes.size(), nullptr);
        m_PassCacheSubShader = subShaderIndex;
    }
    m_PassCache[size_t(passIndex)] = subShader.passes[size_t(passIndex)];
    return channels;
}

const ChannelAssigns* Material::SetPassWithShader(int passIndex, Shader& shader, int subShaderIndex)
{
    if (GetAssignedShader() == &shader)
        return SetPass(passIndex, subShaderIndex);
    // Another shader's pass is resolved on each call and stays out of the cache, which is for the
    // assigned shader alone.
    return ApplyWithKeywords([&] { return ApplyShaderPass(shader, subShaderIndex, passIndex, EnsureProperties()); });
}

const ChannelAssigns* Material::SetShadowCasterPass(Shader& shader, int subShaderIndex)
{
    return ApplyWithKeywords([&]() -> const ChannelAssigns* {
        const Quenbrill::PropertySheet& properties = EnsureProperties();
        // HasSubShader runs first and parses the shader, so the caster pass is asked of a parsed
        // one.
        if (!HasSubShader(shader, subShaderIndex) || shader.GetShadowCasterPass() == nullptr)
            return nullptr;
        return shader.SetShadowCasterPass(subShaderIndex, &properties);
    });
}

const ChannelAssigns* Material::SetShadowCollectorPass(Shader& shader, int subShaderIndex)
{
    return ApplyWithKeywords([&]() -> const ChannelAssigns* {
        const Quenbrill::PropertySheet& properties = EnsureProperties();
        // The same order as for casters: the parsing check, then the pass itself, and null when
        // either is missing.
        if (!HasSubShader(shader, subShaderIndex) || shader.GetShadowCollectorPass() == nullptr)
            return nullptr;
        return shader.SetShadowCollectorPass(subShaderIndex, &properties);
    });
}

template <class Map, class Save, class Apply>
void Material::SetProperty(Map& saved, FastPropertyName name, Save&& save, Apply&& apply)
{
    // The saved entry goes first so that a sheet built by EnsureProperties already includes the
    // new value. Applying it afterwards is still needed for a name without an entry and for a
    // sheet that was already there.
    if (auto entry = saved.find(name); entry != saved.end())
        save(entry->second);
    Quenbrill::PropertySheet& sheet = EnsureProperties();
    m_PassCachesDirty = true;
    apply(sheet);
}

void Material::SetFloat(FastPropertyName name, float value)
{
    SetProperty(m_SavedProperties.m_Floats, name, [&](float& saved) { saved = value; },
        [&](Quenbrill::PropertySheet& sheet) { sheet.SetFloat(name, value); });
}

float Material::GetFloat(FastPropertyName name)
{
    // Read from the sheet, so shader defaults and values without a saved entry are found too.
    const float* value = EnsureProperties().GetFloat(name);
    return value != nullptr ? *value : 0.0f;
}

void Material::SetColor(FastPropertyName name, const ColorRGBAf& color)
{
    SetProperty(m_SavedProperties.m_Colors, name, [&](ColorRGBAf& saved) { saved = color; },
        [&](Quenbrill::PropertySheet& sheet) {
            // Plain vectors share this setter with colours, and the sheet says which the name is.
            // The saved entry keeps the unconverted value.
            const ColorRGBAf active = GammaToActiveColorSpace(color, sheet.IsColor(name));
            sheet.SetVector(name, active.r, active.g, active.b, active.a);
        });
}

ColorRGBAf Material::GetColor(FastPropertyName name)
{
    const Quenbrill::PropertySheet& sheet = EnsureProperties();
    const Vector4f* value = sheet.GetVector(name);
    if (value == nullptr)
        return ColorRGBAf(0, 0, 0, 0);
    return ActiveToGammaColorSpace(ColorRGBAf(value->x, value->y, value->z, value->w), sheet.IsColor(name));
}

void Material::SetColorComponent(FastPropertyName name, int index, float value)
{
    if (index < 0 || index > 3)
        return;
    SetProperty(m_SavedProperties.m_Colors, name, [&](ColorRGBAf& saved) { Component(saved, index) = value; },
        [&](Quenbrill::PropertySheet& sheet) {
            // The sheet's vector is already in the active space, so only the new component is
            // converted; doing the whole vector would convert the others twice. In linear space a
            // colour's red of 0.5 becomes about 0.21, while alpha 0.5 stays 0.5.
            const Vector4f* current = sheet.GetVector(name);
            ColorRGBAf vector = current != nullptr ? ColorRGBAf(current->x, current->y, current->z, current->w)
                                                   : ColorRGBAf(0, 0, 0, 0);
            const bool convert = index < 3 && sheet.IsColor(name) && GetActiveColorSpace() == kLinearColorSpace;
            Component(vector, index) = convert ? SrgbToLinear(value) : value;
            sheet.SetVector(name, vector.r, vector.g, vector.b, vector.a);
        });
}

void Material::SetTexture(FastPropertyName name, Texture* texture)
{
    SetProperty(m_SavedProperties.m_TexEnvs, name, [&](TarneTexEnv& saved) { saved.m_Texture = texture; },
        [&](Quenbrill::PropertySheet& sheet) { sheet.SetTexture(name, texture); });
}

Texture* Material::GetTexture(FastPropertyName name) const
{
    // Looks at saved entries alone and builds no sheet, so a texture set under a name without an
    // entry isn't found here.
    const auto saved = m_SavedProperties.m_TexEnvs.find(name);
    return saved != m_SavedProperties.m_TexEnvs.end() ? saved->second.m_Texture.Deref() : nullptr;
}

void Material::SetTextureOffset(FastPropertyName name, float x, float y)
{
    SetProperty(m_SavedProperties.m_TexEnvs, name, [&](TarneTexEnv& saved) { saved.m_Offset = Vector2f(x, y); },
        [&](Quenbrill::PropertySheet& sheet) { sheet.SetTextureOffset(name, x, y); });
}

void Material::SetTextureScale(FastPropertyName name, float x, float y)
{
    SetProperty(m_SavedProperties.m_TexEnvs, name, [&](TarneTexEnv& saved) { saved.m_Scale = Vector2f(x, y); },
        [&](Quenbrill::PropertySheet& sheet) { sheet.SetTextureScale(name, x, y); });
}

void Material::SetTexturePlacementComponent(FastPropertyName name, int index, float value)
{
    if (index < 0 || index > 3)
        return;
    SetProperty(m_SavedProperties.m_TexEnvs, name,
        [&](TarneTexEnv& saved) {
            // Index 3 is not below 2, so it picks the offset, and being odd it picks y.
            Vector2f& pair = index < 2 ? saved.m_Scale : saved.m_Offset;
            (index % 2 == 0 ? pair.x : pair.y) = value;
        },
        [&](Quenbrill::PropertySheet& sheet) { sheet.SetTexturePlacementComponent(name, index, value); });
}

void Material::SetTextureRotation(FastPropertyName name, float degrees)
{
    SetProperty(m_SavedProperties.m_TexEnvs, name, [&](TarneTexEnv& saved) { saved.m_Rotation = degrees; },
        [&](Quenbrill::PropertySheet& sheet) { sheet.SetTextureRotation(name, degrees); });
}

void Material::SetMatrix(FastPropertyName name, const float values[16])
{
    // No saved entry is written, so a rebuilt sheet lacks this value until it is set again.
    Quenbrill::PropertySheet& sheet = EnsureProperties();
    m_PassCachesDirty = true;
    sheet.SetArray(name, 16, values);
}

bool Material::HasProperty(FastPropertyName name)
{
    return EnsureProperties().HasProperty(name);
}

void Material::CopyPropertiesFromMaterial(Material& source)
{
    m_SavedProperties = source.m_SavedProperties;
    const Quenbrill::PropertySheet& sourceSheet = source.EnsureProperties();
    ReleaseProperties();
    m_Properties = new Quenbrill::PropertySheet(sourceSheet);
    m_Properties->SetOwner(this);
    m_PassCachesDirty = true;
    // BuildProperties is bypassed here, so its queue refresh and link are done by hand.
    RefreshQueueFromShader(*GetShader());
    if (Shader* shader = GetAssignedShader())
        LinkToShader(*shader);
}

void Material::SetShaderKeywords(const std::vector<std::string>& keywords)
{
    m_ShaderKeywords = keywords;
    UpdateKeywordSet();
}

void Material::UpdateKeywordSet()
{
    // Starting from an empty set lets dropped names go. The set itself isn't stored, so it has to
    // be recomputed whenever m_ShaderKeywords changes.
    m_KeywordSet.Reset();
    for (const std::string& keyword : m_ShaderKeywords)
        m_KeywordSet.Enable(ShaderKeywords::Create(keyword));
}

// The order of these calls is the stored order, so moving one changes the layout. The queue, sheet
// and pass cache aren't stored; after a read, AwakeFromLoad must run to drop the old sheet and
// recompute the keyword set.
template <class TransferFunction>
void Material::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Shader, "m_Shader");
    transfer.Transfer(m_ShaderKeywords, "m_ShaderKeywords");
    transfer.Transfer(m_SavedProperties, "m_SavedProperties");
}
TARNE_IMPLEMENT_TRANSFERS(Material)
} // namespace Tarne

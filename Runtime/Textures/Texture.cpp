/*
 * Holds what textures share: the device id, the sampling settings, the list of users and the
 * process-wide filtering and size limits. Setters such as SetFilterMode skip unchanged values and
 * otherwise call ApplySettings, which sends the sampling state to the device and the mip bias to
 * the users. Each registered user stores its own place in the user array, so adding and removing
 * take no search. Changing the anisotropic mode, or the master limit with reload, goes through the
 * textures found by class.
 */
#include "Runtime/Textures/Texture.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Textures/ProceduralTextureHooks.h"
#include "Runtime/Utilities/ColorSpace.h"
#include "Runtime/Utilities/Logging.h"

#include <algorithm>

namespace Tarne
{
namespace
{
int s_UserMinAniso = 1;
int s_UserMaxAniso = 16;
// Mode 0 holds anisotropy at 1, mode 2 raises the minimum to kForcedMinAniso, and other values
// allow 1 to kMaxAniso.
int s_AnisotropicFilteringMode = 1;
int s_MasterTextureLimit = 0;

// Textures found by class, resolved by instance id: one may be destroyed by another's reload.
template <class Function>
void ForEachTexture(Function function)
{
    std::vector<int> ids;
    Object::FindAllDerivedObjectIDs(Texture::kClassID, &ids, true);
    for (int id : ids)
        if (Texture* texture = dynamic_pptr_cast<Texture>(Object::FindObjectInIDMap(id)))
            function(*texture);
}
} // namespace

void GLTextureSettings::CheckConsistency()
{
    m_FilterMode = std::clamp(m_FilterMode, int(kTexFilterNearest), int(kTexFilterTrilinear));
    m_WrapMode = std::clamp(m_WrapMode, int(kTexWrapRepeat), int(kTexWrapClamp));
}

// With limits 1 and 16, a level of 4 stays 4 and 20 becomes 16. Level 0 and nearest filtering give
// 1 even when the minimum has been raised, because they are tested first.
int GLTextureSettings::GetEffectiveAniso() const
{
    if (m_Aniso == 0 || m_FilterMode == kTexFilterNearest)
        return 1;
    if (m_Aniso < s_UserMinAniso)
        return s_UserMinAniso;
    return std::min(m_Aniso, s_UserMaxAniso);
}

void GLTextureSettings::Apply(TextureID texture, int dimension, bool hasMipMap, bool) const
{
    // The devices sample sRGB data by its format; the flag only matters to uploads.
    GetPlayerGfxDevice().SetTextureParams(texture, TextureDimension(dimension), TextureFilterMode(m_FilterMode),
                                          TextureWrapMode(m_WrapMode), GetEffectiveAniso(), hasMipMap);
}

Texture::Texture(MemLabelId memLabel, ObjectCreationMode mode) : NamedObject(memLabel, mode)
{
    m_TexID = GetPlayerGfxDevice().CreateTextureID();
}

Texture::~Texture()
{
    // Derived parts are already gone during this destructor, so the call names this class's own
    // version.
    Texture::MainThreadCleanup();
}

bool Texture::MainThreadCleanup()
{
    // Worked out before anything is cleared, so the result tells whether there was something to
    // release. Because the id is reset after it is freed, a second call, such as the destructor's,
    // does not free it again.
    const bool released = m_TexID.IsValid() || !m_TexEnvUsers.empty();
    if (m_TexID.IsValid())
    {
        GetPlayerGfxDevice().FreeTextureID(m_TexID);
        m_TexID = TextureID();
    }
    DetachUsers();
    return released;
}

void Texture::Reset()
{
    Super::Reset();
    m_LightmapFormat = 0;
    m_ColorSpace = 0;
}

bool Texture::GetActiveSRGB() const
{
    return GetActiveColorSpace() == kLinearColorSpace && m_ColorSpace != 0;
}

void Texture::ApplySettings()
{
    m_TextureSettings.Apply(m_TexID, GetDimension(), HasMipMap(), GetActiveSRGB());
    // Users are told the mip bias on each apply, whichever setting changed.
    NotifyMipBiasChanged();
}

void Texture::SetFilterMode(int mode)
{
    if (m_TextureSettings.m_FilterMode == mode)
        return;
    m_TextureSettings.m_FilterMode = mode;
    ApplySettings();
}

void Texture::SetWrapMode(int mode)
{
    if (m_TextureSettings.m_WrapMode == mode)
        return;
    m_TextureSettings.m_WrapMode = mode;
    ApplySettings();
}

void Texture::SetLightmapFormat(int format)
{
    if (m_LightmapFormat == format)
        return;
    m_LightmapFormat = format;
    ApplySettings();
}

void Texture::SetColorSpace(int colorSpace)
{
    if (m_ColorSpace == colorSpace)
        return;
    m_ColorSpace = colorSpace;
    ApplySettings();
}

void Texture::SetAnisoLevel(int level)
{
    if (m_TextureSettings.m_Aniso == level)
        return;
    m_TextureSettings.m_Aniso = level;
    ApplySettings();
}

void Texture::SetMipMapBias(float bias)
{
    if (m_TextureSettings.m_MipBias == bias)
        return;
    m_TextureSettings.m_MipBias = bias;
    ApplySettings();
}

// The scale goes to the users only, with no device call, and is sent even when it is unchanged.
void Texture::SetUVScale(float x, float y)
{
    m_UVScaleX = x;
    m_UVScaleY = y;
    NotifyUVScaleChanged();
}

// The user must not be registered with a texture at this point: it has one back pointer and one
// index, and overwriting them would leave its entry behind in the earlier array.
void Texture::AddTexEnvUser(TextureUser* user)
{
    user->m_Texture = this;
    user->m_UserIndex = static_cast<int>(m_TexEnvUsers.size());
    m_TexEnvUsers.push_back(user);
}

void Texture::RemoveTexEnvUser(TextureUser* user, int index)
{
    // An index that does not lead back to this user changes nothing.
    if (index < 0 || index >= static_cast<int>(m_TexEnvUsers.size()) || m_TexEnvUsers[size_t(index)] != user)
        return;
    // The last user fills the gap, so order is not kept: removing A from A, B, C leaves C, B, with
    // C's index now 0. The removed user's fields are cleared last because it may itself be the
    // last one, whose index was just written.
    TextureUser* last = m_TexEnvUsers.back();
    m_TexEnvUsers[size_t(index)] = last;
    last->m_UserIndex = index;
    m_TexEnvUsers.pop_back();
    user->m_Texture = nullptr;
    user->m_UserIndex = 0;
}

void Texture::DetachUsers()
{
    // Users can outlive the texture, so each loses its pointer to it before the array is emptied.
    for (TextureUser* user : m_TexEnvUsers)
    {
        user->m_Texture = nullptr;
        user->m_UserIndex = 0;
    }
    m_TexEnvUsers.clear();
    m_TexEnvUsers.shrink_to_fit();
}

void Texture::NotifyMipBiasChanged()
{
    // The callback must not add or remove users of this texture, since that would change the array
    // during the loop.
    for (TextureUser* user : m_TexEnvUsers)
        user->TextureMipBiasChanged(m_TextureSettings.m_MipBias);
}

void Texture::NotifyUVScaleChanged()
{
    for (TextureUser* user : m_TexEnvUsers)
        user->TextureUVScaleChanged(m_UVScaleX, m_UVScaleY);
}

// This sends nothing to the device; a texture takes up new limits at its next ApplySettings.
void Texture::SetAnisoLimits(int minAniso, int maxAniso)
{
    s_UserMinAniso = minAniso;
    s_UserMaxAniso = maxAniso;
    if (minAniso < 1)
        ErrorAtLine("gUserMinAniso < 1", __LINE__);
    if (maxAniso > kMaxAniso)
        ErrorAtLine("gUserMaxAniso > 16", __LINE__);
}

void Texture::GetAnisoLimits(int& minAniso, int& maxAniso)
{
    minAniso = s_UserMinAniso;
    maxAniso = s_UserMaxAniso;
}

void Texture::SetAnisotropicFilteringMode(int mode)
{
    if (mode == s_AnisotropicFilteringMode)
        return;
    s_AnisotropicFilteringMode = mode;
    if (mode == 0)
        SetAnisoLimits(1, 1);
    else if (mode == 2)
        SetAnisoLimits(kForcedMinAniso, kMaxAniso);
    else
        SetAnisoLimits(1, kMaxAniso);
    // Comes after the limits are set, because each apply reads them through GetEffectiveAniso.
    ForEachTexture([](Texture& texture) { texture.ApplySettings(); });
}

int Texture::GetAnisotropicFilteringMode()
{
    return s_AnisotropicFilteringMode;
}

void Texture::SetMasterTextureLimit(int limit, bool reload)
{
    if (limit == s_MasterTextureLimit)
        return;
    // Without reload the limit is only recorded, and this call leaves existing textures as they
    // are.
    s_MasterTextureLimit = limit;
    if (reload)
        ReloadAll();
}

int Texture::GetMasterTextureLimit()
{
    return s_MasterTextureLimit;
}

void Texture::ReloadAll()
{
    // Render textures override the reload with an empty body, so this pass leaves them alone.
    ForEachTexture([](Texture& texture) { texture.ReloadToGfxDevice(); });
    // Generated textures come back by generating again.
    if (const ProceduralTextureHooks* hooks = GetProceduralTextureHooks())
        hooks->rebuildAll();
}

namespace
{
// The table is not owned and must stay alive while it is set. Null means there are no hooks, and
// ReloadAll then skips the rebuild.
const ProceduralTextureHooks* s_ProceduralHooks = nullptr;
}

void SetProceduralTextureHooks(const ProceduralTextureHooks* hooks)
{
    s_ProceduralHooks = hooks;
}

const ProceduralTextureHooks* GetProceduralTextureHooks()
{
    return s_ProceduralHooks;
}
} // namespace Tarne

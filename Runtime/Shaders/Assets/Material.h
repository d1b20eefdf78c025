#pragma once
// The asset that binds a shader to property values. Two forms of the values are kept in step: the
// saved properties (what the asset stores, surviving shader changes) and a run-time property sheet,
// built on first use from the shader's defaults overlaid with the saved values, which passes read.
// A setter updates a saved entry only when one exists for the name; otherwise the value lives in the
// sheet alone until the sheet is rebuilt. Colours are saved as given and reach the sheet converted
// to the active colour space. Main thread only, except the transfers (any loading thread, touching
// only this material and the property-name table).

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Shaders/Assets/Shader.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/TarnePropertySheet.h"
#include "Runtime/Utilities/ColorRGBAf.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tarne
{
namespace Quenbrill
{
class Pass;
}
class ChannelAssigns;
class Texture;

class Material : public NamedObject, public ShaderUser, public Quenbrill::PropertySheetOwner
{
public:
    static constexpr std::string_view kClassName = "Material";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = NamedObject;

    static constexpr uint32_t kCustomQueueFlag = 0x80000000u;
    static constexpr int kDefaultRenderQueue = 2000;
    static constexpr uint32_t kDefaultMaterialHideFlags = 13;
    // The creations of engine code and scripts awake with this mode.
    static constexpr int kAwakeFromCode = 4;

    Material(MemLabelId memLabel, ObjectCreationMode mode);
    ~Material() override;
    int GetClassIDVirtual() const override { return kClassID; }
    // Drops the sheet (rebuilt on next use) and recomputes the keyword set.
    void AwakeFromLoad(int awakeMode) override;
    // The saved values become the shader's defaults; the sheet is rebuilt.
    void Reset() override { ResetToDefaults(); }
    int GetRuntimeMemorySize() const override;
    TARNE_DECLARE_TRANSFERS();

    // Allocated under the label, given an instance id, reset, awoken with the mode.
    static Material* CreateMaterialObject(int awakeMode, MemLabelId memLabel = kMemBaseObject);
    // Named after the shader, its defaults saved, the sheet built. The shader must not be null.
    static Material* CreateMaterial(Shader& shader, uint32_t hideFlags);
    // Named after the source, with its shader and every saved value, the sheet built.
    static Material* CreateMaterialCopy(const Material& source, uint32_t hideFlags);
    // The renderer's own copy of `shared` (the built-in "Default-Diffuse.mat" for null, or the default
    // material when that is missing); `shared` itself when it already is that renderer's copy.
    // `owner` may be null. Instantiating while the world is not playing is logged unless allowed.
    static Material* GetInstantiatedMaterial(Material* shared, const Object* owner, bool allowWhenNotPlaying);
    // Made on first request with no shader (it draws with the default shader) and hide flags 13.
    static Material* GetDefault();
    // Destroys the default material, for engine shutdown and tests.
    static void CleanupDefault();

    // The shader of m_Shader, or the default shader when it is empty or does not resolve. Never null.
    Shader* GetShader() const;
    // With a shader: its defaults join the saved values and the sheet is rebuilt. With null: the
    // queue follows the default shader unless a script set it; the sheet stays.
    void SetShader(Shader* shader);
    int GetPassCount();
    int GetRenderQueue();
    // The managed setter: the queue no longer follows the shader.
    void SetRenderQueue(int queue) { m_RenderQueue = (uint32_t(queue) & ~kCustomQueueFlag) | kCustomQueueFlag; }
    bool HasCustomRenderQueue() const { return (m_RenderQueue & kCustomQueueFlag) != 0; }

    // Pass activation with the material's keywords added to g_ShaderKeywords for the call only. The
    // channels to draw with, or null when nothing was set (also for indices out of range).
    const ChannelAssigns* SetPass(int passIndex, int subShaderIndex = 0);
    // The given shader's pass with this material's sheet (replacement shaders); SetPass when the
    // shader is the material's own.
    const ChannelAssigns* SetPassWithShader(int passIndex, Shader& shader, int subShaderIndex);
    const ChannelAssigns* SetShadowCasterPass(Shader& shader, int subShaderIndex);
    const ChannelAssigns* SetShadowCollectorPass(Shader& shader, int subShaderIndex);

    void SetFloat(FastPropertyName name, float value);
    // 0 when the sheet has no such float.
    float GetFloat(FastPropertyName name);
    void SetColor(FastPropertyName name, const ColorRGBAf& color);
    // (0, 0, 0, 0) when the sheet has no such vector; a colour read back in sRGB terms.
    ColorRGBAf GetColor(FastPropertyName name);
    // Index 0 to 3; red, green and blue of a colour are converted, alpha never.
    void SetColorComponent(FastPropertyName name, int index, float value);
    void SetTexture(FastPropertyName name, Texture* texture);
    // The saved entry's texture; null without one.
    Texture* GetTexture(FastPropertyName name) const;
    void SetTextureOffset(FastPropertyName name, float x, float y);
    void SetTextureScale(FastPropertyName name, float x, float y);
    // 0 scale x, 1 scale y, 2 offset x, 3 offset y.
    void SetTexturePlacementComponent(FastPropertyName name, int index, float value);
    void SetTextureRotation(FastPropertyName name, float degrees);
    // The sheet only, as 16 floats.
    void SetMatrix(FastPropertyName name, const float values[16]);
    bool HasProperty(FastPropertyName name);
    // The saved values and a copy of the source's sheet replace this material's; its shader and
    // keywords stay.
    void CopyPropertiesFromMaterial(Material& source);

    const std::vector<std::string>& GetShaderKeywords() const { return m_ShaderKeywords; }
    void SetShaderKeywords(const std::vector<std::string>& keywords);
    ShaderKeywordSet GetKeywordSet() const { return m_KeywordSet; }

    // The sheet as it is, null until built.
    const Quenbrill::PropertySheet* GetPropertySheetIfBuilt() const { return m_Properties; }
    const Quenbrill::PropertySheet& GetProperties();
    TarnePropertySheet& GetSavedProperties() { return m_SavedProperties; }
    const TarnePropertySheet& GetSavedProperties() const { return m_SavedProperties; }
    int GetShaderInstanceID() const { return m_Shader.GetInstanceID(); }
    // The reference alone, for tools that write materials: no defaults, no sheet.
    void SetShaderReferenceForStorage(Shader* shader) { m_Shader = shader; }
    // The renderer this material is the per-renderer copy of; 0 for a shared material.
    int GetOwnerInstanceID() const { return m_Owner; }
    bool ArePassCachesDirty() const { return m_PassCachesDirty; }
    bool IsLinkedToShader() const { return m_ShaderLink.IsInList(); }

private:
    void ResetToDefaults();
    // Drops the sheet, rebuilds it from the shader and the saved values, and joins the shader's users.
    void BuildProperties();
    Quenbrill::PropertySheet& EnsureProperties();
    void UnloadProperties();
    void ReleaseProperties();
    void EmptyPassCaches()
    {
        m_PassCache.clear();
        m_PassCacheSubShader = -1;
        m_PassCachesDirty = false;
    }
    void LinkToShader(Shader& shader);
    void RefreshQueueFromShader(const Shader& shader);
    void UpdateKeywordSet();
    // The resolved m_Shader, null when empty or dangling.
    Shader* GetAssignedShader() const;
    template <class Apply>
    const ChannelAssigns* ApplyWithKeywords(Apply&& apply);
    // SetPass past the pass cache: resolves the pass and caches it when the material is linked.
    const ChannelAssigns* SetPassUncached(int passIndex, int subShaderIndex);
    // A setter's steps: the saved entry when there is one, then the sheet (built if needed).
    template <class Map, class Save, class Apply>
    void SetProperty(Map& saved, FastPropertyName name, Save&& save, Apply&& apply);

    // ShaderUser
    void ClearPassCaches() override { EmptyPassCaches(); }
    void OnShaderQueueChanged(int queue) override;
    // PropertySheetOwner: a bound texture's settings changed what the sheet holds.
    void PropertySheetChanged() override { m_PassCachesDirty = true; }

    PPtr<Shader> m_Shader;
    // Reference-counted; null until built. Its owner is this material.
    Quenbrill::PropertySheet* m_Properties = nullptr;
    // The passes of m_PassCacheSubShader of the linked shader by index, null where not yet found.
    // Filled only while the material is linked to its assigned shader, which empties it (through
    // ClearPassCaches) before its passes go; also emptied by property changes and shader changes.
    std::vector<Quenbrill::Pass*> m_PassCache;
    int m_PassCacheSubShader = -1;
    bool m_PassCachesDirty = false;
    // Low 31 bits the queue, the top bit kCustomQueueFlag.
    uint32_t m_RenderQueue = kDefaultRenderQueue;
    int m_Owner = 0;
    TarnePropertySheet m_SavedProperties;
    ShaderUserLink m_ShaderLink{this};
    // The shader m_ShaderLink joined, and its id: pass activation resolves the shader without a
    // look-up in the object table while the link stands.
    Shader* m_LinkedShader = nullptr;
    int m_LinkedShaderID = 0;
    std::vector<std::string> m_ShaderKeywords;
    ShaderKeywordSet m_KeywordSet;
};
} // namespace Tarne

#pragma once
// The scene's lightmaps and light-probe set. Renderers refer to lightmaps by index into the list;
// the forward rendering reads the device texture names from a table kept in step with the list.
// Levels loaded additively append their lightmaps, up to kMaxLightmaps. Main thread only.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <vector>

namespace Tarne
{
class AwakeFromLoadQueue;
class LightProbes;
class Texture2D;

struct LightmapData
{
    static constexpr std::string_view kTypeName = "LightmapData";

    PPtr<Texture2D> m_Lightmap;
    PPtr<Texture2D> m_IndirectLightmap;
    // Kept in memory only: zero for loaded and appended entries.
    PPtr<Texture2D> m_ThirdLightmap;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Lightmap, "m_Lightmap");
        transfer.Transfer(m_IndirectLightmap, "m_IndirectLightmap");
    }
};

class LightmapSettings final : public LevelGameManager
{
public:
    static constexpr std::string_view kClassName = "LightmapSettings";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = LevelGameManager;
    static constexpr int kMaxLightmaps = 254;
    // Device texture names per entry of the list: lightmap, indirect lightmap, third.
    static constexpr int kNamesPerLightmap = 3;
    static constexpr int kDualLightmapsMode = 1;

    LightmapSettings(MemLabelId memLabel, ObjectCreationMode mode);
    ~LightmapSettings() override;
    int GetClassIDVirtual() const override { return kClassID; }
    void AwakeFromLoad(int awakeMode) override;
    TARNE_DECLARE_TRANSFERS();

    // The referenced set, loaded when needed; null for none or a missing one.
    LightProbes* GetLightProbes() const;
    void SetLightProbes(PPtr<LightProbes> probes) { m_LightProbes = probes; }
    bool UseDualLightmapsInForward() const
    {
        return m_LightmapsMode == kDualLightmapsMode && m_UseDualLightmapsInForward;
    }
    // Appends at most what the limit leaves room for (logged when that is fewer than given).
    void AppendLightmaps(const std::vector<LightmapData>& lightmaps);
    // Resolves every reference of the list (loading textures as needed); 0 for an empty or
    // missing one.
    void RebuildLightmapNames();

    const std::vector<LightmapData>& GetLightmaps() const { return m_Lightmaps; }
    void SetLightmaps(const std::vector<LightmapData>& lightmaps);
    // kNamesPerLightmap names per lightmap, GetLightmapNameCount lightmaps.
    const TextureID* GetLightmapNames() const { return m_LightmapNames.data(); }
    int GetLightmapNameCount() const { return int(m_LightmapNames.size()) / kNamesPerLightmap; }

    int GetLightmapsMode() const { return m_LightmapsMode; }
    void SetLightmapsMode(int mode) { m_LightmapsMode = mode; }
    int GetBakedColorSpace() const { return m_BakedColorSpace; }
    void SetBakedColorSpace(int colorSpace) { m_BakedColorSpace = colorSpace; }
    void SetUseDualLightmapsInForward(bool use) { m_UseDualLightmapsInForward = use; }
    int GetLightProbesInstanceID() const { return m_LightProbes.GetInstanceID(); }

private:
    std::vector<TextureID> m_LightmapNames;
    PPtr<LightProbes> m_LightProbes;
    std::vector<LightmapData> m_Lightmaps;
    int m_LightmapsMode = kDualLightmapsMode;
    int m_BakedColorSpace = 0;
    bool m_UseDualLightmapsInForward = false;
};

// Context slot 20; null when no scene is loaded.
LightmapSettings* GetLightmapSettings();
// The scene's light-probe set, or null: the look-up the player gives the light manager.
const LightProbes* GetLightProbes();

// After an additive level load: the level's own lightmap settings (the first of the managers'
// bucket) join the current ones, the level's lightmapped renderers shift their indices past the
// lightmaps already there, and the loaded settings object is destroyed, lightmaps or not.
void MergeLoadedLightmapSettings(AwakeFromLoadQueue& queue);
} // namespace Tarne

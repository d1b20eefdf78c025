#pragma once
// The project's graphics quality levels and the index of the current one. The stored index is
// overridden at start-up by the level the player remembers under "TarneGraphicsQuality".
// Applying a level pushes its texture and LOD limits into those systems; the other subsystems read
// the rest of the current level when they need it. Main thread only.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Misc/QualitySetting.h"

#include <vector>

namespace Tarne
{
// What choosing and applying a level needs from the shell's preferences and from the texture and
// LOD systems. A null member skips its step; the LOD members do nothing while there is no LOD
// manager.
struct QualitySettingsServices
{
    int (*getIntPlayerPref)(const char* key, int defaultValue) = nullptr;
    void (*setAnisotropicFilteringMode)(int mode) = nullptr;
    // The global mip limit; reloadTextures re-applies it to loaded textures when it changed.
    void (*setMasterTextureLimit)(int limit, bool reloadTextures) = nullptr;
    void (*setLODBias)(float bias) = nullptr;
    void (*setMaximumLODLevel)(int level) = nullptr;
};

class QualitySettings : public GlobalGameManager
{
public:
    static constexpr std::string_view kClassName = "QualitySettings";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = GlobalGameManager;

    static constexpr const char* kPreferenceKey = "TarneGraphicsQuality";
    static constexpr int kDefaultLevelCount = 6;
    static constexpr int kGoodLevel = 3;

    // The services stay owned by the caller; null uninstalls them.
    static void SetServices(const QualitySettingsServices* services);
    // "Fastest" .. "Fantastic".
    static QualitySetting GetDefaultLevel(int index);

    QualitySettings(MemLabelId memLabel, ObjectCreationMode mode);
    int GetClassIDVirtual() const override { return kClassID; }

    static void InitializeClass() {}
    static void CleanupClass() {}

    // The six default levels, "Good" current.
    void Reset() override;
    void CheckConsistency() override;
    // Takes the remembered level, then applies it.
    void AwakeFromLoad(int awakeMode) override;
    TARNE_DECLARE_TRANSFERS();

    void ApplySettings();

    // A new manager has no levels until it is reset, checked or loaded; meanwhile the current
    // level reads as a default record.
    const QualitySetting& GetCurrentLevel() const;
    int GetCurrentIndex() const { return m_CurrentQuality; }
    // Limited to the levels there are.
    void SetCurrentIndex(int index);
    float GetShadowDistance() const { return GetCurrentLevel().shadowDistance; }

    const std::vector<QualitySetting>& GetLevels() const { return m_QualitySettings; }
    std::vector<QualitySetting>& GetLevels() { return m_QualitySettings; }
    int GetStrippedMaximumLODLevel() const { return m_StrippedMaximumLODLevel; }
    void SetStrippedMaximumLODLevel(int level) { m_StrippedMaximumLODLevel = level; }

private:
    // An empty list gets one "Good" level.
    void EnsureLevels();

    std::vector<QualitySetting> m_QualitySettings;
    int32_t m_StrippedMaximumLODLevel = 0;
    int32_t m_CurrentQuality = 0;
};

// The manager in its slot; null when none is loaded.
QualitySettings* GetQualitySettings();
} // namespace Tarne

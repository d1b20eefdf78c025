#include "Runtime/Misc/QualitySettings.h"

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/TransferOverrides.h"

#include <algorithm>

namespace Tarne
{
namespace
{
const QualitySettingsServices* s_Services = nullptr;

struct LevelRow
{
    const char* name;
    int pixelLightCount, shadows, shadowResolution, shadowCascades;
    float shadowDistance;
    int blendWeights, textureQuality, anisotropicTextures, antiAliasing, vSyncCount;
    bool softParticles, softVegetation;
    float lodBias;
    int particleRaycastBudget;
};

constexpr LevelRow kDefaultLevels[QualitySettings::kDefaultLevelCount] = {
    {"Fastest", 0, 0, 0, 1, 15.0f, 1, 1, 0, 0, 0, false, false, 0.3f, 4},
    {"Fast", 0, 0, 0, 1, 20.0f, 2, 0, 0, 0, 0, false, false, 0.4f, 16},
    {"Simple", 1, 1, 0, 1, 20.0f, 2, 0, 1, 0, 0, false, false, 0.7f, 64},
    {"Good", 2, 2, 1, 2, 40.0f, 2, 0, 1, 0, 1, false, true, 1.0f, 256},
    {"Beautiful", 3, 2, 2, 2, 70.0f, 4, 0, 2, 2, 1, true, true, 1.5f, 1024},
    {"Fantastic", 4, 2, 2, 4, 150.0f, 4, 0, 2, 2, 1, true, true, 2.0f, 4096},
};

// Only 1, 2 and 4 are supported; 3 means the next lower.
int32_t ClampPowerOfTwoUpTo4(int32_t value)
{
    value = std::clamp(value, 1, 4);
    return value == 3 ? 2 : value;
}

int32_t ClampAntiAliasing(int32_t value)
{
    if (value < 2)
        return 0;
    if (value < 4)
        return 2;
    if (value < 8)
        return 4;
    return 8;
}
} // namespace

void QualitySetting::CheckConsistency()
{
    pixelLightCount = std::max(pixelLightCount, 0);
    shadows = std::clamp(shadows, 0, 2);
    shadowResolution = std::clamp(shadowResolution, 0, 3);
    shadowProjection = std::clamp(shadowProjection, 0, 1);
    shadowCascades = ClampPowerOfTwoUpTo4(shadowCascades);
    shadowDistance = std::max(shadowDistance, 0.0f);
    blendWeights = ClampPowerOfTwoUpTo4(blendWeights);
    textureQuality = std::clamp(textureQuality, 0, 10);
    anisotropicTextures = std::clamp(anisotropicTextures, 0, 3);
    antiAliasing = ClampAntiAliasing(antiAliasing);
    vSyncCount = std::clamp(vSyncCount, 0, 2);
    lodBias = std::max(lodBias, 0.0f);
    maximumLODLevel = std::clamp(maximumLODLevel, 0, 7);
}

void QualitySettings::SetServices(const QualitySettingsServices* services)
{
    s_Services = services;
}

QualitySetting QualitySettings::GetDefaultLevel(int index)
{
    const LevelRow& row = kDefaultLevels[std::clamp(index, 0, kDefaultLevelCount - 1)];
    QualitySetting level;
    level.name = row.name;
    level.pixelLightCount = row.pixelLightCount;
    level.shadows = row.shadows;
    level.shadowResolution = row.shadowResolution;
    level.shadowCascades = row.shadowCascades;
    level.shadowDistance = row.shadowDistance;
    level.blendWeights = row.blendWeights;
    level.textureQuality = row.textureQuality;
    level.anisotropicTextures = row.anisotropicTextures;
    level.antiAliasing = row.antiAliasing;
    level.vSyncCount = row.vSyncCount;
    level.softParticles = row.softParticles;
    level.softVegetation = row.softVegetation;
    level.lodBias = row.lodBias;
    level.particleRaycastBudget = row.particleRaycastBudget;
    return level;
}

QualitySettings::QualitySettings(MemLabelId memLabel, ObjectCreationMode mode) : GlobalGameManager(memLabel, mode) {}

template <class TransferFunction>
void QualitySettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(5);
    transfer.TransferWithTypeString(m_CurrentQuality, "m_CurrentQuality", "int", kMetaFlagPlainSetting);
    transfer.Transfer(m_QualitySettings, "m_QualitySettings", kMetaFlagPlainSetting);
    transfer.TransferWithTypeString(m_StrippedMaximumLODLevel, "m_StrippedMaximumLODLevel", "int", 0);
}

TARNE_IMPLEMENT_TRANSFERS(QualitySettings)

void QualitySettings::Reset()
{
    Super::Reset();
    m_QualitySettings.clear();
    for (int i = 0; i < kDefaultLevelCount; ++i)
        m_QualitySettings.push_back(GetDefaultLevel(i));
    m_CurrentQuality = kGoodLevel;
}

void QualitySettings::EnsureLevels()
{
    if (m_QualitySettings.empty())
        m_QualitySettings.push_back(GetDefaultLevel(kGoodLevel));
}

void QualitySettings::SetCurrentIndex(int index)
{
    m_CurrentQuality = std::clamp(index, 0, std::max(static_cast<int>(m_QualitySettings.size()) - 1, 0));
}

void QualitySettings::CheckConsistency()
{
    Super::CheckConsistency();
    EnsureLevels();
    for (QualitySetting& level : m_QualitySettings)
        level.CheckConsistency();
    SetCurrentIndex(m_CurrentQuality);
}

void QualitySettings::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    // The loader may wake the manager before checking it: a file without levels still gets a
    // level to select and apply.
    EnsureLevels();
    int remembered = m_CurrentQuality;
    if (s_Services != nullptr && s_Services->getIntPlayerPref != nullptr)
        remembered = s_Services->getIntPlayerPref(kPreferenceKey, m_CurrentQuality);
    SetCurrentIndex(remembered);
    ApplySettings();
}

const QualitySetting& QualitySettings::GetCurrentLevel() const
{
    static const QualitySetting kNoLevel;
    if (m_CurrentQuality < 0 || static_cast<size_t>(m_CurrentQuality) >= m_QualitySettings.size())
        return kNoLevel;
    return m_QualitySettings[static_cast<size_t>(m_CurrentQuality)];
}

void QualitySettings::ApplySettings()
{
    if (s_Services == nullptr)
        return;
    const QualitySetting& level = GetCurrentLevel();
    if (s_Services->setAnisotropicFilteringMode != nullptr)
        s_Services->setAnisotropicFilteringMode(level.anisotropicTextures);
    if (s_Services->setMasterTextureLimit != nullptr)
        s_Services->setMasterTextureLimit(level.textureQuality, true);
    if (s_Services->setLODBias != nullptr)
        s_Services->setLODBias(level.lodBias);
    int maximumLOD = level.maximumLODLevel;
    // Levels stripped from the build are never used while playing.
    if (IsWorldPlaying())
        maximumLOD = std::max(maximumLOD, static_cast<int>(m_StrippedMaximumLODLevel));
    if (s_Services->setMaximumLODLevel != nullptr)
        s_Services->setMaximumLODLevel(maximumLOD);
}

QualitySettings* GetQualitySettings()
{
    return dynamic_pptr_cast<QualitySettings>(GetManagerContext().FindManager(ManagerContext::kQualitySettings));
}
} // namespace Tarne

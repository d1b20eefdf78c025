#include "Runtime/Camera/LightmapSettings.h"

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <algorithm>

namespace Tarne
{
namespace
{
TextureID NameOf(const PPtr<Texture2D>& reference)
{
    const Texture2D* texture = reference.GetInstanceID() != 0 ? reference.Deref() : nullptr;
    return texture != nullptr ? texture->GetTextureID() : TextureID();
}
} // namespace

LightmapSettings::LightmapSettings(MemLabelId memLabel, ObjectCreationMode mode) : LevelGameManager(memLabel, mode)
{
}

LightmapSettings::~LightmapSettings() = default;

void LightmapSettings::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    RebuildLightmapNames();
}

void LightmapSettings::RebuildLightmapNames()
{
    m_LightmapNames.assign(m_Lightmaps.size() * kNamesPerLightmap, TextureID());
    for (size_t i = 0; i < m_Lightmaps.size(); ++i)
    {
        const LightmapData& data = m_Lightmaps[i];
        m_LightmapNames[i * kNamesPerLightmap + 0] = NameOf(data.m_Lightmap);
        m_LightmapNames[i * kNamesPerLightmap + 1] = NameOf(data.m_IndirectLightmap);
        m_LightmapNames[i * kNamesPerLightmap + 2] = NameOf(data.m_ThirdLightmap);
    }
}

void LightmapSettings::SetLightmaps(const std::vector<LightmapData>& lightmaps)
{
    m_Lightmaps = lightmaps;
    RebuildLightmapNames();
}

void LightmapSettings::AppendLightmaps(const std::vector<LightmapData>& lightmaps)
{
    const int existing = int(m_Lightmaps.size());
    const int requested = int(std::min<size_t>(lightmaps.size(), size_t(INT32_MAX)));
    int appended = requested;
    if (int64_t(existing) + requested > kMaxLightmaps)
    {
        appended = std::max(kMaxLightmaps - existing, 0);
        ErrorAtLine(Format("Can't append %i lightmaps, since that would exceed the %i lightmaps limit. Appending only "
                           "%i lightmaps. Objects that use lightmaps past that limit won't get proper lightmaps.",
                           requested, kMaxLightmaps, appended),
                    __LINE__, GetInstanceID());
    }
    if (appended <= 0)
        return;
    m_Lightmaps.insert(m_Lightmaps.end(), lightmaps.begin(), lightmaps.begin() + appended);
    RebuildLightmapNames();
}

template <class TransferFunction>
void LightmapSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_LightProbes, "m_LightProbes");
    transfer.Transfer(m_Lightmaps, "m_Lightmaps");
    transfer.Transfer(m_LightmapsMode, "m_LightmapsMode");
    transfer.Transfer(m_BakedColorSpace, "m_BakedColorSpace");
    transfer.Transfer(m_UseDualLightmapsInForward, "m_UseDualLightmapsInForward");
    transfer.Align();
}
TARNE_IMPLEMENT_TRANSFERS(LightmapSettings)

LightmapSettings* GetLightmapSettings()
{
    return dynamic_pptr_cast<LightmapSettings>(GetManagerContext().FindManager(ManagerContext::kLightmapSettings));
}
} // namespace Tarne

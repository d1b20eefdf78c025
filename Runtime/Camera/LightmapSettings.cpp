/*
 * Keeps the lightmap list and a flat table of device texture names in step: loading, setting and
 * appending each end by rebuilding the whole table. When a level is loaded additively, its
 * renderers' lightmap indices are shifted first, then its lightmaps are appended to the current
 * settings, and its own settings object is destroyed last.
 */
#include "Runtime/Camera/LightmapSettings.h"

#include "Runtime/BaseClasses/AwakeFromLoadQueue.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Misc/ComponentRules.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <algorithm>

namespace Tarne
{
namespace
{
const char* LightmapsModeName(int mode)
{
    // The mode is a plain int that loading and SetLightmapsMode store unchecked, so a value
    // outside the table must still give a printable name.
    static const char* const kNames[] = {"Single Lightmaps", "Dual Lightmaps", "Directional Lightmaps", "RNM"};
    return mode >= 0 && mode < 4 ? kNames[mode] : "Unknown";
}

// The level's lightmapped renderers index the merged list past the `offset` lightmaps already there.
void OffsetLightmapIndices(const AwakeFromLoadQueue& queue, int offset)
{
    if (offset == 0)
        return;
    // The bucket also holds game objects and other components, which the cast filters out. With 5
    // lightmaps already present, a renderer's index 2 becomes 7.
    for (const AwakeFromLoadQueue::Item& item : queue.Items(AwakeFromLoadQueue::kGameObjectAndComponentBucket))
    {
        auto* renderer = dynamic_pptr_cast<Renderer>(Object::FindObjectInIDMap(item.instanceID));
        if (renderer == nullptr || !renderer->IsLightmapped())
            continue;
        // An index the byte cannot hold (the list stops at kMaxLightmaps anyway) leaves the renderer
        // unlightmapped rather than reading it as "none" or another lightmap.
        const int shifted = renderer->GetLightmapIndex() + offset;
        renderer->SetLightmapIndex(shifted < kLightmapIndexNotLightmapped ? shifted : kLightmapIndexNotLightmapped);
    }
}

TextureID NameOf(const PPtr<Texture2D>& reference)
{
    // An id of 0 means no texture was assigned, so nothing is looked up; an unset or missing
    // texture gets the default TextureID.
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
    // Resets each slot before filling, so no name from a longer or older list survives. Entry i
    // owns slots 3i to 3i + 2: lightmap 2 fills slots 6, 7 and 8. The assignment may move the
    // storage, so a pointer from GetLightmapNames must be fetched again afterwards.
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

// The argument must not be this object's own list, because a vector cannot insert a range of
// itself.
void LightmapSettings::AppendLightmaps(const std::vector<LightmapData>& lightmaps)
{
    const int existing = int(m_Lightmaps.size());
    const int requested = int(std::min<size_t>(lightmaps.size(), size_t(INT32_MAX)));
    int appended = requested;
    // The sum is taken in 64 bits so that a huge request cannot overflow. With 250 lightmaps
    // present and 10 requested, 260 exceeds 254 and 4 are appended.
    if (int64_t(existing) + requested > kMaxLightmaps)
    {
        // The list may already be longer than the limit, since loading and SetLightmaps do not
        // apply it; max then gives 0 rather than a negative count.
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

LightProbes* LightmapSettings::GetLightProbes() const
{
    // The conversion from PPtr to a plain pointer resolves the reference.
    return m_LightProbes;
}

const LightProbes* GetLightProbes()
{
    const LightmapSettings* settings = GetLightmapSettings();
    return settings != nullptr ? settings->GetLightProbes() : nullptr;
}

void MergeLoadedLightmapSettings(AwakeFromLoadQueue& queue)
{
    // Only the first settings object in the bucket is taken.
    LightmapSettings* loaded = nullptr;
    for (const AwakeFromLoadQueue::Item& item : queue.Items(AwakeFromLoadQueue::kManagersBucket))
        if ((loaded = dynamic_pptr_cast<LightmapSettings>(Object::FindObjectInIDMap(item.instanceID))) != nullptr)
            break;
    if (loaded == nullptr)
        return;
    LightmapSettings* current = GetLightmapSettings();
    // Without lightmaps in the loaded level there is nothing to append, so its renderers keep
    // their indices.
    if (current != nullptr && current != loaded && !loaded->GetLightmaps().empty())
    {
        // Differing modes only produce a warning; the current mode stays in force for the appended
        // lightmaps as well.
        if (loaded->GetLightmapsMode() != current->GetLightmapsMode())
            WarningAtLine(Format("The loaded level has a different lightmaps mode than the current one. Current: %s. "
                                 "Loaded: %s. Will use: %s.",
                              LightmapsModeName(current->GetLightmapsMode()),
                              LightmapsModeName(loaded->GetLightmapsMode()),
                              LightmapsModeName(current->GetLightmapsMode())),
                __LINE__);
        // The shift must use the count from before the append. With 5 current and 3 loaded
        // lightmaps, indices 0 to 2 become 5 to 7, exactly where the append puts them.
        OffsetLightmapIndices(queue, int(current->GetLightmaps().size()));
        current->AppendLightmaps(loaded->GetLightmaps());
    }
    // When the loaded object is itself the registered manager, it must survive. If no manager is
    // registered, the loaded one is destroyed without merging.
    if (current != loaded)
        DestroyObjectChecked(loaded, false);
}
} // namespace Tarne

/*
 * Offers a bundle's objects by name and loads what each one needs before the object itself.
 * Transfer fills the tables; the loading code then runs the class, script and range checks and
 * attaches the stream before it hands the bundle out, and unloads it when a check fails. Name
 * lookups go through GetPathRange, while Load, GetMainAsset and PreloadAssetRange share
 * PreloadRange, which tests the range again. The script hashes are one process-wide pointer, set
 * from outside.
 */
#include "Runtime/Misc/AssetBundle.h"

#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/ScriptClassHashes.h"
#include "Runtime/Misc/WebStreamData.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

namespace Tarne
{
namespace
{
// Not owned: whoever sets it keeps it alive. While it is null, the script check passes every
// entry.
const ScriptClassHashes* s_ScriptClassHashes = nullptr;

} // namespace

void SetScriptClassHashes(const ScriptClassHashes* hashes) { s_ScriptClassHashes = hashes; }
const ScriptClassHashes* GetScriptClassHashes() { return s_ScriptClassHashes; }

AssetBundle::AssetBundle(MemLabelId memLabel, ObjectCreationMode mode) : NamedObject(memLabel, mode)
{
    Object::SetHideFlags(kBundleHideFlags);
}

AssetBundle::~AssetBundle()
{
    if (m_StreamData != nullptr)
        m_StreamData->Release();
}

template <class TransferFunction>
void AssetBundle::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kSerializedVersion);
    transfer.Transfer(m_PreloadTable, "m_PreloadTable");
    transfer.Transfer(m_Container, "m_Container");
    transfer.Transfer(m_MainAsset, "m_MainAsset");
    transfer.Transfer(m_ScriptCompatibility, "m_ScriptCompatibility");
    transfer.TransferWithTypeString(m_ClassCompatibility, "m_ClassCompatibility", "vector", 0);
}
TARNE_IMPLEMENT_TRANSFERS(AssetBundle)

void AssetBundle::AttachStreamData(WebStreamData* streamData)
{
    if (streamData != nullptr)
    {
        // Retaining before the old stream is released lets the same stream be attached again: its
        // count goes up and back down and cannot reach 0 in between.
        streamData->Retain();
        streamData->SetAssetBundleInstanceID(GetInstanceID());
    }
    if (m_StreamData != nullptr)
        m_StreamData->Release();
    m_StreamData = streamData;
}

bool AssetBundle::CheckClassCompatibility() const
{
    const BuildSettings* settings = FindBuildSettings();
    bool compatible = true;
    for (const ClassHash& entry : m_ClassCompatibility)
    {
        // Without build settings, or without a recorded hash, supported is 0 and the entry passes:
        // 0 means unknown, not different.
        const uint32_t supported = settings != nullptr ? settings->GetClassHash(entry.classID) : 0;
        if (supported == 0 || supported == entry.hash)
            continue;
        WarningAtLine(Format("AssetBundle loading failed because the %s class serialization hash does not match. "
                             "Supported: %08x, loading: %08x\n",
                             ClassRegistry::ClassIDToString(entry.classID).c_str(), supported, entry.hash),
                      0);
        compatible = false;
    }
    return compatible;
}

bool AssetBundle::CheckScriptCompatibility() const
{
    const ScriptClassHashes* scripts = GetScriptClassHashes();
    bool compatible = true;
    for (const AssetBundleScriptInfo& info : m_ScriptCompatibility)
    {
        uint32_t current = 0;
        if (scripts == nullptr ||
            !scripts->FindScriptClassHash(info.className, info.nameSpace, info.assemblyName, current) ||
            current == info.hash)
            continue;
        const std::string name = info.nameSpace.empty() ? info.className : info.nameSpace + "." + info.className;
        WarningAtLine(Format("AssetBundle loading failed because the %s script serialization hash does not match. "
                             "Supported: %08x, loading: %08x\n",
                             name.c_str(), current, info.hash),
                      0);
        compatible = false;
    }
    return compatible;
}

AssetBundle::ContainerRange AssetBundle::GetPathRange(const std::string& name) const
{
    // Only the query is lowered, so Hero looks up hero, and a key stored with capitals would not
    // be found.
    return m_Container.equal_range(ToLowerString(name));
}

bool AssetBundle::Contains(const std::string& name) const
{
    const ContainerRange range = GetPathRange(name);
    return range.first != range.second;
}

bool AssetBundle::IsRangeInTable(const AssetInfo& info) const
{
    // 64 bits: index + size cannot wrap.
    const int64_t last = static_cast<int64_t>(info.preloadIndex) + info.preloadSize;
    // With 5 entries, index 3 and size 2 end at 5 and pass; size 3 ends at 6 and fails. An unset
    // AssetInfo, 0 and 0, passes even with an empty table, so a bundle without a main asset is
    // valid.
    return info.preloadIndex >= 0 && info.preloadSize >= 0 && last <= static_cast<int64_t>(m_PreloadTable.size());
}

bool AssetBundle::HasValidPreloadRanges() const
{
    if (!IsRangeInTable(m_MainAsset))
        return false;
    for (const auto& [name, info] : m_Container)
        if (!IsRangeInTable(info))
            return false;
    return true;
}

void AssetBundle::PreloadRange(const AssetInfo& info)
{
    // A range outside the table preloads nothing rather than reading past it.
    if (Object::FindLoadedObject(info.asset.GetInstanceID()) != nullptr || !IsRangeInTable(info))
        return;
    const size_t first = static_cast<size_t>(info.preloadIndex);
    for (size_t i = first; i < first + static_cast<size_t>(info.preloadSize); ++i)
        m_PreloadTable[i].Deref();
}

void AssetBundle::PreloadAssetRange(const std::string& name)
{
    if (name.empty())
    {
        PreloadRange(m_MainAsset);
        return;
    }
    const ContainerRange range = GetPathRange(name);
    if (range.first != range.second)
        PreloadRange(range.first->second);
}

Object* AssetBundle::Load(const std::string& name, int classID)
{
    const ContainerRange range = GetPathRange(name);
    for (auto it = range.first; it != range.second; ++it)
    {
        // Several objects may share a name: one of the wrong class is passed over and the next is
        // tried, though its range and the object itself have been loaded by then.
        PreloadRange(it->second);
        Object* object = it->second.asset.Deref();
        if (object != nullptr && object->IsDerivedFromClassID(classID))
            return object;
    }
    return nullptr;
}

Object* AssetBundle::GetMainAsset()
{
    // The range must come first: once the asset is loaded, PreloadRange returns at once and the
    // objects it needs would not be preloaded here.
    PreloadRange(m_MainAsset);
    return m_MainAsset.asset.Deref();
}
} // namespace Tarne

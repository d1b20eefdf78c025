#pragma once
// The object that describes a downloaded bundle: which of its objects it offers by (lower-case)
// name, which objects each of them needs loaded first, and the class and script serialization
// hashes it was built against. It keeps the web stream whose memory blocks back the bundle's
// serialized files alive for as long as it lives. Main thread only.

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Misc/BuildSettings.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Tarne
{
class WebStreamData;

// One offered object and its contiguous range [preloadIndex, preloadIndex + preloadSize) of the
// preload table.
struct AssetInfo
{
    static constexpr std::string_view kTypeName = "AssetInfo";
    int32_t preloadIndex = 0;
    int32_t preloadSize = 0;
    PPtr<Object> asset;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(preloadIndex, "preloadIndex");
        transfer.Transfer(preloadSize, "preloadSize");
        transfer.Transfer(asset, "asset");
    }
};

// A script class the bundle's objects use, with its serialization hash at build time.
struct AssetBundleScriptInfo
{
    static constexpr std::string_view kTypeName = "AssetBundleScriptInfo";
    std::string className;
    std::string nameSpace;
    std::string assemblyName;
    uint32_t hash = 0;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(className, "className");
        transfer.Transfer(nameSpace, "nameSpace");
        transfer.Transfer(assemblyName, "assemblyName");
        transfer.Transfer(hash, "hash");
    }
};

class AssetBundle : public NamedObject
{
public:
    static constexpr std::string_view kClassName = "AssetBundle";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = NamedObject;
    static constexpr int kSerializedVersion = 2;
    // Hide flags every bundle carries from construction.
    static constexpr uint32_t kBundleHideFlags = 4;

    // Byte-wise key order; equal names allowed.
    using Container = std::multimap<std::string, AssetInfo>;
    using ContainerRange = std::pair<Container::const_iterator, Container::const_iterator>;
    // (class id, serialization hash), stored like the build's own table.
    using ClassHash = BuildSettings::ClassHash;

    AssetBundle(MemLabelId memLabel, ObjectCreationMode mode);
    // Releases the stream after the containers are no longer needed.
    ~AssetBundle() override;
    int GetClassIDVirtual() const override { return kClassID; }
    bool ClassFlagQuery() const override { return true; }
    TARNE_DECLARE_TRANSFERS();

    // Each mismatch is a warning naming the class; true when none mismatched (every entry is
    // checked). A class for which the build records hash 0 always passes.
    bool CheckClassCompatibility() const;
    // A script class no loaded assembly has is no mismatch.
    bool CheckScriptCompatibility() const;

    // Whether every preload range (main asset and container) lies inside the preload table; the
    // ranges come from the file.
    bool HasValidPreloadRanges() const;
    // The container entries whose key equals the lower-cased name.
    ContainerRange GetPathRange(const std::string& name) const;
    bool Contains(const std::string& name) const;
    // The first object under the name that derives from classID, its preload range loaded
    // first; null when there is none.
    Object* Load(const std::string& name, int classID = Object::kClassID);
    // Preloads the main asset's range, then loads the main asset; null when it has none.
    Object* GetMainAsset();
    // Empty name: the main asset's range; else the first entry under the name (none: nothing).
    // Nothing when the asset is loaded already.
    void PreloadAssetRange(const std::string& name);

    // Takes one reference on the stream and tells it which bundle it made. Null detaches.
    void AttachStreamData(WebStreamData* streamData);
    WebStreamData* GetStreamData() const { return m_StreamData; }

    std::vector<PPtr<Object>> m_PreloadTable;
    Container m_Container;
    AssetInfo m_MainAsset;
    std::vector<AssetBundleScriptInfo> m_ScriptCompatibility;
    std::vector<ClassHash> m_ClassCompatibility;

private:
    bool IsRangeInTable(const AssetInfo& info) const;
    void PreloadRange(const AssetInfo& info);

    WebStreamData* m_StreamData = nullptr; // one reference held
};
} // namespace Tarne

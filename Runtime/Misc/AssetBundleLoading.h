#pragma once
// Turning a finished web stream into an asset bundle, and unloading it again. The stream's files
// become memory-backed serialized files of the persistent manager; the bundle object found in
// (or made for) them holds the stream so that its blocks outlive the files. Main thread only.

#include "Runtime/Misc/AsyncOperation.h"

#include <string>

namespace Tarne
{
class AssetBundle;
class WebStreamData;
class WWW;

// The bundle of a finished download; null (reported) when there is none. Waits for the
// download's stream to process everything first.
AssetBundle* ExtractAssetBundle(WWW& download);
// url is used only in messages. Asking twice for the same stream gives the same bundle.
AssetBundle* ExtractAssetBundleFromStream(WebStreamData* streamData, const std::string& url);
// A scene stream (first file "BuildPlayer-...") in memory publishes its files while it downloads:
// the ones complete since the last call become memory streams of the persistent manager, so that
// their levels load before the download ends, and the first call makes the stream's scene bundle,
// which holds the stream (ExtractAssetBundleFromStream later returns it). A failed registration
// (reported as the bundle path reports it) or an unloaded bundle ends the publishing. Main thread.
void PublishStreamedScenes(WebStreamData& streamData);
// The bundle object at local identifier 1 or 2 of the file, loaded; null when neither is one.
AssetBundle* FindAssetBundleObjectInFile(const std::string& fileName);

// Unregisters the bundle's files and deletes the bundle. unloadAllLoadedObjects: the objects
// loaded from its files are deleted too; otherwise they stay, detached from the files.
void UnloadAssetBundle(AssetBundle& bundle, bool unloadAllLoadedObjects);
// Deletes the loaded objects of the file and forgets its identifiers.
void UnloadAssetBundleFileObjects(const std::string& fileName);

// The bundle of a finished download whose files are in the bundle cache: one served from the
// cache, or one whose stream was written into it (read back from its committed entry). Asking
// twice gives the same bundle.
AssetBundle* ExtractAssetBundleFromCachedDownload(WWW& download);

// The operation behind a script's AssetBundleCreateRequest: done once it names the bundle it
// made (0 while there is none).
class AssetBundleCreateRequest : public AsyncOperation
{
public:
    explicit AssetBundleCreateRequest(int bundleInstanceID) : m_BundleInstanceID(bundleInstanceID) {}
    bool IsDone() const override { return m_BundleInstanceID != 0; }
    float GetProgress() const override { return IsDone() ? 1.0f : 0.0f; }
    int GetAssetBundleInstanceID() const { return m_BundleInstanceID; }

private:
    int m_BundleInstanceID;
};
} // namespace Tarne

#include "Runtime/Misc/AssetBundleLoading.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/CachedBundleStream.h"
#include "Runtime/Misc/CachedWWW.h"
#include "Runtime/Utilities/FileStream.h"
#include "Runtime/Misc/WebStreamData.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"
#include "Runtime/Utilities/WWW.h"

#include <set>
#include <string_view>
#include <vector>

namespace Tarne
{
namespace
{
constexpr int kAwakeFromLoadCreated = 4;

void ReportFailedToLoad() { ErrorAtLine("Failed to load asset bundle", 0); }

constexpr std::string_view kScenePrefix = "BuildPlayer-";

bool IsSceneFile(const std::string& name)
{
    return name.compare(0, kScenePrefix.size(), kScenePrefix) == 0;
}

bool HasBundlePrefix(const std::string& name)
{
    for (std::string_view prefix : {kScenePrefix, std::string_view("CustomAssetBundle"), std::string_view("CAB")})
        if (name.compare(0, prefix.size(), prefix) == 0)
            return true;
    return false;
}


// The directory of a memory store; false for a disk-cache store, whose entries have no blocks to
// read serialized files from.
bool CopyMemoryDirectory(WebStreamData& streamData, std::vector<FileStream::Entry>& out)
{
    MutexLock lock(WebStreamData::GetGlobalMutex());
    const FileStream* stream = streamData.GetFileStream();
    if (stream == nullptr)
        return false;
    out = stream->CopyDirectory();
    for (const FileStream::Entry& entry : out)
        if (entry.blocks == nullptr)
            return false;
    return true;
}

void UnloadStreams(PersistentManager& manager, const std::vector<FileStream::Entry>& files, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        manager.UnloadStream(files[i].name);
}

// Registers every file or none: a file that does not load unregisters the ones before it.
bool RegisterFiles(PersistentManager& manager, const std::vector<FileStream::Entry>& files, const std::string& url)
{
    manager.Lock();
    // Path numbering ignores letter case, so equal names would share one file.
    std::set<std::string> names;
    for (const FileStream::Entry& entry : files)
    {
        if (manager.IsSerializedFileLoaded(entry.name) || !names.insert(ToLowerString(entry.name)).second)
        {
            manager.Unlock();
            ErrorAtLine(Format("The asset bundle '%s' can't be loaded because another asset bundle with the same files "
                               "are already loaded",
                               url.c_str()),
                        0);
            return false;
        }
    }
    for (size_t i = 0; i < files.size(); ++i)
    {
        const FileStream::Entry& entry = files[i];
        // The store's blocks are not changed once a file is complete; the reader only reads them.
        if (!manager.LoadMemoryStream(entry.name, const_cast<uint8_t**>(entry.blocks), entry.start, entry.end))
        {
            UnloadStreams(manager, files, i);
            manager.Unlock();
            ErrorAtLine(Format("The asset bundle '%s' can't be loaded because it was not built with the right version "
                               "or build target.",
                               url.c_str()),
                        0);
            return false;
        }
    }
    manager.Unlock();
    return true;
}

// Scene files carry no bundle object: an empty one keeps the stream alive.
AssetBundle* MakeSceneBundle(WebStreamData* streamData)
{
    AssetBundle* bundle = CreateObject<AssetBundle>(kMemBaseObject);
    bundle->Reset();
    bundle->AttachStreamData(streamData);
    bundle->AwakeFromLoad(kAwakeFromLoadCreated);
    return bundle;
}

// The names of the bundle's files, from its stream's memory store; false when none remain.
bool BundleFileNames(const AssetBundle& bundle, std::vector<std::string>& out)
{
    WebStreamData* streamData = bundle.GetStreamData();
    if (streamData == nullptr)
        return false;
    MutexLock lock(WebStreamData::GetGlobalMutex());
    const FileStream* stream = streamData->GetFileStream();
    if (stream == nullptr ||
        (stream->GetType() != FileStream::kCompressedMemory && stream->GetType() != FileStream::kUncompressedMemory))
        return false;
    for (const FileStream::Entry& entry : stream->CopyDirectory())
        out.push_back(entry.name);
    return true;
}
} // namespace

AssetBundle* ExtractAssetBundle(WWW& download)
{
    if (!download.IsDownloadDone())
        return nullptr;
    download.WaitForStream();
    if (download.GetDownloadKind() == CachedWWW::kDownloadKind || download.IsCached())
        return ExtractAssetBundleFromCachedDownload(download);
    return ExtractAssetBundleFromStream(download.GetWebStream(), download.GetUrl());
}

AssetBundle* ExtractAssetBundleFromCachedDownload(WWW& download)
{
    WebStreamData* stream = download.GetWebStream();
    // Served from the cache, the stream holds the entry's files already; without a sound stream
    // the extraction reports why.
    if (download.GetDownloadKind() == CachedWWW::kDownloadKind || stream == nullptr || stream->IsFailed())
        return ExtractAssetBundleFromStream(stream, download.GetUrl());
    if (auto* existing = dynamic_pptr_cast<AssetBundle>(Object::FindObjectInIDMap(stream->GetAssetBundleInstanceID())))
        return existing;
    WebStreamData* entry = OpenCachedBundleStream(download.GetUrl(), download.GetCacheVersion());
    if (entry == nullptr)
        return nullptr;
    AssetBundle* bundle = ExtractAssetBundleFromStream(entry, download.GetUrl());
    entry->Release(); // the bundle holds it
    if (bundle != nullptr)
        stream->SetAssetBundleInstanceID(bundle->GetInstanceID());
    return bundle;
}

AssetBundle* FindAssetBundleObjectInFile(const std::string& fileName)
{
    PersistentManager& manager = GetPersistentManager();
    int32_t localIdentifier = 1;
    if (manager.GetClassIDFromPathAndFileID(fileName, localIdentifier) != AssetBundle::kClassID)
    {
        localIdentifier = 2;
        if (manager.GetClassIDFromPathAndFileID(fileName, localIdentifier) != AssetBundle::kClassID)
            return nullptr;
    }
    const int instanceID = manager.GetInstanceIDFromPathAndFileID(fileName, localIdentifier);
    return dynamic_pptr_cast<AssetBundle>(Object::FindObjectInIDMap(instanceID));
}

AssetBundle* ExtractAssetBundleFromStream(WebStreamData* streamData, const std::string& url)
{
    // A stream that failed (its CRC among others) holds bytes that must not be loaded; its own
    // message says why.
    if (streamData != nullptr && streamData->IsFailed())
    {
        ErrorAtLine(streamData->GetErrorText(), 0);
        return nullptr;
    }
    std::vector<FileStream::Entry> files;
    if (streamData == nullptr || streamData->GetFileStream() == nullptr || !CopyMemoryDirectory(*streamData, files))
    {
        ReportFailedToLoad();
        return nullptr;
    }
    if (!files.empty())
        if (auto* existing = dynamic_pptr_cast<AssetBundle>(Object::FindObjectInIDMap(streamData->GetAssetBundleInstanceID())))
        {
            // A scene stream's bundle came while it downloaded: the files since then join it.
            PublishStreamedScenes(*streamData);
            return existing;
        }
    if (files.empty() || !HasBundlePrefix(files.front().name))
    {
        ErrorAtLine("The tarne3d file is not a valid asset bundle.", 0);
        return nullptr;
    }

    PersistentManager& manager = GetPersistentManager();
    if (!RegisterFiles(manager, files, url))
        return nullptr;
    for (const FileStream::Entry& entry : files)
        streamData->GetPublishedFiles().names.insert(entry.name);

    AssetBundle* bundle = FindAssetBundleObjectInFile(files.front().name);
    if (bundle == nullptr)
        return MakeSceneBundle(streamData);

    const bool classesOK = bundle->CheckClassCompatibility();
    const bool scriptsOK = bundle->CheckScriptCompatibility();
    const bool rangesOK = bundle->HasValidPreloadRanges();
    bundle->AttachStreamData(streamData);
    if (!classesOK)
        ErrorAtLine(Format("The asset bundle '%s' couldn't be loaded because it contains run-time classes of "
                           "incompatible version. Rebuild the AssetBundle to fix this error.",
                           url.c_str()),
                    0);
    if (!scriptsOK)
        ErrorAtLine(Format("The asset bundle '%s' couldn't be loaded because it references scripts that are not "
                           "compatible with the currently loaded ones. Rebuild the AssetBundle to fix this error.",
                           url.c_str()),
                    0);
    if (!rangesOK)
        ErrorAtLine(Format("The asset bundle '%s' couldn't be loaded because it is damaged: a preload range lies "
                           "outside its preload table.",
                           url.c_str()),
                    0);
    if (classesOK && scriptsOK && rangesOK)
        return bundle;
    UnloadAssetBundle(*bundle, true);
    return nullptr;
}

void PublishStreamedScenes(WebStreamData& streamData)
{
    WebStreamData::PublishedFiles& published = streamData.GetPublishedFiles();
    std::vector<FileStream::Entry> files;
    if (published.stopped || streamData.IsFailed() || !CopyMemoryDirectory(streamData, files) || files.empty() ||
        !IsSceneFile(files.front().name))
        return;
    // The directory lists the complete files; the new ones are those not handed over yet.
    std::vector<FileStream::Entry> arrived;
    for (const FileStream::Entry& entry : files)
        if (!published.names.contains(entry.name))
            arrived.push_back(entry);
    if (arrived.empty())
        return;
    // A bundle unloaded while the stream still downloads took the stream's files with it.
    auto* bundle = dynamic_pptr_cast<AssetBundle>(Object::FindObjectInIDMap(streamData.GetAssetBundleInstanceID()));
    if (!published.names.empty() && bundle == nullptr)
    {
        published.stopped = true;
        return;
    }
    if (!RegisterFiles(GetPersistentManager(), arrived, files.front().name))
    {
        published.stopped = true;
        return;
    }
    for (const FileStream::Entry& entry : arrived)
        published.names.insert(entry.name);
    if (bundle == nullptr)
        MakeSceneBundle(&streamData);
}

void UnloadAssetBundleFileObjects(const std::string& fileName)
{
    PersistentManager& manager = GetPersistentManager();
    std::set<int> loaded;
    manager.GetLoadedInstanceIDsAtPath(fileName, loaded);
    {
        MutexLock lock(Object::ObjectTableMutex());
        for (int id : loaded)
            if (Object* object = Object::FindLoadedObject(id))
                Object::DeleteObject(object);
    }
    manager.RemoveInstanceIDsForPath(fileName);
}

void UnloadAssetBundle(AssetBundle& bundle, bool unloadAllLoadedObjects)
{
    std::vector<std::string> names;
    if (!BundleFileNames(bundle, names))
    {
        ErrorAtLine("Resource file has already been unloaded.", 0);
        return;
    }
    // The stream's blocks back the files: they stay until the files are closed, even when the
    // bundle, which holds the stream, is deleted with its file's objects.
    WebStreamData* streamData = bundle.GetStreamData();
    streamData->Retain();
    const int bundleID = bundle.GetInstanceID();
    PersistentManager& manager = GetPersistentManager();
    for (const std::string& name : names)
    {
        if (unloadAllLoadedObjects)
            UnloadAssetBundleFileObjects(name);
        else
            manager.RemoveInstanceIDsForPath(name);
    }
    Object::UnloadPersistentObject(bundleID);
    for (const std::string& name : names)
        manager.UnloadStream(name);
    streamData->Release();
}
} // namespace Tarne

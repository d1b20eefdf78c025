#include "Runtime/Misc/CachedBundleStream.h"

#include "Runtime/Misc/BundleCache.h"
#include "Runtime/Misc/WebStreamLayout.h"
#include "Runtime/Misc/WebStreamData.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/FileSystem.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/StringUtility.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
namespace
{
void ReportDamagedEntry(const std::string& url, const std::string& entry, const char* why)
{
    ErrorAtLine(Format("The cached copy of '%s' in %s cannot be read: %s", url.c_str(), entry.c_str(), why), 0);
}

// The committed entry's folder and its file list, "__info" read once.
bool FindEntry(const std::string& url, int version, std::string& entry, std::vector<std::string>& names)
{
    BundleCache& cache = GetBundleCacheManager().GetCurrentCache();
    entry = AppendPathName(cache.GetFolder("", false), cache.GetEntryName(url, version));
    int64_t time = 0;
    return IsDirectoryCreated(entry) && ReadCacheEntryInfo(entry, time, names);
}

// The entry's files, checked, as a finished memory stream.
WebStreamData* ReadEntry(const std::string& url, const std::string& entry, const std::vector<std::string>& names)
{
    // The entry lies on disk where anything may have changed it: its names and sizes are checked
    // before anything is read or trusted.
    std::vector<WebStreamWriter::PayloadFile> files;
    uint64_t total = 4; // the file count
    for (const std::string& name : names)
    {
        if (!IsSafeCacheFileName(name))
        {
            ReportDamagedEntry(url, entry, "its file list names a file outside the entry.");
            return nullptr;
        }
        const std::string path = AppendPathName(entry, name);
        if (!IsFileCreated(path))
        {
            ReportDamagedEntry(url, entry, "a listed file is missing.");
            return nullptr;
        }
        const uint64_t length = uint64_t(GetFileLength(path));
        total += name.size() + 1 + 8 + 3 + length; // its directory entry, alignment and bytes
        if (length > kMaxCachedBundleBytes || total > kMaxCachedBundleBytes)
        {
            ReportDamagedEntry(url, entry, "it is too large.");
            return nullptr;
        }
        WebStreamWriter::PayloadFile file{name, WebStreamWriter::Bytes(size_t(length))};
        if (!ReadFromFile(path, file.data.data(), file.data.size()))
        {
            ReportDamagedEntry(url, entry, "a listed file cannot be read.");
            return nullptr;
        }
        files.push_back(std::move(file));
    }

    // A stored stream of one level; each file starts at a multiple of 4, where serialized files
    // align their fields.
    WebStreamWriter::StreamLayout layout;
    layout.compressed = false;
    const WebStreamWriter::Bytes payload = WebStreamWriter::BuildPayload(files);
    const WebStreamWriter::Bytes bytes = WebStreamWriter::WrapWebStream(layout, uint32_t(payload.size()), payload);
    WebStreamData* stream = new WebStreamData(nullptr, 0, 0);
    stream->Retain();
    stream->FeedData(bytes.data(), bytes.size(), true);
    stream->WaitAndUpdate();
    if (stream->IsFailed())
    {
        ReportDamagedEntry(url, entry, stream->GetErrorText().c_str());
        stream->Release();
        return nullptr;
    }
    return stream;
}
} // namespace

std::string FindCachedBundleEntry(const std::string& url, int version)
{
    std::string entry;
    std::vector<std::string> names;
    return FindEntry(url, version, entry, names) ? entry : std::string();
}

WebStreamData* OpenCachedBundleStream(const std::string& url, int version, bool reportMissing)
{
    std::string entry;
    std::vector<std::string> names;
    if (!FindEntry(url, version, entry, names))
    {
        if (reportMissing)
            ErrorAtLine(Format("'%s' (version %d) is not in the cache.", url.c_str(), version), 0);
        return nullptr;
    }
    return ReadEntry(url, entry, names);
}
} // namespace Tarne

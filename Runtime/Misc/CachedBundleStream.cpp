#include "Runtime/Misc/CachedBundleStream.h"

#include "Runtime/Misc/BundleCache.h"
#include "Runtime/Misc/WebStreamData.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/FileSystem.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/StringUtility.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Tarne
{
namespace
{
constexpr uint32_t kStreamVersion = 3;

void AppendU32(std::vector<uint8_t>& out, uint32_t value) // big-endian, as the stream format is
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

void AppendString(std::vector<uint8_t>& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

struct CachedFile
{
    std::string name;
    std::string bytes;
};

// Serialized files align their fields to 4 bytes from the start of the payload block they are
// read from, so each file starts at a multiple of 4, as the stream writers place them.
size_t AlignedOffset(size_t offset)
{
    return (offset + 3) & ~size_t(3);
}

// A stored ("TarneRaw") stream of one level: header, directory, then the files.
std::vector<uint8_t> StoredStream(const std::vector<CachedFile>& files)
{
    size_t directorySize = 4;
    for (const CachedFile& file : files)
        directorySize += file.name.size() + 1 + 8;
    std::vector<uint8_t> payload;
    AppendU32(payload, static_cast<uint32_t>(files.size()));
    std::vector<size_t> offsets;
    size_t offset = AlignedOffset(directorySize);
    for (const CachedFile& file : files)
    {
        offsets.push_back(offset);
        AppendString(payload, file.name);
        AppendU32(payload, static_cast<uint32_t>(offset));
        AppendU32(payload, static_cast<uint32_t>(file.bytes.size()));
        offset = AlignedOffset(offset + file.bytes.size());
    }
    for (size_t i = 0; i < files.size(); ++i)
    {
        payload.resize(offsets[i], 0);
        payload.insert(payload.end(), files[i].bytes.begin(), files[i].bytes.end());
    }
    const uint32_t payloadSize = static_cast<uint32_t>(payload.size());

    std::vector<uint8_t> stream;
    AppendString(stream, "TarneRaw");
    AppendU32(stream, kStreamVersion);
    AppendString(stream, "");
    AppendString(stream, "");
    AppendU32(stream, 0); // reserved
    // header size, levels before ready, level count, the level (first value, end), complete
    // size, reserved (version 3)
    const uint32_t headerSize = static_cast<uint32_t>(stream.size() + 7 * 4);
    for (uint32_t value : {headerSize, 1u, 1u, 0u, payloadSize, headerSize + payloadSize, 0u})
        AppendU32(stream, value);
    stream.insert(stream.end(), payload.begin(), payload.end());
    return stream;
}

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
    std::vector<CachedFile> files;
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
        CachedFile file{name, {}};
        if (!ReadStringFromFile(file.bytes, path) || file.bytes.size() != size_t(length))
        {
            ReportDamagedEntry(url, entry, "a listed file cannot be read.");
            return nullptr;
        }
        files.push_back(std::move(file));
    }

    const std::vector<uint8_t> bytes = StoredStream(files);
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

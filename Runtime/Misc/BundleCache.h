#pragma once
// The on-disk cache of downloaded asset bundles: root = <user Library folder>/"TarneCache".
//   root/"Shared"                 the shared cache: one folder per entry (40 hex digits), each with
//                                 its files and an "__info"; plus the cache's own "__info"
//   root/"Temp"/<32 hex digits>   a download being written, holding "__lock" while it is
// The cache keeps an account of its entries (size, age) to stay under a maximum size and deletes
// entries not written for 150 days. One cache is current at a time, owned by the process-wide
// manager.

#include "Runtime/Utilities/Mutex.h"
#include "Runtime/Utilities/Thread.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Tarne
{
struct BundleCacheEntry
{
    std::string path; // the entry folder's full path
    int64_t size = 0; // bytes on disk, summed over its files
    int version = 0;
    int64_t time = 0; // seconds since 1970, from its "__info"; 0 = unknown, never expires

    // Entries are ordered by time; equal times keep insertion order (multiset semantics).
    bool operator<(const BundleCacheEntry& other) const { return time < other.time; }
};

// Entry "__info": "-1", the time of writing, the file count, then one name per line. Returns the
// text's length, 0 when it could not be written.
size_t WriteCacheEntryInfo(const std::string& folder, const std::vector<std::string>& names);
// True when the file holds the current format and all its names; time is 0 when unreadable.
bool ReadCacheEntryInfo(const std::string& folder, int64_t& time, std::vector<std::string>& names);

// A name a payload may give one of its files inside a cache folder: a single path component
// that is not one of the cache's own files and that the entry "__info" can list on one line.
bool IsSafeCacheFileName(const std::string& name);

class BundleCache
{
public:
    static constexpr int kExpirationDelay = 12960000; // 150 days, in seconds

    BundleCache() = default;
    // Stops and joins the scan thread.
    ~BundleCache();
    BundleCache(const BundleCache&) = delete;
    BundleCache& operator=(const BundleCache&) = delete;

    void Init(const std::string& folder, bool scan);
    void SetMaximumBytes(int64_t bytes) { m_MaximumBytes = bytes; }
    void SetPerApplication(bool perApplication) { m_PerApplication = perApplication; }
    // The application's absolute URL, part of entry names of a per-application cache.
    void SetApplicationURL(const std::string& url) { m_ApplicationURL = url; }

    std::string GetFolder(const std::string& relative, bool create) const;
    std::string GetEntryName(const std::string& url, int version) const;
    // Frees room for bytes more by deleting the oldest unlocked entries; true when it fits.
    bool FreeSpace(int64_t bytes);
    // Counts a committed (or scanned) entry; deletes it instead when it has expired.
    void AddEntry(const std::string& path, int64_t size);
    void WriteInfo(bool renewExpiration);

    int64_t GetFreeSpace();
    int64_t GetUsedBytes();
    int64_t GetMaximumBytes() const { return m_MaximumBytes; }
    int64_t GetExpirationTime() const { return m_ExpirationTime; }
    std::vector<BundleCacheEntry> CopyEntries();
    // Waits for the scan of the folder to end.
    void WaitForScan();
    bool IsScanDone() const { return m_ScanDone.load(); }

    // Seconds since 1970; tests move the clock.
    static int64_t Now();
    static void SetTimeOverride(int64_t seconds); // 0 = the real clock

private:
    static int32_t ScanThreadMain(void* cache);
    void Scan();

    bool m_PerApplication = false;
    std::string m_Folder; // relative to the root
    std::string m_ApplicationURL;
    int64_t m_ExpirationTime = INT32_MAX;
    int64_t m_UsedBytes = 0;   // guarded by m_Mutex
    int64_t m_MaximumBytes = 0;
    int m_ExpirationDelay = kExpirationDelay;
    Thread m_ScanThread;
    Mutex m_Mutex; // guards m_UsedBytes, m_Entries and the writing of the cache "__info"
    std::multiset<BundleCacheEntry> m_Entries;
    std::atomic<bool> m_ScanDone{true};
};

class BundleCacheManager
{
public:
    BundleCacheManager(); // the shared cache becomes current; stale temporary folders go
    ~BundleCacheManager();

    void SetCurrentCache(const std::string& folder, int64_t maximumBytes, bool perApplication);
    BundleCache& GetCurrentCache() { return *m_Current; }
    // root/"Temp"/<new UUID>, created; empty when it cannot be.
    std::string CreateTemporaryFolder();
    // root/relative; with create the folder is made with its parents (empty on failure).
    static std::string GetPath(const std::string& relative, bool create);
    // Deletes every temporary folder whose "__lock" is missing or not held.
    static void CleanTemporaryFolders();

private:
    std::unique_ptr<BundleCache> m_Current;
};

// Created on first use, from whichever thread gets there first, once.
BundleCacheManager& GetBundleCacheManager();
// Tests: forget the manager so that the next use builds it again under new folder roots.
void ResetBundleCacheManagerForTests();
} // namespace Tarne

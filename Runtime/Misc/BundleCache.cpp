/*
 * Keeps account of the bundle entries on disk and deletes expired or surplus ones. The manager
 * owns the current BundleCache. Its Init starts a thread that runs Scan, which hands each entry
 * folder to AddEntry, so m_UsedBytes and m_Entries fill in the background under m_Mutex. Until
 * that scan ends, the free space and the entry list cover only the folders seen so far. FreeSpace
 * then deletes from the oldest end of m_Entries. Times survive between runs in the "__info" text
 * files, one per entry and one for the cache itself.
 */
#include "Runtime/Misc/BundleCache.h"

#include "Runtime/Misc/SHA1Hex.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/FileSystem.h"
#include "Runtime/Utilities/GUIDUtilities.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/PlatformServices.h"
#include "Runtime/Utilities/StringUtility.h"

#include <sys/stat.h>

#include <cinttypes>
#include <cstdlib>
#include <ctime>
#include <mutex>

namespace Tarne
{
namespace
{
constexpr const char* kInfoFileName = "__info";
constexpr const char* kLockFileName = "__lock";
std::atomic<int64_t> g_TimeOverride{0};

bool WriteTextFile(const std::string& path, const std::string& text)
{
    File file;
    if (!file.Open(path, File::kWritePermission, File::kSilentFlag | File::kRetryFlag))
        return false;
    const bool written = file.Write(text.data(), text.size());
    // Close comes first in the condition so that the file is closed even after a failed write, and
    // a failing close also counts as failure.
    return file.Close() && written;
}

// Sum of the sizes of every regular file below path.
int64_t SizeOfTree(const std::string& path)
{
    struct stat status{};
    // lstat does not follow symbolic links: a link is neither a regular file nor a directory here,
    // so it counts 0 and cannot lead the recursion out of the tree or into a loop.
    if (lstat(PathToAbsolutePath(path).c_str(), &status) != 0)
        return 0;
    if (S_ISREG(status.st_mode))
        return status.st_size;
    if (!S_ISDIR(status.st_mode))
        return 0;
    std::set<std::string> items;
    GetFolderContentsAtPath(path, items);
    int64_t size = 0;
    for (const std::string& item : items)
        size += SizeOfTree(item);
    return size;
}

// Parses a whole decimal line; false for anything else.
bool ParseInt64(const std::string& text, int64_t& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(text.c_str(), &end, 10);
    // Overflow shows in errno and trailing characters in end, so "12x" fails. On failure value may
    // already have been overwritten, and callers must not use it.
    return errno == 0 && end == text.c_str() + text.size();
}

std::string RootFolder()
{
    const std::string library = GetUserLibraryFolder();
    return library.empty() ? std::string() : AppendPathName(library, "TarneCache");
}
} // namespace

size_t WriteCacheEntryInfo(const std::string& folder, const std::vector<std::string>& names)
{
    // Names "a" and "b" written at time 1000 give the lines -1, 1000, 2, a, b: 14 bytes. The three
    // header lines are there even without names, so a successful write never returns 0.
    std::string text = "-1\n" + std::to_string(BundleCache::Now()) + "\n" + std::to_string(names.size()) + "\n";
    for (const std::string& name : names)
        text += name + "\n";
    return WriteTextFile(AppendPathName(folder, kInfoFileName), text) ? text.size() : 0;
}

bool ReadCacheEntryInfo(const std::string& folder, int64_t& time, std::vector<std::string>& names)
{
    time = 0;
    names.clear();
    std::string text;
    const std::string path = AppendPathName(folder, kInfoFileName);
    if (!IsFileCreated(path) || !ReadStringFromFile(text, path))
        return false;
    std::vector<std::string> lines;
    SplitString(lines, text.data(), text.size(), '\n');
    int64_t marker = 0, count = 0;
    // The negative marker tells an entry's file from the cache's own "__info", whose first line is
    // an expiration time.
    if (lines.size() < 3 || !ParseInt64(lines[0], marker) || marker >= 0 || !ParseInt64(lines[1], time) ||
        !ParseInt64(lines[2], count) || count < 0)
    {
        time = 0;
        return false;
    }
    // The count is bounded by the lines actually present.
    for (size_t i = 0; i < size_t(count) && 3 + i < lines.size(); ++i)
        names.push_back(lines[3 + i]);
    // If the header says 5 and only 3 lines follow it, the result is false with 3 names, but time
    // stays set. AddEntry relies on this: it ignores the result and uses the time alone.
    return names.size() == size_t(count);
}

bool IsSafeCacheFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name != kInfoFileName && name != kLockFileName &&
           name.find_first_of("/\\\n\r") == std::string::npos;
}

int64_t BundleCache::Now()
{
    const int64_t forced = g_TimeOverride.load();
    return forced != 0 ? forced : static_cast<int64_t>(std::time(nullptr));
}

void BundleCache::SetTimeOverride(int64_t seconds)
{
    g_TimeOverride.store(seconds);
}

BundleCache::~BundleCache()
{
    // Scan reads this flag as its stop signal, so it is set before the wait. The thread works on
    // this object's members and must have ended before they are destroyed.
    m_ScanDone.store(true);
    if (m_ScanThread.IsRunning())
        m_ScanThread.WaitForExit(true);
    else
        m_ScanThread.WaitForExit(false);
}

void BundleCache::Init(const std::string& folder, bool scan)
{
    m_Folder = folder;
    m_ExpirationTime = Now() + m_ExpirationDelay;
    std::string text;
    const std::string info = AppendPathName(GetFolder("", false), kInfoFileName);
    if (IsFileCreated(info) && ReadStringFromFile(text, info))
    {
        std::vector<std::string> lines;
        SplitString(lines, text.data(), text.size(), '\n');
        int64_t expiration = 0;
        // Without a readable file the expiration set above, a full delay from now, stays in force.
        if (!lines.empty() && ParseInt64(lines[0], expiration))
            m_ExpirationTime = expiration;
    }
    if (!scan)
    {
        m_ScanDone.store(true);
        return;
    }
    // This must be false before the thread starts, or Scan would take it for the stop signal and
    // leave at its first item.
    m_ScanDone.store(false);
    {
        MutexLock lock(m_Mutex);
        m_UsedBytes = 0;
        m_Entries.clear();
    }
    m_ScanThread.SetName("TarneBundleCacheScan");
    m_ScanThread.Run(&BundleCache::ScanThreadMain, this);
}

int32_t BundleCache::ScanThreadMain(void* cache)
{
    static_cast<BundleCache*>(cache)->Scan();
    return 0;
}

void BundleCache::Scan()
{
    std::set<std::string> items;
    GetFolderContentsAtPath(GetFolder("", false), items);
    for (const std::string& item : items)
    {
        if (m_ScanDone.load() || m_ScanThread.IsQuitSignaled())
            break;
        // The cache's own "__info" lies in the same folder; only directories are entries.
        if (IsDirectoryCreated(item))
            AddEntry(item, SizeOfTree(item));
    }
    MutexLock lock(m_Mutex);
    // WriteInfo locks m_Mutex again on this thread, so the mutex has to be re-entrant.
    WriteInfo(false);
    m_ScanDone.store(true);
}

void BundleCache::WaitForScan()
{
    m_ScanThread.WaitForExit(false);
}

std::string BundleCache::GetFolder(const std::string& relative, bool create) const
{
    return BundleCacheManager::GetPath(AppendPathName(m_Folder, relative), create);
}

std::string BundleCache::GetEntryName(const std::string& url, int version) const
{
    // The whole URL up to its query names the entry: two bundles that share a file name in
    // different folders must not overwrite each other's entry.
    std::string name = url.substr(0, url.find('?'));
    if (m_PerApplication)
        name += m_ApplicationURL;
    // With version 3, "dir/a.bundle?x=1" is hashed as "dir/a.bundle@3"; version 0 adds nothing.
    // Changing what goes into the hash makes existing entries impossible to find.
    if (version != 0)
        name += Format("@%d", version);
    return ComputeSHA1Hex(name.data(), name.size());
}

void BundleCache::AddEntry(const std::string& path, int64_t size)
{
    int64_t time = 0;
    std::vector<std::string> names;
    ReadCacheEntryInfo(path, time, names);
    // With the clock at 20000000 the limit is 7040000: an entry of time 7039999 is deleted, one of
    // exactly 7040000 is kept. This disk work is done before m_Mutex is taken.
    if (time > 0 && time < Now() - m_ExpirationDelay)
    {
        DeleteFileOrDirectory(path);
        return;
    }
    const std::string folderName = GetLastPathNameComponent(path);
    const size_t at = folderName.rfind('@');
    const int version = at == std::string::npos ? 0 : StringToInt(folderName.c_str() + at + 1);
    MutexLock lock(m_Mutex);
    m_UsedBytes += size;
    m_Entries.insert({path, size, version, time});
}

bool BundleCache::FreeSpace(int64_t bytes)
{
    MutexLock lock(m_Mutex);
    // Walks from the smallest time up, so entries of unknown time (0) go first. With a maximum of
    // 100, 90 used and 30 wanted, deleting an entry of 25 leaves 35 free and ends the loop.
    for (auto it = m_Entries.begin(); m_MaximumBytes - m_UsedBytes < bytes && it != m_Entries.end();)
    {
        const bool gone = !IsDirectoryCreated(it->path);
        // A folder that has already disappeared is just taken off the account. One that is in use
        // or cannot be deleted stays counted, and the walk moves on to the next.
        if (gone || (!IsFileOrDirectoryInUse(it->path) && DeleteFileOrDirectory(it->path)))
        {
            m_UsedBytes -= it->size;
            it = m_Entries.erase(it);
        }
        else
            ++it;
    }
    return m_MaximumBytes - m_UsedBytes >= bytes;
}

void BundleCache::WriteInfo(bool renewExpiration)
{
    MutexLock lock(m_Mutex);
    const std::string folder = GetFolder("", false);
    // The folder is not created here, so a cache that has stored nothing yet leaves no trace on
    // disk.
    if (!IsDirectoryCreated(folder))
        return;
    if (renewExpiration)
        m_ExpirationTime = Now() + m_ExpirationDelay;
    // The set is ordered by time, so its first element is the oldest.
    const uint64_t oldest = m_Entries.empty() ? 0 : uint64_t(m_Entries.begin()->time);
    WriteTextFile(AppendPathName(folder, kInfoFileName),
                  Format("%" PRIu64 "\n%d\n%" PRIu64 "\n", uint64_t(m_ExpirationTime), 1, oldest));
}

int64_t BundleCache::GetFreeSpace()
{
    MutexLock lock(m_Mutex);
    return m_MaximumBytes - m_UsedBytes;
}

int64_t BundleCache::GetUsedBytes()
{
    MutexLock lock(m_Mutex);
    return m_UsedBytes;
}

std::vector<BundleCacheEntry> BundleCache::CopyEntries()
{
    MutexLock lock(m_Mutex);
    return {m_Entries.begin(), m_Entries.end()};
}

BundleCacheManager::BundleCacheManager()
{
    SetCurrentCache("Shared", INT64_MAX, false);
    CleanTemporaryFolders();
}

BundleCacheManager::~BundleCacheManager() = default;

void BundleCacheManager::SetCurrentCache(const std::string& folder, int64_t maximumBytes, bool perApplication)
{
    // Destroying the previous cache first joins its scan thread, so two caches never write the
    // same "__info" at once.
    m_Current.reset();
    m_Current = std::make_unique<BundleCache>();
    // The folder is known only to Init; the renewal writes into it when it already exists.
    m_Current->Init(folder, false);
    m_Current->WriteInfo(true);
    m_Current->SetMaximumBytes(maximumBytes);
    m_Current->SetPerApplication(perApplication);
    // The second Init reads back the renewed expiration and starts the scan. It comes last so that
    // the limits are set before the thread runs.
    m_Current->Init(folder, true);
}

std::string BundleCacheManager::GetPath(const std::string& relative, bool create)
{
    const std::string path = AppendPathName(RootFolder(), relative);
    if (create && !CreateDirectoryRecursive(path))
        return std::string();
    return path;
}

std::string BundleCacheManager::CreateTemporaryFolder()
{
    uint8_t bytes[16];
    CreateGUID(bytes);
    uint32_t words[4];
    // Packs the bytes most significant first whatever the machine's byte order: 01 02 03 04
    // becomes 0x01020304.
    for (int i = 0; i < 4; ++i)
        words[i] = (uint32_t(bytes[4 * i]) << 24) | (uint32_t(bytes[4 * i + 1]) << 16) | (uint32_t(bytes[4 * i + 2]) << 8) |
                   bytes[4 * i + 3];
    return GetPath(AppendPathName("Temp", GUIDToString(words)), true);
}

void BundleCacheManager::CleanTemporaryFolders()
{
    std::set<std::string> items;
    GetFolderContentsAtPath(GetPath("Temp", false), items);
    for (const std::string& item : items)
    {
        // A folder fresh from CreateTemporaryFolder has no lock file, so it counts as stale until
        // its owner creates and holds one.
        const bool live = IsFileCreated(AppendPathName(item, kLockFileName)) && IsFileOrDirectoryInUse(item);
        if (!live)
            DeleteFileOrDirectory(item);
    }
}

namespace
{
std::mutex g_ManagerMutex;
std::unique_ptr<BundleCacheManager> g_Manager;
} // namespace

BundleCacheManager& GetBundleCacheManager()
{
    // Held during construction too, and std::mutex is not re-entrant, so the manager's constructor
    // must not call this function.
    std::lock_guard<std::mutex> lock(g_ManagerMutex);
    if (g_Manager == nullptr)
        g_Manager = std::make_unique<BundleCacheManager>();
    return *g_Manager;
}

void ResetBundleCacheManagerForTests()
{
    std::lock_guard<std::mutex> lock(g_ManagerMutex);
    // Waits for the scan thread with the mutex held. That works because the scan reaches folders
    // through the static GetPath and never through GetBundleCacheManager.
    g_Manager.reset();
}
} // namespace Tarne

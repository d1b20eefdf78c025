/*
 * Checks the bundle cache against real folders: expiry during the scan, freeing space, clearing
 * temporary folders and parsing entry info. Each fixture test lays out its folders first and only
 * then asks for the manager, because BundleCacheRoot has dropped the previous one and the next
 * request builds it from what is on disk. Entry ages come from a fixed clock, and flock on an open
 * file stands in for an entry or folder in use.
 */
#include "Runtime/Misc/BundleCache.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/FileSystem.h"
#include "Runtime/Utilities/PlatformServices.h"
#include "Tests/Runtime/Misc/BundleCacheRoot.h"
#include "Tests/Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/file.h>

#include <string>

namespace Tarne
{
namespace
{
using TestSupport::TemporaryFolder;

constexpr int64_t kDay = 86400;
// A fixed present time, so that an entry's age does not depend on when the test runs.
constexpr int64_t kNow = 2000000000;

class BundleCacheFolder : public ::testing::Test
{
protected:
    // The override is static, so without this reset kNow would carry over into later tests.
    void TearDown() override { BundleCache::SetTimeOverride(0); }
    // An entry folder written daysAgo with one file of size bytes.
    std::string MakeEntry(const std::string& name, int64_t daysAgo, size_t size)
    {
        const std::string folder = m_Root / ("TarneCache/Shared/" + name);
        EXPECT_TRUE(CreateDirectoryRecursive(folder));
        // WriteCacheEntryInfo takes its time from the clock, so the clock is moved back just for
        // that call. For 149 days the stored time is kNow - 12873600.
        BundleCache::SetTimeOverride(kNow - daysAgo * kDay);
        EXPECT_GT(WriteCacheEntryInfo(folder, {"CAB-a"}), 0u);
        BundleCache::SetTimeOverride(kNow);
        const std::string data(size, 'x');
        EXPECT_TRUE(WriteBytesToFile(data.data(), data.size(), folder + "/CAB-a"));
        return folder;
    }
    TestSupport::BundleCacheRoot m_Root;
};

TEST_F(BundleCacheFolder, ScanCountsEntriesAndDeletesExpiredOnes)
{
    const std::string fresh = MakeEntry("fresh", 149, 1000);
    // 149 and 151 days lie on either side of the expiry limit, so the first entry stays and the
    // second goes.
    const std::string expired = MakeEntry("expired", 151, 1000);
    const std::string unknown = MakeEntry("unknown", 0, 500);
    ASSERT_TRUE(WriteBytesToFile("junk", 4, unknown + "/__info")); // no valid time: never expires
    BundleCache& cache = GetBundleCacheManager().GetCurrentCache();
    // The entry list and byte total are compared only once the scan has finished.
    cache.WaitForScan();
    EXPECT_TRUE(IsDirectoryCreated(fresh));
    EXPECT_FALSE(IsDirectoryCreated(expired));
    EXPECT_TRUE(IsDirectoryCreated(unknown));
    const auto entries = cache.CopyEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].path, unknown); // time 0 sorts first
    EXPECT_EQ(entries[1].path, fresh);
    EXPECT_EQ(cache.GetUsedBytes(), entries[0].size + entries[1].size);
    // The scan leaves the cache's own info behind.
    EXPECT_TRUE(IsFileCreated(m_Root / "TarneCache/Shared/__info"));
}

TEST_F(BundleCacheFolder, FreeSpaceDeletesOldestUnlockedEntriesFirst)
{
    const std::string oldest = MakeEntry("oldest", 30, 1000);
    const std::string locked = MakeEntry("locked", 20, 1000);
    const std::string newer = MakeEntry("newer", 10, 1000);
    const std::string newest = MakeEntry("newest", 5, 1000);
    File holder;
    ASSERT_TRUE(holder.Open(locked + "/CAB-a", File::kReadPermission));
    // A flock lock belongs to the open file, not the process, so another open of the same file
    // conflicts with it even within this test.
    ASSERT_EQ(flock(fileno(holder.GetHandle()), LOCK_EX | LOCK_NB), 0);

    BundleCache& cache = GetBundleCacheManager().GetCurrentCache();
    cache.WaitForScan();
    const int64_t used = cache.GetUsedBytes();
    // With the limit set to the bytes in use there is no room left, so FreeSpace has to delete
    // entries to succeed.
    cache.SetMaximumBytes(used);
    // Room for two entries' worth: the oldest goes, the locked one is skipped, then the next.
    EXPECT_TRUE(cache.FreeSpace(2000));
    EXPECT_FALSE(IsDirectoryCreated(oldest));
    EXPECT_TRUE(IsDirectoryCreated(locked));
    EXPECT_FALSE(IsDirectoryCreated(newer));
    EXPECT_TRUE(IsDirectoryCreated(newest));
    // More than the unlocked entries hold: fails, keeping the locked entry.
    EXPECT_FALSE(cache.FreeSpace(used));
    EXPECT_TRUE(IsDirectoryCreated(locked));
    EXPECT_FALSE(IsDirectoryCreated(newest));
    holder.Close();
}

TEST_F(BundleCacheFolder, ManagerDeletesStaleTemporaryFolders)
{
    const std::string stale = m_Root / "TarneCache/Temp/0123456789abcdef0123456789abcdef";
    const std::string live = m_Root / "TarneCache/Temp/fedcba9876543210fedcba9876543210";
    ASSERT_TRUE(CreateDirectoryRecursive(stale));
    ASSERT_TRUE(CreateDirectoryRecursive(live));
    // The stale folder has a lock file that nobody holds. The live one differs only in that its
    // lock is held.
    ASSERT_TRUE(WriteBytesToFile("", 0, stale + "/__lock"));
    File lock;
    ASSERT_TRUE(lock.Open(live + "/__lock", File::kWritePermission));
    ASSERT_EQ(flock(fileno(lock.GetHandle()), LOCK_EX | LOCK_NB), 0);
    // This first call builds the manager, which clears the temporary folders as it starts.
    GetBundleCacheManager();
    EXPECT_FALSE(IsDirectoryCreated(stale));
    EXPECT_TRUE(IsDirectoryCreated(live));
    lock.Close();
    const std::string created = GetBundleCacheManager().CreateTemporaryFolder();
    EXPECT_TRUE(IsDirectoryCreated(created));
    EXPECT_EQ(created.size(), (m_Root / "TarneCache/Temp/").size() + 32);
}

TEST(CacheEntryInfo, RefusesDamagedInfoFiles)
{
    TemporaryFolder folder;
    struct Case
    {
        const char* text;
        bool valid;
        int64_t time;
        size_t names;
    };
    // The text holds a format line, the time, the name count and then one name per line. Values
    // read before an error stay in the outputs: with a count of 3 and two names the result is
    // false, yet both names are returned.
    const Case cases[] = {
        {"-1\n1234\n2\na\nb\n", true, 1234, 2},
        {"-1\n1234\n3\na\nb\n", false, 1234, 2}, // a name missing
        {"-1\n1234\n4000000000\na\n", false, 1234, 1}, // a count the file cannot hold
        {"1\n1234\n0\n", false, 0, 0},                 // not the current format
        {"-1\nsoon\n0\n", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(WriteBytesToFile(c.text, std::char_traits<char>::length(c.text), folder / "__info"));
        // Starting at -5 shows that a refused file sets the time to 0 instead of leaving it
        // untouched.
        int64_t time = -5;
        std::vector<std::string> names;
        EXPECT_EQ(ReadCacheEntryInfo(folder.Path(), time, names), c.valid) << c.text;
        EXPECT_EQ(time, c.time) << c.text;
        EXPECT_EQ(names.size(), c.names) << c.text;
    }
    // A name must be one plain path component, must not collide with the cache's own files, and
    // must not contain a line break, since the info file keeps one name per line.
    for (const char* name : {"..", ".", "../x", "/abs", "a/b", "__info", "__lock", "", "two\nlines"})
        EXPECT_FALSE(IsSafeCacheFileName(name)) << name;
    EXPECT_TRUE(IsSafeCacheFileName("CAB-0123abcd"));
}
} // namespace
} // namespace Tarne

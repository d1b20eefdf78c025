/*
 * Checks that a bundle entry committed to the disk cache opens as a finished in-memory stream, and
 * that an unusable entry gives null and a logged reason. The tests write entry folders by hand
 * with WriteEntry, at the path BundleCacheRoot computes from URL and version, and then open them
 * through the same URL and version.
 */
#include "Runtime/Misc/CachedBundleStream.h"

#include "Runtime/Utilities/FileStream.h"
#include "Runtime/Misc/WebStreamData.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/FileSystem.h"
#include "Tests/Runtime/Misc/BundleCacheRoot.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tarne
{
namespace
{
using TestSupport::BundleCacheRoot;
using TestSupport::LogCapture;

// Serves as the cache key together with a version; the tests write the entry themselves.
constexpr const char* kURL = "http://127.0.0.1/hero.tarne3d";

// The files written and the names listed are separate arguments so that a test can make them
// disagree.
void WriteEntry(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& files,
                const std::vector<std::string>& listed)
{
    ASSERT_TRUE(CreateDirectoryRecursive(folder));
    for (const auto& [name, bytes] : files)
        ASSERT_TRUE(WriteBytesToFile(bytes.data(), bytes.size(), folder + "/" + name));
    ASSERT_GT(WriteCacheEntryInfo(folder, listed), 0u);
}

// The entry's files become a finished memory stream whose directory lists them in order, each at
// a 4-byte-aligned payload offset (serialized files align their fields from there).
TEST(CachedBundleStream, CommittedEntryReadsBackAsAFinishedMemoryStream)
{
    BundleCacheRoot root;
    // Five bytes make the alignment check count: packed directly behind the first file, the second
    // would start one byte past a multiple of 4.
    const std::string a(5, 'a'), b(1000, 'b');
    WriteEntry(root.EntryFolder(kURL, 2), {{"CAB-one", a}, {"CAB-two", b}}, {"CAB-one", "CAB-two"});
    // Only version 2 was written, and the same URL with version 3 must not find it.
    EXPECT_TRUE(FindCachedBundleEntry(kURL, 3).empty()) << "another version";

    WebStreamData* stream = OpenCachedBundleStream(kURL, 2);
    ASSERT_NE(stream, nullptr);
    EXPECT_FALSE(stream->IsFailed());
    EXPECT_TRUE(stream->IsReady());
    const std::vector<FileStream::Entry> entries = stream->GetFileStream()->CopyDirectory();
    ASSERT_EQ(entries.size(), 2u);
    const std::string expected[] = {a, b};
    for (size_t i = 0; i < entries.size(); ++i)
    {
        EXPECT_EQ(entries[i].start % 4, 0u) << entries[i].name;
        ASSERT_EQ(entries[i].end - entries[i].start, expected[i].size());
        ASSERT_NE(entries[i].blocks, nullptr);
        // Reads both files straight from the first block, which works because they are small
        // enough to lie in it together.
        const std::string stored(reinterpret_cast<const char*>(entries[i].blocks[0]) + entries[i].start,
                                 expected[i].size());
        EXPECT_EQ(stored, expected[i]) << entries[i].name;
    }
    stream->Release();
}

// The entry on disk is outside input: names that leave the folder, files that are gone or too
// large are refused before anything is read into a stream.
TEST(CachedBundleStream, DamagedOrMissingEntriesAreRefusedWithAReason)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> listed;
        const char* message;
    };
    const Case cases[] = {
        {"a name outside the entry", {"../escape"}, "names a file outside the entry"},
        {"a listed file that is gone", {"CAB-one", "CAB-gone"}, "a listed file is missing"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new root for each case keeps an entry written for one case from being found by the
        // next.
        BundleCacheRoot root;
        WriteEntry(root.EntryFolder(kURL, 1), {{"CAB-one", "bytes"}}, c.listed);
        LogCapture log;
        EXPECT_EQ(OpenCachedBundleStream(kURL, 1), nullptr);
        EXPECT_TRUE(log.Contains(c.message)) << log.Text();
    }
    // No entry is written under this root. It is created after the loop because each root clears
    // the platform folders when it is destroyed, so one spanning the loop would lose its path.
    BundleCacheRoot root;
    LogCapture log;
    EXPECT_EQ(OpenCachedBundleStream(kURL, 1), nullptr);
    EXPECT_TRUE(log.Contains("is not in the cache")) << log.Text();
}
} // namespace
} // namespace Tarne

/*
 * Checks the file system helpers on real files in temporary folders: which names are ignored,
 * folder listing, creating and deleting trees, and detecting files locked by someone else. Each
 * test makes its own folder, so they share no state.
 */
#include "Runtime/Utilities/FileSystem.h"

#include "Runtime/Utilities/File.h"
#include "Tests/Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Tarne
{
namespace
{
using TestSupport::TemporaryFolder;

void Touch(const std::string& path)
{
    // An ASSERT in a helper leaves only the helper; the calling test is marked failed but runs on.
    ASSERT_TRUE(WriteBytesToFile("x", 1, path)) << path;
}

TEST(FileSystem, IgnoredFileNames)
{
    struct Case
    {
        const char* name;
        bool ignored;
    };
    // A name is ignored if it is empty, starts with a dot, ends in "~" or ".tmp", or is exactly
    // "CVS"; case does not matter for the last two. "cvsroot", "tmp" and "a~b" show that a partial
    // match is not enough.
    const Case cases[] = {
        {"", true},          {".hidden", true},  {"CVS", true},       {"cvs", true},
        {"backup~", true},   {"data.TMP", true}, {".tmp", true},      {"data.tmpx", false},
        {"cvsroot", false},  {"tmp", false},     {"a~b", false},      {"level0", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsIgnoredFileName(c.name, strlen(c.name)), c.ignored) << '"' << c.name << '"';
}

TEST(FileSystem, FolderListingSkipsIgnoredNames)
{
    TemporaryFolder folder;
    for (const char* name : {".hidden", "CVS", "backup~", "data.TMP", "data.tmpx", "b"})
        Touch(folder / name);
    ASSERT_TRUE(CreateDirectory(folder / "sub"));

    std::set<std::string> contents;
    ASSERT_TRUE(GetFolderContentsAtPath(folder.Path(), contents));
    // Entries are full paths, and the subfolder is listed beside the files.
    EXPECT_EQ(contents, (std::set<std::string>{folder / "b", folder / "data.tmpx", folder / "sub"}));
    EXPECT_FALSE(GetFolderContentsAtPath(folder / "missing", contents));
}

TEST(FileSystem, CreatesNestedDirectoriesAndDeletesThemRecursively)
{
    TemporaryFolder folder;
    const std::string deep = folder / "a/b/c";
    EXPECT_TRUE(CreateDirectoryRecursive(deep));
    EXPECT_TRUE(IsDirectoryCreated(deep));
    EXPECT_TRUE(CreateDirectoryRecursive(deep)); // already there
    EXPECT_TRUE(CreateDirectory(deep));

    Touch(folder / "a/b/file");
    EXPECT_TRUE(IsFileCreated(folder / "a/b/file"));
    EXPECT_FALSE(IsDirectoryCreated(folder / "a/b/file"));
    // The path exists but is a file, so it does not count as an existing directory.
    EXPECT_FALSE(CreateDirectory(folder / "a/b/file"));
    EXPECT_FALSE(CreateDirectoryRecursive(folder / "a/b/file"));
    // A file in the middle of the path stops the recursive creation as well.
    EXPECT_FALSE(CreateDirectoryRecursive(folder / "a/b/file/under"));

    // A link inside the tree is removed, not followed.
    TemporaryFolder outside;
    Touch(outside / "survivor");
    ASSERT_EQ(symlink(outside.Path().c_str(), (folder / "a/b/link").c_str()), 0);

    EXPECT_TRUE(DeleteFileOrDirectory(folder / "a"));
    EXPECT_FALSE(IsDirectoryCreated(folder / "a"));
    EXPECT_TRUE(IsFileCreated(outside / "survivor"));
    // Nothing is left to delete, which is reported as a failure.
    EXPECT_FALSE(DeleteFileOrDirectory(folder / "a"));
}

TEST(FileSystem, FileIsInUseWhileAnotherHolderLocksIt)
{
    TemporaryFolder folder;
    CreateDirectory(folder / "sub");
    // The file lies one folder down, so asking about the top folder only works if the search goes
    // into subfolders.
    const std::string path = folder / "sub/locked";
    Touch(path);
    EXPECT_FALSE(IsFileOrDirectoryInUse(path));
    EXPECT_FALSE(IsFileOrDirectoryInUse(folder.Path()));

    const int holder = open(path.c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    // flock locks belong to the open file, not to the process, so a second open of the same path
    // conflicts with this one even within the test.
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    EXPECT_TRUE(IsFileOrDirectoryInUse(path));
    EXPECT_TRUE(IsFileOrDirectoryInUse(folder.Path()));
    // This was the only descriptor for that open file, so closing it drops the lock.
    close(holder);
    EXPECT_FALSE(IsFileOrDirectoryInUse(path)); // the test itself released its lock
    EXPECT_FALSE(IsFileOrDirectoryInUse(folder / "missing"));
}

} // namespace
} // namespace Tarne

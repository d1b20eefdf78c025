/*
 * Checks how paths are joined, split and made absolute, using tables of plain strings. The last
 * test also changes the current directory, which outlives the test and so is put back at the end.
 */
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
TEST(PathNameUtility, AppendPathNameJoinsWithExactlyOneSlash)
{
    struct Case
    {
        const char* a;
        const char* b;
        const char* joined;
    };
    // A slash is added or dropped only where both sides have text. With one side empty the other
    // comes back as it is, so "a/" keeps its slash and "/b" stays absolute.
    const Case cases[] = {
        {"a", "b", "a/b"}, {"a/", "b", "a/b"}, {"a", "/b", "a/b"}, {"a/", "/b", "a/b"},
        {"", "b", "b"},    {"", "/b", "/b"},   {"a/", "", "a/"},   {"/x/y", "z/w", "/x/y/z/w"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppendPathName(c.a, c.b), c.joined) << c.a << " + " << c.b;
}

TEST(PathNameUtility, ComponentsAndExtensions)
{
    struct Case
    {
        const char* path;
        const char* withoutExtension;
        const char* last;
        const char* parent;
    };
    // Only a dot in the last component starts an extension, so "dir.old/file" is unchanged, and
    // only the last extension is removed. A trailing slash means an empty last component, and
    // ".profile" counts as all extension.
    const Case cases[] = {
        {"dir.old/file", "dir.old/file", "file", "dir.old"},
        {"dir/file.tar.gz", "dir/file.tar", "file.tar.gz", "dir"},
        {"file", "file", "file", ""},
        {"/a/b/", "/a/b/", "", "/a/b"},
        {".profile", "", ".profile", ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(DeletePathNameExtension(c.path), c.withoutExtension) << c.path;
        EXPECT_EQ(GetLastPathNameComponent(c.path), c.last) << c.path;
        EXPECT_EQ(DeleteLastPathNameComponent(c.path), c.parent) << c.path;
    }
    EXPECT_EQ(AppendPathNameExtension("a/b", "txt"), "a/b.txt");
    EXPECT_EQ(AppendPathNameExtension("a/b", ""), "a/b");
}

TEST(PathNameUtility, RelativePathsResolveAgainstTheCurrentDirectory)
{
    const std::string saved = GetCurrentDirectory();
    EXPECT_FALSE(IsAbsolutePath(""));
    EXPECT_FALSE(IsAbsolutePath("rel/x"));
    EXPECT_TRUE(IsAbsolutePath("/abs"));

    SetCurrentDirectory("/app/Data");
    EXPECT_EQ(PathToAbsolutePath("level0"), "/app/Data/level0");
    EXPECT_EQ(PathToAbsolutePath("/etc/x"), "/etc/x");
    // With no current directory a relative path comes back unchanged, without a leading slash that
    // would make it absolute.
    SetCurrentDirectory("");
    EXPECT_EQ(PathToAbsolutePath("level0"), "level0");
    SetCurrentDirectory(saved);
}
} // namespace
} // namespace Tarne

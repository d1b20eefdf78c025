/*
 * Checks the folder getters against platform folders that each test installs with
 * SetPlatformFolders. Those folders are shared state, so the fixture saves them before a test and
 * puts them back after it.
 */
#include "Runtime/Utilities/StandardFolders.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/FileSystem.h"
#include "Runtime/Utilities/PlatformServices.h"
#include "Tests/Support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
class StandardFolders : public ::testing::Test
{
protected:
    void SetUp() override { m_Saved = GetPlatformFolders(); }
    void TearDown() override { SetPlatformFolders(m_Saved); }

    PlatformFolders m_Saved;
};

TEST_F(StandardFolders, DataFoldersLieInTheApplication)
{
    // The data folders are made from the application path as text; nothing has to exist at that
    // path.
    SetPlatformFolders({"/apps/Game.app", "", "", ""});
    EXPECT_EQ(GetDataFolder(), "/apps/Game.app/Data");
    EXPECT_EQ(GetStreamingAssetsFolder(), "/apps/Game.app/Data/Raw");
}

TEST_F(StandardFolders, PersistentAndCacheFoldersAreCreatedWhenMissing)
{
    TestSupport::TemporaryFolder root;
    const std::string documents = root / "home/Documents";
    const std::string caches = root / "home/Library/Caches";
    SetPlatformFolders({"/app", documents, caches, ""});
    EXPECT_EQ(GetPersistentDataFolder(), documents);
    EXPECT_TRUE(IsDirectoryCreated(documents));
    EXPECT_EQ(GetTemporaryCacheFolder(), caches);
    EXPECT_TRUE(IsDirectoryCreated(caches));

    // No folder from the platform, or a file in the way, gives no folder.
    ASSERT_TRUE(WriteBytesToFile("x", 1, root / "file"));
    // The entry named file is a regular file, so no directory can be made beneath it and the
    // getter has to answer with an empty string.
    SetPlatformFolders({"/app", "", root / "file/Caches", ""});
    EXPECT_EQ(GetPersistentDataFolder(), "");
    EXPECT_EQ(GetTemporaryCacheFolder(), "");
}
} // namespace
} // namespace Tarne

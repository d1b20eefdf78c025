#include "Classes/AtomicFile.h"
#include "Tests/Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using Tarne::TestSupport::TemporaryFolder;

// The scripts' folder flush: a folder flushes; a file, a missing path and no path at all refuse.
TEST(AtomicFile, TheFolderEntryFlushesAFolderAndRefusesAnythingElse)
{
    TemporaryFolder folder;
    const std::string file = folder.Path() + "/a.sav";
    std::ofstream(file) << "x";
    EXPECT_EQ(0, _SyncFolder(folder.Path().c_str()));
    EXPECT_EQ(-1, _SyncFolder(file.c_str()));
    EXPECT_EQ(-1, _SyncFolder((folder.Path() + "/missing").c_str()));
    EXPECT_EQ(-1, _SyncFolder(nullptr));
}

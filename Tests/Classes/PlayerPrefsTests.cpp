/*
 * Tests the preference store at three levels: a PreferenceStore in memory or on a path, the
 * process-wide PlayerPrefs functions, and the real player as a child process. Save writes a header
 * line and one text line per entry, and a second store on the same path stands for a restart by
 * loading them back. The failure tests plant damaged, unreadable or half-saved files in a
 * temporary folder, then check the values, the log and what is left on disk. Where such a file is
 * planted, Load runs before Save, because Load is what finds its condition.
 */
#include "TarneTestPaths.h"
#include "Classes/PlayerPrefs.h"
#include "Runtime/Utilities/File.h"
#include "Tests/Classes/ChildProcess.h"
#include "Tests/Support/HostileFiles.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/SampleBundle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <vector>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Tarne;
using Tarne::TestSupport::TemporaryFolder;

namespace
{
// Drops the read's success flag, so callers compare the text alone.
std::string ReadFile(const std::string& path)
{
    std::string text;
    ReadStringFromFile(text, path);
    return text;
}
} // namespace

TEST(PlayerPrefs, EachValueAnswersOnlyToTheGetterOfItsType)
{
    PreferenceStore prefs;
    prefs.SetInt("i", 7);
    prefs.SetFloat("f", 2.5f);
    prefs.SetString("s", "text");
    // Each key goes through all three getters, with defaults that differ from the stored values. A
    // getter of the wrong type gives its default and converts nothing: 2.5 read as an int is -1,
    // not 2.
    const struct
    {
        const char* key;
        int32_t asInt;
        float asFloat;
        const char* asString;
    } cases[] = {
        {"i", 7, -1.0f, "default"},
        {"f", -1, 2.5f, "default"},
        {"s", -1, -1.0f, "text"},
        {"missing", -1, -1.0f, "default"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.asInt, prefs.GetInt(c.key, -1)) << c.key;
        EXPECT_FLOAT_EQ(c.asFloat, prefs.GetFloat(c.key, -1.0f)) << c.key;
        EXPECT_EQ(c.asString, prefs.GetString(c.key, "default")) << c.key;
        EXPECT_EQ(std::string(c.key) != "missing", prefs.HasKey(c.key)) << c.key;
    }
}

TEST(PlayerPrefs, AtSignInKeysAddressesTheUnderscoreEntry)
{
    PreferenceStore prefs;
    prefs.SetInt("player@score", 1);
    EXPECT_EQ(1, prefs.GetInt("player_score", 0));
    prefs.SetInt("player_score", 2);
    EXPECT_EQ(2, prefs.GetInt("player@score", 0));
    // Both spellings reach one entry, so the second SetInt replaced the 1 and added nothing.
    EXPECT_EQ(1u, prefs.Size());
    // Each @ is mapped on its own and an underscore stays as it is, so the mapping cannot be
    // undone and different keys can share an entry.
    EXPECT_EQ("a__b_", PreferenceStore::MapKey("a@_b@"));
    prefs.DeleteKey("player@score");
    EXPECT_FALSE(prefs.HasKey("player_score"));
}

TEST(PlayerPrefs, ValuesSurviveASaveAndARestartBitForBit)
{
    TemporaryFolder folder;
    const std::string path = folder.Path() + "/Preferences/PlayerPrefs";
    const std::string awkward("line\nbreak %41 space\ttab \xE2\x82\xAC \x01", 26);
    {
        PreferenceStore prefs(path);
        prefs.Load();
        prefs.SetInt("TarneGraphicsQuality", 3);
        prefs.SetInt("min", INT32_MIN);
        // Neither float survives rounding to a few decimals: a third has no finite decimal form,
        // and 1e-45f becomes the smallest positive float, which would be written as 0. The checks
        // after the restart therefore use exact equality.
        prefs.SetFloat("third", 1.0f / 3.0f);
        prefs.SetFloat("tiny", 1e-45f);
        prefs.SetString("empty", "");
        // Used as both key and value, so both fields must protect the line break and spaces that
        // would otherwise split the entry. The literal %41 must also come back as three
        // characters, not as an escape.
        prefs.SetString(awkward.c_str(), awkward.c_str());
        prefs.SetString("", "empty key");
        ASSERT_TRUE(prefs.Save());
    }
    PreferenceStore restarted(path);
    restarted.Load();
    EXPECT_EQ(7u, restarted.Size());
    EXPECT_EQ(3, restarted.GetInt("TarneGraphicsQuality", 0));
    EXPECT_EQ(INT32_MIN, restarted.GetInt("min", 0));
    EXPECT_EQ(1.0f / 3.0f, restarted.GetFloat("third", 0.0f));
    EXPECT_EQ(1e-45f, restarted.GetFloat("tiny", 0.0f));
    EXPECT_TRUE(restarted.HasKey("empty"));
    EXPECT_EQ("", restarted.GetString("empty", "default"));
    EXPECT_EQ(awkward, restarted.GetString(awkward.c_str(), ""));
    EXPECT_EQ("empty key", restarted.GetString("", ""));
    // Script text never breaks the one-entry-a-line form.
    const std::string file = ReadFile(path);
    // One line break for the header and one for each of the seven entries; a raw break from the
    // awkward text would raise the count.
    EXPECT_EQ(8, std::count(file.begin(), file.end(), '\n'));
}

TEST(PlayerPrefs, DamagedLinesAloneAreDroppedAndTheOriginalIsKeptAsABackup)
{
    // Here kept lists the keys that survive Load, and damaged says whether a report and a backup
    // are due. 99999999999 is above INT32_MAX and is dropped, not clamped; bad%4 stops inside an
    // escape. A header with 2 counts as damage, yet both entries below it are kept. Line ends of
    // \r\n are no damage.
    const struct
    {
        const char* text;
        std::vector<std::string> kept;
        bool damaged;
    } cases[] = {
        {"garbage", {}, true},
        {"TarnePlayerPrefs 1\ni key notanumber\n", {}, true},
        {"TarnePlayerPrefs 1\ni key 99999999999\n", {}, true},
        {"TarnePlayerPrefs 1\nx key 1\n", {}, true},
        {"TarnePlayerPrefs 1\ns key bad%4\n", {}, true},
        {"TarnePlayerPrefs 1\ns key one two\n", {}, true},
        {"", {}, true},
        {"TarnePlayerPrefs 1\ni a 1\ngarbage\n\ns b text\n", {"a", "b"}, true},
        {"TarnePlayerPrefs 1\ni a 1\ni b 2", {"a"}, true}, // cut short: the last entry may be incomplete
        {"TarnePlayerPrefs 2\ni a 1\nf b 0x1p+0\n", {"a", "b"}, true},
        {"TarnePlayerPrefs 1\r\ni a 1\r\ns b text\r\n", {"a", "b"}, false},
    };
    for (const auto& c : cases)
    {
        TemporaryFolder folder;
        const std::string path = folder.Path() + "/PlayerPrefs";
        // The unnamed stream closes at the end of this statement, so the whole text is on disk
        // before Load reads it.
        std::ofstream(path, std::ios::binary) << c.text;
        TestSupport::LogCapture log;
        PreferenceStore prefs(path);
        prefs.Load();
        EXPECT_EQ(c.damaged, log.Contains("damaged")) << c.text;
        EXPECT_EQ(c.kept.size(), prefs.Size()) << c.text;
        for (const std::string& key : c.kept)
            EXPECT_TRUE(prefs.HasKey(key.c_str())) << c.text << ": " << key;
        // Nothing was set since Load. A damaged file is still replaced by its kept entries, while
        // the intact one must keep its bytes, which its \r\n line ends would reveal if it were
        // written anew.
        ASSERT_TRUE(prefs.Save()) << c.text;
        if (c.damaged)
            EXPECT_EQ(c.text, ReadFile(path + ".bak")) << "the damaged original is kept before it is replaced";
        else
            EXPECT_EQ(c.text, ReadFile(path)) << "an intact file is not rewritten";
        PreferenceStore again(path);
        // Clears the first load's report, so that only a complaint about the saved file can be
        // found below.
        log.Clear();
        again.Load();
        EXPECT_FALSE(log.Contains("damaged")) << c.text;
        EXPECT_EQ(c.kept.size(), again.Size()) << c.text;
    }
}

TEST(PlayerPrefs, DamageReportNamesTheFirstBadLineAndWhatWasKept)
{
    TemporaryFolder folder;
    const std::string path = folder.Path() + "/PlayerPrefs";
    std::ofstream(path, std::ios::binary) << "TarnePlayerPrefs 1\ni a 1\ngarbage\ni b 2\nx\n";
    TestSupport::LogCapture log;
    PreferenceStore prefs(path);
    prefs.Load();
    EXPECT_TRUE(log.Contains("Player preferences " + path + " are damaged at line 3; 2 damaged lines dropped, 2 "
                             "entries kept; the file is kept as " + path + ".bak when preferences are next saved"))
        << log.Text();
}

TEST(PlayerPrefs, DamagedFileIsNotReplacedWhileItsBackupCannotBeMade)
{
    TemporaryFolder folder;
    const std::string path = folder.Path() + "/PlayerPrefs";
    const std::string damaged = "TarnePlayerPrefs 1\ni a 1\ngarbage\n";
    std::ofstream(path, std::ios::binary) << damaged;
    std::filesystem::create_directories(path + ".bak/occupied"); // a folder the backup cannot replace
    TestSupport::LogCapture log;
    PreferenceStore prefs(path);
    prefs.Load();
    prefs.SetInt("b", 2);
    // The garbage line exists nowhere but in this file until the backup is made, so Save must give
    // up before it replaces anything.
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(log.Contains("not yet kept as a backup")) << log.Text();
    EXPECT_EQ(damaged, ReadFile(path));
    std::filesystem::remove_all(path + ".bak");
    // The failed save must leave the backup still due; otherwise this one would replace the file
    // without a copy of its original.
    EXPECT_TRUE(prefs.Save()) << "a later save backs up and replaces";
    EXPECT_EQ(damaged, ReadFile(path + ".bak"));
}

TEST(PlayerPrefs, UnreadableOrNonRegularFileIsReportedAndNeverSavedOver)
{
    for (const TestSupport::UnreadableFileCase& c : TestSupport::UnreadableFileCases())
    {
        TemporaryFolder folder;
        const std::string path = folder.Path() + "/PlayerPrefs";
        c.make(path, "TarnePlayerPrefs 1\ni coins 100\n");
        // Taken before the store touches the path. A save puts a new file in place of the old one,
        // so it would show as a changed identity.
        const auto identity = TestSupport::FileIdentity(path);
        TestSupport::LogCapture log;
        const auto [coins, saved] = TestSupport::CallWithoutBlocking(path, [&path] {
            PreferenceStore prefs(path);
            prefs.Load();
            // A store with no changes may have nothing to write, so a value is set first to make
            // Save face the unreadable file.
            prefs.SetInt("coins", 5);
            return std::make_pair(prefs.GetInt("coins", 0), prefs.Save());
        });
        EXPECT_EQ(5, coins) << c.name << ": the run goes on with its values in memory";
        EXPECT_FALSE(saved) << c.name;
        EXPECT_TRUE(log.Contains("Player preferences " + path + " cannot be read: " + c.reason)) << log.Text();
        EXPECT_TRUE(log.Contains("not saved")) << log.Text();
        EXPECT_EQ(identity, TestSupport::FileIdentity(path)) << c.name << ": the file is left in place";
    }
}

TEST(PlayerPrefs, LoadRemovesOnlyTheTemporariesOfSavesWhoseProcessIsGone)
{
    // Makes a process id that no longer belongs to a process. The waitpid below is needed for
    // that, as an exited child keeps its id until its parent has waited for it. The child leaves
    // by _exit so that it runs none of the exit handlers copied from the test program.
    const pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0)
        _exit(0);
    ASSERT_EQ(gone, waitpid(gone, nullptr, 0));
    const std::string dead = std::to_string(gone);
    // The parent of the test program is another process that is still running, so its id marks a
    // save that may be in progress.
    const std::string live = std::to_string(getppid());
    // A file goes only if it has the store's own name, with or without .bak, and ends in the id of
    // a process that is gone. The last two names each fail one of these conditions.
    const struct
    {
        std::string name;
        bool removed;
    } files[] = {
        {"PlayerPrefs.tmp" + dead, true},
        {"PlayerPrefs.bak.tmp" + dead, true},
        {"PlayerPrefs.tmp" + live, false}, // a save of another running player
        {"PlayerPrefs.tmpnotapid", false},
        {"Other.tmp" + dead, false},
    };
    TemporaryFolder folder;
    for (const auto& f : files)
        std::ofstream(folder / f.name) << "partial";
    PreferenceStore prefs(folder / "PlayerPrefs");
    prefs.Load();
    // A nonzero result from access means that the file is no longer there.
    for (const auto& f : files)
        EXPECT_EQ(f.removed, access((folder / f.name).c_str(), F_OK) != 0) << f.name;
}

TEST(PlayerPrefs, ProcessKilledMidSaveLeavesThePreviousFileIntact)
{
    TemporaryFolder folder;
    const std::string path = folder.Path() + "/PlayerPrefs";
    PreferenceStore prefs(path);
    prefs.SetInt("coins", 100);
    ASSERT_TRUE(prefs.Save());
    const std::string before = ReadFile(path);

    // The child gets its own copy of the store, so its changes never reach this process; the two
    // share only the files on disk.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        prefs.SetInt("coins", 999999);
        prefs.SetString("more", std::string(100000, 'x').c_str());
        // Killed with the new contents complete on disk, just before they would replace the file.
        prefs.Save([](const std::string&) { raise(SIGKILL); });
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    // Shows that the child died by a signal. Had Save returned without the callback raising it,
    // the child would have ended through _exit(0) and the checks below would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(before, ReadFile(path));
    PreferenceStore restarted(path);
    restarted.Load();
    EXPECT_EQ(100, restarted.GetInt("coins", 0));
    EXPECT_FALSE(restarted.HasKey("more"));
    // The temporary's name ends in the id of the process that saved. The child was waited for
    // above, so the restarted store's Load could tell that its owner was gone.
    EXPECT_NE(0, access((path + ".tmp" + std::to_string(child)).c_str(), F_OK)) << "the killed save's temporary is gone";
    // A later save by the next process still works over the left-over temporary file.
    restarted.SetInt("coins", 5);
    EXPECT_TRUE(restarted.Save());
}

TEST(PlayerPrefs, ProcessPreferencesRebindAndDeleteAll)
{
    TemporaryFolder folder;
    const std::string path = folder.Path() + "/PlayerPrefs";
    ResetPlayerPrefs(path);
    EXPECT_TRUE(PlayerPrefsSetInt("a", 1));
    EXPECT_TRUE(PlayerPrefsSetFloat("b", 2.0f));
    EXPECT_TRUE(PlayerPrefs::SetString("c", "three"));
    EXPECT_EQ(1, GetIntPlayerPref("a", 0));
    EXPECT_EQ("three", PlayerPrefs::GetString("c", ""));
    SavePlayerPrefs();
    // Binding to the same path again plays the part of a restart, so b should come back from what
    // SavePlayerPrefs wrote.
    ResetPlayerPrefs(path);
    EXPECT_TRUE(PlayerPrefsHasKey("b"));
    PlayerPrefsDeleteAll();
    EXPECT_FALSE(PlayerPrefsHasKey("a"));
    // The deletion must be saved too, or the next rebind would find the old entries in the file.
    PlayerPrefsSave();
    ResetPlayerPrefs(path);
    EXPECT_FALSE(PlayerPrefsHasKey("c"));
}

namespace
{
// Sets up a home for a run of the real player: a copy of the sample project, and a preferences
// folder made early so that a test can plant a file at prefsFile first. Members are initialised in
// the order declared and each path builds on one above it, so that order must stay.
struct PlayerFolders
{
    TemporaryFolder folder;
    std::string bundle = folder / "Bundle";
    // Must agree with the folder the player works out from the environment RunPlayer gives it;
    // otherwise the player would never meet the planted file.
    std::string preferences = folder / "data/tarne/Library/Preferences";
    std::string prefsFile = preferences + "/PlayerPrefs";

    PlayerFolders()
    {
        EXPECT_TRUE(TestSupport::CopySampleData(TARNE_SAMPLE_PROJECT_PATH, bundle));
        std::filesystem::create_directories(preferences);
    }
    // Runs the real player for a few frames; its exit status, or -1 when it hung.
    int RunPlayer(std::string& output) const
    {
        TestSupport::ChildProcess player({TARNE_PLAYER_PATH, "--host=headless", "--frames=3", bundle},
                                         TestSupport::PlayerEnvironment(folder));
        EXPECT_TRUE(player.Started());
        const int status = player.Finish();
        // Read after Finish, so that it covers the run to its end.
        output = player.Output();
        return status;
    }
};
} // namespace

TEST(PlayerPrefs, PlayerKeepsTheSoundEntriesOfADamagedFileAndClearsStaleTemporaries)
{
    PlayerFolders folders;
    const std::string damaged = "TarnePlayerPrefs 1\ni TarneGraphicsQuality 2\ngarbage\ns name hero\n";
    std::ofstream(folders.prefsFile, std::ios::binary) << damaged;
    const pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0)
        _exit(0);
    ASSERT_EQ(gone, waitpid(gone, nullptr, 0));
    const std::string stale = folders.prefsFile + ".tmp" + std::to_string(gone);
    std::ofstream(stale) << "TarnePlayerPrefs 1\ni half";

    std::string output;
    EXPECT_EQ(0, folders.RunPlayer(output)) << output;
    EXPECT_NE(std::string::npos, output.find("Player preferences " + folders.prefsFile + " are damaged at line 3"))
        << output;
    EXPECT_EQ(damaged, ReadFile(folders.prefsFile + ".bak"));
    // The planted text without its third line. The player thus both loads and saves in its three
    // frames, and the save writes the kept entries in their old order.
    EXPECT_EQ("TarnePlayerPrefs 1\ni TarneGraphicsQuality 2\ns name hero\n", ReadFile(folders.prefsFile));
    EXPECT_NE(0, access(stale.c_str(), F_OK));
}

TEST(PlayerPrefs, PlayerRefusesAFifoAtThePreferencesPathAndEndsNormally)
{
    PlayerFolders folders;
    // Nothing ever opens this FIFO for writing, so an ordinary blocking open for reading would
    // wait forever and RunPlayer would return -1.
    ASSERT_EQ(0, mkfifo(folders.prefsFile.c_str(), 0600));
    std::string output;
    EXPECT_EQ(0, folders.RunPlayer(output)) << "the player waited on the FIFO:\n" << output;
    EXPECT_NE(std::string::npos,
              output.find("Player preferences " + folders.prefsFile + " cannot be read: not a regular file"))
        << output;
    struct stat st{};
    // Uses lstat to look at the entry itself without opening it. A save over the path would have
    // left a regular file here.
    ASSERT_EQ(0, lstat(folders.prefsFile.c_str(), &st));
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

#include "Classes/PlayerPrefs.h"
#include "Tests/Classes/ChildProcess.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace Tarne;
using Tarne::TestSupport::TemporaryFolder;

namespace
{
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

TEST(PlayerPrefs, EachValueAnswersOnlyToTheGetterOfItsType)
{
    PreferenceStore prefs;
    prefs.SetInt("i", 7);
    prefs.SetFloat("f", 2.5f);
    prefs.SetString("s", "text");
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
    EXPECT_EQ(1u, prefs.Size());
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
        prefs.SetFloat("third", 1.0f / 3.0f);
        prefs.SetFloat("tiny", 1e-45f);
        prefs.SetString("empty", "");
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
    EXPECT_EQ(8, std::count(file.begin(), file.end(), '\n'));
}

TEST(PlayerPrefs, DamagedFileIsReportedReplacedAndTheProcessCarriesOn)
{
    const char* damaged[] = {
        "garbage",
        "TarnePlayerPrefs 1\ni key notanumber\n",
        "TarnePlayerPrefs 1\ni key 99999999999\n",
        "TarnePlayerPrefs 1\nx key 1\n",
        "TarnePlayerPrefs 1\ns key bad%4\n",
        "TarnePlayerPrefs 1\ns key one two\n",
        "TarnePlayerPrefs 1\ni key 1", // cut short
        "",
    };
    for (const char* text : damaged)
    {
        TemporaryFolder folder;
        const std::string path = folder.Path() + "/PlayerPrefs";
        std::ofstream(path, std::ios::binary) << text;
        TestSupport::LogCapture log;
        PreferenceStore prefs(path);
        prefs.Load();
        EXPECT_TRUE(log.Contains("damaged")) << text;
        EXPECT_EQ(0u, prefs.Size()) << text;
        ASSERT_TRUE(prefs.Save()) << "the damaged file is replaced even with nothing changed";
        PreferenceStore again(path);
        log.Clear();
        again.Load();
        EXPECT_FALSE(log.Contains("damaged")) << text;
    }
}

TEST(PlayerPrefs, ProcessKilledMidSaveLeavesThePreviousFileIntact)
{
    TemporaryFolder folder;
    const std::string path = folder.Path() + "/PlayerPrefs";
    PreferenceStore prefs(path);
    prefs.SetInt("coins", 100);
    ASSERT_TRUE(prefs.Save());
    const std::string before = ReadFile(path);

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
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(before, ReadFile(path));
    PreferenceStore restarted(path);
    restarted.Load();
    EXPECT_EQ(100, restarted.GetInt("coins", 0));
    EXPECT_FALSE(restarted.HasKey("more"));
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
    ResetPlayerPrefs(path);
    EXPECT_TRUE(PlayerPrefsHasKey("b"));
    PlayerPrefsDeleteAll();
    EXPECT_FALSE(PlayerPrefsHasKey("a"));
    PlayerPrefsSave();
    ResetPlayerPrefs(path);
    EXPECT_FALSE(PlayerPrefsHasKey("c"));
}

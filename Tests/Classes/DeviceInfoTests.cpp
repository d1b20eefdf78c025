/*
 * Pins down the device facts the player reports: model, screen density, language, version, folders
 * and installation identifier. The inputs are the device profile and environment variables, which
 * belong to the whole process, so a test sets the ones it relies on itself. Some answers are
 * computed once and kept. ResetDeviceInfoCacheForTests therefore has to come between a changed
 * input and the next read, and it also plays the part of a restarted process.
 */
#include "Classes/DeviceInfo.h"
#include "Tests/Classes/ChildProcess.h"
#include "Tests/Support/HostileFiles.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace Tarne;
using Tarne::TestSupport::TemporaryFolder;

// The number after the comma matters: iPad2,4 is 10 but iPad2,5 is 15. An unlisted model of a
// known family gets that family's own value (iPhone9,9 gives 10001, iPad1,2 gives 10002, iPod2,2
// gives 10003), while a name of no family, or an empty one, gives 0.
TEST(DeviceInfo, GenerationTableTestsTheMachineNameInOrder)
{
    const struct
    {
        const char* machine;
        int generation;
    } cases[] = {
        {"iPhone1,1", 1},  {"iPhone1,2", 2},  {"iPhone2,1", 3},     {"iPhone3,3", 8},    {"iPhone4,1", 11},
        {"iPhone5,2", 13}, {"iPod1,1", 4},    {"iPod2,1", 5},       {"iPod3,1", 6},      {"iPod4,1", 9},
        {"iPod5,1", 14},   {"iPad1,1", 7},    {"iPad2,4", 10},      {"iPad2,5", 15},     {"iPad3,3", 12},
        {"iPad3,4", 16},   {"iPhone9,9", 10001}, {"iPad1,2", 10002}, {"iPod2,2", 10003}, {"x86_64", 0},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.generation, SystemInfo::DeviceGenerationFromMachineName(c.machine)) << c.machine;
}

// The density is a base figure times the scale. iPad2,5 has base 167 and the other iPads here 130.
// The iPhone and the unknown machine share 160, so scale 2 gives 320.
TEST(DeviceInfo, ScreenDPIFollowsTheFamilyAndScale)
{
    EXPECT_FLOAT_EQ(167.0f * 2.0f, ScreenDPIFor("iPad2,5", 15, 2.0f));
    EXPECT_FLOAT_EQ(130.0f * 2.0f, ScreenDPIFor("iPad2,4", 10, 2.0f));
    EXPECT_FLOAT_EQ(130.0f, ScreenDPIFor("iPad9,1", 10002, 1.0f));
    EXPECT_FLOAT_EQ(320.0f, ScreenDPIFor("iPhone3,1", 8, 2.0f));
    EXPECT_FLOAT_EQ(160.0f, ScreenDPIFor("x86_64", 0, 1.0f));
}

TEST(DeviceInfo, DeviceProfileStandsInForTheHardwareModel)
{
    // The profile is set before the cache is dropped, so the reads below start from the new name.
    // 15 is the generation table's value for iPad2,5.
    SetDeviceProfile({"iPad2,5"});
    ResetDeviceInfoCacheForTests();
    EXPECT_EQ("iPad2,5", SystemInfo::GetMachineName());
    EXPECT_EQ(15, SystemInfo::GetDeviceGeneration());
    EXPECT_FLOAT_EQ(167.0f, GetScreenDPI()) << "no host: scale 1";
}

// Only "pt" of "pt_PT.UTF-8" counts. Old and new codes share a value (iw and he, in and id), and
// so do hr and sr. Unknown and empty codes give 40, not 0, because 0 is already the value of af.
TEST(DeviceInfo, LanguageTableUsesTheFirstTwoCharactersWithoutRegardToCase)
{
    const struct
    {
        const char* code;
        int value;
    } cases[] = {
        {"pt_PT.UTF-8", 28}, {"zh_TW", 6}, {"EN", 10}, {"en_GB:fr", 10}, {"hr", 31}, {"sr", 31}, {"iw", 17},
        {"he", 17}, {"in", 20}, {"id", 20}, {"vi_VN", 39}, {"af", 0}, {"C", 40}, {"POSIX", 40}, {"", 40},
        {"xx", 40},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, SystemLanguageFromCode(c.code)) << c.code;
}

TEST(DeviceInfo, LanguageComesFromTheFirstSetLocaleVariableAndIsCached)
{
    setenv("LANGUAGE", "de_DE:en", 1);
    setenv("LANG", "fr_FR.UTF-8", 1);
    ResetDeviceInfoCacheForTests();
    EXPECT_EQ(15, GetSystemLanguage());
    // There is no reset after this change, so the kept answer for "de" must come back.
    setenv("LANGUAGE", "ja", 1);
    EXPECT_EQ(15, GetSystemLanguage()) << "computed once";
    unsetenv("LANGUAGE");
    // The test machine may have these two set. They are removed so that LANG is the variable left
    // to decide.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    ResetDeviceInfoCacheForTests();
    EXPECT_EQ(14, GetSystemLanguage());
    // With no locale variable left the answer is 40, the same as for an empty code.
    unsetenv("LANG");
    ResetDeviceInfoCacheForTests();
    EXPECT_EQ(40, GetSystemLanguage());
}

// Parts are compared as numbers, so 9.11 is below 10.2 although '9' sorts after '1' as text. A
// missing part counts as zero, which makes 5.0 equal to 5, and a kernel suffix such as "-18-amd64"
// has no effect.
TEST(DeviceInfo, VersionsCompareNumericallyAndRangesExcludeTheLimit)
{
    EXPECT_LT(CompareVersionsNumeric("9.11", "10.2"), 0);
    EXPECT_GT(CompareVersionsNumeric("5.1.1", "5.1"), 0);
    EXPECT_EQ(0, CompareVersionsNumeric("5.0", "5"));
    EXPECT_EQ(0, CompareVersionsNumeric("6.1.0-18-amd64", "6.1"));
    const std::string version = SystemInfo::GetSystemVersion();
    // The running version is its own lower bound here, so the start of a range is inside it.
    EXPECT_TRUE(IsSystemVersionInRange(version, "99999"));
    EXPECT_TRUE(IsSystemVersionInRange("0", "99999"));
    EXPECT_FALSE(IsSystemVersionInRange("0", version)) << "the limit itself is outside";
}

TEST(DeviceInfo, FoldersComeFromXDGLocationsAndIgnoreRelativeOnes)
{
    setenv("XDG_DATA_HOME", "/xdg/data", 1);
    // A relative XDG path is ignored, so the caches fall back to .cache under HOME, while the
    // absolute data path is used as it is.
    setenv("XDG_CACHE_HOME", "relative/cache", 1);
    setenv("HOME", "/home/player", 1);
    const DeviceFolders folders = ComputeDeviceFolders();
    EXPECT_EQ("/xdg/data/tarne/Documents", folders.documents);
    EXPECT_EQ("/xdg/data/tarne/Library", folders.library);
    EXPECT_EQ("/home/player/.cache/tarne", folders.caches);
    EXPECT_EQ("/xdg/data/tarne/Library/Preferences/PlayerPrefs", folders.preferencesFile);

    // The trailing slash is dropped, so callers can append "/name" to the bundle path.
    InitializeDeviceFolders("/games/bundle/");
    EXPECT_EQ("/games/bundle", GetBundlePath());
    // A relative bundle path is taken from the working folder once, at start-up.
    InitializeDeviceFolders("games/./bundle");
    EXPECT_EQ((std::filesystem::current_path() / "games/bundle").string(), GetBundlePath());
    // The bundle has no part in the folders below: they still follow the XDG and HOME values set
    // above.
    InitializeDeviceFolders("/games/bundle");
    EXPECT_EQ("/xdg/data/tarne/Documents", GetDocumentsPath());
    EXPECT_EQ("/home/player/.cache/tarne", GetCachesPath());
    EXPECT_EQ("/xdg/data/tarne/Library", GetLibraryPath());
}

// The figures depend on the machine running the test, so only bounds and the way the system name
// and version are joined are checked.
TEST(DeviceInfo, SystemFiguresArePlausible)
{
    EXPECT_GT(SystemInfo::GetPhysicalMemoryMB(), 0);
    EXPECT_GE(SystemInfo::GetProcessorCount(), 1);
    EXPECT_FALSE(SystemInfo::GetSystemName().empty());
    EXPECT_EQ(SystemInfo::GetSystemName() + " " + SystemInfo::GetSystemVersion(), SystemInfo::GetOperatingSystem());
    EXPECT_FALSE(SystemInfo::GetProcessorType().empty());
    const int reachability = GetInternetReachability();
    EXPECT_TRUE(reachability == 0 || reachability == 2);
}

TEST(DeviceInfo, DeviceIdentifierIsRandomPerInstallationAndKept)
{
    TemporaryFolder folder;
    // The identifier's file lives under this folder, so a fresh temporary folder acts as a new
    // installation.
    setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
    ResetDeviceInfoCacheForTests();
    const std::string first = SystemInfo::GetDeviceUniqueIdentifier();
    ASSERT_EQ(32u, first.size());
    EXPECT_EQ(std::string::npos, first.find_first_not_of("0123456789abcdef"));

    ResetDeviceInfoCacheForTests(); // a new process of the same installation
    EXPECT_EQ(first, SystemInfo::GetDeviceUniqueIdentifier());

    // A damaged file becomes a new identity rather than garbage handed to scripts.
    std::ofstream(ComputeDeviceFolders().deviceIdentifierFile) << "not an id\n";
    // Without the reset the kept identifier would be returned and the damaged file never read.
    ResetDeviceInfoCacheForTests();
    const std::string replaced = SystemInfo::GetDeviceUniqueIdentifier();
    EXPECT_EQ(32u, replaced.size());
    EXPECT_NE(first, replaced);

    TemporaryFolder other; // another installation
    setenv("XDG_DATA_HOME", other.Path().c_str(), 1);
    ResetDeviceInfoCacheForTests();
    EXPECT_NE(replaced, SystemInfo::GetDeviceUniqueIdentifier());
}

// A file that exists but cannot be read may still hold the real identity. The answer is then
// empty, the reason is logged and the file is left alone, unlike readable garbage, which is
// replaced.
TEST(DeviceInfo, UnreadableOrNonRegularIdentifierIsReportedAndNotReplaced)
{
    for (const TestSupport::UnreadableFileCase& c : TestSupport::UnreadableFileCases())
    {
        TemporaryFolder folder;
        setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
        ResetDeviceInfoCacheForTests();
        const std::string path = ComputeDeviceFolders().deviceIdentifierFile;
        // Nothing has created the identifier's folder yet in a new installation, and the case
        // needs it in order to place its file.
        ASSERT_TRUE(std::filesystem::create_directories(path.substr(0, path.rfind('/'))));
        // The content is a well-formed identifier, so a failure comes from the kind of file and
        // not from its text.
        c.make(path, "0123456789abcdef0123456789abcdef\n");
        const auto identity = TestSupport::FileIdentity(path);
        TestSupport::LogCapture log;
        const std::string identifier =
            TestSupport::CallWithoutBlocking(path, [] { return SystemInfo::GetDeviceUniqueIdentifier(); });
        EXPECT_EQ("", identifier) << c.name << ": no stand-in identity is handed to scripts";
        EXPECT_TRUE(log.Contains("Installation identifier " + path + " cannot be read: " + c.reason)) << log.Text();
        EXPECT_EQ(identity, TestSupport::FileIdentity(path)) << c.name;
    }
    // Drops what the last case left, as its temporary folder is gone.
    ResetDeviceInfoCacheForTests();
}

/*
 * Feeds hand-written argument lists and settings to the player's start-up parsing and choices, and
 * checks the results row by row. Parsing fills a fresh set of options, which the host and platform
 * choices then weigh against batch mode, the display or an environment-style setting. Refused
 * input has to come back as false with an error text. The console checks work differently: they
 * install a recording sink and look at what reached the system log, one of them in a forked child
 * because it replaces standard output.
 */
#include "Classes/ProcessEntry.h"

#include "Classes/Host/SystemLog.h"
#include "Runtime/Utilities/CommandLine.h"
#include "Runtime/Utilities/Logging.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace Tarne;

// The rows run in one process, so a parse must also clear what the previous one set: the third row
// turns batch mode on, and the fourth expects it off again without naming it.
TEST(ProcessEntry, SwitchesMatchWithLeadingDashWithoutRegardToCaseIncludingProgramName)
{
    const struct
    {
        // No null pointer ends these lists, unlike the argv of a real main, so the parser has to
        // stop at argc.
        std::vector<const char*> argv;
        bool batchMode;
        bool automated;
    } cases[] = {
        {{"player"}, false, false},
        {{"player", "-batchmode"}, true, false},
        {{"player", "-BatchMode", "-AUTOMATED"}, true, true},
        {{"-automated"}, false, true}, // the program name counts
        {{"player", "--batchmode"}, false, false},
        {{"player", "batchmode"}, false, false},
        {{"player", "-batchmodex"}, false, false},
        {{"player", "-batch"}, false, false},
    };
    for (const auto& c : cases)
    {
        const int argc = static_cast<int>(c.argv.size());
        EXPECT_EQ(1, PlayerParseCommandLine(argc, c.argv.data()));
        EXPECT_EQ(c.batchMode, IsBatchmode()) << c.argv.back();
        EXPECT_EQ(c.automated, IsAutomated()) << c.argv.back();
    }
}

// "10.2" is the row that tells numbers from text: compared as strings it sorts before "5" and
// would fail both flags. A suffix such as "-18-amd64" must not disturb the leading number, and an
// empty version reaches neither mark.
TEST(ProcessEntry, VersionFlagsCompareNumerically)
{
    const struct
    {
        const char* version;
        bool atLeast5;
        bool atLeast6;
    } cases[] = {
        {"4.3", false, false},  {"5.0", true, false},   {"5.1.1", true, false}, {"6.0", true, true},
        {"6.1.0-18-amd64", true, true}, {"10.2", true, true}, {"", false, false},
    };
    for (const auto& c : cases)
    {
        const VersionFlags flags = ComputeVersionFlags(c.version);
        EXPECT_EQ(c.atLeast5, flags.atLeast5) << c.version;
        EXPECT_EQ(c.atLeast6, flags.atLeast6) << c.version;
    }
}

// Single-dash switches pass through unrecorded, while an unknown double-dash option, a second
// bundle path or a number with anything but digits is refused. "--frames=-1" has its own row
// because strtoull-style conversions accept the minus sign and wrap to a huge count. One trailing
// slash is dropped from the bundle path: "/games/b/" becomes "/games/b".
TEST(ProcessEntry, ShellOptionsLeaveTheEnginesSwitchesAlone)
{
    const struct
    {
        std::vector<const char*> argv;
        bool ok;
        HostKind host;
        bool hostGiven;
        uint64_t frames;
        const char* bundle;
        const char* device;
    } cases[] = {
        {{"p"}, true, HostKind::kSdl, false, 0, "", ""},
        {{"p", "--host=headless", "--frames=12", "/games/b/"}, true, HostKind::kHeadless, true, 12, "/games/b", ""},
        {{"p", "-batchmode", "--host=sdl", "-automated", "b"}, true, HostKind::kSdl, true, 0, "b", ""},
        {{"p", "--device=iPad2,5"}, true, HostKind::kSdl, false, 0, "", "iPad2,5"},
        {{"p", "--host=window"}, false, HostKind::kSdl, false, 0, "", ""},
        {{"p", "--frames=-1"}, false, HostKind::kSdl, false, 0, "", ""},
        {{"p", "--frames="}, false, HostKind::kSdl, false, 0, "", ""},
        {{"p", "--frames=3x"}, false, HostKind::kSdl, false, 0, "", ""},
        {{"p", "--colour=red"}, false, HostKind::kSdl, false, 0, "", ""},
        {{"p", "a", "b"}, false, HostKind::kSdl, false, 0, "", ""},
        {{"p", "--screenshot-frame=-2"}, false, HostKind::kSdl, false, 0, "", ""},
        {{"p", "--screenshot-frame="}, false, HostKind::kSdl, false, 0, "", ""},
    };
    for (const auto& c : cases)
    {
        ShellOptions options;
        std::string error;
        const bool ok = ParseShellOptions(static_cast<int>(c.argv.size()), c.argv.data(), options, error);
        EXPECT_EQ(c.ok, ok) << c.argv.back();
        // For refused rows the remaining columns are only fillers; what counts is that an error
        // text was written.
        if (!ok)
        {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(c.host, options.host) << c.argv.back();
        EXPECT_EQ(c.hostGiven, options.hostGiven) << c.argv.back();
        EXPECT_EQ(c.frames, options.frames) << c.argv.back();
        EXPECT_EQ(c.bundle, options.bundlePath) << c.argv.back();
        EXPECT_EQ(c.device, options.deviceProfile) << c.argv.back();
    }
}

// The two options may come in either order, and the frame stays 0 when only the path is given.
TEST(ProcessEntry, ScreenshotFrameIsAWholeNumberBesideThePath)
{
    const struct
    {
        std::vector<const char*> argv;
        const char* path;
        uint64_t frame;
    } cases[] = {
        {{"p", "--screenshot=a.png"}, "a.png", 0},
        {{"p", "--screenshot=a.png", "--screenshot-frame=90"}, "a.png", 90},
        {{"p", "--screenshot-frame=30", "--screenshot=b.png"}, "b.png", 30},
    };
    for (const auto& c : cases)
    {
        ShellOptions options;
        std::string error;
        ASSERT_TRUE(ParseShellOptions(static_cast<int>(c.argv.size()), c.argv.data(), options, error)) << error;
        EXPECT_EQ(c.path, options.screenshotPath) << c.argv.back();
        EXPECT_EQ(c.frame, options.screenshotFrame) << c.argv.back();
    }
    ShellOptions options;
    std::string error;
    const char* bad[] = {"p", "--screenshot-frame=3x"};
    EXPECT_FALSE(ParseShellOptions(2, bad, options, error));
    EXPECT_NE(std::string::npos, error.find("--screenshot-frame takes a whole number")) << error;
}

// The third row gives the clock twice, thread and then wall, and expects wall: the last one wins.
TEST(ProcessEntry, ProfileClockIsTheWallsUnlessTheMainThreadsIsAsked)
{
    const struct
    {
        std::vector<const char*> argv;
        const char* path;
        FrameProfileClock clock;
    } cases[] = {
        {{"p", "--profile=a.csv"}, "a.csv", FrameProfileClock::kWall},
        {{"p", "--profile=a.csv", "--profile-clock=thread"}, "a.csv", FrameProfileClock::kMainThreadCpu},
        {{"p", "--profile-clock=thread", "--profile-clock=wall", "--profile=b.csv"}, "b.csv", FrameProfileClock::kWall},
    };
    for (const auto& c : cases)
    {
        ShellOptions options;
        std::string error;
        ASSERT_TRUE(ParseShellOptions(static_cast<int>(c.argv.size()), c.argv.data(), options, error)) << error;
        EXPECT_EQ(c.path, options.profilePath) << c.argv.back();
        EXPECT_EQ(c.clock, options.profileClock) << c.argv.back();
    }
    ShellOptions options;
    std::string error;
    const char* bad[] = {"p", "--profile-clock=cpu"};
    EXPECT_FALSE(ParseShellOptions(2, bad, options, error));
    EXPECT_NE(std::string::npos, error.find("--profile-clock takes wall or thread, not cpu")) << error;
}

TEST(ProcessEntry, HostDefaultsToHeadlessInBatchModeOrWithoutDisplay)
{
    ShellOptions options;
    EXPECT_EQ(HostKind::kSdl, ChooseHost(options, false, true));
    EXPECT_EQ(HostKind::kHeadless, ChooseHost(options, true, true));
    EXPECT_EQ(HostKind::kHeadless, ChooseHost(options, false, false));
    // The flag is needed because kSdl is also the default value of host; without it an explicit
    // --host=sdl would look like no choice at all.
    options.hostGiven = true;
    options.host = HostKind::kSdl;
    EXPECT_EQ(HostKind::kSdl, ChooseHost(options, true, false)) << "an explicit choice wins";
    options.inputPath = "script.input";
    EXPECT_EQ(HostKind::kSdl, ChooseHost(options, false, true)) << "an input script plays in the window asked for";
    // Only the flag is taken back here. The input path set above stays, and it alone turns the
    // result headless although a display is present.
    options.hostGiven = false;
    EXPECT_EQ(HostKind::kHeadless, ChooseHost(options, false, true)) << "without --host a script runs headless";
}

// --platform wins over the TARNE_PLATFORM setting; neither given (or an empty setting) keeps the
// iPhone player; a value naming no platform is refused, by the option or the setting.
TEST(ProcessEntry, PlatformComesFromTheOptionThenTheSettingElseTheIPhonePlayer)
{
    // An empty setting counts as unset, but an empty option does not: "--platform=" is refused
    // even with a valid "desktop" setting to fall back on. A bad setting goes unnoticed when the
    // option decides, as in the row with "linux". Names are case-sensitive.
    const struct
    {
        std::vector<const char*> argv;
        const char* setting;
        bool ok;
        PlayerPlatform platform;
    } cases[] = {
        {{"p"}, nullptr, true, PlayerPlatform::kIPhone},
        {{"p"}, "", true, PlayerPlatform::kIPhone},
        {{"p", "--platform=desktop"}, nullptr, true, PlayerPlatform::kDesktop},
        {{"p"}, "desktop", true, PlayerPlatform::kDesktop},
        {{"p", "--platform=iphone"}, "desktop", true, PlayerPlatform::kIPhone},
        {{"p", "--platform=desktop"}, "linux", true, PlayerPlatform::kDesktop},
        {{"p"}, "Desktop", false, PlayerPlatform::kIPhone},
        {{"p"}, "linux", false, PlayerPlatform::kIPhone},
        {{"p", "--platform=linux"}, nullptr, false, PlayerPlatform::kIPhone},
        {{"p", "--platform="}, "desktop", false, PlayerPlatform::kIPhone},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.argv.back()) + " / " + (c.setting ? c.setting : "(unset)"));
        ShellOptions options;
        std::string error;
        PlayerPlatform platform = PlayerPlatform::kIPhone;
        // The platform is chosen only after a successful parse, and either step may be the one
        // that refuses; both must word the error alike.
        const bool ok = ParseShellOptions(static_cast<int>(c.argv.size()), c.argv.data(), options, error) &&
                        ChoosePlatform(options, c.setting, platform, error);
        EXPECT_EQ(c.ok, ok) << error;
        if (ok)
        {
            EXPECT_EQ(c.platform, platform);
        }
        else
        {
            EXPECT_NE(std::string::npos, error.find("takes iphone or desktop, not ")) << error;
        }
    }
}

namespace
{
// Filled by the sink below. The forked child appends to its own copy, so the parent's stays
// unchanged.
std::string s_SystemLog;
void RecordSystemLog(const char* text)
{
    s_SystemLog += text;
}

// Runs InitTrampoline in a child whose standard output is a regular file or a pipe, prints one
// console line and answers (through the exit status) whether the system log saw it.
int SystemLogSawConsoleLine(bool stdoutIsFile)
{
    // A writable array, since mkstemp replaces the X characters in place; unlink later needs the
    // resulting name.
    char path[] = "/tmp/tarne-console-XXXXXX";
    const int file = mkstemp(path);
    int pipeEnds[2] = {-1, -1};
    if (file < 0 || pipe(pipeEnds) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0)
    {
        // The redirection comes first so that InitTrampoline and the print both meet the chosen
        // standard output.
        dup2(stdoutIsFile ? file : pipeEnds[1], STDOUT_FILENO);
        SetSystemLogSink(&RecordSystemLog);
        InitTrampoline();
        ConsolePrintf("console %s\n", "line");
        // Status 1 means exactly the expected line, 0 nothing and 2 some other text. _exit leaves
        // out the stdio flush and exit handlers, so output the test runner had buffered before the
        // fork is not written twice.
        _exit(s_SystemLog == "console line\n" ? 1 : s_SystemLog.empty() ? 0 : 2);
    }
    close(pipeEnds[1]);
    int status = 0;
    waitpid(child, &status, 0);
    // The read end stays open until the child has ended; closed earlier, a write to the pipe would
    // raise SIGPIPE in the child.
    close(pipeEnds[0]);
    close(file);
    unlink(path);
    // A child killed by a signal yields -1, which matches neither expected answer.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

TEST(ProcessEntry, ConsoleReachesTheSystemLogOnlyWhenStandardOutputHasNoFileBehindIt)
{
    EXPECT_EQ(0, SystemLogSawConsoleLine(true));
    EXPECT_EQ(1, SystemLogSawConsoleLine(false));
}

TEST(ProcessEntry, ConsoleHookHandsOutsideTextToTheSystemLogVerbatim)
{
    s_SystemLog.clear();
    SetSystemLogSink(&RecordSystemLog);
    // The text is full of printf directives: used as a format string, it would read arguments that
    // were never passed, and %n would even write through one.
    NSLogBridge(3, "%s%n%x from a file name");
    EXPECT_EQ("%s%n%x from a file name", s_SystemLog);
    // Takes the recorder out again, so that later tests in this process do not log into it.
    SetSystemLogSink(nullptr);
}

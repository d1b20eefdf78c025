/*
 * Settles the choices a process makes at start: version flags, console hook, engine arguments, the
 * shell's own options, and from those the host and platform. The two version checks only read
 * flags that InitTrampoline stores, so it has to run before them. ParseShellOptions fills the
 * ShellOptions that ChooseHost and ChoosePlatform read, so it comes before both. Bad text is
 * reported through a false result and an error string, and showing that message is left to the
 * caller.
 */
#include "Classes/ProcessEntry.h"

#include "Classes/DeviceInfo.h"
#include "Classes/Host/SystemLog.h"
#include "Runtime/Utilities/CommandLine.h"
#include "Runtime/Utilities/Logging.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace Tarne
{
namespace
{
VersionFlags s_VersionFlags;

// Matches only the "option=value" form: the character right after the name has to be '='. So
// "--screenshot-frame=3" does not match "--screenshot", and the order of the tests in
// ParseShellOptions is free. An empty value still matches.
bool TakeValue(const char* argument, const char* option, std::string& value)
{
    const size_t length = strlen(option);
    if (strncmp(argument, option, length) != 0 || argument[length] != '=')
        return false;
    value = argument + length + 1;
    return true;
}

bool TakeWholeNumber(const char* option, const std::string& value, uint64_t& number, std::string& error)
{
    char* end = nullptr;
    errno = 0;
    const unsigned long long parsed = strtoull(value.c_str(), &end, 10);
    // strtoull alone accepts too much: empty text gives 0, "-1" wraps to a huge number, "12x"
    // stops at the x, and overflow shows only in errno, which is why errno is cleared first. On
    // failure number keeps its old value.
    if (value.empty() || value[0] == '-' || *end != '\0' || errno != 0)
    {
        error = std::string(option) + " takes a whole number, not " + value;
        return false;
    }
    number = parsed;
    return true;
}
} // namespace

bool IsSystemVersionAtLeast5()
{
    return s_VersionFlags.atLeast5;
}

bool IsSystemVersionAtLeast6()
{
    return s_VersionFlags.atLeast6;
}

VersionFlags ComputeVersionFlags(const std::string& systemVersion)
{
    VersionFlags flags;
    flags.atLeast5 = CompareVersionsNumeric(systemVersion, "5.0") >= 0;
    flags.atLeast6 = CompareVersionsNumeric(systemVersion, "6.0") >= 0;
    return flags;
}

void NSLogBridge(int level, const char* text)
{
    (void)level;
    WriteSystemLog(text);
}

void InitTrampoline()
{
    s_VersionFlags = ComputeVersionFlags(SystemInfo::GetSystemVersion());
    fputc('\n', stdout);
    // ftell fails on a stream that cannot seek, such as a pipe, while a regular file reports a
    // position. Output redirected to a file therefore gets no hook.
    if (ftell(stdout) < 0)
        SetConsoleHook(&NSLogBridge);
}

int PlayerParseCommandLine(int argc, const char* const* argv)
{
    SetupArgv(argc, argv);
    return 1;
}

// Stops at the first bad argument with the earlier ones already stored, so options is complete
// only when the result is true.
bool ParseShellOptions(int argc, const char* const* argv, ShellOptions& options, std::string& error)
{
    for (int i = 1; i < argc; ++i)
    {
        const char* argument = argv[i];
        if (argument == nullptr)
            continue;
        std::string value;
        if (strncmp(argument, "--", 2) != 0)
        {
            if (argument[0] == '-')
                continue; // the engine's switches
            if (!options.bundlePath.empty())
            {
                error = std::string("more than one bundle folder: ") + argument;
                return false;
            }
            options.bundlePath = argument;
            // Trailing slashes go but a lone one stays: "Game//" becomes "Game", while "/" remains
            // the root.
            while (options.bundlePath.size() > 1 && options.bundlePath.back() == '/')
                options.bundlePath.pop_back();
            continue;
        }
        if (TakeValue(argument, "--host", value))
        {
            if (value == "sdl")
                options.host = HostKind::kSdl;
            else if (value == "headless")
                options.host = HostKind::kHeadless;
            else
            {
                error = "--host takes sdl or headless, not " + value;
                return false;
            }
            // kSdl is also the default of host, so only this flag tells ChooseHost that the value
            // was asked for.
            options.hostGiven = true;
        }
        else if (TakeValue(argument, "--platform", value))
        {
            PlayerPlatform platform = PlayerPlatform::kIPhone;
            if (!ParsePlayerPlatform(value, platform))
            {
                error = "--platform takes iphone or desktop, not " + value;
                return false;
            }
            options.platform = platform;
        }
        else if (TakeValue(argument, "--frames", value))
        {
            if (!TakeWholeNumber("--frames", value, options.frames, error))
                return false;
        }
        else if (TakeValue(argument, "--device", value))
            options.deviceProfile = value;
        else if (TakeValue(argument, "--screenshot", value) && !value.empty())
            options.screenshotPath = value;
        else if (TakeValue(argument, "--screenshot-frame", value))
        {
            if (!TakeWholeNumber("--screenshot-frame", value, options.screenshotFrame, error))
                return false;
        }
        else if (TakeValue(argument, "--input", value) && !value.empty())
            options.inputPath = value;
        else if (TakeValue(argument, "--audio-capture", value) && !value.empty())
            options.audioCapturePath = value;
        else if (TakeValue(argument, "--profile", value) && !value.empty())
            options.profilePath = value;
        else if (TakeValue(argument, "--profile-clock", value))
        {
            if (value == "wall")
                options.profileClock = FrameProfileClock::kWall;
            else if (value == "thread")
                options.profileClock = FrameProfileClock::kMainThreadCpu;
            else
            {
                error = "--profile-clock takes wall or thread, not " + value;
                return false;
            }
        }
        else
        {
            // A path option with an empty value ends here too: "--input=" matches its name, fails
            // the empty check and matches no later name.
            error = std::string("unknown option ") + argument;
            return false;
        }
    }
    return true;
}

HostKind ChooseHost(const ShellOptions& options, bool batchMode, bool haveDisplay)
{
    // An explicit host wins over everything below, even in batch mode or without a display.
    if (options.hostGiven)
        return options.host;
    if (!options.inputPath.empty())
        return HostKind::kHeadless;
    return batchMode || !haveDisplay ? HostKind::kHeadless : HostKind::kSdl;
}

bool ChoosePlatform(const ShellOptions& options, const char* setting, PlayerPlatform& platform, std::string& error)
{
    platform = PlayerPlatform::kIPhone;
    // The setting is not even parsed when the option is present, so a malformed TARNE_PLATFORM
    // fails only a run without --platform.
    if (options.platform)
        platform = *options.platform;
    else if (setting != nullptr && setting[0] != '\0' && !ParsePlayerPlatform(setting, platform))
    {
        error = std::string("TARNE_PLATFORM takes iphone or desktop, not ") + setting;
        return false;
    }
    return true;
}

std::string GetExecutableFolder()
{
    std::vector<char> buffer(4096);
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0)
        return ".";
    // readlink writes no terminating null, so the returned length has to bound the string.
    std::string path(buffer.data(), static_cast<size_t>(n));
    const size_t slash = path.find_last_of('/');
    // "/opt/game/player" gives "/opt/game"; "/player" has its slash at 0 and gives "/", not an
    // empty string.
    return slash == std::string::npos ? std::string(".") : (slash == 0 ? std::string("/") : path.substr(0, slash));
}
} // namespace Tarne

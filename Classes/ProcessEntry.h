#pragma once
// The process entry's own steps: the platform checks, the console hook, the command line, and
// the options of this player build (host, platform, frame limit, bundle folder, device profile).

#include "Classes/FrameProfile.h"
#include "Classes/ScriptPlatform.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Tarne
{
// Process-wide version flags, both false until InitTrampoline: the system version is at least
// "5.0", and at least "6.0".
bool IsSystemVersionAtLeast5();
bool IsSystemVersionAtLeast6();
struct VersionFlags
{
    bool atLeast5 = false;
    bool atLeast6 = false;
};
VersionFlags ComputeVersionFlags(const std::string& systemVersion);

// Sets the version flags, writes one newline to standard output and, when standard output has
// no file behind it, installs NSLogBridge so that console output also reaches the system log.
void InitTrampoline();
// The console hook: hands the formatted text to the system log; the level is ignored.
void NSLogBridge(int level, const char* text);

// Hands argc/argv to the engine's command line (SetupArgv), which reads the "batchmode" and
// "automated" switches from them; returns 1.
int PlayerParseCommandLine(int argc, const char* const* argv);

enum class HostKind
{
    kHeadless,
    kSdl,
};

// This build's own options; they start with "--" and so never collide with the switches above.
struct ShellOptions
{
    // Without --host: headless with --input, in batch mode or without a display, else the desktop
    // window.
    bool hostGiven = false;
    HostKind host = HostKind::kSdl;
    uint64_t frames = 0;        // 0: no limit
    std::string bundlePath;     // the folder holding "Data"; empty: the executable's folder
    std::string deviceProfile;  // a machine name for the device tables; empty: the real one
    std::string screenshotPath; // a PNG of the first presented frame goes here; empty: none
    uint64_t screenshotFrame = 0; // N >= 1: the PNG shows the first frame presented from frame tick N on
    std::string inputPath;      // the input script, played on either host (InputScript.h); empty: none
    std::string audioCapturePath; // the mixed audio goes into this WAV file, not to a device; empty: played
    std::string profilePath;    // each frame's phase times go into this CSV file (FrameProfile.h); empty: none
    FrameProfileClock profileClock = FrameProfileClock::kWall; // --profile-clock=wall|thread
    std::optional<PlayerPlatform> platform; // --platform; unset: the TARNE_PLATFORM setting decides
};
// False with a message in error on a malformed option. Single-dash arguments are left alone.
bool ParseShellOptions(int argc, const char* const* argv, ShellOptions& options, std::string& error);
HostKind ChooseHost(const ShellOptions& options, bool batchMode, bool haveDisplay);
// --platform wins; else the TARNE_PLATFORM setting (null or empty: unset); else the iPhone player.
// False with a message in error on a setting that names no platform.
bool ChoosePlatform(const ShellOptions& options, const char* setting, PlayerPlatform& platform, std::string& error);
// The folder of the running executable.
std::string GetExecutableFolder();
} // namespace Tarne

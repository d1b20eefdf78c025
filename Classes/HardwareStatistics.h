#pragma once
// The one-time hardware report: when the build enables it and names a statistics server, the
// engine's graphics start posts the device's operating system, processor, graphics, memory,
// screen and application to the server's "/HWStats.cgi", signed with an MD5 digest. The
// "StatsDone" preference is set before the request goes, so there is at most one attempt per
// installation. The answer is not read. Main thread only.

#include "Classes/iPhoneWWW.h"

#include <memory>
#include <string>

namespace Tarne
{
struct HardwareStatisticsSettings
{
    bool enabled = false;          // the player settings' switch; off by default
    std::string server;            // host[:port] of the statistics server; empty sends nothing
    std::string salt = "Tarne hardware report, v1.0!"; // 28 printable characters, never sent
    std::string engineVersion = "1.0.0";
    std::string bundleIdentifier;
    int buildFlags = 0;
    // The graphics device's capabilities; empty until one is made.
    std::string gfxName, gfxVendor, gfxVersion, gfxDriver;
    float vramMB = 0.0f;
};
void SetHardwareStatisticsSettings(const HardwareStatisticsSettings& settings);
const HardwareStatisticsSettings& GetHardwareStatisticsSettings();

struct HardwareStatisticsValues
{
    std::string os, cpu, gfxName, gfxVendor, gfxVersion, gfxDriver;
    int cpuCount = 0;
    int ramMB = 0;
    float vramMB = 0.0f;
    unsigned screenWidth = 0, screenHeight = 0;
    int buildFlags = 0;
    std::string appId, uuid, engineVersion, model;
};

HardwareStatisticsValues GatherHardwareStatistics(const HardwareStatisticsSettings& settings);
// The version text without the driver text and the character before it, when the driver text
// occurs at position 2 or later.
std::string GraphicsVersionWithoutDriver(const std::string& version, const std::string& driver);
std::string EscapeFormValue(const std::string& text);
std::string HardwareStatisticsBody(const HardwareStatisticsValues& values, const std::string& salt);

// Sends the report when it is due; the request lives on in slot. transport null: the host's.
void SendHardwareStatistics(WWWReference<iPhoneWWW>& slot, WebTransport* transport = nullptr);
// The engine's graphics start calls this once; a process-wide slot keeps the request.
void StartHardwareStatistics();
} // namespace Tarne

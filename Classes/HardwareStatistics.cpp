/*
 * Collects facts about the device and the build, encodes them as a web form and posts them once to
 * the configured server. The settings are process-wide and must be set before
 * StartHardwareStatistics runs, since the send checks them at that moment.
 * GatherHardwareStatistics fills a plain value struct and HardwareStatisticsBody turns it into
 * text, so the encoding depends on nothing but its arguments.
 */
#include "Classes/HardwareStatistics.h"

#include "Classes/DeviceInfo.h"
#include "Classes/PlayerEngine.h"
#include "Runtime/Utilities/BoolPreferences.h"
#include "Runtime/Utilities/CommandLine.h"
#include "Runtime/Utilities/MD5.h"

#include <cstring>
#include <thread>

namespace Tarne
{
namespace
{
HardwareStatisticsSettings& Settings()
{
    static HardwareStatisticsSettings settings;
    return settings;
}
} // namespace

void SetHardwareStatisticsSettings(const HardwareStatisticsSettings& settings)
{
    // Replaces the whole set, so a caller that changes one field should start from a copy of the
    // current settings.
    Settings() = settings;
}

const HardwareStatisticsSettings& GetHardwareStatisticsSettings()
{
    return Settings();
}

std::string GraphicsVersionWithoutDriver(const std::string& version, const std::string& driver)
{
    if (driver.empty())
        return version;
    // With version "OpenGL ES 2.0 Drv-7" and driver "Drv-7" the match is at 14. The first 13
    // characters are kept and the space at 13 goes with the driver, leaving "OpenGL ES 2.0". A
    // match at 0 or 1 would leave nothing in front, so the version then stays whole.
    const size_t at = version.find(driver);
    if (at == std::string::npos || at < 2)
        return version;
    return version.substr(0, at - 1) + version.substr(at + driver.size());
}

// Works byte by byte, so a UTF-8 character becomes one escape per byte. "A & B" gives "A+%26+B",
// and a real plus sign is escaped so that it cannot be read as a space.
std::string EscapeFormValue(const std::string& text)
{
    static const char kHex[] = "0123456789abcdef";
    static const char kReserved[] = "@&;:<>=?\"'/\\!#%+";
    std::string escaped;
    for (const char ch : text)
    {
        const unsigned char c = static_cast<unsigned char>(ch);
        // The zero byte is caught by the range test before strchr sees it. strchr would also match
        // the list's terminator.
        if (c == ' ')
            escaped += '+';
        else if (c < 0x20 || c > 0x7E || std::strchr(kReserved, c) != nullptr)
        {
            escaped += '%';
            // The high four bits come first: '&' is 0x26 and gives "26". The cast to unsigned char
            // above keeps bytes from 0x80 up from indexing with a negative number.
            escaped += kHex[c >> 4];
            escaped += kHex[c & 15];
        }
        else
            escaped += ch;
    }
    return escaped;
}

HardwareStatisticsValues GatherHardwareStatistics(const HardwareStatisticsSettings& settings)
{
    HardwareStatisticsValues values;
    values.os = SystemInfo::GetOperatingSystem();
    values.cpu = SystemInfo::GetProcessorType();
    values.gfxName = settings.gfxName;
    values.gfxVendor = settings.gfxVendor;
    values.gfxVersion = GraphicsVersionWithoutDriver(settings.gfxVersion, settings.gfxDriver);
    values.gfxDriver = settings.gfxDriver;
    // The standard library returns 0 when it cannot tell the count, and that 0 is reported as it
    // is.
    values.cpuCount = static_cast<int>(std::thread::hardware_concurrency());
    values.ramMB = SystemInfo::GetPhysicalMemoryMB();
    values.vramMB = settings.vramMB;
    // Without a screen manager the size stays at its default of 0 by 0.
    if (ShellScreenManager* screen = GetPlayerEngine().getScreenManager())
    {
        values.screenWidth = static_cast<unsigned>(screen->GetWidth());
        values.screenHeight = static_cast<unsigned>(screen->GetHeight());
    }
    values.buildFlags = settings.buildFlags;
    values.appId = settings.bundleIdentifier;
    values.uuid = SystemInfo::GetDeviceUniqueIdentifier();
    values.engineVersion = settings.engineVersion;
    values.model = SystemInfo::GetMachineName();
    return values;
}

std::string HardwareStatisticsBody(const HardwareStatisticsValues& v, const std::string& salt)
{
    // The digest covers the salt and the raw values in this fixed order, before any escaping, so a
    // receiver has to decode the fields before computing it. The driver, application, engine
    // version, model and numbers are not part of it.
    const std::string hash = MD5Hex(salt + v.uuid + v.os + v.cpu + v.gfxName + v.gfxVendor + v.gfxVersion);
    // Has spaces around the x, which the escaping turns into plus signs: 640 by 960 is sent as
    // "640+x+960".
    const std::string screen = std::to_string(v.screenWidth) + " x " + std::to_string(v.screenHeight);
    // Every text field is escaped, the identifier, version and model too: none may break the form.
    return "os=" + EscapeFormValue(v.os) + "&cpu=" + EscapeFormValue(v.cpu) + "&gfxname=" + EscapeFormValue(v.gfxName) +
           "&gfxvendor=" + EscapeFormValue(v.gfxVendor) + "&gfxversion=" + EscapeFormValue(v.gfxVersion) +
           "&gfxdriver=" + EscapeFormValue(v.gfxDriver) + "&cpucount=" + std::to_string(v.cpuCount) +
           "&ram=" + std::to_string(v.ramMB) + "&vram=" + std::to_string(static_cast<int>(v.vramMB)) +
           "&screen=" + EscapeFormValue(screen) + "&platform=8" + "&flags=" + std::to_string(v.buildFlags) +
           "&hash=" + hash + "&appId=" + EscapeFormValue(v.appId) + "&uuid=" + EscapeFormValue(v.uuid) +
           "&tarne=" + EscapeFormValue(v.engineVersion) + "&model=" + EscapeFormValue(v.model);
}

// Returns without marking anything when a condition fails, so a run with the report disabled or
// without a server leaves the one attempt for later.
void SendHardwareStatistics(WWWReference<iPhoneWWW>& slot, WebTransport* transport)
{
    const HardwareStatisticsSettings& settings = Settings();
    if (!IsHumanControllingUs() || !settings.enabled || settings.server.empty() || GetBoolPref("StatsDone", false))
        return;
    // Marked first: a failed request is not repeated.
    SetBoolPref("StatsDone", true);
    const std::string body = HardwareStatisticsBody(GatherHardwareStatistics(settings), settings.salt);
    const std::string url = "http://" + settings.server + "/HWStats.cgi";
    const WWWHeaders headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    slot.reset(new iPhoneWWW(url.c_str(), reinterpret_cast<const uint8_t*>(body.data()), static_cast<int>(body.size()),
                             headers, false, 0, 0, transport));
}

void StartHardwareStatistics()
{
    // Static so that the request outlives this call; a local reference would let go of it before
    // the answer came.
    static WWWReference<iPhoneWWW> s_Request;
    SendHardwareStatistics(s_Request);
}
} // namespace Tarne

#include "Classes/HardwareStatistics.h"
#include "Classes/Host/CurlWebTransport.h"
#include "Runtime/Utilities/BoolPreferences.h"
#include "Runtime/Utilities/CommandLine.h"
#include "Tests/Classes/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <map>

using namespace Tarne;
using TarneTest::HttpAnswer;
using TarneTest::HttpRequest;
using TarneTest::LoopbackHttpServer;

namespace
{
std::map<std::string, std::string> s_Prefs;

const PreferenceStoreAccess kStore = {
    [](const std::string& key, const std::string& fallback) {
        const auto it = s_Prefs.find(key);
        return it == s_Prefs.end() ? fallback : it->second;
    },
    [](const std::string& key, const std::string& value) {
        s_Prefs[key] = value;
        return true;
    },
};

class HardwareStatistics : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_Prefs.clear();
        SetPreferenceStore(&kStore);
        SetArguments({"tarne"});
    }
    void TearDown() override
    {
        SetPreferenceStore(nullptr);
        SetHardwareStatisticsSettings({});
        SetArguments({"tarne"});
    }
    static void SetArguments(std::vector<const char*> argv) { SetupArgv(static_cast<int>(argv.size()), argv.data()); }
};

void Drain(CurlWebTransport& transport)
{
    for (int turns = 0; transport.ActiveCount() > 0 && turns < 100000; ++turns)
    {
        transport.Wait(1000);
        transport.Pump();
    }
}
} // namespace

TEST_F(HardwareStatistics, FormValuesEscapeReservedAndNonPrintableBytes)
{
    const struct
    {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"a b&c", "a+b%26c"},
        {"/", "%2f"},
        {"640 x 960", "640+x+960"},
        {"@&;:<>=?\"'/\\!#%+", "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b"},
        {"tab\there\x7f\xc3\xa9", "tab%09here%7f%c3%a9"},
        {"Plain-text_1.0~(x)", "Plain-text_1.0~(x)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.escaped, EscapeFormValue(c.text)) << c.text;
}

TEST_F(HardwareStatistics, DriverTextLeavesTheVersionOnlyFromPositionTwo)
{
    const struct
    {
        const char* version;
        const char* driver;
        const char* result;
    } cases[] = {
        {"OpenGL ES 2.0 IMGSGX543-73", "IMGSGX543-73", "OpenGL ES 2.0"},
        {"OpenGL ES 2.0 Mesa 22.3 build", "Mesa 22.3", "OpenGL ES 2.0 build"},
        {"XDriver 1", "XDriver", "XDriver 1"},   // position 0
        {" XDriver 1", "XDriver", " XDriver 1"}, // position 1
        {"OpenGL ES 2.0", "absent", "OpenGL ES 2.0"},
        {"OpenGL ES 2.0", "", "OpenGL ES 2.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, GraphicsVersionWithoutDriver(c.version, c.driver)) << c.version;
}

TEST_F(HardwareStatistics, BodyIsByteExactAndEscapesEveryTextField)
{
    HardwareStatisticsValues v;
    v.os = "Linux 6.1";
    v.cpu = "x86 64";
    v.gfxName = "Mesa GL";
    v.gfxVendor = "Mesa/X";
    v.gfxVersion = "OpenGL ES 2.0";
    v.gfxDriver = "llvmpipe";
    v.cpuCount = 8;
    v.ramMB = 24000;
    v.vramMB = 511.9f;
    v.screenWidth = 640;
    v.screenHeight = 960;
    v.buildFlags = 3;
    v.appId = "com.example.game";
    v.uuid = "uuid-1";
    v.engineVersion = "1.0.0&x=1";
    v.model = "PC&y";
    EXPECT_EQ("os=Linux+6.1&cpu=x86+64&gfxname=Mesa+GL&gfxvendor=Mesa%2fX&gfxversion=OpenGL+ES+2.0"
              "&gfxdriver=llvmpipe&cpucount=8&ram=24000&vram=511&screen=640+x+960&platform=8&flags=3"
              "&hash=056f82e94dc1f4d0f3e1aaf812c306f1&appId=com.example.game&uuid=uuid-1&tarne=1.0.0%26x%3d1"
              "&model=PC%26y",
              HardwareStatisticsBody(v, "Tarne hardware report, v1.0!"));
}

TEST_F(HardwareStatistics, SentOncePerInstallationOnlyWhenEnabledAndAPersonIsPlaying)
{
    LoopbackHttpServer server([](const HttpRequest&) { return HttpAnswer{}; });
    CurlWebTransport transport;
    HardwareStatisticsSettings settings;
    settings.server = "127.0.0.1:" + std::to_string(server.Port());
    WWWReference<iPhoneWWW> slot;

    SetHardwareStatisticsSettings(settings); // switched off
    SendHardwareStatistics(slot, &transport);
    EXPECT_EQ(nullptr, slot);
    EXPECT_EQ(0u, s_Prefs.count("StatsDone"));

    settings.enabled = true;
    SetHardwareStatisticsSettings(settings);
    for (const char* flag : {"-batchmode", "-automated"})
    {
        SetArguments({"tarne", flag});
        SendHardwareStatistics(slot, &transport);
        EXPECT_EQ(nullptr, slot) << flag;
    }
    SetArguments({"tarne"});

    SendHardwareStatistics(slot, &transport);
    ASSERT_NE(nullptr, slot);
    EXPECT_EQ("yes", s_Prefs["StatsDone"]);
    Drain(transport);
    const auto requests = server.Requests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("POST", requests[0].method);
    EXPECT_EQ("/HWStats.cgi", requests[0].target);
    EXPECT_EQ("application/x-www-form-urlencoded", requests[0].headers.at("content-type"));
    EXPECT_EQ(0u, requests[0].body.find("os="));

    slot.reset();
    SendHardwareStatistics(slot, &transport);
    EXPECT_EQ(nullptr, slot) << "a second launch sends nothing";
}

// Runs of the player process over the game's projects that the scenario driver cannot make for
// itself: the boot of the shipped project on both hosts, and the driver's own failure lines.

#include "TarneTestPaths.h"
#include "Classes/PngImage.h"
#include "Tests/Classes/ChildProcess.h"
#include "Tests/Classes/VirtualXServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

using namespace Tarne;
using Tarne::TestSupport::ChildProcess;
using Tarne::TestSupport::TemporaryFolder;
using Tarne::TestSupport::VirtualXServer;

namespace
{
// The clear colour of the Boot scene's main camera, in 8-bit channels, from the scene's source.
std::array<int, 3> BootCameraColour()
{
    std::ifstream file(std::string(TARNE_GAME_CONTENT_PATH) + "/Scenes/Boot.scene.json");
    const nlohmann::json scene = nlohmann::json::parse(file);
    for (const nlohmann::json& object : scene.at("objects"))
        if (object.value("tag", "") == "MainCamera")
            for (const nlohmann::json& component : object.at("components"))
                if (component.value("class", "") == "Camera")
                {
                    const nlohmann::json& colour = component.at("backGroundColor");
                    return {int(std::lround(colour.at(0).get<double>() * 255)), int(std::lround(colour.at(1).get<double>() * 255)),
                            int(std::lround(colour.at(2).get<double>() * 255))};
                }
    ADD_FAILURE() << "the Boot scene has no main camera";
    return {-1, -1, -1};
}

void ExpectEveryPixelNear(const RGBAImage& image, const std::array<int, 3>& colour, int tolerance)
{
    int off = 0;
    std::string first;
    for (int i = 0; i < image.width * image.height; ++i)
    {
        const uint8_t* pixel = &image.pixels[size_t(i) * 4];
        bool near = true;
        for (int c = 0; c < 3; ++c)
            near = near && std::abs(pixel[c] - colour[size_t(c)]) <= tolerance;
        if (!near && off++ == 0)
            first = "pixel " + std::to_string(i) + " is " + std::to_string(pixel[0]) + " " + std::to_string(pixel[1]) + " " +
                    std::to_string(pixel[2]);
    }
    EXPECT_EQ(0, off) << off << " of " << image.width * image.height << " pixels are not within " << tolerance << " of "
                      << colour[0] << " " << colour[1] << " " << colour[2] << "; " << first;
}

std::vector<std::string> FreshHome(const TemporaryFolder& folder)
{
    return {"XDG_DATA_HOME=" + folder.Path() + "/data", "XDG_CACHE_HOME=" + folder.Path() + "/cache", "TARNE_SCENARIO="};
}

void ExpectBoot(ChildProcess& player, const std::string& shot)
{
    ASSERT_TRUE(player.Started());
    EXPECT_EQ(0, player.Finish(60)) << player.Output();
    EXPECT_NE(std::string::npos, player.Output().find("Loaded level 0 (Boot)")) << player.Output();
    EXPECT_NE(std::string::npos, player.Output().find("flow: boot")) << player.Output();
    // The launch opens the data archives and loads its tables: the store's label line, then the count
    // (tables 0-38, 40-59, 73 and 74). The shot falls between the loading screen and the title card.
    const size_t label = player.Output().find("record tables: Tarne game data\n");
    ASSERT_NE(std::string::npos, label) << player.Output();
    EXPECT_NE(std::string::npos, player.Output().find("flow: record tables: 62 tables\n", label)) << player.Output();
    // The configuration from the demo tables, a text of the chosen language and a key without one.
    EXPECT_NE(std::string::npos, player.Output().find("flow: config: 26 enemies, 47 items, 7 levels\n")) << player.Output();
    EXPECT_NE(std::string::npos, player.Output().find("flow: text: level.Area1.title = Greenfold\n")) << player.Output();
    EXPECT_NE(std::string::npos, player.Output().find("flow: text: boot.no.such.text = boot.no.such.text (no text)\n")) << player.Output();
    RGBAImage image;
    std::string error;
    ASSERT_TRUE(ReadPngFile(shot, image, error)) << error << "\n" << player.Output();
    ExpectEveryPixelNear(image, BootCameraColour(), 8);
}
} // namespace

TEST(GamePlayer, BootsHeadless)
{
    TemporaryFolder folder;
    const std::string shot = folder / "boot.png";
    ChildProcess player({TARNE_PLAYER_PATH, "--host=headless", "--frames=120", "--screenshot=" + shot, TARNE_GAME_PROJECT_PATH},
                        FreshHome(folder), true);
    ExpectBoot(player, shot);
}

TEST(GamePlayer, BootsInTheDesktopWindow)
{
    if (!Tarne::TestSupport::XvfbInstalled())
        GTEST_SKIP() << "Xvfb is not installed (scripts/deps installs it)";
    VirtualXServer server;
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
    TemporaryFolder folder;
    const std::string shot = folder / "boot.png";
    std::vector<std::string> env = FreshHome(folder);
    const std::vector<std::string> window = server.WindowEnvironment();
    env.insert(env.end(), window.begin(), window.end());
    ChildProcess player({TARNE_PLAYER_PATH, "--host=sdl", "--frames=120", "--screenshot=" + shot, TARNE_GAME_PROJECT_PATH}, env,
                        true);
    ExpectBoot(player, shot);
}

// Each way a scenario fails prints its line, and never the pass line.
TEST(GamePlayer, ScenarioDriverReportsEachWayOfFailing)
{
    const struct
    {
        const char* scenario;
        const char* frames;
        const char* line;
    } cases[] = {
        {"NoSuchScenario", "10", "scenario NoSuchScenario: failed: no such scenario\n"},
        {"DriverTimesOut", "100000", "scenario DriverTimesOut: failed: timed out waiting for a condition that never holds\n"},
        {"DriverCheckFails", "10", "scenario DriverCheckFails: failed: a check that does not hold\n"},
        {"DriverThrows", "10", "scenario DriverThrows: failed: System.InvalidOperationException: thrown by the scenario\n"},
        {"DriverOutlasted", "10", "scenario DriverOutlasted: failed: the player stopped before the scenario ended"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.scenario);
        TemporaryFolder folder;
        std::vector<std::string> env = FreshHome(folder);
        env.back() = std::string("TARNE_SCENARIO=") + c.scenario;
        ChildProcess player({TARNE_PLAYER_PATH, "--host=headless", std::string("--frames=") + c.frames, TARNE_GAME_TEST_PROJECT_PATH},
                            env, true);
        ASSERT_TRUE(player.Started());
        EXPECT_EQ(0, player.Finish(60)) << player.Output();
        EXPECT_NE(std::string::npos, player.Output().find(c.line)) << player.Output();
        EXPECT_EQ(std::string::npos, player.Output().find(std::string("scenario ") + c.scenario + ": passed")) << player.Output();
    }
}

// The desktop player is chosen by --platform or the TARNE_PLATFORM setting, the option first; the
// scripts see it through Application.platform. Without either the player stays the iPhone player,
// and a value naming no platform ends the run before it starts.
TEST(GamePlayer, PlatformSwitchTellsTheScriptsTheDesktopPlayer)
{
    const struct
    {
        const char* option;
        const char* setting;
        int status;
        const char* line;
    } cases[] = {
        {"--platform=desktop", "", 0, "scenario DesktopPlatform: passed"},
        {nullptr, "desktop", 0, "scenario DesktopPlatform: passed"},
        {"--platform=iphone", "desktop", 0, "scenario DesktopPlatform: failed: the desktop player, not IPhonePlayer"},
        {nullptr, "", 0, "scenario DesktopPlatform: failed: the desktop player, not IPhonePlayer"},
        {"--platform=linux", "", 2, "tarne-player: --platform takes iphone or desktop, not linux"},
        {nullptr, "linux", 2, "tarne-player: TARNE_PLATFORM takes iphone or desktop, not linux"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.option ? c.option : "(no option)") + " / TARNE_PLATFORM=" + c.setting);
        TemporaryFolder folder;
        std::vector<std::string> env = FreshHome(folder);
        env.back() = "TARNE_SCENARIO=DesktopPlatform";
        env.push_back(std::string("TARNE_PLATFORM=") + c.setting);
        std::vector<std::string> argv = {TARNE_PLAYER_PATH, "--host=headless", "--frames=120"};
        if (c.option)
            argv.push_back(c.option);
        argv.push_back(TARNE_GAME_TEST_PROJECT_PATH);
        ChildProcess player(argv, env, true);
        ASSERT_TRUE(player.Started());
        EXPECT_EQ(c.status, player.Finish(60)) << player.Output();
        EXPECT_NE(std::string::npos, player.Output().find(c.line)) << player.Output();
        if (c.status != 0)
        {
            EXPECT_EQ(std::string::npos, player.Output().find("scenario DesktopPlatform")) << player.Output();
        }
    }
}

// --profile: a row per frame, each phase within the frame's total, the scripts and the rendering
// seen working.
TEST(GamePlayer, ProfileWritesEveryFramesPhases)
{
    TemporaryFolder folder;
    const std::string profile = folder / "profile.csv";
    ChildProcess player({TARNE_PLAYER_PATH, "--host=headless", "--frames=90", "--profile=" + profile, TARNE_GAME_PROJECT_PATH},
                        FreshHome(folder), true);
    ASSERT_TRUE(player.Started());
    ASSERT_EQ(0, player.Finish(60)) << player.Output();
    std::ifstream file(profile);
    std::string line;
    ASSERT_TRUE(std::getline(file, line));
    EXPECT_EQ("frame,scripts,physics,navigation,animation,particles,audio,rendering,gui,total", line);
    int rows = 0, scripted = 0, rendered = 0;
    while (std::getline(file, line))
    {
        ++rows;
        std::vector<double> values;
        std::stringstream fields(line);
        for (std::string field; std::getline(fields, field, ',');)
            values.push_back(std::stod(field));
        ASSERT_EQ(10u, values.size()) << line;
        EXPECT_EQ(rows, int(values[0])) << line;
        double phases = 0;
        for (size_t i = 1; i < 9; ++i)
        {
            EXPECT_GE(values[i], 0.0) << line;
            phases += values[i];
        }
        EXPECT_LE(phases, values[9] + 0.001) << line;
        scripted += values[1] > 0;
        rendered += values[7] > 0;
    }
    // The host's first frames load the first level before the engine's loop runs.
    EXPECT_GE(rows, 45);
    EXPECT_LE(rows, 90);
    EXPECT_EQ(rows, scripted);
    EXPECT_EQ(rows, rendered);
}

// TARNE_MONO_PROFILE: the coverage of the project's own assemblies, in a file of the process's own;
// a path the profiler's options cannot carry is refused with a line and the run goes on; a file
// already there is never overwritten.
TEST(GamePlayer, CoverageProfileOfTheProjectsAssemblies)
{
    TemporaryFolder folder;
    std::vector<std::string> env = FreshHome(folder);
    env.back() = "TARNE_SCENARIO=Boot";
    env.push_back("TARNE_MONO_PROFILE=" + folder.Path() + "/cov-%p.xml");
    ChildProcess player({TARNE_PLAYER_PATH, "--host=headless", "--frames=30", TARNE_GAME_TEST_PROJECT_PATH}, env, true);
    ASSERT_TRUE(player.Started());
    ASSERT_EQ(0, player.Finish(60)) << player.Output();
    const std::string path = folder.Path() + "/cov-" + std::to_string(player.Pid()) + ".xml";
    std::ifstream file(path);
    ASSERT_TRUE(file) << path << "\n" << player.Output();
    std::stringstream text;
    text << file.rdbuf();
    const std::string profile = text.str();
    const size_t driver = profile.find("<method assembly=\"TarneGameDebug\" class=\"TarneGame.ScenarioDriver\" name=\"Awake ()\"");
    ASSERT_NE(std::string::npos, driver);
    const size_t counter = profile.find("counter=\"", driver);
    ASSERT_NE(std::string::npos, counter);
    EXPECT_NE('0', profile[counter + 9]) << profile.substr(driver, 300);
    EXPECT_EQ(std::string::npos, profile.find("<method assembly=\"mscorlib\""));

    TemporaryFolder other;
    env = FreshHome(other);
    env.back() = "TARNE_SCENARIO=Boot";
    env.push_back("TARNE_MONO_PROFILE=" + other.Path() + "/a,b.xml");
    ChildProcess refused({TARNE_PLAYER_PATH, "--host=headless", "--frames=30", TARNE_GAME_TEST_PROJECT_PATH}, env, true);
    ASSERT_TRUE(refused.Started());
    EXPECT_EQ(0, refused.Finish(60)) << refused.Output();
    EXPECT_NE(std::string::npos, refused.Output().find("the coverage profile's path may not hold a comma")) << refused.Output();
    EXPECT_NE(std::string::npos, refused.Output().find("scenario Boot: passed")) << refused.Output();

    // A name an ended process left (its id came round again) is kept; this run writes beside it.
    TemporaryFolder taken;
    env = FreshHome(taken);
    env.back() = "TARNE_SCENARIO=Boot";
    env.push_back("TARNE_MONO_PROFILE=" + taken.Path() + "/cov.xml");
    std::ofstream(taken.Path() + "/cov.xml") << "earlier";
    ChildProcess again({TARNE_PLAYER_PATH, "--host=headless", "--frames=30", TARNE_GAME_TEST_PROJECT_PATH}, env, true);
    ASSERT_TRUE(again.Started());
    ASSERT_EQ(0, again.Finish(60)) << again.Output();
    std::stringstream earlier;
    earlier << std::ifstream(taken.Path() + "/cov.xml").rdbuf();
    EXPECT_EQ("earlier", earlier.str());
    std::stringstream written;
    written << std::ifstream(taken.Path() + "/cov-1.xml").rdbuf();
    EXPECT_NE(std::string::npos, written.str().find("class=\"TarneGame.ScenarioDriver\"")) << again.Output();
}

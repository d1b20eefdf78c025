#include "TarneTestPaths.h"
#include "Tests/Support/SampleBundle.h"
#include "Classes/AppController.h"
#include "Classes/DisplayManager.h"
#include "Classes/Host/HeadlessHost.h"
#include "Classes/InProcessPlayerEngine.h"
#include "Classes/PlayerEngine.h"
#include "Classes/PlayerInterface.h"
#include "Tests/Classes/ChildProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

using namespace Tarne;
using Tarne::TestSupport::ChildProcess;
using Tarne::TestSupport::PlayerEnvironment;
using Tarne::TestSupport::TemporaryFolder;

namespace
{
// A bundle folder: Data/ and, when asked, the sample project's data.
std::string MakeBundle(const TemporaryFolder& folder, bool withMainData)
{
    const std::string bundle = folder.Path() + "/Bundle";
    mkdir(bundle.c_str(), 0700);
    mkdir((bundle + "/Data").c_str(), 0700);
    if (withMainData)
    {
        EXPECT_TRUE(Tarne::TestSupport::CopySampleData(TARNE_SAMPLE_PROJECT_PATH, bundle));
    }
    return bundle;
}

} // namespace

TEST(PlayerStartup, BundleWithoutMainDataPrintsEngineLineThenFailureAndExits1)
{
    TemporaryFolder folder;
    ChildProcess player({TARNE_PLAYER_PATH, "--host=headless", MakeBundle(folder, false)}, PlayerEnvironment(folder));
    ASSERT_TRUE(player.Started());
    EXPECT_EQ(1, player.Finish());
    EXPECT_NE(std::string::npos, player.Output().find("No mainData file was found, quitting player!\n   engine "
                                                      "intialization failed: " +
                                                      folder.Path() + "/Bundle/Data/mainData\n"))
        << player.Output();
    EXPECT_EQ(std::string::npos, player.Output().find("applicationWillTerminate")) << "the failure exits at once";
}

namespace
{
// One damaged file of a bundle copied from a sample project, and what the start-up must say.
struct DamagedFile
{
    const char* what;
    const char* file; // below the bundle's Data folder
    void (*damage)(const std::string& path);
};

void RemoveFile(const std::string& path)
{
    std::filesystem::remove_all(path);
}
void EmptyFile(const std::string& path)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc);
}
void TruncateFile(const std::string& path)
{
    ASSERT_EQ(0, truncate(path.c_str(), 100)) << path;
}
void ScrambleFile(const std::string& path)
{
    std::minstd_rand random(7);
    std::string bytes(4096, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
void RemoveManagedFolder(const std::string& engineAssembly)
{
    std::filesystem::remove_all(std::filesystem::path(engineAssembly).parent_path());
}
void ReplaceWithFolder(const std::string& path)
{
    std::filesystem::remove_all(path);
    std::filesystem::create_directory(path);
}

// Runs the player on a copy of the sample project with the file damaged: the start-up ends with
// status 1 and a failure line that names the file, after at most the one error about it and no
// follow-on errors; no level is run on what is left.
void ExpectStartupFailure(const std::string& sampleProject, const DamagedFile& c, const std::vector<std::string>& env)
{
    TemporaryFolder folder;
    const std::string bundle = folder.Path() + "/Bundle";
    std::filesystem::copy(sampleProject, bundle, std::filesystem::copy_options::recursive);
    const std::string path = bundle + "/Data/" + c.file;
    c.damage(path);

    std::vector<std::string> environment = PlayerEnvironment(folder);
    environment.insert(environment.end(), env.begin(), env.end());
    ChildProcess player({TARNE_PLAYER_PATH, "--host=headless", "--frames=3", bundle}, environment);
    ASSERT_TRUE(player.Started());
    EXPECT_EQ(1, player.Finish()) << c.what << "\n" << player.Output();
    const std::string& output = player.Output();
    EXPECT_NE(std::string::npos, output.find("   engine intialization failed: " + path + "\n")) << c.what << "\n"
                                                                                              << output;
    // Every logged error ends in a "(Filename:" line; the runtime's notes on the engine classes the
    // managed API does not define yet are expected and not about the file.
    const auto count = [&output](const std::string& text) {
        size_t n = 0;
        for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1))
            ++n;
        return n;
    };
    EXPECT_LE(count("(Filename:") - count("Unable to find "), 1u) << c.what << "\n" << output;
    EXPECT_EQ(std::string::npos, output.find("(Filename:  Line:")) << "every report names its file: " << c.what;
    EXPECT_EQ(std::string::npos, output.find("Loaded level")) << c.what << "\n" << output;
    EXPECT_EQ(std::string::npos, output.find("applicationWillTerminate")) << c.what;
}
} // namespace

TEST(PlayerStartup, DamagedLevelDataEndsTheStartUpNamingTheFile)
{
    const DamagedFile cases[] = {
        {"empty mainData", "mainData", &EmptyFile},
        {"missing shared assets", "sharedassets0.assets", &RemoveFile},
        {"truncated shared assets", "sharedassets0.assets", &TruncateFile},
    };
    for (const DamagedFile& c : cases)
        ExpectStartupFailure(TARNE_SAMPLE_PROJECT_PATH, c, {});
}

// The player's console line of an engine error says which source file reported it, relative to
// the repository. That report gives its own source line, so only the file is pinned.
TEST(PlayerStartup, ReportOfAMissingSharedAssetsFileNamesItsSourceFile)
{
    TemporaryFolder folder;
    const std::string bundle = MakeBundle(folder, true);
    std::filesystem::remove(bundle + "/Data/sharedassets0.assets");
    ChildProcess player({TARNE_PLAYER_PATH, "--host=headless", "--frames=3", bundle}, PlayerEnvironment(folder));
    ASSERT_TRUE(player.Started());
    EXPECT_EQ(1, player.Finish());
    EXPECT_NE(std::string::npos,
              player.Output().find("'sharedassets0.assets' could not be opened.\n \n"
                                   "(Filename: Runtime/Misc/PreloadManager.cpp Line: "))
        << player.Output();
}

TEST(PlayerStartup, BrokenScriptAssemblyEndsTheStartUpNamingTheFile)
{
    const DamagedFile cases[] = {
        {"missing engine assembly", "Managed/TarneEngine.dll", &RemoveFile},
        {"no assembly folder", "Managed/TarneEngine.dll", &RemoveManagedFolder},
        {"truncated engine assembly", "Managed/TarneEngine.dll", &TruncateFile},
        {"random engine assembly", "Managed/TarneEngine.dll", &ScrambleFile},
        {"engine assembly is a folder", "Managed/TarneEngine.dll", &ReplaceWithFolder},
        {"missing game assembly", "Managed/SampleScripts.dll", &RemoveFile},
        {"truncated game assembly", "Managed/SampleScripts.dll", &TruncateFile},
    };
    // The script runtime leaves its own allocations to the end of the process, which the leak
    // checker of a sanitizer build would report; and a thread of the runtime that enters a wait
    // has its stack copied raw by the runtime, which the checked memcpy takes for an underflow.
    for (const DamagedFile& c : cases)
        ExpectStartupFailure(TARNE_SCRIPT_SAMPLE_PROJECT_PATH, c,
                             {"ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:intercept_tls_get_addr=0:replace_intrin=0"});
}

TEST(PlayerStartup, ValidBundleRunsFramesHeadlessAndShutsDownOnTheFrameLimit)
{
    TemporaryFolder folder;
    // -batchmode picks the headless host when no --host is given.
    ChildProcess player({TARNE_PLAYER_PATH, "-batchmode", "--frames=3", MakeBundle(folder, true)},
                        PlayerEnvironment(folder));
    ASSERT_TRUE(player.Started());
    EXPECT_EQ(0, player.Finish());
    const std::string& output = player.Output();
    EXPECT_EQ(0u, output.find("\n-> applicationDidFinishLaunching()\n-> applicationDidBecomeActive()\n")) << output;
    EXPECT_NE(std::string::npos, output.find("Initialize engine version: 1.6.0\n")) << output;
    EXPECT_NE(std::string::npos,
              output.find("Loaded level 0 (): 6 game objects: Shared Marker, Main Camera, Hero, Occlusion Area, "
                          "Overview Camera, Fountain\n"))
        << output;
    const std::string last = "-> applicationWillTerminate()\n";
    EXPECT_TRUE(output.size() >= last.size() && output.compare(output.size() - last.size(), last.size(), last) == 0)
        << output;
}

TEST(PlayerStartup, MalformedShellOptionIsRefusedBeforeAnythingRuns)
{
    ChildProcess player({TARNE_PLAYER_PATH, "--frames=many"});
    ASSERT_TRUE(player.Started());
    EXPECT_EQ(2, player.Finish());
    EXPECT_EQ(std::string::npos, player.Output().find("applicationDidFinishLaunching"));
}

namespace
{
// An engine double that records the start-up steps and fails at a chosen one.
struct StartupRecorder
{
    static inline std::vector<std::string> steps;
    static inline std::string failAt;
    static bool Step(const char* name)
    {
        steps.emplace_back(name);
        return failAt != name;
    }
};

PlayerEngine RecordingEngine()
{
    PlayerEngine engine;
    engine.startScriptRuntime = [](const std::vector<std::string>& folders, const std::string& config) {
        EXPECT_EQ(std::vector<std::string>{"/app/Data/Managed"}, folders);
        EXPECT_EQ("/app/Data/Managed", config);
        return StartupRecorder::Step("runtime");
    };
    engine.initEngineNoGraphics = [](const std::string& data, const std::string& app) {
        EXPECT_EQ("/app/Data", data);
        EXPECT_EQ("/app", app);
        return StartupRecorder::Step("engine");
    };
    engine.initializeGfxDevice = []() { return StartupRecorder::Step("device"); };
    engine.initEngineGraphics = []() { return StartupRecorder::Step("graphics"); };
    return engine;
}
} // namespace

TEST(PlayerStartup, EachFailingStepGivesItsLineAndStopsTheLaterSteps)
{
    const struct
    {
        const char* failAt;
        const char* line;
        size_t stepsRun;
    } cases[] = {
        {"runtime", "   mono intialization failed\n", 1},
        {"engine", "   engine intialization failed\n", 2},
        {"device", "   gfx device intialization failed\n", 3},
        {"graphics", "   gfx intialization failed\n", 4},
        {"", "", 4},
    };
    HeadlessHost host; // the graphics device needs the main screen's surface
    for (const auto& c : cases)
    {
        StartupRecorder::steps.clear();
        StartupRecorder::failAt = c.failAt;
        SetPlayerEngine(RecordingEngine());
        EXPECT_EQ(c.line, PlayerStartApplication("/app")) << c.failAt;
        EXPECT_EQ(c.stepsRun, StartupRecorder::steps.size()) << c.failAt;
    }
    DisplayManager::Destroy();
    SetPlayerEngine(InProcessPlayerEngine());
}

TEST(PlayerStartup, OrientationSettingsMapToTheScreenManagersValues)
{
    EXPECT_EQ(1 | 2 | 4 | 8, AllowedOrientationBits(true, true, true, true));
    EXPECT_EQ(8, AllowedOrientationBits(false, false, true, false));
    EXPECT_EQ(4, AllowedOrientationBits(false, false, false, true));
    EXPECT_EQ(2, AllowedOrientationBits(false, true, false, false));
    const int expected[] = {1, 2, 4, 3, 5};
    for (int value = 0; value < 5; ++value)
        EXPECT_EQ(expected[value], RequestedOrientationFromDefault(value)) << value;
    EXPECT_EQ(0, RequestedOrientationFromDefault(5));
    EXPECT_EQ(0, RequestedOrientationFromDefault(-1));
}

TEST(PlayerStartup, StartHandsTheOrientationSettingsToTheScreenManager)
{
    TemporaryFolder folder;
    const std::string bundle = MakeBundle(folder, true);
    PlayerShellSettings settings;
    settings.allowedAutorotateToPortrait = false;
    settings.allowedAutorotateToPortraitUpsideDown = false;
    settings.allowedAutorotateToLandscapeRight = true;
    settings.allowedAutorotateToLandscapeLeft = false;
    settings.defaultScreenOrientation = 3;
    static PlayerShellSettings s_Settings;
    s_Settings = settings;
    PlayerEngine engine;
    engine.getSettings = []() -> const PlayerShellSettings& { return s_Settings; };
    SetPlayerEngine(engine);
    HeadlessHost host;

    int w = -1, h = -1;
    PlayerGetScreenSize(&w, &h);
    EXPECT_EQ(0, w) << "no screen manager before the engine starts";
    EXPECT_EQ(0, h);

    ASSERT_EQ("", PlayerStartApplication(bundle));
    EXPECT_FALSE(PlayerIsOrientationAllowed(1));
    EXPECT_FALSE(PlayerIsOrientationAllowed(2));
    EXPECT_TRUE(PlayerIsOrientationAllowed(8));
    EXPECT_FALSE(PlayerIsOrientationAllowed(4));
    EXPECT_EQ(3, PlayerGetRequestedOrientation()) << "landscape left";
    DisplayManager::Destroy();
    SetPlayerEngine(InProcessPlayerEngine());
}

TEST(PlayerStartup, HeadlessRunReachesTheRunLoopAndRunsFramesOnlyWhileActive)
{
    TemporaryFolder folder;
    const std::string bundle = MakeBundle(folder, true);
    HeadlessHostOptions options;
    // Target rate -1 at start-up gives 30 frames per second: one frame every 2 refreshes.
    options.script.push_back({20, HostLifecycleEvent::kResignActive, std::nullopt});
    options.script.push_back({40, HostLifecycleEvent::kBecomeActive, std::nullopt});
    HeadlessHost host(options);
    host.SetFrameLimit(30);
    AppController controller(host, bundle);
    const uint64_t before = GetInProcessEngineFrameCount();
    EXPECT_EQ(0, host.Run(controller));
    EXPECT_EQ(2, host.GetFrameInterval());
    EXPECT_EQ(30u, host.GetFramesTicked());
    EXPECT_TRUE(IsPlayerLoaded());
    // Two frames from prepareRunLoop, then one a tick except the ten ticks while inactive; and
    // one extra frame of the recreation that turns the surface, made portrait, to the
    // landscape screen.
    EXPECT_EQ(2u + 30u - 10u + 1u, GetInProcessEngineFrameCount() - before);
}

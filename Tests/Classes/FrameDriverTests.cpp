// The frame driver on the headless host and Mesa: display-link intervals, the first surface's
// rendering size, the lower-resolution present, recreation on resize, the inactive state, the
// quit path and the display list.

#include "Classes/AppController.h"
#include "Classes/DisplayManager.h"
#include "Classes/FrameDriver.h"
#include "Classes/Host/HeadlessHost.h"
#include "Classes/InProcessPlayerEngine.h"
#include "Classes/InProcessShellGraphics.h"
#include "Classes/PlayerEngine.h"
#include "Classes/PlayerInterface.h"
#include "Classes/ScreenManagerIPhone.h"
#include "Classes/ShellGraphics.h"
#include "Tests/Support/TemporaryFolder.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sys/stat.h>

using namespace Tarne;
using Tarne::TestSupport::TemporaryFolder;

// Mesa keeps driver state until the process ends; the leak checker is for our code.
extern "C" const char* __lsan_default_suppressions()
{
    // LeakSanitizer's runtime finds this function by its exact name, hence the C linkage. Each
    // "leak:" line hides the leaks whose call stack matches the text after it.
    return "leak:libEGL_mesa\nleak:libgallium\nleak:swrast_dri\nleak:libLLVM\nleak:libglapi\nleak:libGLX_mesa\n"
           "leak:libEGL.so\nleak:libdrm\n";
}

namespace
{
// Lays out the smallest bundle these tests start from: an empty Data/mainData. mkdir makes one
// level at a time, so Bundle has to exist before Data, and both before the file is opened.
std::string MakeBundle(const TemporaryFolder& folder)
{
    const std::string bundle = folder.Path() + "/Bundle";
    mkdir(bundle.c_str(), 0700);
    mkdir((bundle + "/Data").c_str(), 0700);
    std::ofstream(bundle + "/Data/mainData") << "";
    return bundle;
}

// What the replaced engine functions answer and record. The members are static because the lambdas
// that use them capture nothing. They outlive a test, so SetUp puts back the settings and
// DoubleEngine the frame count.
struct EngineDouble
{
    static inline PlayerShellSettings settings;
    static inline int targetFrameRate = -1;
    static inline int laterFrameRate = 0; // set by the script on the first frame when non-zero
    static inline bool quit = false;
    static inline int frames = 0;
    static inline int pause = 0;
};

// Starts from the in-process engine and replaces only the functions a test steers or watches, so
// frames are still really drawn. Cleanup does nothing here. Each call also sets the frame count
// back to zero.
PlayerEngine DoubleEngine()
{
    EngineDouble::frames = 0;
    PlayerEngine engine = InProcessPlayerEngine();
    engine.getSettings = []() -> const PlayerShellSettings& { return EngineDouble::settings; };
    engine.getTargetFrameRate = []() { return EngineDouble::targetFrameRate; };
    engine.isQuitRequested = []() { return EngineDouble::quit; };
    engine.setPlayerPause = [](int state) { EngineDouble::pause = state; };
    engine.getPlayerPause = []() { return EngineDouble::pause; };
    engine.cleanup = [](bool, bool) {};
    engine.playerLoop = []() {
        static const PlayerEngine inProcess = InProcessPlayerEngine();
        // The count is raised before the test, so the first frame sees 1. The rate changes inside
        // that frame, as it would from a script, and before the real loop runs.
        if (++EngineDouble::frames == 1 && EngineDouble::laterFrameRate != 0)
            SetDisplayLinkFrameRate(static_cast<float>(EngineDouble::laterFrameRate));
        inProcess.playerLoop();
    };
    return engine;
}

// Installs the engine double and a fresh bundle for each test. The engine, the shell graphics and
// the display list receiver are global, so TearDown has to put them back or the next test would
// run with them.
class FrameDriver : public testing::Test
{
protected:
    void SetUp() override
    {
        EngineDouble::settings = PlayerShellSettings();
        EngineDouble::targetFrameRate = -1;
        EngineDouble::laterFrameRate = 0;
        EngineDouble::quit = false;
        EngineDouble::pause = 0;
        SetPlayerEngine(DoubleEngine());
        m_Bundle = MakeBundle(m_Folder);
    }
    void TearDown() override
    {
        // The test body has returned by now, so its controller and host are already destroyed when
        // the functions they used are replaced.
        SetDisplayListReceiver(nullptr);
        SetShellGraphics(ShellGraphics());
        SetPlayerEngine(InProcessPlayerEngine());
    }
    const std::string& Bundle() const { return m_Bundle; }

private:
    TemporaryFolder m_Folder;
    std::string m_Bundle;
};

// One screen at scale 1. The last field is the screen's id, and 0 is the id the display list test
// expects for the main screen.
HeadlessHostOptions PortraitScreen(int width = 480, int height = 640)
{
    HeadlessHostOptions options;
    options.screens = {HostScreen{width, height, 1.0f, 0}};
    return options;
}

// The centre pixel of the main display's system framebuffer.
std::array<int, 4> SystemCentre()
{
    TarneRenderingSurface* surface = GetMainDisplaySurface();
    // No colour byte can be -1, so a missing surface or context fails the comparison instead of
    // passing for black.
    std::array<int, 4> rgba{-1, -1, -1, -1};
    if (surface == nullptr || surface->context == nullptr)
        return rgba;
    ScopedContext scope(surface->context);
    // Reads the system framebuffer, which is what the window shows, and not the smaller target the
    // engine may draw into.
    surface->context->Framebuffers().bindFramebuffer(GL_FRAMEBUFFER, surface->systemFB);
    unsigned char pixel[4] = {};
    glReadPixels(static_cast<GLint>(surface->systemW / 2), static_cast<GLint>(surface->systemH / 2), 1, 1, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixel);
    for (int i = 0; i < 4; ++i)
        rgba[static_cast<size_t>(i)] = pixel[i];
    return rgba;
}
} // namespace

// The interval is 60 divided by the rate, rounded down: 45 gives 1, 25 gives 2 and 20 gives 3. The
// same odd rate can differ by moment: -1 counts as 30 at start-up, giving interval 2, but as 60
// when a script sets it later, giving 1.
TEST_F(FrameDriver, DisplayLinkTicksGiveTheFrameCountsOfEachTargetRate)
{
    const struct
    {
        int rate;
        int startupInterval; // 0 and below count as 30, above 60 as 60
        int laterInterval;   // below 1 counts as 60
    } cases[] = {{60, 1, 1}, {45, 1, 1}, {30, 2, 2}, {25, 2, 2}, {20, 3, 3}, {-1, 2, 1}, {0, 2, 1}, {100, 1, 1}};
    constexpr uint64_t kTicks = 12;
    for (const auto& c : cases)
    {
        // Each rate is tried both ways, since start-up and SetDisplayLinkFrameRate treat values
        // below 1 differently.
        for (bool later : {false, true})
        {
            // Later: the game starts at 60 and a script sets the rate on its first frame.
            EngineDouble::targetFrameRate = later ? 60 : c.rate;
            EngineDouble::laterFrameRate = later ? c.rate : 0;
            EngineDouble::frames = 0;
            EngineDouble::pause = 0;
            HeadlessHost host(PortraitScreen());
            host.SetFrameLimit(kTicks);
            {
                // The controller is destroyed at the end of this block, while the host stays to be
                // asked for its interval and refresh count.
                AppController controller(host, Bundle());
                EXPECT_EQ(0, host.Run(controller));
            }
            const int interval = later ? c.laterInterval : c.startupInterval;
            EXPECT_EQ(interval, host.GetFrameInterval()) << c.rate << (later ? " later" : " at start-up");
            // Two frames from the run loop's start, then one a tick, every interval refreshes.
            EXPECT_EQ(static_cast<int>(kTicks) + 2, EngineDouble::frames) << c.rate;
            // The frame limit counts ticks, not refreshes: at rate 20 the 12 ticks take 36
            // refreshes.
            EXPECT_EQ(kTicks * static_cast<uint64_t>(interval), host.GetRefreshCount()) << c.rate;
        }
    }
}

// Settings 3 and 4 scale the screen by a factor that depends on the generation. Setting 3 takes
// 640 to 384 (0.6) on generation 8 and to 480 (0.75) on generation 2. Settings 5, 6 and 7 give a
// fixed portrait size even for a landscape screen, as 1024 x 768 becoming 320 x 480 shows.
// Settings 0 and 1 keep the screen's own size, odd numbers included.
TEST_F(FrameDriver, RenderingSizeTableFollowsTargetResolutionAndDeviceGeneration)
{
    const struct
    {
        int targetResolution, generation;
        float w, h;
        int expectW, expectH;
    } cases[] = {
        {3, 7, 1024, 768, 512, 384}, {3, 8, 640, 960, 384, 576}, {3, 2, 640, 960, 480, 720},
        {4, 8, 640, 960, 512, 768},  {4, 7, 768, 1024, 576, 768}, {4, 2, 640, 960, 640, 960},
        {5, 7, 1024, 768, 320, 480}, {6, 8, 960, 640, 640, 960},  {7, 2, 320, 480, 768, 1024},
        {0, 8, 640, 960, 640, 960},  {1, 8, 641, 961, 641, 961},
    };
    for (const auto& c : cases)
    {
        const RenderingSize size = ChooseRenderingSize(c.targetResolution, c.generation, c.w, c.h);
        EXPECT_EQ(c.expectW, size.width) << c.targetResolution << " gen " << c.generation;
        EXPECT_EQ(c.expectH, size.height) << c.targetResolution << " gen " << c.generation;
    }
}

TEST_F(FrameDriver, LowerRenderingResolutionIsBlittedOverTheWholeDrawable)
{
    EngineDouble::settings.targetResolution = 3; // scale 0.75 on this desktop device
    HeadlessHost host(PortraitScreen(480, 640));
    host.SetFrameLimit(3);
    // The controller stays in scope to the end of the test, so the surface can still be inspected
    // after the run.
    AppController controller(host, Bundle());
    EXPECT_EQ(0, host.Run(controller));

    const TarneRenderingSurface* surface = GetMainDisplaySurface();
    ASSERT_NE(nullptr, surface);
    ASSERT_NE(nullptr, surface->context) << "Mesa gave no OpenGL ES context";
    EXPECT_EQ(480u, surface->systemW);
    EXPECT_EQ(640u, surface->systemH);
    // 480 x 0.75 is 360 and 640 x 0.75 is 480. The system size above stays that of the screen.
    EXPECT_EQ(360u, surface->targetW);
    EXPECT_EQ(480u, surface->targetH);
    EXPECT_NE(0u, surface->targetFB);
    const LowerResBlitTexture& blit = GetLowerResBlitTexture();
    // The blit samples the texture the engine drew into, so its texel size follows the 360 x 480
    // target and not the drawable.
    EXPECT_EQ(surface->targetColorRT, blit.textureName);
    EXPECT_FLOAT_EQ(1.0f / 360.0f, blit.texelSizeX);
    EXPECT_FLOAT_EQ(1.0f / 480.0f, blit.texelSizeY);
    EXPECT_EQ(13, blit.hideFlags);
    // The engine cleared the target; the present drew it over the drawable.
    const std::array<int, 4> expected{64, 128, 191, 255};
    // The centre is read from the drawable, so this colour can only have got there through the
    // present. The bytes are 0.25, 0.5, 0.75 and 1 times 255, rounded.
    EXPECT_EQ(expected, SystemCentre());
}

namespace
{
// Lives outside the test so that the counting lambda can reach it without a capture.
int s_ColorSurfacesMade = 0;
}

TEST_F(FrameDriver, ResizingTheMainScreenRecreatesTheSurfaceExactlyOnce)
{
    ShellGraphics counting;
    // Counts the call and passes it on unchanged, so the surfaces are real and the run behaves as
    // it would uncounted.
    counting.createColorSurface = [](GLESAPI api, RenderSurfaceHandle handle, unsigned texture, unsigned rb, int w,
                                     int h, ShellColorFormat format) {
        ++s_ColorSurfacesMade;
        return InProcessShellGraphics().createColorSurface(api, handle, texture, rb, w, h, format);
    };
    SetShellGraphics(counting);

    HeadlessHostOptions options = PortraitScreen(480, 640);
    // A script entry starts with a refresh number. The default rate of -1 gives two refreshes a
    // tick, so refresh 5 falls well inside the 12 refreshes of the 6 ticks below. The list is the
    // full set of screens, here the same one narrowed to 400.
    options.script.push_back({5, std::nullopt, std::nullopt, std::vector<HostScreen>{{400, 640, 1.0f, 0}}});
    HeadlessHost host(options);
    host.SetFrameLimit(6);
    s_ColorSurfacesMade = 0;
    AppController controller(host, Bundle());
    EXPECT_EQ(0, host.Run(controller));
    EXPECT_EQ(1 + 1, s_ColorSurfacesMade) << "the first surface, then one recreation";
    EXPECT_EQ(2 + 6 + 1, EngineDouble::frames) << "plus the recreation's extra frame";
    EXPECT_EQ(400u, GetMainDisplaySurface()->systemW);
    // The flag has to be cleared by the recreation, or the surface would be made again on later
    // frames.
    EXPECT_FALSE(GetFrameDriverState().viewResized);
}

TEST_F(FrameDriver, InactiveApplicationRunsAndPresentsNoFrames)
{
    HeadlessHostOptions options = PortraitScreen();
    // Refresh 4 is the end of the second tick at two refreshes a tick, which is where the two
    // frames expected below come from.
    options.script.push_back({4, HostLifecycleEvent::kResignActive, std::nullopt});
    HeadlessHost host(options);
    host.SetFrameLimit(8);
    AppController controller(host, Bundle());
    EXPECT_EQ(0, host.Run(controller));
    EXPECT_TRUE(controller.IsInactive());
    EXPECT_EQ(2 + 2, EngineDouble::frames) << "two at the start, two ticks before resigning";

    // Presenting stops as well: the drawable keeps what it had.
    TarneRenderingSurface* surface = GetMainDisplaySurface();
    {
        ScopedContext scope(surface->context);
        BindDefaultFramebuffer(surface);
        // Red differs from the colour the engine clears to, so a present that still went through
        // would show at the centre.
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    PlayerPresentFrame();
    EXPECT_EQ((std::array<int, 4>{255, 0, 0, 255}), SystemCentre());
}

TEST_F(FrameDriver, QuitRequestCleansUpAndExitsWithStatusZero)
{
    // A fresh process: a forked child would inherit the driver without its threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in a child process, so the quit flag set there does not reach the other
    // tests. Status 3 tells a run that came back apart from one that quit with 0.
    EXPECT_EXIT(
        {
            EngineDouble::quit = true;
            HeadlessHost host(PortraitScreen());
            AppController controller(host, Bundle());
            host.Run(controller);
            exit(3); // not reached: the first frame quits
        },
        testing::ExitedWithCode(0), "");
}

namespace
{
// One entry for each call that rebuilds the script displays, holding the ids in the order given.
std::vector<std::vector<uint64_t>> s_Lists;
}

// The start-up makes the engine's script display call the shell's display list receiver.
TEST_F(FrameDriver, ExternalScreenComingAndGoingRebuildsTheDisplayList)
{
    s_Lists.clear();
    // The hook has to be installed before the controller runs, because start-up makes the first of
    // the expected calls.
    PlayerEngine engine = DoubleEngine();
    engine.recreateScriptDisplays = [](const std::vector<ScreenHandle>& screens) {
        std::vector<uint64_t> ids;
        // Handles are turned into ids during the call, while their screens are present, so the
        // lists can be compared after the external one has gone.
        for (ScreenHandle screen : screens)
            ids.push_back(ScreenIDForHandle(screen));
        s_Lists.push_back(ids);
    };
    SetPlayerEngine(engine);
    static ScreenHandle s_External = nullptr;
    static int s_ExternalW = -1;
    HeadlessHostOptions options = PortraitScreen();
    const HostScreen main{480, 640, 1.0f, 0};
    const HostScreen external{800, 600, 1.0f, 7};
    options.script.push_back({6, std::nullopt, std::nullopt, std::vector<HostScreen>{main, external}});
    // Leaving a screen out of the list removes it. At two refreshes a tick the 9 ticks last 18
    // refreshes, so this entry at 12 is still reached.
    options.script.push_back({12, std::nullopt, std::nullopt, std::vector<HostScreen>{main}});
    HeadlessHost host(options);
    host.SetFrameLimit(9);
    AppController controller(host, Bundle());
    EXPECT_EQ(0, host.Run(controller));

    // Start-up, the screen coming and the screen going make one list each. A rebuild without a
    // change would add another and fail here.
    const std::vector<std::vector<uint64_t>> expected{{0}, {0, 7}, {0}};
    EXPECT_EQ(expected, s_Lists);
    EXPECT_EQ(1, DisplayManager::Instance().DisplayCount());
    s_External = ScreenHandleForID(7);
    // A handle the scripts kept after the screen went away answers as no screen.
    GetDisplaySystemExtent(s_External, &s_ExternalW, nullptr);
    // The width started at -1, so 0 shows that the call wrote an answer and did not just return.
    EXPECT_EQ(0, s_ExternalW);
    EXPECT_FALSE(DisplayIsAvailable(s_External));
    // The main screen must still be available, so the refusal above is not given to every handle.
    EXPECT_TRUE(DisplayIsAvailable(ScreenHandleForID(0)));
}

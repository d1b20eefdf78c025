// The rendering surface helper, the screen manager, orientation and the launch views, each on
// the smallest fixture that shows the behaviour.

#include "Classes/AppController.h"
#include "Classes/DisplayManager.h"
#include "Classes/FrameDriver.h"
#include "Classes/GLESHelper.h"
#include "Classes/Host/HeadlessHost.h"
#include "Classes/InfoPlist.h"
#include "Classes/LaunchScreen.h"
#include "Classes/InProcessPlayerEngine.h"
#include "Classes/InProcessShellGraphics.h"
#include "Classes/Orientation.h"
#include "Classes/PlayerInterface.h"
#include "Classes/ScreenManagerIPhone.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sys/stat.h>

using namespace Tarne;
using Tarne::TestSupport::TemporaryFolder;

namespace
{
// One connection on a headless portrait screen, with its context made by the first recreation.
class Surface : public testing::Test
{
protected:
    void SetUp() override
    {
        HeadlessHostOptions options;
        options.screens = {HostScreen{320, 480, 1.0f, 0}};
        // The host must exist before the display manager is initialized, as the main display takes
        // its 320 by 480 size from the host's screen.
        m_Host = std::make_unique<HeadlessHost>(options);
        m_Display = DisplayManager::Initialize().MainDisplay();
        m_Display->CreateView(true);
        // The extension flags are global, so they are cleared here and again in the teardown.
        // Tests therefore begin without multisampling and have to turn it on themselves.
        SetGLExtensionFlags(false, false);
    }
    void TearDown() override
    {
        // The displays go while the host is still alive, because gtest destroys the fixture's
        // members only after this call. m_Display dangles from here on.
        DisplayManager::Destroy();
        SetGLExtensionFlags(false, false);
    }
    DisplayConnection& Display() { return *m_Display; }
    TarneRenderingSurface& S() { return m_Display->surface; }

private:
    std::unique_ptr<HeadlessHost> m_Host;
    // Not owned: the connection belongs to the display manager.
    DisplayConnection* m_Display = nullptr;
};

GLint AttachedName(GLESContext* context, unsigned framebuffer, GLenum attachment)
{
    ScopedContext scope(context);
    // The query below answers for the bound framebuffer, so the one of interest is bound first. It
    // is left bound, and callers must not count on their earlier binding.
    context->Framebuffers().bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    GLint name = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
    return name;
}
} // namespace

TEST_F(Surface, FullSizeWithoutAntiAliasingAttachesDepthToTheSystemFramebuffer)
{
    Display().RecreateSurface(true, true);
    ASSERT_NE(nullptr, S().context) << "Mesa gave no OpenGL ES context";
    EXPECT_EQ(GLESAPI::kGLES20, S().context->API());
    // A zero name means that the buffer is not in use. With neither a target nor a multisampled
    // framebuffer, rendering goes straight to the system framebuffer.
    EXPECT_EQ(0u, S().targetFB);
    EXPECT_EQ(0u, S().msaaFB);
    EXPECT_EQ(kGLColorFormatRGBA8, S().colorFormat);
    EXPECT_EQ(kGLDepthFormat24, S().depthFormat);
    EXPECT_EQ(S().systemFB, RenderingFramebuffer(S()));
    EXPECT_EQ(static_cast<GLint>(S().depthRB), AttachedName(S().context, S().systemFB, GL_DEPTH_ATTACHMENT));
    EXPECT_TRUE(S().tarneColorBuffer.IsValid());
    EXPECT_TRUE(S().tarneDepthBuffer.IsValid());

    // The depth buffer is attached to the system framebuffer in this setup, so tearing down the
    // system part has to release it too.
    DestroySystemRenderingSurface(&S());
    EXPECT_EQ(0u, S().depthRB) << "the depth buffer belonged to the system framebuffer";
    EXPECT_EQ(0u, S().systemFB);
}

TEST_F(Surface, MultisamplingNeedsTheExtensionAndThenResolvesIntoTheTarget)
{
    // Asks for 4 samples and a 160 by 240 target, a quarter of the drawable's area, so that both
    // extra framebuffers have a reason to exist.
    Display().RecreateSurface(true, false, 4, 160, 240);
    ASSERT_NE(nullptr, S().context);
    EXPECT_EQ(0, S().msaaSamples) << "no multisampling before the extensions say so";
    EXPECT_EQ(0u, S().msaaFB);

    {
        ScopedContext scope(S().context);
        // The check queries the current context, hence the scope around it.
        CheckGLExtensions();
    }
    ASSERT_TRUE(IsGLMultisampleAvailable()) << "Mesa's OpenGL ES 3 offers multisampled renderbuffers";
    // Sample support is decided when a surface is created, so the surface made before the check
    // stays without samples until it is recreated.
    Display().RecreateSurface(true, false, 4, 160, 240);
    EXPECT_EQ(4, S().msaaSamples);
    ASSERT_NE(0u, S().msaaFB);
    EXPECT_NE(0u, S().targetFB);
    // Drawing goes to the multisampled framebuffer first, and the target receives only the
    // resolved image.
    EXPECT_EQ(S().msaaFB, RenderingFramebuffer(S()));

    // Drawn into the multisampled buffer, resolved into the target, drawn over the drawable.
    BindDefaultFramebuffer(&S());
    {
        ScopedContext scope(S().context);
        EXPECT_EQ(static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE), glCheckFramebufferStatus(GL_FRAMEBUFFER));
        glViewport(0, 0, 160, 240);
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    Display().Present();
    ScopedContext scope(S().context);
    // Present leaves no promise about the binding, so the drawable is bound explicitly before it
    // is read.
    S().context->Framebuffers().bindFramebuffer(GL_FRAMEBUFFER, S().systemFB);
    unsigned char pixel[4] = {};
    // The pixel (160, 240) lies just outside an unscaled 160 by 240 copy in the corner. It is
    // green only if the target was stretched over the whole 320 by 480 drawable.
    glReadPixels(160, 240, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(0, pixel[0]);
    EXPECT_EQ(255, pixel[1]);
}

TEST_F(Surface, ResolveIntoTheSystemFramebufferIsRefusedWithoutTouchingTheBinding)
{
    SetGLExtensionFlags(false, true);
    Display().RecreateSurface(true, false, 4);
    ASSERT_NE(nullptr, S().context);
    ScopedContext scope(S().context);
    // A known binding is set up first, so that a resolve which bound something before refusing
    // would show in the query below.
    S().context->Framebuffers().bindFramebuffer(GL_FRAMEBUFFER, S().msaaFB);
    // The system framebuffer is no valid resolve target, and the refusal is reported through the
    // return value.
    EXPECT_FALSE(ResolveMSAAToTarget(S().systemFB, 0, 0, 0, 0));
    EXPECT_FALSE(IsMSAAResolveNeeded(S().msaaFB));
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLint>(S().msaaFB), bound);
}

TEST_F(Surface, RenderingResolutionRequestTakesEffectAfterTheNextPresent)
{
    Display().RecreateSurface(true, false);
    ASSERT_NE(nullptr, S().context);

    Display().RequestRenderingResolution(100, 150);
    EXPECT_EQ(320u, S().targetW) << "the request waits for the present";
    Display().Present();
    // The present finishes the frame at the old size, and only then is the surface rebuilt at 100
    // by 150. Resizing earlier would discard what had been drawn for that frame.
    EXPECT_EQ(100u, S().targetW);
    EXPECT_EQ(150u, S().targetH);
    EXPECT_EQ(100.0f, Display().requestedRenderingSize[0]);
    int w = 0, h = 0;
    // The extent stays at 320 by 480 although the target is now smaller, so code that needs the
    // rendering size must not read it from here.
    GetDisplaySystemExtent(ScreenHandleForID(0), &w, &h);
    EXPECT_EQ(320, w) << "the extent is the drawable's size";
    EXPECT_EQ(480, h);
}

TEST_F(Surface, GLErrorsAreLoggedWithSourceAndLine)
{
    Display().RecreateSurface(true, false);
    ASSERT_NE(nullptr, S().context);
    ScopedContext scope(S().context);
    // The invalid value makes GL record error 0x0500, which stays pending until something reads
    // it.
    glEnable(0xFFFF); // GL_INVALID_ENUM
    TestSupport::LogCapture log;
    CheckGLError("Surface.cpp", 42);
    EXPECT_TRUE(log.Contains("OpenGLES error 0x0500 in Surface.cpp:42")) << log.Text();
    EXPECT_TRUE(log.Contains("(Filename: Surface.cpp Line: 42)")) << "an error entry of the engine's log";
    log.Clear();
    // Reading an error clears it in GL, so the second check finds nothing to report.
    CheckGLError("Surface.cpp", 43);
    EXPECT_EQ("", log.Text()) << "no error left: nothing logged";
}

namespace
{
// Both counters are global because the GL hooks below are plain functions with no place for state.
// The test sets them to zero before it installs the hooks.
int s_ProgramsCreated = 0;
int s_Draws = 0;

// No program exists until the test's table made one, so the copy program is built under it.
GLboolean GL_APIENTRY IsProgramMadeHere(GLuint program)
{
    // Once a program has been created the real answer is given, so a second copy can recognise the
    // program it already has.
    return s_ProgramsCreated == 0 ? GL_FALSE : GetLoadedGLESFunctions().IsProgram(program);
}

GLuint GL_APIENTRY CountingCreateProgram()
{
    ++s_ProgramsCreated;
    return GetLoadedGLESFunctions().CreateProgram();
}

void GL_APIENTRY CompileStatusRefused(GLuint shader, GLenum pname, GLint* params)
{
    // The real query runs first so that other parameters keep their true values; only the compile
    // status is then overwritten.
    GetLoadedGLESFunctions().GetShaderiv(shader, pname, params);
    if (pname == GL_COMPILE_STATUS)
        *params = GL_FALSE;
}

void GL_APIENTRY CountingDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    ++s_Draws;
    GetLoadedGLESFunctions().DrawArrays(mode, first, count);
}
} // namespace

TEST_F(Surface, ARefusedScreenCopyShaderIsLoggedOnceAndDrawsNothing)
{
    Display().RecreateSurface(true, false);
    ASSERT_NE(nullptr, S().context);
    ScopedContext scope(S().context);
    // Starts from a copy of the real table, so that functions which are not replaced still reach
    // the driver.
    GLESFunctions refusing = GetLoadedGLESFunctions();
    refusing.IsProgram = &IsProgramMadeHere;
    refusing.CreateProgram = &CountingCreateProgram;
    refusing.GetShaderiv = &CompileStatusRefused;
    refusing.DrawArrays = &CountingDrawArrays;
    s_ProgramsCreated = 0;
    s_Draws = 0;
    SetGLESFunctionsOverride(&refusing);
    TestSupport::LogCapture log;
    LowerResBlitTexture texture;
    InProcessShellGraphics().blitCopyToScreen(texture);
    // The text is saved before the clear, so that the output of the first and second copy can be
    // judged separately.
    const std::string first = log.Text();
    log.Clear();
    InProcessShellGraphics().blitCopyToScreen(texture);
    // The override points to a local table, so it has to be removed before the test returns.
    SetGLESFunctionsOverride(nullptr);
    EXPECT_NE(std::string::npos, first.find("OpenGLES: the screen copy's vertex shader failed to compile")) << first;
    EXPECT_NE(std::string::npos, first.find("OpenGLES: the screen copy's fragment shader failed to compile")) << first;
    EXPECT_EQ("", log.Text()) << "a refused program is not rebuilt every frame";
    // Both copies together created a single program, which shows that the failed build is
    // remembered.
    EXPECT_EQ(1, s_ProgramsCreated);
    EXPECT_EQ(0, s_Draws);
}

TEST(ScreenManager, ResolutionFollowsTheOrientation)
{
    ScreenManagerIPhone screen;
    screen.SetScreenSize(640, 960);
    // Orientation 3 is landscape, so the 640 by 960 screen reports 960 across and 640 down.
    screen.RequestOrientation(3);
    EXPECT_EQ(960, screen.GetWidth());
    EXPECT_EQ(640, screen.GetHeight());
    // The arguments are given in portrait order, yet the width stays 960: the current orientation
    // decides which side is across.
    EXPECT_TRUE(screen.SetResolution(640, 960, true, 60));
    EXPECT_EQ(960, screen.GetWidth()) << "landscape: the long side across";
    screen.RequestOrientation(1);
    EXPECT_EQ(640, screen.GetWidth());
    EXPECT_EQ(960, screen.GetHeight());
    screen.RequestOrientation(5);
    EXPECT_EQ(5, screen.GetCurrentOrientation());
    EXPECT_EQ(640, screen.GetWidth()) << "auto-rotation keeps the size";
    screen.RequestOrientation(6);
    EXPECT_EQ(5, screen.GetCurrentOrientation()) << "above 5 is ignored";
    EXPECT_EQ(60, screen.GetCurrentResolution().refreshRate);

    screen.SetSleepTimeout(-1);
    EXPECT_EQ(-1, screen.GetSleepTimeout());
    // A timeout of 30 reads back as 15, while the -1 above is kept as it is.
    screen.SetSleepTimeout(30);
    EXPECT_EQ(15, screen.GetSleepTimeout());
}

TEST(ScreenManager, ResolutionOtherThanNativeIsRefusedWithoutNPOTRenderTextures)
{
    ShellGraphics noNPOT;
    noNPOT.supportsNPOTRenderTextures = []() { return false; };
    SetShellGraphics(noNPOT);
    ScreenManagerIPhone screen;
    screen.SetScreenSize(640, 960);
    // Flushing before the redirect keeps earlier buffered output out of the capture, and flushing
    // after the call pushes the message into it.
    fflush(stdout);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(screen.SetResolution(320, 480, true, 60));
    fflush(stdout);
    EXPECT_NE(std::string::npos,
              testing::internal::GetCapturedStdout().find("NPOT RTs are not supported: ignoring SetResolution\n"));
    EXPECT_EQ(640, screen.GetWidth());
    EXPECT_TRUE(screen.SetResolution(640, 960, true, 60)) << "the native size needs no such texture";
    // The graphics table is global, so the default is put back for later tests.
    SetShellGraphics(ShellGraphics());
}

TEST(Orientation, AnswersAndGeometryFollowTheScreenManager)
{
    HeadlessHostOptions options;
    options.screens = {HostScreen{320, 480, 1.0f, 0}};
    HeadlessHost host(options);
    TemporaryFolder folder;
    mkdir((folder.Path() + "/Data").c_str(), 0700);
    // An empty data file is enough for the start to succeed, which is reported by an empty error
    // string.
    std::ofstream(folder.Path() + "/Data/mainData") << "";
    ASSERT_EQ("", PlayerStartApplication(folder.Path()));
    ShellScreenManager* screen = GetPlayerEngine().getScreenManager();
    ResetOrientationState();
    // Orientation 1 is the starting point, so the later change to 4 is a real turn.
    SyncOrientationWithController(ShellViewController{"TarneViewController", nullptr, 1});

    // Requested 5 with portrait and upside down allowed only.
    screen->SetAllowedOrientation(4, false);
    screen->SetAllowedOrientation(8, false);
    screen->SetRequestedOrientation(5);
    // Supported orientations are bits at 1 << orientation: portrait gives 2 and upside down gives
    // 4, together 6. The setter above uses other bits, where 4 and 8 stand for the two landscape
    // sides.
    EXPECT_EQ(6u, SupportedInterfaceOrientations());
    EXPECT_TRUE(ShouldAutorotate());
    EXPECT_TRUE(ShouldAutorotateToInterfaceOrientation(2));
    EXPECT_FALSE(ShouldAutorotateToInterfaceOrientation(3));

    // The scripts ask for 4: the next frame turns the view and swaps its bounds.
    screen->SetRequestedOrientation(4);
    // A fixed request ignores the allowed set, in which landscape is still off, and yields the
    // single bit 1 << 4 = 16.
    EXPECT_EQ(16u, SupportedInterfaceOrientations());
    UpdateOrientation();
    const ShellView& view = *DisplayManager::Instance().MainDisplay()->view;
    // Orientation 4 is a quarter turn, minus half of pi, and the bounds change from 320 by 480 to
    // 480 by 320.
    EXPECT_FLOAT_EQ(-1.5707964f, view.Rotation());
    EXPECT_EQ(480.0f, view.BoundsWidth());
    EXPECT_EQ(320.0f, view.BoundsHeight());
    EXPECT_EQ(4, GetStatusBarOrientation());
    EXPECT_EQ(4, GetCurrentOrientation());
    // The flag tells the frame driver that the view's size has changed.
    EXPECT_TRUE(GetFrameDriverState().viewResized);
    EXPECT_EQ(1, ClampOrientation(5));
    // The view reference above is dead after this call. The default engine is then restored, as
    // the engine is global too.
    DisplayManager::Destroy();
    SetPlayerEngine(InProcessPlayerEngine());
}

TEST(LaunchScreen, ImageNamesFollowDeviceScaleAndOrientation)
{
    SplashOrientations landscapeOnly;
    landscapeOnly.landscapeLeft = landscapeOnly.landscapeRight = true;
    SplashOrientations portraitOnly;
    portraitOnly.portrait = true;
    const struct
    {
        // Without pad, only scale and height count: height 568 picks the tall image and
        // orientation 3 changes nothing. With pad, the allowed set overrides the current
        // orientation, so 4 with portrait only gives the portrait image, and 1 with landscape only
        // gives the landscape one. Scale 2 adds the @2x ending.
        bool pad;
        float scale, height;
        int o;
        SplashOrientations allowed;
        const char* name;
    } cases[] = {
        {false, 2.0f, 568, 1, {}, "Default-568h@2x"}, {false, 1.0f, 480, 1, {}, "Default"},
        {false, 2.0f, 480, 3, {}, "Default@2x"},      {true, 1.0f, 1024, 3, landscapeOnly, "Default-Landscape"},
        {true, 2.0f, 1024, 4, portraitOnly, "Default-Portrait@2x"},
        {true, 1.0f, 1024, 1, landscapeOnly, "Default-Landscape"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.name, LaunchImageName(c.pad, c.scale, c.height, c.o, c.allowed));
}

TEST(LaunchScreen, InfoPlistGivesOrientationsAndIndicatorStyleAndRefusesBrokenText)
{
    const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "x">
<plist version="1.0"><dict>
  <key>Tarne_LoadingActivityIndicatorStyle</key><integer>2</integer>
  <!-- a comment -->
  <key>Nested</key><dict><key>a</key><string>b</string></dict>
  <key>UISupportedInterfaceOrientations</key>
  <array><string>UIInterfaceOrientationLandscapeRight</string><string>UIInterfaceOrientationLandscapeLeft</string></array>
  <key>Name</key><string>A &amp; B</string>
  <key>Flag</key><true/>
</dict></plist>)";
    std::optional<InfoPlist> plist = InfoPlist::Parse(xml);
    // Later lines dereference the result, so a failed parse has to end the test here.
    ASSERT_TRUE(plist);
    EXPECT_EQ(2, plist->Find("Tarne_LoadingActivityIndicatorStyle")->IntValue());
    EXPECT_EQ(2u, plist->Find("UISupportedInterfaceOrientations")->array.size());
    EXPECT_EQ("A & B", plist->Find("Name")->text);
    EXPECT_TRUE(plist->Find("Flag")->boolean);
    EXPECT_EQ(nullptr, plist->Find("a")) << "nested keys stay nested";

    // In order: no text at all, a root without a dictionary, a string closed by the wrong tag, a
    // value without a key, and a key without a value.
    for (const char* broken : {"", "<plist><array></array></plist>", "<dict><key>a</key><string>b</dict>",
                               "<dict><string>no key</string></dict>", "<dict><key>a</key>"})
    {
        // Declared inside the loop so that each broken text must supply its own message and cannot
        // pass on an earlier one.
        std::string error;
        EXPECT_FALSE(InfoPlist::Parse(broken, &error)) << broken;
        EXPECT_FALSE(error.empty()) << broken;
    }
}

TEST(LaunchScreen, SplashFromTheBundleThenTheGameView)
{
    TemporaryFolder folder;
    const std::string bundle = folder.Path();
    mkdir((bundle + "/Data").c_str(), 0700);
    std::ofstream(bundle + "/Data/mainData") << "";
    std::ofstream(bundle + "/Info.plist")
        << "<plist><dict><key>Tarne_LoadingActivityIndicatorStyle</key><integer>1</integer></dict></plist>";
    HeadlessHostOptions options;
    options.screens = {HostScreen{320, 480, 1.0f, 0}};
    HeadlessHost host(options);
    AppController controller(host, bundle);
    DisplayManager::Initialize().MainDisplay()->CreateView(true, false);
    // Reads the indicator style from the bundle's Info.plist, so that file has to be written
    // before this call.
    CreateLaunchViews(bundle);
    ShellWindow& window = *DisplayManager::Instance().MainDisplay()->window;
    ASSERT_NE(nullptr, GetSplashScreen());
    EXPECT_EQ(GetSplashScreen(), window.FrontView());
    EXPECT_EQ("SplashScreenController", window.rootViewController->className);
    // The 1 comes from the property list written above; -1 after the switch means that no
    // indicator is shown.
    EXPECT_EQ(1, GetActivityIndicatorStyle());

    // The switch replaces both the front view and the root controller, and the splash pointer
    // becomes null, so callers must not keep the old one.
    ShowGameView();
    EXPECT_EQ(nullptr, GetSplashScreen());
    EXPECT_EQ(-1, GetActivityIndicatorStyle());
    EXPECT_EQ(DisplayManager::Instance().MainDisplay()->view.get(), window.FrontView());
    EXPECT_EQ("TarneViewController", window.rootViewController->className);
}

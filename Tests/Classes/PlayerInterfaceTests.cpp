/*
 * Checks the answers the player gives through its free functions: settings queries, the resolution
 * request, GL extension lookup and stored motion samples. The first three tests install an engine
 * whose getters read two variables of this file, then change those variables and compare the
 * answers. Each of the three puts InProcessPlayerEngine back as its last step, since the installed
 * engine is shared state that later tests would otherwise inherit.
 */
#include "Classes/InProcessPlayerEngine.h"
#include "Classes/PlayerEngine.h"
#include "Classes/PlayerInterface.h"
#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Tarne;

namespace
{
PlayerShellSettings s_Settings;
int s_TargetFrameRate = -1;

void InstallSettingsEngine()
{
    PlayerEngine engine;
    // This getter returns a reference, so the settings have to outlive the installed engine;
    // s_Settings has static storage, and a test can change it between queries without installing
    // again.
    engine.getSettings = []() -> const PlayerShellSettings& { return s_Settings; };
    engine.getTargetFrameRate = []() { return s_TargetFrameRate; };
    SetPlayerEngine(engine);
}
} // namespace

TEST(PlayerInterface, MSAASampleCountIsZeroUntilLoadedThenClampedTo0To4)
{
    InstallSettingsEngine();
    s_Settings.antiAliasing = 8;
    // Has to come before PlayerLoadApplication: the same setting of 8 gives 4 once the application
    // is loaded.
    EXPECT_EQ(0, PlayerGetMSAASampleCount()) << "before the first scene";
    PlayerLoadApplication();
    const struct
    {
        int setting;
        int expected;
    } cases[] = {{8, 4}, {4, 4}, {2, 2}, {0, 0}, {-3, 0}};
    for (const auto& c : cases)
    {
        s_Settings.antiAliasing = c.setting;
        EXPECT_EQ(c.expected, PlayerGetMSAASampleCount()) << c.setting;
    }
    SetPlayerEngine(InProcessPlayerEngine());
}

TEST(PlayerInterface, GLESAPIFollowsTheTargetGraphicsSetting)
{
    InstallSettingsEngine();
    s_Settings.targetGlesGraphics = 1;
    EXPECT_TRUE(PlayerIsGLESAPIAllowed(GLESAPI::kGLES20));
    EXPECT_FALSE(PlayerIsGLESAPIAllowed(GLESAPI::kGLES11));
    s_Settings.targetGlesGraphics = 0;
    EXPECT_FALSE(PlayerIsGLESAPIAllowed(GLESAPI::kGLES20));
    EXPECT_TRUE(PlayerIsGLESAPIAllowed(GLESAPI::kGLES11));
    // GLES 1.1 is allowed at this point, so the refusal is due to the value itself.
    EXPECT_FALSE(PlayerIsGLESAPIAllowed(static_cast<GLESAPI>(3)));
    SetPlayerEngine(InProcessPlayerEngine());
}

TEST(PlayerInterface, TargetFrameRateIs30WhenNotPositiveAndAtMost60)
{
    InstallSettingsEngine();
    // The rates sit on both sides of each limit. The low side is a fallback and not a clamp: 0
    // becomes 30 while 1 stays 1.
    const struct
    {
        int rate;
        int expected;
    } cases[] = {{-1, 30}, {0, 30}, {1, 1}, {45, 45}, {60, 60}, {61, 60}, {240, 60}};
    for (const auto& c : cases)
    {
        s_TargetFrameRate = c.rate;
        EXPECT_EQ(c.expected, PlayerGetTargetFrameRate()) << c.rate;
    }
    SetPlayerEngine(InProcessPlayerEngine());
}

TEST(PlayerInterface, RenderingResolutionRequestIsPrinted)
{
    TestSupport::LogCapture log;
    PlayerRequestRenderingResolution(480, 320);
    EXPECT_EQ("Requesting Resolution: 480x320\n", log.Text());
}

TEST(PlayerInterface, GLExtensionsMatchWholeNamesOnly)
{
    // GL_OES_depth begins two of these names and discard_framebuffer ends another, so a plain
    // substring search would wrongly find both.
    const char* list = "GL_OES_depth24 GL_EXT_discard_framebuffer GL_OES_depth24_extra";
    EXPECT_TRUE(HasGLExtension(list, "GL_OES_depth24"));
    EXPECT_TRUE(HasGLExtension(list, "GL_EXT_discard_framebuffer"));
    EXPECT_TRUE(HasGLExtension(list, "GL_OES_depth24_extra"));
    EXPECT_FALSE(HasGLExtension(list, "GL_OES_depth"));
    EXPECT_FALSE(HasGLExtension(list, "discard_framebuffer"));
    EXPECT_FALSE(HasGLExtension(list, ""));
    EXPECT_FALSE(HasGLExtension(nullptr, "GL_OES_depth24"));

    EXPECT_FALSE(PlayerQueryGLExtension("GL_OES_depth24")) << "no context, no extensions";
    // Static, so that the lambda can count without a capture.
    static int fetches = 0;
    SetGLExtensionStringSource([]() -> const char* {
        ++fetches;
        return "GL_OES_depth24 GL_APPLE_framebuffer_multisample";
    });
    // The query made before there was a source must not have left an empty list behind, or this
    // one would fail.
    EXPECT_TRUE(PlayerQueryGLExtension("GL_APPLE_framebuffer_multisample"));
    EXPECT_FALSE(PlayerQueryGLExtension("GL_EXT_discard_framebuffer"));
    EXPECT_EQ(1, fetches) << "the list is fetched once and kept";
}

TEST(PlayerInterface, SensorStoreKeepsTheLastSample)
{
    PlayerSetGravity(99, 0.0f, -1.0f, 0.0f);
    PlayerSetAttitude(99, 0.1f, 0.2f, 0.3f, 0.9f);
    EXPECT_FLOAT_EQ(-1.0f, GetMotionState().gravity[1]);
    EXPECT_FLOAT_EQ(0.9f, GetMotionState().attitude[3]);
}

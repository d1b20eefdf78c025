/*
 * Passes calls between the platform shell and the engine: they go through the engine table from
 * GetPlayerEngine() or on to the shell's own modules. What is kept here sits in one static record:
 * the loaded flag, the motion values and the cached GL extension text. Start-up brings up the
 * script runtime, then the engine without graphics, then the orientations, then the device, which
 * comes back in through PlayerCreateGfxDevice. PlayerLoadApplication follows and sets the loaded
 * flag, on which the multisample count depends. Screen calls tolerate a missing screen manager.
 */
#include "Classes/PlayerInterface.h"

#include "Classes/DeviceInfo.h"
#include "Classes/DisplayManager.h"
#include "Classes/FrameProfile.h"
#include "Classes/FrameDriver.h"
#include "Classes/GLESHelper.h"
#include "Runtime/Misc/Screenshots.h"
#include "Classes/ShellGraphics.h"
#include "Classes/Host/Host.h"
#include "Classes/KeyboardDelegate.h"
#include "Classes/MotionSensors.h"
#include "Classes/Orientation.h"
#include "Classes/PlayerEngine.h"
#include "Classes/PlayerPrefs.h"
#include "Classes/TouchInput.h"
#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/GfxDeviceShell.h"
#include "Runtime/GfxDevice/opengles11/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>

namespace Tarne
{
namespace
{
struct ShellEngineState
{
    bool playerLoaded = false;
    MotionState motion;
    const char* (*extensionSource)() = nullptr;
    // Unset means not fetched yet; an empty string means fetched with nothing in it, so a source
    // that returned null is not asked again.
    std::optional<std::string> extensions;
};

ShellEngineState& State()
{
    static ShellEngineState state;
    return state;
}

const PlayerShellSettings& Settings()
{
    return GetPlayerEngine().getSettings();
}

// May be null, so callers here test it before use and fall back to zero, false or doing nothing.
ShellScreenManager* Screen()
{
    return GetPlayerEngine().getScreenManager();
}

void Store3(float (&to)[3], float x, float y, float z)
{
    to[0] = x;
    to[1] = y;
    to[2] = z;
}
} // namespace

int PlayerGetTargetResolution()
{
    return Settings().targetResolution;
}

bool PlayerGetUse32BitDisplayBuffer()
{
    return Settings().use32BitDisplayBuffer;
}

bool PlayerGetUse24BitDepthBuffer()
{
    return Settings().use24BitDepthBuffer;
}

bool PlayerGetUseOSAutorotation()
{
    return Settings().useOSAutorotation;
}

int PlayerGetAccelerometerFrequency()
{
    return Settings().accelerometerFrequency;
}

// The setting picks one API: 1 admits only ES 2.0 and 0 only ES 1.1. With any other value both are
// refused.
bool PlayerIsGLESAPIAllowed(GLESAPI api)
{
    switch (api)
    {
    case GLESAPI::kGLES20:
        return Settings().targetGlesGraphics == 1;
    case GLESAPI::kGLES11:
        return Settings().targetGlesGraphics == 0;
    }
    return false;
}

// Dropping the cached text makes the next query read from the new source; otherwise answers from
// the previous one would persist.
void SetGLExtensionStringSource(const char* (*source)())
{
    State().extensionSource = source;
    State().extensions.reset();
}

bool PlayerQueryGLExtension(const char* name)
{
    ShellEngineState& state = State();
    if (!state.extensions && state.extensionSource != nullptr)
    {
        const char* text = state.extensionSource();
        state.extensions = text != nullptr ? std::string(text) : std::string();
    }
    return state.extensions && HasGLExtension(state.extensions->c_str(), name);
}

// Reports 0 until PlayerLoadApplication has succeeded, whatever the setting. Afterwards the
// setting is limited to 0..4: 8 gives 4 and -1 gives 0.
int PlayerGetMSAASampleCount()
{
    if (!State().playerLoaded)
        return 0;
    return std::clamp(Settings().antiAliasing, 0, 4);
}

// Zero and negative rates become 30, and anything above 60 becomes 60: -1 gives 30, 45 stays 45,
// 120 gives 60.
int PlayerGetTargetFrameRate()
{
    const int rate = GetPlayerEngine().getTargetFrameRate();
    if (rate <= 0)
        return 30;
    return rate > 60 ? 60 : rate;
}

int PlayerGetDeviceGeneration()
{
    return SystemInfo::GetDeviceGeneration();
}

bool PlayerIsOrientationAllowed(int bit)
{
    ShellScreenManager* screen = Screen();
    return screen != nullptr && screen->IsOrientationAllowed(bit);
}

void PlayerSetScreenOrientation(int orientation)
{
    if (ShellScreenManager* screen = Screen())
        screen->RequestOrientation(orientation);
}

int PlayerGetRequestedOrientation()
{
    ShellScreenManager* screen = Screen();
    return screen != nullptr ? screen->GetRequestedOrientation() : 0;
}

// Either pointer may be null when the caller wants just one side. Without a screen manager the
// requested sides are set to 0, so they are not left unwritten.
void PlayerGetScreenSize(int* width, int* height)
{
    ShellScreenManager* screen = Screen();
    if (width != nullptr)
        *width = screen != nullptr ? screen->GetWidth() : 0;
    if (height != nullptr)
        *height = screen != nullptr ? screen->GetHeight() : 0;
}

float PlayerGetScreenDPI()
{
    ShellScreenManager* screen = Screen();
    return screen != nullptr ? screen->GetDPI() : 0.0f;
}

void PlayerRequestRenderingResolution(unsigned width, unsigned height)
{
    ConsolePrintf("Requesting Resolution: %ux%u\n", width, height);
    if (ShellScreenManager* screen = Screen())
        screen->RequestResolution(static_cast<int>(width), static_cast<int>(height), true, -1);
}

bool PlayerIsScreenshotPending()
{
    return IsScreenshotRequested();
}

void PlayerCaptureScreenshot()
{
    CaptureScreenshotNow();
}

bool IsPlayerLoaded()
{
    return State().playerLoaded;
}

const MotionState& GetMotionState()
{
    return State().motion;
}

void PlayerSetGyroRotationRate(int, float x, float y, float z)
{
    Store3(State().motion.gyroRotationRate, x, y, z);
}

void PlayerSetDeviceMotionRotationRate(int, float x, float y, float z)
{
    Store3(State().motion.deviceMotionRotationRate, x, y, z);
}

void PlayerSetGravity(int, float x, float y, float z)
{
    Store3(State().motion.gravity, x, y, z);
}

void PlayerSetUserAcceleration(int, float x, float y, float z)
{
    Store3(State().motion.userAcceleration, x, y, z);
}

void PlayerSetAttitude(int, float x, float y, float z, float w)
{
    float (&a)[4] = State().motion.attitude;
    a[0] = x;
    a[1] = y;
    a[2] = z;
    a[3] = w;
}

// Goes straight to the event queue and leaves State() alone: this may run off the main thread, and
// State() has no lock.
void PlayerQueueAccelerationEvent(float x, float y, float z, double timestamp)
{
    QueueAccelerationEvent(x, y, z, timestamp);
}

void PlayerHideKeyboard()
{
    KeyboardHide();
}

// The bits are those PlayerStartApplication passes to SetAllowedOrientation: left is 4 and right
// is 8, though right comes first in the parameters. Portrait plus landscape left gives 1 | 4 = 5.
int AllowedOrientationBits(bool portrait, bool portraitUpsideDown, bool landscapeRight, bool landscapeLeft)
{
    return (portrait ? 1 : 0) | (portraitUpsideDown ? 2 : 0) | (landscapeRight ? 8 : 0) | (landscapeLeft ? 4 : 0);
}

// The result is the setting plus one, except that 2 gives 4 and 3 gives 3, so plain arithmetic
// cannot replace the table. Settings outside 0..4 give 0.
int RequestedOrientationFromDefault(int defaultScreenOrientation)
{
    static const int kRequested[] = {1, 2, 4, 3, 5};
    if (defaultScreenOrientation < 0 || defaultScreenOrientation > 4)
        return 0;
    return kRequested[defaultScreenOrientation];
}

namespace
{
// "   <step> intialization failed" (the system's own spelling), with the file that failed.
std::string StartupFailureLine(const char* step)
{
    std::string line = std::string("   ") + step + " intialization failed";
    const std::string& file = GetPlayerEngine().getStartupFailureFile();
    if (!file.empty())
        line += ": " + file;
    return line + "\n";
}

[[noreturn]] void ExitWithStartupFailure(const std::string& line)
{
    // The line may contain a file path, so it is passed as an argument; a percent sign in it would
    // otherwise be read as a format directive.
    ConsolePrintf("%s", line.c_str());
    exit(1);
}
} // namespace

// Stops at the first step that fails and returns its line; the steps already done stay in place,
// and PlayerInitApplication then ends the process.
std::string PlayerStartApplication(const std::string& bundlePath)
{
    const PlayerEngine& engine = GetPlayerEngine();
    const std::string dataFolder = AppendPathName(bundlePath, "Data");
    const std::string managedFolder = AppendPathName(dataFolder, "Managed");

    if (!engine.startScriptRuntime({managedFolder}, managedFolder))
        return StartupFailureLine("mono");
    if (!engine.initEngineNoGraphics(dataFolder, bundlePath))
        return StartupFailureLine("engine");

    const PlayerShellSettings& settings = engine.getSettings();
    if (ShellScreenManager* screen = engine.getScreenManager())
    {
        screen->SetAllowedOrientation(1, settings.allowedAutorotateToPortrait);
        screen->SetAllowedOrientation(2, settings.allowedAutorotateToPortraitUpsideDown);
        screen->SetAllowedOrientation(8, settings.allowedAutorotateToLandscapeRight);
        screen->SetAllowedOrientation(4, settings.allowedAutorotateToLandscapeLeft);
        screen->SetRequestedOrientation(RequestedOrientationFromDefault(settings.defaultScreenOrientation));
    }

    if (!engine.initializeGfxDevice())
        return StartupFailureLine("gfx device");
    if (!engine.initEngineGraphics())
        return StartupFailureLine("gfx");
    // From here on the display list the shell keeps reaches the scripts.
    SetDisplayListReceiver(engine.recreateScriptDisplays);
    SetInterfaceOrientationSource(&GetCurrentOrientation);
    StartMotionSensors();
    InitTouches();
    return std::string();
}

void PlayerInitApplication(const std::string& bundlePath)
{
    const std::string failure = PlayerStartApplication(bundlePath);
    if (!failure.empty())
        ExitWithStartupFailure(failure);
}

namespace
{
// What the devices ask of the shell, installed before the shell creates one: the present step,
// the main display's multisample resolve and screen size. (The capability fill's platform
// answers are the player's, Libraries/.)
void InstallGfxDeviceShell()
{
    GfxDeviceShell shell;
    shell.presentFrame = &PlayerPresentFrame;
    shell.displayNeedsMSAAResolve = &IsMSAAResolveNeeded;
    shell.resolveDisplayMSAAInto = &ResolveMSAAToTarget;
    // Looks the screen manager up on every call instead of capturing it, so the answer follows
    // later resizes and is 0 while no manager exists.
    shell.getScreenHeight = [] {
        const ShellScreenManager* screen = GetPlayerEngine().getScreenManager();
        return screen != nullptr ? screen->GetHeight() : 0;
    };
    shell.getScreenWidth = [] {
        const ShellScreenManager* screen = GetPlayerEngine().getScreenManager();
        return screen != nullptr ? screen->GetWidth() : 0;
    };
    SetGfxDeviceShell(shell);
}
} // namespace

// The pixel size is not taken over directly: ChooseRenderingSize derives the rendering size from
// it, the target resolution and the device generation. The screen manager and the window rectangle
// must get the same result, or they would disagree about the size.
void PlayerMainScreenResized(int widthPixels, int heightPixels)
{
    ShellScreenManager* screen = Screen();
    if (screen == nullptr || widthPixels <= 0 || heightPixels <= 0)
        return;
    const RenderingSize size = ChooseRenderingSize(PlayerGetTargetResolution(), PlayerGetDeviceGeneration(),
                                                   static_cast<float>(widthPixels), static_cast<float>(heightPixels));
    screen->SetScreenSize(size.width, size.height);
    ShellRect rect;
    rect.width = static_cast<float>(size.width);
    rect.height = static_cast<float>(size.height);
    GetShellGraphics().setWindowRect(rect);
}

// Creates the first surface, then copies its size to the screen manager and the window rectangle,
// so both hold what CreateFirstSurface reported. Returns null if that call fails or its api is
// neither 1 nor 2.
GfxDevice* PlayerCreateGfxDevice()
{
    uint64_t window = 0;
    unsigned width = 0, height = 0;
    int api = 0;
    if (!CreateFirstSurface(&window, &width, &height, &api))
        return nullptr;
    if (ShellScreenManager* screen = Screen())
        screen->SetScreenSize(static_cast<int>(width), static_cast<int>(height));
    ShellRect rect;
    rect.width = static_cast<float>(width);
    rect.height = static_cast<float>(height);
    GetShellGraphics().setWindowRect(rect);
    InstallGfxDeviceShell();
    if (api == 2)
        return CreateGfxDeviceGLES20();
    if (api == 1)
        return CreateGfxDeviceGLES();
    return nullptr; // no context: no device
}

void PlayerLoadApplication()
{
    const PlayerEngine& engine = GetPlayerEngine();
    if (!engine.loadFirstLevel())
    {
        // The engine is fully up here, its loading thread included: it goes down as at a quit.
        const std::string failure = StartupFailureLine("engine");
        // The failure text has to be built before this call, because the file name in it is read
        // from the engine that is taken down here.
        engine.cleanup(true, true);
        engine.cleanupStatics();
        ExitWithStartupFailure(failure);
    }
    // Set last, after the level has loaded; from here PlayerGetMSAASampleCount reports the
    // setting.
    State().playerLoaded = true;
}

// Any non-zero pause state skips the frame's input, matching PlayerRunFrame, which skips the loop
// under the same test.
void PlayerProcessInput()
{
    if (GetPlayerEngine().getPlayerPause() != 0)
        return;
    SampleMotionForFrame();
    ProcessTouchesForFrame();
}

bool PlayerRunFrame()
{
    const PlayerEngine& engine = GetPlayerEngine();
    if (engine.getPlayerPause() != 0)
        return false;
    engine.playerLoop();
    WriteFrameProfileRow();
    return engine.isQuitRequested();
}

void PlayerPresentFrame()
{
    PresentMainDisplay();
}

// Pausing stores 2 and resuming 0; input and frames test only for non-zero. Preferences are saved
// on both changes, which costs little when nothing changed because the store's Save then returns
// at once.
void PlayerSetPaused(bool paused)
{
    GetPlayerEngine().setPlayerPause(paused ? 2 : 0);
    PlayerPrefsSave();
}

// Same two steps in the same order as the failed-load path in PlayerLoadApplication; keep them
// alike.
void PlayerShutdown()
{
    const PlayerEngine& engine = GetPlayerEngine();
    engine.cleanup(true, true);
    engine.cleanupStatics();
}

void PlayerRefreshGfxDevice()
{
    if (IsGfxDevice())
        GetGfxDevice().FinishRendering();
}
} // namespace Tarne

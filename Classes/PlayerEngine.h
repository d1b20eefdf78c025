#pragma once
// The engine as the shell sees it: the start-up, frame and shutdown calls and the few settings
// the shell reads. The shell calls the engine only through this table, so the engine's player
// start-up, the script runtime and the graphics device plug in here as they are built; tests
// install a double. Main thread only.

#include <string>
#include <vector>

namespace Tarne
{
// The player and quality settings the shell reads.
struct PlayerShellSettings
{
    int targetResolution = 0;
    bool use32BitDisplayBuffer = true;
    bool use24BitDepthBuffer = true;
    bool useOSAutorotation = true;
    int accelerometerFrequency = 60;
    int targetGlesGraphics = 1; // 1: OpenGL ES 2.0, 0: OpenGL ES 1.1
    bool allowedAutorotateToPortrait = true;
    bool allowedAutorotateToPortraitUpsideDown = true;
    bool allowedAutorotateToLandscapeRight = true;
    bool allowedAutorotateToLandscapeLeft = true;
    int defaultScreenOrientation = 4; // 0 portrait .. 4 auto-rotation
    int antiAliasing = 0;             // of the current quality level
};

// The screen manager as the shell uses it. Null in the table until one exists.
class ShellScreenManager
{
public:
    virtual ~ShellScreenManager() = default;
    virtual void SetAllowedOrientation(int bit, bool allowed) = 0;
    virtual bool IsOrientationAllowed(int bit) const = 0;
    // Makes the orientation current (1 portrait .. 4, 5 auto-rotation) and re-applies the size.
    virtual void RequestOrientation(int orientation) = 0;
    // The orientation asked for by the settings or the scripts (0 none, 5 auto-rotation).
    virtual void SetRequestedOrientation(int orientation) = 0;
    virtual int GetRequestedOrientation() const = 0;
    virtual int GetCurrentOrientation() const = 0;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    virtual float GetDPI() const = 0;
    virtual void SetScreenSize(int width, int height) = 0;
    virtual void RequestResolution(int width, int height, bool fullScreen, int refreshRate) = 0;
};

struct PlayerEngine
{
    // Script runtime start over the assembly folders; false when it cannot start.
    bool (*startScriptRuntime)(const std::vector<std::string>& assemblyFolders, const std::string& configFolder) =
        nullptr;
    // The engine without graphics; prints its own line before answering false.
    bool (*initEngineNoGraphics)(const std::string& dataFolder, const std::string& applicationFolder) = nullptr;
    // The engine's InitializeGfxDevice: makes the device of the main surface through
    // PlayerCreateGfxDevice and makes it current; false when none can be made.
    bool (*initializeGfxDevice)() = nullptr;
    bool (*initEngineGraphics)() = nullptr;
    // Level 0; false when it cannot be loaded (the engine has logged why).
    bool (*loadFirstLevel)() = nullptr;
    // One frame.
    void (*playerLoop)() = nullptr;
    // 0 running, 2 paused.
    void (*setPlayerPause)(int state) = nullptr;
    int (*getPlayerPause)() = nullptr;
    bool (*isQuitRequested)() = nullptr;
    // The target frame rate scripts set; -1 at load.
    int (*getTargetFrameRate)() = nullptr;
    void (*cleanup)(bool full, bool forced) = nullptr;
    void (*cleanupStatics)() = nullptr;
    // The file whose failure ended the start-up, for the failure line; empty when none is known.
    const std::string& (*getStartupFailureFile)() = nullptr;
    const PlayerShellSettings& (*getSettings)() = nullptr;
    ShellScreenManager* (*getScreenManager)() = nullptr;
    // Gives the scripts the screens' handles, in the host's order: the shell's display list
    // receiver from start-up on.
    void (*recreateScriptDisplays)(const std::vector<void*>& screens) = nullptr;
};

// Every member is set: SetPlayerEngine fills missing ones from the minimal engine.
const PlayerEngine& GetPlayerEngine();
void SetPlayerEngine(const PlayerEngine& engine);
} // namespace Tarne

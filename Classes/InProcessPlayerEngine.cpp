/*
 * Fills the shell's table of engine calls with plain functions over one static state.
 * SetEngineClassRegistration has to run before the start without graphics, which calls the hook
 * and makes the screen manager; the manager can then be fetched until Cleanup frees it. Each
 * PlayerLoop call counts a frame, clears the default framebuffer if there is one and presents.
 */
#include "Classes/InProcessPlayerEngine.h"

#include "Classes/PlayerInterface.h"
#include "Classes/PlayerPrefs.h"
#include "Classes/ShellGraphics.h"
#include "Classes/ScreenManagerIPhone.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <memory>
#include <sys/stat.h>

namespace Tarne
{
namespace
{
struct InProcessEngineState
{
    int (*registerAllClasses)() = nullptr;
    int pause = 0;
    uint64_t frames = 0;
    PlayerShellSettings settings;
    std::unique_ptr<ShellScreenManager> screenManager;
};

InProcessEngineState& State()
{
    // Built at the first call, so a registration set while other statics are still being
    // constructed finds it ready.
    static InProcessEngineState state;
    return state;
}

bool IsRegularFile(const std::string& path)
{
    struct stat st{};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool StartScriptRuntime(const std::vector<std::string>&, const std::string&)
{
    return true;
}

bool InitEngineNoGraphics(const std::string& dataFolder, const std::string&)
{
    const std::string mainData = AppendPathName(dataFolder, "mainData");
    // The check comes first: a failed start registers no classes and makes no screen manager.
    if (!IsRegularFile(mainData))
    {
        ConsolePrintf("No mainData file was found, quitting player!\n");
        return false;
    }
    InProcessEngineState& state = State();
    if (state.registerAllClasses != nullptr)
        state.registerAllClasses();
    // A second start replaces the manager and destroys the earlier one, so pointers from
    // GetShellScreenManager do not outlive a restart.
    state.screenManager = std::make_unique<ScreenManagerIPhone>();
    return true;
}

bool InitializeDevice()
{
    return InitializeGfxDevice({.createDevice = &PlayerCreateGfxDevice});
}

bool InitEngineGraphics()
{
    return true;
}

bool LoadFirstLevel()
{
    return true;
}

void PlayerLoop()
{
    ++State().frames;
    // The frame's picture: the bound default framebuffer cleared to the stand-in colour, then
    // presented by the device at the end of the frame.
    GfxDevice& device = GetPlayerGfxDevice();
    // Framebuffer 0 is a valid GL name, so only a negative number skips the clear. The frame is
    // counted and presented either way.
    if (GetDefaultFramebufferGLES() >= 0)
        device.Clear(kGfxClearColor,
                     ColorRGBAf(kInProcessEngineClearColor[0], kInProcessEngineClearColor[1],
                                kInProcessEngineClearColor[2], kInProcessEngineClearColor[3]),
                     1.0f, 0);
    device.PresentFrame();
}

void SetPlayerPause(int state)
{
    State().pause = state;
}

int GetPlayerPause()
{
    return State().pause;
}

bool IsQuitRequested()
{
    return false;
}

int GetTargetFrameRate()
{
    return -1;
}

// Both flags are ignored. Preferences are saved and the screen manager is destroyed while the
// graphics device still exists; afterwards GetShellScreenManager returns null.
void Cleanup(bool, bool)
{
    SetPlayerPause(2);
    SavePlayerPrefs();
    State().screenManager.reset();
    ReleaseGfxDevice();
}

void CleanupStatics()
{
}

const std::string& GetStartupFailureFile()
{
    // Static because the caller gets a reference that must outlive the call.
    static const std::string kNone;
    return kNone;
}

const PlayerShellSettings& GetSettings()
{
    return State().settings;
}

ShellScreenManager* GetShellScreenManager()
{
    return State().screenManager.get();
}
} // namespace

PlayerEngine InProcessPlayerEngine()
{
    // The entries are free functions without captures, so every copy of the table works on the
    // same state.
    PlayerEngine engine;
    engine.startScriptRuntime = &StartScriptRuntime;
    engine.initEngineNoGraphics = &InitEngineNoGraphics;
    engine.initializeGfxDevice = &InitializeDevice;
    engine.initEngineGraphics = &InitEngineGraphics;
    engine.loadFirstLevel = &LoadFirstLevel;
    engine.playerLoop = &PlayerLoop;
    engine.setPlayerPause = &SetPlayerPause;
    engine.getPlayerPause = &GetPlayerPause;
    engine.isQuitRequested = &IsQuitRequested;
    engine.getTargetFrameRate = &GetTargetFrameRate;
    engine.cleanup = &Cleanup;
    engine.cleanupStatics = &CleanupStatics;
    engine.getStartupFailureFile = &GetStartupFailureFile;
    engine.getSettings = &GetSettings;
    engine.getScreenManager = &GetShellScreenManager;
    engine.recreateScriptDisplays = [](const std::vector<void*>&) {}; // no scripts here
    return engine;
}

void SetEngineClassRegistration(int (*registerAllClasses)())
{
    State().registerAllClasses = registerAllClasses;
}

uint64_t GetInProcessEngineFrameCount()
{
    return State().frames;
}

} // namespace Tarne

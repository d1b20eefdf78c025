/*
 * Supplies a PlayerEngine table whose functions do the least the shell can run on: they check for
 * the data file, count frames, hold the pause value and save preferences at the end. The functions
 * share one static state object. The screen manager in it exists only between a successful
 * initEngineNoGraphics and cleanup.
 */
#include "Classes/MinimalPlayerEngine.h"

#include "Classes/PlayerPrefs.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <memory>
#include <sys/stat.h>

namespace Tarne
{
namespace
{
struct MinimalEngineState
{
    int (*registerAllClasses)() = nullptr;
    int pause = 0;
    uint64_t frames = 0;
    PlayerShellSettings settings;
    std::unique_ptr<ShellScreenManager> screenManager;
};

MinimalEngineState& State()
{
    static MinimalEngineState state;
    return state;
}

// Holds what the shell hands to the screen manager until the real one exists.
class MinimalScreenManager final : public ShellScreenManager
{
public:
    void SetAllowedOrientation(int bit, bool allowed) override
    {
        // bit is a mask, not an index: allowing 2 and then 8 gives 10, and disallowing 2 leaves 8.
        m_Allowed = allowed ? (m_Allowed | bit) : (m_Allowed & ~bit);
    }
    // For a mask with several bits, one allowed bit is enough for true.
    bool IsOrientationAllowed(int bit) const override { return (m_Allowed & bit) != 0; }
    void RequestOrientation(int orientation) override { m_Requested = orientation; }
    int GetRequestedOrientation() const override { return m_Requested; }
    int GetWidth() const override { return m_Width; }
    int GetHeight() const override { return m_Height; }
    float GetDPI() const override { return 0.0f; }
    void SetScreenSize(int width, int height) override
    {
        m_Width = width;
        m_Height = height;
    }
    // Takes effect at once as the reported size; the last two arguments are ignored.
    void RequestResolution(int width, int height, bool, int) override { SetScreenSize(width, height); }

private:
    int m_Allowed = 0;
    int m_Requested = 0;
    int m_Width = 0;
    int m_Height = 0;
};

bool IsRegularFile(const std::string& path)
{
    struct stat st{};
    // A directory named like the file does not count, while a symbolic link does if it leads to a
    // regular file, because stat follows links.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool StartScriptRuntime(const std::vector<std::string>&, const std::string&)
{
    return true;
}

// Fails before anything is registered or created when mainData is absent, so the screen manager
// then stays null.
bool InitEngineNoGraphics(const std::string& dataFolder, const std::string&)
{
    const std::string mainData = AppendPathName(dataFolder, "mainData");
    if (!IsRegularFile(mainData))
    {
        ConsolePrintf("No mainData file was found, quitting player!\n");
        return false;
    }
    MinimalEngineState& state = State();
    // Registration is optional and its result is not looked at.
    if (state.registerAllClasses != nullptr)
        state.registerAllClasses();
    state.screenManager = std::make_unique<MinimalScreenManager>();
    return true;
}

bool CreateGfxDevice()
{
    return true;
}

bool InitEngineGraphics()
{
    return true;
}

void LoadFirstLevel()
{
}

void PlayerLoop()
{
    // Counts every call, paused or not, and nothing sets the count back.
    ++State().frames;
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

// Ignores both flags. Preferences are saved before the screen manager is destroyed, and
// GetScreenManager returns null from then on.
void Cleanup(bool, bool)
{
    SetPlayerPause(2);
    SavePlayerPrefs();
    State().screenManager.reset();
}

void CleanupStatics()
{
}

// Refers to the static state's own settings, which this code leaves at their defaults.
const PlayerShellSettings& GetSettings()
{
    return State().settings;
}

ShellScreenManager* GetScreenManager()
{
    return State().screenManager.get();
}
} // namespace

// Assigns plain function pointers, so each table returned works on the same state and a second one
// is not a second engine.
PlayerEngine MinimalPlayerEngine()
{
    PlayerEngine engine;
    engine.startScriptRuntime = &StartScriptRuntime;
    engine.initEngineNoGraphics = &InitEngineNoGraphics;
    engine.createGfxDevice = &CreateGfxDevice;
    engine.initEngineGraphics = &InitEngineGraphics;
    engine.loadFirstLevel = &LoadFirstLevel;
    engine.playerLoop = &PlayerLoop;
    engine.setPlayerPause = &SetPlayerPause;
    engine.getPlayerPause = &GetPlayerPause;
    engine.isQuitRequested = &IsQuitRequested;
    engine.getTargetFrameRate = &GetTargetFrameRate;
    engine.cleanup = &Cleanup;
    engine.cleanupStatics = &CleanupStatics;
    engine.getSettings = &GetSettings;
    engine.getScreenManager = &GetScreenManager;
    return engine;
}

// Has to be called before initEngineNoGraphics runs, since that is the one place the function is
// used; null turns registration off.
void SetEngineClassRegistration(int (*registerAllClasses)())
{
    State().registerAllClasses = registerAllClasses;
}

uint64_t GetMinimalEngineFrameCount()
{
    return State().frames;
}

} // namespace Tarne

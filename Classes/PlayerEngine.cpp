#include "Classes/PlayerEngine.h"

#include "Runtime/Utilities/FunctionTableFill.h"
#include "Classes/InProcessPlayerEngine.h"

namespace Tarne
{
namespace
{
PlayerEngine& Engine()
{
    static PlayerEngine engine = InProcessPlayerEngine();
    return engine;
}

} // namespace

const PlayerEngine& GetPlayerEngine()
{
    return Engine();
}

void SetPlayerEngine(const PlayerEngine& engine)
{
    const PlayerEngine inProcess = InProcessPlayerEngine();
    PlayerEngine merged = engine;
    FillMissing(merged.startScriptRuntime, inProcess.startScriptRuntime);
    FillMissing(merged.initEngineNoGraphics, inProcess.initEngineNoGraphics);
    FillMissing(merged.initializeGfxDevice, inProcess.initializeGfxDevice);
    FillMissing(merged.initEngineGraphics, inProcess.initEngineGraphics);
    FillMissing(merged.loadFirstLevel, inProcess.loadFirstLevel);
    FillMissing(merged.playerLoop, inProcess.playerLoop);
    FillMissing(merged.setPlayerPause, inProcess.setPlayerPause);
    FillMissing(merged.getPlayerPause, inProcess.getPlayerPause);
    FillMissing(merged.isQuitRequested, inProcess.isQuitRequested);
    FillMissing(merged.getTargetFrameRate, inProcess.getTargetFrameRate);
    FillMissing(merged.cleanup, inProcess.cleanup);
    FillMissing(merged.cleanupStatics, inProcess.cleanupStatics);
    FillMissing(merged.getStartupFailureFile, inProcess.getStartupFailureFile);
    FillMissing(merged.getSettings, inProcess.getSettings);
    FillMissing(merged.getScreenManager, inProcess.getScreenManager);
    FillMissing(merged.recreateScriptDisplays, inProcess.recreateScriptDisplays);
    Engine() = merged;
}
} // namespace Tarne

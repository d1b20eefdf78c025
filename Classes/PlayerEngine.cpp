#include "Classes/PlayerEngine.h"

#include "Classes/FunctionTableFill.h"
#include "Classes/MinimalPlayerEngine.h"

namespace Tarne
{
namespace
{
PlayerEngine& Engine()
{
    static PlayerEngine engine = MinimalPlayerEngine();
    return engine;
}

} // namespace

const PlayerEngine& GetPlayerEngine()
{
    return Engine();
}

void SetPlayerEngine(const PlayerEngine& engine)
{
    const PlayerEngine minimal = MinimalPlayerEngine();
    PlayerEngine merged = engine;
    FillMissing(merged.startScriptRuntime, minimal.startScriptRuntime);
    FillMissing(merged.initEngineNoGraphics, minimal.initEngineNoGraphics);
    FillMissing(merged.createGfxDevice, minimal.createGfxDevice);
    FillMissing(merged.initEngineGraphics, minimal.initEngineGraphics);
    FillMissing(merged.loadFirstLevel, minimal.loadFirstLevel);
    FillMissing(merged.playerLoop, minimal.playerLoop);
    FillMissing(merged.setPlayerPause, minimal.setPlayerPause);
    FillMissing(merged.getPlayerPause, minimal.getPlayerPause);
    FillMissing(merged.isQuitRequested, minimal.isQuitRequested);
    FillMissing(merged.getTargetFrameRate, minimal.getTargetFrameRate);
    FillMissing(merged.cleanup, minimal.cleanup);
    FillMissing(merged.cleanupStatics, minimal.cleanupStatics);
    FillMissing(merged.getStartupFailureFile, minimal.getStartupFailureFile);
    FillMissing(merged.getSettings, minimal.getSettings);
    FillMissing(merged.getScreenManager, minimal.getScreenManager);
    Engine() = merged;
}
} // namespace Tarne

#include "Classes/PlayerEngine.h"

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

template <typename F>
void Fill(F& member, F fallback)
{
    if (member == nullptr)
        member = fallback;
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
    Fill(merged.startScriptRuntime, minimal.startScriptRuntime);
    Fill(merged.initEngineNoGraphics, minimal.initEngineNoGraphics);
    Fill(merged.createGfxDevice, minimal.createGfxDevice);
    Fill(merged.initEngineGraphics, minimal.initEngineGraphics);
    Fill(merged.loadFirstLevel, minimal.loadFirstLevel);
    Fill(merged.playerLoop, minimal.playerLoop);
    Fill(merged.setPlayerPause, minimal.setPlayerPause);
    Fill(merged.getPlayerPause, minimal.getPlayerPause);
    Fill(merged.isQuitRequested, minimal.isQuitRequested);
    Fill(merged.getTargetFrameRate, minimal.getTargetFrameRate);
    Fill(merged.cleanup, minimal.cleanup);
    Fill(merged.cleanupStatics, minimal.cleanupStatics);
    Fill(merged.getSettings, minimal.getSettings);
    Fill(merged.getScreenManager, minimal.getScreenManager);
    Engine() = merged;
}
} // namespace Tarne

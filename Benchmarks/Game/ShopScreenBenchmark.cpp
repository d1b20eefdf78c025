// The item shop's open main page for an idle frame at 60 frames a second: 25 cells bound to the
// bag's lists, the detail panel with its stat lines, the stock row of the eight kinds and the
// refill button with their scripts (BM_ShopScreen_Game), against the same widgets with the same
// sprites and texts and no game script (BM_ShopScreen_WidgetsOnly), both stepped by the engine's
// update and late update in one run (goal: at most 1.4 times). An idle frame uploads no mesh: a
// run whose "uploads/frame" counter is not 0 is an error, as is a page without scripts whose panel
// draws another number of widgets than the game's.
#include "Runtime/BaseClasses/BehaviourManager.h"
#include "Tests/Support/GameBenchmarkHost.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/object.h>

#include <cstring>

namespace Tarne
{
namespace
{
double s_Now = 1.0;
double Clock()
{
    return s_Now;
}

TestSupport::GameScriptsBenchmark& Env()
{
    // The widget material is made of the kit's shader, found by name.
    static TestSupport::GameScriptsBenchmark environment("ShopScreenBenchmarkScripts", &Clock, &TestSupport::RegisterGameShaders,
                                                         &TestSupport::RegisterMeshRenderingClasses);
    return environment;
}

void Frame()
{
    TestSupport::StepBehaviourFrame(s_Now);
    GetLateBehaviourManager()->Update();
}

int CallInt(TestSupport::GameScriptsBenchmark& env, const char* name)
{
    return *static_cast<int*>(mono_object_unbox(env.Call(name)));
}

// The game page's widget count, once it ran: the page without scripts is to draw as many.
int s_GameWidgets = -1;

void RunFrames(benchmark::State& state, const char* make)
{
    TestSupport::GameScriptsBenchmark& env = Env();
    env.Call(make);
    // The first frames start the scripts, draw the item, make the stat lines and fill the labels.
    for (int i = 0; i < 30; ++i)
        Frame();
    const int widgets = CallInt(env, "WidgetCount");
    const bool game = std::strcmp(make, "MakeGame") == 0;
    if (game)
        s_GameWidgets = widgets;
    const int uploadsBefore = CallInt(env, "UploadCount");
    for (auto _ : state)
        Frame();
    const int uploads = CallInt(env, "UploadCount") - uploadsBefore;
    state.counters["uploads/frame"] = static_cast<double>(uploads) / static_cast<double>(state.iterations());
    state.counters["widgets"] = widgets;
    env.Call("DestroyAll");
    if (uploads != 0)
        state.SkipWithError("an idle frame uploaded the panel's meshes");
    else if (!game && s_GameWidgets >= 0 && widgets != s_GameWidgets)
        state.SkipWithError("the page without scripts draws another number of widgets than the game's");
}

void BM_ShopScreen_Game(benchmark::State& state)
{
    RunFrames(state, "MakeGame");
}
BENCHMARK(BM_ShopScreen_Game)->Unit(benchmark::kMicrosecond);

void BM_ShopScreen_WidgetsOnly(benchmark::State& state)
{
    RunFrames(state, "MakeWidgetsOnly");
}
BENCHMARK(BM_ShopScreen_WidgetsOnly)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne

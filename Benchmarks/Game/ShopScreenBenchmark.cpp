// The item shop's open main page for an idle frame at 60 frames a second: 25 cells bound to the
// bag's lists, the detail panel with its stat lines, the stock row of the eight kinds and the
// refill button with their scripts (BM_ShopScreen_Game), against the same widgets with the same
// sprites and texts and no game script (BM_ShopScreen_WidgetsOnly), both stepped by the engine's
// update and late update in one run (goal: at most 1.3 times). An idle frame uploads no mesh: a
// run whose "uploads/frame" counter is not 0 is an error.
#include "Runtime/BaseClasses/BehaviourManager.h"
#include "Tests/Support/GameBenchmarkHost.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/object.h>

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

int Uploads(TestSupport::GameScriptsBenchmark& env)
{
    return *static_cast<int*>(mono_object_unbox(env.Call("UploadCount")));
}

void RunFrames(benchmark::State& state, const char* make)
{
    TestSupport::GameScriptsBenchmark& env = Env();
    env.Call(make);
    // The first frames start the scripts, draw the item, make the stat lines and fill the labels.
    for (int i = 0; i < 30; ++i)
        Frame();
    const int uploadsBefore = Uploads(env);
    for (auto _ : state)
        Frame();
    const int uploads = Uploads(env) - uploadsBefore;
    state.counters["uploads/frame"] = static_cast<double>(uploads) / static_cast<double>(state.iterations());
    env.Call("DestroyAll");
    if (uploads != 0)
        state.SkipWithError("an idle frame uploaded the panel's meshes");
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

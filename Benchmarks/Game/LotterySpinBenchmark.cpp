// The lottery screen while it spins, at 60 frames a second: the ring of twelve slots with their
// prizes' frames and lights, the two chasing rows of lights, the four tier widgets and the three
// labels with the screen and its spin state's scripts (BM_LotterySpin_Game), against the same
// widgets without a game script whose lights are switched by plain code at the spin's pace
// (BM_LotterySpin_WidgetsOnly), both stepped by the engine's update and late update in one run
// (goal: at most 1.5 times). A frame where a light moves redraws the panel; a light left as it
// was redraws nothing. The "uploads/frame" counter shows the share of redrawing frames, which the
// two sides' paces keep alike.
#include "Runtime/BaseClasses/BehaviourManager.h"
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/Physics/RegisterPhysicsClasses.h"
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
    // The tiers' tap areas are box colliders, as in the screen's layout.
    static TestSupport::GameScriptsBenchmark environment("LotterySpinBenchmarkScripts", &Clock, &TestSupport::RegisterGameShaders,
                                                         [] {
                                                             TestSupport::RegisterMeshRenderingClasses();
                                                             RegisterPhysicsClasses();
                                                         });
    return environment;
}

// The frame's delayed calls first, as the player loop makes them: the Start of a script without an
// update (the spin light's, which sets the light rows' pattern) is one.
void Frame(TestSupport::GameScriptsBenchmark& env, const char* step)
{
    GetDelayedCallManager()->Update(DelayedCallManager::kStartOfFrame);
    env.Call(step);
    TestSupport::StepBehaviourFrame(s_Now);
    GetLateBehaviourManager()->Update();
}

int Uploads(TestSupport::GameScriptsBenchmark& env)
{
    return *static_cast<int*>(mono_object_unbox(env.Call("UploadCount")));
}

void RunFrames(benchmark::State& state, const char* make, const char* step)
{
    TestSupport::GameScriptsBenchmark& env = Env();
    env.Call(make);
    // The first frames start the scripts and the spin.
    TestSupport::StepBehaviourFrame(s_Now);
    GetLateBehaviourManager()->Update();
    const int uploadsAtStart = Uploads(env);
    for (int i = 0; i < 30; ++i)
        Frame(env, step);
    const int uploadsBefore = Uploads(env);
    for (auto _ : state)
        Frame(env, step);
    const int uploads = Uploads(env) - uploadsBefore;
    state.counters["uploads/frame"] = static_cast<double>(uploads) / static_cast<double>(state.iterations());
    // Counted from the frames before the timed ones too: a short run may fall between moves.
    const bool redrawn = Uploads(env) != uploadsAtStart;
    env.Call("DestroyAll");
    if (!redrawn)
        state.SkipWithError("the spinning screen was never redrawn");
}

void BM_LotterySpin_Game(benchmark::State& state)
{
    RunFrames(state, "MakeGame", "StepGame");
}
BENCHMARK(BM_LotterySpin_Game)->Unit(benchmark::kMicrosecond);

void BM_LotterySpin_WidgetsOnly(benchmark::State& state)
{
    RunFrames(state, "MakeWidgetsOnly", "StepWidgetsOnly");
}
BENCHMARK(BM_LotterySpin_WidgetsOnly)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne

// One frame of 50 chargers chasing the hero on Area1's navigation mesh: each charger's UpdateFrame
// and the engine's agent update (and its clips' update), against the same distance, angle and state tests and agent
// destinations in a plain managed loop with the same agent update, both in one run over the game's
// assemblies (goal: at most 1.5 times). A steady chase frame allocates nothing managed: the run
// aborts when the managed heap grows over 1000 frames.
#include "Runtime/Animation/Legacy/AnimationManager.h"
#include "Runtime/Animation/Legacy/RegisterLegacyAnimationClasses.h"
#include "Runtime/Animation/RegisterAnimationClasses.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/NavMesh/RegisterNavMeshClasses.h"
#include "Runtime/Physics/RegisterPhysicsClasses.h"
#include "Tests/Support/GameBenchmarkHost.h"
#include "Tools/NavMeshBaker/SceneBake.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/mono-gc.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace Tarne
{
namespace
{

constexpr float kFrame = 1.0f / 60.0f;
double s_Now = 1.0;
double Clock() { return s_Now; }

void RegisterClasses()
{
    RegisterAnimationClasses();
    RegisterLegacyAnimationClasses();
    RegisterPhysicsClasses();
    RegisterNavMeshClasses();
}

// Area1's navigation mesh baked from its scene as the content compiler bakes it, handed to the
// manager as the level's load does.
void LoadArea1NavMesh()
{
    std::ifstream file(TARNE_AREA1_SCENE);
    const nlohmann::json scene = nlohmann::json::parse(file);
    const NavMeshBaking::SceneBake bake = NavMeshBaking::ReadSceneBake(scene, "Area1");
    NavMesh* mesh = CreateObject<NavMesh>();
    mesh->SetMeshData(NavMeshBaking::BakeScene(bake, "Area1"));
    mesh->AwakeFromLoad(0);
    NavMeshLayers* layers = CreateObject<NavMeshLayers>();
    layers->Reset();
    NavMeshSettings* settings = CreateObject<NavMeshSettings>();
    settings->SetNavMesh(mesh);
    ManagerContext& context = GetManagerContext();
    context.SetManager(ManagerContext::kNavMeshLayers, layers);
    context.SetManager(ManagerContext::kNavMeshSettings, settings);
    settings->AwakeFromLoad(2);
    if (mesh->GetTiledMesh() == nullptr || GetNavMeshManager() == nullptr || GetNavMeshManager()->GetNavQuery() == nullptr)
    {
        std::fprintf(stderr, "Area1's navigation mesh did not load\n");
        std::abort();
    }
}

void StartWorld()
{
    TestSupport::StartGameBenchmarkPhysics();
    GetManagerContext().SetManager(ManagerContext::kAnimationManager, CreateObject<AnimationManager>());
    LoadArea1NavMesh();
}

struct Environment : TestSupport::GameScriptsBenchmark
{
    Environment() : GameScriptsBenchmark("EnemyFrameBenchmarkScripts", &Clock, &StartWorld, &RegisterClasses)
    {
        Tick();
        Call("MakeChargers");
        // Past the first paths: every charger chases, and many run.
        for (int i = 0; i < 900; ++i)
            Frame(Method("GameFrame"));
        const int chasing = Chasing();
        if (chasing / 100 != 50 || chasing % 100 < 10)
        {
            std::fprintf(stderr, "the chargers do not chase: %d of 50 after the hero, %d of them running\n", chasing / 100,
                         chasing % 100);
            std::abort();
        }
        MonoMethod* game = Method("GameFrame");
        Frame(game);
        const int64_t before = mono_gc_get_used_size();
        for (int i = 0; i < 1000; ++i)
            Frame(game);
        const int64_t grown = mono_gc_get_used_size() - before;
        if (grown != 0)
        {
            std::fprintf(stderr, "a chase frame allocates: the managed heap grew by %lld bytes over 1000 frames\n",
                         static_cast<long long>(grown));
            std::abort();
        }
    }

    int Chasing() const { return *static_cast<int*>(mono_object_unbox(Call("Chasing"))); }

    void Tick()
    {
        s_Now += kFrame;
        time->Update();
    }

    // One frame: the time advances, the managed half runs, the agents move and the clips advance
    // (an attack's swing ends with its clip).
    void Frame(MonoMethod* method)
    {
        Tick();
        benchmark::DoNotOptimize(TestSupport::InvokeGameBenchmark(method));
        GetNavMeshManager()->Update(kFrame);
        GetAnimationManagerPtr()->Update();
    }
};

Environment& Env()
{
    static Environment environment;
    return environment;
}

void RunFrames(benchmark::State& state, const char* name)
{
    Environment& env = Env();
    MonoMethod* method = env.Method(name);
    for (auto _ : state)
        env.Frame(method);
    const int chasing = env.Chasing();
    state.counters["chasing"] = chasing / 100;
    state.counters["running"] = chasing % 100;
}

void BM_EnemyFrame_Game(benchmark::State& state)
{
    RunFrames(state, "GameFrame");
}
BENCHMARK(BM_EnemyFrame_Game)->Unit(benchmark::kMicrosecond);

void BM_EnemyFrame_PlainLoop(benchmark::State& state)
{
    RunFrames(state, "PlainLoop");
}
BENCHMARK(BM_EnemyFrame_PlainLoop)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne

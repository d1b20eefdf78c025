// One mixer block through a script audio filter: 1024 stereo frames (23.2 ms at 44.1 kHz) handed to
// a pass-through OnAudioFilterRead and back, against the same block copied by native code. The
// script filter should cost below 2% of the block's 23.2 ms (about 464 us).
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/RegisterAudioClasses.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Camera/RegisterCameraClasses.h"
#include "Runtime/Misc/ComponentRules.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/RegisterScriptingClasses.h"
#include "Runtime/Physics/RegisterPhysicsClasses.h"
#include "Tests/Support/BenchmarkRuntime.h"
#include "Tests/Support/ObjectModelStartup.h"

#include <mono/metadata/appdomain.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace Tarne
{
namespace
{
constexpr unsigned int kFrames = 1024;
constexpr int kChannels = 2;

// The runtime with the test assembly, an audio manager on the offline output and one behaviour
// with a pass-through filter, made once for the whole run.
struct Environment
{
    AudioCustomFilter* filter = nullptr;

    Environment()
    {
        const std::filesystem::path managed = TestSupport::StartBenchmarkRuntime();
        if (!TestSupport::StartObjectModel([] {
                RegisterScriptingClasses();
                RegisterCameraClasses();
                RegisterPhysicsClasses();
                RegisterAudioClasses();
            }))
            std::abort();
        InstallComponentRules();
        TagManager::RegisterDefaultTagsAndLayers();
        AudioManager::OutputOverride offline;
        offline.outputType = AudioKit::kOutputOffline;
        offline.sampleRate = 44100;
        AudioManager::SetOutputOverride(offline);
        auto* audio = CreateObject<AudioManager>();
        audio->Reset();
        GetManagerContext().SetManager(ManagerContext::kAudioManager, audio);
        audio->AwakeFromLoad(0);
        auto* scripts = CreateObject<MonoManager>();
        scripts->AssemblyNames() = {"TarneEngine.dll", "", "TarneEngineTests.dll"};
        scripts->AwakeAfterLoad();
        MonoClass* klass = mono_class_from_name(scripts->GetImage(2), "GameScripts", "PassThroughFilter");
        MonoScript* script = klass != nullptr ? scripts->FindRuntimeScript(klass) : nullptr;
        if (klass != nullptr && script == nullptr)
            script = CreateRuntimeMonoScript(klass);
        GameObject* go = CreateGameObjectWithTransform("filtered");
        std::string error;
        auto* behaviour = dynamic_pptr_cast<MonoBehaviour>(AddComponent(*go, MonoBehaviour::kClassID, script, &error));
        // The block must reach the script: its method found and the pinned array large enough.
        if (behaviour == nullptr || behaviour->GetOrCreateAudioFilter() == nullptr ||
            behaviour->GetMethod(kAudioFilterReadMethod) == nullptr ||
            audio->GetScriptBufferPool()->GetFilterCapacity() < size_t(kFrames) * kChannels)
            std::abort();
        behaviour->GetAudioFilter()->SetBypass(false);
        filter = static_cast<AudioCustomFilter*>(behaviour->GetAudioFilter());
        TestSupport::RemoveBenchmarkManagedFolder(managed);
    }
};

Environment& Env()
{
    static Environment environment;
    return environment;
}

std::vector<float> Block()
{
    std::vector<float> block(size_t(kFrames) * kChannels);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = float(i % 200) / 200.0f - 0.5f;
    return block;
}

void BM_ScriptFilterBlock(benchmark::State& state)
{
    AudioCustomFilter* filter = Env().filter;
    const std::vector<float> in = Block();
    std::vector<float> out(in.size());
    for (auto _ : state)
    {
        filter->Read(in.data(), out.data(), kFrames, kChannels);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ScriptFilterBlock);

void BM_NativeCopyBlock(benchmark::State& state)
{
    const std::vector<float> in = Block();
    std::vector<float> out(in.size());
    for (auto _ : state)
    {
        std::memcpy(out.data(), in.data(), in.size() * sizeof(float));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_NativeCopyBlock);
} // namespace
} // namespace Tarne

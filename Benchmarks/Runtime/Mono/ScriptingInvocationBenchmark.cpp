// Cost of crossing between native and managed code. Native to managed: an empty static method
// through ScriptingInvocation, through a bare mono_runtime_invoke and through an unmanaged thunk
// (the invocation layer should add at most a fifth over the bare invoke). Managed to native: a
// managed loop calling an empty internal call against the same loop calling an empty method.
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptRuntime.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Tests/Support/BenchmarkRuntime.h"
#include "Tests/Support/ScriptingEnvironment.h"

#include <mono/metadata/loader.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace Tarne
{
namespace
{

void EmptyInternalCall() {}

// The runtime, the engine and test assemblies loaded once for the whole run.
struct Environment
{
    TestSupport::MonoManagerPtr manager;
    MonoClass* fixtures = nullptr;

    Environment()
    {
        const std::filesystem::path managed = TestSupport::StartBenchmarkRuntime();
        mono_add_internal_call("GameScripts.NativeTestFixtures::EmptyInternalCall",
                               reinterpret_cast<const void*>(&EmptyInternalCall));
        manager = TestSupport::NewMonoManager();
        manager->AssemblyNames() = {"TarneEngine.dll", "", "TarneEngineTests.dll"};
        manager->AwakeAfterLoad();
        fixtures = mono_class_from_name(manager->GetImage(2), "GameScripts", "NativeTestFixtures");
        if (fixtures == nullptr)
            std::abort();
        TestSupport::RemoveBenchmarkManagedFolder(managed);
    }

    MonoMethod* Method(const char* name) const { return mono_class_get_method_from_name(fixtures, name, -1); }
};

Environment& Env()
{
    static Environment environment;
    return environment;
}

void BM_NativeToManaged_ScriptingInvocation(benchmark::State& state)
{
    ScriptingInvocation call(Env().manager->GetMethodRegistry(), Env().fixtures, "EmptyStatic");
    for (auto _ : state)
        benchmark::DoNotOptimize(call.Invoke());
}
BENCHMARK(BM_NativeToManaged_ScriptingInvocation);

void BM_NativeToManaged_RuntimeInvoke(benchmark::State& state)
{
    MonoMethod* method = Env().Method("EmptyStatic");
    for (auto _ : state)
    {
        MonoObject* thrown = nullptr;
        benchmark::DoNotOptimize(mono_runtime_invoke(method, nullptr, nullptr, &thrown));
    }
}
BENCHMARK(BM_NativeToManaged_RuntimeInvoke);

void BM_NativeToManaged_UnmanagedThunk(benchmark::State& state)
{
    using Thunk = void (*)(MonoException**);
    auto thunk = reinterpret_cast<Thunk>(mono_method_get_unmanaged_thunk(Env().Method("EmptyStatic")));
    for (auto _ : state)
    {
        MonoException* thrown = nullptr;
        thunk(&thrown);
        benchmark::DoNotOptimize(thrown);
    }
}
BENCHMARK(BM_NativeToManaged_UnmanagedThunk);

// One thunk call runs the managed loop; items are the calls made inside it.
void RunManagedLoop(benchmark::State& state, const char* loop)
{
    using Thunk = void (*)(int, MonoException**);
    auto thunk = reinterpret_cast<Thunk>(mono_method_get_unmanaged_thunk(Env().Method(loop)));
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        MonoException* thrown = nullptr;
        thunk(count, &thrown);
        benchmark::DoNotOptimize(thrown);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_ManagedToNative_EmptyInternalCall(benchmark::State& state)
{
    RunManagedLoop(state, "CallEmptyInternal");
}
BENCHMARK(BM_ManagedToNative_EmptyInternalCall)->Arg(1000);

void BM_ManagedToManaged_EmptyCall(benchmark::State& state)
{
    RunManagedLoop(state, "CallEmptyManaged");
}
BENCHMARK(BM_ManagedToManaged_EmptyCall)->Arg(1000);
} // namespace
} // namespace Tarne

// Cost of transferring a script instance's fields: arrays of plain data (4096 ints, 1024 Vector3,
// a list of 1024 floats) move as block copies, so a read should cost little more than copying
// their bytes plus one managed array per field; the 64 strings are converted one by one.
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptFieldSerialization.h"
#include "Runtime/Mono/ScriptFieldTransferHelpers.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Tests/Support/BenchmarkRuntime.h"
#include "Tests/Support/ScriptingEnvironment.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace Tarne
{
namespace
{
// The runtime, the engine and test assemblies loaded once for the whole run.
struct Environment
{
    TestSupport::MonoManagerPtr manager;
    MonoClass* bulk = nullptr;

    Environment()
    {
        const std::filesystem::path managed = TestSupport::StartBenchmarkRuntime();
        manager = TestSupport::NewMonoManager();
        manager->AssemblyNames() = {"TarneEngine.dll", "", "TarneEngineTests.dll"};
        manager->AwakeAfterLoad();
        TestSupport::RemoveBenchmarkManagedFolder(managed);
        bulk = mono_class_from_name(manager->GetImage(2), "GameScripts", "BulkFields");
        if (bulk == nullptr)
            std::abort();
    }
};

Environment& Env()
{
    static Environment environment;
    return environment;
}

std::vector<uint8_t> Write(MonoObject* object)
{
    std::vector<uint8_t> data;
    WriteWithTransfer(data, 0, [&](BinaryWriteTransfer& transfer) {
        TransferScriptInstance(object, mono_object_get_class(object), transfer);
    });
    return data;
}

void BM_ScriptFieldsWrite(benchmark::State& state)
{
    MonoObject* object = ScriptFields::NewInitializedObject(Env().bulk);
    uint32_t handle = mono_gchandle_new(object, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(Write(object));
    mono_gchandle_free(handle);
}
BENCHMARK(BM_ScriptFieldsWrite);

void BM_ScriptFieldsRead(benchmark::State& state)
{
    MonoObject* object = ScriptFields::NewInitializedObject(Env().bulk);
    uint32_t handle = mono_gchandle_new(object, true);
    const std::vector<uint8_t> data = Write(object);
    for (auto _ : state)
    {
        ReadWithTransfer(data, 0, [&](BinaryReadTransfer& transfer) {
            TransferScriptInstance(object, mono_object_get_class(object), transfer);
        });
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
    mono_gchandle_free(handle);
}
BENCHMARK(BM_ScriptFieldsRead);
} // namespace
} // namespace Tarne

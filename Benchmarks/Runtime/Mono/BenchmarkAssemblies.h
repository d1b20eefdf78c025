#pragma once
// The script runtime with the engine and test assemblies loaded, once per benchmark program.
// beforeLoad runs after the runtime starts and before the assemblies load (internal calls of the
// benchmark's own).
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptRuntime.h"
#include "Tests/Support/ScriptingEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace Tarne::Benchmarks
{
inline TestSupport::MonoManagerPtr LoadTestAssemblies(void (*beforeLoad)() = nullptr)
{
    namespace fs = std::filesystem;
    const fs::path managed = fs::temp_directory_path() / ("tarne-bench-" + std::to_string(getpid())) / "Managed";
    fs::create_directories(managed);
    for (const char* file : {TARNE_ENGINE_DLL, TARNE_TEST_DLL})
        fs::copy_file(file, managed / fs::path(file).filename(), fs::copy_options::overwrite_existing);
    fs::current_path(managed.parent_path());
    if (!StartScriptRuntime({managed.string()}, managed.string()))
        std::abort();
    if (beforeLoad != nullptr)
        beforeLoad();
    TestSupport::MonoManagerPtr manager = TestSupport::NewMonoManager();
    manager->AssemblyNames() = {"TarneEngine.dll", "", "TarneEngineTests.dll"};
    manager->AwakeAfterLoad();
    std::error_code ignored;
    fs::remove_all(managed.parent_path(), ignored);
    return manager;
}
} // namespace Tarne::Benchmarks

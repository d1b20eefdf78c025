#pragma once
// The script runtime for benchmarks: the engine and test assemblies (and any more given, such as
// the game's) copied into a fresh "Managed" folder, the working directory moved beside it and the
// runtime started over it. Aborts when the
// runtime cannot start; the folder is removed by RemoveBenchmarkManagedFolder once loaded.
#include "TarneTestPaths.h"
#include "Runtime/ExportGenerated/iPhonePlayer/RegisterAllInternalCalls.h"
#include "Runtime/Mono/ScriptRuntime.h"

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <unistd.h>
#include <vector>

namespace Tarne::TestSupport
{
// assemblies: the files copied into the folder.
inline std::filesystem::path StartBenchmarkRuntime(std::initializer_list<const char*> assemblies = {TARNE_ENGINE_DLL,
                                                                                                      TARNE_TEST_DLL})
{
    namespace fs = std::filesystem;
    const fs::path managed = fs::temp_directory_path() / ("tarne-bench-" + std::to_string(getpid())) / "Managed";
    fs::create_directories(managed);
    for (const char* file : assemblies)
        fs::copy_file(file, managed / fs::path(file).filename(), fs::copy_options::overwrite_existing);
    fs::current_path(managed.parent_path());
    if (!StartScriptRuntime({managed.string()}, managed.string(), kInternalCalls))
        std::abort();
    return managed;
}

inline void RemoveBenchmarkManagedFolder(const std::filesystem::path& managed)
{
    std::error_code ignored;
    std::filesystem::remove_all(managed.parent_path(), ignored);
}
} // namespace Tarne::TestSupport

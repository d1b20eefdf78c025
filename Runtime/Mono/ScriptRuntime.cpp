#include "Runtime/Mono/ScriptRuntime.h"

#include "Runtime/Mono/ManagedHeapLiveness.h"
#include "Runtime/Mono/MonoScriptingBridge.h"
#include "Runtime/Mono/ScriptNativeEntries.h"
#include "Runtime/Scripting/ScriptingThreadAttachment.h"
#include "Runtime/Utilities/Logging.h"

#include <mono/jit/jit.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/debug-helpers.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/mono-config.h>
#include <mono/metadata/mono-debug.h>
#include <mono/metadata/profiler.h>
#include <mono/metadata/threads.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string_view>
#include <unistd.h>

namespace Tarne
{
namespace
{
// The folder list of the last start; null while the runtime is not started.
std::unique_ptr<std::vector<std::string>> s_AssemblyFolders;
MonoDomain* s_RootDomain = nullptr;

// Reads that scripts make per object and frame: a transform's own state, the game clocks (the
// real-time one only reads the platform clock), the platform constant and the frame's touch count
// (a walk of the fixed touch table). Each is short, never blocks and calls no managed code, so it
// runs as managed code does, without the switch to a GC-safe state that costs a crossing more than
// the read itself. A destroyed transform still raises, through the pending exception.
constexpr std::string_view kPlainReads[] = {
    "TarneEngine.Transform::get_hasChanged",
    "TarneEngine.Transform::set_hasChanged",
    "TarneEngine.Transform::INTERNAL_get_localToWorldMatrix",
    "TarneEngine.Transform::INTERNAL_get_worldToLocalMatrix",
    "TarneEngine.Transform::INTERNAL_get_localScale",
    "TarneEngine.Time::get_time",
    "TarneEngine.Time::get_deltaTime",
    "TarneEngine.Time::get_smoothDeltaTime",
    "TarneEngine.Time::get_timeSinceLevelLoad",
    "TarneEngine.Time::get_timeScale",
    "TarneEngine.Time::get_frameCount",
    "TarneEngine.Time::get_realtimeSinceStartup",
    "TarneEngine.Application::get_platform",
    "TarneEngine.Input::get_touchCount",
};

bool IsPlainRead(const char* name)
{
    return std::find(std::begin(kPlainReads), std::end(kPlainReads), name) != std::end(kPlainReads);
}

std::string DeleteLastPathNameComponent(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

mono_bool PlatformAssemblyCallback(const char* imageName)
{
    return IsPlatformAssemblyPath(imageName);
}
} // namespace

bool IsPlatformAssemblyPath(const char* path)
{
    std::string normalised = path != nullptr ? path : "";
    std::replace(normalised.begin(), normalised.end(), '\\', '/');
    const std::string folder = DeleteLastPathNameComponent(normalised);
    bool platform = false;
    if (s_AssemblyFolders)
        platform = std::find(s_AssemblyFolders->begin(), s_AssemblyFolders->end(), folder) != s_AssemblyFolders->end();
    if (platform)
        ConsolePrintf("Platform assembly: %s (this message is harmless)\n", path);
    else
        ConsolePrintf("Non platform assembly: %s (this message is harmless)\n", path);
    return platform;
}

namespace
{
// The coverage profiler's filter: the assemblies of the given folders (the project's own), not the
// system's class libraries. Written beside the profile; the profiler reads it as it loads.
bool WriteCoverageFilter(const std::string& path, const std::vector<std::string>& assemblyFolders)
{
    std::ofstream filter(path, std::ios::trunc);
    for (const std::string& folder : assemblyFolders)
    {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            if (entry.path().extension() == ".dll")
                filter << "+[" << entry.path().stem().string() << "]\n";
    }
    return bool(filter.flush());
}

// "--jitmap" in MONO_ENV_OPTIONS, which only the runtime's own executable reads, writes
// /tmp/perf-PID.map here too: perf names the JIT-compiled methods in a profile of the engine.
void StartPerfMapIfAsked()
{
    const char* options = getenv("MONO_ENV_OPTIONS");
    if (options == nullptr || std::string_view(options).find("--jitmap") == std::string_view::npos)
        return;
    static FILE* s_Map = fopen(("/tmp/perf-" + std::to_string(getpid()) + ".map").c_str(), "w");
    if (s_Map == nullptr)
        return;
    MonoProfilerHandle handle = mono_profiler_create(nullptr);
    mono_profiler_set_jit_done_callback(handle, [](MonoProfiler*, MonoMethod* method, MonoJitInfo* info) {
        char* name = mono_method_full_name(method, true);
        fprintf(s_Map, "%lx %x %s\n", reinterpret_cast<unsigned long>(mono_jit_info_get_code_start(info)),
                static_cast<unsigned>(mono_jit_info_get_code_size(info)), name);
        fflush(s_Map);
        mono_free(name);
    });
}

// TARNE_MONO_PROFILE names the file the runtime's coverage profiler writes when the runtime shuts
// down; "%p" in it becomes the process id, so that each process of a test run writes its own.
void LoadCoverageProfiler(const std::vector<std::string>& assemblyFolders)
{
    const char* output = getenv("TARNE_MONO_PROFILE");
    if (output == nullptr || *output == '\0')
        return;
    std::string path(output);
    for (size_t at = path.find("%p"); at != std::string::npos; at = path.find("%p", at))
        path.replace(at, 2, std::to_string(getpid()));
    // Process ids wrap (at 32768 by default) within one busy test run: the profile of an ended
    // process that had the same id is kept, and this one gets "-1", "-2" ... before its extension.
    std::error_code error;
    if (std::filesystem::exists(path, error))
    {
        const size_t slash = path.rfind('/');
        size_t dot = path.rfind('.');
        if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
            dot = path.size();
        std::string unique;
        for (int n = 1; unique.empty() || std::filesystem::exists(unique, error); ++n)
            unique = path.substr(0, dot) + "-" + std::to_string(n) + path.substr(dot);
        path = unique;
    }
    // The profiler's options are separated by commas.
    if (path.find(',') != std::string::npos)
    {
        ErrorAtLine("TARNE_MONO_PROFILE: the coverage profile's path may not hold a comma: " + path, __LINE__);
        return;
    }
    const std::string filter = path + ".filter";
    if (!WriteCoverageFilter(filter, assemblyFolders))
    {
        ErrorAtLine("TARNE_MONO_PROFILE: cannot write the coverage filter " + filter, __LINE__);
        return;
    }
    ConsolePrintf("Mono coverage profile: %s\n", path.c_str());
    mono_profiler_load(("coverage:output=" + path + ",covfilter-file=" + filter).c_str());
    std::remove(filter.c_str());
    // The profiler writes its file when the runtime shuts down, which the player's exit skips.
    atexit([] {
        if (MonoDomain* root = mono_get_root_domain())
            mono_jit_cleanup(root);
    });
}
} // namespace

bool StartScriptRuntime(const std::vector<std::string>& assemblyFolders, const std::string& configFolder,
                        std::span<const InternalCallEntry> internalCalls)
{
    if (s_RootDomain != nullptr || assemblyFolders.empty())
        return false;
    auto folders = std::make_unique<std::vector<std::string>>();
    std::string searchPath;
    for (size_t i = 0; i < assemblyFolders.size(); ++i)
    {
        ConsolePrintf("Mono path[%d] = '%s'\n", static_cast<int>(i), assemblyFolders[i].c_str());
        if (i != 0)
            searchPath += ':';
        searchPath += assemblyFolders[i];
    }
    ConsolePrintf("Mono config path = '%s'\n", configFolder.c_str());

    // The class libraries stay the system's own (the runtime's default folders); the given folders
    // are searched for everything else.
    mono_set_assemblies_path(searchPath.c_str());
    *folders = assemblyFolders;
    s_AssemblyFolders = std::move(folders);
    mono_config_parse(nullptr);
    InstallScriptNativeEntries();
    // Line numbers in managed stack traces come from the debug information.
    mono_debug_init(MONO_DEBUG_FORMAT_MONO);
    LoadCoverageProfiler(assemblyFolders);
    StartPerfMapIfAsked();
    StartTrackingStaticData();

    s_RootDomain = mono_jit_init_version("Tarne Root Domain", "v4.0.30319");
    if (s_RootDomain == nullptr)
    {
        s_AssemblyFolders.reset();
        return false;
    }
    mono_security_set_core_clr_platform_callback(&PlatformAssemblyCallback);
    Scripting::InstallRuntimeWaitHooks();
    for (const InternalCallEntry& entry : internalCalls)
    {
        if (IsPlainRead(entry.name))
            mono_dangerous_add_raw_internal_call(entry.name, entry.function);
        else
            mono_add_internal_call(entry.name, entry.function);
    }
    InstallMonoScriptingBridge();
    return true;
}

void StopScriptRuntime()
{
    if (s_RootDomain == nullptr)
        return;
    SetLogPreprocessHook(nullptr);
    UninstallMonoScriptingBridge();
    Scripting::UninstallRuntimeWaitHooks();
    mono_runtime_set_shutting_down();
    mono_thread_manage();
    mono_jit_cleanup(mono_get_root_domain());
    s_RootDomain = nullptr;
    s_AssemblyFolders.reset();
}

bool IsScriptRuntimeStarted()
{
    return s_RootDomain != nullptr;
}

bool IsScriptRuntimeCode(const void* pc)
{
    MonoDomain* domain = s_RootDomain;
    return domain != nullptr && mono_jit_info_table_find(domain, const_cast<void*>(pc)) != nullptr;
}
} // namespace Tarne

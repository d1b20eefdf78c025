#pragma once
// Bringing the embedded runtime up and down. Start-up ends by registering the internal calls it
// is handed, so all names are known before the first script assembly loads. The table is the
// bindings' (Runtime/ExportGenerated), which sit above this folder: the composition root passes it.
#include <span>
#include <string>
#include <vector>

namespace Tarne
{
struct InternalCallEntry
{
    const char* name; // "TarneEngine." + class + "::" + member; one name covers every overload
    const void* function;
};

// assemblyFolders: at least one folder (the data folder's "Managed" folder).
bool StartScriptRuntime(const std::vector<std::string>& assemblyFolders, const std::string& configFolder,
                        std::span<const InternalCallEntry> internalCalls);
void StopScriptRuntime();
bool IsScriptRuntimeStarted();

// Whether pc lies in code the runtime compiled (a script method, a wrapper): a fault there is the
// runtime's to turn into an exception. Safe in a signal handler, as the runtime's own uses it.
bool IsScriptRuntimeCode(const void* pc);

// Whether path lies directly in one of the folders given at start-up (the runtime's question of
// which assemblies belong to the platform).
bool IsPlatformAssemblyPath(const char* path);
} // namespace Tarne

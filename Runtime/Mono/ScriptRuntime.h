#pragma once
// Bringing the embedded runtime up and down. Start-up ends by registering every internal call, so
// all names are known before the first script assembly loads.
#include <string>
#include <vector>

namespace Tarne
{
// assemblyFolders: at least one folder (the data folder's "Managed" folder).
bool StartScriptRuntime(const std::vector<std::string>& assemblyFolders, const std::string& configFolder);
void StopScriptRuntime();
bool IsScriptRuntimeStarted();

// Whether path lies directly in one of the folders given at start-up (the runtime's question of
// which assemblies belong to the platform).
bool IsPlatformAssemblyPath(const char* path);
} // namespace Tarne

#pragma once
// The script runtime manager: lists the script assemblies, loads them into the domain and keeps
// their images, and owns the class and method registries that are emptied at every reload.
#include "Runtime/Scripting/IScriptingTypeProvider.h"
#include "Runtime/Scripting/ScriptingMethodFactory_Mono.h"
#include "Runtime/Scripting/ScriptingMethodRegistry.h"
#include "Runtime/Scripting/ScriptingRuntimeServices.h"
#include "Runtime/Scripting/ScriptingTypeRegistry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tarne
{
class MonoManager : public IScriptingTypeProvider
{
public:
    static constexpr int kClassID = 116;
    static constexpr int kManagerSlot = 5;

    enum AssemblyLoadResult
    {
        kAssembliesLoaded = 0,
        kSomeScriptAssemblyFailed = 1,
        kEngineAssemblyFailed = 2,
    };

    MonoManager();
    ~MonoManager() override;
    MonoManager(const MonoManager&) = delete;
    MonoManager& operator=(const MonoManager&) = delete;

    // After the manager has been read: loads the engine assembly and every script assembly whose
    // file exists (index 1 is never loaded in the player).
    void AwakeAfterLoad();
    AssemblyLoadResult ReloadAssembly(std::vector<bool> mask);

    ScriptingClassPtr FindClass(const char* nameSpace, const char* name) override;
    int GetAssemblyIndexFromName(const std::string& name) const;
    int GetAssemblyIndexFromImage(ScriptingImagePtr image) const;
    ScriptingClassPtr GetClassFromAssembly(const char* className, const char* nameSpace, const char* assemblyName);
    // "Managed/" + the assembly's file name, relative to the engine's current directory.
    std::string GetAssemblyPath(int index) const;

    std::vector<std::string>& AssemblyNames() { return m_AssemblyNames; }
    ScriptingImagePtr GetImage(int index) const;
    ScriptingTypeRegistry& GetTypeRegistry() { return m_TypeRegistry; }
    ScriptingMethodRegistry& GetMethodRegistry() { return m_MethodRegistry; }

    // The manager's engine instance id, reported with its load errors (0 until it is an engine object).
    int GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(int instanceID) { m_InstanceID = instanceID; }

private:
    void LoadAssemblies(const std::vector<bool>& mask);
    void AfterAssembliesLoaded();
    void ClearLoadedState();

    ScriptingMethodFactory_Mono m_MethodFactory;
    ScriptingTypeRegistry m_TypeRegistry;
    ScriptingMethodRegistry m_MethodRegistry;
    // One entry per assembly index; null where not loaded; empty before the first reload.
    std::vector<ScriptingImagePtr> m_Images;
    // Index 0 is the engine assembly, index 1 is never loaded, from 2 on the project's scripts.
    std::vector<std::string> m_AssemblyNames;
    ScriptingRuntimeServices m_Services;
    int m_InstanceID = 0;
};

// The process's script runtime manager, or null before it exists. Until the manager context takes
// it over, the manager registers itself here while it lives.
MonoManager* GetMonoManagerPtr();
MonoManager& GetMonoManager();

// Engine-namespace lookups in the loaded images.
ScriptingClassPtr GetMonoClass(const char* className, bool optional = false);
ScriptingMethodPtr GetMonoMethod(const char* className, const char* methodName);
ScriptingMethodPtr FindEngineMethod(const char* className, const char* methodName);

// The engine's current directory (the data folder) that assembly paths are relative to.
std::string GetScriptingCurrentDirectory();
} // namespace Tarne

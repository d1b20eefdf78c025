#pragma once
// The script runtime manager: lists the script assemblies, loads them into the domain and keeps
// their images, and owns the class and method registries that are emptied at every reload.
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Scripting/IScriptingTypeProvider.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingRuntimeServices.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tarne
{
class MonoScript;

class MonoManager : public ScriptingManager, public IScriptingTypeProvider
{
public:
    static constexpr std::string_view kClassName = "MonoManager";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = GlobalGameManager;
    static constexpr int kManagerSlot = ManagerContext::kMonoManager;

    enum AssemblyLoadResult
    {
        kAssembliesLoaded = 0,
        kSomeScriptAssemblyFailed = 1,
        kEngineAssemblyFailed = 2,
    };

    MonoManager(MemLabelId memLabel, ObjectCreationMode mode);
    ~MonoManager() override;
    int GetClassIDVirtual() const override { return kClassID; }
    // After the manager's base: the scripts as references, then the assembly names.
    TARNE_DECLARE_TRANSFERS();

    // After the manager has been read: loads the engine assembly and every script assembly whose
    // file exists (index 1 is never loaded in the player).
    void AwakeFromLoad(int awakeMode) override;
    void AwakeAfterLoad();
    void RebuildClassIDToScriptingClass() override;
    ScriptingClassPtr FindScriptClassByName(const char* className) override;
    AssemblyLoadResult ReloadAssembly(std::vector<bool> mask);

    ScriptingClassPtr FindClass(const char* nameSpace, const char* name) override;
    int GetAssemblyIndexFromName(const std::string& name) const;
    int GetAssemblyIndexFromImage(ScriptingImagePtr image) const;
    ScriptingClassPtr GetClassFromAssembly(const char* className, const char* nameSpace, const char* assemblyName);
    // "Managed/" + the assembly's file name, relative to the engine's current directory.
    std::string GetAssemblyPath(int index) const;

    std::vector<std::string>& AssemblyNames() { return m_AssemblyNames; }
    ScriptingImagePtr GetImage(int index) const;
    // The absolute path of the first assembly the player needs (the engine's and every project
    // assembly from index 2 on) that is not loaded, whether missing or unreadable; empty when all are.
    std::string FindUnloadedAssemblyPath() const;

    // The scripts of the set whose names match; references that no longer resolve leave the set.
    MonoScript* FindRuntimeScript(const char* className);
    MonoScript* FindRuntimeScript(const std::string& className, const std::string& nameSpace,
                                  const std::string& assemblyName);
    MonoScript* FindRuntimeScript(ScriptingClassPtr klass);
    void RegisterRuntimeScript(MonoScript& script);

    // The runtime vtable of the wrapper class of a class id; null where there is none.
    MonoVTable* GetWrapperVTable(int classID) const;

private:
    void LoadAssemblies(const std::vector<bool>& mask);
    void AfterAssembliesLoaded();
    void ClearLoadedState();
    void UnlinkWrappers();
    template <class Matches>
    MonoScript* FindRuntimeScriptMatching(Matches&& matches);

    // One entry per assembly index; null where not loaded; empty before the first reload.
    std::vector<ScriptingImagePtr> m_Images;
    // Index 0 is the engine assembly, index 1 is never loaded, from 2 on the project's scripts.
    std::vector<std::string> m_AssemblyNames;
    // One entry per engine class id, as long as the class id table.
    std::vector<MonoVTable*> m_WrapperVTables;
    ScriptingRuntimeServices m_Services;
};

// The manager of slot 5 of the manager context, or null before it exists.
MonoManager* GetMonoManagerPtr();
MonoManager& GetMonoManager();

// Engine-namespace lookups in the loaded images.
ScriptingClassPtr GetMonoClass(const char* className, bool optional = false);
ScriptingMethodPtr GetMonoMethod(const char* className, const char* methodName);
ScriptingMethodPtr FindEngineMethod(const char* className, const char* methodName);

// The engine's current directory (the data folder) that assembly paths are relative to; the
// process's working directory when the engine has none.
std::string GetScriptingCurrentDirectory();
} // namespace Tarne

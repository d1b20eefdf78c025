#pragma once
// The start of the benchmarks that time script OnGUI frames: the GUI benchmark device, then the
// script runtime with the engine and test assemblies, the GUI and the script event and
// window hooks, as the player installs them. Script behaviours of the test assembly are added on fresh game objects.
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/ComponentRules.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/RegisterScriptingClasses.h"
#include "Runtime/Mono/ScriptGUIWindows.h"
#include "Runtime/Mono/ScriptRuntime.h"
#include "Tests/Support/BenchmarkRuntime.h"
#include "Tests/Support/GUIBenchmarkDevice.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <functional>
#include <memory>
#include <string>

namespace Tarne::TestSupport
{
struct ScriptGUIBenchmark : GUIBenchmarkDevice
{
    MonoManager* manager = nullptr;
};

inline double ScriptGUIBenchmarkClock() { return 0.0; }

inline void RegisterScriptGUIBenchmarkClasses()
{
    RegisterScriptingClasses();
    RegisterGUIBenchmarkClasses();
}

// prepareData as for StartGUIBenchmarkDevice.
inline void StartScriptGUIBenchmark(ScriptGUIBenchmark& f, const char* benchmark, int width, int height,
                                    const std::function<std::string(std::string& error)>& prepareData)
{
    StartGUIBenchmarkDevice(f, benchmark, width, height, &RegisterScriptGUIBenchmarkClasses, prepareData);

    // The script runtime starts once the resources are built and loaded.
    const std::filesystem::path managed = StartBenchmarkRuntime();
    InstallComponentRules();
    TagManager::RegisterDefaultTagsAndLayers();
    GetManagerContext().SetManager(ManagerContext::kDelayedCallManager, CreateObject<DelayedCallManager>());
    TimeManager::SetPlatformClock(&ScriptGUIBenchmarkClock);
    GetManagerContext().SetManager(ManagerContext::kTimeManager, CreateObject<TimeManager>());
    f.manager = CreateObject<MonoManager>();
    f.manager->AssemblyNames() = {"TarneEngine.dll", "", "TarneEngineTests.dll"};
    f.manager->AwakeAfterLoad();
    RemoveBenchmarkManagedFolder(managed);
    InitializeGUI();
    InstallScriptGUIEventHook(true);
    InstallScriptGUIWindowHooks(true);
}

// A behaviour of the test assembly's GameScripts.className on a new game object; it must join the
// GUI list (the class has OnGUI).
inline MonoBehaviour* AddBenchmarkScript(ScriptGUIBenchmark& f, const char* benchmark, const char* className)
{
    MonoClass* klass = mono_class_from_name(f.manager->GetImage(2), "GameScripts", className);
    if (klass == nullptr)
        AbortGUIBenchmark(benchmark, className);
    GameObject* go = CreateGameObjectWithTransform(className);
    MonoScript* script = f.manager->FindRuntimeScript(klass);
    if (script == nullptr)
        script = CreateRuntimeMonoScript(klass);
    std::string error;
    auto* behaviour = dynamic_pptr_cast<MonoBehaviour>(AddComponent(*go, MonoBehaviour::kClassID, script, &error));
    if (behaviour == nullptr || !behaviour->GetGUINode().IsInList())
        AbortGUIBenchmark(benchmark, "the script behaviour is not in the GUI list");
    return behaviour;
}
} // namespace Tarne::TestSupport

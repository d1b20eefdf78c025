#pragma once
// The start of the benchmarks that time script OnGUI frames: an OpenGL ES 2.0 device over a
// headless context, the built-in resources from the given folder's "tarne default resources", the
// screen, the script runtime with the engine and test assemblies, the GUI and the script event and
// window hooks, as the player installs them. Script behaviours of the test assembly are added on fresh game objects.
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Camera/RegisterCameraClasses.h"
#include "Runtime/Filters/Misc/RegisterFontClasses.h"
#include "Runtime/GfxDevice/GfxDeviceShell.h"
#include "Runtime/GfxDevice/opengles20/CapsGLES20.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIMaterials.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Mesh/RegisterMeshClasses.h"
#include "Runtime/Misc/ComponentRules.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Misc/ScreenManager.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/RegisterScriptingClasses.h"
#include "Runtime/Mono/ScriptGUIWindows.h"
#include "Runtime/Mono/ScriptRuntime.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/Assets/RegisterShaderClasses.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Textures/RegisterTextureClasses.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/Support/BenchmarkRuntime.h"
#include "Tests/Support/HeadlessGLContext.h"
#include "Tests/Support/ObjectModelStartup.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace Tarne::TestSupport
{
struct ScriptGUIBenchmark
{
    std::unique_ptr<HeadlessGLContext> gl;
    std::unique_ptr<GfxDevice> device;
    std::unique_ptr<PersistentManager> persistent;
    ScreenManager screen;
    MonoManager* manager = nullptr;
};

[[noreturn]] inline void AbortScriptGUIBenchmark(const char* benchmark, const char* what)
{
    std::fprintf(stderr, "%s: %s\n", benchmark, what);
    std::abort();
}

inline double ScriptGUIBenchmarkClock() { return 0.0; }

// prepareData runs once the device is up and answers the folder whose "tarne default resources"
// becomes the built-in resources (an empty answer aborts with the error it set).
inline void StartScriptGUIBenchmark(ScriptGUIBenchmark& f, const char* benchmark, int width, int height,
                                    const std::function<std::string(std::string& error)>& prepareData)
{
    f.gl = std::make_unique<HeadlessGLContext>(GLESAPI::kGLES20, width, height);
    if (!f.gl->IsValid() || !StartObjectModel([] {
            RegisterScriptingClasses();
            RegisterMeshClasses();
            RegisterTextureClasses();
            RegisterShaderClasses();
            RegisterCameraClasses();
            RegisterFontClasses();
            RegisterClassCallbacks<TimeManager>();
        }))
        AbortScriptGUIBenchmark(benchmark, "no context or object model");

    InitCapsGLES20(GetDeviceCaps());
    GetDeviceCaps().maxTextureSize = 4096;
    GetDeviceCaps().textureCodeFlag = true;
    f.device = std::make_unique<GfxDeviceGLES20>();
    SetGfxDevice(f.device.get());
    SetDefaultFramebufferGLES(-1);
    CreateBuiltinPropertySheets();
    std::string error;
    const std::string data = prepareData(error);
    if (data.empty())
        AbortScriptGUIBenchmark(benchmark, error.c_str());
    f.persistent = std::make_unique<PathNamePersistentManager>(2);
    f.persistent->SetPathRemap(kBuiltinResourcesPath, AppendPathName(data, "tarne default resources"));
    InitializeBuiltinResources();
    if (GetGUITextMaterial() == nullptr)
        AbortScriptGUIBenchmark(benchmark, "no GUI text material");
    f.screen.SetScreenSize(width, height);
    SetScreenManager(&f.screen);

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
        AbortScriptGUIBenchmark(benchmark, className);
    GameObject* go = CreateGameObjectWithTransform(className);
    MonoScript* script = f.manager->FindRuntimeScript(klass);
    if (script == nullptr)
        script = CreateRuntimeMonoScript(klass);
    std::string error;
    auto* behaviour = dynamic_pptr_cast<MonoBehaviour>(AddComponent(*go, MonoBehaviour::kClassID, script, &error));
    if (behaviour == nullptr || !behaviour->GetGUINode().IsInList())
        AbortScriptGUIBenchmark(benchmark, "the script behaviour is not in the GUI list");
    return behaviour;
}
} // namespace Tarne::TestSupport

// Runs managed test assemblies inside the real script runtime with the engine's real internal
// calls. "list-internal-calls" prints the native table (for the cross-check); "run" copies the
// engine and test assemblies into a fresh "Managed" folder, loads them through the script runtime
// manager, checks that the runtime resolves every internal call of the engine assembly, runs every
// public static parameterless method of the classes in the test namespace (TarneEngine.Tests
// unless --namespace names another; only class --class when given), and closes with
// "N passed, N failed". Bare, it runs the engine's own tests over the sample projects; the game's
// tests name their assemblies and, with --data, the project whose mainData, resources and shader
// table they read.
#include "Runtime/IMGUI/GUIManager.h"

#include <algorithm>
#include <array>
#include <vector>
#include "TarneTestPaths.h"
#include "Classes/AtomicFile.h"
#include "Classes/DeviceInfo.h"
#include "Classes/Host/SystemLog.h"
#include "Libraries/RegisterManagedModules.h"
#include "Runtime/Mono/ScriptNativeEntries.h"
#include "Classes/EngineInput.h"
#include "Classes/HostTouches.h"
#include "Classes/KeyboardDelegate.h"
#include "Classes/MotionSensors.h"
#include "Classes/PlayerPrefs.h"
#include "Classes/ScreenManagerIPhone.h"
#include "Classes/ScriptPlatform.h"
#include "Runtime/Misc/Screenshots.h"
#include "Classes/TouchInput.h"
#include "Runtime/BaseClasses/BehaviourManager.h"
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/RegisterCameraClasses.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/ParticleSystem/ParticleEmitter.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/ParticleSystem/ParticleSystemServices.h"
#include "Runtime/ParticleSystem/RegisterParticleSystemClasses.h"
#include "Runtime/Physics/RegisterPhysicsClasses.h"
#include "Runtime/Camera/Light.h"
// Audio on the kit's offline output: nothing plays, clips decode and read back.
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/RegisterAudioClasses.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/RegisterAnimationClasses.h"
#include "Runtime/Animation/Legacy/Animation.h"
#include "Runtime/Animation/Legacy/AnimationManager.h"
#include "Runtime/Animation/Legacy/RegisterLegacyAnimationClasses.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Mono/AnimationEventDispatch.h"
#include "Runtime/Mesh/RegisterMeshClasses.h"
#include "Runtime/Filters/Mesh/RegisterMeshFilterClasses.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/RegisterFontClasses.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/ExportGenerated/iPhonePlayer/FontBindings.h"
#include "Runtime/ExportGenerated/iPhonePlayer/RegisterAllInternalCalls.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Shaders/Assets/RegisterShaderClasses.h"
#include "Runtime/Shaders/Assets/ScriptMapper.h"
#include "Runtime/Textures/RegisterTextureClasses.h"
// Networking: the manager and a native loopback peer for the networking tests.
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/MasterServerInterface.h"
#include "Runtime/Networking/RegisterNetworkClasses.h"
#include "Runtime/ExportGenerated/iPhonePlayer/NetworkScriptCalls.h"
#include "Tests/ManagedApi/NavigationTestSupport.h"
#include "Tests/ManagedApi/NetworkTestSupport.h"
#include "Runtime/NavMesh/RegisterNavMeshClasses.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/ExportGenerated/iPhonePlayer/GraphicsBindings.h"
#include "Runtime/ExportGenerated/iPhonePlayer/ScriptRandom.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/EngineUserAuthorizationHost.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Misc/ApplicationState.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptGUIWindows.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptRuntime.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Scripting/ScriptingThreadAttachment.h"
#include "Runtime/Scripting/ScriptingHandle.h"
#include "Runtime/Utilities/BaseAllocator.h"
#include "Runtime/Utilities/Gradient.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/JobScheduler.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/PlatformServices.h"
#include "Tests/ManagedApi/ServiceTestSupport.h"
#include "Tests/Support/HeadlessGLContext.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptingEnvironment.h"
#include "Tests/Support/TestRenderer.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/object.h>
#include <mono/metadata/reflection.h>
#include <mono/metadata/tokentype.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <span>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Tarne;
namespace fs = std::filesystem;

namespace
{
// Method attribute bits of the metadata format (ECMA-335 II.23.1.10 and II.23.1.11).
constexpr uint32_t kImplInternalCall = 0x1000;
constexpr uint32_t kAccessMask = 0x0007;
constexpr uint32_t kAccessPublic = 0x0006;

int ListInternalCalls()
{
    for (const InternalCallEntry& entry : kInternalCalls)
        std::printf("%s\n", entry.name);
    return 0;
}

template <class Visit>
void ForEachClass(MonoImage* image, Visit visit)
{
    const int rows = mono_image_get_table_rows(image, MONO_TABLE_TYPEDEF);
    for (int row = 1; row < rows; ++row) // row 0 is the module's <Module> type
        if (MonoClass* klass = mono_class_get(image, MONO_TOKEN_TYPE_DEF | static_cast<uint32_t>(row + 1)))
            visit(klass);
}

// As a project's script list names its ScriptableObject classes: CreateInstance makes only those.
void RegisterScriptableObjectScripts(MonoImage* engine, MonoImage* image)
{
    MonoClass* scriptable = mono_class_from_name(engine, "TarneEngine", "ScriptableObject");
    ForEachClass(image, [&](MonoClass* klass) {
        if (klass != scriptable && mono_class_is_subclass_of(klass, scriptable, false))
            CreateRuntimeMonoScript(klass);
    });
}

// Every internal-call method of the engine assembly must resolve to a registered function.
int CountUnresolvedInternalCalls(MonoImage* image)
{
    int unresolved = 0;
    ForEachClass(image, [&](MonoClass* klass) {
        void* iterator = nullptr;
        while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
        {
            uint32_t implFlags = 0;
            mono_method_get_flags(method, &implFlags);
            if ((implFlags & kImplInternalCall) == 0)
                continue;
            if (mono_lookup_internal_call(method) == nullptr)
            {
                std::printf("unresolved internal call %s.%s::%s\n", mono_class_get_namespace(klass),
                            mono_class_get_name(klass), mono_method_get_name(method));
                ++unresolved;
            }
        }
    });
    return unresolved;
}

// Lets the tests see what the engine keeps across level loads, which no script can read.
int KeptAcrossLevelLoads(int instanceID)
{
    const std::vector<int>& kept = GetDontDestroyOnLoadList();
    return static_cast<int>(std::count(kept.begin(), kept.end(), instanceID));
}

// The clock the host's time manager runs on: tests move it by whole frames.
double s_Clock = 0.0;
double HostClock()
{
    return s_Clock;
}

// Hooks of the input and time tests: what the shell and the frame would do between two frames.
void SeedRandom(uint32_t seed)
{
    ScriptRandom::Seed(seed);
}

// Key transitions reported since the last frame; they reach the input manager after it has
// closed that frame, as the platform's events do between two frames.
std::vector<std::pair<int, bool>> s_PendingKeys;

void SetKey(int code, MonoBoolean down)
{
    s_PendingKeys.emplace_back(code, down != 0);
}

// Wheel steps reported since the last frame, added to the mouse delta the touches leave.
float s_PendingWheel = 0.0f;
float s_PendingMouseX = 0.0f, s_PendingMouseY = 0.0f;

void ScrollWheel(float amount)
{
    s_PendingWheel += amount;
}

void MoveMouse(float dx, float dy)
{
    s_PendingMouseX += dx;
    s_PendingMouseY += dy;
}

// The start of a frame of the given length: the previous frame closes, the queued keys arrive,
// the clock advances (the active clock is the frame clock outside fixed steps), the touch table
// hands over this frame's touches, the queued wheel steps arrive and the axes update. The fixed
// steps are the caller's.
TimeManager* BeginHostFrame(float seconds)
{
    InputManager* input = GetInputManager();
    if (input != nullptr)
    {
        input->EndFrame();
        for (const auto& [code, down] : s_PendingKeys)
            input->SetKeyState(code, down);
    }
    s_PendingKeys.clear();
    s_Clock += seconds;
    TimeManager* time = GetTimeManager();
    if (time != nullptr)
        time->Update();
    ProcessTouchesForFrame();
    if (input != nullptr)
    {
        const Vector3f delta = input->GetMouseDelta();
        input->SetMouseDelta(delta.x + s_PendingMouseX, delta.y + s_PendingMouseY, delta.z + s_PendingWheel);
        input->BeginFrame();
    }
    s_PendingWheel = 0.0f;
    s_PendingMouseX = s_PendingMouseY = 0.0f;
    return time;
}

void StepFrame(float seconds)
{
    TimeManager* time = BeginHostFrame(seconds);
    while (time != nullptr && time->StepFixedCycle())
    {
    }
}

// StepFrame with the scripts' phases of a player frame in their order: the start-of-frame calls
// (Start), FixedUpdate in each fixed step, Update, LateUpdate, with the delayed calls after each.
void RunFrame(float seconds)
{
    TimeManager* time = BeginHostFrame(seconds);
    DelayedCallManager* calls = GetDelayedCallManager();
    auto delayed = [calls](int mask) {
        if (calls != nullptr)
            calls->Update(mask);
    };
    delayed(DelayedCallManager::kStartOfFrame);
    while (time != nullptr && time->StepFixedCycle())
    {
        GetFixedBehaviourManager()->Update();
        delayed(DelayedCallManager::kAfterFixedUpdate);
    }
    GetBehaviourManager()->Update();
    delayed(DelayedCallManager::kAfterUpdate);
    GetLateBehaviourManager()->Update();
    delayed(DelayedCallManager::kAfterUpdate);
}

// The fingers down, as a platform tracks them: each with its last view point, so that several
// fingers stay down together and a move reports its delta from the finger's last event.
std::vector<std::pair<uint64_t, std::array<float, 2>>> s_LiveFingers;

// One finger event at view point (x, y) of a 320 x 480 view; phase as the touch record's.
void Touch(int64_t id, int phase, float x, float y)
{
    PlatformTouch touch;
    touch.id = static_cast<uint64_t>(id);
    touch.phase = phase;
    touch.location[0] = touch.previousLocation[0] = x;
    touch.location[1] = touch.previousLocation[1] = y;
    auto live = std::find_if(s_LiveFingers.begin(), s_LiveFingers.end(), [&](const auto& f) { return f.first == touch.id; });
    if (live != s_LiveFingers.end() && phase != kTouchBegan)
    {
        touch.previousLocation[0] = live->second[0];
        touch.previousLocation[1] = live->second[1];
    }
    const bool ended = phase == kTouchEnded || phase == kTouchCanceled;
    if (ended && live != s_LiveFingers.end())
        s_LiveFingers.erase(live);
    else if (!ended && live != s_LiveFingers.end())
        live->second = {x, y};
    else if (!ended)
        s_LiveFingers.push_back({touch.id, {x, y}});
    std::vector<uint64_t> all;
    for (const auto& finger : s_LiveFingers)
        all.push_back(finger.first);
    UpdateTouches({&touch, 1}, all, {320.0f, 480.0f});
}

// One accelerometer sample as the motion hardware's thread queues it, already in screen axes.
void Accelerate(float x, float y, float z)
{
    QueueAccelerationEvent(x, y, z, s_Clock);
}

// Stands for an imported asset that scripts may not read.
void SetMeshReadable(ScriptingObjectPtr mesh, MonoBoolean readable)
{
    if (Mesh* native = Scripting::ToNativeObject<Mesh>(mesh))
        native->SetIsReadable(readable != 0);
}

MonoBoolean IsQuitRequested()
{
    const InputManager* input = GetInputManager();
    return input != nullptr && input->quitRequested ? 1 : 0;
}

// The super size of the capture that waits for the next present, -1 when none waits; the request
// is dropped, no frame is presented.
int TakeScreenshotRequest()
{
    const int superSize = IsScreenshotRequested() ? GetRequestedScreenshotSuperSize() : -1;
    RequestScreenshot(std::string(), 0);
    return superSize;
}

// Where the last logged message said it came from; the log's console text does not show it.
struct LoggedPosition
{
    std::string file;
    int line = 0;
    int mode = 0;
    int instanceID = 0;
};

// Script threads (a game's transport threads among them) log while the main thread does: two
// unguarded assignments of the file name would free one buffer twice.
std::mutex s_LastLoggedMutex;
LoggedPosition s_LastLogged;

LoggedPosition LastLogged()
{
    std::lock_guard<std::mutex> lock(s_LastLoggedMutex);
    return s_LastLogged;
}

void RecordLogPosition(const std::string&, std::string&, std::string&, int, std::string& file, int& line, int mode,
                       int instanceID)
{
    LoggedPosition position{file, line, mode, instanceID};
    std::lock_guard<std::mutex> lock(s_LastLoggedMutex);
    s_LastLogged = std::move(position);
}

int LastLogInstanceID()
{
    return LastLogged().instanceID;
}

int LastLogMode()
{
    return LastLogged().mode;
}

MonoString* LastLogPosition()
{
    const LoggedPosition last = LastLogged();
    return reinterpret_cast<MonoString*>(MonoStringNew(last.file + ":" + std::to_string(last.line)));
}

// What reaches the engine's console between StartConsoleCapture and TakeConsoleCapture.
std::unique_ptr<TestSupport::LogCapture> s_Console;

void StartConsoleCapture()
{
    // The old capture goes first: its destructor unhooks the console.
    s_Console.reset();
    s_Console = std::make_unique<TestSupport::LogCapture>();
}

MonoString* TakeConsoleCapture()
{
    std::string text;
    if (s_Console != nullptr)
        text = s_Console->Text();
    s_Console.reset();
    return reinterpret_cast<MonoString*>(MonoStringNew(text));
}

// While quiet the console's text goes nowhere (the hooks still see it): a test that logs thousands
// of lines from several threads at once would otherwise spend its time in stdout's lock, one
// thread after another.
void DiscardConsoleText(int, const char*)
{
}

void SetConsoleQuiet(MonoBoolean quiet)
{
    SetConsoleWriter(quiet != 0 ? &DiscardConsoleText : nullptr);
}

// Logs the text as a warning from a native thread the runtime has never seen, and waits for it.
void LogFromNativeThread(MonoString* text)
{
    const std::string message = MonoStringToStdString(text);
    std::thread([&message] { WarningAtLine(message, 0); }).join();
}

// Job workers for LogFromJobWorkers, kept for the rest of the run. As many as the runtime can
// attach at once with the main thread's own attachment free, so no worker's callback is skipped.
std::unique_ptr<JobScheduler> s_Jobs;

void* LogJob(void* text)
{
    WarningAtLine(*static_cast<const std::string*>(text), 0);
    return nullptr;
}

void LogFromJobWorkers(int count, MonoString* text)
{
    if (s_Jobs == nullptr)
        s_Jobs = std::make_unique<JobScheduler>(Scripting::kMaxAttachedThreads - 1);
    const std::string message = MonoStringToStdString(text);
    const int group = s_Jobs->BeginGroup(count);
    for (int i = 0; i < count; ++i)
        s_Jobs->SubmitJob(group, &LogJob, const_cast<std::string*>(&message), nullptr);
    s_Jobs->WaitForGroup(group);
}

template <class Manager>
Manager* AddManager(ManagerContext::Slot slot)
{
    Manager* manager = CreateObject<Manager>();
    manager->Reset();
    manager->AwakeFromLoad(0);
    GetManagerContext().SetManager(slot, manager);
    return manager;
}

// A project's managers as its mainData stores them (file ID = slot + 1), read from the file by the
// path given; the resources load from its resources.assets and the shader table's shaders from its
// built-in resources and scene assets on first use.
template <class Manager>
void LoadProjectManager(PersistentManager& persistent, const std::string& project, const std::string& mainData,
                        ManagerContext::Slot slot, const char* what)
{
    const int id = persistent.GetInstanceIDFromPathAndFileID(mainData, slot + 1);
    if (Manager* manager = PPtr<Manager>::FromInstanceID(id).Deref())
        GetManagerContext().SetManager(slot, manager);
    else
        std::printf("the %s of %s did not load\n", what, project.c_str());
}

// The engine's own tests take the resources of the sample project and the shader table of the
// scripted one; a game test run takes both from its data project, with its tags, levels and input
// axes.
// The resources project's files are named as the player names them, by their names in the data
// folder: the other files refer to "mainData" by that name (a prefab's scripts to their
// MonoScripts), and one file known by two paths would be two files.
void LoadProjectData(PersistentManager& persistent, const std::string& resourcesProject, const std::string& shadersProject,
                     bool withSettings)
{
    const std::string mainData = "mainData";
    persistent.SetPathRemap(mainData, resourcesProject + "/Data/mainData");
    persistent.SetPathRemap("resources.assets", resourcesProject + "/Data/resources.assets");
    LoadProjectManager<ResourceManager>(persistent, resourcesProject, mainData, ManagerContext::kResourceManager,
                                        "resource manager");
    persistent.SetPathRemap(kBuiltinResourcesPath, shadersProject + "/Data/tarne default resources");
    persistent.SetPathRemap("sharedassets0.assets", shadersProject + "/Data/sharedassets0.assets");
    LoadProjectManager<ScriptMapper>(persistent, shadersProject,
                                     shadersProject == resourcesProject ? mainData : shadersProject + "/Data/mainData",
                                     ManagerContext::kScriptMapper, "shader table");
    if (withSettings)
    {
        LoadProjectManager<TagManager>(persistent, resourcesProject, mainData, ManagerContext::kTagManager,
                                       "tag manager");
        LoadProjectManager<BuildSettings>(persistent, resourcesProject, mainData, ManagerContext::kBuildSettings,
                                          "build settings");
        // The project's axes in place of the defaults: the game's tests press its own bindings.
        LoadProjectManager<InputManager>(persistent, resourcesProject, mainData, ManagerContext::kInputManager,
                                         "input settings");
    }
}

void AddHookCalls()
{
    const std::pair<const char*, const void*> hooks[] = {
        {"TarneEngine.Tests.ComponentTests::KeptAcrossLevelLoads", reinterpret_cast<const void*>(&KeptAcrossLevelLoads)},
        {"TarneEngine.Tests.RandomTests::SeedRandom", reinterpret_cast<const void*>(&SeedRandom)},
        {"TarneEngine.Tests.EngineHost::StepFrame", reinterpret_cast<const void*>(&StepFrame)},
        {"TarneEngine.Tests.EngineHost::RunFrame", reinterpret_cast<const void*>(&RunFrame)},
        {"TarneEngine.Tests.EngineHost::SetKey", reinterpret_cast<const void*>(&SetKey)},
        {"TarneEngine.Tests.EngineHost::ScrollWheel", reinterpret_cast<const void*>(&ScrollWheel)},
        {"TarneEngine.Tests.EngineHost::MoveMouse", reinterpret_cast<const void*>(&MoveMouse)},
        {"TarneEngine.Tests.EngineHost::Touch", reinterpret_cast<const void*>(&Touch)},
        {"TarneEngine.Tests.EngineHost::Accelerate", reinterpret_cast<const void*>(&Accelerate)},
        {"TarneEngine.Tests.EngineHost::IsQuitRequested", reinterpret_cast<const void*>(&IsQuitRequested)},
        {"TarneEngine.Tests.EngineHost::SetMeshReadable", reinterpret_cast<const void*>(&SetMeshReadable)},
        {"TarneEngine.Tests.EngineHost::LastLogInstanceID", reinterpret_cast<const void*>(&LastLogInstanceID)},
        {"TarneEngine.Tests.EngineHost::LastLogMode", reinterpret_cast<const void*>(&LastLogMode)},
        {"TarneEngine.Tests.EngineHost::LastLogPosition", reinterpret_cast<const void*>(&LastLogPosition)},
        {"TarneEngine.Tests.EngineHost::TakeScreenshotRequest", reinterpret_cast<const void*>(&TakeScreenshotRequest)},
        {"TarneEngine.Tests.EngineHost::LogFromNativeThread", reinterpret_cast<const void*>(&LogFromNativeThread)},
        {"TarneEngine.Tests.EngineHost::SetConsoleQuiet", reinterpret_cast<const void*>(&SetConsoleQuiet)},
        {"TarneEngine.Tests.EngineHost::StartConsoleCapture", reinterpret_cast<const void*>(&StartConsoleCapture)},
        {"TarneEngine.Tests.EngineHost::TakeConsoleCapture", reinterpret_cast<const void*>(&TakeConsoleCapture)},
        {"TarneEngine.Tests.EngineHost::LogFromJobWorkers", reinterpret_cast<const void*>(&LogFromJobWorkers)},
    };
    for (const auto& [name, function] : hooks)
        mono_add_internal_call(name, function);
}

void RegisterHostClasses()
{
    TestSupport::RegisterScriptingAndPlayerClasses();
    RegisterAnimationClasses();
    RegisterLegacyAnimationClasses();
    RegisterMeshClasses();
    RegisterCameraClasses();
    RegisterTextureClasses();
    RegisterMeshFilterClasses();
    RegisterPhysicsClasses();
    RegisterParticleSystemClasses();
    RegisterNetworkClasses();
    InstallNetworkScriptCalls();
    RegisterNavMeshClasses();
    RegisterAudioClasses();
    RegisterShaderClasses();
    RegisterFontClasses();
    InstallFontScriptCallback();
    RegisterClassCallbacks<TestSupport::TestRenderer>();
}

// TarneEngine.TestSupport.FontFixture: a dynamic font over the packaged DejaVu Sans at 16 pixels,
// or a static font without glyphs, each with its own Alpha8 texture.
ScriptingObjectPtr FontFixture_Create(MonoBoolean dynamic)
{
    Font* font = CreateObject<Font>();
    font->Reset();
    Texture2D* texture = CreateObject<Texture2D>();
    texture->Reset();
    font->TextureReference() = PPtr<Texture>(texture);
    if (dynamic)
    {
        std::string bytes;
        ReadStringFromFile(bytes, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        font->SetConvertCase(Font::kDynamicConvertCase);
        font->SetFontSize(16);
        font->SetFontData(std::vector<uint8_t>(bytes.begin(), bytes.end()));
        font->SetFontNamesRaw({"DejaVu Sans"});
    }
    font->AwakeFromLoad(1);
    return Scripting::GetOrCreateManagedObject(font);
}

// TarneEngine.TestSupport.RendererFixture: adds a test renderer to a game object, and culls
// the renderer scene once with a camera that sees everything after the pending updates.
ScriptingObjectPtr RendererFixture_Add(ScriptingObjectPtr gameObject)
{
    GameObject* go = Scripting::ToNativeObject<GameObject>(gameObject);
    if (go == nullptr)
        return nullptr;
    TestSupport::TestRenderer* renderer = CreateObject<TestSupport::TestRenderer>();
    go->AddComponentInternal(renderer);
    return Scripting::GetOrCreateManagedObject(renderer);
}

void RendererFixture_CullEverything()
{
    Renderer::UpdatePendingRenderers();
    CullingParameters parameters = {};
    parameters.cullingMask = ~0u;
    GetRendererScene().CullScene(parameters, [](void*, const SceneNode&, const AABB&) { return 1; }, nullptr);
}

// TarneEngine.TestSupport.CameraFixture: the camera passes of one player frame.
// Fixed steps of the physics world, without the rest of the frame.
void PhysicsFixture_Simulate(int steps)
{
    if (PhysicsManager* physics = GetPhysicsManager())
        for (int i = 0; i < steps; ++i)
            physics->FixedUpdate();
}

// TarneEngine.TestSupport.AnimationFixture::Update: one update of a component at that many
// seconds past the manager's clock, which stands still in this host.
void AnimationFixture_Update(ScriptingObjectPtr animation, float seconds)
{
    if (Animation* native = Scripting::ToNativeObject<Animation>(animation))
        native->UpdateAnimation(GetAnimationManagerTime() + double(seconds));
}

// TarneEngine.TestSupport.AnimationEventFixture: fires an event on a game object's scripts as a
// playing clip does (the transform stands in for the animation component), and reads a clip's
// events as "function time" lines.
bool AnimationEventFixture_Fire(ScriptingObjectPtr gameObject, MonoString* function, float time)
{
    GameObject* go = Scripting::ToNativeObject<GameObject>(gameObject);
    Component* transform = go != nullptr ? go->QueryComponentByClassID(Transform::kClassID) : nullptr;
    if (transform == nullptr)
        return false;
    AnimationEvent event;
    event.time = time;
    event.functionName = MonoStringToStdString(function);
    return FireEvent(event, nullptr, *transform);
}

MonoString* AnimationEventFixture_Events(ScriptingObjectPtr clip)
{
    std::string lines;
    if (const AnimationClip* native = Scripting::ToNativeObject<AnimationClip>(clip))
        for (const AnimationEvent& event : native->GetEvents())
        {
            char time[32];
            std::snprintf(time, sizeof(time), " %.2f\n", event.time);
            lines += event.functionName + time;
        }
    return mono_string_new(mono_domain_get(), lines.c_str());
}

// TarneEngine.TestSupport.DrawTextureFixture: each field of the managed draw-texture record whose
// offset in the runtime's layout differs from the native mirror's, as "name managed/native" lines.
MonoString* DrawTextureFixture_LayoutMismatches(MonoReflectionType* type)
{
    MonoClass* klass = mono_class_from_mono_type(mono_reflection_type_get_type(type));
    const std::pair<const char*, size_t> fields[] = {
        {"screenRect", offsetof(DrawTextureArguments, screenRect)},
        {"texture", offsetof(DrawTextureArguments, texture)},
        {"sourceRect", offsetof(DrawTextureArguments, sourceRect)},
        {"leftBorder", offsetof(DrawTextureArguments, leftBorder)},
        {"rightBorder", offsetof(DrawTextureArguments, rightBorder)},
        {"topBorder", offsetof(DrawTextureArguments, topBorder)},
        {"bottomBorder", offsetof(DrawTextureArguments, bottomBorder)},
        {"color", offsetof(DrawTextureArguments, color)},
        {"mat", offsetof(DrawTextureArguments, material)},
    };
    std::string lines;
    int32_t align = 0;
    const int size = mono_class_value_size(klass, reinterpret_cast<uint32_t*>(&align));
    if (size != int(sizeof(DrawTextureArguments)))
        lines += "size " + std::to_string(size) + "/" + std::to_string(sizeof(DrawTextureArguments)) + "\n";
    for (const auto& [name, native] : fields)
    {
        MonoClassField* field = mono_class_get_field_from_name(klass, name);
        // A value type's field offsets count the object header of its boxed form.
        const long managed = field != nullptr ? long(mono_field_get_offset(field)) - long(sizeof(MonoObject)) : -1;
        if (managed != long(native))
            lines += std::string(name) + " " + std::to_string(managed) + "/" + std::to_string(native) + "\n";
    }
    return mono_string_new(mono_domain_get(), lines.c_str());
}

void CameraFixture_RenderFrame()
{
    if (RenderManager* manager = GetRenderManagerPtr())
    {
        // As the frame does before it renders: renderers changed since the last frame join the scene.
        manager->UpdateAllRenderers();
        manager->RenderOffscreenCameras();
        manager->RenderCameras();
    }
}

// TarneEngine.TestSupport.RenderTextureFixture: a render texture of that size, set up, made natively.
ScriptingObjectPtr RenderTextureFixture_Create(int width, int height)
{
    RenderTexture* texture = CreateObject<RenderTexture>();
    texture->Reset();
    texture->SetWidth(width);
    texture->SetHeight(height);
    texture->AwakeFromLoad(4);
    return Scripting::GetOrCreateManagedObject(texture);
}

// TarneEngine.TestSupport.ScreenFixture: the platform's screen manager at a size, registered as
// the player's start-up registers it, and taken away again.
std::unique_ptr<ScreenManagerIPhone> s_FixtureScreen;

void ScreenFixture_Install(int width, int height)
{
    s_FixtureScreen = std::make_unique<ScreenManagerIPhone>();
    s_FixtureScreen->SetScreenSize(width, height);
    SetScreenManager(s_FixtureScreen.get());
}

void ScreenFixture_Remove()
{
    SetScreenManager(nullptr);
    s_FixtureScreen.reset();
}

// TarneEngine.TestSupport.ImmediateFixture: a native immediate-mode quad batch on the host's
// device over a black target, and the target's pixels as 0xAABBGGRR.
void ImmediateFixture_BeginQuads()
{
    GfxDevice& device = GetGfxDevice();
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetWorldMatrix(identity);
    device.SetViewMatrix(identity);
    device.SetProjectionMatrix(identity);
    device.SetViewport(0, 0, 16, 16);
    device.Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
    // Plain vertex colours: no program and no texture stage an earlier test's pass left (its stages
    // may sample the built-in black texture).
    device.SetTextureCombiners(nullptr, nullptr);
    device.ImmediateBegin(kPrimitiveQuads);
}

void ImmediateFixture_End()
{
    GetGfxDevice().ImmediateEnd();
}

uint32_t ImmediateFixture_Pixel(int x, int y)
{
    uint8_t rgba[4] = {};
    GetGLES().ReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return rgba[0] | rgba[1] << 8 | rgba[2] << 16 | uint32_t(rgba[3]) << 24;
}

// TarneEngine.TestSupport.LightFixture: the native light's stored values, and the device's
// built-in vectors the render settings write.
template <auto Getter>
float LightValue(ScriptingObjectPtr light)
{
    const Light* native = Scripting::ToNativeObject<Light>(light);
    return native != nullptr ? (native->*Getter)() : -1.0f;
}

float LightFixture_ShadowStrength(ScriptingObjectPtr light)
{
    const Light* native = Scripting::ToNativeObject<Light>(light);
    return native != nullptr ? native->GetShadowSettings().m_Strength : -1.0f;
}

int LightFixture_CookieID(ScriptingObjectPtr light)
{
    const Light* native = Scripting::ToNativeObject<Light>(light);
    return native != nullptr ? native->GetCookie().GetInstanceID() : -1;
}

void LightFixture_BuiltinVector(MonoString* name, Vector4f* value)
{
    const FastPropertyName property(MonoStringToStdString(name).c_str());
    *value = property.IsBuiltinVector() ? GetGfxDevice().GetBuiltinParamValues().vectors[property.BuiltinIndex()]
                                        : Vector4f(0, 0, 0, 0);
}

// TarneEngine.TestSupport.AudioFixture: the audio manager's reader array at a visible length.
ScriptingArrayPtr AudioFixture_ReaderArray(int elements)
{
    AudioManager* audio = GetAudioManagerPtr();
    ScriptAudioBufferPool* pool = audio != nullptr ? audio->GetScriptBufferPool() : nullptr;
    return pool != nullptr && elements >= 0 ? pool->GetReaderArray(size_t(elements)) : nullptr;
}

void AudioFixture_Update()
{
    if (AudioManager* audio = GetAudioManagerPtr())
        audio->Update();
}

// The next frames of the offline mix, interleaved over the output's channels.
ScriptingArrayPtr AudioFixture_Pull(int frames)
{
    AudioManager* audio = GetAudioManagerPtr();
    AudioKit::System* system = audio != nullptr ? audio->GetKitSystem() : nullptr;
    int channels = 0;
    if (system == nullptr || frames < 0 || system->getSoftwareFormat(nullptr, nullptr, &channels, nullptr, nullptr) != 0)
        return nullptr;
    std::vector<float> mixed(size_t(frames) * size_t(channels));
    system->mixOffline(unsigned(frames), mixed.data());
    MonoArray* array = mono_array_new(mono_domain_get(), mono_get_single_class(), mixed.size());
    std::memcpy(mono_array_addr_with_size(array, sizeof(float), 0), mixed.data(), mixed.size() * sizeof(float));
    return array;
}

// One block through the behaviour's audio filter as the mixer thread runs it; null without one.
ScriptingArrayPtr AudioFixture_RunFilter(ScriptingObjectPtr behaviour, ScriptingArrayPtr input, int channels)
{
    auto* native = Scripting::ToNativeObject<MonoBehaviour>(behaviour);
    if (native == nullptr || input == nullptr || channels <= 0 || native->GetOrCreateAudioFilter() == nullptr)
        return nullptr;
    const size_t samples = mono_array_length(reinterpret_cast<MonoArray*>(input));
    std::vector<float> in(samples), out(samples, 12345.0f);
    std::memcpy(in.data(), mono_array_addr_with_size(input, sizeof(float), 0), samples * sizeof(float));
    static_cast<AudioCustomFilter*>(native->GetAudioFilter())
        ->Read(in.data(), out.data(), unsigned(samples / size_t(channels)), channels);
    MonoArray* array = mono_array_new(mono_domain_get(), mono_get_single_class(), samples);
    std::memcpy(mono_array_addr_with_size(array, sizeof(float), 0), out.data(), samples * sizeof(float));
    return array;
}

int AudioFixture_FilterCapacity()
{
    AudioManager* audio = GetAudioManagerPtr();
    ScriptAudioBufferPool* pool = audio != nullptr ? audio->GetScriptBufferPool() : nullptr;
    return pool != nullptr ? int(pool->GetFilterCapacity()) : 0;
}

// TarneEngine.TestSupport.ParticleFixture: a system's cycle time, a legacy emitter's switches and
// the emit position it keeps.
float ParticleFixture_Time(ScriptingObjectPtr system)
{
    const ParticleSystem* native = Scripting::ToNativeObject<ParticleSystem>(system);
    return native != nullptr ? native->GetState().time : -1.0f;
}

int ParticleFixture_EmitterState(ScriptingObjectPtr emitter)
{
    const ParticleEmitter* native = Scripting::ToNativeObject<ParticleEmitter>(emitter);
    return native != nullptr ? (native->GetEmit() ? 1 : 0) | (native->GetEnabled() ? 2 : 0) : -1;
}

float ParticleFixture_EmitterPositionX(ScriptingObjectPtr emitter)
{
    const ParticleEmitter* native = Scripting::ToNativeObject<ParticleEmitter>(emitter);
    return native != nullptr ? native->GetEmitterPosition().x : -1.0f;
}

// TarneEngine.TestSupport.QualityFixture: picks the quality manager's current level.
void QualityFixture_SetLevel(int index)
{
    if (QualitySettings* settings = GetQualitySettings())
        settings->SetCurrentIndex(index);
}

// TarneEngine.TestSupport.GradientFixture: a native gradient behind a managed handle, made as
// engine code makes one, and the bytes its allocator holds.
void GradientFixture_Attach(ScriptingObjectPtr gradient)
{
    if (gradient != nullptr)
        Scripting::SetHandlePointer(gradient, TARNE_NEW(Gradient, kMemDefault)());
}

int64_t GradientFixture_AllocatedBytes()
{
    const BaseAllocator* allocator = MemoryManager::Get().GetAllocator(kMemDefault);
    return allocator != nullptr ? int64_t(allocator->GetAllocatedMemorySize()) : -1;
}

// TarneEngine.TestSupport.GUIFixture: one event through the GUI manager, as the frame dispatches
// queued input (front to back) or repaints (back to front); answers whether a mouse event was used.
MonoBoolean GUIFixture_Send(int type, float x, float y)
{
    GUIManager* manager = GetGUIManager();
    if (manager == nullptr)
        return false;
    InputEvent event;
    event.type = type;
    event.mousePosition = Vector2f(x, y);
    manager->DoGUIEvent(event, type != InputEvent::kRepaint);
    return GetGUIState().m_MouseUsed != 0;
}

// TarneEngine.TestSupport.GUIWheelFixture: one scroll-wheel step of (dx, dy) at a GUI point, as the
// frame dispatches queued input.
void GUIWheelFixture_Send(float x, float y, float dx, float dy)
{
    GUIManager* manager = GetGUIManager();
    if (manager == nullptr)
        return;
    InputEvent event;
    event.type = InputEvent::kScrollWheel;
    event.mousePosition = Vector2f(x, y);
    event.delta = Vector2f(dx, dy);
    manager->DoGUIEvent(event, true);
}

// TarneEngine.TestSupport.HostInputFixture: host text and key downs through the shell's input
// route, as the player hands them over (the on-screen keyboard takes them while it is shown).
void HostInputFixture_Text(MonoString* text)
{
    HostInputEvent event;
    event.type = HostInputEvent::kText;
    event.text = MonoStringToStdString(text);
    RouteShellInput(event);
}

void HostInputFixture_Key(int key)
{
    HostInputEvent event;
    event.type = HostInputEvent::kKeyDown;
    event.key = key;
    RouteShellInput(event);
}

// What the on-screen keyboard shows: 1 multi-line, 2 secure, 4 on screen, 8 done; 0 before any.
int HostInputFixture_KeyboardFlags()
{
    const KeyboardDelegate* keyboard = KeyboardDelegate::Existing();
    if (keyboard == nullptr)
        return 0;
    const KeyboardView& input = keyboard->IsMultiline() ? keyboard->TextView() : keyboard->TextField();
    return (keyboard->IsMultiline() ? 1 : 0) | (input.secure ? 2 : 0) | (keyboard->IsActive() ? 4 : 0) |
           (keyboard->IsDone() ? 8 : 0);
}

// The input method's pending text, and where the GUI last placed its cursor (x, y as 2^16 x + y).
void HostInputFixture_Compose(MonoString* text)
{
    if (InputManager* input = GetInputManager())
        input->SetCompositionString(MonoStringToStdString(text));
}

int HostInputFixture_CompositionCursor()
{
    const InputManager* input = GetInputManager();
    return input != nullptr ? input->compositionCursorPos[0] * 65536 + input->compositionCursorPos[1] : -1;
}

// Events queued as the shell queues input, then dispatched as the frame's input step does.
void GUIFixture_Queue(int type, float x, float y)
{
    if (GUIManager* manager = GetGUIManager())
    {
        InputEvent event;
        event.type = type;
        event.mousePosition = Vector2f(x, y);
        manager->QueueEvent(event);
    }
}

void GUIFixture_ProcessQueue()
{
    if (GUIManager* manager = GetGUIManager())
        manager->ProcessInputQueue();
}

// The frame's legacy particle step (the emitters of the active list at the time manager's delta)
// and the particles an emitter holds.
void ParticleFixture_UpdateLegacy()
{
    ParticleSystemServices().UpdateLegacyParticles();
}

int ParticleFixture_Count(ScriptingObjectPtr emitter)
{
    const ParticleEmitter* native = Scripting::ToNativeObject<ParticleEmitter>(emitter);
    return native != nullptr ? int(native->GetParticles().size()) : -1;
}

// TarneEngine.TestSupport.MaterialFixture: the queue a material draws in; scripts can only set it.
int MaterialFixture_RenderQueue(ScriptingObjectPtr material)
{
    Material* native = Scripting::ToNativeObject<Material>(material);
    return native != nullptr ? native->GetRenderQueue() : -1;
}

void AddRendererFixtureCalls()
{
    mono_add_internal_call("TarneEngine.TestSupport.MaterialFixture::RenderQueue",
                           reinterpret_cast<const void*>(&MaterialFixture_RenderQueue));
    mono_add_internal_call("TarneEngine.TestSupport.HostInputFixture::Compose",
                           reinterpret_cast<const void*>(&HostInputFixture_Compose));
    mono_add_internal_call("TarneEngine.TestSupport.HostInputFixture::CompositionCursor",
                           reinterpret_cast<const void*>(&HostInputFixture_CompositionCursor));
    mono_add_internal_call("TarneEngine.TestSupport.HostInputFixture::KeyboardFlags",
                           reinterpret_cast<const void*>(&HostInputFixture_KeyboardFlags));
    mono_add_internal_call("TarneEngine.TestSupport.HostInputFixture::Text",
                           reinterpret_cast<const void*>(&HostInputFixture_Text));
    mono_add_internal_call("TarneEngine.TestSupport.HostInputFixture::Key", reinterpret_cast<const void*>(&HostInputFixture_Key));
    mono_add_internal_call("TarneEngine.TestSupport.ParticleFixture::UpdateLegacy",
                           reinterpret_cast<const void*>(&ParticleFixture_UpdateLegacy));
    mono_add_internal_call("TarneEngine.TestSupport.ParticleFixture::Count",
                           reinterpret_cast<const void*>(&ParticleFixture_Count));
    mono_add_internal_call("TarneEngine.TestSupport.GUIFixture::Queue", reinterpret_cast<const void*>(&GUIFixture_Queue));
    mono_add_internal_call("TarneEngine.TestSupport.GUIFixture::ProcessQueue",
                           reinterpret_cast<const void*>(&GUIFixture_ProcessQueue));
    mono_add_internal_call("TarneEngine.TestSupport.ParticleFixture::Time",
                           reinterpret_cast<const void*>(&ParticleFixture_Time));
    mono_add_internal_call("TarneEngine.TestSupport.ParticleFixture::EmitterState",
                           reinterpret_cast<const void*>(&ParticleFixture_EmitterState));
    mono_add_internal_call("TarneEngine.TestSupport.ParticleFixture::EmitterPositionX",
                           reinterpret_cast<const void*>(&ParticleFixture_EmitterPositionX));
    mono_add_internal_call("TarneEngine.TestSupport.LightFixture::Intensity",
                           reinterpret_cast<const void*>(&LightValue<&Light::GetIntensity>));
    mono_add_internal_call("TarneEngine.TestSupport.LightFixture::Range",
                           reinterpret_cast<const void*>(&LightValue<&Light::GetRange>));
    mono_add_internal_call("TarneEngine.TestSupport.LightFixture::SpotAngle",
                           reinterpret_cast<const void*>(&LightValue<&Light::GetSpotAngle>));
    mono_add_internal_call("TarneEngine.TestSupport.LightFixture::ShadowStrength",
                           reinterpret_cast<const void*>(&LightFixture_ShadowStrength));
    mono_add_internal_call("TarneEngine.TestSupport.LightFixture::CookieID",
                           reinterpret_cast<const void*>(&LightFixture_CookieID));
    mono_add_internal_call("TarneEngine.TestSupport.LightFixture::BuiltinVector",
                           reinterpret_cast<const void*>(&LightFixture_BuiltinVector));
    mono_add_internal_call("TarneEngine.TestSupport.ImmediateFixture::BeginQuads",
                           reinterpret_cast<const void*>(&ImmediateFixture_BeginQuads));
    mono_add_internal_call("TarneEngine.TestSupport.ImmediateFixture::End",
                           reinterpret_cast<const void*>(&ImmediateFixture_End));
    mono_add_internal_call("TarneEngine.TestSupport.ImmediateFixture::Pixel",
                           reinterpret_cast<const void*>(&ImmediateFixture_Pixel));
    mono_add_internal_call("TarneEngine.TestSupport.GUIFixture::Send", reinterpret_cast<const void*>(&GUIFixture_Send));
    mono_add_internal_call("TarneEngine.TestSupport.GUIWheelFixture::Send", reinterpret_cast<const void*>(&GUIWheelFixture_Send));
    mono_add_internal_call("TarneEngine.TestSupport.FontFixture::Create", reinterpret_cast<const void*>(&FontFixture_Create));
    mono_add_internal_call("TarneEngine.TestSupport.RendererFixture::Add",
                           reinterpret_cast<const void*>(&RendererFixture_Add));
    mono_add_internal_call("TarneEngine.TestSupport.RendererFixture::CullEverything",
                           reinterpret_cast<const void*>(&RendererFixture_CullEverything));
    mono_add_internal_call("TarneEngine.TestSupport.PhysicsFixture::Simulate",
                           reinterpret_cast<const void*>(&PhysicsFixture_Simulate));
    mono_add_internal_call("TarneEngine.TestSupport.CameraFixture::RenderFrame",
                           reinterpret_cast<const void*>(&CameraFixture_RenderFrame));
    mono_add_internal_call("TarneEngine.TestSupport.AudioFixture::ReaderArray",
                           reinterpret_cast<const void*>(&AudioFixture_ReaderArray));
    mono_add_internal_call("TarneEngine.TestSupport.AudioFixture::Update", reinterpret_cast<const void*>(&AudioFixture_Update));
    mono_add_internal_call("TarneEngine.TestSupport.AudioFixture::Pull", reinterpret_cast<const void*>(&AudioFixture_Pull));
    mono_add_internal_call("TarneEngine.TestSupport.AudioFixture::RunFilter",
                           reinterpret_cast<const void*>(&AudioFixture_RunFilter));
    mono_add_internal_call("TarneEngine.TestSupport.AudioFixture::FilterCapacity",
                           reinterpret_cast<const void*>(&AudioFixture_FilterCapacity));
    mono_add_internal_call("TarneEngine.TestSupport.RenderTextureFixture::Create",
                           reinterpret_cast<const void*>(&RenderTextureFixture_Create));
    mono_add_internal_call("TarneEngine.TestSupport.ScreenFixture::Install",
                           reinterpret_cast<const void*>(&ScreenFixture_Install));
    mono_add_internal_call("TarneEngine.TestSupport.ScreenFixture::Remove",
                           reinterpret_cast<const void*>(&ScreenFixture_Remove));
    mono_add_internal_call("TarneEngine.TestSupport.AnimationEventFixture::Fire",
                           reinterpret_cast<const void*>(&AnimationEventFixture_Fire));
    mono_add_internal_call("TarneEngine.TestSupport.AnimationEventFixture::Events",
                           reinterpret_cast<const void*>(&AnimationEventFixture_Events));
    mono_add_internal_call("TarneEngine.TestSupport.AnimationFixture::Update",
                           reinterpret_cast<const void*>(&AnimationFixture_Update));
    mono_add_internal_call("TarneEngine.TestSupport.DrawTextureFixture::LayoutMismatches",
                           reinterpret_cast<const void*>(&DrawTextureFixture_LayoutMismatches));
    mono_add_internal_call("TarneEngine.TestSupport.QualityFixture::SetLevel",
                           reinterpret_cast<const void*>(&QualityFixture_SetLevel));
    mono_add_internal_call("TarneEngine.TestSupport.GradientFixture::Attach",
                           reinterpret_cast<const void*>(&GradientFixture_Attach));
    mono_add_internal_call("TarneEngine.TestSupport.GradientFixture::AllocatedBytes",
                           reinterpret_cast<const void*>(&GradientFixture_AllocatedBytes));
    // As the player does: animation events reach scripts.
    SetFireEventFunction(&Scripting::DispatchAnimationEvent);
}

// Exception.ToString, called through the runtime's invoke: mono_object_to_string on a failed test's
// exception aborts this runtime version with a thread suspend-state error.
MonoMethod* s_ExceptionToString = nullptr;

// What "run" runs: the assemblies loaded beside the engine's (in this order), the namespace whose
// classes hold the tests, the project whose data they read, and optionally the one class to run.
struct RunOptions
{
    std::vector<std::string> assemblies{TARNE_TEST_DLL};
    std::string testNamespace = "TarneEngine.Tests";
    std::string data;
    std::string testClass;
};

std::vector<std::string> SplitList(const std::string& text)
{
    std::vector<std::string> items;
    size_t start = 0;
    while (start <= text.size())
    {
        const size_t end = std::min(text.find(',', start), text.size());
        if (end > start)
            items.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

// "run" [--assemblies=a.dll,b.dll] [--namespace=N] [--data=PROJECT] [--class=C]; false on a bad one.
bool ParseRunOptions(int argc, char** argv, RunOptions& options)
{
    for (int i = 2; i < argc; ++i)
    {
        const std::string argument = argv[i];
        const size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        std::string* target = name == "--namespace" ? &options.testNamespace
                              : name == "--data"    ? &options.data
                              : name == "--class"   ? &options.testClass
                                                    : nullptr;
        std::string assemblies;
        if (name == "--assemblies")
            target = &assemblies;
        if (target == nullptr)
        {
            std::fprintf(stderr, "unknown option %s\n", argument.c_str());
            return false;
        }
        *target = equals != std::string::npos ? argument.substr(equals + 1) : i + 1 < argc ? argv[++i] : "";
        if (target->empty())
        {
            std::fprintf(stderr, "%s needs a value\n", name.c_str());
            return false;
        }
        if (target == &assemblies)
            options.assemblies = SplitList(assemblies);
    }
    if (options.assemblies.empty())
    {
        std::fprintf(stderr, "--assemblies names no assembly\n");
        return false;
    }
    for (const std::string& file : options.assemblies)
        if (!fs::is_regular_file(file))
        {
            std::fprintf(stderr, "no assembly %s\n", file.c_str());
            return false;
        }
    if (!options.data.empty() && !fs::is_regular_file(fs::path(options.data) / "Data" / "mainData"))
    {
        std::fprintf(stderr, "%s holds no Data/mainData\n", options.data.c_str());
        return false;
    }
    return true;
}

int Run(const RunOptions& options)
{
    const fs::path root = fs::temp_directory_path() / ("tarne-managed-" + std::to_string(getpid()));
    const fs::path managed = root / "Managed";
    fs::create_directories(managed);
    std::vector<std::string> files{TARNE_ENGINE_DLL};
    files.insert(files.end(), options.assemblies.begin(), options.assemblies.end());
    for (const std::string& file : files)
    {
        fs::copy_file(file, managed / fs::path(file).filename(), fs::copy_options::overwrite_existing);
        fs::path symbols = file + ".mdb";
        if (fs::exists(symbols))
            fs::copy_file(symbols, managed / symbols.filename(), fs::copy_options::overwrite_existing);
    }
    fs::current_path(root);
    // Preferences, the device identifier and caches stay inside the run's own folder.
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    InitializeDeviceFolders(root.string());
    ResetPlayerPrefs(std::string());
    InstallShellScriptPlatform();
    SetEngineInput(InputManagerEngineInput());
    TimeManager::SetPlatformClock(&HostClock);
    InstallEngineUserAuthorizationHost();
    // Scripts run over the device an OpenGL ES 2.0 player has, on a small offscreen context.
    TestSupport::HeadlessGLContext gl(GLESAPI::kGLES20, 16, 16);
    if (!gl.IsValid() || !InitializeGfxDevice({.createDevice = &CreateGfxDeviceGLES20}))
    {
        std::printf("no OpenGL ES 2.0 device\n");
        return 1;
    }

    int passed = 0;
    int failed = 0;
    // The device log shows on the console, where the tests' capture reads it.
    SetSystemLogSink([](const char* text) { ConsolePrintf("%s\n", text); });
    // The shell's native entries, as the player's main registers them.
    ScriptRegistrationSink sink;
    sink.registerNativeSymbol = &AddScriptNativeEntry;
    SetScriptRegistrationSink(sink);
    RegisterManagedModules();
    AddScriptNativeEntry("_SyncFolder", reinterpret_cast<void*>(&_SyncFolder));
    if (!StartScriptRuntime({managed.string()}, managed.string(), kInternalCalls))
    {
        std::printf("   mono intialization failed\n");
        return 1;
    }
    AddHookCalls();
    TestSupport::RegisterServiceTestSupport();
    AddRendererFixtureCalls();
    TestSupport::RegisterNetworkTestSupport();
    TestSupport::RegisterNavigationTestSupport();
    {
        TestSupport::InitializeScriptingObjectModel(&RegisterHostClasses);
        AddManager<TimeManager>(ManagerContext::kTimeManager);
        AddManager<InputManager>(ManagerContext::kInputManager);
        // Installed, it attaches its reports on the next awake.
        AddManager<PhysicsManager>(ManagerContext::kPhysicsManager)->AwakeFromLoad(0);
        AudioManager::OutputOverride offline;
        offline.outputType = AudioKit::kOutputOffline;
        AudioManager::SetOutputOverride(offline);
        AddManager<AudioManager>(ManagerContext::kAudioManager);
        // Cameras render into the 16 x 16 context.
        AddManager<RenderManager>(ManagerContext::kRenderManager)->SetWindowRect(Rectf(0, 0, 16, 16));
        AddManager<NetworkManager>(ManagerContext::kNetworkManager);
        AddManager<MasterServerInterface>(ManagerContext::kMasterServerInterface);
        // The scene's fog and ambient, which the render settings calls write.
        AddManager<RenderSettings>(ManagerContext::kRenderSettings);
        // The six default levels, as a project without its own levels has them.
        AddManager<QualitySettings>(ManagerContext::kQualitySettings);
        InitTouches();
        // As the player's GUI services start it: the GUI state scripts read and write.
        struct GUIScope
        {
            GUIScope()
            {
                InitializeGUI();
                InstallScriptGUIEventHook(true);
                InstallScriptGUIWindowHooks(true);
            }
            ~GUIScope()
            {
                InstallScriptGUIWindowHooks(false);
                InstallScriptGUIEventHook(false);
                CleanupGUI();
            }
        } gui;
        PathNamePersistentManager persistent(2);
        if (options.data.empty())
            LoadProjectData(persistent, TARNE_SAMPLE_PROJECT_PATH, TARNE_SCRIPT_SAMPLE_PROJECT_PATH, false);
        else
        {
            LoadProjectData(persistent, options.data, options.data, true);
            // As the player's start-up does: Application.dataPath is the project's Data folder, by
            // its absolute path, so that file URLs built from it open the project's files.
            PlatformFolders folders = GetPlatformFolders();
            folders.appContents = fs::absolute(options.data).lexically_normal().string();
            while (folders.appContents.size() > 1 && folders.appContents.back() == '/')
                folders.appContents.pop_back();
            SetPlatformFolders(folders);
        }
        // As the player's start-up does: the built-in meshes and materials of that resources file.
        InitializeBuiltinResources();
        TestSupport::MonoManagerPtr owner = TestSupport::NewMonoManager();
        MonoManager& manager = *owner;
        manager.AssemblyNames() = {"TarneEngine.dll", ""};
        for (const std::string& file : options.assemblies)
            manager.AssemblyNames().push_back(fs::path(file).filename().string());
        manager.AwakeAfterLoad();
        MonoImage* engine = manager.GetImage(0);
        std::vector<MonoImage*> images;
        for (size_t index = 0; index < options.assemblies.size(); ++index)
            images.push_back(manager.GetImage(static_cast<int>(index) + 2));
        if (engine == nullptr || std::count(images.begin(), images.end(), nullptr) != 0)
        {
            std::printf("assemblies did not load\n");
            return 1;
        }
        RegisterScriptableObjectScripts(engine, engine);
        for (MonoImage* image : images)
            RegisterScriptableObjectScripts(engine, image);
        SetLogPreprocessHook(&RecordLogPosition);
        s_ExceptionToString = mono_class_get_method_from_name(mono_get_exception_class(), "ToString", 0);
        if (CountUnresolvedInternalCalls(engine) != 0)
            ++failed;
        else
            ++passed;

        int classTests = 0;
        for (MonoImage* image : images)
            ForEachClass(image, [&](MonoClass* klass) {
                if (mono_class_get_namespace(klass) != options.testNamespace)
                    return;
                if (!options.testClass.empty() && mono_class_get_name(klass) != options.testClass)
                    return;
                void* iterator = nullptr;
                while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
                {
                    MonoMethodSignature* signature = mono_method_signature(method);
                    uint32_t implFlags = 0;
                    const uint32_t flags = mono_method_get_flags(method, &implFlags);
                    if (mono_signature_is_instance(signature) || mono_signature_get_param_count(signature) != 0 ||
                        (flags & kAccessMask) != kAccessPublic)
                        continue;
                    ++classTests;
                    MonoObject* thrown = nullptr;
                    mono_runtime_invoke(method, nullptr, nullptr, &thrown);
                    if (thrown == nullptr)
                    {
                        ++passed;
                        continue;
                    }
                    ++failed;
                    MonoObject* ignored = nullptr;
                    MonoString* text = reinterpret_cast<MonoString*>(mono_runtime_invoke(
                        mono_object_get_virtual_method(thrown, s_ExceptionToString), thrown, nullptr, &ignored));
                    std::printf("FAILED %s.%s: %s\n", mono_class_get_name(klass), mono_method_get_name(method),
                                MonoStringToStdString(text).c_str());
                }
            });
        // A misspelt class or namespace must not pass on the internal-call check alone.
        if (classTests == 0)
        {
            std::printf("FAILED: no tests in %s%s%s\n", options.testNamespace.c_str(),
                        options.testClass.empty() ? "" : ".", options.testClass.c_str());
            ++failed;
        }
    }
    s_Jobs.reset();
    TestSupport::ShutDownNetworkTestSupport();
    TestSupport::ShutDownServiceTestSupport();
    ReleaseGfxDevice();
    std::printf("%d passed, %d failed\n", passed, failed);
    std::error_code ignored;
    fs::remove_all(root, ignored);
    return failed == 0 ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "list-internal-calls") == 0)
        return ListInternalCalls();
    RunOptions options;
    if (argc >= 2 && std::strcmp(argv[1], "run") == 0)
        return ParseRunOptions(argc, argv, options) ? Run(options) : 2;
    std::fprintf(stderr,
                 "usage: %s run [--assemblies=A.dll,B.dll] [--namespace=N] [--data=PROJECT] [--class=C]"
                 " | list-internal-calls\n",
                 argv[0]);
    return 2;
}

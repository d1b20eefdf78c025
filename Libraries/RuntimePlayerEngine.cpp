#include "Libraries/RuntimePlayerEngine.h"

#include "Classes/AppController.h"
#include "Classes/DeviceInfo.h"
#include "Classes/EngineInput.h"
#include "Classes/GameCenter.h"
#include "Classes/HardwareStatistics.h"
#include "Classes/Host/Host.h"
#include "Classes/InProcessPlayerEngine.h"
#include "Runtime/ExportGenerated/iPhonePlayer/DisplayBindings.h"
#include "Classes/InProcessShellGraphics.h"
#include "Classes/PlayerInterface.h"
#include "Classes/PlayerPrefs.h"
#include "Runtime/Textures/ImageCodec.h"
#include "Classes/ScreenManagerIPhone.h"
#include "Classes/ScriptPlatform.h"
#include "Classes/SendMessageQueue.h"
#include "Classes/ShellGraphics.h"
#include "Classes/TouchInput.h"
#include "External/quenbrill/Library/GrabTextures.h"
#include "External/quenbrill/Library/ShaderParser.h"
#include "Libraries/ScriptMessageDelivery.h"
#include "Runtime/Camera/CursorManager.h"
#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/ExportGenerated/iPhonePlayer/CameraBindings.h"
#include "Runtime/ExportGenerated/iPhonePlayer/FontBindings.h"
#include "Runtime/ExportGenerated/iPhonePlayer/LightBindings.h"
#include "Runtime/ExportGenerated/iPhonePlayer/RegisterAllInternalCalls.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/NativeControls.h"
#include "Runtime/Misc/ApplicationState.h"
#include "Runtime/Utilities/UserAuthorizationManager.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Misc/EngineStartup.h"
#include "Runtime/Misc/LevelLoading.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Misc/Screenshots.h"
#include "Runtime/Camera/Culler.h"
#include "Runtime/Camera/RegisterCameraClasses.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/RegisterPhysicsClasses.h"
#include "Runtime/Networking/RegisterNetworkClasses.h"
#include "Runtime/ExportGenerated/iPhonePlayer/NetworkScriptCalls.h"
// The audio manager and clips, its services and the command line's capture.
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioManagerServices.h"
#include "Runtime/Audio/RegisterAudioClasses.h"
// Particle systems: their classes and the frame's particle update.
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/ParticleSystem/ParticleSystemServices.h"
#include "Runtime/ParticleSystem/RegisterParticleSystemClasses.h"
#include "Runtime/Misc/AudioCaptureRequest.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/ScreenshotCameras.h"
#include "Runtime/Mesh/RegisterMeshClasses.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/RegisterNavMeshClasses.h"
#include "Runtime/Filters/Mesh/RegisterMeshFilterClasses.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/GUITexture.h"
#include "Runtime/Filters/Misc/RegisterFontClasses.h"
#include "Runtime/Filters/Misc/TextMeshGenerator.h"
#include "Runtime/Filters/Mesh/SkinnedMeshRenderer.h"
#include "Runtime/Animation/RegisterAnimationClasses.h"
#include "Runtime/Animation/Animator/RegisterAnimatorClasses.h"
#include "Runtime/Animation/Legacy/RegisterLegacyAnimationClasses.h"
#include "Runtime/Mono/AnimationEventDispatch.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/RegisterScriptingClasses.h"
#include "Runtime/Mono/ScriptGUIWindows.h"
#include "Runtime/Mono/ScriptRuntime.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/Assets/RegisterShaderClasses.h"
#include "Runtime/Shaders/Assets/Shader.h"
#include "Runtime/Textures/RegisterTextureClasses.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Textures/TextureObjectServices.h"
#include "Runtime/Utilities/BoolPreferences.h"
#include "Runtime/Utilities/FatalSignalReport.h"
#include "Runtime/Utilities/FileSystem.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/PlatformServices.h"
#include "Runtime/Utilities/Logging.h"

#include <mono/metadata/mono-gc.h>

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Tarne
{
namespace
{
// The render manager draws the cameras; a project without one shows the stand-in colour, so that
// the shell's picture is the same with and without an engine.
class ShellRendering final : public RenderingServices
{
public:
    void UpdateVisibilityFlags() override
    {
        if (RendererScene* scene = GetRendererScenePtr())
            scene->NotifyInvisibleRenderers();
    }
    void UpdatePendingRenderers() override
    {
        // The renderers read particles: the particle jobs finish first.
        ParticleSystem::SyncJobs();
        RenderManager::UpdateAllRenderers();
    }
    void ClearTemporaryRenderers() override
    {
        if (RendererScene* scene = GetRendererScenePtr())
            scene->ClearIntermediateRenderers();
    }
    void ApplyPendingChanges() override { FlushAllCullers(); }
    void MergeLoadedLightmapSettings(AwakeFromLoadQueue& queue) override { Tarne::MergeLoadedLightmapSettings(queue); }
    void RenderOffscreenCameras() override
    {
        if (RenderManager* manager = GetRenderManagerPtr())
            manager->RenderOffscreenCameras();
    }
    void RenderCameras() override
    {
        if (RenderManager* manager = GetRenderManagerPtr())
        {
            manager->RenderCameras();
            return;
        }
        if (GetDefaultFramebufferGLES() < 0)
            return;
        const float* c = kInProcessEngineClearColor;
        GetPlayerGfxDevice().Clear(kGfxClearColor, ColorRGBAf(c[0], c[1], c[2], c[3]), 1.0f, 0);
    }
    Rectf GetWindowRect() override
    {
        const ShellRect rect = GetShellGraphics().getWindowRect();
        return Rectf(rect.x, rect.y, rect.width, rect.height);
    }
    // A supersampled screenshot offsets the screen cameras per tile.
    void GetScreenCameras(std::vector<ScreenshotCamera>& cameras) override { GetScreenshotCameras(cameras); }
    bool GetCameraProjection(int instanceID, ScreenshotCameraProjection& projection) override
    {
        return GetScreenshotCameraProjection(instanceID, projection);
    }
    void SetCameraProjection(int instanceID, const Matrix4x4f& projection) override
    {
        SetScreenshotCameraProjection(instanceID, projection);
    }
    void RestoreCamera(const ScreenshotCamera& camera) override { RestoreScreenshotCamera(camera); }
    // Temporary render textures and grab passes read the camera that renders.
    bool GetCurrentCamera(CurrentCameraState& camera) override { return GetCurrentCameraState(camera); }
};

// The immediate-mode GUI with the shell's event queue and the authorization dialog; the frame's
// GUI step also draws the software cursor; the text generators age by the time manager's cache
// frames, glyphs by the font cache's own count.
class PlayerGUI final : public GUIServices
{
public:
    void InitGUIManager() override
    {
        InitializeGUI();
        InstallScriptGUIEventHook(true);
        InstallScriptGUIWindowHooks(true);
        SetGUIAuthorizationDialogHook([]() -> GUIBehaviour* {
            return dynamic_cast<GUIBehaviour*>(GetAuthorizationManager().GetAuthorizationDialog());
        });
        EngineInput input = GetEngineInput();
        input.queueGUIEvent = [](const InputEvent& event) {
            if (GUIManager* manager = GetGUIManager())
                manager->QueueEvent(event);
        };
        SetEngineInput(input);
    }
    void CleanupGUIManager() override
    {
        EngineInput input = GetEngineInput();
        input.queueGUIEvent = nullptr;
        SetEngineInput(input);
        SetGUIAuthorizationDialogHook(nullptr);
        InstallScriptGUIWindowHooks(false);
        InstallScriptGUIEventHook(false);
        CleanupGUI();
        ReleaseSharedGUIContent();
    }
    void DispatchQueuedEvents() override
    {
        if (GUIManager* manager = GetGUIManager())
            manager->ProcessInputQueue();
    }
    void Repaint() override
    {
        if (GUIManager* manager = GetGUIManager())
            manager->Repaint();
    }
    bool IsMouseUsed() override
    {
        const GUIManager* manager = GetGUIManager();
        return manager != nullptr && manager->GetMouseUsed();
    }
    void ReleaseUnusedTextGenerators() override { TextMeshGenerator::GarbageCollect(); }
    void ReleaseAllTextGenerators() override { TextMeshGenerator::Flush(); }
    void AdvanceFontCacheFrame() override { AdvanceFontCacheFrameCounter(); }
    void DrawCursor() override { CursorManager::Get().Draw(); }
    void CleanupCursor() override { CursorManager::Cleanup(); }
};

// The render manager follows the shell's window rectangle; the stand-in keeps the GL viewport.
void PlayerSetWindowRect(const ShellRect& rect)
{
    InProcessShellGraphics().setWindowRect(rect);
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->SetWindowRect(Rectf(rect.x, rect.y, rect.width, rect.height));
}

// The engine's device start-up, with the player settings' colour space when they exist.
bool InitializePlayerGfxDevice()
{
    GfxDeviceStartup startup;
    startup.createDevice = &PlayerCreateGfxDevice;
    startup.getSettingsColorSpace = [] {
        const PlayerSettings* player = GetPlayerSettings();
        return player != nullptr ? static_cast<int>(player->m_ActiveColorSpace) : -1;
    };
    return InitializeGfxDevice(startup);
}

// The texture objects' services with the platform's screen manager.
class ShellTextures final : public TextureObjectServices
{
public:
    void CreateScreenManager() override
    {
        screen = std::make_unique<ScreenManagerIPhone>();
        SetScreenManager(screen.get());
    }
    void DestroyScreenManager() override
    {
        SetScreenManager(nullptr);
        screen.reset();
    }
    // Pending resolution and full-screen requests, once a frame.
    void UpdateScreenManager() override
    {
        if (screen != nullptr)
            screen->Update();
    }
    int GetScreenWidth() override { return screen != nullptr ? screen->GetWidth() : 0; }
    int GetScreenHeight() override { return screen != nullptr ? screen->GetHeight() : 0; }

    std::unique_ptr<ScreenManagerIPhone> screen;
};

// The hardware report's switch and application identifier come from the loaded player settings,
// its graphics strings from the device caps; the server, salt and version stay the build's.
void StartPlayerHardwareStatistics()
{
    HardwareStatisticsSettings settings = GetHardwareStatisticsSettings();
    const PlayerSettings* player = GetPlayerSettings();
    settings.enabled = player != nullptr && player->enableHWStatistics;
    if (player != nullptr)
        settings.bundleIdentifier = player->iPhoneBundleIdentifier;
    // The graphics strings are the ones the device's capability fill read from the driver.
    const DeviceCaps& caps = GetDeviceCaps();
    settings.gfxName = caps.rendererString;
    settings.gfxVendor = caps.vendorString;
    settings.gfxVersion = caps.fixedVersionString;
    settings.gfxDriver = caps.driverVersionString;
    settings.vramMB = caps.videoMemoryMB;
    SetHardwareStatisticsSettings(settings);
    StartHardwareStatistics();
}

class ShellEngineServices final : public ShellServices
{
public:
    void StartHardwareStatistics() override { StartPlayerHardwareStatistics(); }
    void SavePlayerPrefs() override { Tarne::SavePlayerPrefs(); }
    void ResetTouches() override { Tarne::ResetTouches(); }
    // The shell has no platform input state to reset (PlayerInterface.h): the empty default stands.
    void DrainSendMessageQueue() override { SendMessage(); }
    void RunGameCenterCallbacks() override { Tarne::RunGameCenterCallbacks(); }
    void HideOnScreenKeyboard() override { Tarne::HideOnScreenKeyboard(); }
    void SetDisplayLinkFrameRate(int rate) override { Tarne::SetDisplayLinkFrameRate(static_cast<float>(rate)); }
};

// "TarneGraphicsQuality" selects the level at start-up; applying a level sets the textures'
// anisotropic filtering and master limit and the LOD group manager's bias and first level.
const QualitySettingsServices kQualityServices = {
    .getIntPlayerPref = [](const char* key, int defaultValue) { return GetIntPlayerPref(key, defaultValue); },
    .setAnisotropicFilteringMode = &Texture::SetAnisotropicFilteringMode,
    .setMasterTextureLimit = &Texture::SetMasterTextureLimit,
    .setLODBias =
        [](float bias) {
            if (LODGroupManager* manager = GetLODGroupManagerPtr())
                manager->SetLODBias(bias);
        },
    .setMaximumLODLevel =
        [](int level) {
            if (LODGroupManager* manager = GetLODGroupManagerPtr())
                manager->SetMaximumLODLevel(level);
        },
};

// Yes/no flags ("StatsDone") live among the player preferences as texts.
const PreferenceStoreAccess kBoolPreferences = {
    [](const std::string& key, const std::string& defaultValue) {
        return PlayerPrefsGetString(key.c_str(), defaultValue.c_str());
    },
    [](const std::string& key, const std::string& value) { return PlayerPrefsSetString(key.c_str(), value.c_str()); },
};

class PlayerScripting final : public ScriptingServices
{
public:
    // The managed side hit-tests the cameras and sends the pointer messages; an assembly without
    // the method (already reported at its load) sends none.
    void SendMouseEvents(int mouseUsed, int skipRayCast) override
    {
        if (!IsScriptRuntimeStarted())
            return;
        ScriptingMethod* method = Scripting::GetCommonMethod(kCommonDoSendMouseEvents);
        if (method == nullptr)
            return;
        ScriptingInvocation invocation(method);
        invocation.Arguments().AddInt(mouseUsed);
        invocation.Arguments().AddInt(skipRayCast);
        invocation.Invoke();
    }
    void CollectManagedHeap() override
    {
        if (IsScriptRuntimeStarted())
            mono_gc_collect(mono_gc_max_generation());
    }
    // The runtime stays up until the process ends: its clean-up waits for its finalizer thread,
    // which never answers once the domain is shutting down.
};

// The device's capability fill asks the machine's memory (video memory estimate) and the device
// generation and OS version (a driver workaround).
const DeviceCapsPlatform kDeviceCapsPlatform = {
    [] { return SystemInfo::GetPhysicalMemoryMB(); },
    [] { return SystemInfo::GetDeviceGeneration(); },
    [](const char* lowest, const char* limit) { return IsSystemVersionInRange(lowest, limit); },
};

// The shader system: the shader language library, whose start-up makes the global property sheet
// and the resolver through which the device base reads property references, the shader assets
// with their default shader, and the grab textures.
class PlayerShaders final : public ShaderServices
{
public:
    void CreateBuiltinPropertySheets() override { Quenbrill::InitQuenbrill(); }
    void LoadBuiltinShaders() override { Shader::GetDefault(); }
    void CleanupShaderSystem() override { Shader::ShutdownQuenbrill(); }
    void ReloadAllShaders() override { Shader::ReloadAllShaders(); }
    // The frame's grab textures go back to the pool when its rendering ends.
    void ReleasePendingGrabTextures() override { Quenbrill::ReleaseGrabTextures(); }
};

ShellRendering s_Rendering;
PlayerGUI s_GUI;
ShellTextures s_Textures;
ShellEngineServices s_Shell;
PlayerScripting s_Scripting;
PlayerShaders s_Shaders;
PlayerShellSettings s_Settings;
AudioManagerServices s_Audio;
ParticleSystemServices s_Particles;

void InstallShellServices()
{
    EngineServices services{};
    services.rendering = &s_Rendering;
    services.textures = &s_Textures;
    services.shell = &s_Shell;
    services.scripting = &s_Scripting;
    services.shaders = &s_Shaders;
    services.gui = &s_GUI;
    // The player loop's skinning step runs the skinned renderers' pass.
    services.meshes = &GetSkinnedMeshServices();
    services.audio = &s_Audio;
    // The player loop's animation steps: the animator manager's phases around the legacy animation
    // manager's update.
    services.animation = &GetAnimatorAnimationServices(GetLegacyAnimationServices());
    services.particles = &s_Particles;
    SetEngineServices(services);
    ShellGraphics graphics = InProcessShellGraphics();
    graphics.setWindowRect = &PlayerSetWindowRect;
    SetShellGraphics(graphics);
    PlayerSettings::SetDefaultCursorInstaller(&CursorManager::InstallDefaultCursor);
    // The cursor draws through the GUI texture drawer, which the camera module cannot see.
    CursorManager::SetTextureDrawer(&DrawGUITextureFullUV);
    SetScreenshotPngWriter(&WriteScreenshotPNGFile);
    QualitySettings::SetServices(&kQualityServices);
    SetPreferenceStore(&kBoolPreferences);
    SetDeviceCapsPlatform(&kDeviceCapsPlatform);
    // Objects lit by probes read the scene's set through the lightmap settings.
    SetLightProbesLookup(&GetLightProbes);
    InstallShellScriptPlatform();
    SetEngineInput(InputManagerEngineInput());
}

// After a native fault's report, the runtime's own reporter gets this long before the process
// ends: it names the managed frames, but on a corrupted heap it can wait forever.
constexpr unsigned kFatalReportExitSeconds = 20;

// A data folder without a "Managed" folder has no scripts to run: the player then runs without
// the script runtime (and without its classes, which would have nothing to bind to). With one, its
// assemblies must load: a missing or broken engine assembly ends the start-up once the global
// managers have named them.
bool StartPlayerScriptRuntime(const std::vector<std::string>& assemblyFolders, const std::string& configFolder)
{
    struct stat info;
    if (assemblyFolders.empty() || lstat(assemblyFolders.front().c_str(), &info) != 0)
    {
        InstallFatalSignalReport(nullptr, kFatalReportExitSeconds);
        return true;
    }
    if (!StartScriptRuntime(assemblyFolders, configFolder, kInternalCalls))
        return false;
    // After the runtime's own handlers, so that a native fault is reported before the runtime's
    // reporter, which can hang on a corrupted heap, takes it.
    InstallFatalSignalReport(&IsScriptRuntimeCode, kFatalReportExitSeconds);
    return true;
}

// A script runtime manager that names no scripts and no assemblies is stored as its two list
// counts alone; without the runtime its class is not there to read it.
constexpr int64_t kEmptyMonoManagerByteSize = 8;

// A level whose scripts are missing would run without them and without a word: every assembly
// the project lists has to have loaded, and a project whose script runtime manager lists any
// needs the runtime.
bool CheckScriptAssembliesLoaded()
{
    std::string unloaded;
    constexpr int32_t kMonoManagerPathID = ManagerContext::kMonoManager + 1;
    PersistentManager& persistent = GetPersistentManager();
    if (IsScriptRuntimeStarted())
    {
        if (const MonoManager* manager = GetMonoManagerPtr())
            unloaded = manager->FindUnloadedAssemblyPath();
    }
    else if (persistent.GetClassIDFromPathAndFileID(kMainDataFile, kMonoManagerPathID) == MonoManager::kClassID &&
             persistent.GetByteSizeFromPathAndFileID(kMainDataFile, kMonoManagerPathID) != kEmptyMonoManagerByteSize)
    {
        unloaded = PathToAbsolutePath("Managed/TarneEngine.dll");
    }
    if (unloaded.empty())
        return true;
    // One that is there but did not load has been reported by the reload; a missing one has not.
    if (!IsFileCreated(unloaded))
        ConsolePrintf("The script assembly '%s' is missing.\n", unloaded.c_str());
    SetPlayerStartupFailureFile(unloaded);
    return false;
}

// The engine modules' classes: meshes, textures, renderers, fonts, animation clips, the legacy
// animation component and the Animator, physics and navigation.
void RegisterRenderingModuleClasses()
{
    // Animation events reach scripts through the script layer's dispatch.
    SetFireEventFunction(&Scripting::DispatchAnimationEvent);
    // New navigation agents are sized from what their object draws.
    SetNavMeshAgentBoundsQuery(&GetLocalRenderBounds);
    RegisterAnimationClasses();
    RegisterLegacyAnimationClasses();
    RegisterAnimatorClasses();
    RegisterMeshClasses();
    RegisterTextureClasses();
    RegisterCameraClasses();
    // Terrains, when the scripts bring them, are culled with each camera and add their casters to
    // each light's shadow map.
    InstallTerrainCullCallback();
    InstallTerrainShadowCasterCallback();
    RegisterMeshFilterClasses();
    RegisterFontClasses();
    InstallFontScriptCallback();
    RegisterPhysicsClasses();
    RegisterNetworkClasses();
    InstallNetworkScriptCalls();
    RegisterNavMeshClasses();
    RegisterAudioClasses();
    RegisterParticleSystemClasses();
    RegisterShaderClasses();
}

// The classes of the modules above the engine core.
void RegisterPlayerModuleClasses()
{
    RegisterRenderingModuleClasses();
    RegisterScriptingClasses();
}

// Game time follows the host's clock: the desktop's real one, or the headless host's virtual one,
// which advances by one display refresh per frame.
double HostClock()
{
    const Host* host = Host::Current();
    return host != nullptr ? host->Now() : GetTimeSinceStartup();
}

// --audio-capture: the mix goes to a WAV file at the pace of the host's clock (the headless host's
// virtual one advances by a refresh per frame), so a capture holds what the frames played.
void InstallAudioCapture()
{
    AudioManager::OutputOverride output;
    if (!GetAudioCaptureRequest().empty())
    {
        output.outputType = AudioKit::kOutputCapture;
        output.capturePath = GetAudioCaptureRequest();
        output.clock = [](void*) { return HostClock(); };
    }
    AudioManager::SetOutputOverride(output);
}

bool InitEngineNoGraphics(const std::string& dataFolder, const std::string& applicationFolder)
{
    InstallShellServices();
    TimeManager::SetPlatformClock(&HostClock);
    InstallAudioCapture();
    SetAdditionalClassRegistration(IsScriptRuntimeStarted() ? &RegisterPlayerModuleClasses : &RegisterRenderingModuleClasses);
    if (IsScriptRuntimeStarted())
        InstallScriptMessageDelivery();
    if (!PlayerInitEngineNoGraphics(dataFolder, applicationFolder))
        return false;
    // The player settings are loaded now, and the first context, made during the graphics start,
    // must be of the API they target. The other settings are read once graphics are up.
    if (const PlayerSettings* player = GetPlayerSettings())
        s_Settings.targetGlesGraphics = player->targetGlesGraphics;
    return true;
}

void ReadSettings()
{
    if (const PlayerSettings* player = GetPlayerSettings())
    {
        s_Settings.targetResolution = player->targetResolution;
        s_Settings.use32BitDisplayBuffer = player->use32BitDisplayBuffer;
        s_Settings.use24BitDepthBuffer = player->use24BitDepthBuffer;
        s_Settings.useOSAutorotation = player->useOSAutorotation;
        s_Settings.accelerometerFrequency = player->accelerometerFrequency;
        s_Settings.targetGlesGraphics = player->targetGlesGraphics;
        s_Settings.allowedAutorotateToPortrait = player->allowedAutorotateToPortrait;
        s_Settings.allowedAutorotateToPortraitUpsideDown = player->allowedAutorotateToPortraitUpsideDown;
        s_Settings.allowedAutorotateToLandscapeRight = player->allowedAutorotateToLandscapeRight;
        s_Settings.allowedAutorotateToLandscapeLeft = player->allowedAutorotateToLandscapeLeft;
        s_Settings.defaultScreenOrientation = player->defaultScreenOrientation;
    }
    if (const QualitySettings* quality = GetQualitySettings())
        s_Settings.antiAliasing = quality->GetCurrentLevel().antiAliasing;
}

bool InitEngineGraphics()
{
    if (!PlayerInitEngineGraphics())
        return false;
    ReadSettings();
    return true;
}

// The console line that tells what a level brought: the first one and each switched-to level.
void PrintLoadedLevel()
{
    std::vector<Object*> gameObjects;
    Object::FindAllDerivedObjects(GameObject::kClassID, &gameObjects, true);
    std::string names;
    for (Object* object : gameObjects)
        names += std::string(names.empty() ? "" : ", ") + object->GetName();
    ConsolePrintf("Loaded level %d (%s): %d game objects: %s\n", GetLoadedLevel(), GetLoadedLevelName().c_str(),
                  static_cast<int>(gameObjects.size()), names.c_str());
}

bool LoadFirstLevel()
{
    // The script runtime manager is among the global managers, which are all loaded by now.
    if (!CheckScriptAssembliesLoaded())
        return false;
    if (!PlayerLoadFirstLevel())
        return false;
    PrintLoadedLevel();
    SetLevelSwitchedHook(&PrintLoadedLevel);
    return true;
}

void Loop()
{
    PlayerLoop(false, true, nullptr);
}

bool IsQuitRequested()
{
    const InputManager* input = GetInputManager();
    return input != nullptr && input->quitRequested;
}

void Cleanup(bool full, bool forced)
{
    if (PlayerCleanup(full, forced))
        SetLevelSwitchedHook(nullptr);
    ReleaseGfxDevice();
}

const PlayerShellSettings& GetSettings()
{
    return s_Settings;
}

ShellScreenManager* GetShellScreenManager()
{
    return s_Textures.screen.get();
}
} // namespace

PlayerEngine RuntimePlayerEngine()
{
    PlayerEngine engine;
    engine.startScriptRuntime = &StartPlayerScriptRuntime;
    engine.initEngineNoGraphics = &InitEngineNoGraphics;
    engine.initializeGfxDevice = &InitializePlayerGfxDevice;
    engine.initEngineGraphics = &InitEngineGraphics;
    engine.loadFirstLevel = &LoadFirstLevel;
    engine.playerLoop = &Loop;
    engine.setPlayerPause = &SetPauseState;
    engine.getPlayerPause = &GetPauseState;
    engine.isQuitRequested = &IsQuitRequested;
    engine.getTargetFrameRate = &GetTargetFrameRate;
    engine.cleanup = &Cleanup;
    engine.cleanupStatics = &PlayerCleanupStatics;
    engine.getStartupFailureFile = &GetPlayerStartupFailureFile;
    engine.getSettings = &GetSettings;
    engine.getScreenManager = &GetShellScreenManager;
    engine.recreateScriptDisplays = [](const std::vector<void*>& screens) {
        if (IsScriptRuntimeStarted())
            RecreateScriptDisplays(screens);
    };
    return engine;
}
} // namespace Tarne

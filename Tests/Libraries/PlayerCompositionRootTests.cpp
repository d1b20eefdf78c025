// The player's composition root in process: the shell's application delegate on the headless host
// runs the engine that RuntimePlayerEngine puts together on the sample project. What is proven
// here is what the player itself installs, not what a test wires by hand.

#include "TarneTestPaths.h"
#include "Classes/AppController.h"
#include "Classes/DeviceInfo.h"
#include "Classes/DisplayManager.h"
#include "Classes/GameCenter.h"
#include "Classes/HardwareStatistics.h"
#include "Classes/Host/CurlWebTransport.h"
#include "Classes/Host/HeadlessHost.h"
#include "Classes/KeyboardDelegate.h"
#include "Classes/InProcessPlayerEngine.h"
#include "Classes/PlayerEngine.h"
#include "Classes/PlayerInterface.h"
#include "Classes/PlayerPrefs.h"
#include "Classes/PngImage.h"
#include "Classes/ScriptPlatform.h"
#include "Classes/SendMessageQueue.h"
#include "Classes/TouchInput.h"
#include "External/quenbrill/Library/ShaderParser.h"
#include "Libraries/RuntimePlayerEngine.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/Mono/ScriptGUIWindows.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioManagerServices.h"
#include "Runtime/Camera/CursorManager.h"
#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/ShadowMaps.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Tests/Support/GameObjectTeardown.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Camera/OcclusionCulling.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/SceneSettings.h"
#include "Runtime/ExportGenerated/iPhonePlayer/SystemInfoBindings.h"
#include "Runtime/ExportGenerated/iPhonePlayer/PrimitiveObjects.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Misc/ComponentRules.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/GfxDeviceShell.h"
#include "Runtime/GfxDevice/GfxPropertyValues.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Filters/Mesh/SkinnedMeshRenderer.h"
#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Filters/Misc/GUITexture.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/ParticleSystem/ParticleSystemServices.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/NavMesh/TiledMesh.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Runtime/Textures/Image.h"
#include "Runtime/Textures/ProceduralTextureHooks.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Utilities/GPUAllocation.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Misc/ApplicationState.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Misc/ScreenManager.h"
#include "Runtime/Misc/WebStreamData.h"
#include "Runtime/Misc/WebStreamLayout.h"
#include "Runtime/Misc/Screenshots.h"
#include "Runtime/Textures/Image.h"
#include "Runtime/Textures/ImageCodec.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/FileSystem.h"
#include "Runtime/Utilities/WWW.h"
#include "Runtime/Shaders/BuiltinTextures.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempRenderTexturePool.h"
#include "Runtime/Shaders/Assets/Shader.h"
#include "Runtime/Utilities/CommandLine.h"
#include "Tests/Classes/LoopbackHttpServer.h"
#include "Tests/Runtime/Misc/BundleCacheRoot.h"
#include "Tests/Support/SampleCameraColours.h"
#include "Tests/Support/GameObjectTeardown.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tests/Support/TintFilter.h"

#include <gtest/gtest.h>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace Tarne
{
namespace
{
using TarneTest::HttpAnswer;
using TarneTest::HttpRequest;
using TarneTest::LoopbackHttpServer;
using TestSupport::TemporaryFolder;

class PlayerCompositionRoot : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* argv[] = {"tarne"}; // a person is playing
        SetupArgv(1, argv);
        ResetPlayerPrefs(m_Folder.Path() + "/prefs");
        // A launch ends paused for shutdown; a process normally exits then, these launch again.
        SetPauseStateDirect(kPlayerRunning);
    }
    void TearDown() override
    {
        SetPlayerLoopStepObserver(nullptr, nullptr);
        SetHardwareStatisticsSettings({});
        SetPlayerEngine(InProcessPlayerEngine());
        ResetEngineServices();
        ResetPlayerPrefs(std::string());
    }

    // One launch of the player for frames frames; during the second frame, duringFrame runs with
    // the host alive. Requests still in flight when the run ends are finished on the host.
    // everyFrame: duringFrame runs in every frame's update step instead.
    void Launch(uint64_t frames, std::function<void(HeadlessHost&)> duringFrame = nullptr,
                const char* project = TARNE_SAMPLE_PROJECT_PATH, bool everyFrame = false)
    {
        SetPlayerEngine(RuntimePlayerEngine());
        HeadlessHost host;
        host.SetFrameLimit(frames);
        struct Probe
        {
            HeadlessHost* host;
            std::function<void(HeadlessHost&)>* duringFrame;
            bool everyFrame;
            int updates = 0;
        } probe{&host, &duringFrame, everyFrame};
        SetPlayerLoopStepObserver(
            [](int step, void* data) {
                Probe& p = *static_cast<Probe*>(data);
                if (step == kStepUpdateManager && (++p.updates == 2 || p.everyFrame) && *p.duringFrame)
                    (*p.duringFrame)(*p.host);
            },
            &probe);
        {
            AppController controller(host, project);
            EXPECT_EQ(0, host.Run(controller));
        }
        SetPlayerLoopStepObserver(nullptr, nullptr);
        auto* web = static_cast<CurlWebTransport*>(host.Services().web.get());
        for (int turns = 0; web->ActiveCount() > 0 && turns < 5000; ++turns)
        {
            web->Wait(1);
            web->Pump();
        }
        SetPlayerEngine(InProcessPlayerEngine());
    }

    void ExpectScreenshot(const char* project, int superSize);

    TemporaryFolder m_Folder;
};

TEST_F(PlayerCompositionRoot, HardwareReportPostsOncePerInstallation)
{
    LoopbackHttpServer server([](const HttpRequest&) { return HttpAnswer{}; });
    HardwareStatisticsSettings settings;
    settings.server = "127.0.0.1:" + std::to_string(server.Port());
    SetHardwareStatisticsSettings(settings);

    Launch(3);
    std::vector<HttpRequest> requests = server.Requests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("POST", requests[0].method);
    EXPECT_EQ("/HWStats.cgi", requests[0].target);
    // The player settings' application identifier is in the form.
    EXPECT_NE(std::string::npos, requests[0].body.find("&appId=com.Company.ProductName&")) << requests[0].body;

    // The next launch reads the saved "StatsDone" and sends nothing.
    ResetPlayerPrefs(m_Folder.Path() + "/prefs");
    EXPECT_EQ("yes", PlayerPrefsGetString("StatsDone", ""));
    Launch(3);
    EXPECT_EQ(1u, server.Requests().size());
}

// A cached download whose body is still streaming when the player shuts down. The shutdown stops
// its stream's worker: the rest of the body, arriving once the engine is gone, reaches no worker,
// and nothing is committed to the bundle cache beneath the engine (nor, in a real process,
// beneath the statics that go at exit).
TEST_F(PlayerCompositionRoot, ADownloadStillStreamingAtShutdownStopsWithThePlayer)
{
    namespace Writer = WebStreamWriter;
    TestSupport::BundleCacheRoot cache;
    Writer::StreamLayout layout;
    layout.compressed = false;
    const Writer::Bytes payload = Writer::BuildPayload({{"CAB-held", Writer::Bytes(600000, 7)}});
    const Writer::Bytes stream = Writer::WrapWebStream(layout, static_cast<uint32_t>(payload.size()), payload);
    // Full chunks for the worker to store before the server holds the rest back.
    constexpr size_t kHeld = 3 * WebStreamData::kChunkSize;
    LoopbackHttpServer server([&](const HttpRequest&) {
        HttpAnswer answer;
        answer.body.assign(stream.begin(), stream.end());
        answer.holdAfter = kHeld;
        return answer;
    });
    const std::string url = server.Url("/held.tarne3d");
    constexpr uint64_t kFrames = 3;
    WWW* download = nullptr;
    Launch(
        kFrames,
        [&](HeadlessHost& host) {
            if (host.GetFramesTicked() == 1)
            {
                // As a script's cached download starts it; the held part is in before the frame ends.
                download = WWW::Create(url.c_str(), nullptr, -1, WWWHeaders(), true, 1, 0);
                auto* web = static_cast<CurlWebTransport*>(host.Services().web.get());
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
                for (int turns = 0; download->GetPartialSize() < kHeld && turns < 20000 &&
                                    std::chrono::steady_clock::now() < deadline;
                     ++turns)
                {
                    web->Wait(10);
                    web->Pump();
                }
            }
            // The rest goes out during the last frame, so it is delivered only after the shutdown.
            if (host.GetFramesTicked() == kFrames)
                server.Release();
        },
        TARNE_SAMPLE_PROJECT_PATH, true);
    ASSERT_NE(nullptr, download);
    EXPECT_GE(download->GetPartialSize(), kHeld);
    EXPECT_NE(nullptr, download->GetWebStream());
    download->WaitForStream();
    EXPECT_FALSE(IsDirectoryCreated(cache.EntryFolder(url, 1))) << "the stream was stored after the shutdown";
    ReferenceCountedRelease(download);
}

// The sample project stores a single quality level, which any remembered level selects; the six
// default levels show that the installed services answer with the player's preference.
TEST_F(PlayerCompositionRoot, QualityLevelIsTheOneThePlayerRemembers)
{
    PlayerPrefsSetInt(QualitySettings::kPreferenceKey, 1);
    int level = -1;
    Launch(2, [&](HeadlessHost&) {
        QualitySettings& quality = *GetQualitySettings();
        quality.Reset(); // "Good" current
        quality.AwakeFromLoad(0);
        level = quality.GetCurrentIndex();
    });
    EXPECT_EQ(1, level);
}

// The sample's hero has a LOD group: the player's class registration creates the manager and
// the group's record, and applying a quality level sets the manager's bias and first level.
TEST_F(PlayerCompositionRoot, LODGroupsRegisterAndQualityLevelsSetTheLODLimits)
{
    int records = 0, lodCount = 0, maximumLevel = -1;
    float startBias = -1.0f, levelBias = -2.0f, appliedBias = -1.0f;
    Launch(2, [&](HeadlessHost&) {
        LODGroupManager* manager = GetLODGroupManagerPtr();
        ASSERT_NE(manager, nullptr);
        records = manager->GetRecordCount();
        lodCount = records > 1 ? manager->GetRecord(1).lodCount : 0;
        QualitySettings& quality = *GetQualitySettings();
        startBias = manager->GetLODBias();
        levelBias = quality.GetCurrentLevel().lodBias;
        QualitySetting& level = quality.GetLevels()[size_t(quality.GetCurrentIndex())];
        level.lodBias = 2.5f;
        level.maximumLODLevel = 2;
        quality.ApplySettings();
        appliedBias = manager->GetLODBias();
        maximumLevel = manager->GetMaximumLODLevel();
    });
    EXPECT_EQ(records, 2); // record 0 and the hero's
    EXPECT_EQ(lodCount, 3);
    EXPECT_EQ(startBias, levelBias);
    EXPECT_EQ(appliedBias, 2.5f);
    EXPECT_EQ(maximumLevel, 2);
    EXPECT_EQ(GetLODGroupManagerPtr(), nullptr);
}

// Render-state values that name a property read it through the resolver the player's shader services
// install at graphics start; they are literals again once the engine is cleaned up.
TEST_F(PlayerCompositionRoot, DevicePropertyReferencesResolveThroughTheSheetWhileTheEngineRuns)
{
    Quenbrill::PropertySheet sheet;
    const FastPropertyName cutoff("PCR_Cutoff");
    sheet.SetFloat(cutoff, 0.25f);
    const FloatVal reference(0.75f, cutoff.index);
    bool hadGlobalSheet = false;
    bool hadBuiltinTextureSlots = false;
    float during = 0.0f;
    Launch(2, [&](HeadlessHost&) {
        hadGlobalSheet = Quenbrill::GetGlobalPropertySheet() != nullptr;
        hadBuiltinTextureSlots = Quenbrill::GetBuiltinTexEnv(0) != nullptr;
        during = ResolveFloatVal(reference, &sheet);
    });
    EXPECT_TRUE(hadGlobalSheet);
    EXPECT_TRUE(hadBuiltinTextureSlots);
    EXPECT_EQ(Quenbrill::GetBuiltinTexEnv(0), nullptr);
    EXPECT_EQ(0.25f, during);
    EXPECT_EQ(0.75f, ResolveFloatVal(reference, &sheet));
}

// The cursor reaches the GUI texture drawer, which its module cannot see, through the drawer the
// player installs.
TEST_F(PlayerCompositionRoot, TheCursorDrawsThroughTheGUITextureDrawer)
{
    CursorManager::TextureDrawer during = nullptr;
    Launch(1, [&](HeadlessHost&) { during = CursorManager::GetTextureDrawer(); });
    EXPECT_EQ(during, &DrawGUITextureFullUV);
}

// Script windows run their functions through the player's window caller, which reaches the engine
// assembly's window delegate; the hooks go again when the GUI shuts down.
TEST_F(PlayerCompositionRoot, ScriptWindowsRunThroughTheWindowCallerThePlayerInstalls)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the scripted sample's runtime does not run under AddressSanitizer";
#endif
    GUIWindowHooks during;
    bool delegateFound = false;
    Launch(
        1,
        [&](HeadlessHost&) {
            during = GetGUIWindowHooks();
            delegateFound = Scripting::GetCommonMethod(kCommonCallWindowDelegate) != nullptr;
        },
        TARNE_SCRIPT_SAMPLE_PROJECT_PATH);
    EXPECT_EQ(during.callWindow, &CallScriptWindowFunction);
    EXPECT_NE(during.release, nullptr);
    EXPECT_NE(during.resolveStyle, nullptr);
    EXPECT_TRUE(delegateFound);
    EXPECT_EQ(GetGUIWindowHooks().callWindow, nullptr);
}

// The shell hands its display list to the scripts at start-up: the headless host's one screen is
// Display.displays[0] and Display.main, with the host's size.
TEST_F(PlayerCompositionRoot, ScriptsSeeTheHostsScreenAsTheirOneDisplay)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the scripted sample's runtime does not run under AddressSanitizer";
#endif
    int count = -1, width = -1, height = -1;
    bool mainIsFirst = false, handed = false;
    Launch(
        1,
        [&](HeadlessHost&) {
            MonoClass* display = GetMonoClass("Display");
            ASSERT_NE(nullptr, display);
            MonoClassField* field = mono_class_get_field_from_name(display, "displays");
            MonoVTable* vtable = mono_class_vtable(mono_domain_get(), display);
            MonoArray* displays = nullptr;
            mono_field_static_get_value(vtable, field, &displays);
            ASSERT_NE(nullptr, displays);
            count = static_cast<int>(mono_array_length(displays));
            MonoObject* first = mono_array_get(displays, MonoObject*, 0);
            const auto call = [](MonoClass* klass, const char* name, MonoObject* self) {
                MonoObject* thrown = nullptr;
                MonoObject* result =
                    mono_runtime_invoke(mono_class_get_method_from_name(klass, name, 0), self, nullptr, &thrown);
                EXPECT_EQ(nullptr, thrown) << name;
                return result;
            };
            mainIsFirst = call(display, "get_main", nullptr) == first;
            width = *static_cast<int*>(mono_object_unbox(call(display, "get_systemWidth", first)));
            height = *static_cast<int*>(mono_object_unbox(call(display, "get_systemHeight", first)));
            MonoClassField* native = mono_class_get_field_from_name(display, "nativeDisplay");
            void* handle = nullptr;
            mono_field_get_value(first, native, &handle);
            handed = handle != nullptr;
            // The main surface's buffers, the second word of each value.
            for (const char* buffer : {"get_colorBuffer", "get_depthBuffer"})
            {
                MonoObject* value = call(display, buffer, first);
                void* const* words = static_cast<void* const*>(mono_object_unbox(value));
                EXPECT_NE(nullptr, words[1]) << buffer;
            }
        },
        TARNE_SCRIPT_SAMPLE_PROJECT_PATH);
    EXPECT_EQ(1, count);
    EXPECT_TRUE(mainIsFirst) << "main is the first of the shell's list, not the placeholder";
    EXPECT_TRUE(handed) << "the display holds the shell's screen handle";
    EXPECT_EQ(1280, width);
    EXPECT_EQ(720, height);
}

// The built-in text material, a GUIText's last fallback, is among the scripted sample's resources.
TEST_F(PlayerCompositionRoot, TheBuiltinTextMaterialUsesTheFontShader)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the scripted sample's runtime does not run under AddressSanitizer";
#endif
    Object* textMaterial = nullptr;
    Object* fontShader = nullptr;
    Launch(
        1,
        [&](HeadlessHost&) {
            textMaterial = GetBuiltinResourceManager().GetResource(21, "Font.mat");
            fontShader = GetBuiltinResourceManager().GetResource(48, "Font.shader");
            auto* material = dynamic_pptr_cast<Material>(textMaterial);
            ASSERT_NE(nullptr, material);
            EXPECT_EQ(fontShader, material->GetShader());
        },
        TARNE_SCRIPT_SAMPLE_PROJECT_PATH);
    EXPECT_NE(nullptr, fontShader);
}

// The render settings' class start-up makes the built-in textures once the device exists and binds
// them to the device's built-in names; shutdown lets them go, so that a later start makes its own.
TEST_F(PlayerCompositionRoot, GraphicsStartUpMakesTheBuiltinTextures)
{
    bool made = false, bound = false, greyDefault = false, haloAndAttenuation = false;
    Launch(2, [&](HeadlessHost&) {
        const Texture2D* white = GetWhiteTexture();
        int index = 0;
        made = white != nullptr && LookupBuiltinTexEnvParam("white", index);
        if (!made)
            return;
        const TexEnv* env = Quenbrill::GetBuiltinTexEnv(index);
        bound = env != nullptr && env->GetTextureID() == white->GetTextureID();
        greyDefault = Quenbrill::GetDefaultTextureName(kTexDim2D).IsValid();
        haloAndAttenuation = GetHaloTexture() != nullptr && GetAttenuationTexture() != nullptr;
    });
    EXPECT_TRUE(made);
    EXPECT_TRUE(bound);
    EXPECT_TRUE(greyDefault);
    EXPECT_TRUE(haloAndAttenuation);
    EXPECT_EQ(GetWhiteTexture(), nullptr) << "gone with the engine";
}

// A level loaded additively brings its own lightmap settings, which merge into the scene's and go:
// the scene keeps the one it had.
TEST_F(PlayerCompositionRoot, AdditiveLevelLoadMergesTheLevelsLightmapSettings)
{
    const auto count = [] {
        std::vector<int> ids;
        return Object::FindAllDerivedObjectIDs(LightmapSettings::kClassID, &ids, false);
    };
    int before = -1, after = -1;
    bool sameSettings = false;
    Launch(2, [&](HeadlessHost&) {
        const LightmapSettings* current = GetLightmapSettings();
        before = count();
        PreloadLevelOperation* load = PreloadLevelOperation::Create("level0", "", 1, kLoadLevelAdditive, false);
        GetPreloadManager().WaitForAllOperations();
        load->Release();
        after = count();
        sameSettings = current != nullptr && GetLightmapSettings() == current;
    });
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(sameSettings);
}

// The console reports every level the player loads, the first one and each it switches to; an
// additive load is no switch and says nothing.
TEST_F(PlayerCompositionRoot, EveryLevelSwitchReportsTheLevelOnTheConsole)
{
    TestSupport::LogCapture log;
    std::string afterAdditive;
    Launch(2, [&](HeadlessHost&) {
        PreloadLevelOperation* additive = PreloadLevelOperation::Create("level0", "", 0, kLoadLevelAdditive, false);
        GetPreloadManager().WaitForAllOperations();
        additive->Release();
        afterAdditive = log.Text();
        PreloadLevelOperation* single = PreloadLevelOperation::Create("level0", "", 0, kLoadLevelSingle, false);
        GetPreloadManager().WaitForAllOperations();
        single->Release();
    });
    // The first level's six objects are gone at the switch; the switched-to level brings its two.
    const std::string text = log.Text();
    const size_t first = text.find("Loaded level 0 (): 6 game objects: ");
    ASSERT_NE(std::string::npos, first) << text;
    EXPECT_EQ(std::string::npos, afterAdditive.find("Loaded level", first + 1)) << afterAdditive;
    EXPECT_NE(std::string::npos, text.find("Loaded level 0 (): 2 game objects: Player, Ground\n", first)) << text;
}

// Graphics start-up starts the shader language library: a library that was ended (its maximum
// level of detail left changed) is running again, with its start-up values, while the engine runs.
TEST_F(PlayerCompositionRoot, GraphicsStartUpStartsTheShaderLanguageLibrary)
{
    Quenbrill::CleanupQuenbrill();
    Quenbrill::SetGlobalMaximumLOD(7);
    int during = 0;
    Launch(2, [&](HeadlessHost&) { during = Quenbrill::GetGlobalMaximumLOD(); });
    EXPECT_EQ(during, 2147483647);
}

// The graphics start-up makes the default shader; a shader parses on the player's device, and when
// the device reloads its resources every shader is parsed again and its materials' caches emptied.
TEST_F(PlayerCompositionRoot, ShadersParseOnThePlayersDeviceAndAgainWhenItReloads)
{
    struct User final : ShaderUser
    {
        void ClearPassCaches() override { ++clears; }
        void OnShaderQueueChanged(int) override {}
        ShaderUserLink link{this};
        int clears = 0;
    };
    bool hadDefault = false, parsed = false, reparsed = false;
    int clears = 0;
    Launch(2, [&](HeadlessHost&) {
        std::vector<Object*> shaders;
        Object::FindAllDerivedObjects(Shader::kClassID, &shaders, false);
        hadDefault = shaders.size() == 1 && shaders[0] == Shader::GetDefault();
        Shader* shader = CreateObject<Shader>();
        User user;
        parsed = shader->SetScript("Shader \"Test/Reloaded\" { SubShader { Tags { \"Queue\" = \"Overlay\" } Pass { } } }");
        // Joined after the first parse (which empties its users' caches too): the reload's alone counts.
        shader->AddMaterialUser(user.link);
        GetGfxDevice().ReloadResources();
        reparsed = shader->IsSupported() && shader->GetRenderQueue() == 4000 && !shader->NeedsParse();
        clears = user.clears;
        Object::DestroyAndUnregister(shader);
    });
    EXPECT_TRUE(hadDefault) << "the built-in shaders' load made the default shader";
    EXPECT_TRUE(parsed);
    EXPECT_TRUE(reparsed);
    EXPECT_EQ(1, clears);
}

// The capability fill's platform questions reach the shell: its device generation and OS version,
// where the default knows neither.
TEST_F(PlayerCompositionRoot, DeviceCapsAskTheShellsPlatform)
{
    SetDeviceCapsPlatform(nullptr);
    ASSERT_FALSE(GetDeviceCapsPlatform().isSystemVersionInRange("0", "99999"));
    Launch(1);
    const DeviceCapsPlatform& platform = GetDeviceCapsPlatform();
    EXPECT_TRUE(platform.isSystemVersionInRange("0", "99999"));
    EXPECT_EQ(SystemInfo::GetDeviceGeneration(), platform.deviceGeneration());
    EXPECT_EQ(SystemInfo::GetPhysicalMemoryMB(), platform.physicalMemoryMB());
    SetDeviceCapsPlatform(nullptr);
}

// Every shell hook the engine calls, tried through the services the player installed: each must
// do the shell's work unless the shell has none for it.
// An OpenGL ES 2.0 context gets the ES 2.0 device at start-up; the frames run on it, its caps
// answer the scripts' shader level, and the player lets it go at shutdown.
TEST_F(PlayerCompositionRoot, OpenGLES20ContextRunsOnTheES20DeviceWithItsShaderLevel)
{
    TestSupport::LogCapture log;
    bool sawDevice = false;
    int shaderLevel = 0;
    int frameTargets = -1;
    bool shellInstalled = false;
    Launch(3, [&](HeadlessHost&) {
        sawDevice = IsGfxDevice() && GetGfxDevice().GetRenderer() == kGfxRendererOpenGLES20;
        shaderLevel = SystemInfo_CUSTOM_get_graphicsShaderLevel();
        frameTargets = GetGfxDevice().IsInsideFrame() ? 1 : 0;
        const GfxDeviceShell& shell = GetGfxDeviceShell();
        shellInstalled = shell.presentFrame == &PlayerPresentFrame && shell.getScreenHeight() > 0 &&
                         shell.getScreenWidth() > 0 &&
                         !shell.displayNeedsMSAAResolve(0);
    });
    EXPECT_TRUE(shellInstalled) << "the device presents through the shell and sees its screen";
    EXPECT_TRUE(sawDevice);
    EXPECT_EQ(kShaderLevelGLES20, shaderLevel);
    EXPECT_EQ(0, frameTargets) << "a frame's update runs outside the render bracket";
    const std::string text = log.Text();
    EXPECT_NE(std::string::npos, text.find("Creating OpenGLES2.0 graphics device"));
    EXPECT_NE(std::string::npos, text.find("Renderer: "));
    EXPECT_FALSE(IsGfxDevice());
}

// The display's own buffers reach the scripts and cameras as render surfaces of the device: drawn
// into through the device's framebuffer, the picture is on the display's framebuffer.
TEST_F(PlayerCompositionRoot, TheDisplaysBuffersAreRenderTargetsOfTheDevice)
{
    int width = 0, height = 0, systemWidth = -1, systemHeight = -1;
    bool drewThroughAnotherFramebuffer = false, backOnTheDisplay = false;
    std::array<int, 4> pixel{};
    Launch(3, [&](HeadlessHost&) {
        RenderSurfaceHandle color, depth;
        GetDisplayRenderingBuffers(ScreenHandleForID(0), &color, &depth);
        GetDisplaySystemExtent(ScreenHandleForID(0), &systemWidth, &systemHeight);
        GfxDevice& device = GetGfxDevice();
        device.GetRenderSurfaceSize(color, width, height);

        const GLESFunctions& gl = GetGLES();
        GLint display = 0;
        gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &display);
        device.SetRenderTargets(1, &color, depth, 0, -1, 0);
        GLint bound = 0;
        gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        drewThroughAnotherFramebuffer = bound != display;
        device.Clear(kGfxClearColor, ColorRGBAf(1.0f, 0.0f, 1.0f, 1.0f), 1.0f, 0);
        const RenderSurfaceHandle screen;
        device.SetRenderTargets(1, &screen, RenderSurfaceHandle(), 0, -1, 0);
        gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        backOnTheDisplay = bound == display;
        unsigned char rgba[4] = {};
        gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
        gl.ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        pixel = {rgba[0], rgba[1], rgba[2], rgba[3]};
    });
    EXPECT_EQ(systemWidth, width);
    EXPECT_EQ(systemHeight, height);
    EXPECT_TRUE(drewThroughAnotherFramebuffer);
    EXPECT_TRUE(backOnTheDisplay);
    EXPECT_EQ((std::array<int, 4>{255, 0, 255, 255}), pixel);
}

// The player's device takes "!!GLES" texts: they become linked GLSL programs, not the stand-in.
TEST_F(PlayerCompositionRoot, GLESProgramTextsBecomeLinkedProgramsOnThePlayersDevice)
{
    bool linked = false;
    bool supported = false;
    Launch(2, [&](HeadlessHost&) {
        ShaderErrors errors;
        const std::unique_ptr<GpuProgram> program(CreateGpuProgramFromString(
            "!!GLES#ifdef VERTEX\nattribute vec4 _glesVertex;\nvoid main() { gl_Position = _glesVertex; }\n#endif\n"
            "#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(1.0); }\n#endif\n",
            errors, GetRealGfxDevice().GetRenderer()));
        supported = program != nullptr && program->IsSupported() && program->GetKind() == kGpuProgramGLSLES;
        linked = supported && static_cast<GpuProgramGL&>(*program).GetGLProgram(0) != 0;
    });
    EXPECT_TRUE(supported);
    EXPECT_TRUE(linked);
}

TEST_F(PlayerCompositionRoot, TexturesUploadAndReadBackOnThePlayersDevice)
{
    size_t registered = 0, afterDelete = 1;
    bool readInside = false, readOutside = true;
    Launch(3, [&](HeadlessHost&) {
        GfxDevice& device = GetGfxDevice();
        const TextureID texture = device.CreateTextureID();
        const std::vector<uint8_t> pixels(4 * 4 * 4, 0x7F);
        device.UploadTexture2D(texture, kTexDim2D, pixels.data(), int(pixels.size()), 4, 4, kTexFormatRGBA32, 1, 0, 0,
                               kTexColorSpaceLinear);
        registered = GetRegisteredGPUAllocationSize(uint64_t(texture.id));
        device.DeleteTexture(texture);
        afterDelete = GetRegisteredGPUAllocationSize(uint64_t(texture.id));
        Image image(4, 4, kTexFormatRGBA32);
        readInside = device.ReadbackImage(image, 0, 0, 4, 4, 0, 0);
        readOutside = device.ReadbackImage(image, 0, 0, 4, 4, 1, 0);
    });
    EXPECT_EQ(size_t(64), registered);
    EXPECT_EQ(size_t(0), afterDelete);
    EXPECT_TRUE(readInside);
    EXPECT_FALSE(readOutside);
}

// Texture objects exist in the player and reach the device through its texture service: queued
// uploads, the cursor's lookup, and a reload after the device lost its textures.
TEST_F(PlayerCompositionRoot, TextureObjectsUploadAndReloadThroughThePlayersServices)
{
    bool created = false, uploaded = false, found = false;
    size_t registered = 0, lost = 1, reloaded = 0;
    Launch(3, [&](HeadlessHost&) {
        Texture2D* texture = CreateObject<Texture2D>();
        created = texture != nullptr && texture->InitTexture(4, 4, kTexFormatRGBA32, 0, 1);
        if (!created)
            return;
        TextureServices& services = *GetEngineServices().textures;
        texture->AwakeFromLoadThreaded();
        services.UploadQueuedTextures();
        uploaded = texture->IsUploaded();
        const uint64_t name = uint64_t(texture->GetTextureID().id);
        registered = GetRegisteredGPUAllocationSize(name);
        DrawableTexture drawable;
        found = services.LookupTexture(texture->GetInstanceID(), drawable) && drawable.width == 4 &&
                drawable.textureID == texture->GetTextureID();
        GetGfxDevice().DeleteTexture(texture->GetTextureID());
        lost = GetRegisteredGPUAllocationSize(name);
        GetGfxDevice().ReloadResources();
        reloaded = GetRegisteredGPUAllocationSize(name);
        Object::DestroyAndUnregister(texture);
    });
    EXPECT_TRUE(created);
    EXPECT_TRUE(uploaded);
    EXPECT_TRUE(found);
    EXPECT_EQ(size_t(64), registered);
    EXPECT_EQ(size_t(0), lost);
    EXPECT_EQ(size_t(64), reloaded);
}

// A stored, non-readable mesh woken in the player hands its vertices and indices to the device's
// buffer, which holds them in GPU buffers, so the mesh frees its CPU copies.
TEST_F(PlayerCompositionRoot, MeshesWakeIntoTheDevicesBuffersAndFreeTheirCpuCopies)
{
    bool hasBuffer = false, verticesFreed = false, indicesFreed = false, sameBuffer = false;
    uint32_t vertexCount = 0;
    Launch(2, [&](HeadlessHost&) {
        Mesh* source = CreateObject<Mesh>();
        const Vector3f positions[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        const uint32_t triangles[6] = {0, 1, 2, 0, 2, 3};
        source->SetVertices(positions, 4);
        source->SetIndices(triangles, 6, 0, kPrimitiveTriangles, 0);
        source->SetIsReadable(false);
        std::vector<uint8_t> bytes;
        WriteObjectToVector(*source, bytes);
        Mesh* mesh = CreateObject<Mesh>();
        ReadObjectFromVector(*mesh, bytes);
        mesh->AwakeFromLoad(0);
        hasBuffer = mesh->GetVBO() != nullptr;
        verticesFreed = mesh->GetVertexData().GetDataPtr() == nullptr;
        indicesFreed = mesh->GetIndexBuffer().empty();
        vertexCount = mesh->GetVertexCount();
        sameBuffer = mesh->GetSharedVBO(ChannelBit(kShaderChannelVertex)) == mesh->GetVBO();
        Object::DestroyAndUnregister(mesh);
        Object::DestroyAndUnregister(source);
    });
    EXPECT_TRUE(hasBuffer);
    EXPECT_TRUE(verticesFreed);
    EXPECT_TRUE(indicesFreed);
    EXPECT_EQ(vertexCount, 4u);
    EXPECT_TRUE(sameBuffer);
}

// The scripted sample's first level holds a mesh-collider ramp: its mesh is cooked on the loading
// thread, and the collider's shape is made on the main thread from that cooked form alone.
TEST_F(PlayerCompositionRoot, ALevelsMeshCollidersLoadWithoutAMainThreadCook)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the scripted sample's runtime does not run under AddressSanitizer";
#endif
    const CollisionCookCounts before = GetCollisionCookCounts();
    CollisionCookCounts loaded;
    int colliders = 0, shaped = 0;
    Launch(
        2,
        [&](HeadlessHost&) {
            loaded = GetCollisionCookCounts();
            std::vector<Object*> objects;
            Object::FindAllDerivedObjects(MeshCollider::kClassID, &objects, false);
            for (Object* object : objects)
            {
                ++colliders;
                shaped += static_cast<MeshCollider*>(object)->GetShape() != nullptr ? 1 : 0;
            }
        },
        TARNE_SCRIPT_SAMPLE_PROJECT_PATH);
    EXPECT_EQ(colliders, 1) << "the ramp";
    EXPECT_EQ(shaped, colliders);
    EXPECT_EQ(loaded.mainThread - before.mainThread, 0);
    EXPECT_EQ(loaded.otherThreads - before.otherThreads, 1);
}

// The player leaves the procedural classes out of the class registry and makes no generation
// queue (the README says why): a file cannot produce a procedural material, so nothing needs the
// queue, and the frame and the level loader, which ask for it, find none.
TEST_F(PlayerCompositionRoot, TheProceduralClassesStayUnregisteredAndNoGenerationQueueIsMade)
{
    std::vector<int> registered;
    bool queue = true;
    Launch(2, [&](HeadlessHost&) {
        for (int classID : {kSubstanceArchiveClassID, kProceduralMaterialClassID, kProceduralTextureClassID})
            if (ClassRegistry::GetClassInfo(classID) != nullptr)
                registered.push_back(classID);
        queue = GetProceduralTextureHooks() != nullptr || GetEngineServices().textures->HasProceduralTextureManager();
    });
    EXPECT_EQ(registered, std::vector<int>{});
    EXPECT_FALSE(queue);
}

// The player loop's skinning step is the skinned renderers' pass, and the device runs its jobs:
// a visible skinned renderer gets its buffer with the bone-moved vertices.
TEST_F(PlayerCompositionRoot, ThePlayersSkinningStepSkinsVisibleSkinnedRenderers)
{
    TestSupport::LogCapture log;
    bool skinned = false;
    Launch(2, [&](HeadlessHost&) {
        Mesh* mesh = CreateObject<Mesh>();
        const Vector3f positions[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        const uint32_t triangle[3] = {0, 1, 2};
        mesh->SetVertices(positions, 3);
        mesh->SetIndices(triangle, 3, 0, kPrimitiveTriangles, 0);
        Matrix4x4f bindPose;
        bindPose.SetIdentity();
        mesh->SetBindposes(&bindPose, 1);
        BoneInfluence skin[3];
        for (BoneInfluence& influence : skin)
            influence.weight[0] = 1.0f;
        mesh->SetBoneWeights(skin, 3);
        GameObject* go = CreateObject<GameObject>();
        go->Reset();
        Transform* transform = CreateObject<Transform>();
        transform->Reset();
        go->AddComponentInternal(transform);
        auto* renderer = CreateObject<SkinnedMeshRenderer>();
        renderer->Reset();
        go->AddComponentInternal(renderer);
        go->Activate();
        renderer->SetMesh(mesh);
        renderer->SetBones({transform->GetInstanceID()});
        renderer->BecameVisible();
        GetEngineServices().meshes->UpdateSkinnedMeshes();
        VBO* vbo = renderer->GetSkinVBO();
        skinned = vbo != nullptr && !vbo->IsVertexStreamMapped(0);
        TestSupport::DestroyGameObjectAndComponents(go);
        Object::DestroyAndUnregister(mesh);
    });
    EXPECT_TRUE(skinned);
    EXPECT_FALSE(log.Contains("no skinning job is installed"));
}

// The player's animation seam runs the animator manager's phases, and its classes are those the
// sample's avatar, controller and Animator are made of.
TEST_F(PlayerCompositionRoot, ThePlayersAnimationStepsRunTheAnimatorManager)
{
    bool manager = false, classes = false;
    Launch(2, [&](HeadlessHost&) {
        manager = GetEngineServices().animation->HasAnimatorManager();
        classes = ClassRegistry::StringToClassID("Animator") == Animator::kClassID &&
                  ClassRegistry::StringToClassID("Avatar") == Avatar::kClassID &&
                  ClassRegistry::StringToClassID("AnimatorController") == AnimatorController::kClassID;
    });
    EXPECT_TRUE(manager);
    EXPECT_TRUE(classes);
}

// The player's class start-up creates the light manager, and an enabled light on an active game
// object joins it as the main light.
TEST_F(PlayerCompositionRoot, LightsJoinTheLightManagerWhileThePlayerRuns)
{
    bool hadManager = false, joined = false, mainLight = false, left = false;
    Launch(2, [&](HeadlessHost&) {
        LightManager* manager = GetLightManagerPtr();
        hadManager = manager != nullptr;
        if (manager == nullptr)
            return;
        const size_t before = manager->GetLightCount();
        GameObject* go = CreateObject<GameObject>();
        go->Reset();
        Transform* transform = CreateObject<Transform>();
        transform->Reset();
        go->AddComponentInternal(transform);
        Light* light = CreateObject<Light>();
        light->Reset();
        light->SetType(kLightDirectional);
        light->SetIntensity(8.0f);
        go->AddComponentInternal(light);
        go->Activate();
        joined = manager->GetLightCount() == before + 1;
        mainLight = manager->GetMainLight() == light;
        TestSupport::DestroyGameObjectAndComponents(go);
        left = manager->GetLightCount() == before && manager->GetMainLight() != light;
    });
    EXPECT_TRUE(hadManager);
    EXPECT_TRUE(joined);
    EXPECT_TRUE(mainLight);
    EXPECT_TRUE(left);
}

// Player settings that target OpenGL ES 1.1 get an ES 1.1 context and the fixed-function device.
TEST_F(PlayerCompositionRoot, OpenGLES11ContextRunsOnTheES11DeviceWithItsShaderLevel)
{
    TestSupport::LogCapture log;
    bool sawDevice = false;
    int shaderLevel = 0;
    Launch(
        3,
        [&](HeadlessHost&) {
            sawDevice = IsGfxDevice() && GetGfxDevice().GetRenderer() == kGfxRendererOpenGLES;
            shaderLevel = SystemInfo_CUSTOM_get_graphicsShaderLevel();
        },
        TARNE_GLES11_SAMPLE_PROJECT_PATH);
    EXPECT_TRUE(sawDevice);
    EXPECT_EQ(kShaderLevelGLES11, shaderLevel);
    const std::string text = log.Text();
    EXPECT_NE(std::string::npos, text.find("Creating OpenGLES1.x graphics device")) << text;
    EXPECT_NE(std::string::npos, text.find("Version:  OpenGL ES-CM 1.1")) << text;
    EXPECT_FALSE(IsGfxDevice());
}

// A screenshot asked for during a frame is taken at that frame's present and written by the store
// thread before shutdown ends: the cameras' colours, three channels, a factor of 2 twice the screen.
void PlayerCompositionRoot::ExpectScreenshot(const char* project, int superSize)
{
    const std::string path = m_Folder.Path() + "/shot.png";
    int width = 0, height = 0;
    TestSupport::LogCapture log;
    Launch(
        3,
        [&](HeadlessHost&) {
            width = GetGfxDeviceShell().getScreenWidth();
            height = GetGfxDeviceShell().getScreenHeight();
            RequestScreenshot(path, superSize);
        },
        project);
    EXPECT_FALSE(IsScreenshotRequested()) << "the present took the request";
    EXPECT_EQ(std::string::npos, log.Text().find("Failed to")) << log.Text();
    RGBAImage image;
    std::string error;
    ASSERT_TRUE(ReadPngFile(path, image, error)) << error;
    const int m = std::max(superSize, 1);
    EXPECT_EQ(width * m, image.width);
    EXPECT_EQ(height * m, image.height);
    TestSupport::ExpectSampleCameraColours(image);
    FILE* file = fopen(path.c_str(), "rb");
    ASSERT_NE(nullptr, file);
    unsigned char header[26] = {};
    EXPECT_EQ(sizeof(header), fread(header, 1, sizeof(header), file));
    fclose(file);
    EXPECT_EQ(2, header[25]) << "colour type RGB";
    // The engine's own decoder reads the file back to the same pixels, bottom row first.
    std::string bytes;
    ASSERT_TRUE(ReadStringFromFile(bytes, path));
    Image decoded;
    ImageDecodeIntoImage target(decoded);
    ASSERT_TRUE(DecodePNGImage(target, bytes.data(), bytes.size()));
    ASSERT_EQ(image.width, decoded.GetWidth());
    ASSERT_EQ(image.height, decoded.GetHeight());
    int differing = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
        {
            const uint8_t* argb = decoded.GetImageData() + size_t(image.height - 1 - y) * size_t(decoded.GetRowBytes()) +
                                  size_t(x) * 4;
            const uint8_t* rgba = &image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
            differing += argb[0] != 255 || argb[1] != rgba[0] || argb[2] != rgba[1] || argb[3] != rgba[2];
        }
    EXPECT_EQ(0, differing);
}

TEST_F(PlayerCompositionRoot, ScreenshotWithSuperSizeTwoOnTheES20Device)
{
    ExpectScreenshot(TARNE_SAMPLE_PROJECT_PATH, 2);
}

TEST_F(PlayerCompositionRoot, ScreenshotOnTheES11Device)
{
    ExpectScreenshot(TARNE_GLES11_SAMPLE_PROJECT_PATH, 0);
}

// A native filter on the sample's main camera: it copies the camera's image through a material
// that keeps red, halves green and drops blue, on either device. (The scripted sample's runtime
// starts once per process, so the plain sample stands in for both devices here.)
TEST_F(PlayerCompositionRoot, ANativeFilterOnTheSampleCameraTintsTheFinalImage)
{
    for (const char* project : {TARNE_SAMPLE_PROJECT_PATH, TARNE_GLES11_SAMPLE_PROJECT_PATH})
    {
        const std::string path = m_Folder.Path() + "/tinted.png";
        int width = 0, height = 0;
        Camera* camera = nullptr;
        Shader* shader = nullptr;
        ImageFilter filter;
        bool shot = false;
        int seen = 0;
        TestSupport::TintFilter::calls = 0;
        std::remove(path.c_str());
        SetPauseStateDirect(kPlayerRunning);
        // The second update with the main camera adds the filter and asks for the frame's shot;
        // the next takes the filter away again.
        Launch(
            6,
            [&](HeadlessHost&) {
                if (shot)
                {
                    if (TestSupport::TintFilter::material != nullptr)
                    {
                        camera->RemoveImageFilter(filter);
                        Object::DestroyAndUnregister(TestSupport::TintFilter::material);
                        Object::DestroyAndUnregister(shader);
                        TestSupport::TintFilter::material = nullptr;
                    }
                    return;
                }
                const RenderManager::CameraList& cameras = GetRenderManager().GetOnscreenCameras();
                if (cameras.empty() || ++seen < 2)
                    return;
                camera = dynamic_cast<Camera*>(Object::GetObjectFromInstanceID(cameras.front()));
                ASSERT_NE(nullptr, camera);
                shader = CreateObject<Shader>();
                ASSERT_TRUE(shader->SetScript(TestSupport::TintShaderText("1", "0.5", "0")));
                TestSupport::TintFilter::material = Material::CreateMaterial(*shader, 0);
                filter = ImageFilter{camera, &TestSupport::TintFilter::Render, false, false};
                camera->AddImageFilter(filter);
                width = GetGfxDeviceShell().getScreenWidth();
                height = GetGfxDeviceShell().getScreenHeight();
                RequestScreenshot(path, 0);
                shot = true;
            },
            project, true);
        EXPECT_GE(TestSupport::TintFilter::calls, 1) << project;
        RGBAImage image;
        std::string error;
        ASSERT_TRUE(ReadPngFile(path, image, error)) << error;
        ASSERT_EQ(width, image.width);
        ASSERT_EQ(height, image.height);
        // The main camera's blue (0.1, 0.3, 0.6) tinted; the overview camera's inset, drawn by a
        // camera without the filter, as it is.
        const auto at = [&](float u, float v) {
            const size_t x = size_t(u * float(image.width)), y = size_t(v * float(image.height));
            return &image.pixels[(y * size_t(image.width) + x) * 4];
        };
        for (const auto& [u, v] : {std::pair{0.5f, 0.5f}, std::pair{0.1f, 0.9f}})
        {
            const uint8_t* p = at(u, v);
            EXPECT_NEAR(26, p[0], 1) << project << ": red kept at " << u << "," << v;
            EXPECT_NEAR(38, p[1], 1) << project << ": green halved at " << u << "," << v;
            EXPECT_EQ(0, p[2]) << project << ": blue dropped at " << u << "," << v;
        }
        const uint8_t* inset = at(0.875f, 0.125f);
        EXPECT_NEAR(230, inset[0], 1) << project << ": the overview camera's inset";
        EXPECT_NEAR(153, inset[1], 1) << project << ": the overview camera's inset";
        EXPECT_NEAR(26, inset[2], 1) << project << ": the overview camera's inset";
    }
}

TEST_F(PlayerCompositionRoot, ShadowMapsHandTheirLightsToTheScriptsTerrains)
{
    ShadowCasterScriptHook hook = nullptr;
    Launch(3, [&](HeadlessHost&) { hook = GetShadowCasterScriptHook(); });
    EXPECT_NE(nullptr, hook) << "installed by the player's class registration";
}

TEST_F(PlayerCompositionRoot, CameraCullsHandTheirMasksToTheScriptsTerrains)
{
    Camera::TerrainCullHook hook = nullptr;
    Launch(3, [&](HeadlessHost&) { hook = Camera::GetTerrainCullHook(); });
    EXPECT_NE(nullptr, hook) << "installed by the player's class registration";
}

TEST_F(PlayerCompositionRoot, NoShellHookIsLeftEmptyWhileTheShellHasTheFunction)
{
    std::vector<std::string> empty;
    bool walked = false;
    Launch(3, [&](HeadlessHost& host) {
        walked = true;
        ShellServices& shell = *GetEngineServices().shell;
        const struct
        {
            const char* hook;
            std::function<bool()> doesTheShellsWork; // null: the shell has nothing to do
        } hooks[] = {
            {"StartHardwareStatistics",
             [&] {
                 HardwareStatisticsSettings settings;
                 settings.server = "127.0.0.1:9"; // refused at once; only the marker matters
                 SetHardwareStatisticsSettings(settings);
                 PlayerPrefsDeleteKey("StatsDone");
                 shell.StartHardwareStatistics();
                 return PlayerPrefsGetString("StatsDone", "") == "yes";
             }},
            {"SavePlayerPrefs",
             [&] {
                 PlayerPrefsSetInt("walk", 1);
                 shell.SavePlayerPrefs();
                 struct stat info{};
                 return stat((m_Folder.Path() + "/prefs").c_str(), &info) == 0 && info.st_size > 0;
             }},
            {"ResetTouches",
             [&] {
                 PlatformTouch touch;
                 touch.id = 77;
                 const uint64_t all[] = {touch.id};
                 UpdateTouches({&touch, 1}, all, {320.0f, 480.0f});
                 const bool held = GetActiveTouchCount() == 1;
                 shell.ResetTouches();
                 return held && GetActiveTouchCount() == 0;
             }},
            {"ResetPlatformInput", nullptr},
            {"DrainSendMessageQueue",
             [&] {
                 SendScriptMessage("Nobody", "Listen", "");
                 shell.DrainSendMessageQueue();
                 return GetSendMessageQueue().Size() == 0;
             }},
            {"RunGameCenterCallbacks",
             [&] {
                 bool ran = false;
                 QueueGameCenterTask([&] { ran = true; });
                 shell.RunGameCenterCallbacks();
                 return ran;
             }},
            {"HideOnScreenKeyboard",
             [&] {
                 KeyboardDelegate::Instance().Show(KeyboardShowParam());
                 const bool shown = KeyboardDelegate::Instance().IsActive();
                 shell.HideOnScreenKeyboard();
                 return shown && !KeyboardDelegate::Instance().IsActive();
             }},
            {"SetDisplayLinkFrameRate",
             [&] {
                 shell.SetDisplayLinkFrameRate(20);
                 const bool set = host.GetFrameInterval() == 3;
                 shell.SetDisplayLinkFrameRate(60);
                 return set && host.GetFrameInterval() == 1;
             }},
        };
        for (const auto& hook : hooks)
            if (hook.doesTheShellsWork && !hook.doesTheShellsWork())
                empty.push_back(hook.hook);
    });
    ASSERT_TRUE(walked);
    std::string names;
    for (const std::string& name : empty)
        names += " " + name;
    EXPECT_TRUE(empty.empty()) << "left empty:" << names;
}

TEST_F(PlayerCompositionRoot, LevelZeroSceneSettingsLoadTheirTomeAndTheSceneBindsToIt)
{
    TestSupport::LogCapture log;
    bool checked = false;
    Launch(3, [&](HeadlessHost&) {
        const SceneSettings* settings = GetSceneSettings();
        ASSERT_NE(settings, nullptr);
        ASSERT_NE(settings->GetTome(), nullptr);
        EXPECT_EQ(settings->GetTome()->GetObjectCount(), 2);
        ASSERT_NE(GetRendererScenePtr(), nullptr);
        RendererScene& scene = GetRendererScene();
        // The render manager rebuilt what the load asked for before the first screen camera.
        EXPECT_FALSE(scene.IsOcclusionRebuildRequested());
        const OcclusionBinding* binding = GetOcclusionBinding(scene);
        ASSERT_NE(binding, nullptr);
        EXPECT_EQ(&binding->GetTome(), settings->GetTome());
        EXPECT_EQ(scene.GetStaticObjectCount(), 2); // placeholders: the sample has no renderers
        checked = true;
    });
    EXPECT_TRUE(checked);
    for (const TestSupport::LogCapture::Entry& entry : log.Entries())
        EXPECT_NE(entry.level, kLogTypeError) << entry.text;
}
} // namespace
} // namespace Tarne

namespace Tarne
{
namespace
{
// A frame's intermediate renderer that counts its deletion.
class CountingRenderer final : public IntermediateRenderer
{
public:
    explicit CountingRenderer(int* deleted) : IntermediateRenderer(kRendererMesh, 0, AABB::zero), m_Deleted(deleted) {}
    ~CountingRenderer() override { ++*m_Deleted; }
    void Render(int, const ChannelAssigns&) override {}
    int GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int) const override { return PPtr<Material>(); }

private:
    int* m_Deleted;
};

// A registered renderer that the test owns; counts its invisibility reports.
class SeenRenderer final : public BaseRenderer
{
public:
    SeenRenderer() : BaseRenderer(kRendererMesh) {}
    void Render(int, const ChannelAssigns&) override {}
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int) const override { return PPtr<Material>(); }
    void RendererBecameInvisible() override { ++becameInvisible; }

    int becameInvisible = 0;
};

// The player's frame reports renderers that no camera saw any more and destroys the frame's
// intermediate renderers: its rendering services run the renderer scene's steps.
TEST_F(PlayerCompositionRoot, FrameRunsTheRendererScenesVisibilityAndIntermediateSteps)
{
    // As the player's entry does: the statics give the intermediate renderers their pool.
    PlayerInitStatics();
    int deleted = 0;
    SeenRenderer seen;
    bool ran = false;
    Launch(4, [&](HeadlessHost&) {
        RendererScene* scene = GetRendererScenePtr();
        ASSERT_NE(scene, nullptr);
        // Seen once, in this frame.
        ASSERT_NE(scene->AddRenderer(seen), -1);
        CullingParameters parameters = {};
        parameters.cullingMask = ~0u;
        scene->CullScene(parameters, [](void*, const SceneNode&, const AABB&) { return 1; }, nullptr);
        IntermediateRenderer* intermediate = new CountingRenderer(&deleted);
        ASSERT_NE(intermediate, nullptr);
        scene->AddIntermediateRenderer(intermediate);
        ran = true;
    });
    EXPECT_TRUE(ran);
    // Frame 3 ages the bit, frame 4 reports it.
    EXPECT_EQ(seen.becameInvisible, 1);
    EXPECT_EQ(deleted, 1);
}
// The sample project's NavMesh asset is a class the player knows: it loads with the first scene
// and builds its runtime mesh from its baked tile set.
TEST_F(PlayerCompositionRoot, SampleNavMeshLoadsIntoARuntimeMesh)
{
    TestSupport::LogCapture log;
    size_t navMeshes = 0;
    int tiles = 0;
    Launch(2, [&](HeadlessHost&) {
        std::vector<Object*> found;
        Object::FindAllDerivedObjects(NavMesh::kClassID, &found, false);
        navMeshes = found.size();
        for (Object* object : found)
            if (const dtTiledMesh* mesh = static_cast<NavMesh*>(object)->GetTiledMesh())
                tiles += mesh->tileCount;
    });
    EXPECT_EQ(navMeshes, 1u);
    EXPECT_EQ(tiles, 4);
    EXPECT_FALSE(log.Contains("Creating NavMesh failed")) << log.Text();
}

// The sample's fountain plays from its scene as the player's frame drives it: prewarmed, it holds
// rate x lifetime particles, all inside the box its cone, speed, gravity and lifetime allow.
TEST_F(PlayerCompositionRoot, SampleFountainHoldsItsParticlesInsideItsReach)
{
    bool installed = false;
    int count = -1;
    float seconds = 0.0f;
    bool inside = true;
    Launch(
        200,
        [&](HeadlessHost&) {
            const TimeManager* clock = GetTimeManager();
            if (count >= 0 || clock == nullptr || clock->GetTime() < 3.0f)
                return;
            installed = dynamic_cast<ParticleSystemServices*>(GetEngineServices().particles) != nullptr;
            seconds = clock->GetTime();
            std::vector<Object*> found;
            Object::FindAllDerivedObjects(ParticleSystem::kClassID, &found, false);
            for (Object* object : found)
            {
                ParticleSystem& fountain = *static_cast<ParticleSystem*>(object);
                ParticleSystem::SyncJobs();
                count = fountain.GetParticleCount();
                const ParticleArrays& p = fountain.GetParticles();
                for (int i = 0; i < p.GetCount(); ++i)
                {
                    const Vector3f world = fountain.GetState().localToWorld.MultiplyPoint3(p.position[i]);
                    // Launched at 4 within 20 degrees of up from a disc of radius 0.2, falling at
                    // 4.9 for at most 2 s: up to 1.63 high, down to 2 x 3.76 - 9.81 = -2.29, and
                    // 2 x 1.37 + 0.2 to the side.
                    const bool in = world.y > -2.35f && world.y < 1.7f && std::fabs(world.x + 3) < 3.0f &&
                                    std::fabs(world.z - 2) < 3.0f;
                    if (!in && inside)
                        ADD_FAILURE() << "particle at " << world.x << " " << world.y << " " << world.z;
                    inside = inside && in;
                }
            }
        },
        TARNE_SAMPLE_PROJECT_PATH, true);
    EXPECT_TRUE(installed);
    EXPECT_GE(seconds, 3.0f);
    EXPECT_NEAR(count, 80, 10);
    EXPECT_TRUE(inside);
}

// The player's audio manager runs the kit and its frame reaches it through the installed audio
// services: the kit's DSP clock advances with the frames (the no-sound output follows real time,
// so the frames are spread over a short wait), and the global pause reaches the manager.
TEST_F(PlayerCompositionRoot, TheFrameUpdatesTheAudioManagerThroughItsServices)
{
    bool installed = false, started = false, paused = false;
    uint64_t before = 0, after = 0;
    Launch(3, [&](HeadlessHost&) {
        installed = dynamic_cast<AudioManagerServices*>(GetEngineServices().audio) != nullptr;
        AudioManager* audio = GetAudioManagerPtr();
        started = audio != nullptr && audio->GetKitSystem() != nullptr;
        if (!started)
            return;
        audio->GetKitSystem()->getDSPClock(&before);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        GetEngineServices().audio->Update();
        audio->GetKitSystem()->getDSPClock(&after);
        GetEngineServices().audio->SetPause(true);
        paused = audio->GetPause();
        GetEngineServices().audio->SetPause(false);
    });
    EXPECT_TRUE(installed);
    EXPECT_TRUE(started);
    EXPECT_GT(after, before);
    EXPECT_TRUE(paused);
}

// The player's texture services run the temporary render-texture pool (advanced once a frame) over
// render textures of the player's device, and register the platform's screen manager.
TEST_F(PlayerCompositionRoot, PlayerLendsRenderTexturesAndRegistersTheScreenManager)
{
    int frame = -1, screenWidth = -1, shellWidth = 0;
    bool created = false, bound = false, backOnScreen = false;
    Launch(3, [&](HeadlessHost&) {
        TempRenderTexturePool* pool = GetTempRenderTexturePool();
        ASSERT_NE(pool, nullptr);
        frame = pool->GetFrame();
        RenderTexture* texture = pool->GetTempBuffer(64, 64, kDepthFormat24, kRTFormatDefault, 0, 0);
        created = RenderTexture::GetCreated(texture) != nullptr;
        bound = RenderTexture::SetActive(texture) && RenderTexture::GetActive() == texture;
        RenderTexture::SetActive(nullptr);
        backOnScreen = RenderTexture::GetActive() == nullptr;
        pool->ReleaseTempBuffer(texture);
        ASSERT_NE(GetScreenManagerPtr(), nullptr);
        screenWidth = GetScreenManager().GetWidth();
        shellWidth = GetGfxDeviceShell().getScreenWidth();
    });
    EXPECT_GE(frame, 1) << "the pool's frame advances every frame";
    EXPECT_TRUE(created);
    EXPECT_TRUE(bound);
    EXPECT_TRUE(backOnScreen);
    EXPECT_EQ(screenWidth, shellWidth);
    EXPECT_EQ(GetScreenManagerPtr(), nullptr) << "forgotten at shutdown";
    EXPECT_EQ(GetTempRenderTexturePool(), nullptr);
}

// The desktop player as the composition root wires it: host keys and text reach the loaded input
// manager, a key held while the window loses its focus is up once it is back, Screen.lockCursor's
// screen manager locks the host's cursor and centres the mouse, and text input stays on.
TEST_F(PlayerCompositionRoot, DesktopKeysTextFocusAndCursorReachTheLoadedInputManager)
{
    SetShellPlayerPlatform(PlayerPlatform::kDesktop);
    struct Seen
    {
        bool held = false;
        bool releasedWithoutKeyUp = false;
        std::string typed;
        bool locked = false;
        Vector2f mouse = Vector2f(-1.0f, -1.0f);
        bool textKept = false;
    } seen;
    int frame = 0;
    Launch(
        12,
        [&](HeadlessHost& host) {
            InputManager* input = GetInputManager();
            ASSERT_NE(nullptr, input);
            if (++frame == 1)
            {
                const uint64_t next = host.GetRefreshCount() + 1;
                HostInputEvent key;
                key.type = HostInputEvent::kKeyDown;
                key.key = 'w';
                HostInputEvent text;
                text.type = HostInputEvent::kText;
                text.text = "hi";
                std::vector<ScriptedHostEvent> script(4);
                script[0].atRefresh = script[1].atRefresh = next;
                script[0].input = key;
                script[1].input = text;
                script[2].atRefresh = next + 2;
                script[2].lifecycle = HostLifecycleEvent::kResignActive;
                script[3].atRefresh = next + 4;
                script[3].lifecycle = HostLifecycleEvent::kBecomeActive;
                host.SetScript(script);
                GetScreenManager().SetLockCursor(true);
                seen.locked = host.IsCursorLocked();
                seen.mouse = input->GetMousePosition();
                seen.textKept = host.IsTextInputKept();
                return;
            }
            if (input->GetKey('w') && !input->GetKeyUp('w'))
                seen.held = true;
            if (seen.held && input->GetKeyUp('w') && !input->GetKey('w'))
                seen.releasedWithoutKeyUp = true;
            seen.typed += input->GetInputString();
        },
        TARNE_SAMPLE_PROJECT_PATH, true);
    SetShellPlayerPlatform(PlayerPlatform::kIPhone);
    EXPECT_TRUE(seen.held);
    EXPECT_TRUE(seen.releasedWithoutKeyUp) << "the focus loss let go of the key";
    EXPECT_EQ("hi", seen.typed);
    EXPECT_TRUE(seen.locked);
    EXPECT_EQ(Vector2f(640.0f, 360.0f), seen.mouse) << "locked at the headless screen's centre";
    EXPECT_TRUE(seen.textKept);
}

// Ready-made objects in the player, with its collider classes and the built-in meshes and
// material of the scripted sample (the plain sample ships no built-in resources).
using Primitives = PlayerCompositionRoot;

struct PrimitiveCase
{
    int type;
    const char* name;
    int colliderClass;
    const char* mesh;
};

// The five made in turn: what each carries, or the failure; destroyed again.
std::vector<std::string> CheckEachPrimitive()
{
    const PrimitiveCase cases[] = {
        {kPrimitiveSphere, "Sphere", SphereCollider::kClassID, "New-Sphere.fbx"},
        {kPrimitiveCapsule, "Capsule", CapsuleCollider::kClassID, "New-Capsule.fbx"},
        {kPrimitiveCylinder, "Cylinder", CapsuleCollider::kClassID, "New-Cylinder.fbx"},
        {kPrimitiveCube, "Cube", BoxCollider::kClassID, "Cube.fbx"},
        {kPrimitivePlane, "Plane", MeshCollider::kClassID, "New-Plane.fbx"},
    };
    std::vector<std::string> faults;
    const auto expect = [&](bool holds, const std::string& what) {
        if (!holds)
            faults.push_back(what);
        return holds;
    };
    BuiltinResourceManager& resources = GetBuiltinResourceManager();
    Object* diffuse = resources.GetResource(Material::kClassID, "Default-Diffuse.mat");
    if (!expect(diffuse != nullptr, "no built-in diffuse material"))
        return faults;
    for (const PrimitiveCase& c : cases)
    {
        const std::string name = c.name;
        TestSupport::LogCapture log;
        GameObject* go = CreatePrimitive(c.type);
        if (!expect(go != nullptr, name + ": nothing made"))
            continue;
        expect(name == go->GetName(), name + ": named " + go->GetName());
        expect(go->IsActiveInHierarchy(), name + ": inactive");
        expect(log.Text().empty(), name + ": logged " + log.Text());

        // The transform the filter brings, then the filter, the collider and the renderer.
        std::vector<int> classes;
        for (int i = 0; i < go->GetComponentCount(); ++i)
            classes.push_back(go->GetComponentClassIDAtIndex(i));
        expect(classes == std::vector<int>{Transform::kClassID, MeshFilter::kClassID, c.colliderClass,
                                           MeshRenderer::kClassID},
               name + ": components out of order");

        auto* mesh = dynamic_pptr_cast<Mesh>(resources.GetResource(Mesh::kClassID, c.mesh));
        auto* filter = static_cast<MeshFilter*>(go->QueryComponentDerivedFrom(MeshFilter::kClassID));
        expect(mesh != nullptr && filter != nullptr && filter->GetSharedMesh() == mesh, name + ": not its mesh");
        auto* renderer = static_cast<Renderer*>(go->QueryComponentDerivedFrom(Renderer::kClassID));
        expect(renderer != nullptr && renderer->GetMaterialCount() >= 1 && renderer->GetMaterial(0).Deref() == diffuse,
               name + ": not the diffuse material");

        if (auto* capsule = dynamic_pptr_cast<CapsuleCollider>(go->QueryComponentDerivedFrom(CapsuleCollider::kClassID)))
        {
            expect(capsule->GetHeight() == 2.0f, name + ": capsule height " + std::to_string(capsule->GetHeight()));
        }
        if (auto* box = dynamic_pptr_cast<BoxCollider>(go->QueryComponentDerivedFrom(BoxCollider::kClassID));
            box != nullptr && mesh != nullptr)
        {
            // Fitted to the mesh assigned before it: the unit cube.
            const AABB& bounds = mesh->GetLocalAABB();
            expect(box->GetSize() == bounds.m_Extent * 2.0f && box->GetCenter() == bounds.m_Center &&
                       std::fabs(box->GetSize().x - 1.0f) < 1e-5f,
                   name + ": box not fitted to the mesh");
        }
        if (auto* meshCollider = dynamic_pptr_cast<MeshCollider>(go->QueryComponentDerivedFrom(MeshCollider::kClassID)))
        {
            expect(mesh != nullptr && meshCollider->GetSharedMesh().Deref() == mesh, name + ": collider without the mesh");
        }
        DestroyObjectChecked(go, true);
    }
    return faults;
}

TEST_F(Primitives, EachTypeCarriesItsMeshColliderAndTheDefaultDiffuseMaterialAndOthersMakeNothing)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the scripted sample's runtime does not run under AddressSanitizer";
#endif
    std::vector<std::string> faults = {"not run"};
    size_t objectsBefore = 0, objectsAfter = 0;
    std::vector<GameObject*> outside;
    Launch(
        3,
        [&](HeadlessHost&) {
            faults = CheckEachPrimitive();
            std::vector<Object*> objects;
            Object::FindAllDerivedObjects(GameObject::kClassID, &objects, false);
            objectsBefore = objects.size();
            for (int type : {-1, 5, 100})
                outside.push_back(CreatePrimitive(type));
            objects.clear();
            Object::FindAllDerivedObjects(GameObject::kClassID, &objects, false);
            objectsAfter = objects.size();
        },
        TARNE_SCRIPT_SAMPLE_PROJECT_PATH);
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
    EXPECT_EQ((std::vector<GameObject*>{nullptr, nullptr, nullptr}), outside) << "types -1, 5 and 100";
    EXPECT_EQ(objectsBefore, objectsAfter) << "nothing made for them";
}
} // namespace
} // namespace Tarne

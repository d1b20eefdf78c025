// A repaint of one script behaviour whose OnGUI makes 100 GUI.Label calls beside a native GUI
// behaviour making 100 DoLabel calls with the same contents, rectangles and style, both through the
// GUI manager on the OpenGL ES 2.0 device over a headless context; the text generators are cached
// after the first frame. Both end with one pixel read back, so the device finishes inside the
// timing. Goal: the script frame within 1.3x of the native one, read on the CPU column: that is the
// benchmark thread's own CPU time (the GUI frame, the bindings and the driver's command work),
// while the wall time adds the wait for the software rasterizer's thread, which is the same on
// both sides and only dilutes the ratio. Run both interleaved on a shared machine
// (--benchmark_enable_random_interleaving=true --benchmark_repetitions=N). Run from the source
// folder (the built-in GUI resources are built from Tools/SampleProjectBuilder).
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Camera/RegisterCameraClasses.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/RegisterFontClasses.h"
#include "Runtime/GfxDevice/GfxDeviceShell.h"
#include "Runtime/GfxDevice/opengles20/CapsGLES20.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIMaterials.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/NativeControls.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Mesh/RegisterMeshClasses.h"
#include "Runtime/Misc/ComponentRules.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Misc/ScreenManager.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/RegisterScriptingClasses.h"
#include "Runtime/Mono/ScriptRuntime.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/Assets/RegisterShaderClasses.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Textures/RegisterTextureClasses.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/Support/BenchmarkRuntime.h"
#include "Tests/Support/HeadlessGLContext.h"
#include "Tests/Support/ObjectModelStartup.h"
#include "Tools/SampleProjectBuilder/SampleProjectBuilder.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace Tarne
{
namespace
{
constexpr int kWidth = 480;
constexpr int kHeight = 320;
constexpr int kLabels = 100;

void Abort(const char* what)
{
    std::fprintf(stderr, "GUILabelBenchmark: %s\n", what);
    std::abort();
}

// The built-in resources a player's GUI frame meets, taken from the scripted sample project: the GUI
// shaders, the font and the game skin with its images. Without the skin every script GUI call
// would look it up again and log its absence, a cost the player never pays.
std::string BuiltinGUIResources(const std::string& builderFolder)
{
    std::ifstream in(builderFolder + "/ScriptProject.json");
    const nlohmann::json project = nlohmann::json::parse(in, nullptr, false);
    if (project.is_discarded())
        Abort("ScriptProject.json does not parse");
    const auto wanted = [](int64_t id) {
        return (id >= 9000 && id <= 9003) || (id >= 10100 && id <= 10103) || (id >= 11000 && id <= 11026) ||
               id == 12001;
    };
    nlohmann::json resources;
    for (const nlohmann::json& file : project.at("files"))
    {
        if (file.value("name", "") != "tarne default resources")
            continue;
        resources = file;
        resources["objects"] = nlohmann::json::array();
        for (const nlohmann::json& object : file.at("objects"))
            if (wanted(object.value("pathID", int64_t(0))))
                resources["objects"].push_back(object);
    }
    if (resources.is_null())
        Abort("no built-in resources in ScriptProject.json");
    return nlohmann::json{{"images", project.at("images")}, {"files", nlohmann::json::array({resources})}}.dump();
}

class NativeLabels : public GUIBehaviour
{
public:
    bool DoGUI(int, int) override
    {
        GUIState& state = GetGUIState();
        BeginBehaviourGUI(state, m_List);
        for (int i = 0; i < kLabels; ++i)
            DoLabel(state, rects[size_t(i)], contents[size_t(i)], *style);
        EndBehaviourGUI(state);
        return state.GetCurrentEvent().type == InputEvent::kUsed;
    }
    ControlIDList& GetControlIDList() override { return m_List; }
    bool GetUseGUILayout() const override { return true; }

    std::vector<Rectf> rects;
    std::vector<GUIContent> contents;
    const GUIStyle* style = nullptr;

private:
    ControlIDList m_List;
};

double s_Now = 0.0;
double Clock() { return s_Now; }

std::filesystem::path& Folder()
{
    static std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tarne-gui-label-bench-" + std::to_string(getpid()));
    return folder;
}

struct Fixture
{
    std::unique_ptr<TestSupport::HeadlessGLContext> gl;
    std::unique_ptr<GfxDevice> device;
    std::unique_ptr<PersistentManager> persistent;
    ScreenManager screen;
    MonoManager* manager = nullptr;
    Font* font = nullptr;
    Texture2D* fontTexture = nullptr;
    GUIStyle* style = nullptr; // the script's style record, shared with the native labels
    NativeLabels native;
    MonoBehaviour* script = nullptr;
};


void RegisterClasses()
{
    RegisterScriptingClasses();
    RegisterMeshClasses();
    RegisterTextureClasses();
    RegisterShaderClasses();
    RegisterCameraClasses();
    RegisterFontClasses();
    RegisterClassCallbacks<TimeManager>();
}

MonoObject* StaticField(MonoClass* klass, const char* name)
{
    MonoClassField* field = mono_class_get_field_from_name(klass, name);
    if (field == nullptr)
        Abort(name);
    MonoObject* value = nullptr;
    mono_field_static_get_value(mono_class_vtable(mono_domain_get(), klass), field, &value);
    if (value == nullptr)
        Abort(name);
    return value;
}

Fixture& GetFixture()
{
    static Fixture* fixture = [] {
        auto* f = new Fixture();
        // The runtime's start changes the working folder: the shader sources are found first.
        const std::string builderFolder = (std::filesystem::current_path() / "Tools/SampleProjectBuilder").string();
        f->gl = std::make_unique<TestSupport::HeadlessGLContext>(GLESAPI::kGLES20, kWidth, kHeight);
        if (!f->gl->IsValid() || !TestSupport::StartObjectModel(&RegisterClasses))
            Abort("no context or object model");

        InitCapsGLES20(GetDeviceCaps());
        GetDeviceCaps().maxTextureSize = 4096;
        GetDeviceCaps().textureCodeFlag = true;
        f->device = std::make_unique<GfxDeviceGLES20>();
        SetGfxDevice(f->device.get());
        SetDefaultFramebufferGLES(-1);
        CreateBuiltinPropertySheets();
        std::string error;
        std::filesystem::create_directories(Folder());
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Folder(), ignored);
        });
        if (!BuildSampleProject(BuiltinGUIResources(builderFolder), Folder().string(), error, builderFolder))
            Abort(error.c_str());
        f->persistent = std::make_unique<PathNamePersistentManager>(2);
        f->persistent->SetPathRemap(kBuiltinResourcesPath, AppendPathName(AppendPathName(Folder().string(), "Data"),
                                                                          "tarne default resources"));
        InitializeBuiltinResources();
        if (GetGUITextMaterial() == nullptr)
            Abort("no GUI text material");
        f->screen.SetScreenSize(kWidth, kHeight);
        SetScreenManager(&f->screen);

        // The script runtime starts once the resources are built and loaded.
        const std::filesystem::path managed = TestSupport::StartBenchmarkRuntime();
        InstallComponentRules();
        TagManager::RegisterDefaultTagsAndLayers();
        GetManagerContext().SetManager(ManagerContext::kDelayedCallManager, CreateObject<DelayedCallManager>());
        TimeManager::SetPlatformClock(&Clock);
        GetManagerContext().SetManager(ManagerContext::kTimeManager, CreateObject<TimeManager>());
        f->manager = CreateObject<MonoManager>();
        f->manager->AssemblyNames() = {"TarneEngine.dll", "", "TarneEngineTests.dll"};
        f->manager->AwakeAfterLoad();
        TestSupport::RemoveBenchmarkManagedFolder(managed);

        f->font = CreateObject<Font>();
        f->font->Reset();
        f->fontTexture = CreateObject<Texture2D>();
        f->fontTexture->Reset();
        f->font->TextureReference() = PPtr<Texture>(f->fontTexture);
        std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
        f->font->SetConvertCase(Font::kDynamicConvertCase);
        f->font->SetFontSize(12);
        f->font->SetFontData(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        f->font->SetFontNamesRaw({"DejaVu Sans"});
        f->font->AwakeFromLoad(1);

        for (int i = 0; i < kLabels; ++i)
        {
            f->native.rects.push_back(Rectf(float(i % 5) * 95.0f, float(i / 5) * 16.0f, 90.0f, 16.0f));
            GUIContent content;
            content.m_Text = UTF16String(("Label " + std::to_string(i)).c_str());
            f->native.contents.push_back(content);
        }

        InitializeGUI();
        InstallScriptGUIEventHook(true);
        MonoClass* bench = mono_class_from_name(f->manager->GetImage(2), "GameScripts", "LabelBench");
        if (bench == nullptr)
            Abort("no LabelBench script");
        GameObject* go = CreateGameObjectWithTransform("labels");
        MonoScript* script = f->manager->FindRuntimeScript(bench);
        if (script == nullptr)
            script = CreateRuntimeMonoScript(bench);
        f->script = dynamic_pptr_cast<MonoBehaviour>(AddComponent(*go, MonoBehaviour::kClassID, script, &error));
        if (f->script == nullptr || !f->script->GetGUINode().IsInList())
            Abort("the script behaviour is not in the GUI list");
        // The first call makes the script's style; the native labels share its record.
        GetGUIManager()->Repaint();
        MonoObject* style = StaticField(bench, "style");
        MonoClassField* pointer = mono_class_get_field_from_name(mono_object_get_class(style), "m_Ptr");
        mono_field_get_value(style, pointer, &f->style);
        if (f->style == nullptr)
            Abort("no native style");
        f->style->m_States[GUIStyle::kNormal].textColor = ColorRGBAf(1, 1, 1, 1);
        f->style->m_Padding = {4, 4, 2, 2};
        f->style->m_Font = f->font->GetInstanceID();
        f->native.style = f->style;
        f->script->SetEnabled(false);
        return f;
    }();
    return *fixture;
}

void Repaint(Fixture& f)
{
    f.device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
    GetGUIManager()->Repaint();
    benchmark::DoNotOptimize(f.gl->ReadPixel(0, 0));
}

void BM_NativeLabels(benchmark::State& state)
{
    Fixture& f = GetFixture();
    GetGUIManager()->AddGUIBehaviour(f.native);
    for (auto _ : state)
        Repaint(f);
    GetGUIManager()->RemoveGUIBehaviour(f.native);
}

void BM_ScriptLabels(benchmark::State& state)
{
    Fixture& f = GetFixture();
    f.script->SetEnabled(true);
    for (auto _ : state)
        Repaint(f);
    f.script->SetEnabled(false);
}

BENCHMARK(BM_NativeLabels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScriptLabels)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne

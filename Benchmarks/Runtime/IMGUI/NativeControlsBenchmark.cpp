// A GUI frame of 200 labelled native buttons (layout, mouse down and repaint dispatched through
// the GUI manager) beside drawing the same 200 nine-slice backgrounds and labels directly with
// DrawGUITexture and TextMeshGenerator::Render, on the OpenGL ES 2.0 device over a headless
// context. Both end with one pixel read back, so the device finishes its work inside the timing.
// Goal: the GUI frame within 1.4x of the direct drawing. Run from the source folder (the built-in
// GUI shaders are built from Tools/SampleProjectBuilder).

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/GUITexture.h"
#include "Runtime/Filters/Misc/TextMeshGenerator.h"
#include "Runtime/IMGUI/GUIClipTexture.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIMaterials.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/NativeControls.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/Support/GUIBenchmarkDevice.h"
#include "Tools/SampleProjectBuilder/SampleProjectBuilder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

using namespace Tarne;

namespace
{
// Both benchmarks lay out in these pixels: the device is started at this size, and the direct path
// uses it for its viewport, projection and clip rect.
constexpr int kWidth = 480;
constexpr int kHeight = 320;
constexpr int kButtons = 200;

const char* const kBuiltinResources = R"({"files": [{"name": "tarne default resources",
  "readAs": "library/tarne default resources", "objects": [
  {"pathID": 9002, "class": "Shader", "source": "Shaders/Internal-GUITexture.shader"},
  {"pathID": 9000, "class": "Shader", "source": "Shaders/Internal-GUITextureClip.shader"},
  {"pathID": 9001, "class": "Shader", "source": "Shaders/Internal-GUITextureClipText.shader"},
  {"pathID": 9003, "class": "Shader", "source": "Shaders/Internal-GUITextureBlit.shader"}]}]})";

using ButtonsBehaviour = TestSupport::NativeControlsBehaviour<&DoButton>;

// The process id in the name keeps two runs at the same time from sharing, and deleting, each
// other's folder.
std::filesystem::path& Folder()
{
    static std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tarne-imgui-bench-" + std::to_string(getpid()));
    return folder;
}

// Built once and shared by both benchmarks, so they draw the same rects, labels, font and
// background. The style refers to the font and texture by instance ID, while the behaviour holds a
// plain pointer to the style, so the two must live together.
struct Fixture : TestSupport::GUIBenchmarkDevice
{
    Font* font = nullptr;
    Texture2D* background = nullptr;
    GUIStyle style;
    ButtonsBehaviour behaviour;
};

Fixture& GetFixture()
{
    // Allocated on first use and never deleted, so the addresses inside it stay valid and no
    // destructor runs at exit. Google Benchmark may call a benchmark function several times; the
    // setup still happens once.
    static Fixture* fixture = [] {
        auto* f = new Fixture();
        TestSupport::StartGUIBenchmarkDevice(*f, "NativeControlsBenchmark", kWidth, kHeight, &TestSupport::RegisterGUIBenchmarkClasses,
                                             [](std::string& error) {
                                                 std::filesystem::create_directories(Folder());
                                                 // Folder() was called just above, so its static path
                                                 // was constructed before this handler is registered.
                                                 // Exit work runs in reverse order, so the path still
                                                 // exists when the handler removes the folder.
                                                 std::atexit([] {
                                                     std::error_code ignored;
                                                     std::filesystem::remove_all(Folder(), ignored);
                                                 });
                                                 if (!BuildSampleProject(kBuiltinResources, Folder().string(), error,
                                                                         "Tools/SampleProjectBuilder"))
                                                     return std::string();
                                                 return AppendPathName(Folder().string(), "Data");
                                             });
        f->font = TestSupport::LoadGUIBenchmarkFont();

        f->background = CreateObject<Texture2D>();
        f->background->Reset();
        f->background->InitTexture(8, 8, kTexFormatRGBA32, 0, 1);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                f->background->SetPixel(0, x, y, ColorRGBAf(x / 8.0f, y / 8.0f, 0.5f, 1.0f));
        f->background->Apply(false, false);
        f->style.m_States[GUIStyle::kNormal].background = f->background->GetInstanceID();
        f->style.m_States[GUIStyle::kNormal].textColor = ColorRGBAf(1, 1, 1, 1);
        // Three texels on each side of the 8 x 8 texture leave a 2 x 2 centre to stretch.
        // BM_DirectDrawing passes the same four borders as literals, so change both together.
        f->style.m_Border = {3, 3, 3, 3};
        // The direct path repeats this padding by hand when it places a label: a 90 x 20 button
        // leaves an 82 x 16 area for text.
        f->style.m_Padding = {4, 4, 2, 2};
        f->style.m_Alignment = 4;
        f->style.m_Font = f->font->GetInstanceID();

        for (int i = 0; i < kButtons; ++i)
        {
            // Five columns 95 apart and forty rows 8 apart: button 7 sits at (190, 8). Rows are 20
            // high, so neighbours overlap by 12 pixels, and the last row, at y = 312, runs past
            // the bottom edge at 320.
            f->behaviour.rects.push_back(Rectf(float(i % 5) * 95.0f, float(i / 5) * 8.0f, 90.0f, 20.0f));
            GUIContent content;
            // The number makes each label a different string. rects and contents are filled in
            // step, and index i means the same button in both.
            content.m_Text = UTF16String(("Button " + std::to_string(i)).c_str());
            f->behaviour.contents.push_back(content);
        }
        f->behaviour.style = &f->style;
        InitializeGUI();
        GetGUIManager()->AddGUIBehaviour(f->behaviour);
        return f;
    }();
    return *fixture;
}

void Finish(Fixture& f)
{
    benchmark::DoNotOptimize(f.gl->ReadPixel(0, 0));
}

void BM_NativeButtonsFrame(benchmark::State& state)
{
    Fixture& f = GetFixture();
    // Fetched after GetFixture(), which is where InitializeGUI() runs.
    GUIManager& manager = *GetGUIManager();
    InputEvent down;
    down.type = InputEvent::kMouseDown;
    // x = 470 is exactly the right edge of the last column (4 * 95 + 90), so no button has the
    // point strictly inside it.
    down.mousePosition = Vector2f(470, 310);
    for (auto _ : state)
    {
        f.device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
        // A fresh copy each time, so every iteration starts from the same mouse down whatever the
        // dispatch does to its event.
        InputEvent event = down;
        manager.DoGUIEvent(event, true);
        manager.Repaint();
        Finish(f);
    }
}

void BM_DirectDrawing(benchmark::State& state)
{
    Fixture& f = GetFixture();
    Material* clip = GetGUITextureClipMaterial();
    Material* text = GetGUITextMaterial();
    const FastPropertyName color("_Color"), mainTex("_MainTex");
    const ColorRGBA32 white = ToColorRGBA32(ColorRGBAf(1, 1, 1, 1));
    for (auto _ : state)
    {
        f.device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
        SetViewportFromRect(Rectf(0, 0, kWidth, kHeight));
        Matrix4x4f projection, identity;
        // Bottom is kHeight and top is 0, so y grows downwards and the button rects can be used as
        // they are.
        projection.SetOrtho(0, kWidth, kHeight, 0, -1, 100);
        identity.SetIdentity();
        f.device->SetViewMatrix(identity);
        SetGUIClipRect(Rectf(0, 0, kWidth, kHeight));
        for (int i = 0; i < kButtons; ++i)
        {
            const Rectf& r = f.behaviour.rects[size_t(i)];
            // Needed for every button: the previous label left its shifted projection on the
            // device, and this background would be drawn with that offset.
            f.device->SetProjectionMatrix(projection);
            DrawGUITextureFullUVBorders(r, f.background, 3, 3, 3, 3, white, clip);
            TextMeshGenerator& generator =
                TextMeshGenerator::Get(f.behaviour.contents[size_t(i)].m_Text, f.font, 4, 3, 0, 16, 1, true, true, 0, 0);
            text->SetColor(color, ColorRGBAf(1, 1, 1, 1));
            text->SetTexture(mainTex, f.font->GetTexture());
            // The button's rect less the style's padding; button 0 gives (4, 2, 82, 16).
            const Vector2f offset = generator.GetTextOffset(Rectf(r.x + 4, r.y + 2, r.width - 8, r.height - 4));
            Matrix4x4f shifted = projection, translate;
            translate.SetTranslate(Vector3f(offset.x, offset.y, 0));
            // Projection times translation moves the vertices first, in pixels, and then projects
            // them. In the other order the offset would count in clip space units, where the whole
            // screen is only 2 wide.
            shifted *= translate;
            f.device->SetProjectionMatrix(shifted);
            // Render needs the channels SetPass returns, so a pass that yields null is skipped.
            for (int pass = 0; pass < text->GetPassCount(); ++pass)
                if (const ChannelAssigns* channels = text->SetPass(pass))
                    generator.Render(*channels);
        }
        Finish(f);
    }
}

BENCHMARK(BM_DirectDrawing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NativeButtonsFrame)->Unit(benchmark::kMicrosecond);
} // namespace


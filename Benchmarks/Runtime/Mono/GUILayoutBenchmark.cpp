// One frame (the layout pass and the repaint) of a script behaviour drawing a window of 100
// labels, buttons and toggles placed by automatic layout, beside one drawing the same controls in
// the same window at the rectangles the layout gave them, through GUI with fixed rectangles; both
// in the built-in skin through the GUI manager on the OpenGL ES 2.0 device over a headless context. Both end with one pixel read back, so the device
// finishes inside the timing. Goal: the laid-out frame within 2x of the fixed one.
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Tests/Support/ScriptGUIBenchmark.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace Tarne
{
namespace
{
constexpr int kWidth = 480;
constexpr int kHeight = 320;
constexpr const char* kName = "GUILayoutBenchmark";

struct Fixture : TestSupport::ScriptGUIBenchmark
{
    MonoBehaviour* layout = nullptr;
    MonoBehaviour* fixed = nullptr;
};

// One frame of the enabled script, sampled every 8 pixels.
std::vector<TestSupport::HeadlessGLContext::RGBA> Frame(Fixture& f)
{
    f.device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
    GetGUIManager()->Repaint();
    std::vector<TestSupport::HeadlessGLContext::RGBA> samples;
    for (int y = 0; y < kHeight; y += 8)
        for (int x = 0; x < kWidth; x += 8)
            samples.push_back(f.gl->ReadPixel(x, y));
    return samples;
}

Fixture& GetFixture()
{
    static Fixture* fixture = [] {
        auto* f = new Fixture();
        // The scripted sample project's built-in resources hold the skin, its font and the GUI shaders.
        TestSupport::StartScriptGUIBenchmark(*f, kName, kWidth, kHeight,
                                             [](std::string&) { return std::string(TARNE_SCRIPT_SAMPLE_PROJECT_PATH "/Data"); });
        f->layout = TestSupport::AddBenchmarkScript(*f, kName, "LayoutControlsBench");
        f->fixed = TestSupport::AddBenchmarkScript(*f, kName, "FixedControlsBench");
        f->fixed->SetEnabled(false);
        // The laid-out frame places the controls whose rectangles the fixed script draws at; both
        // scripts must then draw the same picture.
        GetGUIManager()->Repaint();
        const auto laidOut = Frame(*f);
        f->layout->SetEnabled(false);
        f->fixed->SetEnabled(true);
        if (Frame(*f) != laidOut)
            TestSupport::AbortGUIBenchmark(kName, "the fixed rectangles draw another picture");
        f->fixed->SetEnabled(false);
        return f;
    }();
    return *fixture;
}

void Frames(benchmark::State& state, MonoBehaviour* script)
{
    Fixture& f = GetFixture();
    script->SetEnabled(true);
    // The first frame makes the scripts' contents and the text generators.
    GetGUIManager()->Repaint();
    for (auto _ : state)
    {
        f.device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
        GetGUIManager()->Repaint();
        benchmark::DoNotOptimize(f.gl->ReadPixel(0, 0));
    }
    script->SetEnabled(false);
}

void BM_FixedControls(benchmark::State& state) { Frames(state, GetFixture().fixed); }
void BM_LayoutControls(benchmark::State& state) { Frames(state, GetFixture().layout); }

BENCHMARK(BM_FixedControls)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutControls)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne

// A repaint of one script behaviour whose OnGUI makes 100 GUI.Label calls beside a native GUI
// behaviour making 100 DoLabel calls with the same contents, rectangles and style, both through the
// GUI manager on the OpenGL ES 2.0 device over a headless context; the text generators are cached
// after the first frame. Both end with one pixel read back, so the device finishes inside the
// timing. Goal: the script frame within 1.3x of the native one, read on the CPU column: that is the
// benchmark thread's own CPU time (the GUI frame, the bindings and the driver's command work),
// while the wall time adds the wait for the software rasterizer's thread, which is the same on
// both sides and only dilutes the ratio. Run both interleaved on a shared machine
// (--benchmark_enable_random_interleaving=true --benchmark_repetitions=N).
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/NativeControls.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Tests/Support/ScriptGUIBenchmark.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace Tarne
{
namespace
{
constexpr int kWidth = 480;
constexpr int kHeight = 320;
constexpr int kLabels = 100;

using NativeLabels = TestSupport::NativeControlsBehaviour<&DoLabel>;

struct Fixture : TestSupport::ScriptGUIBenchmark
{
    Font* font = nullptr;
    GUIStyle* style = nullptr; // the script's style record, shared with the native labels
    NativeLabels native;
    MonoBehaviour* script = nullptr;
};

void Abort(const char* what) { TestSupport::AbortGUIBenchmark("GUILabelBenchmark", what); }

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
        // The scripted sample project's built-in resources hold the GUI shaders and the game skin, as
        // in the player: without the skin every script GUI call would look it up again and log it.
        TestSupport::StartScriptGUIBenchmark(*f, "GUILabelBenchmark", kWidth, kHeight,
                                             [](std::string&) { return std::string(TARNE_SCRIPT_SAMPLE_PROJECT_PATH "/Data"); });

        f->font = TestSupport::LoadGUIBenchmarkFont();

        for (int i = 0; i < kLabels; ++i)
        {
            f->native.rects.push_back(Rectf(float(i % 5) * 95.0f, float(i / 5) * 16.0f, 90.0f, 16.0f));
            GUIContent content;
            content.m_Text = UTF16String(("Label " + std::to_string(i)).c_str());
            f->native.contents.push_back(content);
        }

        f->script = TestSupport::AddBenchmarkScript(*f, "GUILabelBenchmark", "LabelBench");
        // The first call makes the script's style; the native labels share its record.
        GetGUIManager()->Repaint();
        MonoObject* style = StaticField(mono_object_get_class(f->script->GetInstance()), "style");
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

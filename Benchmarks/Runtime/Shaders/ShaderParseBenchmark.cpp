// The intermediate parse of a 1 MiB shader text (one 256 KiB program string, then passes of
// render state and texture stages up to the size) beside a plain loop that counts line breaks and
// quotes over the same bytes, the least any scanner must do. Goal: at least 20 MB/s parsed.

#include "External/quenbrill/Library/ShaderParser.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace Tarne::Quenbrill
{
namespace
{
constexpr size_t kTextBytes = 1024 * 1024;
// The program grows in whole lines until it reaches this size, so it may end up longer by less
// than one line.
constexpr size_t kProgramBytes = 256 * 1024;

const std::string& BenchmarkText()
{
    static const std::string text = [] {
        std::string program = "!!GLES\n#ifdef VERTEX\n";
        // The padding line must not contain a double quote, since that would end the quoted
        // program string early.
        while (program.size() < kProgramBytes)
            program += "attribute vec4 _glesVertex; uniform highp mat4 glstate_matrix_mvp; // padding line\n";
        std::string t = "Shader \"Bench/Large\" {\nProperties {\n\t_Color (\"Main Color\", Color) = (1, 1, 1, 1)\n"
                        "\t_MainTex (\"Base (RGB)\", 2D) = \"white\" {}\n}\nSubShader {\n"
                        "\tTags { \"RenderType\" = \"Opaque\" \"Queue\" = \"Geometry\" }\n"
                        "\tPass {\n\t\tName \"BASE\"\n\t\tProgram \"vp\" { SubProgram \"gles \" { Keywords { \"DIRECTIONAL\" } \"" +
            program + "\" } }\n\t}\n";
        const std::string pass = "\tPass {\n\t\tTags { \"LightMode\" = \"Vertex\" }\n"
                                 "\t\tMaterial { Diffuse [_Color] Ambient (0.2, 0.2, 0.2, 1) }\n"
                                 "\t\tLighting On ZWrite Off Blend SrcAlpha OneMinusSrcAlpha ColorMask RGB\n"
                                 "\t\tFog { Mode Linear Range 1, 100 }\n"
                                 "\t\tSetTexture [_MainTex] { constantColor [_Color] combine texture * primary Double, "
                                 "texture * constant }\n\t}\n";
        // The 4 is the length of the closing "}\n}\n" added below. The strict comparison keeps the
        // finished text under 1 MiB, short of it by no more than the length of one pass.
        while (t.size() + pass.size() + 4 < kTextBytes)
            t += pass;
        t += "}\n}\n";
        return t;
    }();
    return text;
}

void ParseIntermediateOfOneMebibyte(benchmark::State& state)
{
    const std::string& text = BenchmarkText();
    for (auto _ : state)
    {
        // A fresh error list for each parse, so the check below sees only this parse's errors. The
        // parsed shader is freed at the end of the iteration, so that cost is timed too.
        ShaderErrors errors;
        std::unique_ptr<ParserShader> shader = ParseIntermediate(text.data(), text.size(), kRendererGLES20, errors);
        // A result that comes with errors counts as a failure as well, because a parse that
        // stopped early or skipped text would give a speed that means nothing.
        if (shader == nullptr || !errors.GetErrors().empty())
        {
            // SkipWithError only marks the run as failed; the loop has to be left by hand.
            state.SkipWithError("the benchmark text does not parse");
            break;
        }
        benchmark::DoNotOptimize(shader.get());
    }
    // Uses the real length of the text, which is a little under 1 MiB.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(ParseIntermediateOfOneMebibyte)->Unit(benchmark::kMillisecond);

void CountLineBreaksAndQuotesBaseline(benchmark::State& state)
{
    const std::string& text = BenchmarkText();
    for (auto _ : state)
    {
        size_t breaks = 0, quotes = 0;
        for (const char c : text)
        {
            // Each comparison adds 0 or 1, so the loop body needs no branch on the character.
            breaks += c == '\n';
            quotes += c == '"';
        }
        // Both counts have to be kept, or the compiler could drop the work behind the unused one.
        benchmark::DoNotOptimize(breaks);
        benchmark::DoNotOptimize(quotes);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(CountLineBreaksAndQuotesBaseline)->Unit(benchmark::kMillisecond);
} // namespace
} // namespace Tarne::Quenbrill

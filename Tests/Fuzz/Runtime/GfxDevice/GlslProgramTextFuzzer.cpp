// Feeds arbitrary bytes to the OpenGL ES 2.0 program text code, without GL. Each part reads the input
// its own way and checks what must hold whatever the bytes; a new part is one more function in kParts.
//   - the fixed-function generators: the bytes are a state record (short inputs are padded with the
//     record's initial values), each text is complete, and the keys treat the record as the caches do;
//   - the combiner writers on arbitrary words, targets, operands and sources;
//   - program texts: kind recognition on every renderer, section splitting, the fragment precision
//     line, and uniform-name registration on names and array sizes read from the bytes.
//
// With TARNE_FUZZ_SEED_DIR set, writes a seed corpus and exits.

#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/GfxDevice/opengles20/FixedFunctionShaderGeneratorGLES20.h"
#include "Runtime/GfxDevice/opengles20/FixedFunctionStateGLES20.h"
#include "Runtime/GfxDevice/opengles20/GlslProgramTextGLES20.h"
#include "Tests/Fuzz/FuzzerSetup.h"

#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

using namespace Tarne;
using FuzzSupport::Check;

namespace
{
static_assert(std::is_trivially_copyable_v<FixedFunctionStateGLES20>);

FixedFunctionStateGLES20 StateFromBytes(const uint8_t* data, size_t size)
{
    FixedFunctionStateGLES20 state;
    std::memcpy(&state, data, size < sizeof(state) ? size : sizeof(state));
    return state;
}

bool EndsWith(const std::string& text, const char* suffix)
{
    const size_t length = std::strlen(suffix);
    return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

void FuzzGenerators(const uint8_t* data, size_t size)
{
    const FixedFunctionStateGLES20 state = StateFromBytes(data, size);
    const std::string vertex = BuildVertexShaderSource(state);
    const std::string fragment = BuildFragmentShaderSource(state);
    Check(EndsWith(vertex, "\n}\n") && EndsWith(fragment, "\n}\n"));
    Check(vertex.find("void main()") != std::string::npos && fragment.find("gl_FragColor") != std::string::npos);
    // Never more stages than units, never more lights than the declared four.
    Check(fragment.find("u_sampler8") == std::string::npos);
    Check(vertex.find("LightSourceParameters light4") == std::string::npos);

    // Stages beyond the count never reach a key.
    FixedFunctionStateGLES20 trimmed = state;
    for (int i = state.StagesInUse(); i < kFixedFunctionMaxStages; ++i)
    {
        trimmed.colorCombiners[i].bits = ~state.colorCombiners[i].bits;
        trimmed.texGenModes[i] = ~state.texGenModes[i];
        trimmed.cubeStage[i] = uint8_t(~state.cubeStage[i]);
    }
    Check(MakeFixedFunctionProgramKey(trimmed) == MakeFixedFunctionProgramKey(state));
    Check(MakeFixedFunctionVertexKey(trimmed) == MakeFixedFunctionVertexKey(state));
    Check(MakeFixedFunctionFragmentKey(trimmed) == MakeFixedFunctionFragmentKey(state));
}

void FuzzCombinerWriters(const uint8_t* data, size_t size)
{
    for (size_t at = 0; at + 7 <= size && at < 7 * 64; at += 7)
    {
        TextureCombinerWord word;
        std::memcpy(&word.bits, data + at, sizeof(word.bits));
        const int stage = data[at + 4] % kFixedFunctionMaxStages;
        const int target = int(int8_t(data[at + 5]));
        std::string line;
        AddTexStageCombinerCode(line, stage, word, target);
        Check(line.empty() || EndsWith(line, ";\n"));
        line.clear();
        AddCombinerArgument(line, stage, target, data[at + 6] & 0x3F, data[at + 6] >> 6);
        Check(!line.empty() && line[0] == '(');
    }
}

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

void FuzzProgramKinds(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The recognition reads a C string: the text up to its first NUL.
    const std::string recognised = text.c_str();
    for (int renderer : {0, 4, int(kGfxRendererOpenGLES20), 10})
    {
        const bool supported = IsGpuProgramStringSupported(text.c_str(), GfxDeviceRenderer(renderer));
        if (StartsWith(recognised, "!!GLES"))
            Check(supported == (renderer == 4 || renderer == int(kGfxRendererOpenGLES20) || renderer == 10));
        ShaderErrors errors;
        // No GLSL factory is installed here: "!!GLES" texts get the stand-in that holds the source.
        const std::unique_ptr<GpuProgram> program(CreateGpuProgramFromString(recognised, errors, GfxDeviceRenderer(renderer)));
        Check(program == nullptr || (StartsWith(recognised, "!!GLES") && !program->IsSupported()));
    }
}

void FuzzSectionSplitting(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* keyword : {"VERTEX", "FRAGMENT"})
    {
        std::string remainder = text;
        const std::string section = ExtractShaderSection(remainder, keyword);
        // A section and what is left never hold more than the text; nothing found leaves it whole.
        Check(section.size() + remainder.size() <= text.size());
        Check(remainder.size() < text.size() || remainder == text);
        Check(text.find(section) != std::string::npos);
    }
    const GlslProgramTexts texts = SplitGlslProgramText(text);
    Check(texts.vertex.size() <= text.size() && texts.fragment.size() <= text.size());

    for (bool high : {false, true})
    {
        const char* line = high ? "precision highp float;\n" : "precision mediump float;\n";
        const std::string withPrecision = AddFragmentPrecision(texts.fragment, high);
        const size_t at = withPrecision.find(line);
        Check(at != std::string::npos);
        // The text is kept whole around the line; a directive ending the text gets its line break.
        std::string without = withPrecision;
        without.erase(at, std::strlen(line));
        Check(without == texts.fragment || without == texts.fragment + "\n");
    }
}

void FuzzUniformNames(const uint8_t* data, size_t size)
{
    if (size < 2)
        return;
    const int elementCount = int(int8_t(data[0])) * 4 + data[1];
    const char* name = reinterpret_cast<const char*>(data + 2);
    const int length = int(size - 2);
    const GlslUniformRegistration uniform = ClassifyGlslUniform(name, length, elementCount);
    if (uniform.skip)
        return;
    Check(uniform.elementCount >= 1 && uniform.elementCount <= kGlslMaxArrayElements);
    Check(uniform.cut == (uniform.isArray && elementCount > kGlslMaxArrayElements));
    Check(uniform.isArray || uniform.elementCount == 1);
    Check(uniform.glName.size() <= size_t(length) && !StartsWith(uniform.name, "gl_"));
}

using Part = void (*)(const uint8_t* data, size_t size);
constexpr Part kParts[] = {&FuzzGenerators, &FuzzCombinerWriters, &FuzzProgramKinds, &FuzzSectionSplitting,
                           &FuzzUniformNames};

void WriteSeeds(const std::string& folder)
{
    using W = TextureCombinerWord;
    std::vector<FixedFunctionStateGLES20> states(4);
    states[1].lighting = 1;
    states[1].lightCount = 4;
    states[1].fogMode = kFixedFunctionFogLinear;
    states[1].alphaFunction = 5;
    states[2].stageCount = 2;
    states[2].colorCombiners[0] = W::Make(kCombinerModulate, kCombinerSourceTexture, kCombinerOperandColor,
                                          kCombinerSourcePrimaryColor, kCombinerOperandColor, 2);
    states[2].alphaCombiners[0] = W::Make(kCombinerDot3Color, kCombinerSourceTexture, kCombinerOperandColor);
    states[2].colorCombiners[1] = states[2].alphaCombiners[1] =
        W::MakeThreeArg(kCombinerThreeArgMultiplyAdd, kCombinerSourceTexture, kCombinerOperandColor,
                        kCombinerSourcePrevious, kCombinerOperandColor, kCombinerSourceConstant,
                        kCombinerOperandOneMinusAlpha);
    states[2].cubeStage[1] = 1;
    states[2].texGenModes[1] = 4;
    states[3].stageCount = kFixedFunctionMaxStages;
    states[3].lighting = 1;
    states[3].lightCount = 3;
    states[3].directionalOnly = 1;
    states[3].fogMode = kFixedFunctionFogExp2;
    for (int i = 0; i < kFixedFunctionMaxStages; ++i)
    {
        states[3].colorCombiners[i] = W::Make(CombinerOperation(i), CombinerSource(i % 4), CombinerOperand(i % 4));
        states[3].texGenModes[i] = i % 6;
    }
    int index = 0;
    for (const FixedFunctionStateGLES20& state : states)
        FuzzSupport::WriteSeed(folder, index++, std::string(reinterpret_cast<const char*>(&state), sizeof(state)));
    using namespace std::string_literals;
    const std::string texts[] = {
        "!!GLESvarying lowp vec4 c;\n#ifdef VERTEX\nattribute vec4 _glesVertex;\nvoid main() { gl_Position = "
        "_glesVertex; }\n#endif\n#ifdef FRAGMENT\n#extension GL_OES_standard_derivatives : enable\nvoid main() { "
        "gl_FragColor = c; }\n#endif\n",
        "#ifdef VERTEX\n#if A\n#ifndef B\n#endif\n#endif\n#ifdef FRAGMENT\n#version 100\n#endif",
        "\x00\x03" "base[0]"s,
        "\x01\x00_glesLightSource[1].diffuse"s,
        "vs_3_0 and more",
    };
    for (const std::string& text : texts)
        FuzzSupport::WriteSeed(folder, index++, text);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return FuzzSupport::InitializeFuzzer(&WriteSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes = FuzzSupport::CopyInput(data, size);
    for (Part part : kParts)
        part(bytes.data(), size);
    return 0;
}

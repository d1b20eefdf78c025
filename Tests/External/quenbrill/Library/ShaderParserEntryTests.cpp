/*
 * Runs the parser from its entry points: which sub-programs a renderer kind keeps, what tree and
 * messages a text leaves, the remembered shader name, and start-up and clean-up of the global
 * property sheet. The largest test reads sample shaders from disk and compares each tree with a
 * row of expected values, for two renderer kinds. Tag and keyword ids are looked up by name,
 * because the registries are process-wide and their numbering depends on what was added before.
 * Sheet, LOD limit and current name are global too, so the order of calls inside a test matters.
 */
#include "External/quenbrill/Library/ShaderTags.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Utilities/File.h"
#include "Tests/External/quenbrill/Library/ShaderTextSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <sstream>

namespace Tarne::Quenbrill
{
namespace
{
using TestSupport::Parse;
using TestSupport::ParseResult;

TEST(ShaderParserEntryTest, SubProgramFilterByRendererKind)
{
    const struct
    {
        int kind;
        // Names in this list each end with a blank, and the blank is part of the match:
        // kRendererGLES20 keeps "opengl gles " but skips "glesdesktop " and a bare "gles". A null
        // list is kept even for kRendererNone.
        const char* api;
        bool skipped;
    } kCases[] = {
        {kRendererGLES20, "gles ", false},
        {kRendererGLES20, "opengl gles ", false},
        {kRendererGLES20, "glesdesktop ", true},
        {kRendererGLES20, "gles", true},
        {kRendererGLES20, "d3d9 ", true},
        {kRendererGLES20, nullptr, false},
        {kRendererGLES11, "gles", false},
        {kRendererGLES11, "d3d9 ", false},
        {kRendererGLES11, "", false},
        {kRendererGLESDesktop, "glesdesktop ", false},
        {kRendererGLESDesktop, "gles ", true},
        {kRendererOpenGL, "opengl ", false},
        {kRendererNone, "opengl gles ", true},
        {kRendererNone, nullptr, false},
        {kRendererAnyProgram, "xbox360 ", false},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(SubProgramFilter(c.kind, c.api), c.skipped) << c.kind << " " << (c.api ? c.api : "(none)");

    // Through a parse: skipped sub-programs leave no record.
    const std::string text = R"(Shader "Filter" { SubShader { Pass { Program "vp" {
        SubProgram "gles " { "a" }
        SubProgram "opengl gles " { "b" }
        SubProgram "glesdesktop " { "c" Keywords { "SPE_OnlyInSkipped" } }
        SubProgram "gles" { "d" Bind "bogus" attr0 Vector -1 [_V] }
        SubProgram { "e" }
    } } } })";
    const auto sources = [&](int kind) {
        const ParseResult r = Parse(text, kind);
        std::string out;
        for (const auto& sub : r.Pass(0, 0).programs[1]->subPrograms)
            out += sub->source;
        return out;
    };
    // Skipped items report nothing and register no keyword.
    const int registered = ShaderKeywords::Count();
    // c and d lack "gles " with its blank and drop out; e names no renderer and stays.
    EXPECT_EQ(sources(kRendererGLES20), "abe");
    EXPECT_EQ(ShaderKeywords::Count(), registered);
    // d holds an unknown channel name and a negative vector index, so an empty error set shows
    // that its body had no effect.
    EXPECT_TRUE(Parse(text, kRendererGLES20).errors.GetErrors().empty());
    // This parse keeps c and with it the keyword, so it has to come after the registry count is
    // compared.
    EXPECT_EQ(sources(kRendererGLES11), "abcde");
}

TEST(ShaderParserEntryTest, CurrentShaderNameIsTheParsedName)
{
    Parse("Shader \"Custom/Named\" { }");
    EXPECT_EQ(CurrentShaderName(), "Custom/Named");
    // Kept after a failed parse that read the header.
    Parse("Shader \"Broken\" { SubShader }");
    EXPECT_EQ(CurrentShaderName(), "Broken");
    Parse("SubShader { }");
    // A text without a header gives "", not the "Broken" of the parse before.
    EXPECT_EQ(CurrentShaderName(), "");
}

TEST(ShaderParserEntryTest, ErrorsAndTheTreeTheyLeave)
{
    const ParseResult syntax = Parse("Shader \"T\" {\n SubShader {\n Pass { Cull Sideways } } }");
    EXPECT_EQ(syntax.shader, nullptr);
    EXPECT_EQ(syntax.Messages(), (std::vector<std::string>{"3: Parse error: syntax error"}));
    // The parse stopped inside an open Pass; the context is shared, so the states it had pushed
    // must not stay for the next parse.
    EXPECT_TRUE(GetParseContext().states.empty());

    // A program-block error does not stop the parse: the tree is there, with an error.
    const ParseResult program = Parse("Shader \"T\" { SubShader { Pass {\nProgram \"zz\" { } } } }");
    ASSERT_NE(program.shader, nullptr);
    EXPECT_TRUE(HasShaderErrors(program.errors));
    EXPECT_EQ(program.Messages(), (std::vector<std::string>{"2: Shader program had errors"}));

    // Warnings are not errors.
    const ParseResult warned = Parse("Shader \"T\" {\n#warning mind this\n}");
    ASSERT_NE(warned.shader, nullptr);
    EXPECT_FALSE(HasShaderErrors(warned.errors));
    EXPECT_EQ(warned.Messages(), (std::vector<std::string>{"2: mind this"}));

    // Empty input.
    const ParseResult empty = Parse("");
    EXPECT_EQ(empty.shader, nullptr);
    EXPECT_EQ(empty.Messages(), (std::vector<std::string>{"1: Parse error: syntax error"}));
}

TEST(ShaderParserEntryTest, TwoParsesGiveTheSameTree)
{
    const char* text = "Shader \"T\" { SubShader { Tags { \"Queue\" = \"Geometry\" } Pass { Name \"P\" } } }";
    const ParseResult a = Parse(text);
    const ParseResult b = Parse(text);
    ASSERT_NE(a.shader, nullptr);
    ASSERT_NE(b.shader, nullptr);
    // Tags are stored as ids, and both parses get equal ones because the tag table outlives a
    // parse.
    EXPECT_EQ(a.SubShader(0).tags, b.SubShader(0).tags);
    EXPECT_EQ(a.Pass(0, 0).state.name, b.Pass(0, 0).state.name);
}

TEST(ShaderParserEntryTest, StartUpCreatesTheGlobalSheetOnce)
{
    InitQuenbrill();
    Quenbrill::PropertySheet* sheet = Quenbrill::GetGlobalPropertySheet();
    ASSERT_NE(sheet, nullptr);
    // A marker value: if the second InitQuenbrill set the globals up anew, the limit would be
    // INT_MAX again.
    SetGlobalMaximumLOD(300);
    InitQuenbrill();
    EXPECT_EQ(Quenbrill::GetGlobalPropertySheet(), sheet);
    EXPECT_EQ(GetGlobalMaximumLOD(), 300);

    Parse("Shader \"Before\" { }");
    CleanupQuenbrill();
    EXPECT_EQ(Quenbrill::GetGlobalPropertySheet(), nullptr);
    EXPECT_EQ(CurrentShaderName(), "");
    InitQuenbrill();
    // Only checked for null: the old sheet is gone, so its address says nothing and may even be
    // reused.
    EXPECT_NE(Quenbrill::GetGlobalPropertySheet(), nullptr);
    EXPECT_EQ(GetGlobalMaximumLOD(), INT_MAX);
    CleanupQuenbrill();
}

std::string ReadSampleShader(const char* name)
{
    // The path is relative, so the tests must run from the directory that holds Tools. Binary mode
    // keeps line ends as stored, which the comparison with "!!GLES\n" relies on. A file that does
    // not open yields "", which parses to a null shader and stops the test there.
    std::ifstream file(std::string("Tools/SampleProjectBuilder/Shaders/") + name + ".shader", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

int Tag(const char* text)
{
    // An unknown text is added to the table under a new id, so a tag the shader lacks makes the
    // at() call on its tags throw.
    return GetShaderTagID(text);
}

// What a parsed sample shader holds, kind by kind.
struct SampleShape
{
    const char* file;
    const char* name;
    size_t properties;
    const char* renderType;
    const char* lightMode; // of the programmable pass, null for none
    std::vector<std::vector<const char*>> variants; // keywords of each "vp" sub-program
    const char* fallback;
};

TEST(ShaderParserEntryTest, SampleShadersAndTheDefaultTextParseForBothDevices)
{
    // An inner {} is one variant without keywords, so {{}} expects one sub-program, not zero.
    const SampleShape kShapes[] = {
        {"Unlit-Texture", "Unlit/Texture", 1, "Opaque", nullptr, {{}}, ""},
        {"Diffuse", "Diffuse", 2, "Opaque", "ForwardBase",
            {{"DIRECTIONAL"}, {"POINT"}, {"DIRECTIONAL", "SHADOWS_SCREEN"},
                {"DIRECTIONAL", "SHADOWS_SCREEN", "SHADOWS_NATIVE"}},
            "VertexLit"},
        {"VertexLit", "VertexLit", 5, "Opaque", "Vertex", {{}}, ""},
        {"Transparent-Diffuse", "Transparent/Diffuse", 2, "Transparent", "ForwardBase", {{"DIRECTIONAL"}, {"POINT"}},
            "Diffuse"},
    };
    for (int kind : {kRendererGLES11, kRendererGLES20})
        for (const SampleShape& shape : kShapes)
        {
            SCOPED_TRACE(std::string(shape.file) + " on kind " + std::to_string(kind));
            const ParseResult r = Parse(ReadSampleShader(shape.file), kind);
            ASSERT_NE(r.shader, nullptr) << testing::PrintToString(r.Messages());
            EXPECT_TRUE(r.errors.GetErrors().empty()) << testing::PrintToString(r.Messages());
            EXPECT_EQ(r.shader->name, shape.name);
            EXPECT_EQ(r.shader->properties.size(), shape.properties);
            EXPECT_EQ(r.shader->fallbackName, shape.fallback);
            ASSERT_EQ(r.shader->subShaders.size(), 2u);
            // Diffuse's GLSL ES subshader adds a pass per further pixel light and its shadow caster.
            const size_t programmablePasses = std::string(shape.file) == "Diffuse" ? 3u : 1u;
            for (size_t s = 0; s < 2; ++s)
            {
                ASSERT_EQ(r.SubShader(s).passes.size(), s == 0 ? programmablePasses : 1u);
                EXPECT_EQ(r.SubShader(s).tags.at(Tag("RenderType")), Tag(shape.renderType));
            }

            // First the GLSL ES subshader: "!!GLES" programs, one variant per keyword set.
            const ParserPass& programmable = r.Pass(0, 0);
            // A null lightMode leaves the tag unchecked; it does not assert that it is absent.
            if (shape.lightMode != nullptr)
            {
                EXPECT_EQ(programmable.state.tags.at(Tag("LightMode")), Tag(shape.lightMode));
            }
            ASSERT_NE(programmable.programs[1], nullptr);
            ASSERT_NE(programmable.programs[2], nullptr);
            const auto& variants = programmable.programs[1]->subPrograms;
            ASSERT_EQ(variants.size(), shape.variants.size());
            for (size_t v = 0; v < variants.size(); ++v)
            {
                // Searching backwards from position 0 can match only at the start, so this is a
                // prefix test: 0 on success, npos otherwise.
                EXPECT_EQ(variants[v]->source.rfind("!!GLES\n#ifdef VERTEX", 0), 0u);
                EXPECT_NE(variants[v]->source.find("#ifdef FRAGMENT"), std::string::npos);
                ShaderKeywordSet expected;
                for (const char* keyword : shape.variants[v])
                    expected.Enable(ShaderKeywords::Create(keyword));
                EXPECT_EQ(variants[v]->keywords, expected);
                // Slot 2 must list the same variants in the same order as slot 1; at() throws if
                // it is shorter.
                EXPECT_EQ(programmable.programs[2]->subPrograms.at(v)->keywords, expected);
            }
            EXPECT_TRUE(programmable.textureStages.empty());

            // Then the fixed-function one: no programs, one texture stage.
            const ParserPass& fixed = r.Pass(1, 0);
            for (const auto& slot : fixed.programs)
                EXPECT_EQ(slot, nullptr);
            ASSERT_EQ(fixed.textureStages.size(), 1u);
            EXPECT_EQ(fixed.textureStages[0].textureName, FastPropertyName("_MainTex").index);
            // The one transparent sample must turn depth writes off and use a destination factor
            // other than the default 0.
            const bool transparent = std::string(shape.renderType) == "Transparent";
            EXPECT_EQ(fixed.state.zWrite, !transparent);
            EXPECT_EQ(fixed.state.dstBlend, transparent ? 10 : 0);
        }

    // A failed ASSERT in the loops above leaves the whole test, so this part runs only when none
    // of them failed.
    for (int kind : {kRendererGLES11, kRendererGLES20})
    {
        const ParseResult r = Parse(TestSupport::kDefaultShaderText, kind);
        ASSERT_NE(r.shader, nullptr);
        EXPECT_TRUE(r.errors.GetErrors().empty());
        EXPECT_EQ(r.shader->name, "Default");
        EXPECT_EQ(r.SubShader(0).tags.at(Tag("ForceSupported")), Tag("True"));
        const ParserPass& pass = r.Pass(0, 0);
        EXPECT_EQ(pass.state.cull, 0);
        ASSERT_EQ(pass.textureStages.size(), 1u);
        EXPECT_EQ(pass.textureStages[0].colorCombiner, 0x01020000u);
        EXPECT_EQ(pass.textureStages[0].constantColor.components[2].value, 1);
    }
}
} // namespace
} // namespace Tarne::Quenbrill

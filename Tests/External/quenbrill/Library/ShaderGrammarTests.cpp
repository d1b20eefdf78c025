#include "External/quenbrill/Library/ShaderGrammar.h"
#include "External/quenbrill/Library/ShaderTags.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Tests/External/quenbrill/Library/ShaderTextSupport.h"

#include <gtest/gtest.h>

namespace Tarne::Quenbrill
{
namespace
{
using TestSupport::Parse;
using TestSupport::ParseResult;

std::string InPass(const std::string& commands)
{
    return "Shader \"T\" { SubShader { Pass { " + commands + " } } }";
}

int Tag(const char* text)
{
    return GetShaderTagID(text);
}

TEST(ShaderGrammarTest, SyntaxErrorsEndTheParseAtTheOffendingLine)
{
    const struct
    {
        const char* text;
        int line;
    } kCases[] = {
        {"Shader \"A\" { }\nShader \"B\" { }", 2},
        // State commands come before the texture stages.
        {"Shader \"T\" { SubShader { Pass {\n SetTexture [_A]\n ZWrite Off } } }", 3},
        // A subshader needs a pass.
        {"Shader \"T\" { SubShader { Cull Off } }", 1},
        // A colour mask of "off" is an identifier in the colour-mask state.
        {"Shader \"T\" { SubShader { Pass { ColorMask off } } }", 1},
        // The lexer ends the input on an unterminated comment; the grammar then misses its brace.
        {"Shader \"T\" {\n /* open", 2},
    };
    for (const auto& c : kCases)
    {
        const ParseResult r = Parse(c.text);
        EXPECT_EQ(r.shader, nullptr) << c.text;
        bool found = false;
        for (const ShaderError& e : r.errors.GetErrors())
            found |= e.message == "Parse error: syntax error" && e.line == c.line && !e.warning;
        EXPECT_TRUE(found) << c.text;
    }
}

TEST(ShaderGrammarTest, ShaderItemsAndProperties)
{
    const ParseResult r = Parse(R"(Shader "Items" {
        Properties {
            _Color ("Main Color", Color) = (1, 0.5, 0)
            [hideininspector] _Hidden ("Hidden", Float) = 2
            [Other] _Shown ("Shown", Float) = 3
            _Vec ("Vec", Vector) = (1, 2, 3, 4)
            _FloatVec ("FloatVec", Float) = (5, 6, 7)
            _Shine ("Shine", Range (0.01, 1)) = 0.7
            _MainTex ("Base", 2D) = "white" { TexGen CubeNormal Matrix [_Rot] LightmapMode Cube }
            _Plain ("Plain", Cube) = "gray"
        }
        SubShader { Pass { } }
        Fallback "First", 1
        Fallback "Diffuse", 2
        Dependency "Base" = "Hidden/Base"
        CustomEditor "MyEditor"
    })");
    ASSERT_NE(r.shader, nullptr) << testing::PrintToString(r.Messages());
    const auto& p = r.shader->properties;
    ASSERT_EQ(p.size(), 8u);
    EXPECT_EQ(p[0].kind, kParserPropColor);
    EXPECT_EQ(p[0].description, "Main Color");
    EXPECT_EQ((std::vector<float>(p[0].values, p[0].values + 4)), (std::vector<float>{1, 0.5f, 0, 1}));
    EXPECT_EQ(p[1].kind, kParserPropFloat);
    EXPECT_EQ(p[1].attributes, kParserPropHideInInspector);
    EXPECT_EQ(p[1].values[0], 2);
    EXPECT_EQ(p[2].attributes, 0);
    EXPECT_EQ(p[3].kind, kParserPropVector);
    EXPECT_EQ(p[4].kind, kParserPropVector);
    EXPECT_EQ(p[4].values[3], 1);
    EXPECT_EQ(p[5].kind, kParserPropRange);
    EXPECT_EQ((std::vector<float>(p[5].values, p[5].values + 3)), (std::vector<float>{0.7f, 0.01f, 1}));
    EXPECT_EQ(p[6].kind, kParserPropTexture);
    EXPECT_EQ(p[6].texDefault.textureName, "white");
    EXPECT_EQ(p[6].texDefault.dimension, kParserTexDim2D); // the declared one, not the option's
    EXPECT_EQ(p[6].texDefault.texGen, 5);
    EXPECT_EQ(p[6].texDefault.matrixName, "_Rot");
    EXPECT_EQ(p[7].texDefault.dimension, kParserTexDimCube);
    EXPECT_EQ(r.shader->fallbackName, "Diffuse");
    EXPECT_FALSE(r.shader->fallbackOff);
    ASSERT_EQ(r.shader->dependencies.size(), 1u);
    EXPECT_EQ(r.shader->dependencies[0], (std::pair<std::string, std::string>("Base", "Hidden/Base")));
    EXPECT_EQ(r.shader->customEditor, "MyEditor");

    const ParseResult off = Parse("Shader \"T\" { Fallback Off }");
    ASSERT_NE(off.shader, nullptr);
    EXPECT_TRUE(off.shader->fallbackOff);
    EXPECT_EQ(off.shader->fallbackName, "");
}

// A texture property without options leaves the lexer in its texture state until a brace: a
// Color or Range type word is then an identifier, while Float, Vector and textures still parse.
TEST(ShaderGrammarTest, TexturePropertyWithoutOptionsKeepsTheTextureState)
{
    const char* kHead = "Shader \"T\" { Properties { _A (\"A\", 2D) = \"white\" ";
    EXPECT_EQ(Parse(std::string(kHead) + "_B (\"B\", Color) = (1,1,1,1) } }").shader, nullptr);
    EXPECT_EQ(Parse(std::string(kHead) + "_B (\"B\", Range(0,1)) = 1 } }").shader, nullptr);
    const ParseResult ok = Parse(std::string(kHead) +
        "_B (\"B\", Float) = 1 _C (\"C\", Vector) = (1,2,3) _D (\"D\", Cube) = \"\" } }");
    ASSERT_NE(ok.shader, nullptr);
    EXPECT_EQ(ok.shader->properties.size(), 4u);
}

TEST(ShaderGrammarTest, StateCommandsWriteThePassState)
{
    const ParseResult r = Parse(InPass(R"(
        Name "base" LOD 200.9 Cull Front ZWrite Off ZTest Greater AlphaTest GEqual [_Cutoff]
        Blend SrcAlpha OneMinusSrcAlpha BlendOp Min, Max ColorMask RGB Lighting On SeparateSpecular On
        AlphaToMask True Color (1, 0, 0) ColorMaterial Emission Offset -1, -2
        Fog { Mode Linear Range 1, [_End] Density 0.5 Color (0.1, 0.2, 0.3, 0.4) })"));
    ASSERT_NE(r.shader, nullptr) << testing::PrintToString(r.Messages());
    const ParserState& s = r.Pass(0, 0).state;
    EXPECT_EQ(s.name, "BASE");
    EXPECT_EQ(s.lod, 200);
    EXPECT_EQ(s.cull, 1);
    EXPECT_FALSE(s.zWrite);
    EXPECT_EQ(s.zTest, 5);
    EXPECT_EQ(s.alphaTest, 7);
    EXPECT_EQ(s.alphaRef.name, FastPropertyName("_Cutoff").index);
    EXPECT_EQ((std::vector<int>{s.srcBlend, s.dstBlend, s.srcBlendAlpha, s.dstBlendAlpha}),
        (std::vector<int>{5, 10, 5, 10}));
    EXPECT_EQ(s.blendOp, 3);
    EXPECT_EQ(s.blendOpAlpha, 4);
    EXPECT_EQ(s.colorMask, 14);
    EXPECT_TRUE(s.lighting && s.separateSpecular && s.alphaToMask);
    EXPECT_EQ(s.color.components[0].value, 1);
    EXPECT_EQ(s.color.components[3].value, 1);
    EXPECT_EQ(s.colorMaterial, 1);
    EXPECT_EQ(s.offsetFactor, -1);
    EXPECT_EQ(s.offsetUnits, -2);
    EXPECT_EQ(s.fogMode, 1);
    EXPECT_EQ(s.fogStart.value, 1);
    EXPECT_EQ(s.fogStart.name, -1);
    EXPECT_EQ(s.fogEnd.name, FastPropertyName("_End").index);
    EXPECT_EQ(s.fogDensity.value, 0.5f);
    EXPECT_EQ(s.fogColor.components[3].value, 0.4f);
    EXPECT_EQ(s.fogColor.name, -1);

    const ParseResult off = Parse(InPass("Blend One One Blend Off ZTest Off Cull Off AlphaTest Off"));
    ASSERT_NE(off.shader, nullptr);
    const ParserState& o = off.Pass(0, 0).state;
    EXPECT_EQ((std::vector<int>{o.srcBlend, o.dstBlend, o.srcBlendAlpha, o.dstBlendAlpha}), (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(o.zTest, 0);
    EXPECT_EQ(o.cull, 0);
    EXPECT_EQ(o.alphaTest, 0);
}

TEST(ShaderGrammarTest, TagsOfEnclosingBlocksAreNotReplaced)
{
    const ParseResult r = Parse(R"(Shader "T" {
        SubShader {
            Tags { "LightMode" = "ForwardBase" }
            Pass { Tags { "LightMode" = "ForwardAdd" Queue = Geometry Queue = Transparent } }
            Tags { "RenderType" = "Opaque" "RenderType" = "Late" }
            Tags { "RenderType" = "Later" }
            Pass { }
        }
    })");
    ASSERT_NE(r.shader, nullptr) << testing::PrintToString(r.Messages());
    const ShaderTagMap& first = r.Pass(0, 0).state.tags;
    EXPECT_EQ(first.at(Tag("LightMode")), Tag("ForwardBase"));
    EXPECT_EQ(first.at(Tag("Queue")), Tag("Transparent"));
    // A later block of the same state keeps the first value; the subshader record has them all.
    EXPECT_EQ(r.SubShader(0).tags.at(Tag("RenderType")), Tag("Late"));
    EXPECT_EQ(r.SubShader(0).tags.count(Tag("Queue")), 0u);
    EXPECT_EQ(r.Pass(0, 1).state.tags.at(Tag("RenderType")), Tag("Late"));
}

TEST(ShaderGrammarTest, MaterialBlockChangesOnlyWhatItWrites)
{
    const ParseResult r = Parse(R"(Shader "T" { SubShader {
        Material { Ambient (0.2, 0.2, 0.2, 1) Shininess [_Shininess] }
        Pass { Material { Diffuse [_Color] } }
        Material { Diffuse (1, 0, 0, 1) }
        Pass { }
        Pass { }
    } })");
    ASSERT_NE(r.shader, nullptr) << testing::PrintToString(r.Messages());
    const ParserState& first = r.Pass(0, 0).state;
    EXPECT_EQ(first.diffuse.name, FastPropertyName("_Color").index);
    EXPECT_EQ(first.ambient.components[0].value, 0.2f);
    EXPECT_EQ(first.shininess.name, FastPropertyName("_Shininess").index);
    for (size_t pass : {1u, 2u})
    {
        const ParserState& s = r.Pass(0, pass).state;
        EXPECT_EQ(s.diffuse.components[0].value, 1);
        EXPECT_EQ(s.diffuse.name, -1);
        EXPECT_EQ(s.ambient.components[0].value, 0.2f);
        EXPECT_EQ(s.shininess.name, FastPropertyName("_Shininess").index);
        EXPECT_EQ(s.specular.components[3].value, 1);
        EXPECT_EQ(s.emission.components[0].value, 0);
    }
}

TEST(ShaderGrammarTest, CombinerExpressionsGiveTheirWords)
{
    const struct
    {
        const char* combine;
        uint32_t color;
        uint32_t alpha;
    } kCases[] = {
        {"texture * primary Double, texture", 0x02010103, 0x01050004},
        {"previous Lerp(texture) constant", 0x01008102, 0x01008102},
        {"One - texture", 0x01090000, 0x01090000},
        {"texture + previous Quad", 0x04010200, 0x04010200},
        {"texture + - previous", 0x01010300, 0x01010300},
        {"texture - previous", 0x01010400, 0x01010400},
        {"texture dot3 primary", 0x01010603, 0x01010603},
        {"texture dot3rgba primary", 0x01010703, 0x01010703},
        {"texture * primary + constant", 0x0101A302, 0x0101A302},
        {"texture * primary + - constant", 0x0101C302, 0x0101C302},
        {"texture * One - primary - constant", 0x0101EB02, 0x0101EB02},
        {"texture alpha * previous, primary alpha", 0x01050100, 0x01070004 | 0x40004},
    };
    for (const auto& c : kCases)
    {
        const ParseResult r = Parse(InPass(std::string("SetTexture [_MainTex] { combine ") + c.combine + " }"));
        ASSERT_NE(r.shader, nullptr) << c.combine << testing::PrintToString(r.Messages());
        const ParserTexStage& stage = r.Pass(0, 0).textureStages.at(0);
        EXPECT_EQ(stage.colorCombiner, c.color) << c.combine;
        EXPECT_EQ(stage.alphaCombiner, c.alpha) << c.combine;
    }
}

TEST(ShaderGrammarTest, TextureStagesRecordNamesConstantsAndMatrices)
{
    const ParseResult r = Parse(InPass(
        "SetTexture [_MainTex] { constantColor (1, 0, 1, 1) matrix [_Rot] combine constant } SetTexture [_Second]"));
    ASSERT_NE(r.shader, nullptr) << testing::PrintToString(r.Messages());
    const auto& stages = r.Pass(0, 0).textureStages;
    ASSERT_EQ(stages.size(), 2u);
    EXPECT_EQ(stages[0].textureName, FastPropertyName("_MainTex").index);
    EXPECT_EQ(stages[0].matrixName, FastPropertyName("_Rot").index);
    EXPECT_TRUE(stages[0].hasConstantColor);
    EXPECT_EQ(stages[0].constantColor.components[2].value, 1);
    EXPECT_EQ(stages[0].colorCombiner, 0x01020000u);
    EXPECT_EQ(stages[1].textureName, FastPropertyName("_Second").index);
    EXPECT_EQ(stages[1].matrixName, -1);
    EXPECT_EQ(stages[1].colorCombiner, kParserCombineTexture);
    EXPECT_EQ(stages[1].alphaCombiner, kParserCombineTextureAlpha);
    EXPECT_FALSE(stages[1].hasConstantColor);
}

TEST(ShaderGrammarTest, ProgramBlocksFillTheirSlotsAndReportBadKinds)
{
    const ParseResult twice = Parse(InPass(
        "Program \"vp\" { SubProgram { \"first\" } }\nProgram \"vp\" { SubProgram { \"second\" } }\n"
        "Program \"fp\" { SubProgram { \"frag\" } }"));
    ASSERT_NE(twice.shader, nullptr);
    EXPECT_EQ(twice.Messages(), (std::vector<std::string>{"2: Shader program of type 'vp' already exists"}));
    const ParserPass& pass = twice.Pass(0, 0);
    ASSERT_NE(pass.programs[1], nullptr);
    EXPECT_EQ(pass.programs[1]->subPrograms.at(0)->source, "second");
    EXPECT_EQ(pass.programs[2]->subPrograms.at(0)->source, "frag");
    EXPECT_EQ(pass.programs[0], nullptr);

    const ParseResult bad = Parse(InPass("Program \"xp\" { SubProgram { \"x\" } }"));
    ASSERT_NE(bad.shader, nullptr);
    EXPECT_EQ(bad.Messages(), (std::vector<std::string>{"1: Shader program had errors"}));
    for (const auto& slot : bad.Pass(0, 0).programs)
        EXPECT_EQ(slot, nullptr);

    // A program outside a pass is dropped when the next pass begins.
    const ParseResult outside = Parse("Shader \"T\" { SubShader { Program \"vp\" { SubProgram { \"x\" } } Pass { } } }");
    ASSERT_NE(outside.shader, nullptr);
    EXPECT_EQ(outside.Pass(0, 0).programs[1], nullptr);
}

TEST(ShaderGrammarTest, SubProgramItemsRecordParameters)
{
    const ParseResult r = Parse(InPass(R"(Program "vp" { SubProgram "gles " {
        Keywords { "DIRECTIONAL" "SG_CustomKeyword" }
        Bind "vertex" vertex
        Bind "tangent" color
        Float 3 [_Cutoff]
        Vector 4 [_Color]
        Vector 5 [_Two] 2
        Matrix 0 [_Object2World]
        Matrix 8 [_Rows] 3
        ConstBuffer "Globals" 64
        Vector 0 [_InBuffer]
        Matrix 1 [_InBufferMatrix]
        BindCB "Globals" 1
        SetBuffer 2 [_Data]
        SetTexture 2 [_Cube] CUBE
        SetTexture [_Next] 2D
        SetTexture 3 [_Sampled] 3D 7
        "source text"
    } })"));
    ASSERT_NE(r.shader, nullptr) << testing::PrintToString(r.Messages());
    const ParserSubProgram& sub = *r.Pass(0, 0).programs[1]->subPrograms.at(0);
    EXPECT_EQ(sub.source, "source text");
    EXPECT_TRUE(sub.keywords.IsEnabled(ShaderKeywords::Create("DIRECTIONAL")));
    EXPECT_TRUE(sub.keywords.IsEnabled(ShaderKeywords::Create("SG_CustomKeyword")));
    EXPECT_FALSE(sub.keywords.IsEnabled(ShaderKeywords::Create("POINT")));
    EXPECT_EQ(sub.bindings.channels[1], 0);
    EXPECT_EQ(sub.bindings.channels[2], 5); // no validation inside programs
    ASSERT_EQ(sub.vectorParams.size(), 3u);
    EXPECT_EQ(sub.vectorParams[0].name, "_Cutoff");
    EXPECT_EQ(sub.vectorParams[0].dimension, 1);
    EXPECT_EQ(sub.vectorParams[1].dimension, 4);
    EXPECT_EQ(sub.vectorParams[2].dimension, 2);
    ASSERT_EQ(sub.matrixParams.size(), 2u);
    EXPECT_EQ(sub.matrixParams[1].rowCount, 3);
    ASSERT_EQ(sub.constantBuffers.size(), 1u);
    EXPECT_EQ(sub.constantBuffers[0].size, 64);
    EXPECT_EQ(sub.constantBuffers[0].vectorParams.at(0).name, "_InBuffer");
    EXPECT_EQ(sub.constantBuffers[0].matrixParams.at(0).name, "_InBufferMatrix");
    EXPECT_EQ(sub.constantBufferBindings.at(0).slot, 1);
    EXPECT_EQ(sub.bufferBindings.at(0).name, "_Data");
    EXPECT_EQ(sub.bufferBindings.at(0).index, 2);
    ASSERT_EQ(sub.textureParams.size(), 3u);
    EXPECT_EQ((std::vector<int>{sub.textureParams[0].index, sub.textureParams[0].dimension, sub.textureParams[0].samplerIndex}),
        (std::vector<int>{2, 4, 2}));
    EXPECT_EQ((std::vector<int>{sub.textureParams[1].index, sub.textureParams[1].dimension, sub.textureParams[1].samplerIndex}),
        (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(sub.textureParams[2].samplerIndex, 7);
}

// After a SetTexture item the lexer stays in its texture state until a brace, where channel words
// are identifiers: a Bind item then fails, and parses again once a brace came between.
TEST(ShaderGrammarTest, BindAfterSetTextureInsideASubProgramNeedsABraceBetween)
{
    EXPECT_EQ(Parse(InPass("Program \"vp\" { SubProgram { SetTexture [_A] 2D Bind \"vertex\" vertex } }")).shader,
        nullptr);
    EXPECT_NE(Parse(InPass("Program \"vp\" { SubProgram { SetTexture [_A] 2D Keywords { } Bind \"vertex\" vertex } }"))
                  .shader,
        nullptr);
}

TEST(ShaderGrammarTest, ParameterIndicesAndCountsOutsideTheirRangeAreErrorsAtTheirLine)
{
    const struct
    {
        const char* item;
        const char* message;
    } kCases[] = {
        {"Vector -1 [_V]", "Negative register index (-1) for '_V'"},
        {"Float -3 [_F]", "Negative register index (-3) for '_F'"},
        {"Matrix -2 [_M]", "Negative register index (-2) for '_M'"},
        {"Vector 0 [_V] 5", "Invalid component count (5) for '_V': 1 to 4 allowed"},
        {"Vector 0 [_V] 0", "Invalid component count (0) for '_V': 1 to 4 allowed"},
        {"Matrix 0 [_M] 9", "Invalid row count (9) for '_M': 1 to 4 allowed"},
        {"SetTexture -1 [_T] 2D", "Negative texture unit (-1) for '_T'"},
        {"SetTexture 0 [_T] 2D -4", "Negative sampler index (-4) for '_T'"},
        // Beyond the 32-bit range the number saturates instead of converting without a bound.
        {"Vector 0 [_V] 99999999999999999999", "Invalid component count (2147483647) for '_V': 1 to 4 allowed"},
        {"Vector -99999999999999999999 [_V]", "Negative register index (-2147483648) for '_V'"},
    };
    for (const auto& c : kCases)
    {
        const ParseResult r = Parse(InPass(std::string("Program \"vp\" { SubProgram {\n") + c.item + "\n} }"));
        ASSERT_NE(r.shader, nullptr) << c.item;
        EXPECT_EQ(r.Messages(), (std::vector<std::string>{"2: " + std::string(c.message)})) << c.item;
        const ParserSubProgram& sub = *r.Pass(0, 0).programs[1]->subPrograms.at(0);
        EXPECT_TRUE(sub.vectorParams.empty() && sub.matrixParams.empty() && sub.textureParams.empty()) << c.item;
    }
}

TEST(ShaderGrammarTest, BindChannelsValidatesEachBinding)
{
    const ParseResult r = Parse(InPass(R"(BindChannels {
        Bind "Vertex", vertex
        Bind "normal", normal
        Bind "normal", texcoord0
        Bind "color", attr7
        Bind "bogus", attr2
        Bind "bogus", normal
        Bind "texcoord1", texcoord7
    })"));
    ASSERT_NE(r.shader, nullptr);
    // An unknown source name is refused even for a generic target, which accepts every source.
    EXPECT_EQ(r.Messages(), (std::vector<std::string>{"4: Invalid channel binding (1 to 5)",
                                "6: Invalid channel binding (-1 to 15)", "7: Invalid channel binding (-1 to 3)"}));
    const ParserBindings& b = r.Pass(0, 0).state.bindings;
    EXPECT_EQ(b.channels[1], 0);
    EXPECT_EQ(b.channels[3], 1);
    EXPECT_EQ(b.channels[5], -1);
    EXPECT_EQ(b.channels[20], 2);
    EXPECT_EQ(b.channels[15], -1);
    EXPECT_EQ(b.channels[12], 4);
    EXPECT_EQ(b.targetMask, (1u << 1) | (1u << 3) | (1u << 20) | (1u << 12));
    EXPECT_EQ(b.sourceMask, (1u << 0) | (1u << 1) | (1u << 2) | (1u << 4));

    // Inside a program an unknown source is refused too.
    const ParseResult program = Parse(InPass("Program \"vp\" { SubProgram { Bind \"bogus\" attr0 } }"));
    ASSERT_NE(program.shader, nullptr);
    EXPECT_EQ(program.Messages(), (std::vector<std::string>{"1: Invalid channel binding (-1 to 13)"}));
    EXPECT_EQ(program.Pass(0, 0).programs[1]->subPrograms.at(0)->bindings.sourceMask, 0u);
}

TEST(ShaderGrammarTest, NestingDeeperThanTheParserStackIsMemoryExhausted)
{
    std::string text = "Shader \"Deep\" {";
    for (int i = 0; i < 2100; ++i)
        text += " Category {";
    const ParseResult r = Parse(text);
    EXPECT_EQ(r.shader, nullptr);
    ASSERT_EQ(r.errors.GetErrors().size(), 1u);
    EXPECT_EQ(r.errors.GetErrors()[0].message, "Parse error: memory exhausted");

    // Within the bound, nesting parses.
    std::string nested = "Shader \"Nested\" {";
    for (int i = 0; i < 100; ++i)
        nested += " Category { Cull Off";
    nested += " SubShader { Pass { } }";
    for (int i = 0; i < 100; ++i)
        nested += " }";
    const ParseResult ok = Parse(nested + " }");
    ASSERT_NE(ok.shader, nullptr);
    EXPECT_EQ(ok.Pass(0, 0).state.cull, 0);
}

TEST(ShaderGrammarTest, GrabAndUsePasses)
{
    const ParseResult r = Parse(R"(Shader "T" { SubShader {
        GrabPass { Name "grab" "_First" "_Grabbed" Tags { "LightMode" = "Always" } }
        UsePass "Diffuse/BASE"
        GrabPass { }
    } })");
    ASSERT_NE(r.shader, nullptr);
    const auto& passes = r.SubShader(0).passes;
    ASSERT_EQ(passes.size(), 3u);
    ASSERT_EQ(passes[0]->kind, kParserPassGrab);
    const auto& grab = static_cast<const ParserGrabPass&>(*passes[0]);
    EXPECT_EQ(grab.name, "GRAB");
    EXPECT_EQ(grab.textureName, "_Grabbed");
    EXPECT_EQ(grab.tags.at(Tag("LightMode")), Tag("Always"));
    ASSERT_EQ(passes[1]->kind, kParserPassUse);
    EXPECT_EQ(static_cast<const ParserUsePass&>(*passes[1]).passName, "Diffuse/BASE");
    EXPECT_EQ(static_cast<const ParserGrabPass&>(*passes[2]).textureName, "");
}
} // namespace
} // namespace Tarne::Quenbrill

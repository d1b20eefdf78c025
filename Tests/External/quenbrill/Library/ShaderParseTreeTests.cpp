/*
 * Covers what parsing leaves behind and the helpers that build it: the tag table, pass and
 * subshader state, the error set, channel bindings and keyword sets. Some tests parse a whole text
 * and read the tree by subshader and pass index, the others call a helper on a local object. The
 * tag table, the keyword registry and the parse context are shared by the whole process, so a test
 * that expects fixed ids first brings its table to a known fill.
 */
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

TEST(ShaderParseTreeTest, TagTableKeepsTheFirstSpellingAndStartsAgainAfterShutdown)
{
    // Tags from earlier tests could still be here: a stored "Queue" would win over the spelling
    // "QUEUE", and a stored RenderType would not get id + 1.
    ClearShaderTags();
    const int id = GetShaderTagID("QUEUE");
    EXPECT_EQ(GetShaderTagID("Queue"), id);
    EXPECT_STREQ(GetShaderTagName(id), "QUEUE");
    EXPECT_EQ(GetShaderTagID("RenderType"), id + 1);
    EXPECT_STREQ(GetShaderTagName(id + 100), "<unknown tag>");
    EXPECT_STREQ(GetShaderTagName(-1), "<unknown tag>");
    // After this the numbering restarts at 0, so ids taken before a clean-up must not be used
    // later.
    CleanupQuenbrill();
    EXPECT_EQ(GetShaderTagID("Queue"), 0);
    EXPECT_STREQ(GetShaderTagName(0), "Queue");
}

TEST(ShaderParseTreeTest, APassWithoutCommandsCarriesTheOutermostState)
{
    const ParseResult r = Parse("Shader \"T\" { SubShader { Pass { } } }");
    ASSERT_NE(r.shader, nullptr);
    const ParserState& s = r.Pass(0, 0).state;
    EXPECT_EQ(s.name, "");
    EXPECT_EQ(s.zTest, 4);
    EXPECT_EQ(s.alphaTest, 0);
    EXPECT_EQ(s.cull, 2);
    EXPECT_TRUE(s.zWrite);
    EXPECT_FALSE(s.lighting || s.alphaToMask || s.separateSpecular);
    EXPECT_EQ((std::vector<int>{s.srcBlend, s.dstBlend, s.srcBlendAlpha, s.dstBlendAlpha}), (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(s.colorMask, 15);
    for (const VectorVal* v : {&s.color, &s.diffuse, &s.ambient, &s.specular, &s.emission})
    {
        // Name -1 means that no property is referenced and the literal components apply, here with
        // alpha 1.
        EXPECT_EQ(v->name, -1);
        EXPECT_EQ(v->components[3].value, 1);
        EXPECT_EQ(v->components[0].value, 0);
    }
    // Mode -1 is what "Mode global" reads as; the fog values below refer to properties by index
    // instead of holding numbers.
    EXPECT_EQ(s.fogMode, -1);
    EXPECT_EQ(s.fogStart.name, FastPropertyName("tarne_FogStart").index);
    EXPECT_EQ(s.fogEnd.name, FastPropertyName("tarne_FogEnd").index);
    EXPECT_EQ(s.fogDensity.name, FastPropertyName("tarne_FogDensity").index);
    EXPECT_EQ(s.fogColor.name, FastPropertyName("tarne_FogColor").index);
    EXPECT_EQ(s.fogColor.components[3].value, 0);
    EXPECT_EQ(s.bindings.targetMask, 0u);
    // Unbound is -1, because 0 is a valid source: a later test binds 0 to target 1.
    EXPECT_EQ(s.bindings.channels[1], -1);
    EXPECT_TRUE(s.tags.empty());
    EXPECT_EQ(s.lod, 0);
    EXPECT_EQ(r.SubShader(0).lod, 0);
    for (const auto& slot : r.Pass(0, 0).programs)
        EXPECT_EQ(slot, nullptr);
    // The state stack must be empty again once the parse is over, or the shared context would
    // carry this shader's state on.
    EXPECT_TRUE(GetParseContext().states.empty());
}

TEST(ShaderParseTreeTest, CategoryStateReachesOnlyWhatItEncloses)
{
    const ParseResult r = Parse(R"(Shader "T" {
        Category {
            Cull Off LOD 300 Tags { "Queue" = "Transparent" }
            SubShader { Pass { } }
            SubShader { LOD 100 Pass { Cull Front } }
        }
        SubShader { Pass { } }
    })");
    ASSERT_NE(r.shader, nullptr) << testing::PrintToString(r.Messages());
    ASSERT_EQ(r.shader->subShaders.size(), 3u);
    EXPECT_EQ(r.Pass(0, 0).state.cull, 0);
    EXPECT_EQ(r.SubShader(0).lod, 300);
    EXPECT_EQ(r.SubShader(0).tags.at(GetShaderTagID("Queue")), GetShaderTagID("Transparent"));
    // An inner command wins over the Category: Front gives 1 in place of Off's 0, and LOD 100
    // replaces 300.
    EXPECT_EQ(r.Pass(1, 0).state.cull, 1);
    EXPECT_EQ(r.SubShader(1).lod, 100);
    EXPECT_EQ(r.Pass(2, 0).state.cull, 2);
    EXPECT_EQ(r.SubShader(2).lod, 0);
    EXPECT_TRUE(r.SubShader(2).tags.empty());
}

TEST(ShaderParseTreeTest, ErrorSetOrdersByLineThenMessageAndStoresEachOnce)
{
    ShaderErrors errors;
    AddShaderError(errors, "b", 3, false, false);
    AddShaderError(errors, "same", 2, true, false);
    AddShaderError(errors, "same", 2, true, false);
    AddShaderError(errors, "same", 1, true, false);
    AddShaderError(errors, "ab", 3, false, false);
    // The last argument makes an entry outlive ClearShaderErrors: five entries are stored, and
    // only this one is left after the clear.
    AddShaderError(errors, "a", 3, false, true);
    std::vector<std::string> order;
    for (const ShaderError& e : errors.GetErrors())
        order.push_back(std::to_string(e.line) + e.message);
    EXPECT_EQ(order, (std::vector<std::string>{"1same", "2same", "3a", "3ab", "3b"}));
    EXPECT_TRUE(HasShaderErrors(errors));
    ClearShaderErrors(errors);
    ASSERT_EQ(errors.GetErrors().size(), 1u);
    EXPECT_EQ(errors.GetErrors()[0].message, "a");

    ShaderErrors warnings;
    AddShaderError(warnings, "w", 1, true, false);
    EXPECT_FALSE(HasShaderErrors(warnings));
}

TEST(ShaderParseTreeTest, BindChannelAcceptsWireablePairsAndRefusesTheRest)
{
    const struct
    {
        int source;
        int target;
        // Without validation the pair itself is not judged, so 5 to 2 is stored, but indices out
        // of range are still refused, as with source 6 and target 29.
        bool validate;
        bool stored;
    } kCases[] = {
        {1, 3, true, true},   // NORMAL to normal
        {1, 5, true, false},  // NORMAL to texcoord0
        {2, 20, true, true},  // COLOR to a generic attribute
        {5, 2, false, true},  // TANGENT to colour, unvalidated inside a program
        {5, 2, true, false},
        {3, 12, true, true},
        {0, 4, true, false},
        {-1, 20, true, false}, // an unknown name would be a negative shift
        {-1, 20, false, false},
        {6, 13, false, false},
        {0, 29, false, false},
    };
    for (const auto& c : kCases)
    {
        ParserBindings bindings;
        ShaderErrors errors;
        EXPECT_EQ(BindChannel(bindings, c.source, c.target, c.validate, &errors, 9), c.stored)
            << c.source << " to " << c.target;
        if (c.stored)
        {
            EXPECT_EQ(bindings.channels[c.target], c.source);
            // Both masks hold one bit per index: the pair 2 to 20 sets source bit 2 and target bit
            // 20.
            EXPECT_EQ(bindings.targetMask, 1u << c.target);
            EXPECT_EQ(bindings.sourceMask, 1u << c.source);
            EXPECT_TRUE(errors.GetErrors().empty());
        }
        else
        {
            EXPECT_EQ(bindings.targetMask | bindings.sourceMask, 0u);
            ASSERT_EQ(errors.GetErrors().size(), 1u);
            EXPECT_EQ(errors.GetErrors()[0].message,
                "Invalid channel binding (" + std::to_string(c.source) + " to " + std::to_string(c.target) + ")");
            EXPECT_EQ(errors.GetErrors()[0].line, 9);
        }
    }
}

TEST(ShaderParseTreeTest, MergedBindingsOverwriteBoundTargets)
{
    ParserBindings destination, source;
    BindChannel(destination, 0, 1, true, nullptr, 0);
    BindChannel(destination, 3, 5, true, nullptr, 0);
    BindChannel(source, 4, 5, true, nullptr, 0);
    MergeBindings(destination, source);
    EXPECT_EQ(destination.channels[1], 0);
    EXPECT_EQ(destination.channels[5], 4);
    // Target 5 now reads source 4, yet bit 3 stays: merging joins the source masks and removes
    // nothing, so the result is 1 + 8 + 16 = 25.
    EXPECT_EQ(destination.sourceMask, (1u << 0) | (1u << 3) | (1u << 4));
}

TEST(ShaderParseTreeTest, KeywordSetsTakeRegistryIds)
{
    ShaderKeywords::Create("POINT");
    // Fills the registry to exactly 40 names, ids 0 to 39, so the next new keyword gets id 40.
    // This needs at most 40 names registered on entry.
    for (int i = ShaderKeywords::Count(); i < 40; ++i)
        ShaderKeywords::Create("PT_Filler" + std::to_string(i));
    ParserSubProgram program;
    SetKeywords(program, {"POINT", "PT_Fortieth"});
    EXPECT_EQ(ShaderKeywords::Create("PT_Fortieth"), 40);
    EXPECT_EQ(program.keywords.low, 1u << 3);
    // Ids from 32 up go to the high word: 40 - 32 = 8. POINT has id 3 and sits in the low one.
    EXPECT_EQ(program.keywords.high, 1u << 8);
}

// Token texts come from a fixed area whose overflow blocks serve any size: a program string far
// longer than the area is one text.
TEST(ShaderParseTreeTest, ProgramStringLongerThanTheTokenAreaIsKeptWhole)
{
    std::string source = "!!GLES\n";
    while (source.size() < 100 * 1024)
        source += "// a line of a long program text, longer than the area the texts come from\n";
    // The program text may hold line breaks but no double quote, since strings have no escapes and
    // the first quote would end it.
    const ParseResult r = Parse("Shader \"Long\" { SubShader { Pass { Program \"vp\" { SubProgram \"gles \" { \"" +
        source + "\" } } } } }");
    ASSERT_NE(r.shader, nullptr) << testing::PrintToString(r.Messages());
    EXPECT_EQ(r.Pass(0, 0).programs[1]->subPrograms.at(0)->source, source);
    EXPECT_TRUE(r.errors.GetErrors().empty());
}
} // namespace
} // namespace Tarne::Quenbrill

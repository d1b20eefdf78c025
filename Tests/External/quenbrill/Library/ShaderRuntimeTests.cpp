/*
 * Checks what a loaded shader works out from its subshaders: render queue, the subshader for each
 * rendering path, level of detail, shadow passes, tags, and which passes survive pruning. Small
 * helpers build subshaders from lists of light modes, then PostLoad, Classify or the resolve calls
 * fill in the results to compare. PostLoad can be run again after a limit changes and then
 * recomputes the choice. Device caps, the global maximum LOD and the current shader name are
 * shared state, which the tests put back.
 */
#include "External/quenbrill/Library/IntShader.h"
#include "External/quenbrill/Library/ShaderParser.h"
#include "External/quenbrill/Library/ShaderPass.h"
#include "External/quenbrill/Library/ShaderTags.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace Tarne::Quenbrill
{
namespace
{
void SetTag(ShaderTagMap& tags, const char* name, const char* value)
{
    // Names and values go through the same ID table, which ignores case, so tags are compared as
    // integers.
    tags[GetShaderTagID(name)] = GetShaderTagID(value);
}

Pass* MakePass(const char* lightMode, PassKind kind = kPassNormal)
{
    Pass* pass = new Pass(kind);
    if (lightMode != nullptr)
        SetTag(pass->tags, "LIGHTMODE", lightMode);
    return pass;
}

// A null entry makes a pass without a light mode tag. The default lod of 0 stays within the limits
// used in these tests, so such a subshader is not rejected for its detail.
std::unique_ptr<SubShader> MakeSubShader(std::initializer_list<const char*> lightModes, int lod = 0)
{
    auto subShader = std::make_unique<SubShader>();
    for (const char* mode : lightModes)
        subShader->AppendPass(MakePass(mode));
    subShader->lod = lod;
    return subShader;
}

TEST(ShaderRuntimeTest, QueueTagValues)
{
    // The queue is a named base plus an optional offset: Overlay-100 is 4000 - 100 = 3900. Spaces
    // before the sign and text after the number are accepted. When the offset is bad the whole tag
    // is given up, so Transparent+x style errors yield the default 2000, not 3000. In the last row
    // the offset itself fits in 32 bits, but 3000 + 2147483647 does not.
    const struct
    {
        const char* text;
        int queue;
        bool undefined;
    } kCases[] = {
        {"Transparent", 3000, false},
        {"transparent+1", 3001, false},
        {"Overlay-100", 3900, false},
        {"AlphaTest", 2450, false},
        {"Geometry-1", 1999, false},
        {"Background +5 trailing", 1005, false},
        {"Geometry+x", 2000, true},
        {"Sky", 2000, true},
        // An offset that leaves 32 bits would wrap to a queue nobody wrote.
        {"Transparent+99999999999", 2000, true},
        {"Transparent+2147483647", 2000, true},
    };
    for (const auto& c : kCases)
    {
        IntShader shader;
        shader.subShaders.push_back(MakeSubShader({"ALWAYS"}));
        SetTag(shader.subShaders[0]->tags, "QUEUE", c.text);
        TestSupport::LogCapture log;
        shader.PostLoad();
        EXPECT_EQ(shader.queue, c.queue) << c.text;
        const bool reported = log.Text().find(std::string("Undefined Queue: '") + c.text + "'") != std::string::npos;
        EXPECT_EQ(reported, c.undefined) << c.text << "\n" << log.Text();
    }
}

TEST(ShaderRuntimeTest, PathSlotsPreferTheEarliestSubShader)
{
    // Slot 0 is the vertex lit path, slot 1 takes VERTEXLM, slot 2 FORWARDBASE and slot 3
    // PREPASSBASE; -1 means no subshader. ALWAYS fills slots 0 and 2. Where the first subshader
    // already fills slot 0, the second adds nothing, even for an empty slot: in the second row
    // FORWARDBASE leaves slot 2 at -1.
    const struct
    {
        std::initializer_list<const char*> first, second;
        int path[kPathCount];
        int active;
    } kCases[] = {
        {{"FORWARDBASE"}, {"VERTEX"}, {1, -1, 0, -1}, 0},
        {{"VERTEX"}, {"FORWARDBASE"}, {0, -1, -1, -1}, 0},
        {{"ALWAYS"}, {"PREPASSBASE"}, {0, -1, 0, -1}, 0},
        {{"VERTEXLM"}, {"VERTEX", "FORWARDADD"}, {1, 0, -1, -1}, 0},
    };
    for (const auto& c : kCases)
    {
        IntShader shader;
        shader.subShaders.push_back(MakeSubShader(c.first));
        shader.subShaders.push_back(MakeSubShader(c.second));
        shader.PostLoad();
        for (int p = 0; p < kPathCount; ++p)
            EXPECT_EQ(shader.pathSubShader[p], c.path[p]) << *c.first.begin() << " path " << p;
        EXPECT_EQ(shader.activeSubShader, c.active);
    }
}

TEST(ShaderRuntimeTest, LevelOfDetailChoosesAmongSubShaders)
{
    IntShader shader;
    shader.subShaders.push_back(MakeSubShader({"VERTEX"}, 300));
    shader.subShaders.push_back(MakeSubShader({"VERTEX"}, 100));
    // The limit of 200 rules out the subshader with lod 300 and admits the one with 100.
    shader.maximumLOD = 200;
    shader.PostLoad();
    EXPECT_EQ(shader.activeSubShader, 1);
    EXPECT_EQ(shader.pathSubShader[kPathVertexLit], 1);

    // Now both exceed the limit: the active index falls back to 0, but no path may use it.
    shader.maximumLOD = 50;
    shader.PostLoad();
    EXPECT_EQ(shader.activeSubShader, 0);
    for (const int slot : shader.pathSubShader)
        EXPECT_EQ(slot, -1);

    // -1 follows the global maximum.
    shader.maximumLOD = -1;
    const int saved = GetGlobalMaximumLOD();
    SetGlobalMaximumLOD(150);
    shader.PostLoad();
    EXPECT_EQ(shader.activeSubShader, 1);
    SetGlobalMaximumLOD(saved);
}

TEST(ShaderRuntimeTest, ClassifyFlagsAndShadowPasses)
{
    auto always = MakeSubShader({"ALWAYS", nullptr});
    always->Classify();
    // 5 is bits 0 and 2, the same two slots that ALWAYS fills in the path table.
    EXPECT_EQ(always->pathFlags, 5u);

    auto lit = MakeSubShader({"ForwardBase", "FORWARDADD", "ShadowCaster"});
    SetTag(lit->tags, "ForceNoShadowCasting", "True");
    lit->Classify();
    EXPECT_EQ(lit->pathFlags, 4u);
    EXPECT_TRUE(lit->hasForwardAdd);
    // The caster pass is still recorded; the ForceNoShadowCasting tag changes just castsShadows.
    EXPECT_EQ(lit->shadowCasterPass, lit->passes[2]);
    EXPECT_EQ(lit->shadowCollectorPass, nullptr);
    EXPECT_FALSE(lit->castsShadows);
}

// Grab passes run while render textures do; normal passes never run without a device.
class ShaderPruneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Saved = GetDeviceCaps();
        GetDeviceCaps().hasRenderToTexture = true;
        GetDeviceCaps().maxRenderTextureSize = 256;
    }
    // TearDown also runs after a failed ASSERT has left the test body, so the caps are restored in
    // that case too.
    void TearDown() override { GetDeviceCaps() = m_Saved; }
    DeviceCaps m_Saved;
};

TEST_F(ShaderPruneTest, UnsupportedPassesByLightMode)
{
    IntShader shader;
    // Supported: the RGBM pass goes, the shadow caster stays uncounted.
    auto kept = std::make_unique<SubShader>();
    kept->AppendPass(MakePass("ALWAYS", kPassGrab));
    kept->AppendPass(MakePass("VertexLMRGBM"));
    kept->AppendPass(MakePass("SHADOWCASTER"));
    kept->AppendPass(MakePass("VERTEX", kPassGrab));
    // Taken before the move below, which leaves kept null.
    Pass* const grab = kept->passes[0];
    shader.subShaders.push_back(std::move(kept));
    // Dropped: its forward pass cannot run.
    auto dropped = std::make_unique<SubShader>();
    dropped->AppendPass(MakePass("ALWAYS", kPassGrab));
    dropped->AppendPass(MakePass("FORWARDBASE"));
    shader.subShaders.push_back(std::move(dropped));
    shader.subShaders.push_back(MakeSubShader({}));
    shader.subShaders.back()->AppendPass(MakePass(nullptr, kPassGrab));

    ShaderDependencies dependencies;
    shader.ResolveDependenciesAndPrune(dependencies, false);
    ASSERT_EQ(shader.subShaders.size(), 2u);
    const SubShader& first = *shader.subShaders[0];
    ASSERT_EQ(first.passes.size(), 3u);
    EXPECT_EQ(first.passes[0], grab);
    // Three passes remain, but the count covers the two grab passes and leaves out the shadow
    // caster.
    EXPECT_EQ(first.passCount, 2);
    // A size of 1 shows that this is the third subshader: the dropped one had two passes.
    EXPECT_EQ(shader.subShaders[1]->passes.size(), 1u);
}

TEST(ShaderRuntimeTest, MissingFallbackAndDependencyAreReported)
{
    // The log messages take the shader's name from this global, so it must be set before the
    // resolve calls and cleared afterwards.
    SetCurrentShaderName("Custom/Thing");
    IntShader shader;
    shader.subShaders.push_back(MakeSubShader({"ALWAYS"}));
    shader.fallbackName = "Nowhere";
    shader.dependencies.emplace_back("BaseShader", "Gone/Away");
    ShaderDependencies dependencies;
    TestSupport::LogCapture log;
    shader.ResolveFallback(dependencies, false);
    shader.ResolveDependenciesAndPrune(dependencies, false);
    EXPECT_NE(log.Text().find("Shader 'Custom/Thing': fallback shader 'Nowhere' not found"), std::string::npos)
        << log.Text();
    EXPECT_NE(log.Text().find("Shader 'Custom/Thing': dependency 'BaseShader' shader 'Gone/Away' not found"),
        std::string::npos)
        << log.Text();
    SetCurrentShaderName("");
}

TEST(ShaderRuntimeTest, TagsAndNamedPasses)
{
    IntShader shader;
    shader.subShaders.push_back(MakeSubShader({"ALWAYS"}, 500));
    shader.subShaders.push_back(MakeSubShader({"ALWAYS"}));
    SetTag(shader.subShaders[1]->tags, "RenderType", "Opaque");
    SetTag(shader.subShaders[0]->tags, "IgnoreProjector", "TRUE");
    // With lod 500 the first subshader is over this limit, so the second becomes active.
    shader.maximumLOD = 100;
    shader.PostLoad();
    const int renderType = GetShaderTagID("RENDERTYPE");
    EXPECT_EQ(shader.GetTag(renderType, true), GetShaderTagID("Opaque"));
    // With true, GetTag looks at the active subshader alone and gives -1 for a tag that another
    // one holds; with false it finds that tag as well.
    EXPECT_EQ(shader.GetTag(GetShaderTagID("IgnoreProjector"), true), -1);
    EXPECT_EQ(shader.GetTag(GetShaderTagID("IgnoreProjector"), false), GetShaderTagID("true"));
    EXPECT_FALSE(shader.ignoreProjector);

    SubShader source;
    for (const char* name : {"BASE", "ADD", "BASE", "Base"})
    {
        source.AppendPass(MakePass("ALWAYS"));
        source.passes.back()->name = name;
    }
    SubShader target;
    // Pass names must match exactly, case included, so Base is not copied and BAS finds nothing.
    // Duplicates are both taken, in order.
    EXPECT_EQ(target.AppendPassesNamed(source, "BASE"), 2);
    EXPECT_EQ(target.passes[1], source.passes[2]);
    // The passes are shared, not cloned: one reference belongs to each subshader.
    EXPECT_EQ(source.passes[0]->GetRefCount(), 2);
    EXPECT_EQ(target.AppendPassesNamed(source, "BAS"), 0);
}
} // namespace
} // namespace Tarne::Quenbrill

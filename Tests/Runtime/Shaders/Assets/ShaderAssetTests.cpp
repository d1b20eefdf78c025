/*
 * Follows a shader asset through parsing, the shared default, subshader choice, reload,
 * destruction, references to other shaders and transfer to bytes. MakeShader parses its text at
 * once, while MakeLoadedShader leaves it waiting until a look-up or AwakeFromLoad needs it; the
 * cycle tests are built on that difference. RecordingShaderUser takes the place of a material and
 * counts what the shader tells it, and LogCapture holds the messages of failed parses and
 * look-ups. The maximum LOD is static, so the test that lowers it also raises it again.
 */
#include "External/quenbrill/Library/ShaderParser.h"
#include "External/quenbrill/Library/ShaderPass.h"
#include "External/quenbrill/Library/ShaderTags.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Tests/Runtime/Shaders/Assets/ShaderAssetFixture.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ManagerTransfers.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Tarne
{
namespace
{
using TestSupport::LogCapture;
using TestSupport::RecordingShaderUser;

class ShaderAssetTest : public TestSupport::ShaderAssetFixture
{
};

// Several tests rely on its details: the Transparent queue reads as 3000, there is one pass, and
// the name Test/Plain is what another shader falls back to.
const char* const kPlainShader = "Shader \"Test/Plain\" { SubShader { Tags { \"Queue\" = \"Transparent\" } Pass { } } }";

TEST_F(ShaderAssetTest, DefaultShaderIsOneMagentaPassSharedByEveryUnparsedShader)
{
    // Pins the length of the built-in text, so an edit that changes its length shows up here.
    EXPECT_EQ(150u, std::strlen(Shader::kDefaultShaderText));
    Shader* fallback = Shader::GetDefault();
    ASSERT_NE(nullptr, fallback);
    EXPECT_EQ(fallback, Shader::GetDefault());
    EXPECT_EQ(13u, fallback->GetHideFlags());
    EXPECT_STREQ("", fallback->GetName()) << "the default object is never parsed";
    // The asset object counts as unsupported although it holds a working runtime shader, so
    // IsSupported tells whether the asset's own text was parsed, not whether it can draw.
    EXPECT_FALSE(fallback->IsSupported());

    const Quenbrill::IntShader* runtime = fallback->GetQuenbrillShader();
    ASSERT_EQ(1u, runtime->subShaders.size());
    ASSERT_EQ(1, runtime->subShaders[0]->passCount);
    const Quenbrill::Pass& pass = *runtime->subShaders[0]->passes[0];
    ASSERT_EQ(1, pass.textureStageCount);
    // The colour comes from the constant of the only texture stage: red 1, green 0, blue 1, alpha
    // 1.
    const VectorVal& constant = pass.textureStages[0].constantColor;
    EXPECT_EQ((std::vector<float>{1, 0, 1, 1}), (std::vector<float>{constant.components[0].value,
        constant.components[1].value, constant.components[2].value, constant.components[3].value}));

    // It is given no text at all, and the pointer comparison shows that the default runtime shader
    // is shared and not built again for each asset.
    Shader* fresh = CreateObject<Shader>();
    m_Objects.push_back(fresh);
    EXPECT_EQ(runtime, fresh->GetQuenbrillShader()) << "a new shader starts on the shared default";
}

TEST_F(ShaderAssetTest, TextThatDoesNotParseDrawsWithTheDefaultShader)
{
    // The capture must exist before MakeShader, which parses and logs at once.
    LogCapture log;
    // One unknown cull mode fails the whole text, but the declared name is still known to the
    // message.
    Shader* shader = MakeShader("Shader \"Test/Broken\" { SubShader { Pass { Cull Sideways } } }");
    EXPECT_FALSE(shader->IsSupported());
    EXPECT_EQ(Shader::GetDefault()->GetQuenbrillShader(), shader->GetQuenbrillShader());
    EXPECT_NE(std::string::npos, log.Text().find("Unsupported: Test/Broken\n")) << log.Text();
}

TEST_F(ShaderAssetTest, ParsedTextGivesItsNameQueueAndAnOwnRuntimeShader)
{
    // Made by hand because MakeShader drops the result of SetScript, which is checked here.
    Shader* shader = CreateObject<Shader>();
    m_Objects.push_back(shader);
    EXPECT_TRUE(shader->SetScript(kPlainShader));
    EXPECT_TRUE(shader->IsSupported());
    EXPECT_STREQ("Test/Plain", shader->GetName());
    EXPECT_EQ("Test/Plain", shader->GetDeclaredName());
    EXPECT_EQ(3000, shader->GetRenderQueue());
    EXPECT_EQ(1, shader->GetPassCount());
    // The name stays current after the parse ends, so a nested parse has to put back the name of
    // the outer one.
    EXPECT_EQ("Test/Plain", Quenbrill::CurrentShaderName());
}

TEST_F(ShaderAssetTest, ShadowPassesComeFromTheLightModeTagsAndForceNoShadowCastingWins)
{
    // The first subshader has neither shadow pass, so both must be found in the second. The other
    // spelling of "LIGHTMODE" and "shadowcollector" shows that letter case does not matter for
    // this tag.
    Shader* shader = MakeShader(R"(Shader "Test/Shadows" {
        SubShader { Tags { "ForceNoShadowCasting" = "True" } Pass { } }
        SubShader { Pass { Tags { "LightMode" = "ShadowCaster" } } Pass { Tags { "LIGHTMODE" = "shadowcollector" } } }
    })");
    ASSERT_TRUE(shader->IsSupported());
    ASSERT_NE(nullptr, shader->GetShadowCasterPass());
    ASSERT_NE(nullptr, shader->GetShadowCollectorPass());
    EXPECT_NE(shader->GetShadowCasterPass(), shader->GetShadowCollectorPass());
    EXPECT_FALSE(shader->HasShadowCasterPass(0)) << "the first subshader casts no shadows";
    EXPECT_TRUE(shader->HasShadowCasterPass(1));
    EXPECT_TRUE(shader->HasShadowCasterPass(7)) << "no subshader there: the asset's own caster pass";

    // Subshader 0 exists here but has no LightMode tag, and there is no asset-wide caster pass to
    // answer with.
    Shader* plain = MakeShader(kPlainShader);
    EXPECT_FALSE(plain->HasShadowCasterPass(0));
    EXPECT_EQ(nullptr, plain->GetShadowCollectorPass());
}

TEST_F(ShaderAssetTest, SubShaderWithTagValueIsTheFirstMatchOrMinusOne)
{
    Shader* shader = MakeShader(R"(Shader "Test/Tagged" {
        SubShader { Tags { "RenderType" = "Opaque" } Pass { } }
        SubShader { Tags { "RenderType" = "Transparent" } Pass { } }
        SubShader { Tags { "RenderType" = "Transparent" } Pass { } }
    })");
    const int renderType = Quenbrill::GetShaderTagID("RenderType");
    // Subshaders 1 and 2 both carry the value, and the lower index is the answer.
    EXPECT_EQ(1, shader->GetSubShaderWithTagValue(renderType, Quenbrill::GetShaderTagID("Transparent")));
    EXPECT_EQ(-1, shader->GetSubShaderWithTagValue(renderType, Quenbrill::GetShaderTagID("Cutout")));
    // No subshader has this tag, and a missing tag must not be taken for one whose value is 0.
    EXPECT_EQ(-1, shader->GetSubShaderWithTagValue(Quenbrill::GetShaderTagID("NoSuchTag"), 0));
}

TEST_F(ShaderAssetTest, ReloadEmptiesUsersCachesAndParsesAgainButLeavesTheDefaultObject)
{
    Shader* fallback = Shader::GetDefault();
    const Quenbrill::IntShader* defaultRuntime = fallback->GetQuenbrillShader();
    Shader* shader = MakeShader(kPlainShader);
    RecordingShaderUser first, second;
    shader->AddMaterialUser(first.link);
    shader->AddMaterialUser(second.link);
    // The first link is already listed, so the count stays at 2 and the material is later told
    // once, not twice.
    shader->AddMaterialUser(first.link);
    EXPECT_EQ(2u, shader->GetUsers().size()) << "adding a listed material moves it";

    Shader::UnloadAllShaders();
    // Between unloading and parsing the pointer is null, not the default shader, so the runtime
    // shader must not be used in that gap.
    EXPECT_EQ(nullptr, shader->GetQuenbrillShader());
    EXPECT_TRUE(shader->NeedsParse());
    // New and broken shaders point at this runtime shader, so unloading must leave it alive at the
    // same address.
    EXPECT_EQ(defaultRuntime, fallback->GetQuenbrillShader());

    Shader::ParseAllShaders();
    EXPECT_TRUE(shader->IsSupported());
    EXPECT_FALSE(shader->NeedsParse());
    EXPECT_EQ(3000, shader->GetRenderQueue());
    // Unloading and parsing together empty each cache once. ReloadAllShaders below does the whole
    // round again, which brings the count to 2.
    EXPECT_EQ(1, first.cacheClears);
    EXPECT_EQ(1, second.cacheClears);
    EXPECT_EQ(defaultRuntime, fallback->GetQuenbrillShader());
    EXPECT_STREQ("", fallback->GetName());

    Shader::ReloadAllShaders();
    EXPECT_TRUE(shader->IsSupported());
    EXPECT_EQ(2, first.cacheClears);
}

TEST_F(ShaderAssetTest, DestroyedShaderLeavesItsMaterialsUnlinked)
{
    RecordingShaderUser user;
    Shader* shader = MakeShader(kPlainShader);
    shader->AddMaterialUser(user.link);
    ASSERT_TRUE(user.link.IsInList());
    // MakeShader put the shader last in m_Objects; it is taken out so that TearDown does not
    // destroy it a second time.
    m_Objects.pop_back();
    Object::DestroyAndUnregister(shader);
    // The link belongs to the user, which outlives the shader, so destruction must unlink it or it
    // would stay tied to a list that is gone.
    EXPECT_FALSE(user.link.IsInList());
}

TEST_F(ShaderAssetTest, MaximumLODReselectsSubShadersAndTellsUsersTheNewQueue)
{
    Shader* shader = MakeShader(R"(Shader "Test/LOD" {
        SubShader { LOD 300 Tags { "Queue" = "Transparent" } Pass { } }
        SubShader { LOD 100 Tags { "Queue" = "Geometry+5" } Pass { } }
    })");
    RecordingShaderUser user;
    shader->AddMaterialUser(user.link);
    EXPECT_EQ(0, shader->GetActiveSubShaderIndex());

    // LOD 300 is above 200, so the first subshader drops out and the one with LOD 100 is chosen.
    // Its queue is Geometry, 2000, plus 5, and the user hears of 2005 once.
    Shader::SetGlobalMaximumLOD(200);
    EXPECT_EQ(1, shader->GetActiveSubShaderIndex());
    EXPECT_EQ(2005, shader->GetRenderQueue());
    EXPECT_EQ(std::vector<int>{2005}, user.queues);
    Shader::SetGlobalMaximumLOD(200);
    EXPECT_EQ(1u, user.queues.size()) << "the same level changes nothing";
    // The level reads 200 here, so the largest 32-bit int is set. That lets the LOD 300 subshader
    // back in and ends the test without the low limit.
    Shader::SetGlobalMaximumLOD(Shader::GetGlobalMaximumLOD() == 200 ? 2147483647 : 200);
    EXPECT_EQ(0, shader->GetActiveSubShaderIndex());
}

// A shader met again while it is being parsed answers as not found: the cycle ends with the
// look-ups' messages and nobody reaches the runtime shader the new parse destroyed.
TEST_F(ShaderAssetTest, FallbackCycleEndsWithNotFoundMessages)
{
    const std::string textA = "Shader \"Test/A\" { SubShader { Pass { } } Fallback \"Test/B\" }";
    const std::string textB = "Shader \"Test/B\" { SubShader { Pass { } } Fallback \"Test/A\" }";
    // Test/B is not registered yet, so this first parse misses its fallback and A is left with its
    // own subshader only.
    Shader* a = MakeShader(textA);
    Shader* b = MakeLoadedShader("Test/B", textB);
    ASSERT_TRUE(a->IsSupported());

    // Capturing starts only now, which keeps the message of A's first parse out of the text
    // searched below.
    LogCapture log;
    // Parsing A looks up B, which is still waiting and is parsed inside A's parse. B asks for A,
    // gets not found and ends with 1 subshader; A then adds it to its own and has 2.
    a->SetScript(textA);
    EXPECT_NE(std::string::npos, log.Text().find("Shader 'Test/B': fallback shader 'Test/A' not found\n")) << log.Text();
    ASSERT_TRUE(a->IsSupported());
    ASSERT_TRUE(b->IsSupported());
    EXPECT_EQ(2u, a->GetQuenbrillShader()->subShaders.size()) << "A took B's subshader";
    EXPECT_EQ(1u, b->GetQuenbrillShader()->subShaders.size());
    // B was parsed in the middle of A's parse, and its name must not end up as A's.
    EXPECT_EQ("Test/A", a->GetDeclaredName());
}

TEST_F(ShaderAssetTest, UsePassOfAShaderThatNamesItselfThroughAnotherEndsAsNotFound)
{
    const std::string textA = "Shader \"Test/A\" { SubShader { UsePass \"Test/B/P\" } }";
    const std::string textB = "Shader \"Test/B\" { SubShader { Pass { Name \"P\" } } Fallback \"Test/A\" }";
    Shader* a = MakeLoadedShader("Test/A", textA);
    Shader* b = MakeLoadedShader("Test/B", textB);
    LogCapture log;
    // Both shaders are still waiting, so this call starts the chain: A needs pass P, which parses
    // B, whose fallback leads back to the unfinished A.
    a->AwakeFromLoad(0);
    EXPECT_NE(std::string::npos, log.Text().find("Shader 'Test/B': fallback shader 'Test/A' not found\n")) << log.Text();
    EXPECT_TRUE(a->IsSupported());
    EXPECT_TRUE(b->IsSupported());
    // The pointers are equal: a used pass is shared with the shader that declares it, not copied.
    EXPECT_EQ(b->GetQuenbrillShader()->subShaders[0]->passes[0], a->GetQuenbrillShader()->subShaders[0]->passes[0]);
}

TEST_F(ShaderAssetTest, DependencyCycleEndsWithNotFoundMessages)
{
    const std::string textA = "Shader \"Test/A\" { SubShader { Pass { } } Dependency \"Next\" = \"Test/B\" }";
    const std::string textB = "Shader \"Test/B\" { SubShader { Pass { } } Dependency \"Back\" = \"Test/A\" }";
    Shader* a = MakeLoadedShader("Test/A", textA);
    Shader* b = MakeLoadedShader("Test/B", textB);
    LogCapture log;
    // The same circle through Dependency entries. The entry that cannot be resolved is logged with
    // its name, 'Back', and B still counts as supported.
    a->AwakeFromLoad(0);
    EXPECT_NE(std::string::npos, log.Text().find("Shader 'Test/B': dependency 'Back' shader 'Test/A' not found\n"))
        << log.Text();
    EXPECT_TRUE(a->IsSupported());
    EXPECT_TRUE(b->IsSupported());
}

TEST_F(ShaderAssetTest, TransfersDependenciesAndBakedFlagAfterTheText)
{
    Shader* dependency = MakeShader(kPlainShader);
    Shader* shader = MakeShader("Shader \"Test/User\" { SubShader { Pass { } } Fallback \"Test/Plain\" }");
    ASSERT_EQ(1u, shader->GetDependencies().size()) << "the fallback was recorded";
    EXPECT_EQ(dependency->GetInstanceID(), shader->GetDependencies()[0].GetInstanceID());
    // Set only after the parse has recorded the fallback; a baked shader with an empty list would
    // not have found Test/Plain.
    shader->SetShaderIsBaked(true);

    const TypeTree tree = TestSupport::BuildTypeTree(*shader);
    EXPECT_EQ("Shader", tree.m_Type);
    // The order is part of the stored format, with the list and the flag after the script fields.
    EXPECT_EQ((std::vector<std::string>{"m_Name", "m_Script", "m_PathName", "m_Dependencies", "m_ShaderIsBaked"}),
        TestSupport::ChildNames(tree));

    const std::vector<uint8_t> bytes = TestSupport::WriteObjectBytes(*shader);
    Shader* copy = CreateObject<Shader>();
    m_Objects.push_back(copy);
    ASSERT_TRUE(TestSupport::ReadObjectBytes(*copy, bytes));
    EXPECT_EQ(shader->GetScript(), copy->GetScript());
    EXPECT_TRUE(copy->GetShaderIsBaked());
    ASSERT_EQ(1u, copy->GetDependencies().size());
    EXPECT_EQ(dependency->GetInstanceID(), copy->GetDependencies()[0].GetInstanceID());
    EXPECT_EQ(0u, bytes.size() % 4) << "the flag is followed by alignment";
}

TEST_F(ShaderAssetTest, SetPassAppliesThePassAndGivesItsChannels)
{
    // Only two sources are bound, so the map must hold exactly their two bits and none for texture
    // coordinates.
    Shader* shader = MakeShader(
        "Shader \"Test/Bound\" { SubShader { Pass { BindChannels { Bind \"Vertex\", vertex Bind \"Normal\", normal } } } }");
    ASSERT_TRUE(shader->IsSupported());
    // The sheet stays in a local because SetPass is given only a plain pointer to it.
    auto sheet = shader->CreatePropertySheetCopy();
    const ChannelAssigns* channels = shader->SetPass(0, 0, sheet.get());
    ASSERT_NE(nullptr, channels);
    EXPECT_EQ((1u << kShaderChannelVertex) | (1u << kShaderChannelNormal), channels->GetSourceMap());
}
} // namespace
} // namespace Tarne

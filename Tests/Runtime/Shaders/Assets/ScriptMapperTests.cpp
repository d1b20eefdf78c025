/*
 * Checks how a shader name becomes a shader, both through the name table's FindShader and through
 * the look-up a parse makes for fallbacks and used passes. The shaders are registered in the
 * fixture's m_Mapper, which is also the manager context's table, so a parse started by SetScript
 * sees the same names as a direct look-up. For a baked shader the search goes through its
 * dependency list instead of the table. The last test fills a separate table from hand-made bytes.
 */
#include "External/quenbrill/Library/ShaderParser.h"
#include "Tests/Runtime/Shaders/Assets/ShaderAssetFixture.h"
#include "Tests/Support/ManagerTransfers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Tarne
{
namespace
{
class ScriptMapperTest : public TestSupport::ShaderAssetFixture
{
protected:
    // The flags are set after MakeShader has registered the shader, so a test that passes them
    // relies on look-ups seeing the flags as they are at that later time.
    Shader* Named(const std::string& name, uint32_t hideFlags = 0)
    {
        Shader* shader = MakeShader("Shader \"" + name + "\" { SubShader { Pass { } } }");
        shader->SetHideFlags(hideFlags);
        return shader;
    }
};

// Equal names are walked by ascending instance id: the last shader taken wins, and a built-in
// hidden one is taken only while nothing else was.
TEST_F(ScriptMapperTest, EqualNamesPreferTheHigherIdUnlessItIsHiddenBuiltin)
{
    struct Case
    {
        uint32_t lowerFlags, higherFlags;
        bool higherWins;
    };
    // With {13, 13} the lower shader is taken because nothing was yet, then the higher is refused
    // because something was, so the lower wins. With {13, 0} the higher one has no such flags and
    // replaces it.
    for (const Case& c : {Case{13, 0, true}, Case{0, 13, false}, Case{13, 13, false}, Case{1, 0, true}})
    {
        Shader* lower = MakeShader("Shader \"Diffuse\" { SubShader { Pass { } } }");
        Shader* higher = MakeShader("Shader \"Diffuse\" { SubShader { Pass { } } }");
        // Ids are not assumed to rise with creation order, so the pair is sorted before each gets
        // its flags.
        if (higher->GetInstanceID() < lower->GetInstanceID())
            std::swap(lower, higher);
        lower->SetHideFlags(c.lowerFlags);
        higher->SetHideFlags(c.higherFlags);
        EXPECT_EQ(c.higherWins ? higher : lower, m_Mapper->FindShader("Diffuse"))
            << "flags " << c.lowerFlags << " then " << c.higherFlags;
        // Both shaders live until TearDown. Without the new name the next case would find this
        // pair under "Diffuse" as well as its own.
        m_Mapper->AddShader(lower, "Retired");
        m_Mapper->AddShader(higher, "Retired");
    }
    Shader* hidden = Named("Hidden/Alone", 13);
    EXPECT_EQ(hidden, m_Mapper->FindShader("Hidden/Alone"));
}

TEST_F(ScriptMapperTest, OldNamesFindTheirCurrentShaderByExactBytes)
{
    Shader* transparent = Named("Transparent/Diffuse");
    Shader* vertexLit = Named("VertexLit");
    Shader* terrain = Named("Nature/Terrain/Diffuse");
    // The leading space in " VertexLit" belongs to the old name, while a trailing space or
    // lower-case letters make a different name that finds nothing.
    const struct
    {
        const char* name;
        Shader* expected;
    } cases[] = {
        {"Alpha/Diffuse", transparent},
        {" VertexLit", vertexLit},
        {"VertexLit ", nullptr},
        {"alpha/diffuse", nullptr},
        {"Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", terrain},
        {"Alpha/Glossy", nullptr},
        {"Unknown", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, m_Mapper->FindShader(c.name)) << "'" << c.name << "'";

    // This translates a name without looking at registered shaders. Null means the name is not an
    // old one, not that the shader is absent.
    EXPECT_STREQ("Legacy Shaders/Diffuse Fast", ScriptMapper::GetCurrentShaderName(" Diffuse (fast)"));
    EXPECT_EQ(nullptr, ScriptMapper::GetCurrentShaderName("Diffuse"));
    Shader* alias = Named("Alpha/Diffuse");
    EXPECT_EQ(alias, m_Mapper->FindShader("Alpha/Diffuse")) << "a registered name comes before its alias";
}

TEST_F(ScriptMapperTest, StaleEntriesAreSkipped)
{
    Shader* live = Named("Diffuse");
    Shader* gone = Named("Diffuse");
    // TearDown destroys everything left in m_Objects, so the shader must leave that list before it
    // is destroyed here.
    std::erase(m_Objects, static_cast<Object*>(gone));
    Object::DestroyAndUnregister(gone);
    EXPECT_EQ(live, m_Mapper->FindShader("Diffuse"));
}

TEST_F(ScriptMapperTest, BakedShadersResolveOnlyAmongTheirDependencies)
{
    Shader* listed = Named("Test/Listed");
    Named("Test/Unlisted");
    // MakeShader would parse at once, but the baked flag and the list must be in place before the
    // first SetScript.
    Shader* shader = CreateObject<Shader>();
    m_Objects.push_back(shader);
    shader->SetShaderIsBaked(true);
    shader->GetDependencies() = {PPtr<Shader>(listed)};

    // Test/Unlisted is registered, yet only the shader's own subshader counts: 1. With the listed
    // fallback its subshader is added: 2.
    shader->SetScript("Shader \"Test/Baked\" { SubShader { Pass { } } Fallback \"Test/Unlisted\" }");
    EXPECT_EQ(1u, shader->GetQuenbrillShader()->subShaders.size()) << "the table's shader is not consulted";
    shader->SetScript("Shader \"Test/Baked\" { SubShader { Pass { } } Fallback \"Test/Listed\" }");
    EXPECT_EQ(2u, shader->GetQuenbrillShader()->subShaders.size());
    EXPECT_EQ(1u, shader->GetDependencies().size()) << "a baked list is not changed";
}

TEST_F(ScriptMapperTest, BakedLookupMatchesOldNamesAndParsesWaitingShaders)
{
    Shader* waiting = MakeLoadedShader("Transparent/Diffuse",
        "Shader \"Transparent/Diffuse\" { SubShader { Tags { \"Queue\" = \"Transparent\" } Pass { } } }");
    ASSERT_TRUE(waiting->NeedsParse());
    Quenbrill::ShaderDependencies dependencies = {PPtr<Shader>(waiting)};
    // Sets the name as though an outer parse were running, since parsing the waiting shader sets
    // the current name to its own.
    Quenbrill::SetCurrentShaderName("Outer");
    const Quenbrill::IntShader* found = FindShaderForQuenbrill("Alpha/Diffuse", dependencies, true);
    EXPECT_EQ("Outer", Quenbrill::CurrentShaderName()) << "the nested parse's name is not left behind";
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(waiting->GetQuenbrillShader(), found);
    EXPECT_FALSE(waiting->NeedsParse());
    EXPECT_EQ(nullptr, FindShaderForQuenbrill("Transparent/VertexLit", dependencies, true));
}

TEST_F(ScriptMapperTest, UnbakedLookupsRecordEachShaderOnce)
{
    Shader* base = Named("Test/Base");
    // UsePass and Fallback both look up Test/Base, so two look-ups must leave one entry.
    Shader* shader = MakeShader(R"(Shader "Test/Twice" {
        SubShader { UsePass "Test/Base/" }
        Fallback "Test/Base"
    })");
    ASSERT_TRUE(shader->IsSupported());
    ASSERT_EQ(1u, shader->GetDependencies().size());
    EXPECT_EQ(base->GetInstanceID(), shader->GetDependencies()[0].GetInstanceID());

    shader->GetDependencies().push_back(PPtr<Shader>(shader));
    shader->SetScript(shader->GetScript());
    EXPECT_EQ(1u, shader->GetDependencies().size()) << "an unbaked parse starts its list anew";
}

TEST_F(ScriptMapperTest, ReadingKeepsTheFirstPairOfARepeatedShaderAndRebuildsTheIndex)
{
    Shader* first = Named("Test/First");
    Shader* second = Named("Test/Second");
    const int32_t firstID = static_cast<int32_t>(first->GetInstanceID());
    const int32_t secondID = static_cast<int32_t>(second->GetInstanceID());
    // A read outside a file takes the first word of a reference as the instance id.
    TestSupport::ByteBuilder stored;
    stored.Int(3);
    // After the count of 3, each pair is a two-word reference and a name. The second shader comes
    // twice, so "Diffuse" stays, "Ignored" is dropped and two pairs remain.
    stored.Int(secondID).Int(0).String("Diffuse");
    stored.Int(firstID).Int(0).String("Specular");
    stored.Int(secondID).Int(0).String("Ignored");

    ScriptMapper* mapper = CreateObject<ScriptMapper>();
    m_Objects.push_back(mapper);
    // The same shader is also in the bytes as "Specular", so this name survives only if reading
    // adds to the old contents instead of replacing them.
    mapper->AddShader(first, "Stale");
    ASSERT_TRUE(TestSupport::ReadObjectBytes(*mapper, stored.bytes));
    EXPECT_EQ(2u, mapper->GetShaders().size());
    EXPECT_EQ(second, mapper->FindShader("Diffuse"));
    EXPECT_EQ(first, mapper->FindShader("Specular"));
    EXPECT_EQ(nullptr, mapper->FindShader("Ignored"));
    EXPECT_EQ(nullptr, mapper->FindShader("Stale"));

    const TypeTree tree = TestSupport::BuildTypeTree(*mapper);
    const TypeTree& shaders = TestSupport::Child(tree, "m_Shaders");
    EXPECT_EQ("NameToObjectMap", shaders.m_Type);
    EXPECT_EQ("map", TestSupport::Child(shaders, "m_ObjectToName").m_Type);
}
} // namespace
} // namespace Tarne

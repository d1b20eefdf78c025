// The text mesh component: its own hidden mesh laid out by the generator, placed by alignment and
// scaled by character size and the font's pixel scale, handed to its MeshRenderer, and rebuilt
// for every text mesh by RefreshAllTextMeshes.
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Filters/Misc/TextMesh.h"
#include "Runtime/Filters/Misc/TextMeshGenerator.h"
#include "Runtime/Mesh/Mesh.h"
#include "Tests/Runtime/Filters/Misc/FontTestSupport.h"
#include "Tests/Support/GameObjectTeardown.h"

#include <gtest/gtest.h>

namespace Tarne::TextMeshTests
{
using namespace TestSupport;
using Component = ::Tarne::TextMesh;

namespace
{
class Fixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MakeStatic(f, u"abcd ", 10.0f, 10.0f, 20.0f, 0);
        f.font->SetPixelScale(2.0f);
        TextMeshGenerator::Flush();
    }
    void TearDown() override
    {
        for (GameObject* go : objects)
            DestroyGameObjectAndComponents(go);
    }
    Component& Make(const char* text, bool withRenderer)
    {
        GameObject* go = CreateObject<GameObject>();
        go->Reset();
        objects.push_back(go);
        if (withRenderer)
        {
            auto* renderer = CreateObject<MeshRenderer>();
            go->AddComponentInternal(renderer);
            renderer->Reset();
        }
        auto* mesh = CreateObject<Component>();
        go->AddComponentInternal(mesh);
        mesh->Reset();
        mesh->SetFont(f.font);
        mesh->SetText(text);
        return *mesh;
    }
    TestFont f;
    std::vector<GameObject*> objects;
};
} // namespace
using TextMesh = Fixture;

// The generator aligns the lines within the block about its origin; the component's shift puts
// the block back at the anchor: whatever the alignment, "abcd" over "a" spans [0, 40 s] in x,
// s = character size 0.25 × pixel scale 2.
TEST_F(TextMesh, AlignmentMovesLinesWithinTheBlockAndTheBlockStaysAtTheAnchor)
{
    const float s = 0.25f * 2.0f;
    for (int alignment : {0, 1, 2})
    {
        Component& text = Make("abcd\na", false);
        text.SetCharacterSize(0.25f);
        text.SetAlignment(alignment);
        text.SetOffsetZ(3.0f);
        text.ApplyToMesh();
        const AABB& box = text.GetMesh()->GetLocalAABB();
        EXPECT_NEAR(box.GetMin().x, 0.0f, 1e-4f) << alignment;
        EXPECT_NEAR(box.GetMax().x, 40.0f * s, 1e-4f) << alignment;
        EXPECT_NEAR(box.m_Center.z, 3.0f, 1e-4f) << "the z offset";
        EXPECT_GT(box.GetMax().y, box.GetMin().y);
    }
}

TEST_F(TextMesh, ItsOneHiddenMeshGoesToTheMeshRendererWhenThereIsOne)
{
    Component& drawn = Make("abc", true);
    drawn.ApplyToMesh();
    Mesh* mesh = drawn.GetMesh();
    ASSERT_NE(nullptr, mesh);
    EXPECT_EQ(mesh, drawn.GetMesh()) << "made once";
    EXPECT_EQ(13u, mesh->GetHideFlags());
    auto* renderer = static_cast<MeshRenderer*>(drawn.GetGameObject().QueryComponentByClassID(MeshRenderer::kClassID));
    EXPECT_EQ(mesh->GetInstanceID(), renderer->GetSharedMeshRef().GetInstanceID());

    Component& alone = Make("abc", false);
    alone.ApplyToMesh();
    EXPECT_GT(alone.GetMesh()->GetVertexCount(), 0u) << "rebuilt without a renderer to tell";
}

TEST_F(TextMesh, RefreshAllTextMeshesRebuildsEachFromItsText)
{
    Component& first = Make("a", false);
    Component& second = Make("ab", false);
    first.ApplyToMesh();
    second.ApplyToMesh();
    const float firstWidth = first.GetMesh()->GetLocalAABB().m_Extent.x;
    first.SetText("abcd");
    second.SetText("a");
    RefreshAllTextMeshes();
    EXPECT_NEAR(first.GetMesh()->GetLocalAABB().m_Extent.x, 4.0f * firstWidth, 1e-4f);
    EXPECT_NEAR(second.GetMesh()->GetLocalAABB().m_Extent.x, firstWidth, 1e-4f);
}
} // namespace Tarne::TextMeshTests

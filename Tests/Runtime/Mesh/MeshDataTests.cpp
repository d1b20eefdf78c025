/*
 * Checks what a Mesh works out from its data and whom it tells about changes: starting state,
 * highest bone index, reduced skin copies, bounds per bone and messages to its users. The skin
 * tests fill a quad first, because bone weights are set per vertex, and then query the derived
 * values. Messages are seen through MeshUserRecorder objects whose nodes are linked into the
 * mesh's user list.
 */
#include "Runtime/Mesh/Mesh.h"
#include "Tests/Runtime/Mesh/MeshTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tarne
{
namespace
{
using namespace TestSupport;

TEST(MeshData, ANewMeshHasOneEmptySubMeshAndNothingElse)
{
    ScopedMesh mesh = MakeMesh();
    EXPECT_EQ(mesh->GetSubMeshCount(), 1u);
    EXPECT_EQ(mesh->GetSubMesh(0).indexCount, 0u);
    EXPECT_EQ(mesh->GetAvailableChannels(), 0u);
    EXPECT_EQ(mesh->GetVertexCount(), 0u);
    EXPECT_TRUE(mesh->IsReadable());
    EXPECT_EQ(mesh->GetSubMeshBuffer16(0), nullptr);
    EXPECT_TRUE(mesh->AreVerticesDirty() && mesh->AreIndicesDirty());
    EXPECT_EQ(mesh->GetClassID(), 43);
}

TEST(MeshData, MaxBoneIndexCountsZeroWeightInfluencesAndFollowsNewWeights)
{
    ScopedMesh mesh = MakeMesh();
    EXPECT_EQ(mesh->GetMaxBoneIndex(), 0);
    FillQuad(*mesh);
    BoneInfluence skin[4] = {};
    skin[2].weight[0] = 1.0f;
    skin[2].boneIndex[0] = 2;
    skin[3].boneIndex[3] = 7; // weight 0, still counted
    ASSERT_TRUE(mesh->SetBoneWeights(skin, 4));
    EXPECT_EQ(mesh->GetMaxBoneIndex(), 7);
    // Dropping index 7 must lower the maximum to the 2 held by vertex 2, so a remembered maximum
    // may not outlive SetBoneWeights.
    skin[3].boneIndex[3] = 1;
    ASSERT_TRUE(mesh->SetBoneWeights(skin, 4));
    EXPECT_EQ(mesh->GetMaxBoneIndex(), 2);
}

TEST(MeshData, SkinInfluenceCopiesForOneTwoAndFourBones)
{
    ScopedMesh mesh = MakeMesh();
    EXPECT_EQ(mesh->GetSkinInfluence(4), nullptr);
    FillQuad(*mesh);
    BoneInfluence skin[4] = {};
    for (BoneInfluence& b : skin)
    {
        b.weight[0] = 0.3f;
        b.weight[1] = 0.1f;
        b.weight[2] = 0.6f;
        b.boneIndex[0] = 5;
        b.boneIndex[1] = 6;
    }
    ASSERT_TRUE(mesh->SetBoneWeights(skin, 4));
    // Four influences need no conversion: the pointer is the mesh's own skin array. Three is not
    // an offered count and gives null.
    EXPECT_EQ(mesh->GetSkinInfluence(4), mesh->GetSkin().data());
    EXPECT_EQ(mesh->GetSkinInfluence(3), nullptr);
    const auto* two = static_cast<const BoneInfluence2*>(mesh->GetSkinInfluence(2));
    ASSERT_NE(two, nullptr);
    // The copy takes the first two slots without sorting, so the larger 0.6 in slot 2 is dropped.
    // The rest is rescaled to sum to 1: 0.3 / 0.4 = 0.75 and 0.1 / 0.4 = 0.25.
    EXPECT_FLOAT_EQ(two[3].weight[0], 0.75f);
    EXPECT_FLOAT_EQ(two[3].weight[1], 0.25f);
    EXPECT_EQ(two[3].boneIndex[1], 6);
    // The one-bone form is a bare array of bone indices without weights.
    const auto* one = static_cast<const int32_t*>(mesh->GetSkinInfluence(1));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one[0], 5);
}

TEST(MeshData, BoneBoundsGrowOnlyForReferencedBones)
{
    ScopedMesh mesh = MakeMesh();
    FillQuad(*mesh);
    BoneInfluence skin[4] = {};
    for (BoneInfluence& b : skin)
        b.weight[0] = 1.0f; // every vertex on bone 0
    ASSERT_TRUE(mesh->SetBoneWeights(skin, 4));
    Matrix4x4f poses[2];
    poses[0].SetIdentity();
    poses[0].Get(0, 3) = 10.0f; // bind pose moves x by 10
    poses[1].SetIdentity();
    mesh->SetBindposes(poses, 2);
    const std::vector<MinMaxBox>& boxes = mesh->GetCachedBonesBounds();
    ASSERT_EQ(boxes.size(), 2u);
    // The boxes are in bone space: the quad's x range 0..1 passes through the bind pose and
    // becomes 10..11.
    EXPECT_EQ(boxes[0].min.x, 10.0f);
    EXPECT_EQ(boxes[0].max.x, 11.0f);
    EXPECT_EQ(boxes[0].max.y, 1.0f);
    // No vertex uses bone 1, so its box stays inverted, from +infinity to -infinity. Readers of
    // these boxes must expect that.
    EXPECT_TRUE(std::isinf(boxes[1].min.x) && boxes[1].min.x > 0);
    EXPECT_TRUE(std::isinf(boxes[1].max.x) && boxes[1].max.x < 0);
}

TEST(MeshData, UsersHearOfChangesAndMayLeaveWhileHearing)
{
    ScopedMesh mesh = MakeMesh();
    auto first = MakeObject<MeshUserRecorder>();
    auto second = MakeObject<MeshUserRecorder>();
    mesh->GetObjectUsers().AddUser(first->node);
    mesh->GetObjectUsers().AddUser(second->node);
    // The list walks from its last entry: the second user leaves while it handles the message.
    second->onMessage = [](MeshUserRecorder& user) { user.node.Clear(); };
    mesh->SetChannelsDirty(ChannelBit(kShaderChannelNormal), false);
    EXPECT_EQ(first->messages, (std::vector<std::string>{"OnDidModifyMesh"}));
    EXPECT_EQ(second->messages, (std::vector<std::string>{"OnDidModifyMesh"}));
    EXPECT_FALSE(second->node.IsLinked());
    // Removing a node in the middle of the walk must leave the list's links intact.
    EXPECT_TRUE(mesh->GetObjectUsers().Validate());

    first->messages.clear();
    mesh->SetBounds(AABB(Vector3f(1, 2, 3), Vector3f(1, 1, 1)));
    // Setting bounds sends its own message and not the general one for a modified mesh.
    EXPECT_EQ(first->messages, (std::vector<std::string>{"OnDidModifyMeshBounds"}));
    EXPECT_EQ(mesh->GetLocalAABB().m_Center, Vector3f(1, 2, 3));

    first->messages.clear();
    mesh.reset();
    EXPECT_EQ(first->messages, (std::vector<std::string>{"OnDidModifyMeshDelete"}));
    // Destroying the mesh also unlinks its users, so their nodes do not keep pointing at a dead
    // list.
    EXPECT_FALSE(first->node.IsLinked());
}
} // namespace
} // namespace Tarne

/*
 * Runs LODGroup components inside live game objects and checks what they leave in the renderer
 * scene, in the LOD group manager and in serialized data. GroupObject builds and activates an
 * object whose group claims its renderers. VisibleAt then culls the scene at a chosen LOD
 * distance, while NodeOf shows the group index and level mask kept on a renderer's scene node.
 * Scene and manager are shared by the whole process, so the expected record indices and counts
 * hold only if earlier objects have gone; the destructor of GroupObject sees to that for its own.
 */
#include "Runtime/Camera/LODGroup.h"

#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Misc/ComponentRules.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/Camera/CameraTestEnvironment.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace Tarne
{
namespace
{
using namespace TestSupport;

// An active game object with a transform and a LOD group whose levels list the given renderers.
struct GroupObject
{
    // Takes at most three levels, since each one reads its height from the three-entry table
    // below. An empty inner list still makes a level, so {{}, {c}} places c in level 1.
    explicit GroupObject(const char* name, std::vector<std::vector<Renderer*>> levels, bool enabled = true)
    {
        go = CreateObject<GameObject>();
        go->Reset();
        go->SetName(name);
        transform = CreateObject<Transform>();
        transform->Reset();
        go->AddComponentInternal(transform);
        group = CreateObject<LODGroup>();
        group->Reset();
        std::vector<LOD> lods;
        const float heights[] = {0.6f, 0.3f, 0.1f};
        for (size_t i = 0; i < levels.size(); ++i)
        {
            LOD lod{heights[i], {}};
            for (Renderer* r : levels[i])
                lod.renderers.push_back(LODRenderer{PPtr<Renderer>(r)});
            lods.push_back(lod);
        }
        group->SetLODs(lods);
        group->SetEnabled(enabled);
        go->AddComponentInternal(group);
        // Activation comes last, so the transform, the levels and the enabled flag are all in
        // place when the components go active.
        go->Activate();
    }
    // The engine's own destruction: components deactivated, then destroyed with the game object.
    ~GroupObject() { DestroyObjectChecked(go, true); }
    GameObject* go = nullptr;
    Transform* transform = nullptr;
    LODGroup* group = nullptr;
};

int Collect(void* userData, const SceneNode& node, const AABB&)
{
    // The cast has no check: whoever passes Collect to CullScene must hand over a
    // std::vector<BaseRenderer*>, as VisibleAt does.
    static_cast<std::vector<BaseRenderer*>*>(userData)->push_back(node.renderer);
    return 1;
}

// The renderers a 60° camera at the given distance from the origin sees.
std::vector<BaseRenderer*> VisibleAt(float distance)
{
    CullingParameters parameters = MakeCullingParameters();
    parameters.fieldOfView = 60.0f;
    // Only the position used for LOD is set here; everything else about the view stays as
    // MakeCullingParameters gives it.
    parameters.lodPosition = Vector3f(0, 0, -distance);
    std::vector<BaseRenderer*> visible;
    GetRendererScene().CullScene(parameters, &Collect, &visible);
    // Sorting by pointer makes the result independent of the order in which the scene reports
    // nodes. Expected lists go through Sorted for the same reason.
    std::sort(visible.begin(), visible.end());
    return visible;
}

std::vector<BaseRenderer*> Sorted(std::vector<BaseRenderer*> renderers)
{
    std::sort(renderers.begin(), renderers.end());
    return renderers;
}

const SceneNode& NodeOf(const Renderer& renderer)
{
    return GetRendererScene().GetNode(renderer.GetSceneHandle());
}

TEST(LODSelection, SceneCullsRenderersOfUnselectedLevelsAndOfDisabledGroups)
{
    RendererObject detailed, coarse;
    GroupObject lod("Tree", {{detailed.renderer}, {coarse.renderer, detailed.renderer}});
    // Pending renderers are brought up to date before their scene nodes are read or the scene is
    // culled.
    Renderer::UpdatePendingRenderers();
    // Record 0 is reserved, so the first group gets index 1.
    ASSERT_EQ(lod.group->GetManagerIndex(), 1);
    EXPECT_EQ(NodeOf(*detailed.renderer).lodGroupIndex, 1);
    EXPECT_EQ(NodeOf(*detailed.renderer).lodMask, 0b11u); // listed in both levels
    EXPECT_EQ(NodeOf(*coarse.renderer).lodMask, 0b10u);

    // A renderer is drawn when its mask shares a bit with the selected level. Here level 0 (0b01)
    // meets 0b11 but not 0b10; at 1.5 level 1 (0b10) meets both; at 10 no level is selected.
    EXPECT_EQ(VisibleAt(1.0f), Sorted({detailed.renderer}));
    EXPECT_EQ(VisibleAt(1.5f), Sorted({detailed.renderer, coarse.renderer}));
    EXPECT_TRUE(VisibleAt(10.0f).empty());

    // Disabled: index 0, masks kept, and record 0 selects nothing.
    lod.group->SetEnabled(false);
    EXPECT_EQ(lod.group->GetManagerIndex(), 0);
    EXPECT_EQ(NodeOf(*coarse.renderer).lodGroupIndex, 0);
    EXPECT_EQ(NodeOf(*coarse.renderer).lodMask, 0b10u);
    // Only the reserved record is left: disabling gave up the group's own record but kept its hold
    // on the renderers.
    EXPECT_EQ(GetLODGroupManager().GetRecordCount(), 1);
    EXPECT_TRUE(VisibleAt(1.0f).empty());

    // Unregistered: the renderers are no longer LOD-controlled.
    lod.group->Deactivate(0);
    // -1 stands for an unregistered group, as opposed to 0 for a disabled one.
    EXPECT_EQ(lod.group->GetManagerIndex(), -1);
    EXPECT_EQ(detailed.renderer->GetLODGroup(), nullptr);
    EXPECT_EQ(NodeOf(*detailed.renderer).lodMask, 0u);
    // The same distance culled both renderers while the group was active. With a mask of 0 they
    // are drawn whatever the distance.
    EXPECT_EQ(VisibleAt(10.0f), Sorted({detailed.renderer, coarse.renderer}));
}

TEST(LODSelection, SecondGroupClaimingARendererWarnsAndLeavesItWithTheFirst)
{
    RendererObject shared;
    shared.go->SetName("Rock");
    GroupObject first("Near", {{shared.renderer}});
    // Capture starts after the first group has registered, so the warning can only come from the
    // second.
    LogCapture log;
    GroupObject second("Far", {{}, {shared.renderer}});
    EXPECT_TRUE(log.Contains("Renderer 'Rock' is registered with more than one LODGroup ('Far' and 'Near')."))
        << log.Text();
    EXPECT_EQ(shared.renderer->GetLODGroup(), first.group);
    EXPECT_TRUE(second.group->GetRegisteredRenderers().empty());
    Renderer::UpdatePendingRenderers();
    EXPECT_EQ(NodeOf(*shared.renderer).lodGroupIndex, first.group->GetManagerIndex());
    // The two groups list the renderer at different levels, so the mask tells them apart: level 0
    // of the first gives 0b1, level 1 of the second would give 0b10.
    EXPECT_EQ(NodeOf(*shared.renderer).lodMask, 0b1u);
}

TEST(LODSelection, RemovingAGroupMovesTheLastRecordAndItsRenderersFollow)
{
    RendererObject a, c;
    // Held by pointer so that this group can be destroyed in mid-test while the other two live on.
    auto first = std::make_unique<GroupObject>("A", std::vector<std::vector<Renderer*>>{{a.renderer}});
    // A group with one empty level still takes a record, which puts the last group at index 3.
    GroupObject middle("B", {{}});
    GroupObject last("C", {{c.renderer}});
    Renderer::UpdatePendingRenderers();
    ASSERT_EQ(last.group->GetManagerIndex(), 3);

    // Frees record 1. Record 3 moves into the gap, so the indices stay dense and the middle group
    // keeps index 2.
    first.reset();
    EXPECT_EQ(last.group->GetManagerIndex(), 1);
    EXPECT_EQ(GetLODGroupManager().GetRecord(1).group, last.group);
    // Read without another UpdatePendingRenderers: the removal itself must rewrite the index on
    // the moved group's nodes, or they would point past the last record.
    EXPECT_EQ(NodeOf(*c.renderer).lodGroupIndex, 1);
    EXPECT_EQ(a.renderer->GetLODGroup(), nullptr);
    // Two groups plus the reserved record.
    EXPECT_EQ(GetLODGroupManager().GetRecordCount(), 3);
}

TEST(LODSelection, DestroyedRendererLeavesItsGroup)
{
    GroupObject lod("Tree", {});
    auto renderer = std::make_unique<RendererObject>();
    // The levels are set on a group that is already active, and the renderer is registered at
    // once.
    lod.group->SetLODs({LOD{0.5f, {LODRenderer{PPtr<Renderer>(renderer->renderer)}}}});
    ASSERT_EQ(lod.group->GetRegisteredRenderers().size(), 1u);
    renderer.reset();
    EXPECT_TRUE(lod.group->GetRegisteredRenderers().empty());
    // The reference no longer resolves: registering again skips it.
    lod.group->SetEnabled(true);
    EXPECT_TRUE(lod.group->GetRegisteredRenderers().empty());
}

TEST(LODSelection, TransformChangesRefreshTheRecord)
{
    GroupObject lod("Tree", {{}, {}});
    lod.group->SetLocalReferencePoint(Vector3f(0, 1, 0));
    lod.group->SetSize(2.0f);
    lod.group->SetLODs(lod.group->GetLODs()); // register again with the new point and size
    const int index = lod.group->GetManagerIndex();
    // A level ends at size / height, here 2 / 0.6, about 3.33. The field of view is not part of
    // the stored distance.
    EXPECT_FLOAT_EQ(GetLODGroupManager().GetRecord(index).lodDistances[0], 2.0f / 0.6f);

    // From here on nothing registers the group again; the transform change alone has to update the
    // record.
    lod.transform->SetPosition(Vector3f(5, 0, 0));
    EXPECT_EQ(GetLODGroupManager().GetRecord(index).worldReferencePoint, Vector3f(5, 1, 0));
    lod.transform->SetLocalScale(Vector3f(1, -3, 2));
    // The size is scaled by the largest absolute axis: max(1, 3, 2) = 3, so 2 becomes 6 and level
    // 1 ends at 6 / 0.3 = 20. A signed maximum would give 2 instead.
    EXPECT_FLOAT_EQ(GetLODGroupManager().GetRecord(index).lodDistances[1], 6.0f / 0.3f);
    // The reference point keeps the sign of the scale: y is 1 * -3, added to the position (5, 0,
    // 0).
    EXPECT_EQ(GetLODGroupManager().GetRecord(index).worldReferencePoint, Vector3f(5, -3, 0));
}

TEST(LODSelection, ConsistencyKeepsEightLevelsAndContextGivesThree)
{
    // This group has no game object and is never activated, so it is destroyed directly.
    LODGroup* group = CreateObject<LODGroup>();
    group->Reset();
    group->ResetFromContext();
    std::vector<float> heights;
    for (const LOD& lod : group->GetLODs())
        heights.push_back(lod.screenRelativeHeight);
    EXPECT_EQ(heights, (std::vector<float>{0.6f, 0.3f, 0.1f}));
    // Ten levels are cut to eight, which is as many as an eight-bit selection mask can tell apart.
    group->SetLODs(std::vector<LOD>(10));
    EXPECT_EQ(group->GetLODs().size(), 8u);
    Object::DestroyAndUnregister(group);
}

TEST(LODSelection, TransferKeepsTheFieldsInFileOrder)
{
    RendererObject a, b;
    LODGroup* group = CreateObject<LODGroup>();
    group->Reset();
    group->SetLocalReferencePoint(Vector3f(1, 2, 3));
    group->SetSize(4.0f);
    group->SetScreenRelativeTransitionHeight(0.2f);
    group->SetLODs({LOD{0.5f, {LODRenderer{PPtr<Renderer>(a.renderer)}}},
                    LOD{0.2f, {LODRenderer{PPtr<Renderer>(b.renderer)}, LODRenderer{PPtr<Renderer>(a.renderer)}}}});
    group->SetEnabled(false);
    std::vector<uint8_t> data;
    WriteObjectToVector<Object>(*group, data);

    // The copy is not reset first; the values checked below are expected to come from the data.
    LODGroup* copy = CreateObject<LODGroup>();
    ReadObjectFromVector<Object>(*copy, data);
    EXPECT_EQ(copy->GetLocalReferencePoint(), Vector3f(1, 2, 3));
    EXPECT_EQ(copy->GetSize(), 4.0f);
    EXPECT_EQ(copy->GetScreenRelativeTransitionHeight(), 0.2f);
    EXPECT_FALSE(copy->GetEnabled());
    ASSERT_EQ(copy->GetLODs().size(), 2u);
    EXPECT_EQ(copy->GetLODs()[1].screenRelativeHeight, 0.2f);
    ASSERT_EQ(copy->GetLODs()[1].renderers.size(), 2u);
    // Level 1 lists b before a, the reverse of their creation, so a lost or sorted order would
    // show. References are compared by instance ID.
    EXPECT_EQ(copy->GetLODs()[1].renderers[0].renderer.GetInstanceID(), b.renderer->GetInstanceID());
    EXPECT_EQ(copy->GetLODs()[1].renderers[1].renderer.GetInstanceID(), a.renderer->GetInstanceID());

    TypeTree tree;
    GenerateTypeTree<Object>(*group, tree);
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(child.m_Name);
    // Pins names and order together: moving or renaming a field in the transfer changes the layout
    // of the data and fails here.
    EXPECT_EQ(names, (std::vector<std::string>{"m_GameObject", "m_LocalReferencePoint", "m_Size",
                                               "m_ScreenRelativeTransitionHeight", "m_LODs", "m_Enabled"}));
    // The last child is m_Enabled, and the lowest bit of its meta flag must be set.
    EXPECT_EQ(tree.m_Children.back().m_MetaFlag & 1u, 1u);
    Object::DestroyAndUnregister(copy);
    Object::DestroyAndUnregister(group);
}
} // namespace
} // namespace Tarne

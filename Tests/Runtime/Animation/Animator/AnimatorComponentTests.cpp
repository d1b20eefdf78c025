/*
 * Tests the Animator component on small assets built in memory: its defaults and stored bytes, the
 * preparation of its runtime objects, and the binding of skeleton nodes, clip curves and layer
 * masks to the scene. Most tests build an AnimatorScene, change an asset or node, call AddAnimator
 * and then AwakeFromLoad, which prepares and binds. Changes must therefore come before that call,
 * and a LogCapture must already exist when the step it watches runs.
 */
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Runtime/Velkado/ValueArray.h"
#include "Tests/Runtime/Animation/Animator/AnimatorFixture.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

namespace Tarne
{
using namespace TestSupport;
using namespace velkado;

TEST(AnimatorComponent, FreshAnimatorDefaultsAndItsStoredForm)
{
    Scoped<Animator> animator(CreateObject<Animator>());
    EXPECT_EQ(Animator::kBasedOnRenderers, animator->GetCullingMode());
    EXPECT_TRUE(animator->GetApplyRootMotion());
    EXPECT_FALSE(animator->GetAnimatePhysics());
    EXPECT_EQ(1.0f, animator->GetSpeed());
    // An index of -1 means the Animator is not in that update list.
    EXPECT_EQ(-1, animator->UpdateIndex());
    EXPECT_EQ(-1, animator->FixedIndex());

    // The stored form ends right after the two one-byte bools: no padding follows them.
    animator->SetCullingMode(Animator::kAlwaysAnimate);
    // Each of the three settings is moved away from its default, so a read that restored nothing
    // could not pass the checks at the end.
    animator->SetApplyRootMotion(false);
    animator->SetAnimatePhysics(true);
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*animator, bytes);
    ASSERT_GE(bytes.size(), 6u);
    // Counting from the end keeps the test independent of the fields stored earlier. Root motion
    // and physics take one byte each, and the culling mode takes the four bytes before them.
    EXPECT_EQ(0u, bytes[bytes.size() - 2]);
    EXPECT_EQ(1u, bytes[bytes.size() - 1]);
    EXPECT_EQ(0u, bytes[bytes.size() - 6]); // culling mode 0, then the bools
    Scoped<Animator> back(CreateObject<Animator>());
    LogCapture log;
    ReadObjectFromVector(*back, bytes);
    EXPECT_EQ("", log.Text());
    EXPECT_EQ(Animator::kAlwaysAnimate, back->GetCullingMode());
    EXPECT_FALSE(back->GetApplyRootMotion());
    EXPECT_TRUE(back->GetAnimatePhysics());
}

TEST(AnimatorComponent, AvatarWithoutControllerBuildsAvatarObjectsButIsNeverListed)
{
    AnimatorScene scene;
    // An avatar alone is enough to make the avatar objects, but IsValid and a place in the update
    // lists also need a controller.
    Animator& animator = scene.AddAnimator(false);
    animator.AwakeFromLoad(0);
    EXPECT_NE(nullptr, animator.GetAvatarMemory());
    EXPECT_NE(nullptr, animator.GetAvatarWorkspace());
    EXPECT_EQ(nullptr, animator.GetControllerMemory());
    EXPECT_FALSE(animator.IsValid());
    EXPECT_EQ(-1, animator.UpdateIndex());
    EXPECT_EQ(-1, animator.FixedIndex());
}

TEST(AnimatorComponent, PreparedAnimatorIsListedVisibleWithoutCullingAndFollowsItsTransform)
{
    AnimatorScene scene;
    // Set before AwakeFromLoad, because preparation copies the transform into the avatar's root;
    // the check for x = 1 relies on it.
    scene.root.transform->SetPosition({1.0f, 2.0f, 3.0f});
    Animator& animator = scene.AddAnimator();
    animator.SetCullingMode(Animator::kAlwaysAnimate);
    // Becoming visible evaluates at once; without root motion the object stays where it is.
    animator.SetApplyRootMotion(false);
    animator.AwakeFromLoad(0);
    ASSERT_TRUE(animator.IsValid());
    EXPECT_TRUE(animator.IsVisible());
    EXPECT_TRUE(animator.GetRenderers().empty());
    EXPECT_NE(-1, animator.UpdateIndex());
    EXPECT_EQ(1.0f, animator.GetAvatarMemory()->m_AvatarX.t.x);

    // Mask 3 copies both world position and rotation into the root.
    scene.root.transform->SetPositionAndRotation({4.0f, 5.0f, 6.0f}, {0.0f, 1.0f, 0.0f, 0.0f});
    animator.TransformChanged(3);
    // This reference points into the avatar memory, which the message below releases, so it must
    // not be read after that.
    const math::xform& root = animator.GetAvatarMemory()->m_AvatarX;
    EXPECT_EQ(4.0f, root.t.x);
    EXPECT_EQ(6.0f, root.t.z);
    // The fourth lane of the position is unused and has to stay zero.
    EXPECT_EQ(0.0f, root.t.w);
    EXPECT_NEAR(1.0f, root.q.y, 1e-6f);

    // Either asset's change releases every runtime object; the next question prepares again.
    MessageData data;
    GetMessageHandler().DeliverToObject(&animator, kOnDidModifyAvatar, data);
    // These pointers must be checked before IsValid is called, since IsValid prepares again and
    // would fill them.
    EXPECT_EQ(nullptr, animator.GetAvatarMemory());
    // The controller's memory goes too, although the message was about the avatar.
    EXPECT_EQ(nullptr, animator.GetControllerMemory());
    animator.TransformChanged(3); // unprepared: nothing to follow, nothing breaks
    EXPECT_TRUE(animator.IsValid());
}

TEST(AnimatorComponent, BrokenConstantLeavesTheAnimatorIdle)
{
    AnimatorScene scene;
    {
        // The damage is reported while MakeAvatar runs, so the capture covers just that step and
        // ends before the Animator is made.
        LogCapture log;
        scene.avatar = MakeAvatar([](animation::AvatarConstant& a, velkado::TestSupport::ConstantBuilder&) {
            // Node 2 names the later node 3 as its parent. The edited constant can still be
            // written to bytes; it is refused when the avatar takes it in.
            a.m_AvatarSkeleton->m_Node[2].m_ParentId = 3;
        });
        EXPECT_TRUE(log.Contains("damaged")) << log.Text();
    }
    Animator& animator = scene.AddAnimator();
    animator.AwakeFromLoad(0);
    EXPECT_FALSE(animator.IsValid());
    EXPECT_EQ(nullptr, animator.GetAvatarMemory());
    // Listed all the same (both references are set), and the passes skip it.
    EXPECT_NE(-1, animator.UpdateIndex());
    // The input is still null after both passes, so they neither prepared nor evaluated this
    // Animator.
    EvaluateAnimators({&animator}, 0.1f, true, true);
    EXPECT_EQ(nullptr, animator.GetAvatarInput());
}

TEST(AnimatorBinding, SkeletonNodesBindToNamedTransformsDepthFirst)
{
    AnimatorScene scene;
    // Declared after the scene, so it is destroyed first, while its parent Hand still exists. It
    // must be in place before BindSkeleton looks for names.
    Node stray("Finger", &scene.hand); // below Hand: found after Arm's direct child of the same name
    Animator& animator = scene.AddAnimator();
    ASSERT_TRUE(animator.BindSkeleton());
    // The expected ids are in skeleton node order, so entry i of the transforms belongs to entry i
    // of the node indices.
    const std::vector<int32_t> transforms = {scene.root.transform->GetInstanceID(), scene.arm.transform->GetInstanceID(),
                                             scene.hand.transform->GetInstanceID(), stray.transform->GetInstanceID()};
    EXPECT_EQ(transforms, animator.GetBoundTransforms());
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2, 3}), animator.GetBoundNodeIndices());
}

TEST(AnimatorBinding, SkeletonFailures)
{
    {
        AnimatorScene scene;
        // Node 1002 has no name in this table, and that fails the whole binding. The next block
        // shows that a name without a matching transform is milder.
        scene.avatar->SetNameTable({{1001, "Arm"}, {1003, "Missing"}});
        LogCapture log;
        Animator& animator = scene.AddAnimator();
        animator.AwakeFromLoad(0);
        EXPECT_TRUE(log.Contains("Binding Skeleton to Avatar failed")) << log.Text();
        EXPECT_TRUE(animator.GetBoundTransforms().empty());
        // Prepare stops before making any runtime object.
        EXPECT_EQ(nullptr, animator.GetAvatarMemory());
        EXPECT_EQ(nullptr, animator.GetAvatarInput());
    }
    {
        AnimatorScene scene;
        scene.avatar->SetNameTable({{1001, "Arm"}, {1002, "Hand"}, {1003, "Missing"}});
        LogCapture log;
        Animator& animator = scene.AddAnimator();
        animator.AwakeFromLoad(0);
        EXPECT_TRUE(animator.IsValid());
        // Every node has a name here, but no transform is called Missing. That costs one warning
        // and leaves node 3 unbound, while the Animator stays valid.
        EXPECT_TRUE(log.Contains("[velkado]: BindSkeleton: cannot find Transform 'Missing'")) << log.Text();
        EXPECT_EQ((std::vector<int32_t>{0, 1, 2}), animator.GetBoundNodeIndices());
    }
}

TEST(AnimatorBinding, ClipCurvesBindToNodesAndChannels)
{
    AnimatorScene scene;
    Animator& animator = scene.AddAnimator();
    animator.AwakeFromLoad(0);
    ASSERT_TRUE(animator.IsValid());
    ASSERT_EQ(1u, animator.GetLayerCount());
    EXPECT_EQ(3u, animator.GetBoundClipCounts()[0]);
    const animation::ClipBindingTable& table = *animator.GetClipBindingTable();
    // Components 0, 1 and 2 are position x, y and z, and 7 is rotation w. A pair of -1 marks a
    // curve that drives no node.
    auto binding = [&](uint32_t clip, uint32_t curve) {
        const velkado::animation::ClipCurveBinding& b = table.m_Layers[0][clip]->m_ClipMemory->m_Bindings[curve];
        return std::pair<int32_t, int32_t>{b.targetIndex, b.component};
    };
    // Walk: Hand position x, Finger rotation w; Run: Arm position y, an unknown node and a
    // non-transform value skipped; Jump: the root's position z.
    EXPECT_EQ((std::pair<int32_t, int32_t>{2, 0}), binding(0, 0));
    EXPECT_EQ((std::pair<int32_t, int32_t>{3, 7}), binding(0, 1));
    EXPECT_EQ((std::pair<int32_t, int32_t>{1, 1}), binding(1, 0));
    EXPECT_EQ((std::pair<int32_t, int32_t>{-1, -1}), binding(1, 1));
    EXPECT_EQ((std::pair<int32_t, int32_t>{-1, -1}), binding(1, 2));
    EXPECT_EQ((std::pair<int32_t, int32_t>{0, 2}), binding(2, 0));
    // The table refers to the clip's own constant and not to a copy, so the clip has to outlive
    // the Animator's tables.
    EXPECT_EQ(scene.walk->GetMuscleClip(), animator.GetClipConstantTable()->m_Layers[0][0].m_Constant);
}

TEST(AnimatorBinding, LayerMasksTurnPathHashesIntoNodesAndAFullMaskIntoNone)
{
    using Elements = std::vector<skeleton::SkeletonMaskElement>;
    struct Case
    {
        // Input elements pair a path hash with a weight; expected ones pair a node index with it.
        // In the first case 1002 becomes node 2 and 4242, which matches no node, is dropped. In
        // the second all four nodes weigh at least 1, so the mask would change nothing and none is
        // made. In the third a single 0.9 keeps the whole mask.
        Elements elements;
        Elements expected; // empty: no mask
    };
    const Case cases[] = {
        {{{0, 1.0f}, {1002, 0.5f}, {4242, 1.0f}}, {{0, 1.0f}, {2, 0.5f}}},
        {{{0, 1.0f}, {1001, 1.0f}, {1002, 1.0f}, {1003, 2.0f}}, {}},
        {{{0, 1.0f}, {1001, 1.0f}, {1002, 0.9f}, {1003, 1.0f}}, {{0, 1.0f}, {1, 1.0f}, {2, 0.9f}, {3, 1.0f}}},
    };
    for (const Case& c : cases)
    {
        AnimatorScene scene;
        // The mask has to be set while the controller is being built, since the asset is made from
        // the bytes written after this edit.
        scene.controller = MakeController({scene.walk.get(), scene.run.get(), scene.jump.get()},
                                          [&](animation::ControllerConstant& k, velkado::TestSupport::ConstantBuilder& b) {
                                              k.m_LayerArray[0]->m_SkeletonMask =
                                                  skeleton::SkeletonMaskCreate(uint32_t(c.elements.size()),
                                                                               c.elements.data(), b.Arena());
                                          });
        Animator& animator = scene.AddAnimator();
        animator.AwakeFromLoad(0);
        ASSERT_TRUE(animator.IsValid());
        const skeleton::SkeletonMask* mask = animator.GetControllerMemory()->m_LayerSkeletonMask.Get()[0].Get();
        if (c.expected.empty())
        {
            EXPECT_EQ(nullptr, mask);
            // No mask is the right answer for this case, and the checks below would read through
            // the null pointer.
            continue;
        }
        ASSERT_NE(nullptr, mask);
        ASSERT_EQ(c.expected.size(), mask->m_Count);
        for (uint32_t i = 0; i < mask->m_Count; ++i)
        {
            EXPECT_EQ(c.expected[i].m_Index, mask->m_Data.Get()[i].m_Index) << i;
            EXPECT_EQ(c.expected[i].m_Weight, mask->m_Data.Get()[i].m_Weight) << i;
        }
    }
}

TEST(AnimatorBinding, HumanClipOnAGenericAvatarIsReported)
{
    AnimatorScene scene;
    // The controller already lists this clip, but its type is looked at only when the Animator
    // binds, so changing it here is in time.
    scene.jump->SetAnimationType(AnimationClip::kHumanAnimationType);
    Animator& animator = scene.AddAnimator();
    // Has to be on before AwakeFromLoad, because the warning comes from the binding done there.
    animator.SetLogWarnings(true);
    LogCapture log;
    animator.AwakeFromLoad(0);
    EXPECT_TRUE(log.Contains("Generic Animator [Root] has a human AnimationClip [Jump] that cannot be applied on "
                             "non-human Animator"))
        << log.Text();
}
} // namespace Tarne

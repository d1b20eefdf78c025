#include "Runtime/Utilities/MemoryManager.h"
#include "Tests/Runtime/Animation/Animator/AnimatorFixture.h"

#include <gtest/gtest.h>

namespace Tarne
{
using namespace TestSupport;

TEST(AnimatorUpdate, PausedFrameRunsNoPhase)
{
    AnimatorScene scene;
    Animator& animator = scene.AddAnimator();
    animator.SetCullingMode(Animator::kAlwaysAnimate);
    animator.AwakeFromLoad(0);
    ASSERT_TRUE(animator.IsValid());
    animator.GetAvatarInput()->m_DeltaTime = -7.0f;
    AnimatorFramePhase(1, 0.0f);
    AnimatorFramePhase(2, 0.0f);
    EXPECT_EQ(-7.0f, animator.GetAvatarInput()->m_DeltaTime);
    EXPECT_TRUE(animator.GetAvatarMemory()->m_FirstEval);
    AnimatorFramePhase(1, 0.25f);
    EXPECT_EQ(0.25f, animator.GetAvatarInput()->m_DeltaTime);
    AnimatorFramePhase(2, 0.25f);
    EXPECT_FALSE(animator.GetAvatarMemory()->m_FirstEval);
}

TEST(AnimatorUpdate, PhysicsAnimatorsRunOnlyInFixedSteps)
{
    AnimatorScene scene;
    Animator& animator = scene.AddAnimator();
    animator.AwakeFromLoad(0);
    // The list follows the setting at the time of adding.
    animator.RemoveFromManager();
    animator.SetAnimatePhysics(true);
    animator.AddToManager();
    ASSERT_TRUE(animator.IsValid());
    EXPECT_EQ(-1, animator.UpdateIndex());
    ASSERT_NE(-1, animator.FixedIndex());
    animator.GetAvatarInput()->m_DeltaTime = -7.0f;
    AnimatorFramePhase(1, 0.1f);
    EXPECT_EQ(-7.0f, animator.GetAvatarInput()->m_DeltaTime);
    AnimatorFixedPhase(1, 0.02f);
    EXPECT_EQ(0.02f, animator.GetAvatarInput()->m_DeltaTime);
}

TEST(AnimatorUpdate, InvisibleAnimatorRunsPassOneOnly)
{
    AnimatorScene scene;
    Animator& animator = scene.AddAnimator(); // culling by renderers, and there are none
    animator.AwakeFromLoad(0);
    ASSERT_TRUE(animator.IsValid());
    EXPECT_FALSE(animator.IsVisible());
    AnimatorFramePhase(1, 0.1f);
    EXPECT_NEAR(0.1f, animator.GetAvatarInput()->m_DeltaTime, 1e-7f);
    AnimatorFramePhase(2, 0.1f);
    // Pass 2 would have ended the first evaluation.
    EXPECT_TRUE(animator.GetAvatarMemory()->m_FirstEval);
}

TEST(AnimatorUpdate, RemovalFromTheMiddleMovesTheLastIntoItsPlace)
{
    AnimatorScene a, b, c;
    Animator* animators[] = {&a.AddAnimator(), &b.AddAnimator(), &c.AddAnimator()};
    for (Animator* animator : animators)
        animator->AwakeFromLoad(0);
    const std::vector<Animator*>& list = GetAnimatorFrameList();
    ASSERT_EQ(3u, list.size());
    animators[1]->RemoveFromManager();
    EXPECT_EQ(-1, animators[1]->UpdateIndex());
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ(animators[2], list[1]);
    EXPECT_EQ(1, animators[2]->UpdateIndex());
    EXPECT_EQ(0, animators[0]->UpdateIndex());
}

TEST(AnimatorUpdate, BuiltinRootMotionPlacesTheObjectAtTheIntegratedRoot)
{
    AnimatorScene scene;
    scene.root.transform->SetPosition({2.0f, 0.0f, 0.0f});
    Animator& animator = scene.AddAnimator();
    animator.AwakeFromLoad(0);
    ASSERT_TRUE(animator.IsValid());
    // A delta left by the controller pass moves the root by itself, rotated into the world.
    animator.GetAvatarOutput()->m_DX.t = {0.0f, 0.0f, 1.0f, 0.0f};
    animator.ApplyBuiltinRootMotion();
    EXPECT_EQ(2.0f, scene.root.transform->GetPosition().x);
    animator.GetAvatarMemory()->m_AvatarX.t = {2.0f, 0.0f, 1.5f, 0.0f};
    animator.ApplyRootMotion();
    EXPECT_EQ(1.5f, scene.root.transform->GetPosition().z);
    animator.SetApplyRootMotion(false);
    animator.GetAvatarMemory()->m_AvatarX.t = {9.0f, 9.0f, 9.0f, 0.0f};
    animator.ApplyRootMotion();
    // Off: the transform stays and the root is reset from it.
    EXPECT_EQ(2.0f, scene.root.transform->GetPosition().x);
    EXPECT_EQ(2.0f, animator.GetAvatarMemory()->m_AvatarX.t.x);
}

// A generic avatar without a root-motion node whose clips leave its first node alone has no root
// motion: built-in root motion keeps the object where it stands, on the first evaluation too
// (whose default pose holds the first node at the avatar's origin, not the object's place).
TEST(AnimatorUpdate, GenericAvatarWithoutRootMotionNodeStaysWhereItStands)
{
    AnimatorScene scene;
    scene.root.transform->SetPosition({2.0f, 0.0f, 3.0f});
    Animator& animator = scene.AddAnimator();
    animator.SetCullingMode(Animator::kAlwaysAnimate);
    animator.AwakeFromLoad(0);
    ASSERT_TRUE(animator.IsValid());
    ASSERT_EQ(-1, animator.GetAvatarConstant()->m_RootMotionBoneIndex);
    ASSERT_TRUE(animator.GetApplyRootMotion());
    for (int frame = 0; frame < 3; ++frame)
    {
        AnimatorFramePhase(1, 1.0f / 60.0f);
        AnimatorFramePhase(2, 1.0f / 60.0f);
        const Vector3f at = scene.root.transform->GetPosition();
        EXPECT_EQ(2.0f, at.x) << "frame " << frame;
        EXPECT_EQ(3.0f, at.z) << "frame " << frame;
    }
}

TEST(AnimatorUpdate, GenericClipCurvesReachTheBoundTransforms)
{
    AnimatorScene scene;
    scene.avatar = MakeAvatar([](velkado::animation::AvatarConstant& a, velkado::TestSupport::ConstantBuilder& b) {
        a.m_AvatarSkeletonPose = velkado::skeleton::SkeletonPoseCreate(4, b.Arena());
        (*a.m_AvatarSkeletonPose)[2].t = {0.0f, 0.5f, 0.25f, 0.0f};
    });
    // The walk moves Hand along x from 0 to 1 over its one-thirtieth of a second and plays alone.
    Animator& animator = scene.AddAnimator();
    animator.SetCullingMode(Animator::kAlwaysAnimate);
    animator.AwakeFromLoad(0);
    ASSERT_TRUE(animator.IsValid());
    scene.hand.transform->SetLocalPosition({5.0f, 6.0f, 7.0f});
    scene.arm.transform->SetLocalPosition({0.0f, 0.0f, 0.0f});
    AnimatorFramePhase(1, 1.0f / 60.0f);
    AnimatorFramePhase(2, 1.0f / 60.0f);
    const Vector3f hand = scene.hand.transform->GetLocalPosition();
    EXPECT_GT(hand.x, 0.0f);
    EXPECT_LT(hand.x, 1.0f);
    // Channels no curve drives come from the default pose.
    EXPECT_EQ(0.5f, hand.y);
    EXPECT_EQ(0.25f, hand.z);
    // Arm has no curve in the walk: never written.
    EXPECT_EQ(0.0f, scene.arm.transform->GetLocalPosition().x);
}

// A layer that samples no leaf (here: the controller has no clips) must not fold in the values and
// weights an earlier frame left in the workspace.
TEST(LayerEvaluation, LayerWithoutLeavesAddsNoStaleParameters)
{
    AnimatorScene scene;
    scene.controller = MakeController({});
    Animator& animator = scene.AddAnimator();
    animator.AwakeFromLoad(0);
    ASSERT_TRUE(animator.IsValid());
    velkado::animation::ControllerMemory& memory = *animator.GetControllerMemory();
    velkado::animation::ControllerWorkspace& workspace = *animator.GetAvatarWorkspace()->m_ControllerWorkspace;
    memory.m_IsAdditionalArray.Get()[0] = 1; // speed, as a clip curve would animate it
    workspace.m_Values->m_FloatValues.Get()[0] = 5.0f;
    workspace.m_ValueWeights[0] = 1.0f;
    animator.SetupInput(0.1f);
    animator.StateMachineStep();
    EXPECT_EQ(0.0f, memory.m_Values->m_FloatValues.Get()[0]);
    EXPECT_EQ(0.0f, workspace.m_ValueWeights[0]);
}

// A seek replaces the avatar memory by a recorded frame: the memory it replaces (the first one
// from Prepare, every later one a frame) is given back, so that seeking does not grow the heap.
TEST(AnimatorUpdate, PlaybackSeeksGiveTheReplacedMemoryBack)
{
    AnimatorScene scene;
    Animator& animator = scene.AddAnimator();
    animator.SetCullingMode(Animator::kAlwaysAnimate);
    animator.AwakeFromLoad(0);
    ASSERT_TRUE(animator.IsValid());
    animator.GetRecorder().SetCapacity(0);
    animator.SetRecorderMode(Animator::kRecorderRecording);
    for (int frame = 0; frame < 3; ++frame)
        EvaluateAnimators({&animator}, 0.1f, true, true);
    ASSERT_EQ(3u, animator.GetRecorder().GetFrameCount());

    animator.SetRecorderMode(Animator::kRecorderPlayback);
    BaseAllocator* heap = MemoryManager::Get().GetAllocator(animator.GetMemoryLabel());
    ASSERT_NE(nullptr, heap);
    ASSERT_TRUE(animator.PlaybackSeek(0.05f));
    const size_t settled = heap->GetAllocatedMemorySize();
    for (float time : {0.15f, 0.25f, 0.0f, 0.2f})
        ASSERT_TRUE(animator.PlaybackSeek(time));
    EXPECT_EQ(settled, heap->GetAllocatedMemorySize());
    EXPECT_TRUE(animator.IsValid());
    // Playing back places the object at the recorded root and the animator is torn down whole.
    EvaluateAnimators({&animator}, 0.1f, true, true);
}
} // namespace Tarne

#include "Runtime/Utilities/JobScheduler.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/PlatformServices.h"
#include "Runtime/Velkado/ConstantSerialization.h"
#include "Runtime/Velkado/StateMachine.h"
#include "Runtime/Velkado/ValueArray.h"
#include "Tests/Runtime/Animation/Animator/AnimatorFixture.h"
#include "Tests/Support/SampleHumanoid.h"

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

// The frame's last write also tells the hierarchy: a world place read before the frame is not
// kept, and an unanimated transform is marked changed, with or without worker threads, whether
// the hierarchy is told in the write's job or, for a listener or an Animator below, on this thread
// (the listener hears it once).
TEST(AnimatorUpdate, LastWriteTellsTheHierarchyOnWorkersOrOnThisThread)
{
    enum Setup
    {
        kPlain,
        kListenerOnArm,
        kAnimatorOnArm,
    };
    for (int processors : {0, 5})
        for (Setup setup : {kPlain, kListenerOnArm, kAnimatorOnArm})
        {
            SCOPED_TRACE(testing::Message() << processors << " processors, set-up " << setup);
            if (processors > 0)
            {
                SystemInfo::SetProcessorCountOverride(processors);
                JobScheduler::Create();
                SetAnimatorParallelNodesPerShare(1); // two small Animators still go to the workers
            }
            {
                AnimatorScene scene;
                AnimatorMessageRecorder* listener = setup == kListenerOnArm ? &AddRecorder(scene.arm) : nullptr;
                Animator* lower = nullptr;
                if (setup == kAnimatorOnArm)
                {
                    lower = CreateObject<Animator>();
                    lower->Reset();
                    lower->SetAvatar(scene.avatar.get());
                    lower->SetController(scene.controller.get());
                    lower->SetCullingMode(Animator::kAlwaysAnimate);
                    lower->SetApplyRootMotion(false);
                    scene.arm.go->AddComponentInternal(lower);
                    lower->AwakeFromLoad(0);
                    ASSERT_TRUE(lower->IsValid());
                }
                Animator& animator = scene.AddAnimator();
                animator.SetCullingMode(Animator::kAlwaysAnimate);
                animator.SetApplyRootMotion(false); // the root is not moved, so Arm hears the write alone
                animator.AwakeFromLoad(0);
                ASSERT_TRUE(animator.IsValid());
                AnimatorFramePhase(1, 1.0f / 60.0f);
                AnimatorFramePhase(2, 1.0f / 60.0f);
                const Vector3f before = scene.hand.transform->GetPosition(); // now cached
                scene.finger.transform->SetHasChanged(false);
                if (listener != nullptr)
                    listener->entries.clear();
                AnimatorFramePhase(1, 1.0f / 60.0f);
                AnimatorFramePhase(2, 1.0f / 60.0f);
                // Root and Arm stay at the origin unturned: Hand's world place is its local one.
                const Vector3f local = scene.hand.transform->GetLocalPosition();
                EXPECT_NE(before.x, local.x);
                EXPECT_EQ(local.x, scene.hand.transform->GetPosition().x);
                EXPECT_TRUE(scene.finger.transform->GetHasChanged());
                if (listener != nullptr)
                {
                    EXPECT_EQ(1u, listener->Count("OnTransformChanged"));
                }
                scene.animator = nullptr;
            }
            JobScheduler::Destroy();
            SystemInfo::SetProcessorCountOverride(0);
            SetAnimatorParallelNodesPerShare(0);
        }
}

// A bound transform that is destroyed is never written again, not even through an object that
// now stands where it was in memory.
TEST(AnimatorUpdate, DestroyedBoundTransformIsNotWritten)
{
    AnimatorScene scene;
    Animator& animator = scene.AddAnimator();
    animator.SetCullingMode(Animator::kAlwaysAnimate);
    animator.AwakeFromLoad(0);
    ASSERT_TRUE(animator.IsValid());
    AnimatorFramePhase(1, 1.0f / 60.0f);
    AnimatorFramePhase(2, 1.0f / 60.0f);
    ASSERT_GT(scene.hand.transform->GetLocalPosition().x, 0.0f);
    {
        // The scene's Hand becomes a spare node; the bound Hand goes with this one.
        Node spare("Spare");
        std::swap(scene.hand.go, spare.go);
        std::swap(scene.hand.transform, spare.transform);
    }
    std::vector<std::unique_ptr<Node>> others;
    for (int i = 0; i < 8; ++i)
        others.push_back(std::make_unique<Node>("Other"));
    AnimatorFramePhase(1, 1.0f / 60.0f);
    AnimatorFramePhase(2, 1.0f / 60.0f);
    for (const std::unique_ptr<Node>& other : others)
        EXPECT_EQ(0.0f, other->transform->GetLocalPosition().x);
    EXPECT_EQ(0.0f, scene.hand.transform->GetLocalPosition().x);
}

// A script receiving "OnAnimatorMove" owns the root: built-in root motion never moves the object
// (nor is offered to physics), and where the script puts it is where the next frame starts from.
TEST(AnimatorUpdate, OnAnimatorMoveTurnsBuiltinRootMotionOff)
{
    AnimatorScene scene;
    scene.root.transform->SetPosition({2.0f, 0.0f, 0.0f});
    AnimatorMessageRecorder& script = AddRecorder(scene.root);
    Animator& animator = scene.AddAnimator();
    animator.SetCullingMode(Animator::kAlwaysAnimate);
    ASSERT_TRUE(animator.GetApplyRootMotion());
    animator.AwakeFromLoad(0); // made visible: evaluated at once
    ASSERT_TRUE(animator.IsValid());
    script.entries.clear();
    // As if the controller pass had integrated the root far away.
    animator.GetAvatarMemory()->m_AvatarX.t = {9.0f, 9.0f, 9.0f, 0.0f};
    animator.ApplyRootMotion();
    EXPECT_EQ(1u, script.Count("OnAnimatorMove"));
    EXPECT_EQ(0u, script.Count("OnAnimatorMoveBuiltin"));
    EXPECT_EQ(2.0f, scene.root.transform->GetPosition().x);
    EXPECT_EQ(2.0f, animator.GetAvatarMemory()->m_AvatarX.t.x);

    script.react = [&](const AnimatorMessageRecorder::Entry& entry) {
        if (entry.message == "OnAnimatorMove")
            scene.root.transform->SetPosition({-3.0f, 1.0f, 0.5f});
    };
    for (int frame = 0; frame < 2; ++frame)
    {
        AnimatorFramePhase(1, 0.1f);
        AnimatorFramePhase(2, 0.1f);
    }
    EXPECT_EQ(3u, script.Count("OnAnimatorMove"));
    EXPECT_EQ(0u, script.Count("OnAnimatorMoveBuiltin"));
    EXPECT_EQ(-3.0f, scene.root.transform->GetPosition().x);
    const velkado::math::float4 root = animator.GetAvatarMemory()->m_AvatarX.t;
    EXPECT_EQ(-3.0f, root.x);
    EXPECT_EQ(1.0f, root.y);
    EXPECT_EQ(0.5f, root.z);
}

// A human Animator of three layers, IK on layers 0 and 2: "OnAnimatorIK" comes with 0 and then 2,
// and the pose is written (and its hierarchy told) once before the IK layers and once per IK layer.
TEST(AnimatorUpdate, IKLayersAreCalledBackAndEachWritesThePose)
{
    AnimatorScene scene;
    std::vector<std::unique_ptr<Node>> bones; // below Arm, flat
    {
        velkado::TestSupport::ConstantBuilder b;
        const velkado::TestSupport::SampleHumanoid h = velkado::TestSupport::BuildSampleHumanoid(b);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(velkado::animation::WriteAvatarConstant(*h.avatar, bytes, b.Arena()));
        scene.avatar->SetAvatarConstant(bytes);
        Avatar::NameTable names;
        for (uint32_t i = 1; i < h.avatar->m_AvatarSkeleton->NodeCount(); ++i)
        {
            const std::string name = "H" + std::to_string(i);
            names[h.avatar->m_AvatarSkeleton->m_ID[i]] = name;
            bones.push_back(std::make_unique<Node>(name.c_str(), &scene.arm));
        }
        scene.avatar->SetNameTable(names);
    }
    scene.controller = MakeController({}, [](velkado::animation::ControllerConstant& c, velkado::TestSupport::ConstantBuilder& b) {
        using namespace velkado::animation;
        auto machine = [&] { return b.StateMachine({b.State(nullptr, {}, 0, {})}); };
        b.FillRefs(c.m_StateMachineArray, {machine(), machine(), machine()});
        auto layer = [&](uint32_t index, bool ik) {
            auto* l = b.New<LayerConstant>();
            l->m_StateMachineIndex = index;
            l->m_SkeletonMask = b.New<velkado::skeleton::SkeletonMask>();
            l->m_IKPass = ik;
            return l;
        };
        b.FillRefs(c.m_LayerArray, {layer(0, true), layer(1, false), layer(2, true)});
    });
    AnimatorMessageRecorder& script = AddRecorder(scene.root);
    AnimatorMessageRecorder& child = AddRecorder(scene.arm);
    Animator& animator = scene.AddAnimator();
    animator.SetCullingMode(Animator::kAlwaysAnimate);
    animator.AwakeFromLoad(0);
    ASSERT_TRUE(animator.IsValid());
    ASSERT_TRUE(animator.IsHuman());
    ASSERT_EQ(3u, animator.GetLayerCount());

    child.entries.clear();
    script.react = [&](const AnimatorMessageRecorder::Entry& entry) {
        if (entry.message == "OnAnimatorIK")
            child.entries.push_back({"IK", entry.argument});
    };
    AnimatorFramePhase(1, 0.1f);
    AnimatorFramePhase(2, 0.1f);
    std::vector<std::string> order;
    for (const AnimatorMessageRecorder::Entry& e : child.entries)
        order.push_back(e.message == "IK" ? "IK " + std::to_string(e.argument) : e.message);
    const std::vector<std::string> expected = {"OnTransformChanged", "IK 0", "OnTransformChanged", "IK 2",
                                               "OnTransformChanged"};
    EXPECT_EQ(expected, order);
}

// A non-atomic transition keeps the layer result as its snapshot; when it is interrupted, the
// snapshot stands for the current state, which is no longer sampled. An atomic one takes none.
TEST(LayerEvaluation, InterruptedTransitionBlendsOutOfTheSnapshot)
{
    using namespace velkado::animation;
    constexpr uint32_t kToB = 21, kToC = 22;
    for (bool atomic : {false, true})
    {
        AnimatorScene scene;
        // Hand's x: 1 in A, 2 in B, 4 in C.
        Scoped<AnimationClip> a = MakeTransformClip("A", {{1002, 92}}, {{1.0f, 1.0f}});
        Scoped<AnimationClip> bClip = MakeTransformClip("B", {{1002, 92}}, {{2.0f, 2.0f}});
        Scoped<AnimationClip> c = MakeTransformClip("C", {{1002, 92}}, {{4.0f, 4.0f}});
        scene.controller = MakeController({a.get(), bClip.get(), c.get()}, [atomic](ControllerConstant& k,
                                                                                   velkado::TestSupport::ConstantBuilder& b) {
            // A leaves for C (checked first, so it may interrupt) or for B, each over one second.
            TransitionConstant* toC = b.Transition(2, 1.0f, {b.Condition(kConditionIf, kToC, 0.0f)});
            TransitionConstant* toB = b.Transition(1, 1.0f, {b.Condition(kConditionIf, kToB, 0.0f)}, 0.0f, atomic);
            k.m_StateMachineArray[0] = b.StateMachine({b.State(b.SingleClip(0), {0}, 0, {toC, toB}),
                                                       b.State(b.SingleClip(1), {1}, 1, {}),
                                                       b.State(b.SingleClip(2), {2}, 2, {})});
            k.m_Values = b.Values({{kToB, 0, kBoolType, 0}, {kToC, 0, kBoolType, 1}});
            k.m_DefaultValues = b.DefaultValues(*k.m_Values);
        });
        Animator& animator = scene.AddAnimator();
        animator.SetCullingMode(Animator::kAlwaysAnimate);
        animator.AwakeFromLoad(0);
        ASSERT_TRUE(animator.IsValid());
        uint8_t* bools = animator.GetControllerMemory()->m_Values->m_BoolValues.Get();
        const StateMachineMemory& machine = *animator.GetControllerMemory()->m_StateMachineMemory.Get()[0];
        const float& weight = animator.GetAvatarWorkspace()->m_ControllerWorkspace->m_StateMachineOutput[0]->m_TransitionWeight;
        auto handX = [&] { return (*animator.GetAvatarOutput()->m_SkeletonPose)[2].t.x; };
        auto frame = [&] {
            animator.SetupInput(0.25f);
            animator.StateMachineStep();
        };
        const velkado::skeleton::SkeletonPose* snapshot =
            animator.GetControllerMemory()->m_InteruptedTransitionsBlendingStateArray.Get()[0].m_SkeletonPose.Get();
        ASSERT_NE(nullptr, snapshot);
        const float untouched = (*snapshot)[2].t.x;

        bools[0] = 1; // A to B
        frame();
        frame();
        ASSERT_TRUE(machine.m_InTransition);
        ASSERT_FALSE(machine.m_InInterruptedTransition);
        const float w0 = weight;
        ASSERT_GT(w0, 0.0f);
        EXPECT_FLOAT_EQ(1.0f + (2.0f - 1.0f) * w0, handX());
        EXPECT_EQ(atomic ? untouched : handX(), (*snapshot)[2].t.x) << atomic;
        if (atomic)
            continue;

        bools[1] = 1; // A to C interrupts it
        const float blended = handX();
        frame();
        ASSERT_TRUE(machine.m_InInterruptedTransition);
        const float w1 = weight;
        ASSERT_GT(w1, 0.0f);
        // Sampling A again would give 1 where the snapshot gives the earlier blend.
        EXPECT_FLOAT_EQ(blended + (4.0f - blended) * w1, handX());
    }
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

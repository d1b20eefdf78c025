/*
 * Runs the three human passes, body evaluation, IK and writing to the avatar skeleton, on a sample
 * humanoid and checks what each leaves behind. Data goes from the layers' poses in the output into
 * the local human pose in workspace slot 0, where IK bends it and from which the write step fills
 * the output skeleton. Stabilised feet also pass through the memory object, which carries them
 * from one frame to the next. Body comes before IK and IK before Write, because each pass works on
 * the result of the one before.
 */
#include "Runtime/Velkado/HumanBody.h"
#include "Runtime/Velkado/HumanPasses.h"
#include "Runtime/Velkado/SkeletonDoF.h"
#include "Runtime/Velkado/XformMath.h"
#include "Tests/Support/Float4Expect.h"
#include "Tests/Support/SampleHumanoid.h"

#include <gtest/gtest.h>

#include <cstring>

namespace velkado::animation
{
namespace
{
using math::float4;
using math::xform;
using TestSupport::AxisAngle;
using TestSupport::ConstantBuilder;
using TestSupport::CountingAllocator;
using TestSupport::ExpectNear;
using TestSupport::ExpectSameRotation;

constexpr float kRestCentreY = 1.065f;

// One humanoid Animator's avatar objects, standing at rest with its root at the body centre.
struct Animator
{
    // Members are initialised in declaration order, so the builder has to precede the humanoid,
    // and the humanoid and allocator have to precede the four avatar objects.
    ConstantBuilder b;
    CountingAllocator allocator;
    TestSupport::SampleHumanoid h = TestSupport::BuildSampleHumanoid(b);
    ControllerConstant* controller = b.New<ControllerConstant>();
    AvatarInput* input;
    AvatarOutput* output;
    AvatarMemory* memory;
    AvatarWorkspace* workspace;

    explicit Animator(uint32_t layers = 1)
        : input(CreateAvatarInput(*h.avatar, allocator)), output(CreateAvatarOutput(*h.avatar, allocator)),
          memory(CreateAvatarMemory(*h.avatar, allocator)), workspace(CreateAvatarWorkspace(*h.avatar, allocator))
    {
        controller->m_LayerArray.count = layers; // only the count is read
        // The write pass marks nodes in these flags and tests read them back, so they must start
        // at zero.
        std::memset(workspace->m_NodeFlags, 0, sizeof(uint32_t) * AvatarNodeCount(*h.avatar));
        output->m_RootLayersPose.m_RootX.t = {0, kRestCentreY, 0, 0};
        input->m_DeltaTime = 1.0f / 30.0f;
    }
    ~Animator()
    {
        // The destructor body runs before the members go away, so the avatar and the allocator
        // still exist while these objects are released.
        DestroyAvatarWorkspace(workspace, allocator);
        DestroyAvatarMemory(memory, allocator);
        DestroyAvatarOutput(output, allocator);
        DestroyAvatarInput(input, allocator);
    }
    void Body() { EvaluateHumanBody(*h.avatar, *input, *output, *memory, *workspace, controller); }
    void IK() { SolveHumanIK(*h.avatar, *input, *output, *memory, *workspace, controller); }
    void Write() { WriteHumanToSkeleton(*h.avatar, *input, *output, *memory, *workspace, controller); }
    // Goals 0 and 1 are the left and right foot, 2 and 3 the left and right hand.
    human::HumanGoal& Goal(uint32_t k) { return output->m_AllLayersPose.m_GoalArray[k]; }
    xform& HumanLocal(int32_t bone) { return (*workspace->m_HumanSkeletonPose[0])[uint32_t(h.Node(bone))]; }
};
} // namespace

// The first call fails on the null controller, the later three on the missing head. Had a pass
// run, it would show: with one layer muscle 3 would take the root layers' value, m_IKOnFeet would
// raise the foot weights to 1, and the write would mark node 2.
TEST(HumanBodyPass, GenericAvatarOrNoControllerChangesNothing)
{
    Animator a;
    a.output->m_AllLayersPose.m_DoFArray[3] = 0.5f;
    a.workspace->m_IKOnFeet = true;
    EvaluateHumanBody(*a.h.avatar, *a.input, *a.output, *a.memory, *a.workspace, nullptr);
    EXPECT_EQ(0.5f, a.output->m_AllLayersPose.m_DoFArray[3]);
    EXPECT_EQ(0.0f, a.Goal(0).m_WeightT);
    a.h.Remove(human::kHead); // no longer a humanoid
    a.Body();
    a.IK();
    a.Write();
    EXPECT_EQ(0.5f, a.output->m_AllLayersPose.m_DoFArray[3]);
    EXPECT_EQ(0.0f, a.Goal(0).m_WeightT);
    EXPECT_EQ(0u, a.workspace->m_NodeFlags[2]);
}

// The extra pose keeps its own muscles when there is more than one layer or when m_AllLayersBody
// is set. Just the case {1, 0} replaces its 0.6 with the root layers' 0.2.
TEST(HumanBodyPass, ExtraPoseComesFromTheLayersOnlyWithTwoOrMore)
{
    struct Case
    {
        uint32_t layers;
        uint32_t allLayersBody;
        float muscle;
    } cases[] = {{1, 0, 0.2f}, {2, 0, 0.6f}, {2, 1, 0.6f}, {1, 1, 0.6f}};
    for (const Case& c : cases)
    {
        Animator a(c.layers);
        a.input->m_AllLayersBody = c.allLayersBody;
        a.output->m_RootLayersPose.m_DoFArray[10] = 0.2f;
        a.output->m_AllLayersPose.m_DoFArray[10] = 0.6f;
        a.output->m_AllLayersPose.m_RootX.t = a.output->m_RootLayersPose.m_RootX.t;
        a.Body();
        EXPECT_FLOAT_EQ(c.muscle, a.output->m_AllLayersPose.m_DoFArray[10]) << c.layers << " " << c.allLayersBody;
        float4 v;
        // Muscle 10 is the head's y angle, so reading it back from the skeleton shows which pose
        // was really applied to the bones, not just which one was stored.
        skeleton::SkeletonGetDoF(v, a.h.Skeleton(), *a.workspace->m_HumanSkeletonPose[0], a.h.Node(human::kHead));
        EXPECT_NEAR(c.muscle, v.y, 2e-5f);
    }
}

// m_FirstEval is left as it was created, so the stored foot at (3, 3, 3) is not a usable previous
// position. The goal must stay where the pose put it, instead of being drawn toward that point.
TEST(HumanBodyPass, FootGoalsOnTheFirstFrameOnlyTakeFullWeight)
{
    Animator a;
    a.Body();
    const xform goal = a.Goal(0).m_X;
    a.workspace->m_IKOnFeet = true;
    a.input->m_StabilizeFeet = true;
    a.memory->m_LeftFootX.t = {3, 3, 3, 0};
    a.Body();
    EXPECT_EQ(1.0f, a.Goal(0).m_WeightT);
    EXPECT_EQ(1.0f, a.Goal(1).m_WeightR);
    EXPECT_EQ(goal, a.Goal(0).m_X);
}

// The stored foot starts 0.5 away from the goal along x and closes the gap by a step that depends
// on foot speed. At 0.1 it does not move; at 0.5 it covers speed times time, 0.5 / 30 = 1/60; at
// 1.5 it covers twice that, 0.1, and ends 0.4 from the goal.
TEST(HumanBodyPass, StabilisedFootFollowsOnlyAsFastAsItMoves)
{
    struct Case
    {
        float footSpeed;
        float moved;
    } cases[] = {{0.1f, 0.0f}, {0.5f, 1.0f / 60.0f}, {1.5f, 2.0f * 1.5f / 30.0f}};
    for (const Case& c : cases)
    {
        Animator a;
        a.Body();
        const xform goal = a.Goal(0).m_X;
        a.workspace->m_IKOnFeet = true;
        a.input->m_StabilizeFeet = true;
        a.memory->m_FirstEval = false;
        a.workspace->m_FeetSpeed = {c.footSpeed, 0, 0, 0};
        a.memory->m_LeftFootX = goal;
        a.memory->m_LeftFootX.t = goal.t + float4{0.5f, 0, 0, 0};
        a.Body();
        ExpectNear(goal.t + float4{0.5f - c.moved, 0, 0, 0}, a.Goal(0).m_X.t);
        // The stabilised result is stored again, so the next frame continues from where the foot
        // was actually placed.
        EXPECT_EQ(a.Goal(0).m_X, a.memory->m_LeftFootX);
    }
}

// With a delta time of zero no step can be taken, so both position and rotation must equal the
// stored foot exactly, even though the pose asks for another place and the predicted root has
// moved.
TEST(HumanBodyPass, FrameWithoutTimeHoldsTheStoredFoot)
{
    Animator a;
    a.Body();
    const xform goal = a.Goal(0).m_X;
    a.workspace->m_IKOnFeet = true;
    a.input->m_StabilizeFeet = true;
    a.memory->m_FirstEval = false;
    a.input->m_DeltaTime = 0.0f;
    a.workspace->m_PredictedAvatarX.t = {1, 0, 0, 0}; // the root moved, in no time
    a.memory->m_LeftFootX = goal;
    a.memory->m_LeftFootX.t = goal.t + float4{0.5f, 0, 0, 0};
    a.memory->m_LeftFootX.q = AxisAngle(0, 1, 0, 0.3f);
    const xform stored = a.memory->m_LeftFootX;
    a.Body();
    EXPECT_EQ(stored.t, a.Goal(0).m_X.t);
    EXPECT_EQ(stored.q, a.Goal(0).m_X.q);
}

TEST(HumanBodyPass, FootSpacingMovesTheGoalButNotTheStoredFoot)
{
    Animator a;
    a.Body();
    const xform goal = a.Goal(0).m_X;
    a.h.human->m_FeetSpacing = 0.2f;
    a.workspace->m_IKOnFeet = true;
    a.input->m_StabilizeFeet = true;
    a.memory->m_FirstEval = false;
    a.memory->m_LeftFootX = goal;
    a.Body();
    // The spacing is applied along the foot's own z axis and its height part is dropped, so the
    // foot moves sideways without leaving the ground.
    float4 offset = math::QuatRotate(goal.q, {0, 0, -0.2f, 0});
    offset.y = 0.0f;
    ExpectNear(goal.t + offset, a.Goal(0).m_X.t);
    // Memory keeps the foot without its spacing. If the shifted goal were stored, the 0.2 would
    // feed into the next frame's stabilisation.
    ExpectNear(goal.t, a.memory->m_LeftFootX.t);
}

// The foot goal is moved away from the pose but has zero weight, so the thigh must stay bit for
// bit the same. The goals are still saved to memory, and node 0 of the local pose holds the root.
TEST(HumanIKPass, WithoutWeightsTheSolverStaysOutButFeetAreKept)
{
    Animator a;
    a.Body();
    const xform thigh = a.HumanLocal(human::kLeftUpperLeg);
    a.Goal(0).m_X.t = {0.3f, 0.2f, 0.3f, 0};
    a.IK();
    EXPECT_EQ(thigh, a.HumanLocal(human::kLeftUpperLeg));
    EXPECT_EQ(a.Goal(0).m_X, a.memory->m_LeftFootX);
    EXPECT_EQ(a.Goal(1).m_X, a.memory->m_RightFootX);
    EXPECT_EQ(a.output->m_AllLayersPose.m_RootX, (*a.workspace->m_HumanSkeletonPose[0])[0]);
}

TEST(HumanIKPass, GoalsAreSolvedOnceAndTheirWeightsCleared)
{
    Animator a;
    a.Body();
    const float4 target{-0.1f, 0.35f, 0.3f, 0};
    a.Goal(0).m_X.t = target;
    a.Goal(0).m_WeightT = 1.0f;
    a.output->m_AllLayersPose.m_LookAtWeight = {0, 0, 0.5f, 0};
    a.output->m_AllLayersPose.m_LookAtPosition = {0, 1.6f, 2, 0};
    a.IK();
    EXPECT_EQ(0.0f, a.Goal(0).m_WeightT);
    ExpectNear({0, 0, 0, 0}, a.output->m_AllLayersPose.m_LookAtWeight, 0.0f);
    skeleton::SkeletonPoseComputeGlobal(a.h.Skeleton(), *a.workspace->m_HumanSkeletonPose[0],
                                        *a.workspace->m_HumanSkeletonPose[1]);
    ExpectNear(target, (*a.workspace->m_HumanSkeletonPose[1])[uint32_t(a.h.Node(human::kLeftFoot))].t, 1e-4f);
    // With the weights cleared, a second call has nothing left to solve. Without the clearing, a
    // partial look-at such as this 0.5 would be applied again on top of the first turn.
    const xform thigh = a.HumanLocal(human::kLeftUpperLeg);
    a.IK();
    EXPECT_EQ(thigh, a.HumanLocal(human::kLeftUpperLeg));
}

TEST(HumanIKPass, WriteCarriesTheHumanOntoTheAvatarAndMarksItsNodes)
{
    Animator a;
    // A moved and turned avatar makes any mix-up between avatar space and world space visible; at
    // the origin the two would agree.
    a.memory->m_AvatarX = {{5, 0, 1, 0}, AxisAngle(0, 1, 0, 0.5f), {1, 1, 1, 1}};
    a.output->m_RootLayersPose.m_DoFArray[21] = 0.5f; // the left knee
    a.Body();
    a.Goal(2).m_X.t = {4.6f, 1.2f, 1.3f, 0};
    a.Goal(2).m_WeightT = 1.0f;
    a.IK();
    skeleton::SkeletonPose& human = *a.workspace->m_HumanSkeletonPose[0];
    skeleton::SkeletonPose& humanGlobal = *a.workspace->m_HumanSkeletonPose[2];
    skeleton::SkeletonPoseComputeGlobal(a.h.Skeleton(), human, humanGlobal);
    // The globals are copied out before Write runs, so the comparison does not depend on what that
    // pass does with the workspace poses.
    std::vector<xform> expected(humanGlobal.m_X.Get(), humanGlobal.m_X.Get() + humanGlobal.m_Count);
    a.Write();

    const skeleton::Skeleton& avatarSkeleton = *a.h.avatar->m_AvatarSkeleton;
    skeleton::SkeletonPose& out = *a.output->m_SkeletonPose;
    skeleton::SkeletonPose& avatarGlobal = *a.workspace->m_BodySkeletonPose[2];
    skeleton::SkeletonPoseComputeGlobal(avatarSkeleton, out, avatarGlobal);
    ExpectNear(a.memory->m_AvatarX.t, avatarGlobal[0].t);
    // The human was solved in world space; the avatar's nodes end where the human's are.
    for (int32_t bone : {human::kHips, human::kLeftFoot, human::kLeftHand, human::kHead})
    {
        const uint32_t node = uint32_t(a.h.Node(bone));
        // The avatar skeleton has one more node in front of the human ones, so human node n is
        // avatar node n + 1.
        ExpectNear(expected[node].t, avatarGlobal[node + 1].t, 1e-4f);
    }
    ExpectNear(a.Goal(2).m_X.t, avatarGlobal[uint32_t(a.h.Node(human::kLeftHand)) + 1].t, 1e-4f);
    for (uint32_t node : {0u, 1u, 2u, 25u})
        EXPECT_EQ(kHumanWrittenNodeBits, a.workspace->m_NodeFlags[node]) << node;
}
} // namespace velkado::animation

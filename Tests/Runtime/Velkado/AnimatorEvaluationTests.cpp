/*
 * Checks two steps of animator evaluation, UpdateStateMachines and IntegrateRootMotion, each
 * called directly on objects built from the sample constants. A test sets input, output, memory or
 * workspace fields by hand, runs the step and reads the memory or workspace back. The constants
 * and the objects come from the arena of one ConstantBuilder, which must therefore outlive them.
 */
#include "Runtime/Velkado/AnimatorEvaluation.h"
#include "Runtime/Velkado/XformMath.h"
#include "Tests/Support/SampleVelkadoConstants.h"

#include <gtest/gtest.h>

namespace velkado::animation
{
namespace
{
using TestSupport::ConstantBuilder;

// The runtime objects of one animator over constants, from one arena.
struct Objects
{
    // Nothing is freed here, since the arena owns the blocks. Without a controller, the controller
    // memory and workspace are not created, and the passes must then be given a null controller or
    // not need one.
    Objects(const AvatarConstant& avatar, const ControllerConstant* controller, memory::Allocator& a)
    {
        input = CreateAvatarInput(avatar, a);
        output = CreateAvatarOutput(avatar, a);
        memory = CreateAvatarMemory(avatar, a);
        workspace = CreateAvatarWorkspace(avatar, a);
        if (controller != nullptr)
        {
            memory->m_ControllerMemory = CreateControllerMemory(*controller, avatar, a);
            workspace->m_ControllerWorkspace = CreateControllerWorkspace(*controller, avatar, a);
        }
    }
    AvatarInput* input;
    AvatarOutput* output;
    AvatarMemory* memory;
    AvatarWorkspace* workspace;
};

void ExpectNear(const math::float4& expected, const math::float4& actual)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-5f);
    EXPECT_NEAR(expected.y, actual.y, 1e-5f);
    EXPECT_NEAR(expected.z, actual.z, 1e-5f);
    EXPECT_NEAR(expected.w, actual.w, 1e-5f);
}
} // namespace

TEST(StateMachinePass, AdvancesEveryStateMachineAndGathersFootIK)
{
    ConstantBuilder b;
    AvatarConstant* avatar = TestSupport::SampleAvatar(b);
    ControllerConstant* controller = TestSupport::SampleController(b);
    // Turned on in the first state of the first machine, the state the sample is expected to
    // evaluate.
    controller->m_StateMachineArray[0]->m_StateConstantArray[0]->m_IKOnFeet = true;
    Objects o(*avatar, controller, b.Arena());
    o.input->m_DeltaTime = 0.25f;
    // Cleared first, so that a true value afterwards must come from the pass.
    o.workspace->m_IKOnFeet = false;
    UpdateStateMachines(*avatar, *o.input, *o.output, *o.memory, *o.workspace, controller);
    StateMachineMemory& machine = *o.memory->m_ControllerMemory->m_StateMachineMemory.Get()[0];
    EXPECT_EQ(controller->m_Values.Get(), machine.m_ValuesConstant.Get());
    EXPECT_GT(machine.m_StateMemoryArray.Get()[0]->m_PreviousTime, 0.0f);
    EXPECT_TRUE(o.workspace->m_IKOnFeet);

    // Without state machines nothing runs and the flag stays clear; without a controller the
    // workspace is not even touched.
    ControllerConstant* empty = b.Controller({}, b.Values({}));
    Objects none(*avatar, empty, b.Arena());
    // Starts as true to show that the pass itself clears the flag, even with no state machine to
    // run.
    none.workspace->m_IKOnFeet = true;
    UpdateStateMachines(*avatar, *none.input, *none.output, *none.memory, *none.workspace, empty);
    EXPECT_FALSE(none.workspace->m_IKOnFeet);
    none.workspace->m_IKOnFeet = true;
    UpdateStateMachines(*avatar, *none.input, *none.output, *none.memory, *none.workspace, nullptr);
    EXPECT_TRUE(none.workspace->m_IKOnFeet);
}

TEST(RootMotionIntegration, DeltaComposesOntoTheRoot)
{
    ConstantBuilder b;
    AvatarConstant* avatar = TestSupport::SampleAvatar(b);
    // Names a motion node, which makes the root follow the delta in m_DX; the next test covers an
    // avatar without one.
    avatar->m_RootMotionBoneIndex = 1;
    Objects o(*avatar, nullptr, b.Arena());
    // Sine and cosine of 45 degrees, half of the quarter turn, as a quaternion needs.
    const float half = std::sqrt(0.5f);
    o.memory->m_AvatarX.t = {1.0f, 0.0f, 0.0f, 0.0f};
    o.memory->m_AvatarX.q = {0.0f, half, 0.0f, half}; // a quarter turn about +Y
    // Identity: unchanged.
    IntegrateRootMotion(*avatar, *o.input, *o.output, *o.memory, *o.workspace);
    ExpectNear({1.0f, 0.0f, 0.0f, 0.0f}, o.memory->m_AvatarX.t);
    // Forward in the root's own frame: +z turned a quarter about +Y is +x.
    o.output->m_DX.t = {0.0f, 0.0f, 2.0f, 0.0f};
    IntegrateRootMotion(*avatar, *o.input, *o.output, *o.memory, *o.workspace);
    // The delta (0, 0, 2) turns into (2, 0, 0) and is added to the old x of 1, giving 3.
    ExpectNear({3.0f, 0.0f, 0.0f, 0.0f}, o.memory->m_AvatarX.t);

    // A human of scale 2 goes twice as far.
    avatar->m_Human->m_Skeleton = b.Skeleton({-1, 0, 1});
    // Maps the three human bones to nodes 0, 1 and 2 of the skeleton just made, so that none
    // points outside it.
    for (uint32_t bone : {0u, 7u, 10u}) // hips, spine, head
        avatar->m_Human->m_HumanBoneIndex[bone] = int32_t(bone == 0 ? 0 : bone == 7 ? 1 : 2);
    avatar->m_Human->m_Scale = 2.0f;
    // Back to the identity, so the delta of 2 times the scale of 2 lands on z as 4.
    o.memory->m_AvatarX = math::xform();
    IntegrateRootMotion(*avatar, *o.input, *o.output, *o.memory, *o.workspace);
    ExpectNear({0.0f, 0.0f, 4.0f, 0.0f}, o.memory->m_AvatarX.t);
}

TEST(RootMotionIntegration, GenericRootWithoutMotionNodeFollowsTheFirstNode)
{
    ConstantBuilder b;
    AvatarConstant* avatar = TestSupport::SampleAvatar(b);
    // The default pose puts its first node at x = 5, a value the root must not pick up below.
    avatar->m_AvatarSkeletonPose = skeleton::SkeletonPoseCreate(4, b.Arena());
    (*avatar->m_AvatarSkeletonPose)[0].t = {5.0f, 0.0f, 0.0f, 0.0f};
    Objects o(*avatar, nullptr, b.Arena());
    o.output->m_DX.t = {0.0f, 0.0f, 9.0f, 0.0f}; // not used without a motion node
    // Not animated: the root stays, on the first evaluation too (not the default pose's 5).
    o.memory->m_AvatarX.t.x = 3.0f;
    ASSERT_TRUE(o.memory->m_FirstEval);
    IntegrateRootMotion(*avatar, *o.input, *o.output, *o.memory, *o.workspace);
    EXPECT_EQ(3.0f, o.memory->m_AvatarX.t.x);
    o.memory->m_FirstEval = false;
    // A second value, different from 3 and 5, shows that the root is left alone and not reset to
    // an earlier one.
    o.memory->m_AvatarX.t.x = 6.0f;
    IntegrateRootMotion(*avatar, *o.input, *o.output, *o.memory, *o.workspace);
    EXPECT_EQ(6.0f, o.memory->m_AvatarX.t.x);
    // Animated this frame: the evaluated first node.
    o.workspace->m_NodeFlags[0] = 1u << 13;
    (*o.output->m_SkeletonPose)[0].t = {0.0f, 7.0f, 0.0f, 0.0f};
    IntegrateRootMotion(*avatar, *o.input, *o.output, *o.memory, *o.workspace);
    // The 7 is taken from the evaluated pose in the output, not from m_DX, whose 9 lies on z.
    EXPECT_EQ(7.0f, o.memory->m_AvatarX.t.y);
}
} // namespace velkado::animation

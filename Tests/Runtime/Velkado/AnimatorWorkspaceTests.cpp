/*
 * Checks how the objects that a controller and an avatar run on are sized, initialised, torn down
 * and reused from frame to frame. ConstantBuilder keeps the constant data in its own arena, while
 * the runtime objects come from a CountingAllocator, so the live count speaks for the runtime
 * objects alone. The usual pattern is to create from constants, compare counts and starting
 * values, destroy through the same allocator and expect live to be 0. The last test runs 120
 * frames between two readings of the allocation counters, so creation has to be finished before
 * the first reading.
 */
#include "Runtime/Velkado/AnimatorWorkspace.h"
#include "Tests/Support/SampleVelkadoConstants.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <vector>

namespace velkado::animation
{
namespace
{
using TestSupport::ConstantBuilder;
using TestSupport::CountingAllocator;

// A controller whose only tree weights count clips at once: a two-dimensional root over count
// leaves (one leaf alone for a count of 1).
ControllerConstant* ControllerBlending(ConstantBuilder& b, uint32_t count)
{
    // A count of 1 keeps this tree, whose root is itself the leaf, and skips the branch below.
    BlendTreeConstant* tree = b.SingleClip(0);
    if (count > 1)
    {
        tree = b.New<BlendTreeConstant>();
        auto* root = b.New<BlendTreeNodeConstant>();
        // The two-dimensional type makes the child count matter: such a node can weight all its
        // children together, while a one-dimensional node weights two neighbours at most, so 3
        // children would size like 2.
        root->m_BlendType = kBlend2dSimpleDirectional;
        std::vector<uint32_t> children;
        // Node 0 is the root and leaf i sits at i + 1, playing clip i. For a count of 3 the array
        // has 4 nodes and the child indices are 1, 2, 3.
        tree->m_NodeArray.count = count + 1;
        tree->m_NodeArray.data = memory::AllocateArray<OffsetPtr<BlendTreeNodeConstant>>(b.Arena(), count + 1);
        tree->m_NodeArray[0] = root;
        for (uint32_t i = 0; i < count; ++i)
        {
            children.push_back(i + 1);
            tree->m_NodeArray[i + 1] = b.Leaf(int32_t(i));
        }
        b.Fill(root->m_ChildIndices, children);
    }
    return b.Controller({b.StateMachine({b.State(tree, {0}, 0, {})})}, b.Values({}));
}
} // namespace

// One blended clip gives 2 slots and three give 6. The number computed from the controller has to
// agree with the leaf buffers, the blending state and the tree output of the workspace, or an
// index valid in one could run past the end of another.
TEST(AnimatorWorkspaces, LeafSlotsAreTwiceTheLargestBlendAtLeastTwo)
{
    ConstantBuilder b;
    struct Case
    {
        uint32_t blended, slots;
    } cases[] = {{1, 2}, {3, 6}};
    for (const Case& c : cases)
    {
        // A fresh allocator for each case ties the live count at the end to this workspace alone.
        CountingAllocator allocator;
        const ControllerConstant* controller = ControllerBlending(b, c.blended);
        const AvatarConstant* avatar = TestSupport::SampleAvatar(b);
        EXPECT_EQ(c.slots, ControllerLeafSlotCount(*controller));
        ControllerWorkspace* workspace = CreateControllerWorkspace(*controller, *avatar, allocator);
        ASSERT_NE(nullptr, workspace);
        const LeafBuffers& leaves = *workspace->m_LeafBuffers;
        // Stops on a mismatch, because the loop below indexes the arrays up to c.slots.
        ASSERT_EQ(c.slots, leaves.m_Count);
        for (uint32_t i = 0; i < c.slots; ++i)
        {
            EXPECT_EQ(nullptr, leaves.m_Pointers[i]);
            // 4 is the node count of the sample avatar's skeleton, so each slot holds a pose for
            // the whole skeleton.
            EXPECT_EQ(4u, leaves.m_SkeletonPoses[i]->m_Count);
            EXPECT_EQ(math::xform{}, leaves.m_X[3][i]);
            EXPECT_EQ(0.0f, leaves.m_Floats[1][i]);
            EXPECT_EQ(0, leaves.m_Ints[i]);
        }
        const BlendingState& blending = workspace->m_StateMachineOutput[0]->m_CurrentState.m_BlendingStateArray[0];
        EXPECT_EQ(c.slots, blending.m_Capacity);
        EXPECT_EQ(c.slots, workspace->m_StateMachineWorkspace[0]->m_StateWorkspaceArray[0]->m_BlendTreeOutputs[0]->m_MaxBlendedClip);
        DestroyControllerWorkspace(workspace, allocator);
        EXPECT_EQ(0u, allocator.live);
    }
}

TEST(AnimatorWorkspaces, ClipTablesFollowTheLayersLeaves)
{
    ConstantBuilder b;
    CountingAllocator allocator;
    // Layer 0 has no states and layer 1 borrows the sample controller's state machine, so one
    // controller covers both an empty and a filled layer.
    ControllerConstant* controller = b.Controller({b.StateMachine({}), TestSupport::SampleController(b)->m_StateMachineArray[0].Get()},
                                                 b.Values({}));
    EXPECT_EQ(0u, LayerLeafCount(*controller, 0));
    EXPECT_EQ(3u, LayerLeafCount(*controller, 1));
    ClipConstantTable* constants = CreateClipConstantTable(*controller, allocator);
    ClipBindingTable* bindings = CreateClipBindingTable(*controller, allocator);
    ASSERT_EQ(2u, constants->m_LayerCount);
    // A layer without leaves has a null table instead of an empty one, so code that walks the
    // layers must check before indexing.
    EXPECT_EQ(nullptr, constants->m_Layers[0]);
    // Index 2 is the last of this layer's 3 leaves; it starts null because creation assigns no
    // clip.
    EXPECT_EQ(nullptr, constants->m_Layers[1][2].m_Constant);
    EXPECT_EQ(nullptr, bindings->m_Layers[0]);
    EXPECT_EQ(nullptr, bindings->m_Layers[1][2]);
    DestroyClipConstantTable(constants, allocator);
    DestroyClipBindingTable(bindings, allocator);
    EXPECT_EQ(0u, allocator.live);
}

TEST(AnimatorWorkspaces, AvatarObjectsStartAsTheirInitialValues)
{
    ConstantBuilder b;
    CountingAllocator allocator;
    const AvatarConstant* generic = TestSupport::SampleAvatar(b);
    AvatarInput* input = CreateAvatarInput(*generic, allocator);
    // The starting values differ by field: the weights checked here begin at 1 and the target
    // index at -1, so zeroed memory alone would not do.
    EXPECT_EQ(0.0f, input->m_DeltaTime);
    EXPECT_EQ(-1, input->m_TargetIndex);
    EXPECT_EQ(1.0f, input->m_TargetWeightT);
    EXPECT_EQ(1.0f, input->m_FeetPivotWeight);
    AvatarWorkspace* workspace = CreateAvatarWorkspace(*generic, allocator);
    EXPECT_EQ(4u, workspace->m_BodySkeletonPose[2]->m_Count);
    for (skeleton::SkeletonPose* pose : workspace->m_HumanSkeletonPose)
        EXPECT_EQ(nullptr, pose);
    EXPECT_EQ(math::xform{}, workspace->m_PredictedAvatarX);
    // Node flags start clear over the allocator's poison: root motion reads node 0's frame bits
    // before any pass has set them.
    for (uint32_t n = 0; n < 4; ++n)
        EXPECT_EQ(0u, workspace->m_NodeFlags[n]) << n;
    AvatarOutput* output = CreateAvatarOutput(*generic, allocator);
    EXPECT_EQ(4u, output->m_SkeletonPose->m_Count);
    EXPECT_EQ(0.0f, output->m_GravityWeight);
    // A human with nodes and its hips, spine and head gets its three human poses.
    AvatarConstant* humanoid = TestSupport::SampleAvatar(b);
    // The parents -1, 0, 1 form a chain of 3 nodes, one fewer than the avatar's own 4, so the
    // count of 3 below proves that the human poses follow the human's skeleton.
    humanoid->m_Human->m_Skeleton = b.Skeleton({-1, 0, 1});
    // These entries are node numbers in the skeleton just set, so they have to stay within 0 to 2.
    humanoid->m_Human->m_HumanBoneIndex[0] = 0;
    humanoid->m_Human->m_HumanBoneIndex[7] = 1;
    humanoid->m_Human->m_HumanBoneIndex[10] = 2;
    AvatarWorkspace* humanWorkspace = CreateAvatarWorkspace(*humanoid, allocator);
    ASSERT_NE(nullptr, humanWorkspace->m_HumanSkeletonPose[1]);
    EXPECT_EQ(3u, humanWorkspace->m_HumanSkeletonPose[1]->m_Count);
    DestroyAvatarWorkspace(humanWorkspace, allocator);
    DestroyAvatarInput(input, allocator);
    DestroyAvatarWorkspace(workspace, allocator);
    DestroyAvatarOutput(output, allocator);
    EXPECT_EQ(0u, allocator.live);
}

TEST(AnimatorWorkspaces, AFailedAllocationTearsTheControllerWorkspaceDown)
{
    ConstantBuilder b;
    const ControllerConstant* controller = TestSupport::SampleController(b);
    const AvatarConstant* avatar = TestSupport::SampleAvatar(b);
    const std::vector<size_t> left = TestSupport::LeftOverAfterRefusals(
        [&](CountingAllocator& allocator) { return CreateControllerWorkspace(*controller, *avatar, allocator); },
        [](ControllerWorkspace* workspace, CountingAllocator& allocator) {
            DestroyControllerWorkspace(workspace, allocator);
        });
    // Comparing with zeros of the same length leaves the number of entries open, so the test need
    // not change when creation makes more or fewer allocations.
    EXPECT_EQ(std::vector<size_t>(left.size(), 0), left);
}
} // namespace velkado::animation

namespace velkado::animation
{
// Everything a frame evaluates runs on what creation built: neither the runtime allocator nor the
// process heap sees an allocation.
TEST(AnimatorWorkspaces, EvaluationAllocatesNothing)
{
    ConstantBuilder b;
    CountingAllocator allocator;
    const ControllerConstant* controller = TestSupport::SampleController(b);
    const AvatarConstant* avatar = TestSupport::SampleAvatar(b);
    const StateMachineConstant& stateMachine = *controller->m_StateMachineArray[0];
    ControllerWorkspace* workspace = CreateControllerWorkspace(*controller, *avatar, allocator);
    StateMachineMemory* memory = StateMachineMemoryCreate(stateMachine, allocator);
    // Memory creation is given the state machine but not the controller, so the controller's
    // values are attached by hand before the first evaluation.
    memory->m_ValuesConstant = controller->m_Values;
    const BlendTreeConstant& tree = *stateMachine.m_StateConstantArray[0]->m_BlendTreeConstantArray[0];
    BlendTreeMemory* treeMemory = BlendTreeMemoryCreate(tree, allocator);
    BlendTreeOutput* treeOutput = BlendTreeOutputCreate(tree, 2, allocator);
    BlendTreeWorkspace* treeWorkspace = BlendTreeWorkspaceCreate(tree, allocator);
    Clip* clip = b.New<Clip>();
    clip->m_DenseClip = {2, 1, 1.0f, 0.0f, {}};
    b.Fill(clip->m_DenseClip.m_SampleArray, {0.0f, 1.0f});
    clip->m_Binding = b.Values({{1, 0, kFloatType, 0}});
    ClipMemory* clipMemory = CreateClipMemory(*clip, allocator);
    ClipOutput* clipOutput = CreateClipOutput(*clip, allocator);
    skeleton::SkeletonPose* poses[2] = {skeleton::SkeletonPoseCreate(*avatar->m_AvatarSkeleton, allocator),
                                        skeleton::SkeletonPoseCreate(*avatar->m_AvatarSkeleton, allocator)};
    // One flag per node of the sample avatar. The vector takes heap memory, so it has to be built
    // before the readings below.
    std::vector<uint32_t> flags(4, skeleton::kNodeBlend);
    const float weights[2] = {0.5f, 0.5f};

    // Both readings come after the last creation; anything that allocates and is moved below them
    // would count against the frames.
    const size_t allocations = allocator.allocations;
    const size_t heap = mallinfo2().uordblks;
    StateMachineInput input;
    // The input shares the workspace's value array, so the writes at the top of each frame are
    // what the state machine reads.
    input.m_Values = workspace->m_Values;
    for (int frame = 0; frame < 120; ++frame)
    {
        input.m_DeltaTime = 1.0f / 30.0f;
        // Runs from 0 to 59/60 and starts over at frame 60, so the 120 frames sweep the blend
        // parameter twice.
        workspace->m_Values->m_FloatValues.Get()[0] = float(frame % 60) / 60.0f;
        // True for frame 20 alone and cleared again on frame 21, which makes it a single pulse.
        workspace->m_Values->m_BoolValues.Get()[0] = frame == 20;
        EvaluateStateMachine(stateMachine, input, *workspace->m_StateMachineOutput[0], *memory,
                             *workspace->m_StateMachineWorkspace[0]);
        BlendTreeEvaluate(tree, *treeMemory, *treeOutput, *treeWorkspace);
        EvaluateClip(*clip, float(frame) / 30.0f, *clipMemory, *clipOutput);
        // poses[0] is both the target and the first source, so the blend also has to work in
        // place.
        skeleton::SkeletonPoseBlend(*poses[0], poses, weights, 2);
        skeleton::SkeletonPoseBlendOverride(*poses[0], *poses[1], {0.5f, 0, 0, 0}, flags.data());
        skeleton::SkeletonPoseBlendAdditive(*poses[0], *poses[1], {0.5f, 0, 0, 0}, flags.data());
    }
    EXPECT_EQ(allocations, allocator.allocations);
    EXPECT_EQ(heap, mallinfo2().uordblks);
    EXPECT_EQ(0u, memory->m_CurrentStateIndex); // it went to the jump and came back
    // Ending in state 0 would also hold if the machine had never left it; time recorded in state 1
    // proves that it was visited.
    EXPECT_GT(memory->m_StateMemoryArray.Get()[1]->m_PreviousTime, 0.0f);

    for (skeleton::SkeletonPose* pose : poses)
        skeleton::SkeletonPoseDestroy(pose, allocator);
    DestroyClipOutput(clipOutput, allocator);
    DestroyClipMemory(clipMemory, allocator);
    BlendTreeWorkspaceDestroy(treeWorkspace, allocator);
    BlendTreeOutputDestroy(treeOutput, allocator);
    BlendTreeMemoryDestroy(treeMemory, allocator);
    StateMachineMemoryDestroy(memory, allocator);
    DestroyControllerWorkspace(workspace, allocator);
    EXPECT_EQ(0u, allocator.live);
}
} // namespace velkado::animation

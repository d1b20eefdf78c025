/*
 * Writes sample avatar and controller constants to bytes, reads them back and checks that sound
 * ones survive while malformed ones come back as null. Two builders make a sound constant of each
 * kind, and every damage case changes a fresh one. The damaged constant goes first to the
 * validator, whose error must name the broken rule, and then through writing and reading, where
 * the reader must log the refusal. Constants live in the builder or in the reading arena, so both
 * must outlive the pointers a test holds.
 */
#include "Runtime/Velkado/ConstantSerialization.h"
#include "Runtime/Velkado/ConstantValidation.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/SampleVelkadoConstants.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace velkado::animation
{
namespace
{
using TestSupport::ConstantBuilder;

// The byte buffer is gone when this returns, so the result has to rest on the caller's arena
// alone. The writer is a typed function pointer, which lets one body serve both kinds of constant.
template <class T, class Read>
T* RoundTrip(T& constant, ConstantBuilder& b, memory::ChainedAllocator& arena, Read read,
             bool (*write)(T&, std::vector<uint8_t>&, memory::Allocator&))
{
    std::vector<uint8_t> bytes;
    // Damaged constants must be written without complaint too, so that the refusal the tests look
    // for comes from the reader. This is EXPECT because ASSERT can't be used in a function that
    // returns a value.
    EXPECT_TRUE(write(constant, bytes, b.Arena()));
    return read(bytes, arena);
}

AvatarConstant* ReadBack(AvatarConstant& avatar, ConstantBuilder& b, memory::ChainedAllocator& arena)
{
    return RoundTrip(avatar, b, arena, ReadAvatarConstant, WriteAvatarConstant);
}
ControllerConstant* ReadBack(ControllerConstant& controller, ConstantBuilder& b, memory::ChainedAllocator& arena)
{
    return RoundTrip(controller, b, arena, ReadControllerConstant, WriteControllerConstant);
}

// A humanoid over the sample skeleton: a three-node human (hips, spine, head) mapped onto avatar
// nodes 0 and 1.
AvatarConstant* Humanoid(ConstantBuilder& b)
{
    AvatarConstant* avatar = TestSupport::SampleAvatar(b);
    // Parents by node: node 0 is the root, 1 hangs under 0 and 2 under 1. The bone indices below
    // point into these three nodes, so 0 to 2 are in range and -1 marks a missing bone.
    avatar->m_Human->m_Skeleton = b.Skeleton({-1, 0, 1});
    avatar->m_Human->m_HumanBoneIndex[0] = 0;
    avatar->m_Human->m_HumanBoneIndex[7] = 1;
    avatar->m_Human->m_HumanBoneIndex[10] = 2;
    // Two entries for three human nodes is allowed, since the map may be shorter than the human
    // skeleton. Four entries are refused in the damage table below.
    b.Fill(avatar->m_HumanSkeletonIndexArray, {0, 1});
    b.Fill(avatar->m_HumanRigNodeIndexArray, {0, 1, 2});
    avatar->m_RootMotionBoneIndex = 0;
    return avatar;
}

// The sample controller with a second state machine playing a two-dimensional tree.
ControllerConstant* Controller(ConstantBuilder& b)
{
    ControllerConstant* controller = TestSupport::SampleController(b);
    // The one-dimensional tree supplies the nodes and child links; its root is then turned into a
    // two-dimensional blend, which needs a second parameter and its own child data.
    BlendTreeConstant* planar = b.Tree1d(TestSupport::kSpeedParameter, {0, 1});
    BlendTreeNodeConstant& root = *planar->m_NodeArray[0];
    root.m_BlendType = kBlend2dFreeformCartesian;
    root.m_BlendEventYID = TestSupport::kSpeedParameter;
    root.m_Blend2dData = b.New<Blend2dDataConstant>();
    b.Fill(root.m_Blend2dData->m_ChildPositionArray, {{0, 0}, {1, 0}});
    b.Fill(root.m_Blend2dData->m_ChildMagnitudeArray, {0.0f, 1.0f});
    // Pair tables hold one entry for each ordered pair, so two children need 2 * 2 = 4. Entry 1 is
    // child 0's position minus child 1's, (0, 0) - (1, 0) = (-1, 0), entry 2 is the reverse, and
    // the entries pairing a child with itself are zero.
    b.Fill(root.m_Blend2dData->m_ChildPairVectorArray, {{0, 0}, {-1, 0}, {1, 0}, {0, 0}});
    b.Fill(root.m_Blend2dData->m_ChildPairAvgMagInvArray, {0.0f, 1.0f, 1.0f, 0.0f});
    // The two lists have to exist before their neighbour arrays can be filled in place. Each child
    // then names the other, and an index of 2 or more would lie outside the two children.
    b.Fill(root.m_Blend2dData->m_ChildNeighborListArray, {MotionNeighborList{}, MotionNeighborList{}});
    b.Fill(root.m_Blend2dData->m_ChildNeighborListArray[0].m_NeighborArray, {1u});
    b.Fill(root.m_Blend2dData->m_ChildNeighborListArray[1].m_NeighborArray, {0u});
    StateMachineConstant* second = b.StateMachine({b.State(planar, {0, 1}, 0, {})});
    // The first machine and the parameters are reused by pointer from the sample controller, all
    // in the same builder. The planar machine must stay at index 1, where PlanarRoot looks for it.
    ControllerConstant* both = b.Controller({controller->m_StateMachineArray[0].Get(), second}, controller->m_Values.Get());
    return both;
}

StateConstant& FirstState(ControllerConstant& c)
{
    return *c.m_StateMachineArray[0]->m_StateConstantArray[0];
}
// Works only while machine 1 still has its state, so a case that swaps in an empty machine can't
// use this.
BlendTreeNodeConstant& PlanarRoot(ControllerConstant& c)
{
    return *c.m_StateMachineArray[1]->m_StateConstantArray[0]->m_BlendTreeConstantArray[0]->m_NodeArray[0];
}
} // namespace

TEST(ConstantValidation, WellFormedConstantsReadBackWhole)
{
    ConstantBuilder b;
    memory::ChainedAllocator arena(1 << 14);
    const AvatarConstant* avatar = ReadBack(*Humanoid(b), b, arena);
    ASSERT_NE(nullptr, avatar);
    EXPECT_EQ(4u, AvatarNodeCount(*avatar));
    ASSERT_NE(nullptr, HumanSkeletonOf(*avatar));
    EXPECT_EQ(1, avatar->m_Human->m_HumanBoneIndex[7]);
    EXPECT_EQ(1, avatar->m_AvatarSkeleton->m_Node[2].m_ParentId);
    const ControllerConstant* controller = ReadBack(*Controller(b), b, arena);
    ASSERT_NE(nullptr, controller);
    ASSERT_EQ(2u, controller->m_StateMachineArray.count);
    const StateConstant& jump = *controller->m_StateMachineArray[0]->m_StateConstantArray[1];
    EXPECT_EQ(2u, jump.m_LeafInfoArray[0].m_IndexOffset);
    // Compared exactly, because the bytes must give back the same float, not a near one.
    EXPECT_EQ(0.9f, jump.m_TransitionConstantArray[0]->m_ConditionConstantArray[0]->m_ExitTime);
    EXPECT_EQ(2u, controller->m_Values->m_ValueArray.count);
    EXPECT_EQ(1u, controller->m_DefaultValues->m_BoolCount);
}

TEST(ConstantValidation, EachBrokenAvatarRuleIsRefused)
{
    using Damage = std::function<void(AvatarConstant&, ConstantBuilder&)>;
    // Each pair is a piece of the expected error text and the change that should cause it. The
    // limits follow from Humanoid: four avatar nodes make 4 the first bad node index, three human
    // nodes make 3 the first bad bone index, and a negative bone other than -1, such as -3, is
    // refused too. The last case makes a human node its own parent, which breaks the same order
    // rule as a parent that comes later.
    const std::pair<const char*, Damage> damages[] = {
        {"a node comes before its parent", [](AvatarConstant& a, ConstantBuilder&) { a.m_AvatarSkeleton->m_Node[1].m_ParentId = 2; }},
        {"axes index", [](AvatarConstant& a, ConstantBuilder&) { a.m_AvatarSkeleton->m_Node[0].m_AxesId = 0; }},
        {"node ids", [](AvatarConstant& a, ConstantBuilder&) { a.m_AvatarSkeleton->m_ID.count = 3; }},
        {"default pose", [](AvatarConstant& a, ConstantBuilder& b) { a.m_AvatarSkeletonPose = skeleton::SkeletonPoseCreate(3, b.Arena()); }},
        {"root motion node", [](AvatarConstant& a, ConstantBuilder&) { a.m_RootMotionBoneIndex = 4; }},
        {"rig node", [](AvatarConstant& a, ConstantBuilder&) { a.m_HumanRigNodeIndexArray[2] = 9; }},
        {"human bone", [](AvatarConstant& a, ConstantBuilder&) { a.m_Human->m_HumanBoneIndex[3] = 3; }},
        {"human bone", [](AvatarConstant& a, ConstantBuilder&) { a.m_Human->m_LeftHandBoneIndex[14] = -3; }},
        {"human node map is longer", [](AvatarConstant& a, ConstantBuilder& b) { b.Fill(a.m_HumanSkeletonIndexArray, {0, 1, 2, 0}); }},
        {"maps outside", [](AvatarConstant& a, ConstantBuilder&) { a.m_HumanSkeletonIndexArray[1] = 4; }},
        {"a node comes before its parent", [](AvatarConstant& a, ConstantBuilder&) { a.m_Human->m_Skeleton->m_Node[0].m_ParentId = 0; }},
    };
    for (const auto& [reason, damage] : damages)
    {
        // A new builder for each case keeps one damage from hiding or causing the next.
        ConstantBuilder b;
        memory::ChainedAllocator arena(1 << 14);
        AvatarConstant* avatar = Humanoid(b);
        damage(*avatar, b);
        std::string error;
        EXPECT_FALSE(ValidateAvatarConstant(*avatar, error)) << reason;
        EXPECT_NE(std::string::npos, error.find(reason)) << reason << ": " << error;
        // Starts after the direct validation, so the message found below was logged by the
        // reading.
        Tarne::TestSupport::LogCapture log;
        EXPECT_EQ(nullptr, ReadBack(*avatar, b, arena)) << reason;
        EXPECT_TRUE(log.Contains("The avatar constant is damaged (")) << reason;
    }
}

// A missing key bone is not damage: the avatar still loads, but without its human part.
TEST(ConstantValidation, HumanWithoutHipsSpineOrHeadLoadsAsGeneric)
{
    for (uint32_t bone : {0u, 7u, 10u})
    {
        ConstantBuilder b;
        memory::ChainedAllocator arena(1 << 14);
        AvatarConstant* avatar = Humanoid(b);
        avatar->m_Human->m_HumanBoneIndex[bone] = -1;
        // The source avatar still has its human here, yet it already counts as having no human
        // skeleton. Reading goes further and leaves the human pointer null, while the four avatar
        // nodes stay.
        EXPECT_EQ(nullptr, HumanSkeletonOf(*avatar)) << bone;
        Tarne::TestSupport::LogCapture log;
        const AvatarConstant* read = ReadBack(*avatar, b, arena);
        ASSERT_NE(nullptr, read) << bone;
        EXPECT_EQ(nullptr, HumanSkeletonOf(*read));
        EXPECT_TRUE(read->m_Human.IsNull());
        EXPECT_EQ(4u, AvatarNodeCount(*read));
        EXPECT_TRUE(log.Contains("The avatar's human has no hips, spine or head; it is used as a generic avatar."));
    }
}

TEST(ConstantValidation, EachBrokenControllerRuleIsRefused)
{
    using Damage = std::function<void(ControllerConstant&, ConstantBuilder&)>;
    // As in the avatar table, with limits that follow from Controller: two state machines, the
    // second with a single state, and one value slot for each parameter type in use. That is why a
    // slot index of 1 or a state machine index of 2 is already outside.
    const std::pair<const char*, Damage> damages[] = {
        {"slot lies outside", [](ControllerConstant& c, ConstantBuilder&) { c.m_Values->m_ValueArray[0].m_Index = 1; }},
        {"default values", [](ControllerConstant& c, ConstantBuilder&) { c.m_DefaultValues->m_IntCount = 0; c.m_DefaultValues->m_BoolCount = 0; }},
        {"layer's state machine", [](ControllerConstant& c, ConstantBuilder&) { c.m_LayerArray[1]->m_StateMachineIndex = 2; }},
        {"layer's motion set", [](ControllerConstant& c, ConstantBuilder&) { c.m_LayerArray[0]->m_StateMachineMotionSetIndex = 1; }},
        {"default state", [](ControllerConstant& c, ConstantBuilder&) { c.m_StateMachineArray[0]->m_DefaultState = 2; }},
        {"more motion sets", [](ControllerConstant& c, ConstantBuilder& b) {
             // With no states, no blend tree index array can disagree with the motion set count,
             // so the huge count has to be caught by a rule of its own.
             c.m_StateMachineArray[1] = b.StateMachine({});
             c.m_StateMachineArray[1]->m_MotionSetCount = 0x7FFFFFFF; }},
        {"destination state", [](ControllerConstant& c, ConstantBuilder&) { FirstState(c).m_TransitionConstantArray[0]->m_DestinationState = 5; }},
        {"destination state", [](ControllerConstant& c, ConstantBuilder& b) {
             // The second machine has only state 0, so destination 1 is outside. This covers
             // transitions from any state, the case before it those of a single state.
             b.FillRefs(c.m_StateMachineArray[1]->m_AnyStateTransitionConstantArray, {b.Transition(1, 0, {})}); }},
        {"motion sets do not match", [](ControllerConstant& c, ConstantBuilder& b) { b.Fill(FirstState(c).m_BlendTreeConstantIndexArray, {0, 0}); }},
        {"blend tree index", [](ControllerConstant& c, ConstantBuilder&) { FirstState(c).m_BlendTreeConstantIndexArray[0] = 1; }},
        {"clip indices", [](ControllerConstant& c, ConstantBuilder&) { FirstState(c).m_LeafInfoArray[0].m_IndexOffset = 2; }},
        {"child does not come after", [](ControllerConstant& c, ConstantBuilder&) { PlanarRoot(c).m_ChildIndices[1] = 0; }},
        {"two parents", [](ControllerConstant& c, ConstantBuilder&) { PlanarRoot(c).m_ChildIndices[1] = 1; }},
        {"thresholds", [](ControllerConstant& c, ConstantBuilder& b) {
             b.Fill(FirstState(c).m_BlendTreeConstantArray[0]->m_NodeArray[0]->m_Blend1dData->m_ChildThresholdArray, {0.0f}); }},
        {"positions", [](ControllerConstant& c, ConstantBuilder&) { PlanarRoot(c).m_Blend2dData->m_ChildPairAvgMagInvArray.count = 3; }},
        {"neighbour", [](ControllerConstant& c, ConstantBuilder&) { PlanarRoot(c).m_Blend2dData->m_ChildNeighborListArray[0].m_NeighborArray[0] = 2; }},
        {"unknown blend type", [](ControllerConstant& c, ConstantBuilder&) { PlanarRoot(c).m_BlendType = 7; }},
        {"parameter is not a float", [](ControllerConstant& c, ConstantBuilder&) { PlanarRoot(c).m_BlendEventYID = 77; 
             // The tree's own parameter list gets the same id 77 with an int type, so the id can
             // be found and its type is what fails.
             c.m_StateMachineArray[1]->m_StateConstantArray[0]->m_BlendTreeConstantArray[0]->m_BlendEventArrayConstant->m_ValueArray[0].m_ID = 77;
             c.m_StateMachineArray[1]->m_StateConstantArray[0]->m_BlendTreeConstantArray[0]->m_BlendEventArrayConstant->m_ValueArray[0].m_Type = kIntType; }},
        {"not a float parameter of the controller", [](ControllerConstant& c, ConstantBuilder&) {
             // The controller does know the jump parameter, but as a bool, and a blend needs a
             // float.
             FirstState(c).m_BlendTreeConstantArray[0]->m_BlendEventArrayConstant->m_ValueArray[0].m_ID = TestSupport::kJumpParameter; }},
    };
    for (const auto& [reason, damage] : damages)
    {
        ConstantBuilder b;
        memory::ChainedAllocator arena(1 << 14);
        ControllerConstant* controller = Controller(b);
        std::string error;
        // Proves the controller valid before the change, so the refusal after it can only come
        // from the damage.
        ASSERT_TRUE(ValidateControllerConstant(*controller, error)) << error;
        damage(*controller, b);
        EXPECT_FALSE(ValidateControllerConstant(*controller, error)) << reason;
        EXPECT_NE(std::string::npos, error.find(reason)) << reason << ": " << error;
        Tarne::TestSupport::LogCapture log;
        EXPECT_EQ(nullptr, ReadBack(*controller, b, arena)) << reason;
        EXPECT_TRUE(log.Contains("The controller constant is damaged (")) << reason;
    }
}

TEST(ConstantValidation, CutShortBytesAreRefused)
{
    ConstantBuilder b;
    std::vector<uint8_t> bytes;
    // Must stop the test on failure: with no bytes, bytes.size() - 1 would wrap around and the
    // copy below would run past the vector.
    ASSERT_TRUE(WriteControllerConstant(*Controller(b), bytes, b.Arena()));
    // Nothing at all, a few bytes, half, and all but the last byte: even one missing byte must
    // give null.
    for (size_t size : {size_t(0), size_t(3), bytes.size() / 2, bytes.size() - 1})
    {
        memory::ChainedAllocator arena(1 << 14);
        Tarne::TestSupport::LogCapture log;
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + long(size));
        EXPECT_EQ(nullptr, ReadControllerConstant(cut, arena)) << size;
    }
}
} // namespace velkado::animation

/*
 * Covers the basic handling of a human pose: resetting it, copying it whole or by muscles,
 * clearing muscles, folding the muscles of absent bones into other bones, and the leg mask and
 * goal rotation constants. Each test fills a few fields with marked values, calls one helper and
 * checks both what changed and what had to stay.
 */
#include "Runtime/Velkado/HumanPose.h"

#include <gtest/gtest.h>

namespace velkado::human
{
TEST(HumanPoseBasics, InitialPoseIsIdentityWithZeroMuscles)
{
    HumanPose pose;
    pose.m_DoFArray[51] = 3.0f;
    pose.m_GoalArray[2].m_WeightT = 1.0f;
    InitHumanPose(pose);
    EXPECT_EQ(math::xform{}, pose.m_RootX);
    EXPECT_EQ(1.0f, pose.m_RootX.s.w);
    EXPECT_EQ(0.0f, pose.m_DoFArray[51]);
    EXPECT_EQ(0.0f, pose.m_GoalArray[2].m_WeightT);
    EXPECT_EQ(kGoalCount, pose.m_GoalArray.count);
    EXPECT_EQ(kHandDoFCount, pose.m_RightHandPose.m_DoFArray.count);
}

// The third argument limits the copy to body and hand muscles. The full copy adds the root and
// goal transforms, yet goal weights and m_Grab stay behind in both forms.
TEST(HumanPoseBasics, CopyingMusclesOnlyKeepsTheTransforms)
{
    HumanPose source, destination;
    source.m_RootX.t = {1, 2, 3, 0};
    source.m_GoalArray[3].m_X.t = {4, 5, 6, 0};
    source.m_GoalArray[3].m_WeightR = 0.5f;
    source.m_DoFArray[7] = 0.25f;
    source.m_LeftHandPose.m_DoFArray[19] = 0.75f;
    source.m_LeftHandPose.m_Grab = 1.0f;

    HumanPoseCopyAll(destination, source, true);
    EXPECT_EQ(math::xform{}, destination.m_RootX);
    EXPECT_EQ(math::xform{}, destination.m_GoalArray[3].m_X);
    EXPECT_EQ(0.25f, destination.m_DoFArray[7]);
    EXPECT_EQ(0.75f, destination.m_LeftHandPose.m_DoFArray[19]);

    HumanPoseCopyAll(destination, source);
    EXPECT_EQ(source.m_RootX, destination.m_RootX);
    EXPECT_EQ(source.m_GoalArray[3].m_X, destination.m_GoalArray[3].m_X);
    EXPECT_EQ(0.0f, destination.m_GoalArray[3].m_WeightR); // weights are not copied
    EXPECT_EQ(0.0f, destination.m_LeftHandPose.m_Grab);

    ClearHumanMuscles(destination);
    EXPECT_EQ(0.0f, destination.m_DoFArray[7]);
    EXPECT_EQ(0.0f, destination.m_LeftHandPose.m_DoFArray[19]);
}

TEST(HumanPoseBasics, MissingBonesFoldIntoTheirNeighbours)
{
    int32_t bones[kHumanBoneCount];
    for (int i = 0; i < kHumanBoneCount; ++i)
        bones[i] = i;
    // An index of -1 marks a bone as absent.
    bones[11] = -1;
    bones[9] = -1;
    HumanPose pose;
    pose.m_DoFArray[34] = 1.0f;
    pose.m_DoFArray[35] = 1.0f;
    pose.m_DoFArray[36] = 2.0f;
    pose.m_DoFArray[6] = 0.5f;
    pose.m_DoFArray[9] = 0.25f;
    pose.m_DoFArray[43] = 1.0f; // bone 12 is present
    HumanFoldMissingBones(bones, pose);
    // Bone 11 is absent, so its muscles 34 and 35 pass on scaled shares: 36 rises from 2 to 2.15,
    // and 37 from 0 to 0.28125. Bone 9 hands muscle 6 over in full, 0.25 + 0.5 = 0.75. The sources
    // are then zeroed so that no angle counts twice.
    EXPECT_FLOAT_EQ(2.15f, pose.m_DoFArray[36]);
    EXPECT_FLOAT_EQ(0.28125f, pose.m_DoFArray[37]);
    EXPECT_EQ(0.0f, pose.m_DoFArray[34]);
    EXPECT_EQ(0.0f, pose.m_DoFArray[35]);
    EXPECT_FLOAT_EQ(0.75f, pose.m_DoFArray[9]);
    EXPECT_EQ(0.0f, pose.m_DoFArray[6]);
    EXPECT_EQ(1.0f, pose.m_DoFArray[43]);
}

TEST(HumanPoseBasics, LegMaskAndGoalRotations)
{
    // Sixteen bits from 19 to 34. Clearing a single one, tried here at both ends and in the
    // middle, is enough to fail the test for legs, while extra bits outside the range do no harm.
    const uint64_t legs = ((uint64_t(1) << 16) - 1) << 19;
    EXPECT_TRUE(MaskHasLegs(legs));
    EXPECT_TRUE(MaskHasLegs(~uint64_t(0)));
    for (int bit : {19, 26, 27, 34})
        EXPECT_FALSE(MaskHasLegs(legs & ~(uint64_t(1) << bit))) << bit;
    EXPECT_EQ(math::float4(0.707107f, 0.0f, 0.707107f, 0.0f), GoalRotation(2));
    EXPECT_EQ(math::float4(0.5f, -0.5f, 0.5f, 0.5f), GoalRotation(1));
}
} // namespace velkado::human

#pragma once
// Twist along the limbs: each upper and lower limb bone keeps a share of its twist about its own
// axis and hands the rest down; the end bone's twist moves up onto the middle bone; a goal
// rotation is given to a limb's end bone. The lower bone's global rotation is kept exactly. A
// limb step whose bones are absent or carry no axes is skipped.

#include "Runtime/Velkado/AvatarConstant.h"
#include "Runtime/Velkado/MathTypes.h"
#include "Runtime/Velkado/Skeleton.h"

#include <cstdint>

namespace velkado::human
{
// Per goal: end, top, middle and end bone.
extern const int32_t HumanLimbTable[4][4];

// Every bone of the goal's limb exists and carries axes.
bool HumanLimbReady(const Human& human, uint32_t goal);

void HumanDistributeTwist(const Human& human, skeleton::SkeletonPose& local, skeleton::SkeletonPose& scratch);
void HumanSplitBoneTwist(const Human& human, skeleton::SkeletonPose& local, skeleton::SkeletonPose& scratch,
                         int32_t upperBone, int32_t lowerBone, const math::float4& share);
void HumanMoveEndTwistToMid(const Human& human, skeleton::SkeletonPose& local, skeleton::SkeletonPose& scratch,
                            int32_t middleBone, int32_t endBone);
// goalQ is global; global holds the end bone's parent's global rotation.
void HumanSetGoalEndRotation(const Human& human, const math::float4& goalQ, uint32_t goal,
                             skeleton::SkeletonPose& local, const skeleton::SkeletonPose& global,
                             skeleton::SkeletonPose& scratch);
} // namespace velkado::human

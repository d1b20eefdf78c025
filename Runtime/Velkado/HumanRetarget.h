#pragma once
// The evaluated human pose onto the human skeleton: muscles become bone rotations, the pose's root
// places the body centre, and the goals are carried into the avatar's space; then the look-at and
// the four limb goals are solved on that skeleton pose.

#include "Runtime/Velkado/AvatarConstant.h"
#include "Runtime/Velkado/HumanPose.h"
#include "Runtime/Velkado/MathTypes.h"
#include "Runtime/Velkado/Skeleton.h"

namespace velkado::human
{
// ref, when given, supplies the goals and the final muscles; the hips are placed from in's. local
// is rebuilt from the human's default pose; global is scratch.
void HumanRetargetTo(const Human& human, const HumanPose& in, const HumanPose* ref, const math::xform& avatarX,
                     HumanPose& out, skeleton::SkeletonPose& local, skeleton::SkeletonPose& global);

// The rotation, scaled toward the identity by weight, that turns the point the eye looks at (along
// -axis in eyeFrame, at the target's distance) about pivot onto target.
void HumanLookAtDelta(math::float4& out, const math::float4& pivot, const math::float4& eye,
                      const math::float4& eyeFrame, const math::float4& axis, const math::float4& target,
                      const math::float4& weight);
// global is the global pose of local on entry and working space afterwards; scratch is overwritten.
// A limb whose bones or axes are missing is skipped, as are an absent chest, neck or eye.
void HumanIK(const Human& human, const HumanPose& pose, skeleton::SkeletonPose& local, skeleton::SkeletonPose& global,
             skeleton::SkeletonPose& scratch);
} // namespace velkado::human

#pragma once
// Arithmetic on whole human poses in muscle space: masked copy, composition, difference, weighting,
// left-right mirror and the blends of blend trees and layers. Transforms are the root and the four
// goals; DoFs are the 52 body values and both hands' 20. Look-at fields, goal weights and the other
// hand fields are never touched. Apart from HumanPoseBlend, every element is read before the same
// element of the destination is written, so the destination may be an input.

#include "Runtime/Velkado/ControllerConstant.h"
#include "Runtime/Velkado/HumanPose.h"

#include <cstdint>

namespace velkado::human
{
using animation::HumanPoseMask;

constexpr uint32_t kMaskRootBit = 0;
constexpr uint32_t kMaskDoFBit = 1;
constexpr uint32_t kMaskGoalBit = 53;
constexpr uint32_t kMaskLeftHandBit = 57;
constexpr uint32_t kMaskRightHandBit = 58;

bool IsFullMask(const HumanPoseMask& mask);

// Deselected DoFs become 0 and deselected transforms the identity.
void HumanPoseCopy(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask);
// Transforms a ∘ b, DoFs a + b.
void HumanPoseAdd(HumanPose& destination, const HumanPose& a, const HumanPose& b);
// Transforms b⁻¹ ∘ a, DoFs a − b.
void HumanPoseSub(HumanPose& destination, const HumanPose& a, const HumanPose& b);
void HumanPoseWeight(HumanPose& destination, const HumanPose& source, float weight);
void HumanPoseMirror(HumanPose& pose);
// The weight the poses leave unused (1 − sum, clamped) pulls the rotations toward the identity.
void HumanPoseBlend(HumanPose& destination, const HumanPose* const* poses, const float* weights, uint32_t count);
void HumanPoseBlendOverride(HumanPose& destination, const HumanPose& source, float weight, const HumanPoseMask& mask);
void HumanPoseBlendAdditive(HumanPose& destination, const HumanPose& source, float weight, const HumanPoseMask& mask);
} // namespace velkado::human

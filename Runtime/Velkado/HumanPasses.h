#pragma once
// The Animator's human passes over its avatar objects: the body pass solves the layered muscle pose
// into the human skeleton and places the foot goals; the IK pass solves goals and look-at and keeps
// the feet for the next frame; the write pass spreads twist and puts the human skeleton under the
// avatar's root into the avatar skeleton pose. A generic avatar or a missing controller leaves
// everything as it is.

#include "Runtime/Velkado/AnimatorMemory.h"
#include "Runtime/Velkado/AnimatorWorkspace.h"
#include "Runtime/Velkado/AvatarConstant.h"
#include "Runtime/Velkado/ControllerConstant.h"

#include <cstdint>

namespace velkado::animation
{
// Node flag bits of the translation and rotation frames a written node carries.
constexpr uint32_t kHumanWrittenNodeBits = 0xF7000u;

void EvaluateHumanBody(const AvatarConstant& avatar, const AvatarInput& input, AvatarOutput& output,
                       AvatarMemory& memory, AvatarWorkspace& workspace, const ControllerConstant* controller);
// side 1 places the left foot (goal 0), side 0 the right foot (goal 1).
void PlaceFootGoal(int32_t side, const AvatarConstant& avatar, const AvatarInput& input, AvatarMemory& memory,
                   AvatarWorkspace& workspace, AvatarOutput& output);
void SolveHumanIK(const AvatarConstant& avatar, const AvatarInput& input, AvatarOutput& output, AvatarMemory& memory,
                  AvatarWorkspace& workspace, const ControllerConstant* controller);
void WriteHumanToSkeleton(const AvatarConstant& avatar, const AvatarInput& input, AvatarOutput& output,
                          AvatarMemory& memory, AvatarWorkspace& workspace, const ControllerConstant* controller);
} // namespace velkado::animation

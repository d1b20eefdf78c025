#pragma once
// One check of an avatar or controller constant after it is read, so that evaluation may trust
// every index inside without checking it again: parents before children; axes, human bone and
// map entries below their counts; state-machine, motion-set, default and destination state
// indices; clip index bases plus motion counts; blend-tree children (after their parent, one
// parent each) and weight data sized for them; parameter slots inside their pools, of the right
// type. False with the reason in error.

#include "Runtime/Velkado/AvatarConstant.h"
#include "Runtime/Velkado/ControllerConstant.h"

#include <string>

namespace velkado::animation
{
bool ValidateAvatarConstant(const AvatarConstant& avatar, std::string& error);
bool ValidateControllerConstant(const ControllerConstant& controller, std::string& error);
// A blend tree against itself; the controller's check runs it for every tree.
bool ValidateBlendTreeConstant(const BlendTreeConstant& tree, std::string& error);
} // namespace velkado::animation

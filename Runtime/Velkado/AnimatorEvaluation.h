#pragma once
// The per-frame steps of one animator that run inside its job: advancing the state machines and
// moving the avatar's accumulated root by the frame's root-motion delta. Both take their objects
// in the runtime's usual order and allocate nothing.
#include "Runtime/Velkado/AnimatorMemory.h"
#include "Runtime/Velkado/AnimatorWorkspace.h"
#include "Runtime/Velkado/AvatarConstant.h"
#include "Runtime/Velkado/ControllerConstant.h"

#include <cstdint>

namespace velkado::animation
{
// The node flag bits of the channels a frame animated: translation 12-14, rotation 16-19,
// scale 20-22.
constexpr uint32_t kNodeFrameChannelBits = 0x007FF000u;

// Without a controller nothing happens; otherwise every state machine advances by the input's
// delta time and the workspace's foot-IK flag gathers the current and next states' requests.
void UpdateStateMachines(const AvatarConstant& avatar, const AvatarInput& input, AvatarOutput& output,
                         AvatarMemory& memory, AvatarWorkspace& workspace, const ControllerConstant* controller);

void IntegrateRootMotion(const AvatarConstant& avatar, const AvatarInput& input, const AvatarOutput& output,
                         AvatarMemory& memory, const AvatarWorkspace& workspace);
} // namespace velkado::animation

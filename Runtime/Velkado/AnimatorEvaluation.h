#pragma once
// The per-frame steps of one animator that run inside its job: advancing the state machines and
// moving the avatar's accumulated root by the frame's root-motion delta. Both take their objects
// in the runtime's usual order and allocate nothing.
#include "Runtime/Velkado/AnimatorMemory.h"
#include "Runtime/Velkado/AnimatorWorkspace.h"
#include "Runtime/Velkado/AvatarConstant.h"
#include "Runtime/Velkado/ClipMuscle.h"
#include "Runtime/Velkado/ClipSampling.h"
#include "Runtime/Velkado/ControllerConstant.h"
#include "Runtime/Velkado/MuscleClipEvaluation.h"
#include "Runtime/Velkado/Skeleton.h"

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

// One clip's sampled curves into a local pose of the avatar skeleton: each bound curve writes its
// float slot and flags its node; the rest comes from the default pose; the root-motion node is
// re-expressed against the clip's motion xform; loop blending pulls the pose toward a seamless loop.
// spare, loopStart and loopStop are scratch poses of the avatar skeleton. loopTerms, when given,
// are the clip's terms from CreateClipLoopTerms over the same default pose and bindings: the loop
// poses are then neither built nor touched. slots, when given and made for these bindings, this
// pose size and this many sampled curves, stand for the walk over the bindings.
void WriteClipToSkeletonPose(const AvatarConstant& avatar, skeleton::SkeletonPose& pose, skeleton::SkeletonPose& spare,
                             uint32_t* nodeFlags, skeleton::SkeletonPose& loopStart, skeleton::SkeletonPose& loopStop,
                             const skeleton::SkeletonPose& defaultPose, const ClipMuscleConstant& clip,
                             const MuscleClipSampleOutput& output, const ClipCurveBinding* bindings,
                             const ClipLoopTerms* loopTerms = nullptr, const ClipPoseSlots* slots = nullptr);

// The bound curves' floats in a local pose of poseCount nodes and each node's channel bits, built
// once at binding into slots (released first); false, and slots left unbuilt, without memory.
// output is the clip's sample output (its value count bounds the curves).
bool BuildClipPoseSlots(ClipPoseSlots& slots, const ClipMuscleConstant& clip, const MuscleClipSampleOutput& output,
                        const ClipCurveBinding* bindings, uint32_t poseCount, memory::Allocator& allocator);

// The loop poses of a looping clip depend only on its constants, its bindings and the avatar's
// default pose unless a root-motion node is re-expressed against the clip's motion; their terms
// per node (translation start - stop, rotation conj(stop) start, scale start / stop) are then
// built once here, at binding. Null for a clip that does not loop blend, for such an avatar, or
// without memory. output is the clip's sample output (its value count bounds the curves).
ClipLoopTerms* CreateClipLoopTerms(const AvatarConstant& avatar, const ClipMuscleConstant& clip,
                                            const MuscleClipSampleOutput& output, const ClipCurveBinding* bindings,
                                            memory::Allocator& allocator);

void IntegrateRootMotion(const AvatarConstant& avatar, const AvatarInput& input, const AvatarOutput& output,
                         AvatarMemory& memory, const AvatarWorkspace& workspace);
} // namespace velkado::animation

#pragma once
// One frame of an animator's controller after its state machines have advanced: every layer
// samples the clips its states play into leaf buffers and blends them (EvaluateLayer), and the
// layers fold into the avatar output's skeleton pose, human poses, root-motion delta and animated
// parameters (EvaluateController). Runs in the animator's job and allocates nothing.
#include "Runtime/Velkado/AnimatorMemory.h"
#include "Runtime/Velkado/AnimatorWorkspace.h"
#include "Runtime/Velkado/AvatarConstant.h"
#include "Runtime/Velkado/ControllerConstant.h"
#include "Runtime/Velkado/MathTypes.h"

#include <cstdint>

namespace velkado::animation
{
// Sum of weighted xforms; rotations sign-aligned to the running sum, the weight missing below 1
// filled with the identity rotation, scales multiplied as powers.
math::xform WeightedXformSum(const math::xform* xforms, const float* weights, uint32_t count);
// a toward b by w (override layers) and a composed with b weighted by w (additive layers).
math::xform BlendXform(const math::xform& a, const math::xform& b, float w);
math::xform AddXform(const math::xform& a, const math::xform& b, float w);
// The animated parameters (those flagged in isAdditional) start every frame from their defaults.
void ResetAdditionalValues(ValueArray& values, const ValueArrayConstant* constant, const ValueArray* defaults,
                           const uint8_t* isAdditional);

void EvaluateLayer(uint32_t layer, const AvatarConstant& avatar, const AvatarInput& input, LayerBlendingState& result,
                   AvatarMemory& memory, AvatarWorkspace& workspace, const ControllerConstant& controller,
                   const ClipConstantTable& clipConstants, const ClipBindingTable& clipBindings);
void EvaluateController(const AvatarConstant& avatar, const AvatarInput& input, AvatarOutput& output,
                        AvatarMemory& memory, AvatarWorkspace& workspace, const ControllerConstant& controller,
                        const ClipConstantTable& clipConstants, const ClipBindingTable& clipBindings);
} // namespace velkado::animation

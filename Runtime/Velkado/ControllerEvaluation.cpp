/*
 * Turns the clips chosen by the state machines into one avatar pose, root motion and set of
 * parameter values per frame. EvaluateController visits the layers in order; for each,
 * EvaluateLayer samples the clips of the current and next state into shared leaf buffers and
 * blends them, and the result is folded onto the layers before it. The leaf buffers, node flags
 * and body pose in the workspace are reused by each layer, so a layer must be folded before the
 * next begins. State machine outputs and layer weights are read, not computed, here and must be
 * ready beforehand. Human avatars finish with a foot pivot correction whose state is kept for the
 * next frame.
 */
#include "Runtime/Velkado/ControllerEvaluation.h"

#include "Runtime/Velkado/AnimatorEvaluation.h"
#include "Runtime/Velkado/HumanClip.h"
#include "Runtime/Velkado/HumanPoseOps.h"
#include "Runtime/Velkado/MuscleClipEvaluation.h"
#include "Runtime/Velkado/StateMachine.h"
#include "Runtime/Velkado/ValueArray.h"
#include "Runtime/Velkado/XformMath.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace velkado::animation
{
namespace
{
constexpr uint32_t kLayerNodeBit = 0x01000000u; // bit 24: the layer's mask lets the node through
constexpr uint32_t kLeafNodeBit = 0x02000000u;  // bit 25: a leaf of the layer wrote the node

// Uses the sign bit, so the result is never 0, and -0.0 gives -1.
float SignOf(float x) { return std::signbit(x) ? -1.0f : 1.0f; }

math::float4 Lerp4(const math::float4& a, const math::float4& b, float w) { return a + (b - a) * w; }

// Translation and rotation speeds of a foot: the leaf's goal moved by its root delta against where
// the foot was.
void RaiseFootSpeed(const math::xform& delta, const human::HumanGoal& goal, const math::xform& foot, float dt,
                    float& translation, float& rotation)
{
    // Carries the goal through the root delta in the order scale, rotate, translate, which puts it
    // in the same space as the earlier foot.
    const math::float4 t = delta.t + math::QuatRotate(delta.q, delta.s * goal.m_X.t);
    const math::float4 q = math::Normalize4(math::QuatMul(delta.q, goal.m_X.q));
    // Keeps the largest speed met so far instead of adding. A foot that moved 0.1 in a dt of 0.02
    // has speed 5. The caller has ruled out a dt of 0.
    translation = std::max(translation, math::Length3(t - foot.t) / dt);
    const math::float4 r = math::Normalize4(math::QuatMul(math::QuatConj(foot.q), q));
    // Avoids dividing by zero at a half turn, where the arctangent then comes close to a right
    // angle. Because only ratios to w are used, q and -q give the same angles.
    const float w = r.w != 0.0f ? r.w : 1e-6f;
    // A quarter turn about x has x = w = 0.7071, so atan(1) doubled gives pi/2.
    const math::float4 angles{2.0f * std::atan(r.x / w), 2.0f * std::atan(r.y / w), 2.0f * std::atan(r.z / w), 0.0f};
    rotation = std::max(rotation, math::Length3(angles) / dt);
}
} // namespace

// Blends any number of transforms at once. Translations are summed by weight and not divided by
// the total, scales are multiplied as powers, and rotations are summed and normalised. With count
// 0 the result is the identity.
math::xform WeightedXformSum(const math::xform* xforms, const float* weights, uint32_t count)
{
    math::xform r;
    r.t = {0.0f, 0.0f, 0.0f, 0.0f};
    math::float4 q{0.0f, 0.0f, 0.0f, 0.0f};
    math::float4 s{1.0f, 1.0f, 1.0f, 1.0f};
    float sum = 0.0f;
    for (uint32_t k = 0; k < count; ++k)
    {
        const float w = weights[k];
        r.t = r.t + xforms[k].t * w;
        // A quaternion and its negation are the same rotation, so each is turned towards the
        // running sum; otherwise two equal rotations could cancel out. The first meets a zero sum
        // and keeps its sign.
        const float sign = math::Dot4(q, xforms[k].q) < 0.0f ? -1.0f : 1.0f;
        q = q + xforms[k].q * (sign * w);
        s = s * math::Pow4(xforms[k].s, w);
        sum += w;
    }
    // Weight missing from 1 goes to the identity rotation: a single transform at weight 0.25 is
    // mixed with 0.75 of no rotation. A total above 1 adds nothing.
    q.w += std::clamp(1.0f - sum, 0.0f, 1.0f);
    r.q = math::Normalize4(q);
    r.s = s;
    return r;
}

// A w of 0 gives a and 1 gives b. Scale is blended geometrically, so halfway between 1 and 4 lies
// 2, not 2.5.
math::xform BlendXform(const math::xform& a, const math::xform& b, float w)
{
    math::xform r;
    r.t = Lerp4(a.t, b.t, w);
    // Flips b when it lies on the far side from a, so the blend takes the shorter way round.
    const float sign = SignOf(math::Dot4(a.q, b.q));
    r.q = math::Normalize4(a.q + (b.q * sign - a.q) * w);
    r.s = math::Pow4(a.s, 1.0f - w) * math::Pow4(b.s, w);
    return r;
}

// Weakens b first and then composes it with a. Composition depends on order, so the arguments
// cannot be swapped.
math::xform AddXform(const math::xform& a, const math::xform& b, float w)
{
    return math::ComposeXform(a, math::WeightXform(b, w));
}

void ResetAdditionalValues(ValueArray& values, const ValueArrayConstant* constant, const ValueArray* defaults,
                           const uint8_t* isAdditional)
{
    // Restoring needs the layout, the defaults and the marks together; if one is missing the
    // values stay as they are.
    if (constant == nullptr || defaults == nullptr || isAdditional == nullptr)
        return;
    for (uint32_t i = 0; i < constant->m_ValueArray.count; ++i)
    {
        // isAdditional goes by parameter position i, the pools by the value's slot m_Index. Only
        // marked floats go back to their defaults, which gives the layers a fresh base each frame
        // instead of last frame's result.
        const ValueConstant& value = constant->m_ValueArray[i];
        if (isAdditional[i] == 0 || value.m_Type != kFloatType || value.m_Index >= values.m_FloatCount ||
            value.m_Index >= defaults->m_FloatCount)
            continue;
        values.m_FloatValues.Get()[value.m_Index] = defaults->m_FloatValues.Get()[value.m_Index];
    }
}

// Collects one leaf per playing clip, folds the leaves into result, then may store that result as
// the snapshot for an interruption. The caller provides result's skeleton pose and, for a human,
// its human pose. When nothing is sampled, the root delta and feet in result stay as the caller
// left them.
void EvaluateLayer(uint32_t layerIndex, const AvatarConstant& avatar, const AvatarInput& input,
                   LayerBlendingState& result, AvatarMemory& memory, AvatarWorkspace& workspace,
                   const ControllerConstant& controller, const ClipConstantTable& clipConstants,
                   const ClipBindingTable& clipBindings)
{
    const bool human = HumanSkeletonOf(avatar) != nullptr;
    const bool rootCapable = human || avatar.m_RootMotionBoneIndex != -1;
    ControllerMemory& controllerMemory = *memory.m_ControllerMemory;
    ControllerWorkspace& controllerWorkspace = *workspace.m_ControllerWorkspace;
    const LayerConstant& layer = *controller.m_LayerArray[layerIndex];
    const uint32_t machineIndex = layer.m_StateMachineIndex;
    const StateMachineConstant& machine = *controller.m_StateMachineArray[machineIndex];
    StateMachineMemory& machineMemory = *controllerMemory.m_StateMachineMemory.Get()[machineIndex];
    const StateMachineOutput& machineOutput = *controllerWorkspace.m_StateMachineOutput[machineIndex];
    const uint32_t motionSet = layer.m_StateMachineMotionSetIndex;
    LeafBuffers& leaves = *controllerWorkspace.m_LeafBuffers;
    LayerBlendingState& snapshot = controllerMemory.m_InteruptedTransitionsBlendingStateArray.Get()[layerIndex];
    const uint32_t nodeCount = AvatarNodeCount(avatar);
    const uint32_t parameterCount = controller.m_Values.Get() != nullptr ? controller.m_Values->m_ValueArray.count : 0;
    const float blend = machineOutput.m_TransitionWeight;
    const bool additive = layer.m_LayerBlendingMode == kLayerAdditive;
    // Number of leaves filled so far. Leaf k owns entry k of each buffer: m_Floats[1] its weight,
    // m_Floats[0] its gravity weight, m_X[0] its root delta, m_X[1] its target, m_X[2] and m_X[3]
    // the earlier left and right foot.
    uint32_t K = 0;

    // Shared by all leaves: the target fields are set once here, while leafStep rewrites the time,
    // direction, mirror and offset fields for each clip.
    MuscleClipSampleInput sample;
    sample.m_TargetIndex = std::clamp(input.m_TargetIndex, 0, 5);
    sample.m_TargetTime = input.m_TargetWeightT;
    auto leafStep = [&](const StateOutput& state, const BlendingState& list, uint32_t i, float weight) {
        // A negative slot means no clip. Such an entry, or one beyond the buffers' capacity, is
        // dropped without handing its weight to the others.
        const int32_t slot = list.m_ClipIndex[i];
        if (slot < 0 || K >= leaves.m_Count || clipConstants.m_Layers == nullptr || clipConstants.m_Layers[layerIndex] == nullptr)
            return;
        const ClipMuscleConstant* clip = clipConstants.m_Layers[layerIndex][slot].m_Constant;
        MuscleClipSampleOutput* output = controllerWorkspace.m_ClipOutputs[layerIndex][slot];
        ClipMuscleMemory* clipMemory = clipBindings.m_Layers[layerIndex][slot];
        if (clip == nullptr || output == nullptr || clipMemory == nullptr || clipMemory->m_ClipMemory == nullptr)
            return;
        // K moves on only at the end of the step, so a clip that bails out above leaves no gap in
        // the buffers.
        const uint32_t k = K;
        sample.m_Time = state.m_Time;
        sample.m_PreviousTime = state.m_PreviousTime;
        sample.m_Reverse = list.m_Reverse[i] != 0;
        sample.m_Mirror = list.m_Mirror[i] != 0;
        sample.m_CycleOffset = list.m_TimeOffset[i];
        if (human)
            EvaluateHumanClip(*clip, sample, *output, *clipMemory);
        else
        {
            ComputeClipRootMotion(*clip, sample, *output, *clipMemory);
            EvaluateClipMuscleValues(*clip, sample, *output, *clipMemory);
        }
        // Clears the low eleven bits so that marks from the previous leaf do not reach this one.
        // Higher bits, such as the layer mask in bit 24, stay.
        for (uint32_t n = 0; n < nodeCount; ++n)
            workspace.m_NodeFlags[n] &= ~0x7FFu;
        skeleton::SkeletonPose& pose = *leaves.m_SkeletonPoses[k];
        // m_BodySkeletonPose[0] is also what EvaluateController uses as the layer's result, so the
        // fold into it has to wait until the last leaf has passed through here.
        WriteClipToSkeletonPose(avatar, pose, *workspace.m_BodySkeletonPose[0], workspace.m_NodeFlags,
                                *workspace.m_BodySkeletonPose[1], *workspace.m_BodySkeletonPose[2],
                                *avatar.m_AvatarSkeletonPose, *clip, *output, clipMemory->m_ClipMemory->m_Bindings,
                                clipMemory->m_LoopTerms, &clipMemory->m_PoseSlots);
        const ValueArrayConstant* binding = clip->m_Clip->m_Binding.Get();
        const ValueArray* values = output->m_Values != nullptr ? output->m_Values->m_Values : nullptr;
        leaves.m_Floats[1][k] = weight;
        leaves.m_ValueConstants[k] = binding;
        leaves.m_ValueSlotMaps[k] = &clipMemory->m_ControllerValueSlots;
        leaves.m_Values[k] = values;
        leaves.m_AdditionalIndices[k] = clip->m_AdditionalCurveIndexArray.data.Get();
        leaves.m_Words[0][k] = clip->m_AdditionalCurveIndexArray.count;
        // An additive layer works with differences: the clip's reference pose, if it has one, is
        // taken out of the leaf before blending.
        if (additive && clipMemory->m_SkeletonPose != nullptr)
            skeleton::SkeletonPoseSub(pose, pose, *clipMemory->m_SkeletonPose);
        leaves.m_X[0][k] = output->m_DeltaX;
        // The clip's binding stays while its memory lives: looked up on its first sample only.
        if (clipMemory->m_GravityCurve == ClipMuscleMemory::kGravityCurveUnknown)
            clipMemory->m_GravityCurve = FindValueIndex(binding, ValueNameId(kGravityWeightName));
        const int32_t gravity = clipMemory->m_GravityCurve;
        // The clip's own gravity curve wins if it was found and sampled. Otherwise the weight is 1
        // for a clip with m_LoopBlendPositionY on an avatar that can carry root motion, and 0 for
        // the rest.
        if (gravity >= 0 && values != nullptr && binding->m_ValueArray[gravity].m_Index < values->m_FloatCount)
            leaves.m_Floats[0][k] = values->m_FloatValues.Get()[binding->m_ValueArray[gravity].m_Index];
        else
            leaves.m_Floats[0][k] = rootCapable && clip->m_LoopBlendPositionY ? 1.0f : 0.0f;
        if (human)
        {
            // The subtraction works in place on the clip's output, and the leaf stores a pointer
            // to that pose, not a copy, so the output must stay untouched until the fold.
            if (additive && clipMemory->m_Pose != nullptr)
                HumanPoseSub(output->m_Pose, output->m_Pose, *clipMemory->m_Pose);
            leaves.m_Pointers[k] = &output->m_Pose;
            leaves.m_X[1][k] = output->m_TargetX;
            leaves.m_X[2][k] = output->m_LeftFootPrevX;
            leaves.m_X[3][k] = output->m_RightFootPrevX;
        }
        K = K + 1;
    };
    // Null means the state has no list for this layer's motion set; both uses below then add no
    // leaves.
    auto listOf = [&](const StateOutput& state) -> const BlendingState* {
        return motionSet < machineOutput.m_MotionSetCount && state.m_BlendingStateArray != nullptr
                   ? &state.m_BlendingStateArray[motionSet]
                   : nullptr;
    };

    // Current state: the snapshot stands for it during an interrupted transition.
    if (machineMemory.m_InInterruptedTransition && leaves.m_Count > 0 && snapshot.m_SkeletonPose.Get() != nullptr)
    {
        // Takes leaf 0 with the whole weight of the current state, whose own clips are not sampled
        // in this case.
        skeleton::SkeletonPoseCopy(*snapshot.m_SkeletonPose, *leaves.m_SkeletonPoses[0]);
        leaves.m_Floats[1][0] = 1.0f - blend;
        leaves.m_Values[0] = snapshot.m_AdditionalValue.Get();
        // Snapshot values are already laid out like the controller's parameters, so the
        // controller's constant describes them and no slot map is needed.
        leaves.m_ValueConstants[0] = controller.m_Values.Get();
        leaves.m_ValueSlotMaps[0] = nullptr;
        leaves.m_AdditionalIndices[0] = snapshot.m_AdditionalValueIndexArray.Get();
        leaves.m_Words[0][0] = snapshot.m_AdditionalValueCount;
        if (const int32_t* mask = snapshot.m_SkeletonPoseMask.Get())
            std::copy(mask, mask + nodeCount, leaves.m_NodeArrays[0]);
        // A frozen pose does not travel, so its root delta is the identity and root motion comes
        // from the next state's clips.
        leaves.m_X[0][0] = math::xform();
        leaves.m_Floats[0][0] = snapshot.m_GravityWeight;
        if (human)
        {
            leaves.m_Pointers[0] = snapshot.m_Pose.Get();
            leaves.m_X[1][0] = snapshot.m_TargetX;
            leaves.m_X[2][0] = snapshot.m_PrevLeftFootX;
            leaves.m_X[3][0] = snapshot.m_PrevRightFootX;
        }
        K = 1;
    }
    else if (const BlendingState* current = listOf(machineOutput.m_CurrentState))
        for (uint32_t i = 0; i < current->m_ClipCount; ++i)
            leafStep(machineOutput.m_CurrentState, *current, i, (1.0f - blend) * current->m_Weight[i]);
    // Must run before the next state's leaves are added, so that the target comes from the current
    // state alone. One leaf is taken as it is, without its weight; none gives the identity.
    if (human)
        result.m_TargetX = K == 1 ? leaves.m_X[1][0] : K >= 2 ? WeightedXformSum(leaves.m_X[1], leaves.m_Floats[1], K) : math::xform();
    // The two states share the weight. With a blend of 0.25 and two clips of 0.5 in each state,
    // the current clips get 0.375 each and the next ones 0.125 each, 1 in total.
    if (const BlendingState* next = listOf(machineOutput.m_NextState))
        for (uint32_t i = 0; i < next->m_ClipCount; ++i)
            leafStep(machineOutput.m_NextState, *next, i, blend * next->m_Weight[i]);

    // Fold the leaves.
    skeleton::SkeletonPose& layerPose = *result.m_SkeletonPose;
    human::HumanPose* pose = result.m_Pose.Get();
    result.m_GravityWeight = 0.0f;
    if (K == 0)
    {
        // With no leaves the layer shows the avatar's default pose.
        skeleton::SkeletonPoseCopy(*avatar.m_AvatarSkeletonPose, layerPose);
        if (human && pose != nullptr)
            human::ClearHumanMuscles(*pose);
        // Nothing sampled: no parameter weight from an earlier frame may be folded in again.
        std::fill(controllerWorkspace.m_ValueWeights, controllerWorkspace.m_ValueWeights + parameterCount, 0.0f);
    }
    else if (K == 1)
    {
        // A lone leaf is copied at full strength whatever its weight, which also covers a
        // transition where only one of the two states has a clip.
        skeleton::SkeletonPoseCopy(*leaves.m_SkeletonPoses[0], layerPose);
        // Cleared up front because the copy below is skipped when the leaf or the controller has
        // no values.
        std::fill(controllerWorkspace.m_ValueWeights, controllerWorkspace.m_ValueWeights + parameterCount, 0.0f);
        if (leaves.m_ValueConstants[0] != nullptr && leaves.m_Values[0] != nullptr && controller.m_Values.Get() != nullptr)
            CopyValueArrayById(*leaves.m_ValueConstants[0], *leaves.m_Values[0], leaves.m_AdditionalIndices[0],
                               leaves.m_Words[0][0], controller.m_Values.Get(), *controllerWorkspace.m_Values,
                               controllerWorkspace.m_ValueWeights);
        result.m_DX = leaves.m_X[0][0];
        result.m_GravityWeight = leaves.m_Floats[0][0];
        if (human && pose != nullptr && leaves.m_Pointers[0] != nullptr)
        {
            human::HumanPoseCopyAll(*pose, *static_cast<const human::HumanPose*>(leaves.m_Pointers[0]), false);
            result.m_PrevLeftFootX = leaves.m_X[2][0];
            result.m_PrevRightFootX = leaves.m_X[3][0];
        }
    }
    else
    {
        // From here on m_Floats[1] weights each blend, so poses, values and transforms all mix in
        // the same proportions.
        skeleton::SkeletonPoseBlend(layerPose, leaves.m_SkeletonPoses, leaves.m_Floats[1], K);
        if (controller.m_Values.Get() != nullptr && controller.m_DefaultValues.Get() != nullptr)
            BlendValueArrays(leaves.m_ValueConstants, leaves.m_Values, leaves.m_Floats[1], K, *controller.m_Values,
                             *controller.m_DefaultValues, *controllerWorkspace.m_Values, controllerWorkspace.m_ValueWeights,
                             leaves.m_ValueSlotMaps);
        result.m_DX = WeightedXformSum(leaves.m_X[0], leaves.m_Floats[1], K);
        float weights = 0.0f, gravity = 0.0f;
        for (uint32_t k = 0; k < K; ++k)
        {
            weights += leaves.m_Floats[1][k];
            gravity += leaves.m_Floats[1][k] * leaves.m_Floats[0][k];
        }
        // A weighted mean, so weights that do not add up to 1 do not shrink it: weights 0.5 and
        // 0.25 with gravities 1 and 0 give 0.5 / 0.75, about 0.67. The test avoids dividing by
        // zero.
        result.m_GravityWeight = weights > 0.0f ? gravity / weights : gravity;
        if (human && pose != nullptr)
        {
            // The cast holds because, for a human avatar, both the snapshot branch and leafStep
            // store HumanPose pointers in these entries.
            human::HumanPoseBlend(*pose, reinterpret_cast<const human::HumanPose* const*>(leaves.m_Pointers),
                                  leaves.m_Floats[1], K);
            result.m_PrevLeftFootX = WeightedXformSum(leaves.m_X[2], leaves.m_Floats[1], K);
            result.m_PrevRightFootX = WeightedXformSum(leaves.m_X[3], leaves.m_Floats[1], K);
        }
    }

    // A zero time step would divide by zero in RaiseFootSpeed, so the speeds then keep their
    // value.
    if (human && input.m_DeltaTime != 0.0f)
        for (uint32_t k = 0; k < K; ++k)
        {
            const auto* leafPose = static_cast<const human::HumanPose*>(leaves.m_Pointers[k]);
            if (leafPose == nullptr)
                continue;
            // Lives in the workspace and is raised by the leaves of all layers, whatever their
            // weight: x and y are the left foot's translation and rotation speed, z and w the
            // right foot's.
            math::float4& speed = workspace.m_FeetSpeed;
            RaiseFootSpeed(leaves.m_X[0][k], leafPose->m_GoalArray[0], leaves.m_X[2][k], input.m_DeltaTime, speed.x, speed.y);
            RaiseFootSpeed(leaves.m_X[0][k], leafPose->m_GoalArray[1], leaves.m_X[3][k], input.m_DeltaTime, speed.z, speed.w);
        }

    // Snapshot of a running transition, for when it is interrupted.
    if (machineMemory.m_InTransition && !IsCurrentTransitionAtomic(machine, machineMemory) &&
        snapshot.m_SkeletonPose.Get() != nullptr)
    {
        // Written after the fold, since the old snapshot may have been leaf 0 of this very blend.
        // A transition marked atomic stores none.
        skeleton::SkeletonPoseCopy(layerPose, *snapshot.m_SkeletonPose);
        if (ValueArray* stored = snapshot.m_AdditionalValue.Get())
            CopyValueArray(*controllerWorkspace.m_Values, *stored);
        // Packs the parameters that received weight at the front and leaves -1 behind them:
        // weights 0, 0.5, 0, 1 give {1, 3, -1, -1} and a count of 2. Since used never passes r,
        // clearing entry r cannot erase an index already stored.
        uint32_t used = 0;
        if (int32_t* indices = snapshot.m_AdditionalValueIndexArray.Get())
            for (uint32_t r = 0; r < parameterCount; ++r)
            {
                indices[r] = -1;
                if (controllerWorkspace.m_ValueWeights[r] > 0.0f)
                    indices[used++] = int32_t(r);
            }
        // Comes back as the index count of leaf 0 when the snapshot is played.
        snapshot.m_AdditionalValueCount = used;
        snapshot.m_GravityWeight = result.m_GravityWeight;
        if (human && pose != nullptr && snapshot.m_Pose.Get() != nullptr)
        {
            human::HumanPoseCopyAll(*snapshot.m_Pose, *pose, false);
            snapshot.m_TargetX = result.m_TargetX;
            snapshot.m_PrevLeftFootX = result.m_PrevLeftFootX;
            snapshot.m_PrevRightFootX = result.m_PrevRightFootX;
        }
    }
}

// Layer 0 sets the output and each later layer is folded onto it by weight. Root motion is kept
// apart from the pose, because a layer may move limbs without having a say in the root.
void EvaluateController(const AvatarConstant& avatar, const AvatarInput& input, AvatarOutput& output,
                        AvatarMemory& memory, AvatarWorkspace& workspace, const ControllerConstant& controller,
                        const ClipConstantTable& clipConstants, const ClipBindingTable& clipBindings)
{
    // Reset ahead of the early returns, so a controller that cannot run reports no motion. The
    // foot speeds need it too, as they only ever rise during a frame.
    output.m_DX = math::xform();
    output.m_TargetX = math::xform();
    output.m_GravityWeight = 0.0f;
    workspace.m_FeetSpeed = {0.0f, 0.0f, 0.0f, 0.0f};
    const human::Human* humanConstant = HumanSkeletonOf(avatar) != nullptr ? avatar.m_Human.Get() : nullptr;
    const bool human = humanConstant != nullptr;
    const uint32_t nodeCount = AvatarNodeCount(avatar);
    uint32_t* flags = workspace.m_NodeFlags;
    // Drops bits 12 to 14 and 16 to 22 and opens each node to the layers; the remaining bits keep
    // their state.
    for (uint32_t n = 0; n < nodeCount; ++n)
        flags[n] = (flags[n] & ~0x007F7000u) | kLayerNodeBit;
    ControllerMemory* controllerMemory = memory.m_ControllerMemory.Get();
    ControllerWorkspace* controllerWorkspace = workspace.m_ControllerWorkspace;
    if (controllerMemory == nullptr || controllerWorkspace == nullptr || output.m_SkeletonPose == nullptr)
        return;
    // Comes before the state machine test, so marked floats return to their defaults even if no
    // layer runs.
    ResetAdditionalValues(*controllerMemory->m_Values, controller.m_Values.Get(), controller.m_DefaultValues.Get(),
                          controllerMemory->m_IsAdditionalArray.Get());
    if (controllerMemory->m_StateMachineCount == 0)
        return;
    // For an avatar without a human, a later layer changes root motion only if this is a valid
    // node, the layer's mask lets it through, and one of its low eleven flag bits other than bit 3
    // is set.
    const int32_t r = avatar.m_RootMotionBoneIndex;
    for (uint32_t l = 0; l < controller.m_LayerArray.count; ++l)
    {
        const LayerConstant& layer = *controller.m_LayerArray[l];
        // A mask sets or clears the bit of the nodes it lists; a layer without one gives the bit
        // back to every node, undoing what an earlier mask closed.
        if (const skeleton::SkeletonMask* mask = controllerMemory->m_LayerSkeletonMask.Get()[l].Get())
        {
            for (uint32_t e = 0; e < mask->m_Count; ++e)
            {
                const skeleton::SkeletonMaskElement& element = mask->m_Data.Get()[e];
                if (element.m_Index >= nodeCount)
                    continue;
                // The element's weight acts as a switch here: 0.3 opens the node just as 1 does.
                flags[element.m_Index] =
                    element.m_Weight > 0.0f ? flags[element.m_Index] | kLayerNodeBit : flags[element.m_Index] & ~kLayerNodeBit;
            }
        }
        else
            for (uint32_t n = 0; n < nodeCount; ++n)
                flags[n] |= kLayerNodeBit;

        // A generic layer has no human pose: none is made.
        std::optional<human::HumanPose> humanPose;
        if (human)
            human::InitHumanPose(humanPose.emplace());
        LayerBlendingState result;
        // Points into the optional above, so result must not outlive this pass of the loop.
        result.m_Pose = human ? &*humanPose : nullptr;
        // The same pose serves each layer, so its content is lost once the next layer is
        // evaluated.
        result.m_SkeletonPose = workspace.m_BodySkeletonPose[0];
        const StateMachineMemory& machineMemory = *controllerMemory->m_StateMachineMemory.Get()[layer.m_StateMachineIndex];
        const float autoWeight = layer.m_StateMachineMotionSetIndex < machineMemory.m_MotionSetCount
                                     ? machineMemory.m_MotionSetAutoWeightArray.Get()[layer.m_StateMachineMotionSetIndex]
                                     : 1.0f;
        // The set weight is scaled by the motion set's own weight, 1 when the machine keeps none
        // for it: 0.5 with 0.8 gives 0.4.
        const float w = controllerMemory->m_LayerWeights.Get()[l] * autoWeight;
        for (uint32_t n = 0; n < nodeCount; ++n)
            flags[n] &= ~kLeafNodeBit;
        // Runs before the weight is tested, so even a layer at weight 0 refreshes its snapshot and
        // raises the foot speeds.
        EvaluateLayer(l, avatar, input, result, memory, workspace, controller, clipConstants, clipBindings);

        const ValueArrayConstant* parameters = controller.m_Values.Get();
        const uint8_t* animated = controllerMemory->m_IsAdditionalArray.Get();
        const bool additive = layer.m_LayerBlendingMode == kLayerAdditive;
        if (l == 0)
        {
            // The first layer is the base: it is written at full strength, and neither its weight
            // w nor its blending mode is used.
            skeleton::SkeletonPoseCopyFlagged(*result.m_SkeletonPose, *output.m_SkeletonPose, flags);
            if (parameters != nullptr)
                LerpValueArray(*parameters, *controllerMemory->m_Values, *controllerWorkspace->m_Values, 1.0f,
                               controllerWorkspace->m_ValueWeights, animated);
            output.m_DX = result.m_DX;
            output.m_GravityWeight = result.m_GravityWeight;
            if (human)
            {
                // Two poses are built up: one from the layers whose mask includes the root, the
                // other from every contributing layer.
                human::HumanPoseCopy(output.m_RootLayersPose, *humanPose, layer.m_BodyMask);
                human::HumanPoseCopy(output.m_AllLayersPose, *humanPose, layer.m_BodyMask);
                output.m_TargetX = result.m_TargetX;
                // Bits 53 and 54 are the first two goals, the feet. Without its bit a foot keeps
                // the transform from an earlier evaluation.
                if (layer.m_BodyMask.Test(53))
                    memory.m_LeftFootX = result.m_PrevLeftFootX;
                if (layer.m_BodyMask.Test(54))
                    memory.m_RightFootX = result.m_PrevRightFootX;
            }
            continue;
        }
        // Written as a negation so that a NaN weight is skipped as well.
        if (!(w > 0.0f))
            continue;
        // Parameters go through the same call in both blending modes; only poses and root motion
        // tell them apart.
        if (parameters != nullptr)
            AddValueArray(*parameters, *controllerMemory->m_Values, *controllerWorkspace->m_Values, w,
                          controllerWorkspace->m_ValueWeights, animated);
        const math::float4 weight{w, w, w, w};
        if (additive)
            skeleton::SkeletonPoseBlendAdditive(*output.m_SkeletonPose, *result.m_SkeletonPose, weight, flags);
        else
            skeleton::SkeletonPoseBlendOverride(*output.m_SkeletonPose, *result.m_SkeletonPose, weight, flags);
        // Additive stacks the layer on top, override moves towards it. From a gravity weight of
        // 0.2 with a layer value of 1 and w of 0.5, additive gives 0.7 and override 0.6.
        auto foldRoot = [&] {
            output.m_DX = additive ? AddXform(output.m_DX, result.m_DX, w) : BlendXform(output.m_DX, result.m_DX, w);
            output.m_GravityWeight = additive ? output.m_GravityWeight + result.m_GravityWeight * w
                                              : output.m_GravityWeight + (result.m_GravityWeight - output.m_GravityWeight) * w;
        };
        if (human)
        {
            // A copy, as the constant must not change. An avatar lacking a hand loses that hand's
            // bit, such as bit 57, which is bit 25 of word1.
            HumanPoseMask mask = layer.m_BodyMask;
            if (!humanConstant->m_HasLeftHand)
                mask.word1 &= ~(1u << (57 - 32));
            if (!humanConstant->m_HasRightHand)
                mask.word1 &= ~(1u << (58 - 32));
            auto fold = additive ? &human::HumanPoseBlendAdditive : &human::HumanPoseBlendOverride;
            fold(output.m_AllLayersPose, *humanPose, w, mask);
            // Without the root bit the layer affects only the pose of all layers; the root pose,
            // root delta and feet stay as they were.
            if (!mask.Test(0))
                continue;
            fold(output.m_RootLayersPose, *humanPose, w, mask);
            foldRoot();
            // The high word is widened before the shift, because shifting a 32-bit value by 32 is
            // undefined.
            const uint64_t bits = uint64_t(mask.word0) | (uint64_t(mask.word1) << 32);
            if (human::MaskHasLegs(bits))
            {
                memory.m_LeftFootX = additive ? AddXform(memory.m_LeftFootX, result.m_PrevLeftFootX, w)
                                              : BlendXform(memory.m_LeftFootX, result.m_PrevLeftFootX, w);
                memory.m_RightFootX = additive ? AddXform(memory.m_RightFootX, result.m_PrevRightFootX, w)
                                               : BlendXform(memory.m_RightFootX, result.m_PrevRightFootX, w);
            }
        }
        else if (r != -1 && uint32_t(r) < nodeCount && (flags[r] & 0x7F7u) != 0 && (flags[r] & kLayerNodeBit) != 0)
            foldRoot();
    }

    // What follows works on foot goals, which a generic avatar does not have.
    if (!human)
        return;
    // The first evaluation has no pivot from an earlier frame to compare with.
    if (!memory.m_FirstEval)
    {
        // Uses the pivot weight of the previous frame, so this block has to run before the weight
        // and pivot are replaced below.
        const math::float4 pivot = Lerp4(memory.m_LeftFootX.t, memory.m_RightFootX.t, memory.m_PivotWeight);
        math::float4 d = memory.m_Pivot - pivot;
        // Only horizontal drift is corrected; the height of the root is left to the clips.
        d.y = 0.0f;
        d.w = 0.0f;
        // m_FeetPivotWeight sets how much of the drift is taken out, and 0 leaves root motion as
        // blended.
        d = d * input.m_FeetPivotWeight;
        output.m_DX.t = output.m_DX.t + math::QuatRotate(output.m_DX.q, output.m_DX.s * d);
    }
    const float L = workspace.m_FeetSpeed.x, R = workspace.m_FeetSpeed.z;
    // Leans towards the slower foot. Equal speeds, or two feet at rest, give 0.5; left 2 and right
    // 0 give 2.25 / 2.5 = 0.9, close to the right foot. The added constants keep the divisor above
    // zero.
    memory.m_PivotWeight = std::clamp((L + 0.25f) / (L + R + 0.5f), 0.0f, 1.0f);
    // Stored for the next frame, which measures how far the pivot has slipped from this point.
    memory.m_Pivot = Lerp4(output.m_AllLayersPose.m_GoalArray[0].m_X.t, output.m_AllLayersPose.m_GoalArray[1].m_X.t,
                           memory.m_PivotWeight);
    // The human scale is applied to a copy, so output.m_DX stays unscaled for the caller.
    math::xform delta = output.m_DX;
    delta.t = delta.t * humanConstant->m_Scale;
    workspace.m_PredictedAvatarX = math::ComposeXform(memory.m_AvatarX, delta);
}
} // namespace velkado::animation

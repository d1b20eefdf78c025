/*
 * Checks that the indices and array lengths in avatar, blend tree and controller constants agree
 * with each other. ValidateControllerConstant goes through parameters, defaults, state machines
 * and then layers, handing each state's trees to ValidateBlendTreeConstant; ValidateAvatarConstant
 * applies one skeleton check to the avatar and, when present, to its human skeleton. The first
 * failure ends the walk: its false is passed up unchanged with the reason already in error. Order
 * matters, because later checks dereference pointers and use indices that earlier ones have
 * accepted.
 */
#include "Runtime/Velkado/ConstantValidation.h"

#include <vector>

namespace velkado::animation
{
namespace
{
// Bounds the leafTotals vector in ValidateStateMachine, whose size comes from the constant being
// checked.
constexpr uint32_t kMaxMotionSets = 1024;

// Returning a constant false lets a check record its reason and leave in one statement. Success
// does not clear error here, so its text has meaning only after a false.
bool Fail(std::string& error, const char* reason)
{
    error = reason;
    return false;
}

// -1 stands for no node and passes even when count is 0; other negatives fail. With a count of 5,
// the values -1 and 0 to 4 pass, while 5 and -2 fail.
bool NodeIndexOk(int32_t index, uint32_t count)
{
    return index == -1 || (index >= 0 && uint32_t(index) < count);
}

// Takes any array type with a count and an index operator; an empty array passes.
template <class Array>
bool NodeIndicesOk(const Array& indices, uint32_t count)
{
    for (uint32_t i = 0; i < indices.count; ++i)
        if (!NodeIndexOk(indices[i], count))
            return false;
    return true;
}

// After true the caller may dereference the skeleton. A null or empty pose is accepted, but a pose
// with entries needs exactly one per skeleton node.
bool ValidateSkeletonAndPose(const skeleton::Skeleton* skeleton, const skeleton::SkeletonPose* pose,
                             std::string& error)
{
    if (skeleton == nullptr)
        return Fail(error, "it has no skeleton");
    const char* reason = nullptr;
    if (!skeleton::ValidateSkeleton(*skeleton, reason))
        return Fail(error, reason);
    if (pose != nullptr && pose->m_Count != 0 && pose->m_Count != skeleton->NodeCount())
        return Fail(error, "its default pose does not match its skeleton");
    return true;
}

// Every typed entry names a slot inside the pool of its type.
bool ValidateValueConstant(const ValueArrayConstant& constant, std::string& error)
{
    // Indexed by m_Type, so the order must follow the numeric type values. Position 2 is a filler
    // that the test below skips.
    const uint32_t counts[5] = {CountValuesOfType(constant, kVectorType), CountValuesOfType(constant, kFloatType), 0,
                                CountValuesOfType(constant, kIntType), CountValuesOfType(constant, kBoolType)};
    // The bound on m_Type comes first so counts is not read past its end. With three floats in the
    // constant, a float at slot 2 passes and one at slot 3 fails.
    for (const ValueConstant& value : constant.m_ValueArray)
        if (value.m_Type < 5 && value.m_Type != 2 && value.m_Index >= counts[value.m_Type])
            return Fail(error, "a value's slot lies outside its pool");
    return true;
}

// An identifier present in the constant must be a float; absent ones read 0.
bool FloatParameterOk(const ValueArrayConstant* constant, uint32_t id)
{
    // A negative index means not found; the short circuit then keeps constant from being
    // dereferenced.
    const int32_t index = FindValueIndex(constant, id);
    return index < 0 || constant->m_ValueArray[index].m_Type == kFloatType;
}

// Called for nodes with children only. The blend type decides which data block must exist, and its
// arrays must be sized from the child count.
bool ValidateNodeData(const BlendTreeNodeConstant& node, std::string& error)
{
    const uint32_t n = node.m_ChildIndices.count;
    if (node.m_BlendType > kBlend2dFreeformCartesian)
        return Fail(error, "a blend node has an unknown blend type");
    if (node.m_BlendType == kBlend1d)
    {
        if (node.m_Blend1dData.IsNull() || node.m_Blend1dData->m_ChildThresholdArray.count != n)
            return Fail(error, "a blend node's thresholds do not match its children");
        return true;
    }
    const Blend2dDataConstant* data = node.m_Blend2dData.Get();
    // Pair tables hold one entry per ordered pair: 3 children need 3 positions but 9 pair vectors.
    // The product is 64-bit because 65536 children would wrap to 0 in 32 bits and match an empty
    // table.
    const uint64_t pairs = uint64_t(n) * n;
    if (data == nullptr || data->m_ChildPositionArray.count != n || data->m_ChildMagnitudeArray.count != n ||
        data->m_ChildPairVectorArray.count != pairs || data->m_ChildPairAvgMagInvArray.count != pairs ||
        data->m_ChildNeighborListArray.count != n)
        return Fail(error, "a blend node's positions do not match its children");
    // Neighbour entries are positions among this node's children, not node indices in the tree, so
    // they are compared with n.
    for (const MotionNeighborList& list : data->m_ChildNeighborListArray)
        for (uint32_t neighbour : list.m_NeighborArray)
            if (neighbour >= n)
                return Fail(error, "a blend node's neighbour is not one of its children");
    return true;
}

// Runs two passes over the states. The first proves each state present and sized for the motion
// sets while adding up clips; the second relies on both results.
bool ValidateStateMachine(const StateMachineConstant& stateMachine, const ValueArrayConstant* parameters,
                          std::string& error)
{
    const uint32_t states = stateMachine.m_StateConstantArray.count;
    const uint32_t motionSets = stateMachine.m_MotionSetCount;
    // Every state plays each motion set; without states nothing bounds the count but this.
    if (motionSets > kMaxMotionSets)
        return Fail(error, "a state machine has more motion sets than any controller uses");
    // A machine without states has nothing to default to, so the value is then ignored.
    if (states != 0 && stateMachine.m_DefaultState >= states)
        return Fail(error, "a state machine's default state is out of range");
    // With no states, any transition fails, since no destination can be below 0. A null condition
    // also fails, and is reported with the caller's destination message.
    auto transitionsOk = [&](const BlobArray<OffsetPtr<TransitionConstant>>& transitions) {
        for (const OffsetPtr<TransitionConstant>& transition : transitions)
        {
            if (transition.IsNull() || transition->m_DestinationState >= states)
                return false;
            for (const OffsetPtr<ConditionConstant>& condition : transition->m_ConditionConstantArray)
                if (condition.IsNull())
                    return false;
        }
        return true;
    };
    if (!transitionsOk(stateMachine.m_AnyStateTransitionConstantArray))
        return Fail(error, "a transition's destination state is out of range");
    // Clips per motion set, summed over the states. The totals are 64-bit so that many 32-bit
    // counts cannot wrap.
    std::vector<uint64_t> leafTotals(motionSets, 0);
    for (const OffsetPtr<StateConstant>& state : stateMachine.m_StateConstantArray)
    {
        if (state.IsNull())
            return Fail(error, "a state is missing");
        if (!transitionsOk(state->m_TransitionConstantArray))
            return Fail(error, "a transition's destination state is out of range");
        // Both per-motion-set arrays are matched here so that the loops below can index them by m.
        if (state->MotionSetCount() != motionSets || state->m_LeafInfoArray.count != motionSets)
            return Fail(error, "a state's motion sets do not match its state machine");
        for (uint32_t m = 0; m < motionSets; ++m)
        {
            // -1 means the motion set has no tree in this state; anything lower is rejected, and
            // the sign is tested before the cast.
            const int32_t tree = state->m_BlendTreeConstantIndexArray[m];
            if (tree < -1 || (tree >= 0 && uint32_t(tree) >= state->m_BlendTreeConstantArray.count))
                return Fail(error, "a state's blend tree index is out of range");
            leafTotals[m] += state->m_LeafInfoArray[m].m_IDArray.count;
        }
        for (const OffsetPtr<BlendTreeConstant>& tree : state->m_BlendTreeConstantArray)
        {
            if (tree.IsNull())
                return Fail(error, "a blend tree is missing");
            if (!ValidateBlendTreeConstant(*tree, error))
                return false;
            // The state machine copies its float parameters into the tree's by identifier.
            if (const ValueArrayConstant* treeParameters = tree->m_BlendEventArrayConstant.Get())
                for (const ValueConstant& value : treeParameters->m_ValueArray)
                    if (!FloatParameterOk(parameters, value.m_ID))
                        return Fail(error, "a blend parameter is not a float parameter of the controller");
        }
    }
    // A state's clips lie inside the clips its layer binds.
    for (const OffsetPtr<StateConstant>& state : stateMachine.m_StateConstantArray)
        for (uint32_t m = 0; m < motionSets; ++m)
        {
            // Needs the finished totals, hence the separate pass. If two states bring 2 and 3
            // clips, the total is 5: the second state fits with a base of 2 (2 + 3 = 5) and fails
            // with a base of 3. Widening the base first keeps the sum from wrapping.
            const LeafInfoConstant& leaves = state->m_LeafInfoArray[m];
            if (uint64_t(leaves.m_IndexOffset) + leaves.m_IDArray.count > leafTotals[m])
                return Fail(error, "a state's clip indices lie outside its layer's clips");
        }
    return true;
}
} // namespace

bool ValidateAvatarConstant(const AvatarConstant& avatar, std::string& error)
{
    if (!ValidateSkeletonAndPose(avatar.m_AvatarSkeleton.Get(), avatar.m_AvatarSkeletonPose.Get(), error))
        return false;
    // The skeleton was proved non-null just above, so its node count can be read.
    const uint32_t nodes = avatar.m_AvatarSkeleton->NodeCount();
    if (!NodeIndexOk(avatar.m_RootMotionBoneIndex, nodes))
        return Fail(error, "its root motion node is out of range");
    if (!NodeIndicesOk(avatar.m_HumanRigNodeIndexArray, nodes))
        return Fail(error, "a rig node is out of range");
    const human::Human* human = avatar.m_Human.Get();
    const skeleton::Skeleton* humanSkeleton = human != nullptr ? human->m_Skeleton.Get() : nullptr;
    // A missing human or human skeleton counts as 0 nodes, which skips the bone checks and the
    // dereference of human with them.
    const uint32_t humanNodes = humanSkeleton != nullptr ? humanSkeleton->NodeCount() : 0;
    if (humanNodes != 0)
    {
        if (!ValidateSkeletonAndPose(humanSkeleton, human->m_SkeletonPose.Get(), error))
            return false;
        if (!NodeIndicesOk(human->m_HumanBoneIndex, humanNodes) ||
            !NodeIndicesOk(human->m_LeftHandBoneIndex, humanNodes) ||
            !NodeIndicesOk(human->m_RightHandBoneIndex, humanNodes))
            return Fail(error, "a human bone is out of range");
    }
    // The map is indexed by human node but holds avatar nodes, so its length is held to one
    // skeleton and its values to the other. Without a human skeleton it must be empty.
    if (avatar.m_HumanSkeletonIndexArray.count > humanNodes)
        return Fail(error, "its human node map is longer than its human skeleton");
    if (!NodeIndicesOk(avatar.m_HumanSkeletonIndexArray, nodes))
        return Fail(error, "a human node maps outside the avatar skeleton");
    return true;
}

// Proves the nodes form a forest stored parents first, so one forward pass meets each parent
// before its children and no cycle can exist.
bool ValidateBlendTreeConstant(const BlendTreeConstant& tree, std::string& error)
{
    const uint32_t count = tree.m_NodeArray.count;
    const ValueArrayConstant* parameters = tree.m_BlendEventArrayConstant.Get();
    if (parameters != nullptr && !ValidateValueConstant(*parameters, error))
        return false;
    std::vector<bool> hasParent(count, false);
    for (uint32_t i = 0; i < count; ++i)
    {
        if (tree.m_NodeArray[i].IsNull())
            return Fail(error, "a blend node is missing");
        const BlendTreeNodeConstant& node = *tree.m_NodeArray[i];
        // A leaf has no weight data to size and its parameter identifiers are not looked at.
        if (node.m_ChildIndices.count == 0)
            continue;
        for (uint32_t child : node.m_ChildIndices)
        {
            // For node 2 of 5, children 3 and 4 pass, while 1, 2 and 5 fail. The upper bound also
            // protects the hasParent access below.
            if (child <= i || child >= count)
                return Fail(error, "a blend node's child does not come after it");
            // Also catches a child listed twice by the same node.
            if (hasParent[child])
                return Fail(error, "a blend node has two parents");
            hasParent[child] = true;
        }
        if (!ValidateNodeData(node, error))
            return false;
        // The second parameter matters only to two-dimensional blends, so a one-dimensional node
        // may carry any value there.
        if (!FloatParameterOk(parameters, node.m_BlendEventID) ||
            (node.m_BlendType != kBlend1d && !FloatParameterOk(parameters, node.m_BlendEventYID)))
            return Fail(error, "a blend node's parameter is not a float");
    }
    return true;
}

bool ValidateControllerConstant(const ControllerConstant& controller, std::string& error)
{
    const ValueArrayConstant* parameters = controller.m_Values.Get();
    if (parameters != nullptr && !ValidateValueConstant(*parameters, error))
        return false;
    if (const ValueArray* defaults = controller.m_DefaultValues.Get())
    {
        // Stands in for missing parameters, so the defaults are then compared with the counts of
        // an empty constant.
        const ValueArrayConstant empty;
        const ValueArrayConstant& constant = parameters != nullptr ? *parameters : empty;
        if (defaults->m_BoolCount != CountValuesOfType(constant, kBoolType) ||
            defaults->m_IntCount != CountValuesOfType(constant, kIntType) ||
            defaults->m_FloatCount != CountValuesOfType(constant, kFloatType) ||
            defaults->m_VectorCount != CountValuesOfType(constant, kVectorType))
            return Fail(error, "its default values do not match its parameters");
    }
    const uint32_t stateMachines = controller.m_StateMachineArray.count;
    // Has to come before the layer loop, which dereferences the state machine its layer names.
    for (const OffsetPtr<StateMachineConstant>& stateMachine : controller.m_StateMachineArray)
    {
        if (stateMachine.IsNull())
            return Fail(error, "a state machine is missing");
        if (!ValidateStateMachine(*stateMachine, parameters, error))
            return false;
    }
    for (const OffsetPtr<LayerConstant>& layer : controller.m_LayerArray)
    {
        if (layer.IsNull())
            return Fail(error, "a layer is missing");
        // Tested before the motion set, because the next check indexes the array with it.
        if (layer->m_StateMachineIndex >= stateMachines)
            return Fail(error, "a layer's state machine is out of range");
        if (layer->m_StateMachineMotionSetIndex >= controller.m_StateMachineArray[layer->m_StateMachineIndex]->m_MotionSetCount)
            return Fail(error, "a layer's motion set is out of range");
    }
    return true;
}
} // namespace velkado::animation

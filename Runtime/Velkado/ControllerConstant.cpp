/*
 * Answers lookups and clip counts on a controller's constants without changing them. Null pointers
 * and out-of-range indices yield null or 0, or are skipped, so these functions do not depend on
 * validation having run first.
 */
#include "Runtime/Velkado/ControllerConstant.h"

namespace velkado::animation
{
// Goes through two tables: the motion set selects an index, and the index selects a tree. With
// indices {1, -1}, motion set 0 gets tree 1, while motion sets 1 and 2 get null.
const BlendTreeConstant* StateConstant::BlendTreeOf(uint32_t motionSet) const
{
    if (motionSet >= m_BlendTreeConstantIndexArray.count)
        return nullptr;
    const int32_t index = m_BlendTreeConstantIndexArray[motionSet];
    if (index < 0 || uint32_t(index) >= m_BlendTreeConstantArray.count)
        return nullptr;
    return m_BlendTreeConstantArray[uint32_t(index)].Get();
}

uint32_t LayerLeafCount(const ControllerConstant& controller, uint32_t layer)
{
    if (layer >= controller.m_LayerArray.count || controller.m_StateMachineArray.count == 0)
        return 0;
    const LayerConstant* layerConstant = controller.m_LayerArray[layer].Get();
    if (layerConstant == nullptr || layerConstant->m_StateMachineIndex >= controller.m_StateMachineArray.count)
        return 0;
    const StateMachineConstant* stateMachine = controller.m_StateMachineArray[layerConstant->m_StateMachineIndex].Get();
    if (stateMachine == nullptr)
        return 0;
    const uint32_t motionSet = layerConstant->m_StateMachineMotionSetIndex;
    // Summed in 64 bits and capped at UINT32_MAX on return, so an oversized total cannot wrap to a
    // small one.
    uint64_t count = 0;
    for (const OffsetPtr<StateConstant>& state : stateMachine->m_StateConstantArray)
        if (!state.IsNull() && motionSet < state->m_LeafInfoArray.count)
            count += state->m_LeafInfoArray[motionSet].m_IDArray.count;
    return count > UINT32_MAX ? UINT32_MAX : uint32_t(count);
}

// Takes the maximum over trees, not their sum: trees of 3, 7 and 5 leaves give 7, and no trees
// give 0.
uint32_t StateMachineMaxLeafCount(const StateMachineConstant& stateMachine)
{
    uint32_t largest = 0;
    for (const OffsetPtr<StateConstant>& state : stateMachine.m_StateConstantArray)
    {
        if (state.IsNull())
            continue;
        for (const OffsetPtr<BlendTreeConstant>& tree : state->m_BlendTreeConstantArray)
        {
            if (tree.IsNull())
                continue;
            const uint32_t count = BlendTreeMaxLeafCount(*tree);
            largest = count > largest ? count : largest;
        }
    }
    return largest;
}
} // namespace velkado::animation

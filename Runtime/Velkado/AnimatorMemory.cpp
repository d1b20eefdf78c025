/*
 * Builds and frees the working memory of an animator's controller, and flattens an avatar's memory
 * into one byte blob. Creation runs as a chain of steps that stops at the first failure, and the
 * same teardown that ends a normal life also clears away what a failed creation had built. The
 * blob writer walks the same structures: it copies each one whole, then replaces the references in
 * the copy with distances inside the blob. Array counts kept in the structures steer both teardown
 * and writing, so they have to agree with the arrays actually held.
 */
#include "Runtime/Velkado/AnimatorMemory.h"

#include <cstddef>
#include <cstring>

namespace velkado::animation
{
namespace
{
using memory::Allocator;

// A new block held by the reference; false when it could not be had (a count of 0 holds nothing
// and is no failure).
template <class T>
bool HoldArray(Allocator& allocator, OffsetPtr<T>& reference, uint32_t count, size_t alignment = alignof(T))
{
    if (count == 0)
        return true;
    T* items = memory::AllocateArray<T>(allocator, count, alignment);
    if (items == nullptr)
        return false;
    // The reference can refuse a target. The new block would then have no holder for teardown to
    // find, so it is given back at once.
    if (!reference.Set(items))
    {
        allocator.Deallocate(items);
        return false;
    }
    return true;
}

// A null target counts as failure, so a creation that ran out of memory and a reference that
// refused its target both end the caller's && chain.
template <class T>
bool Hold(OffsetPtr<T>& reference, T* target)
{
    return target != nullptr && reference.Set(target);
}

// Fills one layer's state, stopping at the first part that fails. Parts already held stay in the
// state, and DestroyControllerMemory releases them through ReleaseBlendingState. A controller
// without values gives a value count of 0, which leaves the index array unallocated without
// failing the build.
bool BuildBlendingState(LayerBlendingState& state, const ControllerConstant& controller, uint32_t nodeCount,
                        Allocator& allocator)
{
    const ValueArrayConstant* values = controller.m_Values.Get();
    const uint32_t valueCount = values != nullptr ? values->m_ValueArray.count : 0;
    state.m_AdditionalValueCount = valueCount;
    return Hold(state.m_Pose, memory::AllocateObject<human::HumanPose>(allocator, 16)) &&
           Hold(state.m_SkeletonPose, skeleton::SkeletonPoseCreate(nodeCount, allocator)) &&
           HoldArray(allocator, state.m_SkeletonPoseMask, nodeCount) &&
           Hold(state.m_AdditionalValue, CreateValueArray(values, allocator)) &&
           HoldArray(allocator, state.m_AdditionalValueIndexArray, valueCount);
}

// Also runs for layers whose build stopped part way or never began, so some references may still
// be null. m_AdditionalValueConstant is left alone, since the build does not create it.
void ReleaseBlendingState(LayerBlendingState& state, Allocator& allocator)
{
    memory::DeallocateObject(allocator, state.m_Pose.Get());
    skeleton::SkeletonPoseDestroy(state.m_SkeletonPose.Get(), allocator);
    DestroyValueArray(state.m_AdditionalValue.Get(), allocator);
    allocator.Deallocate(state.m_AdditionalValueIndexArray.Get());
    allocator.Deallocate(state.m_SkeletonPoseMask.Get());
}

// The writer: structures are appended at aligned positions and the references inside them are
// rewritten as offsets to their targets, which follow depth first.
class BlobWriter
{
public:
    // Clearing first makes the first structure appended land at position 0. The vector is held by
    // reference and must outlive the writer.
    explicit BlobWriter(std::vector<uint8_t>& output) : m_Output(output) { m_Output.clear(); }

    // count elements copied from source (zero bytes for a null source); their position.
    uint32_t Append(const void* source, size_t size, size_t alignment)
    {
        // Rounds the end of the blob up to the next multiple of alignment, which must be a power
        // of two: at size 13 with alignment 8, (13 + 7) & ~7 gives 16. The resize zeroes the three
        // skipped bytes. Positions are aligned relative to the start of the blob only.
        size_t position = (m_Output.size() + alignment - 1) & ~(alignment - 1);
        m_Output.resize(position + size, 0);
        if (source != nullptr && size != 0)
            std::memcpy(m_Output.data() + position, source, size);
        // A position is returned, not a pointer, because a later append can reallocate the vector.
        return static_cast<uint32_t>(position);
    }
    template <class T>
    uint32_t AppendArray(const T* items, uint32_t count)
    {
        return Append(items, sizeof(T) * count, alignof(T));
    }
    // The reference at fieldPosition refers to targetPosition; its cached-pointer slot is 0.
    void Link(uint32_t fieldPosition, uint32_t targetPosition)
    {
        // The distance runs from the field itself, not from the start of the blob: a field at 24
        // whose target is at 64 stores 40. Both positions must fit a signed 32-bit integer.
        const int32_t offsetWords[2] = {int32_t(targetPosition) - int32_t(fieldPosition), 0};
        std::memcpy(m_Output.data() + fieldPosition, offsetWords, sizeof(offsetWords));
    }
    void Clear(uint32_t fieldPosition)
    {
        const int32_t zero[2] = {0, 0};
        std::memcpy(m_Output.data() + fieldPosition, zero, sizeof(zero));
    }

    // A referenced plain array (no references inside).
    template <class T>
    void WriteArray(uint32_t fieldPosition, const OffsetPtr<T>& reference, uint32_t count)
    {
        // The enclosing structure was copied byte for byte, so its field still holds the words of
        // the live reference. They mean nothing inside the blob and have to be zeroed even when
        // there is nothing to write.
        if (reference.IsNull() || count == 0)
            return Clear(fieldPosition);
        Link(fieldPosition, AppendArray(reference.Get(), count));
    }
    // A referenced structure written by write(structure) -> position.
    template <class T, class Write>
    void WriteTarget(uint32_t fieldPosition, const OffsetPtr<T>& reference, Write write)
    {
        if (reference.IsNull())
            return Clear(fieldPosition);
        // write appends the target and everything below it before the field is patched;
        // fieldPosition stays valid because it is an index.
        Link(fieldPosition, write(*reference));
    }
    // A referenced array of references: the references first, then each target in index order.
    template <class T, class Write>
    void WriteReferenceArray(uint32_t fieldPosition, const OffsetPtr<OffsetPtr<T>>& reference, uint32_t count,
                             Write write)
    {
        if (reference.IsNull() || count == 0)
            return Clear(fieldPosition);
        // Targets are looked up through the live references, as the copies in the blob do not
        // resolve until they are linked. A null entry keeps its place in the array as a zeroed
        // reference.
        const OffsetPtr<T>* items = reference.Get();
        const uint32_t array = AppendArray(items, count);
        Link(fieldPosition, array);
        for (uint32_t i = 0; i < count; ++i)
            WriteTarget(array + i * uint32_t(sizeof(OffsetPtr<T>)), items[i], write);
    }

private:
    std::vector<uint8_t>& m_Output;
};

// Byte offset of a field, ready to add to a structure's position. It also takes nested members
// such as m_ValueArray.data.
#define FIELD(Type, field) (uint32_t(offsetof(Type, field)))

// The pattern of the writers below: append the whole structure, which carries its counts and plain
// fields, then rewrite each reference in it. A reference field added to a structure needs its own
// line in its writer, or the words of the live reference stay in the blob.
uint32_t WriteValueArrayConstant(BlobWriter& writer, const ValueArrayConstant& constant)
{
    const uint32_t at = writer.Append(&constant, sizeof(constant), alignof(ValueArrayConstant));
    writer.WriteArray(at + FIELD(ValueArrayConstant, m_ValueArray.data), constant.m_ValueArray.data,
                      constant.m_ValueArray.count);
    return at;
}

// Each of the four arrays has its own count, and an empty one becomes a zeroed reference. The
// order of the calls sets the order of the arrays in the blob.
uint32_t WriteValueArray(BlobWriter& writer, const ValueArray& values)
{
    const uint32_t at = writer.Append(&values, sizeof(values), alignof(ValueArray));
    writer.WriteArray(at + FIELD(ValueArray, m_BoolValues), values.m_BoolValues, values.m_BoolCount);
    writer.WriteArray(at + FIELD(ValueArray, m_IntValues), values.m_IntValues, values.m_IntCount);
    writer.WriteArray(at + FIELD(ValueArray, m_FloatValues), values.m_FloatValues, values.m_FloatCount);
    writer.WriteArray(at + FIELD(ValueArray, m_VectorValues), values.m_VectorValues, values.m_VectorCount);
    return at;
}

uint32_t WriteSkeletonPose(BlobWriter& writer, const skeleton::SkeletonPose& pose)
{
    const uint32_t at = writer.Append(&pose, sizeof(pose), alignof(skeleton::SkeletonPose));
    writer.WriteArray(at + FIELD(skeleton::SkeletonPose, m_X), pose.m_X, pose.m_Count);
    return at;
}

uint32_t WriteSkeletonMask(BlobWriter& writer, const skeleton::SkeletonMask& mask)
{
    const uint32_t at = writer.Append(&mask, sizeof(mask), alignof(skeleton::SkeletonMask));
    writer.WriteArray(at + FIELD(skeleton::SkeletonMask, m_Data), mask.m_Data, mask.m_Count);
    return at;
}

uint32_t WriteStateMachineMemory(BlobWriter& writer, const StateMachineMemory& memory)
{
    const uint32_t at = writer.Append(&memory, sizeof(memory), alignof(StateMachineMemory));
    writer.WriteArray(at + FIELD(StateMachineMemory, m_MotionSetAutoWeightArray), memory.m_MotionSetAutoWeightArray,
                      memory.m_MotionSetCount);
    writer.WriteReferenceArray(at + FIELD(StateMachineMemory, m_StateMemoryArray), memory.m_StateMemoryArray,
                               memory.m_StateMemoryCount, [&](const StateMemory& state) {
                                   // A state is copied as plain bytes with no field rewritten, so
                                   // this holds only while StateMemory contains no references.
                                   return writer.Append(&state, sizeof(state), alignof(StateMemory));
                               });
    // Targets are not shared in the blob. Three state machines that point to the same constant
    // each get a copy of their own.
    writer.WriteTarget(at + FIELD(StateMachineMemory, m_ValuesConstant), memory.m_ValuesConstant,
                       [&](const ValueArrayConstant& constant) { return WriteValueArrayConstant(writer, constant); });
    return at;
}

uint32_t WriteControllerMemory(BlobWriter& writer, const ControllerMemory& memory)
{
    const uint32_t at = writer.Append(&memory, sizeof(memory), alignof(ControllerMemory));
    writer.WriteReferenceArray(at + FIELD(ControllerMemory, m_StateMachineMemory), memory.m_StateMachineMemory,
                               memory.m_StateMachineCount, [&](const StateMachineMemory& stateMachine) {
                                   return WriteStateMachineMemory(writer, stateMachine);
                               });
    // This one count bounds the blending states, the weights and the skeleton masks.
    const uint32_t layers = memory.m_HumanLayerCount;
    if (const LayerBlendingState* states = memory.m_InteruptedTransitionsBlendingStateArray.Get();
        states != nullptr && layers != 0)
    {
        // The states lie by value in one block, so all are appended together before any of their
        // targets. Appending them one at a time would put targets between the elements and break
        // indexing.
        const uint32_t array = writer.AppendArray(states, layers);
        writer.Link(at + FIELD(ControllerMemory, m_InteruptedTransitionsBlendingStateArray), array);
        for (uint32_t i = 0; i < layers; ++i)
        {
            // Values and targets are read from the live state, while element is the position of
            // its copy, where the references are patched.
            const LayerBlendingState& state = states[i];
            const uint32_t element = array + i * uint32_t(sizeof(LayerBlendingState));
            writer.WriteTarget(element + FIELD(LayerBlendingState, m_Pose), state.m_Pose,
                               [&](const human::HumanPose& pose) {
                                   return writer.Append(&pose, sizeof(pose), alignof(human::HumanPose));
                               });
            writer.WriteTarget(element + FIELD(LayerBlendingState, m_SkeletonPose), state.m_SkeletonPose,
                               [&](const skeleton::SkeletonPose& pose) { return WriteSkeletonPose(writer, pose); });
            // The mask has no count of its own and takes the node count of the pose, as both were
            // built with the same one. Without a pose the mask reference is cleared.
            const uint32_t nodes = state.m_SkeletonPose.IsNull() ? 0 : state.m_SkeletonPose->m_Count;
            writer.WriteArray(element + FIELD(LayerBlendingState, m_SkeletonPoseMask), state.m_SkeletonPoseMask, nodes);
            writer.WriteTarget(element + FIELD(LayerBlendingState, m_AdditionalValueConstant),
                               state.m_AdditionalValueConstant, [&](const ValueArrayConstant& constant) {
                                   return WriteValueArrayConstant(writer, constant);
                               });
            writer.WriteTarget(element + FIELD(LayerBlendingState, m_AdditionalValue), state.m_AdditionalValue,
                               [&](const ValueArray& values) { return WriteValueArray(writer, values); });
            writer.WriteArray(element + FIELD(LayerBlendingState, m_AdditionalValueIndexArray),
                              state.m_AdditionalValueIndexArray, state.m_AdditionalValueCount);
        }
    }
    else
    {
        writer.Clear(at + FIELD(ControllerMemory, m_InteruptedTransitionsBlendingStateArray));
    }
    writer.WriteArray(at + FIELD(ControllerMemory, m_LayerWeights), memory.m_LayerWeights, layers);
    writer.WriteReferenceArray(
        at + FIELD(ControllerMemory, m_LayerSkeletonMask), memory.m_LayerSkeletonMask, layers,
        [&](const skeleton::SkeletonMask& mask) { return WriteSkeletonMask(writer, mask); });
    writer.WriteArray(at + FIELD(ControllerMemory, m_IsAdditionalArray), memory.m_IsAdditionalArray,
                      memory.m_AdditionalCount);
    writer.WriteTarget(at + FIELD(ControllerMemory, m_Values), memory.m_Values,
                       [&](const ValueArray& values) { return WriteValueArray(writer, values); });
    return at;
}
#undef FIELD
} // namespace

// Makes the avatar memory alone; controller memory comes from CreateControllerMemory.
AvatarMemory* CreateAvatarMemory(const AvatarConstant&, Allocator& allocator)
{
    return memory::AllocateObject<AvatarMemory>(allocator, 16);
}

void DestroyAvatarMemory(AvatarMemory* memory, Allocator& allocator)
{
    memory::DeallocateObject(allocator, memory);
}

// Returns either complete memory or null. Once complete turns false the later steps are skipped
// and the teardown at the end releases what was built.
ControllerMemory* CreateControllerMemory(const ControllerConstant& controller, const AvatarConstant& avatar,
                                         Allocator& allocator)
{
    ControllerMemory* memory = memory::AllocateObject<ControllerMemory>(allocator);
    if (memory == nullptr)
        return nullptr;
    const uint32_t stateMachines = controller.m_StateMachineArray.count;
    const uint32_t layers = controller.m_LayerArray.count;
    const ValueArrayConstant* values = controller.m_Values.Get();
    const uint32_t nodeCount = AvatarNodeCount(avatar);
    bool complete = HoldArray(allocator, memory->m_StateMachineMemory, stateMachines) &&
                    HoldArray(allocator, memory->m_InteruptedTransitionsBlendingStateArray, layers, 16) &&
                    HoldArray(allocator, memory->m_LayerWeights, layers) &&
                    HoldArray(allocator, memory->m_LayerSkeletonMask, layers);
    // Counts follow what was built, so that a teardown stops where the building did.
    if (complete)
    {
        // Set before the loops below so that teardown reaches their partial work. If layer 1 of 3
        // fails, all three are still visited, which relies on new elements starting with null
        // references.
        memory->m_StateMachineCount = stateMachines;
        memory->m_HumanLayerCount = layers;
    }
    complete = complete && Hold(memory->m_Values, CreateValueArray(values, allocator));
    // The test of complete also guards the dereference, since m_Values is held only if the step
    // before succeeded.
    if (complete && !controller.m_DefaultValues.IsNull())
        CopyValueArray(*controller.m_DefaultValues, *memory->m_Values);
    const uint32_t valueCount = values != nullptr ? values->m_ValueArray.count : 0;
    complete = complete && HoldArray(allocator, memory->m_IsAdditionalArray, valueCount, 1);
    if (complete)
    {
        memory->m_AdditionalCount = valueCount;
        for (uint32_t i = 0; i < valueCount; ++i)
            memory->m_IsAdditionalArray.Get()[i] = 0;
    }
    for (uint32_t i = 0; complete && i < layers; ++i)
    {
        memory->m_LayerWeights.Get()[i] = 0.0f;
        complete = BuildBlendingState(memory->m_InteruptedTransitionsBlendingStateArray.Get()[i], controller, nodeCount,
                                      allocator);
    }
    for (uint32_t i = 0; complete && i < stateMachines; ++i)
    {
        const StateMachineConstant* constant = controller.m_StateMachineArray[i].Get();
        // A null constant yields no state machine, which fails the whole creation instead of
        // leaving a gap in the array.
        StateMachineMemory* stateMachine = constant != nullptr ? StateMachineMemoryCreate(*constant, allocator) : nullptr;
        complete = Hold(memory->m_StateMachineMemory.Get()[i], stateMachine);
        if (!complete)
            StateMachineMemoryDestroy(stateMachine, allocator);
        else
            stateMachine->m_ValuesConstant = const_cast<ValueArrayConstant*>(values);
    }
    if (!complete)
    {
        DestroyControllerMemory(memory, allocator);
        return nullptr;
    }
    return memory;
}

// Accepts null and partly built memory. What the elements refer to is released before the array
// that holds the references, as it could not be found afterwards.
void DestroyControllerMemory(ControllerMemory* memory, Allocator& allocator)
{
    if (memory == nullptr)
        return;
    if (LayerBlendingState* states = memory->m_InteruptedTransitionsBlendingStateArray.Get())
    {
        for (uint32_t i = 0; i < memory->m_HumanLayerCount; ++i)
            ReleaseBlendingState(states[i], allocator);
        memory::DeallocateArray(allocator, states, memory->m_HumanLayerCount);
    }
    if (OffsetPtr<StateMachineMemory>* stateMachines = memory->m_StateMachineMemory.Get())
    {
        for (uint32_t i = 0; i < memory->m_StateMachineCount; ++i)
            StateMachineMemoryDestroy(stateMachines[i].Get(), allocator);
        allocator.Deallocate(stateMachines);
    }
    DestroyValueArray(memory->m_Values.Get(), allocator);
    // Only the array of references is freed here, not the masks they refer to.
    allocator.Deallocate(memory->m_LayerSkeletonMask.Get());
    allocator.Deallocate(memory->m_LayerWeights.Get());
    allocator.Deallocate(memory->m_IsAdditionalArray.Get());
    memory::DeallocateObject(allocator, memory);
}

// The avatar memory lands at position 0, so a reader starts there. Without controller memory the
// blob is just that one structure with a zeroed reference.
void WriteAvatarMemoryBlob(const AvatarMemory& memory, std::vector<uint8_t>& output)
{
    BlobWriter writer(output);
    const uint32_t at = writer.Append(&memory, sizeof(memory), alignof(AvatarMemory));
    writer.WriteTarget(at + uint32_t(offsetof(AvatarMemory, m_ControllerMemory)), memory.m_ControllerMemory,
                       [&](const ControllerMemory& controller) { return WriteControllerMemory(writer, controller); });
}
} // namespace velkado::animation

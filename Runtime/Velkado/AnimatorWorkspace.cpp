#include "Runtime/Velkado/AnimatorWorkspace.h"

#include <algorithm>
#include <cstring>

namespace velkado::animation
{
namespace
{
using memory::Allocator;

template <class T>
bool AllocateArrayOf(Allocator& allocator, T*& items, uint32_t count, size_t alignment = alignof(T))
{
    items = memory::AllocateArray<T>(allocator, count, alignment);
    return count == 0 || items != nullptr;
}

template <class T>
bool AllocateZeroed(Allocator& allocator, T*& items, uint32_t count)
{
    if (!AllocateArrayOf(allocator, items, count))
        return false;
    if (items != nullptr)
        std::memset(static_cast<void*>(items), 0, sizeof(T) * count);
    return true;
}

const StateMachineConstant* StateMachineOfLayer(const ControllerConstant& controller, uint32_t layer)
{
    const LayerConstant* constant = controller.m_LayerArray[layer].Get();
    if (constant == nullptr || constant->m_StateMachineIndex >= controller.m_StateMachineArray.count)
        return nullptr;
    return controller.m_StateMachineArray[constant->m_StateMachineIndex].Get();
}

template <class Slot>
ClipLayerTable<Slot>* CreateLayerTable(const ControllerConstant& controller, Allocator& allocator)
{
    auto* table = memory::AllocateObject<ClipLayerTable<Slot>>(allocator);
    if (table == nullptr)
        return nullptr;
    *table = {};
    const uint32_t layers = controller.m_LayerArray.count;
    bool complete = AllocateZeroed(allocator, table->m_Layers, layers);
    if (complete)
        table->m_LayerCount = layers;
    for (uint32_t i = 0; complete && i < layers; ++i)
        complete = AllocateZeroed(allocator, table->m_Layers[i], LayerLeafCount(controller, i));
    if (!complete)
    {
        for (uint32_t i = 0; i < table->m_LayerCount; ++i)
            allocator.Deallocate(table->m_Layers[i]);
        allocator.Deallocate(table->m_Layers);
        memory::DeallocateObject(allocator, table);
        return nullptr;
    }
    return table;
}

template <class Slot>
void DestroyLayerTable(ClipLayerTable<Slot>* table, Allocator& allocator)
{
    if (table == nullptr)
        return;
    if (table->m_Layers != nullptr)
        for (uint32_t i = 0; i < table->m_LayerCount; ++i)
            allocator.Deallocate(table->m_Layers[i]);
    allocator.Deallocate(table->m_Layers);
    memory::DeallocateObject(allocator, table);
}
} // namespace

AvatarInput* CreateAvatarInput(const AvatarConstant&, Allocator& allocator)
{
    return memory::AllocateObject<AvatarInput>(allocator);
}

void DestroyAvatarInput(AvatarInput* input, Allocator& allocator)
{
    memory::DeallocateObject(allocator, input);
}

AvatarWorkspace* CreateAvatarWorkspace(const AvatarConstant& avatar, Allocator& allocator)
{
    AvatarWorkspace* workspace = memory::AllocateObject<AvatarWorkspace>(allocator, 16);
    if (workspace == nullptr)
        return nullptr;
    const uint32_t nodes = AvatarNodeCount(avatar);
    for (skeleton::SkeletonPose*& pose : workspace->m_BodySkeletonPose)
        pose = skeleton::SkeletonPoseCreate(nodes, allocator);
    workspace->m_NodeFlags = memory::AllocateArray<uint32_t>(allocator, nodes);
    // Cleared once: the controller pass clears only the channel bits it sets, and root motion
    // reads the whole frame range of node 0 (bit 15 among them) from the first evaluation on.
    if (workspace->m_NodeFlags != nullptr)
        std::fill(workspace->m_NodeFlags, workspace->m_NodeFlags + nodes, 0u);
    if (const skeleton::Skeleton* human = HumanSkeletonOf(avatar))
        for (skeleton::SkeletonPose*& pose : workspace->m_HumanSkeletonPose)
            pose = skeleton::SkeletonPoseCreate(*human, allocator);
    return workspace;
}

void DestroyAvatarWorkspace(AvatarWorkspace* workspace, Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    for (int i = 2; i >= 0; --i)
        skeleton::SkeletonPoseDestroy(workspace->m_HumanSkeletonPose[i], allocator);
    for (int i = 2; i >= 0; --i)
        skeleton::SkeletonPoseDestroy(workspace->m_BodySkeletonPose[i], allocator);
    allocator.Deallocate(workspace->m_NodeFlags);
    memory::DeallocateObject(allocator, workspace);
}

AvatarOutput* CreateAvatarOutput(const AvatarConstant& avatar, Allocator& allocator)
{
    AvatarOutput* output = memory::AllocateObject<AvatarOutput>(allocator, 16);
    if (output != nullptr)
        output->m_SkeletonPose = skeleton::SkeletonPoseCreate(AvatarNodeCount(avatar), allocator);
    return output;
}

void DestroyAvatarOutput(AvatarOutput* output, Allocator& allocator)
{
    if (output == nullptr)
        return;
    skeleton::SkeletonPoseDestroy(output->m_SkeletonPose, allocator);
    memory::DeallocateObject(allocator, output);
}

uint32_t ControllerLeafSlotCount(const ControllerConstant& controller)
{
    uint32_t largest = 0;
    for (uint32_t i = 0; i < controller.m_LayerArray.count; ++i)
        if (const StateMachineConstant* stateMachine = StateMachineOfLayer(controller, i))
        {
            const uint32_t count = StateMachineMaxLeafCount(*stateMachine);
            largest = count > largest ? count : largest;
        }
    return largest > 1 ? 2 * largest : 2;
}

LeafBuffers* CreateLeafBuffers(uint32_t count, const AvatarConstant& avatar, Allocator& allocator)
{
    LeafBuffers* buffers = memory::AllocateObject<LeafBuffers>(allocator);
    if (buffers == nullptr)
        return nullptr;
    *buffers = LeafBuffers{};
    const uint32_t nodes = AvatarNodeCount(avatar);
    bool complete = AllocateZeroed(allocator, buffers->m_Pointers, count) &&
                    AllocateZeroed(allocator, buffers->m_SkeletonPoses, count) &&
                    AllocateZeroed(allocator, buffers->m_NodeArrays, count);
    for (math::xform*& transforms : buffers->m_X)
        complete = complete && AllocateArrayOf(allocator, transforms, count, 16);
    for (float*& floats : buffers->m_Floats)
        complete = complete && AllocateZeroed(allocator, floats, count);
    for (uint32_t*& words : buffers->m_Words)
        complete = complete && AllocateZeroed(allocator, words, count);
    complete = complete && AllocateZeroed(allocator, buffers->m_Ints, count) &&
               AllocateZeroed(allocator, buffers->m_ValueConstants, count) &&
               AllocateZeroed(allocator, buffers->m_ValueSlotMaps, count) &&
               AllocateZeroed(allocator, buffers->m_Values, count) &&
               AllocateZeroed(allocator, buffers->m_AdditionalIndices, count);
    // The slot count is kept even for a partial build, so that the teardown reaches every slot.
    buffers->m_Count = complete ? count : 0;
    for (uint32_t i = 0; complete && i < count; ++i)
    {
        buffers->m_SkeletonPoses[i] = skeleton::SkeletonPoseCreate(nodes, allocator);
        complete = buffers->m_SkeletonPoses[i] != nullptr && AllocateArrayOf(allocator, buffers->m_NodeArrays[i], nodes);
    }
    if (!complete)
    {
        DestroyLeafBuffers(buffers, allocator);
        return nullptr;
    }
    return buffers;
}

void DestroyLeafBuffers(LeafBuffers* buffers, Allocator& allocator)
{
    if (buffers == nullptr)
        return;
    for (uint32_t i = 0; i < buffers->m_Count; ++i)
    {
        skeleton::SkeletonPoseDestroy(buffers->m_SkeletonPoses[i], allocator);
        allocator.Deallocate(buffers->m_NodeArrays[i]);
    }
    allocator.Deallocate(buffers->m_Pointers);
    allocator.Deallocate(buffers->m_SkeletonPoses);
    allocator.Deallocate(buffers->m_NodeArrays);
    for (math::xform* transforms : buffers->m_X)
        allocator.Deallocate(transforms);
    for (float* floats : buffers->m_Floats)
        allocator.Deallocate(floats);
    for (uint32_t* words : buffers->m_Words)
        allocator.Deallocate(words);
    allocator.Deallocate(buffers->m_Ints);
    allocator.Deallocate(buffers->m_ValueConstants);
    allocator.Deallocate(buffers->m_ValueSlotMaps);
    allocator.Deallocate(buffers->m_Values);
    allocator.Deallocate(buffers->m_AdditionalIndices);
    memory::DeallocateObject(allocator, buffers);
}

ControllerWorkspace* CreateControllerWorkspace(const ControllerConstant& controller, const AvatarConstant& avatar,
                                               Allocator& allocator)
{
    ControllerWorkspace* workspace = memory::AllocateObject<ControllerWorkspace>(allocator);
    if (workspace == nullptr)
        return nullptr;
    *workspace = ControllerWorkspace{};
    const uint32_t stateMachines = controller.m_StateMachineArray.count;
    const uint32_t layers = controller.m_LayerArray.count;
    const ValueArrayConstant* values = controller.m_Values.Get();
    bool complete = AllocateZeroed(allocator, workspace->m_StateMachineOutput, stateMachines) &&
                    AllocateZeroed(allocator, workspace->m_StateMachineWorkspace, stateMachines) &&
                    (workspace->m_Values = CreateValueArray(values, allocator)) != nullptr &&
                    AllocateZeroed(allocator, workspace->m_ValueWeights, values ? values->m_ValueArray.count : 0) &&
                    AllocateZeroed(allocator, workspace->m_ClipOutputs, layers);
    if (complete)
    {
        workspace->m_StateMachineCount = stateMachines;
        workspace->m_LayerCount = layers;
    }
    for (uint32_t i = 0; complete && i < layers; ++i)
        complete = AllocateZeroed(allocator, workspace->m_ClipOutputs[i], LayerLeafCount(controller, i));
    const uint32_t slots = ControllerLeafSlotCount(controller);
    complete = complete && (workspace->m_LeafBuffers = CreateLeafBuffers(slots, avatar, allocator)) != nullptr;
    for (uint32_t i = 0; complete && i < stateMachines; ++i)
    {
        const StateMachineConstant* constant = controller.m_StateMachineArray[i].Get();
        if (constant == nullptr)
            continue;
        workspace->m_StateMachineWorkspace[i] = StateMachineWorkspaceCreate(*constant, slots, allocator);
        workspace->m_StateMachineOutput[i] = StateMachineOutputCreate(*constant, slots, allocator);
        complete = workspace->m_StateMachineWorkspace[i] != nullptr && workspace->m_StateMachineOutput[i] != nullptr;
    }
    if (!complete)
    {
        DestroyControllerWorkspace(workspace, allocator);
        return nullptr;
    }
    return workspace;
}

void DestroyControllerWorkspace(ControllerWorkspace* workspace, Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    if (workspace->m_ClipOutputs != nullptr)
        for (uint32_t i = 0; i < workspace->m_LayerCount; ++i)
            allocator.Deallocate(workspace->m_ClipOutputs[i]);
    for (uint32_t i = 0; i < workspace->m_StateMachineCount; ++i)
    {
        StateMachineWorkspaceDestroy(workspace->m_StateMachineWorkspace[i], allocator);
        StateMachineOutputDestroy(workspace->m_StateMachineOutput[i], allocator);
    }
    DestroyLeafBuffers(workspace->m_LeafBuffers, allocator);
    allocator.Deallocate(workspace->m_ClipOutputs);
    workspace->m_ClipOutputs = nullptr;
    allocator.Deallocate(workspace->m_StateMachineOutput);
    allocator.Deallocate(workspace->m_StateMachineWorkspace);
    DestroyValueArray(workspace->m_Values, allocator);
    allocator.Deallocate(workspace->m_ValueWeights);
    memory::DeallocateObject(allocator, workspace);
}

ClipConstantTable* CreateClipConstantTable(const ControllerConstant& controller, Allocator& allocator)
{
    return CreateLayerTable<ClipConstantSlot>(controller, allocator);
}

void DestroyClipConstantTable(ClipConstantTable* table, Allocator& allocator)
{
    DestroyLayerTable(table, allocator);
}

ClipBindingTable* CreateClipBindingTable(const ControllerConstant& controller, Allocator& allocator)
{
    return CreateLayerTable<ClipMuscleMemory*>(controller, allocator);
}

void DestroyClipBindingTable(ClipBindingTable* table, Allocator& allocator)
{
    DestroyLayerTable(table, allocator);
}
} // namespace velkado::animation

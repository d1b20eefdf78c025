#include "Runtime/Velkado/AnimatorEvaluation.h"

#include "Runtime/Velkado/StateMachine.h"
#include "Runtime/Velkado/XformMath.h"

namespace velkado::animation
{
void UpdateStateMachines(const AvatarConstant&, const AvatarInput& input, AvatarOutput&, AvatarMemory& memory,
                         AvatarWorkspace& workspace, const ControllerConstant* controller)
{
    if (controller == nullptr)
        return;
    workspace.m_IKOnFeet = false;
    ControllerMemory* controllerMemory = memory.m_ControllerMemory.Get();
    ControllerWorkspace* controllerWorkspace = workspace.m_ControllerWorkspace;
    if (controllerMemory == nullptr || controllerWorkspace == nullptr)
        return;
    const uint32_t count = controller->m_StateMachineArray.count;
    for (uint32_t i = 0; i < count; ++i)
    {
        StateMachineInput machineInput;
        machineInput.m_DeltaTime = input.m_DeltaTime;
        machineInput.m_Values = controllerMemory->m_Values.Get();
        StateMachineMemory& machineMemory = *controllerMemory->m_StateMachineMemory.Get()[i];
        machineMemory.m_ValuesConstant = controller->m_Values.Get();
        StateMachineOutput& machineOutput = *controllerWorkspace->m_StateMachineOutput[i];
        EvaluateStateMachine(*controller->m_StateMachineArray[i], machineInput, machineOutput, machineMemory,
                             *controllerWorkspace->m_StateMachineWorkspace[i]);
        workspace.m_IKOnFeet = workspace.m_IKOnFeet || machineOutput.m_CurrentState.m_IKOnFeet ||
                               machineOutput.m_NextState.m_IKOnFeet;
    }
}

void IntegrateRootMotion(const AvatarConstant& avatar, const AvatarInput&, const AvatarOutput& output,
                         AvatarMemory& memory, const AvatarWorkspace& workspace)
{
    math::float4 d = output.m_DX.t;
    if (HumanSkeletonOf(avatar) != nullptr)
        d = d * avatar.m_Human->m_Scale;
    else if (avatar.m_RootMotionBoneIndex == -1)
    {
        // Without a root-motion node the root follows the skeleton's first node itself.
        const bool animated = workspace.m_NodeFlags != nullptr && (workspace.m_NodeFlags[0] & kNodeFrameChannelBits) != 0;
        if (animated && output.m_SkeletonPose != nullptr && output.m_SkeletonPose->m_Count > 0)
            memory.m_AvatarX = (*output.m_SkeletonPose)[0];
        else if (!animated && memory.m_FirstEval && avatar.m_AvatarSkeletonPose.Get() != nullptr &&
                 avatar.m_AvatarSkeletonPose->m_Count > 0)
            memory.m_AvatarX = (*avatar.m_AvatarSkeletonPose)[0];
        return;
    }
    math::xform delta = output.m_DX;
    delta.t = d;
    memory.m_AvatarX = math::ComposeXform(memory.m_AvatarX, delta);
}
} // namespace velkado::animation

// The animator manager's passes: the jobs of each group touch only their own Animator; the main
// thread waits for every group before it sends messages, notifies transforms or moves roots.
#include "Runtime/Animation/Animator/Animator.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Utilities/JobScheduler.h"
#include "Runtime/Velkado/HumanPasses.h"

#include <algorithm>

namespace Tarne
{
namespace
{
// One job per Animator; at once on this thread when the scheduler has no group to give.
template <void (*Step)(Animator&)>
void RunGroup(const std::vector<Animator*>& animators)
{
    if (animators.empty())
        return;
    JobScheduler* scheduler = JobScheduler::Get();
    const int group = scheduler != nullptr ? scheduler->BeginGroup(static_cast<int>(animators.size())) : -1;
    if (group == -1)
    {
        for (Animator* animator : animators)
            Step(*animator);
        return;
    }
    for (Animator* animator : animators)
        scheduler->SubmitJob(
            group,
            [](void* userData) -> void* {
                Step(*static_cast<Animator*>(userData));
                return nullptr;
            },
            animator, nullptr);
    scheduler->WaitForGroup(group);
}

void StateMachineJob(Animator& animator) { animator.StateMachineStep(); }
void WritePoseJob(Animator& animator) { animator.WritePose(); }
void HumanBodyJob(Animator& animator)
{
    velkado::animation::EvaluateHumanBody(*animator.GetAvatarConstant(), *animator.GetAvatarInput(),
                                          *animator.GetAvatarOutput(), *animator.GetAvatarMemory(),
                                          *animator.GetAvatarWorkspace(), animator.GetControllerConstant());
}
void HumanIKJob(Animator& animator)
{
    velkado::animation::ControllerWorkspace* workspace = animator.GetAvatarWorkspace()->m_ControllerWorkspace;
    if (workspace == nullptr || !workspace->m_IKPending)
        return;
    velkado::animation::SolveHumanIK(*animator.GetAvatarConstant(), *animator.GetAvatarInput(),
                                     *animator.GetAvatarOutput(), *animator.GetAvatarMemory(),
                                     *animator.GetAvatarWorkspace(), animator.GetControllerConstant());
    velkado::animation::WriteHumanToSkeleton(*animator.GetAvatarConstant(), *animator.GetAvatarInput(),
                                             *animator.GetAvatarOutput(), *animator.GetAvatarMemory(),
                                             *animator.GetAvatarWorkspace(), animator.GetControllerConstant());
}

void SetIKPending(Animator& animator, bool pending)
{
    if (velkado::animation::ControllerWorkspace* workspace = animator.GetAvatarWorkspace()->m_ControllerWorkspace)
        workspace->m_IKPending = pending;
}

void NotifyWritten(const std::vector<Animator*>& animators);

bool WritePassSet(Animator& animator)
{
    velkado::animation::ControllerWorkspace* workspace = animator.GetAvatarWorkspace()->m_ControllerWorkspace;
    return workspace != nullptr && workspace->m_WritePass;
}

void SetWritePass(Animator& animator, bool write)
{
    if (velkado::animation::ControllerWorkspace* workspace = animator.GetAvatarWorkspace()->m_ControllerWorkspace)
        workspace->m_WritePass = write;
}
void NotifyWritten(const std::vector<Animator*>& animators)
{
    for (Animator* animator : animators)
        if (WritePassSet(*animator))
        {
            animator->NotifyHierarchy();
            SetWritePass(*animator, false);
        }
}
} // namespace

void EvaluateAnimators(const std::vector<Animator*>& animators, float deltaTime, bool pass1, bool pass2)
{
    if (pass1)
    {
        std::vector<Animator*> valid;
        for (Animator* animator : animators)
            if (animator->IsValid())
                valid.push_back(animator);
        for (Animator* animator : valid)
            animator->SetupInput(deltaTime);
        RunGroup<&StateMachineJob>(valid);
        for (Animator* animator : valid)
            animator->ApplyRootMotion();
    }
    if (pass2)
    {
        std::vector<Animator*> visible;
        for (Animator* animator : animators)
            if (animator->IsValid() && animator->IsVisible())
                visible.push_back(animator);
        std::vector<Animator*> human;
        uint32_t layers = 0;
        for (Animator* animator : visible)
        {
            if (animator->IsHuman())
                human.push_back(animator);
            layers = std::max(layers, animator->GetLayerCount());
        }
        for (Animator* animator : human)
            SetIKPending(*animator, true);
        for (Animator* animator : visible)
            SetWritePass(*animator, true);
        // A human pose is written once before the IK layers and again after each IK layer.
        RunGroup<&HumanBodyJob>(human);
        RunGroup<&HumanIKJob>(human);
        RunGroup<&WritePoseJob>(human);
        NotifyWritten(human);
        for (uint32_t layer = 0; layer < layers && !human.empty(); ++layer)
        {
            for (Animator* animator : human)
            {
                const velkado::animation::ControllerConstant* controller = animator->GetControllerConstant();
                const bool ik = layer < animator->GetLayerCount() && controller != nullptr &&
                                layer < controller->m_LayerArray.count && controller->m_LayerArray[layer]->m_IKPass;
                GameObject* go = animator->GetGameObjectPtr();
                if (ik && go != nullptr && go->WillHandleMessage(kOnAnimatorIK))
                {
                    MessageData data;
                    data.SetInt(static_cast<int>(layer));
                    go->SendMessage(kOnAnimatorIK, data);
                }
                SetIKPending(*animator, ik);
                SetWritePass(*animator, ik);
            }
            RunGroup<&HumanIKJob>(human);
            RunGroup<&WritePoseJob>(human);
            NotifyWritten(human);
        }
        // The last write copies each pose into transforms that this thread notifies right after
        // (and notified the frame before): on workers the cache lines moved between processors
        // cost more than the copies save, so it runs here, still before any notification.
        for (Animator* animator : visible)
            animator->WritePose();
        for (Animator* animator : visible)
        {
            if (WritePassSet(*animator))
                animator->NotifyHierarchy();
            SetWritePass(*animator, false);
            animator->RecordStep(deltaTime);
            animator->GetAvatarMemory()->m_FirstEval = deltaTime == 0.0f && animator->GetAvatarMemory()->m_FirstEval;
        }
    }
}

void AnimatorFixedPhase(int phase, float fixedDeltaTime)
{
    const std::vector<Animator*>& list = GetAnimatorFixedList();
    if (list.empty() || fixedDeltaTime == 0.0f)
        return;
    // A copy: messages sent during the passes may add or remove Animators.
    EvaluateAnimators(std::vector<Animator*>(list), fixedDeltaTime, phase == 1, phase == 2);
}

void AnimatorFramePhase(int phase, float deltaTime)
{
    const std::vector<Animator*>& list = GetAnimatorFrameList();
    if (list.empty() || deltaTime == 0.0f)
        return;
    EvaluateAnimators(std::vector<Animator*>(list), deltaTime, phase == 1, phase == 2);
}
} // namespace Tarne

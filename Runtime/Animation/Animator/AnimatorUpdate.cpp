// The animator manager's passes: the jobs of each group touch only their own Animator; the main
// thread waits for every group before it sends messages, notifies transforms or moves roots.
#include "Runtime/Animation/Animator/Animator.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Utilities/JobScheduler.h"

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
        for (Animator* animator : visible)
            SetWritePass(*animator, true);
        RunGroup<&WritePoseJob>(visible);
        for (Animator* animator : visible)
        {
            if (WritePassSet(*animator))
                animator->NotifyHierarchy();
            SetWritePass(*animator, false);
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

// The animator manager's passes: the jobs of each group touch only their own Animator; the main
// thread waits for every group before it sends messages, notifies transforms or moves roots.
#include "Runtime/Animation/Animator/Animator.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Utilities/JobScheduler.h"
#include "Runtime/Velkado/HumanPasses.h"

#include <algorithm>

namespace Tarne
{
namespace
{
// Waking a worker costs it ~12 us of CPU (and the caller its wait): a share of the work is handed
// to one only when it holds at least this many bound nodes, ~100 us of pose work, so that the
// wake-ups stay a small part of the CPU a group takes. Smaller groups run on this thread.
constexpr size_t kParallelNodesPerShare = 2048;
size_t s_ParallelNodesPerShare = kParallelNodesPerShare;

size_t NodesOf(const Animator& animator) { return std::max<size_t>(animator.GetBoundTransforms().size(), 1); }
size_t NodesOf(const Animator* animator) { return NodesOf(*animator); }

// Step over the items on this thread and the workers, an item staying on the same thread from
// frame to frame while the list stays the same (see JobScheduler::ParallelFor); on this thread
// alone when the work is too small to pay for waking the workers.
template <class Item, void (*Step)(Item&)>
void RunGroup(std::vector<Item>& items)
{
    if (items.empty())
        return;
    JobScheduler* scheduler = JobScheduler::Get();
    bool parallel = scheduler != nullptr && scheduler->GetWorkerCount() > 0;
    if (parallel)
    {
        size_t nodes = 0;
        for (const Item& item : items)
            nodes += NodesOf(item);
        parallel = nodes >= s_ParallelNodesPerShare * size_t(std::min<int>(scheduler->GetWorkerCount() + 1, int(items.size())));
    }
    if (!parallel)
    {
        for (Item& item : items)
            Step(item);
        return;
    }
    scheduler->ParallelFor(
        static_cast<int>(items.size()),
        [](void* list, int i) { Step((*static_cast<std::vector<Item>*>(list))[static_cast<size_t>(i)]); }, &items);
}

template <void (*Step)(Animator&)>
void StepAnimator(Animator*& animator)
{
    Step(*animator);
}

template <void (*Step)(Animator&)>
void RunGroup(std::vector<Animator*>& animators)
{
    RunGroup<Animator*, &StepAnimator<Step>>(animators);
}

// A main-thread step over the Animators in list order, each one's data asked for a few ahead.
template <class Step>
void ForEachPrefetched(const std::vector<Animator*>& animators, Step step)
{
    constexpr size_t kFieldsAhead = 4, kTargetsAhead = 2;
    for (size_t i = 0; i < animators.size(); ++i)
    {
        if (i + kFieldsAhead < animators.size())
            animators[i + kFieldsAhead]->PrefetchFrameStep(0);
        if (i + kTargetsAhead < animators.size())
            animators[i + kTargetsAhead]->PrefetchFrameStep(1);
        step(*animators[i]);
    }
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

// The pass's last write of one Animator, and what became of its notification.
struct LastWrite
{
    enum Notify : uint8_t
    {
        kInJob,       // the job marks the hierarchy unless a transform takes the message
        kMainThread,  // notified on the main thread
        kMarked,      // marked by the job: nothing is left to send
    };
    Animator* animator = nullptr;
    float deltaTime = 0.0f;
    bool human = false;
    Notify notify = kInJob;
    // The job also ended the pass for its Animator: it records nothing, so nothing is left for
    // this thread.
    bool ended = false;
};

size_t NodesOf(const LastWrite& write) { return NodesOf(*write.animator); }

void EndPass(Animator& animator, float deltaTime)
{
    SetWritePass(animator, false);
    animator.RecordStep(deltaTime);
    animator.GetAvatarMemory()->m_FirstEval = deltaTime == 0.0f && animator.GetAvatarMemory()->m_FirstEval;
}

void WriteAndMark(LastWrite& write)
{
    Animator& animator = *write.animator;
    // A generic Animator's write pass flag is read by this job alone; a human one's is set on
    // the main thread with its IK flags.
    if (!write.human)
        SetWritePass(animator, true);
    animator.WritePose();
    if (write.notify == LastWrite::kInJob && WritePassSet(animator))
        write.notify = animator.MarkHierarchyChanged() ? LastWrite::kMarked : LastWrite::kMainThread;
    if (write.notify == LastWrite::kMarked && animator.GetRecorderMode() != Animator::kRecorderRecording)
    {
        EndPass(animator, write.deltaTime);
        write.ended = true;
    }
}

// An Animator below another one of the pass writes into the hierarchy that the upper one
// notifies: the upper one is notified on the main thread, after every job has written.
void MarkHierarchiesHoldingAnimators(std::vector<LastWrite>& writes)
{
    std::vector<const Animator*> holders;
    for (const LastWrite& write : writes)
    {
        GameObject* go = write.animator->GetGameObjectPtr();
        const Transform* own = go != nullptr ? go->QueryTransform() : nullptr;
        for (const Transform* up = own != nullptr ? own->GetParent() : nullptr; up != nullptr; up = up->GetParent())
            if (GameObject* upper = up->GetGameObjectPtr())
                if (const Component* animator = upper->QueryComponentByClassID(Animator::kClassID))
                    holders.push_back(static_cast<const Animator*>(animator));
    }
    for (LastWrite& write : writes)
        if (std::find(holders.begin(), holders.end(), write.animator) != holders.end())
            write.notify = LastWrite::kMainThread;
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
        ForEachPrefetched(valid, [deltaTime](Animator& animator) { animator.SetupInput(deltaTime); });
        RunGroup<&StateMachineJob>(valid);
        ForEachPrefetched(valid, [](Animator& animator) { animator.ApplyRootMotion(); });
    }
    if (pass2)
    {
        std::vector<Animator*> visible;
        for (Animator* animator : animators)
            if (animator->IsValid() && animator->IsVisible())
                visible.push_back(animator);
        std::vector<Animator*> human;
        std::vector<LastWrite> writes(visible.size());
        uint32_t layers = 0;
        for (size_t i = 0; i < visible.size(); ++i)
        {
            Animator* animator = visible[i];
            writes[i].animator = animator;
            writes[i].deltaTime = deltaTime;
            writes[i].human = animator->IsHuman();
            if (writes[i].human)
                human.push_back(animator);
            layers = std::max(layers, animator->GetLayerCount());
        }
        for (Animator* animator : human)
        {
            SetIKPending(*animator, true);
            SetWritePass(*animator, true);
        }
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
        // The last write, and in the same job the notification of a hierarchy that takes no
        // message and holds no other Animator of the pass; every other one is notified here
        // once all are written.
        MarkHierarchiesHoldingAnimators(writes);
        RunGroup<LastWrite, &WriteAndMark>(writes);
        for (LastWrite& write : writes)
        {
            if (write.ended)
                continue;
            if (WritePassSet(*write.animator) && write.notify != LastWrite::kMarked)
                write.animator->NotifyHierarchy();
            EndPass(*write.animator, deltaTime);
        }
    }
}

void SetAnimatorParallelNodesPerShare(size_t nodes)
{
    s_ParallelNodesPerShare = nodes == 0 ? kParallelNodesPerShare : nodes;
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

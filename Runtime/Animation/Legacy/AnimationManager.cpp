#include "Runtime/Animation/Legacy/AnimationManager.h"

#include "Runtime/Animation/Legacy/Animation.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Input/TimeManager.h"

namespace Tarne
{
AnimationManager* GetAnimationManagerPtr()
{
    return dynamic_pptr_cast<AnimationManager>(GetManagerContext().FindManager(ManagerContext::kAnimationManager));
}

double GetAnimationManagerTime()
{
    const TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetCurTime() : 0.0;
}

AnimationManager::~AnimationManager()
{
    m_FrameList.clear();
    m_FixedList.clear();
}

template <class TransferFunction>
void AnimationManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
TARNE_IMPLEMENT_TRANSFERS(AnimationManager)

void AnimationManager::UpdateList(List<Animation>& list, double now)
{
    // Each component goes back to the end of the list before it updates: one that unlinks itself
    // or another leaves whichever list it is in, and one that moves to the other list stays there.
    List<Animation> pending;
    list.swap(pending);
    while (ListNode<Animation>* node = pending.front())
    {
        list.push_back(*node);
        node->GetOwner()->UpdateAnimation(now);
    }
}

void AnimationManager::Update()
{
    const TimeManager* time = GetTimeManager();
    const bool fixed = time != nullptr && time->IsInFixedStep();
    UpdateList(fixed ? m_FixedList : m_FrameList, GetAnimationManagerTime());
}
} // namespace Tarne

#pragma once
// Drives every legacy Animation component: one list updated once per frame, one updated in each
// fixed step for the components that animate physics. A component is in at most one of them and
// links and unlinks itself. Main thread only.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Utilities/IntrusiveList.h"

namespace Tarne
{
class Animation;

class AnimationManager : public GlobalGameManager
{
public:
    static constexpr std::string_view kClassName = "AnimationManager";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = GlobalGameManager;

    AnimationManager(MemLabelId memLabel, ObjectCreationMode mode) : GlobalGameManager(memLabel, mode) {}
    ~AnimationManager() override;
    int GetClassIDVirtual() const override { return kClassID; }
    TARNE_DECLARE_TRANSFERS();

    // The fixed-step list inside a fixed step, else the frame list, each at the time manager's
    // current time. A component that leaves its list during the walk is not visited again.
    void Update();
    // The walk alone, for a given list and time.
    static void UpdateList(List<Animation>& list, double now);

    List<Animation>& GetFrameList() { return m_FrameList; }
    List<Animation>& GetFixedList() { return m_FixedList; }

private:
    List<Animation> m_FrameList;
    List<Animation> m_FixedList;
};

// The manager in its manager-context slot, or null.
AnimationManager* GetAnimationManagerPtr();
// The time manager's current time; 0 without one.
double GetAnimationManagerTime();
} // namespace Tarne

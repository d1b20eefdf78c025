/*
 * Takes over the platform clock and the time manager slot while an instance lives and sets both to
 * null at its end, so two instances must not overlap.
 */
#pragma once
// An installed time manager read from a clock the test advances (seconds since start-up).

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Input/TimeManager.h"

namespace Tarne::TestSupport
{
class TestClock
{
public:
    TestClock()
    {
        // The static time outlives each instance, so it is zeroed before the new manager starts.
        s_Now = 0.0;
        TimeManager::SetPlatformClock(&Clock);
        m_Time = CreateObject<TimeManager>();
        m_Time->ResetTime();
        GetManagerContext().SetManager(ManagerContext::kTimeManager, m_Time);
    }
    ~TestClock()
    {
        // Empties the slot before the manager it points at is destroyed.
        GetManagerContext().SetManager(ManagerContext::kTimeManager, nullptr);
        Object::DestroyAndUnregister(m_Time);
        TimeManager::SetPlatformClock(nullptr);
    }
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    void Advance(double seconds) { s_Now += seconds; }
    TimeManager& Time() { return *m_Time; }

private:
    static double Clock() { return s_Now; }
    static inline double s_Now = 0.0;
    TimeManager* m_Time = nullptr;
};
} // namespace Tarne::TestSupport

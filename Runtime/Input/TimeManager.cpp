/*
 * Keeps game time in two clocks, a dynamic one that follows the platform clock and a fixed one
 * that catches up in equal steps. Update moves the dynamic clock once per frame; StepFixedCycle is
 * then meant to be called until it returns false. The active set is a copy of whichever clock is
 * current, so readers see the fixed delta during a fixed step and the frame delta otherwise.
 * m_ZeroTime ties game time to the platform clock and is moved whenever the two advance by
 * different amounts. Resets and level loads set flags that the following updates consume.
 */
#include "Runtime/Input/TimeManager.h"

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/PlatformServices.h"

#include <algorithm>
#include <cmath>

namespace Tarne
{
namespace
{
TimeManager::PlatformClock s_PlatformClock = &GetTimeSinceStartup;

double PlatformTime() { return s_PlatformClock(); }

// The nominal step of a frame after a pause or a reset.
constexpr float kNominalStep = 0.02f;
// A frame never advances the clock by less than this (times the scale).
constexpr float kMinimumStep = 1e-5f;

void SmoothDeltaTime(TimeManager::TimeSet& time)
{
    // The weight climbs from 0 towards 1, so early frames count for more: the first gives weight
    // 0.2 and k = 1, taking the delta as it is, the second 0.36 and k of about 0.56, and k settles
    // near 0.2.
    time.smoothingWeight = time.smoothingWeight * 0.8f + 0.2f;
    const float k = 0.2f / time.smoothingWeight;
    time.smoothDeltaTime = time.deltaTime * k + (1.0f - k) * time.smoothDeltaTime;
}

float ClampFixedTimestep(float value)
{
    // Written so that NaN also ends at the lower bound rather than stalling the fixed loop.
    if (!(value >= TimeManager::kMinimumFixedTimestep))
        return TimeManager::kMinimumFixedTimestep;
    return std::min(value, TimeManager::kMaximumFixedTimestep);
}
// NaN is out of range.
bool IsTimeScaleInRange(float value)
{
    // 0 is allowed as a full stop, values between 0 and 0.01 are not, and 100 itself is already
    // out.
    return value == 0.0f || (value >= 0.01f && value < 100.0f);
}
} // namespace

float SafeInverse(float x)
{
    // Tiny, zero and negative steps give 1 instead of a huge or infinite inverse; a scale of 0
    // produces such a step.
    return x > 1e-5f ? 1.0f / x : 1.0f;
}

void TimeManager::SetPlatformClock(PlatformClock clock)
{
    s_PlatformClock = clock != nullptr ? clock : &GetTimeSinceStartup;
}

TimeManager::TimeManager(MemLabelId memLabel, ObjectCreationMode mode) : GlobalGameManager(memLabel, mode)
{
    // Must come before ResetTime, which divides by the fixed step.
    m_FixedTime.deltaTime = kDefaultFixedTimestep;
    ResetTime();
    SetTimeSource(this);
}

TimeManager::~TimeManager()
{
    // Another manager may have registered itself since; its registration must stay.
    if (GetTimeSource() == this)
        SetTimeSource(nullptr);
}

template <class TransferFunction>
void TimeManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_FixedTime.deltaTime, "Fixed Timestep", kMetaFlagPlainSetting);
    transfer.Align();
    transfer.Transfer(m_MaximumDeltaTime, "Maximum Allowed Timestep", kMetaFlagPlainSetting);
    transfer.Align();
    transfer.Transfer(m_TimeScale, "m_TimeScale", kMetaFlagPlainSetting);
    transfer.Align();
}

TARNE_IMPLEMENT_TRANSFERS(TimeManager)

void TimeManager::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    // The settings come from a file: a NaN, zero or negative step, or a NaN scale, would keep the
    // first frame's fixed-step loop from ever ending.
    LimitSettings();
    // The inverse and smoothed steps are not stored, so they are derived again from the limited
    // value.
    m_FixedTime.inverseDeltaTime = 1.0f / m_FixedTime.deltaTime;
    m_FixedTime.smoothDeltaTime = m_FixedTime.deltaTime;
}

void TimeManager::CheckConsistency()
{
    Super::CheckConsistency();
    LimitSettings();
}

void TimeManager::LimitSettings()
{
    m_FixedTime.deltaTime = ClampFixedTimestep(m_FixedTime.deltaTime);
    if (std::isnan(m_MaximumDeltaTime))
        m_MaximumDeltaTime = kDefaultMaximumDeltaTime;
    // Needs the fixed step already clamped. The cap on a frame is never shorter than one fixed
    // step: a maximum of 0.01 with a step of 0.02 becomes 0.02.
    m_MaximumDeltaTime = std::max(m_MaximumDeltaTime, m_FixedTime.deltaTime);
    if (!IsTimeScaleInRange(m_TimeScale))
        m_TimeScale = 1.0f;
}

void TimeManager::AdvanceDynamicTime(double t)
{
    TimeSet& time = m_DynamicTime;
    time.lastFrameTime = time.curFrameTime;
    time.curFrameTime = t;
    time.deltaTime = static_cast<float>(t - time.lastFrameTime);
    time.inverseDeltaTime = SafeInverse(time.deltaTime);
    SmoothDeltaTime(time);
    m_ActiveTime = m_DynamicTime;
}

void TimeManager::SetTime(double t)
{
    AdvanceDynamicTime(t);
    // Re-anchors so that platform time minus m_ZeroTime equals the new game time. At platform time
    // 12 and game time 5 the anchor is 7, and a frame at 12.016 then measures 0.016 s, whatever
    // was cut or scaled before.
    m_ZeroTime = PlatformTime() - m_DynamicTime.curFrameTime;
}

void TimeManager::Update()
{
    ++m_FrameCount;
    ++m_CacheFrameCount;
    if (m_FirstFrameAfterReset)
    {
        // Only the counters move on this frame. After a reset the second update takes the nominal
        // step, and the third is the first to measure real time.
        m_FirstFrameAfterReset = false;
        return;
    }
    const double current = m_DynamicTime.curFrameTime;
    if (m_ResetTime)
    {
        m_ResetTime = false;
        SetTime(current + static_cast<double>(kNominalStep * m_TimeScale));
        // Cleared after SetTime, which raises the weight, so smoothing restarts from the next
        // measured frame. The active set was already copied and needs the same change.
        m_DynamicTime.smoothingWeight = 0.0f;
        m_ActiveTime.smoothingWeight = 0.0f;
        return;
    }

    const double now = PlatformTime() - m_ZeroTime;
    m_RealtimeNow = now;
    const double elapsed = now - current;
    // The limits apply to real elapsed time and the scale comes afterwards: a 0.5 s hitch with a
    // maximum of 0.1 and a scale of 2 advances the game by 0.2 s. A clock that runs backwards ends
    // in the minimum branch.
    if (elapsed > static_cast<double>(m_MaximumDeltaTime))
        SetTime(current + static_cast<double>(m_MaximumDeltaTime * m_TimeScale));
    else if (elapsed < static_cast<double>(kMinimumStep))
        SetTime(current + static_cast<double>(kMinimumStep * m_TimeScale));
    else if (std::fabs(m_TimeScale - 1.0f) < 1e-6f)
        AdvanceDynamicTime(now); // real time as it is: the anchor stays
    else
        SetTime(current + static_cast<double>(static_cast<float>(elapsed) * m_TimeScale));
}

bool TimeManager::StepFixedCycle()
{
    // With a step of 0.02, a fixed clock at 0 and a dynamic clock at 0.05, steps run at 0.02 and
    // 0.04; 0.06 lies ahead, so the third call returns false and the remainder waits for later
    // frames.
    const double next = m_FixedTime.curFrameTime + static_cast<double>(m_FixedTime.deltaTime);
    if (next > m_DynamicTime.curFrameTime && !m_ForceFixedStep)
    {
        m_ActiveTime = m_DynamicTime;
        m_InFixedStep = false;
        return false;
    }
    m_FixedTime.lastFrameTime = m_FixedTime.curFrameTime;
    // A forced step runs without moving the fixed clock, so after a reset the first one happens at
    // time 0.
    if (!m_ForceFixedStep)
        m_FixedTime.curFrameTime = next;
    m_ActiveTime = m_FixedTime;
    m_InFixedStep = true;
    m_ForceFixedStep = false;
    return true;
}

void TimeManager::ResetTime()
{
    m_DynamicTime.curFrameTime = 0.0;
    m_DynamicTime.lastFrameTime = 0.0;
    const bool playing = IsWorldPlaying();
    // Nothing has been measured yet, so a playing world starts with the nominal delta and a
    // stopped one with 0.
    m_DynamicTime.deltaTime = playing ? kNominalStep : 0.0f;
    m_DynamicTime.inverseDeltaTime = playing ? 1.0f / kNominalStep : 0.0f;
    m_DynamicTime.smoothDeltaTime = 0.0f;
    m_DynamicTime.smoothingWeight = 0.0f;

    m_FixedTime.curFrameTime = 0.0;
    m_FixedTime.lastFrameTime = 0.0;
    m_FixedTime.inverseDeltaTime = 1.0f / m_FixedTime.deltaTime;

    m_ActiveTime = m_DynamicTime;
    m_FirstFrameAfterReset = true;
    m_ResetTime = true;
    m_ForceFixedStep = true;
    m_FrameCount = 0;
    m_CacheFrameCount = 0;
    m_ZeroTime = m_StartupTime = PlatformTime();
    m_LevelLoadOffset = 0.0;
    m_RealtimeNow = 0.0;
}

void TimeManager::DidLoadLevel()
{
    // Chosen so that dynamic time plus this offset is 0 at the moment of loading.
    m_LevelLoadOffset = -m_DynamicTime.curFrameTime;
    // Keeps the time spent loading out of the game clock: the next update leaves time alone, and
    // the one after takes a nominal step and re-anchors. The clock itself is not set back.
    m_FirstFrameAfterReset = true;
    m_ResetTime = true;
}

void TimeManager::SetFixedDeltaTime(float value)
{
    value = ClampFixedTimestep(value);
    m_FixedTime.deltaTime = value;
    m_FixedTime.smoothDeltaTime = value;
    m_FixedTime.inverseDeltaTime = 1.0f / value;
    // Keeps the rule of LimitSettings that the maximum is at least one fixed step.
    m_MaximumDeltaTime = std::max(m_MaximumDeltaTime, value);
}

void TimeManager::SetTimeScale(float value)
{
    // A value out of range leaves the current scale untouched, whereas LimitSettings replaces a
    // bad one with 1.
    if (IsTimeScaleInRange(value))
    {
        m_TimeScale = value;
        return;
    }
    ErrorAtLine("Time.timeScale is out of range. Needs to be between 0.01 and 100.", 231, GetInstanceID());
}

double TimeManager::GetRealtimeSinceStartup() const
{
    // Counts from the last ResetTime on the platform clock, unaffected by time scale or the frame
    // maximum.
    return PlatformTime() - m_StartupTime;
}

TimeManager* GetTimeManager()
{
    // Every clock read of every script asks: a slot holding the class itself skips the walk of the
    // derivation tables.
    Object* manager = GetManagerContext().FindManager(ManagerContext::kTimeManager);
    if (manager != nullptr && manager->GetClassID() == TimeManager::kClassID) [[likely]]
        return static_cast<TimeManager*>(manager);
    return dynamic_pptr_cast<TimeManager>(manager);
}
} // namespace Tarne

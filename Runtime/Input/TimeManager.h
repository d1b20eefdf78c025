#pragma once
// The player's clock: the frame clock, the fixed-step clock physics and fixed updates run on,
// and the active clock everything else reads (the frame clock in ordinary frame code, the fixed
// clock while a fixed step runs). Times are seconds; the platform clock only has to be monotonic.
// Main thread only.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/TimeSource.h"

namespace Tarne
{
// 1 / x when x is greater than 1e-5, else 1: the inverse of every delta time.
float SafeInverse(float x);

class TimeManager : public GlobalGameManager, public TimeSource
{
public:
    static constexpr std::string_view kClassName = "TimeManager";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = GlobalGameManager;

    // Seconds since start-up; tests drive the manager with a clock of their own.
    using PlatformClock = double (*)();
    // Null restores GetTimeSinceStartup.
    static void SetPlatformClock(PlatformClock clock);

    // One clock: 32 bytes.
    struct TimeSet
    {
        double curFrameTime = 0.0;
        double lastFrameTime = 0.0;
        float deltaTime = 0.0f;      // curFrameTime - lastFrameTime
        float smoothDeltaTime = 0.0f;
        float smoothingWeight = 0.0f; // 0 after a reset, tends to 1
        float inverseDeltaTime = 0.0f; // SafeInverse(deltaTime)
    };
    static_assert(sizeof(TimeSet) == 32);

    static constexpr float kDefaultFixedTimestep = 0.02f;
    static constexpr float kDefaultMaximumDeltaTime = 0.33333334f;
    static constexpr float kMinimumFixedTimestep = 1e-4f;
    static constexpr float kMaximumFixedTimestep = 10.0f;

    TimeManager(MemLabelId memLabel, ObjectCreationMode mode);
    ~TimeManager() override;
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(int awakeMode) override;
    void CheckConsistency() override;
    TARNE_DECLARE_TRANSFERS();

    // Once at the start of each frame.
    void Update();
    // True while a fixed step is due; the fixed clock is then active until the next call.
    bool StepFixedCycle();
    void ResetTime();
    void DidLoadLevel();
    // The next frame advances by a nominal step instead of the time that passed (pauses).
    void RequestTimeReset() { m_ResetTime = true; }

    void SetFixedDeltaTime(float value);
    // Accepts 0 (the clock stands still) and 0.01 up to below 100; anything else, NaN included,
    // is refused with the range message and the scale stays.
    void SetTimeScale(float value);

    double GetRealtimeSinceStartup() const;
    double GetCurTime() const override { return m_ActiveTime.curFrameTime; }
    int GetFrameCount() const override { return m_FrameCount; }
    float GetTime() const { return static_cast<float>(m_ActiveTime.curFrameTime); }
    float GetTimeSinceLevelLoad() const { return static_cast<float>(m_ActiveTime.curFrameTime + m_LevelLoadOffset); }
    float GetDeltaTime() const { return m_ActiveTime.deltaTime; }
    float GetSmoothDeltaTime() const { return m_ActiveTime.smoothDeltaTime; }
    float GetInvDeltaTime() const { return m_ActiveTime.inverseDeltaTime; }
    float GetFixedDeltaTime() const { return m_FixedTime.deltaTime; }
    double GetFixedTime() const { return m_FixedTime.curFrameTime; }
    float GetTimeScale() const { return m_TimeScale; }
    float GetMaximumDeltaTime() const { return m_MaximumDeltaTime; }
    int GetCacheFrameCount() const { return m_CacheFrameCount; }
    double GetLevelLoadOffset() const { return m_LevelLoadOffset; }
    bool IsInFixedStep() const { return m_InFixedStep; }
    const TimeSet& GetDynamicTime() const { return m_DynamicTime; }
    const TimeSet& GetActiveTime() const { return m_ActiveTime; }

private:
    // Sets the frame clock to t and re-anchors it to the platform clock.
    void SetTime(double t);
    // Moves the frame clock to t and updates its delta, inverse and smoothing; no re-anchoring.
    void AdvanceDynamicTime(double t);
    // The limits of the setters on the stored settings, so that every frame's fixed-step loop ends.
    void LimitSettings();

    TimeSet m_FixedTime;   // deltaTime is the fixed timestep ("Fixed Timestep")
    TimeSet m_DynamicTime;
    TimeSet m_ActiveTime;
    bool m_FirstFrameAfterReset = false;
    bool m_ResetTime = false;
    bool m_ForceFixedStep = false;
    int m_FrameCount = 0;      // frames since the last reset
    int m_CacheFrameCount = 0; // advanced and reset with m_FrameCount; the text caches read it
    double m_ZeroTime = 0.0;   // platform time at which the frame clock would read 0
    double m_StartupTime = 0.0;
    double m_LevelLoadOffset = 0.0; // minus the frame time at the last level load
    double m_RealtimeNow = 0.0;
    bool m_InFixedStep = false;
    float m_TimeScale = 1.0f;
    float m_MaximumDeltaTime = kDefaultMaximumDeltaTime;
};

// The manager in its context slot; null when none is loaded.
TimeManager* GetTimeManager();
} // namespace Tarne

/*
 * Passes the scripts' clock reads and time settings to the time manager, which is looked up anew
 * on each call and holds the state. The setters do nothing while there is no manager, so a value
 * set that early is lost.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/TimeBindings.h"

#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/PlatformServices.h"

// Without a time manager (before the global managers load) every clock reads 0.
namespace Tarne
{
float Time_CUSTOM_get_time()
{
    const TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetTime() : 0.0f;
}

float Time_CUSTOM_get_timeSinceLevelLoad()
{
    const TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetTimeSinceLevelLoad() : 0.0f;
}

float Time_CUSTOM_get_deltaTime()
{
    const TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetDeltaTime() : 0.0f;
}

void Time_CUSTOM_set_fixedDeltaTime(float seconds)
{
    if (TimeManager* time = GetTimeManager())
        time->SetFixedDeltaTime(seconds);
}

float Time_CUSTOM_get_smoothDeltaTime()
{
    const TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetSmoothDeltaTime() : 0.0f;
}

float Time_CUSTOM_get_timeScale()
{
    const TimeManager* time = GetTimeManager();
    // The scale falls back to 1, normal speed, since 0 would mean stopped time.
    return time != nullptr ? time->GetTimeScale() : 1.0f;
}

void Time_CUSTOM_set_timeScale(float scale)
{
    if (TimeManager* time = GetTimeManager())
        time->SetTimeScale(scale);
}

int Time_CUSTOM_get_frameCount()
{
    const TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetFrameCount() : 0;
}

float Time_CUSTOM_get_realtimeSinceStartup()
{
    const TimeManager* time = GetTimeManager();
    // Without a manager the time since startup stands in, so this clock runs even then. The result
    // is a float: from 131072 seconds, about 36 hours, its steps are 1/64 second.
    return static_cast<float>(time != nullptr ? time->GetRealtimeSinceStartup() : GetTimeSinceStartup());
}
} // namespace Tarne

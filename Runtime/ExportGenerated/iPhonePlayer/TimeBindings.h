/*
 * Declares the clock, time-step, time-scale and frame-count calls; they take no receiver, since
 * they all work on the one time manager.
 */
#pragma once
// Internal calls of Time.
#include "Runtime/Scripting/ScriptingTypes.h"

namespace Tarne
{
float Time_CUSTOM_get_time();
float Time_CUSTOM_get_timeSinceLevelLoad();
float Time_CUSTOM_get_deltaTime();
void Time_CUSTOM_set_fixedDeltaTime(float seconds);
float Time_CUSTOM_get_smoothDeltaTime();
float Time_CUSTOM_get_timeScale();
void Time_CUSTOM_set_timeScale(float scale);
int Time_CUSTOM_get_frameCount();
float Time_CUSTOM_get_realtimeSinceStartup();
} // namespace Tarne

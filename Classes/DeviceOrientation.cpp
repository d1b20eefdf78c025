/*
 * Keeps one orientation value and one notification flag in a function-local static. Reading the
 * orientation switches notifications on as a side effect, and they stay on until they are stopped.
 */
#include "Classes/DeviceOrientation.h"

namespace Tarne
{
namespace
{
struct DeviceOrientationState
{
    bool generating = false;
    int orientation = 0;
};

DeviceOrientationState& State()
{
    static DeviceOrientationState state;
    return state;
}
} // namespace

void BeginGeneratingDeviceOrientationNotifications()
{
    State().generating = true;
}

void EndGeneratingDeviceOrientationNotifications()
{
    State().generating = false;
}

bool IsGeneratingDeviceOrientationNotifications()
{
    return State().generating;
}

// Stored whether or not notifications are on, and turning them off does not clear it.
void SetPlatformDeviceOrientation(int orientation)
{
    State().orientation = orientation;
}

int GetDeviceOrientation()
{
    if (!IsGeneratingDeviceOrientationNotifications())
        BeginGeneratingDeviceOrientationNotifications();
    return State().orientation;
}

void StopOrientationNotifications()
{
    if (IsGeneratingDeviceOrientationNotifications())
        EndGeneratingDeviceOrientationNotifications();
}
} // namespace Tarne

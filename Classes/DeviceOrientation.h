#pragma once
// The device's physical orientation as the platform reports it (0 unknown, 1 portrait,
// 2 portrait upside down, 3 landscape left, 4 landscape right, 5 face up, 6 face down), and
// whether the platform is generating orientation notifications. A desktop has no orientation
// sensor: it stays unknown unless the host or a test sets one. Main thread only.

namespace Tarne
{
void BeginGeneratingDeviceOrientationNotifications();
void EndGeneratingDeviceOrientationNotifications();
bool IsGeneratingDeviceOrientationNotifications();
// What the platform reports while notifications are on.
void SetPlatformDeviceOrientation(int orientation);

// Turns the notifications on when they are off and answers the orientation unchanged.
int GetDeviceOrientation();
// Turns them off only when they are on.
void StopOrientationNotifications();
} // namespace Tarne

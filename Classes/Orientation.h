#pragma once
// Keeps the main GL view's orientation in step with the screen manager, and gives the rotation
// answers of the root view controller. Orientation numbers: 1 portrait, 2 portrait upside
// down, 3 landscape left, 4 landscape right, 5 auto-rotation (request only); 1 to 4 equal the
// platform's interface orientations. The allowed-orientation bit of n is 1 << (n - 1), the
// platform's orientation mask bit 1 << n. Main thread only.

#include "Classes/ShellView.h"

namespace Tarne
{
int EngineOrientationFromInterface(int interfaceOrientation);
// 1..4 unchanged, anything else 1.
int ClampOrientation(int orientation);
// The view transform's rotation in radians.
float OrientationTransform(int orientation);
// The main screen's bounds in points, swapped for the landscape orientations.
void OrientationBounds(int orientation, float& width, float& height);
// Sets the transform, then the bounds (which lays the view out).
void ApplyViewOrientation(ShellView* view, int orientation);

int GetCurrentOrientation();
int GetStatusBarOrientation();
void SyncOrientationWithController(const ShellViewController& controller);
void ApplyOrientation(int orientation);
// Once per frame.
void UpdateOrientation();
void SetPendingOrientation(int orientation);
void ResetOrientationState();

// The root view controller's answers to the platform's rotation questions.
bool ShouldAutorotateToInterfaceOrientation(int interfaceOrientation);
unsigned SupportedInterfaceOrientations();
bool ShouldAutorotate();
// The root view controller's rotation callbacks. Each posts its notification
// ("kTarneViewWillRotate", "kTarneViewDidRotate") to the observer.
void ViewControllerWillRotate(int interfaceOrientation);
void ViewControllerDidRotate(const ShellViewController& controller);
using ShellNotificationObserver = void (*)(const char* name);
void SetRotationNotificationObserver(ShellNotificationObserver observer);
} // namespace Tarne

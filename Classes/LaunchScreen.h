#pragma once
// The launch views: the splash screen (the bundle's launch image for the device and
// orientation, with an optional activity indicator) under the splash view controller, then the
// hand-over to the game's GL view under the root view controller "TarneViewController". The
// bundle's optional Info.plist supplies "UISupportedInterfaceOrientations" and
// "Tarne_LoadingActivityIndicatorStyle". Main thread only.

#include "Classes/ShellView.h"

#include <string>

namespace Tarne
{
// The four orientations "UISupportedInterfaceOrientations" lists.
struct SplashOrientations
{
    bool portrait = false;
    bool portraitUpsideDown = false;
    bool landscapeRight = false;
    bool landscapeLeft = false;
    bool moreThanOne = false;
};
SplashOrientations ReadSplashOrientations(const std::string& infoPlistPath);

// "Default%s%s" with the orientation suffix ("-Portrait", "-Landscape" on an iPad; "-568h" for
// a 568-point-high screen elsewhere) and the scale suffix ("@2x" above scale 1).
std::string LaunchImageName(bool isPad, float screenScale, float screenBoundsHeight, int orientation,
                            const SplashOrientations& allowed);

void CreateLaunchViews(const std::string& bundlePath);
void ShowGameView();
void ReleaseLaunchViews();

ShellViewController* GetRootViewController();
// Null once the game view is shown.
const ShellView* GetSplashScreen();
const ShellViewController* GetSplashScreenController();
// The activity indicator's style, or -1 when none is shown.
int GetActivityIndicatorStyle();

// The splash controller's answers.
bool SplashShouldAutorotate();
unsigned SplashSupportedInterfaceOrientations();
bool SplashShouldAutorotateToInterfaceOrientation(int interfaceOrientation);
} // namespace Tarne

#pragma once
// The plain functions through which the shell reads engine settings and hands platform events
// to the engine. The shell reaches the engine only through these (and they reach it through
// the engine table of PlayerEngine.h). Main thread only, except PlayerQueueAccelerationEvent.

#include "Runtime/GfxDevice/GLESAPI.h"

#include <string>
#include <vector>

namespace Tarne
{
class GfxDevice;
// Settings and queries.
int PlayerGetTargetResolution();
bool PlayerGetUse32BitDisplayBuffer();
bool PlayerGetUse24BitDepthBuffer();
bool PlayerGetUseOSAutorotation();
int PlayerGetAccelerometerFrequency();
bool PlayerIsGLESAPIAllowed(GLESAPI api);
bool PlayerQueryGLExtension(const char* name);
int PlayerGetMSAASampleCount();
int PlayerGetTargetFrameRate();
int PlayerGetDeviceGeneration();
bool PlayerIsOrientationAllowed(int bit);
void PlayerSetScreenOrientation(int orientation);
int PlayerGetRequestedOrientation();
void PlayerGetScreenSize(int* width, int* height);
float PlayerGetScreenDPI();
void PlayerRequestRenderingResolution(unsigned width, unsigned height);
// The host's main screen took a new size in pixels (the desktop window was resized): the screen
// manager's size and the render window follow it as they followed the first surface, so that the
// next frame recreates the surface at that size. Nothing before the screen manager exists.
void PlayerMainScreenResized(int widthPixels, int heightPixels);
bool PlayerIsScreenshotPending();
void PlayerCaptureScreenshot();

// The GL extension text is fetched once, from the current context, through this source (the GL
// surfaces install it); without one no extension is present.
void SetGLExtensionStringSource(const char* (*source)());

// The player-loaded flag: set once the first scene is loaded.
bool IsPlayerLoaded();

// Sensor store; the first argument of every setter is ignored.
struct MotionState
{
    float gyroRotationRate[3] = {};
    float deviceMotionRotationRate[3] = {};
    float gravity[3] = {};
    float userAcceleration[3] = {};
    float attitude[4] = {0, 0, 0, 1}; // x, y, z, w
};
const MotionState& GetMotionState();
void PlayerSetGyroRotationRate(int, float x, float y, float z);
void PlayerSetDeviceMotionRotationRate(int, float x, float y, float z);
void PlayerSetGravity(int, float x, float y, float z);
void PlayerSetUserAcceleration(int, float x, float y, float z);
void PlayerSetAttitude(int, float x, float y, float z, float w);
// Any thread: the accelerometer's samples (MotionSensors.h).
void PlayerQueueAccelerationEvent(float x, float y, float z, double timestamp);

void PlayerHideKeyboard();
// The engine's name for it, called at the start of every level switch.
inline void HideOnScreenKeyboard()
{
    PlayerHideKeyboard();
}

// Start-up (the failure lines and the exit are PlayerInitApplication's and
// PlayerLoadApplication's). A failure line names the file that failed when the engine knows it.
// Runs the start-up steps; empty on success, else the failure line to print.
std::string PlayerStartApplication(const std::string& bundlePath);
// Returns only on success; prints the failure line and exits with status 1 otherwise.
void PlayerInitApplication(const std::string& bundlePath);
// The device of the main surface: the OpenGL ES 2.0 device for an ES 2.0 context, the null device
// for ES 1.1, null without a context. The engine's InitializeGfxDevice calls it.
GfxDevice* PlayerCreateGfxDevice();
// Loads the first level. Returns only on success; otherwise the engine is cleaned up, the failure
// line printed and the process exits with status 1.
void PlayerLoadApplication();

// The screen manager's orientation values from the player settings.
int AllowedOrientationBits(bool portrait, bool portraitUpsideDown, bool landscapeRight, bool landscapeLeft);
int RequestedOrientationFromDefault(int defaultScreenOrientation);

// Frames.
void PlayerProcessInput();
// One engine frame; false when the engine asked to quit after it.
bool PlayerRunFrame();
void PlayerPresentFrame();
void PlayerSetPaused(bool paused);
void PlayerShutdown();
void PlayerRefreshGfxDevice();

// Nothing to reset on this platform; the engine calls it when a level load completes.
inline void ResetPlatformInput()
{
}
// The touch records are reset by ResetTouches (TouchInput.h).

// The one-time hardware statistics report of the engine's graphics start: HardwareStatistics.h.
} // namespace Tarne

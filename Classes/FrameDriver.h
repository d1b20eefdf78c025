#pragma once
// The shell's frame state and the functions around one engine frame: the first surface and its
// rendering size, the surface recreation when its settings change, and presenting the main
// display. AppController's PrepareRunLoop, RepaintDisplayLink and Repaint drive them. Main
// thread only; all flags false at load.

#include <cstdint>

namespace Tarne
{
class DisplayConnection;

struct FrameDriverState
{
    bool firstSurface = false; // the main surface exists and the graphics device may be made
    bool runLoopReady = false; // the first scene is loaded and the display link is starting
    bool inRecreate = false;   // a recreation runs an extra frame; presenting is suppressed
    bool viewResized = false;  // the main GL view's bounds changed since the surface was made
    bool inactive = false;     // the application is not active: no frames, no presenting
};
FrameDriverState& GetFrameDriverState();
void ResetFrameDriverState();
void SetViewResized(bool resized);

struct RenderingSize
{
    int width;
    int height;
};
// The rendering size for the player settings' targetResolution (the settings' reader stores 1
// as 6 and 2 as 0), the device generation and the screen size in pixels. Scales are applied
// in single precision and truncated toward zero.
RenderingSize ChooseRenderingSize(int targetResolution, int deviceGeneration, float screenWidth, float screenHeight);

// Outputs: the main window's screen id, the rendering size and the context's API (1 or 2).
// Always true.
bool CreateFirstSurface(uint64_t* window, unsigned* width, unsigned* height, int* api);
bool SurfaceNeedsRecreate();
void RecreateMainSurface();
// The engine's present hook.
void PresentMainDisplay();
} // namespace Tarne

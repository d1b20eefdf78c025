#pragma once
// The touch table: the platform's touch events become the engine's per-frame touch records.
// Sixteen fixed slots; slot i always carries finger id i. A touch that ends is reported once,
// in the frame its end was seen, or in the frame after when it began in the same frame. The
// frame counter starts at 1 and only the per-frame pass advances it. Main thread only, except
// GetTouchFrameCounter, which the accelerometer thread reads.

#include "Runtime/Input/TouchRecord.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace Tarne
{
// One touch as the platform reports it. id tells touches apart while a finger is down; it is
// never 0 and never reused. Locations are view points, origin top-left.
struct PlatformTouch
{
    uint64_t id = 0;
    int32_t phase = kTouchBegan;
    double timestamp = 0.0; // seconds of the platform's touch clock
    float location[2] = {};
    float previousLocation[2] = {};
    int32_t tapCount = 1;
};

// The bounds of the view touches are located in, in points.
struct TouchView
{
    float width = 0.0f;
    float height = 0.0f;
};

constexpr int kTouchSlotCount = 16;

void InitTouches();
// At engine shutdown: the slots reset (the frame counter stays), acceleration events cleared,
// orientation notifications stopped.
void ResetTouches();

// Merges one batch of events: touches are the ones that changed, allTouches the ids of every
// touch the platform still tracks.
void UpdateTouches(std::span<const PlatformTouch> touches, std::span<const uint64_t> allTouches,
                   const TouchView& view);
// Before each engine frame: pending ends and stationary fingers, the frame counter, then the
// emulated mouse (the iPhone player's only).
void ProcessTouchesForFrame();

// Slots holding a touch that has not ended.
int GetActiveTouchCount();
// Touches of the frame just closed, in slot order.
int GetTouchCount();
// false, and nothing written, when there is no index-th touch.
bool GetTouchRecord(int index, TouchRecord& record);
uint32_t GetTouchFrameCounter();

// View points to screen pixels, origin bottom-left, over the screen manager's current size (the
// view's own size when there is no screen manager yet).
void ViewPointToScreenPixels(float x, float y, const TouchView& view, float& px, float& py);
} // namespace Tarne

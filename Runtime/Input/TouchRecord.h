#pragma once
// One touch as the engine and the scripts read it. The shell's touch table fills it; the managed
// touch value has this exact layout, so the scripts' call copies it unchanged.

#include <cstdint>

namespace Tarne
{
enum TouchPhase : int32_t
{
    kTouchBegan = 0,
    kTouchMoved = 1,
    kTouchStationary = 2,
    kTouchEnded = 3,
    kTouchCanceled = 4,
};

struct TouchRecord
{
    int32_t fingerId = 0;
    float position[2] = {};      // pixels, origin bottom-left
    float positionDelta[2] = {}; // pixels since the previous frame
    float deltaTime = 0.0f;      // seconds
    int32_t tapCount = 0;
    int32_t phase = kTouchCanceled;
};
static_assert(sizeof(TouchRecord) == 32);
} // namespace Tarne

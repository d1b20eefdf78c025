#pragma once
// One immediate-mode quad from (x0, y0) to (x1, y1) at depth 0, counter-clockwise from the first
// corner, through whatever device is given.

#include "Runtime/GfxDevice/GfxDevice.h"

namespace Tarne::TestSupport
{
inline void DrawImmediateQuad(GfxDevice& device, float x0, float y0, float x1, float y1)
{
    device.ImmediateBegin(kPrimitiveQuads);
    device.ImmediateVertex(x0, y0, 0);
    device.ImmediateVertex(x1, y0, 0);
    device.ImmediateVertex(x1, y1, 0);
    device.ImmediateVertex(x0, y1, 0);
    device.ImmediateEnd();
}
} // namespace Tarne::TestSupport

#pragma once
// Headless runs that read no pixels but their screenshots' may rasterize only the frames a
// screenshot captures (TARNE_HEADLESS_DRAW=captured; the game's test runs set it). Every other
// frame does the same engine work and makes the same GL calls with the rasterizer discarding its
// primitives: on the software rasterizer the tests run on, rasterizing is most of a frame's cost.
// Needs a context of OpenGL ES 3 or later (the discard switch); an OpenGL ES 1.1 or 2.0 context
// draws every frame. Main thread only.

namespace Tarne
{
// Installs the switch at the engine's render step. Call before the host runs.
void DrawOnlyCapturedFrames();
// Whether the frame rendered last was rasterized: true unless the switch discarded it.
bool IsFrameRasterized();
} // namespace Tarne

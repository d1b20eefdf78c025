#pragma once
// The graphics stand-in behind ShellGraphics: OpenGL ES 2.0 handles are the device's display
// surfaces (CreateDisplayColorSurfaceGLES20), 1.1 handles plain records of the GL objects until
// the 1.1 device has its own; the window rectangle is kept here and sets the GL viewport,
// the full-screen copy is one textured
// triangle pair drawn by a small OpenGL ES 2.0 program (nothing on 1.1 contexts), and the
// read-back is glReadPixels.

#include "Classes/ShellGraphics.h"

namespace Tarne
{
ShellGraphics InProcessShellGraphics();

// A 1.1 handle of the stand-in, as CreateTarneRenderBuffers receives it.
struct InProcessRenderSurface : RenderSurfaceBase
{
    GLESAPI api = GLESAPI::kGLES20;
    unsigned texture = 0;
    unsigned renderbuffer = 0;
    int format = 0; // ShellColorFormat or ShellDepthFormat
};

// Handles alive now, of either API; tests check that none is lost.
int GetInProcessRenderSurfaceCount();
} // namespace Tarne

#include "Classes/CapturedFrames.h"

#include "Classes/DisplayManager.h"
#include "Classes/GLESContext.h"
#include "Classes/GLESHelper.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Misc/Screenshots.h"
#include "Runtime/Utilities/Logging.h"

#include <GLES3/gl3.h>

namespace Tarne
{
namespace
{
bool s_Discarding = false;

void SetDiscard(const GLESFunctions& gl, bool discard)
{
    if (discard)
        gl.Enable(GL_RASTERIZER_DISCARD);
    else
        gl.Disable(GL_RASTERIZER_DISCARD);
    s_Discarding = discard;
}

// A screenshot asked for before the render step captures that frame at its present; one asked
// for later in the frame waits for the next, which is drawn (the present checks IsFrameRasterized).
void AtStep(int step, void*)
{
    if (step != kStepRender)
        return;
    TarneRenderingSurface* surface = GetMainDisplaySurface();
    if (surface == nullptr || surface->context == nullptr)
        return;
    if (surface->context->API() != GLESAPI::kGLES20 || surface->context->MajorVersion() < 3)
    {
        ConsolePrintf("headless draw: this context cannot discard its rasterization; every frame is drawn\n");
        SetPlayerLoopStepObserver(nullptr, nullptr);
        return;
    }
    // Set every frame: a recreated surface brings a context of its own.
    ScopedContext scope(surface->context);
    SetDiscard(GetGLES(), !IsScreenshotRequested());
}
} // namespace

void DrawOnlyCapturedFrames()
{
    s_Discarding = false;
    SetPlayerLoopStepObserver(&AtStep, nullptr);
}

bool IsFrameRasterized()
{
    return !s_Discarding;
}
} // namespace Tarne

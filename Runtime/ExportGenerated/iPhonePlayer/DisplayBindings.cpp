#include "Runtime/ExportGenerated/iPhonePlayer/DisplayBindings.h"

#include "Runtime/Misc/ScriptPlatformServices.h"

// The first argument is the display handle the shell gave the scripts.
namespace Tarne
{
void Display_CUSTOM_GetSystemExtImpl(void* display, int* width, int* height)
{
    GetScriptPlatformServices().GetDisplaySystemExtent(display, *width, *height);
}

// The rendering extent is the system extent: a lower rendering resolution is a blit target only.
void Display_CUSTOM_GetRenderingExtImpl(void* display, int* width, int* height)
{
    GetScriptPlatformServices().GetDisplaySystemExtent(display, *width, *height);
}

void Display_CUSTOM_GetRenderingBuffersImpl(void* display, ScriptRenderBuffer* color, ScriptRenderBuffer* depth)
{
    GetScriptPlatformServices().GetDisplayRenderingBuffers(display, color->buffer, depth->buffer);
}

void Display_CUSTOM_SetRenderingResolutionImpl(void* display, int width, int height)
{
    GetScriptPlatformServices().SetDisplayRenderingResolution(display, width, height);
}
} // namespace Tarne

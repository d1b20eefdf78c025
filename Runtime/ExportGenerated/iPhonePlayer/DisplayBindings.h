#pragma once
// Internal calls of Display.
#include "Runtime/Scripting/ScriptingTypes.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
// The managed RenderBuffer value: the binding fills only the buffer handle.
struct ScriptRenderBuffer
{
    int32_t renderTextureInstanceID;
    void* buffer;
};
void Display_CUSTOM_GetSystemExtImpl(void* display, int* width, int* height);
void Display_CUSTOM_GetRenderingExtImpl(void* display, int* width, int* height);
void Display_CUSTOM_GetRenderingBuffersImpl(void* display, ScriptRenderBuffer* color, ScriptRenderBuffer* depth);
void Display_CUSTOM_SetRenderingResolutionImpl(void* display, int width, int height);

// The managed "RecreateDisplays" with the shell's screen handles, in order. Without the method no
// list is made and nothing is said; a thread unknown to the runtime is refused with an error.
void RecreateScriptDisplays(const std::vector<void*>& screens);
} // namespace Tarne

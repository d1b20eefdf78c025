/*
 * Connects managed Display objects to the platform's screens. Sizes, buffers and resolution are
 * forwarded with the display handle as it came, and RecreateScriptDisplays goes the other way,
 * passing the current screen handles to a static managed method.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/DisplayBindings.h"

#include "Runtime/Misc/ScriptPlatformServices.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/ScriptingExceptionLog.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/Logging.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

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

void RecreateScriptDisplays(const std::vector<void*>& screens)
{
    ScriptingMethodPtr method = FindEngineMethod("Display", "RecreateDisplays");
    if (method == nullptr)
        return;
    // Allocating a managed array and invoking a method both need a thread the runtime knows, so
    // this test must stay ahead of them.
    if (!Scripting::IsCurrentThreadAttached())
    {
        ErrorAtLine("Thread is not attached to scripting runtime", __LINE__);
        return;
    }
    // The elements are IntPtr values, not object references, so the raw pointers are stored with
    // plain mono_array_set. An empty screen list still makes a zero-length array and the call goes
    // ahead.
    MonoArray* handles = mono_array_new(mono_domain_get(), mono_get_intptr_class(), screens.size());
    for (size_t i = 0; i < screens.size(); ++i)
        mono_array_set(handles, void*, i, screens[i]);
    void* arguments[] = {handles};
    // With this slot supplied, Mono hands back a managed exception here instead of letting it pass
    // into native code; it is then logged and the function returns normally.
    MonoObject* thrown = nullptr;
    mono_runtime_invoke(method, nullptr, arguments, &thrown);
    if (thrown != nullptr)
        Scripting::LogException(reinterpret_cast<ScriptingExceptionPtr>(thrown), 0, std::string());
}
} // namespace Tarne

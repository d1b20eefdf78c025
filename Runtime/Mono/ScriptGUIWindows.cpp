#include "Runtime/Mono/ScriptGUIWindows.h"

#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingExceptionLog.h"
#include "Runtime/Scripting/ScriptingHandle.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingUtility.h"

#include <string>

namespace Tarne
{
namespace
{
uint32_t Take(ScriptingObjectPtr object)
{
    return object != nullptr ? Scripting::NewGCHandle(object) : 0;
}

ScriptingObjectPtr Target(uint32_t handle)
{
    return handle != 0 ? Scripting::GetGCHandleTarget(handle) : nullptr;
}

void ReleaseScriptWindowObjects(GUIWindowObjects& objects)
{
    for (uint32_t handle : {objects.function, objects.skin, objects.style})
        if (handle != 0)
            Scripting::FreeGCHandle(handle);
}

// A GUIStyle keeps its native record's address in its first field.
const GUIStyle* ResolveScriptWindowStyle(const GUIWindowObjects& objects)
{
    return Scripting::GetHandlePointer<const GUIStyle>(Target(objects.style));
}
} // namespace

GUIWindowObjects TakeScriptWindowObjects(ScriptingObjectPtr function, ScriptingObjectPtr skin, ScriptingObjectPtr style)
{
    GUIWindowObjects objects;
    objects.function = Take(function);
    objects.skin = Take(skin);
    objects.style = Take(style);
    return objects;
}

void CallScriptWindowFunction(GUIWindow& window, GUIState& state)
{
    // A window declared without a function has nothing to run.
    ScriptingObjectPtr function = Target(window.m_Objects.function);
    ScriptingMethod* caller = Scripting::GetCommonMethod(kCommonCallWindowDelegate);
    if (function == nullptr || caller == nullptr)
        return;
    int32_t id = window.m_ID;
    int32_t force = window.m_ForceRect ? 1 : 0;
    float width = window.m_Rect.width;
    float height = window.m_Rect.height;
    void* arguments[7] = {function, &id, Target(window.m_Objects.skin), &force, &width, &height,
                          Target(window.m_Objects.style)};
    // Invoked directly: the GUI's exit is not an error to report.
    if (!Scripting::CheckCurrentThreadAttached())
        return;
    const int clipDepth = state.m_ClipStack.GetDepth();
    MonoObject* thrown = nullptr;
    mono_runtime_invoke(caller->method, nullptr, arguments, &thrown);
    ScriptingExceptionPtr exception = reinterpret_cast<ScriptingExceptionPtr>(thrown);
    if (exception == nullptr)
        return;
    // Groups and scroll views the function left open would unbalance the clips of the window and
    // of everything drawn after it.
    while (state.m_ClipStack.GetDepth() > clipDepth)
        state.m_ClipStack.Pop(state.GetCurrentEvent());
    if (!IsAcceptedGUIExit(exception))
        Scripting::LogException(exception, 0, std::string());
}

void InstallScriptGUIWindowHooks(bool install)
{
    GUIWindowHooks hooks;
    if (install)
    {
        hooks.callWindow = &CallScriptWindowFunction;
        hooks.release = &ReleaseScriptWindowObjects;
        hooks.resolveStyle = &ResolveScriptWindowStyle;
    }
    SetGUIWindowHooks(hooks);
}
} // namespace Tarne

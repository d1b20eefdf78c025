#pragma once
// Script windows of the immediate-mode GUI: the references a script's window declaration hands to
// the native window list, and the hooks through which that list runs the window's managed
// function (the engine assembly's GUI.CallWindowDelegate), frees the references and finds the
// style behind them. Main thread only.

#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/Scripting/ScriptingTypes.h"

namespace Tarne
{
// Strong references to the window function, skin and style of one declaration (0 for a null one);
// the window list owns them from DoWindow on.
GUIWindowObjects TakeScriptWindowObjects(ScriptingObjectPtr function, ScriptingObjectPtr skin, ScriptingObjectPtr style);

// The window caller: runs the window's function through GUI.CallWindowDelegate for the state's
// current event; an exception other than the GUI's exit is logged.
void CallScriptWindowFunction(GUIWindow& window, GUIState& state);

// Installs the script window hooks with the GUI manager (false removes them).
void InstallScriptGUIWindowHooks(bool install);
} // namespace Tarne

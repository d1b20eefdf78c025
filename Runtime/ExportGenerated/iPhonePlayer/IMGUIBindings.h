#pragma once
// Internal calls of GUI and GUIUtility that read and write the immediate-mode GUI's state. Before
// the GUI is initialized reads answer zero (colours white, enabled true) and writes are dropped.
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Utilities/ColorRGBAf.h"
#include "Runtime/Utilities/Rectf.h"

namespace Tarne
{
void GUI_CUSTOM_INTERNAL_get_color(ColorRGBAf* value);
void GUI_CUSTOM_INTERNAL_set_color(const ColorRGBAf* value);
void GUI_CUSTOM_INTERNAL_get_backgroundColor(ColorRGBAf* value);
void GUI_CUSTOM_INTERNAL_set_backgroundColor(const ColorRGBAf* value);
void GUI_CUSTOM_INTERNAL_get_contentColor(ColorRGBAf* value);
void GUI_CUSTOM_INTERNAL_set_contentColor(const ColorRGBAf* value);
MonoBoolean GUI_CUSTOM_get_changed();
void GUI_CUSTOM_set_changed(MonoBoolean value);
MonoBoolean GUI_CUSTOM_get_enabled();
void GUI_CUSTOM_set_enabled(MonoBoolean value);
int GUI_CUSTOM_get_depth();
void GUI_CUSTOM_set_depth(int value);
// The mouse tooltip, else the keyboard tooltip, else null.
ScriptingStringPtr GUI_CUSTOM_Internal_GetTooltip();
// Both tooltips become copies of the text (none for null).
void GUI_CUSTOM_Internal_SetTooltip(ScriptingStringPtr value);
ScriptingStringPtr GUI_CUSTOM_Internal_GetMouseTooltip();
// A null name leaves no name pending.
void GUI_CUSTOM_SetNextControlName(ScriptingStringPtr name);
ScriptingStringPtr GUI_CUSTOM_GetNameOfFocusedControl();
void GUI_CUSTOM_FocusControl(ScriptingStringPtr name);

int GUIUtility_CUSTOM_GetControlID(int hint, int focusType);
int GUIUtility_CUSTOM_INTERNAL_CALL_Internal_GetNextControlID2(int hint, int focusType, const Rectf* rect);
int GUIUtility_CUSTOM_GetPermanentControlID();
int GUIUtility_CUSTOM_Internal_GetHotControl();
void GUIUtility_CUSTOM_Internal_SetHotControl(int value);
int GUIUtility_CUSTOM_get_keyboardControl();
void GUIUtility_CUSTOM_set_keyboardControl(int value);
void GUIUtility_CUSTOM_SetDidGUIWindowsEatLastEvent(MonoBoolean value);
int GUIUtility_CUSTOM_Internal_GetGUIDepth();
MonoBoolean GUIUtility_CUSTOM_get_mouseUsed();
void GUIUtility_CUSTOM_set_mouseUsed(MonoBoolean value);
MonoBoolean GUIUtility_CUSTOM_get_hasModalWindow();
} // namespace Tarne

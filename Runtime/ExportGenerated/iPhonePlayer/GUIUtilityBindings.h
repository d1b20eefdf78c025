/*
 * Declares the native functions behind two managed classes; none takes a self argument, because
 * they act on the current GUI state or the shared one rather than on an object.
 */
#pragma once
// Internal calls of the managed GUI frame: GUIUtility and GUISettings.
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Utilities/Rectf.h"

namespace Tarne
{
int GUIUtility_CUSTOM_GetControlID(int hint, int focus);
// rect must point to a valid rectangle while a GUI state exists.
int GUIUtility_CUSTOM_INTERNAL_CALL_Internal_GetNextControlID2(int hint, int focus, const Rectf* rect);
int GUIUtility_CUSTOM_GetPermanentControlID();
int GUIUtility_CUSTOM_Internal_GetHotControl();
void GUIUtility_CUSTOM_Internal_SetHotControl(int value);
int GUIUtility_CUSTOM_get_keyboardControl();
void GUIUtility_CUSTOM_set_keyboardControl(int value);
void GUIUtility_CUSTOM_Internal_ExitGUI();
int GUIUtility_CUSTOM_Internal_GetGUIDepth();
void GUIUtility_CUSTOM_UpdateUndoName();
void GUIUtility_CUSTOM_SetDidGUIWindowsEatLastEvent(MonoBoolean value);
ScriptingStringPtr GUIUtility_CUSTOM_get_systemCopyBuffer();
// The player ignores the value.
void GUIUtility_CUSTOM_set_systemCopyBuffer(ScriptingStringPtr value);
MonoBoolean GUIUtility_CUSTOM_get_mouseUsed();
void GUIUtility_CUSTOM_set_mouseUsed(MonoBoolean value);
MonoBoolean GUIUtility_CUSTOM_get_hasModalWindow();

// The result is in seconds and constant.
float GUISettings_CUSTOM_Internal_GetCursorFlashSpeed();
} // namespace Tarne

#pragma once
// Internal calls of GUI and GUIUtility that read and write the immediate-mode GUI's state. Before
// the GUI is initialized reads answer zero (colours white, enabled true) and writes are dropped.
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Utilities/ColorRGBAf.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/Rectf.h"
#include "Runtime/Utilities/Vector2f.h"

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
// One copy buffer for the whole process; a null text stores the empty text.
ScriptingStringPtr GUIUtility_CUSTOM_get_systemCopyBuffer();
void GUIUtility_CUSTOM_set_systemCopyBuffer(ScriptingStringPtr text);
// The input manager's flag that a text field owns the keyboard.
MonoBoolean GUIUtility_CUSTOM_get_textFieldInput();
void GUIUtility_CUSTOM_set_textFieldInput(MonoBoolean value);
// Nothing to do in a player.
void GUIUtility_CUSTOM_UpdateUndoName();
void GUIUtility_CUSTOM_Internal_ExitGUI();
// The built-in skin's script instance for mode 0; null when it is missing or for another mode.
ScriptingObjectPtr GUIUtility_CUSTOM_Internal_LoadSkin(int skinMode, ScriptingObjectPtr type);
MonoBoolean GUI_CUSTOM_get_usePageScrollbars();
// Seconds of one cursor blink.
float GUISettings_CUSTOM_Internal_GetCursorFlashSpeed();
void GUI_CUSTOM_InternalRepaintEditorWindow();

// Windows of the current GUI pass, by id; outside a pass they do nothing.
Rectf GUI_CUSTOM_INTERNAL_CALL_DoWindow(int id, const Rectf* clientRect, ScriptingObjectPtr function, ScriptingObjectPtr title,
                                       ScriptingObjectPtr style, ScriptingObjectPtr skin, MonoBoolean forceRectOnLayout);
Rectf GUI_CUSTOM_INTERNAL_CALL_DoModalWindow(int id, const Rectf* clientRect, ScriptingObjectPtr function,
                                            ScriptingObjectPtr content, ScriptingObjectPtr style, ScriptingObjectPtr skin);
void GUI_CUSTOM_INTERNAL_CALL_DragWindow(const Rectf* position);
void GUI_CUSTOM_BringWindowToFront(int id);
void GUI_CUSTOM_BringWindowToBack(int id);
void GUI_CUSTOM_FocusWindow(int id);
void GUI_CUSTOM_UnfocusWindow();
void GUI_CUSTOM_Internal_BeginWindows();
void GUI_CUSTOM_Internal_EndWindows();
// (0, 0, 0, 0) for an id of no window of this pass.
Rectf GUILayoutUtility_CUSTOM_Internal_GetWindowRect(int id);
void GUILayoutUtility_CUSTOM_INTERNAL_CALL_Internal_MoveWindow(int id, const Rectf* rect);

// The native label, button and toggle with the managed content converted into the shared native
// content (null content reads as GUIContent.none); a null style pointer raises
// NullReferenceException.
void GUI_CUSTOM_INTERNAL_CALL_DoLabel(const Rectf* position, ScriptingObjectPtr content, void* style);
MonoBoolean GUI_CUSTOM_INTERNAL_CALL_DoButton(const Rectf* position, ScriptingObjectPtr content, void* style);
MonoBoolean GUI_CUSTOM_INTERNAL_CALL_DoToggle(const Rectf* position, int id, MonoBoolean value,
                                              ScriptingObjectPtr content, void* style);

// Styles drawing and measuring content for script controls; a null style pointer raises
// NullReferenceException. The cursor-flash offset is the GUI manager's reference time.
// The argument records of the two flag-driven draws: the style pointer first, then the position,
// then 32-bit integers (1 for true).
struct StyleDrawArguments
{
    void* style;
    Rectf position;
    int32_t hover;
    int32_t active;
    int32_t on;
    int32_t keyboardFocus;
};
struct StyleDrawWithTextSelectionArguments
{
    void* style;
    Rectf position;
    int32_t first;
    int32_t last;
    ColorRGBAf cursorColor;
    ColorRGBAf selectionColor;
    int32_t hover;
    int32_t active;
    int32_t on;
    int32_t keyboardFocus;
    int32_t composition;
};
void GUIStyle_CUSTOM_Internal_Draw(ScriptingObjectPtr content, const StyleDrawArguments* arguments);
void GUIStyle_CUSTOM_Internal_DrawWithTextSelection(ScriptingObjectPtr content,
                                                    const StyleDrawWithTextSelectionArguments* arguments);
void GUIStyle_CUSTOM_INTERNAL_CALL_Internal_Draw2(void* style, const Rectf* position, ScriptingObjectPtr content,
                                                  int controlID, MonoBoolean on);
float GUIStyle_CUSTOM_Internal_GetCursorFlashOffset();
void GUIStyle_CUSTOM_INTERNAL_CALL_Internal_DrawCursor(void* style, const Rectf* position, ScriptingObjectPtr content,
                                                       int index, const ColorRGBAf* color);
// A null font selects the built-in font.
void GUIStyle_CUSTOM_SetDefaultFont(ScriptingObjectPtr font);
void GUIStyle_CUSTOM_INTERNAL_CALL_Internal_GetCursorPixelPosition(void* style, const Rectf* position,
                                                                   ScriptingObjectPtr content, int index, Vector2f* ret);
int GUIStyle_CUSTOM_INTERNAL_CALL_Internal_GetCursorStringIndex(void* style, const Rectf* position,
                                                                ScriptingObjectPtr content, const Vector2f* point);
void GUIStyle_CUSTOM_Internal_CalcSize(void* style, ScriptingObjectPtr content, Vector2f* ret);
float GUIStyle_CUSTOM_Internal_CalcHeight(void* style, ScriptingObjectPtr content, float width);
void GUIStyle_CUSTOM_Internal_CalcMinMaxWidth(void* style, ScriptingObjectPtr content, float* minWidth, float* maxWidth);

// The clip stack of the GUI state, with its current event; an empty stack answers zero points
// and rects, and the stack's own errors are logged.
void GUIClip_CUSTOM_INTERNAL_CALL_Push(const Rectf* screenRect, const Vector2f* scrollOffset,
                                       const Vector2f* renderOffset, MonoBoolean resetOffset);
void GUIClip_CUSTOM_Pop();
Vector2f GUIClip_CUSTOM_INTERNAL_CALL_Unclip_Vector2(const Vector2f* pos);
Rectf GUIClip_CUSTOM_INTERNAL_CALL_Unclip_Rect(const Rectf* rect);
Vector2f GUIClip_CUSTOM_INTERNAL_CALL_Clip_Vector2(const Vector2f* absolutePos);
Matrix4x4f GUIClip_CUSTOM_GetMatrix();
void GUIClip_CUSTOM_INTERNAL_CALL_SetMatrix(const Matrix4x4f* m);
} // namespace Tarne

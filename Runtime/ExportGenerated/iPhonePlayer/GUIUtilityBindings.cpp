/*
 * Connects the managed GUIUtility and GUISettings calls to native GUI state. Control IDs, keyboard
 * focus, depth, mouse use and the modal window test go to the current GUIState, which can be
 * absent and is tested on each call. The hot control and the permanent ID counter sit in the
 * shared state, which is used without such a test.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/GUIUtilityBindings.h"

#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/Scripting/ScriptingStrings.h"

namespace Tarne
{
namespace
{
// The cursor's blink period on this platform, in seconds.
constexpr float kCursorFlashSpeed = 2.0f;
} // namespace

// Outside the GUI's lifetime there is no state: ids are 0 and writes go nowhere.
int GUIUtility_CUSTOM_GetControlID(int hint, int focus)
{
    GUIState* state = GetGUIStatePtr();
    return state != nullptr ? state->GetControlID(hint, focus) : 0;
}

int GUIUtility_CUSTOM_INTERNAL_CALL_Internal_GetNextControlID2(int hint, int focus, const Rectf* rect)
{
    GUIState* state = GetGUIStatePtr();
    // The rectangle is read only when a GUI state exists.
    return state != nullptr ? state->GetControlID(hint, focus, *rect, true) : 0;
}

int GUIUtility_CUSTOM_GetPermanentControlID()
{
    // Returns the counter and then advances it: at 5 this call gives 5 and the next one 6. The
    // counter is shared, so the IDs do not restart with another GUIState.
    return GetGUISharedState().nextPermanentID++;
}

int GUIUtility_CUSTOM_Internal_GetHotControl()
{
    return GetGUISharedState().hotControl;
}

void GUIUtility_CUSTOM_Internal_SetHotControl(int value)
{
    GetGUISharedState().hotControl = value;
}

int GUIUtility_CUSTOM_get_keyboardControl()
{
    GUIState* state = GetGUIStatePtr();
    return state != nullptr ? state->m_KeyboardControl : 0;
}

void GUIUtility_CUSTOM_set_keyboardControl(int value)
{
    if (GUIState* state = GetGUIStatePtr())
        state->m_KeyboardControl = value;
}

void GUIUtility_CUSTOM_Internal_ExitGUI()
{
}

int GUIUtility_CUSTOM_Internal_GetGUIDepth()
{
    GUIState* state = GetGUIStatePtr();
    return state != nullptr ? state->m_GUIDepth : 0;
}

void GUIUtility_CUSTOM_UpdateUndoName()
{
}

void GUIUtility_CUSTOM_SetDidGUIWindowsEatLastEvent(MonoBoolean value)
{
    if (GUIManager* manager = GetGUIManager())
        manager->SetDidGUIWindowsEatLastEvent(value != 0);
}

// The player has no system copy buffer.
ScriptingStringPtr GUIUtility_CUSTOM_get_systemCopyBuffer()
{
    return MonoStringNew("");
}

// The text is dropped, so the getter does not return it afterwards.
void GUIUtility_CUSTOM_set_systemCopyBuffer(ScriptingStringPtr)
{
}

MonoBoolean GUIUtility_CUSTOM_get_mouseUsed()
{
    GUIState* state = GetGUIStatePtr();
    return state != nullptr && state->m_MouseUsed != 0;
}

void GUIUtility_CUSTOM_set_mouseUsed(MonoBoolean value)
{
    // Kept as an integer of 0 or 1, whatever non-zero byte came in.
    if (GUIState* state = GetGUIStatePtr())
        state->m_MouseUsed = value != 0 ? 1 : 0;
}

MonoBoolean GUIUtility_CUSTOM_get_hasModalWindow()
{
    GUIState* state = GetGUIStatePtr();
    return state != nullptr && HasModalWindow(*state);
}

float GUISettings_CUSTOM_Internal_GetCursorFlashSpeed()
{
    return kCursorFlashSpeed;
}
} // namespace Tarne

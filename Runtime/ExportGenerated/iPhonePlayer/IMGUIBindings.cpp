#include "Runtime/ExportGenerated/iPhonePlayer/IMGUIBindings.h"

#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/Scripting/ScriptingStrings.h"

#include <vector>

namespace Tarne
{
namespace
{
const ColorRGBAf kWhite(1, 1, 1, 1);

ScriptingStringPtr ToManaged(const UTF16String* text)
{
    if (text == nullptr)
        return nullptr;
    return MonoStringNewUTF16(text->text, text->length);
}

UTF16String FromManaged(ScriptingStringPtr value)
{
    return UTF16String(MonoStringToStdString(value).c_str());
}

void GetColor(ColorRGBAf GUIState::*member, ColorRGBAf* value)
{
    const GUIState* state = GetGUIStatePtr();
    *value = state != nullptr ? state->*member : kWhite;
}

void SetColor(ColorRGBAf GUIState::*member, const ColorRGBAf* value)
{
    if (GUIState* state = GetGUIStatePtr())
        state->*member = *value;
}

int GetInt(int32_t GUIState::*member, int fallback)
{
    const GUIState* state = GetGUIStatePtr();
    return state != nullptr ? state->*member : fallback;
}

void SetInt(int32_t GUIState::*member, int value)
{
    if (GUIState* state = GetGUIStatePtr())
        state->*member = value;
}
} // namespace

void GUI_CUSTOM_INTERNAL_get_color(ColorRGBAf* value) { GetColor(&GUIState::m_Color, value); }
void GUI_CUSTOM_INTERNAL_set_color(const ColorRGBAf* value) { SetColor(&GUIState::m_Color, value); }
void GUI_CUSTOM_INTERNAL_get_backgroundColor(ColorRGBAf* value) { GetColor(&GUIState::m_BackgroundColor, value); }
void GUI_CUSTOM_INTERNAL_set_backgroundColor(const ColorRGBAf* value) { SetColor(&GUIState::m_BackgroundColor, value); }
void GUI_CUSTOM_INTERNAL_get_contentColor(ColorRGBAf* value) { GetColor(&GUIState::m_ContentColor, value); }
void GUI_CUSTOM_INTERNAL_set_contentColor(const ColorRGBAf* value) { SetColor(&GUIState::m_ContentColor, value); }
MonoBoolean GUI_CUSTOM_get_changed() { return GetInt(&GUIState::m_Changed, 0) != 0; }
void GUI_CUSTOM_set_changed(MonoBoolean value) { SetInt(&GUIState::m_Changed, value != 0 ? 1 : 0); }
MonoBoolean GUI_CUSTOM_get_enabled() { return GetInt(&GUIState::m_Enabled, 1) != 0; }
void GUI_CUSTOM_set_enabled(MonoBoolean value) { SetInt(&GUIState::m_Enabled, value != 0 ? 1 : 0); }
int GUI_CUSTOM_get_depth() { return GetInt(&GUIState::m_Depth, 0); }
void GUI_CUSTOM_set_depth(int value) { SetInt(&GUIState::m_Depth, value); }

ScriptingStringPtr GUI_CUSTOM_Internal_GetTooltip()
{
    const GUIState* state = GetGUIStatePtr();
    if (state == nullptr)
        return nullptr;
    return ToManaged(state->m_MouseTooltip ? state->m_MouseTooltip.get() : state->m_KeyboardTooltip.get());
}

void GUI_CUSTOM_Internal_SetTooltip(ScriptingStringPtr value)
{
    GUIState* state = GetGUIStatePtr();
    if (state == nullptr)
        return;
    if (value == nullptr)
    {
        state->m_MouseTooltip.reset();
        state->m_KeyboardTooltip.reset();
        return;
    }
    const UTF16String text = FromManaged(value);
    state->SetMouseTooltip(text);
    state->SetKeyboardTooltip(text);
}

ScriptingStringPtr GUI_CUSTOM_Internal_GetMouseTooltip()
{
    const GUIState* state = GetGUIStatePtr();
    return state != nullptr ? ToManaged(state->m_MouseTooltip.get()) : nullptr;
}

void GUI_CUSTOM_SetNextControlName(ScriptingStringPtr name)
{
    if (GUIState* state = GetGUIStatePtr())
        state->SetNextControlName(name != nullptr ? MonoStringToStdString(name).c_str() : nullptr);
}

ScriptingStringPtr GUI_CUSTOM_GetNameOfFocusedControl()
{
    const GUIState* state = GetGUIStatePtr();
    return MonoStringNew(state != nullptr ? state->GetNameOfFocusedControl() : std::string());
}

void GUI_CUSTOM_FocusControl(ScriptingStringPtr name)
{
    if (GUIState* state = GetGUIStatePtr())
        FocusControl(*state, name != nullptr ? MonoStringToStdString(name).c_str() : nullptr);
}

int GUIUtility_CUSTOM_GetControlID(int hint, int focusType)
{
    GUIState* state = GetGUIStatePtr();
    return state != nullptr ? state->GetControlID(hint, focusType) : GetGUISharedState().nextPermanentID++;
}

int GUIUtility_CUSTOM_INTERNAL_CALL_Internal_GetNextControlID2(int hint, int focusType, const Rectf* rect)
{
    GUIState* state = GetGUIStatePtr();
    return state != nullptr ? state->GetControlID(hint, focusType, *rect, true)
                            : GetGUISharedState().nextPermanentID++;
}

int GUIUtility_CUSTOM_GetPermanentControlID()
{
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

int GUIUtility_CUSTOM_get_keyboardControl() { return GetInt(&GUIState::m_KeyboardControl, 0); }
void GUIUtility_CUSTOM_set_keyboardControl(int value) { SetInt(&GUIState::m_KeyboardControl, value); }

void GUIUtility_CUSTOM_SetDidGUIWindowsEatLastEvent(MonoBoolean value)
{
    if (GUIManager* manager = GetGUIManager())
        manager->SetDidGUIWindowsEatLastEvent(value != 0);
}

int GUIUtility_CUSTOM_Internal_GetGUIDepth() { return GetInt(&GUIState::m_GUIDepth, 0); }
MonoBoolean GUIUtility_CUSTOM_get_mouseUsed() { return GetInt(&GUIState::m_MouseUsed, 0) != 0; }
void GUIUtility_CUSTOM_set_mouseUsed(MonoBoolean value) { SetInt(&GUIState::m_MouseUsed, value != 0 ? 1 : 0); }

MonoBoolean GUIUtility_CUSTOM_get_hasModalWindow()
{
    const GUIState* state = GetGUIStatePtr();
    return state != nullptr && HasModalWindow(*state);
}
} // namespace Tarne

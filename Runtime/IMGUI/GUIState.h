#pragma once
// What immediate-mode controls read and write while GUI code runs: the colours, enabled and
// changed flags, depth, tooltips, the current event, keyboard and hot control, the control id
// lists that keep ids stable across events, and the clip stack. Main thread only.

#include "Runtime/Filters/Misc/UTF16String.h"
#include "Runtime/IMGUI/GUIClipStack.h"
#include "Runtime/Input/InputEvent.h"
#include "Runtime/Utilities/ColorRGBAf.h"
#include "Runtime/Utilities/Rectf.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tarne
{
class GUIWindowList;

struct GUISharedState
{
    int32_t nextPermanentID = 1;
    int32_t hotControl = 0;
    uint8_t mouseOverNoWindow = 1;
};

// Focus types given with a hint.
enum GUIFocusType
{
    kGUIPassive = 0,
    kGUIKeyboard = 1,
    kGUIPassiveNoName = 2, // not focusable, leaves a pending control name for the next control
};

struct ControlIDEntry
{
    int32_t hint;
    int32_t id;
    bool focusable;
    Rectf rect;
};

class ControlIDList
{
public:
    enum TabState
    {
        kNotMetYet = 1,
        kJustMet = 2,
        kFoundNext = 3,
    };

    // Back to the start of a call; the entries stay so ids keep from one event to the next.
    void Reset();

    int32_t tabState = kNotMetYet;
    int32_t firstFocusableID = -1;
    int32_t lastFocusableID = -1;
    int32_t focusableBeforeKeyboardControl = -1;
    int32_t focusableAfterKeyboardControl = -1;
    bool hasKeyboardControl = false;
    std::vector<ControlIDEntry> entries;
    size_t cursor = 0;
};

struct NamedControl
{
    int32_t id;
    int32_t windowID;
};

class GUIState
{
public:
    GUIState();
    ~GUIState();
    GUIState(const GUIState&) = delete;
    GUIState& operator=(const GUIState&) = delete;

    // Makes the managed master event current (through the hook), then copies the event in.
    void SetEvent(const InputEvent& event);
    void BeginOnGUI(ControlIDList* list);
    void EndOnGUI();

    int GetControlID(int hint, int focusType, const Rectf& rect, bool storeRect);
    int GetControlID(int hint, int focusType) { return GetControlID(hint, focusType, Rectf(0, 0, 0, 0), false); }
    // The new keyboard control (0 for none) for Tab (forward) or Shift+Tab.
    static int CycleKeyboardFocus(const std::vector<ControlIDList*>& lists, bool forward);

    void SetMouseTooltip(const UTF16String& tooltip);
    void SetKeyboardTooltip(const UTF16String& tooltip);
    void SetNextControlName(const char* name);
    // The name registered for the keyboard control (first in byte order), else "".
    std::string GetNameOfFocusedControl() const;

    InputEvent& GetCurrentEvent() { return *m_CurrentEvent; }
    // Null goes back to the state's own record.
    void SetCurrentEventRecord(InputEvent* event) { m_CurrentEvent = event != nullptr ? event : &m_OwnEvent; }
    InputEvent& GetOwnEvent() { return m_OwnEvent; }

    int32_t m_KeyboardControl = 0;
    std::unique_ptr<std::map<std::string, NamedControl>> m_NamedControls;
    std::unique_ptr<GUIWindowList> m_Windows;
    ColorRGBAf m_Color = ColorRGBAf(1, 1, 1, 1);
    ColorRGBAf m_BackgroundColor = ColorRGBAf(1, 1, 1, 1);
    ColorRGBAf m_ContentColor = ColorRGBAf(1, 1, 1, 1);
    int32_t m_Enabled = 1;
    int32_t m_Changed = 0;
    int32_t m_Depth = 0;
    int32_t m_ShowKeyboardControl = 1;
    std::unique_ptr<std::string> m_NextControlName;
    std::unique_ptr<UTF16String> m_MouseTooltip;
    std::unique_ptr<UTF16String> m_KeyboardTooltip;
    ControlIDList* m_CurrentIDList = nullptr;
    GUIClipStack m_ClipStack;
    int32_t m_MouseUsed = 0;
    GUISharedState* m_Shared = nullptr;
    int32_t m_GUIDepth = 0;

private:
    InputEvent m_OwnEvent;
    InputEvent* m_CurrentEvent = &m_OwnEvent;
};

// What the managed event type reads: the GUI's disabled state and the clip hide some events.
int FilteredEventType(const GUIState& state, const InputEvent& event);
// The type one control sees while a hot control may hold the mouse.
int EventTypeForControl(const GUIState& state, const InputEvent& event, int id);

// The one state between InitializeGUI and CleanupGUI; null outside.
GUIState* GetGUIStatePtr();
GUIState& GetGUIState();
void SetGUIState(GUIState* state);
GUISharedState& GetGUISharedState();

// Makes the managed master event current before SetEvent copies into it; installed by the
// scripting layer, null without it.
using GUIMakeMasterEventCurrentHook = void (*)();
void SetGUIMakeMasterEventCurrentHook(GUIMakeMasterEventCurrentHook hook);
} // namespace Tarne

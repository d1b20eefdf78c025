/*
 * Keeps the state that immediate-mode controls share while GUI code runs, and answers which id a
 * control has, where keyboard focus goes next and which event type a control sees. A call runs
 * between BeginOnGUI, which rewinds the id list, and EndOnGUI, which drops the pending name and
 * the tooltips. In between, GetControlID walks the list in call order and, on key-down events,
 * notes the focus neighbours that CycleKeyboardFocus reads afterwards. The hot control and the id
 * counter sit in one process-wide record that a state points to.
 */
#include "Runtime/IMGUI/GUIState.h"

#include "Runtime/IMGUI/GUIWindows.h"

#include <algorithm>

namespace Tarne
{
namespace
{
// Not owned: SetGUIState swaps the pointer and deletes nothing.
GUIState* g_State = nullptr;
GUIMakeMasterEventCurrentHook g_MakeMasterEventCurrent = nullptr;

bool IsFocusable(int focusType)
{
    return focusType != kGUIPassive && focusType != kGUIPassiveNoName;
}
} // namespace

GUIState* GetGUIStatePtr()
{
    return g_State;
}

GUIState& GetGUIState()
{
    return *g_State;
}

void SetGUIState(GUIState* state)
{
    g_State = state;
}

GUISharedState& GetGUISharedState()
{
    // Outlives a single GUIState, so a state created later goes on from the same id counter.
    static GUISharedState shared;
    return shared;
}

void SetGUIMakeMasterEventCurrentHook(GUIMakeMasterEventCurrentHook hook)
{
    g_MakeMasterEventCurrent = hook;
}

void ControlIDList::Reset()
{
    tabState = kNotMetYet;
    firstFocusableID = -1;
    lastFocusableID = -1;
    focusableBeforeKeyboardControl = -1;
    focusableAfterKeyboardControl = -1;
    hasKeyboardControl = false;
    cursor = 0;
}

GUIState::GUIState() : m_Shared(&GetGUISharedState())
{
}

// Defaulted here because the header only declares GUIWindowList, and unique_ptr needs the complete
// type to delete it.
GUIState::~GUIState() = default;

void GUIState::SetEvent(const InputEvent& event)
{
    // The hook runs before m_CurrentEvent is read, so if it switches the record through
    // SetCurrentEventRecord, the copy lands in the new one.
    if (g_MakeMasterEventCurrent != nullptr)
        g_MakeMasterEventCurrent();
    *m_CurrentEvent = event;
}

void GUIState::BeginOnGUI(ControlIDList* list)
{
    m_CurrentIDList = list;
    m_Color = m_BackgroundColor = m_ContentColor = ColorRGBAf(1, 1, 1, 1);
    m_Enabled = 1;
    m_Changed = 0;
    m_Depth = 1;
    if (list != nullptr)
        list->Reset();
    ++m_GUIDepth;
}

void GUIState::EndOnGUI()
{
    // Tooltips set during the call are gone after this, so they have to be read before EndOnGUI.
    m_NextControlName.reset();
    m_MouseTooltip.reset();
    m_KeyboardTooltip.reset();
    m_CurrentIDList = nullptr;
    --m_GUIDepth;
}

int GUIState::GetControlID(int hint, int focusType, const Rectf& rect, bool storeRect)
{
    ControlIDList* list = m_CurrentIDList;
    // Without a list there is nothing to match the hint against, so the id is new on each call and
    // does not stay stable between events.
    if (list == nullptr)
        return m_Shared->nextPermanentID++;

    const InputEvent& event = *m_CurrentEvent;
    const bool focusable = IsFocusable(focusType);
    int id = -1;
    if (event.type != InputEvent::kUsed)
    {
        // The search starts at the cursor and does not look back. With hints 10, 20, 30 holding
        // ids 1, 2, 3, asking for 10 and then 30 gives 1 and 3; asking for 20 after that reaches
        // the end and appends an entry with a new id. Ids therefore stay stable as long as
        // controls ask in the same order.
        size_t index = list->cursor;
        while (index < list->entries.size() && list->entries[index].hint != hint)
            ++index;
        if (index == list->entries.size())
            list->entries.push_back({hint, m_Shared->nextPermanentID++, focusable, Rectf(-1, -1, -1, -1)});
        // Taken after the push_back, which may reallocate the entries and would leave an earlier
        // reference dangling.
        ControlIDEntry& entry = list->entries[index];
        list->cursor = index + 1;
        id = entry.id;

        // Records the neighbours for Tab. With focusable ids 5, 6, 7 and keyboard control 6, this
        // ends with first 5, before 5, after 7 and last 7.
        if (event.type == InputEvent::kKeyDown && m_Enabled == 1 && focusable)
        {
            if (list->tabState == ControlIDList::kJustMet)
            {
                list->focusableAfterKeyboardControl = id;
                list->tabState = ControlIDList::kFoundNext;
            }
            else if (list->tabState == ControlIDList::kNotMetYet)
            {
                if (list->firstFocusableID == -1)
                    list->firstFocusableID = id;
                if (id == m_KeyboardControl)
                {
                    list->tabState = ControlIDList::kJustMet;
                    list->hasKeyboardControl = true;
                }
                else
                    list->focusableBeforeKeyboardControl = id;
            }
            list->lastFocusableID = id;
        }
        if (storeRect && event.type != InputEvent::kLayout && focusable)
            entry.rect = rect;
    }

    // The first control that accepts a name consumes it; kGUIPassiveNoName lets it wait for the
    // next one.
    if (focusType != kGUIPassiveNoName && m_NextControlName)
    {
        if (!m_NamedControls)
            m_NamedControls = std::make_unique<std::map<std::string, NamedControl>>();
        const GUIWindow* window = m_Windows ? m_Windows->m_CurrentWindow : nullptr;
        (*m_NamedControls)[*m_NextControlName] = {id, window != nullptr ? window->m_ID : -1};
        m_NextControlName.reset();
    }
    return id;
}

int GUIState::CycleKeyboardFocus(const std::vector<ControlIDList*>& lists, bool forward)
{
    const int count = int(lists.size());
    if (count == 0)
        return 0;
    int current = -1;
    for (int i = 0; i < count; ++i)
        if (lists[i]->hasKeyboardControl)
        {
            current = i;
            break;
        }
    if (forward)
    {
        if (current >= 0 && lists[current]->focusableAfterKeyboardControl != -1)
            return lists[current]->focusableAfterKeyboardControl;
        // Starting after the current list and taking count steps, the search reaches the current
        // list last, so focus can wrap round inside it.
        const int start = current >= 0 ? current + 1 : 0;
        for (int step = 0; step < count; ++step)
        {
            const ControlIDList* list = lists[(start + step) % count];
            if (list->firstFocusableID != -1)
                return list->firstFocusableID;
        }
        return 0;
    }
    if (current >= 0 && lists[current]->focusableBeforeKeyboardControl != -1)
        return lists[current]->focusableBeforeKeyboardControl;
    const int start = current >= 0 ? current - 1 : count - 1;
    for (int step = 0; step < count; ++step)
    {
        // In C++ the remainder of a negative number is negative, hence the added count: with 3
        // lists and start -1, the first step gives (-1 + 3) % 3 = 2, the last list.
        const ControlIDList* list = lists[((start - step) % count + count) % count];
        if (list->lastFocusableID != -1)
            return list->lastFocusableID;
    }
    return 0;
}

void GUIState::SetMouseTooltip(const UTF16String& tooltip)
{
    m_MouseTooltip = std::make_unique<UTF16String>(tooltip);
}

void GUIState::SetKeyboardTooltip(const UTF16String& tooltip)
{
    m_KeyboardTooltip = std::make_unique<UTF16String>(tooltip);
}

void GUIState::SetNextControlName(const char* name)
{
    if (name == nullptr)
        m_NextControlName.reset();
    else
        m_NextControlName = std::make_unique<std::string>(name);
}

std::string GUIState::GetNameOfFocusedControl() const
{
    if (!m_NamedControls)
        return std::string();
    // The map is ordered by name, so the first match is the first in byte order.
    for (const auto& [name, control] : *m_NamedControls)
        if (control.id == m_KeyboardControl)
            return name;
    return std::string();
}

int FilteredEventType(const GUIState& state, const InputEvent& event)
{
    const int type = event.type;
    if (state.m_Enabled == 0)
        return (type == InputEvent::kRepaint || type == InputEvent::kLayout || type == InputEvent::kUsed)
                   ? type
                   : int(InputEvent::kIgnore);
    // A mouse outside the clip hides just the press, release and drag-and-drop types tested below;
    // other types pass.
    if (state.m_ClipStack.IsMouseInside() || type > 10)
        return type;
    if (type == InputEvent::kMouseDown || type == InputEvent::kMouseUp || type == InputEvent::kDragUpdated ||
        type == InputEvent::kDragPerform)
        return InputEvent::kIgnore;
    return type;
}

int EventTypeForControl(const GUIState& state, const InputEvent& event, int id)
{
    const int hot = state.m_Shared->hotControl;
    if (hot == 0)
        return FilteredEventType(state, event);
    const int type = event.type;
    // The comparisons here and below rely on the numeric order of the InputEvent types.
    if (type >= InputEvent::kRepaint)
        return type;
    if (state.m_Enabled == 0)
        return InputEvent::kIgnore;
    const bool inside = state.m_ClipStack.IsMouseInside();
    if (type >= InputEvent::kKeyDown)
        return (inside || id == hot || id == state.m_KeyboardControl) ? type : int(InputEvent::kIgnore);
    // The hot control goes on receiving mouse events outside the clip, so a drag that leaves it
    // can still end; other controls get kIgnore there.
    return (inside || id == hot) ? type : int(InputEvent::kIgnore);
}
} // namespace Tarne

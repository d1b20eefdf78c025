/*
 * Keeps a list of windows that callers redeclare on each event and runs their functions at the
 * right moment for that event. DoWindow records a declaration; BeginWindows routes mouse, scroll,
 * drag and key events to one target window; EndWindows runs the windows for layout and repaint,
 * and at layout drops those not redeclared. When a modal window counts, EndWindows leaves it
 * undrawn at repaint and keeps the references alive, so RepaintModalWindow has to follow. State
 * lives in GUIState::m_Windows, created by the first DoWindow, plus the file-wide hooks and drag
 * start values.
 */
#include "Runtime/IMGUI/GUIWindows.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/Logging.h"

#include <algorithm>

namespace Tarne
{
namespace
{
GUIWindowHooks s_Hooks;
// One pair serves all windows because hotControl lets a single control own the mouse. Written on
// mouse down in DragWindow and read by the drags that follow.
Vector2f s_DragStartOffset(0.0f, 0.0f);
Vector2f s_DragStartSize(0.0f, 0.0f);

// Half-open test: with x = 10 and width = 20, a point at 10 is inside and one at 30 is not, so two
// windows that share an edge never both claim a point.
bool Contains(const Rectf& r, const Vector2f& p)
{
    return r.x <= p.x && p.x < r.GetXMax() && r.y <= p.y && p.y < r.GetYMax();
}

void Release(GUIWindowObjects& objects)
{
    // The hook also receives structs whose references are all 0, as when DoWindow fills a new
    // window for the first time. Clearing afterwards keeps a later Release from handing over the
    // same references twice.
    if (s_Hooks.release != nullptr)
        s_Hooks.release(objects);
    objects = GUIWindowObjects();
}

// Null when no hook is installed or the hook finds no style; callers then draw no frame and,
// without a modal window, do not shield the event.
const GUIStyle* ResolveStyle(const GUIWindow& window)
{
    return s_Hooks.resolveStyle != nullptr ? s_Hooks.resolveStyle(window.m_Objects) : nullptr;
}

// Everything BeginWindows and EndWindows put back after running window functions.
struct SavedGUIValues
{
    explicit SavedGUIValues(const GUIState& state)
        : color(state.m_Color), backgroundColor(state.m_BackgroundColor), contentColor(state.m_ContentColor),
          enabled(state.m_Enabled), matrix(state.m_ClipStack.GetMatrix())
    {
    }
    void Restore(GUIState& state) const
    {
        state.m_ClipStack.SetMatrix(state.GetCurrentEvent(), matrix);
        state.m_Color = color;
        state.m_BackgroundColor = backgroundColor;
        state.m_ContentColor = contentColor;
        state.m_Enabled = enabled;
    }
    ColorRGBAf color, backgroundColor, contentColor;
    int32_t enabled;
    Matrix4x4f matrix;
};

// Leaves the GUI matrix of the window hit last loaded; callers restore it.
GUIWindow* WindowUnderMouse(GUIState& state, GUIWindowList& list)
{
    InputEvent& event = state.GetCurrentEvent();
    if (list.m_ModalWindow && Contains(list.m_ModalWindow->m_Rect, event.mousePosition))
        return list.m_ModalWindow.get();
    for (const std::unique_ptr<GUIWindow>& window : list.m_Windows)
    {
        // Each window is tested with the matrix it was declared under, because m_Rect is expressed
        // in that space.
        state.m_ClipStack.SetMatrix(event, window->m_Matrix);
        if (Contains(window->m_Rect, event.mousePosition))
            return window.get();
    }
    return nullptr;
}

// Loads the colors, enabled flag and matrix captured by DoWindow, draws the frame at repaint, then
// runs the function inside the window's clip and ID list. Those loaded values are still in place
// on return; BeginWindows and EndWindows put the old ones back through SavedGUIValues.
void CallWindowFunction(GUIWindow& window, GUIState& state)
{
    GUIWindowList& list = *state.m_Windows;
    InputEvent& event = state.GetCurrentEvent();
    state.m_Color = window.m_Color;
    state.m_BackgroundColor = window.m_BackgroundColor;
    state.m_ContentColor = window.m_ContentColor;
    state.m_Enabled = window.m_Enabled ? 1 : 0;
    state.m_ClipStack.SetMatrix(event, window.m_Matrix);
    // DragWindow finds its window through m_CurrentWindow. The previous value is restored rather
    // than nulled, so a nested call hands back the outer window.
    GUIWindow* previousWindow = list.m_CurrentWindow;
    list.m_CurrentWindow = &window;
    // Tested after SetMatrix and before Push, while the mouse is still in the space of m_Rect and
    // not in the window's own clip.
    const bool mouseInRect = Contains(window.m_Rect, event.mousePosition);
    if (event.type == InputEvent::kRepaint && mouseInRect)
        state.m_MouseUsed = 1;
    const int32_t savedShowKeyboard = state.m_ShowKeyboardControl;
    const bool focused = list.m_FocusedWindow == window.m_ID;
    // The frame shows keyboard focus only if it was being shown before and this window has focus.
    // Inside the function, focus alone decides, and the saved value returns at the end.
    state.m_ShowKeyboardControl = savedShowKeyboard != 0 && focused ? 1 : 0;
    if (event.type == InputEvent::kRepaint)
        if (const GUIStyle* style = ResolveStyle(window))
            style->DrawWithFlags(state, window.m_Rect, window.m_Title, mouseInRect, false, focused, false);
    state.m_ClipStack.Push(event, window.m_Rect, Vector2f(0, 0), Vector2f(0, 0), false);
    // The window numbers its controls in its own list. The outer list is remembered and put back
    // after EndOnGUI, otherwise controls declared afterwards would take their IDs from the wrong
    // list.
    ControlIDList* previousList = state.m_CurrentIDList;
    state.BeginOnGUI(&window.m_IDList);
    state.m_ShowKeyboardControl = focused ? 1 : 0;
    if (s_Hooks.callWindow != nullptr)
        s_Hooks.callWindow(window, state);
    state.EndOnGUI();
    state.m_CurrentIDList = previousList;
    state.m_ClipStack.Pop(event);
    list.m_CurrentWindow = previousWindow;
    state.m_ShowKeyboardControl = savedShowKeyboard;
}

// Shields controls behind a window from clicks and scrolls that the window's function left alone.
void ShieldEvent(GUIState& state, GUIWindow& target, bool modalFirst)
{
    InputEvent& event = state.GetCurrentEvent();
    if (event.type != InputEvent::kMouseDown && event.type != InputEvent::kScrollWheel)
        return;
    if (modalFirst)
        event.type = InputEvent::kUsed;
    else if (const GUIStyle* style = ResolveStyle(target);
             style != nullptr && PPtr<Texture2D>::FromInstanceID(style->m_States[GUIStyle::kNormal].background).Deref())
        event.type = InputEvent::kIgnore;
}
} // namespace

void SetGUIWindowHooks(const GUIWindowHooks& hooks)
{
    // The whole set is replaced, so a hook left null in the argument removes the one installed
    // before.
    s_Hooks = hooks;
}

const GUIWindowHooks& GetGUIWindowHooks()
{
    return s_Hooks;
}

GUIWindowList::~GUIWindowList()
{
    ReleaseWindowObjects(*this);
}

// Searches normal windows first, then the modal one. The pointer stays valid while the list is
// sorted or grows, since the vector holds owning pointers, but not after EndWindows drops the
// window.
GUIWindow* GUIWindowList::Find(int id)
{
    for (const std::unique_ptr<GUIWindow>& window : m_Windows)
        if (window->m_ID == id)
            return window.get();
    if (m_ModalWindow && m_ModalWindow->m_ID == id)
        return m_ModalWindow.get();
    return nullptr;
}

// Orders by depth and renumbers from 0. With depths 0, 1, -1 the third window moves to the front
// and the list becomes 0, 1, 2 again. The stable sort keeps windows of equal depth in their
// existing order, such as several new ones at -1.
void GUIWindowList::Sort()
{
    std::stable_sort(m_Windows.begin(), m_Windows.end(),
                     [](const auto& a, const auto& b) { return a->m_Depth < b->m_Depth; });
    for (size_t i = 0; i < m_Windows.size(); ++i)
        m_Windows[i]->m_Depth = int32_t(i);
    m_NeedsSorting = false;
}

// Finds or creates the window for this ID and stores the declaration; its function is not run
// here. The returned rect is the one in effect, which differs from the argument after a drag or
// MoveWindow, so the caller must keep it and pass it in next time.
Rectf DoWindow(GUIState& state, int id, const Rectf& rect, const GUIWindowObjects& objects, const GUIContent& title,
               bool forceRect, bool modal)
{
    if (!state.m_Windows)
        state.m_Windows = std::make_unique<GUIWindowList>();
    GUIWindowList& list = *state.m_Windows;
    GUIWindow* window = list.Find(id);
    if (window == nullptr)
    {
        if (modal && list.m_ModalWindow)
        {
            ErrorAtLine("You cannot show two modal windows at once", __LINE__);
            // The declaration's references have no window to own them, so they are released here
            // through a copy, as the argument is const.
            GUIWindowObjects refused = objects;
            Release(refused);
            return rect;
        }
        auto created = std::make_unique<GUIWindow>();
        created->m_ID = id;
        // Sorted windows start at depth 0, so -1 puts a new window in front of them at the next
        // Sort.
        created->m_Depth = -1;
        window = created.get();
        if (modal)
            list.m_ModalWindow = std::move(created);
        else
        {
            list.m_Windows.push_back(std::move(created));
            list.m_NeedsSorting = true;
        }
    }
    else if (modal && window != list.m_ModalWindow.get())
    {
        if (!list.m_ModalWindow)
        {
            auto it = std::find_if(list.m_Windows.begin(), list.m_Windows.end(),
                                   [&](const auto& w) { return w.get() == window; });
            // Moving the owning pointer leaves the GUIWindow at its address, so `window` stays
            // valid after the erase of the emptied slot.
            list.m_ModalWindow = std::move(*it);
            list.m_Windows.erase(it);
            list.m_NeedsSorting = true;
        }
        else
            ErrorAtLine("Attempting to show modal windows at once; the newer windows will not be modal", __LINE__);
    }

    // A moved window ignores the declared rect once. If a drag put it at (120, 70) and the caller
    // still passes (100, 50), the window stays at (120, 70) and that is returned; the next
    // declaration is taken as given.
    if (window->m_Moved)
        window->m_Moved = false;
    else
        window->m_Rect = rect;
    window->m_Title = title;
    // References from the previous declaration must go before they are overwritten, or nothing
    // would release them.
    Release(window->m_Objects);
    window->m_Objects = objects;
    window->m_Used = true;
    // The function runs later, from BeginWindows, EndWindows or RepaintModalWindow, so the GUI
    // state at the point of declaration is captured here for CallWindowFunction to load.
    window->m_Enabled = state.m_Enabled != 0;
    window->m_Color = state.m_Color;
    window->m_BackgroundColor = state.m_BackgroundColor;
    window->m_ContentColor = state.m_ContentColor;
    window->m_Matrix = state.m_ClipStack.GetMatrix();
    window->m_ForceRect = forceRect;
    return window->m_Rect;
}

// Picks at most one target for an input event and runs its function with the references kept from
// an earlier declaration. At layout it runs nothing and only clears the m_Used marks.
void BeginWindows(GUIState& state, bool setupClip, bool ignoreModal)
{
    if (!state.m_Windows)
        return;
    GUIWindowList& list = *state.m_Windows;
    InputEvent& event = state.GetCurrentEvent();
    const SavedGUIValues saved(state);
    if (setupClip)
        state.m_ClipStack.BeginOnGUI(event);
    if (list.m_NeedsSorting)
        list.Sort();

    GUIWindow* modal = !ignoreModal ? list.m_ModalWindow.get() : nullptr;
    GUIWindow* target = nullptr;
    switch (event.type)
    {
    case InputEvent::kMouseDown:
        // Cleared first, so a click that hits no window takes focus away from all of them.
        list.m_FocusedWindow = -1;
        target = modal != nullptr ? modal : WindowUnderMouse(state, list);
        if (target != nullptr)
        {
            // Depth -1 followed by Sort brings the clicked window to the front at once, before its
            // function runs.
            target->m_Depth = -1;
            list.m_FocusedWindow = target->m_ID;
            list.Sort();
        }
        break;
    case InputEvent::kMouseUp:
    case InputEvent::kMouseMove:
    case InputEvent::kMouseDrag:
        // While a control is hot, the focused window gets the events even when the pointer has
        // left it, so a fast drag is not lost to a window the mouse passes over.
        if (modal != nullptr)
            target = modal;
        else if (state.m_Shared->hotControl != 0)
            target = GetFocusedWindow(state);
        else
            target = WindowUnderMouse(state, list);
        break;
    case InputEvent::kScrollWheel:
    case InputEvent::kDragUpdated:
    case InputEvent::kDragPerform:
    case 15: // drag exited
        target = modal != nullptr ? modal : WindowUnderMouse(state, list);
        break;
    case InputEvent::kRepaint:
    {
        const bool underMouse = WindowUnderMouse(state, list) != nullptr;
        state.m_Shared->mouseOverNoWindow = (ignoreModal || !list.m_ModalWindow) ? !underMouse : 0;
        return;
    }
    case InputEvent::kLayout:
        // DoWindow sets the mark again on redeclaration, and EndWindows removes windows still
        // unmarked. With ignoreModal set, the modal window is neither unmarked here nor removed
        // there.
        for (const std::unique_ptr<GUIWindow>& window : list.m_Windows)
            window->m_Used = false;
        if (!ignoreModal && list.m_ModalWindow)
            list.m_ModalWindow->m_Used = false;
        break;
    default:
        // Other events, such as keys, have no position to test, so they go to the modal or the
        // focused window.
        target = modal != nullptr ? modal : GetFocusedWindow(state);
        break;
    }

    // A function reference of 0 means the declaration was already released or never supplied one,
    // so there is nothing to run.
    if (target != nullptr && target->m_Objects.function != 0)
    {
        CallWindowFunction(*target, state);
        ShieldEvent(state, *target, modal != nullptr);
    }
    saved.Restore(state);
    if (setupClip)
        state.m_ClipStack.EndOnGUI(event);
}

void EndWindows(GUIState& state, bool ignoreModal)
{
    if (!state.m_Windows)
        return;
    GUIWindowList& list = *state.m_Windows;
    InputEvent& event = state.GetCurrentEvent();
    const SavedGUIValues saved(state);
    const bool modalCounts = !ignoreModal && list.m_ModalWindow;

    if (event.type == InputEvent::kRepaint)
    {
        GUIWindow* hovered = list.m_ModalWindow ? list.m_ModalWindow.get() : WindowUnderMouse(state, list);
        // Walks from the last index down to 0, back to front, so nearer windows paint over farther
        // ones.
        for (size_t i = list.m_Windows.size(); i-- > 0;)
        {
            GUIWindow& window = *list.m_Windows[i];
            state.m_Shared->mouseOverNoWindow = (&window == hovered && !list.m_ModalWindow) ? 1 : 0;
            CallWindowFunction(window, state);
        }
        state.m_Shared->mouseOverNoWindow = (ignoreModal || !list.m_ModalWindow) ? 1 : 0;
    }
    else if (event.type == InputEvent::kLayout)
    {
        bool focusedRemains = false;
        // Going backwards means an erase shifts only entries already visited, so none is skipped.
        for (size_t i = list.m_Windows.size(); i-- > 0;)
        {
            if (!list.m_Windows[i]->m_Used)
            {
                Release(list.m_Windows[i]->m_Objects);
                list.m_Windows.erase(list.m_Windows.begin() + std::ptrdiff_t(i));
                list.m_NeedsSorting = true;
            }
            else if (list.m_Windows[i]->m_ID == list.m_FocusedWindow)
                focusedRemains = true;
        }
        if (!ignoreModal && list.m_ModalWindow)
        {
            if (!list.m_ModalWindow->m_Used)
            {
                Release(list.m_ModalWindow->m_Objects);
                list.m_ModalWindow.reset();
            }
            else if (list.m_ModalWindow->m_ID == list.m_FocusedWindow)
                focusedRemains = true;
        }
        else if (list.m_ModalWindow && list.m_ModalWindow->m_ID == list.m_FocusedWindow)
            focusedRemains = true;
        // The focused window was dropped or never existed, so focus falls back to none. This also
        // clears an unknown ID accepted by FocusWindow.
        if (!focusedRemains)
            list.m_FocusedWindow = -1;
        if (list.m_NeedsSorting)
            list.Sort();
        if (!ignoreModal && list.m_ModalWindow)
            CallWindowFunction(*list.m_ModalWindow, state);
        // Indexed on purpose: a window function may declare further windows, which can reallocate
        // the vector and would invalidate an iterator. Windows added this way are laid out in the
        // same pass.
        for (size_t i = 0; i < list.m_Windows.size(); ++i)
            CallWindowFunction(*list.m_Windows[i], state);
    }
    saved.Restore(state);
    // Layout keeps the references so that BeginWindows can run a function on the next event. With
    // a modal window counted they are kept too, and RepaintModalWindow releases them.
    if (event.type != InputEvent::kLayout && !modalCounts)
        ReleaseWindowObjects(list);
}

void RepaintModalWindow(GUIState& state)
{
    if (!state.m_Windows)
        return;
    GUIWindowList& list = *state.m_Windows;
    const InputEvent& event = state.GetCurrentEvent();
    if (event.type == InputEvent::kRepaint)
    {
        state.m_Shared->mouseOverNoWindow = 1;
        if (list.m_ModalWindow)
            CallWindowFunction(*list.m_ModalWindow, state);
    }
    // Same rule as in EndWindows: references survive layout and are released after any other
    // event, whether or not a modal window exists.
    if (event.type != InputEvent::kLayout)
        ReleaseWindowObjects(list);
}

void ReleaseWindowObjects(GUIWindowList& list)
{
    for (const std::unique_ptr<GUIWindow>& window : list.m_Windows)
        Release(window->m_Objects);
    if (list.m_ModalWindow)
        Release(list.m_ModalWindow->m_Objects);
}

// An ID of -1 stands for no focus. Null is also returned when the focused ID no longer belongs to
// a window.
GUIWindow* GetFocusedWindow(GUIState& state)
{
    if (!state.m_Windows || state.m_Windows->m_FocusedWindow == -1)
        return nullptr;
    return state.m_Windows->Find(state.m_Windows->m_FocusedWindow);
}

void DragWindow(GUIState& state, const Rectf& dragRect)
{
    GUIWindow* window = state.m_Windows ? state.m_Windows->m_CurrentWindow : nullptr;
    if (window == nullptr)
    {
        ErrorAtLine("Dragwindow can only be called within a window callback", __LINE__);
        return;
    }
    // Requested for each event type before any branching, so the numbering of later controls does
    // not shift between layout and input.
    const int id = state.GetControlID(0, kGUIPassiveNoName);
    InputEvent& event = state.GetCurrentEvent();
    int& hot = state.m_Shared->hotControl;
    // Absolute position is used because the window moves during the drag, which would shift
    // coordinates measured inside it.
    const Vector2f absolute = state.m_ClipStack.GetAbsoluteMousePosition();
    switch (EventTypeForControl(state, event, id))
    {
    case InputEvent::kMouseDown:
        if (Contains(dragRect, event.mousePosition))
        {
            hot = id;
            const Vector3f origin =
                window->m_Matrix.MultiplyPoint3(Vector3f(window->m_Rect.x, window->m_Rect.y, 0.0f));
            // Example with an identity matrix: window at (100, 50), mouse at (130, 70), offset
            // (30, 20). Dragging to (150, 90) gives an origin of (120, 70).
            s_DragStartOffset = absolute - Vector2f(origin.x, origin.y);
            s_DragStartSize = Vector2f(window->m_Rect.width, window->m_Rect.height);
            event.Use();
        }
        break;
    case InputEvent::kMouseDrag:
        if (id == hot)
        {
            // The offset was taken after applying the window matrix, so the new origin is mapped
            // back through the inverse. A matrix that cannot be inverted falls back to identity.
            Matrix4x4f inverse;
            if (!Matrix4x4f::InvertAffine(window->m_Matrix, inverse))
                inverse.SetIdentity();
            const Vector2f p = absolute - s_DragStartOffset;
            const Vector3f origin = inverse.MultiplyPoint3(Vector3f(p.x, p.y, 0.0f));
            window->m_Rect = Rectf(origin.x, origin.y, s_DragStartSize.x, s_DragStartSize.y);
            // Without this mark the next DoWindow would overwrite the dragged position with the
            // caller's rect.
            window->m_Moved = true;
            event.Use();
        }
        break;
    case InputEvent::kMouseUp:
        if (id == hot)
        {
            hot = 0;
            event.Use();
        }
        break;
    default:
        break;
    }
}

void BringWindowToFront(GUIState& state, int id)
{
    if (!state.m_Windows)
        return;
    GUIWindowList& list = *state.m_Windows;
    GUIWindow* window = list.Find(id);
    if (window == nullptr || window == list.m_ModalWindow.get())
        return;
    // Going one below the smallest depth also works before the list is sorted again: with depths
    // 0, 1, 2 the first call assigns -1 and a second one for another window -2. The modal window
    // is outside the list and has no order to change.
    int smallest = 0;
    for (const auto& w : list.m_Windows)
        smallest = std::min(smallest, w->m_Depth);
    window->m_Depth = smallest - 1;
    list.m_NeedsSorting = true;
}

void BringWindowToBack(GUIState& state, int id)
{
    if (!state.m_Windows)
        return;
    GUIWindowList& list = *state.m_Windows;
    GUIWindow* window = list.Find(id);
    if (window == nullptr || window == list.m_ModalWindow.get())
        return;
    // Mirror of BringWindowToFront: depths 0, 1, 2 give 3, and Sort renumbers later.
    int largest = 0;
    for (const auto& w : list.m_Windows)
        largest = std::max(largest, w->m_Depth);
    window->m_Depth = largest + 1;
    list.m_NeedsSorting = true;
}

void FocusWindow(GUIState& state, int id)
{
    if (!state.m_Windows)
        return;
    GUIWindowList& list = *state.m_Windows;
    // While a modal window exists, focus can only be given to it; any other ID, including -1, is
    // ignored.
    if (!list.m_ModalWindow || list.m_ModalWindow->m_ID == id)
        list.m_FocusedWindow = id;
}

void MoveWindow(GUIState& state, int id, const Rectf& rect)
{
    GUIWindow* window = state.m_Windows ? state.m_Windows->Find(id) : nullptr;
    // An equal rect leaves m_Moved unset, so the next declaration's rect still applies.
    if (window != nullptr && !(window->m_Rect == rect))
    {
        window->m_Rect = rect;
        window->m_Moved = true;
    }
}

Rectf GetWindowRect(GUIState& state, int id)
{
    const GUIWindow* window = state.m_Windows ? state.m_Windows->Find(id) : nullptr;
    return window != nullptr ? window->m_Rect : Rectf(0, 0, 0, 0);
}

bool HasModalWindow(const GUIState& state)
{
    return state.m_Windows && state.m_Windows->m_ModalWindow;
}

void FocusControl(GUIState& state, const char* name)
{
    if (state.m_NamedControls && name != nullptr)
    {
        const auto it = state.m_NamedControls->find(name);
        if (it != state.m_NamedControls->end())
        {
            state.m_KeyboardControl = it->second.id;
            FocusWindow(state, it->second.windowID);
            return;
        }
    }
    // Reached for a null or unknown name, or when no names are registered.
    state.m_KeyboardControl = 0;
    FocusWindow(state, -1);
}
} // namespace Tarne

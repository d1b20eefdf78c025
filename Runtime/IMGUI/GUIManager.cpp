/*
 * Queues input events and runs each through the behaviours' GUI code. ProcessInputQueue dispatches
 * the queued events and Repaint a copy of the last one, both through DoGUIEvent. That loads the
 * kept focus into the shared GUIState, runs a layout pass to learn every receiver's depth, then
 * walks the sorted receivers forwards for input or backwards for repaint, and takes the focus
 * back. InitializeGUI has to come first, since without a GUIState an event is discarded.
 */
#include "Runtime/IMGUI/GUIManager.h"

#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/Misc/ScreenManager.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/MemoryPool.h"
#include "Runtime/Utilities/PlatformServices.h"

#include <algorithm>
#include <new>

namespace Tarne
{
namespace
{
GUIManager* s_Manager = nullptr;
GUIState* s_State = nullptr;
GUIAuthorizationDialogHook s_AuthorizationDialog = nullptr;

constexpr int kTabCharacter = 9;
constexpr int kBackTabCharacter = 25;

template <class T>
MemoryPool& NodePool()
{
    static MemoryPool* pool = [] {
        auto* created = new MemoryPool(false, "mempoolalloc", int(sizeof(T)), 32768, kMemPoolAlloc);
        MemoryPool::RegisterStatic(created);
        return created;
    }();
    return *pool;
}

// A behaviour nulled during the dispatch counts as one that did not use the event.
bool CallGUI(GUIBehaviour* behaviour, int layoutMode)
{
    return behaviour != nullptr && behaviour->DoGUI(layoutMode, 0);
}
} // namespace

template <class T>
T* GUIReceiverAllocator<T>::allocate(size_t count)
{
    // The count picks the source, so deallocate must be given the same count. std::list rebinds
    // the allocator to its own node type, so T is then the list node, larger than a GUIReceiver.
    void* block = count == 1 ? NodePool<T>().Allocate() : ::operator new(count * sizeof(T), std::align_val_t(16));
    if (block == nullptr)
        throw std::bad_alloc();
    return static_cast<T*>(block);
}

template <class T>
void GUIReceiverAllocator<T>::deallocate(T* block, size_t count)
{
    if (count == 1)
        NodePool<T>().Deallocate(block);
    else
        ::operator delete(block, std::align_val_t(16));
}

GUIBehaviour::~GUIBehaviour()
{
    if (s_Manager != nullptr && m_GUINode.IsInList())
        s_Manager->RemoveGUIBehaviour(*this);
}

void BeginBehaviourGUI(GUIState& state, ControlIDList& list)
{
    // The clip bracket opens first and closes last, so the state's begin and end both run inside
    // it.
    state.m_ClipStack.BeginOnGUI(state.GetCurrentEvent());
    state.BeginOnGUI(&list);
}

void EndBehaviourGUI(GUIState& state)
{
    state.EndOnGUI();
    state.m_ClipStack.EndOnGUI(state.GetCurrentEvent());
}

KeyboardFocusState::KeyboardFocusState() = default;
KeyboardFocusState::~KeyboardFocusState() = default;

// Moves the windows and named controls out, leaving both pointers here null until SaveFrom. A path
// that skipped SaveFrom would leave them behind in the state, and the next LoadInto would
// overwrite them.
void KeyboardFocusState::LoadInto(GUIState& state)
{
    state.m_KeyboardControl = keyboardControl;
    state.m_ShowKeyboardControl = showKeyboardControl;
    state.m_Windows = std::move(windows);
    state.m_NamedControls = std::move(namedControls);
}

void KeyboardFocusState::SaveFrom(GUIState& state)
{
    keyboardControl = state.m_KeyboardControl;
    showKeyboardControl = state.m_ShowKeyboardControl;
    windows = std::move(state.m_Windows);
    namedControls = std::move(state.m_NamedControls);
}

GUIManager::GUIManager() = default;

GUIManager::~GUIManager()
{
    m_Sorted.clear();
    m_Queue.clear();
    m_Behaviours.clear();
}

void GUIManager::AddGUIBehaviour(GUIBehaviour& behaviour)
{
    m_Behaviours.push_back(behaviour.GetGUINode());
}

void GUIManager::RemoveGUIBehaviour(GUIBehaviour& behaviour)
{
    behaviour.GetGUINode().RemoveFromList();
    // A behaviour removed by another's GUI code is skipped for the rest of the dispatch.
    std::replace(m_Walk.begin(), m_Walk.end(), &behaviour, static_cast<GUIBehaviour*>(nullptr));
    // Entries are nulled and not erased because DoGUIEvent may be partway through these
    // containers. The entry keeps its place in m_Sorted, so the windows still get their turn
    // there.
    for (GUIReceiver& receiver : m_Receivers)
        if (receiver.behaviour == &behaviour)
            receiver.behaviour = nullptr;
    for (GUIReceiver& receiver : m_Sorted)
        if (receiver.behaviour == &behaviour)
            receiver.behaviour = nullptr;
}

void GUIManager::QueueEvent(const InputEvent& event)
{
    // Moves are not queued; they only replace the last event, from which the next Repaint takes
    // its mouse position.
    if (event.type == InputEvent::kMouseMove)
    {
        m_LastEvent = event;
        return;
    }
    if (event.type == InputEvent::kIgnore)
        return;
    if (event.type == InputEvent::kMouseDown || event.type == InputEvent::kMouseUp ||
        event.type == InputEvent::kKeyDown)
        m_CursorFlashReferenceTime = float(GetTimeSinceStartup());
    // Set before the size check, so even a dropped event supplies the next repaint's data.
    m_LastEvent = event;
    if (m_Queue.size() >= kMaxQueuedEvents)
    {
        // One warning covers a whole run of drops; ProcessInputQueue rearms it once the queue is
        // empty.
        if (!m_DropWarned)
        {
            WarningAtLine("Too many GUI events are waiting: further events are dropped.", __LINE__);
            m_DropWarned = true;
        }
        return;
    }
    m_Queue.push_back(event);
}

void GUIManager::ProcessInputQueue()
{
    // Events queued while dispatching join this step only up to a bound, so GUI code that queues
    // one per event cannot keep the step from ending.
    size_t remaining = m_Queue.size() + kMaxEventsQueuedDuringStep;
    // With 3 events waiting at the start, at most 1027 are dispatched in this step.
    while (!m_Queue.empty() && remaining > 0)
    {
        InputEvent event = m_Queue.front();
        m_Queue.pop_front();
        --remaining;
        DoGUIEvent(event, true);
    }
    if (m_Queue.empty())
        m_DropWarned = false;
}

void GUIManager::Repaint()
{
    // The frame has cleared the input manager's text-field flag; text controls set it again.
    InputEvent repaint = m_LastEvent;
    // Only the copy changes type; m_LastEvent keeps its own.
    repaint.type = InputEvent::kRepaint;
    DoGUIEvent(repaint, false);
}

// Fills m_Receivers with the behaviours that need a layout pass. Those without layout run right
// here, in list order and before any depth is known, until one uses the event. A dialog shuts out
// all the others.
void GUIManager::CollectReceivers(GUIBehaviour* dialog, bool& used)
{
    m_Receivers.clear();
    if (dialog != nullptr)
    {
        m_Receivers.push_back({0, dialog});
        return;
    }
    // Walking a snapshot lets GUI code add or remove behaviours meanwhile: removed ones become
    // null, added ones wait for the next event.
    m_Walk.clear();
    for (ListNode<GUIBehaviour>* node = m_Behaviours.front(); node != nullptr && node != m_Behaviours.end();
         node = node->GetNext())
        m_Walk.push_back(node->GetOwner());
    m_Receivers.reserve(m_Walk.size());
    for (size_t i = 0; i < m_Walk.size(); ++i)
    {
        GUIBehaviour* behaviour = m_Walk[i];
        if (behaviour == nullptr)
            continue;
        if (behaviour->GetUseGUILayout())
            m_Receivers.push_back({0, behaviour});
        else if (!used)
            used = behaviour->DoGUI(0, 0);
    }
    m_Walk.clear();
}

void GUIManager::DoGUIEvent(InputEvent& event, bool frontToBack)
{
    GUIState* statePtr = GetGUIStatePtr();
    if (statePtr == nullptr)
        return;
    GUIState& state = *statePtr;
    state.SetEvent(event);
    InputEvent& current = state.GetCurrentEvent();
    m_Focus.LoadInto(state);

    GUIBehaviour* dialog = s_AuthorizationDialog != nullptr ? s_AuthorizationDialog() : nullptr;
    if (m_Behaviours.empty() && dialog == nullptr)
    {
        // LoadInto has already emptied m_Focus, so even this early exit has to save it back.
        m_MouseUsedLastEvent = false;
        m_Focus.SaveFrom(state);
        return;
    }
    // A locked cursor is moved far off, out of reach of controls at ordinary coordinates.
    if (const ScreenManager* screen = GetScreenManagerPtr(); screen != nullptr && screen->GetLockCursor())
        current.mousePosition = Vector2f(-10000.0f, -10000.0f);

    // Remembered because the layout pass overwrites the type and GUI code can turn it into kUsed.
    const int type = current.type;
    int tabDirection = 0;
    // Either character starts cycling; the direction comes from the lowest modifier bit, not from
    // which of the two arrived.
    if (type == InputEvent::kKeyDown && (current.character == kTabCharacter || current.character == kBackTabCharacter))
        tabDirection = (current.modifiers & 1) != 0 ? -1 : 1;

    bool used = false;
    CollectReceivers(dialog, used);
    // Fixed here for the whole event; the repaint branch asks again at its end, after the windows
    // have run.
    const bool modal = HasModalWindow(state);
    const bool ignoreModal = !modal;
    m_Sorted.clear();

    if (!m_Receivers.empty())
    {
        current.type = InputEvent::kLayout;
        BeginWindows(state, true, ignoreModal);
        for (size_t i = 0; i < m_Receivers.size(); ++i)
        {
            GUIBehaviour* behaviour = m_Receivers[i].behaviour;
            if (behaviour == nullptr)
                continue;
            CallGUI(behaviour, 1);
            // The depth is read after the call, when the behaviour's GUI code has had its chance
            // to set it. The pointer is read again from m_Receivers because that call may have
            // removed the behaviour.
            m_Sorted.push_back({state.m_Depth, m_Receivers[i].behaviour});
        }
        state.m_ClipStack.BeginOnGUI(current);
        EndWindows(state, ignoreModal);
        state.m_ClipStack.EndOnGUI(current);
        // list::sort is stable, so equal depths keep their list order. Depths 1, 0, 0 become 0, 0,
        // 1: input visits the zeros first, repaint draws them last and so on top.
        m_Sorted.sort([](const GUIReceiver& a, const GUIReceiver& b) { return a.depth < b.depth; });
        current.type = type;
    }
    m_Receivers.clear();

    if (frontToBack)
    {
        state.m_MouseUsed = m_MouseUsedLastEvent ? 1 : 0;
        bool windowsDone = false;
        // The layout pass put the remembered type back, so an event used by a behaviour without
        // layout is known only by the used result.
        for (auto it = m_Sorted.begin(); it != m_Sorted.end() && !used && current.type != InputEvent::kUsed; ++it)
        {
            const bool last = std::next(it) == m_Sorted.end();
            // The windows take their turn around a single behaviour: the first at depth 1 or more,
            // else the last, or the very first when a modal window exists. With depths -1, 0, 2, 5
            // that is the third, reached only if neither of the first two used the event.
            if (!windowsDone && (modal || last || it->depth >= 1))
            {
                windowsDone = true;
                BeginWindows(state, true, ignoreModal);
                used = CallGUI(it->behaviour, 1);
                EndWindows(state, ignoreModal);
            }
            else
                used = CallGUI(it->behaviour, 1);
        }
        // A press that nothing used takes the keyboard focus away.
        if (type == InputEvent::kMouseDown && !used && current.type != InputEvent::kUsed)
            state.m_KeyboardControl = 0;
        // The flag is only ever raised here: after a used press, an unused release still leaves it
        // set. The next repaint clears it.
        if (type == InputEvent::kMouseDown || type == InputEvent::kMouseUp)
            state.m_MouseUsed |= (used || current.type == InputEvent::kUsed) ? 1 : 0;
    }
    else
    {
        state.m_MouseUsed = 0;
        m_MouseUsedLastEvent = false;
        BeginWindows(state, true, ignoreModal);
        bool windowsDrawn = false;
        for (auto it = m_Sorted.rbegin(); it != m_Sorted.rend(); ++it)
        {
            CallGUI(it->behaviour, 1);
            const auto next = std::next(it);
            // Mirrors the input order: the windows are drawn once, just before the walk reaches
            // depth 0 or less, or after the final behaviour. Depths 0, 0, 1 draw 1, the windows,
            // then both zeros. With only zeros, the first one drawn still lies beneath the
            // windows.
            if (!windowsDrawn && (next == m_Sorted.rend() || next->depth <= 0))
            {
                windowsDrawn = true;
                state.m_ClipStack.BeginOnGUI(current);
                EndWindows(state, ignoreModal);
                state.m_ClipStack.EndOnGUI(current);
            }
        }
        // Drawn last so that a modal window covers even behaviours at depth 0 or less.
        if (HasModalWindow(state))
        {
            state.m_ClipStack.BeginOnGUI(current);
            RepaintModalWindow(state);
            state.m_ClipStack.EndOnGUI(current);
        }
    }

    // Tab moves the focus only if no GUI code used the key. A focused window confines the cycle to
    // its own controls; otherwise the lists follow depth order. Behaviours without layout are not
    // in m_Sorted, so their controls are left out.
    if (tabDirection != 0 && !used && current.type != InputEvent::kUsed && !m_Sorted.empty())
    {
        std::vector<ControlIDList*> lists;
        if (GUIWindow* focused = GetFocusedWindow(state))
            lists.push_back(&focused->m_IDList);
        else
            for (const GUIReceiver& receiver : m_Sorted)
                if (receiver.behaviour != nullptr)
                    lists.push_back(&receiver.behaviour->GetControlIDList());
        state.m_KeyboardControl = GUIState::CycleKeyboardFocus(lists, tabDirection > 0);
    }

    m_Focus.SaveFrom(state);
    // Has to follow SaveFrom, which brings the window list back into m_Focus.
    if (m_Focus.windows)
        ReleaseWindowObjects(*m_Focus.windows);
    m_MouseUsedLastEvent = state.m_MouseUsed != 0;
}

void InitializeGUI()
{
    if (s_Manager != nullptr)
        return;
    s_Manager = new GUIManager();
    s_State = new GUIState();
    SetGUIState(s_State);
}

void CleanupGUI()
{
    // Unpublished before deletion, so GetGUIStatePtr cannot hand out a dangling state.
    SetGUIState(nullptr);
    delete s_State;
    s_State = nullptr;
    delete s_Manager;
    s_Manager = nullptr;
}

GUIManager* GetGUIManager()
{
    return s_Manager;
}

void SetGUIAuthorizationDialogHook(GUIAuthorizationDialogHook hook)
{
    s_AuthorizationDialog = hook;
}
} // namespace Tarne

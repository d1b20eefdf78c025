#pragma once
// The immediate-mode GUI's event cycle: the behaviours that take part, the queue of input events
// from the platform layer, and for each event the layout, input and repaint passes in depth
// order with the windows between them, the keyboard focus carried from one event to the next and
// Tab cycling. Main thread only.

#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Input/InputEvent.h"
#include "Runtime/Utilities/IntrusiveList.h"

#include <deque>
#include <list>
#include <memory>
#include <vector>

namespace Tarne
{
class GUIWindowList;

// What the manager needs of a behaviour that has a GUI: script behaviours implement it, tests
// natively. It leaves the manager's list when destroyed.
class GUIBehaviour
{
public:
    GUIBehaviour() : m_GUINode(this) {}
    virtual ~GUIBehaviour();
    GUIBehaviour(const GUIBehaviour&) = delete;
    GUIBehaviour& operator=(const GUIBehaviour&) = delete;

    // Runs the behaviour's GUI for the state's current event inside the clip and state brackets;
    // true when the event is used afterwards. Layout mode 1 is automatic layout.
    virtual bool DoGUI(int layoutMode, int skinMode) = 0;
    // Created on first request, owned by the behaviour.
    virtual ControlIDList& GetControlIDList() = 0;
    virtual bool GetUseGUILayout() const = 0;

    ListNode<GUIBehaviour>& GetGUINode() { return m_GUINode; }

private:
    ListNode<GUIBehaviour> m_GUINode;
};

// The clip and state brackets a behaviour's GUI entry puts around its own GUI code.
void BeginBehaviourGUI(GUIState& state, ControlIDList& list);
void EndBehaviourGUI(GUIState& state);

struct GUIReceiver
{
    int depth;
    GUIBehaviour* behaviour; // null once removed during the dispatch
};

// The focus that outlives one event.
struct KeyboardFocusState
{
    int32_t keyboardControl = 0;
    int32_t showKeyboardControl = 1;
    std::unique_ptr<GUIWindowList> windows;
    std::unique_ptr<std::map<std::string, NamedControl>> namedControls;

    KeyboardFocusState();
    ~KeyboardFocusState();
    void LoadInto(GUIState& state);
    void SaveFrom(GUIState& state);
};

// The sorted receiver list's nodes come from one shared pool.
template <class T>
class GUIReceiverAllocator
{
public:
    using value_type = T;
    GUIReceiverAllocator() = default;
    template <class U>
    GUIReceiverAllocator(const GUIReceiverAllocator<U>&)
    {
    }
    T* allocate(size_t count);
    void deallocate(T* block, size_t count);
    template <class U>
    bool operator==(const GUIReceiverAllocator<U>&) const
    {
        return true;
    }
};

class GUIManager
{
public:
    // Events waiting at once; more are dropped.
    static constexpr size_t kMaxQueuedEvents = 1024;
    // Events a step dispatches beyond those queued when it began; later ones wait for the next.
    static constexpr size_t kMaxEventsQueuedDuringStep = 1024;

    GUIManager();
    ~GUIManager();

    void AddGUIBehaviour(GUIBehaviour& behaviour);
    void RemoveGUIBehaviour(GUIBehaviour& behaviour);

    void QueueEvent(const InputEvent& event);
    void ProcessInputQueue();
    void Repaint();
    void DoGUIEvent(InputEvent& event, bool frontToBack);

    bool GetMouseUsed() const { return m_MouseUsedLastEvent; }
    float GetCursorFlashReferenceTime() const { return m_CursorFlashReferenceTime; }
    void SetDidGUIWindowsEatLastEvent(bool value) { m_WindowsAteLastEvent = value; }
    bool GetDidGUIWindowsEatLastEvent() const { return m_WindowsAteLastEvent; }
    size_t GetQueuedEventCount() const { return m_Queue.size(); }
    const InputEvent& GetLastEvent() const { return m_LastEvent; }
    KeyboardFocusState& GetKeyboardFocusState() { return m_Focus; }

private:
    void CollectReceivers(GUIBehaviour* dialog, bool& used);

    List<GUIBehaviour> m_Behaviours;
    std::deque<InputEvent> m_Queue;
    bool m_MouseUsedLastEvent = false;
    bool m_WindowsAteLastEvent = false;
    std::list<GUIReceiver, GUIReceiverAllocator<GUIReceiver>> m_Sorted;
    float m_CursorFlashReferenceTime = 0.0f;
    InputEvent m_LastEvent;
    KeyboardFocusState m_Focus;
    std::vector<GUIReceiver> m_Receivers;
    // The list as a dispatch began walking it; removed behaviours are nulled.
    std::vector<GUIBehaviour*> m_Walk;
    bool m_DropWarned = false;
};

void InitializeGUI();
void CleanupGUI();
GUIManager* GetGUIManager();

// The authorization dialog's behaviour while a user-authorization request is pending, else null;
// installed by the player, which sees the script behaviours.
using GUIAuthorizationDialogHook = GUIBehaviour* (*)();
void SetGUIAuthorizationDialogHook(GUIAuthorizationDialogHook hook);
} // namespace Tarne

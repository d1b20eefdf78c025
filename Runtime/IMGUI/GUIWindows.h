#pragma once
// Immediate-mode windows: declared every frame by script code, remembered between frames, kept
// in depth order, given the mouse and keys, dragged, and their functions run again at layout and
// repaint inside a clip of their rect. The managed side is reached through hooks: the window
// function call, the release of the references a declaration takes, and the style behind one.
// Main thread only.

#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Utilities/Matrix4x4f.h"

#include <memory>
#include <vector>

namespace Tarne
{
class GUIStyle;

// Strong managed references taken by a declaration (0 for none).
struct GUIWindowObjects
{
    uint32_t function = 0;
    uint32_t skin = 0;
    uint32_t style = 0;
};

struct GUIWindow
{
    int32_t m_ID = 0;
    ControlIDList m_IDList;
    Rectf m_Rect = Rectf(0, 0, 0, 0);
    int32_t m_Depth = -1;
    GUIContent m_Title;
    bool m_Used = false;
    bool m_Moved = false;
    bool m_ForceRect = false;
    GUIWindowObjects m_Objects;
    ColorRGBAf m_Color = ColorRGBAf(1, 1, 1, 1);
    ColorRGBAf m_BackgroundColor = ColorRGBAf(1, 1, 1, 1);
    ColorRGBAf m_ContentColor = ColorRGBAf(1, 1, 1, 1);
    Matrix4x4f m_Matrix;
    bool m_Enabled = true;
};

struct GUIWindowHooks
{
    // Runs the window's function (the managed window delegate) for the state's current event.
    void (*callWindow)(GUIWindow& window, GUIState& state) = nullptr;
    // Frees references a declaration took.
    void (*release)(GUIWindowObjects& objects) = nullptr;
    // The native style behind the style reference, or null.
    const GUIStyle* (*resolveStyle)(const GUIWindowObjects& objects) = nullptr;
};
// Installed by the scripting layer; tests install their own. Every hook may be null.
void SetGUIWindowHooks(const GUIWindowHooks& hooks);
const GUIWindowHooks& GetGUIWindowHooks();

class GUIWindowList
{
public:
    GUIWindowList() = default;
    ~GUIWindowList();
    GUIWindowList(const GUIWindowList&) = delete;
    GUIWindowList& operator=(const GUIWindowList&) = delete;

    GUIWindow* Find(int id);
    void Sort();

    std::vector<std::unique_ptr<GUIWindow>> m_Windows; // ascending depth, front first
    int32_t m_FocusedWindow = -1;
    bool m_NeedsSorting = false;
    GUIWindow* m_CurrentWindow = nullptr;
    std::unique_ptr<GUIWindow> m_ModalWindow;
};

// `objects` are references the caller took for this declaration; the window keeps them (or
// they are released when the declaration is refused).
Rectf DoWindow(GUIState& state, int id, const Rectf& rect, const GUIWindowObjects& objects, const GUIContent& title,
               bool forceRect, bool modal);
void BeginWindows(GUIState& state, bool setupClip, bool ignoreModal);
void EndWindows(GUIState& state, bool ignoreModal);
void RepaintModalWindow(GUIState& state);
void ReleaseWindowObjects(GUIWindowList& list);
GUIWindow* GetFocusedWindow(GUIState& state);
void DragWindow(GUIState& state, const Rectf& dragRect);
void BringWindowToFront(GUIState& state, int id);
void BringWindowToBack(GUIState& state, int id);
void FocusWindow(GUIState& state, int id);
void MoveWindow(GUIState& state, int id, const Rectf& rect);
// (0, 0, 0, 0) for an unknown window.
Rectf GetWindowRect(GUIState& state, int id);
bool HasModalWindow(const GUIState& state);
// Keyboard focus to the named control and its window; an unknown name clears both.
void FocusControl(GUIState& state, const char* name);
} // namespace Tarne

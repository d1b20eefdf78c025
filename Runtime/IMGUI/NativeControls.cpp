/*
 * Draws labels, buttons and toggles and turns mouse events into clicks. DoButton and DoToggle both
 * go through ClickControl, which tracks a press in the shared hotControl from mouse down to mouse
 * up; DoLabel only acts at repaint and takes no control ID.
 */
#include "Runtime/IMGUI/NativeControls.h"

#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"

namespace Tarne
{
namespace
{
// A single reusable instance: each fill replaces the last, so its contents must be used before the
// next one.
GUIContent s_SharedContent;

bool Contains(const Rectf& r, const Vector2f& p)
{
    return r.x <= p.x && p.x < r.GetXMax() && r.y <= p.y && p.y < r.GetYMax();
}

// Returns true only for a mouse up inside rect after a press that began there, since the press
// made this ID hot.
bool ClickControl(GUIState& state, const Rectf& rect, int id, const GUIStyle& style, const GUIContent& content,
                  bool on)
{
    InputEvent& event = state.GetCurrentEvent();
    int& hot = state.m_Shared->hotControl;
    switch (EventTypeForControl(state, event, id))
    {
    case InputEvent::kMouseDown:
        if (Contains(rect, event.mousePosition))
        {
            hot = id;
            event.Use();
        }
        return false;
    case InputEvent::kMouseUp:
        if (id != hot)
            return false;
        // Released even when the pointer has left the rect. That cancels the click, but keeping
        // hotControl would leave the mouse captured.
        hot = 0;
        event.Use();
        if (!Contains(rect, event.mousePosition))
            return false;
        state.m_Changed = 1;
        return true;
    case InputEvent::kMouseDrag:
        if (id == hot)
            event.Use();
        return false;
    case InputEvent::kRepaint:
        style.DrawWithId(state, rect, content, id, on);
        return false;
    default:
        return false;
    }
}
} // namespace

GUIContent& GetSharedGUIContent()
{
    return s_SharedContent;
}

void ReleaseSharedGUIContent()
{
    s_SharedContent.m_Text.Release();
    s_SharedContent.m_Tooltip.Release();
    s_SharedContent.m_Image = 0;
}

void DoLabel(GUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyle& style)
{
    const InputEvent& event = state.GetCurrentEvent();
    if (event.type != InputEvent::kRepaint)
        return;
    style.DrawWithFlags(state, rect, content, false, false, false, false);
    // The visible rect is checked too, so a label part clipped away shows no tooltip.
    if (content.m_Tooltip.length > 0 && Contains(rect, event.mousePosition) &&
        Contains(state.m_ClipStack.GetVisibleRect(), event.mousePosition))
        state.SetMouseTooltip(content.m_Tooltip);
}

bool DoButton(GUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyle& style)
{
    const int id = state.GetControlID(kButtonHint, kGUIPassive, rect, true);
    return ClickControl(state, rect, id, style, content, false);
}

bool DoToggle(GUIState& state, const Rectf& rect, int id, bool value, const GUIContent& content,
              const GUIStyle& style)
{
    // The flip happens on the click alone: true becomes false on that mouse up, and other events
    // return the value passed in.
    return ClickControl(state, rect, id, style, content, value) ? !value : value;
}
} // namespace Tarne

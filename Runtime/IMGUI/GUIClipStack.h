#pragma once
// The nested clip regions of immediate-mode GUI code (groups, scroll views, windows) and the GUI
// matrix. Every change of the top re-expresses the current event's mouse in the top's
// coordinates and, on repaint, loads the viewport, projection and clip-texture matrix so drawing
// lands at the right pixels and is cut at the region's edges. Main thread only.

#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/Rectf.h"
#include "Runtime/Utilities/Vector2f.h"

#include <vector>

namespace Tarne
{
class InputEvent;

struct GUIClipEntry
{
    Rectf physicalRect; // absolute, cut to the parent's; sizes never negative
    Rectf screenRect; // as pushed, relative to the parent
    Vector2f scrollOffset; // from the physical origin to the level's coordinate origin
    Vector2f globalScrollOffset;
    Vector2f renderOffset;
};

// SetGUIClipRect that remembers the rect, so text drawn through a translated projection can load
// the same clip in its own coordinates.
void LoadGUIClipRect(const Rectf& rect);
const Rectf& GetLoadedGUIClipRect();

// M ⊗ p: the point (x, y, 0, 1) through m, divided by w; (0, 0) when |w| <= 1e-7.
Vector2f GUIMatrixApply(const Matrix4x4f& m, const Vector2f& p);

class GUIClipStack
{
public:
    GUIClipStack();

    void Push(InputEvent& event, const Rectf& screenRect, Vector2f scrollOffset, const Vector2f& renderOffset,
              bool resetOffset);
    void Pop(InputEvent& event);

    Vector2f Unclip(const Vector2f& point) const;
    Rectf Unclip(const Rectf& rect) const;
    Vector2f Clip(const Vector2f& point) const;

    const Matrix4x4f& GetMatrix() const { return m_Matrix; }
    void SetMatrix(InputEvent& event, const Matrix4x4f& matrix);

    void BeginOnGUI(InputEvent& event);
    void EndOnGUI(InputEvent& event);
    void EndThroughException() { m_Entries.clear(); }

    const Rectf& GetVisibleRect() const { return m_VisibleRect; }
    bool IsMouseInside() const { return m_MouseInside != 0; }
    int GetDepth() const { return int(m_Entries.size()); }
    const GUIClipEntry* GetTop() const { return m_Entries.empty() ? nullptr : &m_Entries.back(); }

    const Vector2f& GetAbsoluteMousePosition() const { return m_AbsoluteMousePosition; }

private:
    void Apply(InputEvent& event, const GUIClipEntry& top);
    void CalculateMouseValues(InputEvent& event);

    std::vector<GUIClipEntry> m_Entries;
    Matrix4x4f m_Matrix;
    Matrix4x4f m_InverseMatrix;
    Vector2f m_AbsoluteMousePosition = Vector2f(0.0f, 0.0f);
    Vector2f m_AbsoluteLastMousePosition = Vector2f(0.0f, 0.0f);
    Rectf m_VisibleRect = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    int m_MouseInside = 0;
};
} // namespace Tarne

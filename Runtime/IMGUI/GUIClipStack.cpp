/*
 * Tracks nested clip rectangles for one GUI event and keeps the mouse position, the visible
 * rectangle and the projection in step with the innermost one. BeginOnGUI saves the absolute mouse
 * position and installs a base level, Push and Pop change levels, and EndOnGUI puts the absolute
 * values back into the event. Each change of level or matrix goes through Apply, which updates the
 * mouse for any event but touches the graphics device only on repaint. Level coordinates become
 * absolute by adding the level's scroll offset and physical origin.
 */
#include "Runtime/IMGUI/GUIClipStack.h"

#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/IMGUI/GUIClipTexture.h"
#include "Runtime/Input/InputEvent.h"
#include "Runtime/Misc/ScreenManager.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Utilities/Logging.h"

#include <algorithm>
#include <cmath>

namespace Tarne
{
namespace
{
// The offset of 10000 cancels the origin of -10000, so a child pushed at x 100 starts at 100 -
// 10000 + 10000 = 100, with ample room on all sides.
const GUIClipEntry kBaseEntry = {Rectf(-10000.0f, -10000.0f, 40000.0f, 40000.0f),
                                 Rectf(-10000.0f, -10000.0f, 40000.0f, 40000.0f), Vector2f(10000.0f, 10000.0f),
                                 Vector2f(0.0f, 0.0f), Vector2f(0.0f, 0.0f)};

// Copy of the last rectangle passed through LoadGUIClipRect; a direct SetGUIClipRect call would
// leave it stale.
Rectf s_LoadedClip(0.0f, 0.0f, 0.0f, 0.0f);

// Halves go up for either sign, 2.5 to 3 and -2.5 to -2, so the rounding direction does not flip
// at zero as with std::round.
float RoundHalfUp(float v)
{
    return std::floor(v + 0.5f);
}
} // namespace

void LoadGUIClipRect(const Rectf& rect)
{
    s_LoadedClip = rect;
    SetGUIClipRect(rect);
}

const Rectf& GetLoadedGUIClipRect()
{
    return s_LoadedClip;
}

// Transforms a point at z 0 with the perspective divide. A w close to zero has no usable quotient
// and gives the origin.
Vector2f GUIMatrixApply(const Matrix4x4f& m, const Vector2f& p)
{
    const float x = m.Get(0, 0) * p.x + m.Get(0, 1) * p.y + m.Get(0, 3);
    const float y = m.Get(1, 0) * p.x + m.Get(1, 1) * p.y + m.Get(1, 3);
    const float w = m.Get(3, 0) * p.x + m.Get(3, 1) * p.y + m.Get(3, 3);
    if (std::fabs(w) <= 1e-7f)
        return Vector2f(0.0f, 0.0f);
    return Vector2f(x / w, y / w);
}

GUIClipStack::GUIClipStack()
{
    m_Matrix.SetIdentity();
    m_InverseMatrix.SetIdentity();
}

void GUIClipStack::Push(InputEvent& event, const Rectf& screenRect, Vector2f scrollOffset, const Vector2f& renderOffset,
                        bool resetOffset)
{
    if (m_Entries.empty())
    {
        ErrorAtLine("GUIClip pushing empty stack not allowed.", __LINE__);
        return;
    }
    // Taken by value: the push_back below may reallocate the entries, and parent refers into this
    // copy.
    const GUIClipEntry top = m_Entries.back();
    const Rectf& parent = top.physicalRect;
    float left = screenRect.x + parent.x + top.scrollOffset.x;
    float topEdge = screenRect.y + parent.y + top.scrollOffset.y;
    float right = left + screenRect.width;
    float bottom = topEdge + screenRect.height;
    // The part cut off at the left or top moves into the scroll offset, so the content stays put.
    // With the parent at 100 and the child at 70, 80 wide, left becomes 100, the scroll changes by
    // -30, and right stays 150, leaving a width of 50.
    if (left < parent.x)
    {
        scrollOffset.x += left - parent.x;
        left = parent.x;
    }
    if (topEdge < parent.y)
    {
        scrollOffset.y += topEdge - parent.y;
        topEdge = parent.y;
    }
    right = std::min(right, parent.GetXMax());
    bottom = std::min(bottom, parent.GetYMax());
    // A child wholly outside its parent gets size zero, not a negative one: left 350 with a parent
    // ending at 300 gives right 350.
    if (right <= left)
        right = left;
    if (bottom <= topEdge)
        bottom = topEdge;

    GUIClipEntry entry;
    entry.physicalRect = Rectf(left, topEdge, right - left, bottom - topEdge);
    entry.screenRect = screenRect;
    entry.scrollOffset = scrollOffset;
    entry.globalScrollOffset = top.globalScrollOffset + scrollOffset;
    // A reset cancels the level's own position in Apply, so with a zero renderOffset its local
    // origin lands on the target's origin. Otherwise the parent's offset carries on.
    if (resetOffset)
        entry.renderOffset = Vector2f(left + scrollOffset.x + renderOffset.x, topEdge + scrollOffset.y + renderOffset.y);
    else
        entry.renderOffset = top.renderOffset + renderOffset;
    m_Entries.push_back(entry);
    Apply(event, m_Entries.back());
}

void GUIClipStack::Pop(InputEvent& event)
{
    // The base level cannot be popped here; EndOnGUI removes it.
    if (m_Entries.size() < 2)
    {
        ErrorAtLine("Invalid GUIClip stack popping", __LINE__);
        return;
    }
    m_Entries.pop_back();
    Apply(event, m_Entries.back());
}

Vector2f GUIClipStack::Unclip(const Vector2f& point) const
{
    if (m_Entries.empty())
        return Vector2f(0.0f, 0.0f);
    const GUIClipEntry& top = m_Entries.back();
    return GUIMatrixApply(m_Matrix, point) + top.scrollOffset +
           Vector2f(top.physicalRect.x, top.physicalRect.y);
}

// Shifts by the scroll offset and origin alone; m_Matrix is not applied, so the size is unchanged.
Rectf GUIClipStack::Unclip(const Rectf& rect) const
{
    if (m_Entries.empty())
        return Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    const GUIClipEntry& top = m_Entries.back();
    return Rectf(rect.x + top.scrollOffset.x + top.physicalRect.x, rect.y + top.scrollOffset.y + top.physicalRect.y,
                 rect.width, rect.height);
}

// Takes an absolute point into the top level. With an identity matrix, an origin of 100 and a
// scroll of -20, absolute 130 becomes 130 + 20 - 100 = 50.
Vector2f GUIClipStack::Clip(const Vector2f& point) const
{
    if (m_Entries.empty())
        return Vector2f(0.0f, 0.0f);
    const GUIClipEntry& top = m_Entries.back();
    return GUIMatrixApply(m_InverseMatrix, point) - top.scrollOffset -
           Vector2f(top.physicalRect.x, top.physicalRect.y);
}

void GUIClipStack::SetMatrix(InputEvent& event, const Matrix4x4f& matrix)
{
    // Inverted into a local first, so a rejected matrix leaves m_Matrix and m_InverseMatrix as the
    // matching pair they were.
    Matrix4x4f inverse;
    if (!Matrix4x4f::Invert(matrix, inverse))
    {
        ErrorAtLine("Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be invertible. Did you "
                    "scale by 0 on Z-axis?",
                    __LINE__);
        return;
    }
    m_Matrix = matrix;
    m_InverseMatrix = inverse;
    if (!m_Entries.empty())
        Apply(event, m_Entries.back());
}

void GUIClipStack::CalculateMouseValues(InputEvent& event)
{
    if (m_Entries.empty())
        return;
    const GUIClipEntry& top = m_Entries.back();
    event.mousePosition = Clip(m_AbsoluteMousePosition);
    const Vector2f q = GUIMatrixApply(m_InverseMatrix, m_AbsoluteMousePosition);
    const Rectf& r = top.physicalRect;
    // The right and bottom edges are outside, so neighbouring rectangles never both claim the
    // mouse and an empty one never does.
    m_MouseInside = (r.x <= q.x && q.x < r.GetXMax() && r.y <= q.y && q.y < r.GetYMax()) ? 1 : 0;
    // Both ends are clipped, so the movement is in level units: under a scale of 2, ten pixels
    // count as 5. A wheel event keeps the delta it came with.
    if (event.type != InputEvent::kScrollWheel)
        event.delta = event.mousePosition - Clip(m_AbsoluteLastMousePosition);
}

void GUIClipStack::Apply(InputEvent& event, const GUIClipEntry& top)
{
    CalculateMouseValues(event);
    // The visible part in the level's own coordinates: a scroll of (0, -40) over a 200 by 100
    // level shows (0, 40, 200, 100).
    m_VisibleRect = Rectf(-top.scrollOffset.x, -top.scrollOffset.y, top.physicalRect.width, top.physicalRect.height);
    if (event.type != InputEvent::kRepaint)
        return;

    int targetWidth = 0;
    int targetHeight = 0;
    if (const RenderTexture* active = RenderTexture::GetActive())
    {
        targetWidth = active->GetWidth();
        targetHeight = active->GetHeight();
    }
    else if (const ScreenManager* screen = GetScreenManagerPtr())
    {
        targetWidth = screen->GetWidth();
        targetHeight = screen->GetHeight();
    }
    // A minimised window has no pixels to map onto; loading a projection would divide by zero.
    if (targetWidth <= 0 || targetHeight <= 0)
        return;

    GfxDevice& device = GetGfxDevice();
    const float tw = float(targetWidth);
    const float th = float(targetHeight);
    SetViewportFromRect(Rectf(0.0f, 0.0f, tw, th));

    // A level point p lands at target pixel M ⊗ p + M ⊗ (px, py) − M ⊗ (−scroll). The level's
    // own pixel scale cancels out of that mapping, so the projection is built straight over the
    // target and stays finite for levels cut to nothing.
    const Vector2f pixelOrigin(RoundHalfUp(top.physicalRect.x - top.renderOffset.x),
                               RoundHalfUp(top.physicalRect.y - top.renderOffset.y));
    const Vector2f q = GUIMatrixApply(m_Matrix, pixelOrigin);
    const Vector2f r = GUIMatrixApply(m_Matrix, Vector2f(-top.scrollOffset.x, -top.scrollOffset.y));
    Matrix4x4f projection;
    // Bottom is the larger value, which makes y grow downwards. With an identity matrix, origin
    // 100 and scroll -20, q is 100 and r is 20, so point 5 lands on pixel 5 + 100 - 20 = 85.
    projection.SetOrtho(r.x, r.x + tw, r.y + th, r.y, -1.0f, 100.0f);
    Matrix4x4f offset;
    offset.SetTranslate(Vector3f(q.x, q.y, 0.0f));
    projection *= offset;
    projection *= m_Matrix;
    ApplyHalfTexelOffset(0, projection, device);
    device.SetProjectionMatrix(projection);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetViewMatrix(identity);
    LoadGUIClipRect(m_VisibleRect);
}

void GUIClipStack::BeginOnGUI(InputEvent& event)
{
    // Saved before Apply, which overwrites the event's position and delta with level values.
    m_AbsoluteMousePosition = event.mousePosition;
    m_AbsoluteLastMousePosition = event.mousePosition - event.delta;
    m_Matrix.SetIdentity();
    m_InverseMatrix.SetIdentity();
    m_Entries.clear();
    m_Entries.push_back(kBaseEntry);
    Apply(event, m_Entries.back());
}

void GUIClipStack::EndOnGUI(InputEvent& event)
{
    // An ignored or used event may end with levels still pushed, so no imbalance is reported for
    // it. Any levels left over are cleared by the next BeginOnGUI.
    if (m_Entries.size() == 1 || event.type == InputEvent::kIgnore || event.type == InputEvent::kUsed)
    {
        if (!m_Entries.empty())
            m_Entries.pop_back();
    }
    else if (m_Entries.empty())
    {
        ErrorAtLine("GUI Error: You are popping more GUIClips than you are pushing. Make sure they are balanced)",
                    __LINE__);
        return;
    }
    else
    {
        ErrorAtLine("GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced)",
                    __LINE__);
        m_Entries.pop_back();
    }
    event.mousePosition = m_AbsoluteMousePosition;
    // Position minus last position is the delta BeginOnGUI received, for wheel events too.
    event.delta = m_AbsoluteMousePosition - m_AbsoluteLastMousePosition;
}
} // namespace Tarne

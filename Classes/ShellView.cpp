/*
 * Turns the host's screens into point sizes and orientations, and keeps each view's bounds and
 * scale in step with the GL layer it owns. Layout of the main GL view compares the bounds with the
 * last size seen and tells the frame driver about a change. Windows order their views by position
 * in a vector, the last one being in front.
 */
#include "Classes/ShellView.h"

#include "Classes/FrameDriver.h"
#include "Classes/Host/Host.h"

#include <algorithm>

namespace Tarne
{
bool HostScreenBounds(uint64_t screenID, float& width, float& height, float& scale)
{
    width = height = 0.0f;
    scale = 1.0f;
    Host* host = Host::Current();
    if (host == nullptr)
        return false;
    for (const HostScreen& screen : host->Screens())
        if (screen.id == screenID)
        {
            scale = screen.scale > 0.0f ? screen.scale : 1.0f;
            // Pixels become points: 2048 x 1536 at scale 2 gives 1024 x 768, which the swap below
            // turns into 768 x 1024 for screen 0. Other screens keep their own shape.
            width = static_cast<float>(screen.widthPixels) / scale;
            height = static_cast<float>(screen.heightPixels) / scale;
            if (screenID == 0 && width > height)
                std::swap(width, height);
            return true;
        }
    return false;
}

int HostInitialInterfaceOrientation()
{
    Host* host = Host::Current();
    if (host != nullptr)
        for (const HostScreen& screen : host->Screens())
            if (screen.id == 0)
                return screen.widthPixels > screen.heightPixels ? 3 : 1;
    // No host or no main screen counts as portrait, as does a square window.
    return 1;
}

ShellView::ShellView(ShellViewClass viewClass, uint64_t screenID, float frameWidth, float frameHeight)
    : m_Class(viewClass), m_BoundsW(frameWidth), m_BoundsH(frameHeight), m_LastW(frameWidth), m_LastH(frameHeight)
{
    if (IsGLView())
    {
        // Only the main screen has a window to show frames in; other screens render offscreen.
        Host* host = Host::Current();
        void* window = screenID == 0 && host != nullptr ? host->NativeWindow() : nullptr;
        m_Layer = std::make_unique<GLESLayer>(screenID, window);
        m_Layer->SetBounds(frameWidth, frameHeight);
    }
}

void ShellView::SetBounds(float width, float height)
{
    m_BoundsW = width;
    m_BoundsH = height;
    if (m_Layer)
        m_Layer->SetBounds(width, height);
}

void ShellView::SetContentScaleFactor(float scale)
{
    m_Scale = scale;
    if (m_Layer)
        m_Layer->SetContentsScale(scale);
}

void ShellView::LayoutSubviews()
{
    if (m_Class != ShellViewClass::kMainGLView)
        return;
    if (m_BoundsW != m_LastW || m_BoundsH != m_LastH)
    {
        // Stored before the flag is raised, so a resize is reported once; the constructor's frame
        // size counts as already seen.
        m_LastW = m_BoundsW;
        m_LastH = m_BoundsH;
        SetViewResized(true);
    }
}

void ShellWindow::AddSubview(ShellView* view)
{
    // Taken out first so that a view is listed once; adding it again moves it to the front.
    RemoveSubview(view);
    subviews.push_back(view);
}

void ShellWindow::RemoveSubview(ShellView* view)
{
    subviews.erase(std::remove(subviews.begin(), subviews.end(), view), subviews.end());
}

void ShellWindow::BringSubviewToFront(ShellView* view)
{
    // A view that is not in this window stays out of it.
    if (std::find(subviews.begin(), subviews.end(), view) != subviews.end())
        AddSubview(view);
}
} // namespace Tarne

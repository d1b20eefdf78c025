#pragma once
// The shell's views and windows: what the phone's view hierarchy is to the shell, kept to what
// the shell reads and sets. A GL view owns the layer its surface draws to; its bounds are the
// layer's bounds, so a rotation that swaps them changes the drawable's size. Main thread only.

#include "Classes/GLESContext.h"

#include <memory>
#include <string>
#include <vector>

namespace Tarne
{
// A host screen's bounds in points and its scale; false when the screen is gone. The main
// screen is described as the phone describes its screen, portrait (narrow side across): a
// window wider than tall is that screen held in landscape.
bool HostScreenBounds(uint64_t screenID, float& width, float& height, float& scale);
// The platform's interface orientation the main screen starts in: 3 (landscape) for a window
// wider than tall, else 1.
int HostInitialInterfaceOrientation();

enum class ShellViewClass
{
    kView,
    kGLView,     // backed by a GL layer
    kMainGLView, // the main screen's GL view: a GL view that tracks its size and takes touches
    kSplashScreen,
    kActivityIndicator,
};

class ShellView
{
public:
    ShellView(ShellViewClass viewClass, uint64_t screenID, float frameWidth, float frameHeight);

    ShellViewClass ViewClass() const { return m_Class; }
    bool IsGLView() const { return m_Class == ShellViewClass::kGLView || m_Class == ShellViewClass::kMainGLView; }
    GLESLayer* Layer() const { return m_Layer.get(); }

    float BoundsWidth() const { return m_BoundsW; }
    float BoundsHeight() const { return m_BoundsH; }
    void SetBounds(float width, float height);
    // The transform is a rotation about the view's centre, in radians.
    float Rotation() const { return m_Rotation; }
    void SetRotation(float radians) { m_Rotation = radians; }
    void SetContentScaleFactor(float scale);
    float ContentScaleFactor() const { return m_Scale; }
    // A main GL view whose bounds size differs from the last one it saw stores the new size and
    // raises the view-resized flag of the frame driver.
    void LayoutSubviews();

    bool multipleTouchEnabled = false;
    bool exclusiveTouch = false;
    std::string imagePath; // a splash screen's image, empty when unloaded

private:
    ShellViewClass m_Class;
    float m_BoundsW;
    float m_BoundsH;
    float m_Rotation = 0.0f;
    float m_Scale = 1.0f;
    float m_LastW;
    float m_LastH;
    std::unique_ptr<GLESLayer> m_Layer;
};

struct ShellViewController
{
    std::string className;
    ShellView* view = nullptr;
    int interfaceOrientation = 1; // the platform's numbering: 1 portrait .. 4
};

// A window on one screen. Subviews are kept back to front; the window does not own them.
struct ShellWindow
{
    uint64_t screen = 0;
    bool keyAndVisible = false;
    std::vector<ShellView*> subviews;
    ShellViewController* rootViewController = nullptr;

    void AddSubview(ShellView* view);
    void RemoveSubview(ShellView* view);
    void BringSubviewToFront(ShellView* view);
    ShellView* FrontView() const { return subviews.empty() ? nullptr : subviews.back(); }
};
} // namespace Tarne

#include "Classes/Orientation.h"

#include "Classes/DisplayManager.h"
#include "Classes/FrameDriver.h"
#include "Classes/Host/Host.h"
#include "Classes/KeyboardDelegate.h"
#include "Classes/PlayerInterface.h"
#include "Classes/ScreenManagerIPhone.h"

namespace Tarne
{
namespace
{
struct OrientationState
{
    int current = 0;
    int pending = 0; // 0: none
    int statusBar = 1;
    ShellNotificationObserver observer = nullptr;
};

OrientationState s_State;

ShellView* MainGLView()
{
    DisplayConnection* display = DisplayManager::Instance().MainDisplay();
    return display != nullptr ? display->view.get() : nullptr;
}

void Post(const char* name)
{
    if (s_State.observer != nullptr)
        s_State.observer(name);
}
} // namespace

int EngineOrientationFromInterface(int interfaceOrientation)
{
    switch (interfaceOrientation)
    {
    case 2: return 2;
    case 3: return 3;
    case 4: return 4;
    default: return 1;
    }
}

int ClampOrientation(int orientation)
{
    return orientation >= 1 && orientation <= 4 ? orientation : 1;
}

float OrientationTransform(int orientation)
{
    switch (orientation)
    {
    case 2: return 3.1415927f;
    case 3: return 1.5707964f;
    case 4: return -1.5707964f;
    default: return 0.0f;
    }
}

void OrientationBounds(int orientation, float& width, float& height)
{
    float scale = 1.0f;
    HostScreenBounds(0, width, height, scale);
    if (orientation == 3 || orientation == 4)
        std::swap(width, height);
}

void ApplyViewOrientation(ShellView* view, int orientation)
{
    if (view == nullptr)
        return;
    view->SetRotation(OrientationTransform(orientation));
    float w = 0.0f, h = 0.0f;
    OrientationBounds(orientation, w, h);
    view->SetBounds(w, h);
    view->LayoutSubviews();
}

int GetCurrentOrientation()
{
    return s_State.current;
}

int GetStatusBarOrientation()
{
    return s_State.statusBar;
}

void SyncOrientationWithController(const ShellViewController& controller)
{
    const int o = EngineOrientationFromInterface(controller.interfaceOrientation);
    if (o == s_State.current)
        return;
    s_State.current = o;
    PlayerSetScreenOrientation(o);
    if (o != 1)
        ApplyOrientation(o);
}

void ApplyOrientation(int orientation)
{
    if (GetFrameDriverState().runLoopReady)
        PlayerRefreshGfxDevice();
    KeyboardDelegate::StartReorientation();
    PlayerSetScreenOrientation(orientation);
    ApplyViewOrientation(MainGLView(), orientation);
    s_State.statusBar = ClampOrientation(orientation);
    KeyboardDelegate::FinishReorientation();
    s_State.current = orientation;
}

void UpdateOrientation()
{
    const int requested = PlayerGetRequestedOrientation();
    if (requested == 5)
    {
        // The platform asks the root view controller again on its own; nothing to prompt here.
        SetOrientationCheckFlag(false);
    }
    if (s_State.pending != 0)
    {
        if (s_State.pending != s_State.current)
            ApplyOrientation(s_State.pending);
        s_State.pending = 0;
        return;
    }
    if (requested != 5 && requested != s_State.current)
        ApplyOrientation(requested);
}

void SetPendingOrientation(int orientation)
{
    s_State.pending = orientation;
}

void ResetOrientationState()
{
    const ShellNotificationObserver observer = s_State.observer;
    s_State = OrientationState();
    s_State.observer = observer;
}

bool ShouldAutorotateToInterfaceOrientation(int interfaceOrientation)
{
    const int requested = PlayerGetRequestedOrientation();
    const int o = EngineOrientationFromInterface(interfaceOrientation);
    if (requested == 5)
        return PlayerIsOrientationAllowed(1 << (o - 1));
    return o == requested;
}

unsigned SupportedInterfaceOrientations()
{
    const int requested = PlayerGetRequestedOrientation();
    if (requested == 5)
    {
        unsigned mask = 0;
        for (int o = 1; o <= 4; ++o)
            if (PlayerIsOrientationAllowed(1 << (o - 1)))
                mask |= 1u << o;
        return mask;
    }
    return requested >= 1 && requested <= 4 ? 1u << requested : 2u;
}

bool ShouldAutorotate()
{
    return PlayerGetRequestedOrientation() == 5;
}

void ViewControllerWillRotate(int interfaceOrientation)
{
    s_State.current = EngineOrientationFromInterface(interfaceOrientation);
    PlayerSetScreenOrientation(s_State.current);
    Post("kTarneViewWillRotate");
}

void ViewControllerDidRotate(const ShellViewController& controller)
{
    Post("kTarneViewDidRotate");
    ShellView* main = MainGLView();
    if (GetFrameDriverState().viewResized && controller.view == main && main != nullptr &&
        main->ViewClass() == ShellViewClass::kMainGLView)
    {
        RecreateMainSurface();
        SetViewResized(false);
        PlayerRunFrame();
    }
}

void SetRotationNotificationObserver(ShellNotificationObserver observer)
{
    s_State.observer = observer;
}
} // namespace Tarne

/*
 * Turns the host's callbacks into engine work. Launch resets the shared frame-driver and
 * orientation state, builds the view and launch views, and defers StartTarne to the run loop;
 * PrepareRunLoop then loads the application, installs the frame source and draws two frames
 * itself. After that the frame source drives Repaint, which does nothing while the shared inactive
 * flag is set. Input goes to one replaceable handler unless the movie cancel view takes it.
 * Advertising callbacks become script messages to a single receiver, with the offer wall's total
 * held between its two answers.
 */
#include "Classes/AppController.h"

#include "Classes/AdServiceSettings.h"
#include "Classes/DesktopMouse.h"
#include "Classes/DeviceOrientation.h"
#include "Classes/DisplayManager.h"
#include "Classes/FrameDriver.h"
#include "Classes/GamePluginEntries.h"
#include "Classes/Host/SystemLog.h"
#include "Classes/HostTouches.h"
#include "Classes/KeyboardDelegate.h"
#include "Classes/LaunchScreen.h"
#include "Classes/MotionSensors.h"
#include "Classes/MoviePlayback.h"
#include "Classes/Orientation.h"
#include "Classes/PlayerEngine.h"
#include "Classes/PlayerInterface.h"
#include "Classes/ScriptPlatform.h"
#include "Classes/SendMessageQueue.h"
#include "Runtime/Utilities/StringUtility.h"

#include <cstdio>
#include <cstdlib>

namespace Tarne
{
namespace
{
// The controller constructed last; a plain pointer that owns nothing. Free functions such as
// SetDisplayLinkFrameRate reach the controller through it and do nothing while it is null.
AppController* s_Current = nullptr;
ShellInputHandler s_InputHandler = nullptr;

constexpr const char* kRewardReceiver = "DivevuvIrudoda";

// Traces go to standard output at once: a reader of a pipe sees each line as it happens.
void Trace(const char* line)
{
    puts(line);
    fflush(stdout);
}

void SetBadgeNumber(Host& host, int number)
{
    if (host.Services().notifications)
        host.Services().notifications->SetBadgeNumber(number);
}
} // namespace

int DisplayLinkIntervalAtStartup(int frameRate)
{
    const int interval = frameRate > 0 ? static_cast<int>(60.0 / static_cast<double>(frameRate)) : 1;
    return interval < 1 ? 1 : interval;
}

// Unlike the start-up version, this one takes fractions: 25 gives 60/25 = 2.4 and so 2, 1.5 gives
// 40. A script's -1 counts as 60 and gives 1.
int DisplayLinkIntervalForRate(float frameRate)
{
    const double rate = frameRate < 1.0f ? 60.0 : static_cast<double>(frameRate);
    const int interval = static_cast<int>(60.0 / rate);
    return interval < 1 ? 1 : interval;
}

void SetDisplayLinkFrameRate(float frameRate)
{
    if (AppController* controller = AppController::Current())
        controller->UpdateDisplayLinkInterval(frameRate);
}

void SetShellInputHandler(ShellInputHandler handler)
{
    s_InputHandler = handler;
}

// Keeps a reference to the host, so the host must outlive the controller. Only registers itself
// here; the start-up work waits for DidFinishLaunching.
AppController::AppController(Host& host, std::string bundlePath) : m_Host(host), m_BundlePath(std::move(bundlePath))
{
    s_Current = this;
}

// The advertising services received this object as their delegate at launch, so it is withdrawn
// first, before anything is torn down. The comparison at the end leaves a controller constructed
// later registered as the current one.
AppController::~AppController()
{
    if (m_Host.Services().ads)
        m_Host.Services().ads->ClearDelegate();
    StopMotionSensors();
    ReleaseLaunchViews();
    DisplayManager::Destroy();
    if (s_Current == this)
        s_Current = nullptr;
}

bool AppController::IsInactive() const
{
    return GetFrameDriverState().inactive;
}

bool AppController::IsRunLoopReady() const
{
    return GetFrameDriverState().runLoopReady;
}

AppController* AppController::Current()
{
    return s_Current;
}

void AppController::DidFinishLaunching()
{
    Trace("-> applicationDidFinishLaunching()");
    // Both states live outside the controller, so they are reset before anything below can read
    // values left by an earlier launch in the same process.
    ResetFrameDriverState();
    ResetOrientationState();
    if (!IsGeneratingDeviceOrientationNotifications())
        BeginGeneratingDeviceOrientationNotifications();
    DisplayManager::Initialize().MainDisplay()->CreateView(true, false);
    if (KeyboardDelegate::Existing() == nullptr)
        KeyboardDelegate::Initialize();
    SetShellInputHandler(&RouteShellInput);
    // The desktop player types into the game's own text fields without the keyboard's stand-in.
    GetDesktopMouse().Reset();
    m_Host.SetTextInputKept(IsShellDesktopPlayer());
    CreateLaunchViews(m_BundlePath);
    // The engine starts on the next run-loop turn, once launch has returned.
    m_Host.PerformAfterDelay([this]() { StartTarne(); }, 0.0);
    // Passes this object as the delegate; it must stay valid until the destructor clears it.
    if (m_Host.Services().ads)
        m_Host.Services().ads->Start(GetAdServiceSettings(), this);
    SetBadgeNumber(m_Host, 0);
}

void AppController::OnLifecycleEvent(HostLifecycleEvent event)
{
    switch (event)
    {
    case HostLifecycleEvent::kResignActive: ApplicationWillResignActive(); break;
    case HostLifecycleEvent::kBecomeActive: ApplicationDidBecomeActive(); break;
    case HostLifecycleEvent::kEnterBackground: ApplicationDidEnterBackground(); break;
    case HostLifecycleEvent::kEnterForeground: ApplicationWillEnterForeground(); break;
    case HostLifecycleEvent::kTerminate: ApplicationWillTerminate(); break;
    case HostLifecycleEvent::kMemoryWarning: ApplicationDidReceiveMemoryWarning(); break;
    }
}

void AppController::OnScreensChanged()
{
    DisplayManager::Instance().ScreensChanged();
}

void AppController::OnInputEvent(const HostInputEvent& event)
{
    // While the movie's cancel view is up, pointer events stop here and only a release counts,
    // stamped with the host's present time. The comparison depends on the order of the
    // enumerators: types after kPointerUp, whatever the view shows, still reach the handler.
    if (IsMovieCancelViewShown() && event.type <= HostInputEvent::kPointerUp)
    {
        if (event.type == HostInputEvent::kPointerUp)
            MovieTouchEnded(m_Host.Now());
        return;
    }
    if (s_InputHandler != nullptr)
        s_InputHandler(event);
}

// Runs from the callback queued at launch. The engine must be initialised before the display list
// is handed to it, and both come before PrepareRunLoop loads the application.
void AppController::StartTarne()
{
    PlayerInitApplication(m_BundlePath);
    DisplayManager::Instance().UpdateDisplayListInTarne();
    PrepareRunLoop();
}

// Order matters: the splash screen's orientation is taken over before loading, and the run loop is
// marked ready before the first Repaint.
void AppController::PrepareRunLoop()
{
    if (const ShellViewController* splash = GetSplashScreenController())
        SyncOrientationWithController(*splash);
    PlayerLoadApplication();
    CheckGLExtensions();
    GetFrameDriverState().runLoopReady = true;
    ShowGameView();
    // The target rate is read after the application has loaded, so a rate set during loading
    // counts: a target of 30 installs an interval of 2. The callback holds this object, so the
    // frame source must not outlive it.
    m_Host.StartFrameSource([this]() { RepaintDisplayLink(); }, DisplayLinkIntervalAtStartup(PlayerGetTargetFrameRate()));
    // Two frames run at once instead of waiting for the frame source. If the application is
    // already inactive, both calls return without drawing.
    Repaint();
    Repaint();
}

void AppController::UpdateDisplayLinkInterval(float frameRate)
{
    // Before the frame source exists there is nothing to change; start-up reads the rate anew.
    if (m_Host.HasFrameSource())
        m_Host.SetFrameInterval(DisplayLinkIntervalForRate(frameRate));
}

void AppController::RepaintDisplayLink()
{
    Repaint();
}

// Runs one frame: bind the main surface, settle the orientation and any surface rebuild, feed
// input, run the engine, present the other displays. Input comes before PlayerRunFrame so that the
// frame sees it.
void AppController::Repaint()
{
    FrameDriverState& state = GetFrameDriverState();
    if (state.inactive)
        return;
    TarneRenderingSurface* surface = GetMainDisplaySurface();
    if (surface != nullptr)
        BindDefaultFramebuffer(surface);
    UpdateOrientation();
    if (SurfaceNeedsRecreate())
    {
        RecreateMainSurface();
        state.viewResized = false;
    }
    PlayerProcessInput();
    // True means the engine wants to quit. Its cleanup is called by hand because exit does not
    // unwind the stack: the process ends inside the host's run loop and the controller's
    // destructor does not run.
    if (PlayerRunFrame())
    {
        const PlayerEngine& engine = GetPlayerEngine();
        engine.cleanup(true, true);
        engine.cleanupStatics();
        exit(0);
    }
    DisplayManager::Instance().PresentAllButMain();
    if (surface != nullptr)
        BindDefaultFramebuffer(surface);
}

void AppController::ApplicationWillResignActive()
{
    Trace("-> applicationWillResignActive()");
    // Keys let go while the window is away are never reported: none may stay held.
    ReleaseHeldShellInput();
    PlayerSetPaused(true);
    // This flag is what stops Repaint; frame-source calls that still arrive do no work until
    // ApplicationDidBecomeActive clears it.
    GetFrameDriverState().inactive = true;
}

void AppController::ApplicationDidBecomeActive()
{
    Trace("-> applicationDidBecomeActive()");
    // Only an activation that ends an inactive spell lifts the pause. With the flag already clear,
    // the engine's pause state is left as it is.
    if (GetFrameDriverState().inactive)
        PlayerSetPaused(false);
    GetFrameDriverState().inactive = false;
}

void AppController::ApplicationDidEnterBackground()
{
    Trace("-> applicationDidEnterBackground()");
}

// The ground message and the badge reset happen on each return; the reward message and the
// promotion depend on appStatus being 1. The choice takes the weights and one random number, and a
// single return shows at most one promotion.
void AppController::ApplicationWillEnterForeground()
{
    Trace("-> applicationWillEnterForeground()");
    SendScriptMessage(kRewardReceiver, "SetCurrentGround", "0");
    const CrossPromotionSettings& settings = GetCrossPromotionSettings();
    if (settings.appStatus == 1)
    {
        SendScriptMessage(kRewardReceiver, "GetReward", "");
        WriteSystemLog(Format("######FlurrySize= %d", settings.weight[0]).c_str());
        WriteSystemLog(Format("######SponsoyPaySize= %d", settings.weight[1]).c_str());
        WriteSystemLog(Format("######ChartboostSize= %d", settings.weight[2]).c_str());
        switch (ChooseCrossPromotion(settings, random()))
        {
        case CrossPromotion::kAnalyticsAd:
            Trace("-> MoreGame-------Flurry");
            ShowFullScreenAd();
            break;
        case CrossPromotion::kOfferWall:
            Trace("-> MoreGame-------SponsoyPay");
            SendScriptMessage(kRewardReceiver, "ShowSponsorPay", "");
            break;
        case CrossPromotion::kInterstitial:
            Trace("-> MoreGame-------Chartboost");
            if (m_Host.Services().ads)
                m_Host.Services().ads->ShowInterstitial("app launch");
            break;
        case CrossPromotion::kNone: break;
        }
    }
    SetBadgeNumber(m_Host, 0);
}

void AppController::ApplicationWillTerminate()
{
    Trace("-> applicationWillTerminate()");
    PlayerShutdown();
}

void AppController::ApplicationDidReceiveMemoryWarning()
{
    Trace("WARNING -> applicationDidReceiveMemoryWarning()");
}
} // namespace Tarne

namespace Tarne
{
// Zone and currency name are ignored, so awards from different zones are credited alike. Script
// messages carry text: an amount of 15 goes out as "15".
void AppController::RewardedVideoCurrencyAwarded(const std::string&, const std::string&, int amount)
{
    SendScriptMessage(kRewardReceiver, "RewardMithril", Format("%d", amount).c_str());
    SendScriptMessage(kRewardReceiver, "VideoOver", "2");
}

// Stores the total and asks for all of it to be spent; nothing is credited until
// OfferWallPointsSpent. An update of 40 stores 40, the spend answer sends "40" and stores 0, and a
// repeated answer finds 0 and returns early.
void AppController::OfferWallPointsUpdated(int points)
{
    m_OfferWallPoints = points;
    WriteSystemLog(Format("getUpdatedPoints Tap Points: %d", points).c_str());
    if (m_Host.Services().ads)
        m_Host.Services().ads->SpendOfferWallPoints(points);
}

void AppController::OfferWallPointsSpent()
{
    // Built before the total is cleared, so both log calls show the credited amount: one for the
    // answer, a second when points are really credited.
    const std::string line = Format("tapjoy_AwardMithril Tap Points: %d", m_OfferWallPoints);
    WriteSystemLog(line.c_str());
    if (m_OfferWallPoints <= 0)
        return;
    WriteSystemLog(line.c_str());
    SendScriptMessage(kRewardReceiver, "RewardMithril", Format("%d", m_OfferWallPoints).c_str());
    // Credited: a second spend answer must not credit the same points again.
    m_OfferWallPoints = 0;
    if (m_Host.Services().ads)
        m_Host.Services().ads->ShowOfferWallEarnedAlert();
}

void AppController::MoreAppsDismissed()
{
    WriteSystemLog("didDismissMoreApps........................");
}

void AppController::InterstitialLoadFailed()
{
    WriteSystemLog("didFailToLoadInterstitial........................");
}

void AppController::AnalyticsAppLaunched(const std::string& cookies)
{
    WriteSystemLog(Format("Flurry appLaunched completed for hook %s", cookies.c_str()).c_str());
}
} // namespace Tarne

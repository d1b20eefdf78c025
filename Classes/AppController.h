#pragma once
// The application delegate: turns the host's life-cycle callbacks into engine calls. Launch
// schedules the engine start on the next run-loop turn; the start brings the engine up and
// installs the frame source; resign and become active pause and resume; terminate shuts the
// engine down. It also answers the return to the foreground with the game's own messages and
// its cross-promotion choice. Main thread only.

#include "Classes/Host/Host.h"

#include <string>

namespace Tarne
{
class AppController final : public HostDelegate, public AdServicesDelegate
{
public:
    AppController(Host& host, std::string bundlePath);
    ~AppController() override;

    // HostDelegate
    void DidFinishLaunching() override;
    void OnLifecycleEvent(HostLifecycleEvent event) override;
    void OnInputEvent(const HostInputEvent& event) override;
    void OnScreensChanged() override;

    void StartTarne();
    void PrepareRunLoop();
    void RepaintDisplayLink();
    void Repaint();

    void ApplicationWillResignActive();
    void ApplicationDidBecomeActive();
    void ApplicationDidEnterBackground();
    void ApplicationWillEnterForeground();
    void ApplicationWillTerminate();
    void ApplicationDidReceiveMemoryWarning();

    // AdServicesDelegate: the advertising networks' callbacks. A video award sends the amount
    // and then "VideoOver"; the offer wall's points are spent, then credited once.
    void RewardedVideoCurrencyAwarded(const std::string& zone, const std::string& currencyName,
                                      int amount) override;
    void OfferWallPointsUpdated(int points) override;
    void OfferWallPointsSpent() override;
    void MoreAppsDismissed() override;
    void InterstitialLoadFailed() override;
    void AnalyticsAppLaunched(const std::string& cookies) override;

    // Every orientation: portrait, upside down and both landscapes.
    static constexpr int kSupportedInterfaceOrientations = 30;

    bool IsInactive() const;
    bool IsRunLoopReady() const;
    // A script changed the target frame rate.
    void UpdateDisplayLinkInterval(float frameRate);
    Host& GetHost() { return m_Host; }

    // The delegate the process runs with, or null.
    static AppController* Current();

private:
    Host& m_Host;
    std::string m_BundlePath;
    // The last total the offer wall reported, until it is credited.
    int m_OfferWallPoints = 0;
};

// Display-link intervals in display refreshes. At start-up f is PlayerGetTargetFrameRate (already
// clamped to 1..60); a later change takes the script's rate, below 1 counting as 60.
int DisplayLinkIntervalAtStartup(int frameRate);
int DisplayLinkIntervalForRate(float frameRate);
// The engine's hook for a script setting the target frame rate.
void SetDisplayLinkFrameRate(float frameRate);

// Where input events go; the touch and keyboard layers install themselves. Null drops them.
using ShellInputHandler = void (*)(const HostInputEvent& event);
void SetShellInputHandler(ShellInputHandler handler);
} // namespace Tarne

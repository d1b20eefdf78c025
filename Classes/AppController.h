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
class AppController final : public HostDelegate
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

    // The advertising services' callbacks.
    void RewardedVideoCurrencyAwarded(int amount);
    void OfferWallPointsUpdated(int points);
    void OfferWallPointsSpent();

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
    int m_OfferWallPoints = 0; // the last total the offer wall reported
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

#include "Classes/Host/HeadlessHost.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace Tarne;

namespace
{
// A delegate that records what it is told; its launch callback is given by each test.
class RecordingDelegate final : public HostDelegate
{
public:
    std::function<void()> onLaunch;
    std::vector<std::string> events;
    void DidFinishLaunching() override
    {
        events.push_back("launch");
        if (onLaunch)
            onLaunch();
    }
    void OnLifecycleEvent(HostLifecycleEvent event) override
    {
        static const char* kNames[] = {"resign", "active", "background", "foreground", "terminate", "memory"};
        events.push_back(kNames[static_cast<int>(event)]);
    }
    void OnInputEvent(const HostInputEvent& event) override
    {
        events.push_back("input " + std::to_string(event.type) + " at " + std::to_string(event.timestamp));
    }
};
} // namespace

TEST(HeadlessHost, DeferredCallsRunOnLaterTurnsInDueOrder)
{
    HeadlessHost host;
    RecordingDelegate delegate;
    std::vector<std::string> order;
    delegate.onLaunch = [&]() {
        host.PerformAfterDelay([&]() { order.push_back("late"); }, 0.05);
        host.PerformAfterDelay([&]() {
            order.push_back("first");
            host.PerformAfterDelay([&]() { order.push_back("posted while running"); }, 0.0);
        }, 0.0);
        host.PerformAfterDelay([&]() { order.push_back("second"); }, 0.0);
        order.push_back("launch returns");
    };
    EXPECT_EQ(0, host.Run(delegate));
    EXPECT_EQ((std::vector<std::string>{"launch returns", "first", "second", "posted while running", "late"}), order);
    // Nothing left to happen: the run ends with termination instead of spinning.
    EXPECT_EQ((std::vector<std::string>{"launch", "active", "terminate"}), delegate.events);
}

TEST(HeadlessHost, FrameSourceTicksEveryIntervalRefreshesOnTheVirtualClock)
{
    const struct
    {
        int interval;
        uint64_t refreshes;
    } cases[] = {{1, 10}, {2, 20}, {3, 30}};
    for (const auto& c : cases)
    {
        HeadlessHost host;
        RecordingDelegate delegate;
        std::vector<double> tickTimes;
        delegate.onLaunch = [&]() { host.StartFrameSource([&]() { tickTimes.push_back(host.Now()); }, c.interval); };
        host.SetFrameLimit(10);
        EXPECT_EQ(0, host.Run(delegate));
        ASSERT_EQ(10u, tickTimes.size());
        EXPECT_EQ(c.refreshes, host.GetRefreshCount()) << c.interval;
        EXPECT_DOUBLE_EQ(c.interval / 60.0, tickTimes[0]);
        EXPECT_DOUBLE_EQ(c.refreshes / 60.0, tickTimes.back());
        EXPECT_EQ("terminate", delegate.events.back());
    }
}

// Paced to the wall, no tick runs before its virtual time has passed on the wall's clock, while the
// clock the run sees stays the virtual one.
TEST(HeadlessHost, PacedToTheWallNoTickRunsBeforeItsTime)
{
    HeadlessHostOptions options;
    options.pacedToWall = true;
    const auto start = std::chrono::steady_clock::now(); // no later than the host's own start
    HeadlessHost host(options);
    RecordingDelegate delegate;
    std::vector<double> early; // a tick's virtual time less its wall time, in seconds
    std::vector<double> tickTimes;
    delegate.onLaunch = [&]() {
        host.StartFrameSource([&]() {
            tickTimes.push_back(host.Now());
            early.push_back(host.Now() - std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }, 1);
    };
    host.SetFrameLimit(12);
    EXPECT_EQ(0, host.Run(delegate));
    ASSERT_EQ(12u, tickTimes.size());
    EXPECT_DOUBLE_EQ(12 / 60.0, tickTimes.back());
    for (size_t i = 0; i < early.size(); ++i)
        EXPECT_LE(early[i], 0.0) << "tick " << i << " ran " << early[i] << " s before its time";
}

TEST(HeadlessHost, IntervalChangesAndPausingTakeEffectOnLaterTicks)
{
    HeadlessHost host;
    RecordingDelegate delegate;
    int ticks = 0;
    delegate.onLaunch = [&]() {
        host.StartFrameSource([&]() {
            if (++ticks == 2)
                host.SetFrameInterval(0); // clamps to 1
        }, 4);
    };
    host.SetFrameLimit(5);
    host.Run(delegate);
    EXPECT_EQ(4u + 4u + 3u, host.GetRefreshCount());
    EXPECT_EQ(1, host.GetFrameInterval());
}

TEST(HeadlessHost, ScriptedEventsArriveAtTheirRefreshWithTheVirtualTime)
{
    HeadlessHostOptions options;
    HostInputEvent touch;
    touch.type = HostInputEvent::kPointerDown;
    options.script.push_back({6, std::nullopt, touch});
    options.script.push_back({3, HostLifecycleEvent::kResignActive, std::nullopt});
    options.script.push_back({9, HostLifecycleEvent::kTerminate, std::nullopt});
    HeadlessHost host(options);
    RecordingDelegate delegate;
    delegate.onLaunch = [&]() { host.StartFrameSource([&]() {
        if (host.GetRefreshCount() == 9)
            host.Stop(0);
    }, 1); };
    host.Run(delegate);
    EXPECT_EQ((std::vector<std::string>{"launch", "active", "resign", "input 0 at " + std::to_string(6 / 60.0)}),
              delegate.events);
    EXPECT_EQ(9u, host.GetRefreshCount());
}

// Input a frame makes (a bot's) arrives before the next frame, after the script's events of the
// frame's refresh, and a full queue refuses more.
TEST(HeadlessHost, InjectedInputArrivesAtTheNextRefreshAfterTheScripts)
{
    HeadlessHostOptions options;
    HostInputEvent scripted;
    scripted.type = HostInputEvent::kPointerDown;
    options.script.push_back({3, std::nullopt, scripted});
    HeadlessHost host(options);
    RecordingDelegate delegate;
    bool refused = false;
    delegate.onLaunch = [&]() { host.StartFrameSource([&]() {
        if (host.GetRefreshCount() == 3)
        {
            HostInputEvent key;
            key.type = HostInputEvent::kKeyDown;
            EXPECT_TRUE(host.InjectInput(key));
            EXPECT_EQ(1u, host.PendingInjectedInput());
        }
        if (host.GetRefreshCount() == 4)
        {
            HostInputEvent up;
            up.type = HostInputEvent::kKeyUp;
            for (size_t i = 0; i < Host::kMaxPendingInjected; ++i)
                EXPECT_TRUE(host.InjectInput(up));
            refused = !host.InjectInput(up);
        }
        if (host.GetRefreshCount() == 6)
            host.Stop(0);
    }, 1); };
    host.Run(delegate);
    EXPECT_TRUE(refused) << "past the bound the queue refuses";
    ASSERT_GE(delegate.events.size(), 4u);
    EXPECT_EQ("input 0 at " + std::to_string(3 / 60.0), delegate.events[2]) << "the script's event first";
    EXPECT_EQ("input 3 at " + std::to_string(3 / 60.0), delegate.events[3]) << "then the frame's own, at the same refresh";
    EXPECT_EQ(4u + Host::kMaxPendingInjected, delegate.events.size()) << "the full queue delivered at refresh 5";
    EXPECT_EQ("input 4 at " + std::to_string(4 / 60.0), delegate.events.back());
}

// The quit at refresh 4 waits for the next frame (tick 5 at every refresh, tick 3 at every other)
// and then ends the run as a frame limit does; the shot goes to the screenshot taker at its refresh.
TEST(HeadlessHost, ScriptedShotGoesToTheTakerAndQuitEndsTheRunAfterTheNextFrame)
{
    const struct
    {
        int interval;
        uint64_t ticks;
    } cases[] = {{1, 5}, {2, 3}};
    for (const auto& c : cases)
    {
        HeadlessHostOptions options;
        ScriptedHostEvent shot;
        shot.atRefresh = 2;
        shot.screenshot = "a.png";
        ScriptedHostEvent quit;
        quit.atRefresh = 4;
        quit.quit = true;
        options.script = {quit, shot};
        HeadlessHost host(options);
        RecordingDelegate delegate;
        std::vector<std::string> taken;
        host.SetScreenshotTaker(
            [&](const std::string& name) { taken.push_back(name + " at " + std::to_string(host.GetRefreshCount())); });
        uint64_t ticks = 0;
        delegate.onLaunch = [&]() { host.StartFrameSource([&]() { ++ticks; }, c.interval); };
        EXPECT_EQ(0, host.Run(delegate));
        EXPECT_EQ(std::vector<std::string>{"a.png at 2"}, taken);
        EXPECT_EQ(c.ticks, ticks) << c.interval;
        EXPECT_EQ((std::vector<std::string>{"launch", "active", "terminate"}), delegate.events);
    }
}

TEST(HeadlessHost, ServicesAnswerAsUnavailable)
{
    HeadlessHost host;
    EXPECT_EQ(&host, Host::Current());
    EXPECT_FALSE(host.Services().gameCenter->IsSupported());
    EXPECT_FALSE(host.Services().ads->AnalyticsAdReady("QX_Scorchmere_NO_REWARD"));
    EXPECT_FALSE(host.Services().movies->Present({"Data/Raw/missing.mp4"}, []() {})) << "no such file";

    RecordingDelegate delegate;
    std::string failure;
    bool answeredInsideCall = false;
    bool returned = false;
    delegate.onLaunch = [&]() {
        host.Services().notifications->RegisterForRemote(7, [](const std::vector<uint8_t>&) {},
                                                         [&](const std::string& error) {
                                                             answeredInsideCall = !returned;
                                                             failure = error;
                                                         });
        returned = true;
    };
    host.Run(delegate);
    EXPECT_FALSE(answeredInsideCall) << "answers come on a later turn";
    EXPECT_FALSE(failure.empty());
    EXPECT_TRUE(host.OpenURL("https://example.invalid/?a=1;b"));
    EXPECT_EQ(std::vector<std::string>{"https://example.invalid/?a=1;b"}, host.GetOpenedURLs());
}

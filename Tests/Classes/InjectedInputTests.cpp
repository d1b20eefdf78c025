// The bots' relative mouse and wheel: queued for the next refresh within the input script's
// bounds, refused outside them or without a host.

#include "Classes/InjectedInput.h"

#include "Classes/Host/HeadlessHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace Tarne;

TEST(InjectedInput, MouseMotionAndWheelAreQueuedWithinTheirBounds)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Declared outside the host's scope, so the events can still be checked once the host is gone.
    std::vector<HostInputEvent> delivered;
    {
        HeadlessHost host;
        EXPECT_EQ(1, TarneInjectMouseMotion(12.5f, -3.0f));
        // The limits themselves are accepted; 10000.5, just beyond, is refused below.
        EXPECT_EQ(1, TarneInjectMouseMotion(-10000.0f, 10000.0f));
        EXPECT_EQ(1, TarneInjectMouseWheel(-1.5f));
        EXPECT_EQ(1, TarneInjectMouseWheel(100.0f));
        // Each bad value is tried in either argument beside a good 0, so a check of just one of
        // them would fail here. NaN needs its own case because it compares false with both limits.
        for (const float bad : {10000.5f, -20000.0f, nan, inf})
        {
            EXPECT_EQ(0, TarneInjectMouseMotion(bad, 0.0f)) << bad;
            EXPECT_EQ(0, TarneInjectMouseMotion(0.0f, bad)) << bad;
        }
        for (const float bad : {100.5f, -101.0f, nan, -inf})
            EXPECT_EQ(0, TarneInjectMouseWheel(bad)) << bad;
        // Four calls returned 1 and twelve returned 0; a refused call must leave nothing in the
        // queue.
        EXPECT_EQ(4u, host.PendingInjectedInput());

        struct Recorder final : HostDelegate
        {
            std::vector<HostInputEvent>* events;
            void DidFinishLaunching() override {}
            void OnLifecycleEvent(HostLifecycleEvent) override {}
            void OnInputEvent(const HostInputEvent& event) override { events->push_back(event); }
        } recorder;
        recorder.events = &delivered;
        // The queued input reaches the delegate during this run, in the order of the calls.
        host.Run(recorder);
    }
    ASSERT_EQ(4u, delivered.size());
    EXPECT_EQ(HostInputEvent::kMouseMotion, delivered[0].type);
    EXPECT_EQ(12.5f, delivered[0].x);
    EXPECT_EQ(-3.0f, delivered[0].y) << "y down, as the host reports it";
    EXPECT_EQ(HostInputEvent::kMouseMotion, delivered[1].type);
    EXPECT_EQ(HostInputEvent::kMouseWheel, delivered[2].type);
    EXPECT_EQ(-1.5f, delivered[2].x);
    EXPECT_EQ(100.0f, delivered[3].x);

    // The host went out of scope above, so values well within the bounds are refused too.
    EXPECT_EQ(0, TarneInjectMouseMotion(1.0f, 1.0f)) << "no host";
    EXPECT_EQ(0, TarneInjectMouseWheel(1.0f));
}

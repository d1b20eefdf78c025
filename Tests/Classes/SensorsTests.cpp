/*
 * Drives the motion and location services on a headless host with fake hardware whose stored
 * handlers the tests call themselves, so samples, fixes and failures arrive exactly when a test
 * wants them. A fake goes into the host's services before the service starts, because the start is
 * what hands it the handler. Results are then read back through global getters. Service state and
 * the orientation source outlive a single test, so the tests reset, stop or clear what they used.
 */
#include "Classes/Host/HeadlessHost.h"
#include "Classes/LocationService.h"
#include "Classes/MotionSensors.h"
#include "Classes/PlayerInterface.h"
#include "Classes/TouchInput.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Tarne;

namespace
{
// Motion hardware that tests feed by hand.
class FedMotion final : public MotionHardware
{
public:
    bool IsAccelerometerAvailable() const override { return true; }
    bool IsGyroAvailable() const override { return true; }
    bool IsDeviceMotionAvailable() const override { return true; }
    void StartAccelerometerUpdates(double interval, std::function<void(const AccelerometerSample*)> handler) override
    {
        // The interval is kept so a test can check the requested rate, and the handler so that
        // Feed can play the hardware.
        this->interval = interval;
        this->handler = std::move(handler);
    }
    void StopAccelerometerUpdates() override { handler = nullptr; }
    // Gyroscope and device motion starts share one counter, so a count of zero rules out both.
    void StartGyroUpdates(double) override { ++gyroStarts; }
    void StopGyroUpdates() override {}
    void StartDeviceMotionUpdates(double) override { ++gyroStarts; }
    void StopDeviceMotionUpdates() override {}
    std::optional<std::array<double, 3>> GyroRotationRate() const override { return gyro; }
    std::optional<DeviceMotionSample> DeviceMotion() const override { return motion; }

    void Feed(double x, double y, double z, double time)
    {
        AccelerometerSample s;
        s.x = x;
        s.y = y;
        s.z = z;
        s.timestamp = time;
        // The handler gets a pointer to a local that is valid only during this call. Before a
        // start or after a stop the function is empty, and calling it would throw
        // std::bad_function_call.
        handler(&s);
    }

    double interval = 0.0;
    int gyroStarts = 0;
    std::function<void(const AccelerometerSample*)> handler;
    std::optional<std::array<double, 3>> gyro;
    std::optional<DeviceMotionSample> motion;
};

// The orientation source is a function without arguments, so its answer lives here for tests to
// change. The value survives into the next test, which must set its own.
int s_Orientation = 1;
int Orientation()
{
    return s_Orientation;
}
} // namespace

TEST(MotionSensors, PlanarVectorsFollowTheInterfaceOrientation)
{
    // From (0.5, 0.25), orientation 2 negates both axes, 3 gives (-y, x) and 4 gives (y, -x). The
    // last row shows that a value outside 1 to 4 leaves the vector alone.
    const struct
    {
        int orientation;
        float x, y;
    } cases[] = {{1, 0.5f, 0.25f}, {2, -0.5f, -0.25f}, {3, -0.25f, 0.5f}, {4, 0.25f, -0.5f}, {7, 0.5f, 0.25f}};
    for (const auto& c : cases)
    {
        float x = 0.5f, y = 0.25f;
        RemapToInterfaceOrientation(c.orientation, x, y);
        EXPECT_FLOAT_EQ(c.x, x) << c.orientation;
        EXPECT_FLOAT_EQ(c.y, y) << c.orientation;
    }
    // Upside down turns the attitude half a turn about z.
    float q[4] = {0, 0, 0, 1};
    // The identity quaternion turned by 180 degrees about z has z = sin 90 = 1 and w = cos 90 = 0.
    RemapAttitudeToInterfaceOrientation(2, q);
    EXPECT_FLOAT_EQ(1.0f, q[2]);
    EXPECT_FLOAT_EQ(0.0f, q[3]);
    float unchanged[4] = {0.1f, 0.2f, 0.3f, 0.9f};
    RemapAttitudeToInterfaceOrientation(1, unchanged);
    EXPECT_FLOAT_EQ(0.9f, unchanged[3]);
}

TEST(MotionSensors, AccelerometerSamplesAreRemappedAndGroupedByFrame)
{
    HeadlessHost host;
    auto motion = std::make_shared<FedMotion>();
    host.Services().motion = motion;
    s_Orientation = 3; // landscape right
    SetInterfaceOrientationSource(&Orientation);
    InitTouches();
    StartMotionSensors();
    EXPECT_DOUBLE_EQ(1.0 / 60.0, motion->interval);
    EXPECT_EQ(0, motion->gyroStarts) << "nothing turns the gyroscope on";

    // Under orientation 3 the pair (0.5, 0.0) becomes (-0.0, 0.5), while z passes through
    // unchanged.
    motion->Feed(0.5, 0.0, -0.8, 10.0);
    float x, y, z;
    GetLastAcceleration(x, y, z);
    EXPECT_FLOAT_EQ(0.0f, x);
    EXPECT_FLOAT_EQ(0.5f, y);
    EXPECT_FLOAT_EQ(-0.8f, z);
    AccelerationEvent event;
    ASSERT_TRUE(GetAccelerationEvent(0, event));
    EXPECT_FLOAT_EQ(0.0f, event.deltaTime) << "the first sample has no predecessor";

    // A sample from another thread in the same frame joins the list.
    std::thread([&] { motion->Feed(0.0, 1.0, 0.0, 10.5); }).join();
    // The join above guarantees that the sample has been delivered before the count is read. Its
    // delta is 10.5 - 10.0 = 0.5.
    EXPECT_EQ(2u, GetAccelerationEventCount());
    ASSERT_TRUE(GetAccelerationEvent(1, event));
    EXPECT_FLOAT_EQ(0.5f, event.deltaTime);

    // Touch processing marks the frame boundary for accelerations too: the next sample replaces
    // the two held so far instead of becoming a third.
    ProcessTouchesForFrame();
    motion->Feed(0.0, 0.0, 1.0, 10.75);
    EXPECT_EQ(1u, GetAccelerationEventCount()) << "a new frame starts a new list";

    // While frames stop, the list stays bounded.
    for (int i = 0; i < 1000; ++i)
        motion->Feed(0.0, 0.0, 1.0, 11.0 + i);
    // One sample was already listed, so 1001 arrived within this frame and the count has to stop
    // at the limit.
    EXPECT_EQ(kMaxAccelerationEventsPerFrame, GetAccelerationEventCount());

    StopMotionSensors();
    EXPECT_EQ(nullptr, motion->handler);
    ResetTouches();
    // The last sample fed had z = 1, so a zero here shows that the stored acceleration was
    // cleared.
    GetLastAcceleration(x, y, z);
    EXPECT_FLOAT_EQ(0.0f, z);
    SetInterfaceOrientationSource(nullptr);
}

TEST(MotionSensors, FrameSampleStoresGyroscopeAndDeviceMotion)
{
    HeadlessHost host;
    auto motion = std::make_shared<FedMotion>();
    host.Services().motion = motion;
    StartMotionSensors();
    s_Orientation = 4;
    SetInterfaceOrientationSource(&Orientation);

    SampleMotionForFrame();
    // The orientation 4 correction turns the identity by a quarter turn, leaving w at about
    // -0.7071; multiplied by -1.4142135 that gives 1.
    EXPECT_FLOAT_EQ(1.0f, GetMotionState().attitude[3] * -1.4142135f) << "no device motion: identity, corrected";

    motion->gyro = std::array<double, 3>{1.0, 2.0, 3.0};
    DeviceMotionSample sample;
    sample.gravity[0] = 0.0;
    sample.gravity[1] = -1.0;
    sample.hasAttitude = false;
    motion->motion = sample;
    SampleMotionForFrame();
    // Orientation 4 maps (x, y) to (y, -x), so the rates (1, 2, 3) become (2, -1, 3) and gravity
    // (0, -1) gets x = -1.
    EXPECT_FLOAT_EQ(2.0f, GetMotionState().gyroRotationRate[0]);
    EXPECT_FLOAT_EQ(-1.0f, GetMotionState().gyroRotationRate[1]);
    EXPECT_FLOAT_EQ(3.0f, GetMotionState().gyroRotationRate[2]);
    EXPECT_FLOAT_EQ(-1.0f, GetMotionState().gravity[0]);
    EXPECT_FLOAT_EQ(0.0f, GetMotionState().attitude[3]) << "motion without attitude: all zeros";
    StopMotionSensors();
    SetInterfaceOrientationSource(nullptr);
}

namespace
{
class FedLocation final : public LocationHardware
{
public:
    void StartUpdating(double accuracy, double filter, std::function<void(const LocationFix&)> fix,
                       std::function<void()> failed) override
    {
        ++starts;
        lastAccuracy = accuracy;
        lastFilter = filter;
        // Both callbacks are kept so that the test can report a fix or a failure at a moment of
        // its choosing.
        this->fix = std::move(fix);
        this->failed = std::move(failed);
    }
    void StopUpdating() override { ++stops; }

    int starts = 0, stops = 0;
    double lastAccuracy = 0.0, lastFilter = 0.0;
    std::function<void(const LocationFix&)> fix;
    std::function<void()> failed;
};
} // namespace

TEST(LocationService, StatusFollowsStartsFixesStopsAndFailures)
{
    HeadlessHost host;
    auto location = std::make_shared<FedLocation>();
    host.Services().location = location;
    ResetLocationService();

    StartLocationService();
    EXPECT_EQ(kLocationInitializing, GetLocationServiceStatus());
    // These are the accuracy and filter used when no setting was made since the reset.
    EXPECT_DOUBLE_EQ(1000.0, location->lastAccuracy);
    EXPECT_DOUBLE_EQ(500.0, location->lastFilter);
    StopLocationService();
    EXPECT_EQ(kLocationInitializing, GetLocationServiceStatus()) << "a stop while initializing does nothing";
    EXPECT_EQ(0, location->stops);

    LocationFix fix;
    fix.timestamp = 1.5e9;
    fix.latitude = 47.5;
    fix.verticalAccuracy = 12.0;
    // Only the delivered fix moves the status from initializing to running; the start alone does
    // not.
    location->fix(fix);
    EXPECT_EQ(kLocationRunning, GetLocationServiceStatus());
    EXPECT_FLOAT_EQ(47.5f, GetLastLocation().latitude);
    EXPECT_DOUBLE_EQ(1.5e9, GetLastLocation().timestamp);

    SetLocationDesiredAccuracy(10.0f);
    // The new accuracy does not restart a running service, so both calls leave the start count at
    // one.
    StartLocationService();
    StartLocationService();
    EXPECT_EQ(1, location->starts) << "running: the platform is asked once";

    StopLocationService();
    EXPECT_EQ(kLocationStopped, GetLocationServiceStatus());
    StartLocationService();
    EXPECT_DOUBLE_EQ(10.0, location->lastAccuracy) << "settings apply at the next start";
    location->failed();
    EXPECT_EQ(kLocationFailed, GetLocationServiceStatus());
    EXPECT_FLOAT_EQ(47.5f, GetLastLocation().latitude) << "a failure keeps the last fix";
}

TEST(LocationService, DesktopWithoutLocationFailsOnTheNextTurn)
{
    HeadlessHost host; // the host's default: no position service
    ResetLocationService();
    StartLocationService();
    EXPECT_EQ(kLocationInitializing, GetLocationServiceStatus());
    host.SetFrameLimit(1);
    struct Idle final : HostDelegate
    {
        void DidFinishLaunching() override {}
        void OnLifecycleEvent(HostLifecycleEvent) override {}
        void OnInputEvent(const HostInputEvent&) override {}
    } idle;
    // The start left the status at initializing, so the failure is delivered while the host runs.
    // One frame is enough for it, and the limit also makes Run return.
    host.Run(idle);
    EXPECT_EQ(kLocationFailed, GetLocationServiceStatus());
}

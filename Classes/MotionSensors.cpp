/*
 * Feeds sensor readings to the engine, turned to match the interface orientation. Accelerometer
 * samples come in through a callback, are remapped and handed on; gyroscope and device motion are
 * polled by SampleMotionForFrame, which also refreshes the orientation the callback uses. Recent
 * acceleration samples sit in a list under a mutex, and the orientation is an atomic, because both
 * are touched from more than one thread.
 */
#include "Classes/MotionSensors.h"

#include "Classes/Host/Host.h"
#include "Classes/PlayerInterface.h"
#include "Classes/TouchInput.h"
#include "Runtime/Utilities/Mutex.h"

#include <atomic>
#include <memory>
#include <vector>

namespace Tarne
{
namespace
{
// Shared with the touch table's frame counter; the input mutex guards everything here except
// the orientation, which is atomic.
struct AccelerationState
{
    Mutex mutex;
    float last[3] = {};
    // Negative until the first sample, which therefore gets a delta time of 0.
    double lastTimestamp = -1.0;
    uint32_t frame = 0;
    std::vector<AccelerationEvent> events;
};

AccelerationState& Acceleration()
{
    static AccelerationState state;
    return state;
}

struct MotionSensorState
{
    // Also serves as the running flag: StartMotionSensors sets it and StopMotionSensors clears it.
    std::shared_ptr<MotionHardware> hardware; // set while the sensors run
    // Nothing in the player turns the gyroscope on; the switch and interval stay as loaded.
    bool gyroscope = false;
    float gyroscopeInterval = 0.0f;
    int (*orientationSource)() = nullptr;
    std::atomic<int> orientation{1};
};

MotionSensorState& Motion()
{
    static MotionSensorState state;
    return state;
}

// Uses the stored orientation rather than asking the source, which is polled on the main thread. A
// null sample is passed on as a zero vector with timestamp 0.
void AccelerometerHandler(const AccelerometerSample* sample)
{
    float x = sample != nullptr ? static_cast<float>(sample->x) : 0.0f;
    float y = sample != nullptr ? static_cast<float>(sample->y) : 0.0f;
    const float z = sample != nullptr ? static_cast<float>(sample->z) : 0.0f;
    RemapToInterfaceOrientation(GetSensorInterfaceOrientation(), x, y);
    PlayerQueueAccelerationEvent(x, y, z, sample != nullptr ? sample->timestamp : 0.0);
}

void ToFloats(const double* from, float* to, int count)
{
    for (int i = 0; i < count; ++i)
        to[i] = static_cast<float>(from[i]);
}
} // namespace

void RemapToInterfaceOrientation(int orientation, float& x, float& y)
{
    // Both inputs are copied first, as each result needs the other component's old value.
    const float ox = x;
    const float oy = y;
    switch (orientation)
    {
    case 2: x = -ox; y = -oy; break;
    // A quarter turn: (1, 0) becomes (0, 1) here and (0, -1) for orientation 4. The z axis points
    // out of the screen and needs no change.
    case 3: x = -oy; y = ox; break;
    case 4: x = oy; y = -ox; break;
    default: break;
    }
}

// Multiplies q, stored as x, y, z, w, by a rotation about the z axis: a half turn for orientation
// 2 and a quarter turn, in opposite directions, for 3 and 4. The factors have unit length, so q
// keeps its length, and an all-zero q stays zero.
void RemapAttitudeToInterfaceOrientation(int orientation, float (&q)[4])
{
    float r[4];
    switch (orientation)
    {
    case 2: r[0] = 0.0f; r[1] = 0.0f; r[2] = 1.0f; r[3] = 0.0f; break;
    // The negative w is still a valid rotation, since a quaternion and its negation mean the same
    // turn. The identity (0, 0, 0, 1) comes out as exactly this factor.
    case 3: r[0] = 0.0f; r[1] = 0.0f; r[2] = 0.70710677f; r[3] = -0.70710677f; break;
    case 4: r[0] = 0.0f; r[1] = 0.0f; r[2] = -0.70710677f; r[3] = -0.70710677f; break;
    default: return;
    }
    // The old components are saved because q is overwritten while the product is being formed.
    const float x = q[0], y = q[1], z = q[2], w = q[3];
    q[0] = w * r[0] + x * r[3] + y * r[2] - z * r[1];
    q[1] = w * r[1] + y * r[3] + z * r[0] - x * r[2];
    q[2] = w * r[2] + z * r[3] + x * r[1] - y * r[0];
    q[3] = w * r[3] - x * r[0] - y * r[1] - z * r[2];
}

void SetInterfaceOrientationSource(int (*source)())
{
    Motion().orientationSource = source;
    // The source is called right away, so the accelerometer thread has a current value before the
    // first frame is sampled.
    Motion().orientation.store(source != nullptr ? source() : 1, std::memory_order_relaxed);
}

int GetSensorInterfaceOrientation()
{
    // Relaxed order is enough: the number stands alone and no other data is published through it.
    return Motion().orientation.load(std::memory_order_relaxed);
}

void StartMotionSensors()
{
    MotionSensorState& state = Motion();
    Host* host = Host::Current();
    // A second start does nothing while the sensors run, and without a host or motion hardware the
    // state stays stopped.
    if (state.hardware != nullptr || host == nullptr || host->Services().motion == nullptr)
        return;
    // The shared pointer keeps the hardware alive until StopMotionSensors, even if the host lets
    // go of it.
    state.hardware = host->Services().motion;
    MotionHardware& hardware = *state.hardware;
    if (hardware.IsGyroAvailable() && state.gyroscope)
        hardware.StartGyroUpdates(state.gyroscopeInterval);
    if (hardware.IsDeviceMotionAvailable() && state.gyroscope)
        hardware.StartDeviceMotionUpdates(state.gyroscopeInterval);
    if (hardware.IsAccelerometerAvailable())
    {
        const int hz = PlayerGetAccelerometerFrequency();
        // The frequency becomes an interval, 60 Hz giving 1/60 s; a value below 1 leaves the
        // accelerometer off and keeps zero out of the division.
        if (hz >= 1)
            hardware.StartAccelerometerUpdates(1.0 / static_cast<double>(hz), &AccelerometerHandler);
    }
}

void StopMotionSensors()
{
    MotionSensorState& state = Motion();
    if (state.hardware == nullptr)
        return;
    // All three are told to stop, including those that StartMotionSensors did not start.
    state.hardware->StopGyroUpdates();
    state.hardware->StopDeviceMotionUpdates();
    state.hardware->StopAccelerometerUpdates();
    state.hardware.reset();
}

// Publishes a full set of values each time, even with the sensors stopped, so old readings do not
// linger. The orientation is read once, so all vectors of a frame are turned the same way.
void SampleMotionForFrame()
{
    MotionSensorState& state = Motion();
    if (state.orientationSource != nullptr)
        state.orientation.store(state.orientationSource(), std::memory_order_relaxed);
    const int orientation = GetSensorInterfaceOrientation();

    float gyro[3] = {};
    DeviceMotionSample motion;
    // With w at 1 the attitude defaults to no rotation, which is what is sent when there is no
    // device motion sample.
    motion.attitude[3] = 1.0;
    if (state.hardware != nullptr)
    {
        if (const auto rate = state.hardware->GyroRotationRate())
            ToFloats(rate->data(), gyro, 3);
        if (const auto sample = state.hardware->DeviceMotion())
        {
            motion = *sample;
            // A sample that lacks an attitude sends an all-zero quaternion instead, so the two
            // cases can be told apart.
            if (!motion.hasAttitude)
                motion.attitude[0] = motion.attitude[1] = motion.attitude[2] = motion.attitude[3] = 0.0;
        }
    }
    float rotation[3], user[3], gravity[3], attitude[4];
    ToFloats(motion.rotationRate, rotation, 3);
    ToFloats(motion.userAcceleration, user, 3);
    ToFloats(motion.gravity, gravity, 3);
    ToFloats(motion.attitude, attitude, 4);

    RemapToInterfaceOrientation(orientation, gyro[0], gyro[1]);
    PlayerSetGyroRotationRate(0, gyro[0], gyro[1], gyro[2]);
    RemapToInterfaceOrientation(orientation, rotation[0], rotation[1]);
    PlayerSetDeviceMotionRotationRate(0, rotation[0], rotation[1], rotation[2]);
    RemapToInterfaceOrientation(orientation, user[0], user[1]);
    PlayerSetUserAcceleration(0, user[0], user[1], user[2]);
    RemapToInterfaceOrientation(orientation, gravity[0], gravity[1]);
    PlayerSetGravity(0, gravity[0], gravity[1], gravity[2]);
    RemapAttitudeToInterfaceOrientation(orientation, attitude);
    PlayerSetAttitude(0, attitude[0], attitude[1], attitude[2], attitude[3]);
}

void QueueAccelerationEvent(float x, float y, float z, double timestamp)
{
    AccelerationState& state = Acceleration();
    MutexLock lock(state.mutex);
    const uint32_t frame = GetTouchFrameCounter();
    if (state.frame != frame)
        ClearAccelerationEvents();
    AccelerationEvent event;
    event.x = x;
    event.y = y;
    event.z = z;
    // The timestamp survives a cleared list, so the delta spans frames: samples at 10.00 and 10.02
    // give 0.02 even if a new frame began in between.
    event.deltaTime = state.lastTimestamp > 0.0 ? static_cast<float>(timestamp - state.lastTimestamp) : 0.0f;
    // At the limit the oldest sample is dropped, so the list stays at 256 and keeps the newest.
    if (state.events.size() >= kMaxAccelerationEventsPerFrame)
        state.events.erase(state.events.begin());
    state.events.push_back(event);
    state.last[0] = x;
    state.last[1] = y;
    state.last[2] = z;
    state.lastTimestamp = timestamp;
    state.frame = frame;
}

void ClearAccelerationEvents()
{
    AccelerationState& state = Acceleration();
    MutexLock lock(state.mutex);
    // The last vector is zeroed along with the list, but lastTimestamp is kept for the next delta.
    state.events.clear();
    state.last[0] = state.last[1] = state.last[2] = 0.0f;
}

void GetLastAcceleration(float& x, float& y, float& z)
{
    // Under the lock: the three components always come from one sample.
    AccelerationState& state = Acceleration();
    MutexLock lock(state.mutex);
    x = state.last[0];
    y = state.last[1];
    z = state.last[2];
}

size_t GetAccelerationEventCount()
{
    AccelerationState& state = Acceleration();
    MutexLock lock(state.mutex);
    return state.events.size();
}

bool GetAccelerationEvent(size_t index, AccelerationEvent& event)
{
    AccelerationState& state = Acceleration();
    MutexLock lock(state.mutex);
    // An index past the end leaves event untouched. Samples may arrive between calls, so a count
    // fetched earlier can be out of date.
    if (index >= state.events.size())
        return false;
    event = state.events[index];
    return true;
}
} // namespace Tarne

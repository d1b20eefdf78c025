#pragma once
// The motion sensors: accelerometer samples arrive on the motion hardware's thread and become
// the engine's current acceleration; the gyroscope and device motion are read once per frame.
// Every planar vector follows the interface orientation, so scripts see axes that turn with the
// screen. Main thread, except QueueAccelerationEvent and the accelerometer handler.

#include <cstddef>

namespace Tarne
{
struct AccelerationEvent
{
    float x = 0.0f, y = 0.0f, z = 0.0f; // g
    float deltaTime = 0.0f;             // seconds since the previous sample
};

// Interface orientations: 1 portrait, 2 portrait upside down, 3 landscape right, 4 landscape
// left; any other value leaves vectors as they are.
void RemapToInterfaceOrientation(int orientation, float& x, float& y);
// The attitude as seen from the screen: q times the orientation's correction.
void RemapAttitudeToInterfaceOrientation(int orientation, float (&q)[4]);

// Where the sensors read the interface orientation; polled on the main thread once per frame
// and kept for the accelerometer thread. Null: portrait.
void SetInterfaceOrientationSource(int (*source)());
int GetSensorInterfaceOrientation();

// Over the host's motion hardware.
void StartMotionSensors();
void StopMotionSensors();
// Per frame, before the touch pass: gyroscope and device motion into the sensor store.
void SampleMotionForFrame();

// Any thread. The first sample of a new touch frame empties the frame's list first.
void QueueAccelerationEvent(float x, float y, float z, double timestamp);
void ClearAccelerationEvents();
void GetLastAcceleration(float& x, float& y, float& z);
// This frame's samples, oldest first.
size_t GetAccelerationEventCount();
bool GetAccelerationEvent(size_t index, AccelerationEvent& event);

// A frame's list is bounded: while the engine is paused frames stop, the samples do not.
constexpr size_t kMaxAccelerationEventsPerFrame = 256;
} // namespace Tarne

#pragma once
// The location service for scripts: start and stop over the host's location hardware, the
// status, and the last fix. Settings given while running are kept and apply at the next start.
// Main thread only.

#include "Runtime/Utilities/LocationRecord.h"

namespace Tarne
{
enum LocationServiceStatus
{
    kLocationStopped = 0,
    kLocationInitializing = 1,
    kLocationRunning = 2,
    kLocationFailed = 3,
};

void SetLocationDesiredAccuracy(float metres);
void SetLocationDistanceFilter(float metres);
// Nothing while running; else asks the hardware and reports initializing.
void StartLocationService();
// Only a running service stops; one still initializing keeps its updates.
void StopLocationService();
int GetLocationServiceStatus();
LocationRecord GetLastLocation();

// Back to the state at load: stopped, accuracy 1000 m, distance filter 500 m, no fix.
void ResetLocationService();
} // namespace Tarne

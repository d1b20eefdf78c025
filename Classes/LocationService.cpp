/*
 * Runs the script-facing location service as a small state machine over the host's location
 * hardware. Starting passes two callbacks that later move the status to running or failed and
 * store fixes, and getters read the same static state. A generation number ties each callback to
 * its own start.
 */
#include "Classes/LocationService.h"

#include "Classes/Host/Host.h"

namespace Tarne
{
namespace
{
struct LocationState
{
    int status = kLocationStopped;
    float desiredAccuracy = 1000.0f; // a kilometre
    float distanceFilter = 500.0f;
    LocationRecord last;
    // A started request's answers lapse once a later start or a reset replaces it.
    unsigned generation = 0;
};

LocationState& State()
{
    static LocationState state;
    return state;
}

LocationHardware* Hardware()
{
    Host* host = Host::Current();
    return host != nullptr ? host->Services().location.get() : nullptr;
}
} // namespace

void SetLocationDesiredAccuracy(float metres)
{
    State().desiredAccuracy = metres;
}

void SetLocationDistanceFilter(float metres)
{
    State().distanceFilter = metres;
}

void StartLocationService()
{
    LocationState& state = State();
    // Only a running service ignores a start. Starting again while initializing or after a failure
    // issues a new request with the current settings.
    if (state.status == kLocationRunning)
        return;
    LocationHardware* hardware = Hardware();
    state.status = kLocationInitializing;
    // Without hardware no callback will come, so the status remains initializing.
    if (hardware == nullptr)
        return;
    const unsigned generation = ++state.generation;
    hardware->StartUpdating(
        state.desiredAccuracy, state.distanceFilter,
        [generation](const LocationFix& fix) {
            LocationState& s = State();
            // If start 1 is followed by start 2, a late fix from start 1 compares 1 with 2 and is
            // dropped.
            if (generation != s.generation)
                return;
            s.status = kLocationRunning;
            s.last.timestamp = fix.timestamp;
            s.last.latitude = static_cast<float>(fix.latitude);
            s.last.longitude = static_cast<float>(fix.longitude);
            s.last.altitude = static_cast<float>(fix.altitude);
            s.last.horizontalAccuracy = static_cast<float>(fix.horizontalAccuracy);
            s.last.verticalAccuracy = static_cast<float>(fix.verticalAccuracy);
        },
        [generation]() {
            if (generation == State().generation)
                State().status = kLocationFailed;
        });
}

void StopLocationService()
{
    LocationState& state = State();
    if (state.status != kLocationRunning)
        return;
    if (LocationHardware* hardware = Hardware())
        hardware->StopUpdating();
    // Retires the callbacks, so a fix already on its way cannot set the status back to running.
    ++state.generation;
    state.status = kLocationStopped;
}

int GetLocationServiceStatus()
{
    return State().status;
}

LocationRecord GetLastLocation()
{
    return State().last;
}

void ResetLocationService()
{
    // The number carries on through the reset. Back at 0, the next start would reuse 1 and accept
    // answers meant for an older request 1.
    const unsigned generation = State().generation + 1;
    State() = LocationState{};
    State().generation = generation;
}
} // namespace Tarne

#pragma once
// One fix of the location service: a plain value, below both the host layer and the engine.

namespace Tarne
{
struct LocationRecord
{
    double timestamp = 0.0; // seconds since 1970
    float latitude = 0.0f, longitude = 0.0f, altitude = 0.0f;
    float horizontalAccuracy = 0.0f, verticalAccuracy = 0.0f;
};
} // namespace Tarne

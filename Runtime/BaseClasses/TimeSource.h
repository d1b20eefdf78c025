#pragma once
// The frame clock as the delayed calls see it. The time manager implements this and installs
// itself; without it time stands at 0 in frame 0.

namespace Tarne
{
class TimeSource
{
public:
    virtual ~TimeSource() = default;
    // Seconds on the game clock.
    virtual double GetCurTime() const = 0;
    virtual int GetFrameCount() const = 0;
};

// Null uninstalls.
void SetTimeSource(const TimeSource* source);
const TimeSource* GetTimeSource();
} // namespace Tarne

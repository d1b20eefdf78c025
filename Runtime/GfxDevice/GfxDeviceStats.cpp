/*
 * Reads the steady clock for the statistics' time fields, turns index counts into primitive counts
 * and runs the client-time stopwatch. BeginTiming stores a start time and EndTiming adds the time
 * since then to clientTime, so several pairs add up.
 */
#include "Runtime/GfxDevice/GfxDeviceStats.h"

#include <chrono>

namespace Tarne
{
uint64_t GetGfxStatsTicks()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count());
}

double GetGfxStatsSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int32_t GetPrimitiveCount(uint32_t indexCount, GfxPrimitiveType type)
{
    // Widened to signed 64 bits so that a strip's n - 2 can go below zero: 0 indices give -2,
    // which the return turns into 0.
    const int64_t n = indexCount;
    int64_t count = 0;
    switch (type)
    {
    case kPrimitiveTriangles: count = n / 3; break;
    case kPrimitiveTriangleStrip: count = n - 2; break;
    case kPrimitiveQuads: count = (n / 4) * 2; break;
    case kPrimitiveLines: count = n / 2; break;
    case kPrimitiveLineStrip: count = n - 1; break;
    case kPrimitivePoints: count = n; break;
    }
    // A strip of fewer than 2 indices draws nothing rather than a negative count.
    return count > 0 ? static_cast<int32_t>(count) : 0;
}

void GfxDeviceStats::BeginTiming()
{
    stopwatchRunning = true;
    stopwatchStart = GetGfxStatsSeconds();
}

void GfxDeviceStats::EndTiming()
{
    stopwatchRunning = false;
    clientTime += static_cast<float>(GetGfxStatsSeconds() - stopwatchStart);
}
} // namespace Tarne

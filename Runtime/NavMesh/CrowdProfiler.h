#pragma once
// The timing and message sink the crowd update reports its phases to. The crowd calls only
// BeginTiming and EndTiming, and only while bit 0 of timingEnabled is set.

#include <cstdint>

namespace Tarne
{
struct dtContext
{
    uint8_t messagesEnabled = 1;
    uint8_t timingEnabled = 1;

    virtual ~dtContext() = default;
    virtual void ClearMessages() {}
    virtual void AddMessage(const char* message) { (void)message; }
    virtual void ClearTimings() {}
    virtual void BeginTiming(int label) { (void)label; }
    virtual void EndTiming(int label) { (void)label; }
    virtual int TimingTotal(int label) const
    {
        (void)label;
        return -1;
    }
};

// The navigation manager's profiler: records nothing.
struct CrowdProfiler final : dtContext
{
};
} // namespace Tarne

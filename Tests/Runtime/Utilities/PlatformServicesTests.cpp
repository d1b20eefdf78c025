/*
 * Checks that the startup clock does not run backwards and that the processor count can be
 * overridden.
 */
#include "Runtime/Utilities/PlatformServices.h"

#include <gtest/gtest.h>

namespace Tarne
{
TEST(PlatformServices, TimeSinceStartupIsMonotonic)
{
    const double a = GetTimeSinceStartup();
    const double b = GetTimeSinceStartup();
    EXPECT_GE(a, 0.0);
    EXPECT_GE(b, a);
}

TEST(PlatformServices, ProcessorCountOverrideIsInjectedAndCleared)
{
    const int real = SystemInfo::GetProcessorCount();
    EXPECT_GE(real, 1);
    SystemInfo::SetProcessorCountOverride(3);
    EXPECT_EQ(SystemInfo::GetProcessorCount(), 3);
    // Zero removes the override rather than reporting zero processors, so the real count returns
    // for later tests.
    SystemInfo::SetProcessorCountOverride(0);
    EXPECT_EQ(SystemInfo::GetProcessorCount(), real);
}
} // namespace Tarne

/*
 * Checks that the registered GPU memory total follows registrations and removals by key. The total
 * is shared by the whole process, so each test compares against its starting value and removes
 * what it added.
 */
#include "Runtime/Utilities/GPUAllocation.h"

#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
// Removing a key that is gone, unknown or zero must change nothing, otherwise the total would drop
// below the 100 bytes still registered.
TEST(GPUAllocation, RegisterAddsToTheTotalAndUnregisterTakesItBack)
{
    const size_t before = GetRegisteredGPUMemory();
    RegisterGPUAllocation(0x1001, 4096, 7);
    RegisterGPUAllocation(0x1002, 100, 0);
    EXPECT_EQ(before + 4196, GetRegisteredGPUMemory());
    EXPECT_EQ(4096u, GetRegisteredGPUAllocationSize(0x1001));

    UnregisterGPUAllocation(0x1001);
    UnregisterGPUAllocation(0x1001); // already gone
    UnregisterGPUAllocation(0x7777); // never registered
    UnregisterGPUAllocation(0);
    EXPECT_EQ(before + 100, GetRegisteredGPUMemory());
    EXPECT_EQ(0u, GetRegisteredGPUAllocationSize(0x1001));
    UnregisterGPUAllocation(0x1002);
    EXPECT_EQ(before, GetRegisteredGPUMemory());
}

// The first size wins: 64 stays and 512 is dropped, so one removal restores the total. Key 0 is
// never counted.
TEST(GPUAllocation, SecondRegistrationOfAKeyIsLoggedAndNotCountedTwice)
{
    const size_t before = GetRegisteredGPUMemory();
    TestSupport::LogCapture log;
    RegisterGPUAllocation(0x2001, 64, 0);
    RegisterGPUAllocation(0x2001, 512, 0);
    EXPECT_NE(std::string::npos, log.Text().find("allocation already registered?"));
    EXPECT_EQ(before + 64, GetRegisteredGPUMemory());
    EXPECT_EQ(64u, GetRegisteredGPUAllocationSize(0x2001));
    UnregisterGPUAllocation(0x2001);
    EXPECT_EQ(before, GetRegisteredGPUMemory());

    RegisterGPUAllocation(0, 999, 0);
    EXPECT_EQ(before, GetRegisteredGPUMemory());
}
} // namespace
} // namespace Tarne

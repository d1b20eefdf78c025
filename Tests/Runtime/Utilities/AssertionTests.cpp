#include "Runtime/Utilities/Assertion.h"

#include "Runtime/Utilities/Logging.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace Tarne
{
namespace
{
// Debug and sanitizer builds stop at a false check and say which; release builds do not even
// evaluate the condition.
TEST(Assertion, AFalseCheckIsReportedAndStopsOnlyWhereChecksAreOn)
{
    int evaluations = 0;
    TARNE_ASSERT(++evaluations == 1);
    EXPECT_EQ(kAssertionsEnabled ? 1 : 0, evaluations);
    if constexpr (kAssertionsEnabled)
    {
        // The engine log writes to standard output; the death test reads standard error.
        EXPECT_DEATH(
            {
                SetConsoleHook([](int, const char* text) { std::fputs(text, stderr); });
                TARNE_ASSERT(evaluations == 2);
            },
            "Assertion failed: evaluations == 2");
    }
    else
    {
        TARNE_ASSERT(evaluations == 2);
    }
}
} // namespace
} // namespace Tarne

// The scripts' generator's starting seed: a test run names it, any other run takes the time.
#include "Runtime/ExportGenerated/iPhonePlayer/ScriptRandom.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
TEST(ScriptRandom, InitialSeedIsTheNamedNumberAndTheTimeForAnythingElse)
{
    const uint32_t now = 1700000000u;
    const struct
    {
        const char* given;
        uint32_t seed;
    } cases[] = {
        {nullptr, now}, {"", now}, {"7", 7u}, {"0", 0u}, {"4294967295", 4294967295u},
        {"4294967296", now}, {"-1", now}, {"+7", now}, {" 7", now}, {"7x", now}, {"x", now},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.seed, ScriptRandom::InitialSeed(c.given, now)) << (c.given ? c.given : "(none)");
}
} // namespace
} // namespace Tarne

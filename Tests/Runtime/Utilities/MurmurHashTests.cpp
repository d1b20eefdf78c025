/*
 * Pins MurmurHash64A to fixed results, so a change in how blocks, tail bytes or the seed are mixed
 * fails here.
 */
#include "Runtime/Utilities/MurmurHash.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
constexpr uint64_t kSeed = 0xDEADBEEF186726FEULL;

TEST(MurmurHash, MatchesReferenceValuesForBlocksAndTails)
{
    struct Case
    {
        const char* text;
        size_t length;
        uint64_t seed;
        uint64_t hash;
    };
    // The length is passed separately, so the terminating zero is not hashed. The 15-byte text
    // appears under two seeds with different results, which shows that the seed takes part.
    const Case cases[] = {
        {"", 0, 0, 0},
        {"", 0, kSeed, 0xe2ef2636501701d7ULL},
        {"a", 1, 0, 0x071717d2d36b6b11ULL},                     // tail only
        {"abcdefgh", 8, kSeed, 0xb4b68593a0fdf3e4ULL},          // one block, no tail
        {"abcdefghijklmno", 15, kSeed, 0x887cd56e026fc93aULL},  // one block, 7-byte tail
        {"abcdefghijklmno", 15, 0, 0xfdaac8a629dcd46aULL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MurmurHash64A(c.text, c.length, c.seed), c.hash) << c.text;
}
} // namespace
} // namespace Tarne

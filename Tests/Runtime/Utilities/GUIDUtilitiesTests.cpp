/*
 * Checks the text form of a GUID and the fixed bits of newly created ones.
 */
#include "Runtime/Utilities/GUIDUtilities.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace Tarne
{
// The all-zero word must still print eight digits, so leading zeros are kept.
TEST(GUIDUtilities, TextIsEachWordsNibblesFromTheTopInLowerCase)
{
    const std::uint32_t words[4] = {0x0123abcdu, 0xfedcba98u, 0x00000000u, 0x8000000fu};
    EXPECT_EQ(GUIDToString(words), "0123abcdfedcba98000000008000000f");
}

// The top four bits of byte 6 must be 0100 and the top two bits of byte 8 must be 10, as in a
// version 4 UUID.
TEST(GUIDUtilities, NewIdentifiersAreRandomUUIDsAndDistinct)
{
    std::set<std::array<std::uint8_t, 16>> seen;
    for (int i = 0; i < 64; ++i)
    {
        std::array<std::uint8_t, 16> guid{};
        CreateGUID(guid);
        EXPECT_EQ(guid[6] >> 4, 4) << "version nibble";
        EXPECT_EQ(guid[8] >> 6, 2) << "variant bits";
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 64u);
}
} // namespace Tarne

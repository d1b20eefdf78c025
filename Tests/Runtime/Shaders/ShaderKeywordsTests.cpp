/*
 * Checks the process-wide registry that gives shader keywords their numeric ids, and the 64-bit
 * set that holds those ids as bits in two 32-bit words. Create returns the id a name already has
 * or hands out the next free one, and such an id is what the set's Enable, Disable and IsEnabled
 * take. A full registry answers with kMaxShaderKeywords, an id the set must treat as no bit at
 * all. Since the registry is shared, the fixture empties it before and after a test.
 */
#include "Runtime/Shaders/ShaderKeywords.h"

#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace Tarne
{
namespace
{
class ShaderKeywordsTest : public ::testing::Test
{
protected:
    // Also cleans up beforehand, because names registered by other code in the process would shift
    // the ids expected here.
    void SetUp() override { ShaderKeywords::Cleanup(); }
    void TearDown() override { ShaderKeywords::Cleanup(); }

    // Registers custom names until the registry is full.
    static void Fill()
    {
        // The first Create also registers the 19 built-in names, so "KW_FILL_0" gets id 19 and 45
        // names fill the 64 places.
        for (int i = 0; ShaderKeywords::Count() < kMaxShaderKeywords; ++i)
            ShaderKeywords::Create("KW_FILL_" + std::to_string(i));
    }
};

TEST_F(ShaderKeywordsTest, BuiltinsHaveFixedIdsAndNewNamesFollowExactlyCompared)
{
    EXPECT_EQ(ShaderKeywords::Create("SPOT"), 0);
    EXPECT_EQ(ShaderKeywords::Create("SHADOWS_SCREEN"), 7);
    EXPECT_EQ(ShaderKeywords::Create("HDR_LIGHT_PREPASS_ON"), 18);
    EXPECT_EQ(ShaderKeywords::Create("KW_CUSTOM"), 19);
    EXPECT_EQ(ShaderKeywords::Create("KW_CUSTOM"), 19);
    // Case matters: "spot" is a new name, not the built-in "SPOT".
    EXPECT_EQ(ShaderKeywords::Create("spot"), 20);
    EXPECT_EQ(ShaderKeywords::Count(), 21);
}

TEST_F(ShaderKeywordsTest, CleanupStartsAFreshRegistry)
{
    ShaderKeywords::Create("KW_FIRST");
    EXPECT_EQ(ShaderKeywords::Create("KW_SECOND"), 20);
    ShaderKeywords::Cleanup();
    EXPECT_EQ(ShaderKeywords::Count(), 0);
    EXPECT_EQ(ShaderKeywords::Create("SPOT"), 0);
    // The name had id 20 before and gets 19 now. Ids do not survive a cleanup, so none may be kept
    // across it.
    EXPECT_EQ(ShaderKeywords::Create("KW_SECOND"), 19);
}

TEST_F(ShaderKeywordsTest, SixtyFifthNameIsRefusedSelectsNoBitAndIsReportedOnce)
{
    Fill();
    TestSupport::LogCapture log;
    const ShaderKeyword refused = ShaderKeywords::Create("KW_ONE_TOO_MANY");
    EXPECT_EQ(refused, kMaxShaderKeywords);
    EXPECT_EQ(ShaderKeywords::Count(), kMaxShaderKeywords);
    // A full registry still finds the names it already has; only new ones are refused.
    EXPECT_EQ(ShaderKeywords::Create("KW_FILL_0"), 19);
    // Asking again gives the same refusal, but must not log a second message.
    EXPECT_EQ(ShaderKeywords::Create("KW_ONE_TOO_MANY"), kMaxShaderKeywords);

    ShaderKeywordSet set;
    set.Enable(refused);
    EXPECT_EQ(set, ShaderKeywordSet{});
    EXPECT_FALSE(set.IsEnabled(refused));
    set.Enable(ShaderKeywords::Create("POINT"));
    EXPECT_FALSE(set.IsEnabled(refused)); // a wrapped shift would test bit 0 or bit 32 here
    EXPECT_FALSE(set.IsEnabled(ShaderKeywords::Create("SPOT")));

    const std::string text = log.Text();
    const std::string message =
        "Maximum number (64) of shader keywords exceeded, keyword KW_ONE_TOO_MANY will be ignored.";
    ASSERT_NE(text.find(message), std::string::npos) << text;
    EXPECT_EQ(text.find(message, text.find(message) + 1), std::string::npos) << "reported twice: " << text;
}

TEST(ShaderKeywordSet, IdsMapToTheirWordAndBit)
{
    struct Case
    {
        ShaderKeyword id;
        uint32_t low, high;
    };
    // The low word takes ids 0 to 31 and the high word 32 to 63, so id 40 is bit 40 - 32 = 8 of
    // the high word. Ids outside 0 to 63 select nothing.
    const Case cases[] = {{0, 1u, 0}, {31, 0x80000000u, 0}, {32, 0, 1u}, {40, 0, 1u << 8}, {63, 0, 0x80000000u},
        {64, 0, 0}, {96, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases)
    {
        ShaderKeywordSet set;
        set.Enable(c.id);
        EXPECT_EQ(set.low, c.low) << c.id;
        EXPECT_EQ(set.high, c.high) << c.id;
        EXPECT_EQ(set.IsEnabled(c.id), c.low != 0 || c.high != 0) << c.id;
        set.Disable(c.id);
        EXPECT_EQ(set, ShaderKeywordSet{}) << c.id;
    }

    ShaderKeywordSet a, b;
    a.Enable(40);
    b.Enable(3);
    const ShaderKeywordSet both = a | b;
    EXPECT_TRUE(both.IsEnabled(40) && both.IsEnabled(3));
    // Id 8 has the same bit position as id 40, but in the other word.
    EXPECT_FALSE(both.IsEnabled(8));
    ShaderKeywordSet reset = both;
    reset.Reset();
    EXPECT_EQ(reset, ShaderKeywordSet{});
}
} // namespace
} // namespace Tarne

#include "Runtime/Shaders/ShaderKeywords.h"

#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
TEST(ShaderKeywordsTest, BuiltinsHaveFixedIdsAndNewNamesCountOn)
{
    ShaderKeywords::Cleanup();
    EXPECT_EQ(ShaderKeywords::Create("SPOT"), 0);
    EXPECT_EQ(ShaderKeywords::Create("HDR_LIGHT_PREPASS_ON"), 18);
    EXPECT_EQ(ShaderKeywords::Create("KW_First"), 19);
    EXPECT_EQ(ShaderKeywords::Create("KW_First"), 19);
    // Names compare exactly.
    EXPECT_EQ(ShaderKeywords::Create("spot"), 20);
    ShaderKeywords::Cleanup();
    EXPECT_EQ(ShaderKeywords::Create("KW_Second"), 19);
    EXPECT_EQ(ShaderKeywords::Create("SPOT"), 0);
}

// A 65th name gets 64, which selects no bit: a plain shift by 64 would wrap to bit 0 ("SPOT") on
// x86. Its drop is logged once, naming it.
TEST(ShaderKeywordsTest, NameBeyondCapacitySelectsNoBitAndIsReportedOnce)
{
    ShaderKeywords::Cleanup();
    for (int i = ShaderKeywords::Create("SPOT") + 19; i < kMaxShaderKeywords; ++i)
        ShaderKeywords::Create("KW_Fill" + std::to_string(i));
    EXPECT_EQ(ShaderKeywords::Count(), 64);
    TestSupport::LogCapture log;
    const ShaderKeyword extra = ShaderKeywords::Create("KW_TooMany");
    EXPECT_EQ(ShaderKeywords::Create("KW_TooMany"), 64);
    EXPECT_EQ(extra, 64);
    EXPECT_EQ(ShaderKeywords::Count(), 64);
    EXPECT_EQ(ShaderKeywords::Create("KW_Fill63"), 63);
    const std::string text = log.Text();
    const size_t first = text.find("KW_TooMany");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find("KW_TooMany", first + 1), std::string::npos) << text;

    ShaderKeywordSet set;
    set.Enable(extra);
    EXPECT_EQ(set, ShaderKeywordSet());
    EXPECT_FALSE(set.IsEnabled(extra));
    set.Enable(0);
    set.Disable(extra);
    EXPECT_TRUE(set.IsEnabled(0));
    ShaderKeywords::Cleanup();
}

TEST(ShaderKeywordsTest, SetBitsFollowTheIdsWords)
{
    ShaderKeywordSet set;
    set.Enable(40);
    EXPECT_EQ(set.high, 1u << 8);
    EXPECT_EQ(set.low, 0u);
    EXPECT_TRUE(set.IsEnabled(40));
    EXPECT_FALSE(set.IsEnabled(8));
    set.Enable(3);
    EXPECT_EQ((set | ShaderKeywordSet{1u, 0u}).low, (1u << 3) | 1u);
    set.Disable(40);
    EXPECT_EQ(set.high, 0u);
    set.Reset();
    EXPECT_EQ(set, ShaderKeywordSet());
    set.Enable(-1);
    EXPECT_EQ(set, ShaderKeywordSet());
}
} // namespace
} // namespace Tarne

/*
 * Pins label numbers to their names and checks how each base label pairs with its temporary twin
 * at a fixed distance above it.
 */
#include "Runtime/Utilities/MemoryLabels.h"

#include <gtest/gtest.h>

#include <string>

namespace Tarne
{
namespace
{
TEST(MemoryLabels, NamesFollowTheLabelTableAndTheirTemporaryTwins)
{
    // DefaultTemp (87) sits 87 above Default (0), as TextureTemp (100) does above Texture (13).
    // Label 173 is the first past the table, so it reads "Custom" like -1.
    const struct
    {
        int label;
        const char* name;
    } cases[] = {
        {0, "Default"},           {2, "NewDelete"},           {13, "Texture"},
        {35, "BaseObject"},       {40, "TempOverflow"},       {51, "StaticString"},
        {85, "PS3DelayedRelease"}, {86, "MemLabelSeperator"},  {87, "DefaultTemp"},
        {100, "TextureTemp"},     {132, "MemoryProfilerStringTemp"}, {172, "PS3DelayedReleaseTemp"},
        {173, "Custom"},          {-1, "Custom"},             {100000, "Custom"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(GetMemLabelName(c.label), c.name) << c.label;
}

TEST(MemoryLabels, EveryTemporaryTwinIsTheBaseNameWithTemp)
{
    for (int label = 0; label < kMemBaseLabelCount; ++label)
    {
        EXPECT_EQ(std::string(GetMemLabelName(label)) + "Temp", GetMemLabelName(label + kMemTempLabelOffset));
        EXPECT_FALSE(IsTempMemLabel(label));
        EXPECT_TRUE(IsTempMemLabel(label + kMemTempLabelOffset));
    }
    // The separator has no base label, yet it counts as temporary.
    EXPECT_TRUE(IsTempMemLabel(kMemLabelSeperator));
    EXPECT_FALSE(IsValidMemLabel(kMemLabelCount));
}
} // namespace
} // namespace Tarne

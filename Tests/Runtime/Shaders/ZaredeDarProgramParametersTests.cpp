/*
 * Checks that the holder gives every variant the same parameter record until fog variants are
 * prepared, after which each has its own and out-of-range variants still get that of variant 0.
 */
#include "Runtime/Shaders/ZaredeDarProgramParameters.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
TEST(ZaredeDarProgramParameters, VariantsShareOneRecordUntilFogVariantsArePrepared)
{
    ZaredeDarProgramParameters holder;
    // Recorded before the split, so that the test can tell keeping variant 0's record from
    // starting afresh.
    holder.GetParams(0).AddValueParam(4, 4, "ZP_Color");
    for (int variant = -1; variant <= 4; ++variant)
        EXPECT_EQ(&holder.GetParams(variant), &holder.GetParams(0)) << variant;

    holder.PrepareFogVariantParameters();
    EXPECT_TRUE(holder.HasFogVariantParameters());
    // What variant 0 recorded before stays; each fog variant now fills its own record.
    EXPECT_EQ(holder.GetParams(0).GetValueParams().size(), 1u);
    for (int variant = 1; variant < ZaredeDarProgramParameters::kFogVariantCount; ++variant)
    {
        EXPECT_NE(&holder.GetParams(variant), &holder.GetParams(0));
        // New records start empty; nothing is copied from variant 0.
        EXPECT_TRUE(holder.GetParams(variant).GetValueParams().empty());
    }
    EXPECT_EQ(&holder.GetParams(4), &holder.GetParams(0));
    EXPECT_EQ(&holder.GetParams(-1), &holder.GetParams(0));
}
} // namespace
} // namespace Tarne

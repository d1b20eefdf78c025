/*
 * Checks how a sub-program hands out its parameter sets: one set shared by every index until four
 * are prepared, then one per index, with out-of-range indices still landing on the first.
 */
#include "Runtime/Shaders/SubProgram.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
TEST(SubProgram, IndicesShareTheFirstParamSetUntilFourAreAskedFor)
{
    SubProgram program;
    GpuProgramParameters& first = program.GetParams(0);
    first.AddValueParam(4, 4, "SP_Color");
    for (int index = -1; index <= 4; ++index)
        EXPECT_EQ(&program.GetParams(index), &first) << index;

    program.PrepareFourParamSets();
    // The repeated call must not replace the sets or clear what the first one holds.
    program.PrepareFourParamSets();
    EXPECT_TRUE(program.HasFourParamSets());
    // The first set stays where it was, with what it held; each other index fills its own.
    EXPECT_EQ(&program.GetParams(0), &first);
    EXPECT_EQ(first.GetValueParams().size(), 1u);
    for (int index = 1; index < SubProgram::kParamSetIndexCount; ++index)
    {
        EXPECT_NE(&program.GetParams(index), &first);
        EXPECT_TRUE(program.GetParams(index).GetValueParams().empty());
        // Comparing with the lower indices covers each pair once, so no two of the later indices
        // share a set.
        for (int other = 1; other < index; ++other)
            EXPECT_NE(&program.GetParams(index), &program.GetParams(other));
    }
    EXPECT_EQ(&program.GetParams(4), &first);
    EXPECT_EQ(&program.GetParams(-1), &first);
}
} // namespace
} // namespace Tarne

/*
 * Checks how shader parameters are sorted into lists as they are added, and how they are found
 * afterwards. Per-draw built-ins go to fixed slots, while ordinary vectors and matrices share one
 * value list that MakeReady sorts by name id for FindValueParam. Textures and buffers have lists
 * of their own and do not affect readiness, though their sizes count.
 */
#include "Runtime/Shaders/GpuProgramParameters.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using Params = GpuProgramParameters;

TEST(GpuProgramParameters, PerDrawBuiltinsGoToTheIndicesNotTheLists)
{
    Params params;
    params.AddMatrixParam(7, "glstate_matrix_mvp", 4, 4);
    params.AddValueParam(9, 4, "tarne_Scale");
    EXPECT_TRUE(params.GetValueParams().empty());
    EXPECT_EQ(0, params.GetValuesSize());
    EXPECT_TRUE(params.IsReady());
    int mvp = -1;
    // ASSERT, because mvp is used as an array index right after and would still be -1 if the
    // lookup failed.
    ASSERT_TRUE(LookupBuiltinInstanceMatrixParam("glstate_matrix_mvp", mvp));
    EXPECT_EQ(7, params.GetBuiltinParams().matrices[mvp].location);
    EXPECT_EQ(4, params.GetBuiltinParams().matrices[mvp].rows);
    EXPECT_EQ(9, params.GetBuiltinParams().scale.location);
    EXPECT_EQ(4, params.GetBuiltinParams().scale.components);

    // Each lookup is its own kind's: a matrix name added as a vector is an ordinary vector.
    params.AddValueParam(3, 4, "glstate_matrix_mvp");
    EXPECT_EQ(1u, params.GetValueParams().size());
}

TEST(GpuProgramParameters, MakeReadySortsByNameAndFindsEachParameter)
{
    // Ordinary ids follow first interning: "Second" gets the higher id and is added first.
    const FastPropertyName first("_GpuParamsTestFirst");
    const FastPropertyName second("_GpuParamsTestSecond");
    // The sorting check depends on this order, which holds only if neither name was interned
    // earlier in the process.
    ASSERT_LT(first.index, second.index);

    Params params;
    params.AddMatrixParam(5, "_GpuParamsTestSecond", 3, 3);
    params.AddValueParam(2, 3, "_GpuParamsTestFirst");
    EXPECT_FALSE(params.IsReady());
    params.MakeReady();
    ASSERT_EQ(2u, params.GetValueParams().size());
    EXPECT_EQ(first, params.GetValueParams()[0].name);
    // A vector is stored as a single row with its components as columns, so it can share the list
    // with matrices.
    EXPECT_EQ(1, params.GetValueParams()[0].rows);
    EXPECT_EQ(3, params.GetValueParams()[0].columns);

    // Comparing addresses shows that the search returns the entry in the list itself and not a
    // copy.
    EXPECT_EQ(&params.GetValueParams()[1], params.FindValueParam(second));
    EXPECT_EQ(5, params.FindValueParam(second)->location);
    EXPECT_EQ(3, params.FindValueParam(second)->rows);
    EXPECT_EQ(nullptr, params.FindValueParam(FastPropertyName("_GpuParamsTestAbsent")));

    // An addition after MakeReady is found without calling it again.
    params.AddValueParam(11, 1, "_GpuParamsTestLate");
    ASSERT_NE(nullptr, params.FindValueParam(FastPropertyName("_GpuParamsTestLate")));
    EXPECT_EQ(11, params.FindValueParam(FastPropertyName("_GpuParamsTestLate"))->location);
}

TEST(GpuProgramParameters, ValuesSizeCountsEveryKindButOnlyValuesMarkTheListChanged)
{
    Params params;
    params.AddTextureParam(1, 0, "_MainTex", 2);
    params.AddBufferParam(0, "_GpuParamsTestBuffer");
    // Still ready: nothing has entered the value list, so there is nothing to sort.
    EXPECT_TRUE(params.IsReady());
    EXPECT_EQ(80 + 4, params.GetValuesSize());
    ASSERT_EQ(1u, params.GetTextureParams().size());
    EXPECT_EQ(FastPropertyName("_MainTex"), params.GetTextureParams()[0].name);
    EXPECT_EQ(2, params.GetTextureParams()[0].dimension);

    params.AddValueParam(2, 4, "_Color");
    params.AddMatrixParam(3, "_GpuParamsTestMatrix", 4, 4);
    // The vector adds four floats, 16 bytes; the matrix adds sixteen floats and 4 bytes more, 68.
    // With the earlier 84 the total is 168.
    EXPECT_EQ(80 + 4 + 16 + 68, params.GetValuesSize());
}
} // namespace
} // namespace Tarne

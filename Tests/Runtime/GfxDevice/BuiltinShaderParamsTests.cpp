/*
 * Pins down the name tables of the built-in shader parameters, the starting contents of the value
 * store and the recording of per-draw uniforms into a program's indices. The lookups share one
 * signature, so a row carries its lookup as a function pointer and one loop drives them all.
 * Literal indices in the first test catch a reordered table, which the round trip in the second
 * cannot see because both directions would move together. The remaining tests work on local
 * objects, so no test relies on another having run.
 */
#include "Runtime/GfxDevice/BuiltinShaderParams.h"

#include <gtest/gtest.h>

#include <string>

namespace Tarne
{
namespace
{
using Lookup = bool (*)(const char*, int&);

struct NameCase
{
    Lookup lookup;
    const char* name;
    int index; // -1: not found
};

TEST(BuiltinShaderParams, NamesResolveToTheirTableIndexAliasesIncluded)
{
    // Rows that share an index are aliases: tarne_LightPosition2 and glstate_light2_position both
    // give 10, and three spellings give shadow matrix 5. An index is meaningful only together with
    // its lookup, since 0 is a valid result in several tables.
    const NameCase cases[] = {
        {LookupBuiltinInstanceMatrixParam, "glstate_matrix_mvp", 0},
        {LookupBuiltinInstanceMatrixParam, "glstate_matrix_texture7", 13},
        {LookupBuiltinInstanceMatrixParam, "_glesNormalMatrix", 14},
        {LookupBuiltinInstanceVectorParam, "tarne_Scale", 0},
        {LookupBuiltinVectorParam, "tarne_LightColor0", 0},
        {LookupBuiltinVectorParam, "tarne_LightPosition2", 10},
        {LookupBuiltinVectorParam, "glstate_light2_position", 10},
        {LookupBuiltinVectorParam, "glstate_light3_diffuse", 3},
        {LookupBuiltinVectorParam, "glstate_light0_attenuation", 24},
        {LookupBuiltinVectorParam, "glstate_lightmodel_ambient", 32},
        {LookupBuiltinVectorParam, "_Time", 63},
        {LookupBuiltinVectorParam, "tarne_CameraWorldClipPlanes5", 84},
        {LookupBuiltinVectorParam, "white_TexelSize", 85},
        {LookupBuiltinVectorParam, "tarne_RandomRotation16_TexelSize", 100},
        {LookupBuiltinVectorParam, "_glesFFColor", 101},
        {LookupBuiltinVectorParam, "_glesFogParams", 117},
        {LookupBuiltinMatrixParam, "_World2Shadow", 5},
        {LookupBuiltinMatrixParam, "tarne_World2Shadow", 5},
        {LookupBuiltinMatrixParam, "tarne_World2Shadow0", 5},
        {LookupBuiltinMatrixParam, "tarne_World2Shadow3", 8},
        {LookupBuiltinMatrixParam, "_LightMatrix0", 14},
        {LookupBuiltinTexEnvParam, "white", 0},
        {LookupBuiltinTexEnvParam, "tarne_RandomRotation16", 13},
        // The fixed-function aliases exist for lights 0-3 only.
        {LookupBuiltinVectorParam, "glstate_light4_position", -1},
        // The per-draw vector lives in the per-program record, not the store.
        {LookupBuiltinVectorParam, "tarne_Scale", -1},
        {LookupBuiltinInstanceMatrixParam, "_Object2World", 2},
        {LookupBuiltinMatrixParam, "_Object2World", -1},
        // Byte-equal only.
        {LookupBuiltinVectorParam, "_Time ", -1},
        {LookupBuiltinVectorParam, "_time", -1},
        {LookupBuiltinVectorParam, "", -1},
        {LookupBuiltinVectorParam, nullptr, -1},
    };
    for (const NameCase& c : cases)
    {
        // Reset for every row, so a lookup that returns true without writing leaves -1 and fails
        // the comparison instead of passing on the previous row's value.
        int index = -1;
        const bool found = c.lookup(c.name, index);
        // Building a std::string from a null pointer is undefined, and the last row passes a null
        // name.
        const std::string label = c.name != nullptr ? c.name : "(null)";
        EXPECT_EQ(found, c.index >= 0) << label;
        // After a miss the output is not examined, so the test leaves open whether a failed lookup
        // writes to it.
        if (c.index >= 0)
        {
            EXPECT_EQ(index, c.index) << label;
        }
    }
}

TEST(BuiltinShaderParams, EveryPrimaryNameReadsBackAndResolvesToItsIndex)
{
    struct Table
    {
        Lookup lookup;
        const char* (*name)(int);
        int count;
    };
    // The per-draw vector lookup has no row here; the first test covers it through tarne_Scale.
    const Table tables[] = {
        {LookupBuiltinInstanceMatrixParam, GetBuiltinInstanceMatrixParamName, kShaderInstanceMatrixCount},
        {LookupBuiltinVectorParam, GetBuiltinVectorParamName, kShaderVectorCount},
        {LookupBuiltinMatrixParam, GetBuiltinMatrixParamName, kShaderMatrixCount},
        {LookupBuiltinTexEnvParam, GetBuiltinTexEnvParamName, kShaderTexEnvCount},
    };
    for (const Table& table : tables)
    {
        for (int i = 0; i < table.count; ++i)
        {
            const char* name = table.name(i);
            // Fatal because the name is used below; a null entry ends the test, including the
            // tables still to come.
            ASSERT_NE(name, nullptr) << i;
            int index = -1;
            EXPECT_TRUE(table.lookup(name, index)) << name;
            // Also catches a primary name used twice in a table: the lookup can give only one
            // index for it, so one of the two slots would fail.
            EXPECT_EQ(index, i) << name;
        }
        // The positions just outside the range, -1 and count, must give null rather than read past
        // the table.
        EXPECT_EQ(table.name(-1), nullptr);
        EXPECT_EQ(table.name(table.count), nullptr);
    }
}

TEST(BuiltinShaderParams, ValueStoreStartsZeroWithTheFirstFourLightsAlongX)
{
    const BuiltinShaderParamValues values;
    for (int i = 0; i < kShaderVectorCount; ++i)
    {
        // The position of light n sits at 8 + n, in line with light 2 resolving to 10 above, so
        // slots 8 to 11 expect (1, 0, 0, 0) and slot 12 is zero again.
        const float x = i >= 8 && i < 12 ? 1.0f : 0.0f;
        EXPECT_EQ(values.vectors[i], Vector4f(x, 0.0f, 0.0f, 0.0f)) << i;
    }
    // Matrices start as all zeros, not as identity.
    for (const Matrix4x4f& m : values.matrices)
        for (float element : m.m_Data)
            EXPECT_EQ(element, 0.0f);
    EXPECT_EQ(values.instanceScale, Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST(BuiltinShaderParams, RecordsOnlyPerDrawUniformsIntoAProgramsIndices)
{
    BuiltinShaderParamIndices indices;
    // Unset entries hold -1 because 0 is a valid uniform location in GL.
    for (const auto& m : indices.matrices)
        EXPECT_EQ(m.location, -1);
    EXPECT_EQ(indices.scale.location, -1);

    // The location follows the name, then two dimensions. Both matrices are square, so only the
    // vector, passed as 1 and 4, shows which dimension ends up in components: the last.
    EXPECT_TRUE(RecordBuiltinInstanceParam(indices, "_World2Object", 7, 4, 4));
    EXPECT_TRUE(RecordBuiltinInstanceParam(indices, "_glesNormalMatrix", 9, 3, 3));
    EXPECT_TRUE(RecordBuiltinInstanceParam(indices, "tarne_Scale", 3, 1, 4));
    // A known name is not enough: _Time resolves to 63 in the shared vector table, yet it is
    // refused here because it is not a per-draw value.
    EXPECT_FALSE(RecordBuiltinInstanceParam(indices, "_Time", 5, 1, 4));
    EXPECT_FALSE(RecordBuiltinInstanceParam(indices, "tarne_MatrixV", 6, 4, 4));

    EXPECT_EQ(indices.matrices[3].location, 7);
    EXPECT_EQ(indices.matrices[3].rows, 4);
    EXPECT_EQ(indices.matrices[14].location, 9);
    EXPECT_EQ(indices.matrices[14].columns, 3);
    EXPECT_EQ(indices.matrices[0].location, -1);
    EXPECT_EQ(indices.scale.location, 3);
    EXPECT_EQ(indices.scale.components, 4);
}
} // namespace
} // namespace Tarne

#include "Runtime/Shaders/PropertySheet.h"

#include "Runtime/Shaders/ShaderSystem.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tarne
{
namespace
{
using namespace ZaredeDar;

class PropertySheet : public ::testing::Test
{
protected:
    void SetUp() override { CreateBuiltinPropertySheets(); }
    void TearDown() override { CleanupShaderSystem(); }

    ZaredeDar::PropertySheet& Global() { return *GetGlobalPropertySheet(); }
    ZaredeDar::PropertySheet sheet;
};

std::vector<float> Floats(const ArrayLookup& found)
{
    return std::vector<float>(found.values, found.values + found.count);
}

TEST_F(PropertySheet, SetVectorTellsWhetherTheNameWasNew)
{
    const FastPropertyName color("PS_Color");
    EXPECT_TRUE(sheet.SetVector(color, 1, 2, 3, 4));
    EXPECT_FALSE(sheet.SetVector(color, 5, 6, 7, 8));
    EXPECT_EQ(*sheet.GetVector(color), Vector4f(5, 6, 7, 8));
}

TEST_F(PropertySheet, ShorterArraysReuseTheirRunAndLongerOnesMoveToTheEnd)
{
    const FastPropertyName name("PS_Matrix");
    std::vector<float> sixteen(16);
    for (int i = 0; i < 16; ++i)
        sixteen[i] = static_cast<float>(i);
    const float four[4] = {9, 8, 7, 6};

    sheet.SetArray(name, 16, sixteen.data());
    sheet.SetArray(name, 4, four);
    EXPECT_EQ(sheet.GetArrayDataSize(), 16u);
    int count = 0;
    const float* stored = sheet.GetArray(name, count);
    EXPECT_EQ(std::vector<float>(stored, stored + count), std::vector<float>(four, four + 4));

    sheet.SetArray(name, 16, sixteen.data());
    EXPECT_EQ(sheet.GetArrayDataSize(), 32u);
    stored = sheet.GetArray(name, count);
    EXPECT_EQ(std::vector<float>(stored, stored + count), sixteen);

    // Refused input changes nothing.
    sheet.SetArray(name, -1, four);
    sheet.SetArray(name, 3, nullptr);
    EXPECT_EQ(sheet.GetArray(name, count), stored);
    EXPECT_EQ(count, 16);
}

TEST_F(PropertySheet, LookupsFallBackToTheGlobalSheetThenTheDefault)
{
    const FastPropertyName local("PS_Local"), global("PS_Global"), unknown("PS_Unknown");
    sheet.SetFloat(local, 2.0f);
    Global().SetFloat(local, 3.0f);
    Global().SetFloat(global, 4.0f);
    Global().SetVector(global, 1, 2, 3, 4);

    PropertySource source;
    EXPECT_EQ(GetFloat(&sheet, local, &source), 2.0f);
    EXPECT_EQ(source, kPropertyFromSheet);
    EXPECT_EQ(GetFloat(&sheet, global, &source), 4.0f);
    EXPECT_EQ(source, kPropertyFromGlobalSheet);
    EXPECT_EQ(GetFloat(nullptr, local, &source), 3.0f);
    EXPECT_EQ(source, kPropertyFromGlobalSheet);
    EXPECT_EQ(GetFloat(&sheet, unknown, &source), 0.0f);
    EXPECT_EQ(source, kPropertyDefault);
    EXPECT_EQ(GetFloat(&sheet, FastPropertyName(), &source), 0.0f);
    EXPECT_EQ(source, kPropertyNameInvalid);

    EXPECT_EQ(GetVector(&sheet, global, &source), Vector4f(1, 2, 3, 4));
    EXPECT_EQ(source, kPropertyFromGlobalSheet);
    EXPECT_EQ(GetVector(&sheet, local, &source), Vector4f(0, 0, 0, 0));
    EXPECT_EQ(source, kPropertyDefault);

    CleanupShaderSystem();
    EXPECT_EQ(GetFloat(&sheet, global, &source), 0.0f);
    EXPECT_EQ(source, kPropertyDefault);
}

TEST_F(PropertySheet, ArrayLookupTakesOnlyRunsLongEnoughForAMatrix)
{
    const FastPropertyName name("PS_TexMatrix");
    const float four[4] = {1, 2, 3, 4};
    std::vector<float> sixteen(16, 5.0f);
    std::vector<float> forty(40, 6.0f);
    const std::vector<float> identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    sheet.SetArray(name, 4, four);
    Global().SetArray(name, 16, sixteen.data());

    ArrayLookup found = GetArray(&sheet, name, 16);
    EXPECT_EQ(found.source, kPropertyFromGlobalSheet);
    EXPECT_EQ(Floats(found), sixteen);
    found = GetArray(&sheet, name, 3);
    EXPECT_EQ(found.source, kPropertyFromSheet);
    EXPECT_EQ(Floats(found), std::vector<float>(four, four + 3));

    // Above 16 any run is taken with what it holds.
    found = GetArray(&sheet, name, 20);
    EXPECT_EQ(found.source, kPropertyFromSheet);
    EXPECT_EQ(found.count, 4);

    found = GetArray(&sheet, FastPropertyName("PS_NoMatrix"), 16);
    EXPECT_EQ(found.source, kPropertyDefault);
    EXPECT_EQ(Floats(found), identity);
    found = GetArray(&sheet, FastPropertyName(), 40);
    EXPECT_EQ(found.source, kPropertyNameInvalid);
    EXPECT_EQ(Floats(found), identity);

    sheet.SetArray(name, 40, forty.data());
    found = GetArray(&sheet, name, 16);
    EXPECT_EQ(found.source, kPropertyFromSheet);
    EXPECT_EQ(Floats(found), std::vector<float>(16, 6.0f));
}

TEST_F(PropertySheet, FirstTextureUseAddsItsCompanionVectorsOnce)
{
    const FastPropertyName mainTex("PS_MainTex");
    sheet.SetTexture(mainTex, TextureID(3), kTexDim2D);
    EXPECT_EQ(*sheet.GetVector(FastPropertyName("PS_MainTex_ST")), Vector4f(1, 1, 0, 0));
    EXPECT_EQ(*sheet.GetVector(FastPropertyName("PS_MainTex_TexelSize")), Vector4f(1, 1, 1, 1));
    EXPECT_TRUE(sheet.HasProperty(mainTex));

    sheet.SetVector(FastPropertyName("PS_MainTex_ST"), 2, 2, 0.5f, 0.5f);
    const TexEnv& env = sheet.SetTexture(mainTex, TextureID(4), kTexDimCUBE);
    EXPECT_EQ(*sheet.GetVector(FastPropertyName("PS_MainTex_ST")), Vector4f(2, 2, 0.5f, 0.5f));
    EXPECT_EQ(&env, sheet.GetTexEnv(mainTex));
    EXPECT_EQ(env.GetTextureID(), TextureID(4));
    EXPECT_EQ(env.GetTextureDimension(), kTexDimCUBE);
}

TEST_F(PropertySheet, TextureLookupMatchesDimensionThenFallsBack)
{
    const FastPropertyName name("PS_Env");
    sheet.SetTexture(name, TextureID(7), kTexDim2D);
    Global().SetTexture(name, TextureID(8), kTexDimCUBE);

    PropertySource source;
    EXPECT_EQ(GetTexEnv(&sheet, name, kTexDim2D, &source)->GetTextureID(), TextureID(7));
    EXPECT_EQ(source, kPropertyFromSheet);
    EXPECT_EQ(GetTexEnv(&sheet, name, kTexDimAny, &source)->GetTextureID(), TextureID(7));
    EXPECT_EQ(GetTexEnv(&sheet, name, kTexDimCUBE, &source)->GetTextureID(), TextureID(8));
    EXPECT_EQ(source, kPropertyFromGlobalSheet);

    const TexEnv* fallback = GetTexEnv(&sheet, name, kTexDim3D, &source);
    EXPECT_EQ(source, kPropertyDefault);
    EXPECT_FALSE(fallback->HasTexture());
    EXPECT_EQ(fallback->GetTextureDimension(), kTexDim3D);

    // A property whose texture was taken away no longer answers.
    sheet.SetTexture(name, TextureID(), kTexDim2D);
    EXPECT_EQ(GetTexEnv(&sheet, name, kTexDimAny, &source)->GetTextureID(), TextureID(8));
    EXPECT_EQ(GetTexEnv(nullptr, FastPropertyName(), kTexDim2D, &source)->GetTextureDimension(), kTexDim2D);
    EXPECT_EQ(source, kPropertyDefault);
}
} // namespace
} // namespace Tarne

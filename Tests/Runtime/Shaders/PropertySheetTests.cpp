/*
 * Checks how a property sheet stores floats, vectors, arrays and textures under names, and how the
 * free lookup functions choose between that sheet, the process-wide global sheet, the built-ins
 * and a default. A test fills the fixture's sheet, and often the global one too, then reads back
 * both the value and the PropertySource that tells where it came from. Texture tests also follow
 * the environment a sheet keeps per texture name, with its two companion vectors, and the user
 * count it leaves on the texture. The global sheet exists from SetUp until CleanupShaderSystem, so
 * it must not be touched outside that span.
 */
#include "Runtime/Shaders/PropertySheet.h"

#include "Runtime/Shaders/ShaderSystem.h"
#include "Tests/Runtime/Shaders/ShaderTestDoubles.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tarne
{
namespace
{
using namespace Quenbrill;
using TestSupport::TestTexture;

// Gives each test an empty sheet of its own beside a freshly created global one. Values put into
// the global sheet go away in TearDown, so they cannot leak into the next test.
class PropertySheetTest : public ::testing::Test
{
protected:
    void SetUp() override { CreateBuiltinPropertySheets(); }
    // One test cleans up in its own body as well, so CleanupShaderSystem has to accept being
    // called twice in a row.
    void TearDown() override { CleanupShaderSystem(); }

    // Dereferences the pointer unchecked, so it may be called only while the built-in sheets
    // exist.
    Quenbrill::PropertySheet& Global() { return *GetGlobalPropertySheet(); }
    Quenbrill::PropertySheet sheet;
};

std::vector<float> Floats(const ArrayLookup& found)
{
    // Copies the run out, so that comparisons go by value and do not depend on whose storage the
    // lookup points into.
    return std::vector<float>(found.values, found.values + found.count);
}

TEST_F(PropertySheetTest, SetVectorTellsWhetherTheNameWasNew)
{
    const FastPropertyName color("PS_Color");
    EXPECT_TRUE(sheet.SetVector(color, 1, 2, 3, 4));
    // False means the name was already there; the new value is still written over the old one.
    EXPECT_FALSE(sheet.SetVector(color, 5, 6, 7, 8));
    EXPECT_EQ(*sheet.GetVector(color), Vector4f(5, 6, 7, 8));
}

TEST_F(PropertySheetTest, ShorterArraysReuseTheirRunAndLongerOnesMoveToTheEnd)
{
    const FastPropertyName name("PS_Matrix");
    std::vector<float> sixteen(16);
    for (int i = 0; i < 16; ++i)
        sixteen[i] = static_cast<float>(i);
    const float four[4] = {9, 8, 7, 6};

    sheet.SetArray(name, 16, sixteen.data());
    sheet.SetArray(name, 4, four);
    // The 4 floats went into the start of the 16-float run, so the shared data did not grow.
    EXPECT_EQ(sheet.GetArrayDataSize(), 16u);
    int count = 0;
    const float* stored = sheet.GetArray(name, count);
    EXPECT_EQ(std::vector<float>(stored, stored + count), std::vector<float>(four, four + 4));

    sheet.SetArray(name, 16, sixteen.data());
    // The entry now counts 4 floats, and the 16 it once had are not remembered. The longer array
    // is therefore appended: 16 old floats plus 16 new ones make 32.
    EXPECT_EQ(sheet.GetArrayDataSize(), 32u);
    stored = sheet.GetArray(name, count);
    EXPECT_EQ(std::vector<float>(stored, stored + count), sixteen);

    // Refused input changes nothing.
    sheet.SetArray(name, -1, four);
    sheet.SetArray(name, 3, nullptr);
    // Comparing the pointer as well as the count shows that the refused calls neither moved nor
    // resized the run.
    EXPECT_EQ(sheet.GetArray(name, count), stored);
    EXPECT_EQ(count, 16);
}

TEST_F(PropertySheetTest, LookupsFallBackToTheGlobalSheetThenTheDefault)
{
    const FastPropertyName local("PS_Local"), global("PS_Global"), unknown("PS_Unknown");
    sheet.SetFloat(local, 2.0f);
    // The same name holds 2 here and 3 in the sheet, so the value alone tells which one answered.
    Global().SetFloat(local, 3.0f);
    Global().SetFloat(global, 4.0f);
    // The name already holds a float. Floats and vectors are kept apart, so both can be read back
    // under it.
    Global().SetVector(global, 1, 2, 3, 4);

    PropertySource source;
    EXPECT_EQ(GetFloat(&sheet, local, &source), 2.0f);
    EXPECT_EQ(source, kPropertyFromSheet);
    EXPECT_EQ(GetFloat(&sheet, global, &source), 4.0f);
    EXPECT_EQ(source, kPropertyFromGlobalSheet);
    // With no sheet given, the search begins at the global one.
    EXPECT_EQ(GetFloat(nullptr, local, &source), 3.0f);
    EXPECT_EQ(source, kPropertyFromGlobalSheet);
    EXPECT_EQ(GetFloat(&sheet, unknown, &source), 0.0f);
    EXPECT_EQ(source, kPropertyDefault);
    // A default-constructed name yields the same 0 as an unknown one; the source is what tells the
    // two cases apart.
    EXPECT_EQ(GetFloat(&sheet, FastPropertyName(), &source), 0.0f);
    EXPECT_EQ(source, kPropertyNameInvalid);

    EXPECT_EQ(GetVector(&sheet, global, &source), Vector4f(1, 2, 3, 4));
    EXPECT_EQ(source, kPropertyFromGlobalSheet);
    // Both sheets know this name, but as a float. A vector lookup does not widen it and ends at
    // the zero default.
    EXPECT_EQ(GetVector(&sheet, local, &source), Vector4f(0, 0, 0, 0));
    EXPECT_EQ(source, kPropertyDefault);

    // From here on there is no global sheet, and a lookup that misses locally must skip that step
    // and reach the default.
    CleanupShaderSystem();
    EXPECT_EQ(GetFloat(&sheet, global, &source), 0.0f);
    EXPECT_EQ(source, kPropertyDefault);
}

TEST_F(PropertySheetTest, ArrayLookupTakesOnlyRunsLongEnoughForAMatrix)
{
    const FastPropertyName name("PS_TexMatrix");
    const float four[4] = {1, 2, 3, 4};
    std::vector<float> sixteen(16, 5.0f);
    std::vector<float> forty(40, 6.0f);
    const std::vector<float> identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    sheet.SetArray(name, 4, four);
    Global().SetArray(name, 16, sixteen.data());

    // The sheet's own run has 4 floats, too few for the 16 asked, so the global run of 16 is taken
    // instead.
    ArrayLookup found = GetArray(&sheet, name, 16);
    EXPECT_EQ(found.source, kPropertyFromGlobalSheet);
    EXPECT_EQ(Floats(found), sixteen);
    // Here 4 floats are enough for 3, and the count is cut to what was asked.
    found = GetArray(&sheet, name, 3);
    EXPECT_EQ(found.source, kPropertyFromSheet);
    EXPECT_EQ(Floats(found), std::vector<float>(four, four + 3));

    // Above 16 any run is taken with what it holds.
    found = GetArray(&sheet, name, 20);
    EXPECT_EQ(found.source, kPropertyFromSheet);
    // The count is what the run holds, not the 20 requested, so a caller must go by count and not
    // by its own number. The longer run in the global sheet is not preferred.
    EXPECT_EQ(found.count, 4);

    found = GetArray(&sheet, FastPropertyName("PS_NoMatrix"), 16);
    EXPECT_EQ(found.source, kPropertyDefault);
    EXPECT_EQ(Floats(found), identity);
    // Although 40 floats are asked for, the fallback is still the 16 floats of an identity matrix.
    found = GetArray(&sheet, FastPropertyName(), 40);
    EXPECT_EQ(found.source, kPropertyNameInvalid);
    EXPECT_EQ(Floats(found), identity);

    sheet.SetArray(name, 40, forty.data());
    found = GetArray(&sheet, name, 16);
    EXPECT_EQ(found.source, kPropertyFromSheet);
    // A run that is too long does answer: the first 16 of its 40 floats are returned.
    EXPECT_EQ(Floats(found), std::vector<float>(16, 6.0f));
}

TEST_F(PropertySheetTest, FirstTextureUseAddsItsCompanionVectorsOnce)
{
    const FastPropertyName mainTex("PS_MainTex");
    sheet.SetTexture(mainTex, TextureID(3), kTexDim2D);
    // The neutral placement: scale 1, 1 in x and y, offset 0, 0 in z and w.
    EXPECT_EQ(*sheet.GetVector(FastPropertyName("PS_MainTex_ST")), Vector4f(1, 1, 0, 0));
    EXPECT_EQ(*sheet.GetVector(FastPropertyName("PS_MainTex_TexelSize")), Vector4f(1, 1, 1, 1));
    EXPECT_TRUE(sheet.HasProperty(mainTex));

    // Moves the companion off its initial value, so that a second SetTexture resetting it would
    // show.
    sheet.SetVector(FastPropertyName("PS_MainTex_ST"), 2, 2, 0.5f, 0.5f);
    const TexEnv& env = sheet.SetTexture(mainTex, TextureID(4), kTexDimCUBE);
    EXPECT_EQ(*sheet.GetVector(FastPropertyName("PS_MainTex_ST")), Vector4f(2, 2, 0.5f, 0.5f));
    // The second call changes the existing environment in place, so the reference it returns is
    // the one the sheet holds.
    EXPECT_EQ(&env, sheet.GetTexEnv(mainTex));
    EXPECT_EQ(env.GetTextureID(), TextureID(4));
    EXPECT_EQ(env.GetTextureDimension(), kTexDimCUBE);
}

TEST_F(PropertySheetTest, TextureLookupMatchesDimensionThenFallsBack)
{
    const FastPropertyName name("PS_Env");
    sheet.SetTexture(name, TextureID(7), kTexDim2D);
    Global().SetTexture(name, TextureID(8), kTexDimCUBE);

    PropertySource source;
    EXPECT_EQ(GetTexEnv(&sheet, name, kTexDim2D, &source)->GetTextureID(), TextureID(7));
    EXPECT_EQ(source, kPropertyFromSheet);
    EXPECT_EQ(GetTexEnv(&sheet, name, kTexDimAny, &source)->GetTextureID(), TextureID(7));
    // The sheet has a 2D texture under this name. The wrong dimension counts as a miss, and the
    // search goes on to the global cube texture.
    EXPECT_EQ(GetTexEnv(&sheet, name, kTexDimCUBE, &source)->GetTextureID(), TextureID(8));
    EXPECT_EQ(source, kPropertyFromGlobalSheet);

    // Neither sheet has a 3D texture here. The answer is an environment without a texture that
    // still reports the requested dimension, so the caller gets no null pointer.
    const TexEnv* fallback = GetTexEnv(&sheet, name, kTexDim3D, &source);
    EXPECT_EQ(source, kPropertyDefault);
    EXPECT_FALSE(fallback->HasTexture());
    EXPECT_EQ(fallback->GetTextureDimension(), kTexDim3D);

    // A property whose texture was taken away no longer answers.
    sheet.SetTexture(name, TextureID(), kTexDim2D);
    EXPECT_EQ(GetTexEnv(&sheet, name, kTexDimAny, &source)->GetTextureID(), TextureID(8));
    EXPECT_EQ(GetTexEnv(nullptr, FastPropertyName(), kTexDim2D, &source)->GetTextureDimension(), kTexDim2D);
    // Unlike the float and array lookups, a texture lookup with an invalid name reports the
    // default as its source.
    EXPECT_EQ(source, kPropertyDefault);
}
TEST_F(PropertySheetTest, TextureObjectSetsTheCompanionsFromItsSizeUVScaleAndPlacement)
{
    const FastPropertyName name("PS_Painted");
    TestTexture texture(TextureID(21), kTexDim2D, 64, 32);
    texture.SetUVScale(0.5f, 0.25f);
    // Placement may be set before there is a texture; the slot keeps it until one is assigned.
    sheet.SetTextureScale(name, 2.0f, 4.0f);
    sheet.SetTextureOffset(name, 0.5f, 0.125f);
    const TextureSlot& slot = sheet.SetTexture(name, &texture);

    EXPECT_EQ(slot.texEnv.get(), sheet.GetTexEnv(name));
    EXPECT_EQ(slot.scaleOffset, sheet.GetVector(FastPropertyName("PS_Painted_ST")));
    // The stored scale is the property's scale times the texture's UV scale: 2 * 0.5 = 1 and 4 *
    // 0.25 = 1. The offset passes through unchanged.
    EXPECT_EQ(*slot.scaleOffset, Vector4f(1.0f, 1.0f, 0.5f, 0.125f));
    // The texel size holds 1/width, 1/height, width and height, here for a 64 by 32 texture.
    EXPECT_EQ(*sheet.GetVector(FastPropertyName("PS_Painted_TexelSize")), Vector4f(1 / 64.0f, 1 / 32.0f, 64, 32));
    EXPECT_EQ(slot.texEnv->GetTextureID(), TextureID(21));
    EXPECT_EQ(texture.GetTexEnvUserCount(), 1);

    // Scale setters multiply by the texture's own UV scale; offsets are taken as they are.
    sheet.SetTexturePlacementComponent(name, 1, 2.0f);
    sheet.SetTexturePlacementComponent(name, 3, 0.75f);
    // Component 1 is the y scale, so 2 * 0.25 = 0.5 is stored; component 3 is the y offset, stored
    // as 0.75. The slot reference taken earlier sees both changes.
    EXPECT_EQ(*slot.scaleOffset, Vector4f(1.0f, 0.5f, 0.5f, 0.75f));
    sheet.SetTextureScale(name, 1.0f, 1.0f);
    EXPECT_EQ(*slot.scaleOffset, Vector4f(0.5f, 0.25f, 0.5f, 0.75f));

    // Taking the texture away leaves its users and resets the texel size.
    sheet.SetTexture(name, nullptr);
    EXPECT_EQ(texture.GetTexEnvUserCount(), 0);
    EXPECT_FALSE(slot.texEnv->HasTexture());
    EXPECT_EQ(*slot.texelSize, Vector4f(1, 1, 1, 1));
    // With no texture there is no UV scale to multiply by, so the property's own scale of 1, 1
    // shows again. The offset stays.
    EXPECT_EQ(*slot.scaleOffset, Vector4f(1.0f, 1.0f, 0.5f, 0.75f));
}

TEST_F(PropertySheetTest, TextureOfAnotherDimensionLogsBothMessagesAndIsStillBound)
{
    const FastPropertyName name("PS_Sky");
    // Fixes the property's dimension to cube before the 2D texture arrives; this is what makes the
    // assignment a mismatch.
    sheet.SetTexEnv(name, std::make_unique<TexEnv>("", "", kTexDimCUBE, kTexGenDisabled));
    TestTexture texture(TextureID(22), kTexDim2D, 4, 4);
    TestSupport::LogCapture log;
    sheet.SetTexture(name, &texture);

    // The environment's message first, then the sheet's naming the property.
    const std::string text = log.Text();
    // This text has a colon right after "property" where the sheet's message has the quoted name,
    // so neither search can find the other's message.
    const size_t first = text.find("Error assigning 2D texture to cubemap texture property: Dimensions must match");
    const size_t second =
        text.find("Error assigning 2D texture to cubemap texture property 'PS_Sky': Dimensions must match");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(second, std::string::npos) << text;
    EXPECT_LT(first, second);
    // The mismatch is reported but not refused: the texture is bound and counts its user as usual.
    EXPECT_EQ(sheet.GetTexEnv(name)->GetTextureID(), TextureID(22));
    EXPECT_EQ(texture.GetTexEnvUserCount(), 1);
}

TEST_F(PropertySheetTest, UnboundPropertyAnswersWithItsDefaultTextureWhenTheDimensionMatches)
{
    const FastPropertyName globalName("PS_GlobalDefault"), fromGlobal("PS_FromGlobal"), fromWhite("PS_FromWhite");
    Global().SetTexture(globalName, TextureID(31), kTexDim2D);
    GetBuiltinTexEnv(0)->SetTexture(TextureID(32), kTexDim2D, nullptr, nullptr); // "white"
    // The first constructor argument names the default texture, which is looked up when the
    // property has no texture of its own.
    sheet.SetTexEnv(fromGlobal, std::make_unique<TexEnv>("PS_GlobalDefault", "", kTexDim2D, kTexGenDisabled));
    sheet.SetTexEnv(fromWhite, std::make_unique<TexEnv>("white", "", kTexDim2D, kTexGenDisabled));
    sheet.SetTexture(fromGlobal, nullptr);

    PropertySource source;
    EXPECT_EQ(GetTexEnv(&sheet, fromGlobal, kTexDim2D, &source)->GetTextureID(), TextureID(31));
    EXPECT_EQ(source, kPropertyFromGlobalSheet);
    EXPECT_EQ(GetTexEnv(&sheet, fromWhite, kTexDimAny, &source)->GetTextureID(), TextureID(32));
    EXPECT_EQ(source, kPropertyFromBuiltins);
    // A built-in texture is also reached when its name is asked for directly, without a property
    // that refers to it.
    EXPECT_EQ(GetTexEnv(&sheet, FastPropertyName("white"), kTexDim2D, &source)->GetTextureID(), TextureID(32));
    EXPECT_EQ(source, kPropertyFromBuiltins);

    // A default of another dimension does not answer: the process-wide default of that dimension does.
    const TexEnv* cube = GetTexEnv(&sheet, fromWhite, kTexDimCUBE, &source);
    EXPECT_EQ(source, kPropertyDefault);
    EXPECT_FALSE(cube->HasTexture());
    EXPECT_EQ(cube->GetPropertyDimension(), kTexDimCUBE);
    // The shader-side "any" value is cast to a dimension here and must match every texture, as
    // kTexDimAny does.
    EXPECT_EQ(GetTexEnv(&sheet, fromWhite, TextureDimension(kShaderTextDimensionAny), &source)->GetTextureID(),
        TextureID(32));

    // The stand-in's dimension is what gets bound.
    const TextureInfo info = GetTextureInfo(&sheet, fromGlobal);
    EXPECT_EQ(info.dimension, kTexDim2D);
    EXPECT_EQ(info.texGen, kTexGenDisabled);
    EXPECT_EQ(GetTextureInfo(&sheet, globalName).dimension, kTexDim2D);
    // Nothing is found under this name, and -1 in both fields marks that.
    EXPECT_EQ(GetTextureInfo(&sheet, FastPropertyName("PS_NoTexture")).dimension, -1);
    EXPECT_EQ(GetTextureInfo(&sheet, FastPropertyName("PS_NoTexture")).texGen, -1);
}

TEST_F(PropertySheetTest, CopyHasItsOwnEnvironmentsShowingTheSameTexturesWithCompanionsOfItsOwn)
{
    const FastPropertyName name("PS_Copied"), color("PS_Tint");
    TestTexture texture(TextureID(41), kTexDim2D, 16, 16);
    sheet.SetTextureOffset(name, 0.5f, 0.5f);
    sheet.SetTexture(name, &texture);
    sheet.AddColorName(color);
    sheet.SetVector(color, 1, 0, 0, 1);
    const float run[3] = {1, 2, 3};
    sheet.SetArray(FastPropertyName("PS_Run"), 3, run);

    PropertySheet copy(sheet);
    const TextureSlot* copied = copy.GetTextureSlot(name);
    ASSERT_NE(copied, nullptr);
    // The copy gets an environment of its own; sharing one would let a change made through one
    // sheet show in the other.
    EXPECT_NE(copied->texEnv.get(), sheet.GetTexEnv(name));
    EXPECT_EQ(copied->texEnv->GetOwner(), &copy);
    EXPECT_EQ(copied->scaleOffset, copy.GetVector(FastPropertyName("PS_Copied_ST")));
    // The copied environment must point at the copy's vector. If it still pointed at the source's,
    // a change of UV scale would be written into the wrong sheet.
    EXPECT_EQ(copied->texEnv->GetScaleOffsetVector(), copied->scaleOffset);
    EXPECT_EQ(*copied->scaleOffset, Vector4f(1, 1, 0.5f, 0.5f));
    // Both environments are registered with the texture, which is how its later changes reach both
    // sheets.
    EXPECT_EQ(texture.GetTexEnvUserCount(), 2);
    EXPECT_TRUE(copy.IsColor(color));
    int count = 0;
    EXPECT_NE(copy.GetArray(FastPropertyName("PS_Run"), count), nullptr);
    EXPECT_EQ(count, 3);

    copy.SetTextureOffset(name, 0.25f, 0.0f);
    EXPECT_EQ(sheet.GetVector(FastPropertyName("PS_Copied_ST"))->z, 0.5f);

    // A texture's change reaches both sheets' companions.
    texture.SetUVScale(0.5f, 0.5f);
    // The UV scale of 0.5 is applied to the scale of either sheet, while the offsets that were set
    // apart above stay different.
    EXPECT_EQ(*copied->scaleOffset, Vector4f(0.5f, 0.5f, 0.25f, 0.0f));
    EXPECT_EQ(*sheet.GetVector(FastPropertyName("PS_Copied_ST")), Vector4f(0.5f, 0.5f, 0.5f, 0.5f));

    // Replacing the copy's content drops its environment, which must sign off from the texture;
    // the source's user remains.
    copy = PropertySheet();
    EXPECT_EQ(texture.GetTexEnvUserCount(), 1);
}

TEST_F(PropertySheetTest, TextureSettingChangesMarkTheOwningMaterial)
{
    struct Owner final : PropertySheetOwner
    {
        int changes = 0;
        void PropertySheetChanged() override { ++changes; }
    } owner;
    TestTexture texture(TextureID(51), kTexDim2D, 4, 4);
    sheet.SetTexture(FastPropertyName("PS_Owned"), &texture);
    // No owner is set yet, so this change must not be counted. The two changes after SetOwner are
    // the 2 expected below.
    texture.SetUVScale(2.0f, 2.0f);
    sheet.SetOwner(&owner);
    texture.SetUVScale(0.5f, 0.5f);
    texture.SetMipMapBias(1.0f);
    EXPECT_EQ(owner.changes, 2);
    // A copy starts without an owner, so changes to the copy's textures do not mark the source's
    // material.
    EXPECT_EQ(PropertySheet(sheet).GetOwner(), nullptr);
}

TEST_F(PropertySheetTest, MemorySizeCountsEntriesAndArrayFloats)
{
    // Tests compare differences from this size, so the cost of an empty sheet does not matter.
    const size_t empty = sheet.GetMemorySize();
    sheet.SetFloat(FastPropertyName("PS_SizeFloat"), 1.0f);
    sheet.AddColorName(FastPropertyName("PS_SizeColor"));
    sheet.SetVector(FastPropertyName("PS_SizeColor"), 1, 1, 1, 1);
    const float four[4] = {};
    sheet.SetArray(FastPropertyName("PS_SizeArray"), 4, four);
    EXPECT_EQ(sheet.GetMemorySize() - empty, 8u + 8u + 20u + 12u + 4u);
    // A texture slot and its two companion vectors.
    sheet.SetTexture(FastPropertyName("PS_SizeTexture"), nullptr);
    // A null texture still creates the slot and its companions. The growth goes from 52 to 108: 16
    // for the slot and 40 for two vectors of 20.
    EXPECT_EQ(sheet.GetMemorySize() - empty, 8u + 8u + 20u + 12u + 4u + 16u + 40u);
}
} // namespace
} // namespace Tarne

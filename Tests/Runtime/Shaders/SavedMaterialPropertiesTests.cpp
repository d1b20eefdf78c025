// The saved property set of materials: colour-space conversion, the three operations that connect it
// with property sheets, and its stored form.

#include "Runtime/Shaders/TarnePropertySheet.h"

#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Utilities/ColorSpace.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ManagerTransfers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace Tarne
{
namespace
{
using Quenbrill::PropertySheet;
using TestSupport::ByteBuilder;

// The active colour space is process-wide, so the fixture puts back the one it found; otherwise a
// test that switches it would change the results of later ones.
class SavedMaterialPropertiesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CreateBuiltinPropertySheets();
        m_ColorSpace = GetActiveColorSpace();
    }
    void TearDown() override
    {
        SetActiveColorSpace(m_ColorSpace);
        CleanupShaderSystem();
    }

    // What a shader declaring a float, a colour, a plain vector and "_MainTex" copies into materials.
    static void DeclareDefaults(PropertySheet& sheet)
    {
        // Declaring a property matters beyond its value: applying saved properties writes to names
        // the sheet already has.
        sheet.SetFloat(FastPropertyName("_Shininess"), 0.7f);
        sheet.SetVector(FastPropertyName("_Color"), 1, 1, 1, 1);
        // This marks the vector as a colour. "_Wind" is left unmarked, so the two differ in
        // whether linear space converts them.
        sheet.AddColorName(FastPropertyName("_Color"));
        sheet.SetVector(FastPropertyName("_Wind"), 0.5f, 0.5f, 0.5f, 0.5f);
        // Creating the environment also brings the "_MainTex_ST" and "_MainTex_TexelSize" vectors
        // into the sheet.
        sheet.SetTexEnv(FastPropertyName("_MainTex"), std::make_unique<TexEnv>(kTexDim2D));
    }

    int m_ColorSpace = kUninitializedColorSpace;
};

TEST_F(SavedMaterialPropertiesTest, ColourConversionsFollowTheirCurves)
{
    // Worked through: (0.5 + 0.055) / 1.055 is about 0.526, and that to the power 2.4 is about
    // 0.214.
    EXPECT_NEAR(SrgbToLinear(0.5f), 0.214f, 0.001f);
    EXPECT_NEAR(LinearToSrgb(SrgbToLinear(0.5f)), 0.5f, 0.0005f);
    // The end point 0.04045 itself still belongs to the straight part of the curve.
    EXPECT_EQ(SrgbToLinear(0.04045f), 0.04045f / 12.92f);
    // Above 1 the plain power is used, about 5.28 for 2, and the result is not clamped.
    EXPECT_EQ(SrgbToLinear(2.0f), std::pow(2.0f, 2.4f));
    // Negative input is clamped to 0, since a fractional power of it would give NaN.
    EXPECT_EQ(LinearToSrgb(-0.25f), 0.0f);
    EXPECT_EQ(LinearToSrgb(0.002f), 0.002f * 12.92f);
    // Above 1 the power curve has no offset.
    EXPECT_EQ(LinearToSrgb(2.0f), std::pow(2.0f, 0.41666f));
}

TEST_F(SavedMaterialPropertiesTest, ShaderDefaultsFillOnlyWhatIsMissingAndSkipTextureCompanions)
{
    PropertySheet defaults;
    DeclareDefaults(defaults);
    // Scale and offset are set on the environment, and must arrive in the saved entry from there
    // because the "_ST" vector is not saved.
    defaults.GetTexEnv(FastPropertyName("_MainTex"))->SetScale(2, 3);
    defaults.GetTexEnv(FastPropertyName("_MainTex"))->SetOffset(0.5f, 0.25f);

    TarnePropertySheet saved;
    saved.m_Floats[FastPropertyName("_Shininess")] = 0.1f;
    saved.AddMissingShaderDefaults(defaults);

    EXPECT_EQ(saved.m_Floats.at(FastPropertyName("_Shininess")), 0.1f) << "existing entries stay";
    EXPECT_EQ(saved.m_Colors.size(), 2u) << "_MainTex_ST and _MainTex_TexelSize are no colours";
    // Plain vectors share the colour map with real colours; whether one is a colour is known to
    // the sheet, not to the saved set.
    EXPECT_EQ(saved.m_Colors.at(FastPropertyName("_Wind")).r, 0.5f);
    ASSERT_TRUE(saved.m_TexEnvs.contains(FastPropertyName("_MainTex")));
    const TarneTexEnv& env = saved.m_TexEnvs.at(FastPropertyName("_MainTex"));
    EXPECT_EQ(env.m_Scale, Vector2f(2, 3));
    EXPECT_EQ(env.m_Offset, Vector2f(0.5f, 0.25f));
    // A shader's default carries no texture reference, so the new entry refers to nothing.
    EXPECT_EQ(env.m_Texture.GetInstanceID(), 0);

    PropertySheet plain;
    plain.SetTexEnv(FastPropertyName("_MainTex"), std::make_unique<TexEnv>(kTexDim2D));
    TarnePropertySheet fresh;
    fresh.AddMissingShaderDefaults(plain);
    EXPECT_EQ(fresh.m_TexEnvs.at(FastPropertyName("_MainTex")).m_Scale, Vector2f(1, 1));
    EXPECT_EQ(fresh.m_TexEnvs.at(FastPropertyName("_MainTex")).m_Offset, Vector2f(0, 0));
    // The sheet holds the two companion vectors and no others, so skipping them leaves the map
    // empty.
    EXPECT_TRUE(fresh.m_Colors.empty());
}

TEST_F(SavedMaterialPropertiesTest, ApplyTouchesOnlyDeclaredPropertiesAndConvertsColoursInLinearSpace)
{
    struct Case
    {
        int colorSpace;
        float expectedColor; // _Color.r in the sheet for a saved 0.5
    };
    const Case cases[] = {{kGammaColorSpace, 0.5f}, {kLinearColorSpace, SrgbToLinear(0.5f)}};
    for (const Case& c : cases)
    {
        // Must come before ApplyToSheet, which converts according to the space active at that
        // moment.
        SetActiveColorSpace(c.colorSpace);
        PropertySheet sheet;
        DeclareDefaults(sheet);
        TarnePropertySheet saved;
        saved.m_Colors[FastPropertyName("_Color")] = ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f);
        // Uses 2, a value the conversion would change, so a wrongly converted plain vector would
        // be noticed.
        saved.m_Colors[FastPropertyName("_Wind")] = ColorRGBAf(2, 2, 2, 2);
        saved.m_Floats[FastPropertyName("_Undeclared")] = 4.0f;
        TarneTexEnv env;
        env.m_Scale = Vector2f(4, 4);
        env.m_Offset = Vector2f(0.5f, 0);
        env.m_Texture.SetInstanceID(123456); // resolves to nothing
        saved.m_TexEnvs[FastPropertyName("_MainTex")] = env;

        saved.ApplyToSheet(sheet);
        const Vector4f color = *sheet.GetVector(FastPropertyName("_Color"));
        // The saved 0.5 arrives as 0.5 in gamma space and as about 0.214 in linear space.
        EXPECT_EQ(color.x, c.expectedColor) << c.colorSpace;
        EXPECT_EQ(color.w, 0.5f) << "alpha is never converted";
        EXPECT_EQ(*sheet.GetVector(FastPropertyName("_Wind")), Vector4f(2, 2, 2, 2)) << "not a colour";
        EXPECT_EQ(*sheet.GetFloat(FastPropertyName("_Shininess")), 0.7f) << "no saved entry";
        EXPECT_EQ(sheet.GetFloat(FastPropertyName("_Undeclared")), nullptr);
        // The sheet ignores the undeclared value, but the saved set keeps it, so it is still there
        // for a shader that does declare it.
        EXPECT_TRUE(saved.m_Floats.contains(FastPropertyName("_Undeclared")));
        const TexEnv* bound = sheet.GetTexEnv(FastPropertyName("_MainTex"));
        // An unresolved reference leaves the property without a texture, yet scale and offset are
        // still applied.
        EXPECT_FALSE(bound->HasTexture());
        EXPECT_EQ(bound->GetScale(), Vector2f(4, 4));
        EXPECT_EQ(*sheet.GetVector(FastPropertyName("_MainTex_ST")), Vector4f(4, 4, 0.5f, 0));
    }

    PropertySheet untouched;
    DeclareDefaults(untouched);
    // An empty saved set has nothing to write, so the declared defaults must come through
    // unchanged.
    TarnePropertySheet().ApplyToSheet(untouched);
    EXPECT_EQ(*untouched.GetVector(FastPropertyName("_Color")), Vector4f(1, 1, 1, 1));
    EXPECT_EQ(*untouched.GetFloat(FastPropertyName("_Shininess")), 0.7f);
}

TEST_F(SavedMaterialPropertiesTest, AddMissingFromKeepsExistingEntries)
{
    TarnePropertySheet own, other;
    own.m_Floats[FastPropertyName("_A")] = 1;
    other.m_Floats[FastPropertyName("_A")] = 2;
    other.m_Floats[FastPropertyName("_B")] = 3;
    other.m_Colors[FastPropertyName("_C")] = ColorRGBAf(1, 0, 0, 1);
    TarneTexEnv env;
    // Pivot and rotation are not part of the stored form, so a merge that copied just the stored
    // fields would lose them.
    env.m_Pivot = Vector2f(0.5f, 0.5f);
    env.m_Rotation = 30;
    other.m_TexEnvs[FastPropertyName("_T")] = env;
    own.AddMissingFrom(other);
    // On a name both sets have, the receiver's value wins: 1 stays and the other's 2 is dropped.
    EXPECT_EQ(own.m_Floats.at(FastPropertyName("_A")), 1);
    EXPECT_EQ(own.m_Floats.at(FastPropertyName("_B")), 3);
    EXPECT_EQ(own.m_Colors.size(), 1u);
    EXPECT_EQ(own.m_TexEnvs.at(FastPropertyName("_T")).m_Rotation, 30) << "all eight values";
    EXPECT_EQ(own.m_TexEnvs.at(FastPropertyName("_T")).m_Pivot, Vector2f(0.5f, 0.5f));
}

TEST_F(SavedMaterialPropertiesTest, StoredFormKeepsTheFirstOfTwiceNamedEntries)
{
    // m_TexEnvs: "_T" with texture reference (0, 0), scale (2, 2), offset (0, 1).
    // m_Floats: "_F" twice, then "_G". m_Colors: "_C".
    ByteBuilder stored;
    // A map is stored as its count followed by key and value pairs. The two integers are the
    // texture reference, then come scale and offset.
    stored.Int(1).String("_T").Int(0).Int(0).Float(2).Float(2).Float(0).Float(1);
    stored.Int(3).String("_F").Float(1).String("_F").Float(9).String("_G").Float(5);
    stored.Int(1).String("_C").Float(0.25f).Float(0.5f).Float(0.75f).Float(1);

    TarnePropertySheet read;
    read.m_Floats[FastPropertyName("_Stale")] = 1; // reading clears first
    ASSERT_TRUE(ReadWithTransfer(stored.bytes, 0, [&](BinaryReadTransfer& t) { t.Transfer(read, "p"); }));
    // Three entries are stored and two remain. The second "_F" loses to the first, but its value
    // must still be read past, or "_G" would not come out as 5.
    EXPECT_EQ(read.m_Floats.size(), 2u);
    EXPECT_EQ(read.m_Floats.at(FastPropertyName("_F")), 1.0f);
    EXPECT_EQ(read.m_Floats.at(FastPropertyName("_G")), 5.0f);
    const TarneTexEnv& env = read.m_TexEnvs.at(FastPropertyName("_T"));
    EXPECT_EQ(env.m_Scale, Vector2f(2, 2));
    EXPECT_EQ(env.m_Offset, Vector2f(0, 1));
    // No bytes are stored for pivot and rotation, so they read back as zero.
    EXPECT_EQ(env.m_Pivot, Vector2f(0, 0));
    EXPECT_EQ(env.m_Rotation, 0.0f);
    EXPECT_EQ(read.m_Colors.at(FastPropertyName("_C")).g, 0.5f);

    // Written back in key order, the duplicate gone.
    std::vector<uint8_t> rewritten;
    WriteWithTransfer(rewritten, 0, [&](BinaryWriteTransfer& t) { t.Transfer(read, "p"); });
    TarnePropertySheet again;
    ASSERT_TRUE(ReadWithTransfer(rewritten, 0, [&](BinaryReadTransfer& t) { t.Transfer(again, "p"); }));
    // Reading the rewritten bytes must give the same map, which shows that writing and reading
    // agree on the layout.
    EXPECT_EQ(again.m_Floats, read.m_Floats);
    EXPECT_EQ(again.m_TexEnvs.size(), 1u);

    // A count larger than the bytes is refused by the reader, not allocated.
    ByteBuilder hostile;
    // An empty texture map, then a float count of 2147483647 with no bytes after it.
    hostile.Int(0).Int(0x7FFFFFFF);
    TarnePropertySheet refused;
    TestSupport::LogCapture log;
    EXPECT_FALSE(ReadWithTransfer(hostile.bytes, 0, [&](BinaryReadTransfer& t) { t.Transfer(refused, "p"); }));
}

TEST_F(SavedMaterialPropertiesTest, TypeTreeNamesMapsPairsAndVectorFlags)
{
    TarnePropertySheet sheet;
    TypeTree root;
    TypeTreeTransfer transfer(root, 0, nullptr, 0);
    transfer.Transfer(sheet, "m_SavedProperties");
    EXPECT_EQ(root.m_Type, "TarnePropertySheet");
    EXPECT_EQ(root.m_Version, 2);
    // The order of the children is the order of the stored bytes: textures, floats, colours.
    EXPECT_EQ(TestSupport::ChildNames(root), (std::vector<std::string>{"m_TexEnvs", "m_Floats", "m_Colors"}));
    const TypeTree& texEnvs = TestSupport::Child(root, "m_TexEnvs");
    EXPECT_EQ(texEnvs.m_Type, "map");
    // A map appears in the tree as an array whose element is a pair of key and value.
    const TypeTree& pair = TestSupport::Child(TestSupport::Child(texEnvs, "Array"), "data");
    EXPECT_EQ(pair.m_Type, "pair");
    const TypeTree& first = TestSupport::Child(pair, "first");
    EXPECT_EQ(first.m_Type, "FastPropertyName");
    EXPECT_EQ(TestSupport::Child(first, "name").m_Type, "string");
    const TypeTree& second = TestSupport::Child(pair, "second");
    EXPECT_EQ(second.m_Type, "TarneTexEnv");
    // Pivot and rotation are absent here too, in line with the stored form.
    EXPECT_EQ(TestSupport::ChildNames(second), (std::vector<std::string>{"m_Texture", "m_Scale", "m_Offset"}));
    EXPECT_EQ(TestSupport::Child(second, "m_Texture").m_Type, "PPtr<Texture>");
    // Tests a single bit, so other flags on the node do not matter.
    EXPECT_NE(TestSupport::Child(second, "m_Scale").m_MetaFlag & 0x200000u, 0u);
    const TypeTree& colour =
        TestSupport::Child(TestSupport::Child(TestSupport::Child(root, "m_Colors"), "Array"), "data");
    EXPECT_EQ(TestSupport::Child(colour, "second").m_Type, "ColorRGBA");
}
} // namespace
} // namespace Tarne

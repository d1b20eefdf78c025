// Materials: the saved values against the run-time sheet, colour spaces, shader changes and queues,
// per-renderer instances, keywords around pass activation, and the stored form.

#include "Runtime/Shaders/Assets/Material.h"

#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/ColorSpace.h"
#include "Tests/Runtime/Shaders/Assets/ShaderAssetFixture.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ManagerTransfers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Tarne
{
namespace
{
using TestSupport::LogCapture;

// Other tests count on these details: exactly two passes, so pass 1 exists and pass 2 does not, a
// queue tag that gives 3000, and one property each of colour, vector and texture type.
const char* const kTinted = "Shader \"Test/Tinted\" { Properties { _Color (\"Main\", Color) = (1, 1, 1, 1) "
                            "_Wind (\"Wind\", Vector) = (0, 0, 0, 0) _MainTex (\"Base\", 2D) = \"white\" {} } "
                            "SubShader { Tags { \"Queue\" = \"Transparent\" } Pass { } Pass { } } }";
// Shares no property with kTinted, has a single pass and names no queue, so switching between the
// two shaders shows what a material keeps and what it takes from its shader.
const char* const kGlossy = "Shader \"Test/Glossy\" { Properties { _Shininess (\"Shine\", Float) = 0.7 } "
                            "SubShader { Pass { } } }";

// Adds material helpers to the shader fixture and protects the active colour space, which is
// global and would otherwise carry over from one test to the next.
class MaterialTest : public TestSupport::ShaderAssetFixture
{
protected:
    void SetUp() override
    {
        ShaderAssetFixture::SetUp();
        m_ColorSpace = GetActiveColorSpace();
    }
    void TearDown() override
    {
        SetActiveColorSpace(m_ColorSpace);
        // Runs before the base fixture is torn down, so the default material is cleaned up while
        // what the fixture set up still exists.
        Material::CleanupDefault();
        ShaderAssetFixture::TearDown();
    }
    // Records the object in the fixture's list and returns the same pointer, so that it can wrap a
    // creating call. An object destroyed within a test must be taken out of the list again.
    Material* Keep(Material* material)
    {
        m_Objects.push_back(material);
        return material;
    }
    Material* NewMaterial(Shader& shader) { return Keep(Material::CreateMaterial(shader, 0)); }

    int m_ColorSpace = kUninitializedColorSpace;
};

TEST_F(MaterialTest, SavedValuesSurviveShadersThatDoNotDeclareThem)
{
    Shader* tinted = MakeShader(kTinted);
    Shader* glossy = MakeShader(kGlossy);
    Material* material = NewMaterial(*tinted);
    EXPECT_STREQ(material->GetName(), "Test/Tinted");
    EXPECT_TRUE(material->IsLinkedToShader());
    const FastPropertyName shininess("_Shininess");
    // Written straight into the saved map, since kTinted does not declare the name.
    material->GetSavedProperties().m_Floats[shininess] = 0.25f;
    // Setting the same shader again makes the material take up the saved values anew. The
    // undeclared float must stay out of the sheet yet remain saved.
    material->SetShader(tinted);
    EXPECT_FALSE(material->HasProperty(shininess));
    EXPECT_TRUE(material->GetSavedProperties().m_Floats.contains(shininess));

    material->SetShader(glossy);
    EXPECT_EQ(material->GetFloat(shininess), 0.25f) << "the saved value, not the default 0.7";
    EXPECT_TRUE(material->GetSavedProperties().m_Colors.contains(FastPropertyName("_Color")));
}

TEST_F(MaterialTest, SettingAnUnsavedNameChangesTheSheetOnly)
{
    Shader* glossy = MakeShader(kGlossy);
    Material* material = Keep(Material::CreateMaterialObject(Material::kAwakeFromCode));
    material->SetShader(glossy);
    const FastPropertyName shininess("_Shininess");
    // Taking the shader can leave entries in the saved map. Emptying it makes _Shininess an
    // unsaved name, so SetFloat finds no entry to update and writes to the sheet alone.
    material->GetSavedProperties().m_Floats.clear();
    material->SetFloat(shininess, 0.1f);
    EXPECT_EQ(material->GetFloat(shininess), 0.1f);
    EXPECT_TRUE(material->ArePassCachesDirty());
    // Passes if the entry is missing or holds another value; only a saved 0.1 fails. The contains
    // check comes first because at would throw on a missing name.
    EXPECT_FALSE(material->GetSavedProperties().m_Floats.contains(shininess) &&
                 material->GetSavedProperties().m_Floats.at(shininess) == 0.1f);
    material->GetSavedProperties().m_Floats.clear();
    // The sheet is filled again from saved values and shader defaults. As 0.1 was never saved, it
    // is lost and 0.7 returns.
    material->SetShader(glossy);
    EXPECT_EQ(material->GetFloat(shininess), 0.7f) << "the shader's default is back";
}

TEST_F(MaterialTest, ColoursReachTheSheetInTheActiveColourSpace)
{
    Shader* tinted = MakeShader(kTinted);
    const FastPropertyName color("_Color"), wind("_Wind");
    struct Case
    {
        int colorSpace;
        FastPropertyName name;
        float value;
        float inSheet;
    };
    // Only a property declared as Color is converted, and only in linear space. There 0.5 becomes
    // about 0.214, and 2.0, being above 1, follows a plain power: 2 to the 2.4 is about 5.28.
    const Case cases[] = {
        {kLinearColorSpace, color, 0.5f, SrgbToLinear(0.5f)},
        {kLinearColorSpace, color, 2.0f, std::pow(2.0f, 2.4f)},
        {kGammaColorSpace, color, 0.5f, 0.5f},
        {kLinearColorSpace, wind, 0.5f, 0.5f}, // a vector, not a colour
    };
    for (const Case& c : cases)
    {
        // Set before the material is created, so that nothing enters its sheet under the previous
        // case's colour space.
        SetActiveColorSpace(c.colorSpace);
        Material* material = NewMaterial(*tinted);
        material->SetColor(c.name, ColorRGBAf(c.value, c.value, c.value, 0.5f));
        const ColorRGBAf saved = material->GetSavedProperties().m_Colors.at(c.name);
        EXPECT_EQ(saved.r, c.value) << "saved unconverted";
        const Vector4f* sheet = material->GetProperties().GetVector(c.name);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->x, c.inSheet) << c.colorSpace << " " << c.value;
        EXPECT_EQ(sheet->w, 0.5f);
        // The tolerance allows for rounding when a value is converted to linear and back. Alpha
        // takes no part in that, so it is compared exactly.
        EXPECT_NEAR(material->GetColor(c.name).r, c.value, 0.0005f);
        EXPECT_EQ(material->GetColor(c.name).a, 0.5f);

        // Components count r, g, b, a from 0, so 3 is alpha and 1 is green. Setting a single
        // component must follow the same conversion rule as setting the whole colour.
        material->SetColorComponent(c.name, 3, 0.5f);
        material->SetColorComponent(c.name, 1, c.value);
        EXPECT_EQ(material->GetProperties().GetVector(c.name)->y, c.inSheet);
        EXPECT_EQ(material->GetProperties().GetVector(c.name)->w, 0.5f) << "alpha is never converted";
    }
    // An unknown name yields zero alpha instead of failing.
    EXPECT_EQ(NewMaterial(*tinted)->GetColor(FastPropertyName("_Missing")).a, 0.0f);
}

TEST_F(MaterialTest, InstancesArePerRendererAndNamedAfterTheSharedMaterial)
{
    Shader* tinted = MakeShader(kTinted);
    Material* shared = NewMaterial(*tinted);
    shared->SetName("Ground");
    shared->SetShaderKeywords({"MATBASE_ONE"});
    shared->SetRenderQueue(2500);
    Texture2D* owner = CreateObject<Texture2D>();
    m_Objects.push_back(owner);

    LogCapture log;
    Material* instance = Keep(Material::GetInstantiatedMaterial(shared, owner, false));
    EXPECT_NE(instance, shared);
    EXPECT_STREQ(instance->GetName(), "Ground (Instance)");
    EXPECT_EQ(instance->GetOwnerInstanceID(), owner->GetInstanceID());
    // The instance takes over name, shader and queue, but starts without the shared material's
    // keywords.
    EXPECT_TRUE(instance->GetShaderKeywords().empty());
    EXPECT_EQ(instance->GetKeywordSet(), ShaderKeywordSet());
    EXPECT_EQ(instance->GetShader(), tinted);
    EXPECT_TRUE(instance->HasCustomRenderQueue());
    EXPECT_EQ(instance->GetRenderQueue(), 2500);
    EXPECT_TRUE(instance->IsLinkedToShader());
    EXPECT_NE(instance->GetPropertySheetIfBuilt(), shared->GetPropertySheetIfBuilt());
    // A material that already belongs to this owner comes back as it is, so repeated calls do not
    // pile up copies. It is not passed to Keep again, which would list it twice.
    EXPECT_EQ(Material::GetInstantiatedMaterial(instance, owner, false), instance) << "already this renderer's";
    EXPECT_TRUE(log.Entries().empty()) << log.Text();

    // No shared material and no built-in resources file: the default material is copied.
    Material* fallback = Keep(Material::GetInstantiatedMaterial(nullptr, owner, true));
    ASSERT_NE(fallback, nullptr);
    EXPECT_NE(fallback, Material::GetDefault());
    EXPECT_STREQ(fallback->GetName(), " (Instance)");
    EXPECT_EQ(fallback->GetShader(), Shader::GetDefault());
    EXPECT_EQ(fallback->GetPassCount(), 1);
}

TEST_F(MaterialTest, QueueFollowsTheShaderUnlessAScriptSetIt)
{
    Shader* tinted = MakeShader(kTinted);
    Shader* glossy = MakeShader(kGlossy);
    Material* following = NewMaterial(*tinted);
    // 3000 comes from the shader's "Transparent" tag; kGlossy has no tag and gives 2000.
    EXPECT_EQ(following->GetRenderQueue(), 3000);
    following->SetShader(glossy);
    EXPECT_EQ(following->GetRenderQueue(), 2000);
    following->SetShader(nullptr);
    // With a null shader the material uses the default shader, and its queue follows that one.
    EXPECT_EQ(following->GetRenderQueue(), Shader::GetDefault()->GetRenderQueue());

    Material* custom = NewMaterial(*tinted);
    // Setting a queue by hand marks it as custom, and from then on neither a new shader nor a
    // queue notice may replace 1234.
    custom->SetRenderQueue(1234);
    custom->SetShader(glossy);
    EXPECT_EQ(custom->GetRenderQueue(), 1234);

    // A change of the shader's queue reaches a following material and leaves its flag clear.
    Material* user = NewMaterial(*glossy);
    // Called directly through the ShaderUser base, in place of a shader announcing its new queue.
    static_cast<ShaderUser*>(user)->OnShaderQueueChanged(2450);
    EXPECT_EQ(user->GetRenderQueue(), 2450);
    EXPECT_FALSE(user->HasCustomRenderQueue());
    static_cast<ShaderUser*>(custom)->OnShaderQueueChanged(2450);
    EXPECT_EQ(custom->GetRenderQueue(), 1234);
}

TEST_F(MaterialTest, PassActivationLeavesTheGlobalKeywordsAsFound)
{
    Shader* tinted = MakeShader(kTinted);
    Material* material = NewMaterial(*tinted);
    material->SetShaderKeywords({"MATBASE_ONE", "MATBASE_TWO"});
    ShaderKeywordSet expected;
    // Create must give the same index for a name already in use, or this set could not match the
    // material's.
    expected.Enable(ShaderKeywords::Create("MATBASE_ONE"));
    expected.Enable(ShaderKeywords::Create("MATBASE_TWO"));
    EXPECT_EQ(material->GetKeywordSet(), expected);

    const ShaderKeywordSet before = g_ShaderKeywords;
    // One keyword is switched on first so that the global set is not empty. A pass activation that
    // cleared the set instead of restoring it would then be noticed.
    g_ShaderKeywords.Enable(3);
    const ShaderKeywordSet global = g_ShaderKeywords;
    // Pass numbers start at 0, so this is the second of two passes and 2 is out of range.
    EXPECT_NE(material->SetPass(1, 0), nullptr);
    EXPECT_EQ(g_ShaderKeywords, global);
    EXPECT_EQ(material->SetPass(2, 0), nullptr) << "no third pass";
    EXPECT_EQ(material->SetPass(0, 5), nullptr) << "no sixth subshader";
    EXPECT_FALSE(material->ArePassCachesDirty());
    Shader* glossy = MakeShader(kGlossy);
    EXPECT_NE(material->SetPassWithShader(0, *glossy, 0), nullptr);
    EXPECT_EQ(material->SetShadowCasterPass(*glossy, 0), nullptr) << "no caster pass";
    EXPECT_EQ(g_ShaderKeywords, global);
    // The keywords are global, so the state found at the start is put back for later tests. The
    // checks above are EXPECTs, which let the test run on to this line.
    g_ShaderKeywords = before;
}

TEST_F(MaterialTest, CopiesTakeValuesButNotShaderOrKeywords)
{
    Shader* tinted = MakeShader(kTinted);
    Shader* glossy = MakeShader(kGlossy);
    Material* source = NewMaterial(*tinted);
    source->SetName("Glass");
    source->SetColor(FastPropertyName("_Color"), ColorRGBAf(1, 1, 1, 0.5f));
    Material* copy = Keep(Material::CreateMaterialCopy(*source, 0));
    EXPECT_STREQ(copy->GetName(), "Glass");
    // A new material made as a copy takes the shader as well. Only CopyPropertiesFromMaterial,
    // used below, leaves the target's own shader and keywords in place.
    EXPECT_EQ(copy->GetShader(), tinted);
    EXPECT_EQ(copy->GetColor(FastPropertyName("_Color")).a, 0.5f);

    Material* target = NewMaterial(*glossy);
    target->SetShaderKeywords({"MATBASE_ONE"});
    target->CopyPropertiesFromMaterial(*source);
    EXPECT_EQ(target->GetShader(), glossy);
    EXPECT_EQ(target->GetShaderKeywords().size(), 1u);
    EXPECT_EQ(target->GetColor(FastPropertyName("_Color")).a, 0.5f);
    // The whole sheet is replaced, so _Shininess disappears although the target's shader still
    // declares it.
    EXPECT_FALSE(target->HasProperty(FastPropertyName("_Shininess"))) << "the source's sheet";
    // The pass caches go with the old sheet, so they must be marked for renewal.
    EXPECT_TRUE(target->ArePassCachesDirty());
}

TEST_F(MaterialTest, TextureSettersKeepSavedEntriesAndTheSheetInStep)
{
    Shader* tinted = MakeShader(kTinted);
    Material* material = NewMaterial(*tinted);
    Texture2D* texture = CreateObject<Texture2D>();
    m_Objects.push_back(texture);
    texture->Reset();
    ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32, 0, 1));
    const FastPropertyName mainTex("_MainTex");
    material->SetTexture(mainTex, texture);
    material->SetTextureScale(mainTex, 4, 4);
    // Placement counts as scale x, scale y, offset x, offset y. Component 3 is therefore offset y,
    // giving an offset of (0, 0.5) and the sheet vector (4, 4, 0, 0.5).
    material->SetTexturePlacementComponent(mainTex, 3, 0.5f);
    material->SetTextureRotation(mainTex, 90);
    EXPECT_EQ(material->GetTexture(mainTex), texture);
    const TarneTexEnv& saved = material->GetSavedProperties().m_TexEnvs.at(mainTex);
    EXPECT_EQ(saved.m_Scale, Vector2f(4, 4));
    EXPECT_EQ(saved.m_Offset, Vector2f(0, 0.5f));
    EXPECT_EQ(saved.m_Rotation, 90.0f);
    EXPECT_EQ(*material->GetProperties().GetVector(FastPropertyName("_MainTex_ST")), Vector4f(4, 4, 0, 0.5f));
    EXPECT_EQ(material->GetProperties().GetTexEnv(mainTex)->GetTextureID(), texture->GetTextureID());
    EXPECT_EQ(material->GetTexture(FastPropertyName("_Other")), nullptr);

    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // A matrix set this way reaches the sheet, and no float entry is saved for it.
    material->SetMatrix(FastPropertyName("_Rotation"), identity);
    EXPECT_TRUE(material->HasProperty(FastPropertyName("_Rotation")));
    EXPECT_FALSE(material->GetSavedProperties().m_Floats.contains(FastPropertyName("_Rotation")));
}

TEST_F(MaterialTest, StoredFormRoundTripsAndAwakeDropsTheSheet)
{
    Shader* tinted = MakeShader(kTinted);
    Material* source = NewMaterial(*tinted);
    source->SetName("HeroSkin");
    source->SetShaderKeywords({"MATBASE_ONE"});
    source->SetColor(FastPropertyName("_Color"), ColorRGBAf(0.25f, 0.5f, 0.75f, 1));
    const std::vector<uint8_t> stored = TestSupport::WriteObjectBytes(*source);

    Material* copy = Keep(Material::CreateMaterialObject(Material::kAwakeFromCode));
    ASSERT_TRUE(TestSupport::ReadObjectBytes(*copy, stored));
    copy->AwakeFromLoad(0);
    // This check and the next must come before any value is read: GetColor below builds the sheet
    // and links the material to its shader.
    EXPECT_EQ(copy->GetPropertySheetIfBuilt(), nullptr) << "built on first use";
    EXPECT_FALSE(copy->IsLinkedToShader());
    EXPECT_STREQ(copy->GetName(), "HeroSkin");
    EXPECT_EQ(copy->GetShader(), tinted);
    EXPECT_EQ(copy->GetKeywordSet(), source->GetKeywordSet());
    EXPECT_EQ(copy->GetColor(FastPropertyName("_Color")).g, 0.5f);
    EXPECT_TRUE(copy->IsLinkedToShader());
    // By now the copy has built its sheet. Equal bytes show that doing so added or changed nothing
    // in the stored values.
    EXPECT_EQ(TestSupport::WriteObjectBytes(*copy), stored);

    const TypeTree tree = TestSupport::BuildTypeTree(*copy);
    EXPECT_EQ(tree.m_Version, 3);
    // The render queue has no field in this list, so a queue set by hand is not part of the stored
    // form.
    EXPECT_EQ(TestSupport::ChildNames(tree),
        (std::vector<std::string>{"m_Name", "m_Shader", "m_ShaderKeywords", "m_SavedProperties"}));
    EXPECT_EQ(TestSupport::Child(tree, "m_Shader").m_Type, "PPtr<Shader>");
    EXPECT_EQ(TestSupport::Child(tree, "m_SavedProperties").m_Version, 2);
}
// Passes found once are kept for the next activation; a shader parsed again, a shader change and a
// destroyed shader each leave nothing stale behind.
TEST_F(MaterialTest, RepeatedActivationFollowsTheShadersCurrentPasses)
{
    Shader* tinted = MakeShader(kTinted);
    Material* material = NewMaterial(*tinted);
    const ChannelAssigns* second = material->SetPass(1, 0);
    ASSERT_NE(second, nullptr);
    // The same pointer as before, as the pass found by the first call is used again.
    EXPECT_EQ(material->SetPass(1, 0), second);

    // Parses new text into the same Shader object. The material's shader pointer does not change,
    // so comparing pointers alone would not reveal that the kept passes are out of date.
    tinted->SetScript("Shader \"Test/Tinted\" { SubShader { Pass { } } }");
    EXPECT_EQ(material->SetPass(1, 0), nullptr) << "the new text has one pass";
    EXPECT_NE(material->SetPass(0, 0), nullptr);

    Shader* glossy = MakeShader(kGlossy);
    material->SetShader(glossy);
    // Activating through the material must give the same result as asking the shader directly with
    // the material's sheet.
    EXPECT_EQ(material->SetPass(0, 0), glossy->SetPass(0, 0, &material->GetProperties()));
    Object::DestroyAndUnregister(glossy);
    // The shader was destroyed by hand just above, so its pointer must leave the fixture's list
    // before TearDown.
    m_Objects.erase(std::find(m_Objects.begin(), m_Objects.end(), glossy));
    // The material drops the destroyed shader and falls back to the default one, whose pass 0 can
    // still be activated.
    EXPECT_EQ(material->GetShader(), Shader::GetDefault());
    EXPECT_NE(material->SetPass(0, 0), nullptr) << "the default shader's pass";
}

} // namespace
} // namespace Tarne

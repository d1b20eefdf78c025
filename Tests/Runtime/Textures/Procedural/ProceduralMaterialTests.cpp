// Procedural materials: reference resolution, the stored flags and loading behaviour, clones,
// animation timing, inputs set at once (with relinking for the fixed ones) and their release.

#include "Runtime/Textures/Procedural/ProceduralMaterial.h"

#include "Runtime/Textures/Procedural/SubstanceLinking.h"
#include "Tests/Runtime/Textures/Procedural/ProceduralFixture.h"
#include "Tests/Support/ManagerTransfers.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
// Each test runs on a fresh queue over the recording device. It builds its materials through the
// fixture, which resolves references without requesting a rebuild, and then calls the material's
// methods directly on the test's thread. Where linked data is needed, PackSubstances links within
// the call, so no queue update has to run. Where a call may queue work, the worker is paused
// first, so the queue's lists stay as the call left them.
class ProceduralMaterialTest : public TestSupport::ProceduralDeviceTest
{
};

TEST_F(ProceduralMaterialTest, UnresolvableReferencesBreakTheMaterial)
{
    SubstanceArchive* archive = NewArchive();
    EXPECT_TRUE(NewMaterial(archive, {})->IsBroken());
    EXPECT_TRUE(NewMaterial(nullptr, {NewOutput(100)})->IsBroken());
    ProceduralMaterial* dangling = NewMaterial(archive, {NewOutput(100)});
    dangling->GetTextureIDs().push_back(PPtr<ProceduralTexture>());
    // The ID belongs to a live object of another class, so finding an object under it is not
    // enough: the class has to match as well.
    dangling->GetTextureIDs().back().SetInstanceID(archive->GetInstanceID()); // not a texture
    dangling->ResolveReferences(false);
    EXPECT_TRUE(dangling->IsBroken());

    // With neither package nor textures, the resolve inside NewMaterial already marks this
    // material broken. Its flags are therefore cleared before the second resolve, whose result is
    // the one checked.
    ProceduralMaterial* baked = NewMaterial(nullptr, {}, TestSupport::CheckerPackage());
    baked->SetProceduralFlags(0);
    // The baked behaviour makes the difference here: a null package broke the material above, but
    // a baked one still resolves and claims its texture.
    baked->SetLoadingBehavior(ProceduralMaterial::kBehaviorBaked);
    ProceduralTexture* texture = NewOutput(100);
    baked->GetTextureIDs().push_back(PPtr<ProceduralTexture>(texture));
    baked->ResolveReferences(false);
    EXPECT_FALSE(baked->IsBroken());
    EXPECT_EQ(texture->GetSubstanceMaterial(), baked);
}

TEST_F(ProceduralMaterialTest, LegacyFlagBecomesTheLoadingBehaviourUntilTheFieldFollows)
{
    ProceduralMaterial* source = NewMaterial(NewArchive(), {NewOutput(100)});
    source->SetProceduralFlags(0x5);
    source->SetLoadingBehavior(2);
    const std::vector<uint8_t> bytes = TestSupport::WriteObjectBytes(*source);
    // The target has its own archive, output and four inputs. Four inputs and the source's texture
    // reference afterwards show that reading replaces these lists instead of appending to them.
    ProceduralMaterial* read = NewMaterial(NewArchive(), {NewOutput(100)});
    ASSERT_TRUE(TestSupport::ReadObjectBytes(*read, bytes));
    // Of 0x5 only 0x4 survives the round trip; bit 0x1 is not kept as a flag.
    EXPECT_EQ(read->GetProceduralFlags(), 0x4u);
    EXPECT_EQ(read->GetLoadingBehavior(), 2);
    ASSERT_EQ(read->GetInputs().size(), 4u);
    EXPECT_EQ(read->GetInputs()[0].flags, SubstanceInput::kFlagNeedsUpload);
    EXPECT_EQ(read->GetTextureIDs()[0], source->GetTextureIDs()[0]);
}

TEST_F(ProceduralMaterialTest, CloneTakesFlagsAndGetsItsOwnTexturesAtItsFirstRebuild)
{
    // Keeps the worker from taking the clone off the link queue before it is counted at the end.
    m_Queue->PauseWorker(true);
    ProceduralTexture* output = NewOutput(100);
    ProceduralMaterial* source = NewMaterial(NewArchive(), {output});
    source->SetProceduralFlags(0x8A0);
    ProceduralMaterial* clone = source->Clone();
    m_Materials.push_back(clone);
    // 0x8A0 is 0x800 + 0x80 + 0x20. The clone drops 0x20 and gains 0x8, which gives 0x888.
    EXPECT_EQ(clone->GetProceduralFlags(), 0x888u);
    EXPECT_EQ(clone->GetTextures()[0], output);
    // The queue ignores rebuild requests of broken materials, so the flag must be off for the
    // clone to reach the link queue.
    clone->SetProceduralFlags(clone->GetProceduralFlags() & ~ProceduralMaterial::kFlagBroken);
    clone->RebuildTextures();
    EXPECT_EQ(clone->GetProceduralFlags() & ProceduralMaterial::kFlagClone, 0u);
    ASSERT_EQ(clone->GetTextures().size(), 1u);
    ProceduralTexture* own = clone->GetTextures()[0];
    // The rebuild made this texture, not NewOutput, so it has to be listed here for DestroyAll to
    // destroy it.
    m_Outputs.insert(m_Outputs.begin(), own);
    EXPECT_NE(own, output);
    EXPECT_EQ(own->GetSubstanceMaterial(), clone);
    EXPECT_EQ(m_Queue->GetLinkQueueCount(), 1u);
}

TEST_F(ProceduralMaterialTest, AnimationUpdatesOncePerRateAndWhenTimeGoesBack)
{
    ProceduralKit::Package package = TestSupport::CheckerPackage();
    package.inputs.push_back(ProceduralKit::MakePackageInput(6, ProceduralKit::kInputFloat1, "$time", 0));
    // The same package goes to the archive and to the material, so that "$time" exists in both
    // under the same index.
    ProceduralMaterial* material = NewMaterial(NewArchive(package), {NewOutput(100)}, package);
    m_Queue->PauseWorker(true);
    struct Case
    {
        // All cases start from a last time of 1.0: 0.03 later is too soon at the default rate,
        // 0.05 later is enough, and 0.5 lies before it, which updates regardless of the rate.
        float time;
        bool updates;
    } cases[] = {{1.03f, false}, {1.05f, true}, {0.5f, true}};
    for (const Case& c : cases)
    {
        material->SetLastAnimationTime(1.0f);
        material->UpdateAnimation(c.time);
        EXPECT_EQ(material->GetLastAnimationTime(), c.updates ? c.time : 1.0f) << c.time;
    }
    material->SetLastAnimationTime(1.0f);
    // A rate of 0 stops the animation, even with 4 time units gone by.
    material->SetAnimationUpdateRate(0);
    material->UpdateAnimation(5.0f);
    EXPECT_EQ(material->GetLastAnimationTime(), 1.0f);
    // Not linked: the value went straight into the input.
    EXPECT_EQ(material->FindInput("$time")->value.scalar[0], 0.5f);
}

TEST_F(ProceduralMaterialTest, SettingAFixedInputRelinksOnce)
{
    ProceduralMaterial* material =
        NewMaterial(NewArchive(), {NewOutput(100)}, TestSupport::CheckerPackage(), ProceduralMaterial::kFlagFixedInputs);
    PackSubstances({material});
    ASSERT_TRUE(material->HasKitHandle());
    const SubstanceLinkedData* before = material->GetLinkedData();
    // Linking with the fixed flag leaves "$outputsize" out of the linked inputs, so it has no
    // index until a relink.
    EXPECT_EQ(material->FindInput("$outputsize")->internalIndex, SubstanceInput::kMissingIndex);
    SubstanceValue size;
    size.scalar[0] = size.scalar[1] = 4.4f;
    // Setting the fixed input clears the flag and links again within the call, which gives the
    // input an index. As an integer input it stores 4.4 as 4.
    material->SetInputValueImmediate("$outputsize", size);
    EXPECT_EQ(material->GetProceduralFlags() & ProceduralMaterial::kFlagFixedInputs, 0u);
    ASSERT_TRUE(material->HasKitHandle());
    EXPECT_NE(material->FindInput("$outputsize")->internalIndex, SubstanceInput::kMissingIndex);
    EXPECT_EQ(material->FindInput("$outputsize")->value.scalar[0], 4.0f);
    const SubstanceLinkedData* relinked = material->GetLinkedData();
    (void)before;
    size.scalar[0] = 5;
    material->SetInputValueImmediate("$outputsize", size);
    // The input is linked by now, so a further value goes in without replacing the linked data.
    EXPECT_EQ(material->GetLinkedData(), relinked);
    EXPECT_EQ(material->FindInput("$outputsize")->value.scalar[0], 5.0f);
    // Unknown names change nothing; a value reaches only the input's components.
    SubstanceValue scale;
    scale.scalar[0] = 3;
    // "scale" has one component, so this 9 must not arrive.
    scale.scalar[1] = 9;
    material->SetInputValueImmediate("nothing", scale);
    material->SetInputValueImmediate("scale", scale);
    EXPECT_EQ(material->FindInput("scale")->value.scalar[1], 0.0f);
    EXPECT_NE(material->FindInput("scale")->flags & SubstanceInput::kFlagValueChanged, 0u);
}

TEST_F(ProceduralMaterialTest, ReleaseFlagsEveryInputForUpload)
{
    ProceduralMaterial* material = NewMaterial(NewArchive(), {NewOutput(100)});
    PackSubstances({material});
    // Cleared so that the flags found afterwards can only come from the release.
    for (SubstanceInput& input : material->GetInputs())
        input.flags = 0;
    material->ReleaseSubstanceData();
    EXPECT_EQ(material->GetLinkedData(), nullptr);
    for (const SubstanceInput& input : material->GetInputs())
        EXPECT_EQ(input.flags, SubstanceInput::kFlagNeedsUpload);
}
TEST_F(ProceduralMaterialTest, RendererCopyOfAProceduralMaterialIsItsClone)
{
    ProceduralMaterial* shared = NewMaterial(NewArchive(), {NewOutput(100)});
    shared->SetName("Bricks");
    shared->SetProceduralFlags(ProceduralMaterial::kFlagShareLinkedData | ProceduralMaterial::kFlagAnimated);
    // The new archive is passed merely as another object; the instance keeps the package of the
    // shared material.
    Material* instance = Material::GetInstantiatedMaterial(shared, NewArchive(), true);
    // Guards the static_cast below, which checks nothing itself.
    ASSERT_EQ(instance->GetClassID(), ProceduralMaterial::kClassID);
    auto* clone = static_cast<ProceduralMaterial*>(instance);
    m_Materials.push_back(clone);
    EXPECT_STREQ(clone->GetName(), "Bricks (Instance)");
    EXPECT_EQ(clone->GetProceduralFlags(),
              ProceduralMaterial::kFlagAnimated | ProceduralMaterial::kFlagClone | ProceduralMaterial::kFlagShareLinkedData);
    EXPECT_EQ(clone->GetSubstancePackage(), shared->GetSubstancePackage());
    EXPECT_EQ(clone->GetInputs().size(), shared->GetInputs().size());
}
} // namespace
} // namespace Tarne

// Packing materials through the procedural kit's linker: shared packages and records, identifier
// fetches, fixed inputs, channel shuffles, stored linked data and the failures that leave
// materials broken.

#include "Runtime/Textures/Procedural/SubstanceLinking.h"

#include "External/ProceduralKit/SubstanceKit.h"
#include "Tests/Runtime/Textures/Procedural/ProceduralFixture.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using TestSupport::LogCapture;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class SubstanceLinkingTest : public TestSupport::ProceduralDeviceTest
{
};

// Two materials packed in one call on the same archive point at one linked record that counts its
// users. Releasing one material lowers the count from 2 to 1 and leaves the record alive for the
// other.
TEST_F(SubstanceLinkingTest, MaterialsOnOnePackageShareOneRecord)
{
    SubstanceArchive* archive = NewArchive();
    ProceduralMaterial* first = NewMaterial(archive, {NewOutput(100)});
    ProceduralMaterial* second = NewMaterial(archive, {NewOutput(100), NewOutput(101)});
    LogCapture log;
    PackSubstances({first, second});
    EXPECT_EQ(log.Text(), "");
    ASSERT_NE(first->GetLinkedData(), nullptr);
    EXPECT_EQ(first->GetLinkedData(), second->GetLinkedData());
    EXPECT_EQ(first->GetLinkedData()->referenceCount, 2);
    EXPECT_EQ(archive->m_Pushed, 0);
    EXPECT_FALSE(first->IsBroken() || second->IsBroken());
    // Identifiers came from a throw-away link and every input is in the handle.
    for (const SubstanceInput& input : second->GetInputs())
    {
        EXPECT_NE(input.internalIdentifier, 0u) << input.name;
        EXPECT_NE(input.internalIndex, SubstanceInput::kMissingIndex) << input.name;
    }
    // Identifiers are nonzero once fetched; 0 stands for one not fetched yet.
    EXPECT_EQ(first->GetInputs()[0].internalIdentifier, 1u);
    // Both materials' outputs were formatted apart.
    EXPECT_NE(first->GetTextures()[0]->GetLinkedUID(), second->GetTextures()[0]->GetLinkedUID());
    // Both materials ask for package output 100 and get different linked UIDs, so the package's
    // own UID has to be kept apart to find the output again.
    EXPECT_EQ(first->GetTextures()[0]->GetPreFormatUID(), 100u);
    first->ReleaseSubstanceData();
    EXPECT_EQ(second->GetLinkedData()->referenceCount, 1);
}

// Both materials list an input the archive's package does not have. With kFlagFixedInputs the gap
// is accepted, without it packing fails and the material is left without a handle.
TEST_F(SubstanceLinkingTest, FixedInputsMayBeMissingOnlyWithTheFixedFlag)
{
    ProceduralKit::Package package = TestSupport::CheckerPackage();
    SubstanceArchive* archive = NewArchive(package);
    // The material knows a "$randomseed" the package does not have.
    ProceduralKit::Package withSeed = package;
    // Added to the copy after the archive was made from the original, so the material is built
    // with this input while the archive lacks it.
    withSeed.inputs.push_back(ProceduralKit::MakePackageInput(5, ProceduralKit::kInputInteger1, "$randomseed", 3));
    ProceduralMaterial* fixed =
        NewMaterial(archive, {NewOutput(100)}, withSeed, ProceduralMaterial::kFlagFixedInputs);
    ProceduralMaterial* plain = NewMaterial(archive, {NewOutput(100)}, withSeed);
    for (ProceduralMaterial* material : {fixed, plain})
        material->GetInputs().back().internalIdentifier = 5; // not fetched again
    // Numbers the inputs from 1 and stops before the last one, the seed, which keeps its 5.
    // Writing i + 1 < size() also avoids the wrap that size() - 1 has on an empty list.
    for (ProceduralMaterial* material : {fixed, plain})
        for (size_t i = 0; i + 1 < material->GetInputs().size(); ++i)
            material->GetInputs()[i].internalIdentifier = uint32_t(i + 1);
    LogCapture log;
    PackSubstances({fixed});
    EXPECT_FALSE(fixed->IsBroken());
    EXPECT_TRUE(fixed->HasKitHandle());
    // "$outputsize" was fixed into the linked data: no longer an input of the handle.
    EXPECT_EQ(fixed->FindInput("$outputsize")->internalIndex, SubstanceInput::kMissingIndex);
    // Packed in a call of its own, after the fixed material has been checked, so that the two
    // outcomes stay apart.
    PackSubstances({plain});
    EXPECT_TRUE(plain->IsBroken());
    EXPECT_FALSE(plain->HasKitHandle());
    EXPECT_TRUE(log.Contains("Failed to pack substances (SubstanceInputDesc)"));
}

// The output format decides which slot each colour goes to, and the lightmap format which source
// channel fills it and whether it is inverted. No packing happens here: the shuffle is built
// directly from the texture's settings.
TEST_F(SubstanceLinkingTest, ShuffleOrderFollowsLightmapAndOutputFormat)
{
    ProceduralTexture* texture = NewOutput(100);
    texture->SetLightmapFormat(4);
    // Channels refer to the linked UID and not to package UID 100, and 77 makes the two easy to
    // tell apart.
    texture->SetLinkedUID(77);
    const ProceduralTexture* alphaSource = nullptr;
    SubstanceLinkerShuffle shuffle = BuildChannelShuffle(*texture, {texture}, &alphaSource);
    // ARGB32: alpha, red, green, blue.
    EXPECT_EQ(shuffle.channels[0].sourceChannel, 3);
    EXPECT_EQ(shuffle.channels[1].sourceChannel, 0);
    EXPECT_EQ(shuffle.channels[2].sourceChannel, 1);
    // A minimum of 1 with a maximum of 0 inverts the channel, so 0.25 comes out as 0.75. Lightmap
    // format 4 does this to green, which sits in slot 2 because alpha comes first.
    EXPECT_EQ(shuffle.channels[2].levelMin, 1.0f);
    EXPECT_EQ(shuffle.channels[2].levelMax, 0.0f);
    EXPECT_EQ(shuffle.channels[3].sourceChannel, 2);
    EXPECT_EQ(shuffle.useLevels, 1);
    // No other output lends its alpha here, so all four channels read from this texture.
    for (const auto& channel : shuffle.channels)
        EXPECT_EQ(channel.outputIdentifier, 77u);

    // Format 0 gives a compressed output, so the colour slots come first and alpha sits in slot 3,
    // here filled from source channel 0.
    ProceduralTexture* compressed = NewOutput(101, 0);
    compressed->SetLightmapFormat(3);
    shuffle = BuildChannelShuffle(*compressed, {compressed}, &alphaSource);
    // Red, green, blue, alpha for other formats; lightmap 3 inverts channel 1 into the colour.
    EXPECT_EQ(shuffle.channels[0].sourceChannel, 1);
    EXPECT_EQ(shuffle.channels[0].levelMin, 1.0f);
    EXPECT_EQ(shuffle.channels[3].sourceChannel, 0);
}

// An alpha source of 2 selects the output whose type is 2, here the mask. The colour output then
// depends on the mask, so an input that alters the mask has to alter the colour output as well.
TEST_F(SubstanceLinkingTest, AlphaSourceTakesTheOtherOutputsFirstChannel)
{
    ProceduralTexture* colour = NewOutput(100);
    ProceduralTexture* mask = NewOutput(101);
    colour->SetAlphaSource(2);
    mask->SetType(2);
    ProceduralMaterial* material = NewMaterial(NewArchive(), {colour, mask});
    material->GetInputs()[1].alteredTexturesUID = {101}; // colorB alters the mask only
    const ProceduralTexture* alphaSource = nullptr;
    colour->SetLinkedUID(100);
    mask->SetLinkedUID(101);
    const SubstanceLinkerShuffle shuffle = BuildChannelShuffle(*colour, material->GetTextures(), &alphaSource);
    EXPECT_EQ(alphaSource, mask);
    // Slot 0 is alpha in ARGB32, so it names the mask's UID, while the colour slots go on naming
    // the texture itself.
    EXPECT_EQ(shuffle.channels[0].outputIdentifier, 101u);
    EXPECT_EQ(shuffle.channels[0].sourceChannel, 0);
    EXPECT_EQ(shuffle.channels[1].outputIdentifier, 100u);

    PackSubstances({material});
    ASSERT_FALSE(material->IsBroken());
    // Packing adds 100 to the set that held just 101. Without it, a change of colorB would leave
    // the colour output with an old alpha.
    EXPECT_EQ(material->GetInputs()[1].alteredTexturesUID, (std::set<uint32_t>{100, 101}));
    EXPECT_NE(colour->GetUploadFlags() & ProceduralTexture::kFlagAltered, 0u);
    // The other input altered neither output, and packing adds nothing to it.
    EXPECT_EQ(material->GetInputs()[0].alteredTexturesUID.size(), 0u);
}

// The first packing stores the linked data in the archive, and a second one after a release takes
// it from there. An archive that has linked data refuses to store more, so the bytes materials
// share are not replaced under them.
TEST_F(SubstanceLinkingTest, SharedLinkedDataIsStoredOnceAndReused)
{
    SubstanceArchive* archive = NewArchive();
    ProceduralMaterial* material =
        NewMaterial(archive, {NewOutput(100)}, TestSupport::CheckerPackage(), ProceduralMaterial::kFlagShareLinkedData);
    PackSubstances({material});
    ASSERT_TRUE(archive->HasLinkedData());
    EXPECT_EQ(material->GetLinkedData()->linkedData, archive->GetLinkedData());
    material->ReleaseSubstanceData(); // the package keeps its linked data
    PackSubstances({material});
    // The release gave up the material's own record, so the handle has to be made again from the
    // stored data.
    ASSERT_TRUE(material->HasKitHandle());
    EXPECT_EQ(material->GetLinkedData()->linkedData, archive->GetLinkedData());
    LogCapture log;
    EXPECT_FALSE(archive->SaveLinkedData("x", 1));
    EXPECT_TRUE(log.Contains("Trying to save linked substance data to a package that already has it"));
}

// Each failure ends the same way: a message, the broken mark and no handle. The mark is lasting,
// so packing the material again is silent and does not repeat the message.
TEST_F(SubstanceLinkingTest, FailuresMarkMaterialsBroken)
{
    struct Case
    {
        const char* what;
        // A function instead of a finished material, so that each one is made in its own round,
        // just before it is packed.
        std::function<ProceduralMaterial*()> make;
        const char* message;
    } cases[] = {
        {"compressed output", [&] { return NewMaterial(NewArchive(), {NewOutput(100, 0)}); },
         "Failed to pack substance (ShuffleOutputs)"},
        {"package bytes that are not a package",
         [&] {
             // NewArchive builds from a package, so raw bytes need an archive made directly, which
             // is then entered in the fixture's list by hand.
             m_Archives.push_back(SubstanceArchive::Create({1, 2, 3}));
             return NewMaterial(m_Archives.back(), {NewOutput(100)});
         },
         "Failed to initialize substance linker"},
        {"output the package lacks", [&] { return NewMaterial(NewArchive(), {NewOutput(555)}); },
         "Failed to pack substance (ShuffleOutputs)"},
    };
    for (const Case& c : cases)
    {
        // Made before the capture starts, so the log holds what packing says and nothing from the
        // setup.
        ProceduralMaterial* material = c.make();
        LogCapture log;
        PackSubstances({material});
        EXPECT_TRUE(material->IsBroken()) << c.what;
        EXPECT_FALSE(material->HasKitHandle()) << c.what;
        EXPECT_TRUE(log.Contains(c.message)) << c.what << ": " << log.Text();
        // Broken materials are skipped from then on.
        LogCapture again;
        PackSubstances({material});
        EXPECT_EQ(again.Text(), "") << c.what;
    }
}
} // namespace
} // namespace Tarne

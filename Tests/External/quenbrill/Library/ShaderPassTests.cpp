/*
 * Checks how a shader pass derives its light mode from tags and state, which vertex channels it
 * binds for its texture stages, and how a shader state takes programs and judges blending. The
 * channel tests share a fixture whose property sheet decides, by texture name, how a stage gets
 * its coordinates. Passes and programs are reference counted, so the tests release what they
 * create. The blend test edits the global device caps and puts them back at its end.
 */
#include "External/quenbrill/Library/ShaderPass.h"
#include "External/quenbrill/Library/ShaderProgram.h"
#include "External/quenbrill/Library/ShaderTags.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Shaders/SubProgram.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

namespace Tarne::Quenbrill
{
namespace
{
Pass* MakePass()
{
    return new Pass(kPassNormal);
}

TEST(ShaderPassTest, LightModeFromTagsAndLighting)
{
    // Without a LIGHTMODE tag the lighting state decides between Vertex and Always; with a tag,
    // lighting plays no part. Tag values match in any case, and an unknown one falls back to
    // Always with a log message. The last row shows that the soft vegetation option is found
    // inside a longer REQUIREOPTIONS text.
    const struct
    {
        const char* lightMode; // null: no tag
        bool lighting;
        const char* options;
        int mode;
        uint32_t softVegetation;
        bool invalid;
    } kCases[] = {
        {nullptr, true, nullptr, kLightModeVertex, 0, false},
        {nullptr, false, nullptr, kLightModeAlways, 0, false},
        {"forwardadd", false, nullptr, kLightModeForwardAdd, 0, false},
        {"ShadowCollector", true, nullptr, kLightModeShadowCollector, 0, false},
        {"Sideways", true, nullptr, kLightModeAlways, 0, true},
        {"Vertex", false, "softvegetation", kLightModeVertex, 1, false},
        {"Vertex", false, "NeedsSoftVegetationNow", kLightModeVertex, 1, false},
    };
    for (const auto& c : kCases)
    {
        Pass* pass = MakePass();
        pass->GetState().lighting = c.lighting;
        if (c.lightMode != nullptr)
            pass->tags[GetShaderTagID("LIGHTMODE")] = GetShaderTagID(c.lightMode);
        if (c.options != nullptr)
            pass->tags[GetShaderTagID("REQUIREOPTIONS")] = GetShaderTagID(c.options);
        // The capture must start before GetLightMode, which logs the invalid value while resolving
        // it.
        TestSupport::LogCapture log;
        EXPECT_EQ(pass->GetLightMode(), c.mode) << (c.lightMode ? c.lightMode : "none");
        // The mode sits from bit 16 up and the soft vegetation option in bit 0: a mode of 2 with
        // the option gives 0x20001.
        EXPECT_EQ(pass->GetLightModeFlags(), (static_cast<uint32_t>(c.mode) << 16) | c.softVegetation);
        EXPECT_EQ(log.Contains("Invalid lightMode: Sideways"), c.invalid);
        pass->Release();
    }
}

class ShaderPassChannelTest : public ::testing::Test
{
protected:
    void SetUp() override { m_Sphere.Init("_ChannelSphere"); }

    Pass* PassWithStages(int count, FastPropertyName texture)
    {
        Pass* pass = MakePass();
        pass->textureStageCount = count;
        pass->textureStages = std::make_unique<TextureStage[]>(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            pass->textureStages[i].textureName = texture;
        return pass;
    }

    Quenbrill::PropertySheet m_Sheet;
    FastPropertyName m_Sphere;
};

TEST_F(ShaderPassChannelTest, SphereMapStageNeedsNormalsNotCoordinates)
{
    // A stage holds just a texture name; the sheet given to ComputeChannels supplies the sphere
    // map setting. Its coordinates are generated from normals, so unit 0 stays unbound and the
    // normal is needed without lighting being turned on here.
    m_Sheet.SetTexture(m_Sphere, TextureID(), kTexDim2D).SetTexGen(kTexGenSphereMap);
    Pass* pass = PassWithStages(1, m_Sphere);
    const uint32_t sources = pass->ComputeChannels(&m_Sheet);
    EXPECT_EQ(sources, (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal));
    EXPECT_EQ(pass->GetChannels().GetSourceForTarget(kVertexCompNormal), kShaderChannelNormal);
    EXPECT_EQ(pass->GetChannels().GetSourceForTarget(kVertexCompTexCoord0), kShaderChannelNone);
    pass->Release();
}

// Coordinates for units 0 to 7 only: a ninth stage must not reach past the coordinate inputs.
TEST_F(ShaderPassChannelTest, StagesPastTheEighthGetNoCoordinates)
{
    // This name has no entry in the sheet, yet its stages still take the first coordinate set.
    FastPropertyName plain("_ChannelPlain");
    Pass* pass = PassWithStages(12, plain);
    pass->GetState().lighting = true;
    pass->GetState().colorMaterial = 2;
    pass->extraSourceMask = 1u << kShaderChannelTangent;
    const uint32_t sources = pass->ComputeChannels(&m_Sheet);
    const ChannelAssigns& channels = pass->GetChannels();
    for (int unit = 0; unit < 8; ++unit)
        EXPECT_EQ(channels.GetSourceForTarget(static_cast<VertexComponent>(kVertexCompTexCoord0 + unit)),
            kShaderChannelTexCoord0);
    EXPECT_EQ(channels.GetTargetMap(), 0x1FEEu); // 1, 2, 3 and 5 to 12
    // 0x2F is bits 0 to 3 and 5: the eight units share one coordinate set and so add a single
    // source bit.
    EXPECT_EQ(sources, 0x2Fu);
    pass->Release();
}

TEST_F(ShaderPassChannelTest, ExplicitCoordinateBindingFansOutToPlainStages)
{
    m_Sheet.SetTexture(m_Sphere, TextureID(), kTexDim2D).SetTexGen(kTexGenSphereMap);
    FastPropertyName plain("_ChannelPlain");
    m_Sheet.SetTexture(plain, TextureID(), kTexDim2D);
    Pass* pass = PassWithStages(3, plain);
    pass->textureStages[1].textureName = m_Sphere;
    // Target 4 stands for coordinates in general, not for one unit. ComputeChannels clears it and
    // hands its source to the stages with plain coordinates, so units 0 and 2 get the second set
    // and the sphere mapped unit 1 gets none.
    pass->GetChannels().Bind(kShaderChannelTexCoord1, static_cast<VertexComponent>(4));
    pass->ComputeChannels(&m_Sheet);
    const ChannelAssigns& channels = pass->GetChannels();
    EXPECT_EQ(channels.GetSourceForTarget(static_cast<VertexComponent>(4)), kShaderChannelNone);
    EXPECT_EQ(channels.GetSourceForTarget(kVertexCompTexCoord0), kShaderChannelTexCoord1);
    EXPECT_EQ(channels.GetSourceForTarget(kVertexCompTexCoord1), kShaderChannelNone);
    // Unit 2 is target 7, as the coordinate targets start at 5.
    EXPECT_EQ(channels.GetSourceForTarget(static_cast<VertexComponent>(7)), kShaderChannelTexCoord1);
    EXPECT_EQ(channels.GetSourceForTarget(kVertexCompVertex), kShaderChannelVertex);
    pass->Release();
}

class StubGpuProgram : public GpuProgram
{
public:
    StubGpuProgram() = default;
};

TEST(ShaderPassTest, SetProgramKeepsOnlyUsablePrograms)
{
    ShaderState state;
    // A null program is no failure: it yields no channels and leaves the state supported.
    EXPECT_EQ(state.SetProgram(kShaderVertex, nullptr), 0u);
    EXPECT_FALSE(state.programUnsupported);

    Program* usable = new Program(1);
    auto* variant = new SubProgram(new StubGpuProgram());
    variant->GetChannels().Bind(kShaderChannelNormal, kVertexCompNormal);
    usable->AddVariant(variant, ShaderKeywordSet());
    // The state takes a reference of its own, so the count goes from 1 to 2 and the test must
    // still release the one it made.
    EXPECT_EQ(state.SetProgram(kShaderVertex, usable), 1u << kShaderChannelNormal);
    EXPECT_EQ(state.programs[kShaderVertex], usable);
    EXPECT_EQ(usable->GetRefCount(), 2);
    usable->Release();

    // A program without variants is unusable: the state keeps no pointer to it but remembers the
    // failure, which makes IsBlendSupported false.
    Program* empty = new Program(0);
    EXPECT_EQ(state.SetProgram(kShaderFragment, empty), 0u);
    EXPECT_EQ(state.programs[kShaderFragment], nullptr);
    EXPECT_TRUE(state.programUnsupported);
    EXPECT_FALSE(state.IsBlendSupported());
    empty->Release();
}

TEST(ShaderPassBlendTest, BlendSupportFollowsDeviceCaps)
{
    const DeviceCaps saved = GetDeviceCaps();
    struct Caps
    {
        bool colorFactors, separateAlpha, sub, minMax;
    };
    // Separate alpha support is needed once the alpha factors or the alpha operation differ from
    // the colour ones: case 3 differs in dstAlpha, case 5 just in opAlpha, and both fail although
    // sub and minMax are set. Subtract and min/max each depend on their own cap, so neither stands
    // in for the other.
    const struct
    {
        BlendMode src, dst, srcAlpha, dstAlpha;
        BlendOp op, opAlpha;
        Caps caps;
        bool supported;
    } kCases[] = {
        {kBlendSrcAlpha, kBlendOneMinusSrcAlpha, kBlendSrcAlpha, kBlendOneMinusSrcAlpha, kBlendOpAdd, kBlendOpAdd,
            {false, false, false, false}, true},
        {kBlendSrcColor, kBlendZero, kBlendSrcColor, kBlendZero, kBlendOpAdd, kBlendOpAdd,
            {false, false, false, false}, false},
        {kBlendOne, kBlendOneMinusDstColor, kBlendOne, kBlendOneMinusDstColor, kBlendOpAdd, kBlendOpAdd,
            {true, false, false, false}, true},
        {kBlendOne, kBlendOne, kBlendOne, kBlendZero, kBlendOpAdd, kBlendOpAdd, {true, false, true, true}, false},
        {kBlendOne, kBlendOne, kBlendOne, kBlendZero, kBlendOpAdd, kBlendOpAdd, {true, true, false, false}, true},
        {kBlendOne, kBlendOne, kBlendOne, kBlendOne, kBlendOpAdd, kBlendOpSub, {true, false, true, true}, false},
        {kBlendOne, kBlendOne, kBlendOne, kBlendOne, kBlendOpRevSub, kBlendOpRevSub, {true, false, false, true},
            false},
        {kBlendOne, kBlendOne, kBlendOne, kBlendOne, kBlendOpRevSub, kBlendOpRevSub, {true, false, true, false},
            true},
        {kBlendOne, kBlendOne, kBlendOne, kBlendOne, kBlendOpMax, kBlendOpMax, {true, false, true, false}, false},
        {kBlendOne, kBlendOne, kBlendOne, kBlendOne, kBlendOpMin, kBlendOpMin, {true, false, false, true}, true},
    };
    for (size_t i = 0; i < std::size(kCases); ++i)
    {
        const auto& c = kCases[i];
        DeviceCaps& caps = GetDeviceCaps();
        caps.hasBlendColorFactorsEverywhere = c.caps.colorFactors;
        caps.hasSeparateAlphaBlend = c.caps.separateAlpha;
        caps.hasBlendSub = c.caps.sub;
        caps.hasBlendMinMax = c.caps.minMax;
        ShaderState state;
        state.blendDescription.srcBlend = c.src;
        state.blendDescription.dstBlend = c.dst;
        state.blendDescription.srcBlendAlpha = c.srcAlpha;
        state.blendDescription.dstBlendAlpha = c.dstAlpha;
        state.blendDescription.blendOp = c.op;
        state.blendDescription.blendOpAlpha = c.opAlpha;
        EXPECT_EQ(state.IsBlendSupported(), c.supported) << "case " << i;
        // An unsupported program overrides even the cases whose blending the device can do.
        state.programUnsupported = true;
        EXPECT_FALSE(state.IsBlendSupported()) << "case " << i;
    }
    // The checks above use EXPECT, which does not leave the test on failure, so this restore is
    // still reached.
    GetDeviceCaps() = saved;
}
} // namespace
} // namespace Tarne::Quenbrill

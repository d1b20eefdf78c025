/*
 * Checks how blend, depth, stencil and raster descriptions become device objects and how setting
 * those objects reaches GL. The tests create an object from a description, set it, and then look
 * at the recorded GL calls, at GL's own state or at the device's cached state. A recurring concern
 * is the caching: equal descriptions share one object and unchanged values cause no GL call. Other
 * tests edit the capabilities or the shell hooks between calls to reach driver-specific branches.
 */
#include "Tests/Runtime/GfxDevice/opengles20/DeviceGLES20Test.h"

#include "Runtime/GfxDevice/GfxDeviceShell.h"
#include "Tests/Support/GLCallLog.h"

#include <GLES2/gl2ext.h>
#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using TestSupport::GLCallLog;

class RenderStateGLES20 : public DeviceGLES20Test
{
};

// Ordinary alpha blending with the same factors for colour and alpha. The tests change single
// fields of this, and two results of it compare as equal descriptions.
GfxBlendState AlphaBlend()
{
    GfxBlendState blend;
    blend.srcBlend = blend.srcBlendAlpha = kBlendSrcAlpha;
    blend.dstBlend = blend.dstBlendAlpha = kBlendOneMinusSrcAlpha;
    return blend;
}

TEST_F(RenderStateGLES20, EqualDescriptionsGiveOneObjectAndEveryWordCounts)
{
    GfxBlendState blend = AlphaBlend();
    DeviceBlendState* first = m_Device->CreateBlendState(blend);
    // Equal descriptions must return the same pointer, because the tests here and the device's
    // callers may hold on to it.
    EXPECT_EQ(first, m_Device->CreateBlendState(blend));
    blend.alphaToMask = 1; // the word the device does not interpret still tells states apart
    EXPECT_NE(first, m_Device->CreateBlendState(blend));
    EXPECT_EQ(first, m_Device->CreateBlendState(AlphaBlend()));

    GfxStencilState stencil;
    DeviceStencilState* stencilObject = m_Device->CreateStencilState(stencil);
    // Only the back side changes, so a lookup that looked at the front side alone would return the
    // first object.
    stencil.back.passOp = kStencilOpIncrWrap;
    DeviceStencilState* backDiffers = m_Device->CreateStencilState(stencil);
    EXPECT_NE(stencilObject, backDiffers);
    EXPECT_EQ(static_cast<uint32_t>(GL_INCR_WRAP), backDiffers->depthPassOpBack);
    EXPECT_EQ(static_cast<uint32_t>(GL_KEEP), backDiffers->depthPassOpFront);

    // Objects survive InvalidateState and more insertions.
    m_Device->InvalidateState();
    // Sixty-four different biases make the collection of raster objects grow, so stored objects
    // that moved or vanished on insertion would show up.
    for (int bias = 0; bias < 64; ++bias)
    {
        GfxRasterState raster;
        raster.depthBias = bias;
        m_Device->CreateRasterState(raster);
    }
    EXPECT_EQ(first, m_Device->CreateBlendState(AlphaBlend()));
    // Reading through the old pointer confirms that it still leads to the description it was made
    // from.
    EXPECT_EQ(kBlendSrcAlpha, first->sourceState.srcBlend);
}

TEST_F(RenderStateGLES20, SettingUnchangedStatesMakesNoGLCall)
{
    GfxBlendState blendDesc = AlphaBlend();
    // Only the colour operation is changed, so the two equations differ: subtract for colour and
    // the default add for alpha.
    blendDesc.blendOp = kBlendOpSub;
    // Red and alpha without green and blue become the colour mask 1, 0, 0, 1.
    blendDesc.renderTargetWriteMask = kColorWriteR | kColorWriteA;
    const DeviceBlendState* blend = m_Device->CreateBlendState(blendDesc);
    GfxDepthState depthDesc;
    depthDesc.depthFunc = kFuncLess;
    const DeviceDepthState* depth = m_Device->CreateDepthState(depthDesc);
    GfxStencilState stencilDesc;
    stencilDesc.stencilEnable = true;
    const DeviceStencilState* stencil = m_Device->CreateStencilState(stencilDesc);
    GfxRasterState rasterDesc;
    rasterDesc.cullMode = kCullFront;
    rasterDesc.depthBias = 2;
    const DeviceRasterState* raster = m_Device->CreateRasterState(rasterDesc);

    auto setAll = [&] {
        m_Device->SetBlendState(blend, 0.5f);
        m_Device->SetDepthState(depth);
        m_Device->SetStencilState(stencil, 3);
        m_Device->SetRasterState(raster);
    };
    {
        // The first pass has to reach GL, otherwise the silence expected from the second pass
        // would mean nothing.
        GLCallLog log;
        setAll();
        EXPECT_TRUE(log.Has("ColorMask", {1, 0, 0, 1})) << log.Describe();
        EXPECT_TRUE(log.Has("BlendEquationSeparate", {GL_FUNC_SUBTRACT, GL_FUNC_ADD})) << log.Describe();
        EXPECT_TRUE(log.Has("DepthFunc", {GL_LESS})) << log.Describe();
        EXPECT_TRUE(log.Has("CullFace", {GL_FRONT})) << log.Describe();
        // GL takes the slope factor first and the constant bias second, so a bias of 2 with no
        // slope arrives as 0, 2.
        EXPECT_TRUE(log.Has("PolygonOffset", {0, 2})) << log.Describe();
    }
    GLCallLog log;
    // The same objects with the same alpha and stencil references.
    setAll();
    // A second raster object with the same values is not the same pointer: its caches stop it.
    GfxRasterState sameValues = rasterDesc;
    sameValues.depthBias = 2;
    m_Device->SetRasterState(m_Device->CreateRasterState(sameValues));
    EXPECT_EQ(0, log.Count()) << log.Describe();
}

// A depth function of "never" still needs the test switched on, since GL lets every fragment
// through when the test is off.
TEST_F(RenderStateGLES20, OnlyDisabledTurnsTheDepthTestOffNeverPassesNothing)
{
    struct Case
    {
        CompareFunction function;
        bool testEnabled;
        GLint glFunction; // checked when enabled
    };
    // The list ends with the disabled function again, to show that the test is switched off after
    // having been on and not just left at its initial value.
    const Case cases[] = {
        {kFuncDisabled, false, 0},
        {kFuncNever, true, GL_NEVER},
        {kFuncLess, true, GL_LESS},
        {kFuncAlways, true, GL_ALWAYS},
        {kFuncDisabled, false, 0},
    };
    for (const Case& c : cases)
    {
        GfxDepthState desc;
        desc.depthFunc = c.function;
        m_Device->SetDepthState(m_Device->CreateDepthState(desc));
        // GL itself is asked, so a device cache that disagreed with it would be noticed.
        EXPECT_EQ(c.testEnabled, GetGLES().IsEnabled(GL_DEPTH_TEST) == GL_TRUE) << "function " << c.function;
        if (c.testEnabled)
        {
            EXPECT_EQ(c.glFunction, GetInt(GL_DEPTH_FUNC)) << "function " << c.function;
        }
    }
}

TEST_F(RenderStateGLES20, RasterStateSwitchesCullingAndPolygonOffset)
{
    struct Case
    {
        CullMode cull;
        int bias;
        float slope;
        bool cullEnabled;
        bool offsetEnabled;
    };
    // Either a bias or a slope is enough to enable the offset: -1 with slope 0 does, and so does 0
    // with slope 1.5. The cull-off rows in between check that both switches go back off.
    const Case cases[] = {
        {kCullBack, -1, 0.0f, true, true},
        {kCullOff, 0, 0.0f, false, false},
        {kCullFront, 0, 1.5f, true, true},
        {kCullOff, 0, 0.0f, false, false},
    };
    for (const Case& c : cases)
    {
        GfxRasterState desc;
        desc.cullMode = c.cull;
        desc.depthBias = c.bias;
        desc.slopeScaledDepthBias = c.slope;
        GLCallLog log;
        m_Device->SetRasterState(m_Device->CreateRasterState(desc));
        EXPECT_EQ(c.cullEnabled, GetGLES().IsEnabled(GL_CULL_FACE) == GL_TRUE);
        EXPECT_EQ(c.offsetEnabled, GetGLES().IsEnabled(GL_POLYGON_OFFSET_FILL) == GL_TRUE);
        // Each row differs from the one before it, so the offset is sent every time, even when it
        // returns to 0, 0 and is disabled.
        EXPECT_TRUE(log.Has("PolygonOffset", {c.slope, static_cast<double>(c.bias)})) << log.Describe();
        if (c.cullEnabled)
        {
            // The cull face is compared only while culling is on.
            EXPECT_EQ(c.cull == kCullFront ? GL_FRONT : GL_BACK, GetInt(GL_CULL_FACE_MODE));
        }
    }
}

TEST_F(RenderStateGLES20, MinMaxWithoutTheExtensionKeepsThePreviousEquations)
{
    GetDeviceCaps().hasBlendMinMax = false;
    GfxBlendState sub = AlphaBlend();
    // A reverse subtract is not GL's default, so keeping the previous equation can be told from
    // falling back to add.
    sub.blendOp = kBlendOpRevSub;
    m_Device->SetBlendState(m_Device->CreateBlendState(sub), 0.0f);
    GfxBlendState min = AlphaBlend();
    min.blendOp = kBlendOpMin;

    GLCallLog log;
    m_Device->SetBlendState(m_Device->CreateBlendState(min), 0.0f);
    EXPECT_EQ(0, log.Count("BlendEquationSeparate")) << log.Describe();
    // The cached equation must stay in step with GL; if it took the refused value, a later change
    // could be skipped by mistake.
    EXPECT_EQ(GL_FUNC_REVERSE_SUBTRACT, m_Device->GetState().blendOp);
    EXPECT_EQ(GL_FUNC_REVERSE_SUBTRACT, GetInt(GL_BLEND_EQUATION_RGB));

    GetDeviceCaps().hasBlendMinMax = true;
    GfxBlendState max = AlphaBlend();
    // Here only the alpha operation needs the extension, and the alpha equation alone is queried.
    max.blendOpAlpha = kBlendOpMax;
    m_Device->SetBlendState(m_Device->CreateBlendState(max), 0.0f);
    EXPECT_EQ(GL_MAX_EXT, GetInt(GL_BLEND_EQUATION_ALPHA));
}

TEST_F(RenderStateGLES20, PassThroughBlendingDisablesBlendOnceAndANewAlphaReferenceReapplies)
{
    // A default description blends nothing, so setting it must switch blending off.
    const DeviceBlendState* opaque = m_Device->CreateBlendState(GfxBlendState());
    m_Device->SetBlendState(m_Device->CreateBlendState(AlphaBlend()), 0.0f);
    EXPECT_TRUE(GetGLES().IsEnabled(GL_BLEND));
    m_Device->SetBlendState(opaque, 0.0f);
    EXPECT_FALSE(GetGLES().IsEnabled(GL_BLEND));

    // Same object, new reference: the procedure runs again (its caches keep GL quiet) and the
    // reference is taken.
    GLCallLog log;
    // The comparison that lets the device skip work has to include the reference as well as the
    // pointer.
    m_Device->SetBlendState(opaque, 0.25f);
    EXPECT_EQ(0, log.Count()) << log.Describe();
    // The value is taken although GL saw nothing.
    EXPECT_EQ(0.25f, m_Device->GetAppliedStateObjects().alphaValue);
}

TEST_F(RenderStateGLES20, AlphaTestRulesOfTheCaps)
{
    GfxBlendState greater;
    greater.alphaTest = kFuncGreater;
    const DeviceBlendState* state = m_Device->CreateBlendState(greater);

    // The capability is changed after the object was made, so the rule is applied when the state
    // is set and not when it is created.
    GetDeviceCaps().isPowerVROrAdreno = true;
    m_Device->SetBlendState(state, 0.01f);
    EXPECT_EQ(kFuncDisabled, m_Device->GetState().alphaFunc); // Greater than ~0 is dropped there
    // The same object with a reference of 0.5 keeps its alpha test, because the rule concerns
    // references near zero.
    m_Device->SetBlendState(state, 0.5f);
    EXPECT_EQ(kFuncGreater, m_Device->GetState().alphaFunc);

    // The vendor extension is absent on this driver: nothing reaches GL for the alpha test, even
    // when the flag claims it (no entry point was resolved).
    GetDeviceCaps().hasVendorAlphaTest = true;
    GLCallLog log;
    m_Device->SetBlendState(state, 0.75f);
    EXPECT_EQ(0, log.Count()) << log.Describe();
}

bool s_NeedsResolve = false;

TEST_F(RenderStateGLES20, PartialColorMaskBecomesFullWhereTheDisplayNeedsAResolve)
{
    GfxDeviceShell shell;
    // The hook reads a variable at namespace scope and so needs no capture; the test switches the
    // answer between calls.
    shell.displayNeedsMSAAResolve = [](unsigned) { return s_NeedsResolve; };
    SetGfxDeviceShell(shell);
    GetDeviceCaps().needsPartialColorMaskWorkaround = true;
    GetDeviceCaps().hasRenderToTexture = true;

    GfxBlendState desc = AlphaBlend();
    desc.renderTargetWriteMask = kColorWriteR | kColorWriteG | kColorWriteB;
    const DeviceBlendState* rgb = m_Device->CreateBlendState(desc);
    // Same partial mask but without blending, for the exception checked at the end.
    GfxBlendState opaque;
    opaque.renderTargetWriteMask = desc.renderTargetWriteMask;
    const DeviceBlendState* opaqueRGB = m_Device->CreateBlendState(opaque);

    s_NeedsResolve = false;
    m_Device->SetBlendState(rgb, 0.0f);
    EXPECT_EQ(desc.renderTargetWriteMask, m_Device->GetState().colorWriteMask);
    s_NeedsResolve = true;
    // The reference moves from 0 to 0.1 so that the device evaluates the same object again and
    // asks the hook anew.
    m_Device->SetBlendState(rgb, 0.1f);
    EXPECT_EQ(kColorWriteAll, m_Device->GetState().colorWriteMask);
    m_Device->SetBlendState(opaqueRGB, 0.1f); // pass-through blending keeps its mask
    EXPECT_EQ(desc.renderTargetWriteMask, m_Device->GetState().colorWriteMask);
    // The shell outlives the test, so the default one is put back.
    SetGfxDeviceShell(GfxDeviceShell());
}

TEST_F(RenderStateGLES20, StencilSidesFollowTheCapsAndANullStateChangesNothing)
{
    GfxStencilState desc;
    desc.stencilEnable = true;
    // Read and write masks share no bits, so swapping them would be caught by the queries below.
    desc.readMask = 0x0F;
    desc.writeMask = 0xF0;
    desc.front.func = kFuncEqual;
    desc.front.passOp = kStencilOpReplace;
    desc.back.func = kFuncLess;
    desc.back.failOp = kStencilOpInvert;
    const DeviceStencilState* state = m_Device->CreateStencilState(desc);

    GetDeviceCaps().hasTwoSidedStencil = true;
    {
        GLCallLog log;
        m_Device->SetStencilState(state, 2);
        // The target has no stencil bits, so GL answers the reference clamped: read it from the call.
        EXPECT_TRUE(log.Has("StencilFuncSeparate", {GL_FRONT, GL_EQUAL, 2, 0x0F})) << log.Describe();
    }
    // The front side compares for equality and the back side for less, which shows that each side
    // got its own settings.
    EXPECT_EQ(GL_EQUAL, GetInt(GL_STENCIL_FUNC));
    EXPECT_EQ(GL_LESS, GetInt(GL_STENCIL_BACK_FUNC));
    EXPECT_EQ(GL_INVERT, GetInt(GL_STENCIL_BACK_FAIL));
    EXPECT_EQ(0x0F, GetInt(GL_STENCIL_VALUE_MASK));
    EXPECT_EQ(0xF0, GetInt(GL_STENCIL_WRITEMASK));
    {
        GLCallLog log;
        m_Device->SetStencilState(nullptr, 5);
        EXPECT_EQ(0, log.Count()) << log.Describe();
    }
    // The reference is still 2 and not the 5 passed with the null state.
    EXPECT_EQ(2, m_Device->GetState().stencilRef);

    // With one-sided stencil the front settings apply to both faces: equal, keep, keep, replace.
    // The back side's less and invert are dropped.
    GetDeviceCaps().hasTwoSidedStencil = false;
    GLCallLog log;
    m_Device->SetStencilState(state, 5);
    EXPECT_EQ(0, log.Count("StencilFuncSeparate"));
    EXPECT_TRUE(log.Has("StencilFunc", {GL_EQUAL, 5, 0x0F})) << log.Describe();
    EXPECT_TRUE(log.Has("StencilOp", {GL_KEEP, GL_KEEP, GL_REPLACE})) << log.Describe();
}

TEST_F(RenderStateGLES20, OutOfRangeEnumerationsTranslateToTheFirstEntry)
{
    // Values above the range, below it and exactly at the count must not index past the tables.
    EXPECT_EQ(static_cast<GLenum>(GL_NEVER), TranslateCompareFunctionGLES20(static_cast<CompareFunction>(99)));
    EXPECT_EQ(static_cast<GLenum>(GL_ZERO), TranslateBlendModeGLES20(static_cast<BlendMode>(-1)));
    EXPECT_EQ(static_cast<GLenum>(GL_FUNC_ADD), TranslateBlendOpGLES20(kBlendOpCount));
    EXPECT_EQ(static_cast<GLenum>(GL_KEEP), TranslateStencilOpGLES20(kStencilOpCount));
    // Valid values are checked as well, so a translation that returned the first entry for
    // everything would fail.
    EXPECT_EQ(static_cast<GLenum>(GL_ONE_MINUS_SRC_ALPHA), TranslateBlendModeGLES20(kBlendOneMinusSrcAlpha));
    EXPECT_EQ(static_cast<GLenum>(GL_DECR_WRAP), TranslateStencilOpGLES20(kStencilOpDecrWrap));
}
} // namespace
} // namespace Tarne

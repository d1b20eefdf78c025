/*
 * Checks how the ES 1.1 device turns blend, depth, stencil and raster descriptions into GL calls,
 * and which calls it leaves out. Tests create state objects on m_Device, open a GLCallLog and
 * compare the calls made while it is open; the later ones also draw and read back the centre
 * pixel. The device remembers what it last sent, so order matters: InvalidateState makes it
 * forget, and a log sees nothing sent before it was opened.
 */
#include "Tests/Runtime/GfxDevice/opengles11/DeviceGLESTest.h"
#include "Tests/Support/GLCallLog.h"
#include "Tests/Support/LogCapture.h"

#include <GLES/glext.h>

namespace Tarne
{
namespace
{
using TestSupport::GLCallLog;

class RenderStateGLES : public DeviceGLESTest
{
};

// Uses one factor pair for colour and for alpha; the write mask keeps its default.
GfxBlendState Blend(BlendMode src, BlendMode dst, CompareFunction alphaTest = kFuncDisabled)
{
    GfxBlendState blend;
    blend.srcBlend = blend.srcBlendAlpha = src;
    blend.dstBlend = blend.dstBlendAlpha = dst;
    blend.alphaTest = alphaTest;
    return blend;
}

TEST_F(RenderStateGLES, SettingUnchangedStatesMakesNoGLCall)
{
    GfxBlendState blendDesc = Blend(kBlendSrcAlpha, kBlendOneMinusSrcAlpha, kFuncGreater);
    blendDesc.renderTargetWriteMask = kColorWriteR | kColorWriteA;
    const DeviceBlendState* blend = m_Device->CreateBlendState(blendDesc);
    EXPECT_EQ(blend, m_Device->CreateBlendState(blendDesc));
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
    const DeviceRasterState* otherRaster = m_Device->CreateRasterState(GfxRasterState());

    auto setAll = [&] {
        m_Device->SetBlendState(blend, 0.5f);
        m_Device->SetDepthState(depth);
        m_Device->SetStencilState(stencil, 3);
        m_Device->SetRasterState(raster);
    };
    {
        GLCallLog log;
        setAll();
        EXPECT_TRUE(log.Has("BlendFunc", {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
        EXPECT_TRUE(log.Has("AlphaFunc", {GL_GREATER, 0.5}));
        EXPECT_TRUE(log.Has("ColorMask", {1, 0, 0, 1}));
        EXPECT_TRUE(log.Has("DepthFunc", {GL_LESS}));
        EXPECT_TRUE(log.Has("PolygonOffset", {0, 2}));
    }
    GLCallLog log;
    setAll();
    EXPECT_EQ(0, log.Count()) << log.Describe();

    // Another reference reconsiders the alpha test alone.
    m_Device->SetBlendState(blend, 0.25f);
    // The blend object is already current, so its factors and mask stay unsent; the new reference
    // costs two calls, AlphaFunc being one.
    EXPECT_EQ(2, log.Count()) << log.Describe();
    EXPECT_TRUE(log.Has("AlphaFunc", {GL_GREATER, 0.25}));

    // A raster object with the same values as GL holds sends nothing either.
    m_Device->SetRasterState(otherRaster);
    m_Device->SetRasterState(raster);
    log.Clear();
    m_Device->SetRasterState(raster);
    EXPECT_EQ(0, log.Count()) << log.Describe();
}

TEST_F(RenderStateGLES, InvalidateStateForgetsTheCurrentObjects)
{
    GfxDepthState depthDesc;
    depthDesc.depthFunc = kFuncGreater;
    const DeviceDepthState* depth = m_Device->CreateDepthState(depthDesc);
    const DeviceBlendState* blend = m_Device->CreateBlendState(Blend(kBlendOne, kBlendOne));
    m_Device->SetDepthState(depth);
    m_Device->SetBlendState(blend, 0.0f);

    // Shell code may have changed GL behind the device's back.
    m_Device->InvalidateState();
    EXPECT_EQ(depth, m_Device->CreateDepthState(depthDesc)); // objects outlive it
    GLCallLog log;
    m_Device->SetDepthState(depth);
    m_Device->SetBlendState(blend, 0.0f);
    EXPECT_TRUE(log.Has("DepthFunc", {GL_GREATER})) << log.Describe();
    EXPECT_TRUE(log.Has("Enable", {GL_BLEND})) << log.Describe();
}

TEST_F(RenderStateGLES, BlendFactorsThisGLCannotTakeWarnAndDrawUnblended)
{
    struct Case
    {
        BlendMode src, dst;
        const char* warning; // null: none
        bool blendFunc;
    };
    // One and zero is plain overwriting, so it needs no blending and gives no warning. In ES 1.1
    // the source colour is no source factor and the destination colour no destination factor; the
    // fourth row breaks both rules, and the test asks only for the destination message.
    const Case cases[] = {
        {kBlendOne, kBlendZero, nullptr, false},
        {kBlendSrcColor, kBlendOne, "Blend mode not supported by OpenGLES! Check source factor", false},
        {kBlendOne, kBlendSrcAlphaSaturate, "Blend mode not supported by OpenGLES! Check destination factor", false},
        {kBlendSrcColor, kBlendDstColor, "Blend mode not supported by OpenGLES! Check destination factor", false},
        {kBlendDstColor, kBlendSrcColor, nullptr, true}, // each in the position this GL takes it
    };
    for (const Case& c : cases)
    {
        // Each row starts with nothing remembered. Otherwise an unblended row after another
        // unblended one could send no Disable, and the check below would fail.
        m_Device->InvalidateState();
        TestSupport::LogCapture messages;
        GLCallLog log;
        m_Device->SetBlendState(m_Device->CreateBlendState(Blend(c.src, c.dst)), 0.0f);
        EXPECT_EQ(c.blendFunc, log.Count("BlendFunc") == 1) << c.src << " " << c.dst;
        EXPECT_EQ(c.blendFunc, log.Has("Enable", {GL_BLEND})) << c.src << " " << c.dst;
        EXPECT_EQ(!c.blendFunc, log.Has("Disable", {GL_BLEND})) << c.src << " " << c.dst;
        if (c.warning)
            EXPECT_TRUE(messages.Contains(c.warning)) << messages.Text();
        else
            EXPECT_FALSE(messages.Contains("Blend mode not supported")) << messages.Text();
    }
}

// The limit is inclusive: on PowerVR a greater-than test against 0.01 is dropped and one against
// 0.011 is kept, while other hardware keeps 0.01 as well.
TEST_F(RenderStateGLES, PowerVRDropsTheNearZeroGreaterAlphaTest)
{
    struct Case
    {
        bool powerVR;
        float reference;
        bool alphaTest;
    };
    for (const Case& c : {Case{true, 0.01f, false}, Case{true, 0.011f, true}, Case{false, 0.01f, true}})
    {
        GetDeviceCaps().gles11IsPowerVR = c.powerVR;
        // The blend description is the same in all three rows, so the device has to forget the
        // current object before the changed caps can show.
        m_Device->InvalidateState();
        GLCallLog log;
        m_Device->SetBlendState(m_Device->CreateBlendState(Blend(kBlendOne, kBlendZero, kFuncGreater)), c.reference);
        EXPECT_EQ(c.alphaTest, log.Has("Enable", {GL_ALPHA_TEST})) << c.powerVR << " " << c.reference;
        EXPECT_EQ(!c.alphaTest, log.Has("Disable", {GL_ALPHA_TEST})) << c.powerVR << " " << c.reference;
    }
}

TEST_F(RenderStateGLES, WrappingStencilOperationsNeedTheExtension)
{
    GfxStencilState desc;
    desc.front.passOp = kStencilOpIncrWrap;
    desc.front.failOp = kStencilOpDecrWrap;
    desc.front.zFailOp = kStencilOpIncrSat;
    GetDeviceCaps().gles11HasStencilWrap = true;
    const DeviceStencilState* wrapping = m_Device->CreateStencilState(desc);
    // The state object holds GL enums already translated, so the choice between wrapping and
    // saturating is made when it is created.
    EXPECT_EQ(static_cast<uint32_t>(GL_INCR_WRAP_OES), wrapping->depthPassOpFront);
    EXPECT_EQ(static_cast<uint32_t>(GL_DECR_WRAP_OES), wrapping->stencilFailOpFront);
    EXPECT_EQ(static_cast<uint32_t>(GL_INCR), wrapping->depthFailOpFront);

    GfxDeviceGLES other; // a device on a GL without the extension saturates
    // The caps change after this device was constructed and before it creates the state, so
    // CreateStencilState has to read them itself. A second device is used because m_Device already
    // made an object for this description.
    GetDeviceCaps().gles11HasStencilWrap = false;
    const DeviceStencilState* saturating = other.CreateStencilState(desc);
    EXPECT_EQ(static_cast<uint32_t>(GL_INCR), saturating->depthPassOpFront);
    EXPECT_EQ(static_cast<uint32_t>(GL_DECR), saturating->stencilFailOpFront);
}

TEST_F(RenderStateGLES, ClearFrontFaceAndScissorEdges)
{
    GLCallLog log;
    // After InvalidateState the scissor test's state is unknown: disabling it reaches GL once.
    m_Device->DisableScissor();
    m_Device->DisableScissor();
    EXPECT_EQ(1, log.Count("Disable")) << log.Describe();
    EXPECT_FALSE(m_Device->IsScissorEnabled());
    m_Device->SetScissorRect(1, 2, 3, 4);
    EXPECT_TRUE(m_Device->IsScissorEnabled());
    // Leaves the test off, or the 3 x 4 rectangle would limit the clears and the quad further
    // down.
    m_Device->DisableScissor();

    log.Clear();
    m_Device->Clear(static_cast<GfxClearFlags>(0), ColorRGBAf(0, 0, 0, 0), 1.0f, 0);
    EXPECT_TRUE(log.Has("Clear", {0})) << log.Describe();

    log.Clear();
    // The second argument says that the transform mirrors, which turns the front face from
    // clockwise to counter-clockwise. Inverting flips it once more, and asking for the same
    // inversion again sends nothing.
    m_Device->SetNormalizationMode(0, true);
    EXPECT_TRUE(log.Has("FrontFace", {GL_CCW}));
    m_Device->SetInvertFrontFace(true);
    EXPECT_TRUE(log.Has("FrontFace", {GL_CW})); // mirrored and inverted: clockwise again
    log.Clear();
    m_Device->SetInvertFrontFace(true);
    EXPECT_EQ(0, log.Count());

    // A colour clear writes through a masked blend state and makes the same object reapply its
    // mask afterwards.
    GfxBlendState masked = Blend(kBlendOne, kBlendZero);
    masked.renderTargetWriteMask = kColorWriteG;
    const DeviceBlendState* blend = m_Device->CreateBlendState(masked);
    m_Device->SetBlendState(blend, 0.0f);
    // Only green may be written under this blend state, so red at 255 shows that the clear opened
    // the mask first.
    ClearTo(1, 0, 1);
    EXPECT_EQ(255, Center().r);
    ClearTo(0, 0, 0);
    // The pointer is the one set before the clear. If the device still took it for current it
    // would skip the call, the mask would stay open and the white quad would give red 255 instead
    // of 0.
    m_Device->SetBlendState(blend, 0.0f);
    m_Device->SetColor(ColorRGBAf(1, 1, 1, 1));
    DrawQuad();
    const auto pixel = Center();
    EXPECT_EQ(0, pixel.r);
    EXPECT_EQ(255, pixel.g);
}

TEST_F(RenderStateGLES, AlphaTestAndDepthOrderShowInPixels)
{
    GfxDepthState depthDesc;
    depthDesc.depthFunc = kFuncLess;
    m_Device->SetDepthState(m_Device->CreateDepthState(depthDesc));
    ClearTo(0, 0, 0);
    m_Device->SetColor(ColorRGBAf(1, 0, 0, 1));
    DrawQuad(0.0f);
    m_Device->SetColor(ColorRGBAf(0, 1, 0, 1));
    DrawQuad(0.5f); // behind: hidden
    EXPECT_EQ(255, Center().r);
    EXPECT_EQ(0, Center().g);

    m_Device->SetBlendState(m_Device->CreateBlendState(Blend(kBlendOne, kBlendZero, kFuncGreater)), 0.5f);
    m_Device->SetColor(ColorRGBAf(0, 0, 1, 0.25f));
    DrawQuad(-0.5f); // in front, but fails the alpha test
    EXPECT_EQ(0, Center().b);
    // The rejected quad must not have written depth either: this one lies at the same -0.5 and
    // would then fail the less-than test. Its alpha 0.75 is above the reference 0.5, where 0.25
    // was not.
    m_Device->SetColor(ColorRGBAf(0, 0, 1, 0.75f));
    DrawQuad(-0.5f);
    EXPECT_EQ(255, Center().b);
}
} // namespace
} // namespace Tarne

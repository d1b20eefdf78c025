#include "Runtime/GfxDevice/opengles11/RenderStateGLES.h"

#include "Runtime/GfxDevice/StateObjectTables.h"

#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/opengles11/GfxDeviceGLES.h"
#include "Runtime/Utilities/Logging.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <algorithm>
#include <cstddef>

namespace Tarne
{
namespace
{
constexpr GLenum kCompareFunctions[kFuncCount] = {GL_ALWAYS, GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL,
                                                  GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
// GL_NONE: the factor has no meaning in that position on this GL.
constexpr GLenum kSourceBlends[kBlendCount] = {
    GL_ZERO, GL_ONE, GL_DST_COLOR, GL_NONE, GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA, GL_NONE,
    GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_SRC_ALPHA_SATURATE, GL_ONE_MINUS_SRC_ALPHA};
constexpr GLenum kDestinationBlends[kBlendCount] = {
    GL_ZERO, GL_ONE, GL_NONE, GL_SRC_COLOR, GL_NONE, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR,
    GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_NONE, GL_ONE_MINUS_SRC_ALPHA};
constexpr GLenum kStencilOps[kStencilOpCount] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR,
                                                 GL_DECR, GL_INVERT, GL_INCR, GL_DECR};
constexpr GLenum kStencilOpsWrapping[kStencilOpCount] = {GL_KEEP, GL_ZERO,   GL_REPLACE,      GL_INCR,
                                                         GL_DECR, GL_INVERT, GL_INCR_WRAP_OES, GL_DECR_WRAP_OES};


void SetEnabled(GLenum cap, bool on)
{
    if (on)
        GetGLES().Enable(cap);
    else
        GetGLES().Disable(cap);
}
} // namespace

GLenum TranslateCompareFunctionGLES(CompareFunction f)
{
    return LookupStateTable(kCompareFunctions, f);
}

GLenum TranslateSourceBlendGLES(BlendMode m)
{
    return LookupStateTable(kSourceBlends, m);
}

GLenum TranslateDestinationBlendGLES(BlendMode m)
{
    return LookupStateTable(kDestinationBlends, m);
}

GLenum TranslateStencilOpGLES(StencilOp op, bool hasStencilWrap)
{
    return hasStencilWrap ? LookupStateTable(kStencilOpsWrapping, op) : LookupStateTable(kStencilOps, op);
}

DeviceBlendState* RenderStateMapsGLES::Get(const GfxBlendState& desc)
{
    return GetOrInsertStateObject(blend, desc, [](DeviceBlendState&) {});
}

DeviceDepthState* RenderStateMapsGLES::Get(const GfxDepthState& desc)
{
    return GetOrInsertStateObject(depth, desc, [](DeviceDepthState& s) {
        const CompareFunction f = s.sourceState.depthFunc;
        s.depthFunc = f == kFuncDisabled ? kDepthTestOff : TranslateCompareFunctionGLES(f);
    });
}

DeviceStencilState* RenderStateMapsGLES::Get(const GfxStencilState& desc)
{
    return GetOrInsertStateObject(stencil, desc, [](DeviceStencilState& s) {
        const bool wrap = GetDeviceCaps().gles11HasStencilWrap;
        const GfxStencilFaceState& front = s.sourceState.front;
        const GfxStencilFaceState& back = s.sourceState.back;
        s.stencilFuncFront = TranslateCompareFunctionGLES(front.func);
        s.stencilFailOpFront = TranslateStencilOpGLES(front.failOp, wrap);
        s.depthFailOpFront = TranslateStencilOpGLES(front.zFailOp, wrap);
        s.depthPassOpFront = TranslateStencilOpGLES(front.passOp, wrap);
        s.stencilFuncBack = TranslateCompareFunctionGLES(back.func);
        s.stencilFailOpBack = TranslateStencilOpGLES(back.failOp, wrap);
        s.depthFailOpBack = TranslateStencilOpGLES(back.zFailOp, wrap);
        s.depthPassOpBack = TranslateStencilOpGLES(back.passOp, wrap);
    });
}

DeviceRasterState* RenderStateMapsGLES::Get(const GfxRasterState& desc)
{
    return GetOrInsertStateObject(raster, desc, [](DeviceRasterState&) {});
}

void GfxDeviceGLES::InvalidateState()
{
    const GLESFunctions& gl = GetGLES();
    m_FogParams.mode = kFogUnknown;
    m_FogParams.color = Vector4f(-1, -1, -1, -1);
    m_FogParams.start = m_FogParams.end = m_FogParams.density = -1.0f;

    // Every record, the texture units' and the current state objects among them.
    m_State = DeviceStateGLES();
    const int units = std::clamp(GetDeviceCaps().maxTexUnits, 1, kMaxTextureUnitsGLES);
    for (int i = 0; i < units; ++i)
    {
        gl.ActiveTexture(GL_TEXTURE0 + i);
        gl.Disable(GL_TEXTURE_2D);
    }
    gl.ActiveTexture(GL_TEXTURE0);
    for (int i = 0; i < kMaxLightsGLES; ++i)
        gl.Disable(GL_LIGHT0 + i);
    gl.Disable(GL_LIGHTING);
    m_State.activeTextureUnit = -1;
    gl.Hint(GL_FOG_HINT, GL_NICEST);
    gl.LightModelf(GL_LIGHT_MODEL_TWO_SIDE, 0.0f);
    ApplyFrontFace();

    m_DynamicVBO.reset();
    ResetClientArrays();

    gl.Fogf(GL_FOG_DENSITY, 0.0f);
    gl.Disable(GL_FOG);
    m_FogParams.mode = kFogDisabled;
    m_FogParams.density = 0.0f;
}

void GfxDeviceGLES::Clear(GfxClearFlags flags, const ColorRGBAf& color, float depth, int stencil)
{
    const GLESFunctions& gl = GetGLES();
    GLbitfield bits = 0;
    if (flags & kGfxClearColor)
    {
        if (m_State.colorWriteMask != kColorWriteAll)
        {
            gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            m_State.colorWriteMask = kColorWriteAll;
            m_State.currentBlend = nullptr; // so the next SetBlendState restores its mask
        }
        gl.ClearColor(color.r, color.g, color.b, color.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & kGfxClearDepth)
    {
        gl.DepthMask(GL_TRUE);
        m_State.depthWrite = 1;
        m_State.currentDepth = nullptr;
        gl.ClearDepthf(depth);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & kGfxClearStencil)
    {
        gl.ClearStencil(stencil);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    gl.Clear(bits);
}

DeviceBlendState* GfxDeviceGLES::CreateBlendState(const GfxBlendState& state)
{
    return m_StateMaps.Get(state);
}

DeviceDepthState* GfxDeviceGLES::CreateDepthState(const GfxDepthState& state)
{
    return m_StateMaps.Get(state);
}

DeviceStencilState* GfxDeviceGLES::CreateStencilState(const GfxStencilState& state)
{
    return m_StateMaps.Get(state);
}

DeviceRasterState* GfxDeviceGLES::CreateRasterState(const GfxRasterState& state)
{
    return m_StateMaps.Get(state);
}

void GfxDeviceGLES::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    if (state == m_State.currentBlend && alphaRef == m_State.alphaValue)
        return;
    m_State.currentBlend = state;
    if (!state)
        return;

    const GLESFunctions& gl = GetGLES();
    const GfxBlendState& desc = state->sourceState;
    const int mask = desc.renderTargetWriteMask;
    if (mask != m_State.colorWriteMask)
    {
        gl.ColorMask((mask & kColorWriteR) != 0, (mask & kColorWriteG) != 0, (mask & kColorWriteB) != 0,
                     (mask & kColorWriteA) != 0);
        m_State.colorWriteMask = mask;
    }

    const GLenum src = TranslateSourceBlendGLES(desc.srcBlend);
    const GLenum dst = TranslateDestinationBlendGLES(desc.dstBlend);
    const bool passThrough = desc.srcBlend == kBlendOne && desc.dstBlend == kBlendZero &&
                             desc.srcBlendAlpha == kBlendOne && desc.dstBlendAlpha == kBlendZero;
    if (src == GL_NONE || dst == GL_NONE || passThrough)
    {
        if (!passThrough)
            WarningAtLine(dst == GL_NONE ? "Blend mode not supported by OpenGLES! Check destination factor"
                                         : "Blend mode not supported by OpenGLES! Check source factor",
                          __LINE__);
        if (m_State.blendEnabled != 0)
        {
            gl.Disable(GL_BLEND);
            m_State.blendEnabled = 0;
        }
    }
    else
    {
        // One blend function on this GL: the alpha factors are recorded, not sent.
        const GLint srcAlpha = static_cast<GLint>(TranslateSourceBlendGLES(desc.srcBlendAlpha));
        const GLint dstAlpha = static_cast<GLint>(TranslateDestinationBlendGLES(desc.dstBlendAlpha));
        if (static_cast<GLint>(src) != m_State.srcBlend || static_cast<GLint>(dst) != m_State.dstBlend ||
            srcAlpha != m_State.srcBlendAlpha || dstAlpha != m_State.dstBlendAlpha)
        {
            gl.BlendFunc(src, dst);
            m_State.srcBlend = static_cast<GLint>(src);
            m_State.dstBlend = static_cast<GLint>(dst);
            m_State.srcBlendAlpha = srcAlpha;
            m_State.dstBlendAlpha = dstAlpha;
        }
        if (m_State.blendEnabled != 1)
        {
            gl.Enable(GL_BLEND);
            m_State.blendEnabled = 1;
        }
    }

    CompareFunction alphaFunc = desc.alphaTest;
    if (GetDeviceCaps().gles11IsPowerVR && alphaFunc == kFuncGreater && static_cast<double>(alphaRef) <= 0.01)
        alphaFunc = kFuncDisabled;
    if (alphaFunc == m_State.alphaFunc && alphaRef == m_State.alphaValue)
        return;
    if (alphaFunc == kFuncDisabled)
        gl.Disable(GL_ALPHA_TEST);
    else
    {
        gl.AlphaFunc(TranslateCompareFunctionGLES(alphaFunc), alphaRef);
        gl.Enable(GL_ALPHA_TEST);
    }
    m_State.alphaFunc = alphaFunc;
    m_State.alphaValue = alphaRef;
}

void GfxDeviceGLES::SetRasterState(const DeviceRasterState* state)
{
    m_State.currentRaster = state;
    if (!state)
        return;
    const GLESFunctions& gl = GetGLES();
    const GfxRasterState& desc = state->sourceState;
    if (desc.cullMode != m_State.cullMode)
    {
        if (desc.cullMode == kCullOff)
            gl.Disable(GL_CULL_FACE);
        else
        {
            gl.CullFace(desc.cullMode == kCullFront ? GL_FRONT : GL_BACK);
            gl.Enable(GL_CULL_FACE);
        }
        m_State.cullMode = desc.cullMode;
    }
    const float factor = desc.slopeScaledDepthBias;
    const float units = static_cast<float>(desc.depthBias);
    if (factor != m_State.polygonOffsetFactor || units != m_State.polygonOffsetUnits)
    {
        gl.PolygonOffset(factor, units);
        SetEnabled(GL_POLYGON_OFFSET_FILL, factor != 0.0f || units != 0.0f);
        m_State.polygonOffsetFactor = factor;
        m_State.polygonOffsetUnits = units;
    }
}

void GfxDeviceGLES::SetDepthState(const DeviceDepthState* state)
{
    if (state == m_State.currentDepth)
        return;
    m_State.currentDepth = state;
    if (!state)
        return;
    const GLESFunctions& gl = GetGLES();
    const GLint func = static_cast<GLint>(state->depthFunc);
    if (func != m_State.depthFunc)
    {
        if (func == static_cast<GLint>(kDepthTestOff))
            gl.Disable(GL_DEPTH_TEST);
        else
        {
            gl.DepthFunc(func);
            gl.Enable(GL_DEPTH_TEST);
        }
        m_State.depthFunc = func;
    }
    const int write = state->sourceState.depthWrite ? 1 : 0;
    if (write != m_State.depthWrite)
    {
        gl.DepthMask(write ? GL_TRUE : GL_FALSE);
        m_State.depthWrite = write;
    }
}

void GfxDeviceGLES::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    if (state == m_State.currentStencil && stencilRef == m_State.stencilRef)
        return;
    m_State.currentStencil = state;
    if (!state)
        return;
    const GLESFunctions& gl = GetGLES();
    const GfxStencilState& desc = state->sourceState;
    SetEnabled(GL_STENCIL_TEST, desc.stencilEnable);
    gl.StencilFunc(state->stencilFuncFront, stencilRef, desc.readMask);
    gl.StencilOp(state->stencilFailOpFront, state->depthFailOpFront, state->depthPassOpFront);
    gl.StencilMask(desc.writeMask);
    m_State.stencilRef = stencilRef;
}

void GfxDeviceGLES::ApplyFrontFace()
{
    GetGLES().FrontFace(m_State.mirroredTransform != m_State.userInvertFrontFace ? GL_CCW : GL_CW);
}

void GfxDeviceGLES::SetInvertFrontFace(bool invert)
{
    if (m_State.userInvertFrontFace == invert)
        return;
    m_State.userInvertFrontFace = invert;
    ApplyFrontFace();
}

void GfxDeviceGLES::SetViewport(int x, int y, int width, int height)
{
    m_State.viewport[0] = x;
    m_State.viewport[1] = y;
    m_State.viewport[2] = width;
    m_State.viewport[3] = height;
    GetGLES().Viewport(x, y, width, height);
}

void GfxDeviceGLES::GetViewport(int values[4]) const
{
    std::copy(m_State.viewport, m_State.viewport + 4, values);
}

void GfxDeviceGLES::SetScissorRect(int x, int y, int width, int height)
{
    const GLESFunctions& gl = GetGLES();
    if (m_State.scissorEnabled != 1)
    {
        gl.Enable(GL_SCISSOR_TEST);
        m_State.scissorEnabled = 1;
    }
    m_State.scissorRect[0] = x;
    m_State.scissorRect[1] = y;
    m_State.scissorRect[2] = width;
    m_State.scissorRect[3] = height;
    gl.Scissor(x, y, width, height);
}

void GfxDeviceGLES::DisableScissor()
{
    // Unknown counts as on: code outside the device may have left the test enabled.
    if (m_State.scissorEnabled == 0)
        return;
    GetGLES().Disable(GL_SCISSOR_TEST);
    m_State.scissorEnabled = 0;
}

bool GfxDeviceGLES::IsScissorEnabled() const
{
    return m_State.scissorEnabled == 1;
}

void GfxDeviceGLES::GetScissorRect(int values[4]) const
{
    std::copy(m_State.scissorRect, m_State.scissorRect + 4, values);
}
} // namespace Tarne

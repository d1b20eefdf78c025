/*
 * Turns the engine's compare, blend and stencil values into GL ES 1.1 constants and applies render
 * state through them. Create calls hand out state objects from m_StateMaps, and the Apply and Set
 * calls later send their contents to GL. Most setters pass m_State, the last-sent copy, to shared
 * helpers; blend state and alpha test are worked out here. InvalidateState resets that copy and
 * brings GL in line with it, so the two must change together.
 */
#include "Runtime/GfxDevice/opengles11/RenderStateGLES.h"

#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/GLESState/RenderStateCacheGLES.h"
#include "Runtime/GfxDevice/StateObjectTables.h"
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
// The gaps differ from the source table: source colour is valid only as a destination factor,
// destination colour and saturated alpha only as source factors.
constexpr GLenum kDestinationBlends[kBlendCount] = {
    GL_ZERO, GL_ONE, GL_NONE, GL_SRC_COLOR, GL_NONE, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR,
    GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_NONE, GL_ONE_MINUS_SRC_ALPHA};
constexpr GLenum kStencilOps[kStencilOpCount] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR,
                                                 GL_DECR, GL_INVERT, GL_INCR, GL_DECR};
// Without the wrap extension the plain table is used, where the wrapping operations clamp: an
// 8-bit stencil of 255 stays 255 on increment instead of going to 0.
constexpr GLenum kStencilOpsWrapping[kStencilOpCount] = {GL_KEEP, GL_ZERO,   GL_REPLACE,      GL_INCR,
                                                         GL_DECR, GL_INVERT, GL_INCR_WRAP_OES, GL_DECR_WRAP_OES};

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

const StateObjectTranslationGLES& GetStateObjectTranslationGLES()
{
    // The stencil entry reads the caps at each call, so this table, built once, does not freeze
    // the wrap support seen at its first use.
    static const StateObjectTranslationGLES kTranslation{
        &TranslateCompareFunctionGLES,
        [](StencilOp op) { return TranslateStencilOpGLES(op, GetDeviceCaps().gles11HasStencilWrap); }};
    return kTranslation;
}

void GfxDeviceGLES::InvalidateState()
{
    const GLESFunctions& gl = GetGLES();
    m_FogParams.mode = kFogUnknown;
    m_FogParams.color = Vector4f(-1, -1, -1, -1);
    m_FogParams.start = m_FogParams.end = m_FogParams.density = -1.0f;

    // Every record, the texture units' and the current state objects among them.
    m_State = DeviceStateGLES();
    m_Applied = AppliedStateObjects();
    const int units = std::clamp(GetDeviceCaps().maxTexUnits, 1, kMaxTextureUnitsGLES);
    // A fresh unit record says "disabled", which has no unknown value to force a later call, so GL
    // is made to match it here.
    for (int i = 0; i < units; ++i)
    {
        gl.ActiveTexture(GL_TEXTURE0 + i);
        gl.Disable(GL_TEXTURE_2D);
    }
    gl.ActiveTexture(GL_TEXTURE0);
    for (int i = 0; i < kMaxLightsGLES; ++i)
        gl.Disable(GL_LIGHT0 + i);
    gl.Disable(GL_LIGHTING);
    // Left unknown although unit 0 was just selected, so the record claims no active unit.
    m_State.activeTextureUnit = -1;
    gl.Hint(GL_FOG_HINT, GL_NICEST);
    gl.LightModelf(GL_LIGHT_MODEL_TWO_SIDE, 0.0f);
    ApplyFrontFace();

    // References taken from GetDynamicVBO before this call dangle afterwards.
    m_DynamicVBO.reset();
    ResetClientArrays();

    gl.Fogf(GL_FOG_DENSITY, 0.0f);
    gl.Disable(GL_FOG);
    // GL's fog is now really off, so mode and density become known again; colour, start and end
    // stay unknown.
    m_FogParams.mode = kFogDisabled;
    m_FogParams.density = 0.0f;
}

void GfxDeviceGLES::Clear(GfxClearFlags flags, const ColorRGBAf& color, float depth, int stencil)
{
    ClearGLES(m_State, m_Applied, flags, color, depth, stencil);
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

// A null state is recorded as current but leaves GL as it was.
void GfxDeviceGLES::ApplyBlendState(const DeviceBlendState* state, float alphaRef)
{
    m_Applied.currentBlend = state;
    if (!state)
        return;

    const GLESFunctions& gl = GetGLES();
    const GfxBlendState& desc = state->sourceState;
    SetColorWriteMaskGLES(m_State, desc.renderTargetWriteMask);

    const GLenum src = TranslateSourceBlendGLES(desc.srcBlend);
    const GLenum dst = TranslateDestinationBlendGLES(desc.dstBlend);
    // One and Zero for both colour and alpha write the source unchanged, so blending can be off.
    // An unsupported factor also turns it off, but with a warning: One with a destination-colour
    // destination factor draws opaque.
    const bool passThrough = desc.srcBlend == kBlendOne && desc.dstBlend == kBlendZero &&
                             desc.srcBlendAlpha == kBlendOne && desc.dstBlendAlpha == kBlendZero;
    if (src == GL_NONE || dst == GL_NONE || passThrough)
    {
        if (!passThrough)
            WarningAtLine(dst == GL_NONE ? "Blend mode not supported by OpenGLES! Check destination factor"
                                         : "Blend mode not supported by OpenGLES! Check source factor",
                          __LINE__);
        SetBlendingGLES(m_State, false);
    }
    else
    {
        // One blend function on this GL: the alpha factors are recorded, not sent.
        SetBlendFactorsGLES(m_State, GLint(src), GLint(dst), GLint(TranslateSourceBlendGLES(desc.srcBlendAlpha)),
                            GLint(TranslateDestinationBlendGLES(desc.dstBlendAlpha)), false);
        SetBlendingGLES(m_State, true);
    }

    CompareFunction alphaFunc = desc.alphaTest;
    // With a reference of 0.005 the test is turned off here, and fragments it would have discarded
    // are written; at 0.5 it stays. 0.01f widens to slightly less than 0.01, so it counts as
    // within the limit.
    if (GetDeviceCaps().gles11IsPowerVR && alphaFunc == kFuncGreater && static_cast<double>(alphaRef) <= 0.01)
        alphaFunc = kFuncDisabled;
    // Compares the function after the PowerVR substitution, the same value recorded below, so
    // repeated calls match. This return leaves the whole method, so steps unrelated to the alpha
    // test belong above it.
    if (alphaFunc == m_State.alphaFunc && alphaRef == m_Applied.alphaValue)
        return;
    if (alphaFunc == kFuncDisabled)
        gl.Disable(GL_ALPHA_TEST);
    else
    {
        gl.AlphaFunc(TranslateCompareFunctionGLES(alphaFunc), alphaRef);
        gl.Enable(GL_ALPHA_TEST);
    }
    m_State.alphaFunc = alphaFunc;
    m_Applied.alphaValue = alphaRef;
}

void GfxDeviceGLES::ApplyRasterState(const DeviceRasterState* state)
{
    SetRasterStateGLES(m_State, m_Applied, state);
}

void GfxDeviceGLES::ApplyDepthState(const DeviceDepthState* state)
{
    SetDepthStateGLES(m_State, m_Applied, state);
}

void GfxDeviceGLES::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    SetStencilStateGLES(m_State, state, stencilRef);
}

void GfxDeviceGLES::ApplyFrontFace()
{
    ApplyFrontFaceGLES(m_State);
}

void GfxDeviceGLES::SetInvertFrontFace(bool invert)
{
    SetInvertFrontFaceGLES(m_State, invert);
}

void GfxDeviceGLES::SetViewport(int x, int y, int width, int height)
{
    SetViewportGLES(m_State, x, y, width, height);
}

// Answers from the record, not from GL, so after InvalidateState it gives the record's initial
// values until a viewport is set.
void GfxDeviceGLES::GetViewport(int values[4]) const
{
    std::copy(m_State.viewport, m_State.viewport + 4, values);
}

void GfxDeviceGLES::SetScissorRect(int x, int y, int width, int height)
{
    SetScissorRectGLES(m_State, x, y, width, height);
}

void GfxDeviceGLES::DisableScissor()
{
    DisableScissorGLES(m_State);
}

// Only a recorded 1 counts as on; an unknown state reads as off.
bool GfxDeviceGLES::IsScissorEnabled() const
{
    return m_State.scissorEnabled == 1;
}

// Gives the recorded rectangle whether or not the scissor test is on.
void GfxDeviceGLES::GetScissorRect(int values[4]) const
{
    std::copy(m_State.scissorRect, m_State.scissorRect + 4, values);
}
} // namespace Tarne

/*
 * Each setter compares the request with the cached record and calls GL only on a difference,
 * except the viewport and scissor rectangles and the front-face apply, which are sent on each
 * call. Depth and raster states go through two filters: first the object pointer in
 * AppliedStateObjects, then the single values in the cache. The clear crosses both, since it
 * changes write masks that belong to the blend and depth objects. A GL call that changes cached
 * state elsewhere must update the cache too, or later sets are wrongly skipped.
 */
#include "Runtime/GfxDevice/GLESState/RenderStateCacheGLES.h"

#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"

namespace Tarne
{
namespace
{
void SetEnabled(GLenum cap, bool on)
{
    if (on)
        GetGLES().Enable(cap);
    else
        GetGLES().Disable(cap);
}
} // namespace

void ClearGLES(RenderStateCacheGLES& cache, AppliedStateObjects& applied, GfxClearFlags flags, const ColorRGBAf& color, float depth, int stencil)
{
    // glClear obeys the colour and depth write masks, so they are opened before the clear at the
    // end. With no flag set, the mask passed is 0 and nothing is cleared.
    const GLESFunctions& gl = GetGLES();
    GLbitfield bits = 0;
    if (flags & kGfxClearColor)
    {
        if (cache.colorWriteMask != kColorWriteAll)
        {
            gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            cache.colorWriteMask = kColorWriteAll;
            applied.currentBlend = nullptr;
        }
        gl.ClearColor(color.r, color.g, color.b, color.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & kGfxClearDepth)
    {
        gl.DepthMask(GL_TRUE);
        cache.depthWrite = 1;
        // Say the current object has depth writes off. The clear leaves the cache at 1, so setting
        // that object again must get past the pointer compare to find 0 != 1 and send
        // DepthMask(GL_FALSE). Keeping the pointer would leave writes on.
        applied.currentDepth = nullptr;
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

void SetDepthStateGLES(RenderStateCacheGLES& cache, AppliedStateObjects& applied, const DeviceDepthState* state)
{
    if (state == applied.currentDepth)
        return;
    applied.currentDepth = state;
    // Null only forgets the object. GL and the cached values stay as they were, so the next object
    // still sends just its differences.
    if (!state)
        return;
    const GLESFunctions& gl = GetGLES();
    const GLint func = static_cast<GLint>(state->depthFunc);
    if (func != cache.depthFunc)
    {
        // Off is cached like a function. Going from GL_LESS to off and back sends Disable, then
        // DepthFunc and Enable again.
        if (func == static_cast<GLint>(kDepthTestOff))
            gl.Disable(GL_DEPTH_TEST);
        else
        {
            gl.DepthFunc(func);
            gl.Enable(GL_DEPTH_TEST);
        }
        cache.depthFunc = func;
    }
    const int write = state->sourceState.depthWrite ? 1 : 0;
    if (write != cache.depthWrite)
    {
        gl.DepthMask(write ? GL_TRUE : GL_FALSE);
        cache.depthWrite = write;
    }
}

void SetStencilStateGLES(RenderStateCacheGLES& cache, const DeviceStencilState* state, int stencilRef)
{
    // The reference value is an argument of the stencil function calls, not part of the state
    // object, so a new reference with the same object sends everything again. There is no compare
    // per field here.
    if (state == cache.currentStencil && stencilRef == cache.stencilRef)
        return;
    cache.currentStencil = state;
    if (!state)
        return;
    const GLESFunctions& gl = GetGLES();
    const GfxStencilState& desc = state->sourceState;
    SetEnabled(GL_STENCIL_TEST, desc.stencilEnable);
    if (GetDeviceCaps().hasTwoSidedStencil)
    {
        gl.StencilFuncSeparate(GL_FRONT, state->stencilFuncFront, stencilRef, desc.readMask);
        gl.StencilOpSeparate(GL_FRONT, state->stencilFailOpFront, state->depthFailOpFront,
                             state->depthPassOpFront);
        gl.StencilFuncSeparate(GL_BACK, state->stencilFuncBack, stencilRef, desc.readMask);
        gl.StencilOpSeparate(GL_BACK, state->stencilFailOpBack, state->depthFailOpBack, state->depthPassOpBack);
    }
    else
    {
        // With one set of stencil state for both faces, the front values serve for back faces too.
        gl.StencilFunc(state->stencilFuncFront, stencilRef, desc.readMask);
        gl.StencilOp(state->stencilFailOpFront, state->depthFailOpFront, state->depthPassOpFront);
    }
    // StencilMask sets the write mask of both faces, so the two-sided path needs no separate
    // calls.
    gl.StencilMask(desc.writeMask);
    cache.stencilRef = stencilRef;
}

void SetRasterStateGLES(RenderStateCacheGLES& cache, AppliedStateObjects& applied, const DeviceRasterState* state)
{
    // The same object again finds every cache below equal (only this function writes them, and
    // invalidating the state forgets the object too): one compare instead of their three.
    if (state == applied.currentRaster)
        return;
    applied.currentRaster = state;
    if (!state)
        return;
    const GfxRasterState& desc = state->sourceState;
    const float factor = desc.slopeScaledDepthBias;
    const float units = static_cast<float>(desc.depthBias);
    const GLESFunctions& gl = GetGLES();
    if (desc.cullMode != cache.cullMode)
    {
        if (desc.cullMode == kCullOff)
            gl.Disable(GL_CULL_FACE);
        else
        {
            gl.CullFace(desc.cullMode == kCullFront ? GL_FRONT : GL_BACK);
            gl.Enable(GL_CULL_FACE);
        }
        cache.cullMode = desc.cullMode;
    }
    // The starting -1000 pair makes a first state with 0 and 0 differ, so GL gets PolygonOffset(0,
    // 0) and the Disable. Later, factor 0 with units 1 enables the offset, as either value alone
    // is enough.
    if (factor != cache.polygonOffsetFactor || units != cache.polygonOffsetUnits)
    {
        gl.PolygonOffset(factor, units);
        SetEnabled(GL_POLYGON_OFFSET_FILL, factor != 0.0f || units != 0.0f);
        cache.polygonOffsetFactor = factor;
        cache.polygonOffsetUnits = units;
    }
}

void SetColorWriteMaskGLES(RenderStateCacheGLES& cache, int mask)
{
    if (mask == cache.colorWriteMask)
        return;
    GetGLES().ColorMask((mask & kColorWriteR) != 0, (mask & kColorWriteG) != 0, (mask & kColorWriteB) != 0,
                        (mask & kColorWriteA) != 0);
    cache.colorWriteMask = mask;
}

void SetBlendingGLES(RenderStateCacheGLES& cache, bool enabled)
{
    const int value = enabled ? 1 : 0;
    if (cache.blendEnabled == value)
        return;
    SetEnabled(GL_BLEND, enabled);
    cache.blendEnabled = value;
}

void SetBlendFactorsGLES(RenderStateCacheGLES& cache, GLint src, GLint dst, GLint srcAlpha, GLint dstAlpha,
                         bool separate)
{
    // The alpha factors count even when separate is false: a change in them alone sends the same
    // colour pair once more.
    if (src == cache.srcBlend && dst == cache.dstBlend && srcAlpha == cache.srcBlendAlpha &&
        dstAlpha == cache.dstBlendAlpha)
        return;
    if (separate)
        GetGLES().BlendFuncSeparate(GLenum(src), GLenum(dst), GLenum(srcAlpha), GLenum(dstAlpha));
    else
        GetGLES().BlendFunc(GLenum(src), GLenum(dst));
    cache.srcBlend = src;
    cache.dstBlend = dst;
    cache.srcBlendAlpha = srcAlpha;
    cache.dstBlendAlpha = dstAlpha;
}

// Sends without comparing, as the two setters have already dropped unchanged flags. Both flags
// start false, so setting false on a new record makes no GL call; only a direct call here sends
// the GL_CW that this pair stands for, while a new context starts at GL_CCW.
void ApplyFrontFaceGLES(const RenderStateCacheGLES& cache)
{
    // Mirrored alone gives GL_CCW; mirrored and inverted cancel out and give GL_CW.
    GetGLES().FrontFace(cache.mirroredTransform != cache.userInvertFrontFace ? GL_CCW : GL_CW);
}

void SetInvertFrontFaceGLES(RenderStateCacheGLES& cache, bool invert)
{
    if (cache.userInvertFrontFace == invert)
        return;
    cache.userInvertFrontFace = invert;
    ApplyFrontFaceGLES(cache);
}

void SetMirroredTransformGLES(RenderStateCacheGLES& cache, bool mirrored)
{
    if (cache.mirroredTransform == mirrored)
        return;
    cache.mirroredTransform = mirrored;
    ApplyFrontFaceGLES(cache);
}

void SetViewportGLES(RenderStateCacheGLES& cache, int x, int y, int width, int height)
{
    // Recorded but not compared: the record starts at four zeros, which do not mark an unknown
    // viewport as -1 does elsewhere.
    cache.viewport[0] = x;
    cache.viewport[1] = y;
    cache.viewport[2] = width;
    cache.viewport[3] = height;
    GetGLES().Viewport(x, y, width, height);
}

void SetScissorRectGLES(RenderStateCacheGLES& cache, int x, int y, int width, int height)
{
    const GLESFunctions& gl = GetGLES();
    // Both unknown (-1) and off (0) lead to Enable; further rectangles send only Scissor.
    if (cache.scissorEnabled != 1)
    {
        gl.Enable(GL_SCISSOR_TEST);
        cache.scissorEnabled = 1;
    }
    cache.scissorRect[0] = x;
    cache.scissorRect[1] = y;
    cache.scissorRect[2] = width;
    cache.scissorRect[3] = height;
    gl.Scissor(x, y, width, height);
}

void DisableScissorGLES(RenderStateCacheGLES& cache)
{
    // Only a known 0 skips the call, so -1 still reaches GL. The rectangle stays recorded, and the
    // next SetScissorRectGLES turns the test on again.
    if (cache.scissorEnabled == 0)
        return;
    GetGLES().Disable(GL_SCISSOR_TEST);
    cache.scissorEnabled = 0;
}
} // namespace Tarne

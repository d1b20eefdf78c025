#include "Runtime/GfxDevice/opengles20/RenderStateGLES20.h"

#include "Runtime/GfxDevice/StateObjectTables.h"

#include <GLES2/gl2ext.h>

#include <cstddef>

namespace Tarne
{
namespace
{
constexpr GLenum kCompareFunctions[kFuncCount] = {GL_NEVER, GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL,
                                                  GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
constexpr GLenum kBlendModes[kBlendCount] = {
    GL_ZERO, GL_ONE, GL_DST_COLOR, GL_SRC_COLOR, GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR,
    GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_SRC_ALPHA_SATURATE, GL_ONE_MINUS_SRC_ALPHA};
constexpr GLenum kBlendOps[kBlendOpCount] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN_EXT,
                                             GL_MAX_EXT};
constexpr GLenum kStencilOps[kStencilOpCount] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR,
                                                 GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
} // namespace

GLenum TranslateCompareFunctionGLES20(CompareFunction f)
{
    return LookupStateTable(kCompareFunctions, f);
}

GLenum TranslateBlendModeGLES20(BlendMode m)
{
    return LookupStateTable(kBlendModes, m);
}

GLenum TranslateBlendOpGLES20(BlendOp op)
{
    return LookupStateTable(kBlendOps, op);
}

GLenum TranslateStencilOpGLES20(StencilOp op)
{
    return LookupStateTable(kStencilOps, op);
}

DeviceBlendState* RenderStateMapsGLES20::Get(const GfxBlendState& desc)
{
    return GetOrInsertStateObject(blend, desc, [](DeviceBlendState&) {});
}

DeviceDepthState* RenderStateMapsGLES20::Get(const GfxDepthState& desc)
{
    return GetOrInsertStateObject(depth, desc, [](DeviceDepthState& s) {
        // Only Disabled turns the test off: Never must keep it on so that nothing passes.
        const CompareFunction f = s.sourceState.depthFunc;
        s.depthFunc = f == kFuncDisabled ? kDepthTestOff : TranslateCompareFunctionGLES20(f);
    });
}

DeviceStencilState* RenderStateMapsGLES20::Get(const GfxStencilState& desc)
{
    return GetOrInsertStateObject(stencil, desc, [](DeviceStencilState& s) {
        const GfxStencilFaceState& front = s.sourceState.front;
        const GfxStencilFaceState& back = s.sourceState.back;
        s.stencilFuncFront = TranslateCompareFunctionGLES20(front.func);
        s.stencilFailOpFront = TranslateStencilOpGLES20(front.failOp);
        s.depthFailOpFront = TranslateStencilOpGLES20(front.zFailOp);
        s.depthPassOpFront = TranslateStencilOpGLES20(front.passOp);
        s.stencilFuncBack = TranslateCompareFunctionGLES20(back.func);
        s.stencilFailOpBack = TranslateStencilOpGLES20(back.failOp);
        s.depthFailOpBack = TranslateStencilOpGLES20(back.zFailOp);
        s.depthPassOpBack = TranslateStencilOpGLES20(back.passOp);
    });
}

DeviceRasterState* RenderStateMapsGLES20::Get(const GfxRasterState& desc)
{
    return GetOrInsertStateObject(raster, desc, [](DeviceRasterState&) {});
}
} // namespace Tarne

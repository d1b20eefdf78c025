#include "Runtime/GfxDevice/opengles20/RenderStateGLES20.h"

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

// Descriptions come from serialised materials: a value outside its table takes the table's first
// entry rather than reading past it.
template <size_t N>
GLenum Lookup(const GLenum (&table)[N], int32_t value)
{
    return value >= 0 && static_cast<size_t>(value) < N ? table[value] : table[0];
}

template <typename Map, typename Fill>
typename Map::mapped_type* GetOrInsert(Map& map, const typename Map::key_type& desc, Fill fill)
{
    auto [it, inserted] = map.try_emplace(desc);
    if (inserted)
    {
        it->second.sourceState = desc;
        fill(it->second);
    }
    return &it->second;
}
} // namespace

GLenum TranslateCompareFunctionGLES20(CompareFunction f)
{
    return Lookup(kCompareFunctions, f);
}

GLenum TranslateBlendModeGLES20(BlendMode m)
{
    return Lookup(kBlendModes, m);
}

GLenum TranslateBlendOpGLES20(BlendOp op)
{
    return Lookup(kBlendOps, op);
}

GLenum TranslateStencilOpGLES20(StencilOp op)
{
    return Lookup(kStencilOps, op);
}

DeviceBlendState* RenderStateMapsGLES20::Get(const GfxBlendState& desc)
{
    return GetOrInsert(blend, desc, [](DeviceBlendState&) {});
}

DeviceDepthState* RenderStateMapsGLES20::Get(const GfxDepthState& desc)
{
    return GetOrInsert(depth, desc, [](DeviceDepthState& s) {
        // Only Disabled turns the test off: Never must keep it on so that nothing passes.
        const CompareFunction f = s.sourceState.depthFunc;
        s.depthFunc = f == kFuncDisabled ? kDepthTestOff : TranslateCompareFunctionGLES20(f);
    });
}

DeviceStencilState* RenderStateMapsGLES20::Get(const GfxStencilState& desc)
{
    return GetOrInsert(stencil, desc, [](DeviceStencilState& s) {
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
    return GetOrInsert(raster, desc, [](DeviceRasterState&) {});
}
} // namespace Tarne

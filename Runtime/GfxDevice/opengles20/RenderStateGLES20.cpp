/*
 * Turns the engine's compare, blend and stencil enumerations into GL constants by table look-up,
 * and bundles the compare and stencil translators for the state objects.
 */
#include "Runtime/GfxDevice/opengles20/RenderStateGLES20.h"

#include "Runtime/GfxDevice/StateObjectTables.h"

#include <GLES2/gl2ext.h>

#include <cstddef>

namespace Tarne
{
namespace
{
// Position is the enumeration value, so the order must follow CompareFunction. The size comes from
// the count: a value added at the end without an entry here would silently read 0, which is
// GL_NEVER's neighbour in no sense but an invalid compare function. The tables below depend on
// their enumerations' order likewise.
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

const StateObjectTranslationGLES& GetStateObjectTranslationGLES20()
{
    // Built on the first call and kept, so the reference stays valid for callers that hold it.
    static const StateObjectTranslationGLES kTranslation{&TranslateCompareFunctionGLES20, &TranslateStencilOpGLES20};
    return kTranslation;
}
} // namespace Tarne

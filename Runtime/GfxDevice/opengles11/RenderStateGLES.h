#pragma once
// Translation of the render state enumerations to OpenGL ES 1.1, and the state object maps of the
// ES 1.1 device. Constant tables indexed by the enumeration value.

#include "Runtime/GfxDevice/GfxDeviceObjects.h"

#include <GLES2/gl2.h>

#include <map>

namespace Tarne
{
// Disabled and Always both translate to GL_ALWAYS.
GLenum TranslateCompareFunctionGLES(CompareFunction f);
// GL_NONE where this GL cannot take the factor in that position.
GLenum TranslateSourceBlendGLES(BlendMode m);
GLenum TranslateDestinationBlendGLES(BlendMode m);
// IncrWrap and DecrWrap wrap only with "GL_OES_stencil_wrap"; without it they saturate.
GLenum TranslateStencilOpGLES(StencilOp op, bool hasStencilWrap);

// One map per kind, keyed by the whole description. Nodes never move and are never erased before
// the device goes, so the objects handed out stay valid for the device's life.
struct RenderStateMapsGLES
{
    std::map<GfxBlendState, DeviceBlendState> blend;
    std::map<GfxDepthState, DeviceDepthState> depth;
    std::map<GfxStencilState, DeviceStencilState> stencil;
    std::map<GfxRasterState, DeviceRasterState> raster;

    DeviceBlendState* Get(const GfxBlendState& desc);
    DeviceDepthState* Get(const GfxDepthState& desc);
    // Reads the caps' stencil-wrap flag when the object is first made.
    DeviceStencilState* Get(const GfxStencilState& desc);
    DeviceRasterState* Get(const GfxRasterState& desc);
};
} // namespace Tarne

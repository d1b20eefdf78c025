#pragma once
// Translation of the render state enumerations to OpenGL ES 2.0, and the state object maps of the
// ES 2.0 device. Constant tables indexed by the enumeration value.

#include "Runtime/GfxDevice/GfxDeviceObjects.h"

#include <GLES2/gl2.h>

#include <map>

namespace Tarne
{
// Disabled and Never both translate to GL_NEVER (alpha and stencil tests); depth states turn
// Disabled into kDepthTestOff instead.
GLenum TranslateCompareFunctionGLES20(CompareFunction f);
GLenum TranslateBlendModeGLES20(BlendMode m);
GLenum TranslateBlendOpGLES20(BlendOp op);
GLenum TranslateStencilOpGLES20(StencilOp op);

// One map per kind, keyed by the whole description. Nodes never move and are never erased before
// the device goes, so the objects handed out stay valid for the device's life.
struct RenderStateMapsGLES20
{
    std::map<GfxBlendState, DeviceBlendState> blend;
    std::map<GfxDepthState, DeviceDepthState> depth;
    std::map<GfxStencilState, DeviceStencilState> stencil;
    std::map<GfxRasterState, DeviceRasterState> raster;

    DeviceBlendState* Get(const GfxBlendState& desc);
    DeviceDepthState* Get(const GfxDepthState& desc);
    DeviceStencilState* Get(const GfxStencilState& desc);
    DeviceRasterState* Get(const GfxRasterState& desc);
};
} // namespace Tarne

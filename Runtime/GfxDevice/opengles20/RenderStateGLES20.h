#pragma once
// Translation of the render state enumerations to OpenGL ES 2.0: constant tables indexed by the
// enumeration value. The state objects and the state both devices share are GLESState's.

#include "Runtime/GfxDevice/GLESState/StateObjectMapsGLES.h"
#include "Runtime/GfxDevice/GfxDeviceObjects.h"

#include <GLES2/gl2.h>

namespace Tarne
{
// Disabled and Never both translate to GL_NEVER (alpha and stencil tests); depth states turn
// Disabled into kDepthTestOff instead.
GLenum TranslateCompareFunctionGLES20(CompareFunction f);
GLenum TranslateBlendModeGLES20(BlendMode m);
GLenum TranslateBlendOpGLES20(BlendOp op);
GLenum TranslateStencilOpGLES20(StencilOp op);

// The state objects' translation.
const StateObjectTranslationGLES& GetStateObjectTranslationGLES20();
} // namespace Tarne

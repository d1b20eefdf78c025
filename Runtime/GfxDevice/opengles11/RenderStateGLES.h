#pragma once
// Translation of the render state enumerations to OpenGL ES 1.1: constant tables indexed by the
// enumeration value. The state objects and the state both devices share are GLESState's.

#include "Runtime/GfxDevice/GLESState/StateObjectMapsGLES.h"
#include "Runtime/GfxDevice/GfxDeviceObjects.h"

#include <GLES2/gl2.h>

namespace Tarne
{
// Disabled and Always both translate to GL_ALWAYS.
GLenum TranslateCompareFunctionGLES(CompareFunction f);
// GL_NONE where this GL cannot take the factor in that position.
GLenum TranslateSourceBlendGLES(BlendMode m);
GLenum TranslateDestinationBlendGLES(BlendMode m);
// IncrWrap and DecrWrap wrap only with "GL_OES_stencil_wrap"; without it they saturate.
GLenum TranslateStencilOpGLES(StencilOp op, bool hasStencilWrap);

// The state objects' translation; the caps' stencil-wrap flag is read when an object is made.
const StateObjectTranslationGLES& GetStateObjectTranslationGLES();
} // namespace Tarne

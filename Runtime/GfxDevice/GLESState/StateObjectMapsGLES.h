#pragma once
// The render state objects of an OpenGL ES device: one object per distinct description, made and
// translated to GL values on first request. Both devices keep one; they differ only in how a
// compare function and a stencil operation translate, which they hand over at construction.

#include "Runtime/GfxDevice/GfxDeviceObjects.h"

#include <GLES2/gl2.h>

#include <map>

namespace Tarne
{
struct StateObjectTranslationGLES
{
    GLenum (*compareFunction)(CompareFunction f);
    GLenum (*stencilOp)(StencilOp op); // called when a stencil object is first made
};

// Nodes never move and are never erased before the device goes, so the objects handed out stay
// valid for the device's life.
class StateObjectMapsGLES
{
public:
    explicit StateObjectMapsGLES(const StateObjectTranslationGLES& translation) : m_Translation(translation) {}

    DeviceBlendState* Get(const GfxBlendState& desc);
    // Only Disabled turns the test off (kDepthTestOff): Never keeps it on so that nothing passes.
    DeviceDepthState* Get(const GfxDepthState& desc);
    DeviceStencilState* Get(const GfxStencilState& desc);
    DeviceRasterState* Get(const GfxRasterState& desc);

private:
    StateObjectTranslationGLES m_Translation;
    std::map<GfxBlendState, DeviceBlendState> m_Blend;
    std::map<GfxDepthState, DeviceDepthState> m_Depth;
    std::map<GfxStencilState, DeviceStencilState> m_Stencil;
    std::map<GfxRasterState, DeviceRasterState> m_Raster;
};
} // namespace Tarne

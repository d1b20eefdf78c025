#pragma once
// The render state both OpenGL ES devices set the same way: clears, depth, stencil and raster
// state objects, the colour mask, blending on or off and its factors, the front face, viewport and
// scissor. Each device's state record derives from RenderStateCacheGLES, so these functions keep
// one cache of what GL holds; each device keeps only what differs (blend equations, alpha test,
// render-target checks). A value of -1 is unknown: the next set reaches GL.
//
// Setting the state object that is already current costs a pointer compare and no GL call.

#include "Runtime/GfxDevice/GfxDeviceObjects.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Utilities/ColorRGBAf.h"

#include <GLES2/gl2.h>

namespace Tarne
{
struct RenderStateCacheGLES
{
    GLint depthFunc = -1; // kDepthTestOff: the test is off
    int depthWrite = -1;
    int blendEnabled = -1;
    GLint srcBlend = -1, dstBlend = -1, srcBlendAlpha = -1, dstBlendAlpha = -1;
    int alphaFunc = -1;       // CompareFunction
    int cullMode = -1;
    float polygonOffsetFactor = -1000.0f, polygonOffsetUnits = -1000.0f;
    int colorWriteMask = -1;
    int scissorEnabled = -1; // unknown counts as on: code outside the device may have enabled it

    // Their exclusive-or selects the front face.
    bool mirroredTransform = false;
    bool userInvertFrontFace = false;

    int viewport[4] = {0, 0, 0, 0};
    int scissorRect[4] = {0, 0, 0, 0};

    // Forgotten too when the record is reset, as the device's applied objects are: after a context
    // rebuild GL holds none of them, so setting the same object again must reach GL.
    const DeviceStencilState* currentStencil = nullptr;
    int stencilRef = -1;
};

// Clears what flags name. A colour clear writes every channel and a depth clear writes depth, so
// the current blend or depth object is forgotten: setting it again restores its masks.
void ClearGLES(RenderStateCacheGLES& cache, AppliedStateObjects& applied, GfxClearFlags flags, const ColorRGBAf& color, float depth, int stencil);

void SetDepthStateGLES(RenderStateCacheGLES& cache, AppliedStateObjects& applied, const DeviceDepthState* state);
// Two-sided when the device caps say so.
void SetStencilStateGLES(RenderStateCacheGLES& cache, const DeviceStencilState* state, int stencilRef);
// Cull mode and polygon offset, each sent only when it changed.
void SetRasterStateGLES(RenderStateCacheGLES& cache, AppliedStateObjects& applied, const DeviceRasterState* state);

// Blend state pieces for the devices' SetBlendState.
void SetColorWriteMaskGLES(RenderStateCacheGLES& cache, int mask);
void SetBlendingGLES(RenderStateCacheGLES& cache, bool enabled);
// All four factors are cached; a device with one blend function (separate false) sends only the
// colour pair.
void SetBlendFactorsGLES(RenderStateCacheGLES& cache, GLint src, GLint dst, GLint srcAlpha, GLint dstAlpha,
                         bool separate);

void ApplyFrontFaceGLES(const RenderStateCacheGLES& cache);
void SetInvertFrontFaceGLES(RenderStateCacheGLES& cache, bool invert);
void SetMirroredTransformGLES(RenderStateCacheGLES& cache, bool mirrored);

void SetViewportGLES(RenderStateCacheGLES& cache, int x, int y, int width, int height);
void SetScissorRectGLES(RenderStateCacheGLES& cache, int x, int y, int width, int height);
void DisableScissorGLES(RenderStateCacheGLES& cache);
} // namespace Tarne

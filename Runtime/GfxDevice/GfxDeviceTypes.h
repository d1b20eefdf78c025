#pragma once
// Small enumerations and typed handles shared by the device and the code that draws through it.
// The numbers are a contract: shaders, serialised assets and both GL ES devices use them.

#include "Runtime/GfxDevice/TextureFormat.h"

#include <compare>
#include <cstdint>

namespace Tarne
{
// A fixed underlying type: topologies come from serialized meshes, and unknown values must be representable.
enum GfxPrimitiveType : int32_t
{
    kPrimitiveTriangles = 0,
    kPrimitiveTriangleStrip = 1,
    kPrimitiveQuads = 2,
    kPrimitiveLines = 3,
    kPrimitiveLineStrip = 4,
    kPrimitivePoints = 5,
};

enum GfxDeviceRenderer : int32_t
{
    kGfxRendererOpenGLES = 7,   // the OpenGL ES 1.1 device
    kGfxRendererOpenGLES20 = 8, // the OpenGL ES 2.0 device
};

// Bits of GfxDevice::Clear.
enum GfxClearFlags : uint32_t
{
    kGfxClearColor = 1,
    kGfxClearDepth = 2,
    kGfxClearStencil = 4,
    kGfxClearDepthStencil = kGfxClearDepth | kGfxClearStencil,
    kGfxClearAll = kGfxClearColor | kGfxClearDepth | kGfxClearStencil,
};

constexpr GfxClearFlags operator|(GfxClearFlags a, GfxClearFlags b)
{
    return static_cast<GfxClearFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}

// Stages of a shader pass; SetShaders takes one program per stage, indexed by these.
enum ShaderType
{
    kShaderNone = 0,
    kShaderVertex = 1,
    kShaderFragment = 2,
    kShaderTypeCount = 3,
};

enum TextureDimension
{
    kTexDimNone = 0,
    kTexDimAny = 1,
    kTexDim2D = 2,
    kTexDim3D = 3,
    kTexDimCUBE = 4,
};

enum TexGenMode
{
    kTexGenDisabled = 0,
    kTexGenSphereMap = 1,
    kTexGenObject = 2,
    kTexGenEyeLinear = 3,
    kTexGenCubeReflect = 4,
    kTexGenCubeNormal = 5,
};

enum TextureFilterMode
{
    kTexFilterNearest = 0,
    kTexFilterBilinear = 1,
    kTexFilterTrilinear = 2,
};

enum TextureWrapMode
{
    kTexWrapRepeat = 0,
    kTexWrapClamp = 1,
};


enum RenderTextureFormat : int32_t
{
    kRTFormatARGB32 = 0,
    kRTFormatDepth = 1,
    kRTFormatARGBHalf = 2,
    kRTFormatShadowMap = 3,
    kRTFormatRGB565 = 4,
    kRTFormatARGB4444 = 5,
    kRTFormatARGB1555 = 6,
    kRTFormatRGHalf = 13,
    kRTFormatRHalf = 15,
    kRTFormatR8 = 16,
    kRTFormatCount = 17,
};

// Depth and Shadowmap render textures keep their contents in the depth surface.
constexpr bool IsDepthRTFormat(RenderTextureFormat format)
{
    return format == kRTFormatDepth || format == kRTFormatShadowMap;
}

enum DepthBufferFormat : int32_t
{
    kDepthFormatNone = 0,
    kDepthFormat16 = 1,
    kDepthFormat24 = 2,
};

// Flags of CreateRenderColorSurface and CreateRenderDepthSurface.
enum SurfaceCreateFlags : uint32_t
{
    kSurfaceCreateNone = 0,
    kSurfaceCreateMipmap = 1,
    kSurfaceCreateSRGB = 2,
    kSurfaceCreateShadowMap = 4, // depth surfaces: sampled with depth comparison
};

// Colour space of uploaded texels.
enum TextureColorSpace
{
    kTexColorSpaceLinear = 0,
    kTexColorSpaceSRGB = 1,
};

// Fog modes; -1 is the device's "unknown" after InvalidateState.
enum FogMode : int32_t
{
    kFogUnknown = -1,
    kFogDisabled = 0,
    kFogLinear = 1,
    kFogExp = 2,
    kFogExp2 = 3,
};

// A texture name as the engine hands them out (CreateTextureID); 0 is none. The device maps it
// to its API object.
struct TextureID
{
    int32_t id = 0;

    constexpr TextureID() = default;
    constexpr explicit TextureID(int32_t value) : id(value) {}
    constexpr bool IsValid() const { return id != 0; }
    friend constexpr bool operator==(TextureID, TextureID) = default;
    friend constexpr auto operator<=>(TextureID a, TextureID b) { return a.id <=> b.id; }
};

// The record behind a RenderSurfaceHandle. Each device (and the shell's stand-in) derives its own
// and destroys the surfaces it made.
struct RenderSurfaceBase
{
    int width = 0;
    int height = 0;
    bool colorSurface = true;
};

// A render surface the device made; null is the back buffer's (or none).
struct RenderSurfaceHandle
{
    RenderSurfaceBase* object = nullptr;

    constexpr RenderSurfaceHandle() = default;
    constexpr explicit RenderSurfaceHandle(RenderSurfaceBase* surface) : object(surface) {}
    constexpr bool IsValid() const { return object != nullptr; }
    void Reset() { object = nullptr; }
    friend constexpr bool operator==(RenderSurfaceHandle, RenderSurfaceHandle) = default;
};
} // namespace Tarne

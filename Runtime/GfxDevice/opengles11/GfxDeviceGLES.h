#pragma once
// The OpenGL ES 1.1 device: GL's own fixed-function pipeline. Matrices go to GL's matrix stacks,
// lights to GL_LIGHT0..7, texture stages to GL_COMBINE texture environments; texgen, which this
// GL lacks, is emulated with texture matrices over positions or normals fed as coordinates.
//
// The device owns GL state. It keeps a last-sent copy of every GL state it sets and calls GL only
// for changes; code that calls GL directly must call InvalidateState afterwards. GL is left in
// GL_MODELVIEW matrix mode between calls.

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ImmediateGeometry.h"
#include "Runtime/GfxDevice/TextureCombinerWord.h"
#include "Runtime/GfxDevice/VertexChannelsGLES.h"
#include "Runtime/GfxDevice/GLESState/RenderStateCacheGLES.h"
#include "Runtime/GfxDevice/opengles11/RenderStateGLES.h"

#include <GLES2/gl2.h>

#include <memory>

namespace Tarne
{
constexpr int kMaxTextureUnitsGLES = 8;
constexpr int kMaxLightsGLES = 8;
inline Matrix4x4f IdentityMatrixGLES()
{
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}
// The "unknown" LOD bias: no real bias equals it.
constexpr float kUnknownLODBiasGLES = 1000000.0f;

// One GL texture unit as last set up.
struct TextureUnitStateGLES
{
    GLint texture = -1; // bound GL name; -1 unknown
    TextureCombinerWord color;
    TextureCombinerWord alpha;
    int texGen = -1; // TexGenMode; -1 unknown
    Matrix4x4f matrix = IdentityMatrixGLES();
    float bias = kUnknownLODBiasGLES;
    bool identityMatrix = true;
    bool identityLoaded = false; // GL's texture matrix of the unit is identity
    bool enabled = false;        // GL_TEXTURE_2D on
    bool texGenNeedsPosition = false;
    bool texGenNeedsNormal = false;
};

// One client array's feed: where a channel's first element is, its stride, component count and
// GL type.
using ClientArraySourceGLES = VertexChannelGLES;

struct LightStateGLES
{
    int enabled = -1;
    float quadAtten = -1.0f;
    float spotAngle = -1000.0f;
};

// Everything InvalidateState forgets. -1 (-1.0, -1000.0 for polygon offsets) is "unknown" and never
// matches a real value.
// The render state both devices keep (RenderStateCacheGLES) and this device's own.
struct DeviceStateGLES : RenderStateCacheGLES
{
    int normalizationMode = -1;
    int lighting = -1;

    Vector4f matDiffuse{-1, -1, -1, -1}, matAmbient{-1, -1, -1, -1}, matSpecular{-1, -1, -1, -1},
        matEmissive{-1, -1, -1, -1};
    Vector4f ambient{-1, -1, -1, -1};
    float matShininess = -1.0f; // as given, before scaling to 0..128

    int colorMaterial = -1;
    Vector4f color{-1, -1, -1, -1};

    TextureUnitStateGLES textures[kMaxTextureUnitsGLES];
    int activeTextureUnit = -1;
    uint32_t texgenNeedsPosition = 0, texgenNeedsNormal = 0; // one bit per unit

    LightStateGLES lights[kMaxLightsGLES];

    // Enabled client arrays, one bit per program input (1 position, 2 colour, 3 normal, 5 + k
    // texture coordinates k).
    uint32_t clientArrays = 0;

    const TextureCombinersHandle* combiners = nullptr;
    const Quenbrill::PropertySheet* combinerProperties = nullptr;

    Matrix4x4f viewMatrix = IdentityMatrixGLES();
    Matrix4x4f worldMatrix = IdentityMatrixGLES();
    Matrix4x4f projectionMatrix = IdentityMatrixGLES();
};

class GfxDeviceGLES : public GfxDevice
{
public:
    GfxDeviceGLES();
    ~GfxDeviceGLES() override;

    // Render state (RenderStateGLES.cpp).
    void InvalidateState() override;
    void Clear(GfxClearFlags flags, const ColorRGBAf& color, float depth, int stencil) override;
    void SetInvertProjection(bool) override {}
    bool GetInvertProjection() const override { return false; }
    DeviceBlendState* CreateBlendState(const GfxBlendState& state) override;
    DeviceDepthState* CreateDepthState(const GfxDepthState& state) override;
    DeviceStencilState* CreateStencilState(const GfxStencilState& state) override;
    DeviceRasterState* CreateRasterState(const GfxRasterState& state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetSRGBWrite(bool) override {}
    bool GetSRGBWrite() const override { return false; }
    void SetInvertFrontFace(bool invert) override;
    void SetAuxRenderFlag(bool) override {}
    bool GetAuxRenderFlag() const override { return false; }
    void SetViewport(int x, int y, int width, int height) override;
    void GetViewport(int values[4]) const override;
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override;
    void GetScissorRect(int values[4]) const override;

    // Transform, lighting, material and fog (TransformLightingGLES.cpp).
    void SetWorldMatrix(const Matrix4x4f& matrix) override;
    void SetViewMatrix(const Matrix4x4f& matrix) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    // Read back from GL.
    void GetWorldViewMatrix(Matrix4x4f& result) const override;
    const Matrix4x4f& GetWorldMatrix() const override;
    const Matrix4x4f& GetViewMatrix() const override;
    const Matrix4x4f& GetProjectionMatrix() const override;
    const Matrix4x4f& GetDeviceProjectionMatrix() const override;
    void SetNormalizationMode(int scaleKind, bool mirrored) override;
    void SetFixedLighting(bool on, bool separateSpecular, int colorMaterialMode) override;
    void SetMaterial(const ColorRGBAf& ambient, const ColorRGBAf& diffuse, const ColorRGBAf& specular,
                     const ColorRGBAf& emissive, float shininess) override;
    void SetColor(const ColorRGBAf& color) override;
    void DisableLights(int firstLight) override;
    void SetLight(int index, const GfxVertexLight& light) override;
    void SetAmbient(const ColorRGBAf& ambient) override;
    void EnableFog(const GfxFogParams& fog) override;
    void DisableFog() override;

    // Texture units, combiners and texgen (TextureCombinersGLES.cpp).
    TextureCombinersHandle* CreateTextureCombiners(int count, const TextureStage* stages,
                                                   const Quenbrill::PropertySheet* properties,
                                                   bool hasVertexColorOrLighting, bool separateSpecular) override;
    void DeleteTextureCombiners(TextureCombinersHandle*& combiners) override;
    // Binds each stage's texture through the current device (the texture-stage code calls back into
    // GetGfxDevice()), so this device must be the current one.
    void SetTextureCombiners(TextureCombinersHandle* combiners, const Quenbrill::PropertySheet* properties) override;
    // The texture ID's value is the GL name; the shader type, sampler unit and dimension are ignored.
    void SetTexture(ShaderType shaderType, int unit, int samplerUnit, TextureID texture, TextureDimension dimension,
                    float bias) override;
    void SetTextureParams(TextureID texture, TextureDimension dimension, TextureFilterMode filter,
                          TextureWrapMode wrap, int anisoLevel, bool hasMipMap) override;
    void SetTextureTransform(int unit, TextureDimension dimension, TexGenMode texGen, bool identity,
                             const Matrix4x4f& matrix) override;
    // Texture matrices, texgen emulation included; nothing else is deferred on this device.
    void BeforeDrawCall(bool immediateMode) override;
    bool TexGenNeedsPosition(int unit) const override;
    bool TexGenNeedsNormal(int unit) const override;
    bool AnyTexGenNeedsPosition() const override { return m_State.texgenNeedsPosition != 0; }
    bool AnyTexGenNeedsNormal() const override { return m_State.texgenNeedsNormal != 0; }
    void InvalidateTextureCombiners() override;
    void DeleteTexture(TextureID texture) override;
    void UploadTextureCube(TextureID, const uint8_t*, int, int, int, TextureFormat, int, uint32_t,
                           TextureColorSpace) override;
    void UploadTexture3D(TextureID, const uint8_t*, int, int, int, int, TextureFormat, int, uint32_t) override;

    // No GPU programs on this device: every pass draws fixed-function.
    void SetRendererProperties(const CustomPropertyList*) override {}
    // Logs an error when a vertex or fragment program is given.
    void SetShaders(SubProgram* const programs[kShaderTypeCount], const Quenbrill::PropertySheet*) override;
    bool IsShaderActive() const override { return false; }
    // Frees the program; null is ignored.
    void DestroySubProgram(SubProgram* program) override;

    // Vertex buffers (VertexBuffersGLES.cpp): mesh buffers over client arrays (VertexBufferGLES.h),
    // linked into the device's list. The dynamic buffer draws its chunks from client memory
    // (DynamicVertexBufferGLES.h); made on first use and again after InvalidateState.
    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override;
    DynamicVBO& GetDynamicVBO() override;
    // The context has OES_vertex_array_object and its entries resolved.
    bool HasVertexArrayObjects() const;
    // The client arrays enabled outside any vertex array object, one bit per program input.
    uint32_t GetEnabledClientArrays() const { return m_State.clientArrays; }
    void SetEnabledClientArrays(uint32_t inputs) { m_State.clientArrays = inputs; }

    // Points the client arrays at the channels that feed the pass's inputs, less the missing
    // channels (a bit per ShaderChannel), enabling and disabling only what changed; then feeds
    // positions or normals to the texture units whose emulated texgen needs them.
    void SetupClientArrays(const ChannelAssigns& channels, const ClientArraySourceGLES (&sources)[kShaderChannelCount],
                           uint32_t missingChannels);

    // Render surfaces over one OES framebuffer object the device owns (RenderSurfacesGLES.cpp):
    // one colour target at a time, colour textures 2D only, depth as renderbuffers.
    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                 TextureDimension dimension, RenderTextureFormat format,
                                                 SurfaceCreateFlags flags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                 DepthBufferFormat format, SurfaceCreateFlags flags) override;
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override;
    void SetRenderTargetsImpl(int colorCount, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                              int mipLevel, int face, uint32_t flags) override;
    void DiscardContents(RenderSurfaceHandle&) override {}
    RenderSurfaceHandle GetActiveRenderColorSurface() const override { return m_TargetColor; }
    RenderSurfaceHandle GetActiveRenderDepthSurface() const override { return m_TargetDepth; }
    // Leaves width and height as they are for a null handle.
    void GetRenderSurfaceSize(RenderSurfaceHandle surface, int& width, int& height) const override;
    void SetSurfaceUsage(RenderSurfaceHandle, int, int) override {}
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width,
                               int height) override;
    // The current target's format when the caps mark it renderable, else ARGB32; the same for HDR.
    RenderTextureFormat GetDefaultRTFormat() const override;
    RenderTextureFormat GetDefaultHDRRTFormat() const override { return GetDefaultRTFormat(); }
    RenderTextureFormat MapRTFormat(RenderTextureFormat format) const override { return format; }
    RenderTextureFormat GetCurrentRenderTargetFormat() const;
    // The bound framebuffer; fallback when reading it raised a GL error, 0 without render textures.
    GLuint QueryCurrentFramebuffer(GLuint fallback) const;
    GLuint GetFramebufferName() const { return m_Framebuffer; }

    bool IsPresentImmediate() const override { return true; }
    void BeginFrame() override { m_InsideFrame = true; }
    void EndFrame() override { m_InsideFrame = false; }
    void PresentFrame() override;
    bool IsValid() const override { return true; }
    void FinishRendering() override;

    // Immediate mode (ImmediateModeGLES.cpp). Triangle and line strips cut at the batch limit
    // go on from their last vertices, so no primitive is lost at the cut.
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    // Channels clamped to 0..1, stored as bytes.
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float u, float v, float w) override;
    void ImmediateTexCoord(int unit, float u, float v, float w) override;
    void ImmediateBegin(GfxPrimitiveType type) override;
    void ImmediateEnd() override;

    // RGBA32 rows from the current framebuffer, bottom first.
    bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) override;

    // Texture uploads and readback (TexturesGLES.cpp). A level larger than the caps' maximum size
    // is dropped and the later levels move up; a compressed format GL refuses is decoded instead
    // and unmarked in the caps.
    void UploadTexture2D(TextureID texture, TextureDimension dimension, const uint8_t* data, int dataSize, int width,
                         int height, TextureFormat format, int mipCount, uint32_t uploadFlags, int skipMipLevels,
                         TextureColorSpace colorSpace) override;
    void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x, int y,
                                int width, int height, TextureFormat format, TextureColorSpace colorSpace) override;
    bool ReadbackImage(Image& image, int left, int bottom, int width, int height, int destX, int destY) override;

    // The recreated context holds none of the old state.
    void ReloadResources() override;

    const DeviceStateGLES& GetState() const { return m_State; }

protected:
    void ApplyBlendState(const DeviceBlendState* state, float alphaRef) override;
    void ApplyRasterState(const DeviceRasterState* state) override;
    void ApplyDepthState(const DeviceDepthState* state) override;

private:
    void ApplyFrontFace();
    void ActivateTextureUnit(int unit);
    // The unit's bits of both texgen masks follow its flags.
    void UpdateTexGenMasks(int unit);
    void ResetTextureUnit(TextureUnitStateGLES& unit);
    // Vertex array object 0 bound, every client array off, the client-active unit back to 0.
    void ResetClientArrays();

    // Render surfaces (RenderSurfacesGLES.cpp).
    // True when the targets changed.
    bool SetRenderTargetsGLES(RenderSurfaceHandle color, RenderSurfaceHandle depth, int face);
    // Generated once when the caps have render textures; 0 otherwise.
    GLuint GetFramebuffer();
    RenderSurfaceHandle m_TargetColor;
    RenderSurfaceHandle m_TargetDepth;
    int m_TargetFace = -1;
    GLuint m_Framebuffer = 0; // 0 until made; forgotten with the context in ReloadResources

    DeviceStateGLES m_State;
    // Outside the state record: InvalidateState must keep the objects it handed out.
    StateObjectMapsGLES m_StateMaps{GetStateObjectTranslationGLES()};
    std::unique_ptr<DynamicVBO> m_DynamicVBO; // made on first GetDynamicVBO
    // Batches of at most 252 vertices (a multiple of 3 and 4: 63 quads); the index list holds 256
    // quads, four times what one batch needs.
    ImmediateGeometry m_Immediate{252, 256};
};

// Fills the device caps for OpenGL ES 1.1 from the current context, then makes the device.
GfxDevice* CreateGfxDeviceGLES();
} // namespace Tarne

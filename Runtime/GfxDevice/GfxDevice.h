#pragma once
// The one interface between drawing code and the GPU. Render loops, cameras, lights, meshes,
// particles, text and the immediate-mode GUI draw only through the current device; exactly one is
// current at a time (GetGfxDevice).
//
// Ownership: the device owns the GL state. It keeps a last-sent copy of every state it sets and
// calls GL only for changes, so code that calls GL directly (the shell's screen copy and launch
// screen) must call InvalidateState after it.
//
// The virtual operations are declared in the interface's fixed order. Operations without a body
// here are the concrete device's; the others are the base behaviour a device inherits. Matrices
// are column-major, colours RGBA. Main thread only, except CreateTextureID.

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDeviceObjects.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GfxPropertyValues.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Utilities/ColorRGBAf.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/Vector4f.h"

#include <cstdint>
#include <string>

namespace Tarne
{
class ChannelAssigns;
class CustomPropertyList;
class GpuProgram;
class Image;
class RenderTexture;
class ShaderErrors;
class SubProgram;
class TextureStage;
struct SkinMeshInfo;
struct TextureCombinersHandle;

// The fixed-function light record handed to SetLight.
struct GfxVertexLight
{
    // Spot and point lights: world position, w = 1. Directional: world forward direction, w = 0.
    Vector4f position{0.0f, 0.0f, 0.0f, 1.0f};
    // Spot lights: world forward direction, w = 0; others (1, 0, 0, 0).
    Vector4f spotDirection{1.0f, 0.0f, 0.0f, 0.0f};
    ColorRGBAf color{0.0f, 0.0f, 0.0f, 0.0f};
    float range = 0.0f;
    float quadAtten = 0.0f;
    float spotAngle = -1.0f; // degrees; -1 when not a spot light
    int32_t type = 0;        // 0 spot, 1 directional, 2 point, 3 area
};

// The fixed-function fog record.
struct GfxFogParams
{
    FogMode mode = kFogDisabled;
    Vector4f color{0.0f, 0.0f, 0.0f, 0.0f};
    float start = 0.0f;
    float end = 0.0f;
    float density = 0.0f;
};

class GfxDevice
{
public:
    GfxDevice();
    GfxDevice(const GfxDevice&) = delete;
    GfxDevice& operator=(const GfxDevice&) = delete;
    virtual ~GfxDevice();

    // Forgets every cached state value so that the next set call reaches the API.
    virtual void InvalidateState() = 0;
    virtual void Clear(GfxClearFlags flags, const ColorRGBAf& color, float depth, int stencil) = 0;
    // A vertically flipped projection for rendering into textures; the GL ES devices ignore it.
    virtual void SetInvertProjection(bool invert) = 0;
    virtual bool GetInvertProjection() const = 0;

    // Equal descriptions give the same object; the device owns it.
    virtual DeviceBlendState* CreateBlendState(const GfxBlendState& state) = 0;
    virtual DeviceDepthState* CreateDepthState(const GfxDepthState& state) = 0;
    virtual DeviceStencilState* CreateStencilState(const GfxStencilState& state) = 0;
    virtual DeviceRasterState* CreateRasterState(const GfxRasterState& state) = 0;

    // Resolves the alpha-test reference, then SetBlendState.
    virtual void SetBlendStateWithProperties(const DeviceBlendState* state, const FloatVal& alphaRef,
                                             const Quenbrill::PropertySheet* properties);
    void SetBlendState(const DeviceBlendState* state, float alphaRef)
    {
        if (state != m_Applied.currentBlend || alphaRef != m_Applied.alphaValue) [[unlikely]]
            ApplyBlendState(state, alphaRef);
    }
    void SetRasterState(const DeviceRasterState* state)
    {
        if (state != m_Applied.currentRaster) [[unlikely]]
            ApplyRasterState(state);
    }
    void SetDepthState(const DeviceDepthState* state)
    {
        if (state != m_Applied.currentDepth) [[unlikely]]
            ApplyDepthState(state);
    }
    virtual void SetStencilState(const DeviceStencilState* state, int stencilRef) = 0;
    virtual void SetSRGBWrite(bool enable) = 0;
    virtual bool GetSRGBWrite() const = 0;
    // The user's switch that swaps the winding taken as front face.
    virtual void SetInvertFrontFace(bool invert) = 0;
    // Saved, cleared and restored by shadow and pre-pass rendering; the GL ES devices ignore it.
    virtual void SetAuxRenderFlag(bool enable) = 0;
    virtual bool GetAuxRenderFlag() const = 0;

    // SetWorldMatrix, then SetNormalizationMode(type & 3, type bit 2): bits 0-1 are the scale
    // kind, bit 2 marks a mirroring transform (kOddNegativeScaleTransform).
    virtual void SetWorldMatrixAndType(const Matrix4x4f& matrix, uint32_t transformType);
    virtual void SetWorldMatrix(const Matrix4x4f& matrix) = 0;
    // Also resets the world matrix to identity.
    virtual void SetViewMatrix(const Matrix4x4f& matrix) = 0;
    virtual void SetProjectionMatrix(const Matrix4x4f& matrix) = 0;
    // view * world
    virtual void GetWorldViewMatrix(Matrix4x4f& result) const = 0;
    virtual const Matrix4x4f& GetWorldMatrix() const = 0;
    virtual const Matrix4x4f& GetViewMatrix() const = 0;
    virtual const Matrix4x4f& GetProjectionMatrix() const = 0;
    // The projection as sent to the API.
    virtual const Matrix4x4f& GetDeviceProjectionMatrix() const = 0;
    // "tarne_Scale" = (0, 0, 0, scale).
    virtual void SetInverseScale(float scale);
    // scaleKind 0-3 selects how normals are renormalised; mirrored swaps the front-face winding.
    virtual void SetNormalizationMode(int scaleKind, bool mirrored) = 0;
    // colorMaterialMode: 0 none, 1 emission, 2 ambient and diffuse.
    virtual void SetFixedLighting(bool on, bool separateSpecular, int colorMaterialMode) = 0;
    virtual void SetMaterialWithProperties(const VectorVal& ambient, const VectorVal& diffuse,
                                           const VectorVal& specular, const VectorVal& emissive,
                                           const FloatVal& shininess, const Quenbrill::PropertySheet* properties);
    virtual void SetMaterial(const ColorRGBAf& ambient, const ColorRGBAf& diffuse, const ColorRGBAf& specular,
                             const ColorRGBAf& emissive, float shininess) = 0;
    virtual void SetColorWithProperties(const VectorVal& color, const Quenbrill::PropertySheet* properties);
    // The constant vertex colour.
    virtual void SetColor(const ColorRGBAf& color) = 0;
    virtual void SetViewport(int x, int y, int width, int height) = 0;
    virtual void GetViewport(int values[4]) const = 0;
    // Also enables the scissor test.
    virtual void SetScissorRect(int x, int y, int width, int height) = 0;
    virtual void DisableScissor() = 0;
    virtual bool IsScissorEnabled() const = 0;
    virtual void GetScissorRect(int values[4]) const = 0;

    // Fixed-function texture stages; null when this device cannot draw them. The two flags (per-vertex
    // colour from lighting, a vertex program, bound colour or colour material; separate specular) are
    // for devices that fold them into their stages.
    virtual TextureCombinersHandle* CreateTextureCombiners(int count, const TextureStage* stages,
                                                           const Quenbrill::PropertySheet* properties,
                                                           bool hasVertexColorOrLighting, bool separateSpecular) = 0;
    // Frees the handle and nulls it.
    virtual void DeleteTextureCombiners(TextureCombinersHandle*& combiners) = 0;
    virtual void SetTextureCombiners(TextureCombinersHandle* combiners,
                                     const Quenbrill::PropertySheet* properties) = 0;
    virtual void SetTexture(ShaderType shaderType, int unit, int samplerUnit, TextureID texture,
                            TextureDimension dimension, float bias) = 0;
    virtual void SetTextureParams(TextureID texture, TextureDimension dimension, TextureFilterMode filter,
                                  TextureWrapMode wrap, int anisoLevel, bool hasMipMap) = 0;
    virtual void SetTextureTransform(int unit, TextureDimension dimension, TexGenMode texGen, bool identity,
                                     const Matrix4x4f& matrix) = 0;
    // Values applied to the program of the next draw, then forgotten. Null for none.
    virtual void SetRendererProperties(const CustomPropertyList* properties) = 0;

    // A program object for a compiled program text, or null (errors then says why, unless the
    // text is simply not this renderer's). The program may fill owner's channels and parameter
    // sets; owner keeps the result.
    virtual GpuProgram* CreateGpuProgram(SubProgram& owner, const std::string& source, ShaderErrors& errors);
    // One program per stage, indexed by ShaderType; null entries draw fixed-function.
    virtual void SetShaders(SubProgram* const programs[kShaderTypeCount],
                            const Quenbrill::PropertySheet* properties) = 0;
    virtual bool IsShaderActive() const = 0;
    // Null is ignored.
    virtual void DestroySubProgram(SubProgram* program) = 0;

    // Lights from firstLight upward are off.
    virtual void DisableLights(int firstLight) = 0;
    virtual void SetLight(int index, const GfxVertexLight& light) = 0;
    virtual void SetAmbient(const ColorRGBAf& ambient) = 0;
    // Resolves the colour and the three floats, then EnableFog.
    virtual void EnableFogWithProperties(FogMode mode, const FloatVal& start, const FloatVal& end,
                                         const FloatVal& density, const VectorVal& color,
                                         const Quenbrill::PropertySheet* properties);
    virtual void EnableFog(const GfxFogParams& fog) = 0;
    virtual void DisableFog() = 0;

    // The new buffer is linked into the device's VBO list.
    virtual VBO* CreateVBO() = 0;
    // Unlinks and destroys it.
    virtual void DeleteVBO(VBO* vbo) = 0;
    // One per device, created on first use.
    virtual DynamicVBO& GetDynamicVBO() = 0;

    // Skinning jobs on the job scheduler's worker threads (GfxDeviceBatching.cpp).
    virtual void BeginSkinning(int jobCount);
    // False when the buffer could not be mapped; the description's buffers are then released.
    virtual bool SkinMesh(const SkinMeshInfo& skin, VBO* vbo);
    virtual void EndSkinning();

    // Static batching: index ranges of one pre-combined vertex buffer drawn as one call. One
    // batch at a time; Begin/Mesh/End nest strictly.
    virtual void BeginStaticBatching(const ChannelAssigns& channels, GfxPrimitiveType topology);
    // Appends the mesh's indices (firstByte into indices); returns the batch's mesh count.
    virtual int StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const IndexBufferData& indices,
                                uint32_t firstByte, uint32_t indexCount);
    virtual void EndStaticBatching(VBO& vbo, const Matrix4x4f& matrix, uint32_t transformType);

    // Dynamic batching: vertices transformed on the CPU into a chunk of the dynamic buffer.
    // False when the buffer refused the chunk; the batch then draws nothing.
    virtual bool BeginDynamicBatching(const ChannelAssigns& channels, uint32_t channelMask, uint32_t maxVertices,
                                      uint32_t maxIndices, GfxPrimitiveType topology);
    // Returns the batch's mesh count.
    virtual int DynamicBatchMesh(const Matrix4x4f& matrix, const VertexBufferData& vertices, uint32_t firstVertex,
                                 uint32_t vertexCount, const IndexBufferData& indices, uint32_t firstByte,
                                 uint32_t indexCount);
    virtual void EndDynamicBatching(uint32_t transformType);
    // One batch of batchedDraws draws.
    virtual void AddBatchingStats(int triangles, int vertices, int batchedDraws);

    virtual RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                         TextureDimension dimension, RenderTextureFormat format,
                                                         SurfaceCreateFlags flags) = 0;
    virtual RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                         DepthBufferFormat format, SurfaceCreateFlags flags) = 0;
    virtual void DestroyRenderSurface(RenderSurfaceHandle& surface) = 0;
    // face -1 for none.
    virtual void SetRenderTargetsImpl(int colorCount, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                      int mipLevel, int face, uint32_t flags) = 0;
    // Forwards unchanged to SetRenderTargetsImpl.
    virtual void SetRenderTargets(int colorCount, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                  int mipLevel, int face, uint32_t flags);
    // The surface's contents need not be kept.
    virtual void DiscardContents(RenderSurfaceHandle& surface) = 0;
    virtual RenderSurfaceHandle GetActiveRenderColorSurface() const = 0;
    virtual RenderSurfaceHandle GetActiveRenderDepthSurface() const = 0;
    virtual void GetRenderSurfaceSize(RenderSurfaceHandle surface, int& width, int& height) const = 0;
    // Both sides at most the caps' render-texture size limit.
    virtual bool IsTextureSizeSupported(int width, int height) const;
    // The GL ES devices ignore it.
    virtual void SetSurfaceUsage(RenderSurfaceHandle surface, int usage, int mode) = 0;

    // Thread-safe; ids never repeat, the first is 11.
    virtual TextureID CreateTextureID();
    virtual void FreeTextureID(TextureID texture);
    // data holds the whole mip chain (dataSize bytes); skipMipLevels drops that many top levels.
    virtual void UploadTexture2D(TextureID texture, TextureDimension dimension, const uint8_t* data, int dataSize,
                                 int width, int height, TextureFormat format, int mipCount, uint32_t uploadFlags,
                                 int skipMipLevels, TextureColorSpace colorSpace) = 0;
    virtual void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x,
                                        int y, int width, int height, TextureFormat format,
                                        TextureColorSpace colorSpace) = 0;
    // data holds six faces of faceDataSize bytes each.
    virtual void UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize, int size,
                                   TextureFormat format, int mipCount, uint32_t uploadFlags,
                                   TextureColorSpace colorSpace) = 0;
    virtual void UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height,
                                 int depth, TextureFormat format, int mipCount, uint32_t uploadFlags) = 0;
    virtual void DeleteTexture(TextureID texture) = 0;

    // True: the frame is presented right after rendering and the player loop resets the
    // statistics at its end; false: it presents a pending frame and resets them at its start.
    virtual bool IsPresentImmediate() const = 0;
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    virtual void PresentFrame() = 0;
    // False while the device is lost: the frame is skipped and HandleInvalidState called.
    virtual bool IsValid() const = 0;
    virtual bool HandleInvalidState();
    // Blocks until the GPU is done.
    virtual void FinishRendering() = 0;
    virtual int InsertFence();
    virtual int GetNextFence();
    virtual void WaitOnFence(int fence);

    // Immediate mode: vertices one by one between ImmediateBegin and ImmediateEnd, which draws.
    virtual void ImmediateVertex(float x, float y, float z) = 0;
    virtual void ImmediateNormal(float x, float y, float z) = 0;
    virtual void ImmediateColor(float r, float g, float b, float a) = 0;
    virtual void ImmediateTexCoordAll(float x, float y, float z) = 0;
    virtual void ImmediateTexCoord(int unit, float x, float y, float z) = 0;
    virtual void ImmediateBegin(GfxPrimitiveType type) = 0;
    virtual void ImmediateEnd() = 0;

    // width * height RGBA32 pixels, bottom row first.
    virtual bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) = 0;
    virtual bool ReadbackImage(Image& image, int left, int bottom, int width, int height, int destX,
                               int destY) = 0;
    virtual void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width,
                                       int height) = 0;
    // The last step before every draw: flushes transforms, fixed-function state and uniforms.
    virtual void BeforeDrawCall(bool immediateMode) = 0;

    virtual bool TexGenNeedsPosition(int unit) const = 0;
    virtual bool TexGenNeedsNormal(int unit) const = 0;
    virtual bool AnyTexGenNeedsPosition() const = 0;
    virtual bool AnyTexGenNeedsNormal() const = 0;

    // Zeroes the running frame's counters; the render-texture total and the stopwatch stay.
    virtual void ResetFrameStats();
    virtual void BeginStatsTiming();
    // Adds the time since BeginStatsTiming to the client time.
    virtual void EndStatsTiming();
    // The frame counters and the client time to the saved record, and back.
    virtual void SaveStats();
    virtual void RestoreStats();

    // Rebuilds every API object after the context was recreated; ends with InvalidateState.
    virtual void ReloadResources() = 0;
    virtual RenderTextureFormat GetDefaultRTFormat() const;
    virtual RenderTextureFormat GetDefaultHDRRTFormat() const;
    virtual RenderTextureFormat MapRTFormat(RenderTextureFormat format) const;
    // The render loops call it so that the next SetTextureCombiners reaches the API.
    virtual void InvalidateTextureCombiners();

    // Renderers read and write the built-in values directly.
    BuiltinShaderParamValues& GetBuiltinParamValues() { return m_BuiltinParamValues; }
    const BuiltinShaderParamValues& GetBuiltinParamValues() const { return m_BuiltinParamValues; }
    const GfxFogParams& GetFogParams() const { return m_FogParams; }
    GfxDeviceStats& GetFrameStats() { return m_Stats; }
    const GfxDeviceStats& GetFrameStats() const { return m_Stats; }
    const GfxDeviceStats& GetSavedStats() const { return m_SavedStats; }
    bool IsInsideFrame() const { return m_InsideFrame; }
    void SetInsideFrame(bool inside) { m_InsideFrame = inside; }
    // Written and read by render-texture activation; null is the back buffer.
    RenderTexture* GetActiveRenderTexture() const { return m_ActiveRenderTexture; }
    void SetActiveRenderTexture(RenderTexture* texture) { m_ActiveRenderTexture = texture; }
    GfxDeviceRenderer GetRenderer() const { return m_Renderer; }
    // Texture v runs bottom-up: texel-size signs and the projection are never flipped.
    bool UsesOpenGLTextureCoords() const { return m_UsesOpenGLTextureCoords; }
    bool UsesHalfTexelOffset() const { return m_UsesHalfTexelOffset; }
    VBOList& GetVBOList() { return m_VBOList; }
    // The blend, depth and raster objects (and alpha reference) the device last applied.
    const AppliedStateObjects& GetAppliedStateObjects() const { return m_Applied; }

protected:
    // Past the inline compare: the object differs from the applied one, or the device keeps no
    // record.
    virtual void ApplyBlendState(const DeviceBlendState* state, float alphaRef) = 0;
    virtual void ApplyRasterState(const DeviceRasterState* state) = 0;
    virtual void ApplyDepthState(const DeviceDepthState* state) = 0;

    // A device that records what it applied keeps it here (and forgets it with its caches). The
    // default matches no object and no reference, so every set call reaches a device that keeps none.
    static const AppliedStateObjects s_NoRecord;
    AppliedStateObjects m_Applied = s_NoRecord;
    BuiltinShaderParamValues m_BuiltinParamValues;
    GfxFogParams m_FogParams;
    GfxDeviceStats m_Stats;
    GfxDeviceStats m_SavedStats;
    bool m_InsideFrame = false;
    RenderTexture* m_ActiveRenderTexture = nullptr;
    // The concrete constructors set these three.
    GfxDeviceRenderer m_Renderer = kGfxRendererOpenGLES20;
    bool m_UsesOpenGLTextureCoords = true;
    bool m_UsesHalfTexelOffset = false;
    VBOList m_VBOList;
};

// The current device; null before InitializeGfxDevice (IsGfxDevice tells).
GfxDevice& GetGfxDevice();
GfxDevice* GetGfxDevicePtr();
bool IsGfxDevice();
// Does not take ownership; null clears it.
void SetGfxDevice(GfxDevice* device);
// The "real" device when one is set, else the current one. GPU program creation asks it for the
// renderer kind.
GfxDevice& GetRealGfxDevice();
void SetRealGfxDevice(GfxDevice* device);

// What start-up takes from the platform and the player settings.
struct GfxDeviceStartup
{
    // The platform's device factory (PlayerCreateGfxDevice); may answer null.
    GfxDevice* (*createDevice)() = nullptr;
    // The player settings' colour space (1 linear, 0 gamma), or -1 when there are no settings.
    int (*getSettingsColorSpace)() = nullptr;
};
// Start-up, once: creates the device, makes it current and, when player settings exist, sets the
// active colour space to theirs if the caps read and write sRGB, else to gamma. False when no
// device was created. The device lives until ReleaseGfxDevice.
bool InitializeGfxDevice(const GfxDeviceStartup& startup);
// Destroys the device InitializeGfxDevice made and clears the current device.
void ReleaseGfxDevice();
// While on, a fixed-function device's SetTextureCombiners with the combiners and property sheet
// it applied last applies nothing again; the vertex-lit render loop switches it on while it draws
// and off around render-queue callbacks. One process-wide flag, off at start; main thread only.
void EnableCombinerReuse();
void DisableCombinerReuse();
bool IsCombinerReuseEnabled();

} // namespace Tarne

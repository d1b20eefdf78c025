#pragma once
// The OpenGL ES 2.0 device. ES 2.0 has no fixed-function pipeline: material colours, lights and
// fog are recorded here and become uniforms of the program prepared before each draw.
//
// The device owns GL state. It keeps a last-sent copy of every GL state it sets and calls GL only
// for changes; shell code that calls GL directly must call InvalidateState afterwards, which fills
// the copies with impossible values so that the next setter reaches GL.

#include "Runtime/GfxDevice/CustomPropertyList.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ImmediateGeometry.h"
#include "Runtime/GfxDevice/TextureCombinerWord.h"
#include "Runtime/GfxDevice/GLESState/RenderStateCacheGLES.h"
#include "Runtime/GfxDevice/opengles20/RenderStateGLES20.h"
#include "Runtime/GfxDevice/opengles20/VertexAttributesGLES20.h"

#include <GLES2/gl2.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Tarne
{
class FixedFunctionProgramCacheGLES20;
class GpuProgramParameters;
struct SentUniformValues;
struct FixedFunctionStateGLES20;

constexpr int kLightTypeSlotsGLES20 = 8;
constexpr int kTextureUnitsGLES20 = 8;

// Texture units and texture stages: what one texture unit holds, invalid values as initialisers.
struct TextureUnitStateGLES20
{
    TextureID texture{-1};
    TextureDimension dimension = kTexDimNone;
    TextureCombinerWord colorCombiner; // of the fixed-function stage; all bits set: unknown
    TextureCombinerWord alphaCombiner;
    Vector4f color{-1, -1, -1, -1}; // the stage constant, "_glesTextureEnvColor<unit>"
    int texGen = -1;                // TexGenMode; -1 becomes 0 when a texture is bound
    Matrix4x4f matrix = IdentityMatrix();
    float mipBias = 1000000.0f;
    bool identityMatrix = true;
    bool texGenNeedsPosition = false, texGenNeedsNormal = false; // derived from texGen

    static Matrix4x4f IdentityMatrix()
    {
        Matrix4x4f m;
        m.SetIdentity();
        return m;
    }
};

// The device's record of GL and fixed-function state: exactly what InvalidateState resets. -1
// (or -1000 for polygon offsets) is "unknown", which makes the next comparison fail.
// The render state both devices keep (RenderStateCacheGLES) and this device's own.
struct DeviceStateGLES20 : RenderStateCacheGLES
{
    static constexpr uint32_t kWorldDirty = 1, kViewDirty = 2, kProjectionDirty = 4;
    static Matrix4x4f IdentityMatrix()
    {
        Matrix4x4f m;
        m.SetIdentity();
        return m;
    }

    // The blend equations this device sets; the alpha reference is also "_glesAlphaTestReference".
    GLint blendOp = -1, blendOpAlpha = -1;
    int normalizationMode = -1;

    bool lighting = false;
    bool separateSpecular = false;
    int colorMaterial = -1; // 0 none, 1 emission, 2 ambient and diffuse
    Vector4f matDiffuse{-1, -1, -1, -1}, matAmbient{-1, -1, -1, -1}, matSpecular{-1, -1, -1, -1},
        matEmissive{-1, -1, -1, -1};
    Vector4f ambient{-1, -1, -1, -1};
    float matShininess = -1.0f; // already scaled to 0..128
    Vector4f color{-1, -1, -1, -1};

    TextureUnitStateGLES20 textures[kTextureUnitsGLES20];
    int activeTextureUnits = 0;
    int activeGLTextureUnit = -1;
    uint32_t texgenNeedsPosition = 0, texgenNeedsNormal = 0; // one bit per unit

    int activeLights = 0;
    int lightTypes[kLightTypeSlotsGLES20] = {1, 1, 1, 1, 1, 1, 1, 1}; // 1 = directional

    Matrix4x4f worldMatrix = IdentityMatrix();
    Matrix4x4f projectionMatrix = IdentityMatrix(); // as given; GetProjectionMatrix answers it
    mutable Matrix4x4f worldViewMatrix = IdentityMatrix(); // view x world, formed lazily
    mutable uint32_t matrixDirty = kWorldDirty | kViewDirty | kProjectionDirty;

    bool vertexColorsPresent = true;

    GpuProgram* activeProgram = nullptr; // null = fixed-function drawing
    const Quenbrill::PropertySheet* activeProperties = nullptr;
    GLint activeGLProgram = -1;

    // Renderer properties for the next draw (SetRendererProperties), emptied by it.
    std::vector<CustomPropertyList::Entry> rendererProperties;
    std::vector<float> rendererPropertyValues;

    // Vertex buffers: the inputs whose attributes are enabled now, bit k for input k (1 position,
    // 2 colour, 3 normal, 5..12 texture coordinates). Unknown after a rebuild or raw GL: the next
    // attribute set-up disables every attribute first.
    static constexpr uint32_t kVertexInputsUnknown = 0xFFFFFFFFu;
    uint32_t enabledVertexInputs = kVertexInputsUnknown;
    // The vertex array object left bound after a draw, so that the next draw of the same buffers
    // binds nothing; the enabled inputs of the default array while one is bound.
    static constexpr GLuint kVertexArrayUnknown = 0xFFFFFFFFu;
    GLuint boundVertexArray = kVertexArrayUnknown;
    uint32_t defaultArrayInputs = kVertexInputsUnknown;
};

class GfxDeviceGLES20 : public GfxDevice
{
public:
    GfxDeviceGLES20();
    ~GfxDeviceGLES20() override;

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

    void SetWorldMatrix(const Matrix4x4f& matrix) override;
    void SetViewMatrix(const Matrix4x4f& matrix) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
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
    void SetViewport(int x, int y, int width, int height) override;
    void GetViewport(int values[4]) const override;
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override;
    void GetScissorRect(int values[4]) const override;

    // Texture units and texture stages (TextureUnitsGLES20.cpp).
    TextureCombinersHandle* CreateTextureCombiners(int count, const TextureStage* stages,
                                                   const Quenbrill::PropertySheet* properties,
                                                   bool hasVertexColorOrLighting, bool separateSpecular) override;
    void DeleteTextureCombiners(TextureCombinersHandle*& combiners) override;
    void SetTextureCombiners(TextureCombinersHandle* combiners, const Quenbrill::PropertySheet* properties) override;
    void SetTexture(ShaderType shaderType, int unit, int samplerUnit, TextureID texture, TextureDimension dimension,
                    float bias) override;
    void SetTextureParams(TextureID texture, TextureDimension dimension, TextureFilterMode filter,
                          TextureWrapMode wrap, int anisoLevel, bool hasMipMap) override;
    void SetTextureTransform(int unit, TextureDimension dimension, TexGenMode texGen, bool identity,
                             const Matrix4x4f& matrix) override;
    void SetRendererProperties(const CustomPropertyList* properties) override;

    void SetShaders(SubProgram* const programs[kShaderTypeCount],
                    const Quenbrill::PropertySheet* properties) override;
    bool IsShaderActive() const override;
    void DestroySubProgram(SubProgram* program) override;

    void DisableLights(int firstLight) override;
    void SetLight(int index, const GfxVertexLight& light) override;
    void SetAmbient(const ColorRGBAf& ambient) override;
    void EnableFog(const GfxFogParams& fog) override;
    void DisableFog() override;

    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override;
    DynamicVBO& GetDynamicVBO() override;

    // Render surfaces (RenderSurfacesGLES20.cpp).
    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                 TextureDimension dimension, RenderTextureFormat format,
                                                 SurfaceCreateFlags flags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                 DepthBufferFormat format, SurfaceCreateFlags flags) override;
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override;
    void SetRenderTargetsImpl(int colorCount, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                              int mipLevel, int face, uint32_t flags) override;
    void DiscardContents(RenderSurfaceHandle& surface) override;
    RenderSurfaceHandle GetActiveRenderColorSurface() const override;
    RenderSurfaceHandle GetActiveRenderDepthSurface() const override;
    void GetRenderSurfaceSize(RenderSurfaceHandle surface, int& width, int& height) const override;
    void SetSurfaceUsage(RenderSurfaceHandle, int, int) override {}

    // Texture upload, deletion and readback (TexturesGLES20.cpp).
    void UploadTexture2D(TextureID texture, TextureDimension dimension, const uint8_t* data, int dataSize, int width,
                         int height, TextureFormat format, int mipCount, uint32_t uploadFlags, int skipMipLevels,
                         TextureColorSpace colorSpace) override;
    void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x, int y,
                                int width, int height, TextureFormat format, TextureColorSpace colorSpace) override;
    void UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize, int size,
                           TextureFormat format, int mipCount, uint32_t uploadFlags,
                           TextureColorSpace colorSpace) override;
    // Logs that OpenGL ES has no 3D textures.
    void UploadTexture3D(TextureID, const uint8_t*, int, int, int, int, TextureFormat, int, uint32_t) override;
    void DeleteTexture(TextureID texture) override;
    bool ReadbackImage(Image& image, int left, int bottom, int width, int height, int destX, int destY) override;
    // Binds the texture on unit 0 through SetTexture and leaves unit 0 active, so that the upload
    // calls that follow reach this texture.
    void BindTextureForUpload(TextureID texture, TextureDimension dimension);

    bool IsPresentImmediate() const override { return true; }
    void BeginFrame() override { m_InsideFrame = true; }
    void EndFrame() override { m_InsideFrame = false; }
    void PresentFrame() override;
    bool IsValid() const override { return true; }
    void FinishRendering() override;

    // Immediate mode (ImmediateModeGLES20.cpp): batches stream through the dynamic buffer and
    // draw with the generated fixed-function program; quads index one static buffer made on the
    // first quad draw.
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    // Channels clamped to 0..1, stored as bytes.
    void ImmediateColor(float r, float g, float b, float a) override;
    // The units below the caps' texture coordinate sets.
    void ImmediateTexCoordAll(float u, float v, float w) override;
    void ImmediateTexCoord(int unit, float u, float v, float w) override;
    void ImmediateBegin(GfxPrimitiveType type) override;
    void ImmediateEnd() override;
    // RGBA32 rows from the current framebuffer, bottom first; the shell's screen read-back.
    bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) override;
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width,
                               int height) override;
    // Draw preparation (DrawPreparationGLES20.cpp).
    void BeforeDrawCall(bool immediateMode) override;

    // False while a GPU program is set: its vertex code makes its own coordinates.
    bool TexGenNeedsPosition(int unit) const override;
    bool TexGenNeedsNormal(int unit) const override;
    bool AnyTexGenNeedsPosition() const override;
    bool AnyTexGenNeedsNormal() const override;

    // After the context was recreated: buffers and chunks make their GL objects again; textures
    // and shaders reload and render textures release through the engine services; generated
    // programs, the framebuffer cache and the scratch framebuffer are forgotten and cached state
    // reset.
    void ReloadResources() override;
    RenderTextureFormat GetDefaultRTFormat() const override;
    RenderTextureFormat GetDefaultHDRRTFormat() const override;
    RenderTextureFormat MapRTFormat(RenderTextureFormat format) const override { return format; }

    // glUseProgram only when the name differs from the program last used.
    void UseProgramCached(GLuint program);
    // Set by the vertex-buffer draw code before each draw.
    void SetHasVertexColor(bool present) { m_State.vertexColorsPresent = present; }
    // Depth test off and recorded as such, for the shell drawing outside the render loop.
    void DisableDepthTestDirect();

    const DeviceStateGLES20& GetState() const { return m_State; }

    // The fixed-function state record the next draw would use (also what BeforeDrawCall fills).
    void FillFixedFunctionState(FixedFunctionStateGLES20& state) const;
    FixedFunctionProgramCacheGLES20& GetFixedFunctionPrograms();

    // Vertex buffers (VertexBuffersGLES20.cpp). Attribute set-up for one draw: enables exactly the
    // attributes of the inputs the program reads and the data carries (plus texture-coordinate
    // generation feeds) and points them at the arrays.
    void SetupVertexAttributes(const ChannelAssigns& channels, const VertexChannelArrays& arrays,
                               uint32_t missingChannels);
    // Unbinds any vertex array object and disables every attribute the buffers use.
    void ResetVertexAttributes();
    uint32_t GetEnabledVertexInputs() const { return m_State.enabledVertexInputs; }
    void SetEnabledVertexInputs(uint32_t inputs) { m_State.enabledVertexInputs = inputs; }
    // Binds a vertex array object unless it is bound already; it stays bound after the draw.
    void BindVertexArray(GLuint vao);
    // Returns to the default vertex array: every path that binds an index buffer, points
    // attributes or deletes buffers calls this first, or it would edit the bound object.
    void UnbindVertexArray();
    // Memory for streamed data of other draws. Without the ring: the dynamic buffer's client
    // memory for target, and FinishStreamMemory answers 0 (draw from client memory). With it
    // (index data only): a ring buffer's staging area, and FinishStreamMemory answers the GL buffer.
    void* AcquireStreamMemory(GLenum target, size_t bytes, bool useRing);
    GLuint FinishStreamMemory(size_t bytes, bool useRing);

    // Render targets (RenderSurfacesGLES20.cpp). True when the targets changed; a null first
    // colour or depth surface is the default framebuffer.
    bool SetRenderTargetsGLES20(int colorCount, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                int face);
    // False while a colour surface of a depth format is the target: clears and the colour mask
    // leave colour alone then.
    bool IsRenderingToColor() const;
    RenderTextureFormat GetCurrentRenderTargetFormat() const;
    // The framebuffer of that size, made and cached on first use.
    GLuint GetFramebufferForSize(int width, int height);
    int GetFramebufferCacheSize() const { return static_cast<int>(m_Framebuffers.size()); }
    // After a context rebuild: the cached names belong to the old context and are not deleted.
    void ForgetFramebufferCache() { m_Framebuffers.clear(); }
    // A surface that is going away stops being a target: the default framebuffer is bound when it
    // was one. Display surfaces leave this way, without a warning.
    void LeaveRenderSurface(const RenderSurfaceBase* surface);

private:
    // Drops the immediate quad index buffer; its GL name is deleted only while its context lives.
    void ReleaseImmediateQuadBuffer(bool contextAlive);
    // After a context rebuild: every VBO and the dynamic buffer make their GL objects again.
    void RecreateVertexBuffers();

    void ApplyFrontFace();
    // sent: the program's record of its uniforms, which skips unchanged matrices; may be null.
    void SetTextureMatricesForDraw(const BuiltinShaderParamIndices& indices, const Matrix4x4f& worldView,
                                   SentUniformValues* sent);
    // sent: the program's record of its value uniforms, which forgets those set here; may be null.
    void ApplyRendererProperties(GpuProgramParameters& params, SentUniformValues* sent = nullptr);
    // Generated on first need; 0 without render to texture.
    GLuint GetScratchFramebuffer();
    void ApplyBlendState(const DeviceBlendState* state, float alphaRef) override;
    void ApplyRasterState(const DeviceRasterState* state) override;
    void ApplyDepthState(const DeviceDepthState* state) override;
    // Render targets (RenderSurfacesGLES20.cpp).
    void InvalidateOrClearSurfaces(bool color, bool depth, const RenderSurfaceBase* depthSurface);
    // Attaches the current targets again, for after code outside the device changed the attachments.
    void ReattachTargets();

    DeviceStateGLES20 m_State;
    // Outside the state record: InvalidateState must keep the objects it handed out.
    StateObjectMapsGLES m_StateMaps{GetStateObjectTranslationGLES20()};
    GLuint m_ScratchFramebuffer = 0;
    std::unique_ptr<DynamicVBO> m_DynamicVBO; // a DynamicGLES2VBO, made on first GetDynamicVBO
    // Generated fixed-function programs: made on first need, kept for the life of the device.
    std::unique_ptr<FixedFunctionProgramCacheGLES20> m_FixedFunctionPrograms;

    // Render targets: the current surfaces and one framebuffer per target size, width first.
    static constexpr int kMaxColorTargetsGLES20 = 4;
    int m_TargetColorCount = 1;
    RenderSurfaceHandle m_TargetColors[kMaxColorTargetsGLES20];
    RenderSurfaceHandle m_TargetDepth;
    int m_TargetFace = -1;
    std::map<std::pair<int, int>, GLuint> m_Framebuffers;

    // Immediate mode, outside the state record: InvalidateState keeps the vertices and the current
    // attributes. A batch holds at most 2046 triangle vertices or 2044 others (511 quads), so the
    // quad index buffer's 1024 quads always suffice.
    ImmediateGeometry m_Immediate{2044, 1024};
    GLuint m_ImmediateQuadBuffer = 0; // 0 until the first quad batch and after ReloadResources
};

// Fills the device caps for OpenGL ES 2.0 from the current context, then makes the device.
GfxDevice* CreateGfxDeviceGLES20();
// The current device as the ES 2.0 device, or null when another device is current.
GfxDeviceGLES20* GetGLES20Device();
} // namespace Tarne

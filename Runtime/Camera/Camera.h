#pragma once
// The component that renders the scene from its game object's point of view, into the screen or
// a render texture. It derives its pixel rectangle, aspect and matrices from its fields and its
// transform (cached behind dirty flags, or custom), culls the renderer scene into its visible-node
// list, and is drawn by the render manager, which keeps on-screen and off-screen cameras in
// separate depth-ordered lists. Main thread only.
//
// Members are defined by topic: the component (Camera.cpp), matrices, rectangles and point
// conversions (CameraMatrices.cpp), culling (CameraCulling.cpp) and the render road
// (CameraRender.cpp).

#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Utilities/ColorRGBAf.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/Ray.h"
#include "Runtime/Utilities/Rectf.h"
#include "Runtime/Utilities/StlAllocator.h"
#include "Runtime/Utilities/Vector3f.h"
#include "Runtime/Utilities/Vector4f.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tarne
{
class Camera;
class Culler;
class Material;
class RenderTexture;
class Shader;
struct ImageFilter;
struct RenderLoop;

// The camera's render loop state and its image filters (RenderLoop.cpp).
RenderLoop* CreateRenderLoop(Camera& camera);
void DeleteRenderLoop(RenderLoop* loop);

class Camera : public Behaviour
{
public:
    static constexpr std::string_view kClassName = "Camera";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Behaviour;
    using VisibleNodes = std::vector<VisibleNode, StlAllocator<VisibleNode, kMemDynamicArray>>;

    enum ClearFlags : uint32_t
    {
        kSkybox = 1,
        kSolidColor = 2,
        kDepthOnly = 3,
        kDontClear = 4,
    };
    enum RenderingPath : int
    {
        kRenderPathUsePlayerSettings = -1,
        kRenderPathVertexLit = 0,
        kRenderPathForward = 1,
        kRenderPathDeferredLighting = 2,
    };
    // Render flags of Render and SetupRender.
    enum RenderFlag : int
    {
        kRenderFlagExplicit = 1, // even when the component is disabled
        kRenderFlagSetRenderTarget = 2, // bind the target and set the viewport
        kRenderFlagPrepareImageFilters = 4,
        kRenderFlagSecondImageFilterTexture = 16,
    };
    enum DepthTextureMode : uint32_t
    {
        kDepthTexDepthBit = 1,
        kDepthTexDepthNormalsBit = 2,
    };
    // Receives (camera, render loop, visible nodes, replacement shader, tag) in place of the
    // render loop of the camera's path.
    using PerformRenderFunction = void (*)(Camera& camera, RenderLoop& loop, VisibleNodes& nodes, Shader* shader,
                                           const std::string& tag);

    // Registers "OnTransformChanged" and the old field name of "orthographic".
    static void InitializeClass();
    static void CleanupClass() {}
    // The GUI layer lives above the cameras: its class installs what a camera calls after its
    // scene to draw the GUI elements (null: none).
    using GUILayerRenderer = void (*)(Camera& camera);
    static void SetGUILayerRenderer(GUILayerRenderer renderer);
    // Called, when installed, during each cull whose culling mask is not 0, with that mask; the
    // scripting layer installs the scripts' terrain culling (null: none).
    using TerrainCullHook = void (*)(uint32_t cullingMask);
    static void SetTerrainCullHook(TerrainCullHook hook);
    static TerrainCullHook GetTerrainCullHook();

    Camera(MemLabelId memLabel, ObjectCreationMode mode);
    ~Camera() override;
    int GetClassIDVirtual() const override { return kClassID; }

    // --- Component (Camera.cpp)
    void AwakeFromLoad(int awakeMode) override;
    // Rendering path into -1..2; a perspective near plane at least 0.01; far at least near + 0.01.
    void CheckConsistency() override;
    void Reset() override;
    TARNE_DECLARE_TRANSFERS();
    void AddToManager() override;
    void RemoveFromManager() override;
    // Logs the reasons a camera asking for HDR renders without it; m_HDR is kept.
    void CheckHDRSupport();
    void OnTransformChanged();

    // Re-sorts the camera in the render manager unless nothing changes.
    void SetTargetBuffers(RenderTexture* texture, RenderSurfaceHandle color, RenderSurfaceHandle depth,
                          RenderTexture* owner);
    void SetTargetTexture(RenderTexture* texture);
    // The target render texture when its id resolves; null draws to the screen.
    RenderTexture* GetTargetTexture() const;
    int GetTargetTextureInstanceID() const { return m_TargetTexture.GetInstanceID(); }
    RenderSurfaceHandle GetTargetColorBuffer() const { return m_TargetColorBuffer; }
    RenderSurfaceHandle GetTargetDepthBuffer() const { return m_TargetDepthBuffer; }
    RenderTexture* GetTargetBuffersOwner() const { return m_TargetBuffersOwner; }
    RenderTexture* GetCurrentTargetTexture() const { return m_CurrentTargetTexture; }
    void SetCurrentTargetTexture(RenderTexture* texture) { m_CurrentTargetTexture = texture; }

    float GetFov() const { return m_FieldOfView; }
    void SetFov(float fov);
    float GetNear() const { return m_NearClip; }
    void SetNear(float nearPlane);
    float GetFar() const { return m_FarClip; }
    void SetFar(float farPlane);
    float GetOrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float size);
    bool GetOrthographic() const { return m_Orthographic; }
    void SetOrthographic(bool orthographic);
    float GetAspect() const { return m_Aspect; }
    float GetDepth() const { return m_Depth; }
    // Only stores: the render manager re-sorts at the next AwakeFromLoad or re-add.
    void SetDepth(float depth) { m_Depth = depth; }
    uint32_t GetCullingMask() const { return m_CullingMask; }
    void SetCullingMask(uint32_t mask) { m_CullingMask = mask; }
    uint32_t GetEventMask() const { return m_EventMask; }
    void SetEventMask(uint32_t mask) { m_EventMask = mask; }
    const ColorRGBAf& GetBackgroundColor() const { return m_BackGroundColor; }
    void SetBackgroundColor(const ColorRGBAf& color) { m_BackGroundColor = color; }
    uint32_t GetClearFlags() const { return m_ClearFlags; }
    void SetClearFlags(uint32_t flags) { m_ClearFlags = flags; }
    int GetStoredRenderingPath() const { return m_RenderingPath; }
    void SetRenderingPath(int path) { m_RenderingPath = path; }
    bool GetHDR() const { return m_HDR; }
    void SetHDR(bool hdr) { m_HDR = hdr; }
    bool GetUsingHDR() const { return m_UsingHDR; }
    bool GetUseOcclusionCulling() const { return m_OcclusionCulling; }
    void SetUseOcclusionCulling(bool use) { m_OcclusionCulling = use; }
    bool GetSphericalLayerCulling() const { return m_SphericalLayerCulling; }
    const float* GetLayerCullDistances() const { return m_LayerCullDistances; }
    // Copies kCullingLayerCount distances; 0 for a layer means the far plane.
    void SetLayerCullDistances(const float* distances);
    int GetTransparentSortMode() const { return m_TransparentSortMode; }
    void SetTransparentSortMode(int mode) { m_TransparentSortMode = mode; }
    int GetCubeFace() const { return m_CubeFace; }
    uint32_t GetDepthTextureMode() const { return m_DepthTextureMode; }
    // Bit 0: a depth texture, bit 1: a depth-normals texture before each render.
    void SetDepthTextureMode(uint32_t mode) { m_DepthTextureMode = mode; }
    const Vector3f& GetVelocity() const { return m_Velocity; }
    bool IsRendering() const { return m_IsRendering; }
    PPtr<Shader> GetReplacementShader() const { return m_ReplacementShader; }
    const std::string& GetReplacementTag() const { return m_ReplacementTag; }
    RenderLoop& GetRenderLoop() { return *m_RenderLoop; }
    // Into or out of the render loop's image filters.
    void AddImageFilter(const ImageFilter& filter);
    void RemoveImageFilter(const ImageFilter& filter);
    VisibleNodes& GetVisibleNodes() { return m_VisibleNodes; }
    IntermediateRenderers& GetIntermediateRenderers() { return m_IntermediateRenderers; }

    // --- Rectangles, matrices and point conversions (CameraMatrices.cpp)
    const Rectf& GetNormalizedViewportRect() const { return m_NormalizedViewPortRect; }
    void SetNormalizedViewportRect(const Rectf& rect);
    // The viewport in pixels of the target: render texture, target surface, else the render
    // manager's window rectangle (its origin replaced by 0 with zeroOrigin); clipped to it.
    Rectf GetCameraRect(bool zeroOrigin) const;
    // Aspect from the pixel rectangle (1 for a zero height); marks the projection dirty.
    void ResetAspect();
    void WindowSizeChanged();

    const Matrix4x4f& GetWorldToCameraMatrix() const;
    void GetCameraToWorldMatrix(Matrix4x4f& out) const;
    const Matrix4x4f& GetProjectionMatrix() const;
    // A custom projection; the implicit one returns with ResetProjectionMatrix.
    void SetProjectionMatrix(const Matrix4x4f& matrix);
    void ResetProjectionMatrix();
    bool IsImplicitProjection() const { return m_ImplicitProjectionMatrix; }
    bool IsImplicitWorldToCamera() const { return m_ImplicitWorldToCameraMatrix; }
    const Matrix4x4f& GetWorldToClipMatrix() const;
    // The camera's projection with other clip distances; the cache is left alone.
    void CalculateProjectionMatrixWithNear(float nearPlane, Matrix4x4f& out) const;
    void CalculateProjectionMatrixWithNearFar(float nearPlane, float farPlane, Matrix4x4f& out) const;
    float GetProjectionNear() const;
    float GetProjectionFar() const;
    Vector3f GetPosition() const;

    // Results are (0, 0, 0) with success false when the conversion has no answer.
    Vector3f WorldToScreenPoint(const Vector3f& point, bool* success = nullptr) const;
    Vector3f WorldToViewportPoint(const Vector3f& point) const;
    Vector3f ScreenToViewportPoint(const Vector3f& point) const;
    Vector3f ScreenToWorldPoint(const Vector3f& point, bool* success = nullptr) const;
    Vector3f ViewportToWorldPoint(const Vector3f& point) const;
    Vector3f ViewportToScreenPoint(const Vector3f& point) const;
    // From the near plane through the screen point; from the camera along +z when it cannot be
    // unprojected.
    Ray ScreenPointToRay(float x, float y) const;
    float GetFarPlaneWorldWidth() const;

    // --- Culling (CameraCulling.cpp)
    // force 0: only an enabled camera on an active game object; 1: always; other values: an
    // active game object.
    void Cull(int force, bool occlusion);
    void StandaloneCull();
    void CalculateCullingParameters(CullingParameters& parameters, bool occlusion);
    // Also the shadow code's entry with its own planes; no layer distances (mode none).
    void SetupCullingParameters(CullingParameters& parameters, bool occlusion, const Vector4f* planes,
                                int planeCount);
    // planes: 6 (left, right, bottom, top, near, far); offset: what planar layer distances add.
    void CalculateFrustumPlanes(Vector4f* planes, const Matrix4x4f& worldToClip, float farPlane, float& offset,
                                bool forceExactPlanes) const;
    Culler& GetCuller();
    // Non-empty viewport inside the target, far beyond near, and a usable near plane and field
    // of view (perspective) or size (orthographic).
    bool IsValidToRender() const;

    // --- Rendering (CameraRender.cpp)
    void Render(int renderFlags, Shader* replacementShader, const std::string& replacementTag);
    void SetupRender(int renderFlags);
    void DoRender(PerformRenderFunction customRender, bool explicitShader, Shader* replacementShader,
                  const std::string& replacementTag);
    int GetRenderingPath() const;
    bool ShouldUseHDR() const;
    bool ForcesIntoRenderTexture() const;
    bool UsesScreenForCompositing(bool forceIntoRenderTexture) const;
    Rectf GetRenderRectangle() const;
    Material* GetSkyboxMaterial() const;
    void RenderSkybox();
    void RenderFlaresAndObjectCallbacks();
    void RenderGUILayer();
    void SetupShaderGlobals();
    void UpdateDepthTextures();
    void RenderDepthTexture(RenderTexture** slot, int format, Shader* shader, const ColorRGBAf& clearColor,
                            int propertyNameIndex);
    void ReleaseDepthTextures();
    RenderTexture* GetDepthTexture() const { return m_DepthTexture; }

private:
    void MarkProjectionDirty()
    {
        m_ProjectionDirty = true;
        m_WorldToClipDirty = true;
    }
    void ResortInManager();
    void BuildProjection(float nearPlane, float farPlane, Matrix4x4f& out) const;

    mutable Matrix4x4f m_WorldToCameraMatrix; // identity from the constructor
    mutable Matrix4x4f m_ProjectionMatrix; // identity from the constructor
    mutable Matrix4x4f m_WorldToClipMatrix; // identity from the constructor
    Culler* m_Culler = nullptr; // owned; created on first use
    RenderLoop* m_RenderLoop = nullptr; // owned
    PPtr<RenderTexture> m_TargetTexture;
    RenderSurfaceHandle m_TargetColorBuffer;
    RenderSurfaceHandle m_TargetDepthBuffer;
    RenderTexture* m_TargetBuffersOwner = nullptr; // owns the explicit surfaces
    RenderTexture* m_DepthTexture = nullptr; // temporary, released after each render
    RenderTexture* m_DepthNormalsTexture = nullptr;
    RenderTexture* m_CurrentTargetTexture = nullptr; // during a render; null = screen
    PPtr<Shader> m_ReplacementShader;
    std::string m_ReplacementTag;
    VisibleNodes m_VisibleNodes;
    IntermediateRenderers m_IntermediateRenderers;
    uint32_t m_ClearFlags = kSkybox;
    ColorRGBAf m_BackGroundColor = ColorRGBAf(0, 0, 0, 0);
    Rectf m_NormalizedViewPortRect = Rectf(0, 0, 0, 0);
    uint32_t m_CullingMask = 0xFFFFFFFFu;
    uint32_t m_EventMask = 0xFFFFFFFFu;
    float m_Depth = 0.0f;
    Vector3f m_Velocity = Vector3f(0, 0, 0);
    Vector3f m_LastPosition = Vector3f(0, 0, 0);
    float m_OrthographicSize = 0.0f;
    float m_FieldOfView = 0.0f;
    float m_NearClip = 0.0f;
    float m_FarClip = 0.0f;
    int m_RenderingPath = kRenderPathUsePlayerSettings;
    float m_LayerCullDistances[kCullingLayerCount] = {};
    float m_Aspect = 1.0f;
    int m_TransparentSortMode = 0;
    int m_CubeFace = -1;
    uint32_t m_DepthTextureMode = 0;
    mutable bool m_WorldToCameraDirty = true;
    mutable bool m_ProjectionDirty = true;
    mutable bool m_WorldToClipDirty = true;
    bool m_ImplicitWorldToCameraMatrix = true;
    bool m_ImplicitProjectionMatrix = true;
    bool m_ImplicitAspect = true;
    bool m_Orthographic = false;
    bool m_OcclusionCulling = true;
    bool m_SphericalLayerCulling = false;
    bool m_HDR = false;
    bool m_UsingHDR = false; // the HDR decision of the current render
    bool m_IsRendering = false;
};

// GetCameraRect of the camera with zero origin; the window's size without a camera.
Rectf GetCameraOrWindowRect(const Camera* camera);

// The shaders that draw a camera's depth and depth-normals textures; null when missing or unsupported.
Shader* GetDepthTextureShader();
Shader* GetDepthNormalsTextureShader();
} // namespace Tarne

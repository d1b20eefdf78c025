// The road of one camera render: target, matrices, built-in shader values, clear, the render loop
// of the camera's path, image filters and clean-up.

#include "Runtime/Camera/Camera.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/Culler.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/ShaderReplacement.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Shaders/Assets/ScriptMapper.h"
#include "Runtime/Shaders/Assets/Shader.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempRenderTexturePool.h"
#include "Runtime/Utilities/ColorSpace.h"
#include "Runtime/Utilities/Logging.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tarne
{
namespace
{
// Without quality settings the answer is 0, which every caller here treats as no multisampling.
int GetAntiAliasing()
{
    const QualitySettings* quality = GetQualitySettings();
    return quality != nullptr ? quality->GetCurrentLevel().antiAliasing : 0;
}

bool IsLinearColorSpace()
{
    return GetActiveColorSpace() == kLinearColorSpace;
}

// Built-in value indices by name, looked up once.
struct CameraShaderParams
{
    int worldSpaceCameraPos, projectionParams, screenParams, zBufferParams;
    int time, sinTime, cosTime, piTime, deltaTime, colorSpaceGrey;
    int worldToCamera, cameraToWorld;

    CameraShaderParams()
    {
        LookupBuiltinVectorParam("_WorldSpaceCameraPos", worldSpaceCameraPos);
        LookupBuiltinVectorParam("_ProjectionParams", projectionParams);
        LookupBuiltinVectorParam("_ScreenParams", screenParams);
        LookupBuiltinVectorParam("_ZBufferParams", zBufferParams);
        LookupBuiltinVectorParam("_Time", time);
        LookupBuiltinVectorParam("_SinTime", sinTime);
        LookupBuiltinVectorParam("_CosTime", cosTime);
        LookupBuiltinVectorParam("_PiTime", piTime);
        LookupBuiltinVectorParam("tarne_DeltaTime", deltaTime);
        LookupBuiltinVectorParam("tarne_ColorSpaceGrey", colorSpaceGrey);
        LookupBuiltinMatrixParam("_WorldToCamera", worldToCamera);
        LookupBuiltinMatrixParam("_CameraToWorld", cameraToWorld);
    }
};

const CameraShaderParams& GetCameraShaderParams()
{
    // A function-local static runs the lookups on the first call rather than at static
    // initialization, and the indices are then kept for the life of the process.
    static const CameraShaderParams params;
    return params;
}

// An orthographic camera may hold near or far at 0: a term with a zero divisor is written as 0.
float DivideOrZero(double numerator, double denominator)
{
    return denominator != 0.0 ? static_cast<float>(numerator / denominator) : 0.0f;
}

// Holds the step within 0.005 to 0.2, so the reciprocals sent to shaders stay between 5 and 200
// and a zero step never becomes a divisor.
float ClampDeltaTime(float dt)
{
    return std::min(dt < 0.005f ? 0.005f : dt, 0.2f);
}

void SendCameraMessage(Camera& camera, const MessageIdentifier& message)
{
    MessageData data;
    camera.SendMessageToGameObject(message, data);
}
} // namespace

// Clears inside rect only, by way of the scissor. The mask starts as a full clear, so a solid
// colour camera and any flag value without its own case both clear everything.
void ClearCameraTarget(uint32_t clearFlags, const Rectf& rect, const ColorRGBAf& color, bool skyboxAvailable)
{
    GfxClearFlags mask = kGfxClearAll;
    switch (clearFlags)
    {
    case Camera::kSkybox:
        // The skybox will cover the colour, so only depth and stencil need clearing. With no
        // skybox to draw, the old colours would show through, hence the full clear with the
        // background colour.
        mask = skyboxAvailable ? kGfxClearDepthStencil : kGfxClearAll;
        break;
    case Camera::kDontClear:
        // Leaves before any device call, so the scissor state is untouched too.
        return;
    case Camera::kDepthOnly:
        mask = kGfxClearDepthStencil;
        break;
    default:
        break;
    }
    GfxDevice& device = GetGfxDevice();
    const RectInt scissor = FlipRectForScreen(device, RectfToRectInt(rect));
    device.SetScissorRect(scissor.x, scissor.y, scissor.width, scissor.height);
    const uint64_t start = GetGfxStatsTicks();
    device.Clear(mask, color, 1.0f, 0);
    device.GetFrameStats().frame.clearTicks += GetGfxStatsTicks() - start;
    // Without this the draws that follow would stay clipped to the clear rectangle. A scissor set
    // before the call is not restored.
    device.DisableScissor();
}

// Runs one render in a fixed order: depth textures, target and matrices, scene, flares and
// filters, GUI layer, release. m_IsRendering stops a callback raised along the way from entering
// again. After RenderingDepth::Change(true) there is no early return, and one added later would
// have to undo that call, the flag and the temporary buffers.
void Camera::Render(int renderFlags, Shader* replacementShader, const std::string& replacementTag)
{
    if (!IsValidToRender())
        return;
    if (m_IsRendering)
    {
        WarningAtLine("Attempting to render from a camera that is currently rendering. Create a copy of the camera "
                      "(Camear.CopyFrom) if you wish to do this.",
                      __LINE__, GetInstanceID());
        return;
    }
    m_IsRendering = true;

    // Records whether the caller passed a shader; DoRender then sends no pre-render or post-render
    // message.
    const bool explicitShader = replacementShader != nullptr;
    // The camera's own replacement shader joins once shaders are objects; none resolves yet.
    Shader* shader = replacementShader;
    const std::string& tag = replacementShader != nullptr ? replacementTag : m_ReplacementTag;

    RenderingDepth::Change(true);
    const Vector3f position = GetPosition();
    const TimeManager* time = GetTimeManager();
    // Distance moved since this camera's last render, times the inverse frame time: 0.5 units with
    // an inverse of 50 gives 25 units per second. It is 0 without a time manager. m_LastPosition
    // must be updated afterwards, or the difference would be zero.
    m_Velocity = (position - m_LastPosition) * (time != nullptr ? time->GetInvDeltaTime() : 0.0f);
    m_LastPosition = position;
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->SetCurrentCamera(this);

    // Must come before the main setup: it binds its own textures and calls SetupRender(0), which
    // overwrites m_CurrentTargetTexture and the device matrices.
    UpdateDepthTextures();
    // The added flag makes the filters prepare their textures before SetupRender picks one of them
    // as the target.
    SetupRender(renderFlags | kRenderFlagPrepareImageFilters);
    DoRender(nullptr, explicitShader, shader, tag);

    // Read after DoRender, so a callback that disables the camera also skips the flares, filters
    // and GUI layer, unless the render was explicit.
    const bool enabledOrExplicit = (renderFlags & kRenderFlagExplicit) != 0 || GetEnabled();
    if (enabledOrExplicit)
    {
        if (shader == nullptr)
            RenderFlaresAndObjectCallbacks();
        DoImageFilters(*m_RenderLoop, RenderTexture::GetCreated(GetTargetTexture()), false);
    }
    // The scene may have been drawn into a filter texture; from here on the current target is the
    // camera's own again, or null.
    m_CurrentTargetTexture = RenderTexture::GetCreated(GetTargetTexture());
    // Lowered before the GUI layer runs, so the callback there does not meet the re-entry guard.
    m_IsRendering = false;
    if (enabledOrExplicit && (!explicitShader || shader == nullptr))
        RenderGUILayer();
    RenderingDepth::Change(false);

    ClearIntermediateRenderers(m_IntermediateRenderers, 0);
    m_RenderLoop->Cleanup();
    CleanupRenderLoop(*m_RenderLoop);
    // Comes last because the scene and the filters may still sample the depth textures.
    ReleaseDepthTextures();
}

// Serves the main pass and, with flags of 0, the depth texture pass. Without
// kRenderFlagSetRenderTarget the bound surfaces and the device viewport stay as they are, and just
// the camera's target choice, the manager's viewport, the matrices and the shader values change.
void Camera::SetupRender(int renderFlags)
{
    m_UsingHDR = ShouldUseHDR();
    const bool force = ForcesIntoRenderTexture();
    ImageFilters& filters = m_RenderLoop->imageFilters;
    if ((renderFlags & kRenderFlagPrepareImageFilters) != 0)
        filters.Prepare(force, m_UsingHDR);

    m_CurrentTargetTexture = nullptr;
    if (!UsesScreenForCompositing(force))
    {
        // Drawing goes to a filter texture when the screen cannot be used directly. If the filters
        // have none, the camera's own target texture takes its place, which may again be null.
        m_CurrentTargetTexture = (renderFlags & kRenderFlagSecondImageFilterTexture) != 0 ? filters.secondTexture
                                                                                          : filters.firstTexture;
        if (m_CurrentTargetTexture == nullptr)
            m_CurrentTargetTexture = RenderTexture::GetCreated(GetTargetTexture());
    }

    GfxDevice& device = GetGfxDevice();
    const RectInt cameraRect = RectfToRectInt(GetCameraRect(false));
    RenderManager* manager = GetRenderManagerPtr();
    if (manager != nullptr)
        manager->SetCurrentViewport(cameraRect);

    if ((renderFlags & kRenderFlagSetRenderTarget) != 0)
    {
        m_CurrentTargetTexture = RenderTexture::GetCreated(m_CurrentTargetTexture);
        // Cameras render cube maps face by face elsewhere; a plain target has no face.
        const int face = -1;
        RenderSurfaceHandle color;
        RenderSurfaceHandle depth;
        // Null stands for the camera's raw colour and depth buffers. Their owner then becomes the
        // current texture, so later tests of m_CurrentTargetTexture see what is really bound.
        if (m_CurrentTargetTexture == nullptr)
        {
            color = m_TargetColorBuffer;
            depth = m_TargetDepthBuffer;
            m_CurrentTargetTexture = m_TargetBuffersOwner;
        }
        else
        {
            color = m_CurrentTargetTexture->GetColorSurfaceHandle();
            depth = m_CurrentTargetTexture->GetDepthSurfaceHandle();
        }
        int width = 0;
        int height = 0;
        device.GetRenderSurfaceSize(color, width, height);
        RenderTexture::SetActiveTargets(1, &color, depth, m_CurrentTargetTexture, width, height, 0, face,
                                        RenderTexture::kActiveKeepViewport);
        const RectInt viewport = FlipRectForScreen(
            device, m_CurrentTargetTexture != nullptr ? RectfToRectInt(GetRenderRectangle()) : cameraRect);
        device.SetViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    }

    // Both matrices must reach the device before SetupShaderGlobals, which reads them back to
    // derive the world clip planes.
    device.SetProjectionMatrix(GetProjectionMatrix());
    device.SetViewMatrix(GetWorldToCameraMatrix());
    SetupShaderGlobals();
}

void Camera::DoRender(PerformRenderFunction customRender, bool explicitShader, Shader* replacementShader,
                      const std::string& replacementTag)
{
    if (!IsValidToRender())
        return;
    if (!explicitShader)
        SendCameraMessage(*this, kOnPreRender);

    GfxDevice& device = GetGfxDevice();
    const bool linear = IsLinearColorSpace();
    // No render texture is ever active yet: the back buffer writes sRGB in linear space.
    device.SetSRGBWrite(linear);
    ColorRGBAf background = m_BackGroundColor;
    if (linear)
    {
        // The clear runs with sRGB writing on, which encodes the colour again. A background of 0.5
        // becomes about 0.214 here and is stored as 0.5. Alpha has no such curve and is left
        // alone.
        background.r = SRGBToLinear(background.r);
        background.g = SRGBToLinear(background.g);
        background.b = SRGBToLinear(background.b);
    }
    // A replacement shader render counts as having no skybox, so a kSkybox camera then clears to
    // its background colour.
    const bool skyboxAvailable = replacementShader == nullptr && GetSkyboxMaterial() != nullptr;
    ClearCameraTarget(m_ClearFlags, GetRenderRectangle(), background, skyboxAvailable);
    device.SetSRGBWrite(false);

    // A custom function replaces just the render loop; the clear and the messages around it stay
    // the same.
    if (customRender != nullptr)
    {
        customRender(*this, *m_RenderLoop, m_VisibleNodes, replacementShader, replacementTag);
    }
    else
        DoRenderLoop(*m_RenderLoop, GetRenderingPath(), m_VisibleNodes, false, replacementShader, replacementTag);

    if (!explicitShader)
        SendCameraMessage(*this, kOnPostRender);
    device.SetNormalizationMode(0, false);
}

// Resolves the path in steps: the player setting if asked for, deferred lighting lowered to
// forward, then a device check. A camera that inherits deferred lighting gets forward on a device
// with shaderCaps 20 and hasForwardRenderingPath, and vertex lit when either is lacking. Without
// player settings, the inherited path is forward.
int Camera::GetRenderingPath() const
{
    int path = m_RenderingPath;
    if (path == kRenderPathUsePlayerSettings)
    {
        const PlayerSettings* player = GetPlayerSettings();
        path = player != nullptr ? player->m_RenderingPath : kRenderPathForward;
    }
    if (path == kRenderPathDeferredLighting)
        path = kRenderPathForward;
    const DeviceCaps& caps = GetDeviceCaps();
    if (path == kRenderPathForward && caps.shaderCaps >= 20 && caps.hasForwardRenderingPath)
        return kRenderPathForward;
    return kRenderPathVertexLit;
}

bool Camera::ShouldUseHDR() const
{
    if (!m_HDR)
        return false;
    const RenderTextureFormat format = GetGfxDevice().GetDefaultHDRRTFormat();
    const int index = static_cast<int>(format);
    const DeviceCaps& caps = GetDeviceCaps();
    // The format's number indexes the capability array, so the range test has to come first.
    const bool supported =
        index >= 0 && index < kDeviceCapsRenderTextureFormatCount && caps.supportsRenderTextureFormat[index];
    // HDR gives way to anti-aliasing: any level other than 0 turns it off.
    return supported && GetAntiAliasing() == 0;
}

bool Camera::ForcesIntoRenderTexture() const
{
    // Multisampling wins over filters: at a level of 2 or more on a capable device the answer is
    // false, even when after-opaque filters exist.
    if (GetDeviceCaps().hasMultiSample && GetAntiAliasing() > 1)
        return false;
    return m_RenderLoop->imageFilters.HasAfterOpaqueFilters();
}

// The order of the tests matters. A forced texture or a target of the camera's own rules the
// screen out, then multisampling demands it. Otherwise only cameras that keep the existing colour
// draw straight to it, since an intermediate texture would not hold what was drawn there earlier.
bool Camera::UsesScreenForCompositing(bool forceIntoRenderTexture) const
{
    if (forceIntoRenderTexture || RenderTexture::GetCreated(GetTargetTexture()) != nullptr ||
        m_TargetColorBuffer.IsValid())
        return false;
    if (GetAntiAliasing() >= 2 && GetDeviceCaps().hasMultiSample)
        return true;
    return m_ClearFlags != kSkybox && m_ClearFlags != kSolidColor;
}

Rectf Camera::GetRenderRectangle() const
{
    // Intermediate image-filter textures need a texture size, which no texture has yet.
    return GetCameraRect(false);
}

void Camera::AddImageFilter(const ImageFilter& filter)
{
    m_RenderLoop->imageFilters.Add(filter);
}

void Camera::RemoveImageFilter(const ImageFilter& filter)
{
    m_RenderLoop->imageFilters.Remove(filter);
}

Material* Camera::GetSkyboxMaterial() const
{
    // No skybox component class is registered, so the render settings' material is the only one.
    const RenderSettings* settings = GetRenderSettings();
    return settings != nullptr ? settings->GetSkyboxMaterial().Deref() : nullptr;
}

// Uses the same flag and material as the clear. If the two disagreed, a clear that spared the
// colour could be left with no skybox over it.
void Camera::RenderSkybox()
{
    if (m_ClearFlags != kSkybox)
        return;
    if (Material* material = GetSkyboxMaterial())
        DrawSkybox(material, *this);
}

void Camera::RenderFlaresAndObjectCallbacks()
{
    GameObject* go = GetGameObjectPtr();
    // Flares need an enabled layer on the camera's own object; the render object callbacks below
    // run with or without it.
    const auto* layer = go != nullptr ? dynamic_pptr_cast<Behaviour>(go->QueryComponentByClassID(FlareLayer::kClassID))
                                      : nullptr;
    if (layer != nullptr && layer->GetEnabled())
        FlareManager::Get().RenderFlares();
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->InvokeOnRenderObject();
}

namespace
{
// One callback shared by all cameras. Setting it replaces the previous one, and null turns the GUI
// layer off.
Camera::GUILayerRenderer s_GUILayerRenderer = nullptr;
}

void Camera::SetGUILayerRenderer(GUILayerRenderer renderer)
{
    s_GUILayerRenderer = renderer;
}

void Camera::RenderGUILayer()
{
    if (s_GUILayerRenderer != nullptr)
        s_GUILayerRenderer(*this);
}

void Camera::SetupShaderGlobals()
{
    const CameraShaderParams& ids = GetCameraShaderParams();
    GfxDevice& device = GetGfxDevice();
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();

    const Vector3f position = GetPosition();
    values.vectors[ids.worldSpaceCameraPos] = Vector4f(position.x, position.y, position.z, 0.0f);
    if (Transform* transform = GetGameObject().QueryTransform())
    {
        // These matrices lack the z mirror of GetWorldToCameraMatrix, so a point in front of the
        // camera has positive z in _WorldToCamera space.
        values.matrices[ids.worldToCamera] = transform->GetWorldToLocalMatrixNoScale();
        const Matrix4x4f cameraToWorld = transform->GetLocalToWorldMatrixNoScale();
        values.matrices[ids.cameraToWorld] = cameraToWorld;
        // Reflection shaders read it from the global sheet; y mirrored.
        Matrix4x4f reflection = cameraToWorld;
        reflection.Scale(Vector3f(1.0f, -1.0f, 1.0f));
        // Interned per render, as the depth texture names are.
        if (Quenbrill::PropertySheet* global = Quenbrill::GetGlobalPropertySheet())
            global->SetArray(FastPropertyName("_Reflection"), 16, reflection.m_Data);
    }
    UpdateCameraClipPlaneParams();

    const TimeManager* time = GetTimeManager();
    const float t = time != nullptr ? time->GetTimeSinceLevelLoad() : 0.0f;
    constexpr float kPi = std::numbers::pi_v<float>;
    // The same clock at four speeds: at t = 10 this is (0.5, 10, 20, 30).
    values.vectors[ids.time] = Vector4f(t / 20.0f, t, 2.0f * t, 3.0f * t);
    values.vectors[ids.sinTime] = Vector4f(std::sin(t / 8.0f), std::sin(t / 4.0f), std::sin(t / 2.0f), std::sin(t));
    values.vectors[ids.cosTime] = Vector4f(std::cos(t / 8.0f), std::cos(t / 4.0f), std::cos(t / 2.0f), std::cos(t));
    values.vectors[ids.piTime] = Vector4f(std::fmod(t, kPi), std::fmod(2.0f * t, kPi), std::fmod(3.0f * t, kPi),
                                          std::fmod(4.0f * t, kPi));
    const float dt = ClampDeltaTime(time != nullptr ? time->GetDeltaTime() : 0.0f);
    const float sdt = ClampDeltaTime(time != nullptr ? time->GetSmoothDeltaTime() : 0.0f);
    values.vectors[ids.deltaTime] = Vector4f(dt, 1.0f / dt, sdt, 1.0f / sdt);

    const double nearPlane = GetProjectionNear();
    const double farPlane = GetProjectionFar();
    values.vectors[ids.projectionParams] =
        Vector4f(device.GetInvertProjection() ? -1.0f : 1.0f, static_cast<float>(nearPlane),
                 static_cast<float>(farPlane), DivideOrZero(1.0, farPlane));
    const Rectf screen = GetCameraRect(true);
    // z and w are one plus the size of a pixel, so a shader gets that size by subtracting 1. A
    // width of 800 gives 1.00125.
    values.vectors[ids.screenParams] = Vector4f(screen.width, screen.height, 1.0f + DivideOrZero(1.0, screen.width),
                                                1.0f + DivideOrZero(1.0, screen.height));
    // Lets a shader linearize depth d without matrices. With near 0.5 and far 100 the vector is
    // (-199, 200, -1.99, 2). Then 1 / (z * d + w) gives 0.5 at d = 0 and 100 at d = 1, while x and
    // y give the same distance as a fraction of far. A near plane of 0 makes all four terms 0.
    const float farOverNear = DivideOrZero(farPlane, nearPlane);
    const double oneMinus = nearPlane != 0.0 ? 1.0 - farPlane / nearPlane : 0.0;
    values.vectors[ids.zBufferParams] =
        Vector4f(static_cast<float>(oneMinus), farOverNear, DivideOrZero(oneMinus, farPlane),
                 DivideOrZero(farOverNear, farPlane));

    // 0.214 is the sRGB value 0.5 decoded to linear, so the grey looks the same in both colour
    // spaces.
    const float grey = IsLinearColorSpace() ? 0.21404114f : 0.5f;
    values.vectors[ids.colorSpaceGrey] = Vector4f(grey, grey, grey, 0.5f);
}

namespace
{
// Looked up per render: the name and keyword registries may be rebuilt between renders.
struct DepthTextureNames
{
    FastPropertyName depth{"_CameraDepthTexture"};
    FastPropertyName depthNormals{"_CameraDepthNormalsTexture"};
    ShaderKeyword softParticles = ShaderKeywords::Create("SOFTPARTICLES_ON");
};

// Null when missing or not supported on the device.
Shader* FindSupportedShader(const char* name)
{
    ScriptMapper* mapper = GetScriptMapper();
    Shader* shader = mapper != nullptr ? mapper->FindShader(name) : nullptr;
    return shader != nullptr && shader->IsSupported() ? shader : nullptr;
}
} // namespace

Shader* GetDepthTextureShader()
{
    return FindSupportedShader("Hidden/Camera-DepthTexture");
}

Shader* GetDepthNormalsTextureShader()
{
    return FindSupportedShader("Hidden/Camera-DepthNormalTexture");
}

void Camera::UpdateDepthTextures()
{
    const DepthTextureNames names;
    // Switched off first, so every early return below leaves soft particles disabled; they are
    // enabled only once the device checks have passed and the depth bit is set.
    g_ShaderKeywords.Disable(names.softParticles);
    // A bit mask: bit 1 asks for the depth texture and bit 2 for depth with normals. Both may be
    // set, and each then gets its own pass over the visible nodes.
    const uint32_t mode = m_DepthTextureMode;
    if (mode == 0)
        return;
    const DeviceCaps& caps = GetDeviceCaps();
    if (!RenderTexture::IsEnabled() || caps.shaderCaps < 20 || !caps.SupportsRenderTextureFormat(kRTFormatDepth))
        return;
    const QualitySettings* quality = GetQualitySettings();
    if (quality != nullptr && quality->GetCurrentLevel().softParticles && (mode & 1u) != 0)
        g_ShaderKeywords.Enable(names.softParticles);
    if (!IsValidToRender())
        return;
    if ((mode & 1u) != 0)
        RenderDepthTexture(&m_DepthTexture, kRTFormatDepth, GetDepthTextureShader(), ColorRGBAf(1, 1, 1, 1),
                           names.depth.index);
    if ((mode & 2u) != 0)
        RenderDepthTexture(&m_DepthNormalsTexture, kRTFormatARGB32, GetDepthNormalsTextureShader(),
                           ColorRGBAf(0.5f, 0.5f, 1, 1), names.depthNormals.index);
    const GfxDeviceRenderer renderer = GetGfxDevice().GetRenderer();
    if ((mode & 3u) != 0 && (renderer == kGfxRendererOpenGLES || renderer == kGfxRendererOpenGLES20))
        RenderTexture::SetActive(m_CurrentTargetTexture, 0, 0);
}

void Camera::RenderDepthTexture(RenderTexture** slot, int format, Shader* shader, const ColorRGBAf& clearColor,
                                int propertyNameIndex)
{
    TempRenderTexturePool* pool = GetTempRenderTexturePool();
    if (shader == nullptr || pool == nullptr)
        return;
    // A buffer still held from before goes back to the pool first, or it would be lost when the
    // slot is overwritten. The slot is then also null if no new buffer can be had.
    if (*slot != nullptr)
    {
        pool->ReleaseTempBuffer(*slot);
        *slot = nullptr;
    }
    // The camera's own pixel size: the pool's "current camera" is not always this one.
    const Rectf rect = GetCameraRect(true);
    // Sizes are rounded and kept at 1 or more, so a rectangle 0.3 pixels wide still asks for a
    // valid texture.
    RenderTexture* texture = pool->GetTempBuffer(std::max(1, int(std::lround(rect.width))),
                                                 std::max(1, int(std::lround(rect.height))), 1, format, 0,
                                                 TempRenderTexturePool::kSRGBLinear);
    if (texture == nullptr)
        return;
    *slot = texture;
    RenderTexture::SetActive(texture, 0, 0);
    GfxDevice& device = GetGfxDevice();
    device.Clear(kGfxClearAll, clearColor, 1.0f, 0);
    // Flags of 0 keep the texture just bound as the target, while the camera's matrices and shader
    // values are still loaded for the replacement pass.
    SetupRender(0);
    RenderingDepth::Change(true);
    RenderSceneShaderReplacement(m_VisibleNodes, *shader, "RenderType");
    RenderingDepth::Change(false);
    device.SetNormalizationMode(0, false);
    // Built from the index found by the caller, so the name is not looked up again.
    FastPropertyName name;
    name.index = propertyNameIndex;
    if (Quenbrill::PropertySheet* global = Quenbrill::GetGlobalPropertySheet())
        global->SetTexture(name, texture);
}

// The slots are emptied even without a pool, so no buffer is handed back a second time on the next
// render.
void Camera::ReleaseDepthTextures()
{
    TempRenderTexturePool* pool = GetTempRenderTexturePool();
    for (RenderTexture** slot : {&m_DepthTexture, &m_DepthNormalsTexture})
    {
        if (*slot != nullptr && pool != nullptr)
            pool->ReleaseTempBuffer(*slot);
        *slot = nullptr;
    }
}
} // namespace Tarne

/*
 * Holds the camera's settings, moves them to and from serialized data, and keeps the camera's
 * place in the render manager up to date. Setters store a value and raise dirty flags, and no
 * matrix is rebuilt here. Ranges are repaired in CheckConsistency, not in the setters. Changes
 * that can affect the camera's list or order go through ResortInManager, which removes the camera
 * and adds it again, so they also reset its velocity and any implicit aspect.
 */
#include "Runtime/Camera/Camera.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Culler.h"
#include "Runtime/Camera/CullingMaskBits.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"
#include "Runtime/Serialize/TransferFunctions/TransferNameConversions.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Utilities/Logging.h"

#include <algorithm>
#include <cstring>

namespace Tarne
{
namespace
{
constexpr int kCameraSerializedVersion = 2;
constexpr float kMinimumPerspectiveNear = 0.01f;
constexpr float kMinimumClipRange = 0.01f;
constexpr size_t kVisibleNodesReserve = 200;

// Maps null to id 0, so a missing texture and an empty reference compare equal in
// SetTargetBuffers.
int TextureInstanceID(const Texture* texture)
{
    return texture != nullptr ? texture->GetInstanceID() : 0;
}

// Without quality settings this reports 0, which CheckHDRSupport treats as antialiasing being off.
int AntiAliasingSamples()
{
    const QualitySettings* quality = GetQualitySettings();
    return quality != nullptr ? quality->GetCurrentLevel().antiAliasing : 0;
}
} // namespace

// Target textures are stored by id.
template <>
struct SerializeTraits<PPtr<RenderTexture>> : ReferenceSerializeTraits<PPtr<RenderTexture>>
{
    static std::string_view GetTypeString() { return "PPtr<RenderTexture>"; }
    static int GetInstanceID(const PPtr<RenderTexture>& reference) { return reference.GetInstanceID(); }
    static void SetInstanceID(PPtr<RenderTexture>& reference, int instanceID) { reference.SetInstanceID(instanceID); }
};

void Camera::InitializeClass()
{
    // The cast needs no check because the callback is registered under this class's own id. The
    // lambda captures nothing and finds its camera through the receiver.
    GetMessageHandler().RegisterMessageCallback(
        kClassID, kOnTransformChanged,
        [](Object* receiver, int, MessageData&) { static_cast<Camera*>(receiver)->OnTransformChanged(); },
        kMessageInt);
    // Data that still carries the old field name loads into the field Transfer calls
    // "orthographic". The registration is skipped when no conversion table exists.
    if (TransferNameConversions* conversions = TransferNameConversions::Get())
        conversions->AddRenamedField("Camera", "is ortho graphic", "orthographic");
}

Camera::Camera(MemLabelId memLabel, ObjectCreationMode mode) : Behaviour(memLabel, mode)
{
    m_WorldToCameraMatrix.SetIdentity();
    m_ProjectionMatrix.SetIdentity();
    m_WorldToClipMatrix.SetIdentity();
    // Reserves capacity only. The list starts empty and can grow past this, while culls of up to
    // 200 nodes need no reallocation.
    m_VisibleNodes.reserve(kVisibleNodesReserve);
    m_RenderLoop = CreateRenderLoop(*this);
}

Camera::~Camera()
{
    ReleaseDepthTextures();
    ClearIntermediateRenderers(m_IntermediateRenderers, 0);
    delete m_Culler;
    DeleteRenderLoop(m_RenderLoop);
}

// One body serves every transfer direction, so the order of calls and the name strings are part of
// the stored format. Renaming a string or moving a line changes how existing data is read.
template <class TransferFunction>
void Camera::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kCameraSerializedVersion);
    transfer.Transfer(m_ClearFlags, "m_ClearFlags", kMetaFlagPlainSetting);
    transfer.Transfer(m_BackGroundColor, "m_BackGroundColor", kMetaFlagPlainSetting);
    transfer.Transfer(m_NormalizedViewPortRect, "m_NormalizedViewPortRect");
    transfer.Transfer(m_NearClip, "near clip plane");
    transfer.Transfer(m_FarClip, "far clip plane");
    transfer.Transfer(m_FieldOfView, "field of view", kMetaFlagPlainSetting);
    transfer.Transfer(m_Orthographic, "orthographic");
    // Pads after the one-byte bool so that the float that follows starts on an aligned position.
    transfer.Align();
    transfer.Transfer(m_OrthographicSize, "orthographic size");
    transfer.Transfer(m_Depth, "m_Depth");
    // The mask travels through a wrapper type, then is copied back. When reading, the copy brings
    // in the loaded bits; when writing, it puts back the same value.
    CullingMaskBits mask{m_CullingMask};
    transfer.Transfer(mask, "m_CullingMask");
    m_CullingMask = mask.m_Bits;
    transfer.Transfer(m_RenderingPath, "m_RenderingPath");
    transfer.Transfer(m_TargetTexture, "m_TargetTexture");
    transfer.Transfer(m_HDR, "m_HDR");
}

TARNE_IMPLEMENT_TRANSFERS(Camera)

void Camera::Reset()
{
    Super::Reset();
    m_ClearFlags = kSkybox;
    m_BackGroundColor = ColorRGBAf(49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 5.0f / 255.0f);
    m_NormalizedViewPortRect = Rectf(0, 0, 1, 1);
    m_Depth = 0.0f;
    m_NearClip = 0.3f;
    m_FarClip = 1000.0f;
    m_RenderingPath = kRenderPathUsePlayerSettings;
    m_Aspect = 1.0f;
    m_Orthographic = false;
    m_HDR = false;
    m_TransparentSortMode = 0;
    m_OrthographicSize = 100.0f;
    m_FieldOfView = 60.0f;
    // The fields above were assigned directly, without the setters, so the cached matrices have to
    // be invalidated by hand.
    m_WorldToCameraDirty = m_ProjectionDirty = m_WorldToClipDirty = true;
}

void Camera::CheckConsistency()
{
    Super::CheckConsistency();
    // The path may come from data as any integer. A stored 7 becomes 2 and a stored -5 becomes -1.
    m_RenderingPath = std::clamp(m_RenderingPath, int(kRenderPathUsePlayerSettings), int(kRenderPathDeferredLighting));
    // An orthographic camera may keep a near plane at or behind the eye.
    if (!m_Orthographic && m_NearClip < kMinimumPerspectiveNear)
        m_NearClip = kMinimumPerspectiveNear;
    // Must follow the near plane repair, since it builds on the final near value. A perspective
    // camera loaded with near 0 and far 0 ends with near 0.01 and far 0.02.
    if (m_FarClip < m_NearClip + kMinimumClipRange)
        m_FarClip = m_NearClip + kMinimumClipRange;
}

void Camera::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    // A loaded depth or target texture changes the camera's place in the render manager.
    if ((awakeMode & 1) == 0 && IsAddedToManager())
        ResortInManager();
    // Loading writes the fields without going through the setters, so every cached matrix may be
    // stale.
    m_WorldToCameraDirty = m_ProjectionDirty = m_WorldToClipDirty = true;
    // A loaded viewport rectangle can change the pixel rectangle that an implicit aspect is
    // derived from. An aspect that is not implicit is left as it is.
    if (m_ImplicitAspect)
        ResetAspect();
    if (m_HDR)
        CheckHDRSupport();
}

void Camera::CheckHDRSupport()
{
    // The two tests are independent, so one call can log both warnings. This one uses the resolved
    // rendering path, not the stored field, which may only say to use the player settings.
    if (AntiAliasingSamples() > 0 && GetRenderingPath() == kRenderPathForward)
        WarningAtLine("HDR and MultisampleAntiAliasing (in Forward Rendering Path) is not supported. This camera will "
                      "render without HDR buffers. Disable Antialiasing in the Quality settings if you want to use HDR.",
                      __LINE__, GetInstanceID());
    if (!GetDeviceCaps().SupportsRenderTextureFormat(GetGfxDevice().GetDefaultHDRRTFormat()))
        WarningAtLine("HDR RenderTexture format is not supported on this platform. This camera will render without "
                      "HDR buffers.",
                      __LINE__, GetInstanceID());
}

void Camera::OnTransformChanged()
{
    // The projection does not depend on the transform, so its cache stays valid. The combined
    // world-to-clip matrix does, and is marked as well.
    m_WorldToCameraDirty = true;
    m_WorldToClipDirty = true;
}

void Camera::AddToManager()
{
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->AddCamera(this);
    if (m_ImplicitAspect)
        ResetAspect();
    // Starts motion tracking afresh from the current position, so a move made while the camera was
    // out of the manager does not count as velocity.
    m_Velocity = Vector3f(0, 0, 0);
    m_LastPosition = GetPosition();
}

void Camera::RemoveFromManager()
{
    // Runs even when no render manager exists. GetCuller creates the culler if the camera has none
    // yet, so the call always has an object to work on.
    GetCuller().Flush();
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->RemoveCamera(this);
}

void Camera::ResortInManager()
{
    RemoveFromManager();
    AddToManager();
}

void Camera::SetTargetBuffers(RenderTexture* texture, RenderSurfaceHandle color, RenderSurfaceHandle depth,
                              RenderTexture* owner)
{
    const PPtr<RenderTexture> target = PPtr<RenderTexture>::FromInstanceID(TextureInstanceID(texture));
    // With a texture, matching ids are enough and the surfaces are not compared. Without one, both
    // surfaces must match too, because two different sets of explicit surfaces share the empty
    // texture id.
    if (target == m_TargetTexture &&
        (texture != nullptr || (color == m_TargetColorBuffer && depth == m_TargetDepthBuffer)))
        return;
    // Has to be read before the fields below are overwritten. On screen here means neither a
    // resolved target texture nor an owner of explicit surfaces.
    const bool wasOnScreen = GetTargetTexture() == nullptr && m_TargetBuffersOwner == nullptr;
    m_TargetTexture = target;
    m_TargetColorBuffer = color;
    m_TargetDepthBuffer = depth;
    m_TargetBuffersOwner = owner;
    RenderManager* manager = GetRenderManagerPtr();
    // Read before the re-sort, which takes the camera out of the manager for a moment.
    const bool wasCurrent = manager != nullptr && manager->GetCurrentCamera() == this;
    // On-screen and off-screen cameras are held in different lists.
    if (IsAddedToManager())
        ResortInManager();
    // Makes the camera current again only if it was current and both its old and its new target
    // are off screen. Moving to or from the screen leaves the manager's own choice in place.
    if (wasCurrent && !wasOnScreen && (texture != nullptr || owner != nullptr))
        manager->SetCurrentCamera(this);
}

void Camera::SetTargetTexture(RenderTexture* texture)
{
    // Empty handles and a null owner drop any explicit surfaces set earlier, so a null texture
    // leads back to the screen.
    SetTargetBuffers(texture, RenderSurfaceHandle(), RenderSurfaceHandle(), nullptr);
}

void Camera::SetFov(float fov)
{
    // Stored without a range check, as in the other projection setters. IsValidToRender later
    // rejects a camera whose values cannot be drawn.
    m_FieldOfView = fov;
    MarkProjectionDirty();
}

void Camera::SetNear(float nearPlane)
{
    m_NearClip = nearPlane;
    MarkProjectionDirty();
}

void Camera::SetFar(float farPlane)
{
    m_FarClip = farPlane;
    MarkProjectionDirty();
}

void Camera::SetOrthographicSize(float size)
{
    m_OrthographicSize = size;
    MarkProjectionDirty();
}

void Camera::SetOrthographic(bool orthographic)
{
    m_Orthographic = orthographic;
    MarkProjectionDirty();
}

void Camera::SetLayerCullDistances(const float* distances)
{
    // The source must hold a full array, since the size comes from the member. No flag is raised
    // because each cull reads the distances anew.
    std::memcpy(m_LayerCullDistances, distances, sizeof(m_LayerCullDistances));
}

Culler& Camera::GetCuller()
{
    if (m_Culler == nullptr)
        m_Culler = new Culler();
    return *m_Culler;
}
} // namespace Tarne

/*
 * Draws a camera-facing ribbon behind a moving object. OnTransformChanged only raises a flag;
 * UpdateRenderer then drops expired points and may push the current position at the front, so
 * points and their times run in parallel from newest to oldest. Render rebuilds the whole strip
 * from those world-space points for the current camera. BuildTrailStrip also measures the points,
 * and Render stores the widened result as the bounds that UpdateTransformInfo later turns into
 * boxes.
 */
#include "Runtime/Filters/Mesh/TrailRenderer.h"

#include "Runtime/BaseClasses/CloneObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/TimeSource.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"
#include "Runtime/Utilities/Quaternionf.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Tarne
{
namespace
{
constexpr ColorRGBA32 kOpaqueWhite(255, 255, 255, 255);
// Delayed destruction due at the next pass.
constexpr float kDestroyAtOnce = -100.0f;

float CurrentTime()
{
    // Without a time source the clock stays at 0, so points stamped 0 do not expire while the
    // trail time is not negative.
    const TimeSource* time = GetTimeSource();
    return time != nullptr ? float(time->GetCurTime()) : 0.0f;
}

Matrix4x4f CurrentWorldToCamera()
{
    if (RenderManager* manager = GetRenderManagerPtr())
        if (Camera* camera = manager->GetCurrentCamera())
            return camera->GetWorldToCameraMatrix();
    return GetGfxDevice().GetViewMatrix();
}
} // namespace

template <class TransferFunction>
void TrailColors::Transfer(TransferFunction& transfer)
{
    // The entries are written as five separately named fields, not as an array, so these strings
    // are part of the serialized layout.
    transfer.Transfer(color[0], "m_Color[0]");
    transfer.Transfer(color[1], "m_Color[1]");
    transfer.Transfer(color[2], "m_Color[2]");
    transfer.Transfer(color[3], "m_Color[3]");
    transfer.Transfer(color[4], "m_Color[4]");
}

// Expects u in 0..1 and blends five colours over four equal spans. For u = 0.875, t is 229375
// (0x37FFF), giving k = 3 and f = 127, so a byte going from 255 to 0 comes out as 128.
ColorRGBA32 TrailColorAt(const TrailColors& colors, float u)
{
    // Fixed point: k is the colour pair, f the 8-bit fraction; two channels a word at a time.
    const uint32_t t = uint32_t(u * 262143.0f);
    // The scale 262143 is 0x3FFFF, so u = 1 still lands in pair 3 and k + 1 stays within the five
    // colours.
    const uint32_t k = std::min<uint32_t>(t >> 16, 3);
    const uint32_t f = (t & 0xFFFF) >> 8;
    const uint32_t a = colors.color[k].GetUInt32(), b = colors.color[k + 1].GetUInt32();
    // A falling channel makes the unsigned difference wrap; adding a back cancels the wrap, and
    // the mask drops the fraction bits left between the two channels.
    const uint32_t low = ((a & 0xFF00FF) + ((((b & 0xFF00FF) - (a & 0xFF00FF)) * f) >> 8)) & 0xFF00FF;
    const uint32_t high = ((((b >> 8) & 0xFF00FF) - ((a & 0xFF00FF00) >> 8)) * f + (a & 0xFF00FF00)) & 0xFF00FF00;
    return ColorRGBA32::FromUInt32(low | high);
}

// Writes 2 * count vertices in camera space and needs count of at least 2, since u divides by
// count - 1. The caller must seed the bounds, which grow by the bare world-space points without
// the width.
void BuildTrailStrip(const TrailStripParameters& parameters, const Vector3f* points, int count)
{
    const Matrix4x4f& view = parameters.worldToCamera;
    TrailVertex* out = parameters.output;
    Vector3f direction(0.0f, 0.0f, 0.0f);
    Vector3f q = view.MultiplyPoint3(points[0]);
    for (int i = 0; i < count; ++i)
    {
        const float u = float(i) / float(count - 1);
        Vector3f next = q;
        if (i + 1 < count)
        {
            next = view.MultiplyPoint3(points[i + 1]);
            direction = q - next;
        }
        // The tail keeps the direction of the point before it.
        Vector2f side(q.y * direction.z - q.z * direction.y, q.z * direction.x - q.x * direction.z);
        // In camera space the eye is the origin, so q is also the view ray and its cross product
        // with the direction points sideways on screen. The length is zero for coinciding points
        // or a segment seen end-on; both vertices then collapse onto q instead of dividing by
        // zero.
        const float length = std::sqrt(side.x * side.x + side.y * side.y);
        side = length > 0.0f ? Vector2f(side.x / length, side.y / length) : Vector2f(0.0f, 0.0f);
        const float halfWidth = (parameters.startWidth * (1.0f - u) + parameters.endWidth * u) * 0.5f;
        const Vector2f offset(side.x * halfWidth, side.y * halfWidth);
        const ColorRGBA32 color = TrailColorAt(*parameters.colors, u);
        *out++ = TrailVertex{Vector3f(q.x - offset.x, q.y - offset.y, q.z), color, Vector2f(u, 1.0f)};
        *out++ = TrailVertex{Vector3f(q.x + offset.x, q.y + offset.y, q.z), color, Vector2f(u, 0.0f)};
        *parameters.boundsMin = Min(*parameters.boundsMin, points[i]);
        *parameters.boundsMax = Max(*parameters.boundsMax, points[i]);
        q = next;
    }
}

TrailRenderer::TrailRenderer(MemLabelId memLabel, ObjectCreationMode mode) : Renderer(kRendererTrail, memLabel, mode)
{
}

TrailRenderer::~TrailRenderer() = default;

void TrailRenderer::InitializeClass()
{
    GetMessageHandler().RegisterMessageCallback(kClassID, kOnTransformChanged,
        [](Object* receiver, int, MessageData&) { static_cast<TrailRenderer*>(receiver)->OnTransformChanged(); },
        kMessageInt);
}

void TrailRenderer::Reset()
{
    Super::Reset();
    // Four opaque entries and a transparent last one make the default trail fade only over its
    // final quarter.
    for (int i = 0; i < 4; ++i)
        m_Colors.color[i] = kOpaqueWhite;
    m_Colors.color[4] = ColorRGBA32(255, 255, 255, 0);
    m_Time = 5.0f;
    m_MinVertexDistance = 0.1f;
    m_PositionDirty = true;
    m_Points.clear();
    m_PointTimes.clear();
}

template <class TransferFunction>
void TrailRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Time, "m_Time", kMetaFlagPlainSetting);
    transfer.Transfer(m_StartWidth, "m_StartWidth", kMetaFlagPlainSetting);
    transfer.Transfer(m_EndWidth, "m_EndWidth", kMetaFlagPlainSetting);
    transfer.Transfer(m_Colors, "m_Colors", kMetaFlagPlainSetting);
    transfer.Transfer(m_MinVertexDistance, "m_MinVertexDistance");
    transfer.Transfer(m_Autodestruct, "m_Autodestruct");
    // Reading with the option off forgets any earlier trail, so switching it on later does not
    // destroy the object before a new trail has formed.
    if (transfer.IsReading() && !m_Autodestruct)
        m_HadTrail = false;
}

TARNE_IMPLEMENT_TRANSFERS(TrailRenderer)

void TrailRenderer::OnTransformChanged()
{
    MarkTransformDirty();
    m_PositionDirty = true;
}

// Takes the wider end for the whole trail, so widths 1 and 3 pad the bounds by 1.5 everywhere.
float TrailRenderer::HalfWidth() const
{
    return std::max(m_StartWidth, m_EndWidth) * 0.5f;
}

void TrailRenderer::UpdateRenderer()
{
    Super::UpdateRenderer();
    const float now = CurrentTime();
    // The oldest point is at the back, so the loop can stop at the first live one. With a time of
    // 5, a point stamped 10 is kept at 15 and removed after it.
    while (!m_Points.empty() && now > m_PointTimes.back() + m_Time)
    {
        m_Points.pop_back();
        m_PointTimes.pop_back();
    }
    GameObject* go = GetGameObjectPtr();
    Transform* transform = go != nullptr ? go->QueryTransform() : nullptr;
    if (m_PositionDirty && transform != nullptr)
    {
        const Vector3f p = transform->GetPosition();
        // Distances are compared squared, which avoids a root. An empty trail takes the point at
        // any distance, so front() below is valid.
        if (m_Points.empty() || SqrMagnitude(m_Points.front() - p) > m_MinVertexDistance * m_MinVertexDistance)
        {
            m_Points.push_front(p);
            m_PointTimes.push_front(now);
        }
        const Vector3f h(HalfWidth(), HalfWidth(), HalfWidth());
        m_BoundsMin = Min(m_BoundsMin, m_Points.front() - h);
        m_BoundsMax = Max(m_BoundsMax, m_Points.front() + h);
        MarkSceneNodeDirty();
    }
    // Two points make a drawable trail. Self-destruction waits until one has existed and shrunk
    // again, so a newly created object that has not moved survives; the whole game object goes,
    // not just this renderer.
    if (m_Points.size() >= 2)
        m_HadTrail = true;
    else if (m_Autodestruct && m_HadTrail && go != nullptr)
        DestroyObjectDelayed(go, kDestroyAtOnce);
    // Requested even when nothing moved, because points also expire by time alone.
    SetPendingUpdate(true);
    m_PositionDirty = false;
}

void TrailRenderer::UpdateTransformInfo()
{
    GameObject* go = GetGameObjectPtr();
    Transform* transform = go != nullptr ? go->QueryTransform() : nullptr;
    if (transform == nullptr)
        return;
    TransformInfo& info = m_TransformInfo;
    info.transformType = transform->GetCachedLocalToWorldMatrix(info.worldMatrix);
    info.invScale = 1.0f;
    // Centre and half-size: from 0 to 4 on an axis gives centre 2 and extent 2.
    info.worldAABB = AABB((m_BoundsMin + m_BoundsMax) * 0.5f, (m_BoundsMax - m_BoundsMin) * 0.5f);
    Vector3f p;
    Quaternionf q;
    transform->GetPositionAndRotation(p, q);
    // The points are already in world space, so only rotation and translation are undone and the
    // object's scale is left out.
    AABB::InverseTransformByRotationTranslation(info.worldAABB, p, q, info.localAABB);
}

void TrailRenderer::Render(int /*subMeshIndex*/, const ChannelAssigns& channels)
{
    const int count = int(m_Points.size());
    GameObject* go = GetGameObjectPtr();
    Transform* transform = go != nullptr ? go->QueryTransform() : nullptr;
    if (count < 2 || transform == nullptr)
        return;
    // A copy, so moving the head to the live position leaves the stored points and their spacing
    // untouched.
    std::vector<Vector3f> points(m_Points.begin(), m_Points.end());
    // The ribbon reaches the object wherever it has moved since the last point.
    points[0] = transform->GetPosition();

    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!vbo.GetChunk(kTrailChannelMask, uint32_t(2 * count), 0, kDrawTriangleStrip, &vertices, &indices)
        || vertices == nullptr)
        return;
    const float inf = std::numeric_limits<float>::infinity();
    // Inverted infinities let the first point set both corners.
    Vector3f min(inf, inf, inf), max(-inf, -inf, -inf);
    TrailStripParameters parameters;
    parameters.output = static_cast<TrailVertex*>(vertices);
    parameters.boundsMin = &min;
    parameters.boundsMax = &max;
    parameters.colors = &m_Colors;
    parameters.worldToCamera = CurrentWorldToCamera();
    parameters.startWidth = m_StartWidth;
    parameters.endWidth = m_EndWidth;
    BuildTrailStrip(parameters, points.data(), count);
    vbo.ReleaseChunk(uint32_t(2 * count), 0);

    const Vector3f h(HalfWidth(), HalfWidth(), HalfWidth());
    const Vector3f newMin = min - h, newMax = max + h;
    // Replacing the bounds, rather than growing them as UpdateRenderer does, lets them shrink once
    // old points expire.
    if (!(newMin == m_BoundsMin) || !(newMax == m_BoundsMax))
    {
        m_BoundsMin = newMin;
        m_BoundsMax = newMax;
        MarkSceneNodeDirty();
    }
    // The vertices are already in camera space, so the inverse view serves as world matrix and
    // cancels the view transform at drawing.
    Matrix4x4f cameraToWorld;
    Matrix4x4f::Invert(parameters.worldToCamera, cameraToWorld);
    device.SetWorldMatrix(cameraToWorld);
    vbo.DrawChunk(channels);
}
} // namespace Tarne

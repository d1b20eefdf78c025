/*
 * Turns the emitter's particles into quads whose corners are already in view space. UpdateRenderer
 * shows or hides the renderer by whether particles exist, UpdateTransformInfo derives the boxes
 * from the emitter's bounds, and Render builds and draws the vertices. Tile settings reach Render
 * through the table that BuildUVTable makes, so it has to be rebuilt after they change. Sorted
 * drawing reorders the emitter's own array and uses one depth buffer for all renderers, so two
 * draws must not run at the same time.
 */
#include "Runtime/ParticleSystem/ParticleRenderer.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/ParticleSystem/ParticleEmitter.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Utilities/Quaternionf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tarne
{
namespace
{
constexpr float kHalfSqrt2 = 0.70710677f;

// Holds references, so a transfer reads and writes the renderer's own fields, which are flat there
// but nested under one name in the data.
struct UVAnimation
{
    static constexpr std::string_view kTypeName = "UVAnimation";
    int& x;
    int& y;
    float& cycles;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x Tile", kMetaFlagPlainSetting);
        transfer.Transfer(y, "y Tile", kMetaFlagPlainSetting);
        transfer.Transfer(cycles, "cycles", kMetaFlagPlainSetting);
    }
};

// The depths of the sorted mode, shared by every renderer; only grows.
std::vector<float>& DepthScratch()
{
    static std::vector<float> s_Depths;
    return s_Depths;
}

// Largest side a quad may have at view-space depth z, which is negative ahead of the camera. The
// defaults give the largest float at any depth, so without a camera the size is not limited.
struct SizeLimit
{
    float k1 = 0.0f, k0 = std::numeric_limits<float>::max();
    float operator()(float z) const { return k1 * z + k0; }
};
} // namespace

ParticleRenderer::ParticleRenderer(MemLabelId memLabel, ObjectCreationMode mode)
    : Renderer(kRendererLegacyParticle, memLabel, mode)
{
    SetVisible(false);
}

ParticleRenderer::~ParticleRenderer() = default;

void ParticleRenderer::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    // The table is derived and not transferred, so it is rebuilt once the tile settings are
    // loaded.
    BuildUVTable();
}

void ParticleRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    // Written as a comparison so that NaN also ends as 0, as for cycles below.
    m_MaxParticleSize = m_MaxParticleSize > 0.0f ? m_MaxParticleSize : 0.0f;
    xTile = std::max(xTile, 1);
    yTile = std::max(yTile, 1);
    cycles = cycles > 0.0f ? cycles : 0.0f;
}

void ParticleRenderer::Reset()
{
    Super::Reset();
    m_CameraVelocityScale = 0.0f;
    m_StretchParticles = kBillboard;
    m_LengthScale = 2.0f;
    m_VelocityScale = 0.0f;
    m_MaxParticleSize = 0.25f;
    xTile = yTile = 1;
    cycles = 1.0f;
}

template <class TransferFunction>
void ParticleRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_CameraVelocityScale, "m_CameraVelocityScale");
    transfer.Transfer(m_StretchParticles, "m_StretchParticles", kMetaFlagPlainSetting);
    transfer.Transfer(m_LengthScale, "m_LengthScale", kMetaFlagPlainSetting);
    transfer.Transfer(m_VelocityScale, "m_VelocityScale");
    transfer.Transfer(m_MaxParticleSize, "m_MaxParticleSize");
    UVAnimation uv{xTile, yTile, cycles};
    transfer.Transfer(uv, "UV Animation");
}

TARNE_IMPLEMENT_TRANSFERS(ParticleRenderer)

void ParticleRenderer::BuildUVTable()
{
    // Clamped here as well because the counts are divisors below and AwakeFromLoad does not call
    // CheckConsistency itself.
    xTile = std::max(xTile, 1);
    yTile = std::max(yTile, 1);
    m_UVTable.clear();
    const int count = xTile * yTile;
    // An empty table stands for a single cell; Render then uses the whole texture.
    if (count == 1)
        return;
    for (int i = 0; i < count; ++i)
    {
        // Row 0 is the top of the texture, and v grows upwards. With 4 by 2 tiles, i = 5 gives c =
        // 1 and q = 1, so the cell starts at (0.25, 0) and measures 0.25 by 0.5.
        const int c = i % xTile, q = i / xTile;
        m_UVTable.insert(m_UVTable.end(), {float(c) / float(xTile), 1.0f - float(q + 1) / float(yTile),
                                           1.0f / float(xTile), 1.0f / float(yTile)});
    }
}

ParticleEmitter* ParticleRenderer::GetEmitter() const
{
    GameObject* go = GetGameObjectPtr();
    return go != nullptr ? static_cast<ParticleEmitter*>(go->QueryComponentDerivedFrom(ParticleEmitter::kClassID))
                         : nullptr;
}

void ParticleRenderer::UpdateRenderer()
{
    if (ParticleEmitter* emitter = GetEmitter())
    {
        const bool has = !emitter->GetParticles().empty();
        SetVisible(has);
        if (has)
            MarkSceneNodeDirty();
    }
    else
    {
        SetPendingUpdate(false);
    }
    Super::UpdateRenderer();
}

void ParticleRenderer::UpdateTransformInfo()
{
    Transform* transform = GetRenderTransform();
    if (transform == nullptr)
        return;
    TransformInfo& info = m_TransformInfo;
    if (m_TransformDirty)
    {
        info.invScale = 1.0f;
        info.transformType = transform->GetCachedLocalToWorldMatrix(info.worldMatrix);
    }
    // Either flag is enough: one of the two boxes is derived through the transform, so a move
    // alone makes it stale.
    if (!m_BoundsDirty && !m_TransformDirty)
        return;
    ParticleEmitter* emitter = GetEmitter();
    if (emitter == nullptr)
    {
        info.localAABB = info.worldAABB = AABB::zero;
        return;
    }
    MinMaxAABB box = emitter->GetInfo().bounds;
    // The tail in this mode ends outside the emitter's box. Its length is m_VelocityScale · speed
    // + m_LengthScale · size: at speed 2, size 1 and scales 0 and 2, the factor is 2 · 1 / 2 = 1
    // and the tail 2 units. The speed test keeps the division away from zero.
    if (m_StretchParticles == kStretchedBehind)
        for (const Particle& p : emitter->GetParticles())
        {
            const float v2 = SqrMagnitude(p.velocity);
            if (v2 > 0.00001f)
                box.Encapsulate(p.position
                                - p.velocity * (m_VelocityScale + m_LengthScale * p.size / std::sqrt(v2)));
        }
    // The emitter's box holds centres, so it grows by half a quad's diagonal, 0.7071 for a size of
    // 1, to leave room for a turned quad.
    const float grow = kHalfSqrt2 * emitter->GetInfo().maxParticleSize;
    box.m_Min = box.m_Min - Vector3f(grow, grow, grow);
    box.m_Max = box.m_Max + Vector3f(grow, grow, grow);
    const AABB aabb = box.ToAABB();
    Vector3f position;
    Quaternionf rotation;
    // Position and rotation without scale, matching the unscaled matrix that Render applies to
    // local particles.
    transform->GetPositionAndRotation(position, rotation);
    if (emitter->GetInfo().useWorldSpace)
    {
        info.worldAABB = aabb;
        AABB::InverseTransformByRotationTranslation(aabb, position, rotation, info.localAABB);
    }
    else
    {
        info.localAABB = aabb;
        AABB::TransformByRotationTranslation(aabb, position, rotation, info.worldAABB);
    }
}

void ParticleRenderer::Render(int /*subsetIndex*/, const ChannelAssigns& channels)
{
    ParticleEmitter* emitter = GetEmitter();
    if (emitter == nullptr || emitter->GetParticles().empty())
        return;
    LegacyParticleArray& particles = emitter->GetParticles();
    const bool worldSpace = emitter->GetInfo().useWorldSpace;
    RenderManager* manager = GetRenderManagerPtr();
    Camera* camera = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
    GfxDevice& device = GetGfxDevice();
    Transform* transform = GetRenderTransform();

    int mode = m_StretchParticles;
    Vector3f axisR(1, 0, 0), axisU(0, 0, 1);
    if (mode == kVertical)
    {
        Vector3f forward(0, 0, -1);
        if (camera != nullptr)
        {
            Matrix4x4f cameraToWorld;
            camera->GetCameraToWorldMatrix(cameraToWorld);
            forward = cameraToWorld.MultiplyVector3(Vector3f(0, 0, 1));
        }
        // The camera's z axis turned a quarter about the vertical, with its height dropped: (0, 0,
        // 1) gives (1, 0, 0). Looking straight up or down leaves no level axis; the zero vector
        // then collapses the quads instead of dividing by zero.
        const Vector3f r(forward.z, 0.0f, -forward.x);
        const float length = Magnitude(r);
        axisR = length > 0.00001f ? r / length : Vector3f(0, 0, 0);
        axisU = Vector3f(0, 1, 0);
    }
    const Matrix4x4f view = device.GetViewMatrix();
    Matrix4x4f mv = view;
    Vector3f cameraVelocity = camera != nullptr ? camera->GetVelocity() : Vector3f(0, 0, 0);
    if (!worldSpace && transform != nullptr)
    {
        // Local particles need the transform in the matrix, and the camera velocity in their own
        // frame because it is subtracted from theirs below.
        MultiplyMatricesAffine(view, transform->GetLocalToWorldMatrixNoScale(), mv);
        cameraVelocity = transform->InverseTransformDirection(cameraVelocity);
    }
    SizeLimit limit;
    if (camera != nullptr)
    {
        // The limit is a fraction of the visible width, which is constant in an orthographic view
        // and grows with distance in perspective. A fraction of 0.25, far width 2000 and far plane
        // 1000 give k1 = -0.5, so at z = -10 a quad may be 5 wide.
        const float w = camera->GetFarPlaneWorldWidth();
        if (camera->GetOrthographic())
        {
            limit.k1 = 0.0f;
            limit.k0 = m_MaxParticleSize * w;
        }
        else
        {
            limit.k1 = -m_MaxParticleSize * w / camera->GetFar();
            limit.k0 = 0.0f;
        }
    }

    const int count = int(particles.size());
    if (mode == kSortedBillboard)
    {
        std::vector<float>& depth = DepthScratch();
        if (depth.size() < size_t(count))
            depth.resize(size_t(count));
        for (int i = 0; i < count; ++i)
        {
            const Vector3f& p = particles[size_t(i)].position;
            // The matrix's translation is left out: it would shift all depths equally and not
            // change the order.
            depth[size_t(i)] = mv[2] * p.x + mv[6] * p.y + mv[10] * p.z;
        }
        // Swaps neighbours and steps back after a swap, so the farthest (lowest z) comes first and
        // nearer quads are drawn over it. Depths -2, -5, -3 become -5, -2, -3 and then -5, -3, -2.
        // The order stays in the emitter's array, so the next sort is cheap if little has moved; a
        // badly mixed array costs quadratic time.
        for (int i = 0; i < count - 1;)
        {
            if (depth[size_t(i)] > depth[size_t(i + 1)])
            {
                std::swap(depth[size_t(i)], depth[size_t(i + 1)]);
                std::swap(particles[size_t(i)], particles[size_t(i + 1)]);
                i = std::max(i - 1, 0);
            }
            else
            {
                ++i;
            }
        }
    }

    DynamicVBO& vbo = device.GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!vbo.GetChunk(kLegacyParticleChannels, uint32_t(4 * count), 0, kDrawQuads, &vertices, &indices)
        || vertices == nullptr)
        return;
    // Sorting is done, and the vertical mode differs from the horizontal one just in its axes, so
    // both share the branches below.
    if (mode == kSortedBillboard)
        mode = kBillboard;
    if (mode == kVertical)
        mode = kHorizontal;
    const int cells = int(m_UVTable.size() / 4);
    const float n = std::floor(float(cells) * cycles);
    LegacyParticleVertex* out = static_cast<LegacyParticleVertex*>(vertices);
    for (const Particle& p : particles)
    {
        const Vector3f P = mv.MultiplyPoint3(p.position);
        const float c = std::cos(p.rotation), s = std::sin(p.rotation);
        Vector3f corner[4] = {Vector3f(0, 0, 0), Vector3f(0, 0, 0), Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
        if (mode == kBillboard)
        {
            const float h = std::min(p.size, limit(P.z)) * 0.5f;
            // Offsets in view x and y keep the quad facing the camera. The order is top left, top
            // right, bottom right, bottom left, as the uv array below expects.
            const float d[4][2] = {{-h, h}, {h, h}, {h, -h}, {-h, -h}};
            for (int k = 0; k < 4; ++k)
                corner[k] = P + Vector3f(d[k][0] * c + d[k][1] * s, -d[k][0] * s + d[k][1] * c, 0.0f);
        }
        else if (mode == kHorizontal)
        {
            if (p.rotation == 0.0f)
            {
                const float h = std::min(p.size, limit(P.z - kHalfSqrt2 * p.size)) * 0.5f;
                const Vector3f r = axisR * h, u = axisU * h;
                corner[0] = mv.MultiplyPoint3(p.position - r + u);
                corner[1] = mv.MultiplyPoint3(p.position + r + u);
                corner[2] = mv.MultiplyPoint3(p.position + r - u);
                corner[3] = mv.MultiplyPoint3(p.position - r - u);
            }
            else
            {
                const float h = std::min(p.size, limit(P.z)) * 0.5f;
                const Vector3f r = (axisR * c + axisU * s) * h, u = (axisU * c - axisR * s) * h;
                corner[0] = mv.MultiplyPoint3(p.position + r);
                corner[1] = mv.MultiplyPoint3(p.position + u);
                corner[2] = mv.MultiplyPoint3(p.position - r);
                corner[3] = mv.MultiplyPoint3(p.position - u);
            }
        }
        else if (mode == kStretchedAhead || mode == kStretchedBehind)
        {
            const Vector3f w = p.velocity - cameraVelocity * m_CameraVelocityScale;
            const float w2 = SqrMagnitude(w);
            const float k = w2 > 0.00001f ? m_VelocityScale + m_LengthScale * p.size / std::sqrt(w2) : 0.0f;
            if (mode == kStretchedAhead)
            {
                const Vector3f T = mv.MultiplyPoint3(p.position + w * k);
                float dx = T.x - P.x, dy = T.y - P.y;
                const float d2 = dx * dx + dy * dy;
                // Seen end on, the streak has no direction on screen, so the x axis stands in and
                // a division by zero is avoided.
                if (d2 < 0.00001f)
                    dx = 1.0f, dy = 0.0f;
                else
                    dx /= std::sqrt(d2), dy /= std::sqrt(d2);
                const float h = std::min(p.size, limit(T.z)) * 0.5f;
                const Vector3f o(-h * dy, h * dx, 0.0f);
                corner[0] = P + o, corner[1] = T + o, corner[2] = T - o, corner[3] = P - o;
            }
            else
            {
                const Vector3f Q = mv.MultiplyPoint3(p.position - w * k);
                // The x and y of a vector perpendicular to the plane through the eye, P and Q, so
                // the quad shows its broad side. It is zero when the eye lies on the streak's line
                // or the particle is almost at rest (Q equals P); the quad then has no area.
                const float nx = P.z * Q.y - P.y * Q.z, ny = P.x * Q.z - P.z * Q.x;
                const float length = std::sqrt(nx * nx + ny * ny);
                const float h = std::min(p.size, limit(Q.z)) * 0.5f;
                const Vector3f o = length > 0.0f ? Vector3f(h * nx / length, h * ny / length, 0.0f) : Vector3f(0, 0, 0);
                corner[0] = P + o, corner[1] = Q + o, corner[2] = Q - o, corner[3] = P - o;
            }
        }
        float x = 0.0f, y = 0.0f, cw = 1.0f, ch = 1.0f;
        if (cells > 0)
        {
            const float f = std::clamp(p.startEnergy > 0.0f ? p.energy / p.startEnergy : 0.0f, 0.0f, 1.0f);
            // The modulo wraps for repeated cycles. With 8 cells and 1.5 cycles n is 12; a quarter
            // of the life left gives 0.75 · 12 = 9, which is cell 1 on the second round.
            const int cell = int((1.0f - f) * n) % cells;
            const float* rect = &m_UVTable[size_t(cell) * 4];
            x = rect[0], y = rect[1], cw = rect[2], ch = rect[3];
        }
        const float uv[4][2] = {{x, y + ch}, {x + cw, y + ch}, {x + cw, y}, {x, y}};
        for (int k = 0; k < 4; ++k)
            *out++ = {corner[k], Vector3f(0, 0, 1), p.color.GetUInt32(), uv[k][0], uv[k][1]};
    }
    vbo.ReleaseChunk(uint32_t(4 * count), 0);
    const Matrix4x4f saved = view;
    Matrix4x4f identity;
    identity.SetIdentity();
    // The corners are in view space already, so the view matrix must not apply again; the saved
    // one is put back after the draw.
    device.SetViewMatrix(identity);
    vbo.DrawChunk(channels);
    device.SetViewMatrix(saved);
}
} // namespace Tarne

#include "Runtime/ParticleSystem/ParticleVertices.h"

#include "Runtime/ParticleSystem/ParticleRandom.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/Utilities/Quaternionf.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Tarne
{
namespace
{
constexpr float kDegreesToRadians = 0.0174532924f;
constexpr float kHalfSqrt2 = 0.70710677f;
constexpr uint32_t kMeshPickOffset = 0xBC524E5Fu;

Vector3f NormalizedOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 0.00001f ? v / length : Vector3f(0, 0, 0);
}

// Texture coordinates of the four corners of the current and the next sheet tile.
struct SheetCorners
{
    float uL, uR, vB, vT;
    float nuL, nuR, nvB, nvT;
    float blend;
};

void TileCorners(const ParticleDrawParams& params, uint32_t tile, float& uL, float& uR, float& vB, float& vT)
{
    const uint32_t tilesX = static_cast<uint32_t>(std::max(params.tilesX, 1));
    const uint32_t row = tile / tilesX;
    const uint32_t col = tile % tilesX;
    uL = float(col) * params.invTilesX;
    uR = uL + params.invTilesX;
    vB = (1.0f - params.invTilesY) - float(row) * params.invTilesY;
    vT = vB + params.invTilesY;
}

template <bool kFrames>
SheetCorners GetSheetCorners(const ParticleDrawParams& params, const ParticleRenderData& renderData, int i)
{
    SheetCorners s;
    if constexpr (!kFrames)
    {
        s = {0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f};
    }
    else
    {
        const float f = std::max(renderData.frames[i] * params.tileCount, 0.0f);
        const uint32_t i0 = static_cast<uint32_t>(f);
        s.blend = f - float(i0);
        TileCorners(params, i0, s.uL, s.uR, s.vB, s.vT);
        // The next tile does not wrap at the end of the sheet.
        TileCorners(params, i0 + 1, s.nuL, s.nuR, s.nvB, s.nvT);
    }
    return s;
}

// Corner k = centre ± offset a or b; normal k = base ± na or nb; corners in the order
// +a, +b, -a, -b.
inline void WriteQuad(ParticleVertex* out, const Vector3f& p0, const Vector3f& p1, const Vector3f& p2,
                      const Vector3f& p3, const Vector3f& base, const Vector3f& na, const Vector3f& nb,
                      ColorRGBA32 color, const SheetCorners& s)
{
    out[0] = {p0, base + na, color, s.uL, s.vT, s.nuL, s.nvT, s.blend, 0.0f};
    out[1] = {p1, base + nb, color, s.uR, s.vT, s.nuR, s.nvT, s.blend, 0.0f};
    out[2] = {p2, base - na, color, s.uR, s.vB, s.nuR, s.nvB, s.blend, 0.0f};
    out[3] = {p3, base - nb, color, s.uL, s.vB, s.nuL, s.nvB, s.blend, 0.0f};
}

inline float LimitedSize(const ParticleDrawParams& params, float size, float z)
{
    return std::min(size, z * params.sizeSlope + params.sizeOffset);
}

// N with its 3 x 3 part scaled by the normal facing factor.
Matrix4x4f FacingMatrix(const Matrix4x4f& inverseView, float normalFacing)
{
    Matrix4x4f facing = inverseView;
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 3; ++j)
            facing.Get(j, k) *= normalFacing;
    return facing;
}

// Camera-facing quads: the corner pair turned by the rotation in the view plane.
struct FacingDirections
{
    void operator()(float c, float s, Vector3f& dirA, Vector3f& dirB) const
    {
        dirA = Vector3f(s - c, s + c, 0.0f);
        dirB = Vector3f(s + c, c - s, 0.0f);
    }
};

// Flat and upright quads: the pair turned within the plane of the two view-space axes.
struct AxisDirections
{
    Vector3f right, up;
    void operator()(float c, float s, Vector3f& dirA, Vector3f& dirB) const
    {
        dirA = right * c + up * s;
        dirB = up * c - right * s;
    }
};

template <bool kFrames, class Directions>
void RotatedQuads(const ParticleDrawParams& params, const Directions& directions, const Matrix4x4f& mv,
                  const Matrix4x4f& inverseView, const ParticleArrays& particles, const ParticleRenderData& renderData,
                  ParticleVertex* out, int first, int count)
{
    const Vector3f* position = particles.position.data();
    const float* rotation = particles.rotation.data();
    const Matrix4x4f facing = FacingMatrix(inverseView, params.normalFacing);
    for (int i = first; i < first + count; ++i, out += 4)
    {
        const Vector3f p = mv.MultiplyPoint3(position[i]);
        const float h = LimitedSize(params, renderData.sizes[i], p.z) * 0.5f;
        Vector3f dirA, dirB;
        directions(std::cos(rotation[i]), std::sin(rotation[i]), dirA, dirB);
        const Vector3f a = dirA * h, b = dirB * h;
        WriteQuad(out, p + a, p + b, p - a, p - b, params.normalBase, facing.MultiplyVector3(dirA),
                  facing.MultiplyVector3(dirB), renderData.colors[i], GetSheetCorners<kFrames>(params, renderData, i));
    }
}

template <bool kFrames>
void Stretched(const ParticleDrawParams& params, const ParticleRendererSettings& settings, const Matrix4x4f& mv,
               const Matrix4x4f& inverseView, const ParticleArrays& particles, const ParticleRenderData& renderData,
               ParticleVertex* out, int first, int count)
{
    const Vector3f* position = particles.position.data();
    const Vector3f* velocity = particles.velocity.data();
    const Vector3f* extraVelocity = particles.extraVelocity.data();
    const Vector3f cameraPart = params.cameraVelocity * settings.m_CameraVelocityScale;
    const Matrix4x4f facing = FacingMatrix(inverseView, params.normalFacing);
    for (int i = first; i < first + count; ++i, out += 4)
    {
        const Vector3f p = mv.MultiplyPoint3(position[i]);
        const float renderSize = renderData.sizes[i];
        const float h = LimitedSize(params, renderSize, p.z) * 0.5f;
        const Vector3f u = mv.MultiplyVector3(velocity[i] + extraVelocity[i]) - cameraPart;
        const float u2 = SqrMagnitude(u);
        Vector3f tail = p;
        Vector3f side(1.0f, 0.0f, 0.0f);
        if (u2 > 0.00001f)
        {
            const float k = settings.m_VelocityScale + settings.m_LengthScale * renderSize / std::sqrt(u2);
            tail = p - u * k;
            side = Vector3f(p.z * tail.y - p.y * tail.z, p.x * tail.z - p.z * tail.x, 0.0f);
            const float xy = side.x * side.x + side.y * side.y;
            side = xy > 0.0f ? side / std::sqrt(xy) : Vector3f(0, 0, 0);
        }
        const Vector3f sh = side * h;
        const Vector3f n = facing.MultiplyVector3(side);
        WriteQuad(out, p + sh, tail + sh, tail - sh, p - sh, params.normalBase, n, n, renderData.colors[i],
                  GetSheetCorners<kFrames>(params, renderData, i));
    }
}

template <uint32_t kMask>
void CopyMesh(const ParticleMeshSource& source, ColorRGBA32 particleColor, const Matrix4x4f& sized,
              const Matrix4x4f& rotation, uint8_t*& out)
{
    uint8_t* dst = out;
    for (int j = 0; j < source.vertexCount; ++j)
    {
        Vector3f pos;
        std::memcpy(&pos, source.position + size_t(j) * size_t(source.positionStride), sizeof(pos));
        const Vector3f wp = sized.MultiplyPoint3(pos);
        std::memcpy(dst, &wp, 12);
        dst += 12;
        if constexpr ((kMask & 2u) != 0)
        {
            Vector3f n;
            std::memcpy(&n, source.normal + size_t(j) * size_t(source.normalStride), sizeof(n));
            const Vector3f rn = rotation.MultiplyVector3(n);
            std::memcpy(dst, &rn, 12);
            dst += 12;
        }
        ColorRGBA32 mc;
        std::memcpy(&mc, source.color + size_t(j) * size_t(source.colorStride), sizeof(mc));
        const ColorRGBA32 c(uint8_t((uint32_t(particleColor.r) * (uint32_t(mc.r) + 1)) >> 8),
                            uint8_t((uint32_t(particleColor.g) * (uint32_t(mc.g) + 1)) >> 8),
                            uint8_t((uint32_t(particleColor.b) * (uint32_t(mc.b) + 1)) >> 8),
                            uint8_t((uint32_t(particleColor.a) * (uint32_t(mc.a) + 1)) >> 8));
        std::memcpy(dst, &c, 4);
        dst += 4;
        std::memcpy(dst, source.texcoord0 + size_t(j) * size_t(source.texcoord0Stride), 8);
        dst += 8;
        if constexpr ((kMask & 0x20u) != 0)
        {
            float t[4];
            std::memcpy(t, source.tangent + size_t(j) * size_t(source.tangentStride), sizeof(t));
            const Vector3f rt = rotation.MultiplyVector3(Vector3f(t[0], t[1], t[2]));
            const float w = t[3];
            std::memcpy(dst, &rt, 12);
            std::memcpy(dst + 12, &w, 4);
            dst += 16;
        }
    }
    out = dst;
}
} // namespace

void BuildParticleDrawParams(ParticleDrawParams& params, const ParticleRendererSettings& settings,
                             const Matrix4x4f& view, const ParticleCameraValues& camera, int tilesX, int tilesY,
                             bool hasFrames)
{
    params.view = view;
    params.cameraVelocity = view.MultiplyVector3(camera.velocity);
    const float w = camera.farPlaneWidth;
    if (camera.orthographic)
    {
        params.sizeSlope = 0.0f;
        params.sizeOffset = w * settings.m_MaxParticleSize;
    }
    else
    {
        params.sizeSlope = camera.farClip != 0.0f ? -(w * settings.m_MaxParticleSize) / camera.farClip : 0.0f;
        params.sizeOffset = 0.0f;
    }

    Vector3f right(-1.0f, 0.0f, 0.0f), up(0.0f, 0.0f, 1.0f);
    if (settings.m_RenderMode == kUprightQuad)
    {
        right = NormalizedOrZero(Cross(Vector3f(0, 1, 0), view.MultiplyVector3(Vector3f(0, 0, 1))));
        up = Vector3f(0, 1, 0);
    }
    params.axisRight = view.MultiplyVector3(right);
    params.axisUp = view.MultiplyVector3(up);

    const float angle = settings.m_NormalDirection * 90.0f * kDegreesToRadians;
    const bool axisAligned = settings.m_RenderMode == kFlatQuad || settings.m_RenderMode == kUprightQuad;
    params.normalFacing = std::cos(angle) * (settings.m_RenderMode == kFacingQuad ? kHalfSqrt2 : 1.0f);
    if (axisAligned)
    {
        params.normalBase = NormalizedOrZero(Cross(params.axisRight, params.axisUp)) * std::sin(angle);
    }
    else
    {
        Matrix4x4f inverse;
        Matrix4x4f::InvertAffine(view, inverse);
        params.normalBase = inverse.MultiplyVector3(Vector3f(0, 0, 1)) * std::sin(angle);
    }

    params.tilesX = std::max(tilesX, 1);
    params.tilesY = std::max(tilesY, 1);
    params.tileCount = float(params.tilesX * params.tilesY);
    params.invTilesX = 1.0f / float(params.tilesX);
    params.invTilesY = 1.0f / float(params.tilesY);
    params.hasFrames = hasFrames;
}

void GenerateBillboards(const ParticleDrawParams& params, const Matrix4x4f& mv, const Matrix4x4f& inverseView,
                        const ParticleArrays& particles, const ParticleRenderData& renderData, ParticleVertex* out,
                        int first, int count)
{
    const FacingDirections directions;
    if (params.hasFrames && renderData.frames != nullptr)
        RotatedQuads<true>(params, directions, mv, inverseView, particles, renderData, out, first, count);
    else
        RotatedQuads<false>(params, directions, mv, inverseView, particles, renderData, out, first, count);
}

void GenerateStretched(const ParticleDrawParams& params, const ParticleRendererSettings& settings,
                       const Matrix4x4f& mv, const Matrix4x4f& inverseView, const ParticleArrays& particles,
                       const ParticleRenderData& renderData, ParticleVertex* out, int first, int count)
{
    if (params.hasFrames && renderData.frames != nullptr)
        Stretched<true>(params, settings, mv, inverseView, particles, renderData, out, first, count);
    else
        Stretched<false>(params, settings, mv, inverseView, particles, renderData, out, first, count);
}

void GenerateAxisAligned(const ParticleDrawParams& params, const Matrix4x4f& mv, const Matrix4x4f& inverseView,
                         const ParticleArrays& particles, const ParticleRenderData& renderData, ParticleVertex* out,
                         int first, int count)
{
    const AxisDirections directions{params.axisRight, params.axisUp};
    if (params.hasFrames && renderData.frames != nullptr)
        RotatedQuads<true>(params, directions, mv, inverseView, particles, renderData, out, first, count);
    else
        RotatedQuads<false>(params, directions, mv, inverseView, particles, renderData, out, first, count);
}

void GenerateParticleVertices(const ParticleDrawParams& params, const ParticleRendererSettings& settings,
                              const Matrix4x4f& mv, const Matrix4x4f& inverseView, const ParticleArrays& particles,
                              const ParticleRenderData& renderData, ParticleVertex* out, int first, int count)
{
    switch (settings.m_RenderMode)
    {
    case kFacingQuad:
        GenerateBillboards(params, mv, inverseView, particles, renderData, out, first, count);
        break;
    case kStretchedQuad:
        GenerateStretched(params, settings, mv, inverseView, particles, renderData, out, first, count);
        break;
    case kFlatQuad:
    case kUprightQuad:
        GenerateAxisAligned(params, mv, inverseView, particles, renderData, out, first, count);
        break;
    default:
        break;
    }
}

void FillParticleMeshDefaults(ParticleMeshSource& source)
{
    static const float kZeros[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    static const ColorRGBA32 kWhite(255, 255, 255, 255);
    if (source.normal == nullptr)
    {
        source.normal = reinterpret_cast<const uint8_t*>(kZeros);
        source.normalStride = 0;
    }
    if (source.tangent == nullptr)
    {
        source.tangent = reinterpret_cast<const uint8_t*>(kZeros);
        source.tangentStride = 0;
    }
    if (source.color == nullptr)
    {
        source.color = reinterpret_cast<const uint8_t*>(&kWhite);
        source.colorStride = 0;
    }
    if (source.texcoord0 == nullptr)
    {
        source.texcoord0 = reinterpret_cast<const uint8_t*>(kZeros);
        source.texcoord0Stride = 0;
    }
}

int PickParticleMesh(uint32_t seed, int meshCount)
{
    if (meshCount <= 1)
        return 0;
    const float r = ParticleRandom::FirstFloat(seed, kMeshPickOffset);
    const float step = 1.0f / float(meshCount);
    for (int k = 0; k < meshCount; ++k)
        if (float(k) * step <= r && r <= float(k + 1) * step)
            return k;
    return meshCount - 1;
}

int ParticleMeshVertexSize(uint32_t normalTangentMask)
{
    return 24 + ((normalTangentMask & 2u) != 0 ? 12 : 0) + ((normalTangentMask & 0x20u) != 0 ? 16 : 0);
}

void GetParticleMeshMatrices(const Vector3f& position, const Vector3f& rotationAxis, float rotation, float size,
                             Matrix4x4f& rotationMatrix, Matrix4x4f& sizedMatrix)
{
    const float s = std::sin(rotation * 0.5f);
    const Quaternionf q(rotationAxis.x * s, rotationAxis.y * s, rotationAxis.z * s, std::cos(rotation * 0.5f));
    rotationMatrix.SetTR(position, q);
    sizedMatrix = rotationMatrix;
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 3; ++j)
            sizedMatrix.Get(j, k) *= size;
}

void WriteMeshVertices(const ParticleMeshSource& source, ColorRGBA32 particleColor, const Matrix4x4f& sizedMatrix,
                       const Matrix4x4f& rotationMatrix, uint32_t normalTangentMask, uint8_t*& out)
{
    switch (normalTangentMask)
    {
    case 0x22:
        CopyMesh<0x22>(source, particleColor, sizedMatrix, rotationMatrix, out);
        break;
    case 2:
        CopyMesh<2>(source, particleColor, sizedMatrix, rotationMatrix, out);
        break;
    case 0:
        CopyMesh<0>(source, particleColor, sizedMatrix, rotationMatrix, out);
        break;
    default:
        break;
    }
}
} // namespace Tarne

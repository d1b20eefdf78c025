/*
 * Expands particles into vertices on the CPU, either as quads of four view-space corners or as
 * transformed copies of a mesh. BuildParticleDrawParams has to run first: it reduces camera and
 * settings to the size limit, quad axes, normal terms and sheet layout that the quad loops read.
 * GenerateParticleVertices then picks a generator by render mode, and for rotated quads the choice
 * between plain and streaming stores falls on sheet frames and buffer alignment. Mesh copies take
 * their own path: missing channels are filled with constants, the particle's two matrices are
 * built, and WriteMeshVertices appends vertices through an advancing pointer. Shared state is
 * limited to read-only constants.
 */
#include "Runtime/ParticleSystem/ParticleVertices.h"

#include "Runtime/ParticleSystem/ParticleRandom.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/Utilities/AngleKernels.h"
#include "Runtime/Utilities/Quaternionf.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <emmintrin.h>

namespace Tarne
{
namespace
{
constexpr float kDegreesToRadians = 0.0174532924f;
// Undoes the √2 length of the FacingDirections vectors, so corner normals come out at length
// cos(angle).
constexpr float kHalfSqrt2 = 0.70710677f;
constexpr uint32_t kMeshPickOffset = 0xBC524E5Fu;
// Angles per block; ForEachAngle keeps two float arrays of this length on the stack, 2 KB in
// total.
constexpr int kAngleBlock = 256;

// Vectors no longer than 0.00001 become zero instead of being divided by a tiny length, so callers
// must accept a zero result as well as a unit one.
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

// Tiles are numbered left to right, then down from the top row, while v grows upwards, hence the
// flip in vB. On a 4 × 2 sheet, tile 5 is row 1, column 1: u runs from 0.25 to 0.5 and v from 0 to
// 0.5. The column cannot leave the sheet, but a tile number past the end gives a row below v = 0.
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

// With kFrames false the frames array is not touched and may be null; the whole texture is used
// and blend is 0.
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
        // The frame value is a fraction of the whole sheet: 0.3 on 8 tiles gives 2.4, so tile 2
        // blended 0.4 towards tile 3. Negative values are clamped first because converting a
        // negative float of -1 or below to unsigned is undefined.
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
    // The corners run around the quad, so the texture goes left-top, right-top, right-bottom,
    // left-bottom. Changing the order of the positions without the coordinates would twist the
    // image.
    out[0] = {p0, base + na, color, s.uL, s.vT, s.nuL, s.nvT, s.blend, 0.0f};
    out[1] = {p1, base + nb, color, s.uR, s.vT, s.nuR, s.nvT, s.blend, 0.0f};
    out[2] = {p2, base - na, color, s.uR, s.vB, s.nuR, s.nvB, s.blend, 0.0f};
    out[3] = {p3, base - nb, color, s.uL, s.vB, s.nuL, s.nvB, s.blend, 0.0f};
}

// Points in front of the camera have negative view z, and the perspective slope is negative too,
// so the limit grows with distance. With a slope of -0.5 a particle at z = -10 is held to size 5.
// For an orthographic camera the slope is 0 and the offset alone is the limit.
inline float LimitedSize(const ParticleDrawParams& params, float size, float z)
{
    return std::min(size, z * params.sizeSlope + params.sizeOffset);
}

// N with its 3 x 3 part scaled by the normal facing factor.
Matrix4x4f FacingMatrix(const Matrix4x4f& inverseView, float normalFacing)
{
    // Multiplying the factor in once here saves a scale per corner normal. The translation column
    // is left alone, as the result only transforms directions.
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
        // Both vectors have length √2, since (s - c)² + (s + c)² = 2, so scaling by half the size
        // gives a square whose side is the size. At rotation 0 they are (-1, 1) and (1, 1), the
        // top left and top right corners.
        dirA = Vector3f(s - c, s + c, 0.0f);
        dirB = Vector3f(s + c, c - s, 0.0f);
    }
    // Vector twin of the overload above, used by StreamedQuads. The two must keep the same
    // arithmetic, or a quad would change with the alignment of its buffer.
    void operator()(float c, float s, __m128& dirA, __m128& dirB) const
    {
        dirA = _mm_setr_ps(s - c, s + c, 0.0f, 0.0f);
        dirB = _mm_setr_ps(s + c, c - s, 0.0f, 0.0f);
    }
};

// Flat and upright quads: the pair turned within the plane of the two view-space axes.
struct AxisDirections
{
    Vector3f right, up;
    void operator()(float c, float s, Vector3f& dirA, Vector3f& dirB) const
    {
        // At rotation 0 corner 0 lies along right and corner 1 along up. With unit axes at right
        // angles the corners sit half a size from the centre, so here the size measures the
        // diagonal, not the side as in FacingDirections.
        dirA = right * c + up * s;
        dirB = up * c - right * s;
    }
    void operator()(float c, float s, __m128& dirA, __m128& dirB) const
    {
        const __m128 r = _mm_setr_ps(right.x, right.y, right.z, 0.0f), u = _mm_setr_ps(up.x, up.y, up.z, 0.0f);
        const __m128 vc = _mm_set1_ps(c), vs = _mm_set1_ps(s);
        dirA = _mm_add_ps(_mm_mul_ps(r, vc), _mm_mul_ps(u, vs));
        dirB = _mm_sub_ps(_mm_mul_ps(u, vc), _mm_mul_ps(r, vs));
    }
};

// body(i, cos, sin) for particles i in [first, first + count). The angles are taken a block at a
// time, four to a vector: a library call inside the corner loop would clobber every vector
// register and push the matrices out to the stack.
template <class Body>
void ForEachAngle(const float* rotation, int first, int count, Body&& body)
{
    // Only the first blockCount entries are filled and read in each round.
    float cosines[kAngleBlock], sines[kAngleBlock];
    for (int blockFirst = first, end = first + count; blockFirst < end; blockFirst += kAngleBlock)
    {
        // The last block may be short: 600 particles run as 256, 256 and 88. A count of zero or
        // less never enters the loop.
        const int blockCount = std::min(kAngleBlock, end - blockFirst);
        AngleKernels::SinCos(rotation + blockFirst, blockCount, sines, cosines);
        for (int k = 0; k < blockCount; ++k)
            body(blockFirst + k, cosines[k], sines[k]);
    }
}

// Copies lane i into all four lanes.
template <int i>
__m128 Lane(__m128 v)
{
    return _mm_shuffle_ps(v, v, _MM_SHUFFLE(i, i, i, i));
}

// Moves the lanes towards higher addresses and fills the low ones with zero. StreamedQuads relies
// on those zeros as vertex data: by 4 bytes, (x, y, z, w) becomes (0, x, y, z), whose leading 0 is
// the previous vertex's last float.
template <int bytes>
__m128 ShiftUp(__m128 v)
{
    return _mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(v), bytes));
}

// m · (v.x, v.y, v.z) in lanes 0-2, in MultiplyVector3's order of operations.
__m128 TransformDirection(const __m128 (&m)[4], __m128 v)
{
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(m[0], Lane<0>(v)), _mm_mul_ps(m[1], Lane<1>(v))),
                      _mm_mul_ps(m[2], Lane<2>(v)));
}

// Takes m_Data as four consecutive columns of four floats; the load is unaligned, so the matrix
// needs no special alignment.
void LoadColumns(const Matrix4x4f& m, __m128 (&columns)[4])
{
    for (int c = 0; c < 4; ++c)
        columns[c] = _mm_loadu_ps(m.m_Data + 4 * c);
}

// The rotated quads without sheet frames into a 16-byte aligned buffer: each quad's 208 bytes
// are packed into 13 whole streaming stores. The vertices are written once for the device to
// read, so they bypass the cache instead of fetching every line before overwriting it. Lanes 0-2
// carry the same operations in the same order as the per-particle sums, so the bits are the same.
template <class Directions>
void StreamedQuads(const ParticleDrawParams& params, const Directions& directions, const Matrix4x4f& mv,
                   const Matrix4x4f& inverseView, const ParticleArrays& particles, const ParticleRenderData& renderData,
                   ParticleVertex* out, int first, int count)
{
    // Locals, not members: the streaming stores could alias them and force a reload per particle.
    const Vector3f* position = particles.position.data();
    // Rotations, sizes and colours are indexed by absolute particle number, while the output
    // starts at the particle called first.
    const float* rotation = particles.rotation.data();
    const float* sizes = renderData.sizes;
    const ColorRGBA32* colors = renderData.colors;
    const float sizeSlope = params.sizeSlope, sizeOffset = params.sizeOffset;
    __m128 view[4], facing[4];
    LoadColumns(mv, view);
    LoadColumns(FacingMatrix(inverseView, params.normalFacing), facing);
    // Lane 3 of positions and normals carries no meaning; the shuffles below never store it.
    const __m128 base = _mm_setr_ps(params.normalBase.x, params.normalBase.y, params.normalBase.z, 0.0f);
    // (colour, u, v, next u) of vertex 2 and (v, next u, next v, blend) of vertex 0 without frames.
    const __m128 uv2 = _mm_setr_ps(0.0f, 1.0f, 0.0f, 1.0f);
    // These constants are the values GetSheetCorners<false> yields, laid out where the stores need
    // them. A change to the default coordinates has to be made in both places.
    const __m128 uv0 = _mm_setr_ps(1.0f, 0.0f, 1.0f, 0.0f);
    const __m128 ones = _mm_set1_ps(1.0f);
    const __m128 zeros = _mm_setzero_ps();
    ForEachAngle(rotation, first, count, [&](int i, float c, float s) {
        // A quad is 4 × 52 = 208 bytes, a multiple of 16, so if out is aligned each quad's start
        // is aligned as well.
        float* const dst = reinterpret_cast<float*>(out + 4 * (i - first));
        const Vector3f& q = position[i];
        const __m128 p = _mm_add_ps(
            _mm_add_ps(_mm_add_ps(_mm_mul_ps(view[0], _mm_set1_ps(q.x)), _mm_mul_ps(view[1], _mm_set1_ps(q.y))),
                       _mm_mul_ps(view[2], _mm_set1_ps(q.z))),
            view[3]);
        // Same limit as LimitedSize, with z fetched by moving lane 2 down to lane 0.
        const float h = std::min(sizes[i], _mm_cvtss_f32(_mm_movehl_ps(p, p)) * sizeSlope + sizeOffset) * 0.5f;
        __m128 dirA, dirB;
        directions(c, s, dirA, dirB);
        const __m128 vh = _mm_set1_ps(h);
        const __m128 a = _mm_mul_ps(dirA, vh), b = _mm_mul_ps(dirB, vh);
        const __m128 na = TransformDirection(facing, dirA), nb = TransformDirection(facing, dirB);
        const __m128 p0 = _mm_add_ps(p, a), p1 = _mm_add_ps(p, b), p2 = _mm_sub_ps(p, a), p3 = _mm_sub_ps(p, b);
        const __m128 n0 = _mm_add_ps(base, na), n1 = _mm_add_ps(base, nb), n2 = _mm_sub_ps(base, na),
                     n3 = _mm_sub_ps(base, nb);
        // The colour travels as raw bits and is only moved or OR-ed. Its four bytes read as a
        // float could be a NaN or a denormal, so no arithmetic may touch it.
        uint32_t colorBits;
        std::memcpy(&colorBits, &colors[i], sizeof colorBits);
        const __m128 color = _mm_castsi128_ps(_mm_cvtsi32_si128(int(colorBits))); // (colour, 0, 0, 0)

        // Vertex floats: position 3, normal 3, colour, u, v, next u, next v, blend, zero.
        const __m128 p0z = _mm_shuffle_ps(p0, n0, _MM_SHUFFLE(0, 0, 2, 2));
        // The 13 stores cut across vertex borders, because a vertex is 13 floats and a store holds
        // 4. Vertices start at floats 0, 13, 26 and 39, so the store at 12 holds the last float of
        // vertex 0 and the position of vertex 1. Any change to ParticleVertex means repacking all
        // of them.
        _mm_stream_ps(dst + 0, _mm_shuffle_ps(p0, p0z, _MM_SHUFFLE(2, 0, 1, 0)));
        _mm_stream_ps(dst + 4, _mm_shuffle_ps(n0, color, _MM_SHUFFLE(1, 0, 2, 1)));
        _mm_stream_ps(dst + 8, uv0);
        _mm_stream_ps(dst + 12, ShiftUp<4>(p1));
        const __m128 n1z = _mm_shuffle_ps(n1, color, _MM_SHUFFLE(0, 0, 2, 2));
        _mm_stream_ps(dst + 16, _mm_shuffle_ps(n1, n1z, _MM_SHUFFLE(2, 0, 1, 0)));
        // Vertex 1 is the right top corner, so u, v, next u and next v are all 1.
        _mm_stream_ps(dst + 20, ones);
        // The two zeros shifted in are the blend and last float of vertex 1; p2's x and y follow.
        _mm_stream_ps(dst + 24, ShiftUp<8>(p2));
        const __m128 p2z = _mm_shuffle_ps(p2, n2, _MM_SHUFFLE(0, 0, 2, 2));
        _mm_stream_ps(dst + 28, _mm_shuffle_ps(p2z, n2, _MM_SHUFFLE(2, 1, 2, 0)));
        // OR works as a merge here because uv2 is zero in the colour's lane and the colour vector
        // is zero in the other three.
        _mm_stream_ps(dst + 32, _mm_or_ps(color, uv2));
        // Three zeros finish vertex 2 (next v, blend, last float) before p3's x.
        _mm_stream_ps(dst + 36, ShiftUp<12>(p3));
        _mm_stream_ps(dst + 40, _mm_shuffle_ps(p3, n3, _MM_SHUFFLE(1, 0, 2, 1)));
        const __m128 n3z = _mm_shuffle_ps(n3, color, _MM_SHUFFLE(1, 0, 2, 2));
        // Lane 3 is zero from the colour vector and is used twice, as u and v of the left bottom
        // corner.
        _mm_stream_ps(dst + 44, _mm_shuffle_ps(n3z, n3z, _MM_SHUFFLE(3, 3, 2, 0)));
        _mm_stream_ps(dst + 48, zeros);
    });
    // Streaming stores are weakly ordered: make them visible before the buffer is handed on.
    _mm_sfence();
}

// Plain-store version, needed for sheet frames and for output that is not 16-byte aligned.
template <bool kFrames, class Directions>
void RotatedQuads(const ParticleDrawParams& params, const Directions& directions, const Matrix4x4f& mv,
                  const Matrix4x4f& inverseView, const ParticleArrays& particles, const ParticleRenderData& renderData,
                  ParticleVertex* out, int first, int count)
{
    const Vector3f* position = particles.position.data();
    const float* rotation = particles.rotation.data();
    const Matrix4x4f facing = FacingMatrix(inverseView, params.normalFacing);
    ForEachAngle(rotation, first, count, [&](int i, float c, float s) {
        const Vector3f p = mv.MultiplyPoint3(position[i]);
        // The limit needs the view-space depth, so the centre is transformed before the size is
        // known.
        const float h = LimitedSize(params, renderData.sizes[i], p.z) * 0.5f;
        Vector3f dirA, dirB;
        directions(c, s, dirA, dirB);
        const Vector3f a = dirA * h, b = dirB * h;
        WriteQuad(out + 4 * (i - first), p + a, p + b, p - a, p - b, params.normalBase, facing.MultiplyVector3(dirA),
                  facing.MultiplyVector3(dirB), renderData.colors[i], GetSheetCorners<kFrames>(params, renderData, i));
    });
}

// Each quad runs from the particle back along its velocity as seen from the camera; the particle's
// rotation is not used.
template <bool kFrames>
void Stretched(const ParticleDrawParams& params, const ParticleRendererSettings& settings, const Matrix4x4f& mv,
               const Matrix4x4f& inverseView, const ParticleArrays& particles, const ParticleRenderData& renderData,
               ParticleVertex* out, int first, int count)
{
    const Vector3f* position = particles.position.data();
    const Vector3f* velocity = particles.velocity.data();
    const Vector3f* extraVelocity = particles.extraVelocity.data();
    // Already in view space, as is the transformed particle velocity it is subtracted from.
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
        // Below a speed of about 0.003 there is no usable direction. The tail then stays on the
        // particle, and the quad has width but no length, so it covers no area.
        if (u2 > 0.00001f)
        {
            // The division by speed makes the streak length speed × m_VelocityScale + size ×
            // m_LengthScale. With speed 3, scales 0.1 and 2 and size 0.5 that is 0.3 + 1 = 1.3.
            // The unlimited size is used here; the size limit narrows only the width.
            const float k = settings.m_VelocityScale + settings.m_LengthScale * renderSize / std::sqrt(u2);
            tail = p - u * k;
            // The x and y of the cross product of tail and p, which is perpendicular to the streak
            // as it appears in perspective, so the width is seen across the streak from the
            // camera.
            side = Vector3f(p.z * tail.y - p.y * tail.z, p.x * tail.z - p.z * tail.x, 0.0f);
            const float xy = side.x * side.x + side.y * side.y;
            // A streak pointing straight at the eye has no sideways direction; side becomes zero
            // and the quad collapses instead of dividing by zero.
            side = xy > 0.0f ? side / std::sqrt(xy) : Vector3f(0, 0, 0);
        }
        const Vector3f sh = side * h;
        // Passed for both normal offsets, so the two corners on +side share one normal and the two
        // on -side share the other.
        const Vector3f n = facing.MultiplyVector3(side);
        WriteQuad(out, p + sh, tail + sh, tail - sh, p - sh, params.normalBase, n, n, renderData.colors[i],
                  GetSheetCorners<kFrames>(params, renderData, i));
    }
}

template <class Directions>
void GenerateRotatedQuads(const ParticleDrawParams& params, const Directions& directions, const Matrix4x4f& mv,
                          const Matrix4x4f& inverseView, const ParticleArrays& particles,
                          const ParticleRenderData& renderData, ParticleVertex* out, int first, int count)
{
    // Order matters: the streaming path has no sheet coordinates, so frames are tested first, and
    // _mm_stream_ps faults on an address that is not 16-byte aligned, so alignment is tested next.
    if (params.hasFrames && renderData.frames != nullptr)
        RotatedQuads<true>(params, directions, mv, inverseView, particles, renderData, out, first, count);
    else if (reinterpret_cast<std::uintptr_t>(out) % 16 == 0)
        StreamedQuads(params, directions, mv, inverseView, particles, renderData, out, first, count);
    else
        RotatedQuads<false>(params, directions, mv, inverseView, particles, renderData, out, first, count);
}

// Bit 2 of the mask adds the normal and bit 0x20 the tangent. Both are compile-time tests, so the
// vertex loop does not branch on the layout. Written order is position, normal, colour, texcoord,
// tangent.
template <uint32_t kMask>
void CopyMesh(const ParticleMeshSource& source, ColorRGBA32 particleColor, const Matrix4x4f& sized,
              const Matrix4x4f& rotation, uint8_t*& out)
{
    uint8_t* dst = out;
    for (int j = 0; j < source.vertexCount; ++j)
    {
        Vector3f pos;
        // Strides are in bytes and the product is taken in size_t. A stride of 0 rereads one
        // constant for every vertex, and memcpy avoids any alignment demand on the source or the
        // packed output.
        std::memcpy(&pos, source.position + size_t(j) * size_t(source.positionStride), sizeof(pos));
        const Vector3f wp = sized.MultiplyPoint3(pos);
        std::memcpy(dst, &wp, 12);
        dst += 12;
        if constexpr ((kMask & 2u) != 0)
        {
            Vector3f n;
            std::memcpy(&n, source.normal + size_t(j) * size_t(source.normalStride), sizeof(n));
            // Uses the unscaled matrix, so the particle's size does not change the length of
            // normals or tangents.
            const Vector3f rn = rotation.MultiplyVector3(n);
            std::memcpy(dst, &rn, 12);
            dst += 12;
        }
        ColorRGBA32 mc;
        std::memcpy(&mc, source.color + size_t(j) * size_t(source.colorStride), sizeof(mc));
        // Adding 1 to the mesh channel makes 255 neutral: 200 × 256 >> 8 is 200, while 200 × 128
        // >> 8 is 100 for a mesh value of 127. A mesh value of 0 gives 0.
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
            // The fourth component is a sign for the bitangent rather than part of the direction,
            // so it is copied without rotation.
            const float w = t[3];
            std::memcpy(dst, &rt, 12);
            std::memcpy(dst + 12, &w, 4);
            dst += 16;
        }
    }
    out = dst;
}
} // namespace

// Leaves meshIndices and meshIndexCounts as they were; everything else in params is overwritten.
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
        // The far-plane width divided by the far distance is the view width per unit of depth.
        // With width 1000, far clip 1000 and a maximum of 0.5 the slope is -0.5. A far clip of 0
        // avoids the division and gives a limit of 0.
        params.sizeSlope = camera.farClip != 0.0f ? -(w * settings.m_MaxParticleSize) / camera.farClip : 0.0f;
        params.sizeOffset = 0.0f;
    }

    // Flat quads keep these world axes and lie in the XZ plane.
    Vector3f right(-1.0f, 0.0f, 0.0f), up(0.0f, 0.0f, 1.0f);
    if (settings.m_RenderMode == kUprightQuad)
    {
        right = NormalizedOrZero(Cross(Vector3f(0, 1, 0), view.MultiplyVector3(Vector3f(0, 0, 1))));
        up = Vector3f(0, 1, 0);
    }
    params.axisRight = view.MultiplyVector3(right);
    params.axisUp = view.MultiplyVector3(up);

    // Splits the normal between a shared base (sine) and a per-corner part (cosine): 0 leaves only
    // the corner part, 1 only the base up to rounding, and 0.5 weights both by about 0.71.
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
        // View-space +Z points towards the viewer; the inverse turns it back into the space the
        // view matrix maps from.
        params.normalBase = inverse.MultiplyVector3(Vector3f(0, 0, 1)) * std::sin(angle);
    }

    // At least one tile each way keeps the reciprocals below finite.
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
    GenerateRotatedQuads(params, FacingDirections{}, mv, inverseView, particles, renderData, out, first, count);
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
    // The axes were chosen by the render mode given to BuildParticleDrawParams, so params must be
    // rebuilt when the mode switches between flat and upright.
    GenerateRotatedQuads(params, AxisDirections{params.axisRight, params.axisUp}, mv, inverseView, particles,
                         renderData, out, first, count);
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
    // Static because source keeps pointers to them after the return. Four floats cover the widest
    // reader, the tangent. Position gets no default, so it must be set whenever vertexCount is
    // above 0.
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
    // Also covers a count of 0, which would otherwise divide by zero below.
    if (meshCount <= 1)
        return 0;
    const float r = ParticleRandom::FirstFloat(seed, kMeshPickOffset);
    const float step = 1.0f / float(meshCount);
    // Splits 0..1 into equal shares: with 4 meshes, 0.6 falls in 0.5..0.75 and picks mesh 2. A
    // value on a border goes to the lower mesh, as the first match wins.
    for (int k = 0; k < meshCount; ++k)
        if (float(k) * step <= r && r <= float(k + 1) * step)
            return k;
    // Reached when rounding leaves r outside every share, for example just above the last upper
    // border.
    return meshCount - 1;
}

int ParticleMeshVertexSize(uint32_t normalTangentMask)
{
    // The base 24 is position 12, colour 4 and texcoord 8. It must agree with what CopyMesh
    // writes, since buffer space sized from it is filled without a bounds check.
    return 24 + ((normalTangentMask & 2u) != 0 ? 12 : 0) + ((normalTangentMask & 0x20u) != 0 ? 16 : 0);
}

void GetParticleMeshMatrices(const Vector3f& position, const Vector3f& rotationAxis, float rotation, float size,
                             Matrix4x4f& rotationMatrix, Matrix4x4f& sizedMatrix)
{
    // Half-angle form of an axis-angle quaternion: the rotation is in radians and the axis has to
    // be of unit length for a pure rotation.
    const float s = std::sin(rotation * 0.5f);
    const Quaternionf q(rotationAxis.x * s, rotationAxis.y * s, rotationAxis.z * s, std::cos(rotation * 0.5f));
    rotationMatrix.SetTR(position, q);
    sizedMatrix = rotationMatrix;
    // The translation column is not scaled, so the mesh grows around the particle's position
    // instead of moving it.
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 3; ++j)
            sizedMatrix.Get(j, k) *= size;
}

void WriteMeshVertices(const ParticleMeshSource& source, ColorRGBA32 particleColor, const Matrix4x4f& sizedMatrix,
                       const Matrix4x4f& rotationMatrix, uint32_t normalTangentMask, uint8_t*& out)
{
    // A mask other than these three writes nothing and leaves out where it was.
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

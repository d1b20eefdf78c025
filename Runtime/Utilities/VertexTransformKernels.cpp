#include "Runtime/Utilities/VertexTransformKernels.h"

#include "Runtime/Utilities/FloatLanes.h"
#include "Runtime/Utilities/Prefetch.h"

#include <cmath>
#include <cstddef>
#include <cstring>

namespace Tarne
{
namespace
{
using FloatLanes::Columns;

template <class L, int Group, int ExtraWords>
void TransformVertices(const void* positionIn, const void* positionEnd, const void* extraIn, const Matrix4x4f& m,
                       void* output, int stride, const void* tangentIn)
{
    const Columns<L> c = Columns<L>::Load(m.m_Data);
    // Directions go through the 3x3 part divided by the first column's length, so a uniformly
    // scaled mesh keeps unit normals without a square root per vertex.
    const float length = std::sqrt(m.m_Data[0] * m.m_Data[0] + m.m_Data[1] * m.m_Data[1] + m.m_Data[2] * m.m_Data[2]);
    const typename L::V scale = L::Splat(length > kDirectionScaleEpsilon ? 1.0f / length : 1.0f);
    const Columns<L> d{L::Mul(c.c0, scale), L::Mul(c.c1, scale), L::Mul(c.c2, scale), c.c3};
    // Channels are addressed by byte offset from their own start, so a channel the member does
    // not use may be null and no pointer is ever formed past a buffer.
    const char* const position = static_cast<const char*>(positionIn);
    const std::ptrdiff_t size = static_cast<const char*>(positionEnd) - position;
    float* out = static_cast<float*>(output);
    for (std::ptrdiff_t offset = 0; offset < size; offset += stride)
    {
        const char* in = position + offset;
        PrefetchAhead(in, 512);
        // Read as single floats straight from the stream: a copy to the stack first would stall
        // on store-to-load forwarding.
        const float* p = reinterpret_cast<const float*>(in);
        L::Store3(out, L::Add(L::Add(L::Add(c.c3, L::Mul(c.c0, L::Splat(p[0]))), L::Mul(c.c1, L::Splat(p[1]))),
                              L::Mul(c.c2, L::Splat(p[2]))));
        out += 3;
        if constexpr (Group >= 1)
        {
            L::Store3(out, d.TransformDirection(p[3], p[4], p[5]));
            out += 3;
        }
        if constexpr (ExtraWords > 0)
        {
            std::memcpy(out, static_cast<const char*>(extraIn) + offset, ExtraWords * 4);
            out += ExtraWords;
        }
        if constexpr (Group == 2)
        {
            const float* t = reinterpret_cast<const float*>(static_cast<const char*>(tangentIn) + offset);
            L::Store3(out, d.TransformDirection(t[0], t[1], t[2]));
            std::memcpy(out + 3, t + 3, sizeof(float));
            out += 4;
        }
    }
}

} // namespace

#define TARNE_VERTEX_TRANSFORM_ROW(Lanes, Group)                                                               \
    {                                                                                                           \
        &TransformVertices<Lanes, Group, 0>, &TransformVertices<Lanes, Group, 1>,                               \
            &TransformVertices<Lanes, Group, 2>, &TransformVertices<Lanes, Group, 3>,                           \
            &TransformVertices<Lanes, Group, 4>, &TransformVertices<Lanes, Group, 5>                            \
    }

const VertexTransformFunction VertexTransformKernels[kVertexTransformGroups][kVertexTransformMaxExtraWords + 1] = {
    TARNE_VERTEX_TRANSFORM_ROW(FloatLanes::Sse, 0), TARNE_VERTEX_TRANSFORM_ROW(FloatLanes::Sse, 1),
    TARNE_VERTEX_TRANSFORM_ROW(FloatLanes::Sse, 2)};

namespace Scalar
{
const VertexTransformFunction VertexTransformKernels[kVertexTransformGroups][kVertexTransformMaxExtraWords + 1] = {
    TARNE_VERTEX_TRANSFORM_ROW(FloatLanes::Scalar, 0), TARNE_VERTEX_TRANSFORM_ROW(FloatLanes::Scalar, 1),
    TARNE_VERTEX_TRANSFORM_ROW(FloatLanes::Scalar, 2)};
} // namespace Scalar

#undef TARNE_VERTEX_TRANSFORM_ROW
} // namespace Tarne

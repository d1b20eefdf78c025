/*
 * Transforms a range of mesh vertices by a matrix and writes them tightly interleaved, in
 * ascending channel order, for the channels in a mask. CanTransformVertices tests formats and
 * bounds; TransformVerticesStrided repeats none of the bounds tests, so its reads rely on those
 * conditions holding. It hands the whole range to a shared kernel when the source layout fits one,
 * and otherwise goes channel by channel. GetDynamicVertexStride gives the output stride that the
 * destination must be sized for.
 */
#include "Runtime/GfxDevice/TransformVertices.h"

#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/VertexTransformKernels.h"

#include <cmath>
#include <cstring>

namespace Tarne
{
namespace
{
constexpr uint32_t kAllChannels = (1u << kShaderChannelCount) - 1;
constexpr int kColorChannel = 2;
constexpr int kTangentChannel = 5;

bool IsDirectionOrPoint(int channel)
{
    return channel == 0 || channel == 1 || channel == kTangentChannel;
}

uint32_t SourceElementBytes(const ChannelInfo& info)
{
    return GetChannelFormatByteSize(info.format) * info.dimension;
}

// For example, with a stream offset of 0, a stride of 32, a channel offset of 12 and first vertex
// 10, the result is 332 bytes into the buffer.
const uint8_t* ChannelStart(const VertexBufferData& source, const ChannelInfo& info, uint32_t firstVertex)
{
    const StreamInfo& stream = source.streams[info.stream];
    return source.buffer + stream.offset + size_t(firstVertex) * stream.stride + info.offset;
}

// The shared kernels read one interleaved stream whose position starts the transformed part, with
// the normal right behind it and the colour and texture coordinates of the mask adjacent in channel
// order. Null when the source is laid out otherwise.
VertexTransformFunction FindKernel(const VertexBufferData& source, uint32_t mask, const uint8_t*& extra)
{
    const ChannelInfo* channels = source.channels;
    if ((mask & 1u) == 0 || channels[0].format != 0 || channels[0].dimension != 3)
        return nullptr;
    const bool normals = (mask & 2u) != 0;
    const bool tangents = (mask & (1u << kTangentChannel)) != 0;
    // The kernel groups are position alone, with normals, and with normals and tangents, so
    // tangents without normals have no group.
    if (tangents && !normals)
        return nullptr;
    const uint8_t stream = channels[0].stream;
    // A kernel advances through its input with a single stride, so the masked channels must all
    // live in the position's stream.
    for (int c = 0; c < kShaderChannelCount; ++c)
        if ((mask & (1u << c)) != 0 && (!channels[c].IsValid() || channels[c].stream != stream))
            return nullptr;
    if (normals && (channels[1].dimension != 3 || channels[1].offset != channels[0].offset + 12))
        return nullptr;
    if (tangents && channels[kTangentChannel].dimension != 4)
        return nullptr;

    int extraBytes = 0;
    int nextOffset = -1;
    extra = nullptr;
    for (int c = kColorChannel; c < kTangentChannel; ++c)
    {
        if ((mask & (1u << c)) == 0)
            continue;
        const uint32_t bytes = SourceElementBytes(channels[c]);
        if (bytes != GetDefaultChannelByteSize(c) || (nextOffset >= 0 && channels[c].offset != nextOffset))
            return nullptr;
        // This is the address for vertex 0, unlike the position and tangent pointers; the caller
        // adds the first vertex's distance itself.
        if (nextOffset < 0)
            extra = ChannelStart(source, channels[c], 0);
        nextOffset = channels[c].offset + int(bytes);
        extraBytes += int(bytes);
    }
    const int group = tangents ? 2 : (normals ? 1 : 0);
    // The second index counts the extra data in 4-byte units, so 12 bytes of colour and texture
    // coordinates select entry 3.
    return VertexTransformKernels[group][extraBytes / 4];
}

// The 3x3 part divided by the length of its first column, as the kernels apply it to directions.
Matrix4x4f DirectionMatrix(const Matrix4x4f& m)
{
    const float length = std::sqrt(m.m_Data[0] * m.m_Data[0] + m.m_Data[1] * m.m_Data[1] + m.m_Data[2] * m.m_Data[2]);
    Matrix4x4f d = m;
    // With a uniform scale of 2 the length is 2 and the factor 0.5, so directions keep their
    // length. A first column of nearly zero length leaves the matrix as it is, which avoids
    // dividing by zero.
    if (length > kDirectionScaleEpsilon)
    {
        const float scale = 1.0f / length;
        for (int i = 0; i < 12; ++i)
            d.m_Data[i] = m.m_Data[i] * scale;
    }
    return d;
}

void TransformChannel(const Matrix4x4f& m, const Matrix4x4f& directions, const VertexBufferData& source, int channel, uint32_t firstVertex,
    uint32_t count, uint8_t* out, uint32_t outStride)
{
    const uint32_t size = GetDefaultChannelByteSize(channel);
    const ChannelInfo& info = source.channels[channel];
    // A requested channel that the mesh lacks still has its place in the output stride, so it is
    // filled with zeros.
    if (!info.IsValid())
    {
        for (uint32_t v = 0; v < count; ++v)
            std::memset(out + size_t(v) * outStride, 0, size);
        return;
    }
    const uint8_t* in = ChannelStart(source, info, firstVertex);
    const uint32_t inStride = source.streams[info.stream].stride;
    for (uint32_t v = 0; v < count; ++v, in += inStride, out += outStride)
    {
        if (!IsDirectionOrPoint(channel))
        {
            std::memcpy(out, in, size);
            continue;
        }
        // A tangent with only three components keeps the preset fourth value of 1.
        float f[4] = {0, 0, 0, 1};
        std::memcpy(f, in, info.dimension >= 4 ? 16 : 12);
        const Vector3f p(f[0], f[1], f[2]);
        // Positions take the full matrix including translation; normals and tangents take the
        // rescaled one. The tangent's fourth component is passed through untransformed below.
        const Vector3f r = channel == 0 ? m.MultiplyPoint3(p) : directions.MultiplyVector3(p);
        std::memcpy(out, &r, 12);
        if (channel == kTangentChannel)
            std::memcpy(out + 12, &f[3], 4);
    }
}
} // namespace

uint32_t GetDynamicVertexStride(uint32_t channelMask)
{
    // Sums the output sizes, not the source's, so padding or wider source elements do not affect
    // the result.
    uint32_t stride = 0;
    for (int c = 0; c < kShaderChannelCount; ++c)
        if ((channelMask & (1u << c)) != 0)
            stride += GetDefaultChannelByteSize(c);
    return stride;
}

bool CanTransformVertices(const VertexBufferData& source, uint32_t channelMask, uint32_t firstVertex,
    uint32_t count, const char*& error)
{
    channelMask &= kAllChannels;
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        const ChannelInfo& info = source.channels[c];
        // Channels the mesh lacks pass the check, because the transform writes zeros for them
        // without reading the source.
        if ((channelMask & (1u << c)) == 0 || !info.IsValid())
            continue;
        const uint32_t bytes = SourceElementBytes(info);
        // Colours are copied as raw bytes and must be exactly 4 bytes, positions and directions
        // need at least three components of format 0, and the other channels at least two.
        const bool readable = c == kColorChannel ? bytes == 4
            : IsDirectionOrPoint(c)              ? info.format == 0 && info.dimension >= 3
                                                 : info.format == 0 && info.dimension >= 2;
        if (!readable)
        {
            error = "a vertex channel has a format dynamic batching cannot transform";
            return false;
        }
        // This must come before the stream number is used as an index below.
        if (info.stream >= kMaxVertexStreams)
        {
            error = "a vertex channel names a stream that does not exist";
            return false;
        }
        const StreamInfo& stream = source.streams[info.stream];
        // Widened to 64 bits so that first vertex plus count cannot wrap. With offset 0, first
        // vertex 10, count 4 and stride 32 the end is 448. The last vertex counts with its full
        // stride, so a buffer cut short in its trailing padding is refused.
        const uint64_t end = uint64_t(stream.offset) + (uint64_t(firstVertex) + count) * stream.stride;
        if (info.offset + bytes > stream.stride || end > source.bufferSize || (count != 0 && source.buffer == nullptr))
        {
            error = "the vertex range lies outside the mesh's vertex data";
            return false;
        }
    }
    return true;
}

void TransformVerticesStrided(const Matrix4x4f& matrix, const VertexBufferData& source, uint32_t channelMask,
    uint32_t firstVertex, uint32_t count, void* destination)
{
    channelMask &= kAllChannels;
    if (count == 0)
        return;
    const uint8_t* extra = nullptr;
    if (VertexTransformFunction kernel = FindKernel(source, channelMask, extra))
    {
        const uint32_t stride = source.streams[source.channels[0].stream].stride;
        const uint8_t* position = ChannelStart(source, source.channels[0], firstVertex);
        // Brings the extra pointer from vertex 0 to the first vertex of the range, in line with
        // position and tangent.
        const size_t skip = size_t(firstVertex) * stride;
        const uint8_t* tangent = (channelMask & (1u << kTangentChannel)) != 0
            ? ChannelStart(source, source.channels[kTangentChannel], firstVertex)
            : nullptr;
        kernel(position, position + size_t(count) * stride, extra != nullptr ? extra + skip : nullptr, matrix,
            destination, int(stride), tangent);
        return;
    }
    const uint32_t outStride = GetDynamicVertexStride(channelMask);
    const Matrix4x4f directions = DirectionMatrix(matrix);
    uint8_t* out = static_cast<uint8_t*>(destination);
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        if ((channelMask & (1u << c)) == 0)
            continue;
        TransformChannel(matrix, directions, source, c, firstVertex, count, out, outStride);
        // Moves to the next channel's place within the first output vertex; TransformChannel
        // advances its own copy of the pointer from vertex to vertex.
        out += GetDefaultChannelByteSize(c);
    }
}
} // namespace Tarne

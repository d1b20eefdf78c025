/*
 * Keeps a mesh's vertex channels in one aligned block divided into streams, and resizes, converts
 * and serialises it. UpdateStreams computes the whole layout from channel masks, formats and a
 * vertex count, but leaves m_Data alone, so Resize and the reading side of Transfer must follow it
 * with a block of the new size. Resize carries old contents over through CopyChannels; Transfer
 * checks a stored layout before it allocates. The object owns m_Data through a raw pointer, which
 * may be null while the layout still describes vertices.
 */
#include "Runtime/Mesh/VertexData.h"

#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Mesh/VertexDataTransfer.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/MemoryManager.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>
#include <vector>

namespace Tarne
{
namespace
{
constexpr ChannelFormatDimension Float(uint8_t dimension)
{
    return {kChannelFormatFloat, dimension};
}
constexpr ChannelFormatDimension Half(uint8_t dimension)
{
    return {kChannelFormatFloat16, dimension};
}
constexpr ChannelFormatDimension Byte(uint8_t dimension)
{
    return {kChannelFormatByte, dimension};
}
constexpr ChannelFormatDimension kColor = {kChannelFormatColor, 1};

// Added to each allocation beyond m_DataSize; these bytes are not counted in the stored size.
constexpr size_t kSpareBytes = 16;
constexpr size_t kBlockAlignment = 32;
constexpr uint32_t kMaxStoredVertices = 65535;

// Rounds up to a multiple of 16: 264 becomes 272, and 272 stays.
uint32_t RoundUp16(uint64_t value)
{
    return static_cast<uint32_t>((value + 15) & ~uint64_t{15});
}

uint32_t ChannelBytes(const ChannelInfo& info)
{
    return GetChannelFormatByteSize(info.format) * info.dimension;
}
} // namespace

// Entry c is the format of shader channel c, the index UpdateStreams uses.
const VertexFormatSet kVertexFormatSetFloat = {Float(3), Float(3), kColor, Float(2), Float(2), Float(4)};
const VertexFormatSet kVertexFormatSetHalf = {Float(3), Half(4), kColor, Half(2), Half(2), Half(4)};
const VertexFormatSet kVertexFormatSetHalfByte = {Float(3), Byte(4), kColor, Half(2), Half(2), Byte(4)};
const VertexStreamAssignment kVertexStreamsSingle = {kAllShaderChannels, 0, 0, 0};
// A channel belongs in one mask at most: UpdateStreams would reserve room for it in both streams
// and keep only the later place.
const VertexStreamAssignment kVertexStreamsSkinned = {
    ChannelBit(kShaderChannelVertex) | ChannelBit(kShaderChannelNormal) | ChannelBit(kShaderChannelTangent),
    ChannelBit(kShaderChannelColor) | ChannelBit(kShaderChannelTexCoord0) | ChannelBit(kShaderChannelTexCoord1), 0,
    0};

// Widens the fields separately: the sign moves from bit 15 to bit 31, and the 10 mantissa bits
// move up 13 places to fill the top of 23.
float HalfToFloat(uint16_t half)
{
    const uint32_t sign = uint32_t(half & 0x8000u) << 16;
    const uint32_t exponent = (half >> 10) & 0x1Fu;
    const uint32_t mantissa = half & 0x3FFu;
    uint32_t bits;
    if (exponent == 0)
    {
        // Zero or a denormal: mantissa * 2^-24, exact in single precision.
        const float magnitude = float(mantissa) * (1.0f / 16777216.0f);
        bits = std::bit_cast<uint32_t>(magnitude) | sign;
    }
    else if (exponent == 31)
    {
        // Infinity and NaN take the all-ones exponent of single precision; a NaN keeps its payload
        // bits.
        bits = sign | 0x7F800000u | (mantissa << 13);
    }
    else
    {
        // The exponent bias goes from 15 to 127, hence 112: 0x3C00 has exponent 15, which becomes
        // 127, and gives 1.0.
        bits = sign | ((exponent + 112) << 23) | (mantissa << 13);
    }
    return std::bit_cast<float>(bits);
}

// Channels are packed within a stream in channel order without padding, and streams follow one
// another. Both parameter sets must be copies rather than views of m_Channels or m_Streams, which
// are overwritten while the sets are still being read.
void VertexData::UpdateStreams(uint32_t wantedChannels, uint32_t vertexCount, const VertexStreamAssignment& streams,
                               const VertexFormatSet& formats)
{
    m_CurrentChannels = 0;
    m_VertexCount = vertexCount;
    m_VertexSize = 0;
    uint64_t dataSize = 0;
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        StreamInfo& stream = m_Streams[s];
        stream = StreamInfo();
        const uint32_t mask = wantedChannels & streams[s];
        if (mask == 0)
            continue;
        m_CurrentChannels |= mask;
        uint32_t stride = 0;
        for (int c = 0; c < kShaderChannelCount; ++c)
        {
            if ((mask & ChannelBit(c)) == 0)
                continue;
            m_Channels[c] = {uint8_t(s), uint8_t(stride), formats[c].format, formats[c].dimension};
            stride += formats[c].dimension * GetChannelFormatByteSize(formats[c].format);
        }
        stream.channelMask = mask;
        stream.stride = uint8_t(stride);
        // Only stream starts are rounded, not the end. With 11 vertices, a 24-byte stride ends at
        // 264, the next stream starts at 272, and its 8-byte stride brings the data size to 360.
        dataSize = RoundUp16(dataSize);
        stream.offset = uint32_t(dataSize);
        m_VertexSize += stride;
        dataSize += uint64_t(vertexCount) * stride;
    }
    // Unused channels return to the default, so leftovers from an earlier layout cannot make equal
    // layouts compare unequal in Resize.
    for (int c = 0; c < kShaderChannelCount; ++c)
        if ((m_CurrentChannels & ChannelBit(c)) == 0)
            m_Channels[c] = ChannelInfo();
    m_DataSize = uint32_t(dataSize);
}

// Overwrites m_Data without freeing it, so the caller must have saved or released the old block.
void VertexData::Allocate()
{
    m_Data = static_cast<uint8_t*>(TARNE_MALLOC_ALIGNED(kMemVertexData, m_DataSize + kSpareBytes, kBlockAlignment));
}

// Keeps the vertices and channels that the old and new layouts share. Nothing here fills added
// vertices or channels, so the caller has to write them.
void VertexData::Resize(uint32_t vertexCount, uint32_t wantedChannels, const VertexStreamAssignment& streams,
                        const VertexFormatSet& formats)
{
    // UpdateStreams overwrites the layout in place, and the old block can be read only with the
    // old one.
    const std::array<ChannelInfo, kShaderChannelCount> oldChannels = m_Channels;
    const std::array<StreamInfo, kMaxVertexStreams> oldStreams = m_Streams;
    const uint32_t oldMask = m_CurrentChannels;
    const uint32_t oldCount = m_VertexCount;
    uint8_t* oldData = m_Data;

    UpdateStreams(wantedChannels, vertexCount, streams, formats);
    // Stream offsets are part of the comparison. With a single stream a new vertex count moves
    // nothing and the block is simply reallocated; with two, growing from 10 to 20 vertices
    // usually moves the second stream and needs the copy below.
    if (oldData != nullptr && oldChannels == m_Channels && oldStreams == m_Streams)
    {
        m_Data = static_cast<uint8_t*>(ReallocWithLabel(oldData, m_DataSize + kSpareBytes, kBlockAlignment,
                                                        kMemVertexData, kAllocateOptionNone, __FILE__, __LINE__));
        return;
    }
    Allocate();
    if (oldData != nullptr)
    {
        // Limited to the smaller vertex count and to channels on both sides, so neither block is
        // accessed outside its layout.
        CopyChannels(std::min(vertexCount, oldCount), oldMask & m_CurrentChannels, oldChannels.data(),
                     oldStreams.data(), oldData, m_Channels.data(), m_Streams.data(), m_Data);
        TARNE_FREE(kMemVertexData, oldData);
    }
}

// Copies one channel at a time, stepping through source and destination by their own strides, so a
// channel may change stream, offset or format. The two blocks must not overlap, and mask may name
// only channels present in both layouts.
void VertexData::CopyChannels(uint32_t vertexCount, uint32_t mask, const ChannelInfo* sourceChannels,
                              const StreamInfo* sourceStreams, const uint8_t* sourceData,
                              const ChannelInfo* destinationChannels, const StreamInfo* destinationStreams,
                              uint8_t* destinationData)
{
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        if ((mask & ChannelBit(c)) == 0)
            continue;
        const ChannelInfo& from = sourceChannels[c];
        const ChannelInfo& to = destinationChannels[c];
        const uint32_t fromStride = sourceStreams[from.stream].stride;
        const uint32_t toStride = destinationStreams[to.stream].stride;
        const uint8_t* in = sourceData + sourceStreams[from.stream].offset + from.offset;
        uint8_t* out = destinationData + destinationStreams[to.stream].offset + to.offset;
        const uint32_t components = std::min(from.dimension, to.dimension);
        if (from.format == to.format)
        {
            const uint32_t bytes = ChannelBytes(from);
            for (uint32_t v = 0; v < vertexCount; ++v, in += fromStride, out += toStride)
                std::memcpy(out, in, bytes);
        }
        else if (to.format == kChannelFormatFloat &&
                 (from.format == kChannelFormatFloat16 || from.format == kChannelFormatByte))
        {
            const bool half = from.format == kChannelFormatFloat16;
            for (uint32_t v = 0; v < vertexCount; ++v, in += fromStride, out += toStride)
            {
                // Components the source lacks stay 0, and those the destination lacks are dropped:
                // a half channel of 4 going to a float channel of 3 writes 12 bytes.
                float values[4] = {0, 0, 0, 0};
                for (uint32_t k = 0; k < components; ++k)
                {
                    if (half)
                    {
                        uint16_t h;
                        // Copied bytewise because a channel's address need not be aligned for its
                        // type.
                        std::memcpy(&h, in + 2 * k, 2);
                        values[k] = HalfToFloat(h);
                    }
                    else
                    {
                        // Maps 0..255 to -1..1: 0 gives -1 and 255 gives 1, while 128 gives about
                        // 0.004, as no byte maps to exactly 0.
                        values[k] = float(in[k]) / 255.0f * 2.0f - 1.0f;
                    }
                }
                std::memcpy(out, values, 4u * to.dimension);
            }
        }
        else
        {
            // Other pairs, such as float to half, are reported and the channel is zeroed, so it
            // does not keep uninitialised bytes. The remaining channels are still copied.
            ErrorAtLine("Unsupported conversion of vertex formats", __LINE__);
            const uint32_t bytes = ChannelBytes(to);
            for (uint32_t v = 0; v < vertexCount; ++v, out += toStride)
                std::memset(out, 0, bytes);
        }
    }
}

// The block changes owner together with the layout that describes it; no vertex is copied, so the
// cost does not depend on the vertex count.
void VertexData::Swap(VertexData& other)
{
    std::swap(m_Channels, other.m_Channels);
    std::swap(m_Streams, other.m_Streams);
    std::swap(m_VertexSize, other.m_VertexSize);
    std::swap(m_Data, other.m_Data);
    std::swap(m_CurrentChannels, other.m_CurrentChannels);
    std::swap(m_VertexCount, other.m_VertexCount);
    std::swap(m_DataSize, other.m_DataSize);
}

// Leaves the layout and m_DataSize as they were. A null m_Data with a non-zero size is the state
// Transfer writes as empty; Clear resets the layout as well.
void VertexData::Deallocate()
{
    if (m_Data != nullptr)
        TARNE_FREE(kMemVertexData, m_Data);
    m_Data = nullptr;
}

void VertexData::Clear()
{
    Deallocate();
    m_Channels = {};
    m_Streams = {};
    m_VertexSize = 0;
    m_CurrentChannels = 0;
    m_VertexCount = 0;
    m_DataSize = 0;
}

// Returns a copy, which UpdateStreams can read while it resets m_Streams.
VertexStreamAssignment VertexData::GetStreamMasks() const
{
    VertexStreamAssignment masks{};
    for (int s = 0; s < kMaxVertexStreams; ++s)
        masks[s] = m_Streams[s].channelMask;
    return masks;
}

VertexFormatSet VertexData::GetFormatSet() const
{
    VertexFormatSet formats{};
    for (int c = 0; c < kShaderChannelCount; ++c)
        formats[c] = {m_Channels[c].format, m_Channels[c].dimension};
    return formats;
}

// Address of the channel in vertex 0; later vertices follow at the stride of its stream. Null when
// the block is freed or the channel is absent.
uint8_t* VertexData::GetChannelPointer(int channel) const
{
    const ChannelInfo& info = m_Channels[channel];
    if (m_Data == nullptr || info.dimension == 0)
        return nullptr;
    return m_Data + m_Streams[info.stream].offset + info.offset;
}

// Returns null for a usable layout, otherwise the reason as static text. It reads the members
// Transfer has just filled, and must run before UpdateStreams replaces them. The data size is
// compared later, in Transfer.
const char* VertexData::CheckStoredLayout(uint32_t storedChannels, uint32_t streamMask) const
{
    if (m_VertexCount > kMaxStoredVertices)
        return "more than 65535 vertices";
    if ((storedChannels & ~kAllShaderChannels) != 0 || (streamMask & ~kAllShaderChannels) != 0)
        return "unknown vertex channels";
    uint32_t seen = 0;
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        const StreamInfo& stream = m_Streams[s];
        if ((stream.channelMask & seen) != 0)
            return "a vertex channel in two streams";
        seen |= stream.channelMask;
        for (int c = 0; c < kShaderChannelCount; ++c)
        {
            if ((stream.channelMask & ChannelBit(c)) == 0)
                continue;
            const ChannelInfo& info = m_Channels[c];
            // Comes before ChannelBytes, so that an unknown format is never looked up. The limit
            // of 4 matches the four-value buffer in CopyChannels.
            if (info.format >= kChannelFormatCount || info.dimension == 0 || info.dimension > 4)
                return "a vertex channel of unknown format or dimension";
            // Also keeps the index in range wherever m_Streams[info.stream] is used later.
            if (info.stream != s)
                return "a vertex channel outside the stream that holds it";
            // A channel of 3 floats at offset 12 needs a stride of at least 24.
            if (uint32_t(info.offset) + ChannelBytes(info) > stream.stride)
                return "a vertex channel reaching past its stream's stride";
        }
    }
    return nullptr;
}

// One body serves reading and writing, so the order of the calls is the stored format: channel
// mask, vertex count, channels, streams, byte count, bytes.
template <class TransferFunction>
void VertexData::Transfer(TransferFunction& transfer)
{
    // A block freed after upload cannot be written: such data is stored as an empty one.
    const bool empty = TransferFunction::IsWriting() && m_Data == nullptr && m_DataSize != 0;
    uint32_t channelMask = empty ? 0 : m_CurrentChannels;
    uint32_t vertexCount = empty ? 0 : m_VertexCount;
    transfer.Transfer(channelMask, "m_CurrentChannels");
    transfer.Transfer(vertexCount, "m_VertexCount");

    std::vector<ChannelInfo> channels;
    std::vector<StreamInfo> streams;
    if constexpr (!TransferFunction::IsReading())
    {
        if (!empty)
        {
            channels.assign(m_Channels.begin(), m_Channels.end());
            streams.assign(m_Streams.begin(), m_Streams.end());
        }
        else
        {
            // The lists keep their usual lengths, so an empty block has the same shape as a full
            // one.
            channels.resize(kShaderChannelCount);
            streams.resize(kMaxVertexStreams);
        }
    }
    transfer.Transfer(channels, "m_Channels");
    transfer.Transfer(streams, "m_Streams");

    if constexpr (TransferFunction::IsReading())
    {
        Deallocate();
        m_ReadError = nullptr;
        m_VertexCount = vertexCount;
        if (channels.size() == kShaderChannelCount)
            std::copy(channels.begin(), channels.end(), m_Channels.begin());
        // A stream list of another length counts as no stream information, and the channel mask
        // alone then decides the layout.
        if (streams.size() == kMaxVertexStreams)
            std::copy(streams.begin(), streams.end(), m_Streams.begin());
        else
            m_Streams = {};
        uint32_t streamMask = 0;
        for (const StreamInfo& stream : m_Streams)
            streamMask |= stream.channelMask;

        const char* error = CheckStoredLayout(channelMask, streamMask);
        uint32_t byteCount = 0;
        // Read even after a failed check, because the size comes next in the data and the error
        // path needs it.
        transfer.TransferTypeless(&byteCount, "m_DataSize");
        if (error == nullptr)
        {
            // Offsets and strides are computed afresh from the masks and formats instead of being
            // kept as stored. Without stream masks the data is taken as one stream of the float
            // formats.
            if (streamMask != 0)
                UpdateStreams(streamMask, vertexCount, GetStreamMasks(), GetFormatSet());
            else
                UpdateStreams(channelMask, vertexCount, kVertexStreamsSingle, kVertexFormatSetFloat);
            // Catches stored strides with padding: channels filling 24 bytes of a 32-byte stride
            // pass the layout check, but 10 vertices then give 240 bytes against 320 stored.
            if (byteCount != m_DataSize)
                error = "a vertex data size that differs from its layout";
        }
        if (error != nullptr)
        {
            transfer.TransferTypelessData(byteCount, nullptr);
            // Leaves an empty object after a failure, not a layout without its data; m_ReadError
            // tells the caller why.
            Clear();
            m_ReadError = error;
            return;
        }
        Allocate();
        transfer.TransferTypelessData(m_DataSize, m_Data);
    }
    else
    {
        uint32_t byteCount = empty ? 0 : m_DataSize;
        transfer.TransferTypeless(&byteCount, "m_DataSize");
        transfer.TransferTypelessData(byteCount, m_Data);
    }
}

// The template body is visible only in this source file, so each transfer type used elsewhere
// needs its instance here, or linking fails.
template void VertexData::Transfer(BinaryWriteTransfer&);
template void VertexData::Transfer(BinaryReadTransfer&);
template void VertexData::Transfer(PPtrRemapTransfer&);
template void VertexData::Transfer(TypeTreeTransfer&);
} // namespace Tarne

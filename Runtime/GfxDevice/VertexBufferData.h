#pragma once
// The plain records through which a mesh hands its vertices and indices to a vertex buffer. The
// layout is the mesh's: six channels (0 position, 1 normal, 2 colour, 3 first and 4 second texture
// coordinate, 5 tangent) spread over up to four interleaved streams.

#include <cstdint>

namespace Tarne
{
constexpr int kShaderChannelCount = 6;
constexpr int kMaxVertexStreams = 4;

// 4 bytes. An absent channel (dimension 0) is all zero.
struct ChannelInfo
{
    uint8_t stream = 0;
    uint8_t offset = 0; // bytes from the start of a vertex in its stream
    uint8_t format = 0; // 0 float, 1 half, 2 4-byte colour, 3 byte
    uint8_t dimension = 0;

    bool IsValid() const { return dimension != 0; }
    friend bool operator==(const ChannelInfo&, const ChannelInfo&) = default;
};
static_assert(sizeof(ChannelInfo) == 4);

// 12 bytes. A stream holds vertexCount * stride bytes from offset.
struct StreamInfo
{
    uint32_t channelMask = 0; // bit c set for every channel c stored in this stream
    uint32_t offset = 0;      // bytes from the start of the vertex data block
    uint16_t frequency = 0;
    uint8_t stride = 0; // bytes per vertex
    uint8_t dividerOp = 0;

    friend bool operator==(const StreamInfo&, const StreamInfo&) = default;
};
static_assert(sizeof(StreamInfo) == 12);

struct VertexBufferData
{
    ChannelInfo channels[kShaderChannelCount];
    StreamInfo streams[kMaxVertexStreams];
    const uint8_t* buffer = nullptr; // null for an update of the layout alone
    uint32_t bufferSize = 0;
    uint32_t vertexCount = 0;
};

struct IndexBufferData
{
    const uint16_t* indices = nullptr;
    uint32_t count = 0;        // 16-bit indices
    uint32_t topologyMask = 0; // bit 1 << topology for every topology some sub-mesh uses
};
} // namespace Tarne

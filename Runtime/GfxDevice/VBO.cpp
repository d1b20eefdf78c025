/*
 * Keeps the CPU side of a mesh's vertex buffer: streams are repacked into one owned block, and the
 * channel getters and stream mapping then answer from that block rather than from the mesh's data.
 * BufferVertexData sets the layout, the block and the vertex count together, so it has to run
 * before the others have anything to give. Stream modes decide both what is copied and what may be
 * mapped. The rest links buffers into the device's circular list and offers helpers for channel
 * sizes, index ranges and quad expansion.
 */
#include "Runtime/GfxDevice/VBO.h"

#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/MemoryManager.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Tarne
{
namespace
{
constexpr uint32_t kDefaultChannelByteSizes[kShaderChannelCount] = {12, 12, 4, 8, 8, 16};
constexpr uint32_t kChannelFormatByteSizes[] = {4, 2, 4, 1};

// Slack after the last stream, kept by every CPU copy.
constexpr size_t kBufferPadding = 16;
constexpr size_t kBufferAlignment = 32;

// Rounds up to a multiple of 16: 72 becomes 87 and, with the low four bits cleared, 80; 80 stays
// 80.
size_t AlignUp16(size_t bytes) { return (bytes + 15) & ~size_t(15); }
} // namespace

void VBOList::PushBack(VBO& vbo)
{
    Node& node = vbo.m_ListNode;
    if (node.prev != nullptr)
        return; // already in a list
    // The list is circular through its head, so an empty one needs no special case: m_Head.prev is
    // then the head itself, and the new node becomes both first and last.
    node.prev = m_Head.prev;
    node.next = &m_Head;
    m_Head.prev->next = &node;
    m_Head.prev = &node;
}

VBO::~VBO()
{
    if (m_ListNode.prev != nullptr)
    {
        m_ListNode.prev->next = m_ListNode.next;
        m_ListNode.next->prev = m_ListNode.prev;
    }
}

bool VBO::HasStreamWithMode(VertexStreamMode mode) const
{
    for (int s = 0; s < kMaxVertexStreams; ++s)
        if (m_StreamModes[s] == mode && m_Streams[s].channelMask != 0)
            return true;
    return false;
}

BufferedVBO::~BufferedVBO() { UnloadSourceVertices(); }

void BufferedVBO::BufferVertexData(const VertexBufferData& data, const StreamModeSet& copyModes)
{
    std::copy(std::begin(data.channels), std::end(data.channels), m_Channels.begin());

    size_t size = 0;
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        const StreamInfo& source = data.streams[s];
        const uint8_t mode = m_StreamModes[s];
        // A mode beyond the set's three entries counts as not copied.
        if (mode < copyModes.size() && copyModes[mode] && source.channelMask != 0)
        {
            m_BufferedStreams[s] = source;
            m_BufferedStreams[s].offset = static_cast<uint32_t>(size);
            // Three vertices of stride 24 take 72 bytes, so the next copied stream starts at 80; a
            // skipped stream takes no room.
            size = AlignUp16(size + size_t(data.vertexCount) * source.stride);
        }
        else
            m_BufferedStreams[s] = StreamInfo{};
    }

    const size_t allocation = size + kBufferPadding;
    if (allocation != m_AllocatedBytes)
    {
        // This also zeroes m_AllocatedBytes; since an allocation is at least 16 bytes, the first
        // copy after an unload always lands here.
        UnloadSourceVertices();
        m_Buffer = static_cast<uint8_t*>(TARNE_MALLOC_ALIGNED(kMemVertexData, allocation, kBufferAlignment));
        m_AllocatedBytes = static_cast<uint32_t>(allocation);
    }
    m_BufferedBytes = static_cast<uint32_t>(size);
    m_VertexCount = data.vertexCount;

    if (data.buffer == nullptr)
        return; // a layout-only update
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        const StreamInfo& copied = m_BufferedStreams[s];
        if (copied.channelMask == 0)
            continue;
        const size_t bytes = size_t(data.vertexCount) * copied.stride;
        const size_t sourceOffset = data.streams[s].offset;
        // Subtracting only once the offset is known to fit keeps the unsigned arithmetic from
        // wrapping: with 100 bytes of data, 24 bytes at offset 90 fail because only 10 remain.
        if (sourceOffset > data.bufferSize || bytes > data.bufferSize - sourceOffset)
        {
            ErrorAtLine("Vertex stream " + std::to_string(s) + " (" + std::to_string(bytes) + " bytes at "
                    + std::to_string(sourceOffset) + ") lies outside the vertex data of "
                    + std::to_string(data.bufferSize) + " bytes",
                __LINE__);
            // The block may be reused or freshly allocated, so stale bytes would show without
            // this.
            std::memset(m_Buffer + copied.offset, 0, bytes);
            continue;
        }
        std::memcpy(m_Buffer + copied.offset, data.buffer + sourceOffset, bytes);
    }
}

void BufferedVBO::UnloadSourceVertices()
{
    if (m_Buffer != nullptr)
        TARNE_FREE(kMemVertexData, m_Buffer);
    m_Buffer = nullptr;
    m_AllocatedBytes = 0;
}

void BufferedVBO::BufferIndexData(const IndexBufferData& data)
{
    if (data.indices != nullptr)
        m_Indices.assign(data.indices, data.indices + data.count);
    else
        m_Indices.clear();
}

bool BufferedVBO::MapVertexStream(VertexStreamData& out, unsigned stream)
{
    // Modes start at zero, which is no access, so a stream can't be mapped until its mode is
    // changed. The pointer lent below leads into the copy and dies with the next reallocation or
    // unload.
    if (stream >= kMaxVertexStreams || m_StreamModes[stream] == kStreamModeNoAccess || m_Buffer == nullptr)
        return false;
    const StreamInfo& info = m_BufferedStreams[stream];
    out = {m_Buffer + info.offset, info.channelMask, info.stride, m_VertexCount};
    m_StreamMapped[stream] = 1;
    return true;
}

void BufferedVBO::GetChannelDataAndStrides(void* data[kShaderChannelCount],
    uint32_t strides[kShaderChannelCount]) const
{
    uint32_t offsets[kShaderChannelCount];
    GetChannelOffsetsAndStrides(offsets, strides);
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        const bool present = m_Channels[c].IsValid() && m_Buffer != nullptr;
        data[c] = present ? m_Buffer + offsets[c] : nullptr;
        if (!present)
            strides[c] = 0;
    }
}

void BufferedVBO::GetChannelOffsetsAndStrides(uint32_t offsets[kShaderChannelCount],
    uint32_t strides[kShaderChannelCount]) const
{
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        const ChannelInfo& channel = m_Channels[c];
        // A stream number from outside the four is read as stream 0 rather than past the array.
        const StreamInfo& stream = m_BufferedStreams[channel.stream < kMaxVertexStreams ? channel.stream : 0];
        offsets[c] = stream.offset + channel.offset;
        strides[c] = stream.stride;
    }
}

uint32_t GetDefaultChannelByteSize(int channel)
{
    return channel >= 0 && channel < kShaderChannelCount ? kDefaultChannelByteSizes[channel] : 0;
}

uint32_t GetChannelFormatByteSize(int format)
{
    return format >= 0 && format < static_cast<int>(std::size(kChannelFormatByteSizes))
        ? kChannelFormatByteSizes[format]
        : 0;
}

bool AreIndicesInRange(uint32_t firstIndex, uint32_t indexCount, size_t available)
{
    // Summed in 64 bits, as a 32-bit sum could wrap: 4294967295 plus 2 would give 1 and pass.
    if (uint64_t(firstIndex) + indexCount <= available)
        return true;
    ErrorAtLine("Draw of " + std::to_string(indexCount) + " indices from index " + std::to_string(firstIndex)
            + " reaches past the " + std::to_string(available) + " indices of the vertex buffer",
        __LINE__);
    return false;
}

uint16_t* ExpandQuadIndices(uint16_t* destination, size_t destinationBytes, const uint16_t* source,
    size_t quadCount)
{
    // A quad becomes six 16-bit indices, 12 bytes, so 30 bytes hold two quads however many are
    // asked for.
    const size_t quads = std::min(destinationBytes / (6 * sizeof(uint16_t)), quadCount);
    for (size_t q = 0; q < quads; ++q, source += 4)
    {
        *destination++ = source[0];
        *destination++ = source[1];
        *destination++ = source[2];
        *destination++ = source[0];
        *destination++ = source[2];
        *destination++ = source[3];
    }
    return destination;
}
} // namespace Tarne

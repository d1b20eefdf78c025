#pragma once
// Device-independent bases of the vertex buffers. `VBO` is the vertex and index buffer of one mesh;
// `BufferedVBO` keeps a CPU copy of its vertex streams, which the device re-uploads from when it
// recreates its buffers; `DynamicVBO` is the device's one buffer for geometry built every frame.
// Each GL ES device derives its own classes from these.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/VertexBufferData.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Tarne
{
class ChannelAssigns;
class VBO;

// Stream modes of SetVertexStreamMode; the device buffers treat dynamic streams their own way.
enum VertexStreamMode : uint8_t
{
    kStreamModeNoAccess = 0,
    kStreamModeWritePersist = 1,
    kStreamModeDynamic = 2,
};

// A mapped stream: its vertices, the channels they hold and their stride.
struct VertexStreamData
{
    uint8_t* buffer = nullptr;
    uint32_t channelMask = 0;
    uint32_t stride = 0;
    uint32_t vertexCount = 0;
};

// The device's list of all its VBOs. A VBO unlinks itself when destroyed; the list must outlive
// the VBOs linked into it.
class VBOList
{
public:
    VBOList() { m_Head.prev = m_Head.next = &m_Head; }
    VBOList(const VBOList&) = delete;
    VBOList& operator=(const VBOList&) = delete;

    struct Node
    {
        Node* prev = nullptr; // null while unlinked
        Node* next = nullptr;
        VBO* owner = nullptr; // null for the list's head
    };

    void PushBack(VBO& vbo);
    bool IsEmpty() const { return m_Head.next == &m_Head; }
    template <class F>
    void ForEach(F&& f);

private:
    Node m_Head;
};

class VBO
{
public:
    VBO() { m_ListNode.owner = this; }
    VBO(const VBO&) = delete;
    VBO& operator=(const VBO&) = delete;
    virtual ~VBO();

    virtual void UpdateVertexData(const VertexBufferData& data) = 0;
    virtual void UpdateIndexData(const IndexBufferData& data) = 0;
    virtual void DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount,
        GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount) = 0;
    virtual void DrawCustomIndexed(const ChannelAssigns& channels, void* indices, uint32_t indexCount,
        GfxPrimitiveType topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd, uint32_t drawVertexCount) = 0;
    virtual void Recreate() {}

    virtual bool MapVertexStream(VertexStreamData& out, unsigned stream) = 0;
    virtual void UnmapVertexStream(unsigned stream) = 0;
    virtual bool IsVertexStreamMapped(unsigned stream) const { return m_StreamMapped[stream] != 0; }

    // True when the device buffer is gone and the vertex data must be supplied again.
    virtual bool IsVertexBufferLost() const = 0;
    virtual bool IsIndexBufferLost() const { return false; }
    // True when the GPU copy serves alone, so that a mesh may free its CPU vertices or indices.
    virtual bool IsUsingSourceVertices() const { return false; }
    virtual bool IsUsingSourceIndices() const { return false; }
    virtual void SetIndicesDynamic(bool) {}

    virtual void SetVertexStreamMode(unsigned stream, VertexStreamMode mode) { m_StreamModes[stream] = mode; }
    virtual void SetFlag(bool value) { m_Flag = value; }
    virtual int GetRuntimeMemorySize() const = 0;
    virtual void UnloadBuffers() = 0;

    VertexStreamMode GetVertexStreamMode(unsigned stream) const
    {
        return static_cast<VertexStreamMode>(m_StreamModes[stream]);
    }
    // True when a stream of the device-side layout holds channels and has that mode.
    bool HasStreamWithMode(VertexStreamMode mode) const;

protected:
    std::array<StreamInfo, kMaxVertexStreams> m_Streams{}; // device-side layout, filled by subclasses
    std::array<uint8_t, kMaxVertexStreams> m_StreamModes{};
    std::array<uint8_t, kMaxVertexStreams> m_StreamMapped{};
    bool m_SubclassFlag = false; // meaning belongs to the device's subclass
    bool m_Flag = false;

private:
    friend class VBOList;
    VBOList::Node m_ListNode;
};

template <class F>
void VBOList::ForEach(F&& f)
{
    for (Node* node = m_Head.next; node != &m_Head;)
    {
        Node* next = node->next; // f may destroy the VBO
        f(*node->owner);
        node = next;
    }
}

// Which stream modes BufferedVBO::BufferVertexData copies, indexed by VertexStreamMode.
using StreamModeSet = std::array<bool, 3>;

class BufferedVBO : public VBO
{
public:
    ~BufferedVBO() override;

    // Copies the streams whose mode is in copyModes into the CPU copy, each starting on a 16-byte
    // boundary. A copy of unchanged size reuses its buffer. A source stream that would reach past
    // the source's data is logged and left zero in the copy.
    void BufferVertexData(const VertexBufferData& data, const StreamModeSet& copyModes);
    void BufferAllVertexData(const VertexBufferData& data) { BufferVertexData(data, {true, true, true}); }
    void UnloadSourceVertices();
    // Keeps a copy of the indices (none for null ones): draws, quad expansion and context rebuilds
    // read it after the mesh has freed or moved its own.
    void BufferIndexData(const IndexBufferData& data);

    // Streams outside the four are never mapped.
    bool MapVertexStream(VertexStreamData& out, unsigned stream) override;
    void UnmapVertexStream(unsigned stream) override
    {
        if (stream < kMaxVertexStreams)
            m_StreamMapped[stream] = 0;
    }
    int GetRuntimeMemorySize() const override { return static_cast<int>(m_AllocatedBytes); }

    // Per channel: its first element in the CPU copy and its stream's stride; null and 0 for an
    // absent channel or while there is no copy.
    void GetChannelDataAndStrides(void* data[kShaderChannelCount], uint32_t strides[kShaderChannelCount]) const;
    // Per channel, present or not: its byte offset in the copy and its stream's stride.
    void GetChannelOffsetsAndStrides(uint32_t offsets[kShaderChannelCount],
        uint32_t strides[kShaderChannelCount]) const;

    const StreamInfo& GetBufferedStream(unsigned stream) const { return m_BufferedStreams[stream]; }
    const ChannelInfo& GetBufferedChannel(int channel) const { return m_Channels[channel]; }
    const uint8_t* GetBuffer() const { return m_Buffer; }
    uint32_t GetBufferedBytes() const { return m_BufferedBytes; }
    uint32_t GetVertexCount() const { return m_VertexCount; }

protected:
    std::array<ChannelInfo, kShaderChannelCount> m_Channels{};
    std::array<StreamInfo, kMaxVertexStreams> m_BufferedStreams{};
    uint8_t* m_Buffer = nullptr; // 32-byte aligned, owned; null when empty
    uint32_t m_BufferedBytes = 0;
    uint32_t m_VertexCount = 0;
    uint32_t m_AllocatedBytes = 0; // size of m_Buffer, 0 when none
    std::vector<uint16_t> m_Indices; // the last index data given
};

enum DynamicVBODrawMode
{
    kDrawIndexedTriangles = 0,
    kDrawTriangleStrip = 1,
    kDrawQuads = 2, // two triangles per four vertices through a shared index list
    kDrawIndexedTriangleStrip = 3,
};

// Hands out per-frame chunks of vertex (and index) memory: GetChunk lends one, ReleaseChunk ends
// writing with the counts actually written, DrawChunk draws the last released chunk.
class DynamicVBO
{
public:
    DynamicVBO() = default;
    DynamicVBO(const DynamicVBO&) = delete;
    DynamicVBO& operator=(const DynamicVBO&) = delete;
    virtual ~DynamicVBO() = default;

    virtual bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, DynamicVBODrawMode mode,
        void** outVertices, void** outIndices) = 0;
    virtual void ReleaseChunk(uint32_t usedVertices, uint32_t usedIndices) = 0;
    virtual void DrawChunk(const ChannelAssigns& channels) = 0;
    virtual void Recreate() {}

protected:
    uint32_t m_LastChunkChannels = 0;
    uint32_t m_LastChunkStride = 0;
    uint32_t m_LastChunkVertices = 0;
    uint32_t m_LastChunkIndices = 0;
    DynamicVBODrawMode m_LastRenderMode = kDrawIndexedTriangles;
    bool m_LendsChunk = false;
};

// Bytes of one channel in vertices the dynamic buffer builds: 12, 12, 4, 8, 8, 16.
uint32_t GetDefaultChannelByteSize(int channel);
// Bytes of one component of a ChannelInfo format: 4, 2, 4, 1.
uint32_t GetChannelFormatByteSize(int format);
// Whether indexCount indices from firstIndex lie within available ones; logs when not.
bool AreIndicesInRange(uint32_t firstIndex, uint32_t indexCount, size_t available);
// Writes quads (a, b, c, d) as triangles a, b, c, a, c, d: as many whole quads as fit in
// destinationBytes. Returns the end of what was written.
uint16_t* ExpandQuadIndices(uint16_t* destination, size_t destinationBytes, const uint16_t* source,
    size_t quadCount);
} // namespace Tarne

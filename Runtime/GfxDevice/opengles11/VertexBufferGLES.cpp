/*
 * Keeps a mesh's vertices in a GL buffer or in the CPU copy and draws them with 16-bit indices
 * from client memory. An update copies the data, picks the storage from the stream modes and drops
 * the vertex array objects recorded for the old layout. Both draw entry points meet in
 * DrawCustomIndexed, which turns quads into triangles, and end in DrawBuffers, which replays or
 * records a vertex array object or sets up plain client arrays. Draws leave no array buffer or
 * vertex array object bound, which other client-array code depends on.
 */
#include "Runtime/GfxDevice/opengles11/VertexBufferGLES.h"

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/VertexChannelsGLES.h"
#include "Runtime/GfxDevice/opengles11/GfxDeviceGLES.h"

#include <algorithm>

namespace Tarne
{
// Deletes GL names, so the context and the device must still exist when this runs.
GLESVBO::~GLESVBO()
{
    UnloadBuffers();
}

bool GLESVBO::WantsGLBuffer() const
{
    return !m_Dynamic || GetDeviceCaps().gles11IsAdreno;
}

void GLESVBO::UpdateVertexData(const VertexBufferData& data)
{
    BufferAllVertexData(data);
    // The order matters: the stream layout and the dynamic flag must describe the new data before
    // WantsGLBuffer chooses the storage.
    m_Streams = m_BufferedStreams;
    m_Dynamic = HasStreamWithMode(kStreamModeDynamic);
    if (WantsGLBuffer())
        UploadVertexBuffer();
    else
        DeleteVertexBuffer();
    // The recorded objects hold pointers, strides and a buffer name for the old layout, so they
    // must be recorded afresh at the next draw.
    ClearVertexArrays(true);
}

void GLESVBO::UpdateIndexData(const IndexBufferData& data)
{
    BufferIndexData(data);
    m_TopologyMask = data.topologyMask;
}

void GLESVBO::UploadVertexBuffer()
{
    const GLESFunctions& gl = GetGLES();
    if (m_VertexBuffer == 0)
        gl.GenBuffers(1, &m_VertexBuffer);
    const uint32_t bytes = GetBufferedBytes();
    gl.BindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
    // Replaces the whole store but keeps the name, so vertex array objects that refer to the
    // buffer remain usable after a refill with the same layout.
    gl.BufferData(GL_ARRAY_BUFFER, bytes, m_Buffer, GL_STATIC_DRAW);
    // While an array buffer is bound, GL reads client array pointers as offsets into it, which
    // would break later draws from CPU memory.
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);

    GfxDeviceStats::FrameCounters& stats = m_Device.GetFrameStats().frame;
    ++stats.vertexBufferUploads;
    stats.vertexBytesUploaded += static_cast<int32_t>(bytes);
}

void GLESVBO::DeleteVertexBuffer()
{
    if (m_VertexBuffer == 0)
        return;
    GetGLES().DeleteBuffers(1, &m_VertexBuffer);
    m_VertexBuffer = 0;
}

// Passing false only forgets the names, for a context that is gone: deleting them in the new one
// could hit unrelated objects.
void GLESVBO::ClearVertexArrays(bool deleteNames)
{
    if (deleteNames && !m_VAOs.empty() && m_Device.HasVertexArrayObjects())
    {
        const GLESFunctions& gl = GetGLES();
        gl.BindVertexArrayOES(0);
        for (const auto& [mask, vao] : m_VAOs)
            gl.DeleteVertexArraysOES(1, &vao);
    }
    m_VAOs.clear();
}

void GLESVBO::DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount,
                      GfxPrimitiveType topology, uint32_t /*firstVertex*/, uint32_t vertexCount)
{
    if (m_Indices.empty())
        return;
    // Indices are 16 bits wide, so a byte offset of 12 starts at index 6. A range that does not
    // fit the stored indices draws nothing.
    const uint32_t firstIndex = firstIndexByte / sizeof(uint16_t);
    if (!AreIndicesInRange(firstIndex, indexCount, m_Indices.size()))
        return;
    DrawCustomIndexed(channels, m_Indices.data() + firstIndex, indexCount, topology, 0, 0, vertexCount);
}

void GLESVBO::DrawCustomIndexed(const ChannelAssigns& channels, void* indices, uint32_t indexCount,
                                GfxPrimitiveType topology, uint32_t /*vertexRangeBegin*/,
                                uint32_t /*vertexRangeEnd*/, uint32_t drawVertexCount)
{
    if (indices == nullptr || indexCount == 0)
        return;
    const uint16_t* source = static_cast<const uint16_t*>(indices);
    if (topology != kPrimitiveQuads)
    {
        DrawBuffers(channels, source, indexCount, topology, drawVertexCount);
        return;
    }
    // GL ES has no quad primitive, so four indices become the six of two triangles. Leftovers are
    // dropped: 10 indices make 2 quads and 12 expanded indices.
    const size_t quads = indexCount / 4;
    // Expanding may reallocate the scratch; the source is never the scratch itself.
    m_ExpandedIndices.resize(quads * 6);
    ExpandQuadIndices(m_ExpandedIndices.data(), m_ExpandedIndices.size() * sizeof(uint16_t), source, quads);
    DrawBuffers(channels, m_ExpandedIndices.data(), static_cast<uint32_t>(quads * 6), topology, drawVertexCount);
}

void GLESVBO::DrawBuffers(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount,
                          GfxPrimitiveType topology, uint32_t vertexCount)
{
    const GLESFunctions& gl = GetGLES();
    uint32_t streamChannels = 0;
    for (const StreamInfo& stream : m_Streams)
        streamChannels |= stream.channelMask;
    // Channels the draw asks for that no stream holds: a request of 0b1011 against streams with
    // 0b0011 leaves 0b1000.
    uint32_t missing = channels.GetSourceMap() & ~streamChannels;

    // Vertex array objects record buffer-relative pointers and no texgen feeds: anything else
    // takes the plain path.
    const bool vaos = m_Device.HasVertexArrayObjects();
    // Array enables belong to the bound vertex array object, so the device's record for the
    // default state is saved here and put back once the object is unbound.
    const uint32_t arraysBefore = m_Device.GetEnabledClientArrays();
    bool vaoBound = false;
    bool recorded = false;
    if (vaos && m_VertexBuffer != 0 && !m_Device.AnyTexGenNeedsPosition() && !m_Device.AnyTexGenNeedsNormal()
        && channels.IsDirectlyWired())
    {
        // With direct wiring the source mask alone decides the array setup, so it is enough as a
        // key.
        const uint32_t key = channels.GetSourceMap();
        const auto hit = std::find_if(m_VAOs.begin(), m_VAOs.end(), [key](const auto& e) { return e.first == key; });
        if (hit != m_VAOs.end())
        {
            gl.BindVertexArrayOES(hit->second);
            recorded = true;
        }
        else
        {
            gl.BindVertexArrayOES(0);
            GLuint vao = 0;
            gl.GenVertexArraysOES(1, &vao);
            m_VAOs.emplace_back(key, vao);
            m_Device.SetEnabledClientArrays(0); // a new VAO has every array disabled
            gl.BindVertexArrayOES(vao);
        }
        vaoBound = true;
    }
    else if (vaos)
        gl.BindVertexArrayOES(0);

    if (!recorded)
    {
        // Binds 0 when the vertices live in CPU memory, so that the pointers set next are taken as
        // addresses.
        gl.BindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
        VertexChannelGLES sources[kShaderChannelCount];
        GetVertexChannelsGLES(*this, m_VertexBuffer != 0, sources, missing);
        m_Device.SetupClientArrays(channels, sources, missing);
    }

    m_Device.BeforeDrawCall(false);
    // The indices are a client address, which holds only while no element array buffer is bound.
    gl.DrawElements(GetDrawModeGLES(topology), static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT, indices);
    // Undoes the quad expansion for the statistics: 12 expanded indices count as 8, which is 2
    // quads.
    const uint32_t countedIndices = topology == kPrimitiveQuads ? indexCount / 6 * 4 : indexCount;
    m_Device.GetFrameStats().AddDrawCall(GetPrimitiveCount(countedIndices, topology),
                                         static_cast<int32_t>(vertexCount));

    if (vaoBound)
    {
        // Left bound, the object would take in the array changes of whatever draws next.
        gl.BindVertexArrayOES(0);
        m_Device.SetEnabledClientArrays(arraysBefore);
    }
    if (!recorded && m_VertexBuffer != 0)
        gl.BindBuffer(GL_ARRAY_BUFFER, 0);
}

void GLESVBO::Recreate()
{
    ClearVertexArrays(false);
    // Zeroed before the upload so that a new name is generated. A mesh that never received
    // vertices has no bytes and stays without a buffer.
    m_VertexBuffer = 0;
    if (WantsGLBuffer() && GetBufferedBytes() > 0)
        UploadVertexBuffer();
}

void GLESVBO::UnmapVertexStream(unsigned stream)
{
    BufferedVBO::UnmapVertexStream(stream);
    // The refill keeps the buffer name and the layout, so the recorded vertex array objects are
    // kept. Without a GL buffer the next draw reads the changed CPU copy directly.
    if (stream < kMaxVertexStreams && m_VertexBuffer != 0)
        UploadVertexBuffer();
}

void GLESVBO::UnloadBuffers()
{
    ClearVertexArrays(true);
    DeleteVertexBuffer();
}
} // namespace Tarne

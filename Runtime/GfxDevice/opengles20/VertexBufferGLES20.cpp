/*
 * Keeps a mesh's vertices and indices in GL buffer objects or in CPU memory and issues indexed
 * draws from either. An update refreshes the CPU copy first, then uploads or deletes the GL
 * buffer; a buffer name of zero later sends the draw to client memory. Both draw entry points
 * settle where the indices come from and end in DrawBuffers, which reuses a recorded vertex array
 * object or sets the attributes up. The element buffer binding belongs to the bound array object,
 * so index uploads and buffer deletions unbind that object first, through the device so that its
 * record stays true.
 */
#include "Runtime/GfxDevice/opengles20/VertexBufferGLES20.h"

#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/VertexChannelsGLES.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/opengles20/StreamBufferRingGLES20.h"
#include "Runtime/Utilities/GPUAllocation.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstring>

namespace Tarne
{
// After DeleteVBO this is the second unload: the names are zero and the caches empty, so only the
// unbinding is repeated. The device has to outlive the buffer.
GLES2VBO::~GLES2VBO() { UnloadBuffers(); }

void GLES2VBO::UpdateVertexData(const VertexBufferData& data)
{
    BufferAllVertexData(data);
    m_Streams = m_BufferedStreams;
    m_Dynamic = HasStreamWithMode(kStreamModeDynamic);
    m_VertexUsage = m_Dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    if (m_Dynamic)
        DeleteVertexBuffer(); // drawn from the CPU copy
    else
        UploadVertexBuffer();
    // The caches are keyed by channel mask alone, so a new stride or offset under the same mask
    // would otherwise hit an array object recorded for the old layout.
    ClearVertexArrays(true);
}

void GLES2VBO::UpdateIndexData(const IndexBufferData& data)
{
    BufferIndexData(data);
    if (m_IndicesDynamic)
        DeleteIndexBuffer(); // drawn from m_Indices
    else
        UploadIndexBuffer();
}

// GL_ARRAY_BUFFER is not part of a vertex array object, so nothing has to be unbound here, unlike
// in UploadIndexBuffer.
void GLES2VBO::UploadVertexBuffer()
{
    const GLESFunctions& gl = GetGLES();
    const bool generated = m_VertexBuffer == 0;
    if (generated)
        gl.GenBuffers(1, &m_VertexBuffer);
    const uint32_t bytes = GetBufferedBytes();
    gl.BindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
    // Storage is allocated only for a new name or a changed size; an update of the same size
    // overwrites it in place. The array objects refer to the name, which stays the same either
    // way.
    if (generated || bytes != m_VertexBufferSize)
    {
        UnregisterGPUAllocation(GpuBufferAllocationKey(m_VertexBuffer));
        gl.BufferData(GL_ARRAY_BUFFER, bytes, m_Buffer, m_VertexUsage);
        RegisterGPUAllocation(GpuBufferAllocationKey(m_VertexBuffer), bytes, 0);
        m_VertexBufferSize = bytes;
    }
    else
        gl.BufferSubData(GL_ARRAY_BUFFER, 0, bytes, m_Buffer);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);

    GfxDeviceStats::FrameCounters& stats = m_Device.GetFrameStats().frame;
    ++stats.vertexBufferUploads;
    stats.vertexBytesUploaded += static_cast<int32_t>(bytes);
}

void GLES2VBO::UploadIndexBuffer()
{
    // With an array object still bound, the two element buffer bindings below would change the
    // index buffer recorded in it.
    m_Device.UnbindVertexArray();
    const GLESFunctions& gl = GetGLES();
    if (m_IndexBuffer == 0)
        gl.GenBuffers(1, &m_IndexBuffer);
    const uint32_t bytes = static_cast<uint32_t>(m_Indices.size() * sizeof(uint16_t));
    UnregisterGPUAllocation(GpuBufferAllocationKey(m_IndexBuffer));
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, bytes, m_Indices.data(), GL_STATIC_DRAW);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    RegisterGPUAllocation(GpuBufferAllocationKey(m_IndexBuffer), bytes, 0);
    m_IndexBufferSize = bytes;

    GfxDeviceStats::FrameCounters& stats = m_Device.GetFrameStats().frame;
    ++stats.indexBufferUploads;
    stats.indexBytesUploaded += static_cast<int32_t>(bytes);
}

void GLES2VBO::DeleteVertexBuffer()
{
    if (m_VertexBuffer == 0)
        return;
    m_Device.UnbindVertexArray(); // deleting a buffer detaches it from the bound array object
    UnregisterGPUAllocation(GpuBufferAllocationKey(m_VertexBuffer));
    GetGLES().DeleteBuffers(1, &m_VertexBuffer);
    m_VertexBuffer = 0;
    m_VertexBufferSize = 0;
}

// Zeroes the size as well as the name, because Recreate takes a non-zero m_IndexBufferSize as the
// sign that the indices belong in a GL buffer.
void GLES2VBO::DeleteIndexBuffer()
{
    if (m_IndexBuffer == 0)
        return;
    // The own-index array objects hold this buffer; a new one may come back under the same name.
    DeleteVertexArrays(m_OwnIndexVAOs);
    m_Device.UnbindVertexArray();
    UnregisterGPUAllocation(GpuBufferAllocationKey(m_IndexBuffer));
    GetGLES().DeleteBuffers(1, &m_IndexBuffer);
    m_IndexBuffer = 0;
    m_IndexBufferSize = 0;
}

// Pass false once the context is gone: the numbers may then belong to objects of the new context,
// so they are forgotten without a GL call.
void GLES2VBO::ClearVertexArrays(bool deleteNames)
{
    if (deleteNames)
    {
        DeleteVertexArrays(m_OwnIndexVAOs);
        DeleteVertexArrays(m_OtherIndexVAOs);
    }
    m_OwnIndexVAOs.clear();
    m_OtherIndexVAOs.clear();
}

void GLES2VBO::DeleteVertexArrays(VAOCache& cache)
{
    if (!cache.empty() && HasVertexArrayObjectsGLES20())
    {
        const GLESFunctions& gl = GetGLES();
        // The device would otherwise go on recording a deleted name as bound, and BindVertexArray
        // would skip a later bind of a new object with the same number.
        m_Device.UnbindVertexArray();
        for (const auto& [mask, vao] : cache)
            gl.DeleteVertexArraysOES(1, &vao);
    }
    cache.clear();
}

// Indices beyond the last full quad are dropped: 10 indices give 2 quads and 12 expanded indices.
// The result stays in m_ExpandedIndices only until the next expansion.
uint32_t GLES2VBO::ExpandQuads(const uint16_t* indices, uint32_t indexCount)
{
    const size_t quads = indexCount / 4;
    m_ExpandedIndices.resize(quads * 6);
    ExpandQuadIndices(m_ExpandedIndices.data(), m_ExpandedIndices.size() * sizeof(uint16_t), indices, quads);
    return static_cast<uint32_t>(quads * 6);
}

void GLES2VBO::DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount,
                       GfxPrimitiveType topology, uint32_t /*firstVertex*/, uint32_t vertexCount)
{
    // The offset arrives in bytes and the indices are 16 bits wide, so byte 12 is index 6. The
    // range check uses the CPU copy, which is kept even when the draw reads the GL buffer.
    const uint32_t firstIndex = firstIndexByte / sizeof(uint16_t);
    if (!AreIndicesInRange(firstIndex, indexCount, m_Indices.size()))
        return;
    // Counted from the indices before quad expansion, so the statistics follow the topology the
    // caller asked for.
    const int32_t primitives = GetPrimitiveCount(indexCount, topology);
    if (topology == kPrimitiveQuads)
    {
        // The element buffer holds unexpanded quads, so this draw reads the scratch array from
        // client memory and must not use the array objects that have m_IndexBuffer recorded.
        const uint32_t expanded = ExpandQuads(m_Indices.data() + firstIndex, indexCount);
        DrawBuffers(m_VertexBuffer, 0, channels, m_ExpandedIndices.data(), expanded, topology, primitives,
            vertexCount, &m_OtherIndexVAOs);
    }
    else if (m_IndexBuffer != 0)
        DrawBuffers(m_VertexBuffer, m_IndexBuffer, channels, reinterpret_cast<const void*>(uintptr_t(firstIndexByte)),
            indexCount, topology, primitives, vertexCount, &m_OwnIndexVAOs);
    else
        DrawBuffers(m_VertexBuffer, 0, channels, m_Indices.data() + firstIndex, indexCount, topology, primitives,
            vertexCount, &m_OtherIndexVAOs);
}

void GLES2VBO::DrawCustomIndexed(const ChannelAssigns& channels, void* indices, uint32_t indexCount,
                                 GfxPrimitiveType topology, uint32_t /*vertexRangeBegin*/,
                                 uint32_t /*vertexRangeEnd*/, uint32_t drawVertexCount)
{
    if (indices == nullptr || indexCount == 0)
        return;
    const int32_t primitives = GetPrimitiveCount(indexCount, topology);
    const uint16_t* source = static_cast<const uint16_t*>(indices);
    uint32_t count = indexCount;
    if (topology == kPrimitiveQuads)
    {
        count = ExpandQuads(source, indexCount);
        source = m_ExpandedIndices.data();
    }
    const size_t bytes = size_t(count) * sizeof(uint16_t);
    // Outside the Mali case the indices are copied into streamed GL memory and drawn from its
    // start, hence the null offset. If FinishStreamMemory returns 0, the draw falls through to
    // client memory below.
    if (!GetDeviceCaps().isMaliForVertexBuffers)
    {
        std::memcpy(m_Device.AcquireStreamMemory(GL_ELEMENT_ARRAY_BUFFER, bytes, true), source, bytes);
        if (const GLuint buffer = m_Device.FinishStreamMemory(bytes, true))
        {
            DrawBuffers(m_VertexBuffer, buffer, channels, nullptr, count, topology, primitives, drawVertexCount,
                &m_OtherIndexVAOs);
            return;
        }
    }
    DrawBuffers(m_VertexBuffer, 0, channels, source, count, topology, primitives, drawVertexCount,
        &m_OtherIndexVAOs);
}

void GLES2VBO::GetVertexChannelArrays(bool inBuffer, VertexChannelArrays& arrays, uint32_t& missing) const
{
    VertexChannelGLES channels[kShaderChannelCount];
    GetVertexChannelsGLES(*this, inBuffer, channels, missing);
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        arrays.pointer[c] = channels[c].pointer;
        arrays.stride[c] = channels[c].stride;
        arrays.components[c] = channels[c].count;
        arrays.type[c] = channels[c].type;
    }
}

// With indexBuffer non-zero, indices is a byte offset into it, otherwise a client address. The
// same holds for vertexBuffer and the attribute pointers. A null cache rules out array objects for
// the draw.
void GLES2VBO::DrawBuffers(GLuint vertexBuffer, GLuint indexBuffer, const ChannelAssigns& channels,
                           const void* indices, uint32_t indexCount, GfxPrimitiveType topology,
                           int32_t primitiveCount, uint32_t vertexCount, VAOCache* cache)
{
    const GLESFunctions& gl = GetGLES();
    uint32_t streamChannels = 0;
    for (const StreamInfo& stream : m_Streams)
        streamChannels |= stream.channelMask;
    // Channels the assigns ask for but no stream carries; SetupVertexAttributes leaves their
    // inputs disabled.
    uint32_t missing = channels.GetSourceMap() & ~streamChannels;
    const bool colorFed = channels.GetSourceForTarget(kVertexCompColor) == kShaderChannelColor
        && (streamChannels & (1u << kShaderChannelColor)) != 0;

    // Vertex array objects record buffer-relative attribute pointers only: dynamic vertices take
    // the plain path.
    bool recorded = false;
    bool vaoBound = false;
    // The cache key says which channels are read, not which attribute each one feeds. Generated
    // coordinates and indirect wiring change the attributes under the same key, so those draws are
    // set up afresh.
    if (cache != nullptr && vertexBuffer != 0 && HasVertexArrayObjectsGLES20()
        && !(m_Device.AnyTexGenNeedsPosition() || m_Device.AnyTexGenNeedsNormal() || !channels.IsDirectlyWired()))
    {
        const uint32_t key = channels.GetSourceMap();
        auto hit = std::find_if(cache->begin(), cache->end(), [key](const auto& entry) { return entry.first == key; });
        if (hit != cache->end())
        {
            m_Device.BindVertexArray(hit->second);
            // Device state, not part of the array object, so it is set on a cache hit as well.
            m_Device.SetHasVertexColor(colorFed);
            // The index binding is part of the array object: the own-index ones were made with
            // m_IndexBuffer bound and are dropped when it goes.
            if (cache != &m_OwnIndexVAOs)
                gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
            recorded = true;
        }
        else
        {
            // The object is cached while still empty; the set-up below runs with it bound and so
            // records the attributes and the element buffer into it.
            GLuint vao = 0;
            gl.GenVertexArraysOES(1, &vao);
            cache->emplace_back(key, vao);
            m_Device.BindVertexArray(vao);
            m_Device.SetEnabledVertexInputs(0); // a new VAO has every attribute disabled
        }
        vaoBound = true;
    }
    // Otherwise the plain set-up below would overwrite whichever array object an earlier draw left
    // bound.
    if (!vaoBound)
        m_Device.UnbindVertexArray();

    if (!recorded)
    {
        m_Device.SetHasVertexColor(colorFed);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        // Has to come before the attribute set-up, because glVertexAttribPointer captures the
        // buffer bound at the time of the call.
        gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        VertexChannelArrays arrays;
        GetVertexChannelArrays(vertexBuffer != 0, arrays, missing);
        m_Device.SetupVertexAttributes(channels, arrays, missing);
    }

    m_Device.BeforeDrawCall(false);
    // Taken after BeforeDrawCall, so drawTicks covers the time spent in glDrawElements and not the
    // state set-up.
    const uint64_t start = GetGfxStatsTicks();
    gl.DrawElements(GetDrawModeGLES(topology), static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT, indices);
    GfxDeviceStats& stats = m_Device.GetFrameStats();
    stats.frame.drawTicks += GetGfxStatsTicks() - start;
    stats.AddDrawCall(primitiveCount, static_cast<int32_t>(vertexCount));
}

// Leaves m_IndexBufferSize alone on purpose: Recreate reads it afterwards to decide whether an
// index buffer is due. The vertex side is decided from the buffered bytes and m_Dynamic instead.
void GLES2VBO::ForgetBuffers()
{
    ClearVertexArrays(false);
    UnregisterGPUAllocation(GpuBufferAllocationKey(m_VertexBuffer));
    UnregisterGPUAllocation(GpuBufferAllocationKey(m_IndexBuffer));
    m_VertexBuffer = 0;
    m_VertexBufferSize = 0;
    m_IndexBuffer = 0;
}

void GLES2VBO::Recreate()
{
    // Does no harm after the device's own pass over its buffers, and makes Recreate complete when
    // called by itself.
    ForgetBuffers();
    if (GetBufferedBytes() > 0 && !m_Dynamic)
        UploadVertexBuffer();
    if (m_IndexBufferSize > 0)
        UploadIndexBuffer();
}

void GLES2VBO::UnmapVertexStream(unsigned stream)
{
    if (stream >= kMaxVertexStreams)
        return;
    m_StreamMapped[stream] = 0;
    // Without a GL buffer the draws read the CPU copy directly, so the written data is already in
    // place.
    if (m_VertexBuffer == 0 || m_Buffer == nullptr)
        return;
    const GLESFunctions& gl = GetGLES();
    gl.BindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
    // Uploads all streams, not just the unmapped one. The smaller size wins, since glBufferSubData
    // rejects a range past the buffer's storage: 4096 buffered bytes over a 2048-byte buffer send
    // 2048.
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, std::min(GetBufferedBytes(), m_VertexBufferSize), m_Buffer);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
}

void GLES2VBO::UnloadBuffers()
{
    ClearVertexArrays(true);
    DeleteVertexBuffer();
    DeleteIndexBuffer();
    // The delete helpers return early when there is no buffer, so the array object may still be
    // bound; the element binding cleared below has to be the default array's.
    m_Device.UnbindVertexArray();
    const GLESFunctions& gl = GetGLES();
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}
} // namespace Tarne

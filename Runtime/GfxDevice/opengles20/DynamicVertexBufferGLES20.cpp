/*
 * Lends client memory to callers that build geometry each frame and draws it from there. The order
 * is GetChunk, ReleaseChunk, DrawChunk; the mode, channel mask, stride and granted counts kept in
 * members link the three calls. A released chunk can be drawn again until the next one is
 * requested. AcquireStreamMemory and FinishStreamMemory form a second pair for other draws.
 * Without a ring that pair hands out the same two client buffers, so it overwrites chunk data.
 */
#include "Runtime/GfxDevice/opengles20/DynamicVertexBufferGLES20.h"

#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Utilities/GPUAllocation.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/MemoryManager.h"

#include <algorithm>
#include <string>

namespace Tarne
{
namespace
{
constexpr size_t kClientAlignment = 32;
constexpr size_t kInitialVertexBytes = 8096;
constexpr size_t kInitialIndexBytes = 4096;
constexpr size_t kQuadIndexBytes = size_t(kDynamicQuadCount) * 6 * sizeof(uint16_t); // 196560

// Rounds up to a multiple of 1024, so that slightly larger chunks do not each reallocate: 1 gives
// 1024, 1024 stays and 1025 gives 2048.
size_t AlignUp1024(size_t bytes) { return (bytes + 1023) & ~size_t(1023); }

// Components and GL type of each channel in chunks, which have fixed formats.
constexpr GLint kChunkComponents[kShaderChannelCount] = {3, 3, 4, 2, 2, 4};
// The third channel is four bytes, the others are floats. These formats must agree with
// GetDefaultChannelByteSize, which sets the stride and the offsets.
constexpr GLenum kChunkTypes[kShaderChannelCount] = {GL_FLOAT, GL_FLOAT, GL_UNSIGNED_BYTE, GL_FLOAT, GL_FLOAT,
                                                     GL_FLOAT};
} // namespace

DynamicGLES2VBO::DynamicGLES2VBO(GfxDeviceGLES20& device) : m_Device(device)
{
    Reserve(m_ChunkVertices, m_ChunkVertexCapacity, kInitialVertexBytes);
    Reserve(m_ChunkIndices, m_ChunkIndexCapacity, kInitialIndexBytes);
    m_QuadIndices = static_cast<uint16_t*>(TARNE_MALLOC_ALIGNED(kMemDynamicGeometry, kQuadIndexBytes, kClientAlignment));
    // Each quad becomes the triangles (1, 2, 0) and (2, 3, 0), both with the same winding; quad 1
    // gives 5, 6, 4, 6, 7, 4. The last quad ends at index 65519, which still fits in 16 bits.
    for (uint32_t q = 0; q < kDynamicQuadCount; ++q)
    {
        const uint16_t a = static_cast<uint16_t>(q * 4);
        uint16_t* quad = m_QuadIndices + q * 6;
        quad[0] = a + 1;
        quad[1] = a + 2;
        quad[2] = a;
        quad[3] = a + 2;
        quad[4] = a + 3;
        quad[5] = a;
    }
    CreateRings();
}

DynamicGLES2VBO::~DynamicGLES2VBO()
{
    if (m_QuadIndexBuffer != 0)
    {
        // The bookkeeping key is made from the buffer name, so the entry is removed while the name
        // is still held.
        UnregisterGPUAllocation(GpuBufferAllocationKey(m_QuadIndexBuffer));
        GetGLES().DeleteBuffers(1, &m_QuadIndexBuffer);
    }
    TARNE_FREE(kMemDynamicGeometry, m_QuadIndices);
    TARNE_FREE(kMemDynamicGeometry, m_ChunkVertices);
    TARNE_FREE(kMemDynamicGeometry, m_ChunkIndices);
}

// The index buffer binding belongs to the bound vertex array object, so creating the rings with
// one bound would change that object's index buffer.
void DynamicGLES2VBO::CreateRings()
{
    m_Device.UnbindVertexArray(); // the rings bind index buffers
    m_SmallIndexRing.Create(GL_ELEMENT_ARRAY_BUFFER, 4096, 16);
    m_LargeIndexRing.Create(GL_ELEMENT_ARRAY_BUFFER, 16384, 32);
    m_CurrentRing = nullptr;
}

// The old block is freed before the new one is allocated, so growth invalidates each pointer
// handed out earlier.
void DynamicGLES2VBO::Reserve(uint8_t*& buffer, size_t& capacity, size_t bytes)
{
    if (buffer != nullptr && capacity >= bytes)
        return;
    if (buffer != nullptr)
        TARNE_FREE(kMemDynamicGeometry, buffer);
    buffer = static_cast<uint8_t*>(TARNE_MALLOC_ALIGNED(kMemDynamicGeometry, bytes, kClientAlignment));
    capacity = bytes;
}

bool DynamicGLES2VBO::GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices,
                               DynamicVBODrawMode mode, void** outVertices, void** outIndices)
{
    // Cleared before the size check, so that a refused request leaves null in both. A refusal
    // changes no other state.
    if (outVertices != nullptr)
        *outVertices = nullptr;
    if (outIndices != nullptr)
        *outIndices = nullptr;
    // Quads have the lower limit because their indices come from the shared buffer, which ends at
    // vertex 65519.
    const uint32_t vertexLimit = mode == kDrawQuads ? kMaxDynamicQuadVertices : kMaxDynamicVertices;
    if (maxVertices > vertexLimit)
    {
        ErrorAtLine("Dynamic geometry chunk of " + std::to_string(maxVertices) + " vertices refused: at most "
                + std::to_string(vertexLimit) + " fit",
            __LINE__);
        return false;
    }

    m_LendsChunk = true;
    m_LastRenderMode = mode;
    m_LastChunkChannels = channelMask;
    // Channels are interleaved, so the stride is the sum of the sizes present: three floats and
    // four bytes give 16.
    m_LastChunkStride = 0;
    for (int c = 0; c < kShaderChannelCount; ++c)
        if (channelMask & (1u << c))
            m_LastChunkStride += GetDefaultChannelByteSize(c);

    // A request for 0 vertices is granted 8.
    m_GrantedVertices = maxVertices != 0 ? maxVertices : 8;
    Reserve(m_ChunkVertices, m_ChunkVertexCapacity, AlignUp1024(size_t(m_LastChunkStride) * m_GrantedVertices));
    if (outVertices != nullptr)
        *outVertices = m_ChunkVertices;

    m_GrantedIndices = 0;
    // In the other modes the index pointer stays null and the grant stays 0.
    if (maxIndices != 0 && (mode == kDrawIndexedTriangles || mode == kDrawIndexedTriangleStrip))
    {
        m_GrantedIndices = maxIndices;
        Reserve(m_ChunkIndices, m_ChunkIndexCapacity, AlignUp1024(size_t(maxIndices) * sizeof(uint16_t)));
        if (outIndices != nullptr)
            *outIndices = m_ChunkIndices;
    }
    return true;
}

void DynamicGLES2VBO::ReleaseChunk(uint32_t usedVertices, uint32_t usedIndices)
{
    const bool indexed = m_LastRenderMode == kDrawIndexedTriangles || m_LastRenderMode == kDrawIndexedTriangleStrip;
    const bool lent = m_LendsChunk;
    // Lending ends even if the release is rejected, so a second release without a new GetChunk is
    // rejected too.
    m_LendsChunk = false;
    m_LastChunkVertices = usedVertices;
    m_LastChunkIndices = usedIndices;
    if (!lent || usedVertices > m_GrantedVertices || (indexed && usedIndices > m_GrantedIndices))
    {
        ErrorAtLine("Dynamic geometry chunk released with " + std::to_string(usedVertices) + " vertices and "
                + std::to_string(usedIndices) + " indices, more than the " + std::to_string(lent ? m_GrantedVertices : 0)
                + " and " + std::to_string(lent ? m_GrantedIndices : 0) + " it was given: not drawn",
            __LINE__);
        // An empty channel mask is the mark by which DrawChunk knows there is nothing to draw.
        m_LastChunkChannels = 0;
    }
    if (usedVertices == 0 || (indexed && usedIndices == 0))
        m_LastChunkChannels = 0;

    // Offsets follow channel order, so writers must lay out each vertex in that order. With only
    // channels 0 and 2 present, the second pointer lies 12 bytes after the first.
    uint32_t offset = 0;
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        const bool present = (m_LastChunkChannels & (1u << c)) != 0;
        m_ChannelPointers[c] = present ? m_ChunkVertices + offset : nullptr;
        if (present)
            offset += GetDefaultChannelByteSize(c);
    }
}

void DynamicGLES2VBO::DrawChunk(const ChannelAssigns& channels)
{
    // A chunk still being written has no released counts and pointers yet.
    if (m_LastChunkChannels == 0 || m_LendsChunk)
        return;
    // Client-side arrays work only with the default vertex array object. With buffer 0 bound
    // below, GL reads the attribute pointers as addresses; with another buffer bound it would take
    // them as offsets.
    m_Device.UnbindVertexArray();
    const GLESFunctions& gl = GetGLES();
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    if (m_LastRenderMode == kDrawQuads)
    {
        // The upload happens once, at the first quad draw; later draws only bind the buffer.
        if (m_QuadIndexBuffer == 0)
        {
            gl.GenBuffers(1, &m_QuadIndexBuffer);
            gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_QuadIndexBuffer);
            gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, kQuadIndexBytes, m_QuadIndices, GL_STATIC_DRAW);
            RegisterGPUAllocation(GpuBufferAllocationKey(m_QuadIndexBuffer), kQuadIndexBytes, 0);
        }
        else
            gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_QuadIndexBuffer);
    }
    else
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);

    // Must come before BeforeDrawCall, which picks a fixed-function program by whether vertex
    // colours are present.
    m_Device.SetHasVertexColor((m_LastChunkChannels & (1u << kShaderChannelColor)) != 0);
    m_Device.BeforeDrawCall(false);
    VertexChannelArrays arrays;
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        arrays.pointer[c] = m_ChannelPointers[c];
        arrays.stride[c] = static_cast<GLsizei>(m_LastChunkStride);
        arrays.components[c] = kChunkComponents[c];
        arrays.type[c] = kChunkTypes[c];
    }
    // The last argument marks the channels the assignment reads but the chunk lacks: a source map
    // of binary 10101 with channels 00101 leaves 10000.
    m_Device.SetupVertexAttributes(channels, arrays, channels.GetSourceMap() & ~m_LastChunkChannels);

    const uint64_t start = GetGfxStatsTicks();
    int32_t primitives = 0;
    const GLsizei indexCount = static_cast<GLsizei>(m_LastChunkIndices);
    switch (m_LastRenderMode)
    {
    case kDrawIndexedTriangles:
        gl.DrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, m_ChunkIndices);
        primitives = indexCount / 3;
        break;
    case kDrawTriangleStrip:
        gl.DrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(m_LastChunkVertices));
        // A strip of n vertices holds n - 2 triangles. One vertex gives -1, which is raised to 0
        // before it is counted.
        primitives = static_cast<int32_t>(m_LastChunkVertices) - 2;
        break;
    case kDrawQuads:
    {
        // Whole quads only: a trailing partial quad would index vertices that were not written.
        const uint32_t quads = m_LastChunkVertices / 4;
        // The null pointer is offset 0 in the bound quad buffer. Ten vertices make 2 quads: 12
        // indices and 4 triangles, with the last two vertices left out.
        gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_SHORT, nullptr);
        primitives = static_cast<int32_t>(quads * 2);
        break;
    }
    case kDrawIndexedTriangleStrip:
        gl.DrawElements(GL_TRIANGLE_STRIP, indexCount, GL_UNSIGNED_SHORT, m_ChunkIndices);
        primitives = indexCount - 2;
        break;
    }
    GfxDeviceStats& stats = m_Device.GetFrameStats();
    stats.frame.drawTicks += GetGfxStatsTicks() - start;
    stats.AddDrawCall(std::max(primitives, 0), static_cast<int32_t>(m_LastChunkVertices));
}

// No GL delete is issued here, because after a context rebuild the old names may belong to other
// objects. The client copy of the quad indices stays, so the next quad draw can upload it again.
void DynamicGLES2VBO::ForgetBuffers()
{
    UnregisterGPUAllocation(GpuBufferAllocationKey(m_QuadIndexBuffer));
    m_QuadIndexBuffer = 0;
    m_SmallIndexRing.ForgetBuffers();
    m_LargeIndexRing.ForgetBuffers();
    m_CurrentRing = nullptr;
}

void DynamicGLES2VBO::Recreate()
{
    ForgetBuffers();
    CreateRings();
}

void* DynamicGLES2VBO::AcquireStreamMemory(GLenum target, size_t bytes, bool useRing)
{
    if (useRing && target == GL_ELEMENT_ARRAY_BUFFER)
    {
        const size_t smallNext = m_SmallIndexRing.GetNextBufferSize();
        const size_t largeNext = m_LargeIndexRing.GetNextBufferSize();
        // With next sizes of 4096 and 16384, requests from 8192 bytes up go to the large ring and
        // smaller ones to the small ring.
        const bool large = 2 * smallNext < bytes || bytes >= largeNext / 2;
        m_CurrentRing = large ? &m_LargeIndexRing : &m_SmallIndexRing;
        return m_CurrentRing->Write(bytes);
    }
    // Reached for vertex data even when a ring is asked for, since the rings hold only indices.
    // The memory is valid until the buffer grows.
    if (target == GL_ELEMENT_ARRAY_BUFFER)
    {
        Reserve(m_ChunkIndices, m_ChunkIndexCapacity, bytes);
        return m_ChunkIndices;
    }
    Reserve(m_ChunkVertices, m_ChunkVertexCapacity, bytes);
    return m_ChunkVertices;
}

GLuint DynamicGLES2VBO::FinishStreamMemory(size_t bytes, bool useRing)
{
    // 0 is GL's "no buffer" name and tells the caller that the data lies in client memory.
    if (!useRing || m_CurrentRing == nullptr)
        return 0;
    StreamBufferRing* ring = m_CurrentRing;
    // Cleared so that one acquire is finished at most once; a second call returns 0.
    m_CurrentRing = nullptr;
    return ring->Finish(bytes);
}
} // namespace Tarne

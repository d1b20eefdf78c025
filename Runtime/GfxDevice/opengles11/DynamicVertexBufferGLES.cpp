/*
 * Lends client memory for one chunk of vertices and indices at a time and draws it from the
 * device's client arrays. GetChunk sizes the memory, ReleaseChunk settles the counts actually
 * written and finds where each channel starts, and DrawChunk hands those addresses to GL. They
 * must run in that order, since each reads the m_LastChunk members the earlier ones set. The
 * buffers only grow and are reused, so the next GetChunk lends the same memory again.
 */
#include "Runtime/GfxDevice/opengles11/DynamicVertexBufferGLES.h"

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/opengles11/GfxDeviceGLES.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace Tarne
{
namespace
{
// 16380 quads: the most that 16-bit indices address (65520 vertices).
constexpr uint32_t kPatternQuads = 16380;

// Chunks have fixed formats: position and normal 3 floats, colour 4 bytes, coordinates 2 floats,
// tangent 4 floats, interleaved in channel order.
constexpr ClientArraySourceGLES kChunkFormats[kShaderChannelCount] = {
    {nullptr, 0, 3, GL_FLOAT}, {nullptr, 0, 3, GL_FLOAT}, {nullptr, 0, 4, GL_UNSIGNED_BYTE},
    {nullptr, 0, 2, GL_FLOAT}, {nullptr, 0, 2, GL_FLOAT}, {nullptr, 0, 4, GL_FLOAT}};

bool UsesIndices(DynamicVBODrawMode mode)
{
    return mode == kDrawIndexedTriangles || mode == kDrawIndexedTriangleStrip;
}
} // namespace

// The storage comes from std::aligned_alloc, which pairs with std::free; delete[] on it would be
// undefined.
void DynamicGLESVBO::FreeDeleter::operator()(uint8_t* p) const
{
    std::free(p);
}

// On failure the old buffer and capacity stay as they were. Growth moves the storage, so pointers
// into the old block die here.
bool DynamicGLESVBO::Reserve(Buffer& buffer, size_t& capacity, size_t bytes, size_t alignment)
{
    if (bytes <= capacity && buffer)
        return true;
    // std::aligned_alloc wants a size that is a multiple of the alignment: 100 bytes at 32 become
    // 128, while capacity records the 100 asked for.
    const size_t rounded = (bytes + alignment - 1) / alignment * alignment;
    Buffer grown(static_cast<uint8_t*>(std::aligned_alloc(alignment, rounded)));
    if (!grown)
        return false;
    if (buffer)
        std::memcpy(grown.get(), buffer.get(), capacity);
    buffer = std::move(grown);
    capacity = bytes;
    return true;
}

bool DynamicGLESVBO::GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices,
                              DynamicVBODrawMode mode, void** outVertices, void** outIndices)
{
    m_LendsChunk = true;
    m_LastRenderMode = mode;
    m_LastChunkChannels = channelMask;
    m_LastChunkStride = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        if (channelMask & (1u << channel))
            m_LastChunkStride += GetDefaultChannelByteSize(channel);

    // A request for 0 vertices still gets room for 8. With strides in multiples of 4, the next
    // step pads the total to 8: three 12-byte positions make 36 bytes, raised to 40.
    size_t vertexBytes = static_cast<size_t>(m_LastChunkStride) * (maxVertices != 0 ? maxVertices : 8);
    if (vertexBytes % 8 != 0)
        vertexBytes += 4;
    if (!Reserve(m_Vertices, m_VertexCapacity, vertexBytes, 32))
    {
        m_LendsChunk = false;
        return false;
    }
    if (outVertices)
        *outVertices = m_Vertices.get();
    if (outIndices)
        *outIndices = nullptr;
    if (maxIndices != 0 && UsesIndices(mode))
    {
        if (!Reserve(m_Indices, m_IndexCapacity, static_cast<size_t>(maxIndices) * 2, 4))
        {
            m_LendsChunk = false;
            return false;
        }
        if (outIndices)
            *outIndices = m_Indices.get();
    }
    return true;
}

void DynamicGLESVBO::ReleaseChunk(uint32_t usedVertices, uint32_t usedIndices)
{
    m_LendsChunk = false;
    // Counts from the caller never reach past the memory lent.
    if (m_LastChunkStride != 0)
        usedVertices = std::min<uint32_t>(usedVertices, static_cast<uint32_t>(m_VertexCapacity / m_LastChunkStride));
    usedIndices = std::min<uint32_t>(usedIndices, static_cast<uint32_t>(m_IndexCapacity / 2));
    m_LastChunkVertices = usedVertices;
    m_LastChunkIndices = usedIndices;
    // A zero channel mask marks the chunk as empty and makes DrawChunk return at once. Vertices
    // without indices are also empty in an indexed mode.
    if (usedVertices == 0 || (UsesIndices(m_LastRenderMode) && usedIndices == 0))
        m_LastChunkChannels = 0;
    // Offsets skip absent channels: with position and colour only, colour starts at byte 12 and
    // the stride is 16.
    size_t offset = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        m_ChannelData[channel] = nullptr;
        if (!(m_LastChunkChannels & (1u << channel)))
            continue;
        m_ChannelData[channel] = m_Vertices.get() + offset;
        offset += GetDefaultChannelByteSize(channel);
    }
}

void DynamicGLESVBO::DrawChunk(const ChannelAssigns& channels)
{
    if (m_LastChunkChannels == 0)
        return;
    const GLESFunctions& gl = GetGLES();
    // With no array buffer bound, GL reads the pointers as client addresses, not as offsets into a
    // buffer.
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    ClientArraySourceGLES sources[kShaderChannelCount];
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        sources[channel] = kChunkFormats[channel];
        sources[channel].pointer = m_ChannelData[channel];
        sources[channel].stride = static_cast<GLsizei>(m_LastChunkStride);
    }
    m_Device.SetupClientArrays(channels, sources, channels.GetSourceMap() & ~m_LastChunkChannels);
    m_Device.BeforeDrawCall(false);

    const GLsizei vertices = static_cast<GLsizei>(m_LastChunkVertices);
    const GLsizei indices = static_cast<GLsizei>(m_LastChunkIndices);
    int primitives = 0;
    switch (m_LastRenderMode)
    {
    case kDrawIndexedTriangles:
        gl.DrawElements(GL_TRIANGLES, indices, GL_UNSIGNED_SHORT, m_Indices.get());
        primitives = indices / 3;
        break;
    case kDrawTriangleStrip:
        gl.DrawArrays(GL_TRIANGLE_STRIP, 0, vertices);
        primitives = vertices - 2;
        break;
    case kDrawQuads:
    {
        if (!m_QuadIndices)
        {
            // Each quad becomes two triangles: quad 1 gives 4, 5, 6 and 4, 6, 7. The last, quad
            // 16379, ends at vertex 65519, which still fits 16 bits.
            m_QuadIndices = std::make_unique<uint16_t[]>(6 * kPatternQuads);
            for (uint32_t q = 0; q < kPatternQuads; ++q)
            {
                const uint16_t a = static_cast<uint16_t>(4 * q);
                const uint16_t quad[6] = {a, uint16_t(a + 1), uint16_t(a + 2), a, uint16_t(a + 2), uint16_t(a + 3)};
                std::copy(quad, quad + 6, m_QuadIndices.get() + 6 * q);
            }
        }
        // Vertices past the shared pattern's last quad are not drawn.
        const GLsizei quads = std::min<GLsizei>(vertices / 4, kPatternQuads);
        // Ten vertices make 2 quads, so 12 indices and 4 triangles; the two left over are ignored.
        gl.DrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, m_QuadIndices.get());
        primitives = quads * 2;
        break;
    }
    case kDrawIndexedTriangleStrip:
        gl.DrawElements(GL_TRIANGLE_STRIP, indices, GL_UNSIGNED_SHORT, m_Indices.get());
        primitives = indices - 2;
        break;
    default: return;
    }
    // A strip of one vertex gives -1 primitives, hence the floor of 0.
    m_Device.GetFrameStats().AddDrawCall(std::max(primitives, 0), vertices);
}
} // namespace Tarne

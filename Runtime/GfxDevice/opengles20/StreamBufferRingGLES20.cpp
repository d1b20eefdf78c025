/*
 * Streams data to the GPU through one CPU staging block and a set of GL buffers used in rotation.
 * Write hands out the staging memory and notes the size; the Finish that follows uploads it into
 * the buffer at m_Next and moves that index on. A buffer too small for an upload gets new storage,
 * and its entry in the GPU memory bookkeeping is replaced with it.
 */
#include "Runtime/GfxDevice/opengles20/StreamBufferRingGLES20.h"

#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/Utilities/GPUAllocation.h"
#include "Runtime/Utilities/MemoryManager.h"

#include <algorithm>
#include <cstring>

namespace Tarne
{
namespace
{
constexpr size_t kStagingAlignment = 32;
// 13 gives 20 with the low three bits cleared, so 16; 16 stays 16.
size_t AlignUp8(size_t bytes) { return (bytes + 7) & ~size_t(7); }
} // namespace

StreamBufferRing::~StreamBufferRing()
{
    DeleteBuffers();
    if (m_Staging != nullptr)
        TARNE_FREE(kMemDynamicGeometry, m_Staging);
}

void StreamBufferRing::Create(GLenum target, uint32_t size, int count)
{
    ForgetBuffers();
    m_Target = target;
    const size_t bytes = AlignUp8(size);
    ReserveStaging(bytes, false);
    std::memset(m_Staging, 0, bytes);

    const GLESFunctions& gl = GetGLES();
    m_Names.assign(size_t(std::max(count, 0)), 0);
    m_Sizes.assign(m_Names.size(), static_cast<uint32_t>(bytes));
    if (m_Names.empty())
        return;
    gl.GenBuffers(static_cast<GLsizei>(m_Names.size()), m_Names.data());
    for (GLuint name : m_Names)
    {
        gl.BindBuffer(target, name);
        gl.BufferData(target, static_cast<GLsizeiptr>(bytes), m_Staging, GL_STREAM_DRAW);
        RegisterGPUAllocation(GpuBufferAllocationKey(name), bytes, 0);
    }
    gl.BindBuffer(target, 0);
}

void StreamBufferRing::DeleteBuffers()
{
    // GL must get the names before ForgetBuffers clears them.
    if (!m_Names.empty())
        GetGLES().DeleteBuffers(static_cast<GLsizei>(m_Names.size()), m_Names.data());
    ForgetBuffers();
}

void StreamBufferRing::ForgetBuffers()
{
    for (GLuint name : m_Names)
        UnregisterGPUAllocation(GpuBufferAllocationKey(name));
    m_Names.clear();
    m_Sizes.clear();
    m_Next = 0;
    m_LastWritten = -1;
    m_Pending = 0;
}

void StreamBufferRing::ReserveStaging(size_t bytes, bool keepContents)
{
    if (bytes <= m_StagingCapacity && m_Staging != nullptr)
        return;
    // At least 8 bytes are allocated, so a request for 0 still yields a block.
    uint8_t* grown = static_cast<uint8_t*>(TARNE_MALLOC_ALIGNED(kMemDynamicGeometry, std::max<size_t>(bytes, 8),
        kStagingAlignment));
    if (m_Staging != nullptr)
    {
        if (keepContents)
            std::memcpy(grown, m_Staging, m_StagingCapacity);
        TARNE_FREE(kMemDynamicGeometry, m_Staging);
    }
    m_Staging = grown;
    m_StagingCapacity = bytes;
}

void* StreamBufferRing::Write(size_t bytes)
{
    m_Pending = bytes;
    // Growing moves the block, so a pointer from an earlier Write goes stale, though its bytes are
    // carried over.
    ReserveStaging(AlignUp8(bytes), true);
    return m_Staging;
}

GLuint StreamBufferRing::Finish(size_t bytes)
{
    if (bytes == 0)
        bytes = m_Pending;
    m_Pending = 0;
    if (m_Names.empty())
        return 0;
    // The staging area never holds fewer bytes than the last Write asked for; a larger count would
    // upload past it.
    bytes = std::min(bytes, m_StagingCapacity);

    const int index = m_Next;
    // With 3 buffers the index runs 0, 1, 2, 0, so a buffer is written again only on the third
    // Finish after.
    m_Next = (m_Next + 1) % static_cast<int>(m_Names.size());
    m_LastWritten = index;
    const GLuint name = m_Names[size_t(index)];
    const GLESFunctions& gl = GetGLES();
    gl.BindBuffer(m_Target, name);
    // BufferData replaces the storage: a 64-byte buffer given 100 bytes now holds 100. Smaller
    // uploads later leave that size alone.
    if (m_Sizes[size_t(index)] < bytes)
    {
        UnregisterGPUAllocation(GpuBufferAllocationKey(name));
        gl.BufferData(m_Target, static_cast<GLsizeiptr>(bytes), m_Staging, GL_STREAM_DRAW);
        RegisterGPUAllocation(GpuBufferAllocationKey(name), bytes, 0);
        m_Sizes[size_t(index)] = static_cast<uint32_t>(bytes);
    }
    else
        gl.BufferSubData(m_Target, 0, static_cast<GLsizeiptr>(bytes), m_Staging);
    gl.BindBuffer(m_Target, 0);
    return name;
}

bool StreamBufferRing::Contains(GLuint name) const
{
    return name != 0 && std::find(m_Names.begin(), m_Names.end(), name) != m_Names.end();
}
} // namespace Tarne

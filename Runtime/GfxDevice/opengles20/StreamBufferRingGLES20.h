#pragma once
// A ring of GL buffers that streamed data (copied index lists) is written into in turn, so that a
// buffer the GPU may still read is not overwritten by the next draw. Writes go to a CPU staging
// area first; Finish uploads them into the next buffer of the ring. Render thread only.

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Tarne
{
class StreamBufferRing
{
public:
    StreamBufferRing() = default;
    StreamBufferRing(const StreamBufferRing&) = delete;
    StreamBufferRing& operator=(const StreamBufferRing&) = delete;
    ~StreamBufferRing();

    // Makes count buffers of size bytes (raised to a multiple of 8) for target, each filled with
    // zeros. Buffers of an earlier Create are forgotten, not deleted: after a context rebuild
    // their names mean nothing.
    void Create(GLenum target, uint32_t size, int count);
    // Deletes the buffers; the staging area stays.
    void DeleteBuffers();
    // Drops the names and their bookkeeping entries without deleting: their context is gone.
    void ForgetBuffers();

    // Staging memory for n bytes, kept until Finish.
    void* Write(size_t bytes);
    // Uploads the pending write (or bytes of the staging area when bytes is not 0) into the next
    // buffer and returns its name; 0 when the ring has no buffers.
    GLuint Finish(size_t bytes);

    int GetBufferCount() const { return static_cast<int>(m_Names.size()); }
    GLuint GetBufferName(int index) const { return m_Names[index]; }
    uint32_t GetBufferSize(int index) const { return m_Sizes[index]; }
    // Allocated size of the buffer the next Finish writes; 0 when the ring has none.
    uint32_t GetNextBufferSize() const { return m_Names.empty() ? 0 : m_Sizes[m_Next]; }
    int GetLastWritten() const { return m_LastWritten; }
    bool Contains(GLuint name) const;

private:
    void ReserveStaging(size_t bytes, bool keepContents);

    GLenum m_Target = 0;
    std::vector<GLuint> m_Names;
    std::vector<uint32_t> m_Sizes; // bytes of storage each buffer has now
    int m_Next = 0;
    int m_LastWritten = -1;
    uint8_t* m_Staging = nullptr; // 32-byte aligned
    size_t m_StagingCapacity = 0;
    size_t m_Pending = 0;
};

// Key of a GL buffer in the GPU-memory bookkeeping; textures are entered under their plain names.
constexpr uint64_t GpuBufferAllocationKey(GLuint name) { return uint64_t(name) | 0xC0000000u; }
} // namespace Tarne

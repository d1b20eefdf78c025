#pragma once
// The OpenGL ES 2.0 device's one buffer for geometry built every frame. Chunks are written into
// client memory and drawn from there; quad chunks share one static GL index buffer of triangle
// pairs; two rings of GL buffers take index data that other draws copy (AcquireStreamMemory).

#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/opengles20/StreamBufferRingGLES20.h"

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>

namespace Tarne
{
class GfxDeviceGLES20;

// The shared quad index buffer serves this many quads; a quad chunk may hold 4 times as many
// vertices. Any chunk is bounded by what 16-bit indices address.
constexpr uint32_t kDynamicQuadCount = 16380;
constexpr uint32_t kMaxDynamicQuadVertices = kDynamicQuadCount * 4; // 65520
constexpr uint32_t kMaxDynamicVertices = 65536;

class DynamicGLES2VBO final : public DynamicVBO
{
public:
    explicit DynamicGLES2VBO(GfxDeviceGLES20& device);
    ~DynamicGLES2VBO() override;

    // Refuses (false, null pointers, logged) a chunk its indices could not address.
    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, DynamicVBODrawMode mode,
                  void** outVertices, void** outIndices) override;
    // A release of more than the chunk granted draws nothing, logged.
    void ReleaseChunk(uint32_t usedVertices, uint32_t usedIndices) override;
    void DrawChunk(const ChannelAssigns& channels) override;
    // After a context rebuild: the quad index buffer is made again on next use, the rings now.
    void Recreate() override;
    // The first half of Recreate: drops every GL name and its bookkeeping entry.
    void ForgetBuffers();

    void* AcquireStreamMemory(GLenum target, size_t bytes, bool useRing);
    GLuint FinishStreamMemory(size_t bytes, bool useRing);

    const StreamBufferRing& GetSmallIndexRing() const { return m_SmallIndexRing; }
    const StreamBufferRing& GetLargeIndexRing() const { return m_LargeIndexRing; }
    GLuint GetQuadIndexBuffer() const { return m_QuadIndexBuffer; }

private:
    // Grows a client buffer to at least bytes; its contents are not kept.
    static void Reserve(uint8_t*& buffer, size_t& capacity, size_t bytes);
    void CreateRings();

    GfxDeviceGLES20& m_Device;
    uint8_t* m_ChunkVertices = nullptr; // 32-byte aligned client memory
    size_t m_ChunkVertexCapacity = 0;
    uint8_t* m_ChunkIndices = nullptr;
    size_t m_ChunkIndexCapacity = 0;
    uint32_t m_GrantedVertices = 0;
    uint32_t m_GrantedIndices = 0;
    const uint8_t* m_ChannelPointers[kShaderChannelCount] = {};

    StreamBufferRing m_SmallIndexRing; // 16 buffers of 4096 bytes
    StreamBufferRing m_LargeIndexRing; // 32 buffers of 16384 bytes
    StreamBufferRing* m_CurrentRing = nullptr; // between AcquireStreamMemory and FinishStreamMemory

    uint16_t* m_QuadIndices = nullptr; // kDynamicQuadCount quads of six indices
    GLuint m_QuadIndexBuffer = 0;      // 0 until a quad chunk is drawn
};
} // namespace Tarne

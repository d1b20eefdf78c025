#pragma once
// The vertex buffer of one mesh on OpenGL ES 2.0. Static vertex data lives in a GL buffer object,
// dynamic vertex data is drawn from the CPU copy the base keeps; indices live in a GL element
// buffer, or are drawn from client memory when they are dynamic. The buffer keeps its own copy of
// the indices: quad expansion and context rebuilds read it after the mesh has freed its own.

#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/opengles20/VertexAttributesGLES20.h"

#include <GLES2/gl2.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace Tarne
{
class GfxDeviceGLES20;

class GLES2VBO final : public BufferedVBO
{
public:
    explicit GLES2VBO(GfxDeviceGLES20& device) : m_Device(device) {}
    ~GLES2VBO() override;

    void UpdateVertexData(const VertexBufferData& data) override;
    void UpdateIndexData(const IndexBufferData& data) override;
    void DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount,
                 GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawCustomIndexed(const ChannelAssigns& channels, void* indices, uint32_t indexCount,
                           GfxPrimitiveType topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                           uint32_t drawVertexCount) override;
    // After the context was rebuilt: new GL objects from the CPU copies; the old names are gone
    // with the old context and are not deleted.
    void Recreate() override;
    // The first half of Recreate, for the device to run over all its buffers before any makes new
    // names: drops the names and their bookkeeping entries, keeps what Recreate uploads from.
    void ForgetBuffers();

    // Hands out the CPU copy; unmapping uploads it, so the copy always holds what the GL buffer
    // holds and a context rebuild loses nothing.
    void UnmapVertexStream(unsigned stream) override;

    bool IsVertexBufferLost() const override { return m_VertexBuffer == 0 && !m_Dynamic; }
    bool IsUsingSourceVertices() const override { return m_VertexBuffer == 0; }
    bool IsUsingSourceIndices() const override { return m_IndexBuffer == 0; }
    void SetFlag(bool) override {}
    void SetIndicesDynamic(bool dynamic) override { m_IndicesDynamic = dynamic; }
    int GetRuntimeMemorySize() const override { return 0; }
    void UnloadBuffers() override;

    GLuint GetVertexBufferName() const { return m_VertexBuffer; }
    GLuint GetIndexBufferName() const { return m_IndexBuffer; }
    size_t GetVertexArrayCount() const { return m_OwnIndexVAOs.size() + m_OtherIndexVAOs.size(); }

private:
    // Program channel source mask -> vertex array object recorded for it.
    using VAOCache = std::vector<std::pair<uint32_t, GLuint>>;

    void DrawBuffers(GLuint vertexBuffer, GLuint indexBuffer, const ChannelAssigns& channels,
                     const void* indices, uint32_t indexCount, GfxPrimitiveType topology,
                     int32_t primitiveCount, uint32_t vertexCount, VAOCache* cache);
    // Fills arrays from the channel layout: offsets into the vertex buffer, or CPU-copy
    // addresses without one. Channels of an unknown format are logged and added to missing.
    void GetVertexChannelArrays(bool inBuffer, VertexChannelArrays& arrays, uint32_t& missing) const;
    void UploadVertexBuffer();
    void UploadIndexBuffer();
    void DeleteVertexBuffer();
    void DeleteIndexBuffer();
    void ClearVertexArrays(bool deleteNames);
    void DeleteVertexArrays(VAOCache& cache);
    // Quads to triangle pairs in m_ExpandedIndices; returns the expanded count.
    uint32_t ExpandQuads(const uint16_t* indices, uint32_t indexCount);

    GfxDeviceGLES20& m_Device;
    GLuint m_VertexBuffer = 0; // 0 while the data is dynamic or not uploaded
    uint32_t m_VertexBufferSize = 0;
    GLenum m_VertexUsage = GL_STATIC_DRAW;
    bool m_Dynamic = false; // some stream with channels has the dynamic mode
    bool m_IndicesDynamic = false;

    GLuint m_IndexBuffer = 0; // 0 while the indices are dynamic
    uint32_t m_IndexBufferSize = 0; // bytes
    std::vector<uint16_t> m_ExpandedIndices; // scratch of quad expansion, reused across draws

    VAOCache m_OwnIndexVAOs;   // draws from m_IndexBuffer
    VAOCache m_OtherIndexVAOs; // draws with other indices
};
} // namespace Tarne

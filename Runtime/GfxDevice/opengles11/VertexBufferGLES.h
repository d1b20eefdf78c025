#pragma once
// The vertex buffer of one mesh on OpenGL ES 1.1, drawn through the fixed-function client arrays.
// Static vertex data (and, on Adreno, dynamic data too) lives in a GL buffer refilled whole on
// every update; other dynamic data is drawn from the CPU copy the base keeps. Indices never go to
// GL: they are drawn from client memory. The buffer keeps its own copy of them, so a draw never
// reads memory the mesh has since freed or moved.

#include "Runtime/GfxDevice/VBO.h"

#include <GLES/gl.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace Tarne
{
class GfxDeviceGLES;

class GLESVBO final : public BufferedVBO
{
public:
    explicit GLESVBO(GfxDeviceGLES& device) : m_Device(device) {}
    ~GLESVBO() override;

    void UpdateVertexData(const VertexBufferData& data) override;
    // Copies the indices; nothing goes to GL.
    void UpdateIndexData(const IndexBufferData& data) override;
    void DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount,
                 GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawCustomIndexed(const ChannelAssigns& channels, void* indices, uint32_t indexCount,
                           GfxPrimitiveType topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                           uint32_t drawVertexCount) override;
    // After the context was rebuilt: the old names went with the old context and are not deleted;
    // a new buffer is filled from the CPU copy.
    void Recreate() override;

    // Mapping hands out the CPU copy; unmapping refills the GL buffer from it, so the copy always
    // holds what GL has.
    void UnmapVertexStream(unsigned stream) override;

    bool IsVertexBufferLost() const override { return m_VertexBuffer == 0 && !m_Dynamic; }
    bool IsUsingSourceVertices() const override { return false; }
    // Meshes keep their index data on this device.
    bool IsUsingSourceIndices() const override { return true; }
    void SetFlag(bool) override {}
    void UnloadBuffers() override;

    GLuint GetVertexBufferName() const { return m_VertexBuffer; }
    size_t GetVertexArrayCount() const { return m_VAOs.size(); }

private:
    // Static data, and on Adreno dynamic data as well, is drawn from a GL buffer.
    bool WantsGLBuffer() const;
    void UploadVertexBuffer();
    void DeleteVertexBuffer();
    void ClearVertexArrays(bool deleteNames);
    void DrawBuffers(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount,
                     GfxPrimitiveType topology, uint32_t vertexCount);

    GfxDeviceGLES& m_Device;
    GLuint m_VertexBuffer = 0; // 0 while drawn from the CPU copy or not uploaded
    bool m_Dynamic = false;    // some stream with channels has the dynamic mode
    uint32_t m_TopologyMask = 0; // as given; not used for drawing
    std::vector<uint16_t> m_ExpandedIndices; // scratch of quad expansion, reused across draws
    // Program channel source mask -> vertex array object recorded for it.
    std::vector<std::pair<uint32_t, GLuint>> m_VAOs;
};
} // namespace Tarne

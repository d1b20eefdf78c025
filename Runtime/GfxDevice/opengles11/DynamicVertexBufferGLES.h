#pragma once
// The OpenGL ES 1.1 device's buffer for geometry built every frame: chunks live in client memory
// and are drawn from the fixed-function client arrays.

#include "Runtime/GfxDevice/VBO.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Tarne
{
class GfxDeviceGLES;

class DynamicGLESVBO final : public DynamicVBO
{
public:
    explicit DynamicGLESVBO(GfxDeviceGLES& device) : m_Device(device) {}

    // False when the client memory for the chunk cannot be had; the caller then skips it.
    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, DynamicVBODrawMode mode,
                  void** outVertices, void** outIndices) override;
    void ReleaseChunk(uint32_t usedVertices, uint32_t usedIndices) override;
    void DrawChunk(const ChannelAssigns& channels) override;

    size_t GetVertexCapacity() const { return m_VertexCapacity; }
    size_t GetIndexCapacity() const { return m_IndexCapacity; }

private:
    struct FreeDeleter
    {
        void operator()(uint8_t* p) const;
    };
    using Buffer = std::unique_ptr<uint8_t[], FreeDeleter>;
    // Grows buffer to at least bytes with the given alignment, keeping its contents.
    static bool Reserve(Buffer& buffer, size_t& capacity, size_t bytes, size_t alignment);

    GfxDeviceGLES& m_Device;
    Buffer m_Vertices;         // 32-byte aligned
    size_t m_VertexCapacity = 0;
    Buffer m_Indices;          // 4-byte aligned
    size_t m_IndexCapacity = 0;
    std::unique_ptr<uint16_t[]> m_QuadIndices; // the shared quad pattern, made on first quad chunk
    const void* m_ChannelData[kShaderChannelCount] = {};
};
} // namespace Tarne

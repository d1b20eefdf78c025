/*
 * Lets batching code run without a graphics API and exposes what it did through public fields. A
 * test sets the switches and the vertex stride, runs the code, and then reads the recorded draws,
 * chunks and matrices. The device registers itself as the global one for its lifetime, so code
 * that calls GetGfxDevice reaches these doubles.
 */
#pragma once
// Doubles for the batching tests: a vertex buffer that records what it is asked to draw and can
// refuse to map, a dynamic buffer whose chunks are fenced by guard bytes, and a null device that
// hands out that dynamic buffer and records the world matrices it is given.

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"

#include <cstring>
#include <vector>

namespace Tarne::TestSupport
{
class RecordingVBO : public VBO
{
public:
    // Indices are copied, since the caller's array need not outlive the draw call.
    struct Draw
    {
        std::vector<uint16_t> indices;
        GfxPrimitiveType topology;
        uint32_t rangeBegin, rangeEnd, vertexCount;
    };

    void UpdateVertexData(const VertexBufferData&) override {}
    void UpdateIndexData(const IndexBufferData&) override {}
    void DrawVBO(const ChannelAssigns&, uint32_t, uint32_t, GfxPrimitiveType, uint32_t, uint32_t) override {}
    void DrawCustomIndexed(const ChannelAssigns&, void* indices, uint32_t indexCount, GfxPrimitiveType topology,
        uint32_t rangeBegin, uint32_t rangeEnd, uint32_t vertexCount) override
    {
        const uint16_t* first = static_cast<const uint16_t*>(indices);
        draws.push_back({std::vector<uint16_t>(first, first + indexCount), topology, rangeBegin, rangeEnd,
            vertexCount});
    }
    // A refusal leaves both the output and the mapped flag untouched. On success only the buffer
    // pointer is filled in, and every stream gets the same storage.
    bool MapVertexStream(VertexStreamData& out, unsigned stream) override
    {
        if (!mappable)
            return false;
        out.buffer = mapped.data();
        m_StreamMapped[stream] = 1;
        return true;
    }
    void UnmapVertexStream(unsigned stream) override
    {
        m_StreamMapped[stream] = 0;
        // Lets a test check that each successful map was paired with an unmap.
        ++unmaps;
    }
    bool IsVertexBufferLost() const override { return false; }
    int GetRuntimeMemorySize() const override { return 0; }
    void UnloadBuffers() override {}

    std::vector<Draw> draws;
    // Writes through a mapped stream are not bounds checked; a test that needs more than 256 bytes
    // has to resize this before mapping, as resizing can move the storage.
    std::vector<uint8_t> mapped = std::vector<uint8_t>(256);
    bool mappable = true;
    int unmaps = 0;
};

class GuardedDynamicVBO : public DynamicVBO
{
public:
    // Detects overruns that start within 64 bytes of a chunk's end; a stray byte equal to the
    // guard value goes unnoticed.
    static constexpr size_t kGuardBytes = 64;
    static constexpr uint8_t kGuard = 0xCD;

    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, DynamicVBODrawMode mode,
        void** outVertices, void** outIndices) override
    {
        // Counted before the refusal, so rejected requests show up as well.
        ++chunkRequests;
        lastMode = mode;
        lastMask = channelMask;
        if (refuse)
            return false;
        // With a stride of 12, four vertices take bytes 0 to 47 and the guard takes 48 to 111.
        vertexBytes = size_t(maxVertices) * stride;
        indexBytes = size_t(maxIndices) * sizeof(uint16_t);
        // Refills the whole chunk too, so bytes the caller never wrote read as 0xCD. Pointers from
        // an earlier chunk must no longer be used.
        vertices.assign(vertexBytes + kGuardBytes, kGuard);
        indices.assign(indexBytes + kGuardBytes, kGuard);
        *outVertices = vertices.data();
        *outIndices = indices.data();
        return true;
    }
    void ReleaseChunk(uint32_t usedVertices, uint32_t usedIndices) override
    {
        released.push_back({usedVertices, usedIndices});
    }
    void DrawChunk(const ChannelAssigns&) override { ++drawn; }

    // True when nothing was written behind either chunk.
    bool GuardsIntact() const
    {
        // Needs an earlier GetChunk that returned true; before that the arrays are empty and
        // cannot be indexed.
        for (size_t i = 0; i < kGuardBytes; ++i)
            if (vertices[vertexBytes + i] != kGuard || indices[indexBytes + i] != kGuard)
                return false;
        return true;
    }
    const uint16_t* Indices() const { return reinterpret_cast<const uint16_t*>(indices.data()); }
    const float* Vertices() const { return reinterpret_cast<const float*>(vertices.data()); }

    // Must be set before a chunk is requested: at 0 the vertex chunk has no room, and the first
    // byte written lands in the guard.
    uint32_t stride = 0; // bytes per vertex of the chunks handed out
    bool refuse = false;
    int chunkRequests = 0;
    int drawn = 0;
    DynamicVBODrawMode lastMode = kDrawIndexedTriangles;
    uint32_t lastMask = 0;
    // Pairs of used vertices and used indices, one per ReleaseChunk call.
    std::vector<std::pair<uint32_t, uint32_t>> released;
    std::vector<uint8_t> vertices, indices;
    size_t vertexBytes = 0, indexBytes = 0;
};

// Only one should exist at a time, because destruction sets the global device to null and does not
// restore an earlier one.
class BatchingTestDevice : public NullGfxDevice
{
public:
    BatchingTestDevice() { SetGfxDevice(this); }
    ~BatchingTestDevice() override { SetGfxDevice(nullptr); }

    DynamicVBO& GetDynamicVBO() override { return dynamicVBO; }
    void SetWorldMatrix(const Matrix4x4f& matrix) override { worldMatrices.push_back(matrix); }
    void SetNormalizationMode(int scaleKind, bool mirrored) override
    {
        // Packs both arguments into one number, so kind 2 mirrored becomes 6. This is unambiguous
        // while scaleKind stays below 4.
        normalizationModes.push_back(scaleKind | (mirrored ? 4 : 0));
    }
    bool AnyTexGenNeedsPosition() const override { return texGenNeedsPosition; }
    bool AnyTexGenNeedsNormal() const override { return texGenNeedsNormal; }

    GuardedDynamicVBO dynamicVBO;
    std::vector<Matrix4x4f> worldMatrices;
    std::vector<int> normalizationModes; // transform types as they came back out of SetWorldMatrixAndType
    bool texGenNeedsPosition = false;
    bool texGenNeedsNormal = false;
};

inline Matrix4x4f TranslationScale(float tx, float ty, float tz, float scale)
{
    Matrix4x4f m;
    m.SetIdentity();
    // Scale sits on the diagonal and translation in elements 12 to 14, so the point is scaled
    // first: with tx = 3 and scale = 2, x = 1 maps to 5.
    m[0] = m[5] = m[10] = scale;
    m[12] = tx;
    m[13] = ty;
    m[14] = tz;
    return m;
}

// Returns a new object per call, so two results have equal contents but different addresses, which
// a test of pass identity depends on.
inline ChannelAssigns PositionChannels()
{
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    return channels;
}
} // namespace Tarne::TestSupport

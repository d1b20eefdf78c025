#pragma once
// Immediate-mode geometry both GL ES devices share: vertices given one by one between
// ImmediateBegin and ImmediateEnd, the attributes the next vertex takes, the cut at the device's
// batch limit and the quad index list. The devices draw the collected vertices in their
// ImmediateEnd; this class only collects.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

namespace Tarne
{
class GfxDevice;

constexpr int kImmediateTexCoordUnits = 8;

// 124 bytes, also the stride the devices draw with.
struct ImmediateVertexRecord
{
    float position[3];
    float normal[3];
    uint8_t color[4]; // red first
    float texCoords[kImmediateTexCoordUnits][3];
};
static_assert(sizeof(ImmediateVertexRecord) == 124);

// How ImmediateEnd draws a batch of one type: glDrawArrays(mode, 0, count), or with `quads`
// glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, quad indices). A batch too short for one
// primitive is still a draw call; an unknown type is not drawn (`valid` false).
struct ImmediateDraw
{
    GLenum mode = GL_TRIANGLES;
    GLsizei count = 0;
    bool quads = false;
    bool valid = false;
};
ImmediateDraw GetImmediateDraw(GfxPrimitiveType type, int vertexCount);

class ImmediateGeometry
{
public:
    // A batch is drawn before the vertex that finds it holding at least batchLimit vertices, a
    // whole number of triangles (Triangles) or of quads (every other type). batchLimit is even, so
    // a strip goes on from a cut with its winding kept. The quad index list serves quadCount quads:
    // for quad q the six indices 4q+1, 4q+2, 4q, 4q+2, 4q+3, 4q.
    ImmediateGeometry(int batchLimit, int quadCount);

    void Begin(GfxPrimitiveType type);
    // Draws the batch through device.ImmediateEnd when it is full, then appends a copy of the
    // current vertex at that position. A strip cut there starts its next batch with its last two
    // vertices (a line strip with its last one), so no primitive is lost at the cut.
    void AddVertex(GfxDevice& device, float x, float y, float z);
    void SetNormal(float x, float y, float z);
    // Each channel clamped to 0..1 and truncated to a byte.
    void SetColor(float r, float g, float b, float a);
    // The units below unitCount (at most all eight).
    void SetTexCoordAll(int unitCount, float u, float v, float w);
    // A unit of 8 or more logs "Invalid unit for texcoord" and changes nothing.
    void SetTexCoord(int unit, float u, float v, float w);
    void Clear() { m_Vertices.clear(); }

    GfxPrimitiveType GetType() const { return m_Type; }
    const std::vector<ImmediateVertexRecord>& GetVertices() const { return m_Vertices; }
    const ImmediateVertexRecord& GetCurrent() const { return m_Current; }
    const std::vector<uint16_t>& GetQuadIndices() const { return m_QuadIndices; }

private:
    std::vector<ImmediateVertexRecord> m_Vertices;
    // Normal, colour and coordinates persist across batches until changed.
    ImmediateVertexRecord m_Current{};
    GfxPrimitiveType m_Type = kPrimitiveTriangles;
    int m_BatchLimit;
    std::vector<uint16_t> m_QuadIndices;
};
} // namespace Tarne

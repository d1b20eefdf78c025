/*
 * Collects immediate-mode vertices into batches and says how each batch is to be drawn. The
 * setters change a current vertex, and AddVertex stamps a position on it and appends a copy. When
 * a batch is full, AddVertex ends and restarts it through the device before it appends. The quad
 * index list is built once in the constructor and serves every batch.
 */
#include "Runtime/GfxDevice/ImmediateGeometry.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Utilities/Logging.h"

#include <algorithm>

namespace Tarne
{
namespace
{
// Truncated; NaN counts as below 0.
uint8_t ColorByte(float value)
{
    // Clamping comes before the cast because converting an out-of-range float to a byte is
    // undefined. 0.5 gives 127.5 and is stored as 127.
    return value > 1.0f ? 255 : value > 0.0f ? static_cast<uint8_t>(value * 255.0f) : 0;
}

// How many of a batch's last vertices start the next one so that no primitive is lost at the cut.
int CarriedVertices(GfxPrimitiveType type)
{
    switch (type)
    {
    case kPrimitiveTriangleStrip: return 2;
    case kPrimitiveLineStrip: return 1;
    default: return 0;
    }
}
} // namespace

ImmediateDraw GetImmediateDraw(GfxPrimitiveType type, int vertexCount)
{
    const GLsizei n = vertexCount;
    switch (type)
    {
    case kPrimitiveTriangles: return {GL_TRIANGLES, n, false, true};
    case kPrimitiveTriangleStrip: return {GL_TRIANGLE_STRIP, n, false, true};
    // An incomplete trailing quad is not drawn.
    case kPrimitiveQuads: return {GL_TRIANGLES, 6 * (n / 4), true, true};
    case kPrimitiveLines: return {GL_LINES, n, false, true};
    case kPrimitiveLineStrip: return {GL_LINE_STRIP, n, false, true};
    case kPrimitivePoints: return {GL_POINTS, n, false, true};
    }
    return {};
}

ImmediateGeometry::ImmediateGeometry(int batchLimit, int quadCount)
    : m_BatchLimit(batchLimit), m_QuadIndices(6 * static_cast<size_t>(quadCount))
{
    for (int q = 0; q < quadCount; ++q)
    {
        // Indices are 16 bits wide, so the last quad that fits is 16383, with corners 65532 to
        // 65535. Quad 1 starts at 4 and yields 5, 6, 4 and 6, 7, 4, two triangles of the same
        // winding.
        const uint16_t first = static_cast<uint16_t>(4 * q);
        const uint16_t quad[6] = {uint16_t(first + 1), uint16_t(first + 2), first,
                                  uint16_t(first + 2), uint16_t(first + 3), first};
        std::copy(quad, quad + 6, m_QuadIndices.begin() + 6 * q);
    }
    // One batch never needs more: the limit is reached at most by a whole triangle's or quad's tail.
    m_Vertices.reserve(static_cast<size_t>(batchLimit) + 3);
}

void ImmediateGeometry::Begin(GfxPrimitiveType type)
{
    m_Type = type;
    // The current vertex is left alone, so attributes set before Begin still apply to the first
    // vertex.
    m_Vertices.clear();
}

void ImmediateGeometry::AddVertex(GfxDevice& device, float x, float y, float z)
{
    const size_t count = m_Vertices.size();
    const size_t whole = m_Type == kPrimitiveTriangles ? 3 : 4;
    // The count may pass the limit until a primitive is whole. With a limit of 1000, triangles are
    // cut at 1002 vertices and quads at 1000.
    if (count >= static_cast<size_t>(m_BatchLimit) && count % whole == 0)
    {
        const int carried = CarriedVertices(m_Type);
        ImmediateVertexRecord tail[2];
        // Saved before the batch ends, since Begin empties the vertex list. With a positive limit
        // a strip holds at least four vertices here, so stepping back two stays in range.
        std::copy(m_Vertices.end() - carried, m_Vertices.end(), tail);
        const GfxPrimitiveType type = m_Type;
        device.ImmediateEnd();
        device.ImmediateBegin(type);
        m_Vertices.insert(m_Vertices.end(), tail, tail + carried);
    }
    m_Current.position[0] = x;
    m_Current.position[1] = y;
    m_Current.position[2] = z;
    m_Vertices.push_back(m_Current);
}

void ImmediateGeometry::SetNormal(float x, float y, float z)
{
    m_Current.normal[0] = x;
    m_Current.normal[1] = y;
    m_Current.normal[2] = z;
}

void ImmediateGeometry::SetColor(float r, float g, float b, float a)
{
    m_Current.color[0] = ColorByte(r);
    m_Current.color[1] = ColorByte(g);
    m_Current.color[2] = ColorByte(b);
    m_Current.color[3] = ColorByte(a);
}

void ImmediateGeometry::SetTexCoordAll(int unitCount, float u, float v, float w)
{
    // Clamped to the array's size, so a larger unitCount is cut without a message. Units from
    // unitCount upward keep their earlier coordinates.
    const int units = std::clamp(unitCount, 0, kImmediateTexCoordUnits);
    for (int unit = 0; unit < units; ++unit)
    {
        float* uvw = m_Current.texCoords[unit];
        uvw[0] = u;
        uvw[1] = v;
        uvw[2] = w;
    }
}

void ImmediateGeometry::SetTexCoord(int unit, float u, float v, float w)
{
    if (unit < 0 || unit >= kImmediateTexCoordUnits)
    {
        ErrorAtLine("Invalid unit for texcoord", __LINE__);
        return;
    }
    float* uvw = m_Current.texCoords[unit];
    uvw[0] = u;
    uvw[1] = v;
    uvw[2] = w;
}
} // namespace Tarne

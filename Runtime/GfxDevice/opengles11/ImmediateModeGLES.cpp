#include "Runtime/GfxDevice/opengles11/ImmediateModeGLES.h"

#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/opengles11/GfxDeviceGLES.h"
#include "Runtime/Utilities/Logging.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cstddef>

namespace Tarne
{
namespace
{
uint8_t ColorByte(float value)
{
    if (value < 0.0f)
        return 0;
    if (value > 1.0f)
        return 255;
    return static_cast<uint8_t>(value * 255.0f);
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

ImmediateModeGLES::ImmediateModeGLES()
{
    for (size_t q = 0; q < quadIndices.size() / 6; ++q)
    {
        const uint16_t first = static_cast<uint16_t>(4 * q);
        const uint16_t quad[6] = {uint16_t(first + 1), uint16_t(first + 2), first,
                                  uint16_t(first + 2), uint16_t(first + 3), first};
        std::copy(quad, quad + 6, quadIndices.begin() + 6 * q);
    }
    vertices.reserve(kImmediateBatchVertices);
}

void GfxDeviceGLES::ImmediateBegin(GfxPrimitiveType type)
{
    m_Immediate.type = type;
    m_Immediate.vertices.clear();
}

void GfxDeviceGLES::ImmediateVertex(float x, float y, float z)
{
    std::vector<ImmediateVertexGLES>& vertices = m_Immediate.vertices;
    const size_t count = vertices.size();
    const size_t whole = m_Immediate.type == kPrimitiveTriangles ? 3 : 4;
    if (count >= static_cast<size_t>(kImmediateBatchVertices) && count % whole == 0)
    {
        // The batch limit is even, so a restarted strip keeps its triangles' winding.
        const int carried = CarriedVertices(m_Immediate.type);
        ImmediateVertexGLES tail[2];
        std::copy(vertices.end() - carried, vertices.end(), tail);
        const GfxPrimitiveType type = m_Immediate.type;
        ImmediateEnd();
        ImmediateBegin(type);
        vertices.insert(vertices.end(), tail, tail + carried);
    }
    ImmediateVertexGLES& current = m_Immediate.current;
    current.position[0] = x;
    current.position[1] = y;
    current.position[2] = z;
    vertices.push_back(current);
}

void GfxDeviceGLES::ImmediateNormal(float x, float y, float z)
{
    float* normal = m_Immediate.current.normal;
    normal[0] = x;
    normal[1] = y;
    normal[2] = z;
}

void GfxDeviceGLES::ImmediateColor(float r, float g, float b, float a)
{
    uint8_t* color = m_Immediate.current.color;
    color[0] = ColorByte(r);
    color[1] = ColorByte(g);
    color[2] = ColorByte(b);
    color[3] = ColorByte(a);
}

void GfxDeviceGLES::ImmediateTexCoordAll(float u, float v, float)
{
    for (float(&uv)[2] : m_Immediate.current.texCoords)
    {
        uv[0] = u;
        uv[1] = v;
    }
}

void GfxDeviceGLES::ImmediateTexCoord(int unit, float u, float v, float)
{
    if (unit < 0 || unit >= kImmediateTexCoordUnits)
    {
        ErrorAtLine("Invalid unit for texcoord", __LINE__);
        return;
    }
    m_Immediate.current.texCoords[unit][0] = u;
    m_Immediate.current.texCoords[unit][1] = v;
}

void GfxDeviceGLES::ImmediateEnd()
{
    std::vector<ImmediateVertexGLES>& vertices = m_Immediate.vertices;
    if (vertices.empty())
        return;
    const GLESFunctions& gl = GetGLES();
    constexpr GLsizei kStride = sizeof(ImmediateVertexGLES);
    const ImmediateVertexGLES* first = vertices.data();
    const int units = std::clamp(GetDeviceCaps().maxTexUnits, 1, kMaxTextureUnitsGLES);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl.EnableClientState(GL_VERTEX_ARRAY);
    gl.VertexPointer(3, GL_FLOAT, kStride, first->position);
    gl.EnableClientState(GL_NORMAL_ARRAY);
    gl.NormalPointer(GL_FLOAT, kStride, first->normal);
    gl.EnableClientState(GL_COLOR_ARRAY);
    gl.ColorPointer(4, GL_UNSIGNED_BYTE, kStride, first->color);
    for (int unit = 0; unit < units; ++unit)
    {
        gl.ClientActiveTexture(GL_TEXTURE0 + unit);
        gl.EnableClientState(GL_TEXTURE_COORD_ARRAY);
        gl.TexCoordPointer(2, GL_FLOAT, kStride, first->texCoords[unit]);
    }

    BeforeDrawCall(true);

    const GLsizei n = static_cast<GLsizei>(vertices.size());
    bool drawn = true;
    switch (m_Immediate.type)
    {
    case kPrimitiveTriangles: gl.DrawArrays(GL_TRIANGLES, 0, n); break;
    case kPrimitiveTriangleStrip: gl.DrawArrays(GL_TRIANGLE_STRIP, 0, n); break;
    case kPrimitiveQuads:
        // An incomplete trailing quad is not drawn.
        gl.DrawElements(GL_TRIANGLES, 6 * (n / 4), GL_UNSIGNED_SHORT, m_Immediate.quadIndices.data());
        break;
    case kPrimitiveLines: gl.DrawArrays(GL_LINES, 0, n); break;
    case kPrimitiveLineStrip: gl.DrawArrays(GL_LINE_STRIP, 0, n); break;
    case kPrimitivePoints: gl.DrawArrays(GL_POINTS, 0, n); break;
    default: drawn = false; break;
    }
    if (drawn)
        m_Stats.AddDrawCall(GetPrimitiveCount(static_cast<uint32_t>(n), m_Immediate.type), n);

    ResetClientArrays();
    vertices.clear();
}
} // namespace Tarne

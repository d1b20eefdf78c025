/*
 * Passes immediate-mode calls on to the m_Immediate collector and draws what it gathered. Normal,
 * colour and coordinate calls set values there, ImmediateVertex adds a vertex, and ImmediateEnd
 * points the client arrays at the collected records, draws them and empties the batch.
 */
#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/opengles11/GfxDeviceGLES.h"

#include <GLES/gl.h>

#include <algorithm>

namespace Tarne
{
void GfxDeviceGLES::ImmediateBegin(GfxPrimitiveType type)
{
    m_Immediate.Begin(type);
}

void GfxDeviceGLES::ImmediateVertex(float x, float y, float z)
{
    m_Immediate.AddVertex(*this, x, y, z);
}

void GfxDeviceGLES::ImmediateNormal(float x, float y, float z)
{
    m_Immediate.SetNormal(x, y, z);
}

void GfxDeviceGLES::ImmediateColor(float r, float g, float b, float a)
{
    m_Immediate.SetColor(r, g, b, a);
}

void GfxDeviceGLES::ImmediateTexCoordAll(float u, float v, float w)
{
    m_Immediate.SetTexCoordAll(kImmediateTexCoordUnits, u, v, w);
}

void GfxDeviceGLES::ImmediateTexCoord(int unit, float u, float v, float w)
{
    m_Immediate.SetTexCoord(unit, u, v, w);
}

void GfxDeviceGLES::ImmediateEnd()
{
    const std::vector<ImmediateVertexRecord>& vertices = m_Immediate.GetVertices();
    if (vertices.empty())
        return;
    const GLESFunctions& gl = GetGLES();
    constexpr GLsizei kStride = sizeof(ImmediateVertexRecord);
    const ImmediateVertexRecord* first = vertices.data();
    // The clamp keeps unit within texCoords and the device's 8 unit records, and feeds at least
    // one unit even if the caps report 0.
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

    // Texture matrices must be loaded before the draw, as GL applies them to the coordinates while
    // drawing.
    BeforeDrawCall(true);

    const int n = static_cast<int>(vertices.size());
    const ImmediateDraw draw = GetImmediateDraw(m_Immediate.GetType(), n);
    if (draw.quads)
        gl.DrawElements(draw.mode, draw.count, GL_UNSIGNED_SHORT, m_Immediate.GetQuadIndices().data());
    else if (draw.valid)
        gl.DrawArrays(draw.mode, 0, draw.count);
    if (draw.valid)
        m_Stats.AddDrawCall(GetPrimitiveCount(static_cast<uint32_t>(n), m_Immediate.GetType()), n);

    // The arrays were enabled above without updating m_State.clientArrays, so they are all turned
    // off again here. This comes before Clear so that no enabled array still points at vertices
    // about to be dropped.
    ResetClientArrays();
    m_Immediate.Clear();
}
} // namespace Tarne

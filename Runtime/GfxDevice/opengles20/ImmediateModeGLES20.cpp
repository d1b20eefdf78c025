/*
 * Draws geometry given one vertex at a time and reads pixels back. The calls between
 * ImmediateBegin and ImmediateEnd gather records in m_Immediate without drawing; ImmediateEnd
 * copies them to stream memory, points the vertex attributes at the copy, issues one draw and
 * clears the records. Quads go through an index buffer that is made on first use and kept in
 * m_ImmediateQuadBuffer until ReleaseImmediateQuadBuffer.
 */
#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/opengles20/StreamBufferRingGLES20.h"
#include "Runtime/Utilities/GPUAllocation.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace Tarne
{
namespace
{
constexpr GLsizei kStride = sizeof(ImmediateVertexRecord);
constexpr size_t kQuadBufferQuads = 1024;
constexpr GLsizeiptr kQuadBufferBytes = kQuadBufferQuads * 6 * sizeof(uint16_t); // 0x3000

// An address in the client copy, or an offset into the bound buffer when there is no copy.
const void* At(const uint8_t* base, size_t offset)
{
    // GL reads the pointer argument as a byte offset while an array buffer is bound, hence the
    // cast of a plain number.
    return base != nullptr ? static_cast<const void*>(base + offset) : reinterpret_cast<const void*>(offset);
}
} // namespace

void GfxDeviceGLES20::ImmediateBegin(GfxPrimitiveType type)
{
    m_Immediate.Begin(type);
}

void GfxDeviceGLES20::ImmediateVertex(float x, float y, float z)
{
    m_Immediate.AddVertex(*this, x, y, z);
}

void GfxDeviceGLES20::ImmediateNormal(float x, float y, float z)
{
    m_Immediate.SetNormal(x, y, z);
}

void GfxDeviceGLES20::ImmediateColor(float r, float g, float b, float a)
{
    m_Immediate.SetColor(r, g, b, a);
}

void GfxDeviceGLES20::ImmediateTexCoordAll(float u, float v, float w)
{
    m_Immediate.SetTexCoordAll(GetDeviceCaps().maxTexCoords, u, v, w);
}

void GfxDeviceGLES20::ImmediateTexCoord(int unit, float u, float v, float w)
{
    m_Immediate.SetTexCoord(unit, u, v, w);
}

void GfxDeviceGLES20::ImmediateEnd()
{
    const std::vector<ImmediateVertexRecord>& vertices = m_Immediate.GetVertices();
    // Leaves before any GL state is touched; there are no records to clear either.
    if (vertices.empty())
        return;
    const GLESFunctions& gl = GetGLES();
    const DeviceCaps& caps = GetDeviceCaps();
    const int n = static_cast<int>(vertices.size());
    const ImmediateDraw draw = GetImmediateDraw(m_Immediate.GetType(), n);

    ResetVertexAttributes();
    const size_t bytes = vertices.size() * sizeof(ImmediateVertexRecord);
    auto* copy = static_cast<uint8_t*>(AcquireStreamMemory(GL_ARRAY_BUFFER, bytes, false));
    // The memory is filled before FinishStreamMemory, whose result tells whether the data now sits
    // in a GL buffer or, for 0, in client memory.
    std::memcpy(copy, vertices.data(), bytes);
    const GLuint streamBuffer = FinishStreamMemory(bytes, false);

    if (draw.quads && m_ImmediateQuadBuffer == 0)
    {
        gl.GenBuffers(1, &m_ImmediateQuadBuffer);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ImmediateQuadBuffer);
        // Uploads a fixed size whatever the current vertex count, so one buffer serves later quad
        // draws too; the index table must hold at least kQuadBufferBytes.
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, kQuadBufferBytes, m_Immediate.GetQuadIndices().data(), GL_STATIC_DRAW);
        RegisterGPUAllocation(GpuBufferAllocationKey(m_ImmediateQuadBuffer), kQuadBufferBytes, 0);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    // Bound before the pointers are set, because glVertexAttribPointer captures the array buffer
    // bound at the time of the call.
    gl.BindBuffer(GL_ARRAY_BUFFER, streamBuffer);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, draw.quads ? m_ImmediateQuadBuffer : 0);

    // The dynamic buffer hands out client memory for vertices: pointers are addresses in the copy
    // unless a GL buffer took it.
    const uint8_t* base = streamBuffer == 0 ? copy : nullptr;
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, At(base, offsetof(ImmediateVertexRecord, position)));
    gl.VertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, kStride, At(base, offsetof(ImmediateVertexRecord, normal)));
    // Four normalized bytes: 255 reaches the shader as 1.0.
    gl.VertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride, At(base, offsetof(ImmediateVertexRecord, color)));
    for (GLuint attribute : {0u, 2u, 1u})
        gl.EnableVertexAttribArray(attribute);
    const int units = std::clamp(caps.maxTexUnits, 0, kImmediateTexCoordUnits);
    // Texture coordinates start at attribute 3, and the device's attribute count can end the loop
    // early: with 8 attributes, units 0 to 4 take attributes 3 to 7. Each unit is three floats, 12
    // bytes.
    for (int unit = 0; unit < units && 3 + unit < caps.maxVertexAttribs; ++unit)
    {
        const GLuint attribute = static_cast<GLuint>(3 + unit);
        gl.VertexAttribPointer(attribute, 3, GL_FLOAT, GL_FALSE, kStride,
                               At(base, offsetof(ImmediateVertexRecord, texCoords) + 12 * static_cast<size_t>(unit)));
        gl.EnableVertexAttribArray(attribute);
    }

    SetHasVertexColor(true);
    BeforeDrawCall(true);

    if (draw.quads)
        gl.DrawElements(draw.mode, draw.count, GL_UNSIGNED_SHORT, nullptr);
    else if (draw.valid)
        gl.DrawArrays(draw.mode, 0, draw.count);
    if (draw.valid)
        m_Stats.AddDrawCall(GetPrimitiveCount(static_cast<uint32_t>(n), m_Immediate.GetType()), n);

    // A buffer left bound would turn later client-memory addresses into offsets.
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    ResetVertexAttributes();
    m_Immediate.Clear();
}

// With the context gone the GL name is gone too, so just the bookkeeping is undone. The allocation
// key is built from the name, so unregistering precedes the reset to 0, which lets the next quad
// draw create a new buffer.
void GfxDeviceGLES20::ReleaseImmediateQuadBuffer(bool contextAlive)
{
    if (m_ImmediateQuadBuffer == 0)
        return;
    UnregisterGPUAllocation(GpuBufferAllocationKey(m_ImmediateQuadBuffer));
    if (contextAlive)
        GetGLES().DeleteBuffers(1, &m_ImmediateQuadBuffer);
    m_ImmediateQuadBuffer = 0;
}

// Reads from the framebuffer bound at the time, four bytes a pixel, bottom row first; rgba32 must
// hold width * height * 4 bytes.
bool GfxDeviceGLES20::CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32)
{
    GetGLES().ReadPixels(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba32);
    return true;
}
} // namespace Tarne

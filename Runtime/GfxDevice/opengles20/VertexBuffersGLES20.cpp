// The OpenGL ES 2.0 device's vertex buffer members: making and deleting VBOs, the dynamic buffer,
// the attribute set-up every draw shares and streamed memory for other draws.

#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/opengles20/DynamicVertexBufferGLES20.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/opengles20/VertexBufferGLES20.h"

#include <algorithm>

namespace Tarne
{
namespace
{
// The sets take attributes 3 to 10, matching GetVertexInputAttribute.
constexpr int kMaxTexCoordSets = 8;

// The enabled and wanted masks are indexed by program input, not by GL attribute number.
constexpr uint32_t InputBit(int input) { return 1u << input; }

// The pointer is read against the current GL_ARRAY_BUFFER binding, so the caller binds the vertex
// buffer, or 0 for client addresses, beforehand.
void PointAttribute(GLuint attribute, const VertexChannelArrays& arrays, int channel, GLboolean normalized)
{
    GetGLES().VertexAttribPointer(attribute, arrays.components[channel], arrays.type[channel], normalized,
        arrays.stride[channel], arrays.pointer[channel]);
}
} // namespace

bool HasVertexArrayObjectsGLES20()
{
    const GLESFunctions& gl = GetGLES();
    return GetDeviceCaps().hasVAO && gl.BindVertexArrayOES != nullptr && gl.GenVertexArraysOES != nullptr
        && gl.DeleteVertexArraysOES != nullptr;
}

// The list is how RecreateVertexBuffers reaches the buffer after a context rebuild. The caller
// hands it back through DeleteVBO.
VBO* GfxDeviceGLES20::CreateVBO()
{
    GLES2VBO* vbo = new GLES2VBO(*this);
    m_VBOList.PushBack(*vbo);
    return vbo;
}

void GfxDeviceGLES20::DeleteVBO(VBO* vbo)
{
    if (vbo == nullptr)
        return;
    vbo->UnloadBuffers();
    delete vbo; // unlinks itself from the list
}

// Made on first use, so code that must not create it, such as RecreateVertexBuffers, tests
// m_DynamicVBO instead.
DynamicVBO& GfxDeviceGLES20::GetDynamicVBO()
{
    if (!m_DynamicVBO)
        m_DynamicVBO = std::make_unique<DynamicGLES2VBO>(*this);
    return *m_DynamicVBO;
}

void GfxDeviceGLES20::RecreateVertexBuffers()
{
    // The new context hands out the old numbers again: every old name leaves the GPU-memory
    // bookkeeping before any buffer is entered under a new one. The list holds only this device's
    // buffers.
    m_VBOList.ForEach([](VBO& vbo) { static_cast<GLES2VBO&>(vbo).ForgetBuffers(); });
    if (m_DynamicVBO)
        static_cast<DynamicGLES2VBO&>(*m_DynamicVBO).ForgetBuffers();
    // Needs the finished first pass: if A held name 5 and B name 3, A could now be given 3, and B
    // dropping its old 3 afterwards would remove A's new entry.
    m_VBOList.ForEach([](VBO& vbo) { vbo.Recreate(); });
    if (m_DynamicVBO)
        m_DynamicVBO->Recreate();
}

void* GfxDeviceGLES20::AcquireStreamMemory(GLenum target, size_t bytes, bool useRing)
{
    UnbindVertexArray(); // the index ring binds its buffers
    return static_cast<DynamicGLES2VBO&>(GetDynamicVBO()).AcquireStreamMemory(target, bytes, useRing);
}

// Takes the same bytes and useRing as the AcquireStreamMemory call before it. DrawCustomIndexed
// treats a result of 0 as no buffer and draws from its own memory.
GLuint GfxDeviceGLES20::FinishStreamMemory(size_t bytes, bool useRing)
{
    UnbindVertexArray();
    return static_cast<DynamicGLES2VBO&>(GetDynamicVBO()).FinishStreamMemory(bytes, useRing);
}

// Calls the GL entry without a check, so callers test HasVertexArrayObjectsGLES20 first.
// enabledVertexInputs is not updated for the new object: a caller that goes on to set up
// attributes sets it itself.
void GfxDeviceGLES20::BindVertexArray(GLuint vao)
{
    if (m_State.boundVertexArray == vao)
        return;
    // The default array's enabled inputs are saved only when leaving it. A switch from one object
    // to another keeps the saved mask, so UnbindVertexArray still restores the right one.
    if (m_State.boundVertexArray == 0)
        m_State.defaultArrayInputs = m_State.enabledVertexInputs;
    else if (m_State.boundVertexArray == DeviceStateGLES20::kVertexArrayUnknown)
        m_State.defaultArrayInputs = DeviceStateGLES20::kVertexInputsUnknown;
    GetGLES().BindVertexArrayOES(vao);
    m_State.boundVertexArray = vao;
}

void GfxDeviceGLES20::UnbindVertexArray()
{
    const GLuint bound = m_State.boundVertexArray;
    if (bound == 0)
        return;
    if (HasVertexArrayObjectsGLES20())
        GetGLES().BindVertexArrayOES(0);
    m_State.boundVertexArray = 0;
    // If the default array had mask 5 when object 7 was bound, the mask is 5 again here whatever
    // was enabled in object 7. After an unknown binding nothing was saved, so the mask is left as
    // it stands.
    if (bound != DeviceStateGLES20::kVertexArrayUnknown)
        m_State.enabledVertexInputs = m_State.defaultArrayInputs;
}

// Brings GL and the record to one known state: default array bound, every program input's
// attribute disabled.
void GfxDeviceGLES20::ResetVertexAttributes()
{
    const GLESFunctions& gl = GetGLES();
    if (HasVertexArrayObjectsGLES20())
        gl.BindVertexArrayOES(0);
    m_State.boundVertexArray = 0;
    const int limit = GetDeviceCaps().maxVertexAttribs;
    for (GLuint attribute : {0u, 2u, 1u})
        gl.DisableVertexAttribArray(attribute);
    // Stops at the device's attribute limit, since GL rejects higher indices: with a limit of 8,
    // sets 0 to 4 are disabled, as attributes 3 to 7.
    for (int set = 0; set < kMaxTexCoordSets && 3 + set < limit; ++set)
        gl.DisableVertexAttribArray(static_cast<GLuint>(3 + set));
    m_State.enabledVertexInputs = 0;
}

// Makes the bound array match the assigns, enabling and disabling only what differs from the
// recorded mask. Pointers are set again for each fed input, because the buffer or layout may have
// changed.
void GfxDeviceGLES20::SetupVertexAttributes(const ChannelAssigns& channels, const VertexChannelArrays& arrays,
                                            uint32_t missingChannels)
{
    // The differences below mean nothing against an unknown mask.
    if (m_State.enabledVertexInputs == DeviceStateGLES20::kVertexInputsUnknown)
        ResetVertexAttributes();
    const GLESFunctions& gl = GetGLES();
    uint32_t& enabled = m_State.enabledVertexInputs;

    uint32_t wanted = 0;
    for (int input = kVertexCompVertex; input <= kVertexCompTexCoord7; ++input)
    {
        const int attribute = GetVertexInputAttribute(input);
        if (attribute < 0)
            continue;
        const uint32_t bit = InputBit(input);
        const ShaderChannel source = channels.GetSourceForTarget(static_cast<VertexComponent>(input));
        const bool feeds = (channels.GetTargetMap() & bit) != 0 && source != kShaderChannelNone
            && (missingChannels & (1u << source)) == 0 && arrays.type[source] != 0;
        if (feeds)
        {
            if ((enabled & bit) == 0)
                gl.EnableVertexAttribArray(static_cast<GLuint>(attribute));
            // Colour bytes are scaled so that 255 reads as 1.0, and signed bytes in normals or
            // texture coordinates so that 127 does. Positions keep their raw values.
            const GLboolean normalized = input == kVertexCompVertex ? GL_FALSE
                : input == kVertexCompColor                         ? GL_TRUE
                                                                    : GLboolean(arrays.type[source] == GL_BYTE);
            PointAttribute(static_cast<GLuint>(attribute), arrays, source, normalized);
            wanted |= bit;
        }
        else if (enabled & bit)
            gl.DisableVertexAttribArray(static_cast<GLuint>(attribute));
    }
    // Written before the generated coordinates are handled, as these add their own bits to it; the
    // next set-up then knows to disable them.
    enabled = wanted;

    // Generated texture coordinates read the position or the normal through the unit's attribute.
    const int sets = std::min(GetDeviceCaps().maxTexCoords, kMaxTexCoordSets);
    const uint32_t sourceMap = channels.GetSourceMap() & ~missingChannels;
    const struct
    {
        bool any;
        ShaderChannel channel;
        bool (GfxDeviceGLES20::*needs)(int) const;
    } feeds[] = {
        {AnyTexGenNeedsPosition(), kShaderChannelVertex, &GfxDeviceGLES20::TexGenNeedsPosition},
        {AnyTexGenNeedsNormal(), kShaderChannelNormal, &GfxDeviceGLES20::TexGenNeedsNormal},
    };
    // Unit 2 reads through attribute 5, replacing the pointer the loop above may have set or
    // enabling the attribute it left off. For a unit that needs both, the normal comes last and
    // stays.
    for (const auto& feed : feeds)
    {
        if (!feed.any || (sourceMap & (1u << feed.channel)) == 0 || arrays.type[feed.channel] == 0)
            continue;
        for (int unit = 0; unit < sets; ++unit)
        {
            if (!(this->*feed.needs)(unit))
                continue;
            const uint32_t bit = InputBit(kVertexCompTexCoord0 + unit);
            const GLuint attribute = static_cast<GLuint>(3 + unit);
            if ((enabled & bit) == 0)
                gl.EnableVertexAttribArray(attribute);
            PointAttribute(attribute, arrays, feed.channel, GL_FALSE);
            enabled |= bit;
        }
    }
}
} // namespace Tarne

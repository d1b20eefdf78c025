// The fixed-function client arrays of the OpenGL ES 1.1 device, shared by the dynamic buffer and
// immediate mode: which arrays are on is recorded per program input.

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/opengles11/GfxDeviceGLES.h"

#include <GLES/gl.h>

#include <algorithm>

namespace Tarne
{
namespace
{
constexpr uint32_t Bit(int input)
{
    return 1u << input;
}

// A channel the vertex data lacks takes away the input it usually feeds; a missing tangent
// takes away nothing (this GL has no tangent input).
constexpr struct
{
    ShaderChannel channel;
    VertexComponent input;
} kMissingRemoves[] = {{kShaderChannelVertex, kVertexCompVertex},
                       {kShaderChannelColor, kVertexCompColor},
                       {kShaderChannelNormal, kVertexCompNormal},
                       {kShaderChannelTexCoord0, kVertexCompTexCoord0},
                       {kShaderChannelTexCoord1, kVertexCompTexCoord1}};

int TexCoordSets()
{
    return std::clamp(GetDeviceCaps().maxTexCoords, 1, kMaxTextureUnitsGLES);
}
} // namespace

void GfxDeviceGLES::SetupClientArrays(const ChannelAssigns& channels,
                                      const ClientArraySourceGLES (&sources)[kShaderChannelCount],
                                      uint32_t missingChannels)
{
    const GLESFunctions& gl = GetGLES();
    uint32_t wanted = channels.GetTargetMap();
    for (const auto& rule : kMissingRemoves)
        if (missingChannels & Bit(rule.channel))
            wanted &= ~Bit(rule.input);
    const auto sourceOf = [&](int input) -> const ClientArraySourceGLES* {
        const ShaderChannel channel = channels.GetSourceForTarget(static_cast<VertexComponent>(input));
        return channel >= 0 && channel < kShaderChannelCount ? &sources[channel] : nullptr;
    };
    // Enables or disables one array by the wanted set; true when it is to be pointed.
    uint32_t& mask = m_State.clientArrays;
    const auto toggle = [&](int input, GLenum array) {
        const bool on = (wanted & Bit(input)) != 0 && sourceOf(input) != nullptr;
        if (on && !(mask & Bit(input)))
            gl.EnableClientState(array);
        else if (!on && (mask & Bit(input)))
            gl.DisableClientState(array);
        mask = on ? mask | Bit(input) : mask & ~Bit(input);
        return on;
    };

    if (toggle(kVertexCompVertex, GL_VERTEX_ARRAY))
    {
        const ClientArraySourceGLES& s = *sourceOf(kVertexCompVertex);
        gl.VertexPointer(s.count, s.type, s.stride, s.pointer);
    }
    if (toggle(kVertexCompColor, GL_COLOR_ARRAY))
    {
        const ClientArraySourceGLES& s = *sourceOf(kVertexCompColor);
        gl.ColorPointer(s.count, s.type, s.stride, s.pointer);
    }
    if (toggle(kVertexCompNormal, GL_NORMAL_ARRAY))
    {
        const ClientArraySourceGLES& s = *sourceOf(kVertexCompNormal);
        gl.NormalPointer(s.type, s.stride, s.pointer);
    }
    const int sets = TexCoordSets();
    for (int k = 0; k < kMaxTextureUnitsGLES; ++k)
    {
        if (k >= 2 && sets <= 2)
            break;
        const int input = kVertexCompTexCoord0 + k;
        gl.ClientActiveTexture(GL_TEXTURE0 + k);
        if (toggle(input, GL_TEXTURE_COORD_ARRAY))
        {
            const ClientArraySourceGLES& s = *sourceOf(input);
            gl.TexCoordPointer(s.count, s.type, s.stride, s.pointer);
        }
    }

    // Emulated texgen: positions or normals as the unit's coordinates, through its texture matrix.
    // A channel in a GL buffer may sit at offset 0, a null pointer: the missing set and the
    // count tell a feed apart.
    const uint32_t read = channels.GetSourceMap() & ~missingChannels;
    const auto feed = [&](bool any, bool (GfxDeviceGLES::*needs)(int) const, ShaderChannel channel) {
        if (!any || !(read & Bit(channel)) || sources[channel].count == 0)
            return;
        const ClientArraySourceGLES& s = sources[channel];
        for (int unit = 0; unit < sets; ++unit)
        {
            if (!(this->*needs)(unit))
                continue;
            gl.ClientActiveTexture(GL_TEXTURE0 + unit);
            if (!(mask & Bit(kVertexCompTexCoord0 + unit)))
                gl.EnableClientState(GL_TEXTURE_COORD_ARRAY);
            // Three components even when the position carries four.
            gl.TexCoordPointer(3, s.type, s.stride, s.pointer);
            mask |= Bit(kVertexCompTexCoord0 + unit);
        }
    };
    feed(AnyTexGenNeedsPosition(), &GfxDeviceGLES::TexGenNeedsPosition, kShaderChannelVertex);
    feed(AnyTexGenNeedsNormal(), &GfxDeviceGLES::TexGenNeedsNormal, kShaderChannelNormal);
}

void GfxDeviceGLES::ResetClientArrays()
{
    const GLESFunctions& gl = GetGLES();
    if (HasVertexArrayObjects())
        gl.BindVertexArrayOES(0);
    gl.DisableClientState(GL_VERTEX_ARRAY);
    gl.DisableClientState(GL_NORMAL_ARRAY);
    gl.DisableClientState(GL_COLOR_ARRAY);
    // Immediate mode feeds every texture unit, which may be more than the coordinate sets.
    const int units = std::max(TexCoordSets(), std::clamp(GetDeviceCaps().maxTexUnits, 1, kMaxTextureUnitsGLES));
    for (int unit = 0; unit < units; ++unit)
    {
        gl.ClientActiveTexture(GL_TEXTURE0 + unit);
        gl.DisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    gl.ClientActiveTexture(GL_TEXTURE0);
    m_State.clientArrays = 0;
}
} // namespace Tarne

/*
 * Turns the layout of a mesh's CPU copy into arguments for GL's array pointer calls, and a
 * topology into a draw mode. Bits are only ever added to missing, so the caller sets its starting
 * value.
 */
#include "Runtime/GfxDevice/VertexChannelsGLES.h"

#include "Runtime/Utilities/Logging.h"

#include <GLES2/gl2ext.h>

namespace Tarne
{
void GetVertexChannelsGLES(const BufferedVBO& vbo, bool inBuffer, VertexChannelGLES (&channels)[kShaderChannelCount],
                           uint32_t& missing)
{
    uint32_t offsets[kShaderChannelCount];
    uint32_t strides[kShaderChannelCount];
    vbo.GetChannelOffsetsAndStrides(offsets, strides);
    const uint8_t* copy = vbo.GetBuffer();
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        channels[c] = VertexChannelGLES();
        const ChannelInfo& channel = vbo.GetBufferedChannel(c);
        if (!channel.IsValid())
            continue;
        // Offsets into a GL buffer need no CPU copy; addresses do.
        if (!inBuffer && copy == nullptr)
        {
            missing |= 1u << c;
            continue;
        }
        GLint components = channel.dimension;
        GLenum type = 0;
        switch (channel.format)
        {
        case 0: type = GL_FLOAT; break;
        case 1: type = GL_HALF_FLOAT_OES; break;
        // A colour is four bytes in one value, so its count is 4 whatever dimension the channel
        // states.
        case 2: type = GL_UNSIGNED_BYTE; components = 4; break;
        case 3: type = GL_BYTE; break;
        }
        // Zero is none of the GL types above, so it marks a format outside 0 to 3.
        if (type == 0 || components > 4)
        {
            // Such a channel feeds nothing rather than an array GL would read with a wrong layout.
            ErrorAtLine("Vertex channel has invalid type for GLES", __LINE__);
            missing |= 1u << c;
            continue;
        }
        // With inBuffer, a channel at offset 0 yields a null pointer, so a feed is told by its
        // count, not its pointer.
        channels[c].pointer = inBuffer ? reinterpret_cast<const void*>(uintptr_t(offsets[c])) : copy + offsets[c];
        channels[c].stride = static_cast<GLsizei>(strides[c]);
        channels[c].count = components;
        channels[c].type = type;
    }
}

GLenum GetDrawModeGLES(GfxPrimitiveType topology)
{
    switch (topology)
    {
    case kPrimitiveTriangles:
    case kPrimitiveQuads: return GL_TRIANGLES;
    case kPrimitiveTriangleStrip: return GL_TRIANGLE_STRIP;
    case kPrimitiveLines: return GL_LINES;
    case kPrimitiveLineStrip: return GL_LINE_STRIP;
    case kPrimitivePoints: return GL_POINTS;
    }
    return GL_TRIANGLES;
}
} // namespace Tarne

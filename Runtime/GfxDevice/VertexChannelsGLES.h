#pragma once
// Where the channels of a mesh's CPU vertex copy are, as GL ES vertex arrays read them; both GL ES
// devices' mesh buffers point their arrays with it.

#include "Runtime/GfxDevice/VBO.h"

#include <GLES2/gl2.h>

#include <cstdint>

namespace Tarne
{
// One channel's feed: where its first element is (an address, or a byte offset into the bound
// GL_ARRAY_BUFFER), its stride, component count and GL type. All zero for no feed.
struct VertexChannelGLES
{
    const void* pointer = nullptr;
    GLsizei stride = 0;
    GLint count = 0;
    GLenum type = 0;
};

// Fills every channel of vbo's layout: offsets into its GL buffer when inBuffer, else addresses in
// its CPU copy. Channels absent from the layout stay zero. A channel of a format GL ES cannot read
// is logged ("Vertex channel has invalid type for GLES") and, like every channel while there is no
// CPU copy to point into, added to missing.
void GetVertexChannelsGLES(const BufferedVBO& vbo, bool inBuffer, VertexChannelGLES (&channels)[kShaderChannelCount],
                           uint32_t& missing);

// The GL mode that draws indices of a topology; quads are drawn from indices already expanded into
// triangle pairs.
GLenum GetDrawModeGLES(GfxPrimitiveType topology);
} // namespace Tarne

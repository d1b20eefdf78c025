#pragma once
// Where the vertex channels of one draw are, as the attribute set-up of the OpenGL ES 2.0 vertex
// buffers reads them, and which GL attribute each program input is fed through.

#include "Runtime/GfxDevice/ChannelAssigns.h"

#include <GLES2/gl2.h>

#include <cstdint>

namespace Tarne
{
// Per ShaderChannel: a client address or an offset into the bound GL_ARRAY_BUFFER, the stride and
// the GL component count and type. Channels the data lacks are left zero.
struct VertexChannelArrays
{
    const void* pointer[kShaderChannelCount] = {};
    GLsizei stride[kShaderChannelCount] = {};
    GLint components[kShaderChannelCount] = {};
    GLenum type[kShaderChannelCount] = {};
};

// The GL attribute of a program input (the locations of the GLSL attribute table): position 0,
// colour 1, normal 2, texture coordinates 0..7 at 3..10; -1 for an input with no attribute.
constexpr int GetVertexInputAttribute(int input)
{
    return input == kVertexCompVertex ? 0
        : input == kVertexCompColor   ? 1
        : input == kVertexCompNormal  ? 2
        : input >= kVertexCompTexCoord0 && input <= kVertexCompTexCoord7 ? 3 + (input - kVertexCompTexCoord0)
                                                                        : -1;
}

// The context has vertex array objects and their entries resolved.
bool HasVertexArrayObjectsGLES20();
} // namespace Tarne

#pragma once
// A GLSL ES program from two source texts, made through the GL table for tests and benchmarks
// that draw with a hand-written program: attribute i of `attributes` is bound to location i.

#include "Runtime/GfxDevice/GLESFunctions.h"

#include <GLES2/gl2.h>

#include <initializer_list>
#include <utility>

namespace Tarne::TestSupport
{
// The linked program, or 0 (nothing left behind) when compiling or linking fails.
inline GLuint BuildGLProgram(const char* vertexSource, const char* fragmentSource,
                             std::initializer_list<const char*> attributes)
{
    const GLESFunctions& gl = GetGLES();
    const GLuint program = gl.CreateProgram();
    for (auto [type, source] :
         {std::pair{GL_VERTEX_SHADER, vertexSource}, std::pair{GL_FRAGMENT_SHADER, fragmentSource}})
    {
        const GLuint shader = gl.CreateShader(type);
        gl.ShaderSource(shader, 1, &source, nullptr);
        gl.CompileShader(shader);
        gl.AttachShader(program, shader);
        gl.DeleteShader(shader);
    }
    GLuint location = 0;
    for (const char* attribute : attributes)
        gl.BindAttribLocation(program, location++, attribute);
    gl.LinkProgram(program);
    GLint linked = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked)
        return program;
    gl.DeleteProgram(program);
    return 0;
}
} // namespace Tarne::TestSupport

#pragma once
// Reads textures back the way a draw sees them: a tiny GLSL ES program, made through the GL
// table, draws the texture bound on unit 0 over the whole current target (nearest sampling, one
// fragment per texel when the sizes match) and the target is read back, RGBA bytes, bottom row
// first. Cube maps are drawn one face at a time, the face filling the target. On OpenGL ES 1.1 the
// same through GL's fixed-function pipeline.

#include "Runtime/GfxDevice/GLESFunctions.h"

#include <GLES/gl.h>
#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

namespace Tarne::TestSupport
{
namespace Detail
{
inline GLuint BuildSamplingProgram(const char* vertexSource, const char* fragmentSource)
{
    const GLESFunctions& f = GetGLES();
    auto compile = [&](GLenum kind, const char* text) {
        const GLuint shader = f.CreateShader(kind);
        f.ShaderSource(shader, 1, &text, nullptr);
        f.CompileShader(shader);
        return shader;
    };
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    const GLuint program = f.CreateProgram();
    f.AttachShader(program, vertex);
    f.AttachShader(program, fragment);
    f.BindAttribLocation(program, 0, "position");
    f.LinkProgram(program);
    f.DeleteShader(vertex);
    f.DeleteShader(fragment);
    return program;
}

inline std::vector<uint8_t> DrawWithProgram(GLuint program, int width, int height, const char* faceUniform = nullptr,
                                            int face = 0)
{
    const GLESFunctions& f = GetGLES();
    f.UseProgram(program);
    f.Uniform1i(f.GetUniformLocation(program, "tex"), 0);
    if (faceUniform != nullptr)
        f.Uniform1i(f.GetUniformLocation(program, faceUniform), face);
    static const GLfloat corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    f.Viewport(0, 0, width, height);
    f.EnableVertexAttribArray(0);
    f.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, corners);
    f.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    f.DisableVertexAttribArray(0);
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    f.PixelStorei(GL_PACK_ALIGNMENT, 1);
    f.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    f.UseProgram(0);
    f.DeleteProgram(program);
    return pixels;
}

inline void UseNearestClamp(GLenum target)
{
    const GLESFunctions& f = GetGLES();
    f.TexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    f.TexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    f.TexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    f.TexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}
} // namespace Detail

// The 2D texture bound on unit 0 (sampled from its level 0) over a width x height target.
inline std::vector<uint8_t> DrawBoundTexture2D(int width, int height)
{
    Detail::UseNearestClamp(GL_TEXTURE_2D);
    const GLuint program = Detail::BuildSamplingProgram(
        "attribute vec2 position; varying vec2 uv;\n"
        "void main() { uv = position * 0.5 + 0.5; gl_Position = vec4(position, 0.0, 1.0); }\n",
        "precision mediump float; uniform sampler2D tex; varying vec2 uv;\n"
        "void main() { gl_FragColor = texture2D(tex, uv); }\n");
    return Detail::DrawWithProgram(program, width, height);
}

// Face 0 to 5 (+X, -X, +Y, -Y, +Z, -Z) of the cube map bound on unit 0 over a width x height
// target.
inline std::vector<uint8_t> DrawBoundCubeFace(int face, int width, int height)
{
    Detail::UseNearestClamp(GL_TEXTURE_CUBE_MAP);
    const GLuint program = Detail::BuildSamplingProgram(
        "attribute vec2 position; varying vec2 st;\n"
        "void main() { st = position * 0.9; gl_Position = vec4(position, 0.0, 1.0); }\n",
        "precision mediump float; uniform samplerCube tex; uniform int face; varying vec2 st;\n"
        "void main() {\n"
        "  vec3 d = face == 0 ? vec3(1.0, -st.y, -st.x) : face == 1 ? vec3(-1.0, -st.y, st.x)\n"
        "         : face == 2 ? vec3(st.x, 1.0, st.y) : face == 3 ? vec3(st.x, -1.0, -st.y)\n"
        "         : face == 4 ? vec3(st.x, -st.y, 1.0) : vec3(-st.x, -st.y, -1.0);\n"
        "  gl_FragColor = textureCube(tex, d); }\n");
    return Detail::DrawWithProgram(program, width, height, "face", face);
}
// The 2D texture bound on unit 0 over a width x height target through GL's own fixed-function
// pipeline (OpenGL ES 1.1), nearest sampling, the texture's colour replacing the fragment's.
inline std::vector<uint8_t> DrawBoundTexture2DFixedFunction(int width, int height)
{
    const GLESFunctions& gl = GetGLES();
    for (GLenum matrix : {GL_PROJECTION, GL_MODELVIEW, GL_TEXTURE})
    {
        gl.MatrixMode(matrix);
        gl.LoadIdentity();
    }
    for (GLenum capability : {GL_LIGHTING, GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, GL_ALPHA_TEST, GL_FOG})
        gl.Disable(capability);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.Enable(GL_TEXTURE_2D);
    Detail::UseNearestClamp(GL_TEXTURE_2D);
    gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    gl.Color4f(1, 1, 1, 1);
    gl.Viewport(0, 0, width, height);
    static const GLfloat corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    static const GLfloat uvs[] = {0, 0, 1, 0, 0, 1, 1, 1};
    gl.DisableClientState(GL_NORMAL_ARRAY);
    gl.DisableClientState(GL_COLOR_ARRAY);
    gl.EnableClientState(GL_VERTEX_ARRAY);
    gl.VertexPointer(2, GL_FLOAT, 0, corners);
    gl.ClientActiveTexture(GL_TEXTURE0);
    gl.EnableClientState(GL_TEXTURE_COORD_ARRAY);
    gl.TexCoordPointer(2, GL_FLOAT, 0, uvs);
    gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    gl.DisableClientState(GL_TEXTURE_COORD_ARRAY);
    gl.DisableClientState(GL_VERTEX_ARRAY);
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}
} // namespace Tarne::TestSupport

#pragma once
// What GLSL programs and generated fixed-function programs share on OpenGL ES 2.0: the fixed vertex
// attribute locations, the mapping of emulated fixed-function light names to built-in names, and
// compiling a shader with its info log on the console.

#include <GLES2/gl2.h>

namespace Tarne
{
struct GlslVertexAttribute
{
    const char* name;
    GLuint location;
};
// The vertex buffers enable and point exactly these locations.
constexpr GlslVertexAttribute kGlslVertexAttributes[] = {
    {"_glesVertex", 0},          {"_glesColor", 1},           {"_glesNormal", 2},
    {"_glesMultiTexCoord0", 3},  {"_glesMultiTexCoord1", 4},  {"_glesMultiTexCoord2", 5},
    {"_glesMultiTexCoord3", 6},  {"_glesMultiTexCoord4", 7},  {"_glesMultiTexCoord5", 8},
    {"_glesMultiTexCoord6", 9},  {"_glesMultiTexCoord7", 10},
};

// The built-in name a uniform is registered under ("_glesLightModel.ambient" is
// "glstate_lightmodel_ambient"), or the name itself when it is not an emulated light name.
const char* MapGlslUniformName(const char* name);

enum GlslInfoLogKind
{
    kGlslInfoLogVertexShader = 0,
    kGlslInfoLogFragmentShader = 1,
    kGlslInfoLogProgram = 2,
};

// Prints an object's info log to the console, preceded by the source when one is given; prints
// nothing when the log is empty.
void PrintGLSLInfoLog(GLuint object, GlslInfoLogKind kind, const char* source);

// Compiles one source text into shader; on failure prints the info log with the source.
bool CompileGLSLShader(GLuint shader, GlslInfoLogKind kind, const char* source);
} // namespace Tarne

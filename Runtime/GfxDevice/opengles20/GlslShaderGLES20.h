#pragma once
// What GLSL programs and generated fixed-function programs share on OpenGL ES 2.0: the fixed vertex
// attribute locations, the mapping of emulated fixed-function light names to built-in names, and
// compiling a shader with its info log on the console, uploading a program's values, listing a
// linked program's active uniforms and attributes.

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GLESFunctions.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Tarne
{
class GpuProgramParameters;
namespace Quenbrill
{
class PropertySheet;
}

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

// The values last sent to one program's float-vector uniforms, by value-parameter position, and
// to its per-draw built-in matrices and scale. A program keeps its uniforms between draws, so an
// unchanged value needs no call; only for a program whose value parameters nothing but
// UploadProgramValues sets and whose built-ins only the draw preparation sets.
struct SentUniformValues
{
    std::vector<std::array<float, 4>> values;
    std::vector<uint8_t> known;
    std::array<std::array<float, 16>, kShaderInstanceMatrixCount> matrices;
    std::array<float, 4> scale;
    uint32_t knownMatrices = 0; // bit k: matrices[k] holds what the program has
    bool knownScale = false;

    void Clear()
    {
        values.clear();
        known.clear();
        knownMatrices = 0;
        knownScale = false;
    }
    // After another call set the uniform at that position.
    void Forget(size_t position)
    {
        if (position < known.size())
            known[position] = 0;
    }
    // False when the first count floats are (bit for bit) the ones last sent to built-in matrix
    // entry; otherwise records them as sent and answers true.
    bool MatrixChanged(int entry, const float* value, size_t count)
    {
        const uint32_t bit = 1u << entry;
        float* last = matrices[size_t(entry)].data();
        if ((knownMatrices & bit) != 0 && std::memcmp(last, value, count * sizeof(float)) == 0)
            return false;
        std::memcpy(last, value, count * sizeof(float));
        knownMatrices |= bit;
        return true;
    }
    bool ScaleChanged(const float* value)
    {
        if (knownScale && std::memcmp(scale.data(), value, sizeof(scale)) == 0)
            return false;
        std::memcpy(scale.data(), value, sizeof(scale));
        knownScale = true;
        return true;
    }
};

// Uploads every value parameter (1 to 4 floats) and matrix parameter (the property's 4 x 4 matrix; a
// 3 x 3 parameter takes its upper-left part) of the current program from the property sheet, through
// the sheet look-ups' fallbacks. Makes the record ready first. With sent, a value parameter whose
// value (bit for bit) was the last one sent to the program is skipped; matrices are always sent.
void UploadProgramValues(GpuProgramParameters& parameters, const Quenbrill::PropertySheet* properties,
                         SentUniformValues* sent = nullptr);

enum class GlslActiveKind
{
    kUniforms,
    kAttributes,
};

// Calls visit(name, length, size, type) for each active uniform or attribute of a linked program, as
// GL lists them; name is NUL-terminated, at most kGlslMaxNameLength - 1 characters.
constexpr GLsizei kGlslMaxNameLength = 1024;
template <typename Visit>
void ForEachActiveGlslVariable(GLuint program, GlslActiveKind kind, Visit&& visit)
{
    const GLESFunctions& gl = GetGLES();
    const bool uniforms = kind == GlslActiveKind::kUniforms;
    GLint count = 0;
    gl.GetProgramiv(program, uniforms ? GL_ACTIVE_UNIFORMS : GL_ACTIVE_ATTRIBUTES, &count);
    char name[kGlslMaxNameLength];
    for (GLint i = 0; i < count; ++i)
    {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        if (uniforms)
            gl.GetActiveUniform(program, GLuint(i), kGlslMaxNameLength, &length, &size, &type, name);
        else
            gl.GetActiveAttrib(program, GLuint(i), kGlslMaxNameLength, &length, &size, &type, name);
        if (length <= 0)
            continue;
        length = std::min<GLsizei>(length, kGlslMaxNameLength - 1);
        name[length] = '\0';
        visit(static_cast<const char*>(name), length, size, type);
    }
}
} // namespace Tarne

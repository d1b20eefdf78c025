#pragma once
// Generated fixed-function programs of the OpenGL ES 2.0 device and the caches that share their
// shaders. One program exists per distinct state record, one vertex shader per distinct vertex key and
// one fragment shader per distinct fragment key; nothing is evicted for the life of the device (a
// material set has few fixed-function states). Render thread only; nothing is locked.

#include "Runtime/GfxDevice/opengles20/FixedFunctionStateGLES20.h"

#include <GLES2/gl2.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tarne
{
// A uniform of a linked program as its parameters are registered: the registered name (light names
// mapped to built-in names), its location, and its shape (rows 1 for vectors of `columns` floats).
struct FixedFunctionUniformGLES20
{
    std::string name;
    GLint location = -1;
    int rows = 1;
    int columns = 1;
};

class FixedFunctionProgramGLES20
{
public:
    // Links at once; the shaders stay owned by the caller (the caches). GetGLProgram() is 0 when the
    // device has no GLSL or linking failed (the log is on the console).
    FixedFunctionProgramGLES20(GLuint vertexShader, GLuint fragmentShader);
    ~FixedFunctionProgramGLES20();
    FixedFunctionProgramGLES20(const FixedFunctionProgramGLES20&) = delete;
    FixedFunctionProgramGLES20& operator=(const FixedFunctionProgramGLES20&) = delete;

    GLuint GetGLProgram() const { return m_Program; }
    GLuint GetVertexShader() const { return m_VertexShader; }
    GLuint GetFragmentShader() const { return m_FragmentShader; }
    // Float vectors and 3 x 3 / 4 x 4 matrices in the order GL lists them; samplers are set at link
    // time (u_sampler<i> samples unit i) and not listed.
    const std::vector<FixedFunctionUniformGLES20>& GetUniforms() const { return m_Uniforms; }

private:
    void RegisterUniforms();

    GLuint m_Program = 0;
    GLuint m_VertexShader = 0;
    GLuint m_FragmentShader = 0;
    std::vector<FixedFunctionUniformGLES20> m_Uniforms;
};

class FixedFunctionProgramCacheGLES20
{
public:
    FixedFunctionProgramCacheGLES20() = default;
    // Deletes every shader and program; the context that made them must be current.
    ~FixedFunctionProgramCacheGLES20();
    FixedFunctionProgramCacheGLES20(const FixedFunctionProgramCacheGLES20&) = delete;
    FixedFunctionProgramCacheGLES20& operator=(const FixedFunctionProgramCacheGLES20&) = delete;

    // The program for the state, generating and compiling what is missing. A shader that failed to
    // compile and a program that failed to link stay cached (name 0 for the program): nothing is
    // retried for that state.
    const FixedFunctionProgramGLES20& GetFixedFunctionProgram(const FixedFunctionStateGLES20& state);

    size_t ProgramCount() const { return m_Programs.size(); }
    size_t VertexShaderCount() const { return m_VertexShaders.size(); }
    size_t FragmentShaderCount() const { return m_FragmentShaders.size(); }

private:
    std::map<FixedFunctionProgramKey, std::unique_ptr<FixedFunctionProgramGLES20>> m_Programs;
    std::map<FixedFunctionVertexKey, GLuint> m_VertexShaders;
    std::map<FixedFunctionFragmentKey, GLuint> m_FragmentShaders;
    // Consecutive draws mostly share one state: the last hit answers without a map search.
    FixedFunctionProgramKey m_LastKey{};
    const FixedFunctionProgramGLES20* m_LastProgram = nullptr;
};
} // namespace Tarne

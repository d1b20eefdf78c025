#pragma once
// Generated fixed-function programs of the OpenGL ES 2.0 device and the caches that share their
// shaders. One program exists per distinct state record, one vertex shader per distinct vertex key and
// one fragment shader per distinct fragment key; nothing is evicted for the life of the device (a
// material set has few fixed-function states). Render thread only; nothing is locked.

#include "Runtime/GfxDevice/opengles20/FixedFunctionStateGLES20.h"
#include "Runtime/GfxDevice/opengles20/GlslShaderGLES20.h"
#include "Runtime/Shaders/GpuProgramParameters.h"

#include <GLES2/gl2.h>

#include <map>
#include <memory>

namespace Tarne
{
namespace Quenbrill
{
class PropertySheet;
}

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
    // Float vectors and 3 x 3 / 4 x 4 matrices, per-draw built-ins in its built-in indices; light names
    // are registered under their built-in names. Samplers are set at link time (u_sampler<i> samples
    // unit i) and not listed.
    GpuProgramParameters& GetParameters() { return m_Parameters; }
    const GpuProgramParameters& GetParameters() const { return m_Parameters; }
    // After a context rebuild: the program belongs to the old context and is not deleted.
    void ForgetGLProgram()
    {
        m_Program = 0;
        m_SentValues.Clear();
    }
    // Only ApplyFixedFunctionProgram sets the program's value uniforms.
    SentUniformValues& GetSentValues() { return m_SentValues; }

private:
    void RegisterUniforms();

    GLuint m_Program = 0;
    GLuint m_VertexShader = 0;
    GLuint m_FragmentShader = 0;
    GpuProgramParameters m_Parameters;
    SentUniformValues m_SentValues;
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
    FixedFunctionProgramGLES20& GetFixedFunctionProgram(const FixedFunctionStateGLES20& state);

    // After a context rebuild: empties every cache without GL calls, since the names belong to
    // the old context (deleting them now could delete the new context's objects).
    void ForgetAll();

    size_t ProgramCount() const { return m_Programs.size(); }
    size_t VertexShaderCount() const { return m_VertexShaders.size(); }
    size_t FragmentShaderCount() const { return m_FragmentShaders.size(); }

private:
    std::map<FixedFunctionProgramKey, std::unique_ptr<FixedFunctionProgramGLES20>> m_Programs;
    std::map<FixedFunctionVertexKey, GLuint> m_VertexShaders;
    std::map<FixedFunctionFragmentKey, GLuint> m_FragmentShaders;
    // Consecutive draws mostly share one state: the last hit answers without a key or a map search.
    FixedFunctionStateGLES20 m_LastState;
    FixedFunctionProgramGLES20* m_LastProgram = nullptr;
};
class GfxDeviceGLES20;

// Makes the program current through the device's program cache and uploads every value and matrix
// parameter from the property sheet (built-in names read the device's values, then the sheet, then the
// global sheet). A program that failed to link is made current as no program and gets nothing.
void ApplyFixedFunctionProgram(GfxDeviceGLES20& device, FixedFunctionProgramGLES20& program,
                               const Quenbrill::PropertySheet* properties);
} // namespace Tarne

/*
 * Turns a fixed-function state into a linked GLSL program and keeps it for later draws. The cache
 * looks up a whole program first, and on a miss compiles only the vertex or fragment shader it
 * does not hold yet, so programs share shaders. The cache owns the shaders, and each program
 * object owns just its GL program. A program that failed to link stays cached under name 0, so its
 * state is not built again at each draw. ApplyFixedFunctionProgram makes the chosen program
 * current and uploads its values.
 */
#include "Runtime/GfxDevice/opengles20/FixedFunctionProgramGLES20.h"

#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/opengles20/FixedFunctionShaderGeneratorGLES20.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/opengles20/GlslShaderGLES20.h"

namespace Tarne
{
namespace
{
// Rows and columns of the uniform types registered as parameters; false for the rest.
bool ParameterShape(GLenum type, int& rows, int& columns)
{
    // One row marks a plain value and more rows a matrix, which is how RegisterUniforms chooses
    // between them. Samplers and integer types give false and are not registered.
    switch (type)
    {
    case GL_FLOAT: rows = 1; columns = 1; return true;
    case GL_FLOAT_VEC2: rows = 1; columns = 2; return true;
    case GL_FLOAT_VEC3: rows = 1; columns = 3; return true;
    case GL_FLOAT_VEC4: rows = 1; columns = 4; return true;
    case GL_FLOAT_MAT3: rows = 3; columns = 3; return true;
    case GL_FLOAT_MAT4: rows = 4; columns = 4; return true;
    default: return false;
    }
}

GLuint CompileShader(GLenum stage, const std::string& source)
{
    // The name is returned even when the source does not compile; the failure then shows when the
    // program is linked. 0 means that no shader object could be made.
    const GLuint shader = GetGLES().CreateShader(stage);
    if (shader != 0)
        CompileGLSLShader(shader, stage == GL_VERTEX_SHADER ? kGlslInfoLogVertexShader : kGlslInfoLogFragmentShader,
                          source.c_str());
    return shader;
}
} // namespace

FixedFunctionProgramGLES20::FixedFunctionProgramGLES20(GLuint vertexShader, GLuint fragmentShader)
    : m_VertexShader(vertexShader), m_FragmentShader(fragmentShader)
{
    const DeviceCaps& caps = GetDeviceCaps();
    if (!caps.hasGLSL)
        return;
    const GLESFunctions& gl = GetGLES();
    m_Program = gl.CreateProgram();
    if (m_Program == 0)
        return;
    // Bindings take effect only at the link, so they come before it. Fixed locations let one
    // attribute setup serve each program. GL refuses locations at or above the limit, so those are
    // skipped.
    for (const GlslVertexAttribute& attribute : kGlslVertexAttributes)
        if (GLint(attribute.location) < caps.maxVertexAttribs)
            gl.BindAttribLocation(m_Program, attribute.location, attribute.name);
    gl.AttachShader(m_Program, vertexShader);
    gl.AttachShader(m_Program, fragmentShader);
    gl.LinkProgram(m_Program);
    GLint linked = GL_FALSE;
    gl.GetProgramiv(m_Program, GL_LINK_STATUS, &linked);
    if (linked == GL_FALSE)
    {
        PrintGLSLInfoLog(m_Program, kGlslInfoLogProgram, nullptr);
        gl.DeleteProgram(m_Program);
        // 0 marks the program as unusable; ApplyFixedFunctionProgram then uploads nothing, and the
        // destructor has nothing to delete.
        m_Program = 0;
        return;
    }

    // Samplers are set through the program being current; the device's record of the current program
    // stays true because the previous one is put back.
    GLint previous = 0;
    gl.GetIntegerv(GL_CURRENT_PROGRAM, &previous);
    gl.UseProgram(m_Program);
    // Sampler n reads texture unit n. The setting is part of the program, so doing it once after
    // the link is enough. Samplers the program does not use have location -1.
    for (int unit = 0; unit < kFixedFunctionMaxStages; ++unit)
    {
        const std::string name = "u_sampler" + std::to_string(unit);
        const GLint location = gl.GetUniformLocation(m_Program, name.c_str());
        if (location != -1)
            gl.Uniform1i(location, unit);
    }
    // A program deleted while current lives only until another is made current, so the switch above
    // may have ended it; putting its name back would be GL_INVALID_VALUE.
    gl.UseProgram(gl.IsProgram(GLuint(previous)) ? GLuint(previous) : 0);
    RegisterUniforms();
}

void FixedFunctionProgramGLES20::RegisterUniforms()
{
    // The location is looked up under the name GL knows, while the parameter is registered under
    // the mapped name, by which properties and built-ins are found.
    ForEachActiveGlslVariable(m_Program, GlslActiveKind::kUniforms,
                              [this](const char* name, GLsizei, GLint, GLenum type) {
                                  int rows = 0, columns = 0;
                                  if (!ParameterShape(type, rows, columns))
                                      return;
                                  const GLint location = GetGLES().GetUniformLocation(m_Program, name);
                                  const char* registered = MapGlslUniformName(name);
                                  if (rows == 1)
                                      m_Parameters.AddValueParam(location, columns, registered);
                                  else
                                      m_Parameters.AddMatrixParam(location, registered, rows, columns);
                              });
}

// The shaders are left alone, because other programs in the cache may use them.
FixedFunctionProgramGLES20::~FixedFunctionProgramGLES20()
{
    if (m_Program != 0)
        GetGLES().DeleteProgram(m_Program);
}

FixedFunctionProgramCacheGLES20::~FixedFunctionProgramCacheGLES20()
{
    // Clearing the map runs the programs' destructors, so programs are deleted before the shaders
    // attached to them.
    m_Programs.clear();
    const GLESFunctions& gl = GetGLES();
    for (const auto& entry : m_VertexShaders)
        gl.DeleteShader(entry.second);
    for (const auto& entry : m_FragmentShaders)
        gl.DeleteShader(entry.second);
}

void FixedFunctionProgramCacheGLES20::ForgetAll()
{
    // Each program gives up its name before the map is cleared; otherwise its destructor would
    // pass that name to glDeleteProgram.
    for (auto& entry : m_Programs)
        entry.second->ForgetGLProgram();
    m_Programs.clear();
    m_VertexShaders.clear();
    m_FragmentShaders.clear();
    // The pointer refers to an object the clear has just destroyed, so the shortcut must be reset
    // with it.
    m_LastProgram = nullptr;
}

FixedFunctionProgramGLES20&
FixedFunctionProgramCacheGLES20::GetFixedFunctionProgram(const FixedFunctionStateGLES20& state)
{
    // Draws in a row with the same state end here, without building a key or searching a map.
    if (m_LastProgram != nullptr && state == m_LastState)
        return *m_LastProgram;

    const FixedFunctionProgramKey key = MakeFixedFunctionProgramKey(state);
    auto found = m_Programs.find(key);
    if (found == m_Programs.end())
    {
        // The vertex key is made separately from the program key, so states that differ only in
        // fragment work find the same vertex shader.
        const FixedFunctionVertexKey vertexKey = MakeFixedFunctionVertexKey(state);
        auto vertex = m_VertexShaders.find(vertexKey);
        if (vertex == m_VertexShaders.end())
            vertex = m_VertexShaders.emplace(vertexKey, CompileShader(GL_VERTEX_SHADER, BuildVertexShaderSource(state)))
                         .first;

        const FixedFunctionFragmentKey fragmentKey = MakeFixedFunctionFragmentKey(state);
        auto fragment = m_FragmentShaders.find(fragmentKey);
        if (fragment == m_FragmentShaders.end())
            fragment = m_FragmentShaders
                           .emplace(fragmentKey, CompileShader(GL_FRAGMENT_SHADER, BuildFragmentShaderSource(state)))
                           .first;

        auto program = std::make_unique<FixedFunctionProgramGLES20>(vertex->second, fragment->second);
        found = m_Programs.emplace(key, std::move(program)).first;
    }
    m_LastState = state;
    // The map holds the programs by unique_ptr, so this pointer stays valid when later insertions
    // rearrange the map.
    m_LastProgram = found->second.get();
    return *m_LastProgram;
}
void ApplyFixedFunctionProgram(GfxDeviceGLES20& device, FixedFunctionProgramGLES20& program,
                               const Quenbrill::PropertySheet* properties)
{
    // Name 0 is made current too, so a failed program does not leave the previous one drawing in
    // its place. The upload must follow, because glUniform calls act on the current program.
    device.UseProgramCached(program.GetGLProgram());
    if (program.GetGLProgram() != 0)
        UploadProgramValues(program.GetParameters(), properties, &program.GetSentValues());
}
} // namespace Tarne

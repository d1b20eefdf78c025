/*
 * Carries GLSL programs on OpenGL ES 2.0 from source text to per-draw values: it compiles a stage,
 * reports what the driver says about a failure, translates emulated light names and uploads a
 * program's parameters. Compiling and printing are one path, since a failed CompileGLSLShader
 * hands its object and source to PrintGLSLInfoLog. UploadProgramValues stands apart and runs per
 * draw: it writes to whichever GL program is current, so the caller makes the program current
 * first and passes the sent-value record that belongs to that same program.
 */
#include "Runtime/GfxDevice/opengles20/GlslShaderGLES20.h"

#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/GpuProgramParameters.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Utilities/Logging.h"

#include <cstring>

namespace Tarne
{
namespace
{
struct UniformNameMapping
{
    const char* glslName;
    const char* builtinName;
};

// Builds the four entries of one light by joining adjacent string literals: j = 2 gives
// "_glesLightSource[2].diffuse" mapped to "tarne_LightColor2". The argument has to be a plain
// digit, because # turns it into text as written.
#define TARNE_GLSL_LIGHT_NAMES(j)                                                                 \
    {"_glesLightSource[" #j "].diffuse", "tarne_LightColor" #j},                                  \
        {"_glesLightSource[" #j "].position", "tarne_LightPosition" #j},                          \
        {"_glesLightSource[" #j "].spotDirection", "glstate_light" #j "_spotDirection"},          \
        {"_glesLightSource[" #j "].atten", "tarne_LightAtten" #j}

constexpr UniformNameMapping kUniformNameMappings[] = {
    TARNE_GLSL_LIGHT_NAMES(0), TARNE_GLSL_LIGHT_NAMES(1), TARNE_GLSL_LIGHT_NAMES(2), TARNE_GLSL_LIGHT_NAMES(3),
    {"_glesLightModel.ambient", "glstate_lightmodel_ambient"},
};
#undef TARNE_GLSL_LIGHT_NAMES

constexpr GLsizei kInfoLogCapacity = 4096;
} // namespace

// The match is exact and on the whole name. An unmatched name comes back as the caller's own
// pointer, so the result lives no longer than the argument in that case, while a mapped name is a
// literal.
const char* MapGlslUniformName(const char* name)
{
    for (const UniformNameMapping& mapping : kUniformNameMappings)
        if (std::strcmp(mapping.glslName, name) == 0)
            return mapping.builtinName;
    return name;
}

void PrintGLSLInfoLog(GLuint object, GlslInfoLogKind kind, const char* source)
{
    const GLESFunctions& gl = GetGLES();
    char log[kInfoLogCapacity];
    GLsizei length = 0;
    // GL keeps shader and program objects apart, so the log has to be asked with the call that
    // fits the object.
    if (kind == kGlslInfoLogProgram)
        gl.GetProgramInfoLog(object, kInfoLogCapacity, &length, log);
    else
        gl.GetShaderInfoLog(object, kInfoLogCapacity, &length, log);
    if (length <= 0)
        return;
    // The index is capped so that the terminator stays inside the array: a length of 4096 would
    // write at 4095.
    log[length < kInfoLogCapacity ? length : kInfoLogCapacity - 1] = '\0';
    if (source != nullptr)
    {
        ConsolePrintf("-------- GLSL source: \n");
        ConsolePrintLongText(source, -1);
    }
    ConsolePrintf("-------- GLSL error: %s\n\n", log);
}

bool CompileGLSLShader(GLuint shader, GlslInfoLogKind kind, const char* source)
{
    const GLESFunctions& gl = GetGLES();
    // The null length array tells GL that the source is NUL-terminated.
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint status = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status != GL_FALSE)
        return true;
    PrintGLSLInfoLog(shader, kind, source);
    return false;
}

void UploadProgramValues(GpuProgramParameters& parameters, const Quenbrill::PropertySheet* properties,
                         SentUniformValues* sent)
{
    const GLESFunctions& gl = GetGLES();
    // Has to come before the list is read, because the positions used as indices into sent hold
    // for the ready record.
    parameters.MakeReady();
    const std::vector<GpuProgramParameters::ValueParameter>& list = parameters.GetValueParams();
    // Positions are stable once the record is ready; a record that grew starts over.
    if (sent != nullptr && sent->known.size() != list.size())
    {
        sent->values.assign(list.size(), {});
        // With each known entry at 0, the loop below sends each vector value once more.
        sent->known.assign(list.size(), 0);
    }
    // Built-in vectors are read straight from the device's store, as the sheet look-ups would.
    const BuiltinShaderParamValues* builtins = IsGfxDevice() ? &GetGfxDevice().GetBuiltinParamValues() : nullptr;
    for (size_t k = 0; k < list.size(); ++k)
    {
        const GpuProgramParameters::ValueParameter& parameter = list[k];
        if (parameter.rows == 1)
        {
            std::array<float, 4> value = {};
            const FastPropertyName name = parameter.name;
            if (builtins != nullptr && name.IsBuiltinVector() && name.BuiltinIndex() < kShaderVectorCount)
            {
                const Vector4f& vector = builtins->vectors[name.BuiltinIndex()];
                // A single float takes x and leaves the rest 0, so that the 16-byte comparison
                // below does not see changes in components the uniform lacks.
                value = {vector.x, parameter.columns == 1 ? 0.0f : vector.y, parameter.columns == 1 ? 0.0f : vector.z,
                         parameter.columns == 1 ? 0.0f : vector.w};
            }
            else if (parameter.columns == 1)
                value[0] = Quenbrill::GetFloat(properties, name);
            else
            {
                const Vector4f vector = Quenbrill::GetVector(properties, name);
                value = {vector.x, vector.y, vector.z, vector.w};
            }
            if (sent != nullptr)
            {
                // Bits are compared, not numbers: 0.0 and -0.0 count as different and are sent,
                // while an identical NaN is skipped.
                if (sent->known[k] != 0 && std::memcmp(sent->values[k].data(), value.data(), sizeof(value)) == 0)
                    continue;
                sent->values[k] = value;
                sent->known[k] = 1;
            }
            switch (parameter.columns)
            {
            case 1: gl.Uniform1fv(parameter.location, 1, value.data()); break;
            case 2: gl.Uniform2fv(parameter.location, 1, value.data()); break;
            case 3: gl.Uniform3fv(parameter.location, 1, value.data()); break;
            default: gl.Uniform4fv(parameter.location, 1, value.data()); break;
            }
            continue;
        }
        // Always uploaded: a matrix the sheets lack is the identity, so the program never keeps
        // the previous draw's value.
        const Quenbrill::ArrayLookup matrix = Quenbrill::GetArray(properties, parameter.name, 16);
        if (parameter.rows == 3)
        {
            const float* m = matrix.values; // column-major 4 x 4
            // Drops the fourth row and column: m[3], m[7] and m[11] end the first three columns,
            // and m[12] onwards is the translation column. ES 2.0 accepts no transpose flag but
            // GL_FALSE, so the columns must already be in order.
            const float upperLeft[9] = {m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]};
            gl.UniformMatrix3fv(parameter.location, 1, GL_FALSE, upperLeft);
        }
        else
        {
            gl.UniformMatrix4fv(parameter.location, 1, GL_FALSE, matrix.values);
        }
    }
}
} // namespace Tarne

/*
 * Builds GLSL ES programs from one combined text and applies them before a draw. The constructor
 * splits the text, links variant 0 and records its uniforms, keeping the two stage texts only when
 * that succeeds. GetFogVariant patches copies of those texts to link further variants on demand,
 * with variant 0's attribute locations. ApplyGpuProgram picks the variant, makes it current, then
 * uploads values, textures and fog. One variant index addresses m_GLPrograms, m_Variants and the
 * owner's parameter sets, so all three must stay in step.
 */
#include "Runtime/GfxDevice/opengles20/GlslGpuProgramGLES20.h"

#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/opengles20/GlslShaderGLES20.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TextureStage.h"
#include "Runtime/Utilities/GLSLUtilities.h"
#include "Runtime/Utilities/Logging.h"

#include <GLES2/gl2ext.h>

#include <iterator>
#include <vector>

namespace Tarne
{
namespace
{
constexpr size_t kNone = std::string::npos;

// Unlike the attributes of kGlslVertexAttributes, this one has no fixed location:
// BindVertexAttributesFromText picks a free one for each text.
constexpr const char* kTangentAttribute = "_glesTANGENT";

// Indexed by the fixed attribute location of kGlslVertexAttributes: the mesh channel that feeds it
// (texture coordinates 2 to 7 have none).
constexpr ShaderChannel kAttributeChannels[] = {
    kShaderChannelVertex,    kShaderChannelColor,     kShaderChannelNormal, kShaderChannelTexCoord0,
    kShaderChannelTexCoord1, kShaderChannelNone,      kShaderChannelNone,   kShaderChannelNone,
    kShaderChannelNone,      kShaderChannelNone,      kShaderChannelNone,
};
// Catches a differing number of entries only; the order of the two tables has to be kept by hand.
static_assert(std::size(kAttributeChannels) == std::size(kGlslVertexAttributes));

// Locations 0 to 2 are inputs 1 to 3; the coordinates' locations 3 to 10 are inputs 5 to 12.
VertexComponent InputOfLocation(GLuint location)
{
    // Location 2 gives input 3 and location 3 gives input 5: input 4 has no location.
    return static_cast<VertexComponent>(location < 3 ? location + 1 : location + 2);
}

// The tangent takes a texture-coordinate input no mesh channel feeds, at location input - 2.
constexpr int kFirstTangentInput = kVertexCompTexCoord1 + 1;
// Input 11 is location 9, so location 10 (input 12) is never tried for the tangent.
constexpr int kLastTangentInput = 11;

// Matches plain substrings, so "TANGENT" is also counted inside "_glesTANGENT".
size_t CountOccurrences(const std::string& text, const char* word)
{
    size_t count = 0;
    for (size_t at = text.find(word); at != kNone; at = text.find(word, at + 1))
        ++count;
    return count;
}

// Reads the source back from GL, so the console shows what the driver was given. Shader 0 was
// never created and prints nothing.
void PrintShaderSource(const char* title, GLuint shader)
{
    if (shader == 0)
        return;
    const GLESFunctions& gl = GetGLES();
    GLint length = 0;
    gl.GetShaderiv(shader, GL_SHADER_SOURCE_LENGTH, &length);
    if (length <= 0)
        return;
    // The extra zeroed byte keeps the text terminated even if the driver's length leaves the
    // terminator out.
    std::vector<char> source(size_t(length) + 1, '\0');
    GLsizei written = 0;
    gl.GetShaderSource(shader, length, &written, source.data());
    ConsolePrintf("%s", title);
    ConsolePrintLongText(source.data(), -1);
}

// Makes program current for the registration's sampler settings and puts the previous one back, so
// that the device's record of the current program stays true.
class ScopedProgram
{
public:
    explicit ScopedProgram(GLuint program)
    {
        GetGLES().GetIntegerv(GL_CURRENT_PROGRAM, &m_Previous);
        GetGLES().UseProgram(program);
    }
    ~ScopedProgram() { GetGLES().UseProgram(GLuint(m_Previous)); }
    // A copy would restore the previous program a second time, when its own scope ends.
    ScopedProgram(const ScopedProgram&) = delete;
    ScopedProgram& operator=(const ScopedProgram&) = delete;

private:
    GLint m_Previous = 0;
};

// Records one uniform under its property name. The program must be current, because Uniform1i
// writes to the current program.
void RegisterUniform(GpuProgramParameters& params, GLenum type, GLint location, const std::string& name)
{
    // The number of textures recorded so far is the next free unit: after two samplers the third
    // gets unit 2. ApplyGpuProgram binds list entry k to unit k, so the list must keep this order.
    const int textureUnit = int(params.GetTextureParams().size());
    switch (type)
    {
    case GL_FLOAT: params.AddValueParam(location, 1, name.c_str()); break;
    case GL_FLOAT_VEC2: params.AddValueParam(location, 2, name.c_str()); break;
    case GL_FLOAT_VEC3: params.AddValueParam(location, 3, name.c_str()); break;
    case GL_FLOAT_VEC4: params.AddValueParam(location, 4, name.c_str()); break;
    case GL_FLOAT_MAT3: params.AddMatrixParam(location, name.c_str(), 3, 3); break;
    case GL_FLOAT_MAT4: params.AddMatrixParam(location, name.c_str(), 4, 4); break;
    case GL_SAMPLER_2D:
    case GL_SAMPLER_2D_SHADOW_EXT:
    case GL_SAMPLER_CUBE:
        // Samplers take units 0, 1, 2 ... in the order GL lists them; the value is the unit.
        GetGLES().Uniform1i(location, textureUnit);
        // Only cube samplers are told apart; shadow samplers are recorded as 2D textures.
        params.AddTextureParam(-1, textureUnit, name.c_str(), type == GL_SAMPLER_CUBE ? kTexDimCUBE : kTexDim2D);
        break;
    default: break; // integer and boolean vectors, 2 x 2 matrices: no property feeds them
    }
}

// GL lists an array as a single active uniform, while parameters are kept per element, so an array
// is unrolled into one parameter for each element.
void RegisterActiveUniform(GLuint program, GpuProgramParameters& params, const GlslUniformRegistration& uniform,
                           GLenum type)
{
    if (uniform.skip)
        return;
    const GLESFunctions& gl = GetGLES();
    if (!uniform.isArray)
    {
        RegisterUniform(params, type, gl.GetUniformLocation(program, uniform.glName.c_str()), uniform.name);
        return;
    }
    // The error does not stop the registration: elements within the limit are still recorded, the
    // rest get no parameter.
    if (uniform.cut)
        ErrorAtLine("GLSL: array sizes larger than 99 not supported", __LINE__);
    for (int element = 0; element < uniform.elementCount; ++element)
    {
        const std::string index = std::to_string(element);
        // For glName and name "_Weights", element 2 is looked up as "_Weights[2]" and recorded as
        // "_Weights2". GL answers -1 for an element it does not know; Uniform1i ignores that
        // location, yet a sampler element still takes up a unit.
        const GLint location = gl.GetUniformLocation(program, (uniform.glName + "[" + index + "]").c_str());
        RegisterUniform(params, type, location, uniform.name + index);
    }
}
} // namespace

GlslGpuProgramGLES20::GlslGpuProgramGLES20(const std::string& source, SubProgram* owner) : m_Owner(owner)
{
    m_Kind = kGpuProgramGLSLES;
    // Comes before GetParams(0) below, which hands out the first of these sets.
    if (m_Owner != nullptr)
        m_Owner->PrepareFourParamSets();
    if (source.empty())
        return;

    // Without an owner the inputs and uniforms are found for the checks alone.
    ChannelAssigns scratchChannels;
    GpuProgramParameters scratchParams;
    ChannelAssigns& channels = m_Owner != nullptr ? m_Owner->GetChannels() : scratchChannels;
    GpuProgramParameters& params = m_Owner != nullptr ? m_Owner->GetParams(0) : scratchParams;

    GlslProgramTexts texts = SplitGlslProgramText(source);
    if (!CompileAndLinkGLSLProgram(0, texts.vertex, texts.fragment, &channels))
    {
        // Has to precede DeleteVariant: the log and sources are read from the GL objects it
        // deletes.
        PrintFailedProgram();
        // Nothing is drawn with a program that did not link: ApplyGpuProgram sees no program.
        DeleteVariant(0);
        m_NotSupported = true;
        return;
    }
    FillGpuProgramParameters(GLuint(m_GLPrograms[0]), params);
    // Every sampler has a unit of its own, so with a limit of 8 a ninth sampler would sit on unit
    // 8, one past the last.
    if (int(params.GetTextureParams().size()) > GetDeviceCaps().maxTexImageUnits)
        m_NotSupported = true;
    // Stored only now, because GetFogVariant takes an empty source text to mean that there is
    // nothing to patch.
    m_VertexText = std::move(texts.vertex);
    m_SourceText = std::move(texts.fragment);
}

GlslGpuProgramGLES20::~GlslGpuProgramGLES20()
{
    for (int variant = 0; variant < kFogVariantCount; ++variant)
        DeleteVariant(variant);
}

// Frees whatever the slot holds, including a half-built variant, and returns it to its empty
// state, so a second call does nothing. The failed flag is left alone: GetFogVariant sets it.
void GlslGpuProgramGLES20::DeleteVariant(int variant)
{
    const GLESFunctions& gl = GetGLES();
    Variant& v = m_Variants[variant];
    if (v.vertexShader != 0)
        gl.DeleteShader(v.vertexShader);
    if (v.fragmentShader != 0)
        gl.DeleteShader(v.fragmentShader);
    if (m_GLPrograms[variant] != 0)
        gl.DeleteProgram(GLuint(m_GLPrograms[variant]));
    m_GLPrograms[variant] = 0;
    v.vertexShader = v.fragmentShader = 0;
    // -1 is GL's answer for a uniform that does not exist, and ApplyGpuProgram skips such
    // locations.
    v.fogColorLocation = v.fogParamsLocation = -1;
    v.sent.Clear();
}

// On failure the objects made so far stay in the variant's slot so that their logs can still be
// printed; the caller must then call DeleteVariant.
bool GlslGpuProgramGLES20::CompileAndLinkGLSLProgram(int variant, const std::string& vertexText,
                                                     const std::string& fragmentText, ChannelAssigns* channels)
{
    const DeviceCaps& caps = GetDeviceCaps();
    if (!caps.hasGLSL)
        return false;
    const GLESFunctions& gl = GetGLES();
    const GLuint program = gl.CreateProgram();
    // Stored before any later step can fail, so that DeleteVariant finds it.
    m_GLPrograms[variant] = int32_t(program);
    if (program == 0)
        return false;
    Variant& v = m_Variants[variant];
    v.sent.Clear(); // a new program starts with its own uniform values

    v.vertexShader = gl.CreateShader(GL_VERTEX_SHADER);
    // Attribute bindings take effect at the next link, so either branch must run before
    // LinkProgram.
    if (channels != nullptr)
    {
        if (!BindVertexAttributesFromText(program, vertexText, *channels))
            return false;
    }
    else
    {
        // The owner's channels describe variant 0's inputs; equal locations let the same mesh
        // setup serve each fog variant.
        CopyAttributeLocations(program);
    }
    if (!CompileGLSLShader(v.vertexShader, kGlslInfoLogVertexShader, vertexText.c_str()))
    {
        ConsolePrintf("GLES20: failed to compile vertex shader:\n%s\n", vertexText.c_str());
        return false;
    }

    // GLSL ES has no default float precision in the fragment stage, so a text without one would
    // not compile. The vertex stage has a default and is passed on unchanged.
    const std::string fragment = AddFragmentPrecision(fragmentText, caps.isTegra);
    v.fragmentShader = gl.CreateShader(GL_FRAGMENT_SHADER);
    if (!CompileGLSLShader(v.fragmentShader, kGlslInfoLogFragmentShader, fragment.c_str()))
    {
        ConsolePrintf("GLES20: failed to compile fragment shader:\n%s\n", fragment.c_str());
        return false;
    }

    gl.AttachShader(program, v.vertexShader);
    gl.AttachShader(program, v.fragmentShader);
    gl.LinkProgram(program);
    // Starts as false, so a query that writes nothing counts as a failed link.
    GLint linked = GL_FALSE;
    gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked != GL_FALSE;
}

// Searches the text for attribute names, since GL can list a program's attributes only after the
// link and the locations must be set before it. On false, channels may already hold some of the
// bindings.
bool GlslGpuProgramGLES20::BindVertexAttributesFromText(GLuint program, const std::string& vertexText,
                                                        ChannelAssigns& channels)
{
    const GLESFunctions& gl = GetGLES();
    const GLint maxAttributes = GetDeviceCaps().maxVertexAttribs;
    uint32_t boundLocations = 0;
    for (const GlslVertexAttribute& attribute : kGlslVertexAttributes)
    {
        if (vertexText.find(attribute.name) == kNone)
            continue;
        // Valid locations run from 0 to maxAttributes - 1: with a limit of 8, location 8 is
        // refused.
        if (GLint(attribute.location) >= maxAttributes)
        {
            ErrorAtLine("Shader uses too many vertex attributes for this platform", __LINE__);
            return false;
        }
        gl.BindAttribLocation(program, attribute.location, attribute.name);
        // Set even for coordinates without a mesh channel, which channels does not record; the
        // tangent search below needs to know of them. Location 5 sets bit 0x20.
        boundLocations |= 1u << attribute.location;
        if (kAttributeChannels[attribute.location] != kShaderChannelNone)
            channels.Bind(kAttributeChannels[attribute.location], InputOfLocation(attribute.location));
    }

    // One mention is the declaration alone: an unused tangent gets no input.
    if (CountOccurrences(vertexText, "TANGENT") < 2)
        return true;
    // The lowest free input wins. If the text holds location 5, input 7 is passed over and input
    // 8, location 6, comes next.
    for (int input = kFirstTangentInput; input <= kLastTangentInput; ++input)
    {
        const GLuint location = GLuint(input - 2);
        // A location the text's own coordinates hold would alias them, which GL ES forbids.
        if (channels.GetSourceForTarget(VertexComponent(input)) != kShaderChannelNone ||
            (boundLocations & (1u << location)) != 0)
            continue;
        if (GLint(location) >= maxAttributes)
        {
            ErrorAtLine("Shader uses too many vertex attributes for this platform", __LINE__);
            return false;
        }
        channels.Bind(kShaderChannelTangent, VertexComponent(input));
        gl.BindAttribLocation(program, location, kTangentAttribute);
        break;
    }
    return true;
}

// Reads the locations from variant 0, which must therefore be linked already, and binds them in a
// program that is not linked yet.
void GlslGpuProgramGLES20::CopyAttributeLocations(GLuint program)
{
    const GLuint source = GLuint(m_GLPrograms[0]);
    ForEachActiveGlslVariable(source, GlslActiveKind::kAttributes, [&](const char* name, GLsizei, GLint, GLenum) {
        const GLint location = GetGLES().GetAttribLocation(source, name);
        // Cast to GLuint, a -1 would become a huge index.
        if (location >= 0)
            GetGLES().BindAttribLocation(program, GLuint(location), name);
    });
}

void GlslGpuProgramGLES20::FillGpuProgramParameters(GLuint program, GpuProgramParameters& params)
{
    // Must live until the enumeration ends, as registering a sampler writes its unit into the
    // current program.
    ScopedProgram current(program);
    ForEachActiveGlslVariable(program, GlslActiveKind::kUniforms,
                              [&](const char* name, GLsizei length, GLint size, GLenum type) {
                                  RegisterActiveUniform(program, params, ClassifyGlslUniform(name, length, size), type);
                              });
}

void GlslGpuProgramGLES20::PrintFailedProgram()
{
    if (m_GLPrograms[0] != 0)
        PrintGLSLInfoLog(GLuint(m_GLPrograms[0]), kGlslInfoLogProgram, nullptr);
    PrintShaderSource("Vertex Shader:\n", m_Variants[0].vertexShader);
    PrintShaderSource("Fragment Shader:\n", m_Variants[0].fragmentShader);
}

int GlslGpuProgramGLES20::GetFogVariant(int fogMode)
{
    // Also keeps the index into m_Variants in range, whatever mode the device reports.
    if (fogMode <= 0 || fogMode >= kFogVariantCount)
        return 0;
    Variant& v = m_Variants[fogMode];
    if (v.failed || m_SourceText.empty() || m_Owner == nullptr)
        return 0;
    if (m_GLPrograms[fogMode] != 0)
        return fogMode;

    // Patching edits the texts in place, so it works on copies; the stored ones stay unfogged for
    // the other modes.
    std::string vertex = m_VertexText;
    std::string fragment = m_SourceText;
    const bool spareVaryings = CanUsePremultipliedFog(vertex);
    // When the patch is refused, no GL object is created. The null channels select the copying of
    // variant 0's attribute locations.
    if (PatchShaderForFog(vertex, fragment, fogMode, spareVaryings) &&
        CompileAndLinkGLSLProgram(fogMode, vertex, fragment, nullptr))
    {
        const GLuint program = GLuint(m_GLPrograms[fogMode]);
        // Each variant has its own parameter set, because a uniform's location may differ from one
        // linked program to another.
        FillGpuProgramParameters(program, GetParams(fogMode));
        const GLESFunctions& gl = GetGLES();
        v.fogParamsLocation = gl.GetUniformLocation(program, kGlslFogParamsUniform);
        v.fogColorLocation = gl.GetUniformLocation(program, kGlslFogColorUniform);
        return fogMode;
    }
    if (m_GLPrograms[fogMode] != 0)
        PrintGLSLInfoLog(GLuint(m_GLPrograms[fogMode]), kGlslInfoLogProgram, nullptr);
    DeleteVariant(fogMode);
    // Remembered so that later draws go straight to variant 0 instead of compiling again each
    // time.
    v.failed = true;
    return 0;
}

// The program is made current first, since GL's uniform calls act on the current program. The
// first draw with a new fog mode also pays for compiling and linking its variant.
int GlslGpuProgramGLES20::ApplyGpuProgram(const Quenbrill::PropertySheet* properties)
{
    GfxDeviceGLES20* device = GetGLES20Device();
    if (m_GLPrograms[0] == 0 || device == nullptr || m_Owner == nullptr)
        return 0;
    const GfxFogParams& fog = device->GetFogParams();
    const int variant = GetFogVariant(fog.mode);
    device->UseProgramCached(GLuint(m_GLPrograms[variant]));
    GpuProgramParameters& params = GetParams(variant);
    // The record of sent values is kept per variant because GL stores uniform values in each
    // program separately.
    UploadProgramValues(params, properties, &m_Variants[variant].sent);

    const std::vector<GpuProgramParameters::TextureParameter>& textures = params.GetTextureParams();
    // The list index is the unit each sampler was given at registration, so no sampler uniform
    // needs setting here.
    for (size_t unit = 0; unit < textures.size(); ++unit)
    {
        const TexEnv* env =
            Quenbrill::GetTexEnv(properties, textures[unit].name, TextureDimension(textures[unit].dimension));
        TexEnvData data;
        env->PrepareBinding(int(unit), properties, data);
        TexEnv::ApplyBinding(int(unit), int(unit), data);
    }

    // Variant 0 has no fog patched in, so a fallback from a failed variant uploads no fog values
    // either.
    if (variant > 0)
    {
        Variant& v = m_Variants[variant];
        // The fog uniforms may also be listed as value parameters: those forget what they sent.
        const std::vector<GpuProgramParameters::ValueParameter>& values = params.GetValueParams();
        for (size_t k = 0; k < values.size(); ++k)
            if (values[k].location != -1 &&
                (values[k].location == v.fogColorLocation || values[k].location == v.fogParamsLocation))
                v.sent.Forget(k);
        const GLESFunctions& gl = GetGLES();
        // Sent on every fogged draw without a comparison, so a change of the device's fog takes
        // effect at once.
        if (v.fogColorLocation != -1)
            gl.Uniform4fv(v.fogColorLocation, 1, &fog.color.x);
        if (v.fogParamsLocation != -1)
        {
            const Vector4f fogParams = MakeFogParamsVector(fog);
            gl.Uniform4fv(v.fogParamsLocation, 1, &fogParams.x);
        }
    }
    return variant;
}

// A failed build still returns an object, marked not supported. The caller owns it.
GpuProgram* CreateGlslGpuProgramGLES20(const std::string& source, SubProgram* owner)
{
    return new GlslGpuProgramGLES20(source, owner);
}
} // namespace Tarne

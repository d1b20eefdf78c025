#pragma once
// GLSL ES programs of the OpenGL ES 2.0 device. An "!!GLES" text holds both stages: a shared part
// and the sections "#ifdef VERTEX" and "#ifdef FRAGMENT". The program splits it, binds the fixed
// vertex attribute locations the text names, links, and records its uniforms. Fog is not in the
// text: each fog mode gets a variant with fog patched in, linked on first use and kept; a variant
// that fails is never retried and draws fall back to the unfogged one. Render thread only.

#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Shaders/ZaredeDarProgramParameters.h"
#include "Runtime/Utilities/Vector4f.h"

#include <GLES2/gl2.h>

#include <memory>
#include <string>

namespace Tarne
{
struct GfxFogParams;
namespace ZaredeDar
{
class PropertySheet;
}

// The text-level steps below take no GL and accept any bytes.

// Cuts the block "#ifdef <keyword>" ... matching "#endif" out of text and answers its inside (from
// just after the keyword); text keeps what is around it, less the line break after the "#endif".
// Nested "#if..." blocks stay inside. No such block, or one without its "#endif": an empty section
// and text unchanged.
std::string ExtractShaderSection(std::string& text, const char* keyword);

struct GlslProgramTexts
{
    std::string vertex;   // the shared part, then the vertex section
    std::string fragment; // the shared part, then the fragment section
};
GlslProgramTexts SplitGlslProgramText(const std::string& source);

// The fragment text with its default float precision declared. The line goes after the leading
// "#version" and "#extension" lines (blank and "//" lines between them included): GLSL ES allows
// no declaration before those directives.
std::string AddFragmentPrecision(const std::string& fragment, bool highPrecision);

// How an active uniform is registered, before any GL location is asked.
struct GlslUniformRegistration
{
    bool skip = false;    // the fog variants' own uniforms and "gl_" built-ins
    std::string glName;   // the name to ask locations with; for arrays without its "[0]"
    std::string name;     // the registered name: light names mapped to the built-in names
    bool isArray = false; // elements are asked as glName[i] and registered as name + i
    int elementCount = 1;
    bool cut = false; // the array had more elements than are registered
};
constexpr int kGlslMaxArrayElements = 99;
GlslUniformRegistration ClassifyGlslUniform(const char* name, int length, int size);

// The fog-parameter vector both the GLSL and the generated programs read: (density / sqrt(ln 2),
// density / ln 2, -1 / (end - start), end / (end - start)); the last two only for linear fog with
// start and end apart, 0 otherwise.
Vector4f MakeFogParamsVector(const GfxFogParams& fog);

class GlslGpuProgramGLES20 final : public GpuProgramGL
{
public:
    // Compiles and links the unfogged variant from source (the text after "!!GLES"); an empty
    // source builds nothing. holder is the shader pass's parameter holder; null: the program keeps
    // its own. A failure marks the program not supported, with the logs on the console.
    GlslGpuProgramGLES20(const std::string& source, ZaredeDarProgramParameters* holder);
    ~GlslGpuProgramGLES20() override;

    // Before a draw on the current ES 2.0 device: makes the variant for its fog mode current and
    // uploads the uniforms from properties (the global sheet is the fallback), the textures on units
    // 0, 1, ... and the fog values. Answers the variant used (0 when there is nothing to draw with).
    int ApplyGpuProgram(const ZaredeDar::PropertySheet* properties);

    // The variant for a fog mode, building it on first use; 0 when mode is 0 or unknown or the
    // variant cannot be built.
    int GetFogVariant(int fogMode);

    ZaredeDarProgramParameters& GetParameters() { return *m_Parameters; }
    GpuProgramParameters& GetParams(int variant) { return m_Parameters->GetParams(variant); }
    const ChannelAssigns& GetChannels() const { return m_Parameters->GetChannels(); }
    const std::string& GetVertexText() const { return m_VertexText; }
    bool HasFogVariantFailed(int variant) const { return m_Variants[variant].failed; }

private:
    struct Variant
    {
        GLuint vertexShader = 0;
        GLuint fragmentShader = 0;
        GLint fogColorLocation = -1;
        GLint fogParamsLocation = -1;
        bool failed = false;
    };

    bool CompileAndLinkGLSLProgram(int variant, const std::string& vertexText, const std::string& fragmentText);
    bool BindVertexAttributesFromText(GLuint program, const std::string& vertexText);
    void CopyAttributeLocations(GLuint program);
    void FillGpuProgramParameters(GLuint program, GpuProgramParameters& params);
    void PrintFailedProgram();
    void DeleteVariant(int variant);

    std::unique_ptr<ZaredeDarProgramParameters> m_OwnParameters;
    ZaredeDarProgramParameters* m_Parameters;
    std::string m_VertexText; // the fragment text is the inherited source text
    Variant m_Variants[kFogVariantCount];
};

// The "!!GLES" factory the ES 2.0 device installs (SetGLESGpuProgramFactory).
GpuProgram* CreateGlslGpuProgramGLES20(const std::string& source);
} // namespace Tarne

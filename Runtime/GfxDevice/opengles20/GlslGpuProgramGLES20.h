#pragma once
// GLSL ES programs of the OpenGL ES 2.0 device. An "!!GLES" text holds both stages: a shared part
// and the sections "#ifdef VERTEX" and "#ifdef FRAGMENT". The program splits it, binds the fixed
// vertex attribute locations the text names, links, and records its uniforms. Fog is not in the
// text: each fog mode gets a variant with fog patched in, linked on first use and kept; a variant
// that fails is never retried and draws fall back to the unfogged one. Render thread only.

#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/opengles20/GlslProgramTextGLES20.h"
#include "Runtime/GfxDevice/opengles20/GlslShaderGLES20.h"
#include "Runtime/Shaders/SubProgram.h"

#include <GLES2/gl2.h>

#include <memory>
#include <string>

namespace Tarne
{
namespace Quenbrill
{
class PropertySheet;
}

class GlslGpuProgramGLES20 final : public GpuProgramGL
{
public:
    // Compiles and links the unfogged variant from source (the text after "!!GLES"); an empty
    // source builds nothing. owner is the variant that owns this program: it gets four parameter
    // sets, the vertex inputs the text reads and each fog variant's uniforms, and outlives the
    // program. Without an owner the program is only checked: it records nothing and draws nothing.
    // A failure marks the program not supported, with the logs on the console.
    GlslGpuProgramGLES20(const std::string& source, SubProgram* owner);
    ~GlslGpuProgramGLES20() override;

    // Before a draw on the current ES 2.0 device: makes the variant for its fog mode current and
    // uploads the uniforms from properties (the global sheet is the fallback), the textures on units
    // 0, 1, ... and the fog values. Answers the variant used (0 when there is nothing to draw with,
    // as without an owner).
    int ApplyGpuProgram(const Quenbrill::PropertySheet* properties);

    // The variant for a fog mode, building it on first use; 0 when mode is 0 or unknown, without an
    // owner, or when the variant cannot be built.
    int GetFogVariant(int fogMode);

    bool HasOwner() const { return m_Owner != nullptr; }
    // The owner's; only with an owner.
    GpuProgramParameters& GetParams(int variant) { return m_Owner->GetParams(variant); }
    const ChannelAssigns& GetChannels() const { return m_Owner->GetChannels(); }
    const std::string& GetVertexText() const { return m_VertexText; }
    bool HasFogVariantFailed(int variant) const { return m_Variants[variant].failed; }
    // What ApplyGpuProgram last sent to the variant's value uniforms; a caller that sets one of
    // them itself forgets it here.
    SentUniformValues& GetSentValues(int variant) { return m_Variants[variant].sent; }

private:
    struct Variant
    {
        GLuint vertexShader = 0;
        GLuint fragmentShader = 0;
        GLint fogColorLocation = -1;
        GLint fogParamsLocation = -1;
        bool failed = false;
        SentUniformValues sent;
    };

    // channels: where the text's vertex inputs are bound (the unfogged variant); null copies the
    // unfogged variant's attribute locations.
    bool CompileAndLinkGLSLProgram(int variant, const std::string& vertexText, const std::string& fragmentText,
                                   ChannelAssigns* channels);
    bool BindVertexAttributesFromText(GLuint program, const std::string& vertexText, ChannelAssigns& channels);
    void CopyAttributeLocations(GLuint program);
    void FillGpuProgramParameters(GLuint program, GpuProgramParameters& params);
    void PrintFailedProgram();
    void DeleteVariant(int variant);

    SubProgram* m_Owner; // may be null
    std::string m_VertexText; // the fragment text is the inherited source text
    Variant m_Variants[kFogVariantCount];
};

// The "!!GLES" factory the ES 2.0 device installs (SetGLESGpuProgramFactory).
GpuProgram* CreateGlslGpuProgramGLES20(const std::string& source, SubProgram* owner);
} // namespace Tarne

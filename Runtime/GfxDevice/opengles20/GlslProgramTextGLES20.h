#pragma once
// The text-level steps of the OpenGL ES 2.0 GLSL programs: splitting a program text into its two
// stages, the precision line of the fragment stage, how a uniform GL reports is registered, and the
// fog-parameter vector. No GL; any bytes are accepted.

#include "Runtime/Utilities/Vector4f.h"

#include <string>

namespace Tarne
{
struct GfxFogParams;

// The fog variants' own uniforms: the patched texts declare them, the program sets them.
constexpr const char* kGlslFogParamsUniform = "_tarne_FogParams";
constexpr const char* kGlslFogColorUniform = "_tarne_FogColor";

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
} // namespace Tarne

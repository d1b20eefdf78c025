/*
 * Handles the text side of the ES 2.0 programs: it splits a combined source into two stages,
 * places the fragment precision line and decides how an active uniform is registered.
 * SplitGlslProgramText cuts both sections out of one copy, and what remains is the code the stages
 * share. ClassifyGlslUniform only describes the registration, which its caller carries out, and
 * MakeFogParamsVector packs the fog settings for the shader. No function here keeps state between
 * calls.
 */
#include "Runtime/GfxDevice/opengles20/GlslProgramTextGLES20.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles20/GlslShaderGLES20.h"
#include "Runtime/Utilities/GLSLUtilities.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace Tarne
{
namespace
{
constexpr size_t kNone = std::string::npos;

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// Whether a line may stand before the precision declaration: "#version" and "#extension" must; blank
// and "//" lines between them may.
enum class LeadingLine
{
    // A directive moves the insertion point past itself, a filler line only lets the scan go on,
    // and any other line ends it.
    kDirective,
    kFiller,
    kOther,
};

LeadingLine ClassifyLeadingLine(std::string_view line)
{
    const size_t first = line.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return LeadingLine::kFiller;
    line.remove_prefix(first);
    if (StartsWith(line, "//"))
        return LeadingLine::kFiller;
    if (line[0] != '#')
        return LeadingLine::kOther;
    const size_t name = line.find_first_not_of(" \t", 1); // "# version" is a directive too
    // A lone "#" leaves an empty line here, which ends up as kOther.
    line.remove_prefix(name == std::string_view::npos ? line.size() : name);
    return StartsWith(line, "version") || StartsWith(line, "extension") ? LeadingLine::kDirective : LeadingLine::kOther;
}
} // namespace

// Cuts the section out of text and returns its body. If it is absent or its "#endif" is missing,
// the result is empty and text stays unchanged.
std::string ExtractShaderSection(std::string& text, const char* keyword)
{
    const std::string opening = std::string("#ifdef ") + keyword;
    const size_t open = text.find(opening);
    if (open == kNone)
        return {};
    const size_t start = open + opening.size();
    // Each search resumes past its last find, so the scan stays linear in the text.
    size_t endif = text.find("#endif", start);
    // "#if" also finds "#ifdef" and "#ifndef", so every kind of nested conditional is counted.
    size_t nested = text.find("#if", start);
    for (int depth = 1;;)
    {
        if (endif == kNone)
            return {};
        if (nested != kNone && nested < endif)
        {
            ++depth;
            nested = text.find("#if", nested + 1);
            continue;
        }
        // With one "#if" inside the section, depth goes 1, 2, then 1 at the inner "#endif" and 0
        // at the section's own.
        if (--depth == 0)
            break;
        // nested already lies past this "#endif": the two never start at one position.
        endif = text.find("#endif", endif + 1);
    }
    std::string section = text.substr(start, endif - start);
    // The minimum matters when "#endif" ends the text with no line break after it.
    const size_t after = std::min(text.size(), endif + std::strlen("#endif") + 1); // with its line break
    text.erase(open, after - open);
    return section;
}

GlslProgramTexts SplitGlslProgramText(const std::string& source)
{
    std::string shared = source;
    const std::string vertex = ExtractShaderSection(shared, "VERTEX");
    const std::string fragment = ExtractShaderSection(shared, "FRAGMENT");
    // Shared code A with sections B and C gives A + B for the vertex stage and A + C for the
    // fragment stage.
    return {shared + vertex, shared + fragment};
}

std::string AddFragmentPrecision(const std::string& fragment, bool highPrecision)
{
    const std::string_view precision = highPrecision ? "precision highp float;\n" : "precision mediump float;\n";
    size_t insertAt = 0;
    for (size_t at = 0; at < fragment.size();)
    {
        const size_t lineEnd = fragment.find('\n', at);
        const size_t next = lineEnd == kNone ? fragment.size() : lineEnd + 1;
        const LeadingLine kind = ClassifyLeadingLine(std::string_view(fragment).substr(at, next - at));
        if (kind == LeadingLine::kOther)
            break;
        // Filler after the last directive does not count, so such a comment ends up below the
        // precision line.
        if (kind == LeadingLine::kDirective)
            insertAt = next;
        at = next;
    }
    std::string result = fragment.substr(0, insertAt);
    // A directive that ends the text without a line break would otherwise swallow the precision
    // line.
    if (insertAt > 0 && result.back() != '\n')
        result += '\n';
    result += precision;
    result.append(fragment, insertAt, kNone);
    return result;
}

GlslUniformRegistration ClassifyGlslUniform(const char* name, int length, int size)
{
    GlslUniformRegistration result;
    result.glName.assign(name, length > 0 ? size_t(length) : 0);
    // Fog uniforms are left out because ApplyGpuProgram sets them itself, through their own
    // locations.
    if (result.glName == kGlslFogParamsUniform || result.glName == kGlslFogColorUniform)
    {
        result.skip = true;
        return result;
    }
    result.name = MapGlslUniformName(result.glName.c_str());
    if (StartsWith(result.name, "gl_"))
    {
        result.skip = true;
        return result;
    }
    bool endsWithIndex = false;
    result.isArray = IsUniformArrayName(result.glName.c_str(), int(result.glName.size()), size, &endsWithIndex);
    if (!result.isArray)
        return result;
    result.elementCount = size > 1 ? size : 1;
    if (result.elementCount > kGlslMaxArrayElements)
    {
        result.elementCount = kGlslMaxArrayElements;
        result.cut = true;
    }
    // The caller appends its own index, so "_Bones[0]" must become "_Bones" before "_Bones[1]" can
    // be formed. The mapped name is tested separately, as it may not carry the suffix.
    if (endsWithIndex)
    {
        const size_t suffix = std::strlen("[0]");
        result.glName.resize(result.glName.size() - suffix);
        if (result.name.size() >= suffix && result.name.compare(result.name.size() - suffix, suffix, "[0]") == 0)
            result.name.resize(result.name.size() - suffix);
    }
    return result;
}

Vector4f MakeFogParamsVector(const GfxFogParams& fog)
{
    // 1 / sqrt(ln 2) and 1 / ln 2: the shaders evaluate the exponentials with exp2.
    Vector4f result(fog.density * 1.2011224f, fog.density * 1.442695f, 0.0f, 0.0f);
    const float range = fog.end - fog.start;
    // When start and end nearly coincide, z and w stay 0 instead of being divided by almost
    // nothing.
    if (fog.mode == kFogLinear && std::fabs(range) > 0.0001f)
    {
        // z * distance + w equals (end - distance) / range. Start 10 and end 110 give z = -0.01
        // and w = 1.1, so distance 60 yields 0.5.
        result.z = -1.0f / range;
        result.w = fog.end / range;
    }
    return result;
}
} // namespace Tarne

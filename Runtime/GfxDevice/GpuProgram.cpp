/*
 * Sorts shader program texts by their prefix and either says whether a renderer can use them or
 * builds a program object. Both paths share one prefix table, so they agree on a text's kind. Only
 * a GLES text leads to an object, made by the installed factory from the source behind the prefix.
 * Texts of no known kind pass the support test and are reported when creation is tried.
 */
#include "Runtime/GfxDevice/GpuProgram.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/Utilities/Logging.h"

#include <algorithm>
#include <cstring>

namespace Tarne
{
namespace
{
enum class ProgramStringKind
{
    kUnusable, // ARB assembly and desktop GLSL
    kGLES,
    kATIfs,
    kPlatform, // other platforms' programs, skipped silently
    kUnknown,
};

struct ProgramPrefix
{
    const char* prefix;
    // Must equal the length of prefix: a smaller number would match on fewer characters, a larger
    // one would compare the terminator and so demand an exact match.
    size_t length; // compared length
    ProgramStringKind kind;
};

// Tested in this order; a text matches the first prefix it starts with.
constexpr ProgramPrefix kProgramPrefixes[] = {
    {"!!ARBvp1.0", 10, ProgramStringKind::kUnusable},
    {"3.0-!!ARBvp1.0", 14, ProgramStringKind::kUnusable},
    {"!!ARBfp1.0", 10, ProgramStringKind::kUnusable},
    {"3.0-!!ARBfp1.0", 14, ProgramStringKind::kUnusable},
    {"!!GLSL", 6, ProgramStringKind::kUnusable},
    {"!!GLES", 6, ProgramStringKind::kGLES},
    {"!!ATIfs1.0", 10, ProgramStringKind::kATIfs},
    {"vs_1_1", 6, ProgramStringKind::kPlatform},
    {"vs_2_0", 6, ProgramStringKind::kPlatform},
    {"vs_3_0", 6, ProgramStringKind::kPlatform},
    {"ps_2_0", 6, ProgramStringKind::kPlatform},
    {"ps_3_0", 6, ProgramStringKind::kPlatform},
    {"vs_4_0_level_9", 14, ProgramStringKind::kPlatform},
    {"ps_4_0_level_9", 14, ProgramStringKind::kPlatform},
    {"vs_dx11", 7, ProgramStringKind::kPlatform},
    {"vs_4_0", 6, ProgramStringKind::kPlatform},
    {"vs_5_0", 6, ProgramStringKind::kPlatform},
    {"ps_dx11", 7, ProgramStringKind::kPlatform},
    {"ps_4_0", 6, ProgramStringKind::kPlatform},
    {"ps_5_0", 6, ProgramStringKind::kPlatform},
    {"gs_4_0", 6, ProgramStringKind::kPlatform},
    {"gs_5_0", 6, ProgramStringKind::kPlatform},
    {"hs_5_0", 6, ProgramStringKind::kPlatform},
    {"ds_5_0", 6, ProgramStringKind::kPlatform},
    {"vs_360", 6, ProgramStringKind::kPlatform},
    {"ps_360", 6, ProgramStringKind::kPlatform},
    {"sce_vp_rsx", 10, ProgramStringKind::kPlatform},
    {"sce_fp_rsx", 10, ProgramStringKind::kPlatform},
    {"agal_vs", 7, ProgramStringKind::kPlatform},
    {"agal_ps", 7, ProgramStringKind::kPlatform},
};

// Has to stay equal to the length of the GLES entry in the table, because creation cuts this many
// characters off before the factory sees the source.
constexpr size_t kGLESPrefixLength = 6;
constexpr size_t kUnrecognizedQuoteLength = 10;

// strncmp stops at the end of a shorter text, so a text such as "vs_" is compared within its
// bounds and ends as kUnknown. text must not be null. "!!error" has no entry and is kUnknown too.
ProgramStringKind ClassifyProgramString(const char* text)
{
    for (const ProgramPrefix& entry : kProgramPrefixes)
        if (std::strncmp(text, entry.prefix, entry.length) == 0)
            return entry.kind;
    return ProgramStringKind::kUnknown;
}

bool TakesGLES(GfxDeviceRenderer renderer)
{
    return renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererTakesGLESPrograms;
}

void PrintATIfsNotSupported()
{
    ConsolePrintf("@TODO: found ATIfs1.0 shader; those are not supported anymore\n");
}

// Stands in for the GLSL program until that class installs its factory: keeps the source, links
// nothing.
class SourceOnlyGpuProgramGL final : public GpuProgramGL
{
public:
    explicit SourceOnlyGpuProgramGL(const std::string& source)
    {
        m_SourceText = source;
        // The kind stays kGpuProgramNone and all GL program names stay 0, so IsSupported is the
        // way to tell that this object cannot draw.
        m_NotSupported = true;
    }
};

GpuProgram* CreateSourceOnlyProgram(const std::string& source, SubProgram*)
{
    return new SourceOnlyGpuProgramGL(source);
}

// Kept non-null by SetGLESGpuProgramFactory, so creation calls it without a check. Programs
// already built are not affected by a later change.
GLESGpuProgramFactory s_GLESFactory = &CreateSourceOnlyProgram;
} // namespace

GpuProgram::~GpuProgram() = default;
GpuProgramGL::~GpuProgramGL() = default;

void SetGLESGpuProgramFactory(GLESGpuProgramFactory factory)
{
    s_GLESFactory = factory != nullptr ? factory : &CreateSourceOnlyProgram;
}

bool IsGpuProgramStringSupported(const char* text)
{
    // Without a device the kind is 0, which matches none of the kinds tested: GLES texts are then
    // refused, while null and unknown texts still pass.
    return IsGpuProgramStringSupported(text, IsGfxDevice() ? GetGfxDevice().GetRenderer()
                                                           : static_cast<GfxDeviceRenderer>(0));
}

bool IsGpuProgramStringSupported(const char* text, GfxDeviceRenderer renderer)
{
    // The null test has to come before the classification, which reads the text.
    if (renderer == kGfxRendererAcceptsAllPrograms || text == nullptr)
        return true;
    switch (ClassifyProgramString(text))
    {
    case ProgramStringKind::kGLES:
        return TakesGLES(renderer);
    case ProgramStringKind::kATIfs:
        PrintATIfsNotSupported();
        return false;
    case ProgramStringKind::kUnusable:
    case ProgramStringKind::kPlatform:
        return false;
    case ProgramStringKind::kUnknown:
        break;
    }
    return true;
}

GpuProgram* CreateGpuProgramFromString(const std::string& text, ShaderErrors& errors, GfxDeviceRenderer renderer,
                                       SubProgram* owner)
{
    switch (ClassifyProgramString(text.c_str()))
    {
    case ProgramStringKind::kGLES:
        // The factory gets a copy of the text without its first six characters. On a renderer that
        // does not take GLES the result is null with no error added.
        return TakesGLES(renderer) ? s_GLESFactory(text.substr(kGLESPrefixLength), owner) : nullptr;
    case ProgramStringKind::kATIfs:
        PrintATIfsNotSupported();
        return nullptr;
    case ProgramStringKind::kUnusable:
    case ProgramStringKind::kPlatform:
        return nullptr;
    case ProgramStringKind::kUnknown:
        break;
    }
    // Compares the whole text, so "!!error" followed by anything else goes to the next branch and
    // is quoted as unrecognized. That quote holds at most ten characters: "vs_9_9_foobar" is
    // reported as "vs_9_9_foo ...".
    if (text == "!!error")
        ConsolePrintf("Shader had programs with errors, disabling subshader\n");
    else if (!text.empty())
        errors.AddError("Unrecognized program string: " +
                            text.substr(0, std::min(text.size(), kUnrecognizedQuoteLength)) + " ...",
                        -1, false);
    else
        errors.AddError("Empty program string", -1, false);
    return nullptr;
}
} // namespace Tarne

/*
 * Runs a parse of shader text through the shared parse context and returns its tree, decides which
 * sub-programs a renderer skips, and starts and ends the library. A parse lends the context its
 * error set and tree pointer, runs lexer and grammar over the text, then clears both pointers
 * again. The context and the maximum LOD are process-wide, so one parse must end before the next
 * begins.
 */
#include "External/quenbrill/Library/ShaderParser.h"

#include "External/quenbrill/Library/ParseContext.h"
#include "External/quenbrill/Library/ShaderGrammar.h"
#include "External/quenbrill/Library/ShaderLexer.h"
#include "External/quenbrill/Library/ShaderTags.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderSystem.h"

#include <climits>
#include <cstring>

namespace Tarne::Quenbrill
{
namespace
{
constexpr int kDefaultMaximumLOD = INT_MAX;
int s_GlobalMaximumLOD = kDefaultMaximumLOD;
bool s_Initialized = false;
} // namespace

std::unique_ptr<ParserShader> ParseIntermediate(const char* text, size_t length, int rendererKind, ShaderErrors& errors)
{
    ParseContext& context = GetParseContext();
    context.rendererKind = rendererKind;
    // Drops states left on the stack, so that each parse starts from one fresh state.
    ClearStates();
    PushState();
    context.currentShaderName.clear();
    context.currentShaderName.reserve(99);
    context.errors = &errors;
    auto shader = std::make_unique<ParserShader>();
    context.shader = shader.get();

    ShaderGrammarResult result;
    {
        // The inner block bounds the token-text area: it exists before BeginScan and goes away
        // only after EndScan.
        ScopedTempStrings strings;
        BeginScan(text, length);
        result = RunShaderGrammar();
        EndScan();
    }

    // The context outlives this call, but the error set is the caller's and the tree may be
    // destroyed below, so neither pointer may stay behind.
    context.errors = nullptr;
    context.shader = nullptr;
    context.skipSubProgram = false;
    for (auto& slot : context.programs)
        slot.reset();
    ClearStates();
    if (result != kGrammarAccepted)
        return nullptr;
    return shader;
}

bool SubProgramFilter(int rendererKind, const char* apiText)
{
    if (apiText == nullptr)
        return false;
    const char* wanted;
    switch (rendererKind)
    {
    case kRendererOpenGL: wanted = "opengl"; break;
    case kRendererD3D9: wanted = "d3d9"; break;
    case kRendererD3D11: wanted = "d3d11"; break;
    case kRendererPS3: wanted = "ps3"; break;
    case kRendererXbox360: wanted = "xbox360"; break;
    case kRendererGLES20: wanted = "gles "; break;
    case kRendererFlash: wanted = "flash"; break;
    case kRendererGLESDesktop: wanted = "glesdesktop "; break;
    case kRendererNone: return true;
    default: return false;
    }
    // True means skip: for kind 1, "d3d11 opengl" lacks "d3d9" and gives true, "opengl d3d9" gives
    // false.
    return std::strstr(apiText, wanted) == nullptr;
}

const std::string& CurrentShaderName()
{
    return GetParseContext().currentShaderName;
}

void SetCurrentShaderName(const std::string& name)
{
    GetParseContext().currentShaderName = name;
}

int GetGlobalMaximumLOD()
{
    return s_GlobalMaximumLOD;
}

void SetGlobalMaximumLOD(int lod)
{
    s_GlobalMaximumLOD = lod;
}

void InitQuenbrill()
{
    // A repeated call keeps a limit set through SetGlobalMaximumLOD; after CleanupQuenbrill the
    // next start resets it.
    if (!s_Initialized)
    {
        s_Initialized = true;
        s_GlobalMaximumLOD = kDefaultMaximumLOD;
    }
    // Creates the sheet only while none exists, so a second start-up makes no second sheet; after
    // the shader system's clean-up (a player launched again in one process) it is made anew.
    CreateBuiltinPropertySheets();
}

void CleanupQuenbrill()
{
    CleanupShaderSystem();
    FastPropertyName::Cleanup();
    ClearShaderTags();
    ShaderKeywords::Cleanup();
    GetParseContext().currentShaderName.clear();
    ClearStates();
    s_Initialized = false;
}
} // namespace Tarne::Quenbrill

#pragma once
// The front door of the shader language library: the intermediate parse of a shader text into its
// parse tree, the filter that picks the compiled sub-programs meant for the device's renderer, and
// the library's start-up and shutdown. Main thread only; one parse at a time.

#include "External/quenbrill/Library/ParserRecords.h"

#include <cstddef>
#include <memory>

namespace Tarne::Quenbrill
{
// The renderer kinds the filter knows (the graphics device's numbering).
enum ShaderRendererKind : int
{
    kRendererOpenGL = 0,
    kRendererD3D9 = 1,
    kRendererD3D11 = 2,
    kRendererPS3 = 3,
    kRendererAnyProgram = 4,
    kRendererNone = 5,
    kRendererXbox360 = 6,
    kRendererGLES11 = 7,
    kRendererGLES20 = 8,
    kRendererFlash = 9,
    kRendererGLESDesktop = 10,
};

// Fills the parse tree of text (length bytes) for a device of rendererKind; problems go to errors.
// Null when the grammar fails (syntax error or stack exhaustion); a tree is returned also when the
// error set holds errors that did not stop the parse.
std::unique_ptr<ParserShader> ParseIntermediate(const char* text, size_t length, int rendererKind, ShaderErrors& errors);

// True when a sub-program with this API text is not for the renderer: kind 8 needs "gles " (with
// its blank, so "glesdesktop" does not match), 10 "glesdesktop ", 0 "opengl", 1 "d3d9", 2 "d3d11",
// 3 "ps3", 6 "xbox360", 9 "flash"; kind 5 skips every one; other kinds keep all. A null text is
// never skipped.
bool SubProgramFilter(int rendererKind, const char* apiText);

// The name written after Shader in the latest parse (empty when it had none); kept after the parse.
const std::string& CurrentShaderName();
void SetCurrentShaderName(const std::string& name);

// The global maximum level of detail; 2147483647 at start and after InitQuenbrill.
int GetGlobalMaximumLOD();
void SetGlobalMaximumLOD(int lod);

// Starts the library: the global maximum LOD and the global property sheet; a second call while
// the library runs does nothing.
void InitQuenbrill();
// Ends the library: the global property sheet, property names, tag table, keyword registry,
// currentShaderName and the state stack's storage. InitQuenbrill may start it again.
void CleanupQuenbrill();
} // namespace Tarne::Quenbrill

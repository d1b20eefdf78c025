#pragma once
// Turns a parse tree into the runtime shader: subshaders, passes with their device state objects,
// programs with the variants this device can use. UsePass, fallback and dependency names are
// looked up through LookUpShader (IntShader.h). Main thread only.

#include "External/quenbrill/Library/IntShader.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Tarne::Quenbrill
{
class Program;
class SubShader;

// Parses and builds. Null when the text does not parse, has errors, or leaves no subshader that
// can run ("No subshaders can run on this graphics card" unless the shader says Fallback Off).
// parsed receives the tree whenever the grammar accepted the text.
std::unique_ptr<IntShader> ParseShader(const char* text, size_t length, ShaderDependencies& dependencies, bool baked,
    std::unique_ptr<ParserShader>& parsed, ShaderErrors& errors, int rendererKind);

std::unique_ptr<IntShader> BuildIntShader(const ParserShader& parsed, ShaderDependencies& dependencies, bool baked,
    ShaderErrors& errors);
// Null when a UsePass contributed nothing.
std::unique_ptr<SubShader> BuildSubShader(const ParserSubShader& parsed, ShaderDependencies& dependencies, bool baked,
    ShaderErrors& errors);
// Reference count 1.
Pass* BuildPass(const ParserPass& parsed, ShaderErrors& errors, std::vector<int32_t>& referencedProperties);
Pass* BuildGrabPass(const ParserGrabPass& parsed);
// Reference count 1.
Program* BuildProgram(const ParserProgram& parsed, ShaderErrors& errors);
} // namespace Tarne::Quenbrill

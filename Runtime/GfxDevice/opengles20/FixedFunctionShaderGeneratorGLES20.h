#pragma once
// GLSL ES text for a fixed-function state: per-vertex lighting, texture-coordinate transforms and
// generation, texture-stage combiners, fog and the alpha test. No GL is needed; the texts use the
// attribute locations and built-in uniform names the device feeds (GLSL programs use the same).

#include "Runtime/GfxDevice/TextureCombinerWord.h"
#include "Runtime/GfxDevice/opengles20/FixedFunctionStateGLES20.h"

#include <string>

namespace Tarne
{
std::string BuildVertexShaderSource(const FixedFunctionStateGLES20& state);
std::string BuildFragmentShaderSource(const FixedFunctionStateGLES20& state);

// Which part of "color" a combiner line writes.
enum CombinerTarget
{
    kCombinerTargetColorAndAlpha = 0,
    kCombinerTargetColor = 1,
    kCombinerTargetAlpha = 2,
};

// Appends the line that combines stage `stage` into "color" (the dot3 operations always write all four
// components and nothing for an alpha line). Unsupported functions and operations are logged as errors.
void AddTexStageCombinerCode(std::string& out, int stage, TextureCombinerWord word, int target);
// Appends one combiner argument of stage `stage` as a GLSL expression of the target's width. An unknown
// source prints to the console and reads as one.
void AddCombinerArgument(std::string& out, int stage, int target, int operand, int source);
} // namespace Tarne

#pragma once
// A camera's visible nodes drawn once more with another shader: every material slot with the
// replacement subshader whose tag value matches the value of the same tag on the material's own
// shader (subshader 0 when untagged). No queues, lights, lightmaps, batching or queue callbacks.
// Main thread only.

#include "Runtime/Camera/RenderLoop.h"

#include <string>

namespace Tarne
{
class Shader;

// Ordered by subshader, then nearer first; each of the subshader's passes in pass order.
void RenderSceneShaderReplacement(const RenderLoopNodes& nodes, Shader& shader, const std::string& tag);
} // namespace Tarne

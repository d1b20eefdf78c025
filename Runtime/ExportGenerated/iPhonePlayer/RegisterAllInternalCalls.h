#pragma once
// The table of every internal call of the engine's managed assembly, which the composition root
// hands to the script runtime's start.
#include "Runtime/Mono/ScriptRuntime.h"

namespace Tarne
{
constexpr int kInternalCallCount = 880;
extern const InternalCallEntry kInternalCalls[kInternalCallCount];
} // namespace Tarne

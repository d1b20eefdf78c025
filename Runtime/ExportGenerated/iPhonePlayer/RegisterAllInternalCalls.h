#pragma once
// The table of every internal call of the engine's managed assembly, installed once at start-up.

namespace Tarne
{
struct InternalCallEntry
{
    const char* name; // "TarneEngine." + class + "::" + member; one name covers every overload
    const void* function;
};

constexpr int kInternalCallCount = 880;
extern const InternalCallEntry kInternalCalls[kInternalCallCount];

// Registers every entry with the runtime. Called once, after the root domain exists.
void RegisterAllInternalCalls();
} // namespace Tarne

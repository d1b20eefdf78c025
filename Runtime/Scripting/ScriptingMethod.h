#pragma once
// One resolved managed method, owned by the method registry.
#include "Runtime/Scripting/ScriptingTypes.h"

namespace Tarne
{
struct ScriptingMethod
{
    ScriptingMethodPtr method = nullptr;
    // Compiled code of a parameterless instance method, taken only in ahead-of-time-only mode. The
    // JIT-hosted runtime never runs in that mode, so this stays null and every call goes through
    // the runtime's invoke.
    void* fastCode = nullptr;
    bool instance = false;
};

// Lookup flags; a method passes when none of 1, 2 and 4 excludes it (1 and 2 together exclude all).
enum ScriptingMethodFlags
{
    kScriptingMethodInstance = 1,
    kScriptingMethodStatic = 2,
    kScriptingMethodNoParameters = 4,
    kScriptingMethodThisClassOnly = 8,
};

bool MethodPassesFlags(const ScriptingMethod& method, int parameterCount, int flags);
} // namespace Tarne

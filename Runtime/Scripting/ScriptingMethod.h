#pragma once
// One resolved managed method, owned by the method registry.
#include "Runtime/Scripting/ScriptingTypes.h"

namespace Tarne
{
struct ScriptingMethod
{
    ScriptingMethodPtr method = nullptr;
    // Direct native entry of a parameterless instance method: the runtime's unmanaged thunk, made
    // on first use by the per-frame script calls (Runtime/Mono/ScriptFastCalls.h); null until then
    // and for methods those calls do not take.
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

#pragma once
// What the runtime-neutral scripting helpers need from the script runtime manager, which lives in a
// later folder. The manager installs the table after each assembly load and clears it on reload;
// every entry may be null (no manager yet, or the engine assembly failed to load).
#include "Runtime/Scripting/ScriptingTypes.h"

#include <string>

namespace Tarne
{
struct ScriptingRuntimeServices
{
    // The engine assembly's image (assembly index 0); null while it is not loaded.
    ScriptingImagePtr engineImage = nullptr;
    // StackTraceUtility.ExtractStringFromExceptionInternal (exception, out message, out trace).
    ScriptingMethodPtr extractStringFromException = nullptr;
    // StackTraceUtility.PostprocessStacktrace (trace, strip).
    ScriptingMethodPtr postprocessStacktrace = nullptr;
    // The engine's current directory (the data folder) without a trailing '/'.
    std::string currentDirectory;
};

// Null before the manager exists.
const ScriptingRuntimeServices* GetScriptingRuntimeServices();
void SetScriptingRuntimeServices(const ScriptingRuntimeServices* services);
} // namespace Tarne

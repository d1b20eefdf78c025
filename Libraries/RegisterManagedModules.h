#pragma once
// Registration of the ahead-of-time compiled script modules and of the native entry points
// that scripts call by name. Both go to the script runtime, which is not started yet when main
// registers them; the runtime takes the calls through ScriptRegistrationSink. Until a runtime
// installs its sink the calls are recorded, so that what main registered can be replayed.

#include <string>
#include <utility>
#include <vector>

namespace Tarne
{
struct ScriptRegistrationSink
{
    // Switches the runtime to ahead-of-time-only mode and makes method lookups ask for
    // ahead-of-time compiled code.
    void (*setAheadOfTimeOnly)() = nullptr;
    void (*registerModule)(const char* name) = nullptr;
    void (*registerNativeSymbol)(const char* name, void* function) = nullptr;
};

// Replaces the sink; a null member falls back to recording that call.
void SetScriptRegistrationSink(const ScriptRegistrationSink& sink);

struct RecordedScriptRegistrations
{
    bool aheadOfTimeOnly = false;
    std::vector<std::string> modules;
    std::vector<std::pair<std::string, void*>> nativeSymbols;
};
const RecordedScriptRegistrations& GetRecordedScriptRegistrations();
void ClearRecordedScriptRegistrations();

// The nine modules, in registration order.
const std::vector<const char*>& GetManagedModuleNames();
// The native entry table in registration order: (name, function).
const std::vector<std::pair<const char*, void*>>& GetNativeEntryTable();

// Called once from main, before the script runtime starts.
void RegisterManagedModules();
} // namespace Tarne

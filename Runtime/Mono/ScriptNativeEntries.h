#pragma once
// The native entry points scripts reach by [DllImport("__Internal")]: only the functions the
// composition root registered by name, never any other symbol of the process. Registration may
// come before or after the runtime starts; the runtime asks at each import's first call.

namespace Tarne
{
// A second registration of a name replaces the first. Main thread.
void AddScriptNativeEntry(const char* name, void* function);
// Null when name was not registered.
void* FindScriptNativeEntry(const char* name);
// Called by StartScriptRuntime: sends the runtime's "__Internal" lookups to the table.
void InstallScriptNativeEntries();
} // namespace Tarne

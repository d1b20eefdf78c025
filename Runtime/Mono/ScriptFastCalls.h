#pragma once
// Direct calls of parameterless instance methods through the runtime's unmanaged thunks (a native
// function pointer per method, made once and kept in ScriptingMethod::fastCode), for the calls
// made every frame: script updates and coroutine steps. They skip the generic invoke's argument
// handling and boxing. A thrown exception is logged with the context instance id. Main thread.
#include "Runtime/Scripting/ScriptingTypes.h"

namespace Tarne
{
struct ScriptingMethod;

namespace Scripting
{
// For a method without result; other methods go through the generic invoke.
void CallVoidMethodFast(ScriptingMethod* method, ScriptingObjectPtr self, int logContextInstanceID);
// For a method returning bool; false when it threw.
bool CallBooleanMethodFast(ScriptingMethod* method, ScriptingObjectPtr self, int logContextInstanceID, bool* threw);
// For a method returning an object; null when it threw.
ScriptingObjectPtr CallObjectMethodFast(ScriptingMethod* method, ScriptingObjectPtr self, int logContextInstanceID,
                                        bool* threw);
} // namespace Scripting
} // namespace Tarne

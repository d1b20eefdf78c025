#pragma once
// Logging a managed exception as one exception-kind log entry with the script's own file and line.
#include "Runtime/Scripting/ScriptingTypes.h"

#include <string>

namespace Tarne::Scripting
{
constexpr int kLogModeScriptException = 0x20104;

void LogException(ScriptingExceptionPtr exception, int instanceID, const std::string& prefix);
// Leaves out unchanged when the managed post-processing is unavailable or throws.
void PostprocessStackTrace(const char* stackTrace, std::string& out);
// The first "(at file:line" location of the trace that points into the project: one inside the
// engine's current directory or a relative path. Outputs are unchanged when there is none.
bool ExtractFileAndLine(const std::string& stackTrace, const std::string& currentDirectory, int& line,
                        std::string& file);
} // namespace Tarne::Scripting

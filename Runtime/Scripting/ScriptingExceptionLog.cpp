/*
 * Turns a managed exception into a log entry with message, stack trace and source location.
 * LogException asks a managed helper for the message and raw trace, has PostprocessStackTrace run
 * a second helper over the trace, then lets ExtractFileAndLine pick the location from the
 * processed text. A missing helper or location leaves its part empty and the entry is still
 * logged; if the first helper throws, an error about that is logged instead.
 */
#include "Runtime/Scripting/ScriptingExceptionLog.h"

#include "Runtime/Scripting/ScriptingRuntimeServices.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/Logging.h"

#include <algorithm>
#include <cstdlib>

namespace Tarne::Scripting
{
namespace
{
constexpr const char kLocationMarker[] = "(at ";
constexpr size_t kLocationMarkerLength = sizeof(kLocationMarker) - 1;

bool IsAbsolutePath(const std::string& path)
{
    return !path.empty() && path[0] == '/';
}

// One location starting the search at from: the file (slashes normalised), its line and the index
// of its ':' (where the next search starts).
bool NextLocation(const std::string& trace, size_t from, std::string& file, int& line, size_t& colon)
{
    size_t at = trace.find(kLocationMarker, from);
    if (at == std::string::npos)
        return false;
    // For "Run () (at Assets\A.cs:12)" the text between marker and colon gives Assets/A.cs, and
    // atoi reads 12, stopping at the closing bracket.
    size_t start = at + kLocationMarkerLength;
    colon = trace.find(':', start);
    if (colon == std::string::npos)
        return false;
    file = trace.substr(start, colon - start);
    std::replace(file.begin(), file.end(), '\\', '/');
    line = std::atoi(trace.c_str() + colon + 1);
    return true;
}
} // namespace

bool ExtractFileAndLine(const std::string& stackTrace, const std::string& currentDirectory, int& line,
                        std::string& file)
{
    std::string candidate;
    int candidateLine = 0;
    size_t colon = 0;
    if (!NextLocation(stackTrace, 0, candidate, candidateLine, colon))
        return false;
    // The first location is stored before the search goes on, so it remains the answer when no
    // relative path follows.
    file = candidate;
    line = candidateLine;
    const bool insideProject = !currentDirectory.empty() && candidate.compare(0, currentDirectory.size(), currentDirectory) == 0;
    if (insideProject || !IsAbsolutePath(candidate))
        return true;
    // With the current directory /proj, a trace of /lib/X.cs:3 followed by Assets/B.cs:7 gives
    // Assets/B.cs and 7; starting at the last colon keeps the search moving forward.
    while (NextLocation(stackTrace, colon, candidate, candidateLine, colon))
    {
        if (!IsAbsolutePath(candidate))
        {
            file = candidate;
            line = candidateLine;
            break;
        }
    }
    return true;
}

void PostprocessStackTrace(const char* stackTrace, std::string& out)
{
    const ScriptingRuntimeServices* services = GetScriptingRuntimeServices();
    if (services == nullptr || services->postprocessStacktrace == nullptr)
        return;
    // mono_runtime_invoke takes a by-value argument as a pointer to its value, but a string as the
    // reference itself.
    MonoBoolean strip = 1;
    void* arguments[] = {MonoStringNew(stackTrace), &strip};
    MonoObject* result = nullptr;
    MonoObject* thrown = nullptr;
    if (CheckCurrentThreadAttached())
        result = mono_runtime_invoke(services->postprocessStacktrace, nullptr, arguments, &thrown);
    if (thrown != nullptr)
    {
        ConsolePrintf("Failed to postprocess stacktrace\n");
        return;
    }
    out = MonoStringToStdString(reinterpret_cast<MonoString*>(result));
}

void LogException(ScriptingExceptionPtr exception, int instanceID, const std::string& prefix)
{
    const ScriptingRuntimeServices* services = GetScriptingRuntimeServices();
    MonoString* message = nullptr;
    MonoString* trace = nullptr;
    if (services != nullptr && services->extractStringFromException != nullptr)
    {
        // The helper writes message and trace through these addresses; both stay null when the
        // helper is missing.
        void* arguments[] = {exception, &message, &trace};
        MonoObject* thrown = nullptr;
        mono_runtime_invoke(services->extractStringFromException, nullptr, arguments, &thrown);
        if (thrown != nullptr)
        {
            std::string error = "Couldn't extract exception string from exception (another exception of class '";
            error += mono_class_get_name(mono_object_get_class(thrown));
            error += "' was thrown while processing the stack trace)";
            LogMessageEntry(error.c_str(), 0, __FILE__, __LINE__, kLogModeError, 0, 0);
            return;
        }
    }

    std::string text = MonoStringToStdString(message);
    if (!prefix.empty())
        text = prefix + text;
    const std::string rawTrace = MonoStringToStdString(trace);

    std::string file;
    // Line -1 and an empty file name are what gets logged when no location is found.
    int line = -1;
    std::string processed;
    if (!rawTrace.empty())
    {
        PostprocessStackTrace(rawTrace.c_str(), processed);
        ExtractFileAndLine(processed, services != nullptr ? services->currentDirectory : std::string(), line, file);
    }
    // The raw trace goes along as null, not as an empty string, when the exception gave none.
    LogMessageDispatch(text.c_str(), processed.c_str(), trace != nullptr ? rawTrace.c_str() : nullptr, 0,
                       file.c_str(), line, kLogModeScriptException, instanceID, 0);
}
} // namespace Tarne::Scripting

#pragma once
// The engine's one way of reporting: every error, warning, assertion and log line goes through
// LogMessageEntry, which lets the scripting layer rewrite the source position, hands the message
// to the script log callback and writes it to the console. ConsolePrintf is the plain path.

#include <cstdarg>
#include <source_location>
#include <string>

namespace Tarne
{
// Kind of a log entry, as the script log callback sees it.
enum LogType
{
    kLogTypeError = 0,
    kLogTypeAssert = 1,
    kLogTypeWarning = 2,
    kLogTypeLog = 3,
    kLogTypeException = 4,
};

// Mode bits used by the engine's own call sites; others pass through to the hooks unchanged.
enum LogMode
{
    kLogModeError = 0x1,
    kLogModeAssert = 0x2,
    kLogModeLog = 0x4,
    kLogModeWarning = 0x200,
    kLogModeException = 0x20000,
    kLogModeErrorMask = 0x102951,   // any of these bits makes an error
    kLogModeWarningMask = 0x1280,   // any of these makes a warning (after error and assert)
};

// Console level of plain console prints.
constexpr int kConsoleLevelPlain = 5;

// The console hook receives the already formatted text, never a format: text from outside (file
// names, script messages) must not be interpreted as printf directives further down.
using ConsoleHook = void (*)(int level, const char* text);
using LogPreprocessHook = void (*)(const std::string& message, std::string& callbackStackTrace,
                                   std::string& consoleStackTrace, int errorNumber, std::string& file,
                                   int& line, int mode, int instanceID);
using LogCallback = void (*)(const std::string& message, const std::string& stackTrace, int type);
using TextFilterHook = const char* (*)(const char* value);

// Always returns 0 so that it can stand in expressions.
int LogMessageEntry(const char* message, int errorNumber, const char* file, int line, int mode,
                    int instanceID, int identifier);

// The second half of LogMessageEntry; the scripting layer calls it directly with its own stack
// traces. consoleStackTrace may be null (the console text then carries no trace).
void LogMessageDispatch(const char* message, const char* callbackStackTrace, const char* consoleStackTrace,
                        int errorNumber, const char* file, int line, int mode, int instanceID, int identifier);

void ConsolePrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ConsoleWriteV(int level, const char* format, va_list args) __attribute__((format(printf, 2, 0)));
// Prints a long text in pieces of at most width characters (-1 = 1023), line by line.
void ConsolePrintLongText(const char* text, int width);

// The hook observes every console text; the console still writes it.
void SetConsoleHook(ConsoleHook hook);
// Replaces the console's own output (stdout): the writer receives every text instead, after the
// hook. Null gives the output back to stdout. A fuzzer that would otherwise spend its time
// printing sets a writer that discards.
void SetConsoleWriter(ConsoleHook writer);
void SetLogPreprocessHook(LogPreprocessHook hook);
void SetLogCallback(LogCallback callback, bool threaded);
void SetTextFilterHook(TextFilterHook hook);
const char* ApplyTextFilter(const char* value);

LogType LogTypeFromMode(int mode);
int ConsoleLevelFromMode(int mode);

// Call sites give the line number that identifies the report; the file is the calling source
// file, relative to the repository (the build maps the source folder away).
inline void ErrorAtLine(const char* message, int line, int instanceID = 0,
                        std::source_location where = std::source_location::current())
{
    LogMessageEntry(message, 0, where.file_name(), line, kLogModeError, instanceID, 0);
}
inline void WarningAtLine(const char* message, int line, int instanceID = 0,
                          std::source_location where = std::source_location::current())
{
    LogMessageEntry(message, 0, where.file_name(), line, kLogModeWarning, instanceID, 0);
}
inline void LogAtLine(const char* message, int line, int instanceID = 0,
                      std::source_location where = std::source_location::current())
{
    LogMessageEntry(message, 0, where.file_name(), line, kLogModeLog, instanceID, 0);
}
inline void ErrorAtLine(const std::string& message, int line, int instanceID = 0,
                        std::source_location where = std::source_location::current())
{
    ErrorAtLine(message.c_str(), line, instanceID, where);
}
inline void WarningAtLine(const std::string& message, int line, int instanceID = 0,
                          std::source_location where = std::source_location::current())
{
    WarningAtLine(message.c_str(), line, instanceID, where);
}
inline void LogAtLine(const std::string& message, int line, int instanceID = 0,
                      std::source_location where = std::source_location::current())
{
    LogAtLine(message.c_str(), line, instanceID, where);
}
} // namespace Tarne

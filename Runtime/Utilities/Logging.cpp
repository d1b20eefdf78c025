/*
 * Formats engine messages into console text and passes them to process-wide hooks. LogMessageEntry
 * runs the preprocess hook when one is set and ends in LogMessageDispatch, which derives type and
 * level from the mode bits, calls the log callback and then writes the text. Console output meets
 * in ConsoleWriteV, which formats once, shows the text to the hook and then gives it to the writer
 * or to stdout. The hooks are atomics loaded once per use, so setters need no lock, but a hook
 * loaded before its replacement may still be called afterwards.
 */
#include "Runtime/Utilities/Logging.h"

#include "Runtime/Utilities/MainThread.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <vector>

namespace Tarne
{
namespace
{
// Null means not installed. Users test and call the same loaded copy, so a concurrent reset cannot
// turn the call into a null call.
std::atomic<ConsoleHook> s_ConsoleHook{nullptr};
std::atomic<ConsoleHook> s_ConsoleWriter{nullptr};
std::atomic<LogPreprocessHook> s_PreprocessHook{nullptr};
std::atomic<LogCallback> s_LogCallback{nullptr};
std::atomic<bool> s_LogCallbackThreaded{false};
std::atomic<TextFilterHook> s_TextFilter{nullptr};

// Set while this thread dispatches an entry: a message logged from inside a hook or callback
// would recurse, so it is dropped.
thread_local bool t_Dispatching = false;

// Formats without a length limit; the console must show long shader logs whole.
std::string FormatUnbounded(const char* format, va_list args)
{
    char stackBuffer[1024];
    va_list copy;
    // vsnprintf consumes the list it is given, so each pass works on a fresh copy and args stays
    // usable for the second one.
    va_copy(copy, args);
    const int needed = vsnprintf(stackBuffer, sizeof(stackBuffer), format, copy);
    va_end(copy);
    if (needed < 0)
        return std::string();
    // needed excludes the terminator: 1023 characters still fit the stack buffer, while 1024 go to
    // a heap buffer of 1025.
    if (static_cast<size_t>(needed) < sizeof(stackBuffer))
        return std::string(stackBuffer, static_cast<size_t>(needed));
    std::vector<char> heap(static_cast<size_t>(needed) + 1);
    va_copy(copy, args);
    vsnprintf(heap.data(), heap.size(), format, copy);
    va_end(copy);
    return std::string(heap.data(), static_cast<size_t>(needed));
}

// Declared separately because GCC does not accept the attribute after the declarator of a
// definition; it makes the compiler check the arguments against the format.
void ConsoleWrite(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
void ConsoleWrite(int level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ConsoleWriteV(level, format, args);
    va_end(args);
}
} // namespace

// The first match wins, so a mode with several bits gets the earliest type tested: 0x201 holds an
// error and a warning bit and yields kLogTypeError.
LogType LogTypeFromMode(int mode)
{
    if (mode & kLogModeException)
        return kLogTypeException;
    if (mode & kLogModeErrorMask)
        return kLogTypeError;
    if (mode & kLogModeAssert)
        return kLogTypeAssert;
    if (mode & kLogModeWarningMask)
        return kLogTypeWarning;
    return kLogTypeLog;
}

// Tests other bits in another order than LogTypeFromMode, so the two results are independent: mode
// 0x5 has type error but level 3, because the log bit is tested first here. Plain error and
// exception modes fall through to 0.
int ConsoleLevelFromMode(int mode)
{
    if (mode & 0x404)
        return 3;
    if (mode & 0x280)
        return 2;
    if (mode & kLogModeAssert)
        return 1;
    return 0;
}

int LogMessageEntry(const char* message, int errorNumber, const char* file, int line, int mode,
                    int instanceID, int identifier)
{
    if (message == nullptr)
        message = "";
    if (file == nullptr)
        file = "";
    std::string callbackTrace;
    std::string consoleTrace;
    if (LogPreprocessHook hook = s_PreprocessHook.load())
    {
        // A copy the hook can rewrite; it must outlive the dispatch below, which receives a
        // pointer into it. The line is rewritten in place through the by-value parameter.
        std::string fileText(file);
        const std::string messageText(message);
        hook(messageText, callbackTrace, consoleTrace, errorNumber, fileText, line, mode, instanceID);
        LogMessageDispatch(message, callbackTrace.c_str(), consoleTrace.c_str(), errorNumber, fileText.c_str(),
                           line, mode, instanceID, identifier);
        return 0;
    }
    LogMessageDispatch(message, callbackTrace.c_str(), consoleTrace.c_str(), errorNumber, file, line, mode,
                       instanceID, identifier);
    return 0;
}

void LogMessageDispatch(const char* message, const char* callbackStackTrace, const char* consoleStackTrace,
                        int errorNumber, const char* file, int line, int mode, int instanceID, int identifier)
{
    (void)instanceID;
    (void)identifier;
    if (message == nullptr)
        message = "";
    if (file == nullptr)
        file = "";
    const LogType type = LogTypeFromMode(mode);
    if (t_Dispatching)
        return;
    t_Dispatching = true;

    LogCallback callback = s_LogCallback.load();
    // Off the main thread the callback runs only if it was registered as threaded; the console
    // output below happens either way.
    if (callback != nullptr && (s_LogCallbackThreaded.load() || CurrentThreadIsMainThread()))
        callback(message, callbackStackTrace != nullptr ? callbackStackTrace : "", type);

    std::string text(message);
    // An empty trace still appends the newline, and LogMessageEntry never passes null. Message "a"
    // from there becomes "a\n" and so takes the multi-line form.
    if (consoleStackTrace != nullptr)
    {
        text += '\n';
        text += consoleStackTrace;
    }
    const int level = ConsoleLevelFromMode(mode);
    const bool multiLine = text.find('\n') != std::string::npos;
    // Variadic arguments are not converted to the format's type, so both ints are widened to match
    // %li.
    const long errorValue = errorNumber;
    const long lineValue = line;
    if (errorNumber != 0)
    {
        if (multiLine)
            ConsoleWrite(level, "%s \n(Error: %li Filename: %s Line: %li)\n\n", text.c_str(), errorValue, file,
                         lineValue);
        else
            ConsoleWrite(level, "%s (Error: %li Filename: %s Line: %li)\n", text.c_str(), errorValue, file,
                         lineValue);
    }
    else
    {
        if (multiLine)
            ConsoleWrite(level, "%s \n(Filename: %s Line: %li)\n\n", text.c_str(), file, lineValue);
        else
            ConsoleWrite(level, "%s (Filename: %s Line: %li)\n", text.c_str(), file, lineValue);
    }
    t_Dispatching = false;
}

void ConsolePrintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ConsoleWriteV(kConsoleLevelPlain, format, args);
    va_end(args);
}

void ConsoleWriteV(int level, const char* format, va_list args)
{
    static FILE* const s_Console = stdout;
    const std::string text = FormatUnbounded(format, args);
    if (ConsoleHook hook = s_ConsoleHook.load())
        hook(level, text.c_str());
    // A writer replaces stdout entirely, hence the return; the hook above has already seen the
    // text.
    if (ConsoleHook writer = s_ConsoleWriter.load())
    {
        writer(level, text.c_str());
        return;
    }
    if (s_Console == nullptr)
        return;
    // Written as bytes, not as a format, so percent signs in the text stay as they are. The flush
    // keeps output from being stuck in the buffer if the process dies.
    fwrite(text.data(), 1, text.size(), s_Console);
    fflush(s_Console);
}

void ConsolePrintLongText(const char* text, int width)
{
    if (text == nullptr)
        return;
    const size_t pieceWidth = width < 0 ? 1023 : static_cast<size_t>(width);
    // A width of 0 would never advance p and would loop forever on the first non-empty line.
    if (pieceWidth == 0)
        return;
    const auto isBreak = [](char c) { return c == '\n' || c == '\r'; };
    const char* p = text;
    while (isBreak(*p))
        ++p;
    std::string piece;
    while (*p != '\0')
    {
        const char* end = p;
        while (*end != '\0' && !isBreak(*end))
            ++end;
        const size_t length = static_cast<size_t>(end - p);
        // Cuts one full piece and measures the rest again. With width 4, "abcdefghij" prints as
        // "abcd", "efgh" and "ij"; a rest of exactly 4 is printed below without an empty piece
        // after it.
        if (length > pieceWidth)
        {
            piece.assign(p, pieceWidth);
            ConsolePrintf("%s\n", piece.c_str());
            p += pieceWidth;
            continue;
        }
        piece.assign(p, length);
        ConsolePrintf("%s\n", piece.c_str());
        p = end;
        // Skips a whole run of breaks, so "\r\n" counts as one and blank lines are not printed.
        while (isBreak(*p))
            ++p;
    }
}

void SetConsoleHook(ConsoleHook hook)
{
    s_ConsoleHook.store(hook);
}

void SetConsoleWriter(ConsoleHook writer)
{
    s_ConsoleWriter.store(writer);
}

void SetLogPreprocessHook(LogPreprocessHook hook)
{
    s_PreprocessHook.store(hook);
}

void SetLogCallback(LogCallback callback, bool threaded)
{
    // Flag before callback, the reverse of the order in which LogMessageDispatch loads them: a
    // thread that sees the new callback also sees its flag.
    s_LogCallbackThreaded.store(threaded);
    s_LogCallback.store(callback);
}

void SetTextFilterHook(TextFilterHook hook)
{
    s_TextFilter.store(hook);
}

// Without a hook the caller gets its own pointer back.
const char* ApplyTextFilter(const char* value)
{
    TextFilterHook hook = s_TextFilter.load();
    return hook != nullptr ? hook(value) : value;
}
} // namespace Tarne

/*
 * Checks how log calls become console text, a kind and a level, and which hooks get to see them.
 * LogCapture records the finished console text, a log callback receives the bare message, and a
 * preprocess hook can rewrite position and traces before the text is built. Callback, preprocess
 * hook and console writer are global function pointers, so a test that sets one has to set it back
 * to null, or later tests would run through it.
 */
#include "Runtime/Utilities/Logging.h"

#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace Tarne
{
namespace
{
struct ModeCase
{
    int mode;
    LogType type;
    int consoleLevel;
};

TEST(Logging, ModeGivesKindAndConsoleLevel)
{
    // Kind and level are chosen separately: 0x2 alone is an assert at level 1 and 0x200 alone a
    // warning at level 2, while 0x202 is an assert at level 2. In 0x20001 the exception wins over
    // the error that 0x1 gives by itself.
    const ModeCase cases[] = {
        {0x20001, kLogTypeException, 0}, {0x202, kLogTypeAssert, 2}, {0x80, kLogTypeWarning, 2},
        {0x4, kLogTypeLog, 3},           {0x1000, kLogTypeWarning, 0}, {0x1, kLogTypeError, 0},
        {0x200, kLogTypeWarning, 2},     {0x8011, kLogTypeError, 0},   {0x400, kLogTypeLog, 3},
        {0x0, kLogTypeLog, 0},           {0x2, kLogTypeAssert, 1},     {0x100000, kLogTypeError, 0},
    };
    for (const ModeCase& c : cases)
    {
        EXPECT_EQ(LogTypeFromMode(c.mode), c.type) << std::hex << c.mode;
        EXPECT_EQ(ConsoleLevelFromMode(c.mode), c.consoleLevel) << std::hex << c.mode;
    }
}

TEST(Logging, EntryWithoutErrorNumberPrintsMultiLineFormat)
{
    TestSupport::LogCapture capture;
    LogMessageEntry("Invalid job group ID", 0, "", 206, kLogModeError, 0, 0);
    ASSERT_EQ(capture.Entries().size(), 1u);
    // Error number 0 leaves out the Error part, the missing trace leaves a line with a single
    // space, and the empty file name leaves two spaces before Line.
    EXPECT_EQ(capture.Entries()[0].text, "Invalid job group ID\n \n(Filename:  Line: 206)\n\n");
    EXPECT_EQ(capture.Entries()[0].level, 0);
}

// The helpers name the file they are called from, relative to the repository, and keep the line
// the call site gives; the kind still follows the helper.
TEST(Logging, HelpersNameTheCallingFile)
{
    TestSupport::LogCapture capture;
    ErrorAtLine("error", 11);
    WarningAtLine(std::string("warning"), 12);
    LogAtLine("log", 13, 5);
    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 3u);
    // The leading space is the line of the missing trace. Moving this test to another path changes
    // the expected text.
    const std::string place = " \n(Filename: Tests/Runtime/Utilities/LoggingTests.cpp Line: ";
    EXPECT_EQ(entries[0].text, "error\n" + place + "11)\n\n");
    EXPECT_EQ(entries[1].text, "warning\n" + place + "12)\n\n");
    EXPECT_EQ(entries[2].text, "log\n" + place + "13)\n\n");
    EXPECT_EQ(entries[1].level, 2);
    EXPECT_EQ(entries[2].level, 3);
}

TEST(Logging, DispatchFormatsByErrorNumberAndNewline)
{
    TestSupport::LogCapture capture;
    // A null third argument gives the one-line form, a trace the multi-line one; error number 5 is
    // printed, 0 is left out.
    LogMessageDispatch("msg", "", nullptr, 5, "f", 7, kLogModeError, 0, 0);
    LogMessageDispatch("msg", "", "trace", 5, "f", 7, kLogModeError, 0, 0);
    LogMessageDispatch("msg", "", nullptr, 0, "f", 7, kLogModeWarning, 0, 0);
    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].text, "msg (Error: 5 Filename: f Line: 7)\n");
    EXPECT_EQ(entries[1].text, "msg\ntrace \n(Error: 5 Filename: f Line: 7)\n\n");
    EXPECT_EQ(entries[2].text, "msg (Filename: f Line: 7)\n");
    EXPECT_EQ(entries[2].level, 2);
}

TEST(Logging, ConsoleHookReceivesFormattedTextNotAFormat)
{
    TestSupport::LogCapture capture;
    // Message and file name both hold printf directives; used as a format they would be expanded,
    // and %n would write through an argument that was not passed.
    LogMessageEntry("100%s %n %d", 0, "%s", 1, kLogModeLog, 0, 0);
    EXPECT_EQ(capture.Text(), "100%s %n %d\n \n(Filename: %s Line: 1)\n\n");
}

struct WrittenText
{
    // Static, because the writer is a plain function pointer with no object behind it; pieces are
    // appended, so a message may arrive in several calls.
    static inline std::string text;
    static void Write(int, const char* piece) { text += piece; }
};

TEST(Logging, ConsoleWriterReplacesStdoutWhileTheHookStillObserves)
{
    WrittenText::text.clear();
    TestSupport::LogCapture capture;
    testing::internal::CaptureStdout();
    SetConsoleWriter(&WrittenText::Write);
    ConsolePrintf("quiet %d\n", 1);
    ErrorAtLine("damaged", 5);
    // A null writer sends output to stdout again, which is why the loud line alone is found there.
    SetConsoleWriter(nullptr);
    ConsolePrintf("loud %d\n", 2);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ("loud 2\n", out);
    // rfind with position 0 is a prefix test, so whatever follows the message, such as its
    // position, is left open.
    EXPECT_EQ(0u, WrittenText::text.rfind("quiet 1\ndamaged", 0)) << WrittenText::text;
    EXPECT_TRUE(capture.Contains("quiet 1") && capture.Contains("damaged") && capture.Contains("loud 2"));
}

struct CallbackLog
{
    // These statics outlive a test, so Reset has to come before each use.
    static inline int calls = 0;
    static inline std::string lastMessage;
    static inline int lastType = -1;
    static void Record(const std::string& message, const std::string&, int type)
    {
        ++calls;
        lastMessage = message;
        lastType = type;
    }
    static void LogsAgain(const std::string& message, const std::string&, int)
    {
        ++calls;
        lastMessage = message;
        // Logs while the callback is still running; without a guard in the logger this would call
        // itself without end.
        LogMessageEntry("inner", 0, "", 2, kLogModeError, 0, 0);
    }
    static void Reset()
    {
        calls = 0;
        lastMessage.clear();
        lastType = -1;
    }
};

TEST(Logging, NestedLogFromCallbackIsDropped)
{
    CallbackLog::Reset();
    TestSupport::LogCapture capture;
    SetLogCallback(&CallbackLog::LogsAgain, false);
    LogMessageEntry("outer", 0, "", 1, kLogModeError, 0, 0);
    SetLogCallback(nullptr, false);
    // A single call shows that the inner message did not come back to the callback; it does not
    // reach the console either.
    EXPECT_EQ(CallbackLog::calls, 1);
    EXPECT_EQ(CallbackLog::lastMessage, "outer");
    EXPECT_FALSE(capture.Contains("inner"));
    EXPECT_TRUE(capture.Contains("outer"));
}

TEST(Logging, WorkerThreadMessageSkipsNonThreadedCallback)
{
    CallbackLog::Reset();
    TestSupport::LogCapture capture;
    SetLogCallback(&CallbackLog::Record, false);
    // The join lets the plain counters be read without a race. With false the callback is passed
    // over on this thread although the console still gets the message; with true, below, it runs
    // on the worker.
    std::thread([] { LogMessageEntry("from worker", 0, "", 3, kLogModeWarning, 0, 0); }).join();
    EXPECT_EQ(CallbackLog::calls, 0);
    EXPECT_TRUE(capture.Contains("from worker"));

    SetLogCallback(&CallbackLog::Record, true);
    std::thread([] { LogMessageEntry("threaded", 0, "", 3, kLogModeWarning, 0, 0); }).join();
    SetLogCallback(nullptr, false);
    EXPECT_EQ(CallbackLog::calls, 1);
    EXPECT_EQ(CallbackLog::lastType, kLogTypeWarning);
}

void RewritePosition(const std::string&, std::string& callbackTrace, std::string& consoleTrace, int,
                     std::string& file, int& line, int, int)
{
    // The parameters are references, so the changes reach the logger; console text uses
    // consoleTrace, and callbackTrace does not appear in it.
    callbackTrace = "cb-trace";
    consoleTrace = "console-trace";
    file = "Script.cs";
    line = 42;
}

TEST(Logging, PreprocessHookRewritesFileLineAndTraces)
{
    CallbackLog::Reset();
    TestSupport::LogCapture capture;
    SetLogPreprocessHook(&RewritePosition);
    LogMessageEntry("boom", 0, "engine.cpp", 1, kLogModeError, 0, 0);
    SetLogPreprocessHook(nullptr);
    EXPECT_EQ(capture.Text(), "boom\nconsole-trace \n(Filename: Script.cs Line: 42)\n\n");
}

TEST(Logging, LongTextIsPrintedInPieces)
{
    TestSupport::LogCapture capture;
    ConsolePrintLongText(std::string(3000, 'x').c_str(), -1);
    auto entries = capture.Entries();
    // With -1 a piece holds up to 1023 characters plus a newline: 3000 = 1023 + 1023 + 954, which
    // makes the last entry 955 long.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].text.size(), 1024u); // piece plus its newline
    EXPECT_EQ(entries[1].text.size(), 1024u);
    EXPECT_EQ(entries[2].text.size(), 955u);
    EXPECT_EQ(entries[0].level, kConsoleLevelPlain);

    capture.Clear();
    ConsolePrintLongText("\r\n\r\nabc\r\n", -1);
    entries = capture.Entries();
    // Empty lines and carriage returns produce no entries of their own.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text, "abc\n");

    capture.Clear();
    // The limit of 2 does not count the added newline, and each line is split by itself: "one"
    // gives "on" and "e", and "two" starts a new piece.
    ConsolePrintLongText("one\n\ntwo", 2);
    entries = capture.Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].text, "on\n");
    EXPECT_EQ(entries[1].text, "e\n");
    EXPECT_EQ(entries[2].text, "tw\n");
    EXPECT_EQ(entries[3].text, "o\n");
}

TEST(Logging, TextFilterPassesValueThroughWhenNoHook)
{
    const char* value = "text";
    // On two char pointers EXPECT_EQ compares addresses, so the same pointer must come back, not
    // just equal text.
    EXPECT_EQ(ApplyTextFilter(value), value);
}
} // namespace
} // namespace Tarne

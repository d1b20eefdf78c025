/*
 * Crashes a forked child on purpose and checks the report it writes to standard error and the way
 * it ends. RunChild installs an earlier handler or the default action, then the report on top of
 * it, and triggers the fault. The parent collects the text through a pipe together with the wait
 * status. The exit code or the ending signal shows whether control went on to the earlier handler,
 * the default action or the time limit.
 */
#include "Runtime/Utilities/FatalSignalReport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace Tarne
{
namespace
{
// A volatile write the compiler may not drop.
volatile unsigned char g_Sink = 0;

void WriteText(const char* text)
{
    const ssize_t written = write(STDERR_FILENO, text, strlen(text));
    (void)written;
}

// A call through a pointer to the stack, as a call through a stale callback pointer goes: the fault
// is at an address that is no code, and only the return address on the stack names the caller.
[[gnu::noinline]] void CallIntoTheStack()
{
    alignas(16) unsigned char bytes[64] = {0xc3};
    // The volatile pointer is read at run time, so the compiler cannot see the target and resolve
    // the call itself.
    void (*volatile target)() = reinterpret_cast<void (*)()>(bytes);
    char line[64];
    snprintf(line, sizeof(line), "calling %p\n", static_cast<void*>(bytes));
    // Printed before the call, so the parent can compare this address with the pc in the report.
    WriteText(line);
    target();
    g_Sink = bytes[1]; // keeps the call a call, not a jump that would leave no return address
}

extern "C" void EarlierHandlerThatEnds(int, siginfo_t*, void*)
{
    WriteText("earlier handler\n");
    // An exit code that no other path in the child uses, so 7 proves this handler ran.
    _exit(7);
}

extern "C" void EarlierHandlerThatHangs(int, siginfo_t*, void*)
{
    WriteText("earlier handler\n");
    // pause returns once a caught signal has been handled, so the loop is what keeps the handler
    // from ever ending.
    for (;;)
        pause();
}

// Claims every address, so even the fault on the stack counts as the runtime's own.
bool AlwaysRuntimeCode(const void*)
{
    return true;
}

enum class Earlier
{
    kEnds,
    kHangs,
    kDefault,
};

enum class Fault
{
    kCallIntoTheStack,
    kAbort,
};

struct Outcome
{
    std::string output;
    // The raw value from waitpid, to be read with the WIF macros.
    int status = 0;
    double seconds = 0;
};

// Runs the fault in a child with the report installed over the earlier handler.
Outcome RunChild(Earlier earlier, Fault fault, RuntimeCodeQuery runtimeCode, unsigned exitSeconds)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0)
    {
        dup2(pipeEnds[1], STDERR_FILENO);
        // The child keeps only the writing side.
        close(pipeEnds[0]);
        const int signal = fault == Fault::kAbort ? SIGABRT : SIGSEGV;
        if (earlier != Earlier::kDefault)
        {
            struct sigaction action = {};
            action.sa_sigaction = earlier == Earlier::kEnds ? &EarlierHandlerThatEnds : &EarlierHandlerThatHangs;
            action.sa_flags = SA_SIGINFO;
            sigemptyset(&action.sa_mask);
            sigaction(signal, &action, nullptr);
        }
        else
            ::signal(signal, SIG_DFL);
        // Comes after the earlier handler is set, since that is the one the report must find and
        // pass the signal to.
        InstallFatalSignalReport(runtimeCode, exitSeconds);
        if (fault == Fault::kAbort)
            abort();
        CallIntoTheStack();
        // Reached only if the call returns. Code 0 then fails the test, and _exit keeps the child
        // from running on into the parent's test run.
        _exit(0);
    }
    // While the parent held this end open, read would never see the end of the stream.
    close(pipeEnds[1]);
    Outcome outcome;
    char buffer[4096];
    // Reads to the end before waiting: a child blocked on a full pipe could not exit, and waitpid
    // would hang. An interrupted read is repeated; other errors end the loop.
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof(buffer))) != 0;)
        if (n > 0)
            outcome.output.append(buffer, static_cast<size_t>(n));
        else if (errno != EINTR)
            break;
    close(pipeEnds[0]);
    waitpid(child, &outcome.status, 0);
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return outcome;
}

uintptr_t AddressAfter(const std::string& text, const std::string& marker)
{
    const size_t at = text.find(marker);
    // Base 16 accepts the 0x that %p prints and stops at the first character that is no hex digit.
    // A missing marker gives 0, which the caller checks for.
    return at == std::string::npos ? 0 : static_cast<uintptr_t>(strtoull(text.c_str() + at + marker.size(), nullptr, 16));
}

TEST(FatalSignalReport, ANativeFaultIsReportedWithItsCallerThenTheEarlierHandlerRuns)
{
    const Outcome outcome = RunChild(Earlier::kEnds, Fault::kCallIntoTheStack, nullptr, 30);
    ASSERT_TRUE(WIFEXITED(outcome.status)) << outcome.output;
    EXPECT_EQ(7, WEXITSTATUS(outcome.status)) << outcome.output;
    const std::string& text = outcome.output;
    EXPECT_NE(std::string::npos, text.find("native crash: SIGSEGV (11)")) << text;
    const uintptr_t target = AddressAfter(text, "calling ");
    ASSERT_NE(0u, target) << text;
    EXPECT_EQ(target, AddressAfter(text, "native crash: pc ")) << text;
    EXPECT_NE(std::string::npos, text.find("(not code: a call through a stale pointer")) << text;
    EXPECT_NE(std::string::npos, text.find(" rsp=")) << text;
    // The return address of the call: the unwinder cannot get past the bad pc, the stack scan can.
    const uintptr_t returnAddress = AddressAfter(text, "native crash: stack sp+0x0 ");
    const auto caller = reinterpret_cast<uintptr_t>(&CallIntoTheStack);
    EXPECT_GT(returnAddress, caller) << text;
    // 1024 is a generous bound on the function's size; the address only has to lie inside it.
    EXPECT_LT(returnAddress, caller + 1024) << text;
    const size_t end = text.find("native crash: end of report");
    ASSERT_NE(std::string::npos, end) << text;
    EXPECT_LT(end, text.find("earlier handler")) << "the report comes before the earlier handler\n" << text;
}

TEST(FatalSignalReport, AFaultInTheRuntimesCodeGoesToItsHandlerUnreported)
{
    const Outcome outcome = RunChild(Earlier::kEnds, Fault::kCallIntoTheStack, &AlwaysRuntimeCode, 30);
    ASSERT_TRUE(WIFEXITED(outcome.status)) << outcome.output;
    EXPECT_EQ(7, WEXITSTATUS(outcome.status)) << outcome.output;
    EXPECT_EQ(std::string::npos, outcome.output.find("native crash:")) << outcome.output;
}

TEST(FatalSignalReport, AnEarlierHandlerThatNeverReturnsIsEndedByTheBound)
{
    // The limit is one second, and the child is expected to die from SIGALRM rather than leave the
    // handler.
    const Outcome outcome = RunChild(Earlier::kHangs, Fault::kCallIntoTheStack, nullptr, 1);
    ASSERT_TRUE(WIFSIGNALED(outcome.status)) << outcome.output;
    EXPECT_EQ(SIGALRM, WTERMSIG(outcome.status)) << outcome.output;
    EXPECT_LT(outcome.seconds, 20.0);
    EXPECT_NE(std::string::npos, outcome.output.find("native crash: end of report")) << outcome.output;
    EXPECT_NE(std::string::npos, outcome.output.find("earlier handler")) << outcome.output;
}

TEST(FatalSignalReport, WithoutAnEarlierHandlerTheSignalEndsTheProcess)
{
    struct Case
    {
        Fault fault;
        int signal;
        const char* heading;
    };
    const Case cases[] = {
        {Fault::kCallIntoTheStack, SIGSEGV, "native crash: SIGSEGV"},
        // An abort, as the C library's heap checks end: the unwinder names the frames.
        {Fault::kAbort, SIGABRT, "native crash: SIGABRT"},
    };
    for (const Case& c : cases)
    {
        const Outcome outcome = RunChild(Earlier::kDefault, c.fault, nullptr, 30);
        ASSERT_TRUE(WIFSIGNALED(outcome.status)) << outcome.output;
        // The child must die from the original signal, so whoever waits for it sees the true
        // cause.
        EXPECT_EQ(c.signal, WTERMSIG(outcome.status)) << outcome.output;
        EXPECT_NE(std::string::npos, outcome.output.find(c.heading)) << outcome.output;
        EXPECT_NE(std::string::npos, outcome.output.find("native crash: unwound frames\n")) << outcome.output;
        EXPECT_NE(std::string::npos, outcome.output.find("native crash: end of report")) << outcome.output;
    }
}
} // namespace
} // namespace Tarne

#pragma once
// A report of a fatal native fault, written to the process's error output before anything else
// handles the signal. The script runtime turns faults in its own code into exceptions and reports
// native ones itself, but its reporter allocates, forks a debugger and stops the other threads, so
// on a corrupted heap it hangs without naming the faulting frame. This report comes first and uses
// nothing that can block on the heap: the signal, the fault address, the thread, the registers, the
// unwound frames and the code addresses found on the stack (after a call through a stale pointer
// the unwinder stops at the bad address, and the word at the stack pointer is the caller's return
// address). Then the handler that was there before runs, bounded by a timer that ends the process
// if it never returns.
#include <csignal>

namespace Tarne
{
// True when the fault at pc belongs to the code of a runtime that handles it (a null reference in
// compiled script code). Called from the signal handler: must not allocate or block.
using RuntimeCodeQuery = bool (*)(const void* pc);

// Installs the report for SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT in front of the handlers
// already installed, which it calls after the report. Install it after the script runtime's
// handlers. runtimeCode may be null (no fault is the runtime's). exitSeconds bounds the earlier
// handlers' time after a report (0: unbounded). Installing again replaces the query and the bound.
void InstallFatalSignalReport(RuntimeCodeQuery runtimeCode, unsigned exitSeconds);
// Puts the earlier handlers back.
void UninstallFatalSignalReport();

// The report of one fault, written to fd; context is the handler's ucontext_t (may be null).
// Async-signal-safe apart from the unwinder and the loader's address lookups.
void WriteFatalSignalReport(int fd, int signal, const siginfo_t* info, const void* context,
                            RuntimeCodeQuery runtimeCode);
} // namespace Tarne

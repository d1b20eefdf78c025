/*
 * Handles fatal signals by writing a line-by-line report to stderr and then passing the signal on
 * to the handler that was installed before. Installation saves the earlier actions in a table that
 * runs parallel to the signal list; forwarding and uninstalling read them from there. The handler
 * first asks the runtime query whether the fault belongs to script code, and such faults are
 * forwarded without report or timer. The report gathers module code ranges into static storage
 * before it judges the program counter and scans the stack. That storage is shared, so only one
 * report may run at a time, which an atomic flag ensures within the handler.
 */
#include "Runtime/Utilities/FatalSignalReport.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <ucontext.h>
#include <unistd.h>

namespace Tarne
{
namespace
{
// The position in this array is also the index into s_Previous.
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);

struct sigaction s_Previous[kSignalCount];
bool s_Installed = false;
// Atomic because the handler may read it on any thread while an install or uninstall changes it.
std::atomic<RuntimeCodeQuery> s_RuntimeCode{nullptr};
std::atomic<unsigned> s_ExitSeconds{0};
// Set by the first report: a fault in another thread or in an earlier handler while it runs adds
// no second report between the lines of the first.
std::atomic<bool> s_Reported{false};

// One line of the report, built without the heap and written with one write.
class Line
{
public:
    explicit Line(int fd) : m_Fd(fd) {}
    // Skips null and cuts text off at 511 characters, so the newline added by End always has room.
    Line& Text(const char* text)
    {
        while (text != nullptr && *text != '\0' && m_Length < sizeof(m_Buffer) - 1)
            m_Buffer[m_Length++] = *text++;
        return *this;
    }
    Line& Hex(uintptr_t value)
    {
        // Digits come out lowest first and are copied back in reverse: 0x1f4 is collected as 4, f,
        // 1. The do loop runs once even for zero, which prints 0x0.
        char digits[2 + 2 * sizeof(value)];
        int count = 0;
        do
        {
            digits[count++] = "0123456789abcdef"[value & 0xf];
            value >>= 4;
        } while (value != 0);
        Text("0x");
        while (count > 0 && m_Length < sizeof(m_Buffer) - 1)
            m_Buffer[m_Length++] = digits[--count];
        return *this;
    }
    Line& Decimal(long value)
    {
        char digits[24];
        int count = 0;
        const bool negative = value < 0;
        // Negating in unsigned arithmetic also works for the lowest long, whose magnitude does not
        // fit in a long.
        unsigned long magnitude = negative ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
        do
        {
            digits[count++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (negative)
            Text("-");
        while (count > 0 && m_Length < sizeof(m_Buffer) - 1)
            m_Buffer[m_Length++] = digits[--count];
        return *this;
    }
    // A write may take only part of the line or be interrupted by a signal, so it continues from
    // the bytes already written and gives up on other errors. Resetting the length makes the
    // object ready for another line.
    void End()
    {
        m_Buffer[m_Length++] = '\n';
        size_t written = 0;
        while (written < m_Length)
        {
            const ssize_t n = write(m_Fd, m_Buffer + written, m_Length - written);
            if (n <= 0 && errno != EINTR)
                break;
            if (n > 0)
                written += static_cast<size_t>(n);
        }
        m_Length = 0;
    }

private:
    int m_Fd;
    size_t m_Length = 0;
    char m_Buffer[512];
};

const char* SignalName(int signal)
{
    switch (signal)
    {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGILL:
        return "SIGILL";
    case SIGFPE:
        return "SIGFPE";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "signal";
    }
}

// Returns -1 for a signal outside the table; Forward then falls back to the default action.
int IndexOf(int signal)
{
    for (int i = 0; i < kSignalCount; ++i)
        if (kSignals[i] == signal)
            return i;
    return -1;
}

// The executable segments of the loaded modules, gathered at the fault (modules come and go).
struct CodeRange
{
    uintptr_t begin;
    uintptr_t end;
};
// The table is static, so filling it needs neither the heap nor much of the signal stack. Segments
// beyond the limit are dropped, and addresses in them are not recognised as module code.
constexpr int kMaxCodeRanges = 256;
CodeRange s_CodeRanges[kMaxCodeRanges];
int s_CodeRangeCount = 0;

// Callback for dl_iterate_phdr. Segment addresses are relative to the load address: a module
// loaded at 0x7f0000000000 with a segment at 0x1000 of size 0x2000 covers 0x7f0000001000 up to,
// but not including, 0x7f0000003000.
int AddCodeRanges(dl_phdr_info* info, size_t, void*)
{
    for (int i = 0; i < info->dlpi_phnum && s_CodeRangeCount < kMaxCodeRanges; ++i)
    {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type == PT_LOAD && (header.p_flags & PF_X) != 0)
        {
            const uintptr_t begin = info->dlpi_addr + header.p_vaddr;
            s_CodeRanges[s_CodeRangeCount++] = CodeRange{begin, begin + header.p_memsz};
        }
    }
    // A nonzero result would stop the iteration at this module.
    return 0;
}

bool InModuleCode(uintptr_t address)
{
    for (int i = 0; i < s_CodeRangeCount; ++i)
        if (address >= s_CodeRanges[i].begin && address < s_CodeRanges[i].end)
            return true;
    return false;
}

// "module+0xoffset (symbol+0xoffset)", the form addr2line takes.
void Describe(Line& line, uintptr_t address, RuntimeCodeQuery runtimeCode)
{
    line.Hex(address);
    // The module offset is the distance from the load base, so it stays comparable between runs
    // that load the module elsewhere. The runtime is asked only when the loader knows no module
    // for the address.
    Dl_info found;
    if (dladdr(reinterpret_cast<void*>(address), &found) != 0 && found.dli_fname != nullptr)
    {
        line.Text(" ").Text(found.dli_fname).Text("+").Hex(address - reinterpret_cast<uintptr_t>(found.dli_fbase));
        if (found.dli_sname != nullptr)
            line.Text(" (").Text(found.dli_sname).Text("+").Hex(address - reinterpret_cast<uintptr_t>(found.dli_saddr)).Text(")");
    }
    else if (runtimeCode != nullptr && runtimeCode(reinterpret_cast<const void*>(address)))
        line.Text(" (script code)");
}

// Reads memory that may not be mapped without faulting.
bool ReadWords(uintptr_t at, uintptr_t* into, size_t count)
{
    // The kernel does the copying from this same process, so an unmapped address gives an error or
    // a short count instead of a second fault. A short count is treated as failure too.
    iovec local{into, count * sizeof(uintptr_t)};
    iovec remote{reinterpret_cast<void*>(at), count * sizeof(uintptr_t)};
    return syscall(SYS_process_vm_readv, getpid(), &local, 1ul, &remote, 1ul, 0ul) ==
           static_cast<ssize_t>(count * sizeof(uintptr_t));
}

// Zero stands for unknown, as with a null context or another processor type; the report then
// leaves out the parts that need the value.
struct Registers
{
    uintptr_t pc = 0;
    uintptr_t sp = 0;
};

Registers RegistersOf(const void* context)
{
    Registers registers;
#if defined(__x86_64__)
    if (context != nullptr)
    {
        const mcontext_t& machine = static_cast<const ucontext_t*>(context)->uc_mcontext;
        registers.pc = static_cast<uintptr_t>(machine.gregs[REG_RIP]);
        registers.sp = static_cast<uintptr_t>(machine.gregs[REG_RSP]);
    }
#elif defined(__aarch64__)
    if (context != nullptr)
    {
        const mcontext_t& machine = static_cast<const ucontext_t*>(context)->uc_mcontext;
        registers.pc = static_cast<uintptr_t>(machine.pc);
        registers.sp = static_cast<uintptr_t>(machine.sp);
    }
#else
    (void)context;
#endif
    return registers;
}

void WriteRegisters(int fd, const void* context)
{
#if defined(__x86_64__)
    if (context == nullptr)
        return;
    const greg_t* g = static_cast<const ucontext_t*>(context)->uc_mcontext.gregs;
    struct Named
    {
        const char* name;
        int index;
    };
    static constexpr Named kNamed[] = {{"rax", REG_RAX}, {"rbx", REG_RBX}, {"rcx", REG_RCX}, {"rdx", REG_RDX},
                                       {"rsi", REG_RSI}, {"rdi", REG_RDI}, {"rbp", REG_RBP}, {"rsp", REG_RSP},
                                       {"r8", REG_R8},   {"r9", REG_R9},   {"r10", REG_R10}, {"r11", REG_R11},
                                       {"r12", REG_R12}, {"r13", REG_R13}, {"r14", REG_R14}, {"r15", REG_R15}};
    // All sixteen registers fit on one line: each takes at most 23 characters, 368 together, and
    // the heading takes 23 more, well under the 511 available.
    Line line(fd);
    line.Text("native crash: registers");
    for (const Named& named : kNamed)
        line.Text(" ").Text(named.name).Text("=").Hex(static_cast<uintptr_t>(g[named.index]));
    line.End();
#else
    (void)fd;
    (void)context;
#endif
}

// Code addresses among the words above the stack pointer: the return addresses of the frames the
// unwinder could not reach, oldest last.
void WriteStackScan(int fd, uintptr_t sp, RuntimeCodeQuery runtimeCode)
{
    constexpr size_t kChunkWords = 64;
    constexpr size_t kScanWords = 1024;
    constexpr int kMaxShown = 40;
    static uintptr_t words[kChunkWords];
    int shown = 0;
    for (size_t at = 0; at < kScanWords && shown < kMaxShown; at += kChunkWords)
    {
        if (!ReadWords(sp + at * sizeof(uintptr_t), words, kChunkWords))
            break;
        for (size_t i = 0; i < kChunkWords && shown < kMaxShown; ++i)
        {
            const uintptr_t word = words[i];
            const bool code = InModuleCode(word) || (runtimeCode != nullptr && runtimeCode(reinterpret_cast<const void*>(word)));
            if (!code)
                continue;
            Line line(fd);
            // The offset is in bytes: word 2 of the second chunk is word 66, shown as sp+0x210 on
            // a 64-bit system.
            line.Text("native crash: stack sp+").Hex((at + i) * sizeof(uintptr_t)).Text(" ");
            Describe(line, word, runtimeCode);
            line.End();
            ++shown;
        }
    }
}

void SetDefaultAction(int signal)
{
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

void Forward(int signal, siginfo_t* info, void* context)
{
    const int index = IndexOf(signal);
    struct sigaction previous = {};
    if (index >= 0)
        previous = s_Previous[index];
    // The flag tells which member of the handler union is in use, so it has to be tested before
    // either is called.
    if ((previous.sa_flags & SA_SIGINFO) != 0 && previous.sa_sigaction != nullptr)
    {
        previous.sa_sigaction(signal, info, context);
        return;
    }
    if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN && previous.sa_handler != nullptr)
    {
        previous.sa_handler(signal);
        return;
    }
    // A fault ignored would repeat forever: the default action ends the process, once the handler
    // returns and the signal is unblocked.
    SetDefaultAction(signal);
    raise(signal);
}

// A fault in runtime code only passes through here. For others, only the first caller writes the
// report, but each one starts the timer and goes on to the earlier handler.
extern "C" void HandleFatalSignal(int signal, siginfo_t* info, void* context)
{
    // The interrupted code may continue after a handled fault and must find errno unchanged.
    const int savedErrno = errno;
    const RuntimeCodeQuery runtimeCode = s_RuntimeCode.load();
    const Registers registers = RegistersOf(context);
    const bool runtimeFault = signal != SIGABRT && runtimeCode != nullptr && registers.pc != 0 &&
                              runtimeCode(reinterpret_cast<const void*>(registers.pc));
    bool bounded = false;
    if (!runtimeFault)
    {
        if (!s_Reported.exchange(true))
            WriteFatalSignalReport(STDERR_FILENO, signal, info, context, runtimeCode);
        if (const unsigned seconds = s_ExitSeconds.load())
        {
            // The timer can only end the process if SIGALRM has its default action, so a handler
            // set for it elsewhere is replaced.
            SetDefaultAction(SIGALRM);
            alarm(seconds);
            bounded = true;
        }
    }
    Forward(signal, info, context);
    // The earlier handler took the fault as its own (it resumes the thread elsewhere): the process
    // goes on, and so does the next fault's report.
    if (bounded && signal != SIGABRT)
    {
        alarm(0);
        s_Reported.store(false);
    }
    errno = savedErrno;
}
} // namespace

void WriteFatalSignalReport(int fd, int signal, const siginfo_t* info, const void* context,
                            RuntimeCodeQuery runtimeCode)
{
    const Registers registers = RegistersOf(context);
    {
        // The inner blocks let each line buffer go out of scope before the next step needs stack.
        Line line(fd);
        line.Text("native crash: ").Text(SignalName(signal)).Text(" (").Decimal(signal).Text(")");
        if (info != nullptr)
        {
            line.Text(" code ").Decimal(info->si_code);
            // For SIGABRT no memory access is at fault, so si_addr has no meaning there.
            if (signal != SIGABRT)
                line.Text(" address ").Hex(reinterpret_cast<uintptr_t>(info->si_addr));
        }
        // The kernel fills at most 16 bytes including the terminator.
        char name[17] = {};
        prctl(PR_GET_NAME, reinterpret_cast<unsigned long>(name), 0ul, 0ul, 0ul);
        line.Text(" in thread ").Decimal(static_cast<long>(syscall(SYS_gettid))).Text(" \"").Text(name).Text("\"");
        line.End();
    }
    // The ranges are gathered anew for each report and must be in place before InModuleCode is
    // asked about the program counter or the stack words.
    s_CodeRangeCount = 0;
    dl_iterate_phdr(&AddCodeRanges, nullptr);
    if (registers.pc != 0)
    {
        Line line(fd);
        line.Text("native crash: pc ");
        Describe(line, registers.pc, runtimeCode);
        if (!InModuleCode(registers.pc) && !(runtimeCode != nullptr && runtimeCode(reinterpret_cast<const void*>(registers.pc))))
            line.Text(" (not code: a call through a stale pointer or a smashed return address)");
        line.End();
    }
    WriteRegisters(fd, context);
    {
        Line line(fd);
        line.Text("native crash: unwound frames");
        line.End();
        static void* frames[64];
        const int count = backtrace(frames, 64);
        // Writes straight to the descriptor, whereas backtrace_symbols would allocate its result.
        backtrace_symbols_fd(frames, count, fd);
    }
    if (registers.sp != 0)
        WriteStackScan(fd, registers.sp, runtimeCode);
    Line line(fd);
    line.Text("native crash: end of report");
    line.End();
}

void InstallFatalSignalReport(RuntimeCodeQuery runtimeCode, unsigned exitSeconds)
{
    // Stored before the check below, so a repeated call replaces both values without saving this
    // file's own handler as the earlier one.
    s_RuntimeCode.store(runtimeCode);
    s_ExitSeconds.store(exitSeconds);
    if (s_Installed)
        return;
    // The unwinder's first use loads its library, which allocates: done here, not at the fault.
    void* warm[1];
    backtrace(warm, 1);
    for (int i = 0; i < kSignalCount; ++i)
    {
        // The earlier action is saved before the new handler goes in, because a signal arriving
        // right afterwards already needs it for forwarding.
        sigaction(kSignals[i], nullptr, &s_Previous[i]);
        struct sigaction action = {};
        action.sa_sigaction = &HandleFatalSignal;
        // The earlier handler runs inside this one as it would have run alone: on the same stack,
        // with the same signals blocked.
        action.sa_mask = s_Previous[i].sa_mask;
        // SA_ONSTACK uses the thread's alternate stack if it has one, without which a stack
        // overflow could not be handled. SA_NODEFER is carried over for earlier handlers that
        // expect the signal to stay unblocked.
        action.sa_flags = SA_SIGINFO | SA_ONSTACK | (s_Previous[i].sa_flags & SA_NODEFER);
        sigaction(kSignals[i], &action, nullptr);
    }
    s_Reported.store(false);
    s_Installed = true;
}

void UninstallFatalSignalReport()
{
    if (!s_Installed)
        return;
    // The handlers go back before the query is cleared; the other way round, a script fault in
    // between would be reported as a native one. Any handler installed later for these signals is
    // replaced as well.
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kSignals[i], &s_Previous[i], nullptr);
    s_RuntimeCode.store(nullptr);
    s_Installed = false;
}
} // namespace Tarne

#include "Classes/Host/HeadlessHost.h"

#include <csignal>
#include <thread>

namespace Tarne
{
namespace
{
volatile std::sig_atomic_t g_TerminationRequested = 0;
struct sigaction g_PreviousTerm;
struct sigaction g_PreviousInt;
bool g_HandlersInstalled = false;

extern "C" void RequestTermination(int)
{
    g_TerminationRequested = 1;
}
} // namespace

HeadlessHost::HeadlessHost(HeadlessHostOptions options) : Host(options.refreshRate), m_Options(std::move(options))
{
    SetScript(std::move(m_Options.script));
    m_Options.script.clear();
    // Installed before anything starts SDL (the audio output does): SDL keeps a handler that is
    // already there, and its own turns the signal into a quit event that only a window host reads.
    if (!g_HandlersInstalled)
    {
        struct sigaction action = {};
        action.sa_handler = RequestTermination;
        sigemptyset(&action.sa_mask);
        sigaction(SIGTERM, &action, &g_PreviousTerm);
        sigaction(SIGINT, &action, &g_PreviousInt);
        g_HandlersInstalled = true;
        m_OwnsSignalHandlers = true;
        g_TerminationRequested = 0;
    }
}

HeadlessHost::~HeadlessHost()
{
    if (m_OwnsSignalHandlers)
    {
        sigaction(SIGTERM, &g_PreviousTerm, nullptr);
        sigaction(SIGINT, &g_PreviousInt, nullptr);
        g_HandlersInstalled = false;
    }
}

double HeadlessHost::Now() const
{
    return static_cast<double>(GetRefreshCount()) * RefreshPeriod();
}

void HeadlessHost::WaitForNextRefresh()
{
    if (!m_Options.pacedToWall)
        return;
    // The refresh about to run is due at its virtual time; one that is late runs at once.
    const double due = static_cast<double>(GetRefreshCount() + 1) * RefreshPeriod();
    std::this_thread::sleep_until(m_WallStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                    std::chrono::duration<double>(due)));
}

bool HeadlessHost::OpenURL(const std::string& url)
{
    m_OpenedURLs.push_back(url);
    return true;
}

void HeadlessHost::PumpEvents(HostDelegate& delegate)
{
    if (m_OwnsSignalHandlers && g_TerminationRequested)
    {
        g_TerminationRequested = 0;
        delegate.OnLifecycleEvent(HostLifecycleEvent::kTerminate);
        Stop(0);
    }
}
} // namespace Tarne

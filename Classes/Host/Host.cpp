/*
 * Runs the application's main loop on one thread. Each turn runs the due deferred calls, pumps the
 * platform's events, plays scripted and injected events, waits for one display refresh and then
 * may tick the frame source. The concrete host supplies the clock, the wait and the platform
 * events through virtual calls. Stop only lowers a flag, which the loop tests between these
 * stages. Scripted events are timed by the refresh count, deferred calls by the clock in seconds.
 */
#include "Classes/Host/Host.h"

#include "Classes/Host/CurlWebTransport.h"
#include "Classes/Host/InProcessServices.h"
#include "Classes/Host/InProcessAdServices.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace Tarne
{
namespace
{
Host* s_CurrentHost = nullptr;
}

// A rate of zero or less becomes 60, so RefreshPeriod never divides by zero.
Host::Host(int refreshRate) : m_RefreshRate(refreshRate > 0 ? refreshRate : 60)
{
    // Posting reads Now, which is pure virtual in this class, so post may be called only once the
    // derived host is constructed.
    auto post = [this](std::function<void()> fn) { PerformAfterDelay(std::move(fn), 0.0); };
    // Fills every slot first; the lines below replace four, and game centre, motion and location
    // keep their unavailable versions.
    m_Services = HostServices::Unavailable(post);
    m_Services.notifications = std::make_shared<InProcessNotifications>(*this);
    m_Services.movies = std::make_shared<InProcessMoviePlayer>(*this);
    m_Services.web = std::make_shared<CurlWebTransport>(post);
    m_Services.ads = std::make_shared<InProcessAdServices>(*this);
    s_CurrentHost = this;
}

Host::~Host()
{
    // An older host destroyed after a newer one was made must not clear the newer one's pointer.
    if (s_CurrentHost == this)
        s_CurrentHost = nullptr;
}

Host* Host::Current()
{
    return s_CurrentHost;
}

void Host::PerformAfterDelay(std::function<void()> fn, double seconds)
{
    // The running number keeps calls with equal due times in posting order; a negative delay
    // counts as zero.
    m_Deferred.push_back({Now() + std::max(0.0, seconds), m_DeferredOrder++, std::move(fn)});
}

void Host::StartFrameSource(std::function<void()> tick, int interval)
{
    m_FrameTick = std::move(tick);
    // The first tick comes a whole interval from here: with interval 2, on the second unpaused
    // refresh.
    m_RefreshesSinceTick = 0;
    SetFrameInterval(interval);
}

void Host::SetFrameInterval(int interval)
{
    m_FrameInterval = interval < 1 ? 1 : interval;
}

void Host::Stop(int status)
{
    m_Running = false;
    m_ExitStatus = status;
}

void Host::SetScript(std::vector<ScriptedHostEvent> script)
{
    // Stable, so entries for the same refresh play in the order the script lists them.
    std::stable_sort(script.begin(), script.end(),
                     [](const ScriptedHostEvent& a, const ScriptedHostEvent& b) { return a.atRefresh < b.atRefresh; });
    m_Script = std::move(script);
    // The refresh count is not reset: a script set at refresh 100 plays its entries for 10 and 90
    // at the next opportunity.
    m_NextScripted = 0;
}

void Host::PlayDueScriptedEvents(HostDelegate& delegate)
{
    while (m_Running && m_NextScripted < m_Script.size() && m_Script[m_NextScripted].atRefresh <= m_Refreshes)
    {
        // Copied out: a delegate callback may replace the script.
        const ScriptedHostEvent event = m_Script[m_NextScripted++];
        if (event.lifecycle)
            delegate.OnLifecycleEvent(*event.lifecycle);
        if (event.screens && ReplaceScreens(*event.screens))
            delegate.OnScreensChanged();
        if (event.input)
        {
            HostInputEvent input = *event.input;
            // Whatever time the script gave is replaced by the host's clock at delivery.
            input.timestamp = Now();
            delegate.OnInputEvent(input);
        }
        if (!event.screenshot.empty() && m_ScreenshotTaker)
            m_ScreenshotTaker(event.screenshot);
        m_ScriptQuit = m_ScriptQuit || event.quit;
    }
    if (m_Injected.empty())
        return;
    // Swapped out: a delegate callback (a script reacting at once) may inject for the next turn.
    std::vector<HostInputEvent> due;
    due.swap(m_Injected);
    for (HostInputEvent& input : due)
    {
        // Stopping drops the rest of this batch, which is no longer in m_Injected.
        if (!m_Running)
            break;
        input.timestamp = Now();
        delegate.OnInputEvent(input);
    }
}

bool Host::InjectInput(const HostInputEvent& event)
{
    if (m_Injected.size() >= kMaxPendingInjected)
        return false;
    m_Injected.push_back(event);
    return true;
}

void Host::RunDueDeferredCalls()
{
    // Calls posted while these run wait for the next turn, as on the phone's run loop.
    const double now = Now();
    std::vector<DeferredCall> due;
    // Moves the calls still waiting to the front and the due ones to the tail. At now 5.0, due
    // times 7, 4, 5 leave 7 queued and take 4 and 5.
    auto split = std::stable_partition(m_Deferred.begin(), m_Deferred.end(),
                                       [now](const DeferredCall& c) { return c.due > now; });
    // The due calls leave the queue before any runs, since a call that posts another grows
    // m_Deferred.
    due.assign(std::make_move_iterator(split), std::make_move_iterator(m_Deferred.end()));
    m_Deferred.erase(split, m_Deferred.end());
    std::sort(due.begin(), due.end(), [](const DeferredCall& a, const DeferredCall& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (DeferredCall& call : due)
    {
        if (!m_Running)
            return;
        call.fn();
    }
}

int Host::Run(HostDelegate& delegate)
{
    m_Delegate = &delegate;
    // Raised before the launch callback, so that a Stop made during launch holds and the loop is
    // never entered.
    m_Running = true;
    m_ExitStatus = 0;
    delegate.DidFinishLaunching();
    if (m_Running)
        delegate.OnLifecycleEvent(HostLifecycleEvent::kBecomeActive);

    while (m_Running)
    {
        RunDueDeferredCalls();
        if (!m_Running)
            break;
        PumpEvents(delegate);
        if (!m_Running)
            break;
        PlayDueScriptedEvents(delegate);
        if (!m_Running)
            break;
        const bool scriptLeft = m_NextScripted < m_Script.size() || !m_Injected.empty();
        if (!m_FrameTick && m_Deferred.empty() && !scriptLeft && !WaitsForOutsideEvents())
        {
            // Nothing can happen any more: a headless run whose start-up never reached frames.
            delegate.OnLifecycleEvent(HostLifecycleEvent::kTerminate);
            // Passes the current status back in, so ending idle leaves it unchanged.
            Stop(m_ExitStatus);
            break;
        }
        WaitForNextRefresh();
        ++m_Refreshes;
        if (!m_Running)
            break;
        bool limitReached = false;
        bool ticked = false;
        // Refreshes spent paused do not count towards the interval, because the increment is
        // reached only when unpaused.
        if (m_FrameTick && !m_FramePaused && ++m_RefreshesSinceTick >= m_FrameInterval)
        {
            ticked = true;
            m_RefreshesSinceTick = 0;
            ++m_FramesTicked;
            // The tick is already counted here, so frame 1 means the first tick. The exchange
            // empties the slot before the call, which lets fn register another one.
            if (m_BeforeFrameCall && m_FramesTicked == m_BeforeFrame)
                std::exchange(m_BeforeFrameCall, nullptr)();
            m_FrameTick();
            limitReached = m_FrameLimit != 0 && m_FramesTicked >= m_FrameLimit;
        }
        // A scripted quit waits for a frame to see its refresh's events (and take a shot asked for).
        const bool quitNow = m_ScriptQuit && (ticked || !m_FrameTick || m_FramePaused);
        // A tick that called Stop itself skips this block and keeps its own exit status.
        if (m_Running && (limitReached || quitNow))
        {
            delegate.OnLifecycleEvent(HostLifecycleEvent::kTerminate);
            Stop(0);
        }
    }
    m_Delegate = nullptr;
    return m_ExitStatus;
}
} // namespace Tarne

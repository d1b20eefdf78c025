#include "Classes/Host/HeadlessHost.h"

#include <algorithm>

namespace Tarne
{
HeadlessHost::HeadlessHost(HeadlessHostOptions options) : Host(options.refreshRate), m_Options(std::move(options))
{
    std::stable_sort(m_Options.script.begin(), m_Options.script.end(),
                     [](const ScriptedHostEvent& a, const ScriptedHostEvent& b) { return a.atRefresh < b.atRefresh; });
}

double HeadlessHost::Now() const
{
    return static_cast<double>(m_Refreshes) * RefreshPeriod();
}

bool HeadlessHost::OpenURL(const std::string& url)
{
    m_OpenedURLs.push_back(url);
    return true;
}

void HeadlessHost::PumpEvents(HostDelegate& delegate)
{
    while (m_NextScripted < m_Options.script.size() && m_Options.script[m_NextScripted].atRefresh <= m_Refreshes)
    {
        // Copied out: a delegate callback may stop the run, but never edits the script.
        const ScriptedHostEvent event = m_Options.script[m_NextScripted++];
        if (event.lifecycle)
            delegate.OnLifecycleEvent(*event.lifecycle);
        if (event.screens)
        {
            m_Options.screens = *event.screens;
            delegate.OnScreensChanged();
        }
        if (event.input)
        {
            HostInputEvent input = *event.input;
            input.timestamp = Now();
            delegate.OnInputEvent(input);
        }
    }
}
} // namespace Tarne

#include "External/AudioKit/ChannelGroup.h"

#include "External/AudioKit/SystemDetail.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace AudioKit
{
Result ChannelGroup::release()
{
    m_System->ReleaseGroup(this);
    return kOK;
}

void ChannelGroup::Detach()
{
    if (m_Parent != nullptr)
    {
        auto& siblings = m_Parent->m_Children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    m_Parent = nullptr;
}

Result ChannelGroup::addGroup(ChannelGroup* group)
{
    std::lock_guard<std::recursive_mutex> lock(m_System->m_Mutex);
    if (group == nullptr || group == this || group == m_System->m_Master)
        return kErrInvalidParam;
    for (ChannelGroup* up = this; up != nullptr; up = up->m_Parent)
        if (up == group)
            return kErrInvalidParam; // would close a cycle
    group->Detach();
    group->m_Parent = this;
    m_Children.push_back(group);
    return kOK;
}

Result ChannelGroup::getParentGroup(ChannelGroup** group)
{
    if (group == nullptr)
        return kErrInvalidParam;
    *group = m_Parent;
    return kOK;
}

Result ChannelGroup::setVolume(float volume)
{
    if (!std::isfinite(volume))
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_System->m_Mutex);
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    return kOK;
}

Result ChannelGroup::getVolume(float* volume)
{
    if (volume == nullptr)
        return kErrInvalidParam;
    *volume = m_Volume;
    return kOK;
}

Result ChannelGroup::setPaused(bool paused)
{
    std::lock_guard<std::recursive_mutex> lock(m_System->m_Mutex);
    m_Paused = paused;
    return kOK;
}

Result ChannelGroup::getPaused(bool* paused)
{
    if (paused == nullptr)
        return kErrInvalidParam;
    *paused = m_Paused;
    return kOK;
}

Result ChannelGroup::setMute(bool mute)
{
    std::lock_guard<std::recursive_mutex> lock(m_System->m_Mutex);
    m_Mute = mute;
    return kOK;
}

Result ChannelGroup::addDSP(DSP* dsp)
{
    if (dsp == nullptr)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_System->m_Mutex);
    dsp->remove();
    dsp->m_Group = this;
    m_DSPs.push_back(dsp);
    return kOK;
}

Result ChannelGroup::stop()
{
    m_System->StopChannelsIn(this);
    return kOK;
}

Result ChannelGroup::getName(char* name, int length)
{
    if (name == nullptr || length <= 0)
        return kErrInvalidParam;
    const size_t n = std::min(m_Name.size(), size_t(length - 1));
    std::memcpy(name, m_Name.data(), n);
    name[n] = 0;
    return kOK;
}

Result ChannelGroup::getNumChannels(int* count)
{
    if (count == nullptr)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_System->m_Mutex);
    *count = int(std::count_if(m_System->m_Channels.begin(), m_System->m_Channels.end(),
                               [&](const System::ChannelState& c) { return c.active && c.group == this; }));
    return kOK;
}
} // namespace AudioKit

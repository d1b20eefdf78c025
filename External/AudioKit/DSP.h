#pragma once
// A DSP unit: a read callback that turns an input block into an output block. It runs in a
// group's chain or, played on a channel, makes that channel's signal. The callback runs on the
// mixer's thread with the system's lock held; it must not call back into the system.

#include "External/AudioKit/AudioKitTypes.h"

#include <vector>

namespace AudioKit
{
class ChannelGroup;

class DSP
{
public:
    Result release();
    Result remove(); // from the group chain that holds it
    Result setBypass(bool bypass);
    Result getBypass(bool* bypass);
    Result setUserData(void* userData);
    Result getUserData(void** userData);

private:
    friend class System;
    friend class ChannelGroup;
    DSP(System* system, const DSPDescription& description) : m_System(system), m_Description(description)
    {
        m_State.instance = this;
        m_UserData = description.userData;
        m_State.pluginData = description.userData;
    }
    ~DSP() = default;

    System* m_System;
    DSPDescription m_Description;
    DSPState m_State;
    void* m_UserData = nullptr;
    ChannelGroup* m_Group = nullptr;
    bool m_Bypass = false;
};
} // namespace AudioKit

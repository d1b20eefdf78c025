#pragma once
// A node of the system's mixing tree. Its channels and child groups mix into its buffer, its DSP
// units run over that buffer in order, and the result joins the parent scaled by the group's
// volume. The master group is the root; a new group starts under it.

#include "External/AudioKit/AudioKitTypes.h"

#include <string>
#include <vector>

namespace AudioKit
{
class ChannelGroup
{
public:
    Result release();
    Result addGroup(ChannelGroup* group);
    Result getParentGroup(ChannelGroup** group);
    Result setVolume(float volume);
    Result getVolume(float* volume);
    Result setPaused(bool paused);
    Result getPaused(bool* paused);
    Result setMute(bool mute);
    Result addDSP(DSP* dsp);
    Result stop();
    Result getName(char* name, int length);
    Result getNumChannels(int* count);

private:
    friend class System;
    friend class DSP;
    ChannelGroup(System* system, const char* name) : m_System(system), m_Name(name != nullptr ? name : "") {}
    ~ChannelGroup() = default;
    void Detach();

    System* m_System;
    std::string m_Name;
    ChannelGroup* m_Parent = nullptr;
    std::vector<ChannelGroup*> m_Children;
    std::vector<DSP*> m_DSPs; // run in this order
    std::vector<float> m_Buffer;
    float m_Volume = 1.0f;
    bool m_Paused = false;
    bool m_Mute = false;
};
} // namespace AudioKit

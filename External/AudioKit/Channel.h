#pragma once
// A channel handle: a value naming one of the system's voices and the play that owns it. When the
// play ends or its voice is taken by a more important sound, the handle goes stale and every call
// answers kErrInvalidHandle. A default handle names nothing.

#include "External/AudioKit/AudioKitTypes.h"

#include <cstdint>

namespace AudioKit
{
class ChannelGroup;
class Sound;

class Channel
{
public:
    Channel() = default;
    explicit operator bool() const { return m_System != nullptr; }
    bool operator==(const Channel& other) const = default;

    Result stop();
    Result setPaused(bool paused);
    Result getPaused(bool* paused);
    Result isPlaying(bool* playing);
    Result setVolume(float volume);
    Result getVolume(float* volume);
    Result setFrequency(float frequency); // Hz; the sound's own rate plays at pitch 1
    Result getFrequency(float* frequency);
    Result setPan(float pan); // -1 left ... 1 right
    Result setMute(bool mute);
    Result getMute(bool* mute);
    Result setPriority(int priority); // 0 most important ... 256 least
    Result setMode(uint32_t mode);    // loop and 2D/3D bits
    Result getMode(uint32_t* mode);
    Result setPosition(unsigned int position, TimeUnit unit);
    Result getPosition(unsigned int* position, TimeUnit unit);
    // kDelayDSPClockStart: the channel starts on this frame of the DSP clock.
    Result setDelay(int type, uint64_t clock);
    Result getDelay(int type, uint64_t* clock);
    Result setChannelGroup(ChannelGroup* group);
    Result getChannelGroup(ChannelGroup** group);
    Result getCurrentSound(Sound** sound);
    Result setUserData(void* userData);
    Result getUserData(void** userData);
    Result getIndex(int* index);

    Result set3DAttributes(const Vector* position, const Vector* velocity);
    Result set3DMinMaxDistance(float minDistance, float maxDistance);
    Result set3DConeSettings(float insideAngle, float outsideAngle, float outsideVolume); // degrees
    Result set3DConeOrientation(const Vector* orientation);
    Result set3DDopplerLevel(float level);
    Result set3DPanLevel(float level); // 0 plays as 2D, 1 fully positioned
    Result set3DSpread(float degrees);
    // The gain of the distance model as the last System::update left it.
    Result get3DAudibility(float* gain);

private:
    friend class System;
    Channel(System* system, uint32_t index, uint32_t generation) : m_System(system), m_Index(index), m_Generation(generation) {}

    System* m_System = nullptr;
    uint32_t m_Index = 0;
    uint32_t m_Generation = 0;
};
} // namespace AudioKit

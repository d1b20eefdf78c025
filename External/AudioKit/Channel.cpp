#include "External/AudioKit/Channel.h"

#include "External/AudioKit/SystemDetail.h"

#include <algorithm>
#include <cmath>

namespace AudioKit
{
namespace
{
bool Finite(float v) { return std::isfinite(v); }
bool Finite(const Vector* v) { return v == nullptr || (Finite(v->x) && Finite(v->y) && Finite(v->z)); }
} // namespace

#define TARNE_WITH_CHANNEL(...)                                                                                   \
    if (m_System == nullptr)                                                                                      \
        return kErrInvalidHandle;                                                                                 \
    return m_System->WithChannel(*this, [&](System::ChannelState& c) -> Result { (void)c; __VA_ARGS__ })

Result Channel::stop()
{
    TARNE_WITH_CHANNEL(m_System->FreeChannel(c); return kOK;);
}
Result Channel::setPaused(bool paused) { TARNE_WITH_CHANNEL(c.paused = paused; return kOK;); }
Result Channel::getPaused(bool* paused) { TARNE_WITH_CHANNEL(if (paused) *paused = c.paused; return kOK;); }
Result Channel::isPlaying(bool* playing)
{
    if (playing != nullptr)
        *playing = false;
    TARNE_WITH_CHANNEL(if (playing) *playing = true; return kOK;);
}
Result Channel::setVolume(float volume)
{
    TARNE_WITH_CHANNEL(if (!Finite(volume)) return kErrInvalidParam; c.volume = std::clamp(volume, 0.0f, 1.0f);
                       return kOK;);
}
Result Channel::getVolume(float* volume) { TARNE_WITH_CHANNEL(if (volume) *volume = c.volume; return kOK;); }
Result Channel::setFrequency(float frequency)
{
    TARNE_WITH_CHANNEL(if (!Finite(frequency)) return kErrInvalidParam; c.frequency = std::max(0.0f, frequency);
                       return kOK;);
}
Result Channel::getFrequency(float* frequency) { TARNE_WITH_CHANNEL(if (frequency) *frequency = c.frequency; return kOK;); }
Result Channel::setPan(float pan)
{
    TARNE_WITH_CHANNEL(if (!Finite(pan)) return kErrInvalidParam; c.pan = std::clamp(pan, -1.0f, 1.0f); return kOK;);
}
Result Channel::setMute(bool mute) { TARNE_WITH_CHANNEL(c.mute = mute; return kOK;); }
Result Channel::getMute(bool* mute) { TARNE_WITH_CHANNEL(if (mute) *mute = c.mute; return kOK;); }
Result Channel::setPriority(int priority)
{
    TARNE_WITH_CHANNEL(if (priority < 0 || priority > 256) return kErrInvalidParam; c.priority = priority; return kOK;);
}
Result Channel::setMode(uint32_t mode)
{
    TARNE_WITH_CHANNEL(
        if (mode & (kModeLoopOff | kModeLoopNormal)) c.mode = (c.mode & ~uint32_t(kModeLoopNormal)) |
                                                               ((mode & kModeLoopNormal) && !(mode & kModeLoopOff) ? uint32_t(kModeLoopNormal) : 0u);
        if (mode & (kMode2D | kMode3D)) c.mode = (c.mode & ~uint32_t(kMode3D)) | (mode & kMode3D);
        if (c.sound != nullptr && c.sound->m_Stream) c.sound->m_Stream->loop = (c.mode & kModeLoopNormal) != 0;
        return kOK;);
}
Result Channel::getMode(uint32_t* mode)
{
    TARNE_WITH_CHANNEL(if (mode) *mode = (c.mode & (kMode3D | kModeLoopNormal | kMode3DCustomRolloff)) |
                                         ((c.mode & kMode3D) ? 0u : uint32_t(kMode2D)) | ((c.mode & kModeLoopNormal) ? 0u : uint32_t(kModeLoopOff));
                       return kOK;);
}
Result Channel::setPosition(unsigned int position, TimeUnit unit)
{
    TARNE_WITH_CHANNEL(
        if (c.sound == nullptr || c.sound->m_Kind != Sound::Kind::Sample) return kErrUnsupported;
        uint64_t frame = unit == kTimeUnitPCM ? position
                         : unit == kTimeUnitMS ? uint64_t(position) * uint64_t(c.sound->m_Frequency) / 1000
                                               : uint64_t(-1);
        if (frame == uint64_t(-1)) return kErrInvalidParam;
        if (frame >= c.sound->m_LengthFrames) return kErrInvalidParam;
        c.position = frame << 32; return kOK;);
}
Result Channel::getPosition(unsigned int* position, TimeUnit unit)
{
    TARNE_WITH_CHANNEL(
        const uint64_t frame = (c.sound != nullptr && c.sound->m_Kind == Sound::Kind::Sample) ? c.position >> 32 : c.framesPlayed;
        const int rate = c.sound != nullptr ? c.sound->m_Frequency : 0;
        if (position == nullptr) return kErrInvalidParam;
        if (unit == kTimeUnitPCM) *position = unsigned(frame);
        else if (unit == kTimeUnitMS) *position = rate > 0 ? unsigned(frame * 1000 / uint64_t(rate)) : 0;
        else return kErrInvalidParam;
        return kOK;);
}
Result Channel::setDelay(int type, uint64_t clock)
{
    TARNE_WITH_CHANNEL(if (type != kDelayDSPClockStart) return kErrInvalidParam; c.startClock = clock; return kOK;);
}
Result Channel::getDelay(int type, uint64_t* clock)
{
    TARNE_WITH_CHANNEL(if (type != kDelayDSPClockStart || clock == nullptr) return kErrInvalidParam; *clock = c.startClock;
                       return kOK;);
}
Result Channel::setChannelGroup(ChannelGroup* group)
{
    TARNE_WITH_CHANNEL(c.group = group != nullptr ? group : m_System->m_Master; return kOK;);
}
Result Channel::getChannelGroup(ChannelGroup** group) { TARNE_WITH_CHANNEL(if (group) *group = c.group; return kOK;); }
Result Channel::getCurrentSound(Sound** sound) { TARNE_WITH_CHANNEL(if (sound) *sound = c.sound; return kOK;); }
Result Channel::setUserData(void* userData) { TARNE_WITH_CHANNEL(c.userData = userData; return kOK;); }
Result Channel::getUserData(void** userData)
{
    if (userData != nullptr)
        *userData = nullptr;
    TARNE_WITH_CHANNEL(if (userData) *userData = c.userData; return kOK;);
}
Result Channel::getIndex(int* index) { TARNE_WITH_CHANNEL(if (index) *index = int(m_Index); return kOK;); }

Result Channel::set3DAttributes(const Vector* position, const Vector* velocity)
{
    TARNE_WITH_CHANNEL(if (!Finite(position) || !Finite(velocity)) return kErrInvalidParam;
                       if (position) c.position3D = *position; if (velocity) c.velocity3D = *velocity; return kOK;);
}
Result Channel::set3DMinMaxDistance(float minDistance, float maxDistance)
{
    TARNE_WITH_CHANNEL(if (!(minDistance > 0) || !(maxDistance >= minDistance) || !Finite(maxDistance)) return kErrInvalidParam;
                       c.minDistance = minDistance; c.maxDistance = maxDistance; return kOK;);
}
Result Channel::set3DConeSettings(float insideAngle, float outsideAngle, float outsideVolume)
{
    TARNE_WITH_CHANNEL(if (!(insideAngle >= 0 && insideAngle <= outsideAngle && outsideAngle <= 360) ||
                           !(outsideVolume >= 0 && outsideVolume <= 1)) return kErrInvalidParam;
                       c.coneInside = insideAngle; c.coneOutside = outsideAngle; c.coneOutsideVolume = outsideVolume;
                       return kOK;);
}
Result Channel::set3DConeOrientation(const Vector* orientation)
{
    TARNE_WITH_CHANNEL(if (orientation == nullptr || !Finite(orientation)) return kErrInvalidParam;
                       c.coneOrientation = *orientation; return kOK;);
}
Result Channel::set3DDopplerLevel(float level)
{
    TARNE_WITH_CHANNEL(if (!(level >= 0 && level <= 5)) return kErrInvalidParam; c.dopplerLevel = level; return kOK;);
}
Result Channel::set3DPanLevel(float level)
{
    TARNE_WITH_CHANNEL(if (!(level >= 0 && level <= 1)) return kErrInvalidParam; c.panLevel = level; return kOK;);
}
Result Channel::set3DSpread(float degrees)
{
    TARNE_WITH_CHANNEL(if (!(degrees >= 0 && degrees <= 360)) return kErrInvalidParam; c.spread = degrees; return kOK;);
}
Result Channel::get3DAudibility(float* gain) { TARNE_WITH_CHANNEL(if (gain) *gain = c.gain3D; return kOK;); }

#undef TARNE_WITH_CHANNEL
} // namespace AudioKit

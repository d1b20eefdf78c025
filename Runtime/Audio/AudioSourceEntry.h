#pragma once
// What the audio manager asks of the sources and listeners in its lists. Audio sources and
// listeners implement these; the manager never owns them. Main thread only.

#include "External/AudioKit/Channel.h"
#include "Runtime/Utilities/IntrusiveList.h"

namespace Tarne
{
class AudioSourceEntry
{
public:
    // Clips forget it as the owner of their stream channels.
    virtual ~AudioSourceEntry();

    // Whether its channel runs (the global pause asks before pausing it).
    virtual bool IsPlaying() = 0;
    virtual void Pause() = 0;
    // Play with start time 0: resumes its paused channel and puts it back in the playing list.
    virtual void PlayAgain() = 0;
    virtual void SetOneShotsPaused(bool paused) = 0;
    virtual AudioKit::Channel GetChannel() = 0;
    virtual bool IsPausedByScript() const = 0;
    virtual void AudioUpdate() {}
    virtual void AudioFixedUpdate() {}
    // The gain of the source's rolloff at a distance, for the kit's rolloff callback.
    virtual float EvaluateRolloff(float /*distance*/) { return 1.0f; }
    // Manager close: stop with the one-shots and release the groups; restart: make them again.
    virtual void ReleaseForClose() {}
    virtual void AwakeAfterRestart() {}
    // A streamed clip gave the channel this source played to another source.
    virtual void OnChannelReleased() {}

    ListNode<AudioSourceEntry> playingNode{this};   // playing or pause-held list
    ListNode<AudioSourceEntry> scheduledNode{this}; // scheduled list
    ListNode<AudioSourceEntry> registeredNode{this}; // every live source, for close and restart
    double scheduledTime = 0; // seconds: > 0 absolute on the pause-free DSP timeline, < 0 a delay from now
    bool startedByScheduler = false;
};

// A one-shot play's channel user data: the record's address with bit 0 set, so the rolloff
// callback tells it from a source.
struct AudioOneShot
{
    AudioSourceEntry* source = nullptr;
    AudioKit::Channel channel;
};

class AudioListenerEntry
{
public:
    virtual ~AudioListenerEntry() = default;
    virtual void AudioUpdate() {}
    virtual void AudioFixedUpdate() {}
    virtual void ReattachFilters() {}

    ListNode<AudioListenerEntry> listenerNode{this};
};
} // namespace Tarne

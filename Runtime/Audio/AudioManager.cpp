/*
 * Runs the kit from first start to release and drives the sources and listeners that register
 * here. Loading the settings starts the system and applies volume and 3D scaling; a changed
 * speaker mode closes it, starts it again and rebuilds clips, sources and listener filters in that
 * order. A started source waits in the scheduled list until the next update gives its channel a
 * start time and moves it to the playing list, where it is updated until it leaves or the global
 * pause holds it. The lists link nodes that live inside the sources and listeners, so they own
 * nothing.
 */
#include "Runtime/Audio/AudioManager.h"

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/MemoryManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Tarne
{
using namespace AudioKit;

namespace
{
// Kept outside the manager, so it can be set before one exists and survives a restart of the kit.
AudioManager::OutputOverride s_OutputOverride;

void* AudioKitAlloc(unsigned int size, uint32_t) { return TARNE_MALLOC_ALIGNED(kMemAudio, size, 16); }
void* AudioKitRealloc(void* block, unsigned int size, uint32_t) { return TARNE_REALLOC(kMemAudio, block, size); }
void AudioKitFree(void* block, uint32_t) { TARNE_FREE(kMemAudio, block); }

// Moves output to driver 0 when the device list changes. Other callback types, and a list with no
// drivers left, are answered with kOK and change nothing.
Result AudioSystemCallback(System* system, int type, void*, void*)
{
    if (type != kSystemCallbackDeviceListChanged)
        return kOK;
    int drivers = 0;
    const Result counted = system->getNumDrivers(&drivers);
    if (counted != kOK)
        return counted;
    if (drivers == 0)
        return kOK;
    const Result result = system->setDriver(0);
    if (result != kOK)
        ErrorAtLine(std::string("Audio failed to initialize default device...(") + ResultText(result) + ")", __LINE__);
    return result;
}

// The channel's user data names its source, or a one-shot record by bit 0 of the pointer.
float AudioRolloffCallback(Channel* channel, float distance)
{
    // Bit 0 tells the two kinds of pointer apart, since an aligned object never has it set: 0x5001
    // means the one-shot record at 0x5000. The value must have been stored as exactly
    // AudioSourceEntry* or AudioOneShot*, because a cast back from void* makes no base-class
    // adjustment.
    void* user = nullptr;
    channel->getUserData(&user);
    AudioSourceEntry* source = nullptr;
    const auto bits = reinterpret_cast<uintptr_t>(user);
    if (bits & 1)
        source = reinterpret_cast<AudioOneShot*>(bits & ~uintptr_t(1))->source;
    else
        source = static_cast<AudioSourceEntry*>(user);
    // A channel whose user data is null, as the source's destructor leaves it, gets gain 0.
    return source != nullptr ? source->EvaluateRolloff(distance) : 0.0f;
}

// The callback may unlink or move its own entry, but must leave the following one in its list,
// because the walk has already taken it.
template <class Fn>
void ForEach(List<AudioSourceEntry>& list, Fn&& fn)
{
    // fn may move the current entry to another list; the next one is taken first.
    for (ListNode<AudioSourceEntry>* at = list.front(); at != nullptr && at != list.end();)
    {
        ListNode<AudioSourceEntry>* next = at->GetNext();
        fn(*at->GetOwner());
        at = next;
    }
}

template <class Fn>
void ForEachListener(List<AudioListenerEntry>& list, Fn&& fn)
{
    for (ListNode<AudioListenerEntry>* at = list.front(); at != nullptr && at != list.end();)
    {
        ListNode<AudioListenerEntry>* next = at->GetNext();
        fn(*at->GetOwner());
        at = next;
    }
}

// Returns a separate vector, so the loops that reload or release clips do not walk the object
// search's own result.
std::vector<AudioClip*> LoadedClips()
{
    std::vector<Object*> objects;
    Object::FindAllDerivedObjects(AudioClip::kClassID, &objects, false);
    std::vector<AudioClip*> clips;
    for (Object* object : objects)
        clips.push_back(static_cast<AudioClip*>(object));
    return clips;
}
} // namespace

AudioManager::AudioManager(MemLabelId memLabel, ObjectCreationMode mode) : GlobalGameManager(memLabel, mode) {}

// Closing comes first, while the system still exists for the sources, groups and clips to release
// their parts into. The lists are cleared last, which drops links and not objects.
AudioManager::~AudioManager()
{
    CloseAudioSystem();
    // The system frees the script filters' units with itself.
    AudioCustomFilter::ForgetAllUnits();
    if (m_System != nullptr)
        m_System->release();
    m_System = nullptr;
    m_Listeners.clear();
    m_Playing.clear();
    m_PauseHeld.clear();
    m_Scheduled.clear();
    m_AllSources.clear();
}

// Read by InitAudioSystem, so a kit that is already running keeps its output until its next start.
void AudioManager::SetOutputOverride(const OutputOverride& output) { s_OutputOverride = output; }

void AudioManager::CleanupClass() { s_OutputOverride = OutputOverride(); }

// Restores the stored settings only. The running kit hears of them when AwakeFromLoad applies
// them.
void AudioManager::Reset()
{
    Super::Reset();
    m_Volume = 1.0f;
    rolloffScale = 1.0f;
    speedOfSound = 347.0f;
    dopplerFactor = 1.0f;
    defaultSpeakerMode = 2;
    dspBufferSize = 0;
}

// The strings are the keys of the stored data, spaces and prefixes included, so a renamed key no
// longer matches data saved before.
template <class TransferFunction>
void AudioManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Volume, "m_Volume", kMetaFlagPlainSetting);
    transfer.Transfer(rolloffScale, "Rolloff Scale");
    transfer.Transfer(speedOfSound, "m_SpeedOfSound");
    transfer.Transfer(dopplerFactor, "Doppler Factor");
    transfer.Transfer(defaultSpeakerMode, "Default Speaker Mode");
    transfer.Transfer(dspBufferSize, "m_DSPBufferSize");
}
TARNE_IMPLEMENT_TRANSFERS(AudioManager)

bool AudioManager::CheckResult(int result, const char* prefix)
{
    // Returning true on success lets start-up steps be chained with ||, so the first failure is
    // logged and the rest are skipped.
    if (result == kOK)
        return true;
    ErrorAtLine(std::string(prefix) + ResultText(result), __LINE__);
    return false;
}

bool AudioManager::InitAudioSystem()
{
    // Returns false at the first step that fails. CloseAudioSystem keeps the system object, so a
    // restart comes through here with m_System set and skips the creation below.
    Debug_SetLevel(0);
    if (m_System == nullptr)
    {
        // The memory hooks go in before the system is created, so that its own blocks already come
        // from kMemAudio.
        Memory_Initialize(nullptr, 0, &AudioKitAlloc, &AudioKitRealloc, &AudioKitFree, 0xFFFFFFFFu);
        if (!CheckResult(System_Create(&m_System), "Audio failed to initialize ... "))
            return false;
    }
    // Output, clock and sample rate are chosen before ConfigureOutput, whose last step is the
    // kit's init.
    if (s_OutputOverride.outputType != kOutputAutodetect)
    {
        m_System->setOutput(s_OutputOverride.outputType);
        m_System->setCaptureFile(s_OutputOverride.capturePath.c_str());
        m_System->setClock(s_OutputOverride.clock, s_OutputOverride.clockUser);
    }
    if (s_OutputOverride.sampleRate > 0)
        m_System->setSoftwareFormat(s_OutputOverride.sampleRate, kFormatPCMFloat, 0, 0);
    if (!ConfigureOutput())
        return false;
    if (!CheckResult(m_System->setStreamBufferSize(kStreamBufferBytes, kTimeUnitRawBytes), "Audio failed to initialize ... "))
        return false;
    if (!CheckResult(m_System->setCallback(&AudioSystemCallback), "Audio failed to setup system callbacks ... "))
        return false;
    if (!CheckResult(m_System->set3DRolloffCallback(&AudioRolloffCallback), "Audio failed to setup channel callbacks ... "))
        return false;
    const char* groups = "Audio failed to setup channel groups ... ";
    // Groups made before a failing step stay in their members, where ReleaseGroups finds them at
    // the next close.
    if (!CheckResult(m_System->createChannelGroup("MainMix", &m_MainMix), groups) ||
        !CheckResult(m_System->getMasterChannelGroup(&m_Master), groups) ||
        !CheckResult(m_Master->addGroup(m_MainMix), groups) ||
        !CheckResult(m_System->createChannelGroup("IgnoreMix", &m_IgnoreMix), groups) ||
        !CheckResult(m_Master->addGroup(m_IgnoreMix), groups) ||
        !CheckResult(m_System->createChannelGroup("Preview", &m_Preview), groups))
        return false;
    // SetVolume touches m_MainMix alone, so sounds in this group keep their level when the project
    // volume changes.
    m_IgnoreMix->setVolume(1.0f);
    // Records the mode asked for, not the lower one ConfigureOutput may have picked. AwakeFromLoad
    // compares it with the setting, so a mode the driver cannot reach does not cause a restart at
    // each load.
    m_SpeakerModeInUse = defaultSpeakerMode;
    unsigned int length = 0;
    int outputs = 0, inputs = 0;
    m_System->getDSPBufferSize(&length, nullptr);
    m_System->getSoftwareFormat(nullptr, nullptr, &outputs, &inputs, nullptr);
    // Sized for one DSP block at the larger channel count: 1024 frames with 6 outputs and 2 inputs
    // give 6144 samples.
    m_BufferPool = std::make_unique<ScriptAudioBufferPool>(kReaderArrayElements, size_t(length) * size_t(std::max(outputs, inputs)));
    return true;
}

bool AudioManager::ConfigureOutput()
{
    int drivers = 0;
    if (!CheckResult(m_System->getNumDrivers(&drivers), "Audio failed to get number of drivers ... "))
        return false;
    // Without a device the kit is switched to its silent output, so start-up can go on.
    if (drivers == 0 && !CheckResult(m_System->setOutput(kOutputNoSound), "Audio failed to initialize nosound device ... "))
        return false;
    int driver = 0;
    m_System->getDriver(&driver);
    uint32_t caps = 0;
    if (!CheckResult(m_System->getDriverCaps(driver, &caps, nullptr, &m_DriverSpeakerMode),
                     "Audio failed to get driver capabilities ... "))
        return false;
    int mode = defaultSpeakerMode;
    // The lower number wins: with a driver at 2, a setting of 1 stays 1 and a higher one drops to
    // 2. ProLogic is exempt and reaches the kit as set.
    if (m_DriverSpeakerMode < mode && mode != kSpeakerModeProLogic)
        mode = m_DriverSpeakerMode;
    Result result = m_System->setSpeakerMode(mode);
    if (result != kOK)
    {
        ErrorAtLine("Audio could not set speaker mode to the one specified in the project settings. Falling back to stereo.",
                    __LINE__);
        // The retry replaces the first result, so the check below fails only if stereo is refused
        // too.
        result = m_System->setSpeakerMode(kSpeakerModeStereo);
    }
    if (!CheckResult(result, "Audio failed to set speaker mode ... "))
        return false;
    // The device start-up data: a category code, then flag bytes the kit's device layer reads.
    const PlayerSettings* settings = GetPlayerSettings();
    // Missing settings count as no override. The override gives category 2 with all flags zero,
    // otherwise category 1 with the second flag byte set to 1. The kit receives this struct as raw
    // memory, so field order and sizes must stay.
    const bool overrideMusic = settings != nullptr && settings->overrideIPodMusic;
    struct
    {
        uint32_t category;
        uint8_t flags[4];
    } startup{overrideMusic ? 2u : 1u, {0, uint8_t(overrideMusic ? 0 : 1), 0, 0}};
    // Zero leaves the kit's own buffer size in place.
    if (dspBufferSize != 0 &&
        !CheckResult(m_System->setDSPBufferSize(unsigned(dspBufferSize), 4), "Audio failed to set DSP Buffer size ... "))
        return false;
    return CheckResult(m_System->init(kMaxChannels, 0, &startup), "Audio failed to initialize ... ");
}

// The first load starts the kit, and a later one restarts it only for a changed speaker mode.
// Volume, Doppler and rolloff are applied on each load, while a new dspBufferSize waits for the
// next start.
void AudioManager::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    if (m_System == nullptr)
    {
        InitAudioSystem();
        m_Paused = false;
        if (m_System == nullptr)
            return;
    }
    if (defaultSpeakerMode != m_SpeakerModeInUse)
    {
        ReloadAudioSystem();
        if (m_System == nullptr)
            return;
    }
    // A restart has made a new main group, so the stored volume has to be given to it again.
    SetVolume(m_Volume);
    m_System->set3DSettings(dopplerFactor, 1.0f, rolloffScale);
}

void AudioManager::ReloadAudioSystem()
{
    // Clips reload before the sources are woken, and listener filters go on last, once the new
    // master group exists. Sources get their groups and settings back but are not played again.
    CloseAudioSystem();
    InitAudioSystem();
    for (AudioClip* clip : LoadedClips())
        clip->Reload();
    ForEach(m_AllSources, [](AudioSourceEntry& s) { s.AwakeAfterRestart(); });
    ForEachListener(m_Listeners, [](AudioListenerEntry& l) { l.ReattachFilters(); });
}

void AudioManager::ReleaseGroups()
{
    // Goes through pointers to the members so that each becomes null, which makes a second call
    // harmless. The master comes after the groups added under it.
    for (ChannelGroup** group : {&m_Preview, &m_MainMix, &m_IgnoreMix, &m_Master})
    {
        if (*group != nullptr)
            (*group)->release();
        *group = nullptr;
    }
}

void AudioManager::CloseAudioSystem()
{
    if (m_System == nullptr)
        return;
    // Sources let go first, then groups, then the clips' sounds, and only then is the system
    // closed beneath them. The system object itself stays for a restart or for the destructor's
    // release.
    ForEach(m_AllSources, [](AudioSourceEntry& s) { s.ReleaseForClose(); });
    ReleaseGroups();
    for (AudioClip* clip : LoadedClips())
        clip->ReleaseSounds();
    m_System->close();
    m_BufferPool.reset();
}

void AudioManager::SetVolume(float volume)
{
    // A NaN or infinite volume, or a call before the main group exists, leaves the stored volume
    // as it was.
    if (m_System == nullptr || m_MainMix == nullptr || !std::isfinite(volume))
        return;
    m_Volume = volume;
    m_MainMix->setVolume(volume);
}

void AudioManager::SetPause(bool pause)
{
    // A repeated pause must stop here, or it would overwrite m_PauseStart and lose the time
    // already spent paused.
    if (pause == m_Paused)
        return;
    m_Paused = pause;
    uint64_t clock = 0;
    if (m_System != nullptr)
        m_System->getDSPClock(&clock);
    if (pause)
    {
        m_PauseStart = clock;
        // Only sources whose main channel counts as playing are held. One that a script paused
        // earlier stays in m_Playing and is therefore not started by the resume. Both lists use
        // playingNode, so joining the held list leaves the playing one.
        ForEach(m_Playing, [&](AudioSourceEntry& source) {
            if (source.IsPlaying())
            {
                source.Pause();
                m_PauseHeld.push_back(source.playingNode);
            }
            source.SetOneShotsPaused(true);
        });
        return;
    }
    // The DSP clock runs on during the pause. Paused at 48000 and resumed at 144000, delta is
    // 96000, and it adds to the total that later absolute start times are shifted by.
    const uint64_t delta = clock - m_PauseStart;
    m_PausedDSPTime += delta;
    ForEach(m_PauseHeld, [&](AudioSourceEntry& source) {
        source.PlayAgain();
        m_Playing.push_back(source.playingNode);
        if (source.startedByScheduler)
        {
            // A start still ahead when the pause began must move by the same amount, or part of
            // the wait would be lost: 100000 becomes 196000 with a delta of 96000.
            Channel channel = source.GetChannel();
            uint64_t start = 0;
            if (channel.getDelay(kDelayDSPClockStart, &start) == kOK)
                channel.setDelay(kDelayDSPClockStart, start + delta);
        }
    });
    // Held sources have rejoined m_Playing by now, so this one walk reaches their one-shots as
    // well.
    ForEach(m_Playing, [&](AudioSourceEntry& source) { source.SetOneShotsPaused(m_Paused); });
}

void AudioManager::ProcessScheduledSources()
{
    // Expects a live system, which Update has checked.
    uint64_t clock = 0;
    m_System->getDSPClock(&clock);
    int rate = 0;
    m_System->getSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr);
    ForEach(m_Scheduled, [&](AudioSourceEntry& source) {
        const double t = source.scheduledTime;
        Channel channel = source.GetChannel();
        if (t != 0 && std::isfinite(t))
        {
            // A script's time is bounded before it becomes a frame count: 2^52 frames are millennia.
            const double frames = std::min(std::floor(std::fabs(t) * rate), 4503599627370496.0);
            // A positive time is a point on a clock that excludes pauses, a negative one a delay
            // from now, and zero or a non-finite value sets no delay. At 48000 Hz, 2.5 gives
            // 120000 frames plus the paused total, and -0.5 gives 24000 frames plus the current
            // clock.
            const uint64_t start = uint64_t(frames) + (t > 0 ? m_PausedDSPTime : clock);
            channel.setDelay(kDelayDSPClockStart, start);
        }
        source.startedByScheduler = true;
        // The channel was created paused and is let go only after its delay is set, so nothing
        // sounds early. A script pause or the global pause keeps it held.
        channel.setPaused(source.IsPausedByScript() ? true : m_Paused);
        m_Playing.push_back(source.playingNode);
        source.scheduledNode.RemoveFromList();
    });
}

void AudioManager::Update()
{
    if (m_System == nullptr)
        return;
    // Scheduled sources join the playing list first and so get a 3D update in this same frame.
    // Listeners go before sources, which measure their distance from the listener's last position.
    // The kit is updated last, with everything in place.
    ProcessScheduledSources();
    ForEachListener(m_Listeners, [](AudioListenerEntry& l) { l.AudioUpdate(); });
    ForEach(m_Playing, [](AudioSourceEntry& s) { s.AudioUpdate(); });
    m_System->update();
}

void AudioManager::FixedUpdate()
{
    if (m_System == nullptr)
        return;
    // Listeners before sources, as in Update; starting scheduled sources and updating the kit are
    // left to the frame update.
    ForEachListener(m_Listeners, [](AudioListenerEntry& l) { l.AudioFixedUpdate(); });
    ForEach(m_Playing, [](AudioSourceEntry& s) { s.AudioFixedUpdate(); });
}

void AudioManager::AddPlayingSource(AudioSourceEntry& source) { m_Playing.push_back(source.playingNode); }

void AudioManager::ScheduleSource(AudioSourceEntry& source, double time)
{
    // The source stays silent until the next Update reads this time. Scheduling it again before
    // then replaces the time.
    source.scheduledTime = time;
    m_Scheduled.push_back(source.scheduledNode);
}

void AudioManager::RemoveSource(AudioSourceEntry& source)
{
    // playingNode serves both the playing and the pause-held list, so this takes the source out of
    // either. registeredNode is left alone, and the source still takes part in close and restart.
    source.scheduledNode.RemoveFromList();
    source.playingNode.RemoveFromList();
}

AudioListenerEntry* AudioManager::GetActiveListener()
{
    ListNode<AudioListenerEntry>* first = m_Listeners.front();
    return first != nullptr ? first->GetOwner() : nullptr;
}

int AudioManager::GetVelocityUpdateMode(const GameObject& gameObject)
{
    // Gives 1 when this object or any ancestor has a Rigidbody, otherwise 2. The check after the
    // loop covers an object without a Transform.
    for (Transform* at = const_cast<GameObject&>(gameObject).QueryTransform(); at != nullptr; at = at->GetParent())
        if (at->GetGameObject().QueryComponentDerivedFrom(Rigidbody::kClassID) != nullptr)
            return 1;
    if (const_cast<GameObject&>(gameObject).QueryComponentDerivedFrom(Rigidbody::kClassID) != nullptr)
        return 1;
    return 2;
}

void AudioManager::UpdateListenerAttributes(const Vector3f& position, const Vector3f& velocity, const Vector3f& up,
                                            const Vector3f& forward)
{
    if (m_System == nullptr)
        return;
    const Vector p{position.x, position.y, position.z}, v{velocity.x, velocity.y, velocity.z};
    const Vector f{forward.x, forward.y, forward.z}, u{up.x, up.y, up.z};
    m_System->set3DListenerAttributes(0, &p, &v, &f, &u);
}

Sound* AudioManager::CreateSound(const char* nameOrData, uint32_t mode, CreateSoundExInfo* info, bool useHardware)
{
    if (m_System == nullptr)
        return nullptr;
    // Must outlive both createSound calls below, because nameOrData may point into it.
    std::u16string wide;
    // Memory, user-read and already wide names are passed through untouched; the rest is decoded
    // as UTF-8.
    if (!(mode & (kModeOpenUser | kModeOpenMemory | kModeUnicode | kModeOpenMemoryPoint)) && nameOrData != nullptr)
    {
        // The path goes to the kit as UTF-16 with two zero units after it.
        for (const unsigned char* at = reinterpret_cast<const unsigned char*>(nameOrData); *at != 0;)
        {
            // The lead byte gives the number of continuation bytes: C3 A9 starts as 3 with one to
            // follow and ends as (3 << 6) | 0x29 = 0xE9. The inner loop stops at a byte that is no
            // continuation, the terminator included, so a cut sequence does not read past the end.
            uint32_t c = *at++;
            int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
            c &= extra == 3 ? 0x07 : extra == 2 ? 0x0F : extra == 1 ? 0x1F : 0x7F;
            for (; extra > 0 && (*at & 0xC0) == 0x80; --extra)
                c = (c << 6) | (*at++ & 0x3F);
            if (c >= 0x10000)
            {
                // Values above 16 bits become a surrogate pair: 0x1F600 gives 0xD83D and 0xDE00.
                wide += char16_t(0xD800 + ((c - 0x10000) >> 10));
                wide += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
            }
            else
                wide += char16_t(c);
        }
        wide += u'\0';
        wide += u'\0';
        nameOrData = reinterpret_cast<const char*>(wide.c_str());
        mode |= kModeUnicode;
    }
    if ((mode & kModeCreateStream) && info != nullptr)
    {
        if (info->suggestedSoundType == kSoundTypeMPEG)
            info->suggestedSoundType = kSoundTypeHardwareDecoder;
        info->decoderPolicy = useHardware ? 0 : 1;
    }
    Sound* sound = nullptr;
    Result result = m_System->createSound(nameOrData, mode, info, &sound);
    // A format error is retried once as MPEG, which also undoes the hardware decoder hint set
    // above. The caller's info keeps the changed type.
    if (result == kErrFormat && info != nullptr)
    {
        info->suggestedSoundType = kSoundTypeMPEG;
        result = m_System->createSound(nameOrData, mode, info, &sound);
    }
    if (result != kOK)
        return nullptr;
    // Sounds begin unlooped; AudioSource::SetLoop turns looping on for each channel.
    sound->setMode(kModeLoopOff);
    return sound;
}

Channel AudioManager::PlaySound(Sound* sound)
{
    // The channel starts paused, so the caller can set it up before it is heard. On failure the
    // returned handle is empty and tests false.
    Channel channel;
    if (m_System == nullptr || m_System->playSound(-1, sound, true, &channel) != kOK)
        return Channel();
    return channel;
}

AudioManager* GetAudioManagerPtr()
{
    return static_cast<AudioManager*>(GetManagerContext().GetManager(ManagerContext::kAudioManager));
}

// Dereferences without a check, so it is for callers that know the manager exists.
AudioManager& GetAudioManager() { return *GetAudioManagerPtr(); }
} // namespace Tarne

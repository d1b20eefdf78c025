/*
 * Plays a clip, or a script filter when there is no clip, on one main channel, and extra clips as
 * one-shots on channels of their own. Both kinds are created paused, tagged with their owner, put
 * in the dry or wet group and given the stored settings; the manager's schedule step then starts
 * the main channel, while a one-shot starts directly unless the global pause is on. Setters store
 * a value and write it to the live channels, and the manager's updates move those channels in 3D.
 * Once neither kind is left, stopping or a channel's release detaches the filters and leaves the
 * manager's lists.
 */
#include "Runtime/Audio/AudioSource.h"

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioKitErrors.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Tarne
{
using namespace AudioKit;

namespace
{
Vector KitVector(const Vector3f& v) { return {v.x, v.y, v.z}; }

// The cast holds because InitializeClass registers this for AudioSource's own class ID.
void OnDidAddComponent(Object* receiver, int, MessageData&) { static_cast<AudioSource*>(receiver)->AttachFilters(); }

// Curves with fewer than two keys: none gets the defaults, one is clamped to [0, 1].
void CheckCurve(AnimationCurve& curve, std::initializer_list<Keyframe> defaults)
{
    if (curve.GetKeyCount() == 0)
        curve.Assign(defaults.begin(), defaults.end());
    else if (curve.GetKeyCount() == 1)
    {
        Keyframe key = curve.GetKey(0);
        key.value = std::clamp(key.value, 0.0f, 1.0f);
        curve.Assign(&key, &key + 1);
    }
}

// A curve of distance over max distance: its only key's value, else clamped to its time range.
float EvaluateOverDistance(const AnimationCurve& curve, float t)
{
    if (curve.GetKeyCount() == 1)
        return curve.GetKey(0).value;
    if (curve.GetKeyCount() == 0)
        return 0.0f;
    const std::pair<float, float> range = curve.GetRange();
    // Beyond its first or last key the curve holds the value there: with keys from 0 to 1, a t of
    // 1.7 is read at 1.
    return curve.Evaluate(std::clamp(t, range.first, range.second));
}

// An exponent with every bit set: NaN or an infinity.
bool IsNotFinite(float value) { return !std::isfinite(value); }
} // namespace

AudioSource::AudioSource(MemLabelId memLabel, ObjectCreationMode mode) : AudioBehaviour(memLabel, mode)
{
    for (AnimationCurve* curve : {&m_RolloffCurve, &m_PanLevelCurve, &m_SpreadCurve})
        curve->SetInternalWrapModes(AnimationCurve::kClamp, AnimationCurve::kClamp);
    // The curves are still empty here, and this gives them their default keys.
    CheckConsistency();
}

AudioSource::~AudioSource()
{
    // Leave the manager's lists before anything else: its update walks them.
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveSource(*this);
    // RemoveSource leaves this node linked, so it is taken out separately; otherwise a later close
    // or restart would call a destroyed source.
    registeredNode.RemoveFromList();
    for (std::unique_ptr<OneShot>& shot : m_OneShots)
        shot->channel.stop();
    m_OneShots.clear();
    if (m_Channel)
    {
        // With the user data cleared first, a callback that looks up the channel's owner finds
        // null and not a source being destroyed.
        m_Channel.setUserData(nullptr);
        m_Channel.stop();
    }
    // The filter keeps a pointer to the source that plays it, which has to be reset before this
    // object is gone.
    ClearPlayedFilter();
    ReleaseGroups();
}

void AudioSource::InitializeClass()
{
    GetMessageHandler().RegisterMessageCallback(kClassID, kOnDidAddComponent, &OnDidAddComponent,
                                                kOnDidAddComponent.parameterClassID);
}

template <class TransferFunction>
void AudioSource::Transfer(TransferFunction& transfer)
{
    // Order, names and Align calls together fix the stored layout. The cone settings are not part
    // of it.
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Clip, "m_audioClip");
    // A remapping pass needs object references only, and the clip is the only one here.
    if constexpr (TransferFunction::IsRemapping())
        return;
    transfer.Transfer(m_PlayOnAwake, "m_PlayOnAwake", kMetaFlagPlainSetting);
    transfer.Align();
    transfer.Transfer(m_Volume, "m_Volume");
    transfer.Transfer(m_Pitch, "m_Pitch");
    transfer.Transfer(m_Loop, "Loop");
    transfer.Transfer(m_Mute, "Mute");
    transfer.Align();
    transfer.Transfer(m_Priority, "Priority");
    transfer.Transfer(m_DopplerLevel, "DopplerLevel");
    transfer.Transfer(m_MinDistance, "MinDistance");
    transfer.Transfer(m_MaxDistance, "MaxDistance");
    transfer.Transfer(m_Pan, "Pan2D");
    transfer.Transfer(m_RolloffMode, "rolloffMode");
    transfer.Transfer(m_BypassEffects, "BypassEffects");
    transfer.Align();
    transfer.Transfer(m_RolloffCurve, "rolloffCustomCurve");
    transfer.Transfer(m_PanLevelCurve, "panLevelCustomCurve");
    transfer.Transfer(m_SpreadCurve, "spreadCustomCurve");
}
TARNE_IMPLEMENT_TRANSFERS(AudioSource)

void AudioSource::Reset()
{
    Super::Reset();
    m_PlayOnAwake = true;
    m_Volume = 1.0f;
    m_Pitch = 1.0f;
    m_Loop = false;
    m_Mute = false;
    m_Priority = 128;
    m_DopplerLevel = 1.0f;
    m_MinDistance = 1.0f;
    m_MaxDistance = 500.0f;
    m_Pan = 0.0f;
    m_RolloffMode = kRolloffLogarithmic;
    m_BypassEffects = false;
    m_ConeInsideAngle = m_ConeOutsideAngle = 360.0f;
    m_ConeOutsideVolume = 1.0f;
    // Emptied curves are refilled with the defaults by CheckConsistency below.
    for (AnimationCurve* curve : {&m_RolloffCurve, &m_PanLevelCurve, &m_SpreadCurve})
        curve->Assign(nullptr, nullptr);
    CheckConsistency();
}

void AudioSource::CheckConsistency()
{
    Super::CheckConsistency();
    // Brings values from loading or Reset into range: a pitch of 5 becomes 3 and a priority of -1
    // becomes 0.
    m_Volume = std::clamp(m_Volume, 0.0f, 1.0f);
    m_Pitch = std::clamp(m_Pitch, -3.0f, 3.0f);
    m_Priority = std::clamp(m_Priority, 0, 255);
    m_DopplerLevel = std::clamp(m_DopplerLevel, 0.0f, 5.0f);
    m_MinDistance = std::max(m_MinDistance, 0.0f);
    m_MaxDistance = std::max(m_MaxDistance, m_MinDistance + 1e-6f);
    // The default rolloff falls from 1 at the source to 0 at max distance, pan level stays at 1
    // and spread at 0.
    CheckCurve(m_RolloffCurve, {Keyframe(0.0f, 1.0f), Keyframe(1.0f, 0.0f)});
    CheckCurve(m_PanLevelCurve, {Keyframe(0.0f, 1.0f)});
    CheckCurve(m_SpreadCurve, {Keyframe(0.0f, 0.0f)});
}

template <class Fn>
void AudioSource::ForEachChannel(Fn&& fn)
{
    // The main channel is passed with a null record and each one-shot with its own, which is how
    // callbacks tell them apart. A callback must not add or remove one-shots, since the vector is
    // being walked.
    if (m_Channel)
        fn(m_Channel, static_cast<OneShot*>(nullptr));
    for (std::unique_ptr<OneShot>& shot : m_OneShots)
        fn(shot->channel, shot.get());
}

void AudioSource::ApplySettings()
{
    // Sends every stored value through its setter, which is how a new channel receives its
    // settings. SetMinDistance sends the max distance along. Without any channel the setters only
    // store and clamp.
    SetConeSettings(m_ConeInsideAngle, m_ConeOutsideAngle, m_ConeOutsideVolume);
    SetBypassEffects(m_BypassEffects);
    SetDopplerLevel(m_DopplerLevel);
    SetPitch(m_Pitch);
    SetPriority(m_Priority);
    SetMinDistance(m_MinDistance);
    SetPan(m_Pan);
    SetVolume(m_Volume);
    SetLoop(m_Loop);
    SetMute(m_Mute);
    // Only the main channel takes 2D or 3D from the source's clip; a one-shot may be playing a
    // different clip.
    if (m_Channel)
        if (AudioClip* clip = GetClip())
            m_Channel.setMode(clip->is3D ? kMode3D : kMode2D);
}

void AudioSource::SetConeSettings(float insideAngle, float outsideAngle, float outsideVolume)
{
    m_ConeInsideAngle = insideAngle;
    m_ConeOutsideAngle = outsideAngle;
    m_ConeOutsideVolume = std::clamp(outsideVolume, 0.0f, 1.0f);
    ForEachChannel([&](Channel c, OneShot*) { c.set3DConeSettings(m_ConeInsideAngle, m_ConeOutsideAngle, m_ConeOutsideVolume); });
}

void AudioSource::SetBypassEffects(bool bypass)
{
    m_BypassEffects = bypass;
    // Moves sounding channels between the dry and the wet group, so the change is heard without a
    // restart.
    ForEachChannel([&](Channel c, OneShot*) { AssignChannelGroup(c); });
}

void AudioSource::SetDopplerLevel(float level)
{
    m_DopplerLevel = std::clamp(level, 0.0f, 5.0f);
    ForEachChannel([&](Channel c, OneShot*) { c.set3DDopplerLevel(m_DopplerLevel); });
}

void AudioSource::SetPitch(float pitch)
{
    // A refused value leaves the old pitch in place. A finite one is stored as given, without the
    // clamp that CheckConsistency applies.
    if (IsNotFinite(pitch))
    {
        ErrorAtLine(std::isnan(pitch) ? "Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!"
                                      : "Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!",
                    __LINE__, GetInstanceID());
        return;
    }
    m_Pitch = pitch;
    ApplyPitch();
}

void AudioSource::ApplyPitch()
{
    if (GetClip() == nullptr && m_OneShots.empty())
        return;
    ForEachChannel([&](Channel c, OneShot* shot) {
        // A main channel without a clip is playing a script filter, which has no sound to take a
        // base frequency from.
        if (shot == nullptr && GetClip() == nullptr)
            return;
        Sound* sound = nullptr;
        float frequency = 0.0f;
        // Pitch scales each sound's own default rate, so one-shots of different rates stay
        // correct: 44100 at pitch 1.5 plays at 66150.
        if (c.getCurrentSound(&sound) == kOK && sound != nullptr && sound->getDefaults(&frequency, nullptr) == kOK)
            c.setFrequency(m_Pitch * frequency);
    });
}

void AudioSource::SetPriority(int priority)
{
    m_Priority = std::clamp(priority, 0, 255);
    ForEachChannel([&](Channel c, OneShot*) { c.setPriority(m_Priority); });
}

void AudioSource::SetMinDistance(float distance)
{
    m_MinDistance = std::max(0.0f, distance);
    // The max is pushed up when needed: a min of 600 against a max of 500 makes both 600.
    m_MaxDistance = std::max(m_MaxDistance, m_MinDistance);
    ForEachChannel([&](Channel c, OneShot*) { c.set3DMinMaxDistance(m_MinDistance, m_MaxDistance); });
}

void AudioSource::SetMaxDistance(float distance)
{
    // Here the max gives way: 5 with a min of 10 is stored as 10.
    m_MaxDistance = std::max(distance, m_MinDistance);
    ForEachChannel([&](Channel c, OneShot*) { c.set3DMinMaxDistance(m_MinDistance, m_MaxDistance); });
}

void AudioSource::SetPan(float pan)
{
    m_Pan = std::clamp(pan, -1.0f, 1.0f);
    ForEachChannel([&](Channel c, OneShot*) { c.setPan(m_Pan); });
}

void AudioSource::SetVolume(float volume)
{
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::ApplyVolume()
{
    // A one-shot multiplies its own scale by the source volume: 0.5 with a scale of 0.8 plays at
    // 0.4.
    ForEachChannel([&](Channel c, OneShot* shot) { c.setVolume(shot != nullptr ? m_Volume * shot->volumeScale : m_Volume); });
}

void AudioSource::SetLoop(bool loop)
{
    m_Loop = loop;
    ForEachChannel([&](Channel c, OneShot* shot) {
        uint32_t mode = 0;
        c.getMode(&mode);
        // Both loop bits are cleared before one is set, and the other mode bits are kept.
        // One-shots are never looped, as they would not finish by themselves.
        mode &= ~uint32_t(kModeLoopOff | kModeLoopNormal);
        c.setMode(mode | (shot == nullptr && m_Loop ? kModeLoopNormal : kModeLoopOff));
    });
}

void AudioSource::SetMute(bool mute)
{
    m_Mute = mute;
    ForEachChannel([&](Channel c, OneShot*) { c.setMute(m_Mute); });
}

AudioClip* AudioSource::GetClip() const { return m_Clip.Deref(); }

void AudioSource::SetClip(AudioClip* clip)
{
    const int id = clip != nullptr ? clip->GetInstanceID() : 0;
    // Setting the same clip again lets it play on. A different one, or null, which counts as ID 0,
    // stops the main channel and the one-shots.
    if (id == m_Clip.GetInstanceID())
        return;
    Stop(true);
    m_Clip.SetInstanceID(id);
}

void AudioSource::AssignChannelGroup(Channel channel)
{
    // Script filters are attached to the wet group alone, so a channel in the dry group bypasses
    // them. Before SetupGroups has run the target is null and the channel stays where it is.
    ChannelGroup* target = m_BypassEffects ? m_DryGroup : m_WetGroup;
    ChannelGroup* current = nullptr;
    if (target == nullptr || channel.getChannelGroup(&current) != kOK || current == target)
        return;
    LogKitError(channel.setChannelGroup(target));
}

void AudioSource::SetupGroups()
{
    AudioManager* manager = GetAudioManagerPtr();
    System* system = manager != nullptr ? manager->GetKitSystem() : nullptr;
    if (system == nullptr || manager->GetMainMix() == nullptr)
        return;
    // Runs before every play, so it creates only what is missing.
    if (m_DryGroup == nullptr)
        LogKitError(system->createChannelGroup("Dry Group", &m_DryGroup));
    if (m_WetGroup == nullptr)
        LogKitError(system->createChannelGroup("Wet Group", &m_WetGroup));
    if (m_DryGroup == nullptr || m_WetGroup == nullptr)
        return;
    ChannelGroup* parent = nullptr;
    m_DryGroup->getParentGroup(&parent);
    // Both groups are added together, so the dry group's parent answers for the wet one too.
    if (parent == manager->GetMainMix())
        return;
    LogKitError(manager->GetMainMix()->addGroup(m_DryGroup));
    LogKitError(manager->GetMainMix()->addGroup(m_WetGroup));
}

void AudioSource::ReleaseGroups()
{
    for (ChannelGroup** group : {&m_DryGroup, &m_WetGroup})
    {
        // Each pointer becomes null, so the next SetupGroups creates the groups anew.
        if (*group != nullptr)
            LogKitError((*group)->release());
        *group = nullptr;
    }
}

void AudioSource::CollectFilterUnits(std::vector<DSP*>& units, bool create)
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        if (gameObject->GetComponentClassIDAtIndex(i) != MonoBehaviour::kClassID)
            continue;
        auto* behaviour = static_cast<MonoBehaviour*>(gameObject->GetComponentAtIndex(i));
        // With create false only existing units are returned, so detaching filters does not build
        // new ones.
        if (DSP* unit = create ? behaviour->GetOrCreateAudioFilter() : behaviour->GetAudioFilterDSP())
            units.push_back(unit);
    }
}

void AudioSource::AttachFilters()
{
    if (m_WetGroup == nullptr)
        return;
    std::vector<DSP*> units;
    CollectFilterUnits(units, true);
    for (DSP* unit : units)
    {
        // The unit played as the sound itself must not also be inserted as an effect on the group.
        if (unit == m_PlayedFilterUnit)
            continue;
        // Taking each unit out before adding it keeps it from being in the group twice, and
        // repeated calls add the units again in component order.
        LogKitError(unit->remove());
        LogKitError(m_WetGroup->addDSP(unit));
    }
}

bool AudioSource::CanPlay()
{
    if (!GetEnabled() || !IsActive())
    {
        WarningAtLine(Format("Can not play a disabled audio source (%d)", GetInstanceID()), __LINE__, GetInstanceID());
        return false;
    }
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr || manager->GetKitSystem() == nullptr)
        return false;
    // The groups have to exist before a new channel is assigned to one of them.
    SetupGroups();
    return true;
}

void AudioSource::Play(double time)
{
    if (!CanPlay())
        return;
    AudioManager* manager = GetAudioManagerPtr();
    AudioClip* clip = GetClip();
    if (m_Channel)
    {
        // A channel still waiting for its scheduled start is prepared, not paused: it restarts.
        bool paused = false;
        if (m_Channel.getPaused(&paused) == kOK && paused && !scheduledNode.IsInList())
        {
            // A paused channel goes on from where it stood, and the time argument is not used.
            // During the global pause the channel itself stays paused.
            ApplySettings();
            m_PausedByScript = false;
            if (!manager->GetPause())
                m_Channel.setPaused(false);
            manager->AddPlayingSource(*this);
            return;
        }
        // A sounding main channel is replaced, while one-shots play on.
        Stop(false);
    }
    if (!m_Channel)
    {
        if (clip != nullptr)
            m_Channel = clip->CreateChannel(this);
        else
        {
            // Without a clip the first script filter on the object becomes the generator, and with
            // no filter there is nothing to play.
            std::vector<DSP*> units;
            CollectFilterUnits(units, true);
            if (units.empty())
                return;
            DSP* unit = units.front();
            void* user = nullptr;
            unit->getUserData(&user);
            if (auto* filter = static_cast<AudioCustomFilter*>(user))
                filter->SetPlayingSource(this);
            m_PlayedFilterUnit = unit;
            // The unit may still sit in the wet group from an earlier AttachFilters, so it is
            // taken out before it gets a channel of its own.
            LogKitError(unit->remove());
            Channel channel;
            const Result result = manager->GetKitSystem()->playDSP(-1, unit, true, &channel);
            LogKitError(result);
            if (result == kOK)
            {
                m_Channel = channel;
                m_Channel.setMode(kMode3D);
            }
        }
    }
    if (!m_Channel)
        return;
    AttachFilters();
    // The cast fixes the address the callbacks will cast back to; a plain this could differ
    // because the class has more than one base.
    m_Channel.setUserData(static_cast<AudioSourceEntry*>(this));
    AssignChannelGroup(m_Channel);
    ApplySettings();
    Update3DAttributes(m_Channel);
    // The channel is still paused here. It starts at the manager's next schedule step, so settings
    // and position are set before anything is heard.
    m_Channel.setPosition(0, kTimeUnitPCM);
    manager->ScheduleSource(*this, time);
    // The schedule step reads this flag and would keep the channel paused if it were left set by
    // an earlier Pause.
    m_PausedByScript = false;
}

void AudioSource::PlayOneShot(AudioClip& clip, float volumeScale)
{
    if (!CanPlay())
        return;
    AudioManager* manager = GetAudioManagerPtr();
    auto shot = std::make_unique<OneShot>();
    shot->channel = clip.CreateChannel(this);
    AttachFilters();
    if (!shot->channel)
        return;
    // Bit 0 marks a one-shot record for the rolloff callback and AudioSourceFromChannel. The
    // record is allocated on its own, so its address holds when the vector grows.
    shot->channel.setUserData(reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(static_cast<AudioOneShot*>(shot.get())) | 1));
    shot->clip = &clip;
    shot->volumeScale = volumeScale;
    shot->source = this;
    const Vector position = KitVector(GetGameObject().QueryTransform()->GetPosition());
    // Starts at the object's position without velocity; the next playback update brings both up to
    // date.
    const Vector still{0, 0, 0};
    shot->channel.set3DAttributes(&position, &still);
    AssignChannelGroup(shot->channel);
    // The handle is copied because shot is empty after the move.
    Channel channel = shot->channel;
    m_OneShots.push_back(std::move(shot));
    // Comes after the push, since the setters reach only one-shots already in the vector.
    ApplySettings();
    if (!manager->GetPause())
        channel.setPaused(false);
    // Membership in the playing list is what brings updates. A source held by the global pause
    // counts as listed too, and so is not pulled out of the held list.
    if (!playingNode.IsInList())
        manager->AddPlayingSource(*this);
}

void AudioSource::ClearPlayedFilter()
{
    if (m_PlayedFilterUnit == nullptr)
        return;
    // Takes the generator unit out of the mix and breaks the link between filter and source. The
    // filter's pointer is reset only if it still names this source, as another may have claimed it
    // since.
    m_PlayedFilterUnit->remove();
    void* user = nullptr;
    m_PlayedFilterUnit->getUserData(&user);
    if (auto* filter = static_cast<AudioCustomFilter*>(user); filter != nullptr && filter->GetPlayingSource() == this)
        filter->SetPlayingSource(nullptr);
    m_PlayedFilterUnit = nullptr;
}

void AudioSource::RemoveFiltersAndLeaveManager()
{
    // Detaches without creating units, then ends the source's updates. Callers make sure first
    // that no main channel or one-shot remains.
    std::vector<DSP*> units;
    CollectFilterUnits(units, false);
    for (DSP* unit : units)
        LogKitError(unit->remove());
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveSource(*this);
}

void AudioSource::Stop(bool stopOneShots)
{
    startedByScheduler = false;
    if (m_Channel)
        m_Channel.stop();
    // The handle is emptied after the stop, so later setters and IsPlaying see no main channel.
    m_Channel = Channel();
    if (stopOneShots)
    {
        for (std::unique_ptr<OneShot>& shot : m_OneShots)
            shot->channel.stop();
        m_OneShots.clear();
    }
    ClearPlayedFilter();
    // Remaining one-shots still need the wet group's filters and the manager's updates, so with
    // Stop(false) both stay until the last one ends.
    if (m_OneShots.empty())
        RemoveFiltersAndLeaveManager();
}

void AudioSource::Pause()
{
    // The global pause comes through here as well and PlayAgain clears the flag. One-shots are not
    // touched.
    m_PausedByScript = true;
    if (m_Channel)
        m_Channel.setPaused(true);
}

bool AudioSource::IsPlaying()
{
    if (!m_Channel)
        return false;
    bool paused = false;
    if (m_Channel.getPaused(&paused) != kOK)
        return false;
    // Without a script pause a valid handle is enough, so a source waiting for its scheduled start
    // already counts as playing although its channel is still paused.
    if (!m_PausedByScript)
        return true;
    bool playing = false;
    m_Channel.isPlaying(&playing);
    return playing && !paused;
}

void AudioSource::PlayAgain()
{
    // The global pause's resume: Play(0) on a paused channel.
    if (!m_Channel)
        return;
    ApplySettings();
    m_PausedByScript = false;
    m_Channel.setPaused(false);
}

void AudioSource::SetOneShotsPaused(bool paused)
{
    for (std::unique_ptr<OneShot>& shot : m_OneShots)
        shot->channel.setPaused(paused);
}

void AudioSource::PauseOneShots() { SetOneShotsPaused(true); }

void AudioSource::ApplyPauseToOneShots()
{
    AudioManager* manager = GetAudioManagerPtr();
    SetOneShotsPaused(manager != nullptr && manager->GetPause());
}

void AudioSource::ShiftScheduledStart(uint64_t delta)
{
    uint64_t start = 0;
    // Only a source the scheduler has started has a start to move: 100000 shifted by 96000 becomes
    // 196000.
    if (startedByScheduler && m_Channel.getDelay(kDelayDSPClockStart, &start) == kOK)
        m_Channel.setDelay(kDelayDSPClockStart, start + delta);
}

void AudioSource::StopOneShot(size_t index)
{
    m_OneShots[index]->channel.stop();
    m_OneShots.erase(m_OneShots.begin() + std::ptrdiff_t(index));
}

void AudioSource::OnChannelReleased(Channel channel)
{
    // The second test matters because an empty handle passed in could equal an empty m_Channel.
    if (channel == m_Channel && m_Channel)
    {
        startedByScheduler = false;
        m_Channel.stop();
        m_Channel = Channel();
        ClearPlayedFilter();
    }
    for (size_t i = 0; i < m_OneShots.size(); ++i)
        if (m_OneShots[i]->channel == channel)
        {
            StopOneShot(i);
            // The erase has shifted the vector, so the loop ends at the one match.
            break;
        }
    // Cleanup waits until both the main channel and the one-shots are gone.
    if (!m_Channel && m_OneShots.empty())
        RemoveFiltersAndLeaveManager();
}

void AudioSource::OnChannelReleased()
{
    // A clip takes back a stream instance whose channel finished: that is the channel that is
    // neither playing nor paused any more.
    auto finished = [](Channel c) {
        // Both start false, so a channel that can no longer be queried counts as finished.
        bool playing = false, paused = false;
        c.isPlaying(&playing);
        c.getPaused(&paused);
        return !playing && !paused;
    };
    if (m_Channel && finished(m_Channel))
        OnChannelReleased(m_Channel);
    // Runs backwards and checks the index again, because each release may erase entries.
    for (size_t i = m_OneShots.size(); i-- > 0;)
        if (i < m_OneShots.size() && finished(m_OneShots[i]->channel))
            OnChannelReleased(m_OneShots[i]->channel);
}

void AudioSource::Update()
{
    // The velocity mode decides whether this or FixedUpdate does the work, so the same movement is
    // not measured in both steps.
    if (UsesVelocityUpdateMode(kVelocityPerFrame))
        UpdatePlayback();
}

void AudioSource::FixedUpdate()
{
    if (UsesVelocityUpdateMode(kVelocityFixedStep))
        UpdatePlayback();
}

void AudioSource::UpdatePlayback()
{
    if (!GetEnabled() || !IsActive())
        return;
    // The index moves on only past a channel that is kept, since StopOneShot shifts the next one
    // into its place.
    for (size_t i = 0; i < m_OneShots.size();)
    {
        bool playing = false;
        if (m_OneShots[i]->channel.isPlaying(&playing) == kOK && playing && Update3DAttributes(m_OneShots[i]->channel))
            ++i;
        else
            StopOneShot(i);
    }
    if (!m_Channel)
        return;
    bool paused = false;
    // An invalid handle no longer stands for this source's sound, so it is forgotten without a
    // stop.
    if (m_Channel.getPaused(&paused) == kErrInvalidHandle)
    {
        startedByScheduler = false;
        m_Channel = Channel();
        return;
    }
    if (!paused)
        Update3DAttributes(m_Channel);
}

bool AudioSource::Update3DAttributes(Channel channel)
{
    bool playing = false;
    // False tells UpdatePlayback to drop a one-shot, and is returned only for an empty or invalid
    // handle.
    if (!channel || channel.isPlaying(&playing) == kErrInvalidHandle)
        return false;
    Transform* transform = GetGameObject().QueryTransform();
    const Vector3f position = transform->GetPosition();
    Vector3f velocity;
    if (auto* body = static_cast<Rigidbody*>(GetGameObject().QueryComponentDerivedFrom(Rigidbody::kClassID)))
        velocity = body->GetVelocity();
    else
    {
        const TimeManager* time = GetTimeManager();
        // Without a Rigidbody on the object, velocity is the distance moved over the step: 0.5
        // units in 0.02 s give 25 units per second. Without a time manager it is zero.
        velocity = (position - m_LastPosition) * (time != nullptr ? time->GetInvDeltaTime() : 0.0f);
    }
    const Vector forward = KitVector(transform->TransformDirection(Vector3f(0, 0, 1)));
    channel.set3DConeOrientation(&forward);
    const Vector p = KitVector(position), v = KitVector(velocity);
    channel.set3DAttributes(&p, &v);
    AudioManager* manager = GetAudioManagerPtr();
    if (auto* listener = manager != nullptr ? static_cast<AudioListener*>(manager->GetActiveListener()) : nullptr)
    {
        const float d = Magnitude(listener->GetLastPosition() - position);
        // Both curves run over the share of max distance: 50 units with a max of 500 read them at
        // 0.1.
        const float t = m_MaxDistance > 0.0f ? d / m_MaxDistance : 0.0f;
        channel.set3DPanLevel(EvaluateOverDistance(m_PanLevelCurve, t));
        if (GetClip() != nullptr)
            channel.set3DSpread(EvaluateOverDistance(m_SpreadCurve, t) * 360.0f);
    }
    m_LastPosition = position;
    return true;
}

// Reached from the kit through AudioRolloffCallback, with the distance the kit passes in.
float AudioSource::EvaluateRolloff(float distance)
{
    const float minimum = m_MinDistance, maximum = m_MaxDistance;
    AudioManager* manager = GetAudioManagerPtr();
    const float scale = manager != nullptr ? manager->rolloffScale : 1.0f;
    float gain = 1.0f;
    switch (m_RolloffMode)
    {
    case kRolloffLogarithmic:
    {
        float d = distance;
        // The scale stretches only the part beyond min distance. With min 1, scale 2 and distance
        // 11, d is 21 and the gain about 0.048; inside min distance the quotient reaches 1 or more
        // and is clamped to 1.
        if (d > minimum && scale != 1.0f)
            d = minimum + scale * (d - minimum);
        gain = minimum / std::max(d, 1e-6f);
        break;
    }
    // With min 1 and max 500, a distance of 250.5 gives 249.5 / 499 = 0.5. Equal distances give
    // full gain and avoid a division by zero.
    case kRolloffLinear: gain = maximum - minimum <= 0.0f ? 1.0f : (maximum - distance) / (maximum - minimum); break;
    case kRolloffCustom: gain = maximum <= 0.0f ? 1.0f : m_RolloffCurve.Evaluate(distance / maximum); break;
    default: break;
    }
    // NaN needs its own test, because clamp would let it through.
    return std::isnan(gain) ? 0.0f : std::clamp(gain, 0.0f, 1.0f);
}

void AudioSource::AwakeFromLoad(int awakeMode)
{
    GameObject* gameObject = GetGameObjectPtr();
    const bool active = gameObject != nullptr && gameObject->IsActiveInHierarchy();
    // Groups come before ApplySettings, which assigns channels to them.
    if (active)
        SetupGroups();
    ApplySettings();
    if (active && (awakeMode & (0x1 | 0x4 | 0x8)) != 0)
        if (Transform* transform = gameObject->QueryTransform())
            m_LastPosition = transform->GetPosition();
    // The node check keeps the registration single, as this can run more than once for the same
    // object.
    if (AudioManager* manager = GetAudioManagerPtr(); manager != nullptr && !registeredNode.IsInList())
        manager->RegisterSource(*this);
    Super::AwakeFromLoad(awakeMode);
}

void AudioSource::AwakeAfterRestart()
{
    // Called by ReloadAudioSystem, when the old groups are gone with the closed kit. It restores
    // groups and settings but starts no playback.
    if (IsActive())
        SetupGroups();
    ApplySettings();
}

void AudioSource::AddToManager()
{
    // Play on awake applies only while the world is playing, and a source that already plays is
    // not restarted.
    if (m_PlayOnAwake && IsWorldPlaying() && !IsPlaying() && IsActive() && GetEnabled())
        Play(0.0);
}

void AudioSource::RemoveFromManager() { Stop(true); }

void AudioSource::Deactivate(int deactivateMode)
{
    // Mode 1 returns before anything is released. In the other modes the groups go last, after the
    // base class has done its part.
    if (deactivateMode == 1)
        return;
    Super::Deactivate(deactivateMode);
    ReleaseGroups();
}

void AudioSource::Cleanup()
{
    // Stopping first takes the filter units out of the mix before they are released below.
    Stop(true);
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr)
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
            if (gameObject->GetComponentClassIDAtIndex(i) == MonoBehaviour::kClassID)
                if (auto* filter = static_cast<AudioCustomFilter*>(
                        static_cast<MonoBehaviour*>(gameObject->GetComponentAtIndex(i))->GetAudioFilter()))
                    filter->ReleaseUnit();
    ReleaseGroups();
}

AudioSource* AudioSourceFromChannel(Channel channel)
{
    void* user = nullptr;
    // Gives null for a channel without user data, for a failed query and for an entry that is not
    // an AudioSource.
    if (channel.getUserData(&user) != kOK || user == nullptr)
        return nullptr;
    const auto bits = reinterpret_cast<uintptr_t>(user);
    AudioSourceEntry* entry = (bits & 1) ? reinterpret_cast<AudioOneShot*>(bits & ~uintptr_t(1))->source
                                         : static_cast<AudioSourceEntry*>(user);
    return dynamic_cast<AudioSource*>(entry);
}
} // namespace Tarne

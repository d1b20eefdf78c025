/*
 * Starts the audio manager under various settings and drives its scheduling, pausing and update
 * lists. Settings go in as serialized bytes: ManagerBytes lays them out, ReadObjectBytes loads
 * them and AwakeFromLoad puts them into effect, so the calls must come in that order. FakeSource
 * takes the place of a real source and records what the manager calls on it. Pull moves the DSP
 * clock by an exact number of frames, which lets the timing tests compare start times as whole
 * ticks.
 */
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Tests/Runtime/Audio/AudioTestEnvironment.h"
#include "Tests/Support/GameObjectTeardown.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ManagerTransfers.h"

#include <cstdlib>

namespace Tarne::TestSupport
{
namespace
{
using namespace AudioKit;
using AudioManager = AudioFixture;

std::vector<uint8_t> ManagerBytes(float volume, int speakerMode, int dspBufferSize)
{
    ByteBuilder b;
    // The order has to match the order in which the manager reads its fields. The three floats in
    // the middle stay fixed because no test varies them.
    b.Float(volume).Float(1.0f).Float(347.0f).Float(1.0f).Int(speakerMode).Int(dspBufferSize);
    return b.bytes;
}

// Counts log entries that contain the prefix, each once however often it occurs there, so messages
// from elsewhere do not disturb the count.
int ErrorCount(const LogCapture& log)
{
    int errors = 0;
    for (const LogCapture::Entry& e : log.Entries())
        errors += e.text.find("Audio ") != std::string::npos ? 1 : 0;
    return errors;
}

TEST_F(AudioManager, StartsTheKitWithItsGroupsAndPool)
{
    LogCapture log;
    MakeManager();
    System* system = manager->GetKitSystem();
    ASSERT_NE(system, nullptr);
    ChannelGroup* master = nullptr;
    system->getMasterChannelGroup(&master);
    ChannelGroup* parent = nullptr;
    manager->GetMainMix()->getParentGroup(&parent);
    EXPECT_EQ(parent, master);
    manager->GetIgnoreMix()->getParentGroup(&parent);
    EXPECT_EQ(parent, master);
    unsigned int streamBuffer = 0;
    system->getStreamBufferSize(&streamBuffer, nullptr);
    EXPECT_EQ(streamBuffer, 64000u);
    EXPECT_NE(manager->GetScriptBufferPool(), nullptr);
    // A normal start must log nothing at all.
    EXPECT_EQ(log.Text(), "");
}

TEST_F(AudioManager, NoOutputDriverSelectsTheNoSoundOutput)
{
    // AudioManager alone names the fixture here, through the alias above, so static calls need the
    // full name of the engine class.
    Tarne::AudioManager::SetOutputOverride({});
    // No driver has this name, so no real output can be opened. The variable holds for the whole
    // process and is therefore removed again right after start-up.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    MakeManager();
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(manager->GetKitSystem(), nullptr);
    int output = -1;
    manager->GetKitSystem()->getOutput(&output);
    EXPECT_EQ(output, kOutputNoSound);
    EXPECT_NE(manager->GetMainMix(), nullptr);
    // Running without a sound device counts as a normal state, so it must not be reported as an
    // error.
    EXPECT_EQ(ErrorCount(log), 0) << log.Text();
}

TEST_F(AudioManager, SpeakerModeFallsBackToTheDriversButPassesSeven)
{
    struct Case
    {
        int requested;
        int inUse; // the kit's mode after start-up
        bool fallbackLogged;
    } cases[] = {{1, kSpeakerModeMono, false}, {2, kSpeakerModeStereo, false}, {5, kSpeakerModeStereo, false},
                 {7, kSpeakerModeStereo, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.requested);
        LogCapture log;
        // The kit is left unstarted, so that AwakeFromLoad starts it with the settings just read.
        // The manager is destroyed at the end of each round for the same reason.
        MakeManager(false);
        ASSERT_TRUE(ReadObjectBytes(*manager, ManagerBytes(1.0f, c.requested, 0)));
        manager->AwakeFromLoad(0);
        int mode = 0;
        manager->GetKitSystem()->getSpeakerMode(&mode);
        EXPECT_EQ(mode, c.inUse);
        // This reports the mode that was asked for, which can differ from the kit's own: for 5 and
        // 7 the kit runs in stereo and the manager still answers 5 and 7.
        EXPECT_EQ(manager->GetSpeakerModeInUse(), c.requested);
        // Mode 5 ends in stereo without a word, mode 7 with this one message.
        EXPECT_EQ(log.Contains("Audio could not set speaker mode to the one specified in the project settings. Falling back to stereo."),
                  c.fallbackLogged);
        EXPECT_EQ(ErrorCount(log), c.fallbackLogged ? 1 : 0) << log.Text();
        DestroyManager();
    }
}

TEST_F(AudioManager, DSPBufferSizeZeroKeepsTheKitsDefault)
{
    for (int size : {0, 512})
    {
        MakeManager(false);
        ASSERT_TRUE(ReadObjectBytes(*manager, ManagerBytes(1.0f, 2, size)));
        manager->AwakeFromLoad(0);
        unsigned int length = 0;
        manager->GetKitSystem()->getDSPBufferSize(&length, nullptr);
        // Zero asks for no particular size, so the kit's 1024 stays; 512 is taken as given.
        EXPECT_EQ(length, size == 0 ? 1024u : 512u);
        // The filter array holds a DSP block of the widest channel count.
        EXPECT_EQ(manager->GetScriptBufferPool()->GetFilterCapacity(), 0u); // no script runtime here
        DestroyManager();
    }
}

TEST_F(AudioManager, ChangedSpeakerModeRestartsTheKitAndRemakesClipsAndSources)
{
    MakeManager();
    std::vector<std::string> log;
    FakeSource source;
    source.log = &log;
    manager->RegisterSource(source);
    // Streamed from memory, the clip keeps its bytes and can make its sound again.
    AudioClip* clip = MakeClip(ToneWav(Tarne::AudioFileKind::Wav16, std::vector<float>(4410, 0.25f)), 1, AudioKit::kSoundTypeWAV);
    ASSERT_NE(clip->GetSound(), nullptr);
    ASSERT_TRUE(ReadObjectBytes(*manager, ManagerBytes(0.5f, 1, 0)));
    // The kit is already running here and the bytes ask for mono, so this call has to shut it down
    // and start it again.
    manager->AwakeFromLoad(0);
    // The source must let go of its channels before the old kit closes and can start again only
    // once the new one runs.
    EXPECT_EQ(log, (std::vector<std::string>{"source.close", "source.restart"}));
    EXPECT_NE(clip->GetSound(), nullptr);
    int mode = 0;
    manager->GetKitSystem()->getSpeakerMode(&mode);
    EXPECT_EQ(mode, kSpeakerModeMono);
    float volume = 0;
    // The mix groups are new after the restart, so the volume has to be set on them again.
    manager->GetMainMix()->getVolume(&volume);
    EXPECT_FLOAT_EQ(volume, 0.5f);
}

TEST_F(AudioManager, PositiveStartTimesSkipTheTimeSpentPaused)
{
    MakeManager();
    AudioClip* clip = MakeClip(ToneWav(Tarne::AudioFileKind::Wav16, std::vector<float>(44100, 0.25f)));
    FakeSource later, delayed;
    later.channel = clip->CreateChannel(&later);
    delayed.channel = clip->CreateChannel(&delayed);
    Pull(1000);
    manager->SetPause(true);
    Pull(3000); // D = 3000 ticks in the pause
    manager->SetPause(false);
    EXPECT_EQ(manager->GetPausedDSPTime(), 3000u);
    manager->ScheduleSource(later, 1.0);
    manager->ScheduleSource(delayed, -0.5);
    // Scheduling only puts the sources on a list; the update works out the start ticks, unpauses
    // the channels and moves the sources to the playing list.
    manager->Update();
    uint64_t start = 0;
    ASSERT_EQ(later.channel.getDelay(kDelayDSPClockStart, &start), kOK);
    // A positive time counts on a timeline without pauses: 1 second is 44100 ticks, and the 3000
    // spent paused are added.
    EXPECT_EQ(start, 44100u + 3000u);
    ASSERT_EQ(delayed.channel.getDelay(kDelayDSPClockStart, &start), kOK);
    // A negative time is a delay from now. The clock stands at 1000 + 3000 = 4000, which already
    // includes the pause, so only half a second, 22050 ticks, is added.
    EXPECT_EQ(start, 4000u + 22050u);
    EXPECT_TRUE(later.startedByScheduler);
    bool paused = true;
    later.channel.getPaused(&paused);
    EXPECT_FALSE(paused);
    EXPECT_TRUE(later.playingNode.IsInList());
    EXPECT_FALSE(later.scheduledNode.IsInList());
}

TEST_F(AudioManager, GlobalPauseHoldsPlayingSourcesAndMovesScheduledStartsLater)
{
    MakeManager();
    AudioClip* clip = MakeClip(ToneWav(Tarne::AudioFileKind::Wav16, std::vector<float>(44100, 0.25f)));
    FakeSource playing, silent;
    playing.channel = clip->CreateChannel(&playing);
    silent.channel = clip->CreateChannel(&silent);
    // This source is on the playing list but reports that it is not playing. A global pause must
    // then leave its main channel alone and still hold its one-shots.
    silent.playing = false;
    manager->ScheduleSource(playing, -1.0);
    // The update gives the channel a start tick, which the pause can then move.
    manager->Update();
    manager->AddPlayingSource(silent);
    uint64_t before = 0;
    playing.channel.getDelay(kDelayDSPClockStart, &before);

    manager->SetPause(true);
    manager->SetPause(true); // twice: nothing more
    EXPECT_EQ(playing.pauses, 1);
    EXPECT_EQ(silent.pauses, 0);
    EXPECT_TRUE(silent.oneShotsPaused);
    Pull(500);
    manager->SetPause(false);
    // Resuming twice must neither play again nor add the paused time again: the start moves by the
    // 500 ticks once.
    manager->SetPause(false);
    EXPECT_EQ(playing.plays, 1);
    EXPECT_EQ(silent.plays, 0);
    EXPECT_FALSE(playing.oneShotsPaused);
    uint64_t after = 0;
    playing.channel.getDelay(kDelayDSPClockStart, &after);
    EXPECT_EQ(after, before + 500);
    EXPECT_TRUE(playing.playingNode.IsInList());
    manager->RemoveSource(playing);
    EXPECT_FALSE(playing.playingNode.IsInList());
}

TEST_F(AudioManager, UpdatesVisitListenersThenPlayingSources)
{
    MakeManager();
    std::vector<std::string> log;
    struct Listener : AudioListenerEntry
    {
        std::vector<std::string>* log;
        void AudioUpdate() override { log->push_back("listener.update"); }
        void AudioFixedUpdate() override { log->push_back("listener.fixed"); }
    } first, second;
    // The log pointers have no initial value, so they must be set before the first update.
    first.log = second.log = &log;
    FakeSource source;
    source.log = &log;
    manager->AddListener(first);
    manager->AddListener(second);
    EXPECT_EQ(manager->GetActiveListener(), &first);
    manager->AddPlayingSource(source);
    manager->FixedUpdate();
    manager->RemoveListener(first);
    manager->Update();
    // The fixed update reaches both listeners, not only the active one, and the source comes last.
    // The first listener was then removed, so the normal update logs one listener line.
    EXPECT_EQ(log, (std::vector<std::string>{"listener.fixed", "listener.fixed", "source.fixed", "listener.update",
                                             "source.update"}));
    EXPECT_EQ(manager->GetActiveListener(), &second);
}

TEST_F(AudioManager, SetVolumeBeforeTheKitStartsIsIgnored)
{
    MakeManager(false);
    manager->SetVolume(0.25f);
    // The early call leaves even the stored volume at 1. The same call after start-up reaches the
    // mix group.
    EXPECT_FLOAT_EQ(manager->GetVolume(), 1.0f);
    manager->AwakeFromLoad(0);
    manager->SetVolume(0.25f);
    float volume = 0;
    manager->GetMainMix()->getVolume(&volume);
    EXPECT_FLOAT_EQ(volume, 0.25f);
}

TEST_F(AudioManager, CheckResultLogsThePrefixAndTheKitsText)
{
    LogCapture log;
    EXPECT_TRUE(Tarne::AudioManager::CheckResult(kOK, "Audio failed to initialize ... "));
    EXPECT_FALSE(Tarne::AudioManager::CheckResult(kErrFormat, "Audio failed to initialize ... "));
    // A code the kit has no text for still gives a complete message with the prefix.
    EXPECT_FALSE(Tarne::AudioManager::CheckResult(12345, "Audio failed to set DSP Buffer size ... "));
    EXPECT_TRUE(log.Contains("Audio failed to initialize ... Unsupported file or audio format."));
    EXPECT_TRUE(log.Contains("Audio failed to set DSP Buffer size ... Unknown error."));
}

TEST_F(AudioManager, AStreamAskedForAHardwareDecoderIsRetriedWithTheSoftwareOne)
{
    MakeManager();
    const std::vector<uint8_t> mp3 = ToneWav(Tarne::AudioFileKind::Mp3, std::vector<float>(22050, 0.1f));
    CreateSoundExInfo info;
    info.length = unsigned(mp3.size());
    info.suggestedSoundType = kSoundTypeMPEG;
    Sound* sound = manager->CreateSound(reinterpret_cast<const char*>(mp3.data()),
                                        kModeOpenMemory | kModeCreateStream | kModeLoopNormal, &info, false);
    ASSERT_NE(sound, nullptr);
    // The info struct is changed in place: the retry sets the decoder policy to 1 and must leave
    // the caller's type hint as it was.
    EXPECT_EQ(info.suggestedSoundType, kSoundTypeMPEG);
    EXPECT_EQ(info.decoderPolicy, 1);
    uint32_t mode = 0;
    sound->getMode(&mode);
    // The mode flags asked for looping, yet the sound must come back with looping off.
    EXPECT_TRUE(mode & kModeLoopOff);
    EXPECT_FALSE(mode & kModeLoopNormal);
    Channel channel = manager->PlaySound(sound);
    bool paused = false;
    ASSERT_EQ(channel.getPaused(&paused), kOK);
    // New channels start paused, which lets the caller set them up before anything is heard.
    EXPECT_TRUE(paused);
    // This sound was made directly by the manager and belongs to no clip, so the test releases it
    // itself.
    sound->release();
    EXPECT_EQ(manager->CreateSound("/no/such/file.wav", kModeCreateSample, nullptr, false), nullptr);
}

TEST_F(AudioManager, VelocityUpdateModeFollowsARigidbodyUpTheHierarchy)
{
    MakeManager();
    // Makes an object with a transform. The transform is attached to its object before it gets a
    // parent, so the hierarchy never holds one without an owner.
    auto makeObject = [](Transform* parent) {
        GameObject* go = CreateObject<GameObject>();
        go->Reset();
        Transform* transform = CreateObject<Transform>();
        transform->Reset();
        go->AddComponentInternal(transform);
        if (parent != nullptr)
            transform->SetParent(parent, 0);
        return go;
    };
    GameObject* root = makeObject(nullptr);
    GameObject* child = makeObject(root->QueryTransform());
    // 2 is the answer with no rigidbody on the object or above it. A body on the root changes it
    // to 1 for the root and for its child.
    EXPECT_EQ(Tarne::AudioManager::GetVelocityUpdateMode(*child), 2);
    Rigidbody* body = CreateObject<Rigidbody>();
    body->Reset();
    root->AddComponentInternal(body);
    EXPECT_EQ(Tarne::AudioManager::GetVelocityUpdateMode(*child), 1);
    EXPECT_EQ(Tarne::AudioManager::GetVelocityUpdateMode(*root), 1);
    // The child goes first, so that it is never left under a destroyed parent.
    for (GameObject* go : {child, root})
        DestroyGameObjectAndComponents(go);
}
} // namespace
} // namespace Tarne::TestSupport

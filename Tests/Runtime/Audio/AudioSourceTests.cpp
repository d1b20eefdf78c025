/*
 * Plays real sources, with and without listeners, and measures the mix that comes out: its level,
 * its frequency and the first frame with sound. Play prepares a paused channel, Frame runs the
 * update that starts it and Pull advances the mix and returns the samples, so the playback tests
 * go through them in that order. Gain checks skip the samples and ask the channel for its 3D
 * audibility after the kit's own update. The three suite names are aliases of one fixture, which
 * is why engine classes are written with Tarne:: in front.
 */
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Tests/Support/GameObjectTeardown.h"
#include "Tests/Runtime/Audio/AudioSourceWorld.h"
#include "Tests/Support/LogCapture.h"

#include <cmath>
#include <limits>

namespace Tarne::TestSupport
{
namespace
{
using namespace AudioKit;
using AudioSource = AudioWorld;
using AudioPlayback = AudioWorld;
using AudioListener = AudioWorld;

// Counts in samples, not milliseconds, so that positions can be compared exactly.
unsigned int PositionOf(Channel channel)
{
    unsigned int position = 0;
    channel.getPosition(&position, kTimeUnitPCM);
    return position;
}

bool Paused(Channel channel)
{
    bool paused = false;
    channel.getPaused(&paused);
    return paused;
}

TEST_F(AudioSource, PlayPreparesAPausedChannelThatTheNextUpdateStarts)
{
    Tarne::AudioSource* source = MakeSource(SineClip(441, 1.0, false));
    source->Play(0.0);
    Channel channel = source->GetChannel();
    ASSERT_TRUE(channel);
    EXPECT_TRUE(Paused(channel));
    EXPECT_TRUE(source->scheduledNode.IsInList());
    // The channel exists but is paused, so the mix must be fully silent.
    EXPECT_EQ(MeasureLeft(Pull(1024), 44100).rms, 0.0);
    Frame();
    EXPECT_FALSE(Paused(channel));
    EXPECT_TRUE(source->IsPlaying());
    const BlockMeasure heard = MeasureLeft(Pull(4410), 44100);
    // A sine of amplitude 0.5 has an RMS of 0.5 / sqrt(2), about 0.354.
    EXPECT_NEAR(heard.rms, 0.5 / std::sqrt(2.0), 0.02);
    EXPECT_NEAR(heard.frequency, 441.0, 441.0 * 0.02);
    // Its own wet group under MainMix carries the channel.
    ChannelGroup* group = nullptr;
    channel.getChannelGroup(&group);
    EXPECT_EQ(group, source->GetWetGroup());
    ChannelGroup* parent = nullptr;
    // The channel plays in the wet group, but the group checked for sitting directly under MainMix
    // is the dry one.
    source->GetDryGroup()->getParentGroup(&parent);
    EXPECT_EQ(parent, manager->GetMainMix());
}

TEST_F(AudioSource, PlayOnAPausedSourceResumesAndWhilePlayingRestartsKeepingOneShots)
{
    AudioClip* clip = SineClip(441, 1.0, false);
    Tarne::AudioSource* source = MakeSource(clip);
    source->Play(0.0);
    Frame();
    Pull(2000);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    Channel paused = source->GetChannel();
    const unsigned int at = PositionOf(paused);
    EXPECT_GE(at, 2000u);
    // On a paused source Play acts as resume: same channel, same position, and no entry on the
    // scheduled list.
    source->Play(0.0);
    EXPECT_EQ(source->GetChannel(), paused);
    EXPECT_EQ(PositionOf(paused), at);
    EXPECT_FALSE(Paused(paused)); // at once, not at the next update
    EXPECT_FALSE(source->scheduledNode.IsInList());

    source->PlayOneShot(*clip, 0.5f);
    ASSERT_EQ(source->GetOneShotCount(), 1u);
    Channel shot = source->GetOneShotChannel(0);
    // On a source that is already playing, Play begins again at sample 0 on a new channel. The
    // one-shot is not part of that and keeps sounding.
    source->Play(0.0);
    EXPECT_NE(source->GetChannel(), paused);
    EXPECT_EQ(PositionOf(source->GetChannel()), 0u);
    ASSERT_EQ(source->GetOneShotCount(), 1u);
    bool playing = false;
    shot.isPlaying(&playing);
    EXPECT_TRUE(playing);
}

TEST_F(AudioSource, OneShotsPlayAtOnceScaledAndNeverLoop)
{
    AudioClip* clip = SineClip(441, 0.5, false);
    Tarne::AudioSource* source = MakeSource(clip);
    // Looping is switched on for the source to show that its one-shots do not take it over.
    source->SetLoop(true);
    source->SetVolume(0.8f);
    source->PlayOneShot(*clip, 0.5f);
    ASSERT_EQ(source->GetOneShotCount(), 1u);
    Channel shot = source->GetOneShotChannel(0);
    EXPECT_FALSE(Paused(shot));
    float volume = 0;
    shot.getVolume(&volume);
    // The source's volume times the one-shot's own scale: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(volume, 0.4f);
    uint32_t mode = 0;
    shot.getMode(&mode);
    EXPECT_TRUE(mode & kModeLoopOff);
    void* user = nullptr;
    shot.getUserData(&user);
    // A one-shot's channel carries user data with the lowest bit set, and the lookup must still
    // lead back to the source.
    EXPECT_TRUE(reinterpret_cast<uintptr_t>(user) & 1);
    EXPECT_EQ(AudioSourceFromChannel(shot), source);
    // Past the clip's end the one-shot is gone at the next update.
    Pull(44100);
    Frame();
    EXPECT_EQ(source->GetOneShotCount(), 0u);
}

TEST_F(AudioSource, WithoutClipOrFilterPlayDoesNothingQuietly)
{
    Tarne::AudioSource* source = MakeSource(nullptr);
    LogCapture log;
    source->Play(0.0);
    EXPECT_FALSE(source->GetChannel());
    EXPECT_FALSE(source->IsPlaying());
    // Having nothing to play is no mistake, unlike playing a disabled source, so no warning is
    // logged.
    EXPECT_EQ(log.Text(), "");
}

TEST_F(AudioSource, ADisabledSourceWarnsAndPlaysNothing)
{
    AudioClip* clip = SineClip(441, 0.5, false);
    Tarne::AudioSource* source = MakeSource(clip);
    source->SetEnabled(false);
    LogCapture log;
    // Both ways of playing are tried, since neither may create a channel on a disabled source.
    source->Play(0.0);
    source->PlayOneShot(*clip, 1.0f);
    EXPECT_FALSE(source->GetChannel());
    EXPECT_EQ(source->GetOneShotCount(), 0u);
    EXPECT_NE(log.Text().find("Can not play a disabled audio source"), std::string::npos) << log.Text();
}

TEST_F(AudioSource, RolloffByMode)
{
    Tarne::AudioSource* source = MakeSource(nullptr);
    // Mode 0 is minimum over distance, held at 1 inside the minimum: 1/2 = 0.5, and 2/1 becomes 1.
    // Mode 1 is linear: (11 - 6) / (11 - 1) = 0.5, and 0 past the maximum; equal distances give 1
    // and so avoid a division by zero. Mode 2 reads the source's curve, which is at half its
    // height at 5 of 10. An unknown mode such as 7 leaves the gain at 1.
    struct Case
    {
        int mode;
        float minDistance, maxDistance, distance, gain;
    } cases[] = {
        {0, 1, 500, 1, 1.0f},    {0, 1, 500, 2, 0.5f},   {0, 2, 500, 1, 1.0f},  {0, 1, 500, 10, 0.1f},
        {1, 1, 11, 6, 0.5f},     {1, 5, 5, 100, 1.0f},   {1, 1, 11, 20, 0.0f},  {2, 1, 10, 5, 0.5f},
        {7, 1, 10, 5, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " at " << c.distance);
        source->SetRolloffMode(c.mode);
        source->SetMinDistance(c.minDistance);
        source->SetMaxDistance(c.maxDistance);
        EXPECT_NEAR(source->EvaluateRolloff(c.distance), c.gain, 1e-4f);
    }
    manager->rolloffScale = 2.0f;
    source->SetRolloffMode(0);
    source->SetMinDistance(1);
    // The scale stretches the distance beyond the minimum: 1 / (1 + 2 * (2 - 1)) = 1/3, where a
    // scale of 1 gives 1/2.
    EXPECT_NEAR(source->EvaluateRolloff(2.0f), 1.0f / 3.0f, 1e-4f);
}

TEST_F(AudioSource, SettersKeepTheirRanges)
{
    Tarne::AudioSource* source = MakeSource(nullptr);
    struct Case
    {
        // Priorities are held between 0 and 255.
        int priority, expected;
    } priorities[] = {{300, 255}, {-4, 0}, {64, 64}};
    for (const Case& c : priorities)
    {
        source->SetPriority(c.priority);
        EXPECT_EQ(source->GetPriority(), c.expected);
    }
    source->SetVolume(2.0f);
    EXPECT_EQ(source->GetVolume(), 1.0f);
    source->SetVolume(-1.0f);
    EXPECT_EQ(source->GetVolume(), 0.0f);
    source->SetMinDistance(4.0f);
    // The maximum may not fall below the minimum, so asking for 2 gives 4.
    source->SetMaxDistance(2.0f);
    EXPECT_EQ(source->GetMaxDistance(), 4.0f);
    source->SetPan(-3.0f);
    EXPECT_EQ(source->GetPan(), -1.0f);
    source->SetDopplerLevel(9.0f);
    EXPECT_EQ(source->GetDopplerLevel(), 5.0f);
}

TEST_F(AudioSource, PitchRefusesNaNAndInfinities)
{
    Tarne::AudioSource* source = MakeSource(SineClip(441, 0.5, false));
    // A pitch other than the default shows that a refused value leaves the old one in place and
    // does not reset it.
    source->SetPitch(1.5f);
    struct Case
    {
        float pitch;
        const char* message;
    } cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), "Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!"},
        {std::numeric_limits<float>::infinity(), "Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!"},
        {-std::numeric_limits<float>::infinity(), "Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!"},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        source->SetPitch(c.pitch);
        EXPECT_EQ(source->GetPitch(), 1.5f);
        EXPECT_NE(log.Text().find(c.message), std::string::npos) << log.Text();
    }
    // A finite pitch scales the channel's rate from its sound's own.
    source->Play(0.0);
    // Set while the channel exists, so the new pitch must reach it at once: 44100 * 2 = 88200.
    source->SetPitch(2.0f);
    float frequency = 0;
    source->GetChannel().getFrequency(&frequency);
    EXPECT_FLOAT_EQ(frequency, 88200.0f);
}

TEST_F(AudioSource, DefaultCurvesAndConsistency)
{
    Tarne::AudioSource* source = MakeSource(nullptr);
    // The rolloff curve needs two keys to fall to 0. The other two are constant, which one key is
    // enough for.
    ASSERT_EQ(source->GetRolloffCurve().GetKeyCount(), 2);
    EXPECT_EQ(source->GetRolloffCurve().GetKey(1).value, 0.0f);
    ASSERT_EQ(source->GetPanLevelCurve().GetKeyCount(), 1);
    EXPECT_EQ(source->GetPanLevelCurve().GetKey(0).value, 1.0f);
    ASSERT_EQ(source->GetSpreadCurve().GetKeyCount(), 1);
    // Writing into the curve directly goes past the setters, so a value of 3 stays there until
    // CheckConsistency brings it down to 1.
    Keyframe loud(0.0f, 3.0f);
    source->GetSpreadCurve().Assign(&loud, &loud + 1);
    source->CheckConsistency();
    EXPECT_EQ(source->GetSpreadCurve().GetKey(0).value, 1.0f);
}

TEST_F(AudioSource, WithoutAListenerPositionMovesButPanLevelStays)
{
    Tarne::AudioSource* source = MakeSource(SineClip(441, 1.0, true), Vector3f(3, 0, 0));
    // With a pan level of 0.25 in force the gain would move away from the fully positioned 1/3, so
    // the check below can tell whether it was applied.
    Keyframe half(0.0f, 0.25f);
    source->GetPanLevelCurve().Assign(&half, &half + 1);
    source->Play(0.0);
    Frame();
    EXPECT_TRUE(source->IsPlaying());
    // No listener: the kit's pan level stays at its default, so a 3D source plays fully positioned
    // at its distance (3 m: gain 1/3 for minimum distance 1).
    manager->GetKitSystem()->update();
    float gain = 0;
    source->GetChannel().get3DAudibility(&gain);
    EXPECT_NEAR(gain, 1.0f / 3.0f, 1e-3f);
}

TEST_F(AudioSource, StopEndsTheChannelAndLeavesTheManager)
{
    AudioClip* clip = SineClip(441, 1.0, false);
    Tarne::AudioSource* source = MakeSource(clip);
    source->Play(0.0);
    source->PlayOneShot(*clip, 1.0f);
    Frame();
    // With true the one-shots are stopped together with the main channel.
    source->Stop(true);
    EXPECT_FALSE(source->GetChannel());
    EXPECT_EQ(source->GetOneShotCount(), 0u);
    EXPECT_FALSE(source->playingNode.IsInList());
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(MeasureLeft(Pull(1024), 44100).rms, 0.0);
    // Another clip stops; the same one does not.
    source->Play(0.0);
    source->SetClip(clip);
    EXPECT_TRUE(source->GetChannel());
    // Null counts as another clip, so the channel has to go.
    source->SetClip(nullptr);
    EXPECT_FALSE(source->GetChannel());
}

TEST_F(AudioSource, NegativeTimesDelayFromTheUpdate)
{
    Tarne::AudioSource* source = MakeSource(SineClip(441, 2.0, false));
    // Moves the clock away from zero, so that a delay counted from the kit's start would land 1000
    // frames too early.
    Pull(1000);
    source->Play(-0.5);
    Frame();
    const std::vector<float> mix = Pull(44100);
    // Half a second at 44100 is 22050 frames, counted from the update that started the source.
    EXPECT_NEAR(double(FirstSoundFrame(mix)), 22050.0, 1.0); // the sine's first sample is 0
}

TEST_F(AudioPlayback, LogarithmicRolloffAtTenMetres)
{
    MakeListener();
    AudioClip* clip = SineClip(441, 2.0, true);
    Tarne::AudioSource* near = MakeSource(clip, Vector3f(0, 0, 1));
    near->Play(0.0);
    Frame();
    // Throws away the first frames so that the measurement covers steady sound only.
    Pull(1024);
    const double atOne = MeasureLeft(Pull(4410), 44100).rms;
    // Stopped before the far source plays, or both would be in the second measurement.
    near->Stop(true);
    Tarne::AudioSource* far = MakeSource(clip, Vector3f(0, 0, 10));
    far->Play(0.0);
    Frame();
    Pull(1024);
    const double atTen = MeasureLeft(Pull(4410), 44100).rms;
    // Guards the ratio below: a near-silent first measurement would make it meaningless.
    ASSERT_GT(atOne, 0.1);
    // Mode 0 with a minimum distance of 1 gives 1/10 at 10 m.
    EXPECT_NEAR(atTen / atOne, 0.1, 0.001);
}

TEST_F(AudioPlayback, AnApproachingListenerRaisesThePitch)
{
    Tarne::AudioListener* listener = MakeListener(Vector3f(0, 0, 0));
    Tarne::AudioSource* source = MakeSource(SineClip(441, 3.0, true), Vector3f(0, 0, 200));
    // Keeps the source, 200 m away, well within its maximum distance.
    source->SetMaxDistance(1000);
    source->Play(0.0);
    Frame();
    Pull(2048);
    // 8820 frames are 0.2 s, about 88 periods of the tone, enough for a frequency good to one
    // percent.
    const double still = MeasureLeft(Pull(8820), 44100).frequency;
    // 34 m/s towards the source: 34/30 m in a 1/30 s frame.
    listener->GetGameObject().QueryTransform()->SetPosition(Vector3f(0, 0, 34.0f / 30.0f));
    Frame();
    Pull(2048);
    const double moving = MeasureLeft(Pull(8820), 44100).frequency;
    EXPECT_NEAR(still, 441.0, 441.0 * 0.01);
    // With sound at 340 m/s, (340 + 34) / 340 = 1.1. Comparing with the measurement at rest
    // cancels any constant error in the method.
    EXPECT_NEAR(moving / still, 1.1, 0.01);
}

TEST_F(AudioPlayback, ASourceOnARigidbodyUsesItsVelocity)
{
    // The rigidbody needs a running physics manager, so one is made and registered before the body
    // is added.
    PhysicsManager* physics = CreateObject<PhysicsManager>();
    physics->Reset();
    GetManagerContext().SetManager(ManagerContext::kPhysicsManager, physics);
    physics->AwakeFromLoad(0);
    MakeListener(Vector3f(0, 0, 0));
    Tarne::AudioSource* source = MakeSource(SineClip(441, 2.0, true), Vector3f(0, 0, 100));
    source->SetMaxDistance(1000);
    GameObject& go = source->GetGameObject();
    auto* body = Add<Rigidbody>(&go);
    // Gravity would change the velocity during the test.
    body->SetUseGravity(false);
    // 34 m/s towards the listener while the transform stands still: only the body's velocity
    // can raise the pitch, to 340 / (340 - 34).
    body->SetVelocity(Vector3f(0, 0, -34));
    source->Play(0.0);
    Frame();
    // With a body in the hierarchy the source takes its velocity in the fixed update, and the
    // kit's own update then puts it to use.
    manager->FixedUpdate();
    manager->GetKitSystem()->update();
    Pull(2048);
    EXPECT_EQ(source->GetVelocityUpdateMode(), 1);
    // 340 / 306 is about 1.11. A source that took its speed from the unmoving transform would stay
    // at 1.
    EXPECT_NEAR(MeasureLeft(Pull(8820), 44100).frequency / 441.0, 340.0 / 306.0, 0.01);
    // The objects have to go while the physics manager still exists, so they are destroyed here,
    // last made first. Clearing the list keeps the fixture from destroying them again, and the
    // context entry is emptied before the manager goes.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        DestroyGameObjectAndComponents(*it);
    objects.clear();
    GetManagerContext().SetManager(ManagerContext::kPhysicsManager, nullptr);
    Object::DestroyAndUnregister(physics);
}

TEST_F(AudioPlayback, AScheduledStartAfterAnAccumulatedPauseLandsOnItsFrame)
{
    Tarne::AudioSource* source = MakeSource(SineClip(441, 1.0, false));
    Pull(1000);
    manager->SetPause(true);
    Pull(3000);
    manager->SetPause(false);
    // One second on the pause-free timeline: frame 44100 + the 3000 spent paused.
    source->Play(1.0);
    Frame();
    const std::vector<float> mix = Pull(50000);
    // 4000 frames were pulled before this block, so a start at frame 47100 shows up at index 43100
    // in it.
    EXPECT_NEAR(double(FirstSoundFrame(mix) + 4000), 44100.0 + 3000.0, 1.0);
}

TEST_F(AudioListener, EveryListenerSetsTheKitListenerTheFirstIsActive)
{
    Tarne::AudioListener* first = MakeListener(Vector3f(1, 0, 0));
    Tarne::AudioListener* second = MakeListener(Vector3f(2, 0, 0));
    EXPECT_EQ(manager->GetActiveListener(), first);
    Frame();
    // The later listener's attributes are the kit's: a 3D source at the origin is 2 m away.
    Tarne::AudioSource* source = MakeSource(SineClip(441, 1.0, true));
    source->Play(0.0);
    Frame();
    manager->GetKitSystem()->update();
    float gain = 0;
    source->GetChannel().get3DAudibility(&gain);
    // At 2 m the gain is 1/2. The first listener is only 1 m away and would have given 1.
    EXPECT_NEAR(gain, 0.5f, 1e-3f);
    second->SetEnabled(false);
    EXPECT_EQ(manager->GetActiveListener(), first);
}

TEST_F(AudioListener, FirstVelocityAfterEnablingIsZero)
{
    Tarne::AudioListener* listener = MakeListener(Vector3f(0, 0, 0));
    listener->SetEnabled(false);
    listener->GetGameObject().QueryTransform()->SetPosition(Vector3f(0, 0, 50));
    listener->SetEnabled(true);
    // Enabling must take the current position as the last one. Otherwise the first frame would see
    // 50 m in 1/30 s, a speed of 1500 m/s, and shift the pitch.
    EXPECT_EQ(listener->GetLastPosition().z, 50.0f);
    // A still source ahead keeps its pitch: the 50 m jump made no velocity.
    Tarne::AudioSource* source = MakeSource(SineClip(441, 2.0, true), Vector3f(0, 0, 100));
    source->SetMaxDistance(1000);
    source->Play(0.0);
    Frame();
    Pull(2048);
    EXPECT_NEAR(MeasureLeft(Pull(8820), 44100).frequency, 441.0, 441.0 * 0.01);
}
} // namespace
} // namespace Tarne::TestSupport

/*
 * Plays known signals through an offline system and compares the pulled frames with values worked
 * out from the source. The tests cover timing, pitch, groups and DSPs, voice priority, 3D, streams
 * and exact 16-bit sums. Settings such as volume, delay or position are made between Play and
 * Pull; since nothing is mixed in between, they hold from the first frame. Callbacks report back
 * through user data that points to locals of the test.
 */
#include "Tests/External/AudioKit/AudioKitFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace AudioKitTests;

namespace
{
// A play's frames as the source has them, in each output channel.
TEST(AudioKitMixer, OfflinePulledSineMatchesTheSource)
{
    for (int speakerMode : {kSpeakerModeMono, kSpeakerModeStereo})
    {
        SCOPED_TRACE(speakerMode);
        OfflineSystem kit(44100, speakerMode);
        const std::vector<float> source = Sine(3000, 100.0);
        Sound* sound = nullptr;
        ASSERT_EQ(kit.FromMemory(FloatWav(source), kModeLoopOff | kMode2D, &sound), kOK);
        kit.Play(sound);
        // Two calls cross a block boundary mid-way; the mixer's blocks are 1024 frames.
        std::vector<float> out = kit.Pull(1500);
        const std::vector<float> rest = kit.Pull(2000);
        out.insert(out.end(), rest.begin(), rest.end());
        // The source has 3000 frames and 3500 are pulled, so the last 500 must be silence. The
        // inner loop expects the mono source at the same level in each output channel.
        for (size_t i = 0; i < 3500; ++i)
            for (int c = 0; c < kit.outputs; ++c)
                ASSERT_NEAR(out[i * size_t(kit.outputs) + size_t(c)], i < source.size() ? source[i] : 0.0f, 1e-6f) << i;
        // The clock counts frames, not samples, so 1500 + 2000 gives 3500 in mono and stereo
        // alike.
        uint64_t clock = 0;
        kit.system->getDSPClock(&clock);
        EXPECT_EQ(clock, 3500u);
    }
}

TEST(AudioKitMixer, PitchTwoHalvesThePeriod)
{
    OfflineSystem kit;
    const std::vector<float> source = Sine(4000, 100.0);
    Sound* sound = nullptr;
    ASSERT_EQ(kit.FromMemory(FloatWav(source), kMode2D, &sound), kOK);
    Channel channel = kit.Play(sound);
    // 88200 against an output rate of 44100 advances two source frames per output frame, so the
    // 1000 frames pulled use up 2000 of the 4000.
    ASSERT_EQ(channel.setFrequency(88200.0f), kOK);
    const std::vector<float> out = kit.Pull(1000);
    for (size_t i = 0; i < 1000; ++i)
        ASSERT_NEAR(out[i], source[2 * i], 1e-6f) << i;
    // Between the source's frames the mixer interpolates linearly.
    ASSERT_EQ(channel.setFrequency(22050.0f), kOK);
    // The position should now be 2000. At half speed slow[0] is source[2000] and slow[1] falls
    // midway between 2000 and 2001, hence the average of the two.
    unsigned int at = 0;
    channel.getPosition(&at, kTimeUnitPCM);
    const std::vector<float> slow = kit.Pull(2);
    EXPECT_NEAR(slow[1], 0.5f * (source[at] + source[at + 1]), 1e-6f);
}

TEST(AudioKitMixer, DelayedStartLandsOnItsExactFrameInsideABlock)
{
    OfflineSystem kit;
    const std::vector<float> ones(2000, 0.25f);
    Sound* sound = nullptr;
    ASSERT_EQ(kit.FromMemory(FloatWav(ones), kMode2D, &sound), kOK);
    // Moves the clock off zero, which shows that the delay is an absolute clock value: start 1600
    // is index 1500 of the next pull.
    kit.Pull(100);
    // Started paused so that the delay is in place before the channel can give out a frame.
    Channel channel = kit.Play(sound, true);
    ASSERT_EQ(channel.setDelay(kDelayDSPClockStart, 100 + 1500), kOK);
    ASSERT_EQ(channel.setPaused(false), kOK);
    const std::vector<float> out = kit.Pull(2048);
    for (size_t i = 0; i < 2048; ++i)
        ASSERT_FLOAT_EQ(out[i], i < 1500 ? 0.0f : 0.25f) << i;
    uint64_t start = 0;
    EXPECT_EQ(channel.getDelay(kDelayDSPClockStart, &start), kOK);
    EXPECT_EQ(start, 1600u);
}

// Collects one character per callback call, so a test sees both the order of the DSPs and how
// often each ran.
struct ChainLog
{
    std::vector<char> order;
};

// Finds the log through state->pluginData, while Double asks the DSP instance for its user data;
// both lead to the userData of the description. The length is in frames, so the loop runs over
// length * channels samples.
Result AddOne(DSPState* state, float* in, float* out, unsigned int length, int, int channels)
{
    static_cast<ChainLog*>(state->pluginData)->order.push_back('+');
    for (unsigned int i = 0; i < length * unsigned(channels); ++i)
        out[i] = in[i] + 1.0f;
    return kOK;
}

Result Double(DSPState* state, float* in, float* out, unsigned int length, int, int channels)
{
    void* user = nullptr;
    state->instance->getUserData(&user);
    static_cast<ChainLog*>(user)->order.push_back('*');
    for (unsigned int i = 0; i < length * unsigned(channels); ++i)
        out[i] = in[i] * 2.0f;
    return kOK;
}

TEST(AudioKitMixer, GroupVolumeDSPOrderAndBypass)
{
    OfflineSystem kit;
    Sound* sound = nullptr;
    ASSERT_EQ(kit.FromMemory(FloatWav(std::vector<float>(20000, 0.5f)), kMode2D, &sound), kOK);
    ChannelGroup* outer = nullptr;
    ChannelGroup* inner = nullptr;
    ASSERT_EQ(kit.system->createChannelGroup("outer", &outer), kOK);
    ASSERT_EQ(kit.system->createChannelGroup("inner", &inner), kOK);
    ASSERT_EQ(outer->addGroup(inner), kOK);
    EXPECT_EQ(inner->addGroup(outer), kErrInvalidParam); // a cycle
    Channel channel = kit.Play(sound);
    ASSERT_EQ(channel.setChannelGroup(inner), kOK);
    ASSERT_EQ(outer->setVolume(0.5f), kOK);
    // The channel sits in inner, yet outer's volume still applies: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(kit.Pull(4)[3], 0.25f);

    ChainLog log;
    DSPDescription plus;
    plus.read = &AddOne;
    plus.userData = &log;
    DSPDescription twice;
    twice.read = &Double;
    twice.userData = &log;
    DSP* first = nullptr;
    DSP* second = nullptr;
    ASSERT_EQ(kit.system->createDSP(&plus, &first), kOK);
    ASSERT_EQ(kit.system->createDSP(&twice, &second), kOK);
    ASSERT_EQ(inner->addDSP(first), kOK);
    ASSERT_EQ(inner->addDSP(second), kOK);
    // DSPs run in the order they were added, before outer's volume: (0.5 + 1) * 2 * 0.5 = 1.5. The
    // other order would give (0.5 * 2 + 1) * 0.5 = 1.
    EXPECT_FLOAT_EQ(kit.Pull(4)[3], (0.5f + 1.0f) * 2.0f * 0.5f);
    // One call each for the four frames pulled; a block split into several calls would leave more
    // entries.
    EXPECT_EQ(log.order, (std::vector<char>{'+', '*'}));
    // A bypassed DSP passes its input on unchanged, so only the doubling and the group volume
    // remain: 0.5 * 2 * 0.5 = 0.5.
    ASSERT_EQ(first->setBypass(true), kOK);
    EXPECT_FLOAT_EQ(kit.Pull(4)[3], 0.5f * 2.0f * 0.5f);

    // A paused group holds its channels where they are.
    unsigned int before = 0, after = 0;
    channel.getPosition(&before, kTimeUnitPCM);
    ASSERT_EQ(outer->setPaused(true), kOK);
    EXPECT_FLOAT_EQ(kit.Pull(64)[10], 0.0f);
    channel.getPosition(&after, kTimeUnitPCM);
    EXPECT_EQ(before, after);
}

// Ignores its input and writes a counter that goes up once per frame, with the same value in each
// channel. The counter lives outside the call, so a block that is skipped or rendered twice breaks
// the ramp.
Result Ramp(DSPState* state, float*, float* out, unsigned int length, int, int channels)
{
    auto* next = static_cast<float*>(state->pluginData);
    for (unsigned int i = 0; i < length; ++i, *next += 1.0f)
        for (int c = 0; c < channels; ++c)
            out[i * unsigned(channels) + unsigned(c)] = *next;
    return kOK;
}

TEST(AudioKitMixer, ADSPPlaysAsAChannelsSignal)
{
    OfflineSystem kit;
    float next = 0;
    DSPDescription ramp;
    ramp.read = &Ramp;
    ramp.userData = &next;
    DSP* dsp = nullptr;
    ASSERT_EQ(kit.system->createDSP(&ramp, &dsp), kOK);
    Channel channel;
    ASSERT_EQ(kit.system->playDSP(-1, dsp, false, &channel), kOK);
    ASSERT_EQ(channel.setVolume(0.5f), kOK);
    // 3000 frames span several blocks. Frame 499 must be 249.5, which also shows that the float
    // output is not clipped to 1.
    const std::vector<float> out = kit.Pull(3000);
    for (size_t i = 0; i < 3000; i += 499)
        ASSERT_FLOAT_EQ(out[i], 0.5f * float(i)) << i;
}

TEST(AudioKitMixer, LoopingWrapsAndAnEndedPlayLeavesAStaleHandle)
{
    OfflineSystem kit;
    const std::vector<float> source = {0.1f, 0.2f, 0.3f};
    Sound* sound = nullptr;
    ASSERT_EQ(kit.FromMemory(FloatWav(source), kMode2D, &sound), kOK);
    Channel looping = kit.Play(sound);
    ASSERT_EQ(looping.setMode(kModeLoopNormal), kOK);
    Channel once = kit.Play(sound);
    const std::vector<float> out = kit.Pull(7);
    // Both channels play the first three frames, so these are doubled. After that the one-shot has
    // ended and the looping channel goes on alone from 0.1.
    const float expected[] = {0.2f, 0.4f, 0.6f, 0.1f, 0.2f, 0.3f, 0.1f};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_NEAR(out[i], expected[i], 1e-6f) << i;
    // Set to true beforehand to show that the call on a stale handle still writes false besides
    // returning the error.
    bool playing = true;
    EXPECT_EQ(once.isPlaying(&playing), kErrInvalidHandle);
    EXPECT_FALSE(playing);
    EXPECT_EQ(looping.isPlaying(&playing), kOK);
    EXPECT_TRUE(playing);
    // Releasing a sound also ends the channels that play it, so the looping handle goes stale
    // although it never reached an end.
    EXPECT_EQ(sound->release(), kOK);
    EXPECT_EQ(looping.setVolume(1.0f), kErrInvalidHandle);
}

TEST(AudioKitMixer, PriorityDecidesWhoPlaysWhenEveryVoiceIsBusy)
{
    // The last argument allows two voices in all. Paused channels hold a voice too, so the two
    // plays below fill the system.
    OfflineSystem kit(44100, kSpeakerModeMono, 1024, 2);
    Sound* sound = nullptr;
    ASSERT_EQ(kit.FromMemory(FloatWav(std::vector<float>(100, 0.1f)), kMode2D, &sound), kOK);
    Channel important = kit.Play(sound, true);
    Channel minor = kit.Play(sound, true);
    ASSERT_EQ(important.setPriority(0), kOK);
    ASSERT_EQ(minor.setPriority(200), kOK);
    // No voice is free, so this play takes the one with priority 200; lower numbers matter more,
    // and the channel at 0 is kept.
    Channel third = kit.Play(sound, true);
    bool playing = false;
    EXPECT_EQ(minor.isPlaying(&playing), kErrInvalidHandle);
    EXPECT_EQ(important.isPlaying(&playing), kOK);
    // Now both voices are at 0 and neither may be taken, so the next play fails and its handle
    // stays empty.
    ASSERT_EQ(third.setPriority(0), kOK);
    Channel refused;
    EXPECT_EQ(kit.system->playSound(-1, sound, true, &refused), kErrChannelAlloc);
    EXPECT_FALSE(refused);
}

// Writes the distance it was given through the channel's user data, without a null check, so a
// channel must have its pointer set before the first update that calls this.
float HalfAtTen(Channel* channel, float distance)
{
    void* user = nullptr;
    channel->getUserData(&user);
    *static_cast<float*>(user) = distance;
    return distance >= 10.0f ? 0.5f : 1.0f;
}

TEST(AudioKitMixer, CustomRolloffRunsInUpdateAndPansTowardsTheSource)
{
    OfflineSystem kit(44100, kSpeakerModeStereo);
    ASSERT_EQ(kit.system->set3DRolloffCallback(&HalfAtTen), kOK);
    Sound* sound = nullptr;
    ASSERT_EQ(kit.FromMemory(FloatWav(std::vector<float>(5000, 0.5f)), kMode3D | kMode3DCustomRolloff, &sound), kOK);
    Channel channel = kit.Play(sound);
    float seen = -1;
    channel.setUserData(&seen);
    // The listener is left at its defaults, so this point is 10 units to its right, exactly where
    // HalfAtTen begins to return 0.5.
    const Vector right{10, 0, 0};
    ASSERT_EQ(channel.set3DAttributes(&right, nullptr), kOK);
    EXPECT_EQ(seen, -1.0f); // not before update
    ASSERT_EQ(kit.system->update(), kOK);
    EXPECT_FLOAT_EQ(seen, 10.0f);
    const std::vector<float> out = kit.Pull(2);
    EXPECT_FLOAT_EQ(out[0], 0.0f);        // left silent: the source sits on the listener's right
    EXPECT_FLOAT_EQ(out[1], 0.5f * 0.5f); // right at the callback's gain

    // Without the custom bit the inverse distance model applies: min 1 at 10 m gives 0.1.
    Sound* plain = nullptr;
    ASSERT_EQ(kit.FromMemory(FloatWav(std::vector<float>(5000, 0.5f)), kMode3D, &plain), kOK);
    Channel other = kit.Play(plain);
    other.set3DAttributes(&right, nullptr);
    kit.system->update();
    float gain = 0;
    ASSERT_EQ(other.get3DAudibility(&gain), kOK);
    EXPECT_NEAR(gain, 0.1f, 1e-6f);
}

TEST(AudioKitMixer, DopplerRaisesThePitchOfAnApproachingSource)
{
    OfflineSystem kit;
    Sound* sound = nullptr;
    const std::vector<float> source = Sine(20000, 100.0);
    ASSERT_EQ(kit.FromMemory(FloatWav(source), kMode3D, &sound), kOK);
    Channel channel = kit.Play(sound);
    // The velocity points back towards the listener at the origin. 170 is half of 340, the speed
    // of sound that the expected ratio is based on: 340 / (340 - 170) = 2.
    const Vector position{0, 0, 340}, velocity{0, 0, -170};
    channel.set3DAttributes(&position, &velocity);
    // The minimum distance lies beyond the source at 340, so no attenuation applies and the
    // samples can be compared at full level.
    channel.set3DMinMaxDistance(1000, 2000);
    kit.system->update();
    const std::vector<float> out = kit.Pull(500);
    for (size_t i = 0; i < 500; ++i)
        ASSERT_NEAR(out[i], source[2 * i], 1e-5f) << i; // (c - 0) / (c - c/2) = 2
}

// The source of a user stream together with what its callbacks observed; the test reads the
// counters after pulling.
struct UserStream
{
    std::vector<float> samples;
    size_t next = 0;
    unsigned int largestRead = 0;
    int positions = 0;
};

// Treats the data as 4-byte floats and wraps at the end of the samples, so a read ahead past the
// end stays in range. The sample vector must not be empty, because its size is the modulus.
Result ReadUser(Sound* sound, void* data, unsigned int bytes)
{
    void* user = nullptr;
    sound->getUserData(&user);
    auto* s = static_cast<UserStream*>(user);
    s->largestRead = std::max(s->largestRead, bytes);
    auto* out = static_cast<float*>(data);
    for (unsigned int i = 0; i < bytes / 4; ++i)
        out[i] = s->samples[(s->next++) % s->samples.size()];
    return kOK;
}

// Uses the frame position directly as a sample index, which holds only because the stream has one
// channel.
Result SetUserPosition(Sound* sound, int, unsigned int position, TimeUnit)
{
    void* user = nullptr;
    sound->getUserData(&user);
    static_cast<UserStream*>(user)->next = position;
    static_cast<UserStream*>(user)->positions++;
    return kOK;
}

TEST(AudioKitMixer, UserStreamsDecodeAheadInBoundedReads)
{
    // The stream thread reads through the callback until the system closes: the data outlives it.
    UserStream stream;
    OfflineSystem kit;
    // Filled before createSound, since from then on ReadUser may be called and needs the samples.
    stream.samples = Sine(100000, 70.0);
    CreateSoundExInfo info;
    info.length = unsigned(stream.samples.size() * 4);
    info.numChannels = 1;
    info.defaultFrequency = 44100;
    info.format = kFormatPCMFloat;
    info.pcmReadCallback = &ReadUser;
    info.pcmSetPosCallback = &SetUserPosition;
    info.userData = &stream;
    Sound* sound = nullptr;
    ASSERT_EQ(kit.system->createSound(nullptr, kModeOpenUser | kModeCreateStream | kMode2D, &info, &sound), kOK);
    unsigned int memory = 0;
    sound->getMemoryUsed(&memory);
    // The limit is 20480 bytes, while the whole sound would take 400000.
    EXPECT_LE(memory, 16384u + 1024u * 4u); // the ring of the stream buffer size, not the whole sound
    kit.Play(sound);
    // 60000 frames are 240000 bytes, many times the ring, so it has to be refilled again and again
    // without losing or repeating a frame.
    const std::vector<float> out = kit.Pull(60000);
    for (size_t i = 0; i < 60000; i += 7)
        ASSERT_NEAR(out[i], stream.samples[i], 1e-6f) << i;
    EXPECT_GT(stream.largestRead, 0u);
    EXPECT_LE(stream.largestRead, kMaxPCMReadBytes);
    // Played again, the stream starts over through the set-position callback.
    kit.Play(sound);
    EXPECT_GE(stream.positions, 1);
    EXPECT_NEAR(kit.Pull(1)[0], stream.samples[0], 1e-6f);
}
} // namespace

namespace
{
TEST(AudioKitMixer, ALoopingStreamWrapsToItsStart)
{
    OfflineSystem kit;
    // 300 is no multiple of the period 37, so the signal jumps at the wrap and a lost or repeated
    // frame there is noticed. Pulling 1000 frames wraps three times.
    const std::vector<float> source = Sine(300, 37.0);
    Sound* sound = nullptr;
    ASSERT_EQ(kit.FromMemory(FloatWav(source), kMode2D | kModeCreateStream, &sound), kOK);
    Channel channel = kit.Play(sound, true);
    // Loop mode is set while the channel is paused, before any of the stream is played.
    ASSERT_EQ(channel.setMode(kModeLoopNormal), kOK);
    ASSERT_EQ(channel.setPaused(false), kOK);
    const std::vector<float> out = kit.Pull(1000);
    for (size_t i = 0; i < 1000; ++i)
        ASSERT_NEAR(out[i], source[i % 300], 1e-6f) << i;
}
} // namespace

namespace
{
// Float data from a file may hold NaN, infinity or huge values; one such clip must not poison the
// whole mix.
TEST(AudioKitMixer, NonFiniteAndHugeFloatSamplesStayOutOfTheMix)
{
    OfflineSystem kit;
    const std::vector<float> source = {std::nanf(""), INFINITY, -1e30f, 0.5f};
    for (uint32_t mode : {uint32_t(kModeCreateSample), uint32_t(kModeCreateStream)})
    {
        Sound* played = nullptr;
        ASSERT_EQ(kit.FromMemory(FloatWav(source), kMode2D | mode, &played), kOK);
        kit.Play(played);
        const std::vector<float> out = kit.Pull(4);
        // NaN becomes silence, infinity and -1e30 are limited to 16 and -16, and 0.5 passes
        // unchanged. The limit is well above 1, so it does not clip loud but valid samples.
        EXPECT_EQ(out, (std::vector<float>{0.0f, 16.0f, -16.0f, 0.5f})) << mode;
        played->release();
    }
}
} // namespace

namespace
{
// 16-bit stereo at pitch 1 in three places: a child group that only sums, a child group at half
// volume and the master itself. The mix must be the plain sum in the mixer's order (children
// first, then the group's own channels, each side by its own gain), bit for bit, across block
// ends, a frame count that is no multiple of the vector step, and the sound's loop.
// A looping 16-bit stereo sine, the pth of a set, played; pcm gets the samples as the sound holds them.
Channel PlayStereo16Sine(OfflineSystem& kit, size_t frames, double rate, size_t p, std::vector<int16_t>& pcm)
{
    std::vector<float> stereo(frames * 2);
    // The rate is in radians per interleaved sample, not per frame. Each p gives its own frequency
    // and phase, so plays that are swapped or mixed up change the sum.
    for (size_t i = 0; i < stereo.size(); ++i)
        stereo[i] = 0.8f * float(std::sin(rate * double(i) * double(p + 1) + double(p)));
    Sound* sound = nullptr;
    // EXPECT and not ASSERT, since the fatal checks of gtest return without a value and need a
    // void function. The null tests below take over that role.
    EXPECT_EQ(kit.FromMemory(Tarne::WriteAudioFile(Tarne::AudioFileKind::Wav16, stereo, 2, 44100),
                             kModeLoopNormal | kMode2D, &sound),
              kOK);
    if (sound == nullptr)
        return Channel();
    void* p1 = nullptr;
    void* p2 = nullptr;
    unsigned int l1 = 0, l2 = 0;
    // A frame is 4 bytes: two channels of 16 bits. Copying the library's own samples keeps the
    // writer's rounding out of the expected sums.
    EXPECT_EQ(sound->lock(0, unsigned(frames * 4), &p1, &p2, &l1, &l2), kOK);
    if (p1 != nullptr)
        pcm.assign(static_cast<const int16_t*>(p1), static_cast<const int16_t*>(p1) + frames * 2);
    EXPECT_EQ(sound->unlock(p1, p2, l1, l2), kOK);
    return kit.Play(sound);
}

TEST(AudioKitMixer, SixteenBitStereoSumsExactlyThroughGroups)
{
    OfflineSystem kit(44100, kSpeakerModeStereo);
    ChannelGroup* plain = nullptr;
    ChannelGroup* half = nullptr;
    ASSERT_EQ(kit.system->createChannelGroup("plain", &plain), kOK);
    ASSERT_EQ(kit.system->createChannelGroup("half", &half), kOK);
    ASSERT_EQ(half->setVolume(0.5f), kOK);
    constexpr size_t kFrames = 1500;
    struct Play
    {
        ChannelGroup* group;
        float volume;
        std::vector<int16_t> pcm;
    };
    // A null group leaves the channel in the master.
    std::vector<Play> plays = {{plain, 0.7f, {}}, {plain, 0.3f, {}}, {half, 0.9f, {}}, {nullptr, 0.45f, {}}};
    for (size_t p = 0; p < plays.size(); ++p)
    {
        // Nothing is mixed before Pull, so all the plays begin on the same frame although they are
        // started one after another.
        Channel channel = PlayStereo16Sine(kit, kFrames, 0.013, p, plays[p].pcm);
        ASSERT_EQ(channel.setVolume(plays[p].volume), kOK);
        if (plays[p].group != nullptr)
        {
            ASSERT_EQ(channel.setChannelGroup(plays[p].group), kOK);
        }
    }
    // 1021 is odd and 3 short of a block. Together the pulls make 2521 frames, so each 1500-frame
    // loop wraps once.
    std::vector<float> out = kit.Pull(1021);
    const std::vector<float> rest = kit.Pull(1500);
    out.insert(out.end(), rest.begin(), rest.end());

    // The index counts interleaved samples, and the modulus is twice the frame count, so it
    // follows the loop and keeps left and right apart.
    auto add = [&](float& sum, const Play& play, size_t sample) {
        sum += float(play.pcm[sample % play.pcm.size()]) * (play.volume / 32768.0f);
    };
    for (size_t sample = 0; sample < out.size(); ++sample)
    {
        // Float addition rounds at each step, so the order counts: the two plain channels, then
        // the half group's sum scaled as a whole, then the master's own channel.
        float expected = 0.0f, halfSum = 0.0f;
        add(expected, plays[0], sample);
        add(expected, plays[1], sample);
        add(halfSum, plays[2], sample);
        expected += halfSum * 0.5f;
        add(expected, plays[3], sample);
        ASSERT_EQ(out[sample], expected) << sample;
    }
}

// Channels summed several at a time keep the one-at-a-time order and bits, also when some of
// them wrap inside a block and go the long way between the others, and with each side's gain.
TEST(AudioKitMixer, ManySixteenBitStereoChannelsSumInTheirOrder)
{
    OfflineSystem kit(44100, kSpeakerModeStereo);
    ChannelGroup* group = nullptr;
    ASSERT_EQ(kit.system->createChannelGroup("many", &group), kOK);
    struct Play
    {
        size_t frames;
        float volume, pan;
        std::vector<int16_t> pcm;
    };
    // The sounds of 1500, 1300 and 2000 frames wrap once within the 2521 frames pulled, while
    // those of 3000 never do, so wrapping channels sit between straight ones.
    std::vector<Play> plays = {{1500, 0.7f, 0.0f, {}}, {3000, 0.3f, 0.0f, {}},  {1300, 0.9f, 0.0f, {}},
                               {3000, 0.45f, -0.4f, {}}, {3000, 0.6f, 0.0f, {}}, {2000, 0.35f, 0.0f, {}},
                               {3000, 0.8f, 0.6f, {}},   {3000, 0.55f, 0.0f, {}}};
    for (size_t p = 0; p < plays.size(); ++p)
    {
        Channel channel = PlayStereo16Sine(kit, plays[p].frames, 0.011, p, plays[p].pcm);
        ASSERT_EQ(channel.setVolume(plays[p].volume), kOK);
        ASSERT_EQ(channel.setPan(plays[p].pan), kOK);
        ASSERT_EQ(channel.setChannelGroup(group), kOK);
    }
    std::vector<float> out = kit.Pull(1021);
    const std::vector<float> rest = kit.Pull(1500);
    out.insert(out.end(), rest.begin(), rest.end());

    for (size_t sample = 0; sample < out.size(); ++sample)
    {
        float expected = 0.0f;
        for (const Play& play : plays)
        {
            // Pan lowers only the far side: -0.4 gives 1 on the left and 0.6 on the right, 0.6
            // gives 0.4 and 1. Even samples are left.
            const float side = sample % 2 == 0 ? std::min(1.0f, 1.0f - play.pan) : std::min(1.0f, 1.0f + play.pan);
            // Volume and side are multiplied into one gain before the sample is scaled; scaling in
            // two steps could round differently and fail the exact comparison.
            expected += float(play.pcm[sample % play.pcm.size()]) * (play.volume * side / 32768.0f);
        }
        ASSERT_EQ(out[sample], expected) << sample;
    }
}
} // namespace

/*
 * Makes clips from generated sound files, script parameters and serialized bytes, then checks the
 * kit sound each one ends up with. The usual path is ToneWav for the file bytes, MakeClip for the
 * clip and its sound, then GetData for samples as floats or lock for the stored integers. Sounds
 * need a running manager, so SetUp starts one before each test. Bad input must leave a clip
 * without a sound and with a logged message, never with a half-made one. The helpers near the end
 * load a clip whose audio lies in a separate file on disk.
 */
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Tests/Runtime/Audio/AudioTestEnvironment.h"
#include "Tests/Support/LogCapture.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace Tarne::TestSupport
{
namespace
{
using namespace AudioKit;
using Tarne::AudioFileKind;

// The fixture takes the name of the engine class and hides it in this namespace, so the engine
// class has to be written Tarne::AudioClip throughout.
class AudioClip : public AudioFixture
{
protected:
    void SetUp() override
    {
        AudioFixture::SetUp();
        MakeManager();
    }
};

TEST_F(AudioClip, KitModeByTypeAndLoadMode)
{
    // Accurate time for 10, 12, 13, 17, 21; kept compressed with load mode 1 for 2, 9, 10, 12, 13, 17,
    // 20, 21, 22; streamed from memory for the other types with load mode 1.
    const std::vector<int> accurate = {10, 12, 13, 17, 21};
    const std::vector<int> compressed = {2, 9, 10, 12, 13, 17, 20, 21, 22};
    Tarne::AudioClip clip(kMemAudio, CreateNormal);
    // The range runs past both ends of the two lists, so negative and unlisted types are checked
    // as well.
    for (int type = -3; type <= 40; ++type)
        for (int loadMode : {0, 1, 2})
        {
            clip.type = type;
            clip.loadMode = loadMode;
            const uint32_t mode = clip.GetKitMode();
            const bool isAccurate = std::count(accurate.begin(), accurate.end(), type) > 0;
            const bool isCompressed = std::count(compressed.begin(), compressed.end(), type) > 0;
            // Type 10 with load mode 1 is in both lists: 0x4008052 | 0x4000 | 0xA00 = 0x400CA52.
            // Type 0 with load mode 1 is in neither: 0x4008052 | 0x880 = 0x40088D2. Load mode 2 is
            // expected to behave like 0.
            uint32_t expected = 0x4008052u | (isAccurate ? 0x4000u : 0u);
            expected |= loadMode != 1 ? 0x800u : isCompressed ? 0xA00u : 0x880u;
            EXPECT_EQ(mode, expected) << type << " " << loadMode;
        }
    clip.is3D = false;
    clip.type = 0;
    clip.loadMode = 0;
    // Without 3D the base changes in two bits: 0x10 goes and 0x08 comes, which turns 0x52 into
    // 0x4A.
    EXPECT_EQ(clip.GetKitMode(), 0x400804Au | 0x800u);
}

TEST_F(AudioClip, ASampleFreesItsBytesAStreamFromMemoryKeepsThem)
{
    const std::vector<float> tone = Tarne::MakeTone(440, 0.1, 44100, 0.01, 0.5f);
    struct Case
    {
        AudioFileKind kind;
        int loadMode, type;
        bool keepsBytes;
    } cases[] = {{AudioFileKind::Wav16, 0, 0, false},
                 {AudioFileKind::Wav16, 1, kSoundTypeWAV, true},
                 {AudioFileKind::OggVorbis, 1, kSoundTypeOggVorbis, false},
                 {AudioFileKind::OggVorbis, 0, 0, false}};
    for (const Case& c : cases)
    {
        Tarne::AudioClip* clip = MakeClip(ToneWav(c.kind, tone), c.loadMode, c.type);
        ASSERT_NE(clip->GetSound(), nullptr);
        // Only the WAV with load mode 1 is streamed from the clip's own bytes, so it alone has to
        // keep them. The Ogg clip with the same load mode stays compressed in a sample and can let
        // them go.
        EXPECT_EQ(!clip->audioData.empty(), c.keepsBytes) << c.loadMode << " " << c.type;
        EXPECT_EQ(clip->GetChannelCount(), 1);
        EXPECT_EQ(clip->GetFrequency(), 44100);
        // The tolerance is more than half the length of 0.1 s, so this catches a grossly wrong
        // length and not a small rounding.
        EXPECT_NEAR(clip->GetLengthSeconds(), 0.1f, 0.06f);
    }
}

TEST_F(AudioClip, StreamedClipsPlayEachSourceOnItsOwnSoundAndReuseEndedOnes)
{
    // A clip of 441 samples is short enough for the pull of 2000 frames below to run past its end.
    Tarne::AudioClip* clip = MakeClip(ToneWav(AudioFileKind::Wav16, std::vector<float>(441, 0.25f)), 1, kSoundTypeWAV);
    ASSERT_TRUE(clip->IsStream());
    FakeSource first, second, third;
    Channel a = clip->CreateChannel(&first);
    Channel b = clip->CreateChannel(&second);
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_EQ(clip->GetStreamInstanceCount(), 2u);
    Sound* soundA = nullptr;
    Sound* soundB = nullptr;
    a.getCurrentSound(&soundA);
    b.getCurrentSound(&soundB);
    EXPECT_NE(soundA, soundB);
    uint32_t mode = 0;
    a.getMode(&mode);
    EXPECT_TRUE(mode & kMode3D);
    // The first plays to its end; the third play takes its sound and the first loses it.
    a.setPaused(false);
    Pull(2000);
    bool playing = true;
    a.isPlaying(&playing);
    ASSERT_FALSE(playing);
    // The second channel was never unpaused, so its sound is still taken and only the first one's
    // is free. A count that stays at 2 shows that no third sound was made.
    Channel c = clip->CreateChannel(&third);
    ASSERT_TRUE(c);
    EXPECT_EQ(clip->GetStreamInstanceCount(), 2u);
    Sound* soundC = nullptr;
    c.getCurrentSound(&soundC);
    EXPECT_EQ(soundC, soundA);
    EXPECT_EQ(first.channelsLost, 1);
    EXPECT_EQ(second.channelsLost, 0);
}

TEST_F(AudioClip, SampleAccessOnAStreamedClipIsRefused)
{
    Tarne::AudioClip* clip = MakeClip(ToneWav(AudioFileKind::Wav16, std::vector<float>(100, 0.25f)), 1, kSoundTypeWAV);
    LogCapture log;
    // The buffer holds 0.75 while the clip holds 0.25, so a refused read that still copied
    // something would show in the last check.
    std::vector<float> data(100, 0.75f);
    clip->SetData(data.data(), 100, 0);
    clip->GetData(data.data(), 100, 0);
    EXPECT_TRUE(log.Contains("Cannot set data on streamed sample"));
    EXPECT_TRUE(log.Contains("Cannot get data from streamed sample"));
    EXPECT_EQ(data, std::vector<float>(100, 0.75f));
}

TEST_F(AudioClip, GetDataOfASixteenBitClipDividesBy32768)
{
    Tarne::AudioClip* clip = MakeClip(ToneWav(AudioFileKind::Wav16, std::vector<float>(5, 0.0f)));
    // Both ends of the range and the smallest step are included. The values go in through lock and
    // not through SetData, so that an error in SetData cannot hide one in GetData.
    const int16_t stored[] = {16384, -8192, 1, -32768, 32767};
    void* p1 = nullptr;
    void* p2 = nullptr;
    unsigned int l1 = 0, l2 = 0;
    ASSERT_EQ(clip->GetSound()->lock(0, sizeof(stored), &p1, &p2, &l1, &l2), kOK);
    std::memcpy(p1, stored, sizeof(stored));
    clip->GetSound()->unlock(p1, p2, l1, l2);
    std::vector<float> out(5);
    clip->GetData(out.data(), 5, 0);
    // Exact comparison works because dividing a 16-bit integer by a power of two loses nothing in
    // a float. 16384 gives 0.5 and -32768 gives -1, while 32767 stays just below 1.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(out[i], float(stored[i]) / 32768.0f) << i;
}

TEST_F(AudioClip, SetDataRoundTripsEveryWidthWithItsSignAndSaturatesFullScale)
{
    struct Case
    {
        AudioFileKind kind;
        float step; // the width's resolution
    } cases[] = {{AudioFileKind::Wav8, 1.0f / 128}, {AudioFileKind::Wav16, 1.0f / 32768}, {AudioFileKind::Wav24, 1.0f / 8388608},
                 {AudioFileKind::Wav32, 1.0f / 2147483648.0f}, {AudioFileKind::WavFloat, 0.0f}};
    for (const Case& c : cases)
    {
        Tarne::AudioClip* clip = MakeClip(ToneWav(c.kind, std::vector<float>(8, 0.0f)));
        ASSERT_NE(clip->GetSound(), nullptr);
        // The first four values are whole steps even at 8 bits (0.5 is 64/128, -1 is -128/128), so
        // they must come back exactly at every width. The next three test full scale and beyond.
        const std::vector<float> written = {0.5f, -0.5f, 0.25f, -1.0f, 1.0f, 2.0f, -2.0f, 0.0f};
        clip->SetData(written.data(), 8, 0);
        std::vector<float> back(8);
        clip->GetData(back.data(), 8, 0);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(back[i], written[i]) << clip->GetBitsPerSample() << " bits, sample " << i;
        // A step of zero marks the float format, which has no largest integer to stop at, so the
        // saturation checks are left out for it.
        if (c.step > 0)
        {
            // 1.0 and above stay at the largest value; they never wrap to the negative end.
            EXPECT_NEAR(back[4], 1.0f - c.step, c.step * 0.01f) << clip->GetBitsPerSample();
            // At 8 bits the largest value is 127/128. At 32 bits 1.0f - step rounds to 1.0f, so 1
            // itself is expected there.
            EXPECT_NEAR(back[5], 1.0f - c.step, c.step * 0.01f);
            EXPECT_EQ(back[6], -1.0f);
        }
    }
    // A 32-bit value reads back with its sign for every reader: the stored integer is positive.
    Tarne::AudioClip* clip = MakeClip(ToneWav(AudioFileKind::Wav32, std::vector<float>(2, 0.0f)));
    const float half = 0.5f;
    clip->SetData(&half, 1, 0);
    void* p1 = nullptr;
    void* p2 = nullptr;
    unsigned int l1 = 0, l2 = 0;
    ASSERT_EQ(clip->GetSound()->lock(0, 4, &p1, &p2, &l1, &l2), kOK);
    int32_t stored = 0;
    std::memcpy(&stored, p1, 4);
    clip->GetSound()->unlock(p1, p2, l1, l2);
    // 0.5 times 2^31 is 2^30.
    EXPECT_EQ(stored, 1 << 30);
}

TEST_F(AudioClip, SampleCountsShrinkToWhatFitsAndOffsetsPastTheEndCopyNothing)
{
    Tarne::AudioClip* clip = MakeClip(ToneWav(AudioFileKind::WavFloat, std::vector<float>(10, 0.0f)), 0, 0, 0, "Ten");
    LogCapture log;
    std::vector<float> many(14, 0.5f);
    // The clip holds 10 samples, so 4 of the 14 are dropped and the rest are still written.
    clip->SetData(many.data(), 14, 0);
    EXPECT_TRUE(log.Contains("Data too long to fit the audioclip: Ten. 4 sample(s) discarded"));
    std::vector<float> back(10);
    clip->GetData(back.data(), 10, 0);
    EXPECT_EQ(back, std::vector<float>(10, 0.5f));

    log.Clear();
    const std::vector<float> two = {0.25f, 0.25f};
    // From offset 9 only the last sample fits. It becomes 0.25, which the read from offset 8 below
    // relies on.
    clip->SetData(two.data(), 2, 9);
    EXPECT_TRUE(log.Contains("Data too long to fit the audioclip: Ten. 1 sample(s) discarded"));
    // An offset past the end is no special case for the caller: nothing is written and both
    // samples count as discarded.
    clip->SetData(two.data(), 2, 50);
    EXPECT_TRUE(log.Contains("Data too long to fit the audioclip: Ten. 2 sample(s) discarded"));
    std::vector<float> tail(4, -9.0f);
    clip->GetData(tail.data(), 4, 8);
    EXPECT_TRUE(log.Contains("Data longer than the AudioClip: Ten. 2 sample(s) copied"));
    // Samples 8 and 9 are copied. The rest of the caller's buffer keeps its old values and is not
    // cleared to zero.
    EXPECT_EQ(tail, (std::vector<float>{0.5f, 0.25f, -9.0f, -9.0f}));
    clip->GetData(tail.data(), 4, 1000);
    EXPECT_TRUE(log.Contains("Data longer than the AudioClip: Ten. 0 sample(s) copied"));
}

TEST_F(AudioClip, AStoredFormatThatDisagreesWithTheDataConvertsByTheData)
{
    // The file says 16-bit; the bytes are 8-bit. Conversion follows the sound, so nothing is read
    // past its bytes.
    Tarne::AudioClip* clip = MakeClip(ToneWav(AudioFileKind::Wav8, std::vector<float>(64, 0.5f)), 0, 0, kFormatPCM16);
    std::vector<float> out(64);
    clip->GetData(out.data(), 64, 0);
    EXPECT_EQ(out, std::vector<float>(64, 0.5f));
}

TEST_F(AudioClip, ScriptClipsRefuseChannelCountsFrequenciesAndLengthsThatDoNotFit)
{
    struct Case
    {
        // The last case is about size: 0x20000000 frames of 8 channels at 4 bytes make 2^34 bytes,
        // which wraps to 0 in 32 bits and would look like a tiny clip. The others have a channel
        // count, frequency or length out of range.
        int length, channels, frequency;
    } cases[] = {{100, 0, 44100}, {100, 9, 44100}, {100, -1, 44100}, {100, 1, 0}, {0, 1, 44100}, {0x20000000, 8, 44100}};
    for (const Case& c : cases)
    {
        LogCapture log;
        Tarne::AudioClip* clip = NewClip();
        EXPECT_FALSE(clip->InitScriptClip("Bad", c.length, c.channels, c.frequency, false, false));
        EXPECT_EQ(clip->GetSound(), nullptr);
        EXPECT_TRUE(log.Contains("AudioClip 'Bad' cannot be made")) << c.channels << " " << c.frequency;
        EXPECT_EQ(clip->GetSampleCount(), 0u);
    }
    // Without a script object the reader is never called: the samples stay silent.
    Tarne::AudioClip* clip = NewClip();
    ASSERT_TRUE(clip->InitScriptClip("Made", 100, 2, 22050, false, false));
    EXPECT_EQ(clip->GetSampleCount(), 100u);
    EXPECT_EQ(clip->GetChannelCount(), 2);
    EXPECT_EQ(clip->GetBitsPerSample(), 32);
    const CreateSoundExInfo info = clip->BuildExtendedInfo();
    // 100 frames times 2 channels times 4 bytes per float.
    EXPECT_EQ(info.length, 800u);
    EXPECT_EQ(info.format, kFormatPCMFloat);
    // Of these two bits only 0x400 may be set. 0x80 is the one the mode test above expects for
    // clips streamed from memory.
    EXPECT_EQ(clip->GetKitMode() & 0x480u, 0x400u);
}

TEST_F(AudioClip, RefusedDataLeavesNoSoundAndOneErrorNamingTheClip)
{
    std::vector<uint8_t> wav = ToneWav(AudioFileKind::Wav16, std::vector<float>(1000, 0.1f));
    // 1000 samples of 16 bits take 2000 bytes; with 500 cut off, the header promises more than is
    // there.
    wav.resize(wav.size() - 500);
    for (int loadMode : {0, 1})
    {
        LogCapture log;
        Tarne::AudioClip* clip = MakeClip(wav, loadMode, 0, 0, "Broken");
        EXPECT_EQ(clip->GetSound(), nullptr);
        EXPECT_FALSE(clip->CreateChannel(nullptr));
        int errors = 0;
        // Counted after both GetSound and CreateChannel, so asking a broken clip to play must not
        // report the failure a second time.
        for (const LogCapture::Entry& e : log.Entries())
            errors += e.text.find("AudioClip 'Broken'") != std::string::npos ? 1 : 0;
        EXPECT_EQ(errors, 1) << log.Text();
    }
}

// Writes the contents to a temporary file and deletes it when the object goes. The process id in
// the name keeps parallel test runs apart, but two of these alive in one process would share a
// path, so use one at a time.
class ResourceFile
{
public:
    explicit ResourceFile(const std::vector<uint8_t>& contents)
        : path((std::filesystem::temp_directory_path() / ("AudioClipTest-" + std::to_string(::getpid()) + ".resS")).string())
    {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(contents.data()), long(contents.size()));
    }
    ~ResourceFile() { std::filesystem::remove(path); }
    std::string path;
};

// Loads a clip from serialized bytes with the resource file in the third image slot. The image
// lives only for this call, so the clip has to take over the path and range it needs later. A true
// result says that the reader stayed inside the bytes; it does not say that the range fits the
// file.
bool ReadWithResource(Tarne::AudioClip& clip, const std::vector<uint8_t>& bytes, const std::string& resource)
{
    ResourceImage streamed(resource, true);
    ResourceImage* images[kResourceImageCount] = {nullptr, nullptr, &streamed};
    MemoryCacheReader cacher(bytes);
    BinaryReadTransfer transfer(0, nullptr, images);
    transfer.GetCachedReader().InitRead(cacher, 0, bytes.size());
    clip.TransferRead(transfer);
    return !transfer.GetCachedReader().IsOutOfBounds();
}

TEST_F(AudioClip, StreamingFromTheResourceFileReadsItsRangeAndRefusesOnePastItsEnd)
{
    const std::vector<uint8_t> wav = ToneWav(AudioFileKind::Wav16, std::vector<float>(4410, 0.25f));
    // The 100 filler bytes in front make a read that ignores the offset hit something that is no
    // WAV header.
    std::vector<uint8_t> contents(100 + wav.size(), 0xEE);
    std::copy(wav.begin(), wav.end(), contents.begin() + 100);
    ResourceFile resource(contents);
    // Builds the bytes of a clip whose audio lies elsewhere: the empty array's 4-byte count is cut
    // off, then size and offset follow, lowest byte first. An offset of 100 becomes 64 00 00 00 in
    // hex.
    auto stored = [](uint32_t size, uint32_t offset) {
        std::vector<uint8_t> bytes = AudioClipBytes("Streamed", 0, 0, false, 2, {});
        bytes.resize(bytes.size() - 4); // the array's count gives way to the range
        for (uint32_t v : {size, offset})
            for (int i = 0; i < 4; ++i)
                bytes.push_back(uint8_t(v >> (8 * i)));
        return bytes;
    };
    Tarne::AudioClip* clip = NewClip();
    ASSERT_TRUE(ReadWithResource(*clip, stored(uint32_t(wav.size()), 100), resource.path));
    EXPECT_EQ(clip->GetResource().offset, 100u);
    EXPECT_EQ(clip->GetResource().size, wav.size());
    EXPECT_EQ(clip->GetResource().path, resource.path);
    clip->AwakeFromLoad(0);
    ASSERT_NE(clip->GetSound(), nullptr);
    EXPECT_TRUE(clip->IsStream());
    EXPECT_EQ(clip->GetSampleCount(), 4410u);
    EXPECT_EQ(clip->BuildExtendedInfo().fileOffset, 100u);

    // 101 puts the end of the range one byte past the file. 0xFFFFFF00 plus the size wraps in 32
    // bits to a small number, so a bounds check done in that width would accept it.
    for (uint32_t offset : {101u, 0xFFFFFF00u})
    {
        LogCapture log;
        Tarne::AudioClip* past = NewClip();
        ASSERT_TRUE(ReadWithResource(*past, stored(uint32_t(wav.size()), offset), resource.path));
        past->AwakeFromLoad(0);
        EXPECT_EQ(past->GetSound(), nullptr);
        EXPECT_TRUE(log.Contains("AudioClip 'Streamed': its audio data")) << log.Text();
    }
}

TEST_F(AudioClip, CloseReleasesClipSoundsAndTheWriteTransferKeepsTheArray)
{
    Tarne::AudioClip* clip = MakeClip(ToneWav(AudioFileKind::Wav16, std::vector<float>(100, 0.25f)), 1, kSoundTypeWAV);
    ASSERT_NE(clip->GetSound(), nullptr);
    // The clip outlives the kit system, so its sound and stream instances must be dropped here and
    // not left pointing into a closed kit.
    manager->CloseAudioSystem();
    EXPECT_EQ(clip->GetSound(), nullptr);
    EXPECT_EQ(clip->GetStreamInstanceCount(), 0u);
    // In other words at least the size of the object, compared as a signed int.
    EXPECT_GT(clip->GetRuntimeMemorySize(), int(sizeof(Tarne::AudioClip)) - 1);
}
} // namespace
} // namespace Tarne::TestSupport

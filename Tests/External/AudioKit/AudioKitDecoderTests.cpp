/*
 * Encodes tones with the writer in each format of a table, opens the bytes through the sound API
 * and compares the reported format, the length and the decoded frames with the input. The table
 * drives the round trip and the truncation test, so a new row is covered by both. The remaining
 * tests use 16-bit WAV to cover ranges inside a file, sample locking and refusals, and one checks
 * the result texts. Systems are local to a test or to one table row, so no sound or channel
 * carries over.
 */
#include "Tests/External/AudioKit/AudioKitFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

using namespace AudioKitTests;
using Tarne::AudioFileKind;

namespace
{
// Here kind tells the writer what to encode, while type and format are what the opened sound must
// report.
struct FormatCase
{
    const char* name;
    AudioFileKind kind;
    int type;
    int format;
    float tolerance; // per sample; lossy formats are compared by their energy instead
    bool lossy;
};

// The PCM tolerances are two steps of the format: 8 bits have steps of 1/128, so 2/128 = 1/64, and
// 16 bits give 2/32768 = 1/16384. A zero demands exact equality for wavfloat; in the lossy rows it
// is not read.
const FormatCase kFormats[] = {
    {"wav8", AudioFileKind::Wav8, kSoundTypeWAV, kFormatPCM8, 1.0f / 64, false},
    {"wav16", AudioFileKind::Wav16, kSoundTypeWAV, kFormatPCM16, 1.0f / 16384, false},
    {"wav24", AudioFileKind::Wav24, kSoundTypeWAV, kFormatPCM24, 1e-6f, false},
    {"wav32", AudioFileKind::Wav32, kSoundTypeWAV, kFormatPCM32, 1e-6f, false},
    {"wavfloat", AudioFileKind::WavFloat, kSoundTypeWAV, kFormatPCMFloat, 0.0f, false},
    {"aiff16", AudioFileKind::Aiff16, kSoundTypeAIFF, kFormatPCM16, 1.0f / 16384, false},
    {"ogg", AudioFileKind::OggVorbis, kSoundTypeOggVorbis, kFormatPCM16, 0.0f, true},
    {"mp3", AudioFileKind::Mp3, kSoundTypeMPEG, kFormatPCM16, 0.0f, true},
};

// Mean of the squared samples, summed in double. It ignores phase, so a lossy decoder's delay does
// not disturb it. The division means count must not be zero.
double Energy(const float* samples, size_t count)
{
    double sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum += double(samples[i]) * samples[i];
    return sum / double(count);
}

TEST(AudioKitDecoders, EachFormatReadsBackAsASampleACompressedSampleAndAStream)
{
    const int rate = 44100;
    std::vector<float> stereo;
    // Each mono value becomes an interleaved pair whose right side is inverted and halved, so a
    // decoder that swaps or merges the channels fails the sample comparison.
    for (float v : Sine(rate / 2, 50.0))
    {
        stereo.push_back(v);
        stereo.push_back(-0.5f * v);
    }
    for (const FormatCase& f : kFormats)
    {
        SCOPED_TRACE(f.name);
        const std::vector<uint8_t> bytes = Tarne::WriteAudioFile(f.kind, stereo, 2, rate);
        ASSERT_FALSE(bytes.empty());
        OfflineSystem kit(rate, kSpeakerModeStereo);
        // Opened once with no type hint and once with the right one; both must report the same
        // properties.
        for (int type : {int(kSoundTypeUnknown), f.type})
        {
            Sound* sound = nullptr;
            ASSERT_EQ(kit.FromMemory(bytes, kMode2D, &sound, type), kOK);
            int soundType = 0, format = 0, channels = 0, bits = 0;
            sound->getFormat(&soundType, &format, &channels, &bits);
            EXPECT_EQ(soundType, f.type);
            EXPECT_EQ(format, f.format);
            EXPECT_EQ(channels, 2);
            EXPECT_EQ(bits, BytesPerSample(f.format) * 8);
            float frequency = 0;
            sound->getDefaults(&frequency, nullptr);
            EXPECT_EQ(frequency, float(rate));
            unsigned int frames = 0;
            sound->getLength(&frames, kTimeUnitPCM);
            if (f.lossy)
                EXPECT_NEAR(double(frames), rate / 2, 2500.0); // encoder delay and padding
            else
                EXPECT_EQ(frames, unsigned(rate / 2));
            sound->release();
        }

        // The three load modes play the same frames.
        std::vector<std::vector<float>> played;
        for (uint32_t mode : {uint32_t(kModeCreateSample), uint32_t(kModeCreateCompressedSample), uint32_t(kModeCreateStream)})
        {
            Sound* sound = nullptr;
            ASSERT_EQ(kit.FromMemory(bytes, kMode2D | mode, &sound), kOK) << mode;
            kit.Play(sound);
            played.push_back(kit.Pull(8000));
            // Only 8000 of 22050 frames have been played, so the sound is released here to keep
            // its channel out of the next mode's pull.
            sound->release();
        }
        // Exact equality holds for the lossy formats too: all three modes must decode to the same
        // bits.
        EXPECT_EQ(played[0], played[1]);
        EXPECT_EQ(played[0], played[2]);
        const std::vector<float>& out = played[0];
        if (f.lossy)
        {
            // Index 8000 is frame 4000, well past the encoder's start-up, and 4000 samples are 40
            // whole periods of 50 frames. The expected value is the mean of 0.125 on the left and
            // 0.03125 on the right, about 0.078.
            EXPECT_NEAR(Energy(out.data() + 8000, 4000), Energy(stereo.data() + 8000, 4000), 0.02);
            continue;
        }
        for (size_t i = 0; i < 16000; ++i)
            ASSERT_NEAR(out[i], stereo[i], f.tolerance) << i;
    }
}

TEST(AudioKitDecoders, TruncatedOrMislabelledDataIsRefused)
{
    const std::vector<float> tone = Sine(22050, 60.0);
    for (const FormatCase& f : kFormats)
    {
        SCOPED_TRACE(f.name);
        OfflineSystem kit;
        const std::vector<uint8_t> whole = Tarne::WriteAudioFile(f.kind, tone, 1, 44100);
        for (size_t keep : {size_t(3), size_t(20), size_t(40)})
        {
            // The written file must have at least 40 bytes, or this range would run past its end.
            const std::vector<uint8_t> cut(whole.begin(), whole.begin() + long(keep));
            Sound* sound = nullptr;
            EXPECT_NE(kit.FromMemory(cut, kMode2D, &sound), kOK) << keep;
            EXPECT_EQ(sound, nullptr);
        }
    }
    OfflineSystem kit;
    const std::vector<uint8_t> wav = Tarne::WriteAudioFile(AudioFileKind::Wav16, tone, 1, 44100);
    Sound* sound = nullptr;
    // Cut inside the data chunk: the header promises more than there is.
    EXPECT_EQ(kit.FromMemory(std::vector<uint8_t>(wav.begin(), wav.end() - 100), kMode2D, &sound), kErrFileBad);
    // A type hint is binding: a wrong one fails and does not fall back to detecting the real type.
    EXPECT_EQ(kit.FromMemory(wav, kMode2D, &sound, kSoundTypeOggVorbis), kErrFormat);
    EXPECT_EQ(kit.FromMemory(wav, kMode2D | kModeCreateStream, &sound, kSoundTypeHardwareDecoder), kErrFormat);
    EXPECT_EQ(kit.FromMemory(std::vector<uint8_t>(64, 0x5A), kMode2D, &sound), kErrFormat);
    EXPECT_EQ(sound, nullptr);
}

TEST(AudioKitDecoders, AFileRangeReadsFromItsOffsetAndARangePastTheEndIsRefused)
{
    const std::vector<uint8_t> wav = Tarne::WriteAudioFile(AudioFileKind::Wav16, Sine(1000, 40.0), 1, 22050);
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "AudioKitDecoders-range.bin";
    {
        // The inner scope closes the file, which flushes it before createSound opens the same
        // path.
        std::ofstream file(path, std::ios::binary);
        file << "0123456789";
        file.write(reinterpret_cast<const char*>(wav.data()), long(wav.size()));
    }
    OfflineSystem kit;
    CreateSoundExInfo info;
    // Skips the ten digits written first, so reading starts at the WAV header.
    info.fileOffset = 10;
    info.length = unsigned(wav.size());
    Sound* sound = nullptr;
    ASSERT_EQ(kit.system->createSound(path.c_str(), kMode2D, &info, &sound), kOK);
    unsigned int frames = 0;
    sound->getLength(&frames, kTimeUnitPCM);
    EXPECT_EQ(frames, 1000u);
    sound->release();
    // The range now ends one byte past the end of the file, which must be refused and not
    // shortened.
    info.length += 1;
    EXPECT_EQ(kit.system->createSound(path.c_str(), kMode2D, &info, &sound), kErrFileBad);
    info.fileOffset = 1u << 30;
    EXPECT_EQ(kit.system->createSound(path.c_str(), kMode2D | kModeCreateStream, &info, &sound), kErrFileBad);
    EXPECT_EQ(kit.system->createSound("/nonexistent/clip.wav", kMode2D, nullptr, &sound), kErrFileNotFound);
    std::filesystem::remove(path);
}

TEST(AudioKitDecoders, LockGivesASamplesBytesWithinItsLength)
{
    OfflineSystem kit;
    const std::vector<uint8_t> wav = Tarne::WriteAudioFile(AudioFileKind::Wav16, Sine(100, 10.0), 1, 44100);
    Sound* sound = nullptr;
    ASSERT_EQ(kit.FromMemory(wav, kMode2D, &sound), kOK);
    void* p1 = nullptr;
    void* p2 = nullptr;
    unsigned int l1 = 0, l2 = 0;
    // The sound holds 100 frames of 2 bytes, 200 in all: 100 + 101 passes the end, while 100 + 100
    // just fits.
    EXPECT_EQ(sound->lock(100, 101, &p1, &p2, &l1, &l2), kErrInvalidParam);
    ASSERT_EQ(sound->lock(100, 100, &p1, &p2, &l1, &l2), kOK);
    EXPECT_EQ(l1, 100u);
    // A second lock is refused even though bytes 0 to 1 do not overlap the held range. The write
    // below still goes through p1, so the test also relies on this failed call leaving it alone.
    EXPECT_EQ(sound->lock(0, 2, &p1, &p2, &l1, &l2), kErrAlreadyLocked);
    // Byte 100 is frame 50, and 16384 / 32768 = 0.5, which is the last of the 51 frames pulled
    // below.
    static_cast<int16_t*>(p1)[0] = 16384;
    EXPECT_EQ(sound->unlock(p1, p2, l1, l2), kOK);
    Channel channel;
    kit.system->playSound(-1, sound, false, &channel);
    EXPECT_FLOAT_EQ(kit.Pull(51)[50], 0.5f);

    Sound* stream = nullptr;
    ASSERT_EQ(kit.FromMemory(wav, kMode2D | kModeCreateStream, &stream), kOK);
    // The range would fit, but a stream cannot be locked at all.
    EXPECT_EQ(stream->lock(0, 2, &p1, &p2, &l1, &l2), kErrBadCommand);
}

TEST(AudioKitDecoders, ResultTextsNameEachCodeAndAnUnknownOne)
{
    EXPECT_STREQ(ResultText(kOK), "No errors.");
    EXPECT_STREQ(ResultText(kErrFormat), "Unsupported file or audio format.");
    EXPECT_STREQ(ResultText(kErrInvalidHandle), "An invalid object handle was used.");
    EXPECT_STREQ(ResultText(9999), "Unknown error.");
}
} // namespace

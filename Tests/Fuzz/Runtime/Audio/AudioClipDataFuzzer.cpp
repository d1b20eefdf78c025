// Feeds arbitrary bytes to the audio kit as a clip's data: one sound for each sound type a clip can
// name (sniffed, AIFF, Ogg Vorbis, MPEG, WAV, the hardware decoder and a type no decoder has) in each
// load mode a clip asks for (decompressed, kept compressed, streamed from memory). Every sound that
// is made plays to its end through the offline mixer (bounded), and a sample's locked bytes convert
// as the clip's sample read does. Then the bytes as a resource file: a range inside it opens, and a
// range past its end must be refused.
//
// With TARNE_FUZZ_SEED_DIR set, writes seeds of each format written by libsndfile and exits.

#include "External/AudioKit/Decoder.h"
#include "External/AudioKit/System.h"
#include "Tests/Fuzz/FuzzerSetup.h"
#include "Tools/AudioFileWriter/AudioFileWriter.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace Tarne;
using namespace AudioKit;
using FuzzSupport::Check;

namespace
{
// The mixer's pulls per sound: 64 blocks of 1024 frames, a second and a half at 44.1 kHz.
constexpr int kMaxBlocks = 64;

void WriteSeeds(const std::string& folder)
{
    const std::vector<float> tone = MakeTone(880, 0.05, 8000, 0.005, 0.8f);
    std::vector<float> stereo;
    for (float v : tone)
        stereo.insert(stereo.end(), {v, -v});
    int index = 0;
    for (AudioFileKind kind : {AudioFileKind::Wav8, AudioFileKind::Wav16, AudioFileKind::Wav24, AudioFileKind::Wav32,
                               AudioFileKind::WavFloat, AudioFileKind::Aiff16, AudioFileKind::OggVorbis, AudioFileKind::Mp3})
        for (int channels : {1, 2})
        {
            const std::vector<uint8_t> bytes = WriteAudioFile(kind, channels == 1 ? tone : stereo, channels, 8000);
            if (!bytes.empty())
                FuzzSupport::WriteSeed(folder, index++, std::string(bytes.begin(), bytes.end()));
        }
}

System* OfflineSystem()
{
    static System* system = [] {
        System* made = nullptr;
        System_Create(&made);
        made->setOutput(kOutputOffline);
        made->setSoftwareFormat(44100, kFormatPCMFloat, 0, 0);
        made->setStreamBufferSize(64000, kTimeUnitRawBytes);
        made->init(8, 0, nullptr);
        return made;
    }();
    return system;
}

void PlayToTheEnd(System& system, Sound* sound)
{
    Channel channel;
    if (system.playSound(-1, sound, false, &channel) != kOK)
        return;
    channel.setFrequency(48000.0f); // a resampled play reads every neighbour frame
    static std::vector<float> block(1024 * 2);
    bool playing = true;
    for (int i = 0; i < kMaxBlocks && playing; ++i)
    {
        Check(system.mixOffline(1024, block.data()) == kOK);
        for (float sample : block)
            Check(std::isfinite(sample));
        channel.isPlaying(&playing);
    }
    channel.stop();
}

void ReadSamples(Sound* sound)
{
    unsigned int bytes = 0;
    sound->getLength(&bytes, kTimeUnitPCMBytes);
    int format = 0, channels = 0;
    sound->getFormat(nullptr, &format, &channels, nullptr);
    void* p1 = nullptr;
    void* p2 = nullptr;
    unsigned int l1 = 0, l2 = 0;
    if (sound->lock(0, bytes, &p1, &p2, &l1, &l2) != kOK)
        return;
    Check(l1 == bytes && BytesPerSample(format) > 0 && channels > 0);
    std::vector<float> samples(l1 / unsigned(BytesPerSample(format)));
    ConvertToFloat(format, p1, samples.size(), samples.data());
    sound->unlock(p1, p2, l1, l2);
}

void FileRanges(System& system, const std::vector<uint8_t>& bytes)
{
    static const std::string path = "/tmp/AudioClipDataFuzzer-" + std::to_string(getpid()) + ".resS";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    CreateSoundExInfo info;
    info.fileOffset = unsigned(bytes.size() / 3);
    info.length = unsigned(bytes.size() - info.fileOffset + 1); // one byte past the end
    Sound* sound = nullptr;
    Check(system.createSound(path.c_str(), kModeCreateStream | kMode2D, &info, &sound) != kOK && sound == nullptr);
    info.length -= 1;
    if (info.length > 0 && system.createSound(path.c_str(), kModeCreateStream | kMode2D, &info, &sound) == kOK)
    {
        PlayToTheEnd(system, sound);
        sound->release();
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return FuzzSupport::InitializeFuzzer(&WriteSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes = FuzzSupport::CopyInput(data, size);
    if (bytes.empty())
        return 0;
    System& system = *OfflineSystem();
    // The kit modes of a clip's load modes: from memory decompressed, kept compressed, streamed.
    const uint32_t modes[] = {0x4008852u, 0x4008A52u, 0x40088D2u};
    for (int type : {int(kSoundTypeUnknown), int(kSoundTypeAIFF), int(kSoundTypeOggVorbis), int(kSoundTypeMPEG),
                     int(kSoundTypeWAV), int(kSoundTypeHardwareDecoder), 7})
        for (uint32_t mode : modes)
        {
            CreateSoundExInfo info;
            info.length = unsigned(bytes.size());
            info.suggestedSoundType = type;
            Sound* sound = nullptr;
            const Result result = system.createSound(reinterpret_cast<const char*>(bytes.data()), mode, &info, &sound);
            Check((result == kOK) == (sound != nullptr));
            if (sound == nullptr)
                continue;
            sound->setMode(kModeLoopOff); // as the audio manager does: a play of it ends
            int channels = 0;
            float frequency = 0;
            sound->getFormat(nullptr, nullptr, &channels, nullptr);
            sound->getDefaults(&frequency, nullptr);
            Check(channels >= 1 && channels <= kMaxChannels && frequency >= 1 && frequency <= kMaxFrequency);
            ReadSamples(sound);
            PlayToTheEnd(system, sound);
            sound->release();
        }
    FileRanges(system, bytes);
    return 0;
}

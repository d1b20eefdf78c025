#pragma once
// Writes audio files into memory through libsndfile: fixtures for the audio tests, the fuzzer's
// seeds and the sample project's clip. No files come from elsewhere.

#include <cstdint>
#include <vector>

namespace Tarne
{
enum class AudioFileKind
{
    Wav8,
    Wav16,
    Wav24,
    Wav32,
    WavFloat,
    Aiff16,
    OggVorbis,
    Mp3,
};

// interleaved holds frames × channels samples in [-1, 1]. Empty when libsndfile cannot write the kind.
std::vector<uint8_t> WriteAudioFile(AudioFileKind kind, const std::vector<float>& interleaved, int channels,
                                    int sampleRate);

// A sine of the frequency, amplitude and length, faded in and out linearly over fadeSeconds; mono.
std::vector<float> MakeTone(double frequency, double seconds, int sampleRate, double fadeSeconds, float amplitude);
} // namespace Tarne

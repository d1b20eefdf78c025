/*
 * Encodes float samples into an audio file held in memory and makes sine tones to feed it.
 * libsndfile does the encoding, while callbacks act as its file over a growing byte buffer with a
 * read and write position. The finished bytes are complete only after the sound file is closed.
 */
#include "Tools/AudioFileWriter/AudioFileWriter.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Tarne
{
namespace
{
// Stands in for a file on disk. The position may lie beyond the end; a write there fills the gap
// with zeros.
struct GrowingBuffer
{
    std::vector<uint8_t> bytes;
    sf_count_t position = 0;
};

int SndfileFormat(AudioFileKind kind)
{
    switch (kind)
    {
    case AudioFileKind::Wav8: return SF_FORMAT_WAV | SF_FORMAT_PCM_U8;
    case AudioFileKind::Wav16: return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    case AudioFileKind::Wav24: return SF_FORMAT_WAV | SF_FORMAT_PCM_24;
    case AudioFileKind::Wav32: return SF_FORMAT_WAV | SF_FORMAT_PCM_32;
    case AudioFileKind::WavFloat: return SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    case AudioFileKind::Aiff16: return SF_FORMAT_AIFF | SF_FORMAT_PCM_16;
    case AudioFileKind::OggVorbis: return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    case AudioFileKind::Mp3: return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    }
    // Reached only by a value outside the enum; 0 then fails the format check.
    return 0;
}
} // namespace

std::vector<uint8_t> WriteAudioFile(AudioFileKind kind, const std::vector<float>& interleaved, int channels, int sampleRate)
{
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SndfileFormat(kind);
    // Refusing zero channels here also protects the division in the frame count below.
    if (channels < 1 || !sf_format_check(&info))
        return {};
    SF_VIRTUAL_IO io{};
    io.get_filelen = [](void* user) -> sf_count_t { return sf_count_t(static_cast<GrowingBuffer*>(user)->bytes.size()); };
    io.seek = [](sf_count_t offset, int whence, void* user) -> sf_count_t {
        auto* b = static_cast<GrowingBuffer*>(user);
        const sf_count_t base = whence == SEEK_CUR ? b->position : whence == SEEK_END ? sf_count_t(b->bytes.size()) : 0;
        // Offsets before the start stop at 0: -10 from position 4 gives 0.
        b->position = std::max<sf_count_t>(0, base + offset);
        return b->position;
    };
    io.read = [](void* out, sf_count_t count, void* user) -> sf_count_t {
        auto* b = static_cast<GrowingBuffer*>(user);
        // A position past the end makes the difference negative, and the clamp turns that into a
        // read of 0 bytes.
        const sf_count_t n = std::clamp<sf_count_t>(sf_count_t(b->bytes.size()) - b->position, 0, count);
        std::memcpy(out, b->bytes.data() + b->position, size_t(n));
        b->position += n;
        return n;
    };
    io.write = [](const void* data, sf_count_t count, void* user) -> sf_count_t {
        auto* b = static_cast<GrowingBuffer*>(user);
        // Grows only when the write passes the end, so going back to rewrite a header leaves the
        // later bytes in place.
        if (b->position + count > sf_count_t(b->bytes.size()))
            b->bytes.resize(size_t(b->position + count));
        std::memcpy(b->bytes.data() + b->position, data, size_t(count));
        b->position += count;
        return count;
    };
    io.tell = [](void* user) -> sf_count_t { return static_cast<GrowingBuffer*>(user)->position; };
    GrowingBuffer buffer;
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &buffer);
    if (file == nullptr)
        return {};
    // The quality has to be set before the first samples are written.
    if (kind == AudioFileKind::OggVorbis)
    {
        double quality = 0.6;
        sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    }
    // Counts whole frames, so a partial last one is dropped: 7 samples in 2 channels give 3
    // frames.
    sf_writef_float(file, interleaved.data(), sf_count_t(interleaved.size() / size_t(channels)));
    // Closing finishes the header and pending encoder output, so it must come before the bytes are
    // returned.
    sf_close(file);
    return buffer.bytes;
}

std::vector<float> MakeTone(double frequency, double seconds, int sampleRate, double fadeSeconds, float amplitude)
{
    const size_t frames = size_t(std::lround(seconds * sampleRate));
    const double fadeFrames = fadeSeconds * sampleRate;
    std::vector<float> samples(frames);
    for (size_t i = 0; i < frames; ++i)
    {
        double gain = amplitude;
        // Takes the smallest of full gain, fade-in and fade-out. With 10 fade frames, sample 5 of
        // a long tone has half the amplitude, and the first and last samples are 0. Skipped
        // without a fade, where it would divide by zero.
        if (fadeFrames > 0)
            gain *= std::min({1.0, double(i) / fadeFrames, double(frames - 1 - i) / fadeFrames});
        samples[i] = float(gain * std::sin(2.0 * M_PI * frequency * double(i) / sampleRate));
    }
    return samples;
}
} // namespace Tarne

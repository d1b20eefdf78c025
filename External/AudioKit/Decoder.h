#pragma once
// Decoders turn encoded bytes into PCM frames of one format: WAV and AIFF through libsndfile, Ogg
// Vorbis through libvorbisfile, MPEG audio through libmpg123, and user sounds through their PCM
// callbacks. The encoded bytes come from outside: every header value is checked before use.

#include "External/AudioKit/AudioKitTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace AudioKit
{
// The largest channel count and rate a decoder accepts.
constexpr int kMaxChannels = 8;
constexpr int kMaxFrequency = 384000;
// The PCM reader never gets more than this many bytes per call.
constexpr unsigned int kMaxPCMReadBytes = 16384;

class Decoder
{
public:
    virtual ~Decoder() = default;
    // Up to frames frames in Format() into out; 0 at the end, -1 on a decoding error.
    virtual int64_t Read(void* out, uint32_t frames) = 0;
    virtual bool Seek(uint64_t frame) = 0;

    int Type() const { return m_Type; }
    int Format() const { return m_Format; }
    int Channels() const { return m_Channels; }
    int Frequency() const { return m_Frequency; }
    int FrameBytes() const { return m_Channels * BytesPerSample(m_Format); }
    // Frames the header declares; 0 when it declares none.
    uint64_t DeclaredFrames() const { return m_DeclaredFrames; }
    // Whether a full decode yielding fewer frames than declared means the data was cut short.
    bool DeclaredIsExact() const { return m_DeclaredIsExact; }

protected:
    int m_Type = kSoundTypeUnknown;
    int m_Format = kFormatNone;
    int m_Channels = 0;
    int m_Frequency = 0;
    uint64_t m_DeclaredFrames = 0;
    bool m_DeclaredIsExact = false;
};

using SharedBytes = std::shared_ptr<const std::vector<uint8_t>>;

// The type the header shows: WAV, AIFF, Ogg Vorbis, MPEG, or kSoundTypeUnknown.
int SniffSoundType(const uint8_t* data, size_t size);

// A decoder over bytes of the given type (kSoundTypeUnknown sniffs the header). Null with the
// reason in result: kErrFormat for a type no decoder reads, kErrFileBad for data cut short or
// malformed.
std::unique_ptr<Decoder> OpenDecoder(SharedBytes bytes, int type, bool scanLength, Result& result);

// A user sound's decoder: reads through the PCM callback in calls of at most kMaxPCMReadBytes.
std::unique_ptr<Decoder> OpenUserDecoder(Sound* sound, const CreateSoundExInfo& info, Result& result);

// count samples of a PCM format as floats in [-1, 1); other formats give zeros.
void ConvertToFloat(int format, const void* source, size_t count, float* destination);

// A stored float sample as the mixer takes it: bytes from a file or a script may hold NaN, infinity
// or values that would overflow a mix of many channels, so they become 0 or stay within ±16.
inline float SanitizedFloat(const void* bytes)
{
    float v;
    __builtin_memcpy(&v, bytes, sizeof(v));
    if (!(v == v) || v > 16.0f || v < -16.0f)
        return v > 16.0f ? 16.0f : v < -16.0f ? -16.0f : 0.0f;
    return v;
}
} // namespace AudioKit

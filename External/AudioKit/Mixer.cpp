// The system's mixer: channels resampled by linear interpolation into their group's buffer, group
// DSP chains, groups into their parents, and the 3D values System::update leaves for it.

#include "External/AudioKit/SystemDetail.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace AudioKit
{
// gain[output channel][source channel]
struct MixGains
{
    float g[2][kMaxChannels] = {};
};

namespace
{
using Gains = MixGains;
// Positions and steps are fixed point: whole source frames in the upper 32 bits, the fraction in
// the lower 32. kOne is one frame, so 1.5 frames is 0x180000000; kFracScale turns the lower half
// into an interpolation weight.
constexpr uint64_t kOne = uint64_t(1) << 32;
constexpr float kFracScale = 1.0f / 4294967296.0f;
constexpr size_t kStageFrames = 1024;


template <int F>
inline float Fetch(const uint8_t* data, size_t sample)
{
    if constexpr (F == kFormatPCM8)
        return float(int8_t(data[sample])) * (1.0f / 128.0f);
    else if constexpr (F == kFormatPCM16)
    {
        int16_t v;
        std::memcpy(&v, data + 2 * sample, 2);
        return float(v) * (1.0f / 32768.0f);
    }
    else if constexpr (F == kFormatPCM24)
    {
        const uint8_t* p = data + 3 * sample;
        return float(int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8) * (1.0f / 8388608.0f);
    }
    else if constexpr (F == kFormatPCM32)
    {
        int32_t v;
        std::memcpy(&v, data + 4 * sample, 4);
        return float(double(v) * (1.0 / 2147483648.0));
    }
    else
        return SanitizedFloat(data + 4 * sample);
}

// SC and OC of 0 take the counts at run time. Stereo into stereo keeps its sides apart.
template <int SC, int OC>
inline void Accumulate(float* out, const float* s, int sourceChannels, int outputChannels, const Gains& gains)
{
    if constexpr (SC == 1 && OC == 1)
        out[0] += s[0] * gains.g[0][0];
    else if constexpr (SC == 1 && OC == 2)
    {
        out[0] += s[0] * gains.g[0][0];
        out[1] += s[0] * gains.g[1][0];
    }
    else if constexpr (SC == 2 && OC == 2)
    {
        out[0] += s[0] * gains.g[0][0];
        out[1] += s[1] * gains.g[1][1];
    }
    else
    {
        for (int o = 0; o < outputChannels; ++o)
            for (int c = 0; c < sourceChannels; ++c)
                out[o] += s[c] * gains.g[o][c];
    }
}

// Four 16-bit stereo frames added into out with their gains.
inline void MixStereo16Step(const uint8_t* in, float* out, __m128 gain)
{
    const __m128i packed = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128 left = _mm_loadu_ps(out), right = _mm_loadu_ps(out + 4);
    // Each 16-bit sample widened with its sign word beside it: one compare instead of two
    // shifts, which would compete with the unpacks for the shuffle units.
    const __m128i sign = _mm_cmpgt_epi16(_mm_setzero_si128(), packed);
    // Pairing a sample with its sign word gives a 32-bit integer: -2 is 0xFFFE, its sign word
    // 0xFFFF, together 0xFFFFFFFE. low holds the first two frames, high the next two.
    const __m128i low = _mm_unpacklo_epi16(packed, sign);
    const __m128i high = _mm_unpackhi_epi16(packed, sign);
    _mm_storeu_ps(out, _mm_add_ps(left, _mm_mul_ps(_mm_cvtepi32_ps(low), gain)));
    _mm_storeu_ps(out + 4, _mm_add_ps(right, _mm_mul_ps(_mm_cvtepi32_ps(high), gain)));
}

// The common case, 16-bit stereo into stereo at pitch 1: four frames per step in SSE2, which every
// x86-64 has, two steps per turn of the loop. Returns the frames left for the scalar loop.
uint32_t MixStereo16Unit(const uint8_t* data, size_t firstSample, uint32_t frames, float* out, const MixGains& gains)
{
    // The 1/32768 sample scale is folded into the gain, so each sample takes one multiplication.
    // As a power of two it changes only the exponent, so for ordinary gains the products match
    // those of the scalar loop. The lanes alternate left and right.
    const __m128 gain = _mm_setr_ps(gains.g[0][0] / 32768.0f, gains.g[1][1] / 32768.0f, gains.g[0][0] / 32768.0f,
                                    gains.g[1][1] / 32768.0f);
    const uint8_t* in = data + 2 * firstSample;
    // A turn reads 32 bytes and adds into 16 floats. With 15 frames, one turn does 8, the single
    // step below does 4, and 3 are returned to the caller.
    const size_t pairs = frames / 8;
    for (size_t k = 0; k < pairs; ++k)
    {
        MixStereo16Step(in + 32 * k, out + 16 * k, gain);
        MixStereo16Step(in + 32 * k + 16, out + 16 * k + 8, gain);
    }
    if (frames & 4)
        MixStereo16Step(in + 32 * pairs, out + 16 * pairs, gain);
    return frames % 4;
}

// Several 16-bit stereo channels at pitch 1 summed in one pass over out: each four frames of out
// are loaded and stored once, not once a channel. Per sample the additions run in channel order
// and each is the one-channel loop's own, so the sums keep their bits.
inline void AddStereo16Step(const uint8_t* in, __m128 gain, __m128& left, __m128& right)
{
    const __m128i packed = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i sign = _mm_cmpgt_epi16(_mm_setzero_si128(), packed);
    // left and right are halves of the four-frame block, frames 0-1 and 2-3, not the two sides of
    // the stereo signal.
    left = _mm_add_ps(left, _mm_mul_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(packed, sign)), gain));
    right = _mm_add_ps(right, _mm_mul_ps(_mm_cvtepi32_ps(_mm_unpackhi_epi16(packed, sign)), gain));
}

// C numbers the channels at compile time, which lets the fold below unroll the channel loop; a
// comma fold runs left to right, and that keeps the channel order. Every data pointer must have
// all the requested frames ahead of it, since the end of a sound is not known here.
template <size_t... C>
void MixStereo16Batch(const uint8_t* const* data, const MixGains* gains, float* out, uint32_t frames,
                      std::index_sequence<C...>)
{
    constexpr size_t N = sizeof...(C);
    const uint8_t* in[N] = {data[C]...};
    const __m128 gain[N] = {_mm_setr_ps(gains[C].g[0][0] / 32768.0f, gains[C].g[1][1] / 32768.0f,
                                        gains[C].g[0][0] / 32768.0f, gains[C].g[1][1] / 32768.0f)...};
    const size_t steps = frames / 4;
    for (size_t k = 0; k < steps; ++k)
    {
        __m128 left = _mm_loadu_ps(out + 8 * k), right = _mm_loadu_ps(out + 8 * k + 4);
        (AddStereo16Step(in[C] + 16 * k, gain[C], left, right), ...);
        _mm_storeu_ps(out + 8 * k, left);
        _mm_storeu_ps(out + 8 * k + 4, right);
    }
    for (size_t f = steps * 4; f < frames; ++f)
        for (size_t c = 0; c < N; ++c)
        {
            const float s[2] = {Fetch<kFormatPCM16>(in[c], 2 * f), Fetch<kFormatPCM16>(in[c], 2 * f + 1)};
            Accumulate<2, 2>(out + 2 * f, s, 2, 2, gains[c]);
        }
}

// Several 16-bit stereo channels at pitch 1 summed in one pass over out: each four frames of out
// are loaded and stored once, not once a channel. Per sample the additions run in channel order
// and each is the one-channel loop's own, so the sums keep their bits.
template <int N>
void MixStereo16Batch(const uint8_t* const* data, const MixGains* gains, float* out, uint32_t frames)
{
    MixStereo16Batch(data, gains, out, frames, std::make_index_sequence<N>());
}

// One sample's frames from pos on, until frames are mixed or a sound without loop ends; returns the
// frames mixed. length > 0.
template <int F, int SC, int OC>
uint32_t MixSampleRun(const uint8_t* data, int sc, int oc, uint64_t length, bool loop, uint64_t& pos, uint64_t step,
                      float* out, uint32_t frames, const Gains& gains)
{
    const int channels = SC > 0 ? SC : sc;
    const int outs = OC > 0 ? OC : oc;
    float a[kMaxChannels], b[kMaxChannels];
    uint32_t done = 0;
    while (done < frames)
    {
        const uint64_t index = pos >> 32;
        // Past the end a looping sound wraps and keeps its fraction: with length 100, position
        // 103.25 becomes 3.25. Without a loop the function stops, and the short count tells
        // MixChannel that the sound has ended.
        if (index >= length)
        {
            if (!loop)
                break;
            pos = ((index % length) << 32) | (pos & 0xFFFFFFFFu);
            continue;
        }
        // At pitch 1 on a whole frame no interpolation is needed, so one run goes to the end of
        // the request or of the sound. If it reaches the end, the next turn wraps or stops.
        if (step == kOne && (pos & 0xFFFFFFFFu) == 0)
        {
            const uint32_t run = uint32_t(std::min<uint64_t>(frames - done, length - index));
            const size_t first = size_t(index) * size_t(channels);
            float* o = out + size_t(done) * size_t(outs);
            uint32_t i = 0;
            if constexpr (F == kFormatPCM16 && SC == 2 && OC == 2)
            {
                i = run - MixStereo16Unit(data, first, run, o, gains);
                o += size_t(i) * 2;
            }
            for (; i < run; ++i, o += outs)
            {
                for (int c = 0; c < channels; ++c)
                    a[c] = Fetch<F>(data, first + size_t(i) * size_t(channels) + size_t(c));
                Accumulate<SC, OC>(o, a, channels, outs, gains);
            }
            pos += uint64_t(run) << 32;
            done += run;
            continue;
        }
        // Frames whose next neighbour lies inside the sound.
        const uint64_t last = (length - 1) << 32;
        uint32_t run = 0;
        // Rounded up, the division counts the steps that start before the last frame. With length
        // 10 and step 2 from 0 it is 9 / 2, so 5: frames 0, 2, 4, 6 and 8, each with a neighbour
        // to lean on. A step of 0 stands still and must not reach the division.
        if (pos < last)
            run = step == 0 ? frames - done : uint32_t(std::min<uint64_t>(frames - done, (last - pos + step - 1) / step));
        for (uint32_t i = 0; i < run; ++i)
        {
            const size_t at = size_t(pos >> 32) * size_t(channels);
            const float t = float(pos & 0xFFFFFFFFu) * kFracScale;
            for (int c = 0; c < channels; ++c)
            {
                const float x = Fetch<F>(data, at + size_t(c));
                a[c] = x + (Fetch<F>(data, at + size_t(channels) + size_t(c)) - x) * t;
            }
            Accumulate<SC, OC>(out + size_t(done + i) * size_t(outs), a, channels, outs, gains);
            pos += step;
        }
        done += run;
        // Here index is length - 1, which has no next frame to read. A last sample of 0.8 at
        // fraction 0.25 without a loop gives 0.8 + (0 - 0.8) * 0.25 = 0.6. One frame is mixed,
        // then the outer loop looks again.
        if (run == 0)
        {
            // The last frame leans towards the first one when looping, else towards silence.
            const size_t at = size_t(pos >> 32) * size_t(channels);
            const float t = float(pos & 0xFFFFFFFFu) * kFracScale;
            for (int c = 0; c < channels; ++c)
            {
                const float x = Fetch<F>(data, at + size_t(c));
                b[c] = loop ? Fetch<F>(data, size_t(c)) : 0.0f;
                a[c] = x + (b[c] - x) * t;
            }
            Accumulate<SC, OC>(out + size_t(done) * size_t(outs), a, channels, outs, gains);
            pos += step;
            ++done;
        }
    }
    return done;
}

template <int F>
uint32_t MixSampleFormat(const uint8_t* data, int sc, int oc, uint64_t length, bool loop, uint64_t& pos, uint64_t step,
                         float* out, uint32_t frames, const Gains& gains)
{
    if (sc == 1 && oc == 2)
        return MixSampleRun<F, 1, 2>(data, sc, oc, length, loop, pos, step, out, frames, gains);
    if (sc == 2 && oc == 2)
        return MixSampleRun<F, 2, 2>(data, sc, oc, length, loop, pos, step, out, frames, gains);
    if (sc == 1 && oc == 1)
        return MixSampleRun<F, 1, 1>(data, sc, oc, length, loop, pos, step, out, frames, gains);
    return MixSampleRun<F, 0, 0>(data, sc, oc, length, loop, pos, step, out, frames, gains);
}

Gains ChannelGains(float volume, float pan, int sourceChannels, int outputChannels)
{
    Gains gains;
    // Pan lowers the far side and leaves the near one at full volume: volume 0.8 and pan 0.5 give
    // left 0.4 and right 0.8, and pan 0 gives 0.8 on both.
    const float left = volume * std::min(1.0f, 1.0f - pan);
    const float right = volume * std::min(1.0f, 1.0f + pan);
    if (outputChannels == 1)
        for (int c = 0; c < sourceChannels; ++c)
            gains.g[0][c] = volume / float(sourceChannels);
    else if (sourceChannels == 1)
    {
        gains.g[0][0] = left;
        gains.g[1][0] = right;
    }
    else
    {
        // Even source channels to the left, odd ones to the right, each side averaged.
        const float perSide = float((sourceChannels + 1) / 2);
        // Five source channels put three on the left at a third each and two on the right at a
        // half each. For stereo the cross gains stay 0, which the stereo form of Accumulate counts
        // on, since it reads only g[0][0] and g[1][1].
        for (int c = 0; c < sourceChannels; ++c)
            gains.g[c & 1][c] = (c & 1 ? right / float(sourceChannels / 2) : left / perSide);
    }
    return gains;
}

float Length(const Vector& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
float Dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector Cross(const Vector& a, const Vector& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vector Scaled(const Vector& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
} // namespace

void System::Mix(float* out, uint32_t frames)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    const uint32_t outs = uint32_t(OutputChannels());
    if (!m_Initialized || m_Master == nullptr)
    {
        std::fill(out, out + size_t(frames) * outs, 0.0f);
        return;
    }
    while (frames > 0)
    {
        // MixGroup relies on the group buffers and m_Scratch holding a block of m_DSPBufferLength
        // frames, so longer requests are split. With a length of 1024, 2500 frames go as 1024,
        // 1024 and 452.
        const uint32_t n = std::min(frames, m_DSPBufferLength);
        MixBlock(out, n);
        out += size_t(n) * outs;
        frames -= n;
    }
}

void System::MixBlock(float* out, uint32_t frames)
{
    std::fill(out, out + size_t(frames) * size_t(OutputChannels()), 0.0f);
    // out was just cleared, so the master may be told its destination is silent. The clock moves
    // only after the block, because start times are compared with the clock of the block's first
    // frame.
    MixGroup(*m_Master, out, frames, true);
    m_DSPClock += frames;
}

bool System::PassesThrough(const ChannelGroup& group)
{
    if (group.m_Mute || group.m_Volume != 1.0f)
        return false;
    for (const DSP* dsp : group.m_DSPs)
        if (!dsp->m_Bypass && dsp->m_Description.read != nullptr)
            return false;
    return true;
}

void System::MixSources(ChannelGroup& group, float* buffer, uint32_t frames)
{
    // The buffer is silent on entry, so the first child may mix straight into it too.
    bool silent = true;
    for (ChannelGroup* child : group.m_Children)
    {
        // Only the first child is told of silence: adding channels one by one to a buffer that
        // already holds sound can round differently from adding their finished sum.
        MixGroup(*child, buffer, frames, silent);
        silent = false;
    }
    constexpr int kBatch = 4;
    ChannelState* batch[kBatch];
    const uint8_t* data[kBatch];
    Gains gains[kBatch];
    int batched = 0;
    const auto flush = [&] {
        switch (batched)
        {
        case 1: MixStereo16Batch<1>(data, gains, buffer, frames); break;
        case 2: MixStereo16Batch<2>(data, gains, buffer, frames); break;
        case 3: MixStereo16Batch<3>(data, gains, buffer, frames); break;
        case 4: MixStereo16Batch<4>(data, gains, buffer, frames); break;
        default: break;
        }
        // The batch mixers leave positions alone, so they move here, by whole frames since the
        // pitch is 1. A channel without a loop that lands exactly on its end is freed in a later
        // block, when MixChannel gets 0 frames from it.
        for (int b = 0; b < batched; ++b)
        {
            batch[b]->position += uint64_t(frames) << 32;
            batch[b]->framesPlayed += frames;
        }
        batched = 0;
    };
    for (ChannelState& channel : m_Channels)
    {
        if (!channel.active || channel.group != &group)
            continue;
        // The gains go to the next free slot even when the channel is refused; batched does not
        // move then, so the slot is simply written again.
        if (MixesWholeStereo16(channel, frames, gains[batched]))
        {
            batch[batched] = &channel;
            data[batched] = channel.sound->m_PCM.data() + 4 * size_t(channel.position >> 32);
            if (++batched == kBatch)
                flush();
            continue;
        }
        // The channels' order is the sums' order.
        flush();
        MixChannel(channel, buffer, frames);
    }
    flush();
}

bool System::MixesWholeStereo16(ChannelState& channel, uint32_t frames, MixGains& gains)
{
    // Turns away what the batch loops cannot do: a start still to come, a fraction to interpolate,
    // another format or layout. The caller then uses MixChannel, which handles those.
    if (channel.paused || channel.startClock > m_DSPClock || channel.sound == nullptr ||
        channel.sound->m_Kind != Sound::Kind::Sample || channel.sound->m_Format != kFormatPCM16 ||
        channel.sound->m_Channels != 2 || OutputChannels() != 2 || (channel.position & 0xFFFFFFFFu) != 0)
        return false;
    uint64_t step;
    ChannelGainsAndStep(channel, 2, gains, step);
    if (step != kOne)
        return false;
    const uint64_t length = channel.sound->m_LengthFrames;
    uint64_t index = channel.position >> 32;
    if (index >= length && (channel.mode & kModeLoopNormal) && length > 0)
    {
        // As the one-channel loop would wrap it before its first frame.
        index %= length;
        channel.position = index << 32;
    }
    // The whole block must lie before the end. With length 5000, index 4500 and 1024 frames just
    // 500 are left, so MixChannel takes it and wraps or ends the sound. Testing index first keeps
    // the subtraction from wrapping.
    return index < length && length - index >= frames;
}

void System::MixGroup(ChannelGroup& group, float* destination, uint32_t frames, bool destinationSilent)
{
    // Child groups stop too, as MixSources is not reached. m_DSPClock runs on, so a start time set
    // on a channel can pass during the pause.
    if (group.m_Paused)
        return; // its channels hold their place
    // Into silence a pass-through group mixes in place: 0 + x * 1 is x, bit for bit (the sums
    // start from +0, so none is -0), which saves clearing its buffer and one pass over it.
    if (destinationSilent && PassesThrough(group))
    {
        MixSources(group, destination, frames);
        return;
    }
    const size_t samples = size_t(frames) * size_t(OutputChannels());
    float* buffer = group.m_Buffer.data();
    std::fill(buffer, buffer + samples, 0.0f);
    MixSources(group, buffer, frames);
    float* in = buffer;
    // m_Scratch is shared by the groups. It is free at this point because MixSources has finished
    // the whole subtree.
    float* out = m_Scratch.data();
    for (DSP* dsp : group.m_DSPs)
    {
        if (dsp->m_Bypass || dsp->m_Description.read == nullptr)
            continue;
        // Cleared for each unit, so a callback that leaves out untouched yields silence, not an
        // earlier unit's sound. After the swap, in is the newest result: two units go from buffer
        // to scratch and back to buffer.
        std::fill(out, out + samples, 0.0f);
        dsp->m_Description.read(&dsp->m_State, in, out, frames, OutputChannels(), OutputChannels());
        std::swap(in, out);
    }
    // Mute acts only here, so the channels below keep moving and the DSP units keep running.
    const float gain = group.m_Mute ? 0.0f : group.m_Volume;
    for (size_t i = 0; i < samples; ++i)
        destination[i] += in[i] * gain;
}

void System::MixChannel(ChannelState& channel, float* destination, uint32_t frames)
{
    if (channel.paused)
        return;
    uint32_t offset = 0;
    if (channel.startClock > m_DSPClock)
    {
        const uint64_t wait = channel.startClock - m_DSPClock;
        if (wait >= frames)
            return;
        // With the clock at 10000, a start at 10300 and 1024 frames, the first 300 frames are left
        // alone and 724 are mixed from there.
        offset = uint32_t(wait);
    }
    const int sourceChannels = channel.sound != nullptr ? channel.sound->m_Channels
                               : channel.dsp->m_Description.channels > 0 ? channel.dsp->m_Description.channels
                                                                         : OutputChannels();
    Gains gains;
    uint64_t step;
    ChannelGainsAndStep(channel, sourceChannels, gains, step);
    const uint32_t wanted = frames - offset;
    float* out = destination + size_t(offset) * size_t(OutputChannels());
    uint32_t done = 0;
    if (channel.sound != nullptr && channel.sound->m_Kind == Sound::Kind::Sample)
    {
        const Sound& sound = *channel.sound;
        const bool loop = (channel.mode & kModeLoopNormal) != 0;
        const uint8_t* data = sound.m_PCM.data();
        const int sc = sound.m_Channels, oc = OutputChannels();
        uint64_t& pos = channel.position;
        switch (sound.m_Format)
        {
        case kFormatPCM8: done = MixSampleFormat<kFormatPCM8>(data, sc, oc, sound.m_LengthFrames, loop, pos, step, out, wanted, gains); break;
        case kFormatPCM16: done = MixSampleFormat<kFormatPCM16>(data, sc, oc, sound.m_LengthFrames, loop, pos, step, out, wanted, gains); break;
        case kFormatPCM24: done = MixSampleFormat<kFormatPCM24>(data, sc, oc, sound.m_LengthFrames, loop, pos, step, out, wanted, gains); break;
        case kFormatPCM32: done = MixSampleFormat<kFormatPCM32>(data, sc, oc, sound.m_LengthFrames, loop, pos, step, out, wanted, gains); break;
        default: done = MixSampleFormat<kFormatPCMFloat>(data, sc, oc, sound.m_LengthFrames, loop, pos, step, out, wanted, gains); break;
        }
    }
    else
        done = MixPulled(channel, out, wanted, sourceChannels, gains, step);
    channel.framesPlayed += done;
    // A short count means the source has ended. The start delay was taken out of wanted, and a
    // late stream reports the full count, so neither frees the channel.
    if (done < wanted)
        FreeChannel(channel);
}

void System::ChannelGainsAndStep(const ChannelState& channel, int sourceChannels, MixGains& gains, uint64_t& step) const
{
    float volume = channel.mute ? 0.0f : channel.volume;
    float pan = channel.pan;
    float doppler = 1.0f;
    if (channel.mode & kMode3D)
    {
        // panLevel blends from plain to 3D: with gain3D 0.5, a level of 0 leaves the volume, 1
        // halves it and 0.5 gives 1 + (0.5 - 1) * 0.5 = 0.75. Doppler is not blended and applies
        // in full.
        volume *= 1.0f + (channel.gain3D - 1.0f) * channel.panLevel;
        pan += (channel.pan3D - pan) * channel.panLevel;
        doppler = channel.doppler;
    }
    gains = ChannelGains(volume, pan, sourceChannels, OutputChannels());
    const double ratio = double(channel.frequency) * double(doppler) / double(m_SampleRate);
    // 44100 Hz at a 48000 Hz output steps 0.91875 source frames per output frame. The clamp turns
    // a negative rate into a standstill, so nothing plays backwards, and keeps the product within
    // 64 bits.
    step = uint64_t(std::clamp(ratio, 0.0, 1024.0) * double(kOne));
}

// Mixes sources that are pulled forwards piece by piece: streams, compressed samples and DSP
// units. Frames are staged in a small buffer, and position counts from the start of that buffer,
// not of the sound.
uint32_t System::MixPulled(ChannelState& channel, float* out, uint32_t frames, int sourceChannels, const Gains& gains,
                           uint64_t step)
{
    const size_t channels = size_t(sourceChannels);
    const int outs = OutputChannels();
    if (channel.stage.size() < kStageFrames * channels)
        channel.stage.assign(kStageFrames * channels, 0.0f);
    float a[kMaxChannels];
    uint32_t done = 0;
    while (done < frames)
    {
        uint64_t index = channel.position >> 32;
        // Interpolation needs the next frame too, so the refill comes when the last staged one is
        // reached. With 1024 staged and index 1023, that frame moves to slot 0, position drops by
        // 1023 and up to 1023 frames are pulled behind it. An index beyond the stage keeps its
        // excess, and the pulled frames it covers are skipped.
        if (index + 1 >= channel.stageFrames && !channel.sourceEnded)
        {
            const size_t keep = channel.stageFrames > index ? channel.stageFrames - size_t(index) : 0;
            std::memmove(channel.stage.data(), channel.stage.data() + size_t(index) * channels, keep * channels * sizeof(float));
            channel.position -= std::min<uint64_t>(index, channel.stageFrames) << 32;
            channel.stageFrames = keep;
            bool ended = false;
            const size_t got = PullFrames(channel, channel.stage.data() + keep * channels, kStageFrames - keep, ended);
            channel.stageFrames += got;
            channel.sourceEnded = ended;
            if (got == 0 && !ended)
                return frames; // a stream that fell behind: silence, the play goes on
            continue;
        }
        if (index >= channel.stageFrames)
            break;
        const float t = float(channel.position & 0xFFFFFFFFu) * kFracScale;
        const float* x = channel.stage.data() + size_t(index) * channels;
        const bool hasNext = index + 1 < channel.stageFrames;
        for (size_t c = 0; c < channels; ++c)
            a[c] = x[c] + ((hasNext ? x[channels + c] : 0.0f) - x[c]) * t;
        Accumulate<0, 0>(out + size_t(done) * size_t(outs), a, sourceChannels, outs, gains);
        channel.position += step;
        ++done;
    }
    return done;
}

// Fills up to the requested frames and returns the count. 0 with ended false means not yet, 0 with
// ended true means over; a DSP unit always fills the request and never ends.
size_t System::PullFrames(ChannelState& channel, float* out, size_t frames, bool& ended)
{
    ended = false;
    if (channel.dsp != nullptr)
    {
        DSP& dsp = *channel.dsp;
        const int channels = dsp.m_Description.channels > 0 ? dsp.m_Description.channels : OutputChannels();
        std::fill(out, out + frames * size_t(channels), 0.0f);
        // On a channel there is no signal to pass through, so a bypassed unit gives silence, and
        // an active one gets silence as its input.
        if (!dsp.m_Bypass && dsp.m_Description.read != nullptr)
        {
            m_PullSilence.assign(frames * size_t(channels), 0.0f);
            dsp.m_Description.read(&dsp.m_State, m_PullSilence.data(), out, unsigned(frames), channels, channels);
        }
        return frames;
    }
    Sound& sound = *channel.sound;
    if (sound.m_Kind == Sound::Kind::Stream)
    {
        if (m_StreamThread)
            m_StreamThread->Wake();
        return sound.TakeStreamFrames(out, frames, m_Output && m_Output->WaitsForStreams(), ended);
    }
    // A compressed sample decodes its own play.
    const size_t frameBytes = size_t(sound.FrameBytes());
    channel.decoded.resize(frames * frameBytes);
    int64_t got = channel.decoder->Read(channel.decoded.data(), uint32_t(frames));
    // At the end a looping sample rewinds and reads once more; the new frames land behind the old
    // in the stage, so interpolation crosses the seam. A decoding error, -1, does not rewind and
    // ends the play.
    if (got == 0 && (channel.mode & kModeLoopNormal) && channel.decoder->Seek(0))
        got = channel.decoder->Read(channel.decoded.data(), uint32_t(frames));
    if (got <= 0)
    {
        ended = true;
        return 0;
    }
    ConvertToFloat(sound.m_Format, channel.decoded.data(), size_t(got) * size_t(sound.m_Channels), out);
    return size_t(got);
}

void System::Update3D()
{
    // Up (0,1,0) and forward (0,0,1) give right (1,0,0). Parallel or zero vectors leave nothing to
    // normalise, so the x axis stands in.
    Vector right = Cross(m_ListenerUp, m_ListenerForward);
    const float rightLength = Length(right);
    right = rightLength > 0 ? Scaled(right, 1.0f / rightLength) : Vector{1, 0, 0};
    const float speedOfSound = 340.0f * m_DistanceFactor;
    for (size_t i = 0; i < m_Channels.size(); ++i)
    {
        ChannelState& c = m_Channels[i];
        if (!c.active || !(c.mode & kMode3D))
            continue;
        const Vector relative{c.position3D.x - m_ListenerPosition.x, c.position3D.y - m_ListenerPosition.y,
                              c.position3D.z - m_ListenerPosition.z};
        const float distance = Length(relative);
        float gain;
        if ((c.mode & kMode3DCustomRolloff) && m_RolloffCallback != nullptr)
        {
            // The handle carries the generation, so Resolve can tell afterwards whether this play
            // is still there. A NaN or infinite answer counts as 0.
            Channel handle(this, uint32_t(i), c.generation);
            gain = m_RolloffCallback(&handle, distance);
            gain = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 0.0f;
            if (!Resolve(handle))
                continue; // the callback stopped it
        }
        else
        {
            const float d = std::clamp(distance, c.minDistance, c.maxDistance);
            // Inverse distance: with a minimum of 1, a scale of 1 and distance 4 the gain is 1 /
            // (1 + 3) = 0.25. Nearer than the minimum it stays 1, and beyond the maximum it falls
            // no further.
            gain = c.minDistance / (c.minDistance + m_RolloffScale * (d - c.minDistance));
        }
        const Vector toListener = distance > 0 ? Scaled(relative, -1.0f / distance) : Vector{0, 0, 0};
        if (c.coneOutside < 360.0f && distance > 0)
        {
            const float orientationLength = Length(c.coneOrientation);
            const float cosine = orientationLength > 0 ? Dot(c.coneOrientation, toListener) / orientationLength : 1.0f;
            // The cone limits are full angles, so the angle off the axis is doubled: 45 degrees
            // off counts as 90. Between an inside of 60 and an outside of 120 with an outside
            // volume of 0.2, that gives 1 - 0.8 * 30 / 60 = 0.6.
            const float angle = 2.0f * std::acos(std::clamp(cosine, -1.0f, 1.0f)) * 57.2957795f;
            float cone = 1.0f;
            if (angle >= c.coneOutside)
                cone = c.coneOutsideVolume;
            else if (angle > c.coneInside)
                cone = 1.0f + (c.coneOutsideVolume - 1.0f) * (angle - c.coneInside) / (c.coneOutside - c.coneInside);
            gain *= cone;
        }
        c.gain3D = gain;
        // A spread of 0 keeps the full pan, 180 halves it and 360 centres the sound.
        c.pan3D = distance > 0 ? std::clamp(Dot(relative, right) / distance, -1.0f, 1.0f) * (1.0f - c.spread / 360.0f) : 0.0f;
        // Velocities along the line from source to listener: approaching raises the pitch.
        const float scale = m_DopplerScale * c.dopplerLevel;
        const float source = Dot(c.velocity3D, toListener) * scale;
        const float listener = Dot(m_ListenerVelocity, toListener) * scale;
        // With a speed of sound of 340, a source approaching at 34 gives 340 / 306, about 1.11.
        // The floor of a tenth keeps the divisor above 0 for sources near or past the speed of
        // sound.
        const float denominator = std::max(speedOfSound - source, speedOfSound * 0.1f);
        c.doppler = std::clamp((speedOfSound - listener) / denominator, 0.1f, 10.0f);
    }
}
} // namespace AudioKit

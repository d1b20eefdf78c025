#include "Runtime/Velkado/ClipSampling.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace velkado::animation
{
namespace
{
constexpr uint32_t kBlockHeaderWords = 2; // time, key count
constexpr uint32_t kKeyWords = 5;         // curve index, four coefficients

float WordAsFloat(uint32_t word)
{
    float value;
    std::memcpy(&value, &word, sizeof(value));
    return value;
}

constexpr uint32_t kCacheLanes = 4;

uint32_t CacheBlocks(uint32_t curves)
{
    return (curves + kCacheLanes - 1) / kCacheLanes;
}

float EvaluateCache(const StreamedCurveCacheBlock& block, uint32_t lane, float time)
{
    const float d = time - block.time[lane];
    const float(&c)[4][4] = block.coefficients;
    return ((c[0][lane] * d + c[1][lane]) * d + c[2][lane]) * d + c[3][lane];
}

// The frames around time and the fraction between them; false for a clip without frames.
struct DenseFrames
{
    const float* left;
    const float* right;
    float fraction;
};

// Inline: the frames would otherwise come back through memory on every sample.
[[gnu::always_inline]] inline bool FindDenseFrames(const DenseClip& dense, float time, DenseFrames& frames)
{
    // The samples bound the frames as much as the stored count does.
    // Divided only when the stored count claims more frames than the samples hold: a division
    // costs about as much as the rest of the search.
    int64_t frameCount = dense.m_FrameCount;
    if (frameCount <= 0 || dense.m_CurveCount == 0)
        return false;
    if (uint64_t(frameCount) * dense.m_CurveCount > dense.m_SampleArray.count)
        frameCount = dense.m_SampleArray.count / dense.m_CurveCount;
    if (frameCount <= 0)
        return false;
    float u = (time - dense.m_BeginTime) * dense.m_SampleRate;
    if (std::isnan(u))
        u = 0.0f;
    // The integer part truncated toward zero and the fraction of u's sign; from 2^23 on every
    // float is whole (and an infinite u holds an end frame).
    const bool small = std::fabs(u) < 8388608.0f;
    const float whole = small ? float(int32_t(u)) : u;
    frames.fraction = small ? u - whole : 0.0f;
    const float last = float(frameCount - 1);
    auto clampFrame = [&](float frame) -> int64_t {
        if (!(frame > 0.0f))
            return 0;
        if (frame >= last)
            return frameCount - 1;
        return int64_t(frame);
    };
    const float* samples = dense.m_SampleArray.begin();
    frames.left = samples + clampFrame(whole) * dense.m_CurveCount;
    frames.right = samples + clampFrame(whole + 1.0f) * dense.m_CurveCount;
    return true;
}

// Four curves a step in four-lane vectors (the compiler's vector extension: SSE here, scalar
// code where a target has none); the curve results never overlap the samples or the cache.
typedef float Lanes __attribute__((vector_size(16)));

Lanes Load(const float* from)
{
    Lanes lanes;
    std::memcpy(&lanes, from, sizeof(lanes));
    return lanes;
}

Lanes LoadWords(const uint32_t* from)
{
    Lanes lanes;
    std::memcpy(&lanes, from, sizeof(lanes));
    return lanes;
}

void Store(float* to, Lanes lanes)
{
    std::memcpy(to, &lanes, sizeof(lanes));
}

void LerpFrames(const float* __restrict left, const float* __restrict right, float t, float* __restrict values,
                uint32_t count)
{
    const Lanes fraction = {t, t, t, t};
    // Eight curves a step, then four: the loop's own instructions are a third of a four-curve
    // step. The bounds in registers and a 64-bit index: "k + 8 <= count" and a 32-bit index each
    // cost the loop more instructions a step.
    const size_t n = count;
    const size_t eights = n & ~size_t(7);
    size_t k = 0;
    for (; k < eights; k += 8)
    {
        const Lanes l0 = Load(left + k);
        const Lanes l1 = Load(left + k + 4);
        Store(values + k, l0 + (Load(right + k) - l0) * fraction);
        Store(values + k + 4, l1 + (Load(right + k + 4) - l1) * fraction);
    }
    if (k + 4 <= n)
    {
        const Lanes l = Load(left + k);
        Store(values + k, l + (Load(right + k) - l) * fraction);
        k += 4;
    }
    for (; k < n; ++k)
        values[k] = left[k] + (right[k] - left[k]) * t;
}

// Each lane rounds as EvaluateCache does: the same operations in the same order.
void EvaluateCaches(const StreamedCurveCacheBlock* __restrict blocks, float time, float* __restrict values,
                    uint32_t count)
{
    const Lanes now = {time, time, time, time};
    const uint32_t whole = count / kCacheLanes;
    for (uint32_t b = 0; b < whole; ++b)
    {
        const StreamedCurveCacheBlock& block = blocks[b];
        const Lanes d = now - Load(block.time);
        const Lanes v = ((Load(block.coefficients[0]) * d + Load(block.coefficients[1])) * d +
                         Load(block.coefficients[2])) * d + Load(block.coefficients[3]);
        Store(values + b * kCacheLanes, v);
    }
    for (uint32_t k = whole * kCacheLanes; k < count; ++k)
        values[k] = EvaluateCache(blocks[k / kCacheLanes], k % kCacheLanes, time);
}

void Rewind(StreamedClipMemory& memory)
{
    memory.m_Time = -std::numeric_limits<float>::infinity();
    memory.m_Cursor = 0;
    for (uint32_t i = 0; i < CacheBlocks(memory.m_CacheCount); ++i)
        memory.m_Caches[i] = StreamedCurveCacheBlock{};
}
} // namespace

ClipMemory* CreateClipMemory(const Clip& clip, memory::Allocator& allocator)
{
    ClipMemory* memory = memory::AllocateObject<ClipMemory>(allocator);
    if (memory == nullptr)
        return nullptr;
    memory->m_Bindings = memory::AllocateArray<ClipCurveBinding>(allocator, clip.GetCurveCount());
    StreamedClipMemory& cache = memory->m_StreamedClipCache;
    cache.m_Caches =
        memory::AllocateArray<StreamedCurveCacheBlock>(allocator, CacheBlocks(clip.m_StreamedClip.curveCount));
    cache.m_CacheCount = cache.m_Caches != nullptr ? clip.m_StreamedClip.curveCount : 0;
    Rewind(cache);
    return memory;
}

void DestroyClipMemory(ClipMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    allocator.Deallocate(memory->m_Bindings);
    allocator.Deallocate(memory->m_StreamedClipCache.m_Caches);
    memory::DeallocateObject(allocator, memory);
}

ClipOutput* CreateClipOutput(const Clip& clip, memory::Allocator& allocator)
{
    ClipOutput* output = memory::AllocateObject<ClipOutput>(allocator);
    if (output != nullptr)
        output->m_Values = CreateValueArray(clip.m_Binding.Get(), allocator);
    return output;
}

void DestroyClipOutput(ClipOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    DestroyValueArray(output->m_Values, allocator);
    memory::DeallocateObject(allocator, output);
}

uint32_t ClipCurveCount(const Clip& clip)
{
    return IsStreamedClip(clip) ? clip.m_StreamedClip.curveCount : clip.m_DenseClip.m_CurveCount;
}

void SeekStreamedClip(const StreamedClip& clip, StreamedClipMemory& memory, float time)
{
    if (memory.m_Time == time)
        return;
    if (memory.m_Time > time)
        Rewind(memory);
    const uint32_t* words = clip.data.begin();
    const uint32_t size = clip.data.count;
    // In locals: the cache writes below could otherwise alias the memory's own fields, which
    // would be read again after every key.
    StreamedCurveCacheBlock* const caches = memory.m_Caches;
    const uint32_t cacheCount = memory.m_CacheCount;
    uint32_t at = static_cast<uint32_t>(memory.m_Cursor) / 4;
    while (at <= size && size - at >= kBlockHeaderWords && WordAsFloat(words[at]) < time)
    {
        const float blockTime = WordAsFloat(words[at]);
        const uint32_t keyCount = words[at + 1];
        if (keyCount > (size - at - kBlockHeaderWords) / kKeyWords)
            break; // a block cut short ends the data
        const uint32_t* key = words + at + kBlockHeaderWords;
        for (uint32_t k = 0; k < keyCount;)
        {
            const uint32_t curve = key[0];
            // Four keys in a row for the four curves of one cache block (a block that keys every
            // curve is all of them): transposed into the block at once.
            if (keyCount - k >= kCacheLanes && curve % kCacheLanes == 0 && curve < cacheCount &&
                cacheCount - curve >= kCacheLanes && key[kKeyWords] == curve + 1 &&
                key[2 * kKeyWords] == curve + 2 && key[3 * kKeyWords] == curve + 3)
            {
                StreamedCurveCacheBlock& block = caches[curve / kCacheLanes];
                const Lanes r0 = LoadWords(key + 1), r1 = LoadWords(key + 1 + kKeyWords);
                const Lanes r2 = LoadWords(key + 1 + 2 * kKeyWords), r3 = LoadWords(key + 1 + 3 * kKeyWords);
                const Lanes t0 = __builtin_shufflevector(r0, r1, 0, 4, 1, 5), t1 = __builtin_shufflevector(r0, r1, 2, 6, 3, 7);
                const Lanes t2 = __builtin_shufflevector(r2, r3, 0, 4, 1, 5), t3 = __builtin_shufflevector(r2, r3, 2, 6, 3, 7);
                Store(block.coefficients[0], __builtin_shufflevector(t0, t2, 0, 1, 4, 5));
                Store(block.coefficients[1], __builtin_shufflevector(t0, t2, 2, 3, 6, 7));
                Store(block.coefficients[2], __builtin_shufflevector(t1, t3, 0, 1, 4, 5));
                Store(block.coefficients[3], __builtin_shufflevector(t1, t3, 2, 3, 6, 7));
                Store(block.time, Lanes{blockTime, blockTime, blockTime, blockTime});
                k += kCacheLanes;
                key += kCacheLanes * kKeyWords;
                continue;
            }
            if (curve < cacheCount)
            {
                StreamedCurveCacheBlock& block = caches[curve / kCacheLanes];
                const uint32_t lane = curve % kCacheLanes;
                block.time[lane] = blockTime;
                for (uint32_t c = 0; c < 4; ++c)
                    block.coefficients[c][lane] = WordAsFloat(key[1 + c]);
            }
            ++k;
            key += kKeyWords;
        }
        at += kBlockHeaderWords + keyCount * kKeyWords;
    }
    // Streams are far below 2^29 words (the reader bounds them by the file), so the byte
    // offset fits.
    memory.m_Cursor = static_cast<int32_t>(at * 4);
    memory.m_Time = time;
}

float EvaluateClipCurve(const Clip& clip, float time, ClipMemory& memory, uint32_t curve)
{
    if (IsStreamedClip(clip))
    {
        StreamedClipMemory& cache = memory.m_StreamedClipCache;
        if (curve >= cache.m_CacheCount)
            return 0.0f;
        SeekStreamedClip(clip.m_StreamedClip, cache, time);
        return EvaluateCache(cache.m_Caches[curve / kCacheLanes], curve % kCacheLanes, time);
    }
    const DenseClip& dense = clip.m_DenseClip;
    DenseFrames frames;
    if (curve >= dense.m_CurveCount || !FindDenseFrames(dense, time, frames))
        return 0.0f;
    return frames.left[curve] + (frames.right[curve] - frames.left[curve]) * frames.fraction;
}

void EvaluateClip(const Clip& clip, float time, ClipMemory& memory, ClipOutput& output)
{
    if (output.m_Values == nullptr)
        return;
    float* values = output.m_Values->m_FloatValues.Get();
    uint32_t count = ClipCurveCount(clip);
    if (count > output.m_Values->m_FloatCount)
        count = output.m_Values->m_FloatCount;
    if (IsStreamedClip(clip))
    {
        StreamedClipMemory& cache = memory.m_StreamedClipCache;
        SeekStreamedClip(clip.m_StreamedClip, cache, time);
        if (count > cache.m_CacheCount)
            count = cache.m_CacheCount;
        EvaluateCaches(cache.m_Caches, time, values, count);
        return;
    }
    DenseFrames frames;
    if (!FindDenseFrames(clip.m_DenseClip, time, frames))
    {
        for (uint32_t k = 0; k < count; ++k)
            values[k] = 0.0f;
        return;
    }
    LerpFrames(frames.left, frames.right, frames.fraction, values, count);
}
} // namespace velkado::animation

#include "Runtime/Velkado/ClipSampling.h"
#include "Tests/Support/SampleVelkadoConstants.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace velkado::animation
{
namespace
{
using TestSupport::ConstantBuilder;
using TestSupport::CountingAllocator;

uint32_t Word(float value)
{
    uint32_t word;
    std::memcpy(&word, &value, sizeof(word));
    return word;
}

struct Key
{
    uint32_t curve;
    float c0, c1, c2, c3;
};
struct Block
{
    float time;
    std::vector<Key> keys;
};

// A clip whose binding gives every curve a float slot.
Clip* MakeClip(ConstantBuilder& b, uint32_t curves)
{
    Clip* clip = b.New<Clip>();
    ValueArrayConstant* binding = b.New<ValueArrayConstant>();
    std::vector<ValueConstant> entries;
    for (uint32_t k = 0; k < curves; ++k)
        entries.push_back({k, 0, kFloatType, k});
    b.Fill(binding->m_ValueArray, entries);
    clip->m_Binding = binding;
    return clip;
}

Clip* MakeStreamedClip(ConstantBuilder& b, uint32_t curves, const std::vector<Block>& blocks)
{
    Clip* clip = MakeClip(b, curves);
    std::vector<uint32_t> words;
    for (const Block& block : blocks)
    {
        words.push_back(Word(block.time));
        words.push_back(uint32_t(block.keys.size()));
        for (const Key& key : block.keys)
            for (uint32_t word : {key.curve, Word(key.c0), Word(key.c1), Word(key.c2), Word(key.c3)})
                words.push_back(word);
    }
    b.Fill(clip->m_StreamedClip.data, words);
    clip->m_StreamedClip.curveCount = curves;
    return clip;
}

Clip* MakeDenseClip(ConstantBuilder& b, uint32_t curves, float begin, float rate, const std::vector<float>& samples)
{
    Clip* clip = MakeClip(b, curves);
    DenseClip& dense = clip->m_DenseClip;
    dense.m_CurveCount = curves;
    dense.m_FrameCount = curves != 0 ? int32_t(samples.size() / curves) : 0;
    dense.m_BeginTime = begin;
    dense.m_SampleRate = rate;
    b.Fill(dense.m_SampleArray, samples);
    return clip;
}

struct Sampler
{
    CountingAllocator allocator;
    const Clip& clip;
    ClipMemory* memory;
    ClipOutput* output;
    explicit Sampler(const Clip& c)
        : clip(c), memory(CreateClipMemory(c, allocator)), output(CreateClipOutput(c, allocator))
    {
    }
    ~Sampler()
    {
        DestroyClipMemory(memory, allocator);
        DestroyClipOutput(output, allocator);
        EXPECT_EQ(0u, allocator.live);
    }
    float Curve(float time, uint32_t k) { return EvaluateClipCurve(clip, time, *memory, k); }
    const float* All(float time)
    {
        EvaluateClip(clip, time, *memory, *output);
        return output->m_Values->m_FloatValues.Get();
    }
    int32_t Cursor() const { return memory->m_StreamedClipCache.m_Cursor; }
};

// Curve 0: 1 + t from 0, then 10 + 2(t - 1) from 1; curve 1 keyed only from 2.
std::vector<Block> TwoSegments()
{
    return {{0.0f, {{0, 0, 0, 1, 1}}}, {1.0f, {{0, 0, 0, 2, 10}}}, {2.0f, {{1, 0, 0, 0, 7}}}, {100.0f, {{0, 0, 0, 0, 0}}}};
}
} // namespace

TEST(ClipSampling, StreamedCacheMovesForwardAndRewinds)
{
    ConstantBuilder b;
    Sampler sampler(*MakeStreamedClip(b, 2, TwoSegments()));
    EXPECT_FLOAT_EQ(1.5f, sampler.Curve(0.5f, 0));
    const int32_t cursor = sampler.Cursor();
    EXPECT_FLOAT_EQ(1.5f, sampler.Curve(0.5f, 0));
    EXPECT_EQ(cursor, sampler.Cursor());
    EXPECT_FLOAT_EQ(11.0f, sampler.Curve(1.5f, 0));
    EXPECT_GT(sampler.Cursor(), cursor);
    // Earlier: replayed from the start.
    EXPECT_FLOAT_EQ(1.25f, sampler.Curve(0.25f, 0));
    EXPECT_EQ(cursor, sampler.Cursor());
}

TEST(ClipSampling, ABlockAtTheRequestedTimeIsNotYetApplied)
{
    ConstantBuilder b;
    Sampler sampler(*MakeStreamedClip(b, 2, TwoSegments()));
    // The first segment evaluated at its end, not the second one's start.
    EXPECT_FLOAT_EQ(2.0f, sampler.Curve(1.0f, 0));
}

TEST(ClipSampling, CurvesNoBlockHasKeyedReadZeroEvenAfterARewind)
{
    ConstantBuilder b;
    Sampler sampler(*MakeStreamedClip(b, 2, TwoSegments()));
    EXPECT_EQ(0.0f, sampler.Curve(0.5f, 1));
    EXPECT_EQ(7.0f, sampler.Curve(3.0f, 1));
    EXPECT_EQ(0.0f, sampler.Curve(0.5f, 1)); // the rewind forgets the later key
}

TEST(ClipSampling, TheStreamedReaderStopsAtTheEndOfItsData)
{
    ConstantBuilder b;
    // No closing block beyond the requested times, and one whose key count runs past the end.
    Clip* clip = MakeStreamedClip(b, 1, {{0.0f, {{0, 0, 0, 1, 0}}}});
    Sampler sampler(*clip);
    EXPECT_FLOAT_EQ(50.0f, sampler.Curve(50.0f, 0));
    clip->m_StreamedClip.data[1] = 1000;
    EXPECT_EQ(0.0f, sampler.Curve(1.0f, 0)); // rewound, the damaged block is never applied
}

TEST(ClipSampling, FourAtATimeMatchesOneAtATime)
{
    ConstantBuilder b;
    std::vector<Key> keys;
    for (uint32_t k = 0; k < 7; ++k)
        keys.push_back({k, 0.1f * float(k), -0.5f, float(k), 2.0f});
    Sampler all(*MakeStreamedClip(b, 7, {{0.0f, keys}, {10.0f, keys}}));
    Sampler single(all.clip);
    const float* values = all.All(0.75f);
    for (uint32_t k = 0; k < 7; ++k)
        EXPECT_EQ(single.Curve(0.75f, k), values[k]) << k;
}

TEST(ClipSampling, KeysInRunsOfFourAndKeysOutOfOrderLandOnTheirCurves)
{
    ConstantBuilder b;
    // Every curve holds its index from 0; from 1 a block keys curve 5, then 0 to 3 in a run, then
    // 6, each to 100 + its index rising by one a second. Curves 4 and 7 keep their first segment.
    std::vector<Key> first;
    for (uint32_t k = 0; k < 8; ++k)
        first.push_back({k, 0, 0, 0, float(k)});
    std::vector<Key> second;
    for (uint32_t k : {5u, 0u, 1u, 2u, 3u, 6u})
        second.push_back({k, 0, 0, 1, 100.0f + float(k)});
    Sampler sampler(*MakeStreamedClip(b, 8, {{0.0f, first}, {1.0f, second}, {10.0f, {}}}));
    const float* early = sampler.All(0.5f);
    for (uint32_t k = 0; k < 8; ++k)
        EXPECT_EQ(float(k), early[k]) << k;
    const float* late = sampler.All(1.5f);
    for (uint32_t k = 0; k < 8; ++k)
        EXPECT_EQ(k == 4 || k == 7 ? float(k) : 100.5f + float(k), late[k]) << k;
}

TEST(ClipSampling, DenseFramesInterpolateClampAndExtrapolateJustBeforeTheStart)
{
    ConstantBuilder b;
    // Two curves, three frames, from 1 s at 10 frames a second.
    Sampler sampler(*MakeDenseClip(b, 2, 1.0f, 10.0f, {1, 10, 3, 20, 7, 40}));
    struct Case
    {
        float time, curve0, curve1;
    } cases[] = {
        {1.1f, 3, 20},                      // on a frame
        {1.15f, 5, 30},                     // between frames
        {5.0f, 7, 40},                      // past the end: the last frame holds
        {0.5f, 1, 10},                      // well before: the first frame holds
        {0.97f, 1 - 0.3f * 2, 10 - 0.3f * 10}, // within a frame before: extrapolated
    };
    for (const Case& c : cases)
    {
        const float* values = sampler.All(c.time);
        EXPECT_NEAR(c.curve0, values[0], 1e-4f) << c.time;
        EXPECT_NEAR(c.curve1, values[1], 1e-4f) << c.time;
        EXPECT_NEAR(c.curve1, sampler.Curve(c.time, 1), 1e-4f) << c.time;
    }
}

TEST(ClipSampling, DenseAllAtOnceMatchesOneAtATimeForEveryRunLength)
{
    // The whole-clip pass takes curves eight and four at a time, then singly: counts that end in
    // each of those runs, every curve exactly as its own evaluation gives it.
    for (uint32_t curves : {3u, 4u, 7u, 8u, 12u, 15u, 21u})
    {
        ConstantBuilder b;
        std::vector<float> samples;
        for (uint32_t f = 0; f < 3; ++f)
            for (uint32_t k = 0; k < curves; ++k)
                samples.push_back(0.37f * float(k) - 1.3f * float(f * f) + 0.1f);
        Sampler sampler(*MakeDenseClip(b, curves, 0.0f, 10.0f, samples));
        const float* values = sampler.All(0.137f);
        for (uint32_t k = 0; k < curves; ++k)
            EXPECT_EQ(sampler.Curve(0.137f, k), values[k]) << curves << " curves, curve " << k;
        EXPECT_NE(values[curves - 1], samples[curves - 1]) << "between frames";
    }
}

TEST(ClipSampling, DenseClipsWithOneOrNoFrames)
{
    ConstantBuilder b;
    Sampler one(*MakeDenseClip(b, 1, 0.0f, 30.0f, {4.5f}));
    for (float time : {-3.0f, 0.0f, 0.02f, 9.0f})
        EXPECT_EQ(4.5f, one.All(time)[0]) << time;
    Clip* empty = MakeDenseClip(b, 1, 0.0f, 30.0f, {});
    Sampler none(*empty);
    none.output->m_Values->m_FloatValues.Get()[0] = 8.0f;
    EXPECT_EQ(0.0f, none.All(0.5f)[0]);
    EXPECT_EQ(0.0f, none.Curve(0.5f, 0));
}

TEST(ClipSampling, AClipWithoutCurvesWritesNothing)
{
    ConstantBuilder b;
    Clip* clip = MakeClip(b, 1);
    clip->m_Binding->m_ValueArray.count = 1;
    Sampler sampler(*clip);
    sampler.output->m_Values->m_FloatValues.Get()[0] = 3.0f;
    EXPECT_EQ(3.0f, sampler.All(0.5f)[0]);
}
} // namespace velkado::animation

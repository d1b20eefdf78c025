/*
 * Checks the gradient's evaluation, the repair of its key counts and the merged table that
 * OptimizedGradient::Build makes from it. Colour and alpha keys share m_Keys but have their own
 * counts and times, so one entry can act as a colour key at one time and an alpha key at another.
 * Key times are 16-bit, 0 to 65535, while Evaluate takes a float that spans them from 0 to 1.
 * Expected blends come from BlendByte, a plain byte-by-byte calculation, and the merged colours
 * are compared with Evaluate itself.
 */
#include "Runtime/Utilities/Gradient.h"
#include "Runtime/Utilities/OptimizedGradient.h"

#include <gtest/gtest.h>

#include <random>

namespace Tarne
{
namespace
{
// The per-byte blend the packed evaluation must reproduce: a + floor((b - a) · w / 256).
std::uint8_t BlendByte(int a, int b, int w)
{
    // Integer division truncates toward zero, so a negative product needs the 255 added first to
    // round down. With a = 1, b = 0, w = 1 the product is -1, -((1 + 255) / 256) is -1 and the
    // result 0; plain division would leave it at 1.
    const int d = (b - a) * w;
    return static_cast<std::uint8_t>(a + (d >= 0 ? d / 256 : -((-d + 255) / 256)));
}

Gradient TwoKeys(ColorRGBA32 from, ColorRGBA32 to)
{
    // Relies on the default counts of 2 and the end times 0 and 65535; each key then gives both
    // the rgb and the alpha of its end.
    Gradient g;
    g.m_Keys[0] = from;
    g.m_Keys[1] = to;
    return g;
}
} // namespace

TEST(Gradient, DefaultIsOpaqueWhite)
{
    const Gradient g;
    EXPECT_EQ(g.m_NumColorKeys, 2);
    EXPECT_EQ(g.m_NumAlphaKeys, 2);
    EXPECT_EQ(g.m_ColorTimes[1], 65535);
    for (float t : {0.0f, 0.3f, 1.0f})
        EXPECT_EQ(g.Evaluate(t), ColorRGBA32(255, 255, 255, 255));
}

TEST(Gradient, RepairExtendsSingleKeysAndClampsOversizedCounts)
{
    Gradient g;
    g.m_NumColorKeys = 1;
    g.m_Keys[0] = ColorRGBA32(255, 0, 0, 128);
    // Key 1 and its time hold other values so that the repair must visibly overwrite them; a lone
    // colour key is copied whole, alpha included, to the far end.
    g.m_Keys[1] = ColorRGBA32(1, 2, 3, 4);
    g.m_ColorTimes[1] = 7;
    g.RepairKeyCounts();
    EXPECT_EQ(g.m_NumColorKeys, 2);
    EXPECT_EQ(g.m_Keys[1], ColorRGBA32(255, 0, 0, 128));
    EXPECT_EQ(g.m_ColorTimes[0], 0);
    EXPECT_EQ(g.m_ColorTimes[1], 65535);
    for (float t : {0.0f, 0.5f, 1.0f})
        EXPECT_EQ(g.Evaluate(t), ColorRGBA32(255, 0, 0, 128));

    Gradient alphaOnly;
    alphaOnly.m_NumAlphaKeys = 0;
    alphaOnly.m_Keys[0].a = 9;
    alphaOnly.RepairKeyCounts();
    EXPECT_EQ(alphaOnly.m_NumAlphaKeys, 2);
    EXPECT_EQ(alphaOnly.m_Keys[1].a, 9);
    EXPECT_EQ(alphaOnly.m_Keys[1].r, 255) << "only the a byte is copied";

    Gradient oversized;
    oversized.m_NumColorKeys = 200;
    oversized.m_NumAlphaKeys = 9;
    oversized.RepairKeyCounts();
    EXPECT_EQ(oversized.m_NumColorKeys, 8);
    EXPECT_EQ(oversized.m_NumAlphaKeys, 8);
}

TEST(Gradient, EvaluationPoints)
{
    // At w = 128 red is 32640 / 256 = 127 rounded down, green 100 - 50 = 50 and blue 200 - 50 =
    // 150.
    const Gradient g = TwoKeys(ColorRGBA32(0, 100, 200, 0), ColorRGBA32(255, 0, 100, 255));
    struct Case
    {
        float time;
        ColorRGBA32 expected;
    };
    // u = 32768 gives w = ((32768 · 65536) / 65535) >> 8 = 128.
    const Case cases[] = {
        {-1.0f, ColorRGBA32(0, 100, 200, 0)},       // u = 0
        {0.0f, ColorRGBA32(0, 100, 200, 0)},
        {2.0f, ColorRGBA32(255, 0, 100, 255)},      // u = 65535
        {1.0f, ColorRGBA32(255, 0, 100, 255)},
        {0.5f, ColorRGBA32(BlendByte(0, 255, 128), BlendByte(100, 0, 128), BlendByte(200, 100, 128),
                           BlendByte(0, 255, 128))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(g.Evaluate(c.time).GetUInt32(), c.expected.GetUInt32()) << c.time;
    // NaN compares false with every number, so a range check can let it through; it has to give
    // the colour of time 0.
    EXPECT_EQ(g.Evaluate(std::nanf("")).GetUInt32(), g.Evaluate(0.0f).GetUInt32());
}

TEST(Gradient, PackedBlendMatchesPerByteBlend)
{
    std::mt19937 engine(5);
    std::uniform_int_distribution<int> byte(0, 255), time(0, 65535);
    for (int trial = 0; trial < 2000; ++trial)
    {
        const ColorRGBA32 a(byte(engine), byte(engine), byte(engine), byte(engine));
        const ColorRGBA32 b(byte(engine), byte(engine), byte(engine), byte(engine));
        const Gradient g = TwoKeys(a, b);
        const std::uint32_t u = time(engine);
        // u * 65536 stays below 2^32 even for u = 65535, where w becomes 256 and the blend gives b
        // exactly; u = 0 gives w = 0 and therefore a.
        const int w = static_cast<int>(((u * 65536u) / 65535u) >> 8);
        const ColorRGBA32 result = g.Evaluate(u / 65535.0f);
        const ColorRGBA32 expected(BlendByte(a.r, b.r, w), BlendByte(a.g, b.g, w), BlendByte(a.b, b.b, w),
                                   BlendByte(a.a, b.a, w));
        ASSERT_EQ(result.GetUInt32(), expected.GetUInt32()) << "u " << u;
    }
}

TEST(Gradient, AlphaKeysReplaceOnlyAlpha)
{
    Gradient g = TwoKeys(ColorRGBA32(10, 20, 30, 0), ColorRGBA32(10, 20, 30, 0));
    g.m_NumAlphaKeys = 3;
    g.m_Keys[0].a = 0;
    g.m_Keys[1].a = 200;
    g.m_Keys[2].a = 100;
    g.m_AlphaTimes[0] = 0;
    g.m_AlphaTimes[1] = 32768;
    g.m_AlphaTimes[2] = 65535;
    EXPECT_EQ(g.Evaluate(0.5f).a, 200);
    EXPECT_EQ(g.Evaluate(0.5f).r, 10);
    // The alpha keys' rgb bytes (key 2 is black here) do not leak into the colour.
    EXPECT_EQ(g.Evaluate(1.0f), ColorRGBA32(10, 20, 30, 100));
}

TEST(OptimizedGradient, MergesSortsAndComputesFactors)
{
    Gradient g;
    g.m_NumAlphaKeys = 3;
    g.m_AlphaTimes[0] = 0;
    g.m_AlphaTimes[1] = 32768;
    g.m_AlphaTimes[2] = 65535;
    OptimizedGradient o;
    OptimizedGradient::Build(g, o);
    ASSERT_EQ(o.count, 3u);
    EXPECT_EQ(o.times[0], 0u);
    EXPECT_EQ(o.times[1], 32768u);
    EXPECT_EQ(o.times[2], 65535u);
    // The expected factors fit 2^24 / gap + 1, the gap being the distance to the previous time:
    // 16777216 / 32768 + 1 = 513, and 16777216 / 32767 rounds down to 512, plus 1 is 513 again.
    EXPECT_EQ(o.factors[1], 513u);
    EXPECT_EQ(o.factors[2], 513u);
    for (std::uint32_t k = 0; k < o.count; ++k)
        EXPECT_EQ(o.colors[k], g.Evaluate(o.times[k] / 65535.0f));

    // Coinciding colour and alpha times merge: two, not four.
    OptimizedGradient::Build(Gradient(), o);
    EXPECT_EQ(o.count, 2u);

    // Unordered and repeated times come out ascending and unique.
    Gradient scrambled;
    scrambled.m_NumColorKeys = 4;
    const std::uint16_t colorTimes[4] = {40000, 100, 40000, 7};
    const std::uint16_t alphaTimes[2] = {100, 9};
    std::copy(colorTimes, colorTimes + 4, scrambled.m_ColorTimes);
    std::copy(alphaTimes, alphaTimes + 2, scrambled.m_AlphaTimes);
    OptimizedGradient::Build(scrambled, o);
    ASSERT_EQ(o.count, 4u);
    const std::uint32_t expected[4] = {7, 9, 100, 40000};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(o.times[k], expected[k]);
    EXPECT_EQ(o.factors[1], 16777216u / 2 + 1);
}
} // namespace Tarne

/*
 * Checks keyframe curves: sampling with and without the cached segment, wrapping outside the keys,
 * key edits, searches, clipping and the stored form. Expected values are worked by hand or come
 * from Hermite, which computes a segment independently, so an error in the cached polynomial shows
 * up as a difference. Evaluate leaves its last segment in the curve's evaluation cache, so checks
 * of that cache depend on which Evaluate ran last and whether an edit has dropped it since.
 */
#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Tests/Support/ManagerTransfers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>

namespace Tarne
{
namespace
{
// Infinity has three roles here: an out slope of +infinity makes a step, a cache time of infinity
// means nothing is cached, and a cache end of infinity means the last value holds for good.
constexpr float kInf = std::numeric_limits<float>::infinity();

// The wrap modes go in as their stored numbers: 8 clamps, 2 repeats, 4 ping-pongs.
AnimationCurve MakeCurve(std::initializer_list<Keyframe> keys, int pre = 8, int post = 8)
{
    AnimationCurve curve;
    curve.Assign(keys.begin(), keys.end());
    curve.SetPreInfinity(pre);
    curve.SetPostInfinity(post);
    return curve;
}

// The cubic Hermite segment from its definition, for checking the cached power form.
float Hermite(const Keyframe& l, const Keyframe& r, float t)
{
    // Slopes are per unit of time while s runs from 0 to 1, so both slope terms are scaled by dx.
    // The keys must differ in time, since dx is also the divisor.
    const float dx = r.time - l.time;
    const float s = (t - l.time) / dx;
    const float s2 = s * s, s3 = s2 * s;
    // With keys (0, 0) and (2, 2), slopes 1 and t = 1, s is 0.5 and the terms are 0 + 0.25 - 0.25
    // + 1 = 1.
    return (2 * s3 - 3 * s2 + 1) * l.value + (s3 - 2 * s2 + s) * dx * l.outSlope + (s3 - s2) * dx * r.inSlope +
           (-2 * s3 + 3 * s2) * r.value;
}
} // namespace

TEST(AnimationCurve, EmptyAndSingleKeyCurvesAreConstantAndWriteNoCache)
{
    AnimationCurve empty;
    EXPECT_EQ(0.0f, empty.Evaluate(3.0f));
    // Slopes of 1 and wrapping modes are set on purpose: with one key there is no segment or
    // period to apply them to, so the value must stay 4.5.
    AnimationCurve single = MakeCurve({{1.0f, 4.5f, 1.0f, 1.0f}}, 2, 4);
    for (float t : {-10.0f, 1.0f, 7.0f})
        EXPECT_EQ(4.5f, single.Evaluate(t));
    EXPECT_EQ(kInf, single.GetEvaluationCache().time);
    // The empty range is inverted, so merging it with a real range by min and max leaves the real
    // one unchanged.
    EXPECT_EQ(std::make_pair(kInf, -kInf), empty.GetRange());
}

TEST(AnimationCurve, SegmentsEvaluateTheHermiteCubicThroughTheCache)
{
    // The segments last 1 and 2, because a length of 1 alone would hide a missing dx factor. Key b
    // has different in and out slopes, so mixing up its sides changes the result.
    const Keyframe a{0.0f, 1.0f, 0.0f, 2.0f}, b{1.0f, 3.0f, -1.0f, 0.5f}, c{3.0f, 0.0f, 0.0f, 0.0f};
    AnimationCurve curve = MakeCurve({a, b, c});
    for (float t : {0.0f, 0.25f, 0.9f, 1.0f, 1.5f, 2.99f})
    {
        const bool first = t < 1.0f;
        EXPECT_NEAR(first ? Hermite(a, b, t) : Hermite(b, c, t), curve.Evaluate(t), 1e-5f) << t;
        EXPECT_NEAR(curve.EvaluateWithoutCache(t), curve.Evaluate(t), 1e-5f) << t;
    }
    // Steady sampling stays in the cached segment.
    curve.Evaluate(1.2f);
    // 1.2 lies between the keys at 1 and 3, so the cache spans exactly those times and its index
    // is that of the left key.
    EXPECT_EQ(1.0f, curve.GetEvaluationCache().time);
    EXPECT_EQ(3.0f, curve.GetEvaluationCache().timeEnd);
    EXPECT_EQ(1, curve.GetEvaluationCache().index);
}

TEST(AnimationCurve, WrapModesOutsideTheKeys)
{
    const Keyframe a{0.0f, 0.0f, 1.0f, 1.0f}, b{2.0f, 2.0f, 1.0f, 1.0f};
    // Both slopes match the line through the keys, so the curve is value = time: atOne is 1 and
    // atHalf is 0.5.
    const float atOne = Hermite(a, b, 1.0f);
    const float atHalf = Hermite(a, b, 0.5f);
    // The period is 2. Repeat maps 5 to 5 - 4 = 1 and -1.5 to 0.5; ping-pong maps 3 to 4 - 3 = 1
    // and -0.5 to 0.5. Repeat would also turn 3 into 1, so it is the -0.5 case that tells the two
    // apart, as repeat would give 1.5 there.
    struct Case
    {
        int pre, post;
        float t, expected;
    } cases[] = {
        {8, 8, 2.0f, 2.0f}, {8, 8, 9.0f, 2.0f},   {8, 8, -3.0f, 0.0f},  // clamp
        {2, 2, 5.0f, atOne}, {2, 2, -1.5f, atHalf},                     // repeat
        {4, 4, 3.0f, atOne}, {4, 4, -0.5f, atHalf},                     // ping-pong
        {1, 0, 5.0f, 2.0f},                                              // other numbers clamp
    };
    for (const Case& c : cases)
    {
        // A fresh curve for each case keeps a segment cached by an earlier case out of the result.
        AnimationCurve curve = MakeCurve({a, b}, c.pre, c.post);
        EXPECT_NEAR(c.expected, curve.Evaluate(c.t), 1e-5f) << c.pre << " " << c.post << " t=" << c.t;
        EXPECT_NEAR(c.expected, curve.EvaluateWithoutCache(c.t), 1e-5f) << c.pre << " " << c.post << " t=" << c.t;
    }

    AnimationCurve clamped = MakeCurve({a, b});
    // Sampling exactly at the last key already takes the clamped branch, which is cached from that
    // key onwards without an end.
    clamped.Evaluate(2.0f);
    EXPECT_EQ(2.0f, clamped.GetEvaluationCache().time);
    EXPECT_EQ(kInf, clamped.GetEvaluationCache().timeEnd);
    AnimationCurve repeat = MakeCurve({a, b}, 2, 2);
    repeat.Evaluate(5.0f);
    EXPECT_EQ(4.0f, repeat.GetEvaluationCache().time); // the segment shifted by two repetitions
    EXPECT_EQ(6.0f, repeat.GetEvaluationCache().timeEnd);

    EXPECT_EQ(2, repeat.GetPostInfinity());
    EXPECT_EQ(8, clamped.GetPreInfinity());
    EXPECT_EQ(4, MakeCurve({a, b}, 4, 4).GetPreInfinity());
}

TEST(AnimationCurve, WrappingCurveWithAllKeysAtOneTimeEvaluatesClamped)
{
    for (int mode : {2, 4})
    {
        // Two keys at the same time give a period of zero, which wrapping can't divide by.
        AnimationCurve curve = MakeCurve({{1.0f, 5.0f, 0.0f, 0.0f}}, mode, mode);
        // The second key goes straight into the key array because AddKey refuses a time that is
        // already taken. An edit made this way is followed by InvalidateCache, by hand.
        curve.GetKeysForEditing().push_back({1.0f, 7.0f, 0.0f, 0.0f});
        curve.InvalidateCache();
        for (float t : {-3.0f, 4.0f})
        {
            const float value = curve.Evaluate(t);
            EXPECT_TRUE(std::isfinite(value)) << mode << " " << t;
            // Times before the shared key time take the first key's value, later ones the last
            // key's.
            EXPECT_EQ(t < 1.0f ? 5.0f : 7.0f, value);
            EXPECT_TRUE(std::isfinite(curve.EvaluateWithoutCache(t)));
        }
    }
}

TEST(AnimationCurve, SteppedAndCoincidentKeys)
{
    // The infinite out slope of the left key holds its value 1 until the next key, instead of
    // blending towards 5.
    AnimationCurve stepped = MakeCurve({{0.0f, 1.0f, 0.0f, kInf}, {1.0f, 5.0f, 0.0f, 0.0f}});
    EXPECT_EQ(1.0f, stepped.Evaluate(0.7f));
    EXPECT_EQ(1.0f, stepped.EvaluateWithoutCache(0.7f));
    // -infinity is an ordinary slope, not a step.
    AnimationCurve steep = MakeCurve({{0.0f, 1.0f, 0.0f, -kInf}, {1.0f, 5.0f, 0.0f, 0.0f}});
    // Only the absence of a hold is checked here, not which value comes out.
    EXPECT_NE(1.0f, steep.Evaluate(0.7f));

    // The first two keys are 0.00001 apart and the sample lies between them. Dividing by so short
    // a segment gives huge coefficients, and the result must still be finite.
    AnimationCurve close = MakeCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.00001f, 1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    EXPECT_TRUE(std::isfinite(close.Evaluate(0.000005f)));

    // Quaternion curves hold the whole value on one stepped component; vector curves per component.
    AnimationCurveQuat rotation;
    KeyframeTpl<Quaternionf> q0(0.0f, Quaternionf(0, 0, 0, 1)), q1(1.0f, Quaternionf(1, 0, 0, 0));
    q0.outSlope.z = kInf;
    rotation.AddKey(q0);
    rotation.AddKey(q1);
    EXPECT_EQ(Quaternionf(0, 0, 0, 1), rotation.EvaluateClamp(0.5f));
    AnimationCurveVec3 position;
    KeyframeTpl<Vector3f> v0(0.0f, Vector3f(0, 0, 0)), v1(1.0f, Vector3f(2, 2, 2));
    v0.outSlope.y = kInf;
    position.AddKey(v0);
    position.AddKey(v1);
    const Vector3f mid = position.EvaluateClamp(0.5f);
    // Only y is stepped, so it stays at 0 while x is halfway from 0 to 2.
    EXPECT_EQ(0.0f, mid.y);
    EXPECT_NEAR(1.0f, mid.x, 1e-5f);
    EXPECT_EQ(Vector3f(2, 2, 2), position.EvaluateClamp(3.0f));
}

TEST(AnimationCurve, AddMoveAndRemoveKeys)
{
    AnimationCurve curve;
    EXPECT_EQ(0, curve.AddKey(1.0f, 1.0f));
    EXPECT_EQ(1, curve.AddKey(3.0f, 5.0f));
    EXPECT_EQ(1, curve.AddKey(2.0f, 2.0f));
    // The middle key got the mean of its neighbouring slopes; the ends the slope to their neighbour.
    EXPECT_FLOAT_EQ(2.0f, curve.GetKey(1).outSlope);
    // Before the key at 2 came in, the slope between the ends was (5 - 1) / 2 = 2. Finding 1 and 3
    // here shows that inserting a key also recomputes its neighbours.
    EXPECT_FLOAT_EQ(1.0f, curve.GetKey(0).inSlope);
    EXPECT_FLOAT_EQ(3.0f, curve.GetKey(2).inSlope);

    // Fills the cache, so that the check after the refused AddKey can show that even a refused
    // insert drops it.
    curve.Evaluate(1.5f);
    const Keyframe before = curve.GetKey(1);
    EXPECT_EQ(-1, curve.AddKey(2.0f, 9.0f));
    EXPECT_EQ(3, curve.GetKeyCount());
    EXPECT_EQ(before.value, curve.GetKey(1).value);
    EXPECT_EQ(before.outSlope, curve.GetKey(1).outSlope);
    EXPECT_EQ(kInf, curve.GetEvaluationCache().time);

    // A move to within 1e-5 of a neighbour keeps the old time.
    EXPECT_EQ(1, curve.MoveKey(1, {2.999995f, 4.0f, 0.0f, 0.0f}));
    // The requested time was only 0.000005 from the key at 3. The time is refused but the new
    // value is still taken.
    EXPECT_EQ(2.0f, curve.GetKey(1).time);
    EXPECT_EQ(4.0f, curve.GetKey(1).value);
    // Moving the key in front of the one at 1 changes its index, so callers must go on with the
    // returned index.
    EXPECT_EQ(0, curve.MoveKey(1, {0.5f, 4.0f, 0.0f, 0.0f}));
    EXPECT_EQ(0.5f, curve.GetKey(0).time);

    curve.RemoveKeys(0, 2);
    ASSERT_EQ(1, curve.GetKeyCount());
    EXPECT_EQ(3.0f, curve.GetKey(0).time);
}

TEST(AnimationCurve, SegmentAndClosestKeySearches)
{
    AnimationCurve curve = MakeCurve({{0, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}, {4, 0, 0, 0}, {5, 0, 0, 0}});
    struct Case
    {
        // The first and last key times count as outside every segment and give -1, while the
        // closest-key search still answers with an end key. 2.6 is in segment 2 but nearer to key
        // 3.
        float t;
        int segment, closest;
    } cases[] = {{0.0f, -1, 0}, {0.5f, 0, 0}, {2.6f, 2, 3}, {4.9f, 4, 5}, {5.0f, -1, 5}, {9.0f, -1, 5}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.segment, curve.FindSegmentIndex(c.t)) << c.t;
        // A hint may speed up the search but must not change its answer, even when it is 5, the
        // last key, which starts no segment.
        for (int hint : {0, 1, 4, 5})
            EXPECT_EQ(c.segment, curve.FindSegmentIndex(c.t, hint)) << c.t << " hint " << hint;
        EXPECT_EQ(c.closest, curve.FindClosestKeyIndex(c.t)) << c.t;
    }
}

TEST(AnimationCurve, ClipCopiesTheRangeShiftedToItsStart)
{
    const Keyframe a{0.0f, 0.0f, 1.0f, 1.0f}, b{2.0f, 2.0f, 1.0f, 1.0f}, c{4.0f, 0.0f, -1.0f, -1.0f};
    AnimationCurve source = MakeCurve({a, b, c});
    AnimationCurve clipped;
    // The cut at 1 and 3 falls between source keys, so the clip gets new end keys there; with the
    // key at 2 they move to 0, 1 and 2.
    ASSERT_TRUE(ClipAnimationCurve(source, clipped, 1.0f, 3.0f));
    ASSERT_EQ(3, clipped.GetKeyCount());
    EXPECT_FLOAT_EQ(0.0f, clipped.GetKey(0).time);
    EXPECT_FLOAT_EQ(1.0f, clipped.GetKey(1).time);
    EXPECT_FLOAT_EQ(2.0f, clipped.GetKey(2).time);
    for (float t : {0.0f, 0.4f, 1.0f, 1.7f, 2.0f})
        EXPECT_NEAR(source.Evaluate(t + 1.0f), clipped.Evaluate(t), 1e-4f) << t;

    // The key at 9 is a marker: a refused clip, from too short a range or a source with one key,
    // must leave the output as it was.
    AnimationCurve untouched = MakeCurve({{9.0f, 9.0f, 0.0f, 0.0f}});
    EXPECT_FALSE(ClipAnimationCurve(source, untouched, 1.0f, 1.0005f));
    EXPECT_FALSE(ClipAnimationCurve(MakeCurve({a}), untouched, 0.0f, 1.0f));
    ASSERT_EQ(1, untouched.GetKeyCount());
    EXPECT_EQ(9.0f, untouched.GetKey(0).time);
}

TEST(AnimationCurve, QuaternionContinuityAndLoopingKey)
{
    AnimationCurveQuat rotation;
    // A quaternion and its negative are the same rotation. The dot product of these two is -0.8,
    // so blending them as they stand would go the long way round.
    rotation.AddKey(KeyframeTpl<Quaternionf>(0.0f, Quaternionf(0, 0, 0, -1)));
    rotation.AddKey(KeyframeTpl<Quaternionf>(1.0f, Quaternionf(0, 0, 0.6f, 0.8f)));
    rotation.EnsureQuaternionContinuity();
    EXPECT_EQ(1.0f, rotation.GetKey(0).value.w); // flipped towards the last key

    AnimationCurve loop = MakeCurve({{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 3.0f, 0.0f, 0.0f}});
    // The added key repeats the first value, 1, at time 2 so that the loop closes. The first key's
    // out slope becomes (3 - 1) / (1 - 0) = 2.
    loop.AddLoopingKey(2.0f);
    ASSERT_EQ(3, loop.GetKeyCount());
    EXPECT_EQ(1.0f, loop.GetKey(2).value);
    EXPECT_FLOAT_EQ(2.0f, loop.GetKey(0).outSlope); // towards the key before the loop's end
}

TEST(AnimationCurve, ReadSortsKeysAndRoundTrips)
{
    using TestSupport::ByteBuilder;
    ByteBuilder stored;
    stored.Int(3);
    // NaN compares false with every number, so a plain less-than sort would have no consistent
    // order. The test requires it to end up behind the real times.
    for (float time : {2.0f, std::nanf(""), 0.0f})
        stored.Float(time).Float(time == 2.0f ? 4.0f : 1.0f).Float(0).Float(0);
    stored.Int(AnimationCurve::kRepeat).Int(AnimationCurve::kPingPong);
    AnimationCurve curve;
    ASSERT_TRUE(ReadFromVector(curve, stored.bytes));
    ASSERT_EQ(3, curve.GetKeyCount());
    EXPECT_EQ(0.0f, curve.GetKey(0).time);
    EXPECT_EQ(2.0f, curve.GetKey(1).time);
    EXPECT_TRUE(std::isnan(curve.GetKey(2).time));
    EXPECT_EQ(2, curve.GetPreInfinity());
    EXPECT_EQ(4, curve.GetPostInfinity());

    AnimationCurveVec3 position;
    position.AddKey(KeyframeTpl<Vector3f>(0.5f, Vector3f(1, 2, 3)));
    position.AddKey(KeyframeTpl<Vector3f>(1.5f, Vector3f(4, 5, 6)));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(WriteToVector(position, bytes));
    // A count of 4 bytes, two keys of 40 (a 4-byte time and three 12-byte vectors), and two 4-byte
    // wrap modes.
    EXPECT_EQ(4u + 2 * 40 + 8, bytes.size());
    AnimationCurveVec3 back;
    ASSERT_TRUE(ReadFromVector(back, bytes));
    ASSERT_EQ(2, back.GetKeyCount());
    EXPECT_EQ(Vector3f(4, 5, 6), back.GetKey(1).value);
}
} // namespace Tarne

/*
 * Samples and edits keyframed curves of scalars, three-component vectors and quaternions, treating
 * neighbouring keys as the ends of a cubic Hermite segment. Evaluate and EvaluateClamp answer from
 * a cached cubic while the time stays in its window; a miss searches for the segment, starting
 * near the last one, and rewrites the cache. Those caches are mutable, so sampling through them
 * writes to a const curve. Code that changes keys or wrap modes has to invalidate them, and the
 * searches need keys in ascending time order. Insertion, tangent recalculation and clipping work
 * on the same sorted array.
 */
#include "Runtime/Animation/AnimationCurve.h"

namespace Tarne
{
namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Keys closer than this still make a finite cubic.
constexpr float kMinimumSegmentWidth = 0.0001f;
// Clamped intervals before the first key start this long before the sampled time.
constexpr float kClampLeadTime = 1000.0f;
// Serves two tests: GuardedSlope treats a time step up to this size as no step, and MoveKey treats
// keys closer than this as colliding.
constexpr float kTangentTimeEpsilon = 1e-5f;

template <class T>
using C = CurveMath::Components<T>;

// A segment is stepped in component i when the left key leaves it or the right key enters it with
// +infinity (only that: -infinity is an ordinary slope).
template <class T>
bool IsStepped(const KeyframeTpl<T>& lhs, const KeyframeTpl<T>& rhs, int i)
{
    return C<T>::At(lhs.outSlope, i) == kInfinity || C<T>::At(rhs.inSlope, i) == kInfinity;
}

template <class T>
bool IsAnyStepped(const KeyframeTpl<T>& lhs, const KeyframeTpl<T>& rhs)
{
    for (int i = 0; i < C<T>::kCount; ++i)
        if (IsStepped(lhs, rhs, i))
            return true;
    return false;
}

// For a quaternion, the negated value stands for the same rotation, so flipping a key changes only
// the path that interpolation takes to it.
template <class T>
T Negated(const T& v)
{
    T result;
    for (int i = 0; i < C<T>::kCount; ++i)
        C<T>::At(result, i) = -C<T>::At(v, i);
    return result;
}

// Writes every component explicitly, because a plain local float starts with no defined value.
template <class T>
T Zero()
{
    T result;
    for (int i = 0; i < C<T>::kCount; ++i)
        C<T>::At(result, i) = 0.0f;
    return result;
}

// For quaternions, a negative result means the two values lie in opposite hemispheres, so blending
// them component by component would take the longer way round.
template <class T>
float DotValues(const T& a, const T& b)
{
    float sum = 0.0f;
    for (int i = 0; i < C<T>::kCount; ++i)
        sum += C<T>::At(a, i) * C<T>::At(b, i);
    return sum;
}

// The tangents are per whole segment, so callers multiply slopes per unit of time by the segment
// width first. At s = 0 this gives lhs and at s = 1 rhs; with zero tangents, s = 0.5 weighs both
// ends by 0.5.
float HermiteValue(float s, float lhs, float lhsTangent, float rhsTangent, float rhs)
{
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * lhs + (s3 - 2.0f * s2 + s) * lhsTangent + (s3 - s2) * rhsTangent +
           (-2.0f * s3 + 3.0f * s2) * rhs;
}

// Slope between two keys' component values, 0 over a time step too small to divide by.
float GuardedSlope(float dt, float dv) { return std::fabs(dt) > kTangentTimeEpsilon ? dv / dt : 0.0f; }

// Finds the first key at or after t. A key exactly at t is found itself, which AddKey relies on to
// detect duplicates.
template <class Keys>
auto LowerBoundByTime(const Keys& keys, float t)
{
    return std::lower_bound(keys.begin(), keys.end(), t, [](const auto& key, float time) { return key.time < time; });
}

// Finds the first key strictly after t, so the key before the result starts the segment for a
// sample that falls exactly on a key.
template <class Keys>
auto UpperBoundByTime(const Keys& keys, float t)
{
    return std::upper_bound(keys.begin(), keys.end(), t, [](float time, const auto& key) { return time < key.time; });
}
} // namespace

// Finds neighbouring keys with lhs at or before t and rhs after it. The cached index is tried
// first, with three probes in the direction of t, then a binary search. With keys at 0, 1, 2, 3,
// hint 0 and t = 2.5, the probes reject segments 0 and 1 and return 2 and 3.
template <class T>
void AnimationCurveTpl<T>::FindIndexForSampling(const Cache& cache, float t, int& lhs, int& rhs) const
{
    const int n = GetKeyCount();
    int i = cache.index;
    // The hint may be out of range after keys were edited directly, so it is checked before it
    // indexes the array. An empty curve fails this test too.
    if (i != -1 && i >= 0 && i < n)
    {
        if (m_Curve[i].time < t)
        {
            for (int j = 0; j < 3; ++j)
            {
                const int k = i + j;
                if (k + 1 < n && m_Curve[k + 1].time > t)
                {
                    lhs = k;
                    rhs = std::min(k + 1, n - 1);
                    return;
                }
            }
        }
        else
        {
            for (int j = 0; j < 3; ++j)
            {
                if (i >= 0 && m_Curve[i].time <= t)
                {
                    lhs = i;
                    rhs = std::min(i + 1, n - 1);
                    return;
                }
                --i;
            }
        }
    }
    // Before the first key this gives lhs = -1 and rhs = 0, and callers raise lhs to 0. At or
    // after the last key both indices name the last key; NaN ends there too, since it compares
    // false with the key times.
    const int p = static_cast<int>(UpperBoundByTime(m_Curve, t) - m_Curve.begin());
    lhs = p - 1;
    rhs = std::min(p, n - 1);
}

// Turns a segment into cubic coefficients in d = t - left.time. timeOffset moves only the window
// in which the cache is valid; the coefficients do not depend on it, so a repeated segment reuses
// the same cubic.
template <class T>
void AnimationCurveTpl<T>::CalculateCacheData(Cache& cache, int lhs, int rhs, float timeOffset) const
{
    // A time before the first key (NaN samples) searches to -1; the first segment then serves it.
    lhs = std::max(lhs, 0);
    const Key& left = m_Curve[lhs];
    const Key& right = m_Curve[rhs];
    cache.index = lhs;
    cache.time = left.time + timeOffset;
    cache.timeEnd = right.time + timeOffset;

    // The lower limit keeps the divisions below finite when both indices name one key or two keys
    // share a time. The window above keeps the real key times.
    const float dx = std::max(right.time - left.time, kMinimumSegmentWidth);
    const float dx2 = dx * dx;
    const float dx3 = dx2 * dx;
    const bool wholeStep = C<T>::kStepsWhole && IsAnyStepped(left, right);
    for (int i = 0; i < C<T>::kCount; ++i)
    {
        const float l = C<T>::At(left.value, i);
        if (wholeStep || IsStepped(left, right, i))
        {
            // A stepped component becomes a constant, which keeps the infinite slope out of the
            // polynomial, where infinity times zero would give NaN.
            C<T>::At(cache.coeff[0], i) = 0.0f;
            C<T>::At(cache.coeff[1], i) = 0.0f;
            C<T>::At(cache.coeff[2], i) = 0.0f;
            C<T>::At(cache.coeff[3], i) = l;
            continue;
        }
        const float dy = C<T>::At(right.value, i) - l;
        const float m1 = C<T>::At(left.outSlope, i);
        const float m2 = C<T>::At(right.inSlope, i);
        // Solves for the cubic that meets both values and both slopes. For keys (0, 0) and (2, 4)
        // with zero slopes, dx = 2 and dy = 4 give coefficients -1, 3, 0, 0; d = 1 then yields 2
        // and d = 2 yields 4.
        C<T>::At(cache.coeff[0], i) = (m1 * dx + m2 * dx - 2.0f * dy) / dx3;
        C<T>::At(cache.coeff[1], i) = (3.0f * dy - 2.0f * m1 * dx - m2 * dx) / dx2;
        C<T>::At(cache.coeff[2], i) = m1;
        C<T>::At(cache.coeff[3], i) = l;
    }
}

// Fills the cache with a flat polynomial, so the clamped stretch outside the keys is served by the
// same quick path as a segment. begin must be finite, because evaluation subtracts it from t and
// an infinite d times zero is NaN.
template <class T>
void AnimationCurveTpl<T>::SetConstantCache(Cache& cache, float begin, float end, const T& value, int index) const
{
    cache.index = index;
    cache.time = begin;
    cache.timeEnd = end;
    cache.coeff[0] = Zero<T>();
    cache.coeff[1] = Zero<T>();
    cache.coeff[2] = Zero<T>();
    cache.coeff[3] = value;
}

// Handles a time outside the cached window. Curves with no key or one key return early and leave
// the cache unfilled. A time equal to the last key's counts as after the end, so a repeating curve
// already returns to its first key there.
template <class T>
T AnimationCurveTpl<T>::EvaluateMiss(float t) const
{
    const int n = GetKeyCount();
    if (n == 0)
        return Zero<T>();
    if (n == 1)
        return m_Curve[0].value;
    const float first = m_Curve[0].time;
    const float last = m_Curve[n - 1].time;
    // Keys sharing one time leave no period to repeat or mirror in: such curves clamp.
    const bool canWrap = last > first;
    // NaN is neither before nor after and searches like a time inside.
    const bool after = t >= last;
    const bool before = t < first;
    int mode = kClamp;
    if (canWrap && after)
        mode = m_PostInfinity;
    else if (canWrap && before)
        mode = m_PreInfinity;

    // The clamped value is cached up to infinity after the last key, but only for a limited
    // stretch before the first. With the first key at 0 and t = -5, the window is [-1005, 0).
    if ((after || before) && mode == kClamp)
    {
        if (after)
            SetConstantCache(m_Cache, last, kInfinity, m_Curve[n - 1].value, n - 1);
        else
            SetConstantCache(m_Cache, t - kClampLeadTime, first, m_Curve[0].value, 0);
        return CurveMath::EvaluateCache(m_Cache, t);
    }
    // Mirrored time runs backwards in alternate periods, which a window shifted by a constant
    // offset cannot express, so ping-pong samples outside the keys bypass the cache.
    if ((after || before) && mode == kPingPong)
        return EvaluateWithoutCache(t);

    int lhs = 0, rhs = 0;
    if (!after && !before)
    {
        FindIndexForSampling(m_Cache, t, lhs, rhs);
        CalculateCacheData(m_Cache, lhs, rhs, 0.0f);
        return CurveMath::EvaluateCache(m_Cache, t);
    }
    // Repeat: the segment is cached shifted into the repetition that contains t.
    const float length = last - first;
    // Flooring also handles times before the first key. With keys from 1 to 3 and t = 6, w is 2
    // and the offset 4, so a segment 1..3 is cached as 5..7. With t = 0, w is again 2 but the
    // offset is -2, giving -1..1.
    const float w = first + ((t - first) - length * std::floor((t - first) / length));
    FindIndexForSampling(m_Cache, w, lhs, rhs);
    CalculateCacheData(m_Cache, lhs, rhs, t - w);
    return CurveMath::EvaluateCache(m_Cache, t);
}

// Uses a cache of its own because the other may hold a repeated segment outside the keys, which
// would be a wrong answer for a clamped sample. Reads the first key unconditionally, so the curve
// must not be empty.
template <class T>
T AnimationCurveTpl<T>::EvaluateClampMiss(float t) const
{
    const int n = GetKeyCount();
    const float first = m_Curve[0].time;
    const float last = m_Curve[n - 1].time;
    if (t > last)
        SetConstantCache(m_ClampCache, last, kInfinity, m_Curve[n - 1].value, n - 1);
    else if (t < first)
        SetConstantCache(m_ClampCache, t - kClampLeadTime, first, m_Curve[0].value, 0);
    else
    {
        int lhs = 0, rhs = 0;
        FindIndexForSampling(m_ClampCache, t, lhs, rhs);
        CalculateCacheData(m_ClampCache, lhs, rhs, 0.0f);
    }
    return CurveMath::EvaluateCache(m_ClampCache, t);
}

// Maps t into the span of the keys by the wrap modes. Both ends are inclusive, so the last key's
// time stays as it is, whereas EvaluateMiss counts it as past the end. An empty curve returns t
// unchanged.
template <class T>
float AnimationCurveTpl<T>::WrapTime(float t) const
{
    const int n = GetKeyCount();
    if (n == 0)
        return t;
    const float first = m_Curve[0].time;
    const float last = m_Curve[n - 1].time;
    if (t >= first && t <= last)
        return t;
    const int mode = t < first ? m_PreInfinity : m_PostInfinity;
    const float length = last - first;
    // A span of zero length clamps as well, since the formulas below divide by it.
    if (mode == kClamp || length <= 0.0f)
        return t < first ? first : last;
    if (mode == kPingPong)
    {
        // Folds the offset within a double period. With first = 0 and length = 2, t = 3 gives 2 -
        // |3 - 2| = 1, and t = -0.5 is lifted to 3.5 and gives 0.5.
        const float offset = t - first;
        return first + (length - std::fabs((offset - 2.0f * length * std::floor(offset / (2.0f * length))) - length));
    }
    return first + ((t - first) - length * std::floor((t - first) / length));
}

// Evaluates the Hermite form directly from the keys. The evaluation cache is read just for its
// index as a search hint, so a stale window or stale coefficients do not affect the result.
template <class T>
T AnimationCurveTpl<T>::EvaluateWithoutCache(float t) const
{
    const int n = GetKeyCount();
    if (n == 0)
        return Zero<T>();
    if (n == 1)
        return m_Curve[0].value;
    const float w = WrapTime(t);
    int lhs = 0, rhs = 0;
    FindIndexForSampling(m_Cache, w, lhs, rhs);
    lhs = std::max(lhs, 0);
    const Key& left = m_Curve[lhs];
    const Key& right = m_Curve[rhs];
    // A scalar or quaternion step holds the complete left value. A vector goes on to the loop,
    // where each component steps on its own.
    if (IsAnyStepped(left, right) && (C<T>::kStepsWhole || C<T>::kCount == 1))
        return left.value;
    const float dx = right.time - left.time;
    // Both indices name the last key when w is its time; s = 0 then returns that key's value
    // without dividing by zero.
    const float s = dx != 0.0f ? (w - left.time) / dx : 0.0f;
    T result;
    for (int i = 0; i < C<T>::kCount; ++i)
    {
        if (IsStepped(left, right, i))
        {
            C<T>::At(result, i) = C<T>::At(left.value, i);
            continue;
        }
        const float m0 = dx != 0.0f ? C<T>::At(left.outSlope, i) * dx : 0.0f;
        const float m1 = dx != 0.0f ? C<T>::At(right.inSlope, i) * dx : 0.0f;
        C<T>::At(result, i) = HermiteValue(s, C<T>::At(left.value, i), m0, m1, C<T>::At(right.value, i));
    }
    return result;
}

template <class T>
std::pair<float, float> AnimationCurveTpl<T>::GetRange() const
{
    if (m_Curve.empty())
        return {kInfinity, -kInfinity};
    return {m_Curve.front().time, m_Curve.back().time};
}

// The lower bound is the one place where a key of equal time can first occur, so a single
// comparison detects a duplicate. Insertion moves later keys up by one, so indices held for them
// become stale.
template <class T>
int AnimationCurveTpl<T>::AddKey(const Key& key)
{
    InvalidateCache();
    auto at = LowerBoundByTime(m_Curve, key.time);
    if (at != m_Curve.end() && at->time == key.time)
        return -1;
    at = m_Curve.insert(at, key);
    return static_cast<int>(at - m_Curve.begin());
}

// The new key changes the slopes its neighbours would get, so up to three keys are recalculated.
// This overwrites tangents set by hand on those neighbours, including stepped ones.
template <class T>
int AnimationCurveTpl<T>::AddKey(float time, const T& value)
{
    const int index = AddKey(Key(time, value));
    if (index < 0)
        return index;
    if (index > 0)
        RecalculateSplineSlope(index - 1, 0.0f);
    RecalculateSplineSlope(index, 0.0f);
    if (index + 1 < GetKeyCount())
        RecalculateSplineSlope(index + 1, 0.0f);
    return index;
}

// Removes the key and inserts it again in time order, so the returned index may differ from the
// one passed in, which must be valid.
template <class T>
int AnimationCurveTpl<T>::MoveKey(int index, const Key& key)
{
    const float oldTime = m_Curve[index].time;
    m_Curve.erase(m_Curve.begin() + index);
    Key moved = key;
    // The key is already erased here, so it cannot collide with itself. The check applies to times
    // strictly inside the remaining keys: moving the key at 1 among 0, 1, 2 to 1.999995 puts it
    // within the epsilon of 2, so it keeps time 1 but takes the new value and tangents.
    const int b = FindSegmentIndex(moved.time);
    if (b >= 0)
    {
        const int n = GetKeyCount();
        auto near = [&](int k) { return std::fabs(m_Curve[k].time - moved.time) < kTangentTimeEpsilon; };
        if ((b > 0 && near(b - 1)) || near(b) || (b + 1 < n && near(b + 1)) || near(n - 1))
            moved.time = oldTime;
    }
    return AddKey(moved);
}

// The keys left on either side keep their tangents; callers that want a smooth join must
// recalculate them.
template <class T>
void AnimationCurveTpl<T>::RemoveKeys(int first, int last)
{
    m_Curve.erase(m_Curve.begin() + first, m_Curve.begin() + last);
    InvalidateCache();
}

// Gives both sides of a key one slope, which removes a broken or stepped tangent. End keys take
// the slope to their single neighbour. Inner keys blend both sides: slopes 2 and 4 give 3 with
// bias 0, while bias 1 takes the left slope alone and -1 the right.
template <class T>
void AnimationCurveTpl<T>::RecalculateSplineSlope(int index, float bias)
{
    const int n = GetKeyCount();
    if (n < 2)
        return;
    Key& key = m_Curve[index];
    T slope;
    for (int c = 0; c < C<T>::kCount; ++c)
    {
        float s;
        if (index == 0)
        {
            const Key& next = m_Curve[1];
            s = (C<T>::At(next.value, c) - C<T>::At(key.value, c)) / (next.time - key.time);
        }
        else if (index == n - 1)
        {
            const Key& previous = m_Curve[index - 1];
            s = (C<T>::At(key.value, c) - C<T>::At(previous.value, c)) / (key.time - previous.time);
        }
        else
        {
            const Key& previous = m_Curve[index - 1];
            const Key& next = m_Curve[index + 1];
            const float m1 = GuardedSlope(key.time - previous.time, C<T>::At(key.value, c) - C<T>::At(previous.value, c));
            const float m2 = GuardedSlope(next.time - key.time, C<T>::At(next.value, c) - C<T>::At(key.value, c));
            s = (1.0f + bias) * 0.5f * m1 + (1.0f - bias) * 0.5f * m2;
        }
        C<T>::At(slope, c) = s;
    }
    key.inSlope = slope;
    key.outSlope = slope;
    InvalidateCache();
}

// Treats the first and last keys as one point of a loop, so the neighbour across the seam is the
// key beyond that twin: with five keys, key 0 takes key 3 as previous and key 4 takes key 1 as
// next. With two keys that neighbour is the key itself, and GuardedSlope contributes 0.
template <class T>
void AnimationCurveTpl<T>::RecalculateSplineSlopeLoop(int index, float bias)
{
    const int n = GetKeyCount();
    if (n < 2)
        return;
    Key& key = m_Curve[index];
    const Key& previous = m_Curve[index == 0 ? n - 2 : index - 1];
    const Key& next = m_Curve[index + 1 == n ? 1 : index + 1];
    T slope;
    for (int c = 0; c < C<T>::kCount; ++c)
    {
        const float m1 = GuardedSlope(key.time - previous.time, C<T>::At(key.value, c) - C<T>::At(previous.value, c));
        const float m2 = GuardedSlope(next.time - key.time, C<T>::At(next.value, c) - C<T>::At(key.value, c));
        C<T>::At(slope, c) = (1.0f + bias) * 0.5f * m1 + (1.0f - bias) * 0.5f * m2;
    }
    key.inSlope = slope;
    key.outSlope = slope;
    InvalidateCache();
}

// Closes a loop by repeating the first key's value at the given time. The tangent pass at the end
// addresses the first and last keys, so time is expected to lie after the current last key.
template <class T>
void AnimationCurveTpl<T>::AddLoopingKey(float time)
{
    if (GetKeyCount() < 2)
        return;
    const Key& first = m_Curve[0];
    // The new key is built as a copy before the insertion, which may move the array; the reference
    // to the first key must not be used after this call.
    const int added = AddKey(Key(time, first.value, first.outSlope, first.outSlope));
    if constexpr (C<T>::kStepsWhole)
    {
        // The added copy of the first key takes the sign nearer the key before it.
        if (added > 0 && DotValues(m_Curve[added].value, m_Curve[added - 1].value) < 0.0f)
            m_Curve[added].value = Negated(m_Curve[added].value);
    }
    RecalculateSplineSlopeLoop(0, 0.0f);
    RecalculateSplineSlopeLoop(GetKeyCount() - 1, 0.0f);
}

// A time exactly on an inner key belongs to the segment that ends there: with keys at 0, 1, 2, t =
// 1 returns 0. FindIndexForSampling picks the segment that starts there instead.
template <class T>
int AnimationCurveTpl<T>::FindSegmentIndex(float t) const
{
    const int n = GetKeyCount();
    if (n == 0 || t <= m_Curve[0].time || t >= m_Curve[n - 1].time)
        return -1;
    const int p = static_cast<int>(LowerBoundByTime(m_Curve, t) - m_Curve.begin());
    return std::min(std::max(p - 1, 0), n - 2);
}

template <class T>
int AnimationCurveTpl<T>::FindSegmentIndex(float t, int hint) const
{
    const int n = GetKeyCount();
    if (n == 0 || t <= m_Curve[0].time || t >= m_Curve[n - 1].time)
        return -1;
    if (hint >= 0 && hint < n)
    {
        // Probing needs three more keys in its direction so that it stays inside the array. A hint
        // nearer the end, or a time exactly on a key, falls through to the binary search.
        if (hint + 3 < n && m_Curve[hint].time < t)
        {
            for (int k = hint; k < hint + 3; ++k)
                if (m_Curve[k].time < t && t < m_Curve[k + 1].time)
                    return k;
        }
        else if (hint - 3 >= 0 && m_Curve[hint].time > t)
        {
            for (int k = hint; k > hint - 3; --k)
                if (m_Curve[k - 1].time < t && t < m_Curve[k].time)
                    return k - 1;
        }
    }
    return FindSegmentIndex(t);
}

// Returns -1 for an empty curve and an end key for times outside. A tie goes to the earlier key: t
// = 0.5 between 0 and 1 returns 0.
template <class T>
int AnimationCurveTpl<T>::FindClosestKeyIndex(float t) const
{
    const int n = GetKeyCount();
    const int p = static_cast<int>(LowerBoundByTime(m_Curve, t) - m_Curve.begin());
    if (p >= n)
        return n - 1;
    const int before = std::max(p - 1, 0);
    return std::fabs(m_Curve[p].time - t) < std::fabs(m_Curve[before].time - t) ? p : before;
}

// Flips keys in sequence so that interpolation takes the shorter way between neighbours. The first
// key is compared with the last key's value as it stood on entry.
template <class T>
void AnimationCurveTpl<T>::EnsureQuaternionContinuity()
{
    const int n = GetKeyCount();
    if (n < 2)
        return;
    T previous = m_Curve[n - 1].value;
    for (Key& key : m_Curve)
    {
        if (DotValues(key.value, previous) < 0.0f)
            key.value = Negated(key.value);
        // Stored after a possible flip, so the next key is compared with the corrected sign.
        previous = key.value;
    }
    // Flipped values no longer match their old tangents, so all slopes are rebuilt, which also
    // invalidates the caches.
    for (int i = 0; i < n; ++i)
        RecalculateSplineSlope(i, 0.0f);
}

// Stable, so keys with equal times keep their relative order. It leaves the caches alone; callers
// invalidate them.
template <class T>
void AnimationCurveTpl<T>::SortKeysByTime()
{
    // NaN times go last, so the order stays a strict weak one whatever a file holds.
    std::stable_sort(m_Curve.begin(), m_Curve.end(), [](const Key& a, const Key& b) {
        return !std::isnan(a.time) && (std::isnan(b.time) || a.time < b.time);
    });
}

template <class T>
void AnimationCurveTpl<T>::Sort()
{
    SortKeysByTime();
    InvalidateCache();
}

// A cached window can lie outside the keys, where the wrap mode decided its contents, so it would
// keep answering with the old mode if it survived.
template <class T>
void AnimationCurveTpl<T>::SetPreInfinity(int mode)
{
    m_PreInfinity = InternalWrapMode(mode);
    InvalidateCache();
}

template <class T>
void AnimationCurveTpl<T>::SetPostInfinity(int mode)
{
    m_PostInfinity = InternalWrapMode(mode);
    InvalidateCache();
}

// Splits a segment at t. Without steps, the exact value and slope at t determine the same cubic on
// both sides, so inserting the key leaves the shape unchanged. Times outside the segment, beyond a
// small tolerance, get the nearer end's value with zero slopes.
template <class T>
KeyframeTpl<T> InterpolateKeyframe(const KeyframeTpl<T>& lhs, const KeyframeTpl<T>& rhs, float t)
{
    const float dx = rhs.time - lhs.time;
    const float s = (t - lhs.time) / dx;
    if (s < -1e-5f)
        return KeyframeTpl<T>(t, lhs.value, Zero<T>(), Zero<T>());
    if (s > 1.00001f)
        return KeyframeTpl<T>(t, rhs.value, Zero<T>(), Zero<T>());

    KeyframeTpl<T> key;
    key.time = t;
    const float s2 = s * s;
    bool anyStepped = false;
    for (int i = 0; i < C<T>::kCount; ++i)
    {
        const float l = C<T>::At(lhs.value, i);
        const float r = C<T>::At(rhs.value, i);
        const float lt = dx * C<T>::At(lhs.outSlope, i);
        const float rt = dx * C<T>::At(rhs.inSlope, i);
        float slope;
        if (IsStepped(lhs, rhs, i))
        {
            // An infinite slope on both sides keeps both halves of the split segment stepped at
            // the left value.
            anyStepped = true;
            C<T>::At(key.value, i) = l;
            slope = kInfinity;
        }
        else
        {
            C<T>::At(key.value, i) = HermiteValue(s, l, lt, rt, r);
            // This is the derivative of HermiteValue by s; dividing by dx turns it into a slope
            // per unit of time. From 0 to 1 with zero tangents, s = 0.5 gives 1.5, and dx = 2
            // makes the slope 0.75.
            const float numerator =
                (6.0f * s2 - 6.0f * s) * l + (3.0f * s2 - 4.0f * s + 1.0f) * lt + (3.0f * s2 - 2.0f * s) * rt +
                (-6.0f * s2 + 6.0f * s) * r;
            slope = dx > 1.7453293e-7f ? numerator / dx : 5729578.0f;
        }
        C<T>::At(key.inSlope, i) = slope;
        C<T>::At(key.outSlope, i) = slope;
    }
    if (C<T>::kStepsWhole && anyStepped)
        key.value = lhs.value;
    return key;
}

// Builds the result in a separate array before touching destination, so both arguments may be the
// same curve. The destination's wrap modes stay as they are.
template <class T>
bool ClipAnimationCurve(const AnimationCurveTpl<T>& source, AnimationCurveTpl<T>& destination, float start, float end)
{
    using Key = KeyframeTpl<T>;
    const int n = source.GetKeyCount();
    if (n < 2)
        return false;
    const auto& keys = source.GetKeys();
    const float first = keys.front().time;
    const float last = keys.back().time;
    const float s = std::clamp(start, first, last);
    const float e = std::clamp(end, first, last);
    if (std::fabs(s - e) < 0.001f)
        return false;

    // From here i becomes the first key to copy and j the end of the copied range, exclusive.
    // Clipping keys 0, 1, 2, 3 to 0.4..2.6 starts with i = 0 and j = 3; i moves to 1, so keys 1
    // and 2 are copied between the two interpolated cuts.
    int i = source.FindClosestKeyIndex(s);
    int j = source.FindClosestKeyIndex(e);
    // The key at a cut that falls between keys lies on the segment that contains the cut.
    auto interpolatedAt = [&](float t) {
        const int segment = std::max(source.FindSegmentIndex(t), 0);
        return InterpolateKeyframe(keys[segment], keys[std::min(segment + 1, n - 1)], t);
    };

    typename AnimationCurveTpl<T>::KeyArray clipped;
    clipped.reserve(j < i ? 3 : static_cast<size_t>(j - i + 3));
    Key startKey, endKey;
    // A cut this close to a key reuses the key with its own time and tangents; advancing i keeps
    // it from being copied twice.
    if (std::fabs(s - keys[i].time) < 0.001f)
        startKey = keys[i++];
    else
    {
        startKey = interpolatedAt(s);
        if (s > keys[i].time)
            ++i;
    }
    if (std::fabs(e - keys[j].time) < 0.001f)
        endKey = keys[j];
    else
    {
        endKey = interpolatedAt(e);
        if (e > keys[j].time)
            ++j;
    }
    clipped.push_back(startKey);
    if (i < j)
        clipped.insert(clipped.end(), keys.begin() + i, keys.begin() + j);
    clipped.push_back(endKey);
    // Shifts by the requested start, not the clamped one: with start = -1 and the first key at 0,
    // the clipped curve begins at 1.
    for (Key& key : clipped)
        key.time -= start;
    destination.GetKeysForEditing() = std::move(clipped);
    destination.InvalidateCache();
    return true;
}

// The header declares these instantiations extern, so the member code is generated here. Another
// value type needs a Components specialization as well as its own entries in both places.
template class AnimationCurveTpl<float>;
template class AnimationCurveTpl<Vector3f>;
template class AnimationCurveTpl<Quaternionf>;
template KeyframeTpl<float> InterpolateKeyframe(const KeyframeTpl<float>&, const KeyframeTpl<float>&, float);
template KeyframeTpl<Vector3f> InterpolateKeyframe(const KeyframeTpl<Vector3f>&, const KeyframeTpl<Vector3f>&, float);
template KeyframeTpl<Quaternionf> InterpolateKeyframe(const KeyframeTpl<Quaternionf>&,
                                                      const KeyframeTpl<Quaternionf>&, float);
template bool ClipAnimationCurve(const AnimationCurveTpl<float>&, AnimationCurveTpl<float>&, float, float);
template bool ClipAnimationCurve(const AnimationCurveTpl<Vector3f>&, AnimationCurveTpl<Vector3f>&, float, float);
template bool ClipAnimationCurve(const AnimationCurveTpl<Quaternionf>&, AnimationCurveTpl<Quaternionf>&, float,
                                 float);
} // namespace Tarne

#pragma once
// Keyframed curves: keys sorted by time, a wrap mode before the first and after the last key, and
// two caches that hold the cubic of the segment sampled last, so that sampling at steadily
// increasing times costs one polynomial until the next segment. One template serves scalar curves,
// three-component curves (local positions and scales) and quaternion curves (local rotations).

#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"
#include "Runtime/Utilities/MemoryLabels.h"
#include "Runtime/Utilities/Quaternionf.h"
#include "Runtime/Utilities/StlAllocator.h"
#include "Runtime/Utilities/Vector3f.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Tarne
{
// One key; a slope of +infinity is a stepped tangent (the segment holds the left key's value).
// The float form is 16 bytes, the layout shared with the managed Keyframe.
template <class T>
struct KeyframeTpl
{
    float time = 0.0f;
    T value{};
    T inSlope{};
    T outSlope{};

    KeyframeTpl() = default;
    KeyframeTpl(float inTime, const T& inValue) : time(inTime), value(inValue), inSlope{}, outSlope{} {}
    KeyframeTpl(float inTime, const T& inValue, const T& in, const T& out)
        : time(inTime), value(inValue), inSlope(in), outSlope(out)
    {
    }
};

using Keyframe = KeyframeTpl<float>;
static_assert(sizeof(Keyframe) == 16);
static_assert(sizeof(KeyframeTpl<Vector3f>) == 40 && sizeof(KeyframeTpl<Quaternionf>) == 52,
              "keys are read and copied as packed floats");

// The polynomial of one segment: value(t) = c3 + d(c2 + d(c1 + d c0)), d = t - time, per component.
// Invalid while time is +infinity, which no sample time reaches.
template <class T>
struct CurveCache
{
    int32_t index = 0; // left key of the cached segment; the next search's hint
    float time = std::numeric_limits<float>::infinity(); // inclusive
    float timeEnd = 0.0f;                                  // exclusive
    T coeff[4] = {};

    void Invalidate()
    {
        index = 0;
        time = std::numeric_limits<float>::infinity();
    }
};

namespace CurveMath
{
template <class T>
struct Components;
template <>
struct Components<float>
{
    static constexpr int kCount = 1;
    // One stepped component holds the whole value only where components belong together.
    static constexpr bool kStepsWhole = false;
    static float& At(float& v, int) { return v; }
    static float At(const float& v, int) { return v; }
};
template <>
struct Components<Vector3f>
{
    static constexpr int kCount = 3;
    static constexpr bool kStepsWhole = false;
    static float& At(Vector3f& v, int i) { return v[i]; }
    static float At(const Vector3f& v, int i) { return v[i]; }
};
template <>
struct Components<Quaternionf>
{
    static constexpr int kCount = 4;
    static constexpr bool kStepsWhole = true;
    static float& At(Quaternionf& v, int i) { return v[i]; }
    static float At(const Quaternionf& v, int i) { return v[i]; }
};

template <class T>
inline T EvaluateCache(const CurveCache<T>& cache, float t)
{
    using C = Components<T>;
    const float d = t - cache.time;
    T result;
    for (int i = 0; i < C::kCount; ++i)
        C::At(result, i) = C::At(cache.coeff[3], i) +
                           d * (C::At(cache.coeff[2], i) + d * (C::At(cache.coeff[1], i) + d * C::At(cache.coeff[0], i)));
    return result;
}
} // namespace CurveMath

template <class T>
class AnimationCurveTpl
{
public:
    using Key = KeyframeTpl<T>;
    using Cache = CurveCache<T>;
    using KeyArray = std::vector<Key, StlAllocator<Key, kMemDynamicArray>>;

    // Wrap modes as held and stored; the script-facing numbers differ (Set/GetPreInfinity).
    enum WrapCode : int32_t
    {
        kPingPong = 0,
        kRepeat = 1,
        kClamp = 2,
    };

    // Value with the wrap modes, through the evaluation cache. The animation system samples scalar
    // curves this way; the compound ones clamp (EvaluateClamp).
    T Evaluate(float t) const
    {
        if (m_Cache.time <= t && t < m_Cache.timeEnd)
            return CurveMath::EvaluateCache(m_Cache, t);
        return EvaluateMiss(t);
    }
    // Value clamped at both ends whatever the wrap modes; the caller guarantees a key.
    T EvaluateClamp(float t) const
    {
        if (m_ClampCache.time <= t && t < m_ClampCache.timeEnd)
            return CurveMath::EvaluateCache(m_ClampCache, t);
        return EvaluateClampMiss(t);
    }
    // Value through WrapTime; writes no cache.
    T EvaluateWithoutCache(float t) const;
    float WrapTime(float t) const;

    void FindIndexForSampling(const Cache& cache, float t, int& lhs, int& rhs) const;
    void CalculateCacheData(Cache& cache, int lhs, int rhs, float timeOffset) const;
    void InvalidateCache()
    {
        m_Cache.Invalidate();
        m_ClampCache.Invalidate();
    }

    // (first key time, last key time); (+infinity, -infinity) without keys.
    std::pair<float, float> GetRange() const;

    // Inserts in time order; -1 when a key with exactly that time exists (nothing inserted).
    int AddKey(const Key& key);
    // AddKey of {time, value, 0, 0} and automatic tangents around the new key.
    int AddKey(float time, const T& value);
    int MoveKey(int index, const Key& key);
    void RemoveKeys(int first, int last); // [first, last)
    void RecalculateSplineSlope(int index, float bias = 0.0f);
    void RecalculateSplineSlopeLoop(int index, float bias);
    void AddLoopingKey(float time);
    // Segment containing t, or -1 at or outside the end keys.
    int FindSegmentIndex(float t) const;
    // The same with a hint: three probes forward or back before the binary search.
    int FindSegmentIndex(float t, int hint) const;
    int FindClosestKeyIndex(float t) const;
    // Quaternion curves: no key points away from the one before it (the first from the last).
    void EnsureQuaternionContinuity();
    void Sort();

    // Script-facing wrap-mode numbers: 2 loop, 4 ping-pong, anything else clamp; read back 2, 4, 8.
    void SetPreInfinity(int mode);
    void SetPostInfinity(int mode);
    int GetPreInfinity() const { return PublicWrapMode(m_PreInfinity); }
    int GetPostInfinity() const { return PublicWrapMode(m_PostInfinity); }
    // Wrap modes as held and stored (packed curves keep them so).
    void SetInternalWrapModes(int pre, int post)
    {
        m_PreInfinity = pre;
        m_PostInfinity = post;
        InvalidateCache();
    }
    int GetInternalPreInfinity() const { return m_PreInfinity; }
    int GetInternalPostInfinity() const { return m_PostInfinity; }

    int GetKeyCount() const { return static_cast<int>(m_Curve.size()); }
    const Key& GetKey(int index) const { return m_Curve[static_cast<size_t>(index)]; }
    const KeyArray& GetKeys() const { return m_Curve; }
    // Direct key access; the caller keeps them sorted and invalidates the caches.
    KeyArray& GetKeysForEditing() { return m_Curve; }
    void Assign(const Key* begin, const Key* end)
    {
        m_Curve.assign(begin, end);
        InvalidateCache();
    }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // The cache is visible for tests and the benchmark; evaluation is its only writer.
    const Cache& GetEvaluationCache() const { return m_Cache; }

private:
    static int PublicWrapMode(int internalMode)
    {
        return internalMode == kRepeat ? 2 : internalMode == kPingPong ? 4 : 8;
    }
    static int InternalWrapMode(int publicMode)
    {
        return publicMode == 2 ? kRepeat : publicMode == 4 ? kPingPong : kClamp;
    }
    T EvaluateMiss(float t) const;
    T EvaluateClampMiss(float t) const;
    void SetConstantCache(Cache& cache, float begin, float end, const T& value, int index) const;
    void SortKeysByTime();

    mutable Cache m_Cache;
    mutable Cache m_ClampCache;
    KeyArray m_Curve; // ascending times
    int32_t m_PreInfinity = kClamp;
    int32_t m_PostInfinity = kClamp;
};

using AnimationCurve = AnimationCurveTpl<float>;
using AnimationCurveVec3 = AnimationCurveTpl<Vector3f>;
using AnimationCurveQuat = AnimationCurveTpl<Quaternionf>;

extern template class AnimationCurveTpl<float>;
extern template class AnimationCurveTpl<Vector3f>;
extern template class AnimationCurveTpl<Quaternionf>;

// A key on the segment L..R at t: the segment's value and tangent there.
template <class T>
KeyframeTpl<T> InterpolateKeyframe(const KeyframeTpl<T>& lhs, const KeyframeTpl<T>& rhs, float t);

// Copies the part of source between start and end into destination, times shifted by start;
// false (destination untouched) with fewer than two keys or an empty clamped range.
template <class T>
bool ClipAnimationCurve(const AnimationCurveTpl<T>& source, AnimationCurveTpl<T>& destination, float start, float end);

template <class T>
template <class TransferFunction>
void AnimationCurveTpl<T>::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    transfer.Transfer(m_Curve, "m_Curve", kMetaFlagInternalField);
    transfer.TransferWithTypeString(m_PreInfinity, "m_PreInfinity", "int", kMetaFlagInternalField);
    transfer.TransferWithTypeString(m_PostInfinity, "m_PostInfinity", "int", kMetaFlagInternalField);
    if constexpr (TransferFunction::IsReading())
    {
        // Files need not hold their keys in order; every search assumes it.
        SortKeysByTime();
        InvalidateCache();
    }
}

template <class T>
struct SerializeTraits<KeyframeTpl<T>>
{
    static constexpr SerializeKind kKind = SerializeKind::Class;
    static constexpr int kMinimumStoredSize = sizeof(KeyframeTpl<T>);
    static constexpr bool kMightContainPPtr = false;
    static constexpr bool kIsMemoryBlittable = true;
    static std::string_view GetTypeString() { return "Keyframe"; }
    template <class TransferFunction>
    static void Transfer(KeyframeTpl<T>& key, TransferFunction& transfer)
    {
        transfer.Transfer(key.time, "time");
        transfer.Transfer(key.value, "value");
        transfer.Transfer(key.inSlope, "inSlope");
        transfer.Transfer(key.outSlope, "outSlope");
    }
};

template <class T>
struct SerializeTraits<AnimationCurveTpl<T>>
{
    static constexpr SerializeKind kKind = SerializeKind::Class;
    static constexpr int kMinimumStoredSize = 12;
    static constexpr bool kMightContainPPtr = false;
    static constexpr bool kIsMemoryBlittable = false;
    static std::string_view GetTypeString() { return "AnimationCurve"; }
    template <class TransferFunction>
    static void Transfer(AnimationCurveTpl<T>& curve, TransferFunction& transfer)
    {
        curve.Transfer(transfer);
    }
};
} // namespace Tarne

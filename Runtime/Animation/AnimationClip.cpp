/*
 * Edits, measures, cuts and serializes one animation clip. SetCurve either merges a float curve
 * into one component of a compound transform curve or stores it as a float record; a change then
 * goes through NotifyClipChanged, which drops the cached range and tells the installed callback.
 * GetRange refills that cache when next asked. Transfer depends on its field order, because
 * m_Compressed and m_MuscleClipSize steer the steps after them. The muscle clip lives in
 * m_MuscleAllocator, so its pointer must not outlast that arena's contents.
 */
#include "Runtime/Animation/AnimationClip.h"

#include "Runtime/Animation/CompressedAnimationCurve.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Utilities/Logging.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tarne
{
namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Keys of two curves this close in time are one key when curves merge.
constexpr float kMergeTimeEpsilon = 2e-6f;
// The older name of m_Compressed's field bit in type trees.
constexpr uint32_t kMetaFlagCompressedSwitch = 0x10;

AnimationClip::ClipChangedCallback gClipChangedCallback = nullptr;

bool StartsWith(const std::string& text, std::string_view prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// A float curve's key at t (value and both slopes).
Keyframe SampleForMerge(const AnimationCurve& curve, float t)
{
    const int n = curve.GetKeyCount();
    if (n == 0)
        return Keyframe(t, 0.0f);
    if (n == 1)
        return Keyframe(t, curve.GetKey(0).value);
    // The clamp keeps segment + 1 a valid key: with 3 keys the segment is 0 or 1, whatever the
    // search returns for a time outside the keys.
    const int segment = std::clamp(curve.FindSegmentIndex(t), 0, n - 2);
    const Keyframe& lhs = curve.GetKey(segment);
    const Keyframe& rhs = curve.GetKey(segment + 1);
    if (std::fabs(lhs.time - t) < kMergeTimeEpsilon)
        return lhs;
    if (std::fabs(rhs.time - t) < kMergeTimeEpsilon)
        return rhs;
    return InterpolateKeyframe(lhs, rhs, t);
}

// Writes float curve source into component c of compound curve destination: the compound curve
// gets a key at every time of the source (splitting its segments without changing their shape),
// then every key takes the source's value and slopes in that component.
template <class T>
void MergeComponent(const AnimationCurve& source, int c, AnimationCurveTpl<T>& destination)
{
    using Components = CurveMath::Components<T>;
    using Key = KeyframeTpl<T>;
    // The compound curve has one pair of infinity modes for all its components; the x curve sets
    // it and the other curves' modes are not carried over.
    if (c == 0)
    {
        destination.SetPreInfinity(source.GetPreInfinity());
        destination.SetPostInfinity(source.GetPostInfinity());
    }
    if (destination.GetKeyCount() > 0)
    {
        int hint = 0;
        // First pass, adding times only: a destination with keys at 0 and 1 and a source with keys
        // at 0, 0.5 and 1 gains just the key at 0.5. The count is read again for each key because
        // AddKey changes it.
        for (const Keyframe& key : source.GetKeys())
        {
            const int n = destination.GetKeyCount();
            if (n < 2)
            {
                // One key forms no segment to split, so the new time gets a copy of that key and
                // the other components keep their value.
                Key copy = destination.GetKey(0);
                copy.time = key.time;
                destination.AddKey(copy);
                continue;
            }
            const int found = destination.FindSegmentIndex(key.time, hint);
            const int segment = std::clamp(found, 0, n - 2);
            hint = segment;
            const Key& lhs = destination.GetKey(segment);
            const Key& rhs = destination.GetKey(segment + 1);
            if (std::fabs(lhs.time - key.time) < kMergeTimeEpsilon || std::fabs(rhs.time - key.time) < kMergeTimeEpsilon)
                continue;
            // lhs and rhs refer into the key array that AddKey may reallocate; the new key is
            // computed before the call and neither reference is used after it.
            destination.AddKey(InterpolateKeyframe(lhs, rhs, key.time));
        }
        // Second pass, over all destination keys, including those at times the source lacks: there
        // the source is sampled, so component c follows the source while the other components stay
        // untouched.
        for (Key& key : destination.GetKeysForEditing())
        {
            const Keyframe sample = SampleForMerge(source, key.time);
            Components::At(key.value, c) = sample.value;
            Components::At(key.inSlope, c) = sample.inSlope;
            Components::At(key.outSlope, c) = sample.outSlope;
        }
    }
    else
    {
        // An empty destination takes the source's keys as they are; components other than c keep
        // the defaults of Key until their own curves are merged.
        auto& keys = destination.GetKeysForEditing();
        for (const Keyframe& key : source.GetKeys())
        {
            Key merged;
            merged.time = key.time;
            Components::At(merged.value, c) = key.value;
            Components::At(merged.inSlope, c) = key.inSlope;
            Components::At(merged.outSlope, c) = key.outSlope;
            keys.push_back(merged);
        }
    }
    // The keys were written directly, past AddKey, so lookups cached by the curve would describe
    // the old keys.
    destination.InvalidateCache();
}

template <class Record>
Record* FindByPath(std::vector<Record>& records, const std::string& path)
{
    for (Record& record : records)
        if (record.path == path)
            return &record;
    return nullptr;
}

struct TransformProperty
{
    std::string_view names[2]; // stored and script-facing
    std::string_view wholeName;
    const char* removeMessage; // before and after the attribute
    const char* removeMessageTail;
    int componentCount;
};

constexpr TransformProperty kRotationProperty{{"m_LocalRotation", "localRotation"},
                                              "m_LocalRotation",
                                              "Can't remove individual animation rotation curve ",
                                              " you must remove the entire animation curve with m_LocalRotation.",
                                              4};
constexpr TransformProperty kPositionProperty{{"m_LocalPosition", "localPosition"},
                                              "m_LocalPosition",
                                              "Can't remove individual position animation curve ",
                                              " you must remove the entire animation curve with m_LocalPosition.",
                                              3};
constexpr TransformProperty kScaleProperty{{"m_LocalScale", "localScale"},
                                           "m_LocalScale",
                                           "Can't remove individual scale animation curve ",
                                           " you must remove the entire animation curve with m_LocalScale.",
                                           3};

// Matches by prefix, so both the whole property ("m_LocalPosition") and one component
// ("localPosition.y") are recognised.
bool Names(const TransformProperty& property, const std::string& attribute)
{
    return StartsWith(attribute, property.names[0]) || StartsWith(attribute, property.names[1]);
}

// Sets or removes one component curve of a Transform property; false when nothing changed and no
// notification is due.
template <class Record>
bool SetTransformCurve(std::vector<Record>& records, const TransformProperty& property, const std::string& path,
                       const std::string& attribute, const AnimationCurve* curve)
{
    // Removal works on the whole property: the bare name erases the record of the path, while
    // "m_LocalPosition.x" is reported and refused, because one component cannot be taken out of a
    // compound key.
    if (curve == nullptr)
    {
        if (attribute != property.names[0] && attribute != property.names[1])
        {
            ErrorAtLine(std::string(property.removeMessage) + attribute + property.removeMessageTail, __LINE__);
            return false;
        }
        auto found = std::find_if(records.begin(), records.end(), [&](const Record& r) { return r.path == path; });
        if (found == records.end())
            return false;
        records.erase(found);
        return true;
    }
    Record* record = FindByPath(records, path);
    if (record == nullptr)
    {
        records.emplace_back();
        record = &records.back();
        record->path = path;
    }
    // The last letter picks the component: "m_LocalPosition.y" gives 1. A 'w' gives 3, which
    // passes for rotation (3 < 4) but not for position or scale (3 >= 3).
    const char last = attribute.empty() ? '\0' : attribute.back();
    const int component = last == 'x' ? 0 : last == 'y' ? 1 : last == 'z' ? 2 : last == 'w' ? 3 : -1;
    if (component < 0 || component >= property.componentCount)
    {
        ErrorAtLine("Can't assign curve because " + attribute + " is not a valid Transform property.", __LINE__);
        return true;
    }
    MergeComponent(*curve, component, record->curve);
    return true;
}

template <class T>
void Widen(std::pair<float, float>& range, const AnimationCurveTpl<T>& curve)
{
    if (curve.GetKeyCount() == 0)
        return;
    const auto [first, last] = curve.GetRange();
    range.first = std::min(range.first, first);
    range.second = std::max(range.second, last);
}

// Cuts the curves of one vector into another; records whose cut is empty are dropped.
template <class Record>
void ClipRecords(const std::vector<Record>& source, std::vector<Record>& destination, float lo, float hi,
                 bool addLoopFrame, float sampleRate)
{
    for (const Record& record : source)
    {
        Record clipped;
        clipped.path = record.path;
        // Only records with an attribute member, the float curves, carry these fields; for the
        // compound records the block is discarded at compile time.
        if constexpr (requires { record.attribute; })
        {
            clipped.attribute = record.attribute;
            clipped.classID = record.classID;
            clipped.script = record.script;
        }
        if (!ClipAnimationCurve(record.curve, clipped.curve, lo, hi))
            continue;
        clipped.hash = record.hash;
        clipped.curve.SetPreInfinity(8);
        clipped.curve.SetPostInfinity(8);
        // The looping key comes one sample after the end of the cut: from 1 to 3 at 60 samples a
        // second it lies at 2 + 1/60, about 2.017.
        if (addLoopFrame)
            clipped.curve.AddLoopingKey((hi - lo) + 1.0f / sampleRate);
        destination.push_back(std::move(clipped));
    }
}
} // namespace

AnimationClip::AnimationClip(MemLabelId memLabel, ObjectCreationMode mode)
    : Motion(memLabel, mode), m_RuntimeAllocator(memLabel)
{
}

// The callback runs with a null clip while m_StateList still exists, so the listener can still
// deal with the states playing this clip. m_MuscleClip points into the arena and is therefore
// cleared before the arena is released.
AnimationClip::~AnimationClip()
{
    if (gClipChangedCallback != nullptr)
        gClipChangedCallback(nullptr, m_StateList);
    m_MuscleClip = nullptr;
    NotifyObjectUsers(kOnDidModifyMotion);
    m_MuscleAllocator.Release();
}

void AnimationClip::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    NotifyClipChanged();
}

void AnimationClip::SetClipChangedCallback(ClipChangedCallback callback) { gClipChangedCallback = callback; }
void AnimationClip::InitializeClass() {}
void AnimationClip::CleanupClass() { gClipChangedCallback = nullptr; }

void AnimationClip::NotifyClipChanged()
{
    NotifyObjectUsers(kOnDidModifyMotion);
    // An inverted pair marks the range as not computed. It is set before the callback, so a
    // listener that calls GetRange gets the new figures.
    m_CachedRange = {kInfinity, -kInfinity};
    if (gClipChangedCallback != nullptr)
        gClipChangedCallback(this, m_StateList);
}

// Transform attributes with a known prefix go to the compound curves; anything else with a usable
// class, other Transform attributes included, becomes a float curve. The curve passed in is only
// read, so the caller keeps it.
void AnimationClip::SetCurve(const std::string& path, int classID, PPtr<Object> script, const std::string& attribute,
                             const AnimationCurve* curve)
{
    constexpr int kTransformClassID = 4;
    bool changed = true;
    if (classID == kTransformClassID && Names(kRotationProperty, attribute))
        changed = SetTransformCurve(m_RotationCurves, kRotationProperty, path, attribute, curve);
    else if (classID == kTransformClassID && Names(kPositionProperty, attribute))
        changed = SetTransformCurve(m_PositionCurves, kPositionProperty, path, attribute, curve);
    else if (classID == kTransformClassID && Names(kScaleProperty, attribute))
        changed = SetTransformCurve(m_ScaleCurves, kScaleProperty, path, attribute, curve);
    else if (classID == -1)
    {
        ErrorAtLine("Can't assign curve because the type does not inherit from Component.", __LINE__, GetInstanceID());
        return;
    }
    else
    {
        auto found = std::find_if(m_FloatCurves.begin(), m_FloatCurves.end(), [&](const FloatCurve& r) {
            return r.classID == classID && r.path == path && r.attribute == attribute && r.script == script;
        });
        if (curve == nullptr)
        {
            // Removing a curve that is not there changes nothing, so no notification goes out.
            if (found == m_FloatCurves.end())
                return;
            m_FloatCurves.erase(found);
        }
        else if (found != m_FloatCurves.end())
            found->curve = *curve;
        else
        {
            FloatCurve record;
            record.path = path;
            record.attribute = attribute;
            record.classID = classID;
            record.script = script;
            record.curve = *curve;
            m_FloatCurves.push_back(std::move(record));
        }
    }
    if (changed)
        NotifyClipChanged();
}

void AnimationClip::ClearCurves()
{
    // Events are not curves and stay in the clip.
    m_RotationCurves.clear();
    m_PositionCurves.clear();
    m_ScaleCurves.clear();
    m_FloatCurves.clear();
    NotifyClipChanged();
}

void AnimationClip::EnsureQuaternionContinuity()
{
    for (QuaternionCurve& record : m_RotationCurves)
        record.curve.EnsureQuaternionContinuity();
    if (gClipChangedCallback != nullptr)
        gClipChangedCallback(this, m_StateList);
}

void AnimationClip::AddEvent(const AnimationEvent& event)
{
    // The search needs m_Events in ascending time order, and inserting at its result keeps that
    // order, on which GetRange relies. With events at 0.5 and 1, a new one at 0.7 goes to index 1.
    auto at = std::lower_bound(m_Events.begin(), m_Events.end(), event.time,
                               [](const AnimationEvent& e, float time) { return e.time < time; });
    // The firing state belongs to the dispatch of the event copied from, never to the clip.
    m_Events.insert(at, event)->stateSender = nullptr;
    NotifyClipChanged();
}

std::pair<float, float> AnimationClip::GetRange()
{
    // Holds only for a computed range: the reset pair (+infinity, -infinity) fails the test, while
    // a clip with a single key at 2 gives (2, 2) and passes.
    if (m_CachedRange.first <= m_CachedRange.second)
        return m_CachedRange;
    std::pair<float, float> range{kInfinity, -kInfinity};
    for (const QuaternionCurve& record : m_RotationCurves)
        Widen(range, record.curve);
    for (const Vector3Curve& record : m_PositionCurves)
        Widen(range, record.curve);
    for (const Vector3Curve& record : m_ScaleCurves)
        Widen(range, record.curve);
    for (const FloatCurve& record : m_FloatCurves)
        Widen(range, record.curve);
    if (!m_Events.empty())
    {
        range.first = std::min(range.first, m_Events.front().time);
        range.second = std::max(range.second, m_Events.back().time);
    }
    if (range.first == kInfinity && range.second == -kInfinity)
        range = {0.0f, 1.0f};
    m_CachedRange = range;
    return range;
}

// The bounds may come in either order. Cuts are appended to what destination already holds, and
// source must be another clip, because ClipRecords would otherwise grow the vector it walks. Only
// curves are cut: events, sample rate and wrap mode of destination stay as they are, and no change
// notification is sent.
void AnimationClip::ClipAnimation(const AnimationClip& source, AnimationClip& destination, float a, float b,
                                  bool addLoopFrame)
{
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    const float rate = source.m_SampleRate;
    ClipRecords(source.m_RotationCurves, destination.m_RotationCurves, lo, hi, addLoopFrame, rate);
    ClipRecords(source.m_PositionCurves, destination.m_PositionCurves, lo, hi, addLoopFrame, rate);
    ClipRecords(source.m_ScaleCurves, destination.m_ScaleCurves, lo, hi, addLoopFrame, rate);
    ClipRecords(source.m_FloatCurves, destination.m_FloatCurves, lo, hi, addLoopFrame, rate);
    destination.m_CachedRange = {kInfinity, -kInfinity};
}

const velkado::animation::ClipMuscleConstant* AnimationClip::GetMuscleClip() const
{
    if (m_MuscleClip == nullptr)
        return nullptr;
    const velkado::animation::Clip* clip = m_MuscleClip->m_Clip.Get();
    return clip != nullptr && clip->GetCurveCount() != 0 ? m_MuscleClip : nullptr;
}

velkado::animation::ClipMuscleConstant* AnimationClip::PrepareMuscleClip()
{
    // Later calls return the same object. The recorded size is reserved before the first
    // allocation, so that the constant and the arrays after it find their room in the arena.
    if (m_MuscleClip == nullptr)
    {
        m_MuscleAllocator.Reserve(m_MuscleClipSize);
        m_MuscleClip = velkado::memory::AllocateObject<velkado::animation::ClipMuscleConstant>(m_MuscleAllocator, 16);
    }
    return m_MuscleClip;
}

template <class TransferFunction>
void AnimationClip::TransferMuscleClip(TransferFunction& transfer)
{
    using velkado::animation::ClipMuscleConstant;
    velkado::BlobAllocatorScope scope(transfer, m_MuscleAllocator);
    ClipMuscleConstant* constant = nullptr;
    if constexpr (TransferFunction::IsReading())
    {
        // The recorded size comes from the file: a blob never holds much more than the bytes it
        // is read from, so the size is bounded by them (the arena grows when it must), also for
        // the reservations of later writes.
        const size_t bound = transfer.GetCachedReader().GetRemainingBytes() + 2 * sizeof(ClipMuscleConstant);
        // With 1000 bytes left to read, a recorded size of 4000000000 is cut to 1000 plus twice
        // the size of the constant.
        m_MuscleClipSize = static_cast<uint32_t>(std::min<size_t>(m_MuscleClipSize, bound));
        constant = PrepareMuscleClip();
    }
    else if constexpr (TransferFunction::IsWriting())
    {
        // Writing walks the clip's own blob; a missing muscle clip is made first.
        constant = PrepareMuscleClip();
    }
    else
    {
        // Type trees and reference remapping walk a temporary clip with its initial values; it
        // lives in the arena too, so that its references reach their targets.
        m_MuscleAllocator.Reserve(m_MuscleClip == nullptr ? m_MuscleClipSize : 0);
        constant = velkado::memory::AllocateObject<ClipMuscleConstant>(m_MuscleAllocator, 16);
    }
    if (constant == nullptr)
        return;
    transfer.Transfer(*constant, "m_MuscleClip");
    if constexpr (TransferFunction::IsReading())
        CheckMuscleClip();
}

// After a failed check GetMuscleClip returns null, and a later write starts from a newly made
// constant, so the damaged data is not saved again.
void AnimationClip::CheckMuscleClip()
{
    std::string reason;
    if (m_MuscleClip == nullptr || velkado::animation::ValidateClipMuscleConstant(*m_MuscleClip, reason))
        return;
    ErrorAtLine("The muscle clip of AnimationClip '" + std::string(GetName()) + "' is damaged (" + reason +
                    ") and is not used.",
                __LINE__, GetInstanceID());
    // The blob stays in the arena until it is released; nothing points at it any more.
    m_MuscleClip = nullptr;
}

template <class TransferFunction>
void AnimationClip::TransferRotationCurves(TransferFunction& transfer)
{
    // Both fields are transferred in either mode, so the layout does not depend on m_Compressed;
    // the mode only decides which one holds data and which one is empty.
    std::vector<CompressedAnimationCurve> packed;
    QuaternionCurves none;
    const bool compressed = m_Compressed;
    if constexpr (TransferFunction::IsWriting())
    {
        if (compressed)
        {
            packed.resize(m_RotationCurves.size());
            bool warned = false;
            for (size_t i = 0; i < m_RotationCurves.size(); ++i)
            {
                const AnimationCurveQuat& curve = m_RotationCurves[i].curve;
                // Only the first key is tested, the earliest when keys are in time order, and one
                // warning serves the whole clip. A first key at -0.5 warns; one at -0.000001 is
                // within the tolerance.
                if (!warned && curve.GetKeyCount() > 0 && curve.GetKey(0).time < -1e-5f)
                {
                    warned = true;
                    LogAtLine("Animation Clip " + std::string(GetName()) +
                                  " contains negative time keys. This may cause your animation to look wrong, as "
                                  "negative time keys are not supported in compressed animation clips!",
                              __LINE__, GetInstanceID());
                }
                packed[i].CompressQuatCurve(m_RotationCurves[i]);
            }
        }
    }
    // Both operands are lvalues of one type, so this selects a reference: reading fills
    // m_RotationCurves itself, not a copy.
    transfer.Transfer(compressed ? none : m_RotationCurves, "m_RotationCurves", kMetaFlagInternalField);
    transfer.Transfer(packed, "m_CompressedRotationCurves", kMetaFlagInternalField);
    if constexpr (TransferFunction::IsReading())
    {
        if (compressed)
        {
            m_RotationCurves.clear();
            m_RotationCurves.resize(packed.size());
            for (size_t i = 0; i < packed.size(); ++i)
                packed[i].DecompressQuatCurve(m_RotationCurves[i]);
        }
    }
}

template <class TransferFunction>
void AnimationClip::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.TransferWithTypeString(m_AnimationType, "m_AnimationType", "int");
    // Must come before TransferRotationCurves, which reads the flag to choose its field.
    transfer.Transfer(m_Compressed, "m_Compressed", kMetaFlagCompressedSwitch);
    transfer.Align();
    TransferRotationCurves(transfer);
    transfer.Transfer(m_PositionCurves, "m_PositionCurves", kMetaFlagInternalField);
    transfer.Transfer(m_ScaleCurves, "m_ScaleCurves", kMetaFlagInternalField);
    transfer.Transfer(m_FloatCurves, "m_FloatCurves", kMetaFlagInternalField);
    transfer.Transfer(m_SampleRate, "m_SampleRate");
    transfer.TransferWithTypeString(m_WrapMode, "m_WrapMode", "int");
    transfer.Transfer(m_Bounds, "m_Bounds");
    // Must come before the muscle clip, since reading uses the size for its reservation.
    transfer.Transfer(m_MuscleClipSize, "m_MuscleClipSize");
    TransferMuscleClip(transfer);
    transfer.Transfer(m_Events, "m_Events", kMetaFlagInternalField);
    // A range cached before the load describes the old curves, and GetRange may be called before
    // AwakeFromLoad resets it.
    if constexpr (TransferFunction::IsReading())
        m_CachedRange = {kInfinity, -kInfinity};
}

TARNE_IMPLEMENT_TRANSFERS(AnimationClip)
} // namespace Tarne

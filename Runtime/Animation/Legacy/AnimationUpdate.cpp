// The per-frame work of one Animation: advancing its states, starting queued plays and sampling
// the weighted states into the bound targets by layer, with additive states applied last.
#include "Runtime/Animation/Legacy/Animation.h"

#include "Runtime/Animation/Legacy/AnimationManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/InstanceIdMap.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Filters/Mesh/SkinnedMeshRenderer.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Shaders/FastPropertyName.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <unordered_map>

namespace Tarne
{
namespace
{
// Weights at or below this count as none. AnimationState::BeginFinalSample uses a weight just
// above it, so raising this value would lose the last pose of stopped states.
constexpr float kWeightEpsilon = 0.0001f;
// Per-state scratch for up to this many states lives on the stack.
constexpr size_t kStackStates = 64;

// One state's share in one binding: its curve for the binding, its wrapped time, its weight.
struct BlendInput
{
    // Untyped, because the binding's kind decides the curve type; WriteBlended casts it back.
    const void* curve;
    float time;
    float weight;
};

// Decides which states take part in blending and whether a frame needs sampling at all. A disabled
// state keeps its weight, so the weight alone is not enough.
bool IsSampled(const AnimationState& state)
{
    return state.GetClip() != nullptr && state.IsEnabled() && state.GetWeight() > kWeightEpsilon;
}

inline Quaternionf NormalizeOrIdentity(const Quaternionf& q)
{
    const float length = std::sqrt(Dot(q, q));
    // A sum with no inputs, or whose weights are all 0, has no direction; identity avoids dividing
    // by zero.
    if (length < 0.00001f)
        return Quaternionf::identity();
    const float inverse = 1.0f / length;
    return Quaternionf(q.x * inverse, q.y * inverse, q.z * inverse, q.w * inverse);
}

// Normalised weights of the participating states, in list order: higher layers (earlier in the
// list) take their share first, a layer over 1 is scaled to 1, and the result sums to 1 or is all 0.
void ComputeWeights(const AnimationState* const* states, const bool* participates, size_t count, float* weights,
                    int* buckets)
{
    float sums[kStackStates];
    std::vector<float> heapSums;
    float* layerSums = sums;
    // There is at most one bucket per state, so count slots are enough.
    if (count > kStackStates)
    {
        heapSums.resize(count);
        layerSums = heapSums.data();
    }
    int bucket = -1;
    int previousLayer = 0;
    for (size_t i = 0; i < count; ++i)
    {
        if (!participates[i])
        {
            weights[i] = 0.0f;
            continue;
        }
        const int layer = states[i]->GetLayer();
        // A new bucket opens whenever the layer changes from the previous participating state.
        // This relies on the order made by SortStates: in an unsorted list one layer would be
        // split over several buckets and take several shares.
        if (bucket < 0 || layer != previousLayer)
        {
            layerSums[++bucket] = 0.0f;
            previousLayer = layer;
        }
        layerSums[bucket] += states[i]->GetWeight();
        buckets[i] = bucket;
    }
    float remaining = 1.0f;
    for (int j = 0; j <= bucket; ++j)
    {
        const float sum = layerSums[j];
        // From here the slot holds the layer's factor, not its sum. Example: layer 1 sums to 0.25
        // and layer 0 to 2. Layer 1 gets factor 1 and leaves 0.75; layer 0 gets 0.75 / 2 = 0.375,
        // so its two states of weight 1 each end at 0.375.
        layerSums[j] = remaining / std::max(1.0f, sum);
        // Clamped at 0, since a layer summing to more than 1 would leave a negative rest for the
        // layers below.
        remaining = std::max(0.0f, remaining * (1.0f - sum));
    }
    float total = 0.0f;
    for (size_t i = 0; i < count; ++i)
        if (participates[i])
        {
            weights[i] = states[i]->GetWeight() * layerSums[buckets[i]];
            total += weights[i];
        }
    // Fills up what the layers left free: a lone state of weight 0.5 ends at 1, so it drives its
    // target fully instead of pulling it toward zero.
    const float scale = total > kWeightEpsilon ? 1.0f / total : 0.0f;
    for (size_t i = 0; i < count; ++i)
        weights[i] = participates[i] ? weights[i] * scale : 0.0f;
}

// The float kinds (1, 5-10) of WriteBlended, apart so that the transform kinds stay small.
void WriteBlendedFloat(const BoundCurve& bound, float sum, const MaterialTargets& materials)
{
    switch (bound.GetKind())
    {
    case kBindFloat:
        *static_cast<float*>(bound.target) = sum;
        break;
    case kBindBool:
        *static_cast<uint8_t*>(bound.target) = (sum > 0.001f || sum < -0.001f) ? 1 : 0;
        break;
    case kBindBlendShape:
        static_cast<SkinnedMeshRenderer*>(bound.target)->SetBlendShapeWeight(bound.GetBlendShapeIndex(), sum);
        break;
    case kBindMaterialFloat:
    case kBindMaterialColor:
    case kBindMaterialTextureRotation:
    case kBindMaterialTexturePlacement:
    {
        const int target = bound.GetMaterialTargetIndex();
        // An index outside the table means there is no material to write, and the binding is
        // skipped.
        if (target < 0 || size_t(target) >= materials.size())
            break;
        if (Material* material = AnimationBinder::GetMaterialTarget(materials[size_t(target)]))
            AnimationBinder::SetMaterialValue(*material, bound, sum);
        break;
    }
    default:
        break;
    }
}

// Writes the blend of the inputs' curves for one binding. forEach(f) calls f(curve, time, weight)
// for each input in order; inlined into both blends, as the transform kinds are the per-frame bulk.
template <class ForEachInput>
inline __attribute__((always_inline)) void WriteBlended(const BoundCurve& bound, const ForEachInput& forEach,
                                                        const MaterialTargets& materials)
{
    const BindKind kind = bound.GetKind();
    if (kind == kBindTransformRotation)
    {
        Quaternionf sum(0.0f, 0.0f, 0.0f, 0.0f);
        bool first = true;
        // A quaternion and its negation are the same rotation. A sample on the opposite side of
        // the running sum is added negated, as the two would otherwise cancel out. The weighted
        // sum is not of unit length, so it is normalised when written.
        forEach([&](const void* curve, float time, float weight) {
            const Quaternionf sample = static_cast<const AnimationCurveQuat*>(curve)->EvaluateClamp(time);
            // Against an empty sum there is no side to take.
            const float w = !first && Dot(sample, sum) < 0.0f ? -weight : weight;
            first = false;
            sum = Quaternionf(sum.x + w * sample.x, sum.y + w * sample.y, sum.z + w * sample.z, sum.w + w * sample.w);
        });
        *static_cast<Quaternionf*>(bound.target) = NormalizeOrIdentity(sum);
        return;
    }
    if (kind == kBindTransformPosition || kind == kBindTransformScale)
    {
        Vector3f sum = Vector3f::zero;
        forEach([&](const void* curve, float time, float weight) {
            // The weights sum to 1, so a plain weighted sum is already the average and needs no
            // division.
            sum += static_cast<const AnimationCurveVec3*>(curve)->EvaluateClamp(time) * weight;
        });
        *static_cast<Vector3f*>(bound.target) = sum;
        // The scale was written straight into the transform's memory, so the transform has to work
        // out its type again, after the write.
        if (kind == kBindTransformScale)
            static_cast<Transform*>(bound.targetObject)->RecalculateTransformType();
        return;
    }
    float sum = 0.0f;
    forEach([&](const void* curve, float time, float weight) {
        sum += static_cast<const AnimationCurve*>(curve)->EvaluateClamp(time) * weight;
    });
    WriteBlendedFloat(bound, sum, materials);
}

// Puts the curves of one target next to each other, targets in the order they first appear, and
// renumbers the keys: a target's values are written together, and a target that hears of its
// changes hears once.
void GroupByTarget(BoundCurves& bound, CurveIDLookup& lookup)
{
    // Maps each target to its group number, in order of first appearance. Targets A, B, A give
    // groups 0, 1, 0.
    std::unordered_map<const Object*, size_t> groups;
    std::vector<size_t> group(bound.size());
    for (size_t i = 0; i < bound.size(); ++i)
        group[i] = groups.emplace(bound[i].targetObject, groups.size()).first->second;
    // As many groups as curves: no target appears twice, so there is nothing to move.
    if (groups.size() == bound.size())
        return;
    std::vector<size_t> order(bound.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Stable, so curves of one target keep their order. Groups 0, 1, 0 give the order 0, 2, 1.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return group[a] < group[b]; });
    BoundCurves sorted;
    sorted.reserve(bound.size());
    std::vector<int> renumbered(bound.size());
    for (size_t k = 0; k < order.size(); ++k)
    {
        // The inverse of order: old index to new index. In the example old 2 becomes 1 and old 1
        // becomes 2.
        renumbered[order[k]] = int(k);
        sorted.push_back(bound[order[k]]);
    }
    bound.swap(sorted);
    // The lookup's values index the bound curves. Left as they were, RebuildBinding would put clip
    // curves into the slots of other bindings.
    for (auto& entry : lookup)
        entry.second = renumbered[size_t(entry.second)];
}

// The transform kinds are left out because SampleAndApply informs the affected transforms itself,
// once all blending is done.
bool NotifiesItsTarget(BindKind kind) { return kind == kBindFloat || kind == kBindBool || kind == kBindBlendShape; }

// Field and blend-shape targets hear once per run of curves that wrote them.
inline void NotifyWrittenTarget(const BoundCurve& bound, Object*& last)
{
    if (!NotifiesItsTarget(bound.GetKind()))
        return;
    // The previous target is told when the first curve of another one arrives. For A, A, B, A
    // hears as B is written; B hears only from the caller, which has to notify the last target
    // after its loop.
    if (last != nullptr && last != bound.targetObject)
        last->AwakeFromLoad(0);
    last = bound.targetObject;
}
} // namespace

// The order matters: layers are synchronised before states advance, states advance before the
// queue measures what is left of them, and sampling comes last, so it sees plays started in this
// same frame.
void Animation::UpdateAnimation(double now)
{
    for (int layer : m_SyncedLayers)
        SyncLayer(layer);

    bool sampleNeeded = false;
    std::vector<AnimationState*> stopped;
    m_Updating = true;
    // The index advances only at the bottom, because both a handler and a deletion can change the
    // list under the walk.
    for (size_t i = 0; i < m_States.size();)
    {
        AnimationState* state = m_States[i];
        const bool stoppedNow = state->IsEnabled() && state->UpdateAnimationState(now, *this);
        // An event handler may have removed states: look at this slot again.
        if (i >= m_States.size() || m_States[i] != state)
            continue;
        // Here the slot is known to hold the state still, so using the pointer is valid. A state
        // about to be deleted gets no final sample.
        if (stoppedNow && !state->ShouldDelete())
            stopped.push_back(state);
        if (IsSampled(*state))
            sampleNeeded = true;
        m_DirtyMask |= state->TakeDirtyMask();
        if (state->ShouldDelete())
        {
            // Dropped from the list before the state goes, so no stale pointer stays behind.
            std::erase(stopped, state);
            // The index stays put, as the next state is expected to move into this slot.
            DeleteState(i);
            m_DirtyMask |= AnimationState::kResortDirty;
        }
        else
            ++i;
    }
    m_Updating = false;

    // Runs after the walk, so that a queued play is held against times that are up to date for
    // this frame.
    ProcessQueue(sampleNeeded);

    // Starting queued plays may have removed states. The pointers are only compared, not followed,
    // so a state that is gone does no harm here.
    std::erase_if(stopped, [&](AnimationState* state) {
        return std::find(m_States.begin(), m_States.end(), state) == m_States.end();
    });
    if (!stopped.empty())
    {
        // Their last pose holds wherever no other state drives the target.
        for (AnimationState* state : stopped)
            state->BeginFinalSample();
        // One call serves both the stopped states and those still playing, which is why the other
        // branch samples only when nothing stopped.
        SampleAndApply();
        for (AnimationState* state : stopped)
            state->EndFinalSample();
    }
    else if (sampleNeeded)
        SampleAndApply();
}

// Starts each queued play once its fade is at least as long as what remains of the playing states,
// so that the fade covers their end.
void Animation::ProcessQueue(bool& sampleNeeded)
{
    // The longest time left among the enabled states considered. A looping or clamped state makes
    // it infinite, so the queue waits for it to be disabled; with nothing playing it is 0 and the
    // queued play starts at once.
    const auto remainingTime = [&](bool allLayers, int layer) {
        float remaining = 0.0f;
        for (const AnimationState* state : m_States)
        {
            if (!state->IsEnabled() || (!allLayers && state->GetLayer() != layer))
                continue;
            const int mode = state->GetWrapMode();
            const float left = (mode == AnimationState::kWrapDefault || mode == AnimationState::kWrapOnce)
                                   ? state->GetRangeStop() - float(state->GetTime())
                                   : std::numeric_limits<float>::infinity();
            remaining = std::max(remaining, left);
        }
        return remaining;
    };
    // Negative means not computed yet: a real result starts from 0 and only grows.
    float allRemaining = -1.0f;
    float layerRemaining = -1.0f;
    int cachedLayer = 0;
    for (size_t i = 0; i < m_Queue.size();)
    {
        // Copied, because the entry is erased before its values are used.
        const QueuedAnimation entry = m_Queue[i];
        float remaining;
        if ((entry.playMode & kStopAll) != 0)
        {
            if (allRemaining < 0.0f)
                allRemaining = remainingTime(true, 0);
            remaining = allRemaining;
        }
        else
        {
            const int layer = entry.state->GetLayer();
            if (layerRemaining < 0.0f || cachedLayer != layer)
            {
                layerRemaining = remainingTime(false, layer);
                cachedLayer = layer;
            }
            remaining = layerRemaining;
        }
        // A state at 1.75 of a range ending at 2 has 0.25 left, so an entry with a fade of 0.25
        // starts now and one with 0.1 waits.
        if (entry.fadeLength >= remaining)
        {
            // Erased before the play starts, so the call finds the queue without this entry. The
            // index stays, as the next entry moves down into it.
            m_Queue.erase(m_Queue.begin() + std::ptrdiff_t(i));
            CrossFadeState(*entry.state, entry.fadeLength, entry.playMode, false);
            sampleNeeded = true;
            // The new play changes which states run, so both cached times are out of date.
            allRemaining = layerRemaining = -1.0f;
        }
        else
            ++i;
    }
}

// Puts the layer's states on a common cycle: time and speed are averaged as fractions of each
// length, by weight, and scaled back. Two states of weight 1 and speed 1, with lengths 1 and 2,
// both at time 0.5, have fractions 0.5 and 0.25. The average 0.375 gives times 0.375 and 0.75, and
// the effective speeds become 0.75 and 1.5.
void Animation::SyncLayer(int layer)
{
    double weightSum = 0.0, speedSum = 0.0, timeSum = 0.0;
    for (const AnimationState* state : m_States)
    {
        const float length = state->GetRangeStop();
        if (!state->IsEnabled() || state->GetLayer() != layer || !(length != 0.0f))
            continue; // a state of no length cannot be put on the common cycle
        float w = state->GetWeight();
        // Written so that NaN becomes 0 along with negative weights; either would spoil the sums.
        if (!(w >= 0.0f))
            w = 0.0f;
        weightSum += w;
        speedSum += double(w) * state->GetSpeed() / length;
        timeSum += double(w) * state->GetTime() / length;
    }
    // Without weight there is no average to follow, and the division below would have nothing to
    // divide by.
    if (!(weightSum > kWeightEpsilon))
        return;
    for (AnimationState* state : m_States)
    {
        const float length = state->GetRangeStop();
        if (!state->IsEnabled() || state->GetLayer() != layer || !(length != 0.0f))
            continue;
        // Only the effective speed changes. The state's own speed stays, so the next frame
        // averages the original speeds and not its own earlier result.
        state->SetEffectiveSpeed(float(length * (speedSum / weightSum)));
        // SetTime also drops the event cursor, so the next event scan searches again from the new
        // time.
        state->SetTime(length * (timeSum / weightSum));
    }
}

// Poses the targets at the states' present times; no time advances and no event fires.
void Animation::Sample()
{
    bool any = false;
    for (AnimationState* state : m_States)
    {
        // Dirty bits set on a state take effect only once they are in the component's mask, which
        // SampleAndApply reads.
        m_DirtyMask |= state->TakeDirtyMask();
        any = any || IsSampled(*state);
    }
    if (any)
        SampleAndApply();
}

// Two passes over all clips: the first collects the distinct curve keys, which are then bound to
// targets; the second fills each state's table with its clip's curve for each binding.
void Animation::RebuildBinding()
{
    AnimationBinder* binder = GetAnimationBinder();
    GameObject* go = GetGameObjectPtr();
    Transform* root = go != nullptr ? go->QueryTransform() : nullptr;
    // The rebind bit stays set, so the next sample tries again.
    if (binder == nullptr || root == nullptr)
        return;
    CurveIDLookup lookup;
    InitCurveIDLookup(lookup);
    // Both passes go through this one visitor, so they build identical keys and the second finds
    // what the first inserted.
    const auto keysOf = [](AnimationClip& clip, auto&& visit) {
        for (QuaternionCurve& curve : clip.GetRotationCurves())
        {
            // A hash of 0 means not computed yet. It is stored in the clip's curve, so later
            // rebinds skip the work.
            if (curve.hash == 0)
                curve.hash = CurveHash(curve.path.c_str(), Transform::kClassID, "m_LocalRotation");
            visit(CurveID(curve.path.c_str(), Transform::kClassID, "m_LocalRotation", nullptr, curve.hash), &curve.curve,
                  curve.curve.GetKeyCount());
        }
        for (Vector3Curve& curve : clip.GetPositionCurves())
        {
            if (curve.hash == 0)
                curve.hash = CurveHash(curve.path.c_str(), Transform::kClassID, "m_LocalPosition");
            visit(CurveID(curve.path.c_str(), Transform::kClassID, "m_LocalPosition", nullptr, curve.hash), &curve.curve,
                  curve.curve.GetKeyCount());
        }
        for (Vector3Curve& curve : clip.GetScaleCurves())
        {
            if (curve.hash == 0)
                curve.hash = CurveHash(curve.path.c_str(), Transform::kClassID, "m_LocalScale");
            visit(CurveID(curve.path.c_str(), Transform::kClassID, "m_LocalScale", nullptr, curve.hash), &curve.curve,
                  curve.curve.GetKeyCount());
        }
        for (FloatCurve& curve : clip.GetFloatCurves())
        {
            if (curve.hash == 0)
                curve.hash = CurveHash(curve.path.c_str(), curve.classID, curve.attribute.c_str());
            visit(CurveID(curve.path.c_str(), curve.classID, curve.attribute.c_str(), curve.script.Deref(), curve.hash),
                  &curve.curve, curve.curve.GetKeyCount());
        }
    };
    for (AnimationState* state : m_States)
        if (AnimationClip* clip = state->GetClip())
            keysOf(*clip, [&](const CurveID& key, const void*, int) {
                // Keys are numbered from 0 without gaps, in the order they are first met. Several
                // clips that animate the same property share one number.
                if (lookup.find(key) == lookup.end())
                    lookup.insert({key, int(lookup.size())});
            });

    binder->BindCurves(lookup, *root, m_BoundCurves, m_MaterialTargets, m_AffectedTransforms, m_TransformChangeMask);
    GroupByTarget(m_BoundCurves, lookup);
    m_BoundTargets.clear();
    for (const BoundCurve& bound : m_BoundCurves)
        m_BoundTargets.emplace_back(bound.targetInstanceID, bound.targetObject);
    // Sorted and made unique, so ValidateBoundCurves looks up each target once however many curves
    // it has.
    std::sort(m_BoundTargets.begin(), m_BoundTargets.end());
    m_BoundTargets.erase(std::unique(m_BoundTargets.begin(), m_BoundTargets.end()), m_BoundTargets.end());
    m_TargetsChecked = false;

    for (AnimationState* state : m_States)
    {
        // Done even for a state without a clip: the blends index the tables by binding, so each
        // table needs an entry for every one. It also ends any sharing with another state's table.
        state->ResetCurves(m_BoundCurves.size());
        AnimationClip* clip = state->GetClip();
        if (clip == nullptr)
            continue;
        keysOf(*clip, [&](const CurveID& key, const void* curve, int keyCount) {
            // A curve of fewer than two keys is left out of the table, so its entry stays null and
            // the state has no part in that binding.
            if (keyCount < 2)
                return;
            const auto found = lookup.find(key);
            if (found == lookup.end())
                return;
            const BoundCurve& bound = m_BoundCurves[size_t(found->second)];
            const BindKind kind = bound.GetKind();
            // Mixing limits only the transform kinds. The range test must come first, as the cast
            // to Transform holds only for them.
            if (kind >= kBindTransformRotation && kind <= kBindTransformScale &&
                !state->ShouldMixTransform(*static_cast<Transform*>(bound.targetObject)))
                return;
            state->SetCurve(size_t(found->second), curve);
        });
    }
    // The new bindings carry no state masks yet; this makes SampleAndApply compute them again.
    m_ActiveStateCount = 0;
    m_DirtyMask &= ~AnimationState::kRebindDirty;
}

// Makes sure that no binding still points into a destroyed object. It has to run before anything
// in a sample follows a target pointer.
void Animation::ValidateBoundCurves()
{
    // No object left the id map since the targets were last found there: they all live.
    const uint32_t removals = GetInstanceIDMapRemovalCount();
    if (m_TargetsChecked && removals == m_CheckedRemovals)
        return;
    for (const auto& [instanceID, target] : m_BoundTargets)
    {
        // The stored pointer is only compared, not followed. A different result means the object
        // is gone or its ID now names another one.
        if (Object::FindObjectInIDMap(instanceID) != target)
        {
            // All bindings go, not just the dead one. The rebind bit makes the same SampleAndApply
            // build them anew; if that cannot be done, the empty list ends the sample.
            m_BoundCurves.clear();
            m_BoundTargets.clear();
            m_MaterialTargets.clear();
            m_TargetsChecked = false;
            m_DirtyMask |= AnimationState::kRebindDirty;
            return;
        }
    }
    m_TargetsChecked = true;
    m_CheckedRemovals = removals;
}

// Higher layers first, as ComputeWeights requires. Within a layer names run in descending order,
// which gives states with different names a fixed blending order.
void Animation::SortStates()
{
    std::sort(m_States.begin(), m_States.end(), [](const AnimationState* a, const AnimationState* b) {
        if (a->GetLayer() != b->GetLayer())
            return a->GetLayer() > b->GetLayer();
        return a->GetName() > b->GetName();
    });
}

void Animation::SampleAndApply()
{
    ValidateBoundCurves();
    // Follows the validation, which may set this very bit.
    if (m_DirtyMask & AnimationState::kRebindDirty)
        RebuildBinding();
    if (m_DirtyMask & AnimationState::kResortDirty)
    {
        SortStates();
        m_ActiveStateCount = 0;
        m_DirtyMask &= ~AnimationState::kResortDirty;
    }
    if (m_BoundCurves.empty())
        return;

    AnimationState* active[kMaxActiveStates];
    int count = 0;
    bool unvisited = false;
    for (size_t i = 0; i < m_States.size(); ++i)
    {
        // The fixed array is full and more states remain. They are not examined, so the general
        // blend is used even if none of them would be sampled.
        if (count == kMaxActiveStates)
        {
            unvisited = true;
            break;
        }
        AnimationState* state = m_States[i];
        if (IsSampled(*state) && state->GetBlendMode() == 0 && state->HasCurves())
            active[count++] = state;
    }
    // The masks depend only on which states are active, their order and their tables, so they are
    // kept from frame to frame while these stay the same.
    if (count != m_ActiveStateCount || !std::equal(active, active + count, m_ActiveStates))
    {
        std::copy(active, active + count, m_ActiveStates);
        m_ActiveStateCount = count;
        for (size_t j = 0; j < m_BoundCurves.size(); ++j)
        {
            uint32_t mask = 0;
            for (int l = 0; l < count; ++l)
                if (active[l]->GetCurve(j) != nullptr)
                    mask |= 1u << l;
            m_BoundCurves[j].stateMask = mask;
        }
    }

    if (!unvisited)
    {
        // With no active state nothing is written, and the targets keep their present values.
        if (m_ActiveStateCount != 0)
            BlendFast();
    }
    else
        BlendGeneric();
    // Follows the normal blend, because it reads the values just written and adds to them.
    BlendAdditive();

    // The values were written directly into the transforms, so they are told once each, when
    // normal and additive blending are both finished.
    const int mask = m_TransformChangeMask | (m_AnimatePhysics ? kAnimatePhysicsChanged : 0);
    for (Transform* transform : m_AffectedTransforms)
        transform->SendTransformChanged(mask);
}

// The blend for when all sampled states fit the active array. Masks and shared weights spare it
// from asking every state about every binding.
void Animation::BlendFast()
{
    // Filled for the active states before they are read.
    float weights[kMaxActiveStates];
    int buckets[kMaxActiveStates];
    bool participates[kMaxActiveStates];
    // Read once for all bindings: each active state's curve table and wrapped time.
    const void* const* tables[kMaxActiveStates];
    float times[kMaxActiveStates];
    for (int l = 0; l < m_ActiveStateCount; ++l)
    {
        tables[l] = m_ActiveStates[l]->GetCurves();
        times[l] = m_ActiveStates[l]->GetWrappedTime();
    }
    uint32_t weightsMask = 0;
    bool haveWeights = false;
    Object* lastTarget = nullptr;
    for (size_t j = 0; j < m_BoundCurves.size(); ++j)
    {
        const BoundCurve& bound = m_BoundCurves[j];
        const uint32_t mask = bound.stateMask;
        // No active state drives this binding, so its target keeps its value.
        if (bound.GetKind() == kUnbound || mask == 0)
            continue;
        // Weights depend only on the set of participating states. Neighbouring bindings often have
        // the same mask, and then the last result is used again.
        if (!haveWeights || mask != weightsMask)
        {
            for (int l = 0; l < m_ActiveStateCount; ++l)
                participates[l] = (mask >> l) & 1u;
            ComputeWeights(m_ActiveStates, participates, size_t(m_ActiveStateCount), weights, buckets);
            weightsMask = mask;
            haveWeights = true;
        }
        const auto forEach = [&](auto&& f) {
            // Visits the set bits from the lowest up, clearing one each time: mask 1010 in binary
            // gives l = 1, then l = 3. A set bit guarantees that the table entry is not null.
            for (uint32_t bits = mask; bits != 0; bits &= bits - 1)
            {
                const int l = __builtin_ctz(bits);
                f(tables[l][j], times[l], weights[l]);
            }
        };
        WriteBlended(bound, forEach, m_MaterialTargets);
        NotifyWrittenTarget(bound, lastTarget);
    }
    // NotifyWrittenTarget reports a target only when the next one comes, so the last is still owed
    // its call.
    if (lastTarget != nullptr)
        lastTarget->AwakeFromLoad(0);
}

// The blend for any number of states: it works over the whole list and determines the participants
// afresh for each binding.
void Animation::BlendGeneric()
{
    const size_t count = m_States.size();
    std::vector<float> weights(count);
    std::vector<int> buckets(count);
    std::vector<BlendInput> inputs(count);
    // A plain array, because ComputeWeights takes a pointer to bool and vector<bool> cannot
    // provide one.
    std::unique_ptr<bool[]> participates(new bool[count]);
    Object* lastTarget = nullptr;
    for (size_t j = 0; j < m_BoundCurves.size(); ++j)
    {
        const BoundCurve& bound = m_BoundCurves[j];
        if (bound.GetKind() == kUnbound)
            continue;
        for (size_t i = 0; i < count; ++i)
        {
            const AnimationState& state = *m_States[i];
            participates[i] = IsSampled(state) && state.GetBlendMode() == 0 && state.GetCurve(j) != nullptr;
        }
        ComputeWeights(m_States.data(), participates.get(), count, weights.data(), buckets.data());
        int n = 0;
        for (size_t i = 0; i < count; ++i)
            if (participates[i] && weights[i] > kWeightEpsilon)
                inputs[size_t(n++)] = BlendInput{m_States[i]->GetCurve(j), m_States[i]->GetWrappedTime(), weights[i]};
        if (n == 0)
            continue;
        const auto forEach = [&](auto&& f) {
            for (int i = 0; i < n; ++i)
                f(inputs[size_t(i)].curve, inputs[size_t(i)].time, inputs[size_t(i)].weight);
        };
        WriteBlended(bound, forEach, m_MaterialTargets);
        NotifyWrittenTarget(bound, lastTarget);
    }
    if (lastTarget != nullptr)
        lastTarget->AwakeFromLoad(0);
}

// Adds each additive state's change since its first key on top of the blended values. Only
// position, scale and rotation take part; additive states have no effect on the other kinds.
void Animation::BlendAdditive()
{
    std::vector<const AnimationState*> additive;
    for (const AnimationState* state : m_States)
        if (state->GetBlendMode() == 1 && IsSampled(*state) && state->HasCurves())
            additive.push_back(state);
    if (additive.empty())
        return;
    for (size_t j = 0; j < m_BoundCurves.size(); ++j)
    {
        const BoundCurve& bound = m_BoundCurves[j];
        const BindKind kind = bound.GetKind();
        if (kind == kBindTransformPosition || kind == kBindTransformScale)
        {
            Vector3f value = *static_cast<Vector3f*>(bound.target);
            bool contributed = false;
            for (const AnimationState* state : additive)
                if (const auto* curve = static_cast<const AnimationCurveVec3*>(state->GetCurve(j)))
                {
                    // Weights are clamped one by one and not normalised against each other, so
                    // several additive states add up in full.
                    const float w = std::clamp(state->GetWeight(), 0.0f, 1.0f);
                    // With a first key of 1, a current value of 3 and weight 0.5 this adds (3 - 1)
                    // * 0.5 = 1. Key 0 exists, as RebuildBinding leaves out curves with fewer than
                    // two keys.
                    value += (curve->EvaluateClamp(state->GetWrappedTime()) - curve->GetKey(0).value) * w;
                    contributed = true;
                }
            // Leaves targets that no additive state drives untouched and spares the transform a
            // needless recalculation.
            if (!contributed)
                continue;
            *static_cast<Vector3f*>(bound.target) = value;
            if (kind == kBindTransformScale)
                static_cast<Transform*>(bound.targetObject)->RecalculateTransformType();
        }
        else if (kind == kBindTransformRotation)
        {
            Quaternionf value = *static_cast<Quaternionf*>(bound.target);
            bool contributed = false;
            for (const AnimationState* state : additive)
                if (const auto* curve = static_cast<const AnimationCurveQuat*>(state->GetCurve(j)))
                {
                    const float w = std::clamp(state->GetWeight(), 0.0f, 1.0f);
                    // The rotation that leads from the first key to the current sample.
                    Quaternionf d = Conjugate(curve->GetKey(0).value) * curve->EvaluateClamp(state->GetWrappedTime());
                    // Picks the sign nearer to identity, so that a partial weight takes the
                    // shorter way round.
                    if (d.w < 0.0f)
                        d = Quaternionf(-d.x, -d.y, -d.z, -d.w);
                    // Blends from identity toward d: weight 0 gives (0, 0, 0, 1), weight 1 gives d
                    // itself, and values between are normalised. The factor goes on the right, so
                    // the order of the additive states matters for rotations.
                    value = value * NormalizeOrIdentity(Quaternionf(d.x * w, d.y * w, d.z * w, (d.w - 1.0f) * w + 1.0f));
                    contributed = true;
                }
            if (contributed)
                *static_cast<Quaternionf*>(bound.target) = NormalizeOrIdentity(value);
        }
    }
}
} // namespace Tarne

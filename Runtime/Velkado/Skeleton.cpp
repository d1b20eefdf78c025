/*
 * Poses are flat arrays with one xform per node, which these routines convert between local and
 * global, copy and blend. Since parents come before children, a whole pose goes global in one
 * forward pass, while the chain routines climb through ParentOf. A chain that stops below a root
 * reads the global of the node above its stop, so that one must be current before the call. Poses
 * and masks are two blocks, a header and an array, released by the matching destroy routine. Apart
 * from the two prefix copies, the loops index their inputs unchecked, so callers must size poses
 * and flags to match.
 */
#include "Runtime/Velkado/Skeleton.h"

#include "Runtime/Velkado/XformMath.h"

#include <algorithm>
#include <cmath>

namespace velkado::skeleton
{
namespace
{
using math::float4;
using math::xform;

// The result is either -1 or strictly below node, so a climb strictly descends through the indices
// and must finish.
int32_t ParentOf(const Skeleton& skeleton, int32_t node)
{
    const int32_t parent = skeleton.m_Node[node].m_ParentId;
    // Validated skeletons keep parents first; anything else is treated as a root so walks end.
    return parent >= 0 && parent < node ? parent : -1;
}

uint32_t CommonCount(const SkeletonPose& a, const SkeletonPose& b)
{
    return a.m_Count < b.m_Count ? a.m_Count : b.m_Count;
}

// Both bits are required: a node flagged 0x01000000 is taken by SkeletonPoseCopyFlagged but left
// alone by the layer blends, and a plain non-zero test would blend it too.
bool BlendsNode(const uint32_t* flags, uint32_t i)
{
    return (flags[i] & kNodeBlend) == kNodeBlend;
}
} // namespace

bool ValidateSkeleton(const Skeleton& skeleton, const char*& reason)
{
    const uint32_t count = skeleton.m_Node.count;
    // Checked before the walk because SkeletonFindNode returns an index into m_ID that callers use
    // as a node index.
    if (skeleton.m_ID.count != count)
    {
        reason = "its node ids do not match its nodes";
        return false;
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        const Node& node = skeleton.m_Node[i];
        // The parent must be below the node itself, so node 0 can only be a root;
        // SkeletonPoseComputeGlobal relies on this when it reads global[parent] in the same pass.
        if (node.m_ParentId < -1 || node.m_ParentId >= int32_t(i))
        {
            reason = "a node comes before its parent";
            return false;
        }
        if (node.m_AxesId < -1 || (node.m_AxesId >= 0 && uint32_t(node.m_AxesId) >= skeleton.m_AxesArray.count))
        {
            reason = "a node's axes index is out of range";
            return false;
        }
    }
    return true;
}

// A null result means no header. If the array cannot be had, the header is still returned with
// m_Count 0, so a caller that needs the nodes must compare m_Count as well.
SkeletonPose* SkeletonPoseCreate(uint32_t count, memory::Allocator& allocator)
{
    SkeletonPose* pose = memory::AllocateObject<SkeletonPose>(allocator, 16);
    if (pose == nullptr)
        return nullptr;
    xform* transforms = memory::AllocateArray<xform>(allocator, count, 16);
    // The count is set only once the array is linked, so it never covers xforms that are not
    // there.
    if (transforms != nullptr && pose->m_X.Set(transforms))
        pose->m_Count = count;
    else
        allocator.Deallocate(transforms);
    return pose;
}

SkeletonPose* SkeletonPoseCreate(const Skeleton& skeleton, memory::Allocator& allocator)
{
    return SkeletonPoseCreate(skeleton.NodeCount(), allocator);
}

void SkeletonPoseDestroy(SkeletonPose* pose, memory::Allocator& allocator)
{
    if (pose == nullptr)
        return;
    // The array goes first: its address is computed from the header's own address, so it cannot be
    // reached once the header is gone.
    allocator.Deallocate(pose->m_X.Get());
    memory::DeallocateObject(allocator, pose);
}

// The elements are copied, so the caller keeps ownership of its list. As with poses, a failed
// array leaves a mask whose count is 0.
SkeletonMask* SkeletonMaskCreate(uint32_t count, const SkeletonMaskElement* elements, memory::Allocator& allocator)
{
    SkeletonMask* mask = memory::AllocateObject<SkeletonMask>(allocator);
    if (mask == nullptr)
        return nullptr;
    SkeletonMaskElement* data = memory::AllocateArray<SkeletonMaskElement>(allocator, count);
    if (data != nullptr && mask->m_Data.Set(data))
    {
        mask->m_Count = count;
        for (uint32_t i = 0; i < count; ++i)
            data[i] = elements[i];
    }
    else
    {
        allocator.Deallocate(data);
    }
    return mask;
}

void SkeletonMaskDestroy(SkeletonMask* mask, memory::Allocator& allocator)
{
    if (mask == nullptr)
        return;
    allocator.Deallocate(mask->m_Data.Get());
    memory::DeallocateObject(allocator, mask);
}

int32_t SkeletonFindNode(const Skeleton& skeleton, uint32_t id)
{
    for (uint32_t i = 0; i < skeleton.m_ID.count; ++i)
        if (skeleton.m_ID[i] == id)
            return int32_t(i);
    return -1;
}

// A negative node marks nothing, and a stop that is not on the path lets the climb run to the
// root. With parents {-1, 0, 1}, node 2 and stop 1 mark nodes 2 and 1.
void SkeletonMarkChain(const Skeleton& skeleton, uint32_t* flags, int32_t node, int32_t stop, uint32_t bits)
{
    for (int32_t n = node; n >= 0;)
    {
        flags[n] |= bits;
        if (n == stop)
            break;
        n = ParentOf(skeleton, n);
    }
}

void SkeletonPoseCopy(const SkeletonPose& source, SkeletonPose& destination)
{
    const uint32_t count = CommonCount(source, destination);
    for (uint32_t i = 0; i < count; ++i)
        destination[i] = source[i];
}

void SkeletonPoseCopyFlagged(const SkeletonPose& source, SkeletonPose& destination, const uint32_t* flags)
{
    const uint32_t count = CommonCount(source, destination);
    for (uint32_t i = 0; i < count; ++i)
        if (flags[i] & kNodeCopy)
            destination[i] = source[i];
}

// Negative indices skip their source node. When two sources name the same destination, the later
// one wins.
void SkeletonPoseCopyRemapped(const SkeletonPose& source, SkeletonPose& destination, uint32_t count,
                              const int32_t* indices)
{
    for (uint32_t i = 0; i < count; ++i)
        if (indices[i] >= 0)
            destination[uint32_t(indices[i])] = source[i];
}

// Each local[i] is read just before global[i] is written, and global[parent] is already final by
// then. Both poses need at least as many xforms as the skeleton has nodes.
void SkeletonPoseComputeGlobal(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global)
{
    const uint32_t count = skeleton.NodeCount();
    if (count == 0)
        return;
    global[0] = local[0];
    for (uint32_t i = 1; i < count; ++i)
    {
        const int32_t parent = ParentOf(skeleton, int32_t(i));
        global[i] = parent < 0 ? local[i] : math::ComposeXform(global[parent], local[i]);
    }
}

// The recursion climbs first and writes on the way back, so parents are done before children. On
// the chain 0-1-2-3, node 3 with stop 1 writes globals 1, 2 and 3 and reads global 0 unchanged.
void SkeletonPoseComputeGlobalChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                                    int32_t node, int32_t stop)
{
    const int32_t parent = ParentOf(skeleton, node);
    if (parent < 0)
    {
        global[node] = local[node];
        return;
    }
    if (node != stop)
        SkeletonPoseComputeGlobalChain(skeleton, local, global, parent, stop);
    global[node] = math::ComposeXform(global[parent], local[node]);
}

// Rotations alone: global translations and scales keep their old values, so they may no longer
// match the new rotations. Normalising at each joint keeps rounding from growing along the chain.
void SkeletonPoseComputeGlobalQChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                                     int32_t node, int32_t stop)
{
    const int32_t parent = ParentOf(skeleton, node);
    if (parent < 0)
    {
        global[node].q = local[node].q;
        return;
    }
    if (node != stop)
        SkeletonPoseComputeGlobalQChain(skeleton, local, global, parent, stop);
    global[node].q = math::Normalize4(math::QuatMul(global[parent].q, local[node].q));
}

// Climbs from child to parent, reading a parent's global before that parent is itself converted.
// The global above stop is read too and must be valid.
void SkeletonPoseComputeLocalChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local,
                                   int32_t node, int32_t stop)
{
    for (int32_t n = node;;)
    {
        const int32_t parent = ParentOf(skeleton, n);
        if (parent < 0)
        {
            local[n] = global[n];
            return;
        }
        local[n] = math::InverseComposeXform(global[parent], global[n]);
        if (n == stop)
            return;
        n = parent;
    }
}

void SkeletonPoseComputeLocalQChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local,
                                    int32_t node, int32_t stop)
{
    for (int32_t n = node;;)
    {
        const int32_t parent = ParentOf(skeleton, n);
        if (parent < 0)
        {
            local[n].q = global[n].q;
            return;
        }
        local[n].q = math::Normalize4(math::QuatMul(math::QuatConj(global[parent].q), global[n].q));
        if (n == stop)
            return;
        n = parent;
    }
}

// Gives a delta in the form SkeletonPoseBlendAdditive expects, composed on the right of a base.
void SkeletonPoseSub(SkeletonPose& destination, const SkeletonPose& a, const SkeletonPose& b)
{
    for (uint32_t i = 0; i < destination.m_Count; ++i)
        destination[i] = math::InverseComposeXform(b[i], a[i]);
}

// Translations are plain weighted sums, never divided by the total weight; scales multiply as
// powers, so 4 and 1 at 0.5 each give 2. With count 0 each node becomes the identity. Every pose
// must hold at least destination.m_Count nodes.
void SkeletonPoseBlend(SkeletonPose& destination, const SkeletonPose* const* poses, const float* weights,
                       uint32_t count)
{
    const uint32_t nodes = destination.m_Count;
#if defined(__SSE2__)
    // Node by node, the poses folded in order: the same operations on every lane as the pose-by-pose
    // form below, which stays for a destination that is also one of the poses (cleared first there).
    if (std::none_of(poses, poses + count, [&](const SkeletonPose* pose) { return pose == &destination; }))
    {
        float sum = 0.0f;
        for (uint32_t k = 0; k < count; ++k)
            sum += weights[k];
        float rest = 1.0f - sum;
        rest = rest < 0.0f ? 0.0f : (rest > 1.0f ? 1.0f : rest);
        // _mm_set_ps lists the highest lane first, so rest lands in w, the identity quaternion's
        // only non-zero lane.
        const __m128 restLane = _mm_set_ps(rest, 0.0f, 0.0f, 0.0f);
        for (uint32_t i = 0; i < nodes; ++i)
        {
            __m128 t = _mm_setzero_ps(), q = _mm_setzero_ps(), s = _mm_set1_ps(1.0f);
            for (uint32_t k = 0; k < count; ++k)
            {
                const float w = weights[k];
                const xform& from = (*poses[k])[i];
                const __m128 fq = math::sse::Load(from.q);
                t = _mm_add_ps(t, _mm_mul_ps(math::sse::Load(from.t), math::sse::Splat(w)));
                // The first pose meets a zero sum, whose dot is a zero or NaN and never below 0.
                const bool flip = k > 0 && math::sse::Dot4(q, fq) < 0.0f;
                // q and -q are the same rotation, so a pose pointing away from the running sum is
                // negated; otherwise the two would cancel instead of averaging.
                q = _mm_add_ps(q, _mm_mul_ps(fq, math::sse::Splat(flip ? -w : w)));
                s = _mm_mul_ps(s, math::sse::Pow4(math::sse::Load(from.s), w));
            }
            xform& to = destination[i];
            math::sse::Store(to.t, t);
            math::sse::Store(to.q, _mm_add_ps(q, restLane));
            math::sse::Store(to.s, s);
        }
        math::NormalizeRotations(destination.m_X.Get(), nodes);
        return;
    }
#endif
    // If destination is also one of the poses, its former content is lost here, and at its turn it
    // is read as the running result of the poses before it.
    for (uint32_t i = 0; i < nodes; ++i)
    {
        destination[i].t = {0.0f, 0.0f, 0.0f, 0.0f};
        destination[i].q = {0.0f, 0.0f, 0.0f, 0.0f};
        destination[i].s = {1.0f, 1.0f, 1.0f, 1.0f};
    }
    float sum = 0.0f;
    for (uint32_t k = 0; k < count; ++k)
    {
        const float w = weights[k];
        const SkeletonPose& pose = *poses[k];
        for (uint32_t i = 0; i < nodes; ++i)
        {
            xform& to = destination[i];
            const xform& from = pose[i];
            to.t = to.t + from.t * w;
            to.q = to.q + from.q * (math::Dot4(to.q, from.q) < 0.0f ? -w : w);
            to.s = to.s * math::Pow4(from.s, w);
        }
        sum += w;
    }
    // Weights 0.5 and 0.3 leave 0.2 for the identity. Weights 0.8 and 0.6 leave nothing, and the
    // clamp stops the identity from being subtracted.
    float rest = 1.0f - sum;
    rest = rest < 0.0f ? 0.0f : (rest > 1.0f ? 1.0f : rest);
    for (uint32_t i = 0; i < nodes; ++i)
        destination[i].q = destination[i].q + float4{0.0f, 0.0f, 0.0f, rest};
    math::NormalizeRotations(destination.m_X.Get(), nodes);
}

void SkeletonPoseBlendOverride(SkeletonPose& destination, const SkeletonPose& source, const float4& weight,
                               const uint32_t* flags)
{
    const float w = weight.x;
    // Written as a negated test so that a NaN weight also leaves the destination untouched.
    if (!(w > 0.0f))
        return;
    for (uint32_t i = 0; i < destination.m_Count; ++i)
    {
        if (!BlendsNode(flags, i))
            continue;
        xform& to = destination[i];
        const xform& from = source[i];
        // Full weight copies exactly, without rounding from the powers and the normalisation, and
        // a weight above 1 cannot extrapolate.
        if (w >= 1.0f)
        {
            to = from;
            continue;
        }
        to.t = to.t + (from.t - to.t) * w;
        // signbit also flips for a dot of -0.0, unlike the < 0 test in SkeletonPoseBlend.
        const float4 aligned = std::signbit(math::Dot4(to.q, from.q)) ? -from.q : from.q;
        to.q = math::Normalize4(to.q + (aligned - to.q) * w);
        // A geometric mix: going from scale 1 to 4 at weight 0.5 gives 2, not 2.5.
        to.s = math::Pow4(to.s, 1.0f - w) * math::Pow4(from.s, w);
    }
}

// The weighted delta goes on the right, so it acts in the frame of the node's current xform.
// Unlike the override, a weight above 1 is passed on as it is.
void SkeletonPoseBlendAdditive(SkeletonPose& destination, const SkeletonPose& source, const float4& weight,
                               const uint32_t* flags)
{
    const float w = weight.x;
    if (!(w > 0.0f))
        return;
    for (uint32_t i = 0; i < destination.m_Count; ++i)
        if (BlendsNode(flags, i))
            destination[i] = math::ComposeXform(destination[i], math::WeightXform(source[i], w));
}
} // namespace velkado::skeleton

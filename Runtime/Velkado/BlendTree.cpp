/*
 * Turns float parameters into a list of weighted clip leaves. Evaluation makes one forward pass
 * over the nodes, starting with weight 1 on the root: a clip node writes a leaf, while an inner
 * node reads its parameters, lets the weight function of its blend type fill a scratch array, and
 * hands its own weight times each result to its children. The tree is only read; parameters,
 * leaves and scratch come from separate create functions that must run first. A failed leaf or
 * scratch allocation is recorded as a size of zero, so evaluation then yields no leaves.
 */
#include "Runtime/Velkado/BlendTree.h"

#include <algorithm>
#include <cmath>

namespace velkado::animation
{
namespace
{
constexpr float kPi = 3.14159265358979f;

bool IsZero(math::float2 v)
{
    return v.x == 0.0f && v.y == 0.0f;
}
float Length(math::float2 v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// A zero weight sum (no child reached) gives the first child all of the weight.
void NormaliseWeights(float* weights, uint32_t count)
{
    float sum = 0.0f;
    for (uint32_t i = 0; i < count; ++i)
        sum += weights[i];
    // The callers pass no negative weights, so the sum is zero only when every weight is.
    // Returning here also keeps the division below away from zero.
    if (sum == 0.0f)
    {
        for (uint32_t i = 0; i < count; ++i)
            weights[i] = i == 0 ? 1.0f : 0.0f;
        return;
    }
    // Weights of 0.5 and 0.75 sum to 1.25 and become 0.4 and 0.6.
    const float inverse = 1.0f / sum;
    for (uint32_t i = 0; i < count; ++i)
        weights[i] *= inverse;
}

// Resolves the id in two steps: its entry in the tree's constant, then the slot that entry names
// in the instance's float array. An unknown id, absent values or a slot past the float count all
// read as 0.
float ReadParameter(const BlendTreeConstant& tree, const BlendTreeMemory& memory, uint32_t id)
{
    const ValueArrayConstant* constant = tree.m_BlendEventArrayConstant.Get();
    const int32_t index = FindValueIndex(constant, id);
    const ValueArray* values = memory.m_BlendValues;
    if (index < 0 || values == nullptr)
        return 0.0f;
    const uint32_t slot = constant->m_ValueArray[index].m_Index;
    return slot < values->m_FloatCount ? values->m_FloatValues.Get()[slot] : 0.0f;
}

// The children the node's weight data is laid out for; UINT32_MAX for a type without data.
uint32_t WeightDataCount(const BlendTreeNodeConstant& node)
{
    if (node.m_BlendType == kBlend1d)
        return node.m_Blend1dData.IsNull() ? UINT32_MAX : node.m_Blend1dData->m_ChildThresholdArray.count;
    // The one-dimensional type has already returned, so this range covers the three
    // two-dimensional types. Higher values end in UINT32_MAX, which the evaluation cannot match
    // with a child count, so such a node passes on no weight.
    if (node.m_BlendType <= kBlend2dFreeformCartesian && !node.m_Blend2dData.IsNull())
        return node.m_Blend2dData->m_ChildPositionArray.count;
    return UINT32_MAX;
}

// Bounds the leaves below a node by what its type can weight together. A 1D node weights at most
// two neighbouring children, so it takes the largest sum of an adjacent pair; other types may
// weight all their children, so they add everything up. Children with 1, 2 and 1 leaves give 3 in
// 1D and 4 otherwise. The recursion ends because children come after their parents.
uint32_t CountLeaves(const BlendTreeConstant& tree, uint32_t index)
{
    const BlendTreeNodeConstant& node = *tree.m_NodeArray[index];
    const uint32_t own = node.m_ClipID != -1 ? 1 : 0;
    const uint32_t childCount = node.m_ChildIndices.count;
    if (childCount == 0)
        return own;
    uint32_t children = 0;
    if (node.m_BlendType == kBlend1d)
    {
        // A lone child forms no pair, so its own count is the starting maximum.
        uint32_t previous = CountLeaves(tree, node.m_ChildIndices[0]);
        children = previous;
        for (uint32_t k = 1; k < childCount; ++k)
        {
            const uint32_t current = CountLeaves(tree, node.m_ChildIndices[k]);
            children = std::max(children, current + previous);
            previous = current;
        }
    }
    else
    {
        for (uint32_t k = 0; k < childCount; ++k)
            children += CountLeaves(tree, node.m_ChildIndices[k]);
    }
    return own + children;
}
} // namespace

// A tree without parameters keeps m_BlendValues null, which ReadParameter answers with 0.
BlendTreeMemory* BlendTreeMemoryCreate(const BlendTreeConstant& tree, memory::Allocator& allocator)
{
    BlendTreeMemory* memory = memory::AllocateObject<BlendTreeMemory>(allocator);
    if (memory != nullptr && !tree.m_BlendEventArrayConstant.IsNull())
        memory->m_BlendValues = CreateValueArray(tree.m_BlendEventArrayConstant.Get(), allocator);
    return memory;
}

void BlendTreeMemoryDestroy(BlendTreeMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    DestroyValueArray(memory->m_BlendValues, allocator);
    memory::DeallocateObject(allocator, memory);
}

BlendTreeOutput* BlendTreeOutputCreate(const BlendTreeConstant&, uint32_t capacity, memory::Allocator& allocator)
{
    BlendTreeOutput* output = memory::AllocateObject<BlendTreeOutput>(allocator);
    if (output == nullptr)
        return nullptr;
    output->m_Leaves = memory::AllocateArray<BlendTreeLeaf>(allocator, capacity);
    // Without the array the capacity is 0, so evaluation writes no leaf and the output can still
    // be destroyed as usual.
    output->m_MaxBlendedClip = output->m_Leaves != nullptr ? capacity : 0;
    for (uint32_t i = 0; i < output->m_MaxBlendedClip; ++i)
        output->m_Leaves[i] = BlendTreeLeaf{0.0f, 0, false, false, 0.0f};
    return output;
}

void BlendTreeOutputDestroy(BlendTreeOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    allocator.Deallocate(output->m_Leaves);
    memory::DeallocateObject(allocator, output);
}

BlendTreeWorkspace* BlendTreeWorkspaceCreate(const BlendTreeConstant& tree, memory::Allocator& allocator)
{
    BlendTreeWorkspace* workspace = memory::AllocateObject<BlendTreeWorkspace>(allocator);
    if (workspace == nullptr)
        return nullptr;
    const uint32_t count = tree.m_NodeArray.count;
    // Each scratch array has one entry per node, which is enough for the children of any single
    // node because evaluation skips a node that claims more children than there are nodes.
    workspace->m_NodeWeights = memory::AllocateArray<float>(allocator, count);
    workspace->m_ChildWeights = memory::AllocateArray<float>(allocator, count);
    workspace->m_ChildInputs = memory::AllocateArray<math::float2>(allocator, count);
    // An empty tree needs no arrays, so null pointers count as a failure only when there are
    // nodes. After a partial failure the count is 0, and the arrays that were obtained stay in
    // place for the destroy function to release.
    const bool complete = count == 0 || (workspace->m_NodeWeights != nullptr && workspace->m_ChildWeights != nullptr &&
                                         workspace->m_ChildInputs != nullptr);
    workspace->m_NodeCount = complete ? count : 0;
    return workspace;
}

void BlendTreeWorkspaceDestroy(BlendTreeWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    allocator.Deallocate(workspace->m_NodeWeights);
    allocator.Deallocate(workspace->m_ChildWeights);
    allocator.Deallocate(workspace->m_ChildInputs);
    memory::DeallocateObject(allocator, workspace);
}

// Interpolates linearly between the two thresholds around x. With thresholds 0, 1 and 3 and x =
// 1.5, child 1 gets (1.5 - 3) / (1 - 3) = 0.75, child 2 gets (1.5 - 1) / (3 - 1) = 0.25 and child
// 0 gets 0. The thresholds must ascend, since each child looks only at its direct neighbours.
void ComputeBlend1dWeights(const Blend1dDataConstant& data, float x, float* weights)
{
    const uint32_t n = data.m_ChildThresholdArray.count;
    if (n == 0)
        return;
    const float* t = data.m_ChildThresholdArray.begin();
    // Clamping to the outer thresholds gives the first or last child the full weight beyond the
    // ends, instead of extrapolating.
    x = x < t[0] ? t[0] : x;
    x = x > t[n - 1] ? t[n - 1] : x;
    for (uint32_t i = 0; i < n; ++i)
    {
        // Here the child lies at or below x, so its weight falls towards the next threshold; a
        // next threshold still below x means another child is closer. The equality tests come
        // before the division because equal thresholds would make its divisor zero.
        if (x >= t[i])
        {
            // Equal neighbouring thresholds under x: the lower child holds the weight.
            if (i > 0 && t[i - 1] == t[i] && x == t[i])
                weights[i] = 0.0f;
            else if (i == n - 1)
                weights[i] = 1.0f;
            else if (t[i + 1] < x)
                weights[i] = 0.0f;
            else if (t[i] == t[i + 1])
                weights[i] = 1.0f;
            else
                weights[i] = (x - t[i + 1]) / (t[i] - t[i + 1]);
        }
        else
        {
            // Here the child lies above x, so its weight rises from the previous threshold. It
            // gets nothing when that threshold is above x too.
            if (i == 0)
                weights[i] = 1.0f;
            else if (t[i - 1] > x)
                weights[i] = 0.0f;
            else
                weights[i] = (x - t[i - 1]) / (t[i] - t[i - 1]);
        }
    }
}

// Blends the two children whose directions enclose b with a child at the origin, if there is one.
// It solves b = wa * pa + wb * pb and leaves the remainder c = 1 - wa - wb to the centre. With pa
// = (0, 1), pb = (1, 0) and b = (0.25, 0.5) this gives wa = 0.5, wb = 0.25 and c = 0.25.
void ComputeBlend2dSimpleDirectionalWeights(const Blend2dDataConstant& data, math::float2 b, float* weights)
{
    const uint32_t n = data.m_ChildPositionArray.count;
    if (weights == nullptr || n == 0)
        return;
    const math::float2* p = data.m_ChildPositionArray.begin();
    // Only a few entries are assigned later and the last loop adds to what is there, so all must
    // start at zero.
    for (uint32_t i = 0; i < n; ++i)
        weights[i] = 0.0f;
    if (n == 1)
    {
        weights[0] = 1.0f;
        return;
    }
    // A zero input has no direction to compare. The first child at the origin takes everything, or
    // all children share equally when none is there.
    if (IsZero(b))
    {
        for (uint32_t i = 0; i < n; ++i)
        {
            if (IsZero(p[i]))
            {
                weights[i] = 1.0f;
                return;
            }
        }
        for (uint32_t i = 0; i < n; ++i)
            weights[i] = 1.0f / float(n);
        return;
    }
    int32_t centre = -1, a = -1, bIndex = -1;
    float bestA = -100000.0f, bestB = -100000.0f;
    for (uint32_t i = 0; i < n; ++i)
    {
        if (IsZero(p[i]))
        {
            if (centre >= 0)
            {
                for (uint32_t k = 0; k < n; ++k)
                    weights[k] = 0.0f;
                return;
            }
            centre = int32_t(i);
            continue;
        }
        // Scaling the position to unit length makes the dot product rank children by angle alone,
        // so a distant child gains no advantage. The origin was handled above, as its length would
        // divide by zero.
        const float inverse = 1.0f / Length(p[i]);
        const float ux = p[i].x * inverse, uy = p[i].y * inverse;
        const float cross = ux * b.y - uy * b.x;
        const float dot = ux * b.x + uy * b.y;
        // The sign of the cross product tells on which side of b the child lies, and each side
        // keeps its closest direction. A child exactly in line with b has cross 0 and counts for
        // side a.
        if (cross <= 0.0f)
        {
            if (dot > bestA)
            {
                bestA = dot;
                a = int32_t(i);
            }
        }
        else if (dot > bestB)
        {
            bestB = dot;
            bIndex = int32_t(i);
        }
    }
    // Stays 1 when a neighbour is missing on either side, so the whole weight goes to the centre
    // or is spread evenly.
    float c = 1.0f;
    if (a >= 0 && bIndex >= 0)
    {
        const math::float2 pa = p[a], pb = p[bIndex];
        const float det = pa.y * pb.x - pa.x * pb.y;
        // Collinear neighbours span no plane: the pair counts as missing.
        if (det != 0.0f)
        {
            float wb = (pa.y * b.x - pa.x * b.y) / det;
            float wa = (pb.x * b.y - pb.y * b.x) / det;
            c = 1.0f - wa - wb;
            if (c < 0.0f)
            {
                // The input lies beyond the line between the two children, so their weights are
                // scaled to sum to 1. With the positions above, b = (1, 1) gives 1 and 1, which
                // become 0.5 each.
                const float sum = wa + wb;
                wa /= sum;
                wb /= sum;
                c = 0.0f;
            }
            else if (c > 1.0f)
            {
                // The pair's weights sum to less than zero, which happens when b points away from
                // both; the centre share takes over completely.
                c = 1.0f;
                wa = wb = 0.0f;
            }
            weights[a] = wa;
            weights[bIndex] = wb;
        }
    }
    if (centre >= 0)
        weights[centre] = c;
    else
        for (uint32_t i = 0; i < n; ++i)
            weights[i] += c / float(n);
}

void ComputeBlend2dFreeformDirectionalWeights(const Blend2dDataConstant& data, math::float2 b, float* weights,
                                              math::float2* inputs)
{
    const uint32_t n = data.m_ChildPositionArray.count;
    if (n == 0)
        return;
    const math::float2* p = data.m_ChildPositionArray.begin();
    const float* m = data.m_ChildMagnitudeArray.begin();
    const math::float2* v = data.m_ChildPairVectorArray.begin();
    const float* k = data.m_ChildPairAvgMagInvArray.begin();
    const float length = Length(b);
    for (uint32_t i = 0; i < n; ++i)
    {
        // The angle runs from the child's direction to b and is negative when b lies clockwise of
        // it. It stays 0 when either vector has no direction. Rounding can push the cosine just
        // past 1, where acos would return NaN, hence the clamp.
        float angle = 0.0f;
        if (!IsZero(b) && !IsZero(p[i]))
        {
            const float cosine = (p[i].x * b.x + p[i].y * b.y) / (Length(p[i]) * length);
            angle = std::acos(std::clamp(cosine, -1.0f, 1.0f));
            if (p[i].x * b.y - p[i].y * b.x < 0.0f)
                angle = -angle;
        }
        inputs[i] = {angle, length - m[i]};
    }
    for (uint32_t i = 0; i < n; ++i)
    {
        float w = 1.0f - std::trunc(std::fabs(inputs[i].x)) / kPi;
        for (uint32_t j : data.m_ChildNeighborListArray[i].m_NeighborArray)
        {
            if (j >= n)
                continue;
            // The pair tables are n by n with i varying fastest: for n = 3, i = 1 and j = 2 the
            // entry is 7. The range check on j keeps this inside the tables.
            const uint32_t pair = i + j * n;
            float x = v[pair].x, a = inputs[i].x;
            const float y = v[pair].y, magnitude = inputs[i].y * k[pair];
            if (IsZero(p[i]))
                x = inputs[j].x;
            else if (IsZero(p[j]))
                x = inputs[i].x;
            else if (x == 0.0f)
                a = 0.0f;
            else if (IsZero(b))
                a = x;
            // Measures how far the input has moved from child i towards child j: 1 means not at
            // all, 0 means all the way. A pair vector (1, 0) with an angle of 0.25 gives 1 - 0.25
            // / 1 = 0.75. The neighbour with the smallest h decides the weight.
            const float h = 1.0f - (x * a + y * magnitude) / (x * x + y * y);
            if (h <= 0.0f)
            {
                // Later neighbours could only lower the weight further, so the search can stop.
                w = 0.0f;
                break;
            }
            w = std::min(w, h);
        }
        weights[i] = w;
    }
    NormaliseWeights(weights, n);
}

void ComputeBlend2dFreeformCartesianWeights(const Blend2dDataConstant& data, math::float2 b, float* weights,
                                            math::float2* inputs)
{
    const uint32_t n = data.m_ChildPositionArray.count;
    if (n == 0)
        return;
    const math::float2* p = data.m_ChildPositionArray.begin();
    const math::float2* v = data.m_ChildPairVectorArray.begin();
    const float* k = data.m_ChildPairAvgMagInvArray.begin();
    // Offsets from each child to b, in plain coordinates rather than the angle and magnitude of
    // the directional variant.
    for (uint32_t i = 0; i < n; ++i)
        inputs[i] = {b.x - p[i].x, b.y - p[i].y};
    for (uint32_t i = 0; i < n; ++i)
    {
        float w = 1.0f;
        for (uint32_t j : data.m_ChildNeighborListArray[i].m_NeighborArray)
        {
            if (j == i || j >= n)
                continue;
            const uint32_t pair = i + j * n;
            // On child i itself the offset is (0, 0) and h is 1. A pair vector (2, 0), offset
            // (0.5, 0) and factor 0.25 give 1 - 1 * 0.25 = 0.75. The factor must already contain
            // the division by length, as none happens here.
            const float h = 1.0f - (v[pair].x * inputs[i].x + v[pair].y * inputs[i].y) * k[pair];
            if (h < 0.0f)
            {
                w = 0.0f;
                break;
            }
            w = std::min(w, h);
        }
        weights[i] = w;
    }
    NormaliseWeights(weights, n);
}

// Null data or an unknown type leaves the weights as they were, so the caller has to fill them
// beforehand. Only the freeform types use the scratch pairs, and 1D ignores b.y.
void ComputeBlendNodeWeights(const BlendTreeNodeConstant& node, math::float2 b, float* weights, math::float2* inputs)
{
    switch (node.m_BlendType)
    {
    case kBlend1d:
        if (const Blend1dDataConstant* data = node.m_Blend1dData.Get())
            ComputeBlend1dWeights(*data, b.x, weights);
        break;
    case kBlend2dSimpleDirectional:
        if (const Blend2dDataConstant* data = node.m_Blend2dData.Get())
            ComputeBlend2dSimpleDirectionalWeights(*data, b, weights);
        break;
    case kBlend2dFreeformDirectional:
        if (const Blend2dDataConstant* data = node.m_Blend2dData.Get())
            ComputeBlend2dFreeformDirectionalWeights(*data, b, weights, inputs);
        break;
    case kBlend2dFreeformCartesian:
        if (const Blend2dDataConstant* data = node.m_Blend2dData.Get())
            ComputeBlend2dFreeformCartesianWeights(*data, b, weights, inputs);
        break;
    default:
        break;
    }
}

uint32_t BlendTreeEvaluate(const BlendTreeConstant& tree, const BlendTreeMemory& memory, BlendTreeOutput& output,
                           BlendTreeWorkspace& workspace)
{
    // Resetting every id makes the entry after the last written leaf end the list. A completely
    // filled array has no such end, so readers then depend on the returned count.
    for (uint32_t i = 0; i < output.m_MaxBlendedClip; ++i)
        output.m_Leaves[i].m_ID = -1;
    output.m_Duration = 0.0f;
    // The smaller count keeps every access inside both the tree and the scratch arrays.
    const uint32_t nodeCount = tree.m_NodeArray.count < workspace.m_NodeCount ? tree.m_NodeArray.count
                                                                              : workspace.m_NodeCount;
    uint32_t count = 0;
    if (nodeCount != 0)
    {
        float* nodeWeights = workspace.m_NodeWeights;
        for (uint32_t i = 0; i < nodeCount; ++i)
            nodeWeights[i] = 0.0f;
        nodeWeights[0] = 1.0f;
        for (uint32_t i = 0; i < nodeCount; ++i)
        {
            const BlendTreeNodeConstant& node = *tree.m_NodeArray[i];
            const float w = nodeWeights[i];
            const uint32_t childCount = node.m_ChildIndices.count;
            if (node.m_ClipID != -1 && w > 0.0f)
            {
                if (count < output.m_MaxBlendedClip)
                    output.m_Leaves[count++] = {w, node.m_ClipID, node.m_Duration < 0.0f, node.m_Mirror,
                                                node.m_CycleOffset};
                // Direction is kept in the leaf's reverse flag, so lengths add up as magnitudes:
                // -2 s at weight 0.25 and 1 s at 0.75 give 1.25 s. Leaves beyond the capacity
                // still count here.
                output.m_Duration += std::fabs(node.m_Duration) * w;
            }
            else if (childCount != 0 && childCount <= nodeCount && WeightDataCount(node) == childCount)
            {
                // The checks above guarantee that the weight function writes exactly childCount
                // entries and that these fit the scratch array.
                math::float2 b{ReadParameter(tree, memory, node.m_BlendEventID), 0.0f};
                if (node.m_BlendType != kBlend1d)
                    b.y = ReadParameter(tree, memory, node.m_BlendEventYID);
                float* childWeights = workspace.m_ChildWeights;
                for (uint32_t k = 0; k < childCount; ++k)
                    childWeights[k] = 0.0f;
                ComputeBlendNodeWeights(node, b, childWeights, workspace.m_ChildInputs);
                for (uint32_t k = 0; k < childCount; ++k)
                {
                    const uint32_t child = node.m_ChildIndices[k];
                    // A child at or before i has already had its turn in this pass, so weight
                    // given to it would be lost. Assigning rather than adding relies on each node
                    // having one parent.
                    if (child > i && child < nodeCount)
                        nodeWeights[child] = w * childWeights[k];
                }
            }
        }
    }
    if (count == 0)
        output.m_Duration = 1.0f;
    return count;
}

uint32_t BlendTreeMaxLeafCount(const BlendTreeConstant& tree)
{
    return tree.m_NodeArray.count == 0 ? 0 : CountLeaves(tree, 0);
}
} // namespace velkado::animation

#pragma once
// Blend trees: nodes whose leaves play clips and whose inner nodes divide their weight among their
// children from one or two float parameters. The constant is an immutable blob; memory (the
// parameter values), output (the weighted leaves) and workspace (per-node scratch) are per
// instance.

#include "Runtime/Velkado/BlobTransfer.h"
#include "Runtime/Velkado/MathTypes.h"
#include "Runtime/Velkado/Memory.h"
#include "Runtime/Velkado/OffsetPtr.h"
#include "Runtime/Velkado/ValueArray.h"

#include <cstdint>

namespace velkado::animation
{
enum BlendTreeType : uint32_t
{
    kBlend1d = 0,
    kBlend2dSimpleDirectional = 1,
    kBlend2dFreeformDirectional = 2,
    kBlend2dFreeformCartesian = 3,
};

// One threshold per child, ascending.
struct Blend1dDataConstant
{
    BlobArray<float> m_ChildThresholdArray;

    static constexpr const char* kTypeName = "Blend1dDataConstant";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_ChildThresholdArray, "m_ChildThresholdArray");
    }
};

struct MotionNeighborList
{
    BlobArray<uint32_t> m_NeighborArray; // child indices

    static constexpr const char* kTypeName = "MotionNeighborList";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_NeighborArray, "m_NeighborArray");
    }
};

// For n children: n positions and magnitudes, n × n pair vectors and pair inverse average
// magnitudes (pair (i, j) at i + j × n), n neighbour lists; all prepared by the builder.
struct Blend2dDataConstant
{
    BlobArray<math::float2> m_ChildPositionArray;
    BlobArray<float> m_ChildMagnitudeArray;
    BlobArray<math::float2> m_ChildPairVectorArray;
    BlobArray<float> m_ChildPairAvgMagInvArray;
    BlobArray<MotionNeighborList> m_ChildNeighborListArray;

    static constexpr const char* kTypeName = "Blend2dDataConstant";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_ChildPositionArray, "m_ChildPositionArray");
        TransferBlobArray(transfer, m_ChildMagnitudeArray, "m_ChildMagnitudeArray");
        TransferBlobArray(transfer, m_ChildPairVectorArray, "m_ChildPairVectorArray");
        TransferBlobArray(transfer, m_ChildPairAvgMagInvArray, "m_ChildPairAvgMagInvArray");
        TransferBlobArray(transfer, m_ChildNeighborListArray, "m_ChildNeighborListArray");
    }
};

struct BlendTreeNodeConstant
{
    uint32_t m_BlendType = kBlend1d;
    uint32_t m_BlendEventID = 0;  // x parameter
    uint32_t m_BlendEventYID = 0; // y parameter of the two-dimensional types
    BlobArray<uint32_t> m_ChildIndices;
    OffsetPtr<Blend1dDataConstant> m_Blend1dData;
    OffsetPtr<Blend2dDataConstant> m_Blend2dData;
    int32_t m_ClipID = -1;      // -1 for an inner node
    float m_Duration = 0.0f;    // seconds; negative when the clip plays backward
    float m_CycleOffset = 0.0f; // added to the leaf's normalised time
    bool m_Mirror = false;

    static constexpr const char* kTypeName = "BlendTreeNodeConstant";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_BlendType, "m_BlendType");
        transfer.Transfer(m_BlendEventID, "m_BlendEventID");
        transfer.Transfer(m_BlendEventYID, "m_BlendEventYID");
        TransferBlobArray(transfer, m_ChildIndices, "m_ChildIndices");
        TransferOffsetPtr(transfer, m_Blend1dData, "m_Blend1dData");
        TransferOffsetPtr(transfer, m_Blend2dData, "m_Blend2dData");
        transfer.Transfer(m_ClipID, "m_ClipID");
        transfer.Transfer(m_Duration, "m_Duration");
        transfer.Transfer(m_CycleOffset, "m_CycleOffset");
        transfer.Transfer(m_Mirror, "m_Mirror");
        transfer.Align();
    }
};

// Node 0 is the root; every node comes after its parent and has one parent.
struct BlendTreeConstant
{
    BlobArray<OffsetPtr<BlendTreeNodeConstant>> m_NodeArray;
    OffsetPtr<ValueArrayConstant> m_BlendEventArrayConstant; // the float parameters the nodes read

    static constexpr const char* kTypeName = "BlendTreeConstant";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_NodeArray, "m_NodeArray");
        TransferOffsetPtr(transfer, m_BlendEventArrayConstant, "m_BlendEventArrayConstant");
    }
};

struct BlendTreeMemory
{
    ValueArray* m_BlendValues = nullptr; // null when the tree has no parameters
};

struct BlendTreeLeaf
{
    float m_Weight = 0.0f;
    int32_t m_ID = -1; // clip id; -1 ends the list
    bool m_Reverse = false;
    bool m_Mirror = false;
    float m_CycleOffset = 0.0f;
};

struct BlendTreeOutput
{
    BlendTreeLeaf* m_Leaves = nullptr;
    uint32_t m_MaxBlendedClip = 0; // entries of m_Leaves
    float m_Duration = 0.0f;       // weighted mean length of the active leaves, seconds
};

// Per node of the tree: its weight, a child-weight slot and an angle/magnitude pair slot (a
// node's children are fewer than the nodes).
struct BlendTreeWorkspace
{
    float* m_NodeWeights = nullptr;
    float* m_ChildWeights = nullptr;
    math::float2* m_ChildInputs = nullptr;
    uint32_t m_NodeCount = 0;
};

BlendTreeMemory* BlendTreeMemoryCreate(const BlendTreeConstant& tree, memory::Allocator& allocator);
void BlendTreeMemoryDestroy(BlendTreeMemory* memory, memory::Allocator& allocator);
BlendTreeOutput* BlendTreeOutputCreate(const BlendTreeConstant& tree, uint32_t capacity, memory::Allocator& allocator);
void BlendTreeOutputDestroy(BlendTreeOutput* output, memory::Allocator& allocator);
BlendTreeWorkspace* BlendTreeWorkspaceCreate(const BlendTreeConstant& tree, memory::Allocator& allocator);
void BlendTreeWorkspaceDestroy(BlendTreeWorkspace* workspace, memory::Allocator& allocator);

// The weight functions write one weight per child. Equal neighbouring thresholds give the lower
// child the weight; a zero weight sum gives the first child all of it.
void ComputeBlend1dWeights(const Blend1dDataConstant& data, float x, float* weights);
void ComputeBlend2dSimpleDirectionalWeights(const Blend2dDataConstant& data, math::float2 b, float* weights);
// inputs: one scratch pair per child.
void ComputeBlend2dFreeformDirectionalWeights(const Blend2dDataConstant& data, math::float2 b, float* weights,
                                              math::float2* inputs);
void ComputeBlend2dFreeformCartesianWeights(const Blend2dDataConstant& data, math::float2 b, float* weights,
                                            math::float2* inputs);
void ComputeBlendNodeWeights(const BlendTreeNodeConstant& node, math::float2 b, float* weights,
                             math::float2* inputs);

// Fills the output's leaves (at most its capacity) in node order, returns how many; an empty tree
// or one that yields nothing has duration 1. A parameter the tree does not name reads 0.
uint32_t BlendTreeEvaluate(const BlendTreeConstant& tree, const BlendTreeMemory& memory, BlendTreeOutput& output,
                           BlendTreeWorkspace& workspace);
// The largest number of leaves one evaluation can weight at once.
uint32_t BlendTreeMaxLeafCount(const BlendTreeConstant& tree);
} // namespace velkado::animation

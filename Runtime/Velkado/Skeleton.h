#pragma once
// Skeletons (node hierarchies, parents first) and skeleton poses: one xform per node, local or
// global as the caller keeps them, with the copies, chain conversions and whole-pose blends the
// evaluation runs every frame. Nothing here allocates except the create routines.

#include "Runtime/Velkado/BlobTransfer.h"
#include "Runtime/Velkado/MathTypes.h"
#include "Runtime/Velkado/Memory.h"
#include "Runtime/Velkado/OffsetPtr.h"

#include <cstdint>

namespace velkado::skeleton
{
struct Node
{
    int32_t m_ParentId = -1; // smaller than the node's own index; -1 at a root
    int32_t m_AxesId = -1;   // index into the axes records, -1 for none

    static constexpr const char* kTypeName = "Node";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ParentId, "m_ParentId");
        transfer.Transfer(m_AxesId, "m_AxesId");
    }
};

// A joint's frame and limits; angles in radians per axis.
struct Axes
{
    math::float4 m_PreQ{0.0f, 0.0f, 0.0f, 1.0f};
    math::float4 m_PostQ{0.0f, 0.0f, 0.0f, 1.0f}; // its x axis is the bone's own axis
    math::float4 m_Sgn{1.0f, 1.0f, 1.0f, 1.0f};
    math::float4 m_LimitMin;
    math::float4 m_LimitMax;
    float m_Length = 0.0f;
    uint32_t m_Type = 0; // 1 swing after twist, 2 twist after swing, 3 Z-Y-X Euler, else half-angle tangents

    static constexpr const char* kTypeName = "Axes";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_PreQ, "m_PreQ");
        transfer.Transfer(m_PostQ, "m_PostQ");
        transfer.Transfer(m_Sgn, "m_Sgn");
        transfer.Transfer(m_LimitMin, "m_LimitMin");
        transfer.Transfer(m_LimitMax, "m_LimitMax");
        transfer.Transfer(m_Length, "m_Length");
        transfer.Transfer(m_Type, "m_Type");
    }
};

// m_Node and m_ID hold one entry per node (ValidateSkeleton checks it).
struct Skeleton
{
    BlobArray<Node> m_Node;
    BlobArray<uint32_t> m_ID; // path hash per node
    BlobArray<Axes> m_AxesArray;

    uint32_t NodeCount() const { return m_Node.count; }

    static constexpr const char* kTypeName = "Skeleton";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_Node, "m_Node");
        TransferBlobArray(transfer, m_ID, "m_ID");
        TransferBlobArray(transfer, m_AxesArray, "m_AxesArray");
    }
};

// 16 bytes at alignment 16: the count and the reference to m_Count xforms.
struct alignas(16) SkeletonPose
{
    uint32_t m_Count = 0;
    OffsetPtr<math::xform> m_X;

    math::xform& operator[](uint32_t i) const { return m_X.Get()[i]; }

    static constexpr const char* kTypeName = "SkeletonPose";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferCountedArray(transfer, m_Count, m_X, "m_X");
    }
};
static_assert(sizeof(SkeletonPose) == 16);

struct SkeletonMaskElement
{
    uint32_t m_Index = 0; // node index (a path hash in a layer's constant)
    float m_Weight = 0.0f;

    static constexpr const char* kTypeName = "SkeletonMaskElement";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Index, "m_PathHash");
        transfer.Transfer(m_Weight, "m_Weight");
    }
};

struct SkeletonMask
{
    uint32_t m_Count = 0;
    OffsetPtr<SkeletonMaskElement> m_Data;

    static constexpr const char* kTypeName = "SkeletonMask";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferCountedArray(transfer, m_Count, m_Data, "m_Data");
    }
};

// Node flag bits: a flagged copy takes nodes with kNodeCopy, layer blends nodes with both.
constexpr uint32_t kNodeCopy = 0x01000000u;
constexpr uint32_t kNodeBlend = 0x03000000u;

// Parents before children, one id per node, axes indices in range. False with the reason.
bool ValidateSkeleton(const Skeleton& skeleton, const char*& reason);

// Every xform the identity; a skeleton without nodes gives a pose without an array. Null when the
// header cannot be had.
SkeletonPose* SkeletonPoseCreate(const Skeleton& skeleton, memory::Allocator& allocator);
SkeletonPose* SkeletonPoseCreate(uint32_t count, memory::Allocator& allocator);
void SkeletonPoseDestroy(SkeletonPose* pose, memory::Allocator& allocator);
SkeletonMask* SkeletonMaskCreate(uint32_t count, const SkeletonMaskElement* elements, memory::Allocator& allocator);
void SkeletonMaskDestroy(SkeletonMask* mask, memory::Allocator& allocator);

// The first node of the id, -1 when none.
int32_t SkeletonFindNode(const Skeleton& skeleton, uint32_t id);
// ORs bits into node and its ancestors up to and including stop (or the root).
void SkeletonMarkChain(const Skeleton& skeleton, uint32_t* flags, int32_t node, int32_t stop, uint32_t bits);

// Copies cover the common prefix of the two poses.
void SkeletonPoseCopy(const SkeletonPose& source, SkeletonPose& destination);
void SkeletonPoseCopyFlagged(const SkeletonPose& source, SkeletonPose& destination, const uint32_t* flags);
// destination[indices[i]] = source[i] for i < count; the caller keeps indices inside destination.
void SkeletonPoseCopyRemapped(const SkeletonPose& source, SkeletonPose& destination, uint32_t count,
                              const int32_t* indices);

void SkeletonPoseComputeGlobal(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global);
// Node and its ancestors up to stop; stop itself is recomputed from its parent's global as it stands.
void SkeletonPoseComputeGlobalChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                                    int32_t node, int32_t stop);
void SkeletonPoseComputeGlobalQChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                                     int32_t node, int32_t stop);
void SkeletonPoseComputeLocalChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local,
                                   int32_t node, int32_t stop);
void SkeletonPoseComputeLocalQChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local,
                                    int32_t node, int32_t stop);

// destination[i] = b[i]⁻¹ ∘ a[i] over destination's nodes; destination may be a.
void SkeletonPoseSub(SkeletonPose& destination, const SkeletonPose& a, const SkeletonPose& b);
// Weighted sum of count poses; weight the poses leave over (1 - sum) pulls rotations to identity.
void SkeletonPoseBlend(SkeletonPose& destination, const SkeletonPose* const* poses, const float* weights,
                       uint32_t count);
// Layer folds over the nodes flagged kNodeBlend; weight.x is the weight, nothing when not above 0.
void SkeletonPoseBlendOverride(SkeletonPose& destination, const SkeletonPose& source, const math::float4& weight,
                               const uint32_t* flags);
void SkeletonPoseBlendAdditive(SkeletonPose& destination, const SkeletonPose& source, const math::float4& weight,
                               const uint32_t* flags);
} // namespace velkado::skeleton

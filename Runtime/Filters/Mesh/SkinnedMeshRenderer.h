#pragma once
// Draws a mesh deformed every frame by a list of bone transforms. The renderer owns a dynamic
// vertex buffer holding the mesh's data; the per-frame skinning pass (UpdateAllSkinnedMeshes)
// hands every visible renderer to the device, whose jobs write the skinned stream 0 straight into
// that buffer, and Render draws it with the mesh's sub-meshes. Blend-shape weights widen the
// bounds only; they do not move vertices. Main thread only: a request and its matrices belong to
// the device from SkinMesh until EndSkinning.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/UserList.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Utilities/AABB.h"
#include "Runtime/Utilities/IntrusiveList.h"
#include "Runtime/Utilities/Matrix4x4f.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
class Mesh;
class MeshServices;
class VBO;
struct SkinMeshInfo;

class SkinnedMeshRenderer : public Renderer
{
public:
    static constexpr std::string_view kClassName = "SkinnedMeshRenderer";
    static constexpr int kClassID = EngineClassID(kClassName);
    static constexpr int kClassVersion = 2;
    using Super = Renderer;
    using BoneArray = std::vector<PPtr<Transform>>;

    SkinnedMeshRenderer(MemLabelId memLabel, ObjectCreationMode mode);
    ~SkinnedMeshRenderer() override;
    int GetClassIDVirtual() const override { return kClassID; }

    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(int awakeMode) override;
    void Reset() override;
    TARNE_DECLARE_TRANSFERS();
    void Deactivate(int deactivateMode) override;
    void UpdateTransformInfo() override;
    void UpdateRenderer() override;
    void Render(int subMeshIndex, const ChannelAssigns& channels) override;

    // "OnBecameVisible" / "OnBecameInvisible".
    void BecameVisible();
    void BecameInvisible();

    void SetMesh(Mesh* mesh);
    Mesh* GetMesh() const;
    Mesh* GetCachedMesh() const { return m_CachedMesh; }
    // Instance ids in the order of the mesh's bind poses; 0 for a missing bone.
    void SetBones(const std::vector<int>& instanceIDs);
    const BoneArray& GetBones() const { return m_Bones; }
    void SetRootBone(PPtr<Transform> root) { m_RootBone = root; }
    PPtr<Transform> GetRootBone() const { return m_RootBone; }
    // The root transform the skinned result is placed by: the root bone, else the own transform.
    Transform* GetActualRootBone() const;
    // Stored as given; 0 takes the quality level's bone count.
    void SetQuality(int quality) { m_Quality = quality; }
    int GetQuality() const { return m_Quality; }
    // The bones a vertex is skinned with: 1, 2 or 4. Any other request skins with 4, so that a
    // stray value never leaves the buffer unskinned.
    int GetBonesPerVertex() const;
    void SetUpdateWhenOffscreen(bool update);
    bool GetUpdateWhenOffscreen() const { return m_UpdateWhenOffscreen; }
    AABB GetLocalAABB();
    void SetLocalAABB(const AABB& box);
    bool IsAABBDirty() const { return m_DirtyAABB; }
    const AABB& GetStoredAABB() const { return m_AABB; }

    int GetBlendShapeCount() const { return int(m_BlendShapeWeights.size()); }
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;

    // Writes the current skinned result into target, placed by the renderer's own transform.
    void BakeMesh(Mesh& target);

    // Fills a zeroed request; true when it is ready to skin.
    bool PrepareSkin(SkinMeshInfo& info, uint32_t requiredChannels, bool manageBuffer);
    // Skins the renderer at once through the device; false when nothing could be prepared.
    bool SkinNow(uint32_t requiredChannels);
    // The per-frame pass over every visible skinned renderer.
    static void UpdateAllSkinnedMeshes();
    // Renderers the pass walks, in order.
    static int GetVisibleRendererCount();
    bool IsInVisibleList() const { return m_VisibleListNode.IsInList(); }
    VBO* GetSkinVBO() const { return m_SkinVBO; }
    uint32_t GetSkinChannelMask() const { return m_ChannelMask; }

    // Grows box (min/max) by every used bone's cached box under its matrix; false when the mesh's
    // bone boxes do not match the bone count.
    bool CalculateBoneBounds(const Matrix4x4f* boneMatrices, int boneCount, Vector3f& min, Vector3f& max);

    // Mesh messages.
    void OnMeshDeleted();
    void OnMeshModified() { m_SkinDirty = true; }
    void OnMeshBlendShapeCountChanged();

private:
    void UpdateCachedMesh();
    void UpdateVisibleListMembership(bool active);
    bool NeedsPerFrameTransformUpdate() const;
    // World matrices of the bones (identity for a missing one), each multiplied on the left by
    // base when given; false when no bone resolves.
    bool GatherBoneMatrices(Matrix4x4f* out, const Matrix4x4f* base) const;
    void DeleteSkinVBO();

    PPtr<Mesh> m_Mesh;
    Mesh* m_CachedMesh = nullptr;
    BoneArray m_Bones;
    PPtr<Transform> m_RootBone;
    std::vector<float> m_BlendShapeWeights; // one per blend shape of the cached mesh
    AABB m_AABB = AABB::zero;               // in root-bone space
    int32_t m_Quality = 0;
    bool m_UpdateWhenOffscreen = false;
    bool m_DirtyAABB = true;
    bool m_Visible = false; // between "OnBecameVisible" and "OnBecameInvisible"
    VBO* m_SkinVBO = nullptr;
    uint32_t m_ChannelMask = 0; // the cached mesh's channels at the last preparation
    bool m_SkinDirty = false;
    bool m_SkinOnNextRender = false;
    UserListNode m_MeshUserNode;
    ListNode<SkinnedMeshRenderer> m_VisibleListNode;
};

// The meshes' per-frame service for the player loop: its skinning step runs the skinning pass.
MeshServices& GetSkinnedMeshServices();
} // namespace Tarne

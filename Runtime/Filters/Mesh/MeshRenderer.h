#pragma once
// Draws its game object's mesh, one material per sub-mesh. A non-uniform scale is baked once into
// a private copy of the mesh, kept while the scale and the mesh stay the same. Runs of render-queue
// items are drawn as static batches (sub-meshes of one pre-combined buffer) or dynamic batches
// (small meshes transformed on the CPU) where they qualify. Main thread only.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/UserList.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Utilities/Matrix4x4f.h"

#include <cstdint>
#include <memory>

namespace Tarne
{
class Mesh;

// One entry of a render queue as the batched drawing reads it; entries lie back to back. The
// renderer of every entry handed to RenderMultiple is a MeshRenderer.
using MeshRenderItem = BatchedDrawItem;

class MeshRenderer : public Renderer
{
public:
    static constexpr std::string_view kClassName = "MeshRenderer";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Renderer;

    // Batch limits: indices of one static batch; vertices and indices of one dynamic batch and the
    // size of a mesh it takes.
    static constexpr uint32_t kMaxStaticBatchIndices = 49152;
    static constexpr uint32_t kMaxDynamicBatchVertices = 65536; // exclusive
    static constexpr uint32_t kMaxDynamicBatchIndices = 32000;
    static constexpr uint32_t kMaxDynamicMeshVertices = 300;
    static constexpr uint32_t kMaxDynamicMeshChannelUnits = 900;

    MeshRenderer(MemLabelId memLabel, ObjectCreationMode mode);
    ~MeshRenderer() override;
    int GetClassIDVirtual() const override { return kClassID; }

    static void InitializeClass();

    void AwakeFromLoad(int awakeMode) override;
    // The stored form is the Renderer's, under this class's name.
    TARNE_DECLARE_TRANSFERS();
    void Deactivate(int deactivateMode) override;
    void UpdateLocalAABB() override;
    void Render(int subMeshIndex, const ChannelAssigns& channels) override;
    int GetStaticBatchMeshID() const override;

    void SetSharedMesh(int meshInstanceID);
    PPtr<Mesh> GetSharedMeshRef() const { return m_Mesh; }
    Mesh* GetCachedMesh() const { return m_CachedMesh; }
    // The cached mesh, or its scaled copy while the transform scales non-uniformly.
    Mesh* GetMeshUsedForRendering();
    Mesh* GetScaledMesh() const;

    static void RenderMultiple(const MeshRenderItem* items, int count, const ChannelAssigns& channels);
    static bool CanDynamicBatch(const Mesh& mesh, uint32_t channelMask, uint32_t vertexCount);

    // Message handlers.
    void OnTransformChanged(int changeMask);
    void OnMeshBoundsChanged();
    void OnMeshDeleted() { m_CachedMesh = nullptr; }
    void OnMeshModified();

private:
    struct ScaledMeshCache
    {
        Matrix4x4f scaleMatrix;
        Mesh* mesh = nullptr;
    };

    void UpdateCachedMesh();
    void DestroyScaledMeshCache();

    UserListNode m_MeshUserNode;
    Mesh* m_CachedMesh = nullptr;
    PPtr<Mesh> m_Mesh;
    std::unique_ptr<ScaledMeshCache> m_ScaledMeshCache;
    bool m_ScaledMeshDirty = true;
    bool m_MeshWasModified = false;
};
} // namespace Tarne

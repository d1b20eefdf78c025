#pragma once
// Draws the particles of the particle system on its game object, together with those of
// descendant systems that have no renderer of their own. Billboards are generated in view space
// straight into chunks of the device's dynamic buffer (at most kMaxBillboardParticles a draw);
// mesh copies in the system's simulation space in groups whose 16-bit indices cannot wrap.
// Keeps the box the system hands over after every update. Main thread only.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/ParticleSystem/ParticleVertices.h"
#include "Runtime/Utilities/AABB.h"
#include "Runtime/Utilities/MinMaxAABB.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
class Mesh;
class ParticleSystem;

class ParticleSystemRenderer : public Renderer
{
public:
    static constexpr std::string_view kClassName = "ParticleSystemRenderer";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Renderer;
    // 4 vertices each: 21332 vertices a draw.
    static constexpr int kMaxBillboardParticles = 5333;
    // A mesh-copy group's limits; its indices are 16-bit.
    static constexpr uint32_t kMaxGroupVertices = 65536;
    static constexpr uint32_t kMaxGroupIndices = 32000;
    static constexpr int kMeshSlots = 4;

    ParticleSystemRenderer(MemLabelId memLabel, ObjectCreationMode mode);
    ~ParticleSystemRenderer() override;
    int GetClassIDVirtual() const override { return kClassID; }

    // The system access and the draw batcher's routine of renderer type 7.
    static void InstallRendererHooks();
    static void RemoveRendererHooks();

    void AwakeFromLoad(int awakeMode) override;
    void CheckConsistency() override;
    void Reset() override;
    TARNE_DECLARE_TRANSFERS();
    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;
    void UpdateLocalAABB() override;
    void UpdateRenderer() override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;
    int GetParticleRenderMode() const override { return m_Settings.m_RenderMode; }
    float GetSortBias() const override { return GetSortingFudge(); }
    float GetSortingFudge() const { return m_Settings.m_SortingFudge; }

    ParticleRendererSettings& GetSettings() { return m_Settings; }
    const ParticleRendererSettings& GetSettings() const { return m_Settings; }
    void SetMesh(int slot, PPtr<Mesh> mesh) { m_Meshes[slot] = mesh; }

    // In the space of the transform's position and rotation.
    const AABB& GetLocalAABB() const { return m_LocalBounds; }
    AABB GetWorldAABB() const;
    void SetLocalBounds(const AABB& box);
    // The usable meshes from slot 0 up (null past them) and their triangle lists.
    void CacheMeshes();
    Mesh* GetCachedMesh(int slot) const { return m_CachedMeshes[slot]; }
    const std::vector<uint16_t>& GetMeshIndices(int slot) const { return m_MeshIndices[slot]; }

    // Writes the vertices of all total particles to outVertices (no draw) when it is given.
    static void DrawParticles(ParticleSystem& system, ParticleSystemRenderer& renderer,
                              const ChannelAssigns& channels, ParticleVertex* outVertices, int total);
    static void RenderBatch(const BatchedDrawItem* items, int count, const ChannelAssigns& channels);
    // isRoot replaces box, otherwise widens it.
    static void ComputeTreeBounds(ParticleSystem& system, MinMaxAABB& box, bool isRoot);
    static int CountTreeParticles(ParticleSystem& system);
    // Reorders particles (and the render data when given) into ascending key order.
    static void SortParticles(const Matrix4x4f& matrix, ParticleArrays& particles, int mode,
                              ParticleRenderData* renderData);
    // A sort key: value × 40000 truncated, saturated to the 32-bit range (NaN gives 0).
    static int32_t SortKey(float value);

private:
    ParticleRendererSettings m_Settings;
    PPtr<Mesh> m_Meshes[kMeshSlots];
    Mesh* m_CachedMeshes[kMeshSlots] = {nullptr, nullptr, nullptr, nullptr};
    std::vector<uint16_t> m_MeshIndices[kMeshSlots];
    AABB m_LocalBounds = AABB::zero;
};
} // namespace Tarne

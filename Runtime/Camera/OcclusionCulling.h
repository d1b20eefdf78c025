#pragma once
// Binds the renderer scene to a loaded occlusion tome and culls with it. While bound, node i
// (i below the tome's object count) is the node of tome object i, a placeholder (null renderer)
// where the object's renderer is missing, out of range or already bound to another object; those
// static slots never move. A pass that asks for occlusion takes the static candidates from the
// kit's portal query and box-tests the other nodes against the query's work buffer. Main thread
// only.

#include "External/OcclusionKit/OcclusionQuery.h"
#include "External/OcclusionKit/OcclusionTome.h"
#include "Runtime/Camera/RendererScene.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
class OcclusionBinding final : public SceneOcclusion
{
public:
    // The tome is not owned (its SceneSettings keeps it); the binding is dropped before it goes.
    OcclusionBinding(const OcclusionKit::Tome& tome, uint32_t queryMode);

    int GetStaticObjectCount() const override { return m_Tome.GetObjectCount(); }
    int CollectCandidates(CullingParameters& parameters, const AABB* bounds, int nodeCount, int* indices) override;
    bool IsBoxVisible(const CullingParameters& parameters, const AABB& bounds) override;
    void ReleaseBuffer(CullingParameters& parameters) override;

    const OcclusionKit::Tome& GetTome() const { return m_Tome; }
    // Gate states, all closed, handed to the query: one bit per gate.
    void UseGateStates();
    const std::vector<uint32_t>& GetGateStates() const { return m_GateStates; }

private:
    const OcclusionKit::Tome& m_Tome;
    OcclusionKit::Query m_Query;
    std::vector<uint32_t> m_GateStates;
    uint32_t m_QueryMode;
};

// What the scene settings say about the tome's objects: for each entry of the renderer array
// (indexed by an object's user id) the scene handle of its loaded renderer, or -1.
struct OcclusionBindingInput
{
    const OcclusionKit::Tome* tome = nullptr; // null: nothing to bind
    uint32_t queryMode = 1;
    std::vector<int> rendererHandles;
    int portalCount = 0; // length of the portal array
};

// Drops any binding, then binds to the input's tome: every tome object gets the node at its own
// index, and every renderer moved is told its new handle. A locked scene is left as it is (false).
bool BindOcclusion(RendererScene& scene, const OcclusionBindingInput& input);
// Clears the binding and the nodes' occlusion indices, and removes the null-renderer nodes
// (placeholders and emptied static slots).
void DropOcclusionBinding(RendererScene& scene);
// The binding, or null.
OcclusionBinding* GetOcclusionBinding(RendererScene& scene);
} // namespace Tarne

#pragma once
// The project's 32 navigation layers: a polygon's area index is a layer index, an agent's
// walkable mask selects layers by bit, and each agent copies the 32 costs into its filter when it
// joins the crowd. Main thread only.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/NavMesh/NavMeshTypes.h"

#include <cstdint>
#include <string>

namespace Tarne
{
struct NavMeshLayerData
{
    static constexpr std::string_view kTypeName = "NavMeshLayerData";
    // editType bits.
    static constexpr int32_t kEditableName = 1;
    static constexpr int32_t kEditableCost = 2;

    std::string name;
    float cost = 0.0f;
    int32_t editType = 0;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

class NavMeshLayers final : public GlobalGameManager
{
public:
    static constexpr std::string_view kClassName = "NavMeshLayers";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = GlobalGameManager;
    static constexpr int kLayerCount = kAreaCount;
    static constexpr int kBuiltinLayerCount = 3;

    NavMeshLayers(MemLabelId memLabel, ObjectCreationMode mode) : GlobalGameManager(memLabel, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    // "Default", "Not Walkable" and "Jump", then 29 unnamed layers of cost 1.
    void Reset() override;
    TARNE_DECLARE_TRANSFERS();

    // 0 with "Index out of bounds" for an index outside 0..31.
    float GetLayerCost(int index) const;
    const NavMeshLayerData& GetLayer(int index) const { return m_Layers[index]; }
    NavMeshLayerData& GetLayer(int index) { return m_Layers[index]; }
    // "Built-in Layer %d" for the built-in layers, "User Layer %d" (from 0) after them.
    static std::string LayerFieldName(int index);

private:
    NavMeshLayerData m_Layers[kLayerCount];
};

// Context slot 16; null when the project has none.
NavMeshLayers* GetNavMeshLayers();
} // namespace Tarne

/*
 * Fills the layer table with built-in and user entries, looks up costs by index and serialises the
 * entries. The editType that Reset stores in an entry later decides, in the entry's Transfer,
 * which of its values are marked as locked. Reset and Transfer walk the same fixed array, so a
 * layer's index is its identity, and LayerFieldName turns that index into the serialised field
 * name.
 */
#include "Runtime/NavMesh/NavMeshLayers.h"

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

namespace Tarne
{
namespace
{
// Stored type trees mark the values an editor may not change.
constexpr uint32_t kLockedValueFlag = 0x10;
} // namespace

template <class TransferFunction>
void NavMeshLayerData::Transfer(TransferFunction& transfer)
{
    // A set edit bit lifts the lock from its own value only: "Jump" has editType 2, so its name is
    // transferred with 0x10 and its cost with 0.
    transfer.Transfer(name, "name", (editType & kEditableName) != 0 ? 0u : kLockedValueFlag);
    transfer.Transfer(cost, "cost", (editType & kEditableCost) != 0 ? 0u : kLockedValueFlag);
    transfer.Transfer(editType, "editType", kLockedValueFlag | kMetaFlagInternalField);
}

void NavMeshLayers::Reset()
{
    Super::Reset();
    static const char* const kBuiltinNames[kBuiltinLayerCount] = {"Default", "Not Walkable", "Jump"};
    static constexpr float kBuiltinCosts[kBuiltinLayerCount] = {1.0f, 1.0f, 2.0f};
    static constexpr int32_t kBuiltinEdit[kBuiltinLayerCount] = {NavMeshLayerData::kEditableCost, 0,
                                                                  NavMeshLayerData::kEditableCost};
    for (int i = 0; i < kLayerCount; ++i)
    {
        NavMeshLayerData& layer = m_Layers[i];
        const bool builtin = i < kBuiltinLayerCount;
        layer.name = builtin ? kBuiltinNames[i] : "";
        layer.cost = builtin ? kBuiltinCosts[i] : 1.0f;
        layer.editType = builtin ? kBuiltinEdit[i] : NavMeshLayerData::kEditableName | NavMeshLayerData::kEditableCost;
    }
}

std::string NavMeshLayers::LayerFieldName(int index)
{
    // User numbering restarts after the built-ins: index 2 gives "Built-in Layer 2", index 3 gives
    // "User Layer 0".
    return index < kBuiltinLayerCount ? Format("Built-in Layer %d", index)
                                      : Format("User Layer %d", index - kBuiltinLayerCount);
}

float NavMeshLayers::GetLayerCost(int index) const
{
    // The unsigned cast turns a negative index into a huge one, so a single comparison rejects
    // both -1 and 32.
    if (static_cast<unsigned>(index) >= static_cast<unsigned>(kLayerCount))
    {
        ErrorAtLine("Index out of bounds", 88);
        return 0.0f;
    }
    return m_Layers[index].cost;
}

template <class TransferFunction>
void NavMeshLayers::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    for (int i = 0; i < kLayerCount; ++i)
        transfer.Transfer(m_Layers[i], LayerFieldName(i).c_str());
}
TARNE_IMPLEMENT_TRANSFERS(NavMeshLayers)

NavMeshLayers* GetNavMeshLayers()
{
    return dynamic_pptr_cast<NavMeshLayers>(GetManagerContext().FindManager(ManagerContext::kNavMeshLayers));
}
} // namespace Tarne

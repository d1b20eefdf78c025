#pragma once
// The levels of detail of one object: per level a screen-relative height threshold and the
// renderers that draw it. While its game object is active the group holds a record in the LOD
// group manager (index 0 while disabled) and claims its renderers, whose scene nodes carry the
// group's index and their level bits. A renderer belongs to at most one group. Main thread only.

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/Utilities/StlAllocator.h"
#include "Runtime/Utilities/Vector3f.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace Tarne
{
class Renderer;

struct LODRenderer
{
    static constexpr std::string_view kTypeName = "LODRenderer";
    PPtr<Renderer> renderer;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(renderer, "renderer");
    }
};

struct LOD
{
    static constexpr std::string_view kTypeName = "LOD";
    float screenRelativeHeight = 0.0f; // decreases with the level
    std::vector<LODRenderer> renderers;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(screenRelativeHeight, "screenRelativeHeight");
        transfer.Transfer(renderers, "renderers");
    }
};

class LODGroup : public Component
{
public:
    static constexpr std::string_view kClassName = "LODGroup";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Component;

    // Creates the manager and lets the renderer scene ask it for the LOD masks of each pass.
    static void InitializeClass();
    static void CleanupClass();

    LODGroup(MemLabelId memLabel, ObjectCreationMode mode);
    ~LODGroup() override;
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(int awakeMode) override;
    // At most kMaximumLODLevels levels.
    void CheckConsistency() override;
    void Reset() override;
    // Three levels at heights 0.6, 0.3 and 0.1, without renderers.
    void ResetFromContext() override;
    void Deactivate(int deactivateMode) override;
    TARNE_DECLARE_TRANSFERS();

    void Register();
    void Unregister();
    void RegisterRenderers();
    void UnregisterRenderers();
    // Called by a renderer that is destroyed while this group holds it.
    void RemoveRenderer(Renderer& renderer);
    // The group's manager index and the renderer's level bits (bit i: LOD i lists it).
    std::pair<int, uint32_t> GetLODGroupIndexAndMask(const Renderer& renderer) const;
    // Stores the index and writes it into the scene nodes of the registered renderers.
    void SetManagerIndex(int index);
    int GetManagerIndex() const { return m_ManagerIndex; }
    // The largest absolute component of the transform's lossy world scale.
    float GetWorldSpaceSize() const;
    // Recomputes the record from the transform: all of it on a scale change, else its point.
    void OnTransformChanged(int changeMask);

    const std::vector<LOD>& GetLODs() const { return m_LODs; }
    // Re-registers a registered group with the new levels.
    void SetLODs(std::vector<LOD> lods);
    bool GetEnabled() const { return m_Enabled; }
    // Re-registers a registered group: index 0 while disabled.
    void SetEnabled(bool enabled);
    const Vector3f& GetLocalReferencePoint() const { return m_LocalReferencePoint; }
    void SetLocalReferencePoint(const Vector3f& point) { m_LocalReferencePoint = point; }
    float GetSize() const { return m_Size; }
    void SetSize(float size) { m_Size = size; }
    float GetScreenRelativeTransitionHeight() const { return m_ScreenRelativeTransitionHeight; }
    void SetScreenRelativeTransitionHeight(float height) { m_ScreenRelativeTransitionHeight = height; }
    const std::vector<Renderer*, StlAllocator<Renderer*, kMemDynamicArray>>& GetRegisteredRenderers() const
    {
        return m_RegisteredRenderers;
    }

private:
    // The record's input from the transform; heights points into scratch.
    LODGroupShape ComputeShape(float (&heights)[kMaximumLODLevels]) const;
    void ReRegister();

    Vector3f m_LocalReferencePoint = Vector3f::zero;
    float m_Size = 1.0f;
    std::vector<LOD> m_LODs;
    int m_ManagerIndex = -1; // -1 unregistered, 0 registered while disabled
    bool m_Enabled = true;
    float m_ScreenRelativeTransitionHeight = 0.0f;
    std::vector<Renderer*, StlAllocator<Renderer*, kMemDynamicArray>> m_RegisteredRenderers;
};
} // namespace Tarne

#pragma once
// A component that can be switched on and off and takes part in the per-frame updates. A
// behaviour that is enabled and whose game object is active in the hierarchy is added to its
// managers; what that means is up to the concrete class (AddToManager, RemoveFromManager).

#include "Runtime/BaseClasses/Component.h"

namespace Tarne
{
class Behaviour : public Component
{
public:
    static constexpr std::string_view kClassName = "Behaviour";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Component;

    Behaviour(MemLabelId memLabel, ObjectCreationMode mode) : Component(memLabel, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }

    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(int awakeMode) override;
    void Deactivate(int deactivateMode) override;

    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void SetEnabled(bool enabled);
    virtual void AddToManager() = 0;
    virtual void RemoveFromManager() = 0;

    bool GetEnabled() const { return m_Enabled != 0; }
    bool IsAddedToManager() const { return m_IsAdded; }
    // The serialized byte as a reader stores it; takes effect at the next AwakeFromLoad.
    void SetEnabledFromFile(uint8_t enabled) { m_Enabled = enabled != 0 ? 1 : 0; }
    void UpdateEnabledState(bool active);

    TARNE_DECLARE_TRANSFERS();

private:
    uint8_t m_Enabled = 1;
    bool m_IsAdded = false; // AddToManager called more recently than RemoveFromManager
};
} // namespace Tarne

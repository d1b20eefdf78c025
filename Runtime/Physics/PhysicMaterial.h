#pragma once
// The friction and bounciness of collider surfaces. Each loaded material owns one kit material
// of the main scene, whose index colliders give their shapes; the physics manager's default
// material is also copied into the kit's material 0.

#include "External/PhysicsKit/NxMaterial.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Utilities/Vector3f.h"

namespace Tarne
{
class PhysicMaterial : public NamedObject
{
public:
    static constexpr std::string_view kClassName = "PhysicMaterial";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = NamedObject;

    PhysicMaterial(MemLabelId memLabel, ObjectCreationMode mode) : NamedObject(memLabel, mode) {}
    ~PhysicMaterial() override;
    int GetClassIDVirtual() const override { return kClassID; }

    // The old key "bouncyness" reads as "bounciness".
    static void InitializeClass();
    static void CleanupClass() {}

    void Reset() override;
    void AwakeFromLoad(int awakeMode) override;
    bool MainThreadCleanup() override;
    TARNE_DECLARE_TRANSFERS();

    void ReleaseKitMaterial();
    // After scene recreation: a new kit material from the saved description, then the awake step.
    void RestoreKitMaterial(const PhysicsKit::NxMaterialDesc& desc);
    void CopyToDefaultKitMaterial();
    PhysicsKit::NxMaterial* GetKitMaterial() const { return m_KitMaterial; }
    int GetKitMaterialIndex() const { return m_KitMaterialIndex; }
    int GetOwnerID() const { return m_OwnerID; }

    // The per-owner instance a collider's script material reads.
    static PhysicMaterial* GetInstantiatedMaterial(PhysicMaterial* existing, Object* owner);

    Vector3f frictionDirection2 = Vector3f(0, 0, 0);
    int frictionCombine = 0;
    int bounceCombine = 0;
    float dynamicFriction = 0.4f;
    float staticFriction = 0.4f;
    float bounciness = 0;
    float dynamicFriction2 = 0;
    float staticFriction2 = 0;

private:
    int m_KitMaterialIndex = -1;
    PhysicsKit::NxMaterial* m_KitMaterial = nullptr;
    int m_OwnerID = 0;
};
} // namespace Tarne

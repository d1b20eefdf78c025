/*
 * Mirrors the surface settings of a material component into a kit material of the main scene.
 * AwakeFromLoad is the single place that pushes the fields: it creates the kit material on first
 * use and overwrites it later, so field changes reach the kit only through it. When the component
 * is the manager's resolved default, the result is copied on to kit material 0. Release clears the
 * pointer, which lets cleanup paths run one after another.
 */
#include "Runtime/Physics/PhysicMaterial.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"
#include "Runtime/Serialize/TransferFunctions/TransferNameConversions.h"

#include <algorithm>
#include <string>

namespace Tarne
{
using namespace PhysicsKit;

PhysicMaterial::~PhysicMaterial() { ReleaseKitMaterial(); }

void PhysicMaterial::InitializeClass()
{
    if (TransferNameConversions* conversions = TransferNameConversions::Get())
        conversions->AddRenamedField("PhysicMaterial", "bouncyness", "bounciness");
}

void PhysicMaterial::Reset()
{
    Super::Reset();
    frictionDirection2 = Vector3f(0, 0, 0);
    frictionCombine = bounceCombine = 0;
    dynamicFriction = staticFriction = 0.4f;
    bounciness = 0;
    dynamicFriction2 = staticFriction2 = 0;
}

bool PhysicMaterial::MainThreadCleanup()
{
    // The destructor calls this again and then finds a null pointer.
    ReleaseKitMaterial();
    return Super::MainThreadCleanup();
}

void PhysicMaterial::ReleaseKitMaterial()
{
    // Goes through the material's own scene, so it has to happen before that scene is released.
    if (m_KitMaterial != nullptr)
        m_KitMaterial->getScene().releaseMaterial(*m_KitMaterial);
    m_KitMaterial = nullptr;
}

void PhysicMaterial::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    NxMaterialDesc desc;
    desc.dynamicFriction = dynamicFriction;
    desc.staticFriction = staticFriction;
    // Restitution is kept within 0 to 1: a bounciness of 1.5 reaches the kit as 1, while the field
    // keeps 1.5.
    desc.restitution = std::clamp(bounciness, 0.0f, 1.0f);
    desc.dynamicFrictionV = dynamicFriction2;
    desc.staticFrictionV = staticFriction2;
    desc.dirOfAnisotropy = NxVec3(1, 0, 0);
    desc.flags = 0;
    desc.frictionCombineMode = frictionCombine;
    desc.restitutionCombineMode = bounceCombine;
    // Loading into the existing kit material keeps its index, which shapes refer to. Without a
    // scene nothing is created and the function stops below.
    if (m_KitMaterial != nullptr)
        m_KitMaterial->loadFromDesc(desc);
    else if (NxScene* scene = GetPhysicsScene())
    {
        m_KitMaterial = scene->createMaterial(desc);
        m_KitMaterialIndex = m_KitMaterial != nullptr ? m_KitMaterial->getMaterialIndex() : -1;
    }
    if (m_KitMaterial == nullptr)
        return;
    // A direction shorter than 0.1 counts as none: (0, 0, 0.05) turns anisotropy off, while (0, 0,
    // 2) is normalized to (0, 0, 1) and turns it on. This also keeps the division away from zero.
    const float length = Magnitude(frictionDirection2);
    if (length < 0.1f)
    {
        m_KitMaterial->setDirOfAnisotropy(NxVec3(0, 0, 0));
        m_KitMaterial->setFlags(m_KitMaterial->getFlags() & ~uint32_t(NX_MF_ANISOTROPIC));
    }
    else
    {
        m_KitMaterial->setDirOfAnisotropy(ToNx(frictionDirection2 / length));
        m_KitMaterial->setFlags(m_KitMaterial->getFlags() | NX_MF_ANISOTROPIC);
    }
    // Comes last because the copy reads the finished kit material, anisotropy included.
    const PhysicsManager* manager = GetPhysicsManager();
    if (manager != nullptr && manager->GetResolvedDefaultMaterial() == this)
        CopyToDefaultKitMaterial();
}

void PhysicMaterial::RestoreKitMaterial(const NxMaterialDesc& desc)
{
    if (NxScene* scene = GetPhysicsScene())
    {
        // Replaces the pointer without releasing anything, so ReleaseKitMaterial must have run
        // before.
        m_KitMaterial = scene->createMaterial(desc);
        m_KitMaterialIndex = m_KitMaterial != nullptr ? m_KitMaterial->getMaterialIndex() : -1;
    }
    // Finds the kit material just made and loads the component's fields into it, then refreshes
    // the default copy if needed.
    AwakeFromLoad(0);
}

void PhysicMaterial::CopyToDefaultKitMaterial()
{
    NxScene* scene = GetPhysicsScene();
    if (scene == nullptr || m_KitMaterial == nullptr)
        return;
    NxMaterialDesc desc;
    m_KitMaterial->saveToDesc(desc);
    // Shapes without a material of their own can use index 0; it gets the values, not the
    // identity, of this material.
    scene->getMaterialFromIndex(0)->loadFromDesc(desc);
}

PhysicMaterial* PhysicMaterial::GetInstantiatedMaterial(PhysicMaterial* existing, Object* owner)
{
    const int ownerID = owner != nullptr ? owner->GetInstanceID() : 0;
    // An instance already made for this owner is reused, so repeated reads do not pile up copies.
    // With a null owner the ID is 0, which matches any material that was never instantiated.
    if (existing != nullptr && existing->m_OwnerID == ownerID)
        return existing;
    PhysicMaterial* material = CreateObject<PhysicMaterial>();
    if (material == nullptr)
        return existing;
    // Gives the fields their defaults, which remain in force when there is nothing to copy from.
    material->Reset();
    if (existing == nullptr)
        material->SetName("Default (Instance)");
    else
    {
        material->SetName((std::string(existing->GetName()) + " (Instance)").c_str());
        material->frictionCombine = existing->frictionCombine;
        material->bounceCombine = existing->bounceCombine;
        material->dynamicFriction = existing->dynamicFriction;
        material->staticFriction = existing->staticFriction;
        material->bounciness = existing->bounciness;
        material->dynamicFriction2 = existing->dynamicFriction2;
        material->staticFriction2 = existing->staticFriction2;
        material->frictionDirection2 = existing->frictionDirection2;
    }
    material->m_OwnerID = ownerID;
    // Runs after the fields are copied, because this call builds the kit material from them.
    material->AwakeFromLoad(0);
    return material;
}

template <class TransferFunction>
void PhysicMaterial::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(1);
    transfer.Transfer(dynamicFriction, "dynamicFriction", kMetaFlagPlainSetting);
    transfer.Transfer(staticFriction, "staticFriction", kMetaFlagPlainSetting);
    transfer.Transfer(bounciness, "bounciness", kMetaFlagPlainSetting);
    transfer.Transfer(frictionCombine, "frictionCombine");
    transfer.Transfer(bounceCombine, "bounceCombine");
    transfer.Transfer(frictionDirection2, "frictionDirection2", kMetaFlagVectorValue);
    transfer.Transfer(dynamicFriction2, "dynamicFriction2");
    transfer.Transfer(staticFriction2, "staticFriction2");
}

TARNE_IMPLEMENT_TRANSFERS(PhysicMaterial)
} // namespace Tarne

/*
 * Checks how a physic material's fields reach its kit material and how instances are tied to an
 * owner. Tests change the public fields, call AwakeFromLoad(0) to pass them on, and then read the
 * kit's side.
 */
#include "Runtime/Physics/PhysicMaterial.h"
#include "Tests/Runtime/Physics/PhysicsTestEnvironment.h"

namespace Tarne::TestSupport
{
namespace
{
class PhysicMaterialTest : public PhysicsFixture
{
protected:
    // The material is returned before it wakes, so a test calls AwakeFromLoad once its fields are
    // set. The fixture destroys it later.
    PhysicMaterial* Make(const char* name)
    {
        PhysicMaterial* material = CreateObject<PhysicMaterial>();
        material->Reset();
        material->SetName(name);
        materials.push_back(material);
        return material;
    }
    // Materials go first, while the physics manager and its scene still exist; the base call takes
    // the manager away.
    void TearDown() override
    {
        for (PhysicMaterial* m : materials)
            Object::DestroyAndUnregister(m);
        PhysicsFixture::TearDown();
    }
    std::vector<PhysicMaterial*> materials;
};

TEST_F(PhysicMaterialTest, BouncinessIsClampedOnTheWayToTheKit)
{
    for (auto [given, expected] : {std::pair{1.5f, 1.0f}, std::pair{-0.2f, 0.0f}, std::pair{0.3f, 0.3f}})
    {
        PhysicMaterial* material = Make("Bouncy");
        material->bounciness = given;
        material->AwakeFromLoad(0);
        ASSERT_NE(material->GetKitMaterial(), nullptr);
        EXPECT_FLOAT_EQ(material->GetKitMaterial()->GetDesc().restitution, expected);
        // Only the kit's copy is clamped: 1.5 arrives there as 1.0 while the field keeps 1.5.
        EXPECT_FLOAT_EQ(material->bounciness, given);
    }
}

TEST_F(PhysicMaterialTest, ShortFrictionDirectionsTurnAnisotropyOff)
{
    PhysicMaterial* material = Make("Ice");
    // A length of 0.05 counts as no direction, so the flag is off and the kit gets a zero vector.
    // The length of 3 below is normalised to (0, 1, 0).
    material->frictionDirection2 = Vector3f(0.05f, 0, 0);
    material->AwakeFromLoad(0);
    EXPECT_EQ(material->GetKitMaterial()->getFlags() & PhysicsKit::NX_MF_ANISOTROPIC, 0u);
    EXPECT_EQ(material->GetKitMaterial()->getDirOfAnisotropy(), PhysicsKit::NxVec3(0, 0, 0));
    material->frictionDirection2 = Vector3f(0, 3, 0);
    material->AwakeFromLoad(0);
    EXPECT_NE(material->GetKitMaterial()->getFlags() & PhysicsKit::NX_MF_ANISOTROPIC, 0u);
    EXPECT_EQ(material->GetKitMaterial()->getDirOfAnisotropy(), PhysicsKit::NxVec3(0, 1, 0));
}

TEST_F(PhysicMaterialTest, InstancesBelongToOneOwner)
{
    PhysicMaterial* shared = Make("Rubber");
    shared->dynamicFriction = 0.9f;
    shared->AwakeFromLoad(0);
    GameObject* a = MakeObject("A", Vector3f(0, 0, 0));
    GameObject* b = MakeObject("B", Vector3f(0, 0, 0));
    PhysicMaterial* forA = PhysicMaterial::GetInstantiatedMaterial(shared, a);
    // The caller gets a new object here, so it is added to the list for TearDown to destroy.
    materials.push_back(forA);
    EXPECT_NE(forA, shared);
    EXPECT_STREQ(forA->GetName(), "Rubber (Instance)");
    EXPECT_FLOAT_EQ(forA->dynamicFriction, 0.9f);
    EXPECT_STREQ(shared->GetName(), "Rubber");
    // Asking again for the same owner returns the same pointer. It must not be listed twice, or
    // TearDown would destroy it twice.
    EXPECT_EQ(PhysicMaterial::GetInstantiatedMaterial(forA, a), forA);
    PhysicMaterial* forB = PhysicMaterial::GetInstantiatedMaterial(forA, b);
    materials.push_back(forB);
    // The source was already A's instance, so B's copy gets the suffix a second time.
    EXPECT_STREQ(forB->GetName(), "Rubber (Instance) (Instance)");
    PhysicMaterial* fresh = PhysicMaterial::GetInstantiatedMaterial(nullptr, a);
    materials.push_back(fresh);
    // With no source, the instance starts from default values and already has a kit material
    // without a separate wake.
    EXPECT_STREQ(fresh->GetName(), "Default (Instance)");
    EXPECT_FLOAT_EQ(fresh->dynamicFriction, 0.4f);
    EXPECT_NE(fresh->GetKitMaterial(), nullptr);
}

TEST_F(PhysicMaterialTest, EditingTheDefaultMaterialUpdatesKitMaterialZero)
{
    PhysicMaterial* material = Make("Ground");
    material->AwakeFromLoad(0);
    manager->SetDefaultMaterial(material);
    material->dynamicFriction = 0.123f;
    // Waking the material that is the default also has to write its values into the scene's
    // material 0.
    material->AwakeFromLoad(0);
    EXPECT_FLOAT_EQ(GetPhysicsScene()->getMaterialFromIndex(0)->GetDesc().dynamicFriction, 0.123f);
    // An empty reference restores the built-in default with a dynamic friction of 0.6, which
    // differs from the 0.4 of a material instanced from null.
    manager->SetDefaultMaterial(PPtr<PhysicMaterial>());
    EXPECT_FLOAT_EQ(GetPhysicsScene()->getMaterialFromIndex(0)->GetDesc().dynamicFriction, 0.6f);
}
} // namespace
} // namespace Tarne::TestSupport

/*
 * Checks how mesh colliders cook, share and release their kit meshes, and that a body really
 * collides with the result. A test builds geometry with MakeMesh, hangs it on objects with
 * AddMeshCollider, and then compares kit mesh pointers and the SDK's mesh counts around a change.
 * The SDK is shared by the tests, so counts depend on earlier tests having released what they
 * cooked.
 */
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Tests/Runtime/Physics/PhysicsTestEnvironment.h"

#include "External/PhysicsKit/NxPhysicsSDK.h"

namespace Tarne::TestSupport
{
namespace
{
class MeshColliderTest : public PhysicsFixture
{
protected:
    // The base call comes first because it destroys the game objects with their colliders. No
    // collider then still refers to a mesh when the loop destroys it.
    void TearDown() override
    {
        PhysicsFixture::TearDown();
        for (Mesh* mesh : meshes)
            Object::DestroyAndUnregister(mesh);
    }

    // The fixture owns the returned mesh and destroys it in TearDown, so a test must not destroy
    // it itself.
    Mesh* MakeMesh(const std::vector<Vector3f>& positions, const std::vector<uint32_t>& indices,
                   GfxPrimitiveType topology = kPrimitiveTriangles)
    {
        Mesh* mesh = CreateObject<Mesh>();
        mesh->Reset();
        mesh->SetVertices(positions.data(), uint32_t(positions.size()));
        mesh->SetIndices(indices.data(), uint32_t(indices.size()), 0, topology, 0);
        meshes.push_back(mesh);
        return mesh;
    }

    // A ramp 4 wide rising from (-2, 0) to (2, 2) along x: its top and its flat bottom.
    Mesh* MakeRamp()
    {
        // The slope's height at x is (x + 2) / 2: 0 at x = -2 and 2 at x = 2. The raycast and
        // rolling tests work out their expected heights from this.
        return MakeMesh({{-2, 0, -2}, {2, 2, -2}, {2, 2, 2}, {-2, 0, 2}, {2, 0, -2}, {2, 0, 2}},
                        {0, 2, 1, 0, 3, 2, 0, 1, 4, 3, 5, 2, 1, 2, 5, 1, 5, 4});
    }

    // Convexity and mesh are set before the collider joins the object and wakes, so the first
    // shape is already of the wanted kind. The mesh may be null.
    MeshCollider* AddMeshCollider(const char* name, const Vector3f& position, Mesh* mesh, bool convex = false)
    {
        GameObject* go = MakeObject(name, position);
        MeshCollider* collider = CreateObject<MeshCollider>();
        collider->Reset();
        collider->SetConvex(convex);
        collider->SetSharedMesh(mesh);
        go->AddComponentInternal(collider);
        collider->AwakeFromLoad(GameObject::kAddComponentAwakeMode);
        return collider;
    }

    std::vector<Mesh*> meshes;
};

TEST_F(MeshColliderTest, UnscaledCollidersShareTheMeshesCookingAndScaledOnesOwnTheirs)
{
    Mesh* ramp = MakeRamp();
    PhysicsKit::NxPhysicsSDK& sdk = *GetPhysicsSDK();
    MeshCollider* plain = AddMeshCollider("Plain", Vector3f(0, 0, 0), ramp);
    MeshCollider* again = AddMeshCollider("Again", Vector3f(10, 0, 0), ramp);
    ASSERT_NE(plain->GetShape(), nullptr);
    EXPECT_TRUE(plain->UsesSharedKitMesh());
    EXPECT_EQ(plain->GetKitMesh(), again->GetKitMesh());
    // The shared kit mesh is the one the Mesh itself hands out, so two colliders add only one
    // triangle mesh to the SDK.
    EXPECT_EQ(plain->GetKitMesh(), ramp->GetCollisionTriangleMesh());
    EXPECT_EQ(sdk.getNbTriangleMeshes(), 1u);

    GameObject* scaledObject = MakeObject("Scaled", Vector3f(20, 0, 0));
    // The scale is in place before the collider exists, so its first cooking already has to take
    // it into account.
    scaledObject->QueryTransform()->SetLocalScale(Vector3f(2, 1, 1));
    MeshCollider* scaled = Add<MeshCollider>(scaledObject);
    // Add has already woken the collider without a mesh, so it is this call that has to build the
    // shape.
    scaled->SetSharedMesh(ramp);
    ASSERT_NE(scaled->GetShape(), nullptr);
    EXPECT_FALSE(scaled->UsesSharedKitMesh());
    EXPECT_NE(scaled->GetKitMesh(), plain->GetKitMesh());
    EXPECT_EQ(sdk.getNbTriangleMeshes(), 2u);
    // The scale is baked in: the ramp's far edge sits at x = 20 + 4.
    RaycastHit hit;
    // World x = 23.9 is 3.9 from the object and 3.9 / 2 = 1.95 in the mesh's own space. The height
    // there is (1.95 + 2) / 2 = 1.975; an unscaled ramp would end at x = 22 and the ray would
    // miss.
    ASSERT_TRUE(manager->Raycast(Ray{Vector3f(23.9f, 5, 0), Vector3f(0, -1, 0)}, 10, hit, -1));
    EXPECT_NEAR(hit.point.y, (1.95f + 2) / 2, 1e-3f);

    // Scaling again cooks anew; destroying the scaled collider releases only its own mesh.
    scaledObject->QueryTransform()->SetLocalScale(Vector3f(3, 1, 1));
    EXPECT_NE(scaled->GetKitMesh(), nullptr);
    EXPECT_FALSE(scaled->UsesSharedKitMesh());
    // Still two: the shared mesh and one scaled mesh. A third would mean that the cooking for the
    // old scale was not released.
    EXPECT_EQ(sdk.getNbTriangleMeshes(), 2u);
    scaled->Cleanup();
    EXPECT_EQ(sdk.getNbTriangleMeshes(), 1u);
    EXPECT_NE(plain->GetShape(), nullptr);
}

TEST_F(MeshColliderTest, ConvexChangeAndReloadRebuildsAsTheOtherKindAndRecreateKeepsTheKitMesh)
{
    Mesh* ramp = MakeRamp();
    MeshCollider* collider = AddMeshCollider("Ramp", Vector3f(0, 0, 0), ramp);
    ASSERT_NE(collider->GetShape(), nullptr);
    EXPECT_EQ(collider->GetShape()->getType(), PhysicsKit::NX_SHAPE_MESH);
    collider->SetConvex(true);
    // The kind of shape is read after this reload, not straight after the setter.
    collider->AwakeFromLoad(0);
    ASSERT_NE(collider->GetShape(), nullptr);
    EXPECT_EQ(collider->GetShape()->getType(), PhysicsKit::NX_SHAPE_CONVEX);
    // Remembered so that Recreate can be seen to build on the same cooked mesh instead of cooking
    // again.
    void* kitMesh = collider->GetKitMesh();
    collider->Recreate();
    EXPECT_EQ(collider->GetKitMesh(), kitMesh);
    collider->SetSmoothSphereCollisions(true);
    collider->AwakeFromLoad(0);
    // Compared for equality, so no other mesh flag may be set either. The collider is still convex
    // at this point.
    EXPECT_EQ(collider->GetShape()->getMeshFlags(), uint32_t(PhysicsKit::NX_MESH_SMOOTH_SPHERE_COLLISIONS));
}

TEST_F(MeshColliderTest, MissingEmptyOrPointMeshesGiveNoShape)
{
    MeshCollider* none = AddMeshCollider("None", Vector3f(0, 0, 0), nullptr);
    EXPECT_EQ(none->GetShape(), nullptr);
    // One vertex, no indices and point topology leave no triangle to cook.
    Mesh* points = MakeMesh({{0, 0, 0}}, {}, kPrimitivePoints);
    MeshCollider* dots = AddMeshCollider("Points", Vector3f(0, 0, 0), points);
    EXPECT_EQ(dots->GetShape(), nullptr);
}

TEST_F(MeshColliderTest, ReleasingTheMeshsResourcesReleasesTheShapesThenTheSharedCookedMeshes)
{
    Mesh* ramp = MakeRamp();
    PhysicsKit::NxPhysicsSDK& sdk = *GetPhysicsSDK();
    // Taken before any collider is made, so the checks below measure only what this test adds and
    // releases.
    const uint32_t triangleMeshes = sdk.getNbTriangleMeshes(), convexMeshes = sdk.getNbConvexMeshes();
    MeshCollider* concave = AddMeshCollider("Ramp", Vector3f(0, 0, 0), ramp);
    MeshCollider* convex = AddMeshCollider("Hull", Vector3f(6, 0, 0), ramp, true);
    ASSERT_NE(concave->GetShape(), nullptr);
    ASSERT_NE(convex->GetShape(), nullptr);
    ASSERT_EQ(sdk.getNbTriangleMeshes(), triangleMeshes + 1);
    ASSERT_EQ(sdk.getNbConvexMeshes(), convexMeshes + 1);
    // The colliders stay on their objects through this call; what must go is their shapes and both
    // cooked forms, the triangle mesh and the convex one.
    ramp->UnloadVBOFromGfxDevice();
    EXPECT_EQ(concave->GetShape(), nullptr);
    EXPECT_EQ(convex->GetShape(), nullptr);
    EXPECT_EQ(sdk.getNbTriangleMeshes(), triangleMeshes);
    EXPECT_EQ(sdk.getNbConvexMeshes(), convexMeshes);
    // The mesh is still there: a collider given it again cooks afresh.
    concave->SetSharedMesh(ramp);
    EXPECT_NE(concave->GetShape(), nullptr);
    EXPECT_EQ(sdk.getNbTriangleMeshes(), triangleMeshes + 1);
}

TEST_F(MeshColliderTest, ABallRollsDownTheRamp)
{
    AddMeshCollider("Ramp", Vector3f(0, 0, 0), MakeRamp());
    // At x = 1.5 the slope is 1.75 high and the ball's underside starts at 2.5 - 0.25 = 2.25, so
    // it drops onto the ramp before it rolls.
    GameObject* ball = MakeObject("Ball", Vector3f(1.5f, 2.5f, 0));
    Add<SphereCollider>(ball)->SetRadius(0.25f);
    Rigidbody* body = Add<Rigidbody>(ball);
    Step(50);
    const Vector3f p = body->GetPosition();
    EXPECT_LT(p.x, 1.0f);                // it went down the slope, towards -x
    // Resting on this slope, the centre is 0.25 * sqrt(1.25), about 0.28, straight above the
    // surface. The margin of 0.1 allows some penetration but not a fall through.
    EXPECT_GT(p.y, (p.x + 2) / 2 + 0.1f); // on the surface, not through it
}
} // namespace
} // namespace Tarne::TestSupport

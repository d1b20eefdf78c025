/*
 * Checks how box, sphere and capsule colliders turn their settings and their object's transform
 * into kit shapes, and when those shapes exist at all. The tests follow a collider through
 * scaling, enabling, hiding, resizing and joining a body, then look at the shape, the actor or the
 * result of a ray. A shape exists only while the collider is active, enabled and has valid
 * dimensions, so the order in which size, activation and body are set matters in many tests.
 * Rejected dimensions are recognised by a missing shape together with a logged error.
 */
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Tests/Runtime/Physics/PhysicsTestEnvironment.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ManagerTransfers.h"

namespace Tarne::TestSupport
{
namespace
{
using CollidersTest = PhysicsFixture;

TEST_F(CollidersTest, KitDimensionsFollowTheLossyScale)
{
    GameObject* a = MakeObject("Sphere", Vector3f(0, 0, 0));
    a->QueryTransform()->SetLocalScale(Vector3f(1, 3, -2));
    // A sphere takes the largest scale by absolute value: 0.5 * 3 = 1.5. The mirrored -2 counts as
    // 2.
    EXPECT_FLOAT_EQ(Add<SphereCollider>(a)->GetKitRadius(), 1.5f);

    GameObject* b = MakeObject("Capsule", Vector3f(5, 0, 0));
    CapsuleCollider* unit = Add<CapsuleCollider>(b);
    EXPECT_FLOAT_EQ(unit->GetKitRadius(), 0.5f);
    // The default height of 1 is used up by the two round ends, 1 - 2 * 0.5 = 0, and the straight
    // part is kept at a minimum of 1e-5 because it must stay above zero.
    EXPECT_FLOAT_EQ(unit->GetKitHeight(), 1e-5f);

    GameObject* c = MakeObject("Sideways", Vector3f(10, 0, 0));
    c->QueryTransform()->SetLocalScale(Vector3f(4, 1, 1));
    CapsuleCollider* sideways = Add<CapsuleCollider>(c);
    // Direction 0 lays the capsule along x, but the scale of 4 on x still goes into the radius and
    // the height is scaled by 1. The scale axes do not turn with the direction.
    sideways->SetDirection(0);
    EXPECT_FLOAT_EQ(sideways->GetKitRadius(), 2.0f);
    EXPECT_FLOAT_EQ(sideways->GetKitHeight(), 1e-5f); // max(1e-5, 1) - 2 * 0.5 * 4, clamped

    GameObject* d = MakeObject("Mirrored", Vector3f(15, 0, 0));
    d->QueryTransform()->SetLocalScale(Vector3f(-2, 1, 1));
    BoxCollider* box = Add<BoxCollider>(d);
    // Mirroring leaves the extents positive: a size of 1 scaled by -2 gives a half extent of 1.
    EXPECT_EQ(box->GetKitHalfExtents(), Vector3f(1, 0.5f, 0.5f));
    ASSERT_NE(box->GetShape(), nullptr);
}

TEST_F(CollidersTest, ZeroBoxIsRefusedWithTheColliderError)
{
    LogCapture log;
    GameObject* go = MakeObject("Flat", Vector3f(0, 0, 0));
    // One scale of zero is enough to make the box flat, and a flat box is refused.
    go->QueryTransform()->SetLocalScale(Vector3f(1, 0, 1));
    BoxCollider* box = Add<BoxCollider>(go);
    EXPECT_EQ(box->GetShape(), nullptr);
    EXPECT_TRUE(log.Contains("This collider has some illegal parameters."));
    // A body whose only collider has no shape must still simulate; the steps check that its
    // position does not become NaN or infinite.
    Rigidbody* body = Add<Rigidbody>(go);
    for (int i = 0; i < 5; ++i)
        manager->FixedUpdate();
    EXPECT_TRUE(std::isfinite(body->GetPosition().y));
}

TEST_F(CollidersTest, ColliderUnderAnInactiveBodyAttachesFurtherUp)
{
    GameObject* root = MakeObject("Root", Vector3f(0, 0, 0));
    Rigidbody* rootBody = Add<Rigidbody>(root);
    GameObject* middle = MakeObject("Middle", Vector3f(0, 0, 0), root->QueryTransform());
    Add<Rigidbody>(middle);
    GameObject* leaf = MakeObject("Leaf", Vector3f(0, 1, 0), middle->QueryTransform());
    // This sets only the flag, so the cached active state of the object and of its child has to be
    // reset by hand before the search reads it.
    middle->SetSelfActiveInternal(false);
    middle->ResetActiveCache();
    leaf->ResetActiveCache();
    // The collider is added without being awakened, so only the upward search is tested here and
    // no shape takes part.
    BoxCollider* box = CreateObject<BoxCollider>();
    box->Reset();
    leaf->AddComponentInternal(box);
    // The body on the inactive middle object is passed over. Below, the argument names a body to
    // leave out, and with the root's excluded nothing remains.
    EXPECT_EQ(box->FindAttachedRigidbody(nullptr), rootBody);
    EXPECT_EQ(box->FindAttachedRigidbody(rootBody), nullptr);
}

// A content tool joins a game object's list before each component's own reference: a body listed
// but not yet attached must not be dereferenced, and the collider stands alone meanwhile.
TEST_F(CollidersTest, BodyListedButNotAttachedLeavesTheColliderStatic)
{
    GameObject* go = MakeObject("Joining", Vector3f(0, 0, 0));
    auto* body = CreateObject<Rigidbody>();
    body->Reset();
    // Puts the body into the list directly, so the object knows the component while the component
    // has no reference back to the object yet.
    go->GetComponentContainerInternal().push_back({Rigidbody::kClassID, body});
    BoxCollider* box = Add<BoxCollider>(go);
    EXPECT_EQ(box->FindAttachedRigidbody(nullptr), nullptr);
    ASSERT_NE(box->GetShape(), nullptr);
    EXPECT_EQ(box->GetAttachedRigidbody(), nullptr);
    EXPECT_EQ(body->GetActor(), nullptr);
}

TEST_F(CollidersTest, EnablingRebuildsTheShapeAndTheSameValueDoesNothing)
{
    BoxCollider* box = Add<BoxCollider>(MakeObject("Box", Vector3f(0, 0, 0)));
    // Kept to prove that enabling an enabled collider does not rebuild: the pointer must stay the
    // same.
    PhysicsKit::NxShape* shape = box->GetShape();
    ASSERT_NE(shape, nullptr);
    box->SetEnabled(true);
    EXPECT_EQ(box->GetShape(), shape);
    box->SetEnabled(false);
    EXPECT_EQ(box->GetShape(), nullptr);
    box->SetEnabled(true);
    // Only the presence of a shape is checked, not a different address, because a new shape may
    // well be placed where the old one was.
    EXPECT_NE(box->GetShape(), nullptr);
}

TEST_F(CollidersTest, TriggerOnABodyLeavesItsInertiaAlone)
{
    GameObject* go = MakeObject("Body", Vector3f(0, 0, 0));
    Add<BoxCollider>(go);
    Rigidbody* body = Add<Rigidbody>(go);
    // A copy taken before the trigger joins, so the later comparison is not made against a value
    // that changes along with the actor.
    const PhysicsKit::NxVec3 inertia = body->GetActor()->getMassSpaceInertiaTensor();
    GameObject* child = MakeObject("Zone", Vector3f(3, 0, 0), go->QueryTransform());
    BoxCollider* zone = CreateObject<BoxCollider>();
    zone->Reset();
    // Set before the collider awakens, so the shape is created as a trigger and does not join the
    // body as a solid first. At x = 3 a solid box would clearly change the inertia.
    zone->SetIsTrigger(true);
    child->AddComponentInternal(zone);
    zone->AwakeFromLoad(GameObject::kAddComponentAwakeMode);
    ASSERT_EQ(zone->GetAttachedRigidbody(), body);
    EXPECT_EQ(body->GetActor()->getMassSpaceInertiaTensor(), inertia);
}

TEST_F(CollidersTest, CentreChangesMoveStaticActorsAndLocalPosesOnBodies)
{
    BoxCollider* wall = Add<BoxCollider>(MakeObject("Wall", Vector3f(1, 0, 0)));
    // Without a body the whole static actor moves: the object's x of 1 and the new centre's y of 2
    // both appear in the global pose.
    wall->SetCenter(Vector3f(0, 2, 0));
    EXPECT_NEAR(wall->GetShape()->getGlobalPose().t.y, 2.0f, 1e-5f);
    EXPECT_NEAR(wall->GetShape()->getGlobalPose().t.x, 1.0f, 1e-5f);

    GameObject* go = MakeObject("Body", Vector3f(0, 0, 0));
    BoxCollider* own = Add<BoxCollider>(go);
    Rigidbody* body = Add<Rigidbody>(go);
    // Serves as the expected pose: a collider on the body's own object, with its centre at zero,
    // sits at the actor's origin.
    PhysicsKit::NxMat34 identity;
    EXPECT_EQ(own->GetShape()->getLocalPose().t, identity.t);
    // On a body the offset goes into the shape's local pose, and the centre of mass has to be
    // computed again, since this is the body's only shape.
    own->SetCenter(Vector3f(0, 0, 1));
    EXPECT_NEAR(own->GetShape()->getLocalPose().t.z, 1.0f, 1e-5f);
    EXPECT_NEAR(body->GetActor()->getCMassLocalPosition().z, 1.0f, 1e-5f);
}

TEST_F(CollidersTest, ContinuousCollisionGivesEachPrimitiveItsSkeleton)
{
    GameObject* go = MakeObject("Fast", Vector3f(0, 0, 0));
    Rigidbody* body = Add<Rigidbody>(go);
    // The first point is compared too, because the counts alone would not show a skeleton of the
    // wrong size.
    struct Case
    {
        Collider* collider;
        size_t vertices, triangles;
        PhysicsKit::NxVec3 first;
    };
    BoxCollider* box = Add<BoxCollider>(go);
    box->SetSize(Vector3f(2, 4, 6));
    GameObject* s = MakeObject("Ball", Vector3f(0, 0, 0), go->QueryTransform());
    SphereCollider* sphere = Add<SphereCollider>(s);
    GameObject* c = MakeObject("Pill", Vector3f(0, 0, 0), go->QueryTransform());
    CapsuleCollider* capsule = Add<CapsuleCollider>(c);
    // A height of 3 less two radii of 0.5 leaves a straight part of 2, so the ends are centred 1
    // above and below the middle.
    capsule->SetHeight(3);
    // The skeletons are built with the shapes, from the dimensions of that moment.
    body->SetCollisionDetectionMode(1);
    // The skeletons are smaller than their shapes. The box's half extents of (1, 2, 3) become
    // (0.5, 1, 1.5) and the sphere's radius of 0.5 becomes 0.25. The capsule halves only its
    // radius and keeps the straight part, so its lowest point is -0.25 - 1 = -1.25.
    const Case cases[] = {
        {box, 8, 12, PhysicsKit::NxVec3(0.5f, -1, -1.5f)},
        {sphere, 6, 8, PhysicsKit::NxVec3(0, -0.25f, 0)},
        {capsule, 10, 16, PhysicsKit::NxVec3(0, -0.25f - 1.0f, 0)},
    };
    for (const Case& k : cases)
    {
        ASSERT_NE(k.collider->GetShape(), nullptr);
        const PhysicsKit::NxCCDSkeleton* skeleton = k.collider->GetShape()->getCCDSkeleton();
        ASSERT_NE(skeleton, nullptr);
        EXPECT_EQ(skeleton->points.size(), k.vertices);
        // Three indices make a triangle, so the box's 12 triangles need 36.
        EXPECT_EQ(skeleton->indices.size(), k.triangles * 3);
        EXPECT_NEAR(skeleton->points[0].x, k.first.x, 1e-5f);
        EXPECT_NEAR(skeleton->points[0].y, k.first.y, 1e-5f);
        EXPECT_NEAR(skeleton->points[0].z, k.first.z, 1e-5f);
    }
}

TEST_F(CollidersTest, ResetFromContextWithoutARendererGivesTheDefaults)
{
    GameObject* go = MakeObject("Plain", Vector3f(0, 0, 0));
    BoxCollider* box = Add<BoxCollider>(go);
    // A size other than the default, so that the reset is visible; the capsule's radius of 2 below
    // does the same.
    box->SetSize(Vector3f(3, 3, 3));
    box->ResetFromContext();
    EXPECT_EQ(box->GetSize(), Vector3f(1, 1, 1));
    CapsuleCollider* capsule = Add<CapsuleCollider>(go);
    capsule->SetRadius(2);
    capsule->ResetFromContext();
    EXPECT_FLOAT_EQ(capsule->GetRadius(), 0.5f);
    EXPECT_FLOAT_EQ(capsule->GetHeight(), 1.0f);
}

TEST_F(CollidersTest, TriggersHideFromRaysWhenTheSettingsSaySo)
{
    // The last argument decides whether rays hit triggers; it is false here and set to true again
    // at the end.
    ASSERT_TRUE(ReadObjectBytes(*manager, PhysicsManagerBytes(6, 2, 0.15f, 32, false)));
    BoxCollider* zone = Add<BoxCollider>(MakeObject("Zone", Vector3f(0, 0, 3)));
    const Ray ray{Vector3f(0, 0, 0), Vector3f(0, 0, 1)};
    RaycastHit hit;
    EXPECT_TRUE(manager->Raycast(ray, INFINITY, hit, -1));
    zone->SetIsTrigger(true);
    EXPECT_FALSE(manager->Raycast(ray, INFINITY, hit, -1));
    // Clearing the trigger flag has to bring the collider back for rays, so the change must work
    // in both directions on a living collider.
    zone->SetIsTrigger(false);
    EXPECT_TRUE(manager->Raycast(ray, INFINITY, hit, -1));
    ASSERT_TRUE(ReadObjectBytes(*manager, PhysicsManagerBytes(6, 2, 0.15f, 32, true)));
}

TEST_F(CollidersTest, ColliderRaycastTestsOnlyItsOwnShape)
{
    BoxCollider* near = Add<BoxCollider>(MakeObject("Near", Vector3f(0, 0, 2)));
    BoxCollider* far = Add<BoxCollider>(MakeObject("Far", Vector3f(0, 0, 5)));
    RaycastHit hit;
    ASSERT_TRUE(far->Raycast({Vector3f(0, 0, 0), Vector3f(0, 0, 1)}, INFINITY, hit));
    EXPECT_EQ(hit.collider, far);
    // The front face of the far box is at 5 - 0.5 = 4.5. The near box stands in the way and would
    // give 1.5, but it is not considered.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    near->SetEnabled(false);
    // A disabled collider has no shape to test, so its own ray query must report a miss.
    EXPECT_FALSE(near->Raycast({Vector3f(0, 0, 0), Vector3f(0, 0, 1)}, INFINITY, hit));
}
// The widget kit sizes a box from its active widgets, so one built while hidden starts at zero,
// is refused on activation and only gets a real size afterwards.
TEST_F(CollidersTest, BoxRefusedAtActivationTakesItsShapeFromALaterValidSize)
{
    LogCapture log;
    GameObject* go = MakeObject("Button", Vector3f(0, 0, 40));
    // Hidden before the collider is added, so the zero size is first judged at activation and not
    // when the component joins.
    go->Deactivate(0);
    BoxCollider* box = Add<BoxCollider>(go);
    box->SetSize(Vector3f(0, 0, 1));
    box->SetCenter(Vector3f(1, 0, 0));
    go->Activate();
    EXPECT_EQ(box->GetShape(), nullptr);
    EXPECT_TRUE(log.Contains("This collider has some illegal parameters."));

    // The object is already active, so setting the size must itself build the missing shape; no
    // further activation follows that could do it.
    box->SetSize(Vector3f(4, 2, 1));
    ASSERT_NE(box->GetShape(), nullptr);
    const AABB bounds = box->GetBounds();
    EXPECT_NEAR(bounds.m_Center.x, 1.0f, 1e-4f);
    EXPECT_NEAR(bounds.m_Extent.x, 2.0f, 1e-3f);
    EXPECT_NEAR(bounds.m_Extent.y, 1.0f, 1e-3f);
    RaycastHit hit;
    // The box covers x from -1 to 3, because the centre of 1 set while it was hidden counts. With
    // the centre at 0 it would end at 2 and this ray at 2.5 would miss.
    ASSERT_TRUE(manager->Raycast({Vector3f(2.5f, 0, 30), Vector3f(0, 0, 1)}, INFINITY, hit, -1));
    EXPECT_EQ(hit.collider, box);

    // A valid size set while hidden is the one the shape takes on activation.
    go->Deactivate(0);
    box->SetSize(Vector3f(8, 2, 1));
    EXPECT_EQ(box->GetShape(), nullptr);
    go->Activate();
    ASSERT_NE(box->GetShape(), nullptr);
    // Half of the new width of 8; the old width would give 2.
    EXPECT_NEAR(box->GetBounds().m_Extent.x, 4.0f, 1e-3f);
}

// No ray finds the collider of a hidden object or a disabled collider, whatever the order of its
// object's components, with or without a body, and however it was resized while hidden.
TEST_F(CollidersTest, RaysNeverHitHiddenOrDisabledColliders)
{
    const Ray ray{Vector3f(0, 0, -60), Vector3f(0, 0, 1)};
    // Variant 0 has no body, variant 1 adds the body before the collider and variant 2 adds it
    // after.
    for (int variant = 0; variant < 3; ++variant)
    {
        SCOPED_TRACE(variant);
        GameObject* go = MakeObject("Panel", Vector3f(0, 0, -50));
        Rigidbody* body = variant == 1 ? Add<Rigidbody>(go) : nullptr;
        BoxCollider* box = Add<BoxCollider>(go);
        if (variant == 2)
            body = Add<Rigidbody>(go);
        // A kinematic body is not pulled down by gravity, so the panel is still in front of the
        // ray after the step.
        if (body != nullptr)
            body->SetIsKinematic(true);
        RaycastHit hit;
        ASSERT_TRUE(manager->Raycast(ray, INFINITY, hit, -1));
        EXPECT_EQ(hit.collider, box);

        go->Deactivate(0);
        // Resizing and moving the hidden collider must not build a shape, since a box this large
        // would be hit at once.
        box->SetSize(Vector3f(20, 20, 1));
        box->SetCenter(Vector3f(0, 0, 1));
        EXPECT_FALSE(manager->Raycast(ray, INFINITY, hit, -1));
        EXPECT_TRUE(manager->RaycastAll(ray, INFINITY, -1).empty());
        // A simulation step in between checks that the hidden collider does not come back with the
        // next update either.
        Step();
        EXPECT_FALSE(manager->Raycast(ray, INFINITY, hit, -1));

        go->Activate();
        ASSERT_TRUE(manager->Raycast(ray, INFINITY, hit, -1));
        box->SetEnabled(false);
        // The same check for a disabled collider on an active object: changing its size must not
        // create the shape again.
        box->SetSize(Vector3f(30, 30, 1));
        EXPECT_FALSE(manager->Raycast(ray, INFINITY, hit, -1));
        EXPECT_TRUE(manager->RaycastAll(ray, INFINITY, -1).empty());
        box->SetEnabled(true);
        // Hides this panel before the next variant puts another at the same place; otherwise the
        // ray could hit the old box.
        go->Deactivate(0);
    }
}
} // namespace
} // namespace Tarne::TestSupport

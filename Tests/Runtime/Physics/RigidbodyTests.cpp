/*
 * Drives a Rigidbody through the physics fixture and checks what reaches the underlying actor,
 * mostly without stepping the simulation. Each test builds its own GameObject, adds components to
 * it, and reads the result back through the body or straight from GetActor(). Tests that depend on
 * gravity or kinematic targets call Step(), because those effects appear only after the simulation
 * advances. The mass, constraint and explosion tests read their results right after the call.
 */
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Tests/Runtime/Physics/PhysicsTestEnvironment.h"
#include "Tests/Support/TestClock.h"

#include <cmath>

namespace Tarne::TestSupport
{
namespace
{
using RigidbodyTest = PhysicsFixture;

TEST_F(RigidbodyTest, BodyWithOnlyATriggerHasItsMassAtTheOriginAndUnitInertia)
{
    GameObject* go = MakeObject("Sensor", Vector3f(0, 0, 0));
    BoxCollider* box = Add<BoxCollider>(go);
    box->SetCenter(Vector3f(2, 0, 0));
    box->SetIsTrigger(true);
    Rigidbody* body = Add<Rigidbody>(go);
    body->SetMass(3);
    // An assertion rather than an expectation, because the lines below dereference the actor.
    ASSERT_NE(body->GetActor(), nullptr);
    EXPECT_EQ(box->GetAttachedRigidbody(), body);
    EXPECT_FLOAT_EQ(body->GetMass(), 3.0f);
    EXPECT_EQ(body->GetActor()->getCMassLocalPosition(), PhysicsKit::NxVec3(0, 0, 0));
    EXPECT_EQ(body->GetActor()->getMassSpaceInertiaTensor(), PhysicsKit::NxVec3(1, 1, 1));
    // The trigger adds no shape to the mass computation, so the centre stayed at the origin. Once
    // the box is solid, its centre at x = 2 must show up at once, with no step in between.
    box->SetIsTrigger(false);
    EXPECT_NEAR(body->GetActor()->getCMassLocalPosition().x, 2.0f, 1e-5f);
}

TEST_F(RigidbodyTest, FreezeRotationKeepsThePositionBits)
{
    Rigidbody* body = Add<Rigidbody>(MakeObject("Body", Vector3f(0, 0, 0)));
    // The bit is raised on the actor itself, so GetConstraints must read the actor's flags.
    // Freezing rotation adds 0x70 to 0x2, giving 0x72, and unfreezing must clear just those added
    // bits.
    body->GetActor()->raiseBodyFlag(0x2);
    body->SetFreezeRotation(true);
    EXPECT_EQ(body->GetConstraints(), 0x72);
    body->SetFreezeRotation(false);
    EXPECT_EQ(body->GetConstraints(), 0x2);
}

TEST_F(RigidbodyTest, ExplosionFalloffAndDirection)
{
    GameObject* go = MakeObject("Body", Vector3f(0, 0, 0));
    Add<BoxCollider>(go);
    Rigidbody* body = Add<Rigidbody>(go);
    // The velocity column is compared only when upwards is 0; the last row is checked by its
    // magnitude and the sign of y instead. Distance is measured to the box surface: from x = 2.5
    // to the face at 0.5 is 2, so 4 * (1 - 2/4) = 2.
    struct Case
    {
        Vector3f position;
        float radius, upwards;
        Vector3f velocity;
    } cases[] = {
        {Vector3f(10, 0, 0), 0.0f, 0.0f, Vector3f(-4, 0, 0)},   // radius 0: full force at any distance
        {Vector3f(2.5f, 0, 0), 4.0f, 0.0f, Vector3f(-2, 0, 0)}, // 2 m of 4: half force
        {Vector3f(10, 0, 0), 20.0f, 2.0f, Vector3f(0, 0, 0)},   // falloff from the unshifted centre
    };
    for (const Case& c : cases)
    {
        // The body is shared by the rows and explosions add to its velocity, so both velocities
        // are cleared first. No step runs in between, so the body also stays at the origin.
        body->SetVelocity(Vector3f(0, 0, 0));
        body->SetAngularVelocity(Vector3f(0, 0, 0));
        body->AddExplosionForce(4, c.position, c.radius, c.upwards, 2);
        const Vector3f v = body->GetVelocity();
        if (c.upwards == 0)
        {
            EXPECT_NEAR(v.x, c.velocity.x, 1e-3f);
            EXPECT_NEAR(v.y, 0, 1e-3f);
        }
        else
        {
            // 9.5 m of 20: falloff 0.525; the direction leans up towards the box from below.
            EXPECT_NEAR(Magnitude(v), 4 * (1 - 9.5f / 20), 1e-2f);
            EXPECT_GT(v.y, 0.0f);
        }
    }
}

TEST_F(RigidbodyTest, ExplosionAtTheBodysOwnPointPushesStraightUp)
{
    Rigidbody* body = Add<Rigidbody>(MakeObject("Body", Vector3f(1, 2, 3)));
    // The explosion and the body coincide, so there is no direction to normalise. The push must
    // fall back to straight up, with the full 5 because the radius is 0.
    body->AddExplosionForce(5, Vector3f(1, 2, 3), 0, 0, 2);
    EXPECT_NEAR(body->GetVelocity().y, 5.0f, 1e-4f);
    EXPECT_NEAR(body->GetVelocity().x, 0.0f, 1e-6f);
}

TEST_F(RigidbodyTest, TransformMovesDuringWriteBackReachOnlySleepingBodies)
{
    GameObject* go = MakeObject("Body", Vector3f(0, 0, 0));
    Add<BoxCollider>(go);
    Rigidbody* body = Add<Rigidbody>(go);
    manager->SetTransformMessagesEnabled(false);
    // The body is awake here, so this move is held back and its position stays at 0. After Sleep()
    // the same kind of move, to 7, goes through.
    go->QueryTransform()->SetPosition(Vector3f(5, 0, 0));
    EXPECT_FLOAT_EQ(body->GetPosition().x, 0.0f);
    body->Sleep();
    go->QueryTransform()->SetPosition(Vector3f(7, 0, 0));
    EXPECT_FLOAT_EQ(body->GetPosition().x, 7.0f);
    manager->SetTransformMessagesEnabled(true);
    go->QueryTransform()->SetPosition(Vector3f(9, 0, 0));
    EXPECT_FLOAT_EQ(body->GetPosition().x, 9.0f);
}

TEST_F(RigidbodyTest, InterpolationOfAnInactiveBodyWaitsForTheMainScene)
{
    GameObject* go = MakeObject("Body", Vector3f(0, 0, 0));
    Rigidbody* body = Add<Rigidbody>(go);
    go->Deactivate(0);
    EXPECT_FALSE(body->IsInMainScene());
    // The mode is set while the body is outside the main scene, so no node may exist yet. It must
    // be remembered and take effect once the object is active and awake again.
    body->SetInterpolation(Rigidbody::kInterpolate);
    EXPECT_EQ(body->GetInterpolationNode(), nullptr);
    go->Activate();
    body->AwakeFromLoad(GameObject::kAddComponentAwakeMode);
    EXPECT_TRUE(body->IsInMainScene());
    EXPECT_NE(body->GetInterpolationNode(), nullptr);
}

TEST_F(RigidbodyTest, MassIsClampedAndNaNIsRefused)
{
    Rigidbody* body = Add<Rigidbody>(MakeObject("Body", Vector3f(0, 0, 0)));
    body->SetMass(0);
    EXPECT_FLOAT_EQ(body->GetMass(), Rigidbody::kMinimumMass);
    // A valid mass of 2 is set first so that a refused NaN, which leaves 2, can be told from one
    // clamped to the minimum.
    body->SetMass(2);
    body->SetMass(std::nanf(""));
    EXPECT_FLOAT_EQ(body->GetMass(), 2.0f);
    body->SetMass(-5);
    EXPECT_FLOAT_EQ(body->GetMass(), Rigidbody::kMinimumMass);
}

TEST_F(RigidbodyTest, RootMotionOnAPausedFrameKeepsTheVelocity)
{
    // No time manager here: the frame's delta time is 0, as when paused.
    Rigidbody* body = Add<Rigidbody>(MakeObject("Body", Vector3f(0, 0, 0)));
    body->SetVelocity(Vector3f(1, 2, 3));
    // Turning a 0.5 displacement into a speed would divide by a delta of 0. The body must keep its
    // old velocity, yet still mark the record as consumed.
    RootMotionRecord record{Vector3f(0.5f, 0, 0), Quaternionf::identity(), 1.0f, false};
    body->OnAnimatorMoveBuiltin(record);
    const Vector3f v = body->GetVelocity();
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    EXPECT_EQ(v, Vector3f(1, 2, 3));
    EXPECT_TRUE(record.consumed);
}

TEST_F(RigidbodyTest, RootMotionGravityWeightChoosesWhoseVerticalSpeedHolds)
{
    TestClock clock;
    clock.Advance(0.02);
    // The delta time changes only when the time manager is updated, so the clock is advanced
    // first.
    clock.Time().Update();
    const float delta = clock.Time().GetDeltaTime();
    ASSERT_NEAR(delta, 0.02f, 1e-6f);
    // The animation moves 0.5 m/s forward and 1 m/s up; the body falls at 3 m/s.
    const Vector3f animated(0.5f, 1.0f, 0.0f);
    struct Case
    {
        float gravityWeight;
        float verticalSpeed; // right after the call
        bool keepsItsSpeedOverAStep;
    } cases[] = {
        {0.0f, 1.0f, true},   // the animated speed, gravity cancelled
        {1.0f, -3.0f, false}, // the body's own, gravity acting
    };
    for (const Case& c : cases)
    {
        // A fresh body for each row, so neither velocity nor gravity handling carries over from
        // the row before.
        Rigidbody* body = Add<Rigidbody>(MakeObject("Body", Vector3f(0, 0, 0)));
        body->SetVelocity(Vector3f(0, -3, 0));
        // The record holds a displacement per frame, not a speed: 0.5 m/s over 0.02 s is 0.01 m,
        // which the body divides by the same delta to get 0.5 back.
        RootMotionRecord record{animated * delta, Quaternionf::identity(), c.gravityWeight, false};
        body->OnAnimatorMoveBuiltin(record);
        EXPECT_NEAR(body->GetVelocity().x, 0.5f, 1e-4f) << c.gravityWeight;
        EXPECT_NEAR(body->GetVelocity().y, c.verticalSpeed, 1e-4f) << c.gravityWeight;
        Step();
        // With weight 0 the speed must still be 1 after a step; with weight 1 gravity must have
        // moved it away from -3 by more than the tolerance.
        EXPECT_EQ(c.keepsItsSpeedOverAStep, std::fabs(body->GetVelocity().y - c.verticalSpeed) < 1e-3f)
            << c.gravityWeight << " " << body->GetVelocity().y;
    }
}

TEST_F(RigidbodyTest, KinematicBodyIsNotPushedAndFollowsItsTransform)
{
    GameObject* go = MakeObject("Body", Vector3f(0, 0, 0));
    Add<BoxCollider>(go);
    Rigidbody* body = Add<Rigidbody>(go);
    body->SetIsKinematic(true);
    body->AddForce(Vector3f(0, 100, 0), 0);
    Step();
    EXPECT_NEAR(body->GetPosition().y, 0.0f, 1e-5f);
    // Moving the transform of a kinematic body only records a target; the following step carries
    // the body there.
    go->QueryTransform()->SetPosition(Vector3f(2, 0, 0));
    EXPECT_TRUE(body->GetKinematicTargetFlag());
    Step();
    EXPECT_NEAR(body->GetPosition().x, 2.0f, 1e-5f);
}
} // namespace
} // namespace Tarne::TestSupport

/*
 * Checks the character controller against a real physics scene: landing, steps, slopes, walls, hit
 * messages, gravity, root motion and layer filtering. A wide ground box is laid before each test,
 * and walkers are then dropped just above it and moved in small or large steps. Results are read
 * from the transform, the collision flags and a recorder component that stores the hit messages.
 * Many expected positions rest on the default capsule, with radius 0.3 and height 2, and on the
 * skin width of 0.08 that it keeps from surfaces. Tests that depend on frame time drive a test
 * clock, which has to be advanced and updated before the move.
 */
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Tests/Runtime/Physics/PhysicsTestEnvironment.h"
#include "Tests/Support/TestClock.h"
#include "Tests/Support/TestRenderer.h"

#include <cmath>

namespace Tarne::TestSupport
{
namespace
{
// Derived tests can count on a floor whose top face is y = 0, and on helpers that assume the
// default capsule size.
class CharacterControllerTest : public PhysicsFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the ground is made with the fixture's own
        // helpers.
        PhysicsFixture::SetUp();
        // A box 1 high centred at y = -0.5 puts its top face exactly at 0, so heights can be read
        // directly as distances from the ground.
        ground = AddBox("Ground", Vector3f(0, -0.5f, 0), Vector3f(40, 1, 40));
    }

    // The tilt turns the box about z, so a positive angle makes its top face rise towards +x. It
    // is set before the collider is added, so the shape is built in its final pose.
    BoxCollider* AddBox(const char* name, const Vector3f& position, const Vector3f& size, float tiltDegrees = 0)
    {
        GameObject* go = MakeObject(name, position);
        go->QueryTransform()->SetLocalEulerAngles(Vector3f(0, 0, tiltDegrees));
        BoxCollider* box = Add<BoxCollider>(go);
        box->SetSize(size);
        return box;
    }

    // A walker whose capsule (radius 0.3, height 2) stands just above the ground at x, z.
    CharacterController* AddWalker(float x = 0, float z = 0)
    {
        // The capsule reaches 1 below its centre, so a centre at 1.1 leaves its lowest point 0.1
        // above the floor, a little more than the skin width.
        GameObject* go = MakeObject("Walker", Vector3f(x, 1.1f, z));
        return Add<CharacterController>(go);
    }

    // Subtracts half of the default height of 2, so it holds only for walkers whose height and
    // centre were left alone.
    static float Bottom(CharacterController& c) { return c.GetGameObject().QueryTransform()->GetPosition().y - 1; }
    static Vector3f Position(CharacterController& c) { return c.GetGameObject().QueryTransform()->GetPosition(); }

    // Repeated small moves with a pull downwards, as a walking script makes them.
    static void Walk(CharacterController& c, const Vector3f& step, int moves)
    {
        for (int i = 0; i < moves; ++i)
            c.Move(step + Vector3f(0, -0.1f, 0));
    }

    // Looks the recorder up by class ID and dereferences it without a check, so the object must
    // carry one. The objects made by the fixture are expected to have it.
    static PhysicsMessageRecorder& Recorder(CharacterController& c)
    {
        return *static_cast<PhysicsMessageRecorder*>(
            c.GetGameObject().QueryComponentDerivedFrom(PhysicsMessageRecorder::kClassID));
    }

    BoxCollider* ground = nullptr;
};

TEST_F(CharacterControllerTest, SlopeLimitCosinesInSinglePrecision)
{
    const struct
    {
        // The values are compared exactly, bit for bit: 60 degrees has to give 0.49999997 and not
        // 0.5. At 90 degrees and beyond the cosine is held at 0, so 120 does not turn negative.
        float degrees, cosine;
    } cases[] = {{90, 0}, {120, 0}, {60, 0.49999997f}, {45, 0.70710677f}, {0, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(CharacterController::SlopeLimitCosine(c.degrees), c.cosine) << c.degrees;
}

TEST_F(CharacterControllerTest, LandsOnTheGroundAndReportsItBelow)
{
    CharacterController* walker = AddWalker();
    ASSERT_NE(walker->GetKitController(), nullptr);
    // The pull of 1 is much longer than the gap of 0.1, so the move must be cut short by the
    // floor. Equality with the one flag also rules out sides or above.
    EXPECT_EQ(walker->Move(Vector3f(0, -1, 0)), uint32_t(CharacterController::kCollidedBelow));
    EXPECT_TRUE(walker->IsGrounded());
    EXPECT_NEAR(Bottom(*walker), 0.08f, 0.02f); // the skin width above the ground
    // The transform follows the controller, and the controller does not hear its own write.
    const Vector3f kit(float(walker->GetKitController()->getPosition().x),
                       float(walker->GetKitController()->getPosition().y),
                       float(walker->GetKitController()->getPosition().z));
    EXPECT_EQ(kit, Position(*walker));
}

TEST_F(CharacterControllerTest, ClimbsAStepBelowTheOffsetButNotAboveIt)
{
    const struct
    {
        // The two heights lie on either side of the default step offset of 0.3, which is checked
        // below so that a changed default shows up there.
        float height;
        bool climbed;
    } cases[] = {{0.25f, true}, {0.4f, false}};
    for (const auto& c : cases)
    {
        // Centred at half its height, the step stands on the floor; it covers x from 1 to 2.
        BoxCollider* step = AddBox("Step", Vector3f(1.5f, c.height * 0.5f, 0), Vector3f(1, c.height, 4));
        CharacterController* walker = AddWalker();
        EXPECT_EQ(walker->GetStepOffset(), 0.3f);
        // 36 moves of 0.05 ask for 1.8 in all, enough to stand on the step past its middle at 1.5
        // but not to walk off its far edge at 2.
        Walk(*walker, Vector3f(0.05f, 0, 0), 36);
        if (c.climbed)
        {
            EXPECT_GT(Position(*walker).x, 1.5f) << c.height;
            EXPECT_NEAR(Bottom(*walker), c.height + 0.08f, 0.03f) << c.height;
            EXPECT_TRUE(walker->IsGrounded());
        }
        else
        {
            // The step's face is at x = 1, so a blocked capsule of radius 0.3 cannot bring its
            // centre past 0.7; 0.01 is slack.
            EXPECT_LT(Position(*walker).x, 1.0f - 0.3f + 0.01f) << c.height;
            EXPECT_LT(Bottom(*walker), 0.15f) << c.height;
        }
        // Both objects are taken down so that the next case does not meet this walker or this
        // step.
        walker->Cleanup();
        step->Cleanup();
    }
}

TEST_F(CharacterControllerTest, WalksUpAGentleSlopeAndIsStoppedByASteepOne)
{
    const struct
    {
        float degrees;
        bool walked;
    } cases[] = {{30, true}, {60, false}};
    for (const auto& c : cases)
    {
        // The box centre is found from the start of the top face at (1, 0): 5 along the slope,
        // half the length, then 0.5 down through the thickness. For 30 degrees that is x = 1 +
        // 4.33 + 0.25 = 5.58 and y = 2.5 - 0.43 = 2.07.
        const float t = c.degrees * 3.14159265f / 180;
        // The slope's top face starts on the ground at x = 1 and rises along +x.
        BoxCollider* slope = AddBox("Slope", Vector3f(1 + 5 * std::cos(t) + 0.5f * std::sin(t), 5 * std::sin(t) - 0.5f * std::cos(t), 0),
                                    Vector3f(10, 1, 4), c.degrees);
        CharacterController* walker = AddWalker();
        Walk(*walker, Vector3f(0.05f, 0, 0), 60);
        // The bounds are loose on purpose. The steep case may still gain a little height at the
        // foot of the slope, so it is held below 0.35 and not to the resting height.
        if (c.walked)
            EXPECT_GT(Bottom(*walker), 0.5f) << c.degrees;
        else
            EXPECT_LT(Bottom(*walker), 0.35f) << c.degrees;
        walker->Cleanup();
        slope->Cleanup();
    }
}

TEST_F(CharacterControllerTest, SlidesAlongAWallItWalksInto)
{
    AddBox("Wall", Vector3f(1.1f, 1, 0), Vector3f(0.2f, 4, 20));
    CharacterController* walker = AddWalker();
    uint32_t flags = 0;
    // The moves ask for 2 along both x and z. The wall's face at x = 1 stops the first at about
    // 0.7, while the second must go on past 1.5. Flags are gathered over the loop because the
    // early moves do not reach the wall yet.
    for (int i = 0; i < 40; ++i)
        flags |= walker->Move(Vector3f(0.05f, -0.1f, 0.05f));
    EXPECT_TRUE(flags & CharacterController::kCollidedSides);
    EXPECT_LT(Position(*walker).x, 1.0f - 0.3f + 0.01f);
    EXPECT_GT(Position(*walker).z, 1.5f);
}

TEST_F(CharacterControllerTest, ReportsEachTouchedShapeOncePerMoveInOrder)
{
    // The wall's near face is at x = 0.5, only 0.2 from the side of the capsule, so the single
    // step of 0.5 below is sure to reach it.
    BoxCollider* wall = AddBox("Wall", Vector3f(0.6f, 1, 0), Vector3f(0.2f, 4, 4));
    CharacterController* walker = AddWalker();
    walker->Move(Vector3f(0, -0.5f, 0));
    auto* recorder = static_cast<PhysicsMessageRecorder*>(
        walker->GetGameObject().QueryComponentDerivedFrom(PhysicsMessageRecorder::kClassID));
    // Drops the message from the landing, so that the indices below count only the second move.
    recorder->entries.clear();
    walker->Move(Vector3f(0.5f, -0.1f, 0));
    ASSERT_EQ(recorder->Count("OnControllerColliderHit"), 2u);
    EXPECT_EQ(recorder->entries[0].hit.collider, wall);   // the side pass meets the wall first
    EXPECT_EQ(recorder->entries[1].hit.collider, ground); // then the down pass lands
    EXPECT_NEAR(recorder->entries[0].hit.normal.x, -1, 1e-3f);
    // The reported length is that of the move asked for, sqrt(0.5 * 0.5 + 0.1 * 0.1) = sqrt(0.26),
    // although the wall cuts the actual travel short.
    EXPECT_NEAR(recorder->entries[0].hit.moveLength, std::sqrt(0.26f), 1e-5f);
    EXPECT_NEAR(recorder->entries[1].hit.normal.y, 1, 1e-3f);
}

TEST_F(CharacterControllerTest, MovesShorterThanTheSkinWidthStillFindTheGround)
{
    // At rest the capsule hovers the skin width (0.08) above the ground; one frame's pull of
    // gravity is far less than that, with or without a step sideways.
    const Vector3f moves[] = {Vector3f(0.04f, -0.004f, 0), Vector3f(0, -0.004f, 0), Vector3f(0.001f, -0.0004f, 0)};
    // The larger radius is a second capsule shape for the same moves; the height stays 2, so
    // Bottom still holds.
    for (float radius : {0.3f, 0.5f})
        for (const Vector3f& move : moves)
        {
            SCOPED_TRACE(testing::Message() << "radius " << radius << " move " << move.x << ", " << move.y);
            CharacterController* walker = AddWalker();
            walker->SetRadius(radius);
            // Lands first, so the short moves start from the resting height and not from the 0.1
            // at which the walker was made.
            walker->Move(Vector3f(0, -1, 0));
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(walker->Move(move), uint32_t(CharacterController::kCollidedBelow));
            EXPECT_TRUE(walker->IsGrounded());
            EXPECT_NEAR(Bottom(*walker), 0.08f, 1e-3f); // it does not creep into the skin either
            // The sideways part must not be lost while the ground is searched for: three moves of
            // 0.04 add up to 0.12.
            EXPECT_NEAR(Position(*walker).x, 3 * move.x, 1e-4f);
            walker->Cleanup();
        }
}

TEST_F(CharacterControllerTest, DisablingInsideTheHitCallbackDropsTheRestOfTheMove)
{
    BoxCollider* wall = AddBox("Wall", Vector3f(0.6f, 1, 0), Vector3f(0.2f, 4, 4));
    CharacterController* walker = AddWalker();
    // This landing stores the flag for below, the value that has to survive the interrupted move.
    ASSERT_EQ(walker->Move(Vector3f(0, -0.5f, 0)), uint32_t(CharacterController::kCollidedBelow));
    const Vector3f before = Position(*walker);
    PhysicsMessageRecorder& recorder = Recorder(*walker);
    recorder.entries.clear();
    bool refusedInside = false;
    // Runs inside Move, while the controller is still working through its hits. It notes whether
    // immediate destruction is refused at that moment, then disables the walker, which takes its
    // kit controller away under the running move.
    recorder.react = [&](const PhysicsMessageRecorder::Entry&) {
        refusedInside = GetDisableImmediateDestruction();
        walker->SetEnabled(false);
    };
    // Untouched, this move would meet the wall and then the ground, and store sides and below.
    walker->Move(Vector3f(0.5f, -0.1f, 0));
    ASSERT_EQ(recorder.Count("OnControllerColliderHit"), 1u);
    EXPECT_EQ(recorder.entries[0].hit.collider, wall);
    EXPECT_TRUE(refusedInside);
    // The refusal has to be lifted once Move returns, even though the callback ended the move
    // early.
    EXPECT_FALSE(GetDisableImmediateDestruction());
    EXPECT_EQ(walker->GetKitController(), nullptr);
    // Neither the flags nor the position of the broken-off move are written back: both still show
    // the state after the landing.
    EXPECT_EQ(walker->GetCollisionFlags(), int(CharacterController::kCollidedBelow));
    EXPECT_EQ(Position(*walker), before);
}

TEST_F(CharacterControllerTest, AnotherControllerInTheWayStopsTheMoveButSendsNoMessage)
{
    CharacterController* walker = AddWalker();
    CharacterController* other = AddWalker(1, 0);
    walker->Move(Vector3f(0, -0.5f, 0));
    other->Move(Vector3f(0, -0.5f, 0));
    Recorder(*walker).entries.clear();
    walker->Move(Vector3f(1, -0.1f, 0));
    // Two capsules of radius 0.3 touch at a centre distance of 0.6, so the walker stops before x =
    // 0.4.
    EXPECT_LT(Position(*walker).x, 1 - 0.6f + 1e-3f);
    ASSERT_EQ(Recorder(*walker).Count("OnControllerColliderHit"), 1u);
    // The one message left is the ground's; the blocking controller shows only in the position.
    EXPECT_EQ(Recorder(*walker).entries[0].hit.collider, ground);
}

TEST_F(CharacterControllerTest, ResetFromContextEnclosesTheRenderBoundsOrTakesTheDefaults)
{
    CharacterController* plain = AddWalker();
    // Moves the radius away from its default so that the reset has something to undo.
    plain->SetRadius(2);
    plain->ResetFromContext();
    EXPECT_EQ(plain->GetRadius(), 0.5f);
    EXPECT_EQ(plain->GetHeight(), 2.0f);

    GameObject* go = MakeObject("Drawn", Vector3f(10, 3, 0));
    TestRenderer* renderer = CreateObject<TestRenderer>();
    renderer->Reset();
    // Centre and half size: the box spans y from 0 to 2 and 0.5 to each side. The expected height
    // of 4 is twice the reach of 2 above the object's origin. Measured from the controller's
    // centre at 0.25 it would be 2 * 1.75 = 3.5, so that offset is not counted.
    renderer->localBounds = AABB(Vector3f(0, 1, 0), Vector3f(0.5f, 1, 0.5f));
    go->AddComponentInternal(renderer);
    renderer->AwakeFromLoad(GameObject::kAddComponentAwakeMode);
    CharacterController* drawn = Add<CharacterController>(go);
    drawn->SetCenter(Vector3f(0, 0.25f, 0));
    drawn->ResetFromContext();
    EXPECT_EQ(drawn->GetRadius(), 0.5f);
    EXPECT_EQ(drawn->GetHeight(), 4.0f);
    EXPECT_EQ(drawn->GetCenter(), Vector3f(0, 0.25f, 0));
    // Through the setters: the kit capsule has the new size.
    ASSERT_NE(drawn->GetKitController(), nullptr);
    EXPECT_FLOAT_EQ(drawn->GetKitController()->getRadius(), 0.5f);
    // The kit's height covers only the straight part between the two round ends: 4 - 2 * 0.5 = 3.
    EXPECT_FLOAT_EQ(drawn->GetKitController()->getHeight(), 3.0f);
}

TEST_F(CharacterControllerTest, SimpleMoveFallsWithoutSteeringLandsAndForgetsTheFallSpeed)
{
    TestClock clock;
    CharacterController* faller = Add<CharacterController>(MakeObject("Faller", Vector3f(0, 2.1f, 0)));
    bool landed = false;
    float fastest = 0;
    // The limit of 100 frames, 2 s of fall, keeps a walker that does not land from looping for
    // ever; the assertion after the loop then reports it.
    for (int frame = 0; frame < 100 && !landed; ++frame)
    {
        // The clock is advanced before the update, which turns the step into the frame's delta
        // time that SimpleMove works with.
        clock.Advance(0.02);
        clock.Time().Update();
        ASSERT_NEAR(clock.Time().GetDeltaTime(), 0.02f, 1e-6f);
        landed = faller->SimpleMove(Vector3f(3, 0, 0));
        if (!landed)
        {
            // Falling speeds are negative, so the minimum is the fastest one. It is read only
            // before landing, because the landing sets the speed back to 0.
            fastest = std::min(fastest, faller->GetVerticalSpeed());
            EXPECT_EQ(Position(*faller).x, 0.0f) << "no speed was taken on the ground, frame " << frame;
            EXPECT_NEAR(faller->GetVelocity().y, faller->GetVerticalSpeed(), 1e-3f) << frame;
        }
    }
    ASSERT_TRUE(landed);
    EXPECT_LT(fastest, -3.5f); // a fall of 0.92 m ends at about sqrt(2 g 0.92) = 4.2 m/s
    EXPECT_EQ(faller->GetVerticalSpeed(), 0.0f);
    EXPECT_NEAR(Bottom(*faller), 0.08f, 1e-3f);
    // Grounded now, the speed passed is taken: 3 m/s over the next frame.
    clock.Advance(0.02);
    clock.Time().Update();
    EXPECT_TRUE(faller->SimpleMove(Vector3f(3, 0, 0)));
    // One frame at 3 m/s covers 3 * 0.02 = 0.06. The x position was still 0, since the speed
    // passed during the fall was ignored.
    EXPECT_NEAR(Position(*faller).x, 0.06f, 1e-4f);
    EXPECT_NEAR(faller->GetVelocity().x, 3.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, RootMotionMovesTurnsAndWeighsTheAnimatedRiseAgainstGravity)
{
    TestClock clock;
    clock.Advance(0.02);
    clock.Time().Update();
    const float dt = clock.Time().GetDeltaTime();
    const Quaternionf turned(0, std::sin(0.25f), 0, std::cos(0.25f)); // half a radian about y
    // Weight 0 keeps the animated rise of 0.05, and weight 1 replaces it with the fall of one
    // frame, 9.81 * dt * dt. Weight 2 gives the same as 1, so the weight is clamped. At 0.5 the
    // result is halfway: with dt = 0.02 the fall is about 0.0039 and the rise about 0.023.
    const struct
    {
        float gravityWeight;
        float rise; // of the capsule over the call
    } cases[] = {{0, 0.05f}, {1, -9.81f * dt * dt}, {2, -9.81f * dt * dt}, {0.5f, 0.5f * (0.05f - 9.81f * dt * dt)}};
    for (const auto& c : cases)
    {
        // In the air, so that nothing stops the rise or the fall.
        CharacterController* walker = Add<CharacterController>(MakeObject("Animated", Vector3f(0, 3, 0)));
        RootMotionRecord record{Vector3f(0.02f, 0.05f, 0), turned, c.gravityWeight, false};
        walker->OnAnimatorMoveBuiltin(record);
        // The record goes in with this flag false; the controller sets it to tell the caller that
        // the motion has been applied.
        EXPECT_TRUE(record.consumed);
        EXPECT_NEAR(Position(*walker).x, 0.02f, 1e-5f) << c.gravityWeight;
        EXPECT_NEAR(Position(*walker).y, 3 + c.rise, 1e-5f) << c.gravityWeight;
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared with 1.
        EXPECT_NEAR(std::fabs(Dot(walker->GetGameObject().QueryTransform()->GetRotation(), turned)), 1, 1e-5f);
        walker->Cleanup();
    }
}

TEST_F(CharacterControllerTest, WithoutAFrameTimeTheVelocityIsZeroNotInfinite)
{
    // No time manager: the delta time reads 0, as in a paused frame.
    CharacterController* walker = AddWalker();
    // The walker does move here, so dividing the distance by a frame time of 0 would give infinity
    // or NaN. The velocity has to be exactly zero instead.
    walker->Move(Vector3f(0.3f, -0.5f, 0));
    const Vector3f v = walker->GetVelocity();
    EXPECT_EQ(v, Vector3f(0, 0, 0));
    EXPECT_TRUE(walker->SimpleMove(Vector3f(1, 0, 0)) || !walker->IsGrounded());
    EXPECT_TRUE(std::isfinite(walker->GetVelocity().x));
}

TEST_F(CharacterControllerTest, WithoutAControllerMoveDoesNothing)
{
    CharacterController* walker = AddWalker();
    // Cleanup takes the kit controller away, while the component can still be called; Move then
    // returns no flags and leaves the transform alone.
    walker->Cleanup();
    const Vector3f before = Position(*walker);
    EXPECT_EQ(walker->Move(Vector3f(1, 0, 0)), 0u);
    EXPECT_EQ(Position(*walker), before);
}

TEST_F(CharacterControllerTest, RaysMeetTheCapsuleAndLayersItsRowExcludesLetItThrough)
{
    CharacterController* walker = AddWalker(5, 0);
    RaycastHit hit;
    // The ray runs along z at height 1, through the middle of the capsule standing at x = 5, and
    // the walker itself is reported as the collider.
    ASSERT_TRUE(manager->Raycast(Ray{Vector3f(5, 1, -5), Vector3f(0, 0, 1)}, 10, hit, -1));
    EXPECT_EQ(hit.collider, walker);
    // A wall on layer 3, which the walker's layer does not collide with.
    BoxCollider* wall = AddBox("Ghost", Vector3f(5.6f, 1, 0), Vector3f(0.2f, 4, 4));
    wall->GetGameObject().SetLayer(3);
    std::vector<uint32_t> rows(32, 0xFFFFFFFFu);
    // Row 0 loses bit 3 and row 3 loses bit 0, so the matrix stays symmetric and both layers agree
    // that they do not collide.
    rows[0] &= ~(1u << 3);
    rows[3] &= ~1u;
    manager->SetLayerCollisionMatrix(rows);
    walker->Move(Vector3f(0, -0.5f, 0));
    walker->Move(Vector3f(1, -0.1f, 0));
    // The wall covers x from 5.5 to 5.7, right in the way, yet the walker goes the full distance
    // from 5 to 6.
    EXPECT_NEAR(Position(*walker).x, 6, 1e-3f);
}
} // namespace
} // namespace Tarne::TestSupport

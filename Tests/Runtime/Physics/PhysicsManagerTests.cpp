/*
 * Exercises the physics manager itself: its stepping, stored settings, layer matrix, queries, pose
 * interpolation, scene replacement and behaviour without a kit. Most tests use the manager that
 * the fixture installs and look at the effect through the global SDK and scene. Those two outlive
 * a single call, so a test that tears them down has to bring them back before it ends.
 */
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Tests/Runtime/Physics/PhysicsTestEnvironment.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ManagerTransfers.h"

#include <cmath>

namespace Tarne::TestSupport
{
namespace
{
using PhysicsManagerTest = PhysicsFixture;

TEST_F(PhysicsManagerTest, FixedUpdateOfAnEmptySceneDeliversNothing)
{
    manager->FixedUpdate();
    EXPECT_TRUE(manager->GetTriggerEvents().empty());
    EXPECT_TRUE(manager->GetContactReports().empty());
    // A step must leave transform messages switched on when it returns, even when it had nothing
    // to move.
    EXPECT_TRUE(manager->GetTransformMessagesEnabled());
    manager->InterpolateTransforms();
    manager->StepCloth();
    EXPECT_GT(manager->GetClothSceneCount(), 0);
}

TEST(PhysicsManager, InterpolationParameterClampsAndSubtractsTheDoublesFirst)
{
    // The expected value is (current - fixed) / 0.02, limited to 0..1. For 36000.005 and 36000 the
    // difference of 0.005 gives 0.25; rounding both to float first would leave about 0.0039, and
    // so about 0.2.
    struct Case
    {
        double current, fixed;
        float expected;
    } cases[] = {
        {10.0, 10.0, 0.0f},                 // at the fixed time: the previous pose
        {10.02, 10.0, 1.0f},                // a whole step ahead: the current pose
        {10.5, 10.0, 1.0f},                 // further ahead: clamped
        {9.99, 10.0, 0.0f},                 // behind: clamped
        {36000.005, 36000.0, 0.25f},        // ten hours in: floats of the two times are 4 ms apart
        {7200.013, 7200.008, 0.25f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PhysicsManager::InterpolationParameter(c.current, c.fixed, 0.02f), c.expected, 1e-3f)
            << c.current << " " << c.fixed;
}

TEST(PhysicsManager, ExtrapolationKeepsTheRotationForTinyAngularVelocities)
{
    // A turn of 45 degrees about y (sine and cosine of 22.5 degrees), so a result that fell back
    // to identity would fail the comparison.
    const Quaternionf current(0, 0.38268343f, 0, 0.9238795f);
    for (const Vector3f& w : {Vector3f(0, 0, 0), Vector3f(1e-5f, 0, 0)})
        EXPECT_EQ(PhysicsManager::ExtrapolateRotation(current, w, 0.5f), current);
    // Half a turn per second about y for one second from identity.
    const Quaternionf turned = PhysicsManager::ExtrapolateRotation(Quaternionf::identity(), Vector3f(0, 3.14159265f, 0), 1.0f);
    // Pi radians is half a turn, whose quaternion has y = sin(90 degrees) = 1 and w = 0. The sign
    // is dropped because q and -q are the same rotation.
    EXPECT_NEAR(std::fabs(turned.y), 1.0f, 1e-5f);
    EXPECT_NEAR(turned.w, 0.0f, 1e-5f);
}

TEST_F(PhysicsManagerTest, TransferStoresKitSettingsInTheKitAndClampsIterations)
{
    auto bytes = [](int iterations, float bounce, float sleep, int rows) {
        return PhysicsManagerBytes(iterations, bounce, sleep, rows, true);
    };
    ASSERT_TRUE(ReadObjectBytes(*manager, bytes(0, 2.0f, 0.15f, 32)));
    EXPECT_EQ(manager->GetSolverIterationCount(), 1);
    // The kit holds the bounce threshold as a negative speed, so 2 becomes -2.
    EXPECT_FLOAT_EQ(GetPhysicsSDK()->getParameter(PhysicsKit::NX_BOUNCE_THRESHOLD), -2.0f);
    // The kit wants the sleep velocity squared: 0.15 * 0.15 = 0.0225.
    EXPECT_NEAR(GetPhysicsSDK()->getParameter(PhysicsKit::NX_DEFAULT_SLEEP_LIN_VEL_SQUARED), 0.0225f, 1e-7f);
    // Iterations are limited to 1..100: the 0 above became 1, and 500 becomes 100.
    ASSERT_TRUE(ReadObjectBytes(*manager, bytes(500, 2.0f, 0.15f, 32)));
    EXPECT_EQ(manager->GetSolverIterationCount(), 100);

    // The written form gives the read values back.
    const std::vector<uint8_t> written = WriteObjectBytes(*manager);
    // The bounce threshold starts at byte 20, after three gravity floats (12 bytes) and the two
    // integers of the material reference (8 bytes). Reading its 4 bytes needs at least 24.
    ASSERT_GE(written.size(), 24u);
    float bounce = 0;
    std::memcpy(&bounce, written.data() + 20, 4);
    EXPECT_FLOAT_EQ(bounce, 2.0f);

    // A short matrix collides on the rows it lacks; a long one keeps 32 rows.
    for (int rows : {3, 40})
    {
        ASSERT_TRUE(ReadObjectBytes(*manager, bytes(6, 2.0f, 0.15f, rows)));
        ASSERT_EQ(manager->GetLayerCollisionMatrix().size(), 32u);
        // Row 0 comes from the data in both rounds and lacks bit 0. Row 31 is filled in when only
        // 3 rows were stored, and read when 40 were.
        EXPECT_EQ(manager->GetLayerCollisionMatrix()[0], 0xFFFFFFFEu);
        EXPECT_EQ(manager->GetLayerCollisionMatrix()[31], 0xFFFFFFFFu);
    }
}

TEST_F(PhysicsManagerTest, LayerMatrixRowOfTheLowerLayerDecides)
{
    std::vector<uint32_t> rows(32, 0xFFFFFFFFu);
    rows[3] &= ~(1u << 5); // row 3 says 3 and 5 do not collide; row 5 still has bit 3
    manager->SetLayerCollisionMatrix(rows);
    // The two rows disagree about this pair, and row 3 wins because 3 is the lower layer.
    EXPECT_FALSE(GetPhysicsScene()->getGroupCollisionFlag(3, 5));
    EXPECT_TRUE(GetPhysicsScene()->getGroupCollisionFlag(3, 4));
}

TEST_F(PhysicsManagerTest, RaycastsFindTheClosestHitAndAllHitsReuseOneList)
{
    // Unit boxes centred at z = 3 and z = 6 have their near faces at 2.5 and 5.5, the distances
    // that the queries below rely on.
    for (float z : {3.0f, 6.0f})
        Add<BoxCollider>(MakeObject("Wall", Vector3f(0, 0, z)));
    const Ray ray{Vector3f(0, 0, 0), Vector3f(0, 0, 1)};
    RaycastHit hit;
    ASSERT_TRUE(manager->Raycast(ray, INFINITY, hit, -1));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    EXPECT_EQ(hit.collider->GetGameObject().GetName(), std::string("Wall"));
    // The range of 2 ends before the near face at 2.5. In the next check the mask 0 selects no
    // layer, while the mask 1 further down selects layer 0.
    EXPECT_FALSE(manager->Raycast(ray, 2.0f, hit, -1));
    EXPECT_FALSE(manager->Raycast(ray, INFINITY, hit, 0));
    EXPECT_TRUE(manager->RaycastAny(ray, INFINITY, 1));
    EXPECT_TRUE(manager->ManagerQuery(ray, INFINITY, 1));
    const std::vector<RaycastHit>& first = manager->RaycastAll(ray, INFINITY, -1);
    EXPECT_EQ(first.size(), 2u);
    // Both references name the same list, so this call overwrites what first refers to; a caller
    // must use or copy the results before the next query. The range of 4 leaves out the wall at
    // 5.5.
    const std::vector<RaycastHit>& second = manager->RaycastAll(ray, 4.0f, -1);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.size(), 1u);
    // The sphere reaches from z = 3 to z = 6, past the far face of the first wall at 3.5 and the
    // near face of the second at 5.5.
    EXPECT_EQ(manager->OverlapSphere(Vector3f(0, 0, 4.5f), 1.5f, -1).size(), 2u);
    EXPECT_TRUE(manager->OverlapSphere(Vector3f(0, 0, 4.5f), 1.5f, 0).empty());
}

TEST_F(PhysicsManagerTest, ScaledBoxAnswersRaysOverItsWholeScaledFootprint)
{
    // Scaled before its collider is made, and scaled after it: both answer at 10 m off centre.
    GameObject* before = MakeObject("Scaled first", Vector3f(0, 0, 0));
    before->QueryTransform()->SetLocalScale(Vector3f(40, 1, 40));
    Add<BoxCollider>(before);
    GameObject* after = MakeObject("Scaled later", Vector3f(100, 0, 0));
    Add<BoxCollider>(after);
    after->QueryTransform()->SetLocalScale(Vector3f(40, 1, 40));
    RaycastHit hit;
    for (const float x : {10.0f, 110.0f})
    {
        // The ray is 10 off centre in both x and z. An unscaled box reaches 0.5 there and a scaled
        // one 20, so only the full scaled footprint is hit. The top is at 0.5, which gives 5 - 0.5
        // = 4.5.
        const Ray down{Vector3f(x, 5, 10), Vector3f(0, -1, 0)};
        ASSERT_TRUE(manager->Raycast(down, INFINITY, hit, -1)) << x;
        EXPECT_NEAR(hit.distance, 4.5f, 1e-4f) << x;
    }
}

TEST_F(PhysicsManagerTest, WriteBackSilencesCollidersAndParentsComeFirst)
{
    GameObject* parent = MakeObject("Parent", Vector3f(0, 5, 0));
    Add<BoxCollider>(parent);
    Add<Rigidbody>(parent);
    // The position is in world space, so the child starts level with its parent and 3 to the side.
    // Equal heights after the fall show that the parent's movement was not added to the child's.
    GameObject* child = MakeObject("Child", Vector3f(3, 5, 0), parent->QueryTransform());
    Add<BoxCollider>(child);
    Add<Rigidbody>(child);
    Step(10);
    // Both fell freely; the child kept its own pose although its parent moved after it.
    EXPECT_LT(parent->QueryTransform()->GetPosition().y, 4.9f);
    EXPECT_NEAR(child->QueryTransform()->GetPosition().y, parent->QueryTransform()->GetPosition().y, 1e-3f);
    EXPECT_NEAR(child->QueryTransform()->GetPosition().x, 3.0f, 1e-3f);
    // After the steps the colliders must again be registered for transform changes.
    EXPECT_TRUE(GetMessageHandler().HasMessageCallbackBit(BoxCollider::kClassID, kOnTransformChanged.messageID));
}

TEST_F(PhysicsManagerTest, InterpolatedBodyIsShownBetweenItsLastTwoPoses)
{
    GameObject* go = MakeObject("Crate", Vector3f(0, 10, 0));
    Add<BoxCollider>(go);
    Rigidbody* body = Add<Rigidbody>(go);
    body->SetInterpolation(Rigidbody::kInterpolate);
    ASSERT_NE(body->GetInterpolationNode(), nullptr);
    Step(5);
    // The node holds the pose from before the latest step, so for a falling body it lies above the
    // current one.
    const Vector3f previous = body->GetInterpolationNode()->previousPosition;
    const Vector3f current = body->GetPosition();
    EXPECT_LT(current.y, previous.y);
    // Puts the body's real pose back into the transform, replacing any in-between pose that was
    // shown.
    manager->RestoreInterpolatedTransforms();
    EXPECT_EQ(go->QueryTransform()->GetPosition(), current);
}

// Stands in for an SDK that cannot be created.
PhysicsKit::NxPhysicsSDK* FailingCreation() { return nullptr; }

TEST_F(PhysicsManagerTest, FailedKitStartUpMakesEveryOperationANoOp)
{
    LogCapture log;
    // The real SDK has to go before the failing hook is tried. The hook is removed straight after
    // InitializeClass, so that the start-up at the end of the test creates a real SDK again.
    PhysicsManager::CleanupClass();
    PhysicsManager::SetSDKCreationHookForTests(&FailingCreation);
    PhysicsManager::InitializeClass();
    PhysicsManager::SetSDKCreationHookForTests(nullptr);
    EXPECT_TRUE(log.Contains("Couldn't load physics"));
    EXPECT_EQ(GetPhysicsSDK(), nullptr);
    // A manager that is created and woken while there is no SDK, in contrast to the fixture's,
    // which lost its SDK later.
    PhysicsManager* stranded = CreateObject<PhysicsManager>();
    stranded->Reset();
    stranded->AwakeFromLoad(0);

    GameObject* go = MakeObject("Box", Vector3f(0, 0, 3));
    BoxCollider* collider = Add<BoxCollider>(go);
    Rigidbody* body = Add<Rigidbody>(go);
    // There is no actor to take the force, so the call just has to return.
    body->AddForce(Vector3f(0, 1, 0), 0);
    EXPECT_EQ(body->GetActor(), nullptr);
    EXPECT_EQ(collider->GetShape(), nullptr);
    manager->FixedUpdate();
    manager->SimulateWithZeroTime();
    manager->RecreateScene();
    RaycastHit hit;
    EXPECT_FALSE(manager->Raycast({Vector3f(0, 0, 0), Vector3f(0, 0, 1)}, INFINITY, hit, -1));
    EXPECT_TRUE(manager->RaycastAll({Vector3f(0, 0, 0), Vector3f(0, 0, 1)}, INFINITY, -1).empty());
    EXPECT_TRUE(manager->OverlapSphere(Vector3f(0, 0, 3), 2, -1).empty());
    Object::DestroyAndUnregister(stranded);

    // The box made without an SDK is removed before the SDK returns. It is the last entry in
    // objects, so pop_back keeps TearDown from destroying it again.
    DestroyGameObjectAndComponents(go);
    objects.pop_back();
    PhysicsManager::InitializeClass();
    ASSERT_NE(GetPhysicsSDK(), nullptr);
    // Waking the fixture's manager again sets it up with the new SDK, ready for TearDown.
    manager->AwakeFromLoad(0);
}

TEST_F(PhysicsManagerTest, RecreateSceneKeepsMaterialsAndOnlyReplacesAnEmptyScene)
{
    PhysicsKit::NxScene* before = GetPhysicsScene();
    GameObject* go = MakeObject("Box", Vector3f(0, 0, 0));
    Add<BoxCollider>(go);
    manager->RecreateScene();
    EXPECT_EQ(GetPhysicsScene(), before); // still holds the box's actor
    DestroyGameObjectAndComponents(go);
    objects.pop_back();
    manager->RecreateScene();
    ASSERT_NE(GetPhysicsScene(), nullptr);
    // A new scene may be given the old one's address, so comparing pointers would prove nothing
    // here. What counts is that the scene has a contact report attached, without which no
    // collisions would be reported.
    EXPECT_NE(GetPhysicsScene()->getUserContactReport(), nullptr);
}
} // namespace
} // namespace Tarne::TestSupport

/*
 * Builds small scenes of boxes, steps physics and checks which game objects hear of a contact or a
 * trigger overlap, and with which partner. MakeObject puts a PhysicsMessageRecorder on its
 * objects, so a test builds a scene, calls Step and reads the messages back through Recorder. The
 * entries are not cleared between steps, so a later count still includes what earlier steps sent.
 */
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Tests/Runtime/Physics/PhysicsTestEnvironment.h"

namespace Tarne::TestSupport
{
namespace
{
using CollisionMessagesTest = PhysicsFixture;

// The lookup is dereferenced unchecked, so go must carry a recorder, as objects from MakeObject
// do.
PhysicsMessageRecorder& Recorder(GameObject* go)
{
    return *static_cast<PhysicsMessageRecorder*>(go->QueryComponentByClassID(PhysicsMessageRecorder::kClassID));
}

TEST_F(CollisionMessagesTest, ContactReachesTheBodysObjectAndTheStaticCollidersObject)
{
    GameObject* ground = MakeObject("Ground", Vector3f(0, -0.5f, 0));
    Add<BoxCollider>(ground)->SetSize(Vector3f(20, 1, 20));
    // The ground's top is at -0.5 + 0.5 = 0 and the unit crate's underside at 0.6 - 0.5 = 0.1. The
    // crate has a short fall first, and 20 steps leave time for the landing and for some resting
    // contact.
    GameObject* crate = MakeObject("Crate", Vector3f(0, 0.6f, 0));
    Add<BoxCollider>(crate);
    Rigidbody* body = Add<Rigidbody>(crate);
    Step(20);
    ASSERT_EQ(Recorder(crate).Count("OnCollisionEnter"), 1u);
    ASSERT_EQ(Recorder(ground).Count("OnCollisionEnter"), 1u);
    EXPECT_GE(Recorder(crate).Count("OnCollisionStay"), 1u);
    const auto& enter = Recorder(crate).entries.front();
    ASSERT_EQ(enter.message, "OnCollisionEnter");
    // The body's side of the pair received it; the other side is the ground's collider.
    EXPECT_EQ(enter.report.rigidbodies[enter.receiverSide], body);
    // The sides are 0 and 1, so 1 - receiverSide picks the partner of whoever received the
    // message.
    EXPECT_EQ(enter.report.colliders[1 - enter.receiverSide]->GetGameObjectPtr(), ground);
    EXPECT_FALSE(enter.report.contacts.empty());
    const auto& groundEnter = Recorder(ground).entries.front();
    // The ground has no Rigidbody, so its slot in the pair is null and only its collider
    // identifies it.
    EXPECT_EQ(groundEnter.report.rigidbodies[groundEnter.receiverSide], nullptr);
    EXPECT_NE(groundEnter.receiverSide, enter.receiverSide);

    // The jump to y = 10 parts the pair. Two steps are too few to fall back, so exactly one exit
    // is due on each side.
    crate->QueryTransform()->SetPosition(Vector3f(0, 10, 0));
    Step(2);
    EXPECT_EQ(Recorder(crate).Count("OnCollisionExit"), 1u);
    EXPECT_EQ(Recorder(ground).Count("OnCollisionExit"), 1u);
}

TEST_F(CollisionMessagesTest, StaticTriggerAndABodysOwnColliderGetOneMessageEach)
{
    GameObject* zone = MakeObject("Zone", Vector3f(0, 0, 0));
    BoxCollider* trigger = Add<BoxCollider>(zone);
    trigger->SetIsTrigger(true);
    trigger->SetSize(Vector3f(4, 4, 4));
    GameObject* ball = MakeObject("Ball", Vector3f(0, 0, 0));
    BoxCollider* ballCollider = Add<BoxCollider>(ball);
    // Without gravity the ball stays in the zone, so the second step finds the same overlap and
    // sends stay instead of exit.
    Add<Rigidbody>(ball)->SetUseGravity(false);
    Step();
    ASSERT_EQ(Recorder(zone).Count("OnTriggerEnter"), 1u);
    ASSERT_EQ(Recorder(ball).Count("OnTriggerEnter"), 1u);
    // A trigger message carries the other party's collider: the zone is given the ball's, the ball
    // is given the zone's.
    EXPECT_EQ(Recorder(zone).entries.front().argument, ballCollider);
    EXPECT_EQ(Recorder(ball).entries.front().argument, trigger);
    Step();
    EXPECT_EQ(Recorder(zone).Count("OnTriggerStay"), 1u);
    EXPECT_EQ(Recorder(ball).Count("OnTriggerStay"), 1u);
}

TEST_F(CollisionMessagesTest, TriggerOnAChildOfABodyHearsOfOtherTriggers)
{
    GameObject* zone = MakeObject("Zone", Vector3f(0, 0, 0));
    BoxCollider* staticTrigger = Add<BoxCollider>(zone);
    staticTrigger->SetIsTrigger(true);
    staticTrigger->SetSize(Vector3f(4, 4, 4));
    GameObject* carrier = MakeObject("Carrier", Vector3f(0, 0, 0));
    Add<BoxCollider>(carrier);
    Add<Rigidbody>(carrier)->SetUseGravity(false);
    GameObject* sensorObject = MakeObject("Sensor", Vector3f(0, 0, 0), carrier->QueryTransform());
    // Written out instead of calling Add, because Add wakes the component before returning it.
    // Here the trigger flag is already set when the sensor wakes on the carrier's body.
    BoxCollider* sensor = CreateObject<BoxCollider>();
    sensor->Reset();
    sensor->SetIsTrigger(true);
    sensorObject->AddComponentInternal(sensor);
    sensor->AwakeFromLoad(GameObject::kAddComponentAwakeMode);
    Step(2);
    // Two events: the zone with the carrier's collider, and the zone with the sensor. The sensor's
    // object hears of the second although the sensor hangs on the carrier's body.
    EXPECT_EQ(Recorder(sensorObject).Count("OnTriggerEnter"), 1u);
    // The body's own object hears of both its own collider and the sensor. Sensor and carrier
    // overlap as well, but shapes of one body add no event, or these counts would be higher.
    EXPECT_EQ(Recorder(carrier).Count("OnTriggerEnter"), 2u);
    EXPECT_EQ(Recorder(zone).Count("OnTriggerEnter"), 2u);
}

// A still trigger on a body, kinematic or not (a burning patch), meets what stands in it: the
// ground and a static hit box, a static zone and a kinematic body. The zone over them all hears
// only of the bodies, never of the static colliders.
TEST_F(CollisionMessagesTest, TriggersOnBodiesMeetStaticCollidersAndStaticTriggersOnlyBodies)
{
    for (bool kinematic : {true, false})
    {
        SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
        // Objects of the first round stay until TearDown. The first ground ends at x = 10 and the
        // second begins at 50 - 10 = 40, so the rounds cannot touch.
        const float x = kinematic ? 0.0f : 50.0f;
        GameObject* ground = MakeObject("Ground", Vector3f(x, -0.5f, 0));
        Add<BoxCollider>(ground)->SetSize(Vector3f(20, 1, 20));
        GameObject* zone = MakeObject("Zone", Vector3f(x, 0, 0));
        BoxCollider* zoneTrigger = Add<BoxCollider>(zone);
        zoneTrigger->SetIsTrigger(true);
        zoneTrigger->SetSize(Vector3f(4, 4, 4));
        GameObject* hitBox = MakeObject("HitBox", Vector3f(x + 0.5f, 0.5f, 0));
        Add<BoxCollider>(hitBox);
        GameObject* crate = MakeObject("Crate", Vector3f(x - 0.5f, 0.5f, 0));
        Add<BoxCollider>(crate);
        Add<Rigidbody>(crate)->SetIsKinematic(true);
        GameObject* patch = MakeObject("Patch", Vector3f(x, 0, 0));
        BoxCollider* patchTrigger = Add<BoxCollider>(patch);
        patchTrigger->SetIsTrigger(true);
        // The patch spans y from -0.5 to 0.5 and x from -1 to 1 around its centre. It therefore
        // dips into the ground below 0 and reaches into the hit box on one side and the crate on
        // the other.
        patchTrigger->SetSize(Vector3f(2, 1, 2));
        Rigidbody* body = Add<Rigidbody>(patch);
        body->SetUseGravity(false);
        body->SetIsKinematic(kinematic);
        Step(2);
        // One enter for each of the ground, the zone, the hit box and the crate.
        EXPECT_EQ(Recorder(patch).Count("OnTriggerEnter"), 4u);
        for (GameObject* met : {ground, zone, hitBox, crate})
        {
            // The zone and the crate also meet each other.
            const size_t enters = met == zone || met == crate ? 2u : 1u;
            ASSERT_EQ(Recorder(met).Count("OnTriggerEnter"), enters) << met->GetName();
            EXPECT_GE(Recorder(met).Count("OnTriggerStay"), 1u) << met->GetName();
        }
        // This walks the stay messages as well as the enters, so a static collider showing up in
        // either would be caught.
        for (const auto& entry : Recorder(zone).entries)
            EXPECT_TRUE(entry.argument == patchTrigger || entry.argument == crate->QueryComponentByClassID(BoxCollider::kClassID))
                << "the zone hears of " << entry.message << " with a static collider";

        // Moving the patch to y = 10 ends its four overlaps at once. The zone and the crate still
        // overlap each other, so only the patch, the ground and the hit box are counted below.
        patch->QueryTransform()->SetPosition(Vector3f(x, 10, 0));
        Step(2);
        EXPECT_EQ(Recorder(patch).Count("OnTriggerExit"), 4u);
        EXPECT_EQ(Recorder(ground).Count("OnTriggerExit"), 1u);
        EXPECT_EQ(Recorder(hitBox).Count("OnTriggerExit"), 1u);
    }
}
} // namespace
} // namespace Tarne::TestSupport

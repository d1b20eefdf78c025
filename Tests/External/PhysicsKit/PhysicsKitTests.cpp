/*
 * Runs small rigid-body scenes through the physics SDK and compares the results with mechanics
 * worked out by hand. The fixture builds a fresh SDK and scene for each of its tests; helpers add
 * actors, and Step advances time and waits for the results. During those steps the scene calls
 * back into the contact and trigger logs, which the tests read afterwards. Descriptors refer to
 * their shapes and body by pointer, so these locals must stay alive until createActor returns. The
 * remaining tests cover combine modes and the version check without a scene.
 */
#include "External/PhysicsKit/NxController.h"
#include "External/PhysicsKit/NxPhysicsSDK.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace PhysicsKit;

namespace
{
// Collects error messages so a test can count refusals. An assertion lets the run continue.
struct RecordingStream : NxUserOutputStream
{
    std::vector<std::string> errors;
    void reportError(NxErrorCode, const char* message, const char*, int) override { errors.push_back(message); }
    NxAssertResponse reportAssertViolation(const char*, const char*, int) override { return NX_AR_CONTINUE; }
    void print(const char*) override {}
};

// Copies what the tests need out of the pair during the callback, one entry per notified pair.
struct ContactLog : NxUserContactReport
{
    struct Entry
    {
        uint32_t events;
        NxActor* actors[2];
        std::vector<const NxShape*> shapes; // first shape of each shape pair
        NxVec3 normalForce;
        size_t points = 0;
        NxVec3 firstNormal;
    };
    std::vector<Entry> entries;
    void onContactNotify(NxContactPair& pair, uint32_t events) override
    {
        Entry e{events, {pair.actors[0], pair.actors[1]}, {}, pair.sumNormalForce, 0, NxVec3()};
        for (const NxContactShapePair& s : pair.stream)
        {
            e.shapes.push_back(s.shapes[0]);
            for (const NxContactPatch& patch : s.patches)
            {
                // points stays 0 until a patch with points has been added, so empty patches at the
                // front do not fix the normal: the first patch that has points supplies it.
                if (e.points == 0)
                    e.firstNormal = patch.normal;
                e.points += patch.points.size();
            }
        }
        entries.push_back(e);
    }
};

// Keeps the zone's shape and the status; the shape that entered or left is not recorded.
struct TriggerLog : NxUserTriggerReport
{
    std::vector<std::pair<NxShape*, NxTriggerFlag>> entries;
    void onTrigger(NxShape& trigger, NxShape&, NxTriggerFlag status) override { entries.push_back({&trigger, status}); }
};

NxMat34 At(float x, float y, float z)
{
    NxMat34 pose;
    pose.t = NxVec3(x, y, z);
    return pose;
}

class PhysicsKitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sdk = NxCreatePhysicsSDK(NX_PHYSICS_SDK_VERSION, nullptr, &stream, NxPhysicsSDKDesc());
        ASSERT_NE(sdk, nullptr);
        sdk->setParameter(NX_SKIN_WIDTH, 0.01f);
        NxSceneDesc desc;
        desc.gravity = NxVec3(0, -9.81f, 0);
        scene = sdk->createScene(desc);
        ASSERT_NE(scene, nullptr);
        // Variable timing takes a simulate call as one step of its own length. Tests that count
        // events per Step rely on this.
        scene->setTiming(1.0f, 8, NX_TIMESTEP_VARIABLE);
        scene->setUserContactReport(&contacts);
        scene->setUserTriggerReport(&triggers);
        // A pair reports what either of its groups asks for: groups 0 and 1 give 0 | 6 = 6, groups
        // 0 and 2 give 14. Only group 0 with itself stays silent, so beside the ground, in group
        // 0, the box's group decides.
        for (NxActorGroup i = 0; i < 3; ++i)
            for (NxActorGroup j = 0; j < 3; ++j)
                scene->setActorGroupPairFlags(i, j, kReportFlags[i] | kReportFlags[j]);
    }
    void TearDown() override { NxReleasePhysicsSDK(sdk); }

    // Dimensions are half extents, so this is a slab of 20 by 1 by 20 with its top at y = 0; a
    // unit box resting on it has its centre at 0.5. Without a body the actor is static.
    NxActor* Ground(NxCollisionGroup group = 0)
    {
        NxBoxShapeDesc box;
        box.dimensions = NxVec3(10, 0.5f, 10);
        box.group = group;
        NxActorDesc desc;
        desc.globalPose = At(0, -0.5f, 0);
        desc.shapes.push_back(&box);
        return scene->createActor(desc);
    }

    // A unit cube with its centre at height y. group filters collisions, while reportGroup only
    // selects which contact events are reported. Density 0 with a total of 1 sets the mass to 1,
    // so forces in the tests equal accelerations. Returns null if the scene refuses the actor.
    NxActor* Box(float y, NxCollisionGroup group = 0, NxActorGroup reportGroup = 2, uint32_t bodyFlags = 0)
    {
        NxBoxShapeDesc box;
        box.dimensions = NxVec3(0.5f, 0.5f, 0.5f);
        box.group = group;
        NxBodyDesc body;
        body.flags = bodyFlags;
        NxActorDesc desc;
        desc.globalPose = At(0, y, 0);
        desc.body = &body;
        desc.group = reportGroup;
        desc.shapes.push_back(&box);
        NxActor* actor = scene->createActor(desc);
        if (actor != nullptr)
            actor->updateMassFromShapes(0, 1);
        return actor;
    }

    // A static trigger box of 4 units at the origin.
    NxActor* Zone()
    {
        NxBoxShapeDesc zone;
        zone.dimensions = NxVec3(2, 2, 2);
        zone.shapeFlags = NX_TRIGGER_ENABLE_MASK;
        NxActorDesc desc;
        desc.shapes.push_back(&zone);
        return scene->createActor(desc);
    }

    // simulate only starts the step; fetchResults with true blocks until it has finished.
    // Positions and logs are therefore up to date when Step returns.
    void Step(int steps = 1)
    {
        for (int i = 0; i < steps; ++i)
        {
            scene->simulate(kStep);
            scene->fetchResults(NX_RIGID_BODY_FINISHED, true);
        }
    }

    static constexpr float kStep = 0.02f;
    // Contact events by actor group, as raw flag bits: none, then start and end of touch, then
    // those two plus the continuing touch.
    static constexpr uint32_t kReportFlags[3] = {0, 6, 14};
    // The SDK and the scene keep pointers to these three. TearDown releases the SDK before the
    // members are destroyed, so no callback reaches a dead object.
    RecordingStream stream;
    ContactLog contacts;
    TriggerLog triggers;
    NxPhysicsSDK* sdk = nullptr;
    NxScene* scene = nullptr;
};

TEST_F(PhysicsKitTest, GroupCollisionFlagDecidesWhetherABodyRestsOnTheGround)
{
    for (bool collide : {true, false})
    {
        SCOPED_TRACE(collide);
        NxActor* ground = Ground(3);
        NxActor* box = Box(1.0f, 4);
        scene->setGroupCollisionFlag(3, 4, collide);
        // 100 steps are 2 s. An unsupported box falls about 19.6 m in that time, far past -1,
        // while a supported one drops 0.5 m and settles.
        Step(100);
        if (collide)
            EXPECT_NEAR(box->getGlobalPosition().y, 0.5f, 0.05f);
        else
            EXPECT_LT(box->getGlobalPosition().y, -1.0f);
        scene->releaseActor(*box);
        scene->releaseActor(*ground);
        // The flag belongs to the scene, not to the actors just released, so it would otherwise
        // carry over.
        scene->setGroupCollisionFlag(3, 4, true);
    }
}

TEST_F(PhysicsKitTest, ChildShapesOfOneBodyFilterByTheirOwnGroups)
{
    Ground(5);
    // The lower child (group 1) does not collide with the ground; the upper (group 2) does.
    NxBoxShapeDesc lower, upper;
    lower.dimensions = upper.dimensions = NxVec3(0.5f, 0.5f, 0.5f);
    lower.group = 1;
    lower.localPose = At(0, -1, 0);
    upper.group = 2;
    NxBodyDesc body;
    NxActorDesc desc;
    desc.globalPose = At(0, 3, 0);
    desc.body = &body;
    desc.group = 2;
    desc.shapes = {&lower, &upper};
    NxActor* actor = scene->createActor(desc);
    ASSERT_NE(actor, nullptr);
    actor->updateMassFromShapes(0, 2);
    scene->setGroupCollisionFlag(1, 5, false);
    Step(150);
    // The upper child sits at the actor's origin and rests at 0.5. The lower child is then centred
    // at -0.5, inside the slab; had it collided, the actor would have stopped at 1.5.
    EXPECT_NEAR(actor->getGlobalPosition().y, 0.5f, 0.05f);
    ASSERT_FALSE(contacts.entries.empty());
    // Only side 0 of a shape pair is logged, so the expected group depends on which side the actor
    // is: 2 for its upper child, 5 for the ground.
    for (const auto& entry : contacts.entries)
        for (const NxShape* shape : entry.shapes)
            EXPECT_EQ(shape->getGroup(), entry.actors[0] == actor ? 2 : 5);
}

TEST_F(PhysicsKitTest, ContactStartTouchAndEndFollowTheTouchingPairs)
{
    NxActor* ground = Ground();
    // The box starts 0.1 above its resting height. Falling that far takes sqrt(2 * 0.1 / 9.81) =
    // 0.14 s, about 7 steps, so the 10 steps below hold both empty and touching ones.
    NxActor* box = Box(0.6f);
    std::vector<uint32_t> perStep;
    ContactLog::Entry touching{};
    for (int i = 0; i < 10; ++i)
    {
        // Cleared before the step so an entry belongs to this step alone; a 0 in perStep marks a
        // step without a report.
        contacts.entries.clear();
        Step();
        ASSERT_LE(contacts.entries.size(), 1u);
        perStep.push_back(contacts.entries.empty() ? 0 : contacts.entries[0].events);
        if (!contacts.entries.empty())
            touching = contacts.entries[0];
    }
    size_t first = 0;
    while (first < perStep.size() && perStep[first] == 0)
        ++first;
    ASSERT_LT(first, perStep.size());
    EXPECT_EQ(perStep[first], NX_NOTIFY_ON_START_TOUCH | NX_NOTIFY_ON_TOUCH);
    for (size_t i = first + 1; i < perStep.size(); ++i)
        EXPECT_EQ(perStep[i], uint32_t(NX_NOTIFY_ON_TOUCH)) << i;
    EXPECT_EQ(touching.actors[0], ground); // created first
    EXPECT_EQ(touching.actors[1], box);
    EXPECT_GE(touching.points, 1u);
    // The normal points from actor 1 towards actor 0, here downwards; the ground pushes the box
    // up, so the force on actor 0 points down with about the box's weight.
    EXPECT_NEAR(touching.firstNormal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(touching.normalForce.y, -9.81f, 1.0f);

    contacts.entries.clear();
    box->setGlobalPosition(NxVec3(0, 5, 0));
    // The end of touch must appear once over both steps, whichever of them reports it, so the log
    // is not cleared in between.
    Step();
    Step();
    ASSERT_EQ(contacts.entries.size(), 1u);
    EXPECT_EQ(contacts.entries[0].events, uint32_t(NX_NOTIFY_ON_END_TOUCH));
}

TEST_F(PhysicsKitTest, ActorGroupsChooseWhichPairEventsReport)
{
    Ground();
    NxActor* box = Box(0.5f, 0, 1); // enter and exit only
    // The box starts at its resting height and touches throughout, but group 1 does not ask for
    // the continuing touch, so ten steps leave a single entry.
    Step(10);
    ASSERT_EQ(contacts.entries.size(), 1u);
    EXPECT_EQ(contacts.entries[0].events, uint32_t(NX_NOTIFY_ON_START_TOUCH));
    // The group changes before the box is lifted; in group 1 the lift would have added an end of
    // touch.
    box->setGroup(0);
    box->setGlobalPosition(NxVec3(0, 5, 0));
    Step(2);
    EXPECT_EQ(contacts.entries.size(), 1u); // group 0 with group 0 reports nothing
}

TEST_F(PhysicsKitTest, TriggerEnterStayAndLeaveWithoutContactResponse)
{
    NxActor* trigger = Zone();
    ASSERT_NE(trigger, nullptr);
    // The box's lower face starts at 2.5, above the zone's top at 2, so the entry itself is seen.
    // In 60 steps, or 1.2 s, it falls about 7 m to y = -4, and it has left the zone once its
    // centre is below -2.5.
    NxActor* box = Box(3.0f, 0, 0);
    Step(60);
    // The box fell through the zone: no response.
    EXPECT_LT(box->getGlobalPosition().y, -3.0f);
    ASSERT_GE(triggers.entries.size(), 3u);
    EXPECT_EQ(triggers.entries.front().second, NX_TRIGGER_ON_ENTER);
    EXPECT_EQ(triggers.entries[1].second, NX_TRIGGER_ON_STAY);
    EXPECT_EQ(triggers.entries.back().second, NX_TRIGGER_ON_LEAVE);
    for (const auto& entry : triggers.entries)
        EXPECT_EQ(entry.first, trigger->getShapes()[0]);
    EXPECT_TRUE(contacts.entries.empty());
}

// A kinematic body moved into a static zone reports it, as a character walking in does; a static
// body put there, another static zone and a solid static body beside it report nothing, and none
// of them touches the kinematic body.
TEST_F(PhysicsKitTest, StaticZonesSeeKinematicBodiesButNotStaticOnes)
{
    NxActor* trigger = Zone();
    NxActor* otherZone = Zone();
    ASSERT_NE(trigger, nullptr);
    ASSERT_NE(otherZone, nullptr);
    NxBoxShapeDesc post;
    post.dimensions = NxVec3(0.5f, 0.5f, 0.5f);
    NxActorDesc postDesc;
    // The post spans x 0..1, well inside both zones, which reach from -2 to 2.
    postDesc.globalPose = At(0.5f, 0, 0);
    postDesc.shapes.push_back(&post);
    ASSERT_NE(scene->createActor(postDesc), nullptr);
    // At y = 10 the walker is clear of both zones, so the first two steps show only what the
    // static actors do to each other.
    NxActor* walker = Box(10.0f, 0, 2, NX_BF_KINEMATIC);
    ASSERT_NE(walker, nullptr);
    Step(2);
    EXPECT_TRUE(triggers.entries.empty()) << "a static body inside a static zone, or two zones over each other";
    // This only sets a target; the walker arrives during the next step, which is when the zones
    // can notice it.
    walker->moveGlobalPosition(NxVec3(0, 0, 0));
    Step(2);
    ASSERT_FALSE(triggers.entries.empty());
    EXPECT_EQ(triggers.entries.front().second, NX_TRIGGER_ON_ENTER);
    size_t entered = 0;
    for (const auto& entry : triggers.entries)
        if (entry.second == NX_TRIGGER_ON_ENTER)
            ++entered;
    EXPECT_EQ(entered, 2u) << "each zone once";
    EXPECT_TRUE(contacts.entries.empty()) << "the kinematic body touches no static body";
}

// A character standing still in a zone is still in it: its body falling asleep is no leave, and
// its next step no second enter.
TEST_F(PhysicsKitTest, AKinematicBodyAsleepInAZoneStaysInIt)
{
    NxActor* trigger = Zone();
    ASSERT_NE(trigger, nullptr);
    NxActor* walker = Box(10.0f, 0, 2, NX_BF_KINEMATIC);
    ASSERT_NE(walker, nullptr);
    walker->moveGlobalPosition(NxVec3(0, 0, 0));
    Step(2);
    ASSERT_FALSE(triggers.entries.empty());
    EXPECT_EQ(triggers.entries.front().second, NX_TRIGGER_ON_ENTER);
    // 600 steps are 12 s without a new target, ample time for the body to fall asleep.
    Step(600);
    // This move and the teleports after it stay between x = 0 and 0.3, deep inside the zone, so
    // they must add neither an enter nor a leave.
    walker->moveGlobalPosition(NxVec3(0.1f, 0, 0));
    Step(2);
    // A transform written by a script (the hero's agent places him) teleports the body.
    walker->setGlobalPosition(NxVec3(0.2f, 0, 0));
    Step(1);
    walker->setGlobalPosition(NxVec3(0.3f, 0, 0));
    Step(2);
    size_t entered = 0;
    size_t left = 0;
    for (const auto& entry : triggers.entries)
    {
        // The comparison adds 1 for a match and 0 otherwise; stay events count for neither.
        entered += entry.second == NX_TRIGGER_ON_ENTER;
        left += entry.second == NX_TRIGGER_ON_LEAVE;
    }
    EXPECT_EQ(entered, 1u);
    EXPECT_EQ(left, 0u);
    walker->moveGlobalPosition(NxVec3(10.0f, 0, 0));
    Step(2);
    EXPECT_EQ(triggers.entries.back().second, NX_TRIGGER_ON_LEAVE) << "walking out is a leave";
}

// The pair 0.2 and 0.8 gives a different result per rule: average 0.5, minimum 0.2, maximum 0.8,
// product 0.16. The cases show average yielding to minimum, and minimum yielding to both product
// and maximum. Mode 7 is none of the four and gives the average.
TEST(PhysicsKit, CombineModesTakeTheLargerModeOfThePair)
{
    struct Case
    {
        int modeA, modeB;
        float expected;
    } cases[] = {
        {NX_CM_AVERAGE, NX_CM_AVERAGE, 0.5f}, {NX_CM_MIN, NX_CM_AVERAGE, 0.2f},  {NX_CM_AVERAGE, NX_CM_MULTIPLY, 0.16f},
        {NX_CM_MAX, NX_CM_MIN, 0.8f},         {NX_CM_MULTIPLY, NX_CM_MIN, 0.16f}, {7, 0, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(NxCombineValues(0.2f, c.modeA, 0.8f, c.modeB), c.expected, 1e-6f) << c.modeA << " " << c.modeB;
}

TEST_F(PhysicsKitTest, BounceFollowsTheCombinedRestitution)
{
    // Drops a box with the given combine mode and returns the highest point it reaches after the
    // impact.
    auto peakAfterBounce = [&](int combine) {
        NxMaterialDesc bouncy;
        bouncy.restitution = 0.9f;
        bouncy.dynamicFriction = bouncy.staticFriction = 0.5f;
        bouncy.restitutionCombineMode = combine;
        NxMaterial* material = scene->createMaterial(bouncy);
        // The ground sets no material of its own and so uses the one at index 0, which is shared
        // and is reset here to its defaults.
        scene->getMaterialFromIndex(0)->loadFromDesc(NxMaterialDesc()); // ground: restitution 0
        NxActor* ground = Ground();
        NxActor* box = Box(3.0f);
        box->getShapes()[0]->setMaterial(material->getMaterialIndex());
        // Stays -1 if the box never moves up after the fall, which also meets the upper limit for
        // the case without a bounce.
        float peak = -1;
        bool fell = false;
        for (int i = 0; i < 150; ++i)
        {
            Step();
            const float vy = box->getLinearVelocity().y;
            // A drop of 2.5 m reaches sqrt(2 * 9.81 * 2.5) = 7 m/s, so the threshold of 5 is
            // passed before the impact. Upward motion counts only after that.
            fell = fell || vy < -5;
            if (fell && vy > 0)
                peak = std::max(peak, box->getGlobalPosition().y);
        }
        scene->releaseActor(*box);
        scene->releaseActor(*ground);
        // Released last, after the box that uses it.
        scene->releaseMaterial(*material);
        return peak;
    };
    // With 0.9 the box keeps 0.81 of its 2.5 m drop and rises to about y = 2.5.
    EXPECT_GT(peakAfterBounce(NX_CM_MAX), 1.5f);   // max(0.9, 0) bounces high
    EXPECT_LT(peakAfterBounce(NX_CM_MIN), 0.6f);   // min(0.9, 0) does not bounce
}

// Gravity tilted by atan(0.5) stands for a slope: a resting box needs a friction of 0.5 to stay.
TEST_F(PhysicsKitTest, StaticFrictionHoldsARestingBoxThatDynamicFrictionAloneLetsSlide)
{
    // 0.4472 and 0.8944 are the sine and cosine of that angle, so gravity keeps its strength of
    // 9.81 and only its direction changes.
    scene->setGravity(NxVec3(9.81f * 0.4472f, -9.81f * 0.8944f, 0));
    struct Case
    {
        float staticFriction, dynamicFriction, startSpeed;
        bool slides;
    } cases[] = {
        {0.8f, 0.2f, 0.0f, false}, // held by static friction
        {0.2f, 0.2f, 0.0f, true},  // dynamic friction alone
        {0.8f, 0.2f, 1.0f, true},  // once sliding, dynamic friction rules
        {0.8f, 0.8f, 1.0f, false}, // ... and a strong one stops it
    };
    for (const Case& c : cases)
    {
        NxMaterialDesc surface;
        surface.staticFriction = c.staticFriction;
        surface.dynamicFriction = c.dynamicFriction;
        // Ground and box both use material 0, so a case's values hold on both sides of the
        // contact.
        scene->getMaterialFromIndex(0)->loadFromDesc(surface);
        NxActor* ground = Ground();
        NxActor* box = Box(0.5f);
        box->setLinearVelocity(NxVec3(c.startSpeed, 0, 0));
        // 50 steps are 1 s. With friction 0.2 the box gains 9.81 * (0.4472 - 0.2 * 0.8944) = 2.6
        // m/s. With 0.8 the same sum is -2.6, which stops a start of 1 m/s after 0.4 s and 0.19 m.
        Step(50);
        const float travelled = box->getGlobalPosition().x;
        const float speed = box->getLinearVelocity().x;
        if (c.slides)
            EXPECT_GT(speed, c.startSpeed + 0.5f) << c.staticFriction << " " << c.dynamicFriction;
        else
            EXPECT_LT(std::fabs(speed), 0.05f) << c.staticFriction << " " << c.dynamicFriction;
        // Checks the distance against the speed. From 1 m/s the limit is 0.6 m: the stopped box
        // covers 0.19 m and the sliding one about 2.3 m.
        EXPECT_EQ(c.slides, travelled > c.startSpeed * 0.5f + 0.1f) << travelled;
        scene->releaseActor(*box);
        scene->releaseActor(*ground);
    }
}

TEST_F(PhysicsKitTest, AnisotropicMaterialSlidesFurtherAlongItsDirection)
{
    NxMaterialDesc grooved;
    grooved.dynamicFriction = grooved.staticFriction = 0.8f;
    // The V values act along dirOfAnisotropy, here x; the plain ones act across it.
    grooved.dynamicFrictionV = grooved.staticFrictionV = 0.1f;
    grooved.dirOfAnisotropy = NxVec3(1, 0, 0);
    grooved.flags = NX_MF_ANISOTROPIC;
    // The minimum lets the box's 0.1 win over the ground's 0.8. An average would give 0.45 and
    // hide most of the difference.
    grooved.frictionCombineMode = NX_CM_MIN;
    NxMaterial* material = scene->createMaterial(grooved);
    // Keeps the V values and clears only the flag, so the last check shows that the flag is what
    // switches them on.
    NxMaterialDesc plain = grooved;
    plain.flags = 0;
    NxMaterialDesc ground;
    ground.dynamicFriction = ground.staticFriction = 0.8f;
    scene->getMaterialFromIndex(0)->loadFromDesc(ground);
    auto slide = [&](const NxMaterialDesc& desc, NxVec3 push) {
        material->loadFromDesc(desc);
        NxActor* floor = Ground();
        NxActor* box = Box(0.5f);
        box->getShapes()[0]->setMaterial(material->getMaterialIndex());
        box->setLinearVelocity(push);
        // 100 steps are 2 s, less than the 3.1 s that a friction of 0.1 needs to stop the box. It
        // has covered about 4 m by then, still above the 3.5 m limit.
        Step(100);
        const NxVec3 end = box->getGlobalPosition();
        scene->releaseActor(*box);
        scene->releaseActor(*floor);
        return std::hypot(end.x, end.z);
    };
    const float along = slide(grooved, NxVec3(3, 0, 0));
    const float across = slide(grooved, NxVec3(0, 0, 3));
    // 3 m/s against 0.1 g slides about 4.6 m, against 0.8 g about 0.57 m.
    EXPECT_GT(along, 3.5f);
    EXPECT_LT(across, 0.8f);
    EXPECT_LT(slide(plain, NxVec3(3, 0, 0)), 0.8f); // without the flag both ways are alike
}

TEST_F(PhysicsKitTest, KinematicTargetIsReachedOverTheStepWhileATeleportIsImmediate)
{
    NxActor* body = Box(0.0f, 0, 0, NX_BF_KINEMATIC);
    body->moveGlobalPosition(NxVec3(1, 0, 0));
    // The target alone does not move the body; the position changes with the next step.
    EXPECT_FLOAT_EQ(body->getGlobalPosition().x, 0.0f);
    Step();
    EXPECT_NEAR(body->getGlobalPosition().x, 1.0f, 1e-5f);
    // 1 m in a step of 0.02 s is 50 m/s. Without a new target the following step brings the
    // velocity back to 0.
    EXPECT_NEAR(body->getLinearVelocity().x, 1.0f / kStep, 1e-2f);
    Step();
    EXPECT_NEAR(body->getLinearVelocity().x, 0.0f, 1e-4f);

    // A jump of 4 m must not be read as motion, which would show as 200 m/s over the step.
    body->setGlobalPosition(NxVec3(5, 0, 0));
    EXPECT_FLOAT_EQ(body->getGlobalPosition().x, 5.0f);
    Step();
    EXPECT_NEAR(body->getGlobalPosition().x, 5.0f, 1e-5f);
    EXPECT_NEAR(body->getLinearVelocity().x, 0.0f, 1e-4f);
    // Gravity does not move a kinematic body.
    EXPECT_NEAR(body->getGlobalPosition().y, 0.0f, 1e-5f);
}

TEST_F(PhysicsKitTest, RestingBodyFallsAsleepAndWakesOnRequest)
{
    Ground();
    NxActor* box = Box(0.51f);
    int stepsToSleep = 0;
    // The cap of 200 steps, or 4 s, ends the loop if the box never sleeps; the limit checked below
    // is 2 s.
    while (!box->isSleeping() && stepsToSleep < 200)
    {
        Step();
        ++stepsToSleep;
    }
    EXPECT_TRUE(box->isSleeping());
    EXPECT_LT(stepsToSleep * kStep, 2.0f);
    box->wakeUp(0.4f);
    EXPECT_FALSE(box->isSleeping());
    box->putToSleep();
    EXPECT_TRUE(box->isSleeping());
    // A force wakes the body by itself, without a call to wakeUp.
    box->addForce(NxVec3(0, 100, 0));
    EXPECT_FALSE(box->isSleeping());
}

TEST_F(PhysicsKitTest, InvalidDescriptionsAreRefusedThroughTheOutputStream)
{
    NxBoxShapeDesc zero;
    zero.dimensions = NxVec3(0, 1, 1);
    EXPECT_FALSE(zero.isValid());
    NxSphereShapeDesc nanSphere;
    nanSphere.radius = std::nanf("");
    EXPECT_FALSE(nanSphere.isValid());
    NxCapsuleShapeDesc capsule;
    capsule.localPose.t.x = INFINITY;
    EXPECT_FALSE(capsule.isValid());

    NxActor* box = Box(0);
    EXPECT_EQ(box->createShape(zero), nullptr);
    NxActorDesc desc;
    desc.globalPose.t.y = std::nanf("");
    EXPECT_EQ(scene->createActor(desc), nullptr);
    // A refused size leaves the shape's previous dimensions in place.
    box->getShapes()[0]->setDimensions(NxVec3(0, 0, 0));
    EXPECT_EQ(box->getShapes()[0]->getDimensions(), NxVec3(0.5f, 0.5f, 0.5f));
    // One error each for the refused shape, actor and resize. The isValid calls above answer
    // without reporting anything.
    EXPECT_EQ(stream.errors.size(), 3u);
}

TEST_F(PhysicsKitTest, RaycastsReportTheChildShapeAndHonourGroupsAndTheRaycastFlag)
{
    NxBoxShapeDesc near, far;
    near.dimensions = far.dimensions = NxVec3(0.5f, 0.5f, 0.5f);
    near.localPose = At(0, 0, 2);
    near.group = 1;
    far.localPose = At(0, 0, 5);
    far.group = 2;
    NxActorDesc desc;
    // The far box is listed first, so the closest hit cannot come from list order. getShapes keeps
    // this order, which is why index 0 is the far shape.
    desc.shapes = {&far, &near};
    NxActor* actor = scene->createActor(desc);
    NxShape* farShape = actor->getShapes()[0];
    NxShape* nearShape = actor->getShapes()[1];
    const NxRay ray{NxVec3(0, 0, 0), NxVec3(0, 0, 1)};

    NxRaycastHit hit;
    // The near box is centred at z = 2 with a half extent of 0.5, so the ray meets its face at
    // 1.5, with the normal pointing back along the ray.
    EXPECT_EQ(scene->raycastClosestShape(ray, NX_ALL_SHAPES, hit, 0xFFFFFFFF, NX_MAX_F32, 0xFFFFFFFF), nearShape);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.worldNormal.z, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.worldImpact.z, 1.5f, 1e-4f);
    // The mask has one bit per collision group. 1 << 2 admits group 2 alone, so the near shape in
    // group 1 is passed over.
    EXPECT_EQ(scene->raycastClosestShape(ray, NX_ALL_SHAPES, hit, 1u << 2, NX_MAX_F32, 0xFFFFFFFF), farShape);
    // The actor has no body and is static, so a search among dynamic shapes finds nothing. The
    // call after it stops at 1.0, short of the face at 1.5.
    EXPECT_EQ(scene->raycastClosestShape(ray, NX_DYNAMIC_SHAPES, hit, 0xFFFFFFFF, NX_MAX_F32, 0xFFFFFFFF), nullptr);
    EXPECT_EQ(scene->raycastClosestShape(ray, NX_ALL_SHAPES, hit, 0xFFFFFFFF, 1.0f, 0xFFFFFFFF), nullptr);
    EXPECT_FALSE(scene->raycastAnyShape(ray, NX_ALL_SHAPES, 1u << 3, NX_MAX_F32));
    EXPECT_TRUE(scene->raycastAnyShape(ray, NX_ALL_SHAPES, 1u << 1, NX_MAX_F32));

    struct All : NxUserRaycastReport
    {
        std::vector<NxShape*> shapes;
        bool onHit(const NxRaycastHit& h) override
        {
            shapes.push_back(h.shape);
            // Returning true asks for further hits, so both shapes arrive.
            return true;
        }
    } all;
    EXPECT_EQ(scene->raycastAllShapes(ray, all, NX_ALL_SHAPES, 0xFFFFFFFF, NX_MAX_F32, 0xFFFFFFFF), 2u);
    nearShape->setFlag(NX_SF_DISABLE_RAYCASTING, true);
    EXPECT_EQ(scene->raycastClosestShape(ray, NX_ALL_SHAPES, hit, 0xFFFFFFFF, NX_MAX_F32, 0xFFFFFFFF), farShape);

    // Tests this one shape alone; its face is at 5 - 0.5 = 4.5.
    EXPECT_TRUE(farShape->raycast(ray, NX_MAX_F32, 0xFFFFFFFF, hit, false));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
}

TEST_F(PhysicsKitTest, OverlapSphereListsEachOverlappingShapeOnce)
{
    Ground(1);
    NxActor* box = Box(3.0f, 2);
    std::vector<NxShape*> shapes(4);
    // The ground's top is at 0 and the box spans y 2.5 to 3.5. The spheres reach in turn only the
    // ground, only the box (up to 2.6), both (-0.5 to 3.5), both with the mask leaving the box,
    // and neither (1.4 to 1.6).
    EXPECT_EQ(scene->overlapSphereShapes({NxVec3(0, 0, 0), 0.5f}, NX_ALL_SHAPES, 4, shapes.data(), nullptr, ~0u), 1u);
    EXPECT_EQ(scene->overlapSphereShapes({NxVec3(0, 2, 0), 0.6f}, NX_ALL_SHAPES, 4, shapes.data(), nullptr, ~0u), 1u);
    EXPECT_EQ(shapes[0], box->getShapes()[0]);
    EXPECT_EQ(scene->overlapSphereShapes({NxVec3(0, 1.5f, 0), 2.0f}, NX_ALL_SHAPES, 4, shapes.data(), nullptr, ~0u), 2u);
    EXPECT_EQ(scene->overlapSphereShapes({NxVec3(0, 1.5f, 0), 2.0f}, NX_ALL_SHAPES, 4, shapes.data(), nullptr, 1u << 2), 1u);
    EXPECT_EQ(scene->overlapSphereShapes({NxVec3(0, 1.5f, 0), 0.1f}, NX_ALL_SHAPES, 4, shapes.data(), nullptr, ~0u), 0u);
}

TEST_F(PhysicsKitTest, MassFromShapesIgnoresTriggersAndFollowsTheSolidShapes)
{
    NxBoxShapeDesc solid, sensor;
    solid.dimensions = NxVec3(0.5f, 0.5f, 0.5f);
    solid.localPose = At(2, 0, 0);
    sensor.dimensions = NxVec3(3, 3, 3);
    sensor.shapeFlags = NX_TRIGGER_ENABLE_MASK;
    NxBodyDesc body;
    NxActorDesc desc;
    desc.body = &body;
    desc.shapes = {&sensor};
    NxActor* actor = scene->createActor(desc);
    // With nothing but a trigger there is no solid volume to measure: the requested mass is still
    // set, the centre stays at the origin and the inertia is 1 on each axis.
    ASSERT_TRUE(actor->updateMassFromShapes(0, 3));
    EXPECT_FLOAT_EQ(actor->getMass(), 3.0f);
    EXPECT_EQ(actor->getCMassLocalPosition(), NxVec3(0, 0, 0));
    EXPECT_EQ(actor->getMassSpaceInertiaTensor(), NxVec3(1, 1, 1));

    // The larger trigger at the origin must not pull the centre of mass back from the solid cube
    // at x = 2.
    actor->createShape(solid);
    actor->updateMassFromShapes(0, 3);
    EXPECT_NEAR(actor->getCMassLocalPosition().x, 2.0f, 1e-5f);
    // For a cube of side 1 and mass 3 this is 3 * (1 + 1) / 12 = 0.5.
    EXPECT_NEAR(actor->getMassSpaceInertiaTensor().x, 3.0f / 12 * 2, 0.05f); // m (b^2 + c^2) / 12
    // The actor's own pose does not move with its centre of mass.
    EXPECT_EQ(actor->getGlobalPosition(), NxVec3(0, 0, 0));
    EXPECT_NEAR(actor->getCMassGlobalPosition().x, 2.0f, 1e-5f);
}

// Keeps hits on scene shapes apart from hits on other controllers, so a test can tell through
// which callback a contact came.
struct ControllerHitLog : NxUserControllerHitReport
{
    std::vector<const NxShape*> shapes;
    std::vector<std::pair<NxController*, NxController*>> controllers;
    NxControllerAction onShapeHit(const NxControllerShapeHit& hit) override
    {
        shapes.push_back(hit.shape);
        return NX_ACTION_NONE;
    }
    NxControllerAction onControllerHit(const NxControllersHit& hit) override
    {
        controllers.emplace_back(hit.controller, hit.other);
        return NX_ACTION_NONE;
    }
};

TEST_F(PhysicsKitTest, AControllerWalkingIntoAnotherIsStoppedAndReportsItAsAControllerHit)
{
    NxActor* ground = Ground();
    NxControllerManager* manager = NxCreateControllerManager(nullptr);
    ControllerHitLog log;
    NxCapsuleControllerDesc desc;
    desc.radius = 0.3f;
    desc.height = 1.4f;
    desc.skinWidth = 0.08f;
    desc.stepOffset = 0.3f;
    desc.callback = &log;
    // The height of 1.4 lies between the centres of the caps, so the capsule's centre is 0.7 + 0.3
    // = 1.0 above its lowest point. At 1.1 it hangs 0.1 over the ground, and a downward move of
    // 0.2 reaches it.
    desc.position = {0, 1.1, 0};
    NxController* mover = manager->createController(scene, desc);
    desc.position = {1, 1.1, 0};
    NxController* other = manager->createController(scene, desc);
    ASSERT_NE(mover, nullptr);
    ASSERT_NE(other, nullptr);
    uint32_t flags = 0;
    // Aims straight at the other controller's position at x = 1 while pressing down, so one move
    // yields both a side and a down collision.
    mover->move(NxVec3(1, -0.2f, 0), 0xFFFFFFFFu, 0, flags);
    EXPECT_TRUE(flags & NXCC_COLLISION_SIDES);
    EXPECT_TRUE(flags & NXCC_COLLISION_DOWN);
    // Two radii of 0.3 keep the centres at least 0.6 apart, so the mover stops at x = 0.4 or
    // before.
    EXPECT_LT(mover->getPosition().x, 1 - 0.6 + 1e-3);
    ASSERT_EQ(log.controllers.size(), 1u);
    EXPECT_EQ(log.controllers[0].first, mover);
    EXPECT_EQ(log.controllers[0].second, other);
    // The other capsule is never reported as a shape.
    ASSERT_EQ(log.shapes.size(), 1u);
    EXPECT_EQ(log.shapes[0], ground->getShapes()[0]);
    // The controllers were created in the fixture's scene and report to log, so they go while both
    // still exist; TearDown releases the SDK later.
    NxReleaseControllerManager(manager);
}

// A version that does not match gives no SDK and sets error to 1. Starting from -1 shows that the
// call wrote it.
TEST(PhysicsKit, CreationRefusesAnotherVersion)
{
    int error = -1;
    EXPECT_EQ(NxCreatePhysicsSDK(0x02070000, nullptr, nullptr, NxPhysicsSDKDesc(), &error), nullptr);
    EXPECT_EQ(error, 1);
}
} // namespace

/*
 * Exercises NavMeshAgent through the NavigationScene fixture by comparing three views of one
 * agent: its getters, its crowd member and its transform. A typical test loads a scene, makes an
 * agent, asserts that it was placed, and then calls the agent directly or steps the simulation
 * with Frames. LoadScene has to come before MakeAgent, because an agent made without a scene stays
 * unplaced and answers path and movement calls with logged errors. Tests that count log entries
 * open a LineCapture ahead of the calls they watch. The last two tests, on sizing and storage,
 * need no placed agent.
 */
#include "Runtime/NavMesh/NavGeometry.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/AABB.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/MathConstants.h"
#include "Tests/Runtime/NavMesh/NavigationSceneSupport.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace Tarne
{
namespace
{
using namespace TestSupport;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

using NavMeshAgentTest = NavigationScene;

// Runs a table of setter calls and checks both the clamped getter and the value that arrived in
// the crowd. No frame is stepped between set and check, so a setter has to push its value to the
// crowd at once.
TEST_F(NavMeshAgentTest, ParametersAreClampedAndReachTheCrowd)
{
    LoadScene();
    struct Case
    {
        const char* name;
        std::function<void(NavMeshAgent&)> set;
        std::function<void(const NavMeshAgent&, const CrowdMemberParams&)> check;
    };
    const Case cases[] = {
        {"priority 120", [](NavMeshAgent& a) { a.SetAvoidancePriority(120); },
         [](const NavMeshAgent& a, const CrowdMemberParams& p) {
             // The crowd ranks priorities the other way round, as 99 minus the agent's value: 120
             // clamps to 99 and becomes 0, while -5 clamps to 0 and becomes 99.
             EXPECT_EQ(a.GetAvoidancePriority(), 99);
             EXPECT_EQ(p.avoidancePriority, 0);
         }},
        {"priority -5", [](NavMeshAgent& a) { a.SetAvoidancePriority(-5); },
         [](const NavMeshAgent& a, const CrowdMemberParams& p) {
             EXPECT_EQ(a.GetAvoidancePriority(), 0);
             EXPECT_EQ(p.avoidancePriority, 99);
         }},
        {"speed -1", [](NavMeshAgent& a) { a.SetSpeed(-1); },
         [](const NavMeshAgent& a, const CrowdMemberParams& p) {
             EXPECT_EQ(a.GetSpeed(), 0.0f);
             EXPECT_EQ(p.maxSpeed, 0.0f);
         }},
        {"speed 1e20", [](NavMeshAgent& a) { a.SetSpeed(1e20f); },
         [](const NavMeshAgent& a, const CrowdMemberParams&) { EXPECT_EQ(a.GetSpeed(), 1e15f); }},
        {"radius 0", [](NavMeshAgent& a) { a.SetRadius(0); },
         [](const NavMeshAgent& a, const CrowdMemberParams& p) {
             // The lower bound for the radius is a small positive number, not zero, and the crowd
             // receives the same clamped value.
             EXPECT_EQ(a.GetRadius(), 1e-5f);
             EXPECT_EQ(p.radius, 1e-5f);
         }},
        // Non-finite values take the clamp's lower bound rather than slipping past it.
        {"speed NaN", [](NavMeshAgent& a) { a.SetSpeed(kNaN); },
         [](const NavMeshAgent& a, const CrowdMemberParams& p) {
             EXPECT_EQ(a.GetSpeed(), 0.0f);
             EXPECT_EQ(p.maxSpeed, 0.0f);
         }},
        {"radius +inf", [](NavMeshAgent& a) { a.SetRadius(kInf); },
         [](const NavMeshAgent& a, const CrowdMemberParams&) { EXPECT_EQ(a.GetRadius(), 1e-5f); }},
        {"height NaN", [](NavMeshAgent& a) { a.SetHeight(kNaN); },
         [](const NavMeshAgent& a, const CrowdMemberParams&) { EXPECT_EQ(a.GetHeight(), 1e-5f); }},
        {"acceleration -inf", [](NavMeshAgent& a) { a.SetAcceleration(-kInf); },
         [](const NavMeshAgent& a, const CrowdMemberParams&) { EXPECT_EQ(a.GetAcceleration(), 0.0f); }},
        {"angular speed +inf", [](NavMeshAgent& a) { a.SetAngularSpeed(kInf); },
         [](const NavMeshAgent& a, const CrowdMemberParams&) { EXPECT_EQ(a.GetAngularSpeed(), 0.0f); }},
        // The crowd's slot byte would wrap 260 onto slot 4.
        {"avoidance 260", [](NavMeshAgent& a) { a.SetObstacleAvoidanceType(260); },
         [](const NavMeshAgent&, const CrowdMemberParams& p) {
             // The stored type must stay at or beyond the slot count, so that it cannot be taken
             // for a real slot, while avoidance itself remains switched on.
             EXPECT_GE(p.avoidanceType, kCrowdAvoidanceSlots);
             EXPECT_NE(p.updateFlags & CrowdUpdateFlag::AvoidObstacles, 0);
         }},
        {"avoidance 0", [](NavMeshAgent& a) { a.SetObstacleAvoidanceType(0); },
         [](const NavMeshAgent&, const CrowdMemberParams& p) {
             EXPECT_EQ(p.avoidanceType, 0);
             // The whole flag word is compared, so a stray extra flag fails this case as surely as
             // a missing one.
             EXPECT_EQ(p.updateFlags, 28 | CrowdUpdateFlag::AutoTraverseLinks | CrowdUpdateFlag::AutoBrake);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NavMeshAgent* agent = MakeAgent(Vector3f(2, 0, 2));
        // Stops the test here if placement failed, since the crowd member read below exists for a
        // placed agent.
        ASSERT_TRUE(agent->IsPlaced());
        c.set(*agent);
        c.check(*agent, Member(*agent).params);
        // Changing a parameter must leave the member's back reference to its agent intact.
        EXPECT_EQ(Member(*agent).params.owner, agent);
    }
}

// The default radius 0.5 and height 2 are multiplied by the transform's scale. Height takes the y
// scale, 3 * 2 = 6; radius takes 2, the larger of the horizontal scales 2 and 0.5, which gives 1.
TEST_F(NavMeshAgentTest, ScaledTransformScalesTheCrowdSize)
{
    LoadScene();
    NavMeshAgent* agent = MakeAgent(Vector3f(2, 0, 2), [](NavMeshAgent&) {}, Vector3f(2, 3, 0.5f));
    ASSERT_TRUE(agent->IsPlaced());
    EXPECT_FLOAT_EQ(Member(*agent).params.radius, 2 * 0.5f);
    EXPECT_FLOAT_EQ(Member(*agent).params.height, 3 * 2.0f);
}

TEST_F(NavMeshAgentTest, StopsWithinTheStoppingDistanceOfAVisiblePathEnd)
{
    LoadScene();
    NavMeshAgent* agent = MakeAgent(Vector3f(2, 0, 2), [](NavMeshAgent& a) { a.SetStoppingDistance(1.5f); });
    // The target is 3.2 - 2 = 1.2 away, already inside the stopping distance of 1.5, so the agent
    // should count as arrived from the first frame.
    ASSERT_TRUE(agent->SetDestination(Vector3f(3.2f, 0, 2)));
    // Three frames are checked one by one to show that the stopped state holds and does not
    // flicker. Stopping must not drop the path either, hence HasPath in each round.
    for (int frame = 0; frame < 3; ++frame)
    {
        Frames(1);
        SCOPED_TRACE(frame);
        EXPECT_LT(agent->GetRemainingDistance(), 1.5f);
        EXPECT_TRUE(agent->HasPath());
        EXPECT_NE(agent->GetStateFlags() & NavMeshAgent::kInStoppingRange, 0);
        EXPECT_EQ(Member(*agent).stopped, 1);
    }
}

TEST_F(NavMeshAgentTest, LongPathHasNoRemainingDistanceUntilItsEndIsACorner)
{
    // A comb of walls from alternate sides: more turns than the crowd keeps corners.
    NavMeshBaking::BakeDescription d = OpenFloor();
    // The walls start at x 1.5, 3.5, 5.5 and 7.5. Even ones span z 0 to 7.5 and odd ones z 2.5 to
    // 10, so the open end alternates and the way through has to weave.
    for (int i = 0; i < 4; ++i)
    {
        const float x = 1.5f + 2.0f * i;
        d.blocking.push_back({Vector3f(x, -1, i % 2 == 0 ? 0.0f : 2.5f), Vector3f(x + 0.5f, 3, i % 2 == 0 ? 7.5f : 10.0f)});
    }
    LoadScene(d);
    // Start and target sit at z 9 on opposite sides of the comb, x 0.7 and 9.3, so the path has to
    // pass all four walls.
    NavMeshAgent* agent = MakeAgent(Vector3f(0.7f, 0, 9), [](NavMeshAgent& a) { a.SetStoppingDistance(1.5f); });
    ASSERT_TRUE(agent->IsPlaced());
    ASSERT_TRUE(agent->SetDestination(Vector3f(9.3f, 0, 9)));
    Frames(2);
    const CrowdMember& member = Member(*agent);
    // Guards the index cornerCount - 1 on the next line, which would be -1 with no corners.
    ASSERT_GT(member.cornerCount, 0);
    // This is the precondition of the test: the last corner kept must not yet be the end of the
    // path, otherwise a finite distance would be correct.
    ASSERT_EQ(member.cornerFlags[member.cornerCount - 1] & kStraightPathEnd, 0);
    // With the end out of sight the distance is unknown and is reported as infinity. A partial sum
    // could fall below the stopping distance and halt the agent early, which the next check rules
    // out.
    EXPECT_EQ(agent->GetRemainingDistance(), kInf);
    EXPECT_EQ(Member(*agent).stopped, 0);
}

// Stop(true) halts the member and also cuts the transform loose from the simulation; Resume joins
// them again at the place where the transform then stands.
TEST_F(NavMeshAgentTest, StopWithUpdatesFreezesAndResumeSnapsToTheFeet)
{
    LoadScene();
    // With a base offset of 1 the transform sits one unit above the feet, so y 1 here means feet
    // on the floor at y 0.
    NavMeshAgent* agent = MakeAgent(Vector3f(2, 1, 2), [](NavMeshAgent& a) { a.SetBaseOffset(1); });
    ASSERT_TRUE(agent->IsPlaced());
    ASSERT_TRUE(agent->SetDestination(Vector3f(8, 0, 2)));
    // Lets the agent get under way first, so that the zero velocity after Stop is a real change.
    Frames(10);
    agent->Stop(true);
    EXPECT_EQ(Member(*agent).velocity, Vector3f::zero);
    EXPECT_EQ(agent->GetStateFlags() & NavMeshAgent::kUpdatePosition, 0);
    EXPECT_NE(agent->GetStateFlags() & NavMeshAgent::kFrozen, 0);
    // Position and heading are recorded after Stop and compared exactly, without a tolerance,
    // because a frozen agent's transform must not be written at all.
    const Vector3f held = TransformOf(*agent).GetPosition();
    const Quaternionf heading = TransformOf(*agent).GetRotation();
    Frames(5);
    EXPECT_EQ(TransformOf(*agent).GetPosition(), held);
    EXPECT_EQ(TransformOf(*agent).GetRotation(), heading);
    // Moves the object by hand while position updates are off, to a spot away from where the agent
    // stopped.
    TransformOf(*agent).SetPosition(Vector3f(5, 1, 6));
    agent->Resume();
    EXPECT_NE(agent->GetStateFlags() & NavMeshAgent::kUpdatePosition, 0);
    // The member stands at the feet and not at the transform: (5, 1, 6) less the base offset of 1
    // is (5, 0, 6).
    EXPECT_EQ(Member(*agent).position, Vector3f(5, 0, 6));
}

// Feeds the agent a velocity along +x while it faces +z and measures how far one update turns it.
// The expected step is the turning rate times dt.
TEST_F(NavMeshAgentTest, TurnsNoFasterThanItsBounds)
{
    LoadScene();
    NavMeshAgent* agent = MakeAgent(Vector3f(2, 0, 2));
    ASSERT_TRUE(agent->IsPlaced());
    Transform& transform = TransformOf(*agent);
    const float dt = 0.1f;
    struct Case
    {
        Vector3f velocity;
        float step; // radians in one update from facing +z
    };
    // Quarter turn at speed 3: 120°/s bounds it. At speed 0.01 the bound 4·|δ|·dt would not, but
    // the agent does not turn at all below a squared speed of 0.001.
    const float quarter = 0.5f * kPI;
    // The first step is 120°/s * 0.1 s = 12°, about 0.209 rad. In the second case 0.03 squared is
    // 0.0009, under the 0.001 threshold, so nothing turns. In the third 0.2 squared is 0.04, over
    // it, and the rate is 1.571 * 1.2 = 1.885 rad/s, below the cap of 2.094, which gives a step of
    // 0.188. The factors 4 and 1.2 both fit 1 + speed.
    for (const Case& c : {Case{Vector3f(3, 0, 0), 120.0f * kPI / 180.0f * dt},
                          Case{Vector3f(0.03f, 0, 0), 0.0f},
                          Case{Vector3f(0.2f, 0, 0.0f), std::min(quarter * 1.2f, 120.0f * kPI / 180.0f) * dt}})
    {
        // Each case has to start from yaw 0. Without this reset the yaw read at the end would
        // include the turn made by the case before it.
        transform.SetRotation(Quaternionf::identity());
        agent->HandleTransformChanged(2);
        Crowd().SetAgentVelocity(agent->GetCrowdIndex(), c.velocity);
        // Called directly and not through Frames, so that dt is exactly 0.1 and the velocity just
        // set is the one used.
        agent->UpdateTransform(dt);
        EXPECT_NEAR(agent->GetCurrentYaw(), c.step, 1e-4f) << c.velocity.x;
    }
}

// A new target inside the current target polygon can reuse the path and asks for a shift, while
// one in another polygon needs a new search.
TEST_F(NavMeshAgentTest, SamePolygonShiftsTheTargetAndAnotherAsksForAPath)
{
    LoadScene();
    NavMeshAgent* agent = MakeAgent(Vector3f(1, 0, 1));
    ASSERT_TRUE(agent->SetDestination(Vector3f(8.2f, 0, 8.2f)));
    const dtPolyHandle target = agent->GetDestinationPolygon();
    ASSERT_EQ(Crowd().TargetRequestCount(), 1);
    EXPECT_EQ(Crowd().TargetRequests()[0].state, TargetRequestState::NeedsSearch);
    // Gives the first request time to be worked off, so that the count of 1 after the next
    // SetDestination refers to the new request alone.
    Frames(5);
    // A point a few centimetres away, in the same half-metre cell, lies in the same polygon.
    ASSERT_TRUE(agent->SetDestination(Vector3f(8.3f, 0, 8.3f)));
    EXPECT_EQ(agent->GetDestinationPolygon(), target);
    ASSERT_EQ(Crowd().TargetRequestCount(), 1);
    // Both 8.2 and 8.3 fall in the cell from 8.0 to 8.5 on x and z, so the polygon is unchanged
    // and no search is needed.
    EXPECT_EQ(Crowd().TargetRequests()[0].state, TargetRequestState::ShiftOnly);
    Frames(2);
    ASSERT_TRUE(agent->SetDestination(Vector3f(1.5f, 0, 8.5f)));
    EXPECT_NE(agent->GetDestinationPolygon(), target);
    ASSERT_EQ(Crowd().TargetRequestCount(), 1);
    EXPECT_EQ(Crowd().TargetRequests()[0].state, TargetRequestState::NeedsSearch);
}

TEST_F(NavMeshAgentTest, NonFiniteDestinationOrOffsetIsRefused)
{
    LoadScene();
    NavMeshAgent* agent = MakeAgent(Vector3f(2, 0, 2));
    ASSERT_TRUE(agent->IsPlaced());
    const Vector3f before = Member(*agent).position;
    // The bad component moves through x, y and z, so a check that covers fewer than three axes
    // fails here.
    for (const Vector3f& bad : {Vector3f(kNaN, 0, 0), Vector3f(0, kInf, 0), Vector3f(0, 0, -kInf)})
    {
        // The capture is opened anew in each round, which keeps the count at two: one error from
        // SetDestination and one from Move.
        LineCapture log;
        EXPECT_FALSE(agent->SetDestination(bad));
        agent->Move(bad);
        EXPECT_EQ(Member(*agent).position, before);
        ASSERT_EQ(log.entries.size(), 2u);
        EXPECT_EQ(log.entries[0].mode, kLogModeError);
        EXPECT_EQ(log.entries[1].mode, kLogModeError);
    }
    // The refused moves must not have reached the transform either.
    EXPECT_EQ(TransformOf(*agent).GetPosition(), Vector3f(2, 0, 2));
}

TEST_F(NavMeshAgentTest, UnplacedAgentReportsEachOperationAtItsLine)
{
    // No scene: the agent cannot be placed and says why once.
    LineCapture log;
    NavMeshAgent* agent = MakeAgent(Vector3f(2, 0, 2));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].message, "Failed to create agent because there is no valid NavMesh");
    // The reported line is compared exactly here and in the table below, so a change that shifts
    // the logging calls has to be matched by new numbers in this test.
    EXPECT_EQ(log.entries[0].line, 563);
    EXPECT_EQ(log.entries[0].mode, kLogModeWarning);

    struct Case
    {
        const char* name;
        int line;
        std::function<void(NavMeshAgent&)> call;
    };
    NavMeshHit hit{};
    // A marker value: the refused Raycast must leave the caller's record alone, which is checked
    // after the loop. The lambda holds hit by reference, so hit is declared before the table.
    hit.distance = 7;
    const Case cases[] = {
        {"SetDestination", 157, [](NavMeshAgent& a) { EXPECT_FALSE(a.SetDestination(Vector3f(1, 0, 1))); }},
        {"GetRemainingDistance", 616, [](NavMeshAgent& a) { EXPECT_EQ(a.GetRemainingDistance(), kInf); }},
        {"ResetPath", 701, [](NavMeshAgent& a) { a.ResetPath(); }},
        {"Raycast", 737, [&hit](NavMeshAgent& a) { EXPECT_FALSE(a.Raycast(Vector3f(1, 0, 1), hit)); }},
        {"Move", 829, [](NavMeshAgent& a) { a.Move(Vector3f(1, 0, 0)); }},
        {"Stop", 843, [](NavMeshAgent& a) { a.Stop(true); }},
        {"Resume", 856, [](NavMeshAgent& a) { a.Resume(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Removes the creation warning and the previous case's entry, as each call must add
        // exactly one.
        log.entries.clear();
        c.call(*agent);
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].message, std::string("\"") + c.name +
                                              "\" can only be called on an active agent that has been placed on a NavMesh.");
        EXPECT_EQ(log.entries[0].line, c.line);
        EXPECT_EQ(log.entries[0].mode, kLogModeError);
    }
    EXPECT_EQ(hit.distance, 7.0f);
    // Velocity can be read without placement and is simply zero.
    EXPECT_EQ(agent->GetVelocity(), Vector3f::zero);
    // Setters still store and clamp while the agent is unplaced.
    agent->SetSpeed(-3);
    EXPECT_EQ(agent->GetSpeed(), 0.0f);
}

// A loaded scene is not enough: an agent too far from the surface stays unplaced, and its warning
// differs from the one given when there is no mesh.
TEST_F(NavMeshAgentTest, AgentFarFromTheMeshIsWarnedWithItsId)
{
    LoadScene();
    LineCapture log;
    NavMeshAgent* agent = MakeAgent(Vector3f(30, 0, 30));
    EXPECT_FALSE(agent->IsPlaced());
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].message, "Failed to create agent because it is not close enough to the NavMesh");
    EXPECT_EQ(log.entries[0].line, 576);
    // The entry carries the agent's instance ID, so the message can be traced to its object.
    EXPECT_EQ(log.entries[0].instanceID, agent->GetInstanceID());
}

TEST_F(NavMeshAgentTest, PlacedAgentTakesTheLayerCostsAndWalksToItsDestination)
{
    LoadScene();
    // The cost is set before the agent is made, so the filter it gets on placement must already
    // show 3. Index 2 keeps its default of 2.
    layers->GetLayer(0).cost = 3.0f;
    NavMeshAgent* agent = MakeAgent(Vector3f(1, 0, 1));
    ASSERT_TRUE(agent->IsPlaced());
    EXPECT_EQ(Crowd().GetAgentFilter(agent->GetCrowdIndex())->areaCost[0], 3.0f);
    EXPECT_EQ(Crowd().GetAgentFilter(agent->GetCrowdIndex())->areaCost[2], 2.0f);
    ASSERT_TRUE(agent->SetDestination(Vector3f(8, 0, 1)));
    // The agent has 7 units to cover, and the checks that follow allow it to end within 0.2 of the
    // target.
    Frames(90);
    const Vector3f at = TransformOf(*agent).GetPosition();
    EXPECT_NEAR(at.x, 8.0f, 0.2f);
    EXPECT_NEAR(at.z, 1.0f, 0.2f);
    // It faces where it went: +x is a yaw of a quarter turn.
    EXPECT_NEAR(agent->GetCurrentYaw(), 0.5f * kPI, 0.05f);
}

// Checks both directions of the link between transform and crowd member without stepping a frame,
// so each change has to be passed on immediately.
TEST_F(NavMeshAgentTest, MovedTransformMovesTheMemberAndMoveMovesTheTransform)
{
    LoadScene();
    NavMeshAgent* agent = MakeAgent(Vector3f(2, 0, 2));
    NavMeshAgent* other = MakeAgent(Vector3f(6, 0, 6));
    ASSERT_TRUE(agent->IsPlaced() && other->IsPlaced());
    TransformOf(*other).SetPosition(Vector3f(7, 0, 5));
    EXPECT_EQ(Member(*other).position, Vector3f(7, 0, 5));
    // The offset is added to the current place: (2, 2) plus (1, 0.5) on x and z gives (3, 2.5),
    // first in the member and then in the transform.
    agent->Move(Vector3f(1, 0, 0.5f));
    EXPECT_NEAR(Member(*agent).position.x, 3.0f, 1e-4f);
    EXPECT_NEAR(TransformOf(*agent).GetPosition().x, 3.0f, 1e-4f);
    EXPECT_NEAR(TransformOf(*agent).GetPosition().z, 2.5f, 1e-4f);
}

TEST_F(NavMeshAgentTest, NewAgentIsSizedFromWhatItsObjectDraws)
{
    NavMeshAgent* agent = MakeAgent(Vector3f(2, 0, 2));
    // With no bounds query set the reset falls back to the defaults: radius 0.5, height 2 and no
    // offset.
    agent->ResetFromContext();
    EXPECT_EQ(agent->GetRadius(), 0.5f);
    EXPECT_EQ(agent->GetHeight(), 2.0f);
    EXPECT_EQ(agent->GetBaseOffset(), 0.0f);
    // A body 0.6 wide, 0.8 deep and 2 tall whose centre is 1 above the origin.
    SetNavMeshAgentBoundsQuery([](GameObject&, AABB& out) {
        // The box is given as centre and half extents, so 0.3 and 0.4 are half the width and half
        // the depth.
        out = AABB(Vector3f(0, 1, 0), Vector3f(0.3f, 1, 0.4f));
        return true;
    });
    agent->ResetFromContext();
    // The query is a global hook, so it is cleared as soon as it has served and cannot affect
    // tests that run later.
    SetNavMeshAgentBoundsQuery(nullptr);
    // The radius is the larger horizontal half extent, max(0.3, 0.4) = 0.4.
    EXPECT_FLOAT_EQ(agent->GetRadius(), 0.4f);
    EXPECT_FLOAT_EQ(agent->GetHeight(), 4.0f);
    EXPECT_FLOAT_EQ(agent->GetBaseOffset(), 2.0f);
}

// Pins the names and order of the stored fields, then sends an agent through bytes and back.
TEST_F(NavMeshAgentTest, StoredAgentKeepsItsFieldsInOrder)
{
    NavMeshAgent* stored = CreateObject<NavMeshAgent>();
    stored->Reset();
    stored->SetRadius(0.7f);
    stored->SetSpeed(5);
    stored->SetWalkableMask(0x5u);
    stored->SetObstacleAvoidanceType(2);
    TypeTree root;
    GenerateTypeTree(*stored, root);
    EXPECT_EQ(root.m_Type, "NavMeshAgent");
    std::vector<std::string> names;
    for (const TypeTree& child : root.m_Children)
        names.push_back(child.m_Name);
    // Comparing whole vectors catches a field that is added, dropped, renamed or moved. The name
    // avoidancePriority has no prefix like its neighbours and has to stay so to match.
    const std::vector<std::string> expected = {"m_GameObject", "m_Enabled", "m_Radius", "m_Speed", "m_Acceleration",
                                               "avoidancePriority", "m_AngularSpeed", "m_StoppingDistance",
                                               "m_AutoTraverseOffMeshLink", "m_AutoBraking", "m_AutoRepath",
                                               "m_Height", "m_BaseOffset", "m_WalkableMask", "m_ObstacleAvoidanceType"};
    EXPECT_EQ(names, expected);
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*stored, bytes);
    NavMeshAgent* read = CreateObject<NavMeshAgent>();
    ReadObjectFromVector(*read, bytes);
    // Exact comparison is right here, because a stored float comes back with the same bits.
    EXPECT_EQ(read->GetRadius(), 0.7f);
    EXPECT_EQ(read->GetSpeed(), 5.0f);
    EXPECT_EQ(read->GetWalkableMask(), 0x5u);
    EXPECT_EQ(read->GetObstacleAvoidanceType(), 2);
    // Both objects were made with CreateObject directly and are released by hand. The checks above
    // use EXPECT, which does not return early, so these lines are reached even after a failure.
    Object::DestroyAndUnregister(read);
    Object::DestroyAndUnregister(stored);
}
} // namespace
} // namespace Tarne

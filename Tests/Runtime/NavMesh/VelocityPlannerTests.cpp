/*
 * Checks the planner that picks a velocity for an agent among circles and wall segments. Some
 * tests add obstacles and let SampleRings or SampleGrid choose a velocity and return how many
 * candidates were scored. Others work one level lower: they set the parameters and reciprocals by
 * hand, call Prepare where there are obstacles, and compare the penalties ScoreCandidate gives to
 * single velocities. The last test runs both samplers over many scenes and compares one digest of
 * all their choices.
 */
#include "Runtime/NavMesh/VelocityPlanner.h"
#include "Tests/Runtime/NavMesh/NavMeshTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tarne
{
namespace
{
using TestSupport::kDigestSeed;
using TestSupport::MixIntoDigest;

// The fields are filled by position, so this order must match dtAvoidanceParams. 0.7 places the
// search centre at that share of the desired velocity, 0.2 and 0.1 weigh the distance from the
// desired and the current velocity, 0.8 the side term, 1.0 the impact term and 0.0 the progress
// term, and 2.0 is the horizon. After the grid size come 7 ring divisions, 3 rings and the number
// of passes.
dtAvoidanceParams Defaults(uint8_t gridSize = 0, uint8_t depth = 3)
{
    dtAvoidanceParams p{0.7f, 0.2f, 0.1f, 0.8f, 1.0f, 0.0f, 2.0f, gridSize, 7, 3, depth};
    return p;
}

// Each test gets its own planner with room for 8 circles and 8 segments, so obstacles do not carry
// over from one test to the next. Within a test they stay until Reset.
class ObstacleAvoidance : public ::testing::Test
{
protected:
    void SetUp() override
    {
        planner = dtVelocityPlanner::Create();
        ASSERT_NE(planner, nullptr);
        ASSERT_TRUE(planner->Init(8, 8));
    }
    void TearDown() override { dtVelocityPlanner::Destroy(planner); }
    dtVelocityPlanner* planner = nullptr;
    Vector3f out;
};

// A sampled answer would be built around 0.7 of the desired velocity, here (0.7, 0, 1.4). Getting
// the exact desired velocity and a count of 0 shows that both samplers skip the search when there
// is no obstacle.
TEST_F(ObstacleAvoidance, NothingToAvoidGivesTheDesiredVelocity)
{
    const Vector3f desired(1, 0, 2);
    EXPECT_EQ(planner->SampleRings(Vector3f::zero, 0.5f, 3, Vector3f::zero, desired, Vector3f(9, 0, 9), out, Defaults()), 0);
    EXPECT_EQ(out, desired);
    EXPECT_EQ(planner->SampleGrid(Vector3f::zero, 0.5f, 3, Vector3f::zero, desired, Vector3f(9, 0, 9), out, Defaults(5)), 0);
    EXPECT_EQ(out, desired);
}

// Agent and circle share a position, so there is no direction from one to the other to normalise.
// Prepare falls back to +x, and the side normal is a quarter turn from that.
TEST_F(ObstacleAvoidance, PrepareSurvivesACircleOnTheAgent)
{
    planner->AddCircle(Vector3f(1, 0, 1), 0.5f, 0.5f, Vector3f::zero, Vector3f::zero);
    planner->Prepare(Vector3f(1, 0, 1), Vector3f::zero);
    EXPECT_EQ(planner->circles[0].direction, Vector3f(1, 0, 0));
    EXPECT_EQ(planner->circles[0].sideNormal, Vector3f(0, 0, 1)) << "a below 0.01";
}

TEST_F(ObstacleAvoidance, OverlapRaisesTheImpactPenalty)
{
    // ScoreCandidate is called without a sampler, so the test supplies what it scales by: 0.5 is
    // one over the horizon of 2, and the other 0.5 is one over a top speed of 2.
    planner->params = Defaults();
    planner->invHorizonTime = 0.5f;
    planner->invMaxSpeed = 0.5f;
    const Vector3f candidate(1, 0, 0);
    planner->AddCircle(Vector3f(3, 0, 0), 0.5f, 0.5f, Vector3f::zero, Vector3f::zero);
    planner->Prepare(Vector3f::zero, candidate);
    // The radii add up to 1, so from distance 3 at speed 1 contact comes after 2, the whole
    // horizon, and the impact term is 1 / (0.1 + 2 / 2), about 0.91. At distance 0.5 the overlap
    // began 0.5 ago, half of that is 0.25, and the term rises to 1 / (0.1 + 0.25 / 2), about 4.44.
    const float apart = planner->ScoreCandidate(candidate, 0.1f, Vector3f::zero, 0.5f, Vector3f::zero, candidate, Vector3f::zero);
    planner->circles[0].position = Vector3f(0.5f, 0, 0);
    // The direction and side normal of a circle are worked out in Prepare, so it has to run again
    // after the circle has been moved.
    planner->Prepare(Vector3f::zero, candidate);
    const float overlapping = planner->ScoreCandidate(candidate, 0.1f, Vector3f::zero, 0.5f, Vector3f::zero, candidate, Vector3f::zero);
    EXPECT_GT(overlapping, apart);
    // Moving away at 1 relative to a neighbour 0.5 inside contact: they started to overlap 1.5 s ago,
    // so the time is 0.75 and the impact term 1 / (0.1 + 0.75 / 2).
    planner->circles[0].position = Vector3f(-0.5f, 0, 0);
    planner->Prepare(Vector3f::zero, candidate);
    const float away = planner->ScoreCandidate(candidate, 0.1f, Vector3f::zero, 0.5f, Vector3f::zero, candidate, Vector3f::zero);
    EXPECT_NEAR(away, 0.8f * 0.0f + 1.0f / (0.1f + 0.375f) + 0.1f * 1.0f * 0.5f, 1e-4f);
}

TEST_F(ObstacleAvoidance, TouchingSegmentBlocksOnlyCandidatesIntoIt)
{
    planner->params = Defaults();
    planner->invHorizonTime = 0.5f;
    planner->invMaxSpeed = 1.0f;
    // A wall along x just north of the agent (z 0.005); its side faces -z.
    planner->AddSegment(Vector3f(-5, 0, 0.005f), Vector3f(5, 0, 0.005f), 1);
    planner->Prepare(Vector3f::zero, Vector3f::zero);
    ASSERT_EQ(planner->segments[0].touching, 1);
    const float into = planner->ScoreCandidate(Vector3f(0, 0, 1), 0.1f, Vector3f::zero, 0.5f, Vector3f::zero, Vector3f::zero, Vector3f::zero);
    const float away = planner->ScoreCandidate(Vector3f(0, 0, -1), 0.1f, Vector3f::zero, 0.5f, Vector3f::zero, Vector3f::zero, Vector3f::zero);
    // Desired and current velocity are both zero, so a candidate of speed 1 pays the full 0.2 and
    // 0.1 in either direction. Into the wall the impact time is 0 and the term is 10, in total
    // 10.3. Away from it the time stays at the horizon, 2 × 0.5 = 1, which gives 1 / 1.1 and a
    // total of about 1.21.
    EXPECT_NEAR(into, 0.2f + 0.1f + 1.0f / 0.1f, 1e-4f);
    EXPECT_NEAR(away, 0.2f + 0.1f + 1.0f / 1.1f, 1e-4f) << "the horizon's time";
}

TEST_F(ObstacleAvoidance, ABlockingNeighbourOrWallCountsWhereverItStandsInTheList)
{
    // One obstacle in the candidate's way among harmless ones behind the agent (no impact, no
    // side term): its place in a list of any length up to the capacity leaves the score alone,
    // and the score is that of the obstacle, not of a harmless one in its place.
    const Vector3f candidate(2, 0, 0);
    // Builds a fresh list of count obstacles and scores the one candidate against it. With blocker
    // false the whole list is harmless, which gives the baseline that a blocked score must exceed.
    const auto score = [&](bool walls, int count, int blockerAt, bool blocker) {
        planner->Reset();
        for (int k = 0; k < count; ++k)
        {
            const bool blocks = blocker && k == blockerAt;
            // The harmless ones stand at x -3, -4 and so on by their index, so moving the blocker
            // also changes which of them are present. The score may not react to that either.
            const float behind = -3.0f - static_cast<float>(k);
            if (walls)
                planner->AddSegment(blocks ? Vector3f(1.5f, 0, -2) : Vector3f(behind, 0, -2),
                                    blocks ? Vector3f(1.5f, 0, 2) : Vector3f(behind, 0, 2), 1);
            else
                planner->AddCircle(blocks ? Vector3f(2.5f, 0, 0) : Vector3f(behind, 0, 0), 0.5f, 0.5f, Vector3f::zero,
                                   Vector3f::zero);
        }
        planner->params = Defaults();
        planner->invHorizonTime = 0.5f;
        planner->invMaxSpeed = 0.5f;
        planner->Prepare(Vector3f::zero, candidate);
        return planner->ScoreCandidate(candidate, 0.1f, Vector3f::zero, 0.5f, Vector3f::zero, candidate, Vector3f::zero);
    };
    for (const bool walls : {false, true})
        for (int count = 1; count <= 8; ++count)
        {
            const float first = score(walls, count, 0, true);
            EXPECT_GT(first, score(walls, count, 0, false)) << (walls ? "walls " : "circles ") << count;
            // Compared exactly and not within a tolerance: the place in the list may not change
            // even the last bit of the score.
            for (int at = 1; at < count; ++at)
                EXPECT_EQ(score(walls, count, at, true), first) << (walls ? "walls " : "circles ") << count << " at " << at;
        }
}

// The time is a fraction of the direction vector, not a distance: a ray of length 2 that meets a
// segment at z 1 reports 0.5. Anything beyond the vector's end is a miss, as the second row shows.
TEST_F(ObstacleAvoidance, RaySegmentHitTable)
{
    struct Case
    {
        Vector3f origin, direction, start, end;
        bool hit;
        float t;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 2}, {-1, 0, 1}, {1, 0, 1}, true, 0.5f},
        {{0, 0, 0}, {0, 0, 0.5f}, {-1, 0, 1}, {1, 0, 1}, false, 0},  // short of it
        {{0, 0, 0}, {0, 0, -2}, {-1, 0, 1}, {1, 0, 1}, false, 0},    // behind
        {{3, 0, 0}, {0, 0, 2}, {-1, 0, 1}, {1, 0, 1}, false, 0},     // beside
        {{0, 0, 0}, {1, 0, 0}, {-1, 0, 1}, {1, 0, 1}, false, 0},     // parallel
    };
    for (const Case& c : cases)
    {
        // Checked only for hits, so the 0 in the rows that miss is not an expected result.
        float t = -1;
        EXPECT_EQ(RaySegmentHit2D(c.origin, c.direction, c.start, c.end, t), c.hit);
        if (c.hit)
        {
            EXPECT_NEAR(t, c.t, 1e-6f);
        }
    }
}

TEST_F(ObstacleAvoidance, RingsStartAtTheBiasedCentreAndHalveTheirReach)
{
    // A neighbour far behind barely matters: each pass stays within its reach of its centre.
    planner->AddCircle(Vector3f(-20, 0, 0), 0.5f, 0.5f, Vector3f::zero, Vector3f::zero);
    const Vector3f desired(2, 0, 0);
    // One pass scores the centre and 7 divisions on each of 3 rings, 1 + 7 × 3 = 22. The centre is
    // 0.7 × 2 = 1.4 along x and the reach is the remaining 0.3 × 2 = 0.6.
    EXPECT_EQ(planner->SampleRings(Vector3f::zero, 0.5f, 2, desired, desired, Vector3f(50, 0, 0), out, Defaults(0, 1)), 22);
    EXPECT_LE(std::hypot(out.x - 1.4f, out.z), 0.6f + 1e-5f);
    const Vector3f firstPass = out;
    // With two passes the first one repeats the search above and arrives at the same velocity. The
    // second is centred there with half the reach, 0.3, which is why the earlier result serves as
    // its centre.
    planner->SampleRings(Vector3f::zero, 0.5f, 2, desired, desired, Vector3f(50, 0, 0), out, Defaults(0, 2));
    EXPECT_LE(std::hypot(out.x - firstPass.x, out.z - firstPass.z), 0.3f + 1e-5f);
    // Without a pass the biased centre itself comes back unscored, whereas a top speed of 0 gives
    // a zero velocity.
    EXPECT_EQ(planner->SampleRings(Vector3f::zero, 0.5f, 2, desired, desired, Vector3f(50, 0, 0), out, Defaults(0, 0)), 0);
    EXPECT_EQ(out, Vector3f(1.4f, 0, 0));
    EXPECT_EQ(planner->SampleRings(Vector3f::zero, 0.5f, 0, desired, desired, Vector3f(50, 0, 0), out, Defaults()), 0);
    EXPECT_EQ(out, Vector3f::zero) << "no speed";
}

// A grid size of 0 leaves the output at zero, unlike rings without a pass, which return the biased
// centre. A size of 1 has its single sample on that centre, 0.7 × 2 = 1.4.
TEST_F(ObstacleAvoidance, GridOfOneScoresTheCentreAndOfZeroNothing)
{
    planner->AddCircle(Vector3f(5, 0, 0), 0.5f, 0.5f, Vector3f::zero, Vector3f::zero);
    const Vector3f desired(2, 0, 0);
    EXPECT_EQ(planner->SampleGrid(Vector3f::zero, 0.5f, 2, desired, desired, Vector3f(50, 0, 0), out, Defaults(0)), 0);
    EXPECT_EQ(out, Vector3f::zero);
    EXPECT_EQ(planner->SampleGrid(Vector3f::zero, 0.5f, 2, desired, desired, Vector3f(50, 0, 0), out, Defaults(1)), 1);
    EXPECT_EQ(out, Vector3f(1.4f, 0, 0));
    EXPECT_GT(planner->SampleGrid(Vector3f::zero, 0.5f, 2, desired, desired, Vector3f(50, 0, 0), out, Defaults(5)), 9);
    EXPECT_TRUE(std::isfinite(out.x) && std::isfinite(out.z));
}

TEST_F(ObstacleAvoidance, ProgressTermCountsOnlyWhenWeighted)
{
    dtAvoidanceParams p = Defaults();
    planner->params = p;
    planner->invHorizonTime = 0.5f;
    planner->invMaxSpeed = 0.5f;
    const Vector3f desired(2, 0, 0), target(20, 0, 0);
    // Both calls score the same candidate and only the weight changes between them, so every other
    // term cancels in the difference. At speed 1 over the horizon of 2 the agent covers 2 of the
    // 20 to the target, which is where the 18 below comes from.
    const float classic = planner->ScoreCandidate(Vector3f(1, 0, 0), 0.1f, Vector3f::zero, 0.5f, Vector3f::zero, desired, target);
    planner->params.targetProgressWeight = 1.0f;
    const float weighted = planner->ScoreCandidate(Vector3f(1, 0, 0), 0.1f, Vector3f::zero, 0.5f, Vector3f::zero, desired, target);
    // ((1/4 + 1) × 2 + 2 × 18 / 2) / (2 × 20 / 2) = 20.5 / 20.
    EXPECT_NEAR(weighted - classic, 20.5f / 20.0f, 1e-4f);
}

// A ring of neighbours and a broken wall around a moving agent, sampled by grids and rings with
// and without the progress term and at several speeds: every chosen velocity and candidate
// count goes into a digest recorded from the reference build, so a faster scorer must choose
// exactly as before, bit for bit.
TEST_F(ObstacleAvoidance, SamplersChooseTheirRecordedVelocities)
{
    // The digest depends on the order of the loops and of the mixing as well as on the values, so
    // any change to a scene, a parameter list or the order of the two mixes changes the expected
    // constant.
    uint64_t digest = kDigestSeed;
    for (int scene = 0; scene < 12; ++scene)
    {
        const float turn = 0.45f * static_cast<float>(scene);
        const Vector3f position(0.3f * static_cast<float>(scene), 0, -0.2f * static_cast<float>(scene));
        const Vector3f velocity(1.5f * std::cos(turn), 0, 1.5f * std::sin(turn));
        const Vector3f desired(3.0f * std::cos(turn + 0.3f), 0, 3.0f * std::sin(turn + 0.3f));
        const Vector3f target = position + desired * 4.0f;
        planner->Reset();
        // Gives 1 to 8 circles, with scene 7 filling the planner's capacity. The walls reach at
        // most 6, in scene 5 with its extra touching one.
        for (int k = 0; k < 1 + scene % 8; ++k)
        {
            const float a = turn + 0.8f * static_cast<float>(k);
            const Vector3f at = position + Vector3f(1.4f * std::cos(a), 0, 1.1f * std::sin(a));
            planner->AddCircle(at, 0.4f, k % 3 == 0 ? 1.0f : 0.5f, Vector3f(-std::sin(a), 0, std::cos(a)),
                               Vector3f(std::cos(a), 0, -std::sin(a)));
        }
        // Each piece spans 0.6 in x and the next starts 0.9 further on, which leaves gaps of 0.3
        // in the wall.
        for (int k = 0; k < scene % 6; ++k)
            planner->AddSegment(position + Vector3f(-2.0f + 0.9f * static_cast<float>(k), 0, 1.0f + 0.1f * static_cast<float>(k)),
                                position + Vector3f(-1.4f + 0.9f * static_cast<float>(k), 0, 0.4f), 1);
        if (scene == 5)
            planner->AddSegment(position + Vector3f(-1, 0, 0), position + Vector3f(1, 0, 0), 1); // touching
        for (const bool progress : {false, true})
            for (const uint8_t grid : {uint8_t{0}, uint8_t{2}, uint8_t{9}, uint8_t{33}})
            {
                // Passes run from 1 to 3, divisions from 3 to 14 and rings from 1 to 4. A grid of
                // 0 stands for the ring sampler.
                dtAvoidanceParams p = Defaults(grid, 1 + scene % 3);
                p.targetProgressWeight = progress ? 0.5f : 0.0f;
                p.ringDivisions = static_cast<uint8_t>(3 + scene);
                p.ringCount = static_cast<uint8_t>(1 + scene % 4);
                // Scene 7 lowers the top speed to 0.5, far below the desired speed of 3, so the
                // limit itself is put to work.
                const float speed = scene == 7 ? 0.5f : 3.5f;
                const int count = grid == 0 ? planner->SampleRings(position, 0.4f, speed, velocity, desired, target, out, p)
                                            : planner->SampleGrid(position, 0.4f, speed, velocity, desired, target, out, p);
                MixIntoDigest(digest, count);
                MixIntoDigest(digest, out);
            }
    }
    EXPECT_EQ(digest, 0x4efb245c77a32443ull);
}
} // namespace
} // namespace Tarne

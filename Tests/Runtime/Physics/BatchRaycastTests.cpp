/*
 * Checks the batch ray query that the physics side installs behind the global world raycaster. The
 * tests place unit boxes, cast vertical segments at them and read the hits from a buffer owned by
 * the caller. Hits are packed at the front of that buffer, so a hit is matched to its segment by
 * the index stored in it and not by its place. Filtering by mask and by static colliders, a large
 * batch and two simultaneous callers are covered too.
 */
#include "Runtime/Mesh/WorldRaycaster.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Tests/Runtime/Physics/PhysicsTestEnvironment.h"

#include <thread>

namespace Tarne::TestSupport
{
namespace
{
class BatchRaycastTest : public PhysicsFixture
{
protected:
    BoxCollider* AddBox(const Vector3f& position, const Vector3f& size = Vector3f(1, 1, 1))
    {
        BoxCollider* box = Add<BoxCollider>(MakeObject("Box", position));
        box->SetSize(size);
        return box;
    }
    // Runs from y = 5 to y = -5, so it crosses a unit box centred at y = 0 from above and enters
    // it at y = 0.5.
    static RaycastSegment Down(int tag, float x, float z) { return {tag, {x, 5, z}, {x, -5, z}}; }
};

TEST_F(BatchRaycastTest, ThePhysicsRaycasterIsInstalled)
{
    ASSERT_NE(GetWorldRaycaster(), nullptr);
}

TEST_F(BatchRaycastTest, EachHittingSegmentGetsItsNearestHitWithItsIndex)
{
    AddBox(Vector3f(0, 0, 0));
    AddBox(Vector3f(0, -2, 0));
    AddBox(Vector3f(3, 0, 0));
    // Segment 1 passes x = 10, where no box stands, and segment 2 starts and ends inside the third
    // box. Only 0 and 3 can report, which is why hits[1] below carries index 3.
    const RaycastSegment segments[] = {Down(0, 0, 0), Down(1, 10, 0), {2, {3, 0, 0}, {3, 0, 0}}, Down(3, 3, 0)};
    RaycastSegmentHit hits[4];
    const int count = GetWorldRaycaster()->BatchIntersect(segments, 4, hits, -1, false);
    ASSERT_EQ(count, 2); // the miss and the zero-length segment give nothing
    EXPECT_EQ(hits[0].segmentIndex, 0);
    EXPECT_NEAR(hits[0].point.y, 0.5f, 1e-4f); // the upper box, not the lower one
    EXPECT_NEAR(hits[0].normal.y, 1, 1e-4f);
    EXPECT_EQ(hits[1].segmentIndex, 3);
    EXPECT_NEAR(hits[1].point.x, 3, 1e-4f);
}

TEST_F(BatchRaycastTest, NoSegmentsNoHitsAndStaticOnlySkipsBodies)
{
    RaycastSegmentHit hit;
    // An empty batch may come with a null segment pointer.
    EXPECT_EQ(GetWorldRaycaster()->BatchIntersect(nullptr, 0, &hit, -1, false), 0);
    BoxCollider* moving = AddBox(Vector3f(0, 0, 0));
    // The body turns the box from a static collider into a moving one, so the same segment misses
    // it with the static-only flag and hits it without.
    Add<Rigidbody>(&moving->GetGameObject());
    const RaycastSegment segment = Down(0, 0, 0);
    EXPECT_EQ(GetWorldRaycaster()->BatchIntersect(&segment, 1, &hit, -1, true), 0);
    EXPECT_EQ(GetWorldRaycaster()->BatchIntersect(&segment, 1, &hit, -1, false), 1);
    // The layer mask leaves out layer 0.
    EXPECT_EQ(GetWorldRaycaster()->BatchIntersect(&segment, 1, &hit, ~1, false), 0);
}

TEST_F(BatchRaycastTest, CandidatesPastTheFirstFewHundredStillHit)
{
    // 300 boxes in a row; each segment goes down through one of them.
    std::vector<RaycastSegment> segments;
    // Boxes 1 wide at a spacing of 2 leave gaps of 1, so a segment meets its own box and no
    // neighbour. The expected count is therefore exactly one hit per segment.
    for (int i = 0; i < 300; ++i)
    {
        AddBox(Vector3f(float(i) * 2, 0, 0));
        segments.push_back(Down(i, float(i) * 2, 0));
    }
    std::vector<RaycastSegmentHit> hits(segments.size());
    ASSERT_EQ(GetWorldRaycaster()->BatchIntersect(segments.data(), segments.size(), hits.data(), -1, false), 300);
    EXPECT_EQ(hits[299].segmentIndex, 299);
    // The last box stands at 299 * 2 = 598; the tolerance is wider here because floats are coarser
    // at that size.
    EXPECT_NEAR(hits[299].point.x, 598, 1e-3f);
}

TEST_F(BatchRaycastTest, TwoWorkerThreadsCastAtOnce)
{
    std::vector<RaycastSegment> segments;
    for (int i = 0; i < 40; ++i)
    {
        AddBox(Vector3f(float(i) * 2, 0, 0));
        segments.push_back(Down(i, float(i) * 2, 0));
    }
    int counts[2] = {0, 0};
    // The workers share the segments, which they only read, but write to separate hit buffers and
    // counters. With a common buffer the test itself would have a data race.
    std::vector<RaycastSegmentHit> hits[2] = {std::vector<RaycastSegmentHit>(40), std::vector<RaycastSegmentHit>(40)};
    std::thread workers[2];
    for (int w = 0; w < 2; ++w)
        workers[w] = std::thread([&, w] {
            // Repeating the cast makes it likely that the two threads really overlap.
            for (int repeat = 0; repeat < 20; ++repeat)
                counts[w] = GetWorldRaycaster()->BatchIntersect(segments.data(), segments.size(), hits[w].data(), -1, false);
        });
    // Both threads must be joined before the counts and hits are read, and before the vectors they
    // refer to go out of scope.
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(counts[0], 40);
    EXPECT_EQ(counts[1], 40);
    // Exact equality is intended: the same query on an unchanged scene must give the same points
    // in the same order on both threads.
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(hits[0][i].point, hits[1][i].point);
}
} // namespace
} // namespace Tarne::TestSupport

/*
 * Turns small hand-built meshes into collision shapes and checks what the cooker receives, then
 * checks the world raycaster slot and its box helpers. A recording cooker sits in the global
 * cooker slot while meshes or standalone CollisionMeshData objects are extracted, cooked, created
 * and released, and the tests compare its call log, flags and arrays with exact values. Where a
 * test uses the cooker, it is declared before the meshes, so reverse destruction removes them
 * while it is still registered. Both slots are shared global state, so tests must leave them null.
 */
#include "Runtime/Mesh/CollisionMeshData.h"
#include "Runtime/Mesh/WorldRaycaster.h"
#include "Tests/Runtime/Mesh/MeshTestSupport.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace Tarne
{
namespace
{
using namespace TestSupport;

// Keeps what it was asked to cook and names every call; its objects are the stream's first byte.
class RecordingCooker : public MeshCooker
{
public:
    // Registration lasts as long as the object. The destructor stores null instead of the previous
    // cooker, so two of these alive together would leave none registered once either one dies.
    RecordingCooker() { SetMeshCooker(this); }
    ~RecordingCooker() override { SetMeshCooker(nullptr); }

    // Copies the input into vectors so that tests can inspect it after the call. The casts assume
    // packed Vector3f points and 16-bit indices. Recording and the marker byte happen even when
    // succeed is false, so a failed cook still appears in calls.
    bool CookTriangleMesh(const TriangleMeshDescription& description, MemoryStream& stream) override
    {
        calls.push_back("cook triangles");
        flags = description.flags;
        const auto* p = static_cast<const Vector3f*>(description.points);
        points.assign(p, p + description.vertexCount);
        const auto* t = static_cast<const uint16_t*>(description.triangles);
        triangles.assign(t, t + 3 * description.triangleCount);
        stream.storeByte('T');
        return succeed;
    }
    // Takes points only, so triangles keeps whatever an earlier triangle cook left there.
    bool CookConvexMesh(const ConvexMeshDescription& description, MemoryStream& stream) override
    {
        calls.push_back("cook convex");
        flags = description.flags;
        const auto* p = static_cast<const Vector3f*>(description.points);
        points.assign(p, p + description.vertexCount);
        stream.storeByte('C');
        return succeed;
    }
    // Yields an object only for a stream of exactly one byte with the matching mark, so a convex
    // stream handed over here gives null. The size test comes first and keeps an empty stream from
    // being indexed.
    void* CreateTriangleMesh(const MemoryStream& stream) override
    {
        calls.push_back("create triangles");
        return stream.GetSize() == 1 && stream.GetData()[0] == 'T' ? &triangleObject : nullptr;
    }
    void* CreateConvexMesh(const MemoryStream& stream) override
    {
        calls.push_back("create convex");
        return stream.GetSize() == 1 && stream.GetData()[0] == 'C' ? &convexObject : nullptr;
    }
    void ReleaseTriangleMesh(void*) override { calls.push_back("release triangles"); }
    void ReleaseConvexMesh(void*) override { calls.push_back("release convex"); }

    bool succeed = true;
    std::vector<std::string> calls;
    uint32_t flags = 0;
    std::vector<Vector3f> points;
    std::vector<uint16_t> triangles;
    // Only the addresses matter: tests compare them with the pointers that the getters return.
    int triangleObject = 0, convexObject = 0;
};

ScopedMesh MeshOf(const std::vector<Vector3f>& positions, const std::vector<uint32_t>& indices,
    GfxPrimitiveType topology = kPrimitiveTriangles)
{
    ScopedMesh mesh = MakeMesh("Collision");
    mesh->SetVertices(positions.data(), uint32_t(positions.size()));
    mesh->SetIndices(indices.data(), uint32_t(indices.size()), 0, topology, 0);
    return mesh;
}

Matrix4x4f Identity()
{
    Matrix4x4f m;
    return m.SetIdentity();
}

TEST(CollisionMeshData, ASingleTriangleReachesTheKitTwice)
{
    RecordingCooker cooker;
    ScopedMesh mesh = MeshOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    MemoryStream stream;
    ASSERT_TRUE(CookCollisionMesh(*mesh, false, Identity(), 0, stream));
    // One input triangle arrives as two identical ones, six indices in all. The strip test below
    // has two triangles and gets no such copy.
    EXPECT_EQ(cooker.triangles, (std::vector<uint16_t>{0, 1, 2, 0, 1, 2}));
    EXPECT_EQ(cooker.flags, TriangleMeshDescription::k16BitIndices);
}

TEST(CollisionMeshData, AStripBecomesItsTrianglesAndQuadsAreRefused)
{
    RecordingCooker cooker;
    const std::vector<Vector3f> square = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    ScopedMesh strip = MeshOf(square, {0, 1, 2, 3}, kPrimitiveTriangleStrip);
    MemoryStream stream;
    ASSERT_TRUE(CookCollisionMesh(*strip, false, Identity(), 0, stream));
    // The strip's second triangle covers vertices 1, 2, 3 but comes out as 2, 1, 3, which keeps
    // its winding the same as the first.
    EXPECT_EQ(cooker.triangles, (std::vector<uint16_t>{0, 1, 2, 2, 1, 3}));

    ScopedMesh quads = MeshOf(square, {0, 1, 3, 2}, kPrimitiveQuads);
    LogCapture log;
    EXPECT_EQ(CollisionMeshData::CookAndCreate(*quads, false, Identity(), 0), nullptr);
    EXPECT_TRUE(log.Contains("Failed to extract collision data: non-triangle mesh."));
    // The single entry belongs to the strip. CookCollisionMesh only fills a stream, so no create
    // call follows it.
    EXPECT_EQ(cooker.calls, (std::vector<std::string>{"cook triangles"})) << "the quads reach no cooking";
}

TEST(CollisionMeshData, DuplicatePositionsAreWeldedBeforeCooking)
{
    RecordingCooker cooker;
    // Eight vertices at four positions: each corner twice.
    const std::vector<Vector3f> corners = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    std::vector<Vector3f> positions(corners.begin(), corners.end());
    positions.insert(positions.end(), corners.begin(), corners.end());
    // The second triangle uses the repeated corners: 6, 5, 7 are copies of 2, 1, 3, which is what
    // the welded index list must contain.
    ScopedMesh mesh = MeshOf(positions, {0, 1, 2, 6, 5, 7});
    std::vector<Vector3f> welded;
    std::vector<uint16_t> triangles;
    std::vector<int32_t> remap;
    ASSERT_TRUE(ExtractCollisionData(*mesh, welded, triangles, remap));
    EXPECT_EQ(welded.size(), 4u);
    EXPECT_EQ(triangles, (std::vector<uint16_t>{0, 1, 2, 2, 1, 3}));
    // One entry per original vertex, giving its welded index; vertices 4 to 7 map back to 0 to 3.
    EXPECT_EQ(remap, (std::vector<int32_t>{0, 1, 2, 3, 0, 1, 2, 3}));

    ASSERT_NE(mesh->GetCollisionTriangleMesh(), nullptr);
    EXPECT_EQ(cooker.points.size(), 4u) << "four positions reach the kit";
}

TEST(CollisionMeshData, AMirroringTransformCooksFlippedNormalsFromTransformedPositions)
{
    RecordingCooker cooker;
    ScopedMesh mesh = MeshOf({{1, 0, 0}, {2, 0, 0}, {1, 1, 0}}, {0, 1, 2});
    Matrix4x4f mirror = Identity();
    // Negating the x axis sends (2, 0, 0) to (-2, 0, 0) and reverses triangle winding, which the
    // flipped normals flag makes up for.
    mirror.Get(0, 0) = -1.0f;
    ASSERT_NE(CollisionMeshData::CookAndCreate(*mesh, false, mirror, CollisionMeshData::kOddNegativeScale), nullptr);
    EXPECT_EQ(cooker.flags, TriangleMeshDescription::k16BitIndices | TriangleMeshDescription::kFlipNormals);
    EXPECT_EQ(cooker.points[1], Vector3f(-2, 0, 0));

    // The same mirror matrix with flags 0 leaves the points untouched: the flags argument, not the
    // matrix contents, decides whether positions are transformed.
    ASSERT_NE(CollisionMeshData::CookAndCreate(*mesh, true, mirror, 0), nullptr);
    EXPECT_EQ(cooker.flags, ConvexMeshDescription::kComputeConvex);
    EXPECT_EQ(cooker.points[1], Vector3f(2, 0, 0)) << "no transform flags: the positions as they are";
}

TEST(CollisionMeshData, SharedFormsAreCookedOnceRetriedAfterFailureAndReleasedTrianglesFirst)
{
    RecordingCooker cooker;
    ScopedMesh mesh = MeshOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    CollisionMeshData& data = mesh->GetCollisionMeshData();
    cooker.succeed = false;
    // A failed cook must not be remembered as a result, or the next request would keep returning
    // null.
    EXPECT_EQ(mesh->GetCollisionConvexMesh(), nullptr);
    cooker.succeed = true;
    EXPECT_EQ(mesh->GetCollisionConvexMesh(), &cooker.convexObject) << "tried again";
    EXPECT_EQ(mesh->GetCollisionTriangleMesh(), &cooker.triangleObject);
    // Emptying the log here lets the later checks see only what happens after both shapes exist.
    cooker.calls.clear();
    EXPECT_EQ(mesh->GetCollisionTriangleMesh(), &cooker.triangleObject);
    EXPECT_TRUE(cooker.calls.empty()) << "shared, not cooked again";

    EXPECT_FALSE(data.IsDirty());
    const Vector3f moved[3] = {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}};
    // Changing vertices only marks the data dirty. The exact list below would show a release or a
    // new cook if this call caused one.
    mesh->SetVertices(moved, 3);
    EXPECT_TRUE(data.IsDirty());
    data.Release();
    // The triangle shape goes first even though the convex one was created first above.
    EXPECT_EQ(cooker.calls, (std::vector<std::string>{"release triangles", "release convex"}));
}

TEST(CollisionMeshData, PreCookedStreamsBecomeKitObjectsAtTheMainThreadAwake)
{
    RecordingCooker cooker;
    ScopedMesh mesh = MeshOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    // The usage flags select which forms are cooked ahead; both are requested here.
    MeshTestAccess::UsageFlags(*mesh) = CollisionMeshData::kUsageTriangles | CollisionMeshData::kUsageConvex;
    CollisionMeshData data;
    data.PreCookThreaded(*mesh);
    EXPECT_TRUE(data.HasPreCookedTriangleMesh());
    EXPECT_TRUE(data.HasPreCookedConvexMesh());
    // Both low bits are set in 3, so the waiting streams are turned into objects and the slots
    // count as current.
    data.AwakeFromLoad(3);
    EXPECT_FALSE(data.HasPreCookedTriangleMesh());
    EXPECT_FALSE(data.IsDirty());
    EXPECT_EQ(data.GetTriangleMesh(*mesh), &cooker.triangleObject);
    EXPECT_EQ(data.GetConvexMesh(*mesh), &cooker.convexObject);
    data.AwakeFromLoad(0);
    EXPECT_TRUE(data.IsDirty()) << "filled slots from an awake without bit 1 are stale";

    // A collider that wakes before its mesh takes the waiting stream rather than cooking again.
    CollisionMeshData early;
    early.PreCookThreaded(*mesh);
    // Drops the two cook entries, so the list below shows that the request used the waiting convex
    // stream and left the triangle stream alone.
    cooker.calls.clear();
    EXPECT_EQ(early.GetConvexMesh(*mesh), &cooker.convexObject);
    EXPECT_FALSE(early.HasPreCookedConvexMesh());
    EXPECT_EQ(cooker.calls, (std::vector<std::string>{"create convex"}));
}

TEST(CollisionMeshData, AMeshReadOnTheLoadingThreadIsCookedThereAndOnlyCreatedOnTheMainThread)
{
    RecordingCooker cooker;
    ScopedMesh mesh = MeshOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    MeshTestAccess::UsageFlags(*mesh) = CollisionMeshData::kUsageTriangles;
    // The counters are compared as differences, so cooks made by earlier tests do not matter.
    const CollisionCookCounts before = GetCollisionCookCounts();
    // Joining at once means the worker has finished with the mesh and cooker before this thread
    // reads them.
    std::thread([&] { mesh->AwakeFromLoadThreaded(); }).join();
    const CollisionCookCounts loaded = GetCollisionCookCounts();
    EXPECT_EQ(loaded.otherThreads - before.otherThreads, 1);
    EXPECT_TRUE(mesh->GetCollisionMeshData().HasPreCookedTriangleMesh());
    EXPECT_FALSE(mesh->GetCollisionMeshData().HasPreCookedConvexMesh()) << "not announced";
    mesh->AwakeFromLoad(3);
    EXPECT_EQ(mesh->GetCollisionTriangleMesh(), &cooker.triangleObject);
    // Creating an object from a finished stream does not count as a cook, so the main thread's
    // count stays put.
    EXPECT_EQ(GetCollisionCookCounts().mainThread, before.mainThread);
    EXPECT_EQ(cooker.calls, (std::vector<std::string>{"cook triangles", "create triangles"}));
}

TEST(CollisionMeshData, WithoutACookerNothingIsCookedAndAnEmptyMeshIsRefusedQuietly)
{
    // No cooker is constructed in this test, so it depends on the slot having been left null.
    ScopedMesh mesh = MeshOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    EXPECT_EQ(mesh->GetCollisionTriangleMesh(), nullptr);
    ScopedMesh empty = MakeMesh("Empty");
    std::vector<Vector3f> positions;
    std::vector<uint16_t> triangles;
    std::vector<int32_t> remap;
    // Capture starts only now, so the empty log speaks for the empty mesh alone. Quads, by
    // contrast, are refused with a message.
    LogCapture log;
    EXPECT_FALSE(ExtractCollisionData(*empty, positions, triangles, remap));
    EXPECT_EQ(log.Text(), "");
}

// ---- the world raycaster registry

TEST(WorldRaycaster, TheSlotHoldsWhatPhysicsStores)
{
    struct Raycaster : IRaycast
    {
        int BatchIntersect(const RaycastSegment*, size_t, RaycastSegmentHit*, int, bool) override { return 0; }
    } raycaster;
    EXPECT_EQ(GetWorldRaycaster(), nullptr);
    SetWorldRaycaster(&raycaster);
    EXPECT_EQ(GetWorldRaycaster(), &raycaster);
    // The raycaster is a local object, so the slot has to be cleared before the test returns or it
    // would keep a dangling pointer.
    SetWorldRaycaster(nullptr);
    EXPECT_EQ(GetWorldRaycaster(), nullptr);
}

TEST(WorldRaycaster, SegmentsBoundsTakeEveryEndPoint)
{
    const RaycastSegment segments[2] = {{1, {0, 5, 0}, {1, -2, 3}}, {2, {-4, 0, 1}, {0, 0, 0}}};
    const MinMaxBox box = CalculateSegmentsBounds(segments, 2);
    // The lowest x comes from the second segment and the lowest y from the first one's far point,
    // so skipping either end would change the box.
    EXPECT_EQ(box.min, Vector3f(-4, -2, 0));
    EXPECT_EQ(box.max, Vector3f(1, 5, 3));
    const MinMaxBox none = CalculateSegmentsBounds(segments, 0);
    // With no segments the box is inverted, from plus to minus infinity, so the first point added
    // to it would replace both limits.
    EXPECT_EQ(none.min.x, std::numeric_limits<float>::infinity());
    EXPECT_EQ(none.max.x, -std::numeric_limits<float>::infinity());
}

TEST(WorldRaycaster, ASegmentOverlapsTheFirstBoxItsOwnBoxTouches)
{
    // The segment's box spans x 0..2 at y = z = 0.
    const RaycastSegment segment{0, {2, 0, 0}, {0, 0, 0}};
    // The boxes are given as centre and half size. This one spans x 4 to 6 and misses; the next
    // spans 2 to 4 and meets the segment's box at x = 2, which counts as overlap. The third covers
    // the right x range but starts at y = 2.
    const AABB apart(Vector3f(5, 0, 0), Vector3f(1, 1, 1));
    const AABB touching(Vector3f(3, 0, 0), Vector3f(1, 1, 1));
    const AABB above(Vector3f(1, 3, 0), Vector3f(1, 1, 1));
    EXPECT_FALSE(SegmentBoxOverlapsAny(segment, &apart, 1));
    const AABB boxes[3] = {apart, above, touching};
    EXPECT_TRUE(SegmentBoxOverlapsAny(segment, boxes, 3));
    // The only overlapping box is the third, so a count of 2 must stop before it.
    EXPECT_FALSE(SegmentBoxOverlapsAny(segment, boxes, 2));
    EXPECT_FALSE(SegmentBoxOverlapsAny(segment, boxes, 0));
}
} // namespace
} // namespace Tarne

/*
 * Checks how a trail records, expires and draws its points, without a real graphics device. Tests
 * set the time by hand and move the object one frame at a time, so point counts and ages are
 * exact. Two tests call BuildTrailStrip directly on plain arrays, while the drawing test goes
 * through Render, which takes its vertices from the current device's dynamic VBO. Clock and device
 * reach the trail through global state, so they are declared before the trail object and outlive
 * it.
 */
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Tests/Runtime/Filters/Mesh/MeshRendererTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Tarne
{
namespace
{
using TestSupport::ManualClock;
using TestSupport::TrailObject;

// Gives out chunks from plain memory and remembers the last one.
class ChunkVBO : public DynamicVBO
{
public:
    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t, DynamicVBODrawMode mode, void** outVertices,
        void** outIndices) override
    {
        mask = channelMask;
        drawMode = mode;
        // Refilling may move the storage, so a pointer given out for an earlier chunk must not be
        // used after this.
        vertices.assign(maxVertices, TrailVertex{});
        *outVertices = vertices.data();
        if (outIndices != nullptr)
            *outIndices = nullptr;
        return true;
    }
    // The number used may be smaller than the maximum asked for in GetChunk, so it is kept
    // separately from the size of vertices.
    void ReleaseChunk(uint32_t used, uint32_t) override { released = used; }
    void DrawChunk(const ChannelAssigns&) override { ++draws; }

    std::vector<TrailVertex> vertices;
    uint32_t mask = 0, released = 0;
    DynamicVBODrawMode drawMode = kDrawIndexedTriangles;
    int draws = 0;
};

// Is the current device for as long as it lives. The destructor leaves no current device and does
// not restore an earlier one, so whatever draws must be done by then.
class ChunkDevice : public NullGfxDevice
{
public:
    ChunkDevice() { SetGfxDevice(this); }
    ~ChunkDevice() override { SetGfxDevice(nullptr); }
    DynamicVBO& GetDynamicVBO() override { return chunks; }
    ChunkVBO chunks;
};

// Strip parameters with an identity view: camera space = world space.
TrailStripParameters StripParameters(std::vector<TrailVertex>& strip, Vector3f& min, Vector3f& max,
    const TrailColors& colors)
{
    // The result holds pointers to the caller's objects, which must outlive it. The strip needs
    // its final size beforehand, two vertices per point, because a later resize could move the
    // data.
    TrailStripParameters parameters;
    parameters.output = strip.data();
    parameters.boundsMin = &min;
    parameters.boundsMax = &max;
    parameters.colors = &colors;
    parameters.worldToCamera.SetIdentity();
    return parameters;
}

// The distance counts from the last point kept, not from the previous frame, so short moves add up
// until they suffice.
TEST(TrailRenderer, AnObjectMovingAboutHalfTheMinimumDistanceAFrameLeavesAPointEverySecondFrame)
{
    ManualClock clock;
    TrailObject object;
    for (int frame = 0; frame < 7; ++frame)
    {
        clock.now = 0.01 * frame;
        object.Frame(Vector3f(0.06f * float(frame), 0, 0));
    }
    // Points at x = 0, 0.12 (frame 2), 0.24, 0.36; a single move of 0.06 is not far enough.
    ASSERT_EQ(object.trail->GetPoints().size(), 4u);
    // The newest point is at the front: frame 6 gives x = 6 * 0.06 = 0.36 and time 0.06.
    EXPECT_NEAR(object.trail->GetPoints().front().x, 0.36f, 1e-5f);
    EXPECT_FLOAT_EQ(float(object.trail->GetPointTimes().front()), 0.06f);
    EXPECT_TRUE(object.trail->IsPendingUpdate()) << "it ages every frame";
}

TEST(TrailRenderer, PointsExpireAfterTheirTimeAndAnAutodestructTrailDestroysItsObject)
{
    ManualClock clock;
    // The trail asks for its destruction through a delayed call, which this manager collects so
    // that it can be counted.
    DelayedCallManager* calls = CreateObject<DelayedCallManager>();
    GetManagerContext().SetManager(ManagerContext::kDelayedCallManager, calls);
    {
        TrailObject object;
        object.trail->SetAutodestruct(true);
        object.Frame(Vector3f(0, 0, 0));
        clock.now = 1.0;
        object.Frame(Vector3f(1, 0, 0));
        EXPECT_EQ(object.trail->GetPoints().size(), 2u);
        EXPECT_EQ(calls->GetCallCount(), 0u);
        // Standing still past the lifetime of the first point (5 seconds).
        clock.now = 5.5;
        // At 5.5 the first point is 5.5 seconds old and goes, while the second is 4.5 seconds old
        // and stays. The destruction is queued although one point is left.
        object.trail->UpdateRenderer();
        EXPECT_EQ(object.trail->GetPoints().size(), 1u) << "the newest point stays until its own time is up";
        EXPECT_EQ(calls->GetCallCount(), 1u) << "a trail that ran out destroys its object";
        // Drops the queued call before the object leaves its scope, so that it cannot run on an
        // object already gone.
        calls->ClearAll();
    }
    // Unregistered before it is destroyed, so the context never holds a dead pointer.
    GetManagerContext().SetManager(ManagerContext::kDelayedCallManager, nullptr);
    Object::DestroyAndUnregister(calls);
}

TEST(TrailRenderer, TheStripRunsFromTheHeadColourAndStartWidthToTheTailColourAndEndWidth)
{
    // Red runs 0, 40, 80, 120, 160 and alpha 255, 195, 135, 75, 15 from head to tail.
    TrailColors colors{};
    for (int i = 0; i < 5; ++i)
        colors.color[i] = ColorRGBA32(uint8_t(40 * i), 0, 0, uint8_t(255 - 60 * i));
    // The trail runs along x at depth 5.
    const Vector3f points[2] = {{0, 0, 5}, {2, 0, 5}};
    std::vector<TrailVertex> strip(4);
    // The bounds start inverted, so the first point sets both ends even if the build only widens
    // them.
    Vector3f min(1e9f, 1e9f, 1e9f), max(-1e9f, -1e9f, -1e9f);
    TrailStripParameters parameters = StripParameters(strip, min, max, colors);
    parameters.startWidth = 1.0f;
    parameters.endWidth = 0.2f;
    BuildTrailStrip(parameters, points, 2);

    EXPECT_EQ(strip[0].color, colors.color[0]);
    EXPECT_NEAR(std::fabs(strip[0].position.y - strip[1].position.y), 1.0f, 1e-5f) << "full start width";
    EXPECT_NEAR(std::fabs(strip[2].position.y - strip[3].position.y), 0.2f, 1e-5f) << "end width";
    EXPECT_EQ(strip[0].uv.y, 1.0f);
    EXPECT_EQ(strip[1].uv.y, 0.0f);
    EXPECT_EQ(strip[3].uv.x, 1.0f);
    // The tail: colour 3 toward 4 with fraction 255/256.
    EXPECT_EQ(strip[2].color.r, uint8_t(120 + ((160 - 120) * 255 >> 8)));
    // The shift rounds down, which differs by sign: red gets 10200 >> 8 = 39 and stops at 159,
    // while alpha gets -15300 >> 8 = -60 and reaches 15 exactly.
    EXPECT_EQ(strip[2].color.a, uint8_t(75 + ((15 - 75) * 255 >> 8)));
    // These are the bounds of the points alone, with y still 0 although the strip is 1 high; the
    // width is added when the renderer draws.
    EXPECT_EQ(min, Vector3f(0, 0, 5));
    EXPECT_EQ(max, Vector3f(2, 0, 5));
}

// The strip widens at right angles to both the trail and the view ray. Here these are parallel, so
// no such direction exists and both vertices of each pair fall on the point.
TEST(TrailRenderer, ATrailSeenEdgeOnHasZeroWidth)
{
    TrailColors colors{};
    // Along the view ray through the origin.
    const Vector3f points[3] = {{0, 0, 1}, {0, 0, 2}, {0, 0, 3}};
    std::vector<TrailVertex> strip(6);
    Vector3f min, max;
    BuildTrailStrip(StripParameters(strip, min, max, colors), points, 3);
    for (int i = 0; i < 6; i += 2)
        EXPECT_EQ(strip[i].position, strip[i + 1].position) << i;
}

TEST(TrailRenderer, DrawingSetsTheBoundsToThePointsWidenedByHalfTheLargerWidth)
{
    ManualClock clock;
    ChunkDevice device;
    TrailObject object;
    object.trail->SetStartWidth(0.5f);
    object.trail->SetEndWidth(2.0f);
    object.Frame(Vector3f(0, 0, 0));
    clock.now = 0.1;
    object.Frame(Vector3f(3, 0, 0));
    clock.now = 0.2;
    object.Frame(Vector3f(3, 4, 0));
    EXPECT_EQ(object.trail->GetBoundsMin(), Vector3f(-1, -1, -1)) << "between drawings the bounds only grow";

    object.transform->SetPosition(Vector3f(3, 5, 0)); // moved since the last point
    ChannelAssigns channels;
    object.trail->Render(0, channels);
    EXPECT_EQ(device.chunks.mask, kTrailChannelMask);
    EXPECT_EQ(device.chunks.drawMode, kDrawTriangleStrip);
    // Three points give six vertices, so the head is moved to the object and no fourth point is
    // added.
    EXPECT_EQ(device.chunks.released, 6u);
    EXPECT_EQ(device.chunks.draws, 1);
    EXPECT_EQ(object.trail->GetBoundsMin(), Vector3f(-1, -1, -1));
    // Half the larger width is 1, so the object at (3, 5, 0) gives a maximum of (4, 6, 1).
    EXPECT_EQ(object.trail->GetBoundsMax(), Vector3f(4, 6, 1)) << "the head reaches the object";

    object.trail->SetStartWidth(0.0f);
    object.trail->SetEndWidth(0.0f);
    object.trail->Render(0, channels);
    EXPECT_EQ(object.trail->GetBoundsMin(), Vector3f(0, 0, 0)) << "a drawing may also shrink them";
}
} // namespace
} // namespace Tarne

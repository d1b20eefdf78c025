/*
 * Checks the frame statistics a graphics device keeps, on a NullGfxDevice so that no graphics
 * context is needed. Most tests write through the reference GetFrameStats returns, call a device
 * operation and then look at what it left alone as well as at what it changed. Reset, save and
 * restore work on the nested frame counters; save and restore also carry the client time, and
 * render texture memory stays out of all three.
 */
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace Tarne
{
namespace
{
// Every frame counter set to a distinct non-zero value.
GfxDeviceStats::FrameCounters FilledCounters()
{
    // The values differ so that a counter copied into the wrong field shows up. A counter without
    // a line here keeps its initial value, and the reset test could not tell whether it was
    // cleared.
    GfxDeviceStats::FrameCounters c;
    c.renderTargetChanges = 1;
    c.vertexBufferUploads = 2;
    c.vertexBytesUploaded = 3;
    c.indexBufferUploads = 4;
    c.indexBytesUploaded = 5;
    c.drawCalls = 6;
    c.triangles = 7;
    c.trianglesTotal = 8;
    c.vertices = 9;
    c.batches = 10;
    c.batchedDrawCalls = 11;
    c.batchedTriangles = 12;
    c.batchedVertices = 13;
    c.drawTicks = 14;
    c.batchingTicks = 15;
    c.shadowCasters = 16;
    c.furtherTicks = 17;
    c.clearTicks = 18;
    return c;
}

// Compares raw bytes, so a counter added to the struct is covered without a change here; padding,
// if there were some, would be compared too.
bool AllZero(const GfxDeviceStats::FrameCounters& c)
{
    const GfxDeviceStats::FrameCounters zero;
    return std::memcmp(&c, &zero, sizeof c) == 0;
}

TEST(FrameStats, ResetZeroesFrameCountersButKeepsRenderTextureMemoryAndStopwatch)
{
    NullGfxDevice device;
    GfxDeviceStats& stats = device.GetFrameStats();
    stats.frame = FilledCounters();
    stats.renderTextureBytes = 4096;
    device.BeginStatsTiming();
    const double start = stats.stopwatchStart;

    device.ResetFrameStats();
    EXPECT_TRUE(AllZero(stats.frame));
    EXPECT_EQ(4096, stats.renderTextureBytes);
    EXPECT_TRUE(stats.stopwatchRunning);
    EXPECT_EQ(start, stats.stopwatchStart);
}

TEST(FrameStats, SaveAndRestoreCopyFrameCountersAndClientTimeOnly)
{
    NullGfxDevice device;
    GfxDeviceStats& stats = device.GetFrameStats();
    stats.frame = FilledCounters();
    stats.clientTime = 0.5f;
    stats.renderTextureBytes = 100;
    device.SaveStats();
    EXPECT_EQ(13, device.GetSavedStats().frame.batchedVertices);
    EXPECT_EQ(18u, device.GetSavedStats().frame.clearTicks);
    EXPECT_EQ(0.5f, device.GetSavedStats().clientTime);
    // The live value is 100 at this point, so 0 shows that the save passed it over.
    EXPECT_EQ(0, device.GetSavedStats().renderTextureBytes);

    // A nested pass (a shadow map, say) draws and resets; restoring brings the frame back.
    device.ResetFrameStats();
    // Moves the live values away from the saved ones, so that the restore is visible: the client
    // time must go back from 2 to 0.5, while the 300 bytes must stay.
    stats.clientTime = 2.0f;
    stats.frame.drawCalls = 99;
    stats.renderTextureBytes = 300;
    device.RestoreStats();
    EXPECT_EQ(0, std::memcmp(&stats.frame, &device.GetSavedStats().frame, sizeof stats.frame));
    EXPECT_EQ(0.5f, stats.clientTime);
    EXPECT_EQ(300, stats.renderTextureBytes);
}

TEST(FrameStats, StopwatchAddsEachTimedSpanToTheClientTime)
{
    NullGfxDevice device;
    const GfxDeviceStats& stats = device.GetFrameStats();
    for (int i = 0; i < 2; ++i)
    {
        device.BeginStatsTiming();
        EXPECT_TRUE(stats.stopwatchRunning);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        device.EndStatsTiming();
        EXPECT_FALSE(stats.stopwatchRunning);
    }
    // Two sleeps of at least 2 ms add up to 0.004 s. The upper bound is loose because a sleep may
    // last longer on a busy machine.
    EXPECT_GE(stats.clientTime, 0.004f);
    EXPECT_LT(stats.clientTime, 5.0f);
}

TEST(FrameStats, AddBatchingStatsCountsOneBatch)
{
    NullGfxDevice device;
    // The arguments are triangles, vertices and draw calls, in that order: the sums below are 12 +
    // 2, 30 + 4 and 4 + 1.
    device.AddBatchingStats(12, 30, 4);
    device.AddBatchingStats(2, 4, 1);
    const GfxDeviceStats::FrameCounters& f = device.GetFrameStats().frame;
    EXPECT_EQ(2, f.batches);
    EXPECT_EQ(5, f.batchedDrawCalls);
    EXPECT_EQ(14, f.batchedTriangles);
    EXPECT_EQ(34, f.batchedVertices);
    EXPECT_EQ(0, f.drawCalls);
}

TEST(FrameStats, PrimitiveCountOfEachTopology)
{
    struct Case
    {
        GfxPrimitiveType type;
        uint32_t indices;
        int32_t primitives;
    };
    // Leftover indices are dropped: 10 indices make 3 triangles, or 2 whole quads counted as 4
    // triangles. Strips too short for one primitive must give 0 and not wrap below zero, as the
    // index count is unsigned.
    const Case cases[] = {
        {kPrimitiveTriangles, 10, 3},     {kPrimitiveTriangleStrip, 10, 8}, {kPrimitiveQuads, 10, 4},
        {kPrimitiveLines, 9, 4},          {kPrimitiveLineStrip, 9, 8},      {kPrimitivePoints, 9, 9},
        {kPrimitiveTriangleStrip, 1, 0},  {kPrimitiveLineStrip, 0, 0},      {static_cast<GfxPrimitiveType>(9), 9, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.primitives, GetPrimitiveCount(c.indices, c.type)) << c.type << " " << c.indices;
}
} // namespace
} // namespace Tarne

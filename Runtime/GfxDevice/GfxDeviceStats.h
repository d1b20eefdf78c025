#pragma once
// Per-frame drawing statistics of a device. The device holds two: the running frame's and a copy
// that SaveStats takes and RestoreStats puts back. The shell reports the running one once per
// frame (PlayerPresentFrame); the player loop zeroes its frame counters (ResetFrameStats).

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstdint>

namespace Tarne
{
// Ticks of the monotonic clock that the time counters below use (nanoseconds).
uint64_t GetGfxStatsTicks();
// Seconds on that clock, for the client-time stopwatch.
double GetGfxStatsSeconds();

// Primitives drawn by indexCount indices: triangles n/3, strip n-2, quads (n/4)*2, lines n/2,
// line strip n-1, points n; an unknown type or too few indices give 0.
int32_t GetPrimitiveCount(uint32_t indexCount, GfxPrimitiveType type);

struct GfxDeviceStats
{
    // What ResetFrameStats zeroes and SaveStats/RestoreStats copy.
    struct FrameCounters
    {
        int32_t renderTargetChanges = 0; // render-target binds and screen grabs
        int32_t vertexBufferUploads = 0;
        int32_t vertexBytesUploaded = 0;
        int32_t indexBufferUploads = 0;
        int32_t indexBytesUploaded = 0;
        int32_t drawCalls = 0;
        int32_t triangles = 0;
        int32_t trianglesTotal = 0; // a second triangle total kept beside the first
        int32_t vertices = 0;
        int32_t batches = 0;
        int32_t batchedDrawCalls = 0;
        int32_t batchedTriangles = 0;
        int32_t batchedVertices = 0;
        uint64_t drawTicks = 0;
        uint64_t batchingTicks = 0;
        int32_t shadowCasters = 0;
        uint64_t furtherTicks = 0; // handed to the frame report; no drawing code adds to it
        uint64_t clearTicks = 0;
    };

    FrameCounters frame;
    // Not frame counters: the render-texture total lives across frames, the stopwatch across a
    // reset.
    int64_t renderTextureBytes = 0; // a large float cube map alone passes 2 GB
    double stopwatchStart = 0.0; // seconds
    float clientTime = 0.0f;     // seconds
    bool stopwatchRunning = false;

    // One draw of primitiveCount primitives over vertexCount vertices.
    void AddDrawCall(int32_t primitiveCount, int32_t vertexCount)
    {
        ++frame.drawCalls;
        frame.triangles += primitiveCount;
        frame.trianglesTotal += primitiveCount;
        frame.vertices += vertexCount;
    }
    // One batch that merged drawCalls draws.
    void AddBatch(int32_t triangleCount, int32_t vertexCount, int32_t drawCalls)
    {
        ++frame.batches;
        frame.batchedDrawCalls += drawCalls;
        frame.batchedTriangles += triangleCount;
        frame.batchedVertices += vertexCount;
    }

    void ResetFrameCounters() { frame = FrameCounters(); }
    void BeginTiming();
    void EndTiming();
    // The frame counters and the client time, nothing else.
    void CopyFrameFrom(const GfxDeviceStats& other)
    {
        frame = other.frame;
        clientTime = other.clientTime;
    }
};
} // namespace Tarne

#pragma once
// Screenshots. A script or the command line asks for one; the shell's present of the next frame
// captures it: a read-back of the finished frame, or, with a supersampling factor of 2 or more,
// the screen cameras re-rendered factor x factor times with sub-pixel offsets and the tiles
// interleaved into one large image. A store thread turns the image into RGB24 and writes it as
// PNG, so that the frame does not wait for the disk. Everything but the store job runs on the
// main thread.

#include <cstddef>
#include <cstdint>
#include <string>

namespace Tarne
{
constexpr int kMaxScreenshotSuperSize = 16;
// A supersampled image stays within these bounds: larger factors are lowered.
constexpr int kMaxScreenshotSide = 16384;
constexpr size_t kMaxScreenshotBytes = size_t{256} << 20; // RGBA32

// Replaces a request that was not taken yet. superSize is clamped to 0..16; an empty path asks
// for nothing (and drops a pending request).
void RequestScreenshot(const std::string& path, int superSize);
bool IsScreenshotRequested();
// The pending request's factor; 0 when none is pending.
int GetRequestedScreenshotSuperSize();
// Performs the pending request and consumes it, captured or not.
void CaptureScreenshotNow();
// Joins the store thread: the last requested file is written when this returns.
void WaitForScreenshotStore();

// The largest factor up to superSize (at least 1) whose RGBA32 image of the window stays within
// kMaxScreenshotSide pixels a side and kMaxScreenshotBytes; 0 when not even the window fits.
int LimitScreenshotSuperSize(int superSize, int width, int height);

// Encodes RGB24 rows, bottom row first, as PNG at path; false with the reason. Called on the
// store thread.
using ScreenshotPngWriter = bool (*)(const std::string& path, int width, int height, const uint8_t* rgb24,
                                     std::string& error);
// Null: every store fails. Set before the first capture.
void SetScreenshotPngWriter(ScreenshotPngWriter writer);
} // namespace Tarne

#pragma once
// The screenshot request: a file waits here until the next present of the main surface reads
// the bound framebuffer back through the graphics device and writes it as PNG. Main thread only.

#include <string>

namespace Tarne
{
void RequestScreenshot(const std::string& path);
bool IsScreenshotPending();
// Reads the bound framebuffer of the main surface's rendering size; logs a failure.
void CaptureScreenshot();
} // namespace Tarne

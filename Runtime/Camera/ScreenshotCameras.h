#pragma once
// What a supersampled screenshot asks of the render manager's screen cameras: their records, a
// projection to offset per tile and the restore afterwards. The player's rendering services
// forward to these.

#include "Runtime/Misc/EngineServices.h"

#include <vector>

namespace Tarne
{
// The screen list in render order; empty without a render manager.
void GetScreenshotCameras(std::vector<ScreenshotCamera>& cameras);
// The implicit projection, recomputed; false when the id names no camera.
bool GetScreenshotCameraProjection(int instanceID, ScreenshotCameraProjection& projection);
void SetScreenshotCameraProjection(int instanceID, const Matrix4x4f& projection);
// The recorded viewport back and the implicit projection again.
void RestoreScreenshotCamera(const ScreenshotCamera& camera);
} // namespace Tarne

#pragma once
// A camera's render loop state: the camera it belongs to and its image filters. Drawing the
// queues of a rendering path comes with the render loops; until then a camera's loop draws
// nothing. Main thread only.

#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Utilities/ColorRGBAf.h"
#include "Runtime/Utilities/Rectf.h"

#include <cstdint>

namespace Tarne
{
class Camera;

struct RenderLoop
{
    explicit RenderLoop(Camera& owner) : camera(&owner) {}

    Camera* camera;
    ImageFilters imageFilters;
};

// One filter pass of a camera render: after the opaque queue, or after the whole scene.
void DoImageFilters(RenderLoop& loop, RenderTexture* target, bool afterOpaque);
// Ends one camera render: filter textures still held go back to the pool.
void CleanupRenderLoop(RenderLoop& loop);

// Clears a camera's rectangle, scissored, by its clear flags (1 skybox, 2 colour, 3 depth, 4
// nothing); a skybox camera without a skybox also clears colour. The time spent goes to the
// device's clear-time statistic.
void ClearCameraTarget(uint32_t clearFlags, const Rectf& rect, const ColorRGBAf& color, bool skyboxAvailable);
} // namespace Tarne

#pragma once
// A camera's render loop state: the camera it belongs to and its image filters. Drawing the
// queues of a rendering path comes with the render loops; until then a camera's loop draws
// nothing. Main thread only.

#include "Runtime/Utilities/ColorRGBAf.h"
#include "Runtime/Utilities/Rectf.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
class Camera;
class RenderTexture;

// One "OnRenderImage" filter: render(component, source, destination), null textures meaning
// the screen.
struct ImageFilter
{
    using RenderFunction = void (*)(void* component, RenderTexture* source, RenderTexture* destination);
    void* component = nullptr;
    RenderFunction render = nullptr;
    bool transformsToLDR = false;
    bool afterOpaque = false;
};

struct ImageFilters
{
    std::vector<ImageFilter> afterOpaqueFilters;
    std::vector<ImageFilter> finalFilters;
    RenderTexture* firstTexture = nullptr;  // temporary; the scene is rendered into it
    RenderTexture* secondTexture = nullptr; // temporary; after-opaque result
    RenderTexture* finalTarget = nullptr;   // the camera's final image; null is the screen

    bool HasAfterOpaqueFilters() const { return !afterOpaqueFilters.empty(); }
    // Sets the filter textures up for one render; with no filters there is nothing to prepare.
    void Prepare(bool forceIntoRenderTexture, bool hdr);
    // Runs the filters of one pass; with no filters the image is already in its target.
    void DoRender(RenderTexture* target, bool forceIntoRenderTexture, bool afterOpaque,
                  bool usesScreenForCompositing, bool hdr);
};

struct RenderLoop
{
    explicit RenderLoop(Camera& owner) : camera(&owner) {}

    Camera* camera;
    ImageFilters imageFilters;
};

// The final filter pass of a camera render.
void DoImageFilters(RenderLoop& loop, RenderTexture* target, bool afterOpaque);
// Ends one camera render: filter textures go back to the pool.
void CleanupRenderLoop(RenderLoop& loop);

// Clears a camera's rectangle, scissored, by its clear flags (1 skybox, 2 colour, 3 depth, 4
// nothing); a skybox camera without a skybox also clears colour. The time spent goes to the
// device's clear-time statistic.
void ClearCameraTarget(uint32_t clearFlags, const Rectf& rect, const ColorRGBAf& color, bool skyboxAvailable);
} // namespace Tarne

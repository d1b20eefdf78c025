#include "Runtime/Camera/RenderLoop.h"

#include "Runtime/Camera/Camera.h"

namespace Tarne
{
void ImageFilters::Prepare(bool, bool)
{
    // Filter textures come from the temporary pool once render textures exist; without them the
    // scene goes straight to the camera's target.
    firstTexture = nullptr;
    secondTexture = nullptr;
    finalTarget = nullptr;
}

void ImageFilters::DoRender(RenderTexture*, bool, bool, bool, bool) {}

void DoImageFilters(RenderLoop& loop, RenderTexture* target, bool afterOpaque)
{
    const Camera& camera = *loop.camera;
    const bool force = camera.ForcesIntoRenderTexture();
    loop.imageFilters.DoRender(target, force, afterOpaque, camera.UsesScreenForCompositing(force),
                               camera.GetUsingHDR());
}

void CleanupRenderLoop(RenderLoop& loop)
{
    loop.imageFilters.firstTexture = nullptr;
    loop.imageFilters.secondTexture = nullptr;
}

RenderLoop* CreateRenderLoop(Camera& camera)
{
    return new RenderLoop(camera);
}

void DeleteRenderLoop(RenderLoop* loop)
{
    delete loop;
}
} // namespace Tarne

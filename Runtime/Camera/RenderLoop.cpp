#include "Runtime/Camera/RenderLoop.h"

#include "Runtime/Camera/Camera.h"

namespace Tarne
{
void DoImageFilters(RenderLoop& loop, RenderTexture* target, bool afterOpaque)
{
    const Camera& camera = *loop.camera;
    const bool force = camera.ForcesIntoRenderTexture();
    loop.imageFilters.DoRender(target, force, afterOpaque, camera.UsesScreenForCompositing(force),
                               camera.GetUsingHDR());
}

void CleanupRenderLoop(RenderLoop& loop)
{
    loop.imageFilters.ReleaseTemporaryTextures();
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

/*
 * Lists the on-screen cameras for a tiled screenshot, lends out their projections and puts them
 * back afterwards. Cameras are named by instance id and looked up again on each call, so one
 * destroyed between calls is skipped or reported as false instead of leaving a dangling pointer.
 */
#include "Runtime/Camera/ScreenshotCameras.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"

namespace Tarne
{
namespace
{
Camera* FindCamera(int instanceID)
{
    return dynamic_pptr_cast<Camera>(Object::FindLoadedObject(instanceID));
}
} // namespace

void GetScreenshotCameras(std::vector<ScreenshotCamera>& cameras)
{
    cameras.clear();
    const RenderManager* manager = GetRenderManagerPtr();
    if (manager == nullptr)
        return;
    for (int id : manager->GetOnscreenCameras())
        if (const Camera* camera = FindCamera(id))
        {
            // Stored as x, y, width, height, the order in which RestoreScreenshotCamera reads it
            // back.
            const Rectf& rect = camera->GetNormalizedViewportRect();
            cameras.push_back({id, {rect.x, rect.y, rect.width, rect.height}});
        }
}

bool GetScreenshotCameraProjection(int instanceID, ScreenshotCameraProjection& projection)
{
    Camera* camera = FindCamera(instanceID);
    if (camera == nullptr)
        return false;
    // Each tile offsets the camera's own projection, not the previous tile's.
    camera->ResetProjectionMatrix();
    projection.projection = camera->GetProjectionMatrix();
    projection.orthographic = camera->GetOrthographic();
    // The size in pixels goes along with the matrix, so the caller can turn a tile's pixel offset
    // into a projection offset.
    const Rectf pixels = camera->GetCameraRect(true);
    projection.pixelWidth = pixels.width;
    projection.pixelHeight = pixels.height;
    return true;
}

void SetScreenshotCameraProjection(int instanceID, const Matrix4x4f& projection)
{
    if (Camera* camera = FindCamera(instanceID))
        camera->SetProjectionMatrix(projection);
}

void RestoreScreenshotCamera(const ScreenshotCamera& camera)
{
    Camera* found = FindCamera(camera.instanceID);
    if (found == nullptr)
        return;
    found->SetNormalizedViewportRect(
        Rectf(camera.viewport[0], camera.viewport[1], camera.viewport[2], camera.viewport[3]));
    found->ResetProjectionMatrix();
}
} // namespace Tarne

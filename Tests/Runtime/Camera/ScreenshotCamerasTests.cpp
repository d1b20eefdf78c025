/*
 * Follows the steps of a tiled screenshot: list the cameras, ask one for its projection, set a
 * shifted projection for a tile, and finally restore the camera from its record. The record holds
 * what the restore needs, so it must be taken before the camera is changed.
 */
#include "Runtime/Camera/ScreenshotCameras.h"

#include "Tests/Runtime/Camera/CameraFixture.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using TestSupport::CameraObject;
using TestSupport::RenderManagerScope;

TEST(ScreenshotCameras, TilesOffsetTheCamerasOwnProjectionAndTheRestorePutsItBack)
{
    RenderManagerScope scope(Rectf(0, 0, 480, 320));
    CameraObject main;
    CameraObject inset;
    inset.camera->SetNormalizedViewportRect(Rectf(0.75f, 0.75f, 0.25f, 0.25f));
    // The higher depth places the inset camera after the main one in the records, which the
    // indices below rely on.
    inset.camera->SetDepth(1.0f);
    inset.camera->SetEnabled(false);
    inset.camera->SetEnabled(true);

    std::vector<ScreenshotCamera> records;
    GetScreenshotCameras(records);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].instanceID, main.camera->GetInstanceID());
    EXPECT_EQ(records[1].instanceID, inset.camera->GetInstanceID());
    EXPECT_EQ(Rectf(records[1].viewport[0], records[1].viewport[1], records[1].viewport[2], records[1].viewport[3]),
              Rectf(0.75f, 0.75f, 0.25f, 0.25f));

    ScreenshotCameraProjection first;
    ASSERT_TRUE(GetScreenshotCameraProjection(inset.camera->GetInstanceID(), first));
    // A quarter of the 480 by 320 window: 0.25 * 480 = 120 and 0.25 * 320 = 80.
    EXPECT_FLOAT_EQ(first.pixelWidth, 120.0f);
    EXPECT_FLOAT_EQ(first.pixelHeight, 80.0f);
    EXPECT_FALSE(first.orthographic);
    Matrix4x4f offset = first.projection;
    offset[8] += 0.25f;
    SetScreenshotCameraProjection(inset.camera->GetInstanceID(), offset);
    EXPECT_FLOAT_EQ(inset.camera->GetProjectionMatrix()[8], first.projection[8] + 0.25f);

    // The next tile starts again from the camera's own projection.
    ScreenshotCameraProjection second;
    ASSERT_TRUE(GetScreenshotCameraProjection(inset.camera->GetInstanceID(), second));
    // The query drops the offset set before. Otherwise a second tile would start at +0.25 and its
    // own shift would add to that.
    EXPECT_FLOAT_EQ(second.projection[8], first.projection[8]);

    SetScreenshotCameraProjection(inset.camera->GetInstanceID(), offset);
    // The viewport is changed as well, so the restore has to bring back both it and the
    // projection.
    inset.camera->SetNormalizedViewportRect(Rectf(0, 0, 1, 1));
    RestoreScreenshotCamera(records[1]);
    EXPECT_EQ(inset.camera->GetNormalizedViewportRect(), Rectf(0.75f, 0.75f, 0.25f, 0.25f));
    // The camera must compute its projection itself again; a custom matrix with equal values would
    // not follow later changes.
    EXPECT_TRUE(inset.camera->IsImplicitProjection());
    EXPECT_FLOAT_EQ(inset.camera->GetProjectionMatrix()[8], first.projection[8]);

    EXPECT_FALSE(GetScreenshotCameraProjection(0, second)) << "no camera has instance id 0";
    // A record that matches no camera must be ignored.
    RestoreScreenshotCamera(ScreenshotCamera{});
}
} // namespace
} // namespace Tarne

/*
 * Builds a GL ES device over an off-screen context, puts it in a fixed drawing state for the mesh
 * pixel tests and takes it down again. Set-up saves the global caps before installing the device
 * as the current one, and tear-down uninstalls the device, frees it before its context and then
 * puts the caps back. Pixels are read from the context, not through the device.
 */
#include "Tests/Runtime/Filters/Mesh/HeadlessMeshScene.h"

#include "Runtime/GfxDevice/opengles11/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Utilities/Logging.h"

namespace Tarne::TestSupport
{
const DeviceKind kHeadlessDevices[2] = {
    {"GLES20", GLESAPI::kGLES20, &CreateGfxDeviceGLES20},
    {"GLES11", GLESAPI::kGLES11, &CreateGfxDeviceGLES},
};

bool HeadlessMeshScene::SetUpDevice()
{
    // Saved ahead of the early return below: googletest runs TearDown for a skipped test too, and
    // that writes m_SavedCaps back.
    m_SavedCaps = GetDeviceCaps();
    m_GL = std::make_unique<HeadlessGLContext>(GetParam().api, kSize, kSize);
    if (!m_GL->IsValid())
        return false;
    SetDefaultFramebufferGLES(-1);
    // Console output is dropped only while the device is being created.
    SetConsoleWriter([](int, const char*) {});
    m_Device.reset(GetParam().create());
    SetConsoleWriter(nullptr);
    SetGfxDevice(m_Device.get());
    m_Channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    m_Channels.Bind(kShaderChannelNormal, kVertexCompNormal);

    GfxDevice& device = *m_Device;
    device.SetViewport(0, 0, kSize, kSize);
    device.SetBlendState(device.CreateBlendState(GfxBlendState()), 0.0f);
    device.SetDepthState(device.CreateDepthState(GfxDepthState{false, kFuncAlways}));
    // Convex shapes need no depth test once the faces turned away are culled.
    device.SetRasterState(device.CreateRasterState(GfxRasterState()));
    Matrix4x4f projection, identity;
    projection.SetOrtho(-kHalfView, kHalfView, -kHalfView, kHalfView, -10.0f, 10.0f);
    identity.SetIdentity();
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(identity);
    device.DisableFog();

    // A white material lit by a white light coming from +x, under a dim ambient.
    device.SetFixedLighting(true, false, 0);
    device.SetMaterial(ColorRGBAf(1, 1, 1, 1), ColorRGBAf(1, 1, 1, 1), ColorRGBAf(0, 0, 0, 1), ColorRGBAf(0, 0, 0, 1),
        0.0f);
    device.SetAmbient(ColorRGBAf(0.2f, 0.2f, 0.2f, 1));
    GfxVertexLight light;
    light.type = 1;
    light.position = Vector4f(-1, 0, 0, 0); // the direction it travels
    light.color = ColorRGBAf(0.8f, 0.8f, 0.8f, 1);
    device.SetLight(0, light);
    device.DisableLights(1);
    return true;
}

void HeadlessMeshScene::TearDownDevice()
{
    // Cleared first, so the global pointer does not outlive the device it refers to.
    SetGfxDevice(nullptr);
    m_Device.reset();
    m_GL.reset();
    GetDeviceCaps() = m_SavedCaps;
    SetDefaultFramebufferGLES(-1);
}

std::vector<HeadlessMeshScene::RGBA> HeadlessMeshScene::Pixels() const
{
    std::vector<RGBA> pixels;
    // Row by row, so pixel (x, y) is at index y * 32 + x: (16, 9) is at 304.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            pixels.push_back(m_GL->ReadPixel(x, y));
    return pixels;
}
} // namespace Tarne::TestSupport

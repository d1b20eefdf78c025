#pragma once
// A square headless target with a fresh device of the kind on it as the current device (learnt as
// the screen, in gamma space), under a render manager whose window is the target. Everything it
// changed is put back when it goes.

#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxDeviceShell.h"
#include "Runtime/GfxDevice/opengles11/CapsGLES.h"
#include "Runtime/GfxDevice/opengles11/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles20/CapsGLES20.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Utilities/ColorSpace.h"
#include "Tests/Runtime/Camera/CameraFixture.h"
#include "Tests/Support/HeadlessGLContext.h"

#include <memory>

namespace Tarne::TestSupport
{
class HeadlessCameraTarget
{
public:
    HeadlessCameraTarget(HeadlessGLContext::API api, int size) : gl(api, size, size), m_Api(api), m_Size(size) {}
    ~HeadlessCameraTarget() { Stop(); }
    HeadlessCameraTarget(const HeadlessCameraTarget&) = delete;
    HeadlessCameraTarget& operator=(const HeadlessCameraTarget&) = delete;

    // False without a headless context of the kind.
    bool Start()
    {
        if (!gl.IsValid())
            return false;
        m_SavedCaps = GetDeviceCaps();
        m_SavedColorSpace = GetActiveColorSpace();
        if (m_Api == HeadlessGLContext::API::kGLES20)
        {
            InitCapsGLES20(GetDeviceCaps());
            device = std::make_unique<GfxDeviceGLES20>();
        }
        else
        {
            InitCapsGLES(GetDeviceCaps());
            device = std::make_unique<GfxDeviceGLES>();
        }
        SetGfxDevice(device.get());
        SetDefaultFramebufferGLES(-1);
        SetActiveColorSpace(kGammaColorSpace);
        scope = std::make_unique<RenderManagerScope>(Rectf(0, 0, float(m_Size), float(m_Size)));
        m_Started = true;
        return true;
    }
    void Stop()
    {
        if (!m_Started)
            return;
        m_Started = false;
        scope.reset();
        SetGfxDevice(nullptr);
        device.reset();
        SetDefaultFramebufferGLES(-1);
        SetActiveColorSpace(m_SavedColorSpace);
        GetDeviceCaps() = m_SavedCaps;
    }

    HeadlessGLContext gl;
    std::unique_ptr<GfxDevice> device;
    std::unique_ptr<RenderManagerScope> scope;

private:
    HeadlessGLContext::API m_Api;
    int m_Size;
    DeviceCaps m_SavedCaps;
    int m_SavedColorSpace = kUninitializedColorSpace;
    bool m_Started = false;
};
} // namespace Tarne::TestSupport

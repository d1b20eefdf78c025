#pragma once
// A square headless target of the parameter's API with a fresh device of that kind as the current
// device, learnt as the screen, in gamma colour space, under a render manager whose window is the
// target. Param: a record with `api` (HeadlessGLContext::API).

#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxDeviceShell.h"
#include "Runtime/GfxDevice/opengles11/CapsGLES.h"
#include "Runtime/GfxDevice/opengles11/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles20/CapsGLES20.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Utilities/ColorSpace.h"
#include "Tests/Runtime/Camera/CameraFixture.h"
#include "Tests/Support/HeadlessGLContext.h"

#include <gtest/gtest.h>

#include <memory>

namespace Tarne::TestSupport
{
template <class Param, int Size>
class CameraDeviceTest : public ::testing::TestWithParam<Param>
{
protected:
    static constexpr int kTargetSize = Size;

    void SetUp() override
    {
        ASSERT_TRUE(m_GL.IsValid()) << m_GL.Error();
        m_SavedCaps = GetDeviceCaps();
        m_SavedColorSpace = GetActiveColorSpace();
        if (this->GetParam().api == HeadlessGLContext::API::kGLES20)
        {
            InitCapsGLES20(GetDeviceCaps());
            m_Device = std::make_unique<GfxDeviceGLES20>();
        }
        else
        {
            InitCapsGLES(GetDeviceCaps());
            m_Device = std::make_unique<GfxDeviceGLES>();
        }
        SetGfxDevice(m_Device.get());
        SetDefaultFramebufferGLES(-1);
        SetActiveColorSpace(kGammaColorSpace);
        m_Scope = std::make_unique<RenderManagerScope>(Rectf(0, 0, Size, Size));
    }
    void TearDown() override
    {
        m_Scope.reset();
        SetGfxDevice(nullptr);
        m_Device.reset();
        SetDefaultFramebufferGLES(-1);
        SetActiveColorSpace(m_SavedColorSpace);
        GetDeviceCaps() = m_SavedCaps;
    }

    HeadlessGLContext m_GL{this->GetParam().api, Size, Size};
    DeviceCaps m_SavedCaps;
    int m_SavedColorSpace = kUninitializedColorSpace;
    std::unique_ptr<GfxDevice> m_Device;
    std::unique_ptr<RenderManagerScope> m_Scope;
};
} // namespace Tarne::TestSupport

#pragma once
// Fixture: an 8 x 8 headless OpenGL ES 2.0 target with a fresh device on it, viewport on the whole
// target. Tests may change the caps record; it is put back afterwards.

#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Tests/Support/HeadlessGLContext.h"

#include <gtest/gtest.h>

#include <memory>

namespace Tarne
{
class DeviceGLES20Test : public ::testing::Test
{
protected:
    static constexpr int kSize = 8;

    void SetUp() override
    {
        ASSERT_TRUE(m_GL.IsValid()) << m_GL.Error();
        m_SavedCaps = GetDeviceCaps();
        m_Device = std::make_unique<GfxDeviceGLES20>();
        m_Device->SetViewport(0, 0, kSize, kSize);
    }
    void TearDown() override
    {
        m_Device.reset();
        GetDeviceCaps() = m_SavedCaps;
    }

    static GLint GetInt(GLenum name)
    {
        GLint value = 0;
        GetGLES().GetIntegerv(name, &value);
        return value;
    }

    TestSupport::HeadlessGLContext m_GL{TestSupport::HeadlessGLContext::API::kGLES20, kSize, kSize};
    DeviceCaps m_SavedCaps;
    std::unique_ptr<GfxDeviceGLES20> m_Device;
};
} // namespace Tarne

#pragma once
// A parameterised test over a square headless camera target of the parameter's API (see
// HeadlessCameraTarget). Param: a record with `api` (HeadlessGLContext::API).

#include "Tests/Runtime/Camera/HeadlessCameraTarget.h"

#include <gtest/gtest.h>

namespace Tarne::TestSupport
{
template <class Param, int Size>
class CameraDeviceTest : public ::testing::TestWithParam<Param>
{
protected:
    static constexpr int kTargetSize = Size;

    void SetUp() override { ASSERT_TRUE(m_Target.Start()) << m_Target.gl.Error(); }
    void TearDown() override { m_Target.Stop(); }

    HeadlessCameraTarget m_Target{this->GetParam().api, Size};
    HeadlessGLContext& m_GL = m_Target.gl;
    std::unique_ptr<GfxDevice>& m_Device = m_Target.device;
    std::unique_ptr<RenderManagerScope>& m_Scope = m_Target.scope;
};
} // namespace Tarne::TestSupport

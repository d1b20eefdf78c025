#pragma once
// A parameterised test over a square headless camera target of the parameter's API (see
// HeadlessCameraTarget). Param: a record with `api` (HeadlessGLContext::API), such as DeviceKind.

#include "Runtime/Camera/Camera.h"
#include "Tests/Runtime/Camera/HeadlessCameraTarget.h"

#include <gtest/gtest.h>

#include <string>

namespace Tarne::TestSupport
{
// The real devices a camera test runs on.
struct DeviceKind
{
    const char* name;
    HeadlessGLContext::API api;
    int renderingPathOfDeferred; // what a camera asking for deferred lighting gets
};

inline const DeviceKind kDeviceKinds[] = {
    {"ES20", HeadlessGLContext::API::kGLES20, Camera::kRenderPathForward},
    {"ES11", HeadlessGLContext::API::kGLES11, Camera::kRenderPathVertexLit},
};

inline std::string DeviceKindName(const ::testing::TestParamInfo<DeviceKind>& info)
{
    return info.param.name;
}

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

#pragma once
// Fixture: an 8 x 8 headless OpenGL ES 1.1 target with the caps filled from it and a fresh device
// on it, current (texture stages bind through the current device), viewport on the whole target.
// Tests may change the caps record; it is put back afterwards.

#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/opengles11/CapsGLES.h"
#include "Runtime/GfxDevice/opengles11/GfxDeviceGLES.h"
#include "Tests/Support/HeadlessGLContext.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <memory>

namespace Tarne
{
class DeviceGLESTest : public ::testing::Test
{
protected:
    static constexpr int kSize = 8;

    void SetUp() override
    {
        ASSERT_TRUE(m_GL.IsValid()) << m_GL.Error();
        m_SavedCaps = GetDeviceCaps();
        InitCapsGLES(GetDeviceCaps());
        m_Device = std::make_unique<GfxDeviceGLES>();
        SetGfxDevice(m_Device.get());
        m_Device->SetViewport(0, 0, kSize, kSize);
    }
    void TearDown() override
    {
        SetGfxDevice(nullptr);
        m_Device.reset();
        GetDeviceCaps() = m_SavedCaps;
    }

    // A quad over the whole target at depth z (clip space with identity matrices), facing +z, with
    // texture coordinates 0..1, drawn from client arrays after the device's draw preparation.
    void DrawQuad(float z = 0.0f)
    {
        const GLfloat positions[] = {-1, -1, z, 1, -1, z, -1, 1, z, 1, 1, z};
        const GLfloat normals[] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
        const GLfloat uvs[] = {0, 0, 1, 0, 0, 1, 1, 1};
        m_Device->BeforeDrawCall(false);
        const GLESFunctions& gl = GetGLES();
        gl.EnableClientState(GL_VERTEX_ARRAY);
        gl.EnableClientState(GL_NORMAL_ARRAY);
        gl.VertexPointer(3, GL_FLOAT, 0, positions);
        gl.NormalPointer(GL_FLOAT, 0, normals);
        for (int unit = 0; unit < 2; ++unit)
        {
            gl.ClientActiveTexture(GL_TEXTURE0 + unit);
            gl.EnableClientState(GL_TEXTURE_COORD_ARRAY);
            gl.TexCoordPointer(2, GL_FLOAT, 0, uvs);
        }
        gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        for (int unit = 0; unit < 2; ++unit)
        {
            gl.ClientActiveTexture(GL_TEXTURE0 + unit);
            gl.DisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
        gl.ClientActiveTexture(GL_TEXTURE0);
        gl.DisableClientState(GL_VERTEX_ARRAY);
        gl.DisableClientState(GL_NORMAL_ARRAY);
    }

    // Identity projection and view: positions are clip coordinates, eye space is clip space.
    void UseIdentityMatrices()
    {
        const Matrix4x4f identity = IdentityMatrixGLES();
        m_Device->SetProjectionMatrix(identity);
        m_Device->SetViewMatrix(identity);
    }

    void ClearTo(float r, float g, float b, float a = 1.0f)
    {
        m_Device->Clear(static_cast<GfxClearFlags>(kGfxClearColor | kGfxClearDepth), ColorRGBAf(r, g, b, a), 1.0f, 0);
    }

    TestSupport::HeadlessGLContext::RGBA Center() const { return m_GL.ReadPixel(kSize / 2, kSize / 2); }

    TestSupport::HeadlessGLContext m_GL{TestSupport::HeadlessGLContext::API::kGLES11, kSize, kSize};
    DeviceCaps m_SavedCaps;
    std::unique_ptr<GfxDeviceGLES> m_Device;
};
} // namespace Tarne

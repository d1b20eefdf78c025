// A 64 x 64 render texture on each GL ES device: bound through RenderTexture::SetActive, cleared
// blue and a red quad drawn over its left half; then the back buffer bound again and the texture
// drawn over the green screen, which must show the texture's two halves.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/GfxDevice/GfxDeviceShell.h"
#include "Runtime/GfxDevice/opengles11/CapsGLES.h"
#include "Runtime/GfxDevice/opengles11/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles20/CapsGLES20.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Utilities/Logging.h"
#include "Tests/Runtime/Textures/RenderTargetTestDevice.h"
#include "Tests/Support/HeadlessGLContext.h"
#include "Tests/Support/TextureSampling.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace Tarne
{
namespace
{
// Runs one scenario, written once in Run, against two real GL ES devices that differ in a
// DeviceKind record of callbacks. Run makes a GL context, fills the capabilities, creates the
// device and installs it as the current one, so the engine's calls and the callbacks' raw GL draws
// act on the same context. The texture is first the target and then the source that is sampled.
// Teardown goes in reverse: texture, current device, device, context.
constexpr int kSize = 64;
using Pixels = std::vector<uint8_t>;

// The left half of the current target in red.
void DrawRedLeftHalfGLES20()
{
    const GLESFunctions& gl = GetGLES();
    const GLuint program = TestSupport::Detail::BuildSamplingProgram(
        "attribute vec2 position; void main() { gl_Position = vec4(position, 0.0, 1.0); }\n",
        "precision mediump float; void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }\n");
    gl.UseProgram(program);
    static const GLfloat corners[] = {-1, -1, 0, -1, -1, 1, 0, 1};
    gl.EnableVertexAttribArray(0);
    // GL reads the corners at DrawArrays, not here, so the array must live until then. The four
    // points span x from -1 to 0, which is pixels 0 to 31 of 64.
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, corners);
    gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    gl.DisableVertexAttribArray(0);
    gl.UseProgram(0);
    gl.DeleteProgram(program);
}

void DrawRedLeftHalfGLES11()
{
    const GLESFunctions& gl = GetGLES();
    // Identity matrices make these corners the same clip coordinates as in the shader version.
    for (GLenum matrix : {GL_PROJECTION, GL_MODELVIEW})
    {
        gl.MatrixMode(matrix);
        gl.LoadIdentity();
    }
    gl.ActiveTexture(GL_TEXTURE0);
    gl.Disable(GL_TEXTURE_2D);
    gl.Color4f(1, 0, 0, 1);
    static const GLfloat corners[] = {-1, -1, 0, -1, -1, 1, 0, 1};
    gl.EnableClientState(GL_VERTEX_ARRAY);
    gl.VertexPointer(2, GL_FLOAT, 0, corners);
    gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    gl.DisableClientState(GL_VERTEX_ARRAY);
}

struct DeviceKind
{
    const char* name;
    TestSupport::HeadlessGLContext::API api;
    void (*initCaps)(DeviceCaps&);
    GfxDevice* (*create)();
    void (*drawRed)();
    Pixels (*drawTexture)();
};

class RenderTexturePixels : public TestSupport::RenderTargetTest
{
protected:
    void Run(const DeviceKind& kind)
    {
        // Declared before the device so that it is destroyed after it.
        TestSupport::HeadlessGLContext context(kind.api, kSize, kSize);
        ASSERT_TRUE(context.IsValid()) << context.Error();
        SetDefaultFramebufferGLES(-1);
        SetConsoleWriter([](int, const char*) {});
        kind.initCaps(GetDeviceCaps());
        std::unique_ptr<GfxDevice> device(kind.create());
        SetConsoleWriter(nullptr);
        SetGfxDevice(device.get());
        // Binding the back buffer takes its viewport from this rectangle.
        m_Rendering.window = Rectf(0.0f, 0.0f, float(kSize), float(kSize));

        RenderTexture* texture = NewRenderTexture(kSize, kSize);
        texture->SetFilterMode(kTexFilterNearest);
        texture->AwakeFromLoad(0);
        ASSERT_TRUE(RenderTexture::SetActive(texture)) << kind.name;
        ASSERT_TRUE(texture->IsCreated());
        device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 1, 1), 1.0f, 0);
        kind.drawRed();

        // A texture must not be sampled while it is the render target, so the back buffer is bound
        // before the texture is drawn.
        ASSERT_TRUE(RenderTexture::SetActive(nullptr));
        EXPECT_EQ(RenderTexture::GetActive(), nullptr);
        // Green occurs in neither half, so a texture that fails to draw cannot pass for a correct
        // one.
        device->Clear(kGfxClearAll, ColorRGBAf(0, 1, 0, 1), 1.0f, 0);
        device->SetTexture(kShaderFragment, 0, 0, texture->GetTextureID(), kTexDim2D, 0.0f);
        const Pixels pixels = kind.drawTexture();
        const auto at = [&](int x, int y) {
            // Four bytes per pixel in packed rows: at(16, 32) starts at byte (32 * 64 + 16) * 4 =
            // 8256.
            const uint8_t* p = &pixels[(size_t(y) * kSize + size_t(x)) * 4];
            return std::vector<int>{p[0], p[1], p[2], p[3]};
        };
        EXPECT_EQ(at(kSize / 4, kSize / 2), (std::vector<int>{255, 0, 0, 255})) << kind.name << " left";
        EXPECT_EQ(at(3 * kSize / 4, kSize / 2), (std::vector<int>{0, 0, 255, 255})) << kind.name << " right";
        EXPECT_EQ(at(0, 0), (std::vector<int>{255, 0, 0, 255})) << kind.name << " corner";

        // Destroyed while the device that made its surfaces is still current. The device itself
        // goes at the end of Run, so the fixture's double is made current before that.
        Object::DestroyAndUnregister(texture);
        m_Textures.clear();
        SetGfxDevice(&m_Device);
    }
};

TEST_F(RenderTexturePixels, GLES20QuadDrawnIntoTheTextureShowsOnTheScreen)
{
    // The lambda captures nothing, since kSize is a constant, and so converts to the plain
    // function pointer in DeviceKind.
    Run({"GLES20", TestSupport::HeadlessGLContext::API::kGLES20, &InitCapsGLES20, &CreateGfxDeviceGLES20,
         &DrawRedLeftHalfGLES20, [] { return TestSupport::DrawBoundTexture2D(kSize, kSize); }});
}

TEST_F(RenderTexturePixels, GLES11QuadDrawnIntoTheTextureShowsOnTheScreen)
{
    Run({"GLES11", TestSupport::HeadlessGLContext::API::kGLES11, &InitCapsGLES, &CreateGfxDeviceGLES,
         &DrawRedLeftHalfGLES11, [] { return TestSupport::DrawBoundTexture2DFixedFunction(kSize, kSize); }});
}
} // namespace
} // namespace Tarne

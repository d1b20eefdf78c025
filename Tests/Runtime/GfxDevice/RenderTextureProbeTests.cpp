/*
 * Runs the render texture probe on a 2 x 2 headless context for each GL ES version. The
 * framebuffer and renderbuffer bindings are read before the probe exists and compared once it is
 * gone, so the test covers both its answers and the state it leaves behind.
 */
#include "Runtime/GfxDevice/RenderTextureProbe.h"

#include "Tests/Support/HeadlessGLContext.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using TestSupport::HeadlessGLContext;

// Both devices' fills probe through the same code, each with its context's framebuffer entries.
TEST(DeviceCaps, RenderTextureProbeAnswersPerFormatAndRestoresBindingsOnBothAPIs)
{
    for (const GLESAPI api : {GLESAPI::kGLES20, GLESAPI::kGLES11})
    {
        SCOPED_TRACE(static_cast<int>(api));
        HeadlessGLContext gl(api, 2, 2);
        ASSERT_TRUE(gl.IsValid()) << gl.Error();
        const GLFramebufferApi framebuffer = SelectFramebufferApi(GetGLES(), api, 2, nullptr);
        GLint boundFramebuffer = 0, boundRenderbuffer = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &boundFramebuffer);
        // The context must start on a framebuffer other than 0; otherwise a probe that simply
        // bound 0 at the end would pass the restore check below.
        ASSERT_NE(0, boundFramebuffer);
        glGetIntegerv(GL_RENDERBUFFER_BINDING, &boundRenderbuffer);
        {
            // The inner block ends the probe's life before the bindings are read again.
            RenderTextureProbe probe(framebuffer, api);
            EXPECT_TRUE(probe.ProbeRenderTextureFormat(GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE));
            EXPECT_TRUE(probe.ProbeRenderTextureFormat(GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5));
            // Alpha-only textures cannot be rendered to.
            EXPECT_FALSE(probe.ProbeRenderTextureFormat(GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE));
            // A failed probe does not poison the next one.
            EXPECT_TRUE(probe.ProbeRenderTextureFormat(GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4));
        }
        GLint after = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &after);
        EXPECT_EQ(boundFramebuffer, after);
        glGetIntegerv(GL_RENDERBUFFER_BINDING, &after);
        EXPECT_EQ(boundRenderbuffer, after);
        // The refused alpha format must not leave a GL error pending either.
        EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
    }
}
} // namespace
} // namespace Tarne

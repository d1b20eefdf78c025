/*
 * Drives the device's off-screen colour and depth surfaces through their whole life: creating,
 * binding as render target, drawing, grabbing, returning to the screen and destroying. The fixture
 * keeps the handles it creates and cleans them up, and a pair of empty handles stands for the
 * screen. The tests judge a step by the framebuffer GL reports as bound, the pixels read from it,
 * and the calls and messages logged. Caps and the shell hook are changed before the call that
 * depends on them.
 */
#include "Runtime/GfxDevice/GLRenderSurfaces.h"
#include "Runtime/GfxDevice/GfxDeviceShell.h"
#include "Tests/Runtime/GfxDevice/opengles11/DeviceGLESTest.h"
#include "Tests/Support/GLCallLog.h"
#include "Tests/Support/LogCapture.h"

#include <GLES/glext.h>

#include <array>
#include <vector>

namespace Tarne
{
namespace
{
using TestSupport::GLCallLog;
using TestSupport::LogCapture;

class RenderSurfacesGLES : public DeviceGLESTest
{
protected:
    void SetUp() override
    {
        DeviceGLESTest::SetUp();
        ASSERT_TRUE(GetDeviceCaps().hasRenderToTexture) << "Mesa's ES 1.1 contexts have OES framebuffer objects";
    }
    void TearDown() override
    {
        // The screen comes back first, so that no surface is the active target when it is
        // destroyed, which would log a warning. The shell is replaced by an empty one because a
        // test may have installed its own hook.
        SetTargets({}, {});
        for (RenderSurfaceHandle& surface : m_Surfaces)
            m_Device->DestroyRenderSurface(surface);
        SetGfxDeviceShell(GfxDeviceShell());
        DeviceGLESTest::TearDown();
    }

    // Without a texture the surface gets an empty texture ID, which leaves GL nothing to attach.
    // The handle goes into m_Surfaces so that TearDown destroys it.
    RenderSurfaceHandle MakeColor(bool withTexture = true)
    {
        const TextureID texture = withTexture ? m_Device->CreateTextureID() : TextureID();
        m_Surfaces.push_back(m_Device->CreateRenderColorSurface(texture, kSize, kSize, 1, kTexDim2D, kRTFormatARGB32,
                                                                kSurfaceCreateNone));
        return m_Surfaces.back();
    }
    RenderSurfaceHandle MakeDepth(DepthBufferFormat kind = kDepthFormat16)
    {
        m_Surfaces.push_back(m_Device->CreateRenderDepthSurface(TextureID(), kSize, kSize, 1, kind, kSurfaceCreateNone));
        return m_Surfaces.back();
    }
    void SetTargets(RenderSurfaceHandle color, RenderSurfaceHandle depth)
    {
        m_Device->SetRenderTargetsImpl(1, &color, depth, 0, -1, 0);
    }
    // The centre pixel of the bound framebuffer (the context's own reads bind its screen).
    static std::array<uint8_t, 4> BoundCenter()
    {
        std::array<uint8_t, 4> rgba{};
        GetGLES().ReadPixels(kSize / 2, kSize / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }
    static GLuint BoundFramebuffer()
    {
        GLint bound = -1;
        GetGLES().GetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
        return static_cast<GLuint>(bound);
    }

    std::vector<RenderSurfaceHandle> m_Surfaces;
};

TEST_F(RenderSurfacesGLES, RendersIntoATextureAndReturnsToTheScreen)
{
    // The screen's name is read from GL rather than taken as 0, and red on the screen against
    // green in the texture tells the two apart later.
    const GLuint screen = BoundFramebuffer();
    ClearTo(1, 0, 0);
    const RenderSurfaceHandle color = MakeColor();
    const RenderSurfaceHandle depth = MakeDepth();
    ASSERT_TRUE(color.IsValid());
    ASSERT_TRUE(depth.IsValid());

    m_Device->ResetFrameStats();
    LogCapture capture;
    SetTargets(color, depth);
    EXPECT_NE(screen, BoundFramebuffer());
    EXPECT_EQ(m_Device->GetFramebufferName(), BoundFramebuffer());
    EXPECT_EQ(color, m_Device->GetActiveRenderColorSurface());
    ClearTo(0, 1, 0);
    EXPECT_EQ(255, BoundCenter()[1]);
    int width = 0, height = 0;
    m_Device->GetRenderSurfaceSize(color, width, height);
    EXPECT_EQ(kSize, width);
    EXPECT_EQ(kRTFormatARGB32, m_Device->GetCurrentRenderTargetFormat());

    {
        GLCallLog log;
        SetTargets(color, depth);
        EXPECT_EQ(0, log.Count()) << "the same targets again: " << log.Describe();
    }

    SetTargets({}, {});
    EXPECT_EQ(screen, BoundFramebuffer());
    EXPECT_EQ(255, BoundCenter()[0]) << "the screen kept its own picture";
    // One change to the texture and one back; setting the same targets in between is not counted.
    EXPECT_EQ(2, m_Device->GetFrameStats().frame.renderTargetChanges);
    EXPECT_TRUE(capture.Text().empty()) << capture.Text();
    EXPECT_EQ(GLenum(GL_NO_ERROR), GetGLES().GetError());
}

TEST_F(RenderSurfacesGLES, LeavingForTheScreenDetachesEachKindWithItsOwnCall)
{
    const struct
    {
        bool renderbuffer;
        const char* detach;
    } cases[] = {{false, "FramebufferTexture2DOES"}, {true, "FramebufferRenderbufferOES"}};
    for (const auto& c : cases)
    {
        const RenderSurfaceHandle color = MakeColor();
        SetTargets(color, MakeDepth());
        const GLESFunctions& gl = GetGLES();
        GLuint renderbuffer = 0;
        if (c.renderbuffer)
        {
            // As the display leaves its own colour renderbuffer attached.
            gl.GenRenderbuffersOES(1, &renderbuffer);
            // The device attached a texture itself, so swapping in a renderbuffer here means that
            // on leaving it must go by what is attached, not by what it attached.
            gl.BindRenderbufferOES(GL_RENDERBUFFER_OES, renderbuffer);
            gl.RenderbufferStorageOES(GL_RENDERBUFFER_OES, GL_RGB565_OES, kSize, kSize);
            gl.FramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES,
                                          renderbuffer);
        }
        GLCallLog log;
        SetTargets({}, {});
        // The texture form ends in texture 0 and level 0, the renderbuffer form in renderbuffer 0;
        // a zero name detaches.
        const std::vector<double> detach = c.renderbuffer
            ? std::vector<double>{GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, 0}
            : std::vector<double>{GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, 0, 0};
        EXPECT_TRUE(log.Has(c.detach, detach)) << c.detach << log.Describe();
        EXPECT_TRUE(log.Has("FramebufferRenderbufferOES",
                            {GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, 0}));
        if (renderbuffer != 0)
            gl.DeleteRenderbuffersOES(1, &renderbuffer);
        EXPECT_EQ(GLenum(GL_NO_ERROR), gl.GetError()) << c.detach;
    }
}

TEST_F(RenderSurfacesGLES, DepthKindsGetTheirStorage)
{
    const struct
    {
        DepthBufferFormat kind;
        bool depth24;
        GLenum storage; // 0: no renderbuffer
    } cases[] = {
        {kDepthFormat16, true, GL_DEPTH_COMPONENT16_OES},
        {kDepthFormat24, true, GL_DEPTH_COMPONENT24_OES},
        {kDepthFormat24, false, GL_DEPTH_COMPONENT16_OES},
        {kDepthFormatNone, true, 0},
    };
    for (const auto& c : cases)
    {
        GetDeviceCaps().gles11Has24DepthBuffer = c.depth24;
        GLCallLog log;
        MakeDepth(c.kind);
        // For the row without a depth buffer this only says that no storage of format 0 was asked
        // for; the count below proves that no renderbuffer was made at all.
        EXPECT_EQ(c.storage != 0, log.Has("RenderbufferStorageOES", {GL_RENDERBUFFER_OES, double(c.storage), kSize,
                                                                      kSize}))
            << c.kind << " " << c.depth24 << log.Describe();
        EXPECT_EQ(c.storage != 0 ? 1 : 0, log.Count("GenRenderbuffersOES"));
    }
}

TEST_F(RenderSurfacesGLES, IncompleteTargetIsReportedAndUnsupportedFormatsMakeNothing)
{
    LogCapture capture;
    // Neither a colour texture nor a depth renderbuffer: nothing is attached.
    SetTargets(MakeColor(false), MakeDepth(kDepthFormatNone));
    EXPECT_TRUE(capture.Contains("OpenGLES: render target 8x8 (format 0) is incomplete")) << capture.Text();

    GetDeviceCaps().supportsRenderTextureFormat[kRTFormatARGB32] = false;
    EXPECT_FALSE(m_Device->CreateRenderColorSurface(TextureID(), kSize, kSize, 1, kTexDim2D, kRTFormatARGB32,
                                                    kSurfaceCreateNone)
                     .IsValid());
    GetDeviceCaps().hasRenderToTexture = false;
    // MakeDepth stores the invalid handle too, so TearDown hands it to DestroyRenderSurface.
    EXPECT_FALSE(MakeDepth().IsValid());
}

TEST_F(RenderSurfacesGLES, DestroyingTheActiveSurfaceWarnsAndReturnsToTheScreen)
{
    const GLuint screen = BoundFramebuffer();
    RenderSurfaceHandle color = MakeColor();
    // This test destroys the surface itself. DestroyRenderSurface resets only the handle it is
    // given, so a copy left in the list would be destroyed a second time in TearDown. It must be
    // taken off before MakeDepth adds its own handle at the end.
    m_Surfaces.pop_back();
    SetTargets(color, MakeDepth());
    LogCapture capture;
    m_Device->DestroyRenderSurface(color);
    EXPECT_FALSE(color.IsValid());
    EXPECT_TRUE(capture.Contains("RenderTexture warning: Destroying active render texture. Switching to main context."))
        << capture.Text();
    EXPECT_EQ(screen, BoundFramebuffer());
    EXPECT_FALSE(m_Device->GetActiveRenderColorSurface().IsValid());
}

// The hook below captures nothing, so it answers from and reports into these two variables, which
// each pass of the loop sets anew.
bool s_Resolves = false;
unsigned s_ResolvedTexture = 0;

TEST_F(RenderSurfacesGLES, GrabCopiesTheRectangleUnlessTheDisplayResolvesAllOfIt)
{
    GfxDeviceShell shell;
    shell.resolveDisplayMSAAInto = [](unsigned, unsigned texture, unsigned, unsigned, unsigned) {
        s_ResolvedTexture = texture;
        return s_Resolves;
    };
    SetGfxDeviceShell(shell);
    const RenderSurfaceHandle color = MakeColor();
    const GLuint texture = static_cast<const GLRenderSurface*>(color.object)->textureName;
    for (const bool resolves : {false, true})
    {
        s_Resolves = resolves;
        s_ResolvedTexture = 0;
        GLCallLog log;
        // The display's resolve is tried in both passes and gets the texture's GL name. When it
        // returns false the device copies the 2 x 2 rectangle at (1, 1) to the texture's origin;
        // when it returns true no copy may follow.
        m_Device->GrabIntoRenderTexture(color, {}, 1, 1, 2, 2);
        EXPECT_EQ(texture, s_ResolvedTexture);
        EXPECT_EQ(!resolves, log.Has("CopyTexSubImage2D", {GL_TEXTURE_2D, 0, 0, 0, 1, 1, 2, 2})) << log.Describe();
    }
    GLCallLog log;
    // With no colour surface there is nothing to grab into, and GL is left alone.
    m_Device->GrabIntoRenderTexture({}, {}, 0, 0, 2, 2);
    EXPECT_EQ(0, log.Count());
}
} // namespace
} // namespace Tarne

/*
 * Exercises render surfaces on a real GL context: creating, binding, discarding, destroying and
 * grabbing into them. The fixture's helpers create surfaces through the device and keep the
 * handles for TearDown, while the reading helpers go to GL directly to see what the device left
 * there. Most tests bind a colour and depth pair, clear it, return to the screen and then check
 * pixels, attachments, the recorded calls or the log. Returning to the screen matters because
 * several effects, such as mip chains and discards, happen at a change of target.
 */
#include "Runtime/GfxDevice/opengles20/RenderSurfacesGLES20.h"

#include "Runtime/GfxDevice/GfxDeviceShell.h"
#include "Runtime/GfxDevice/opengles20/CapsGLES20.h"
#include "Tests/Runtime/GfxDevice/opengles20/DeviceGLES20Test.h"
#include "Tests/Support/GLCallLog.h"
#include "Tests/Support/LogCapture.h"

#include <GLES2/gl2ext.h>

#include <array>
#include <deque>
#include <string>
#include <vector>

namespace Tarne
{
namespace
{
using Pixel = std::array<int, 4>;

class RenderSurfacesGLES20 : public DeviceGLES20Test
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the capabilities and framebuffer queries below
        // need its device and context.
        DeviceGLES20Test::SetUp();
        InitCapsGLES20(GetDeviceCaps());
        // The process-wide screen framebuffer is learnt again on this context.
        SetDefaultFramebufferGLES(-1);
        // The screen's framebuffer is whatever is bound at the start; it is read here because it
        // need not be number 0.
        m_Screen = static_cast<GLuint>(GetInt(GL_FRAMEBUFFER_BINDING));
    }
    void TearDown() override
    {
        // Surfaces are destroyed while the device still exists. A handle that a test has already
        // destroyed is null by now, and the device ignores it.
        for (RenderSurfaceHandle& surface : m_Surfaces)
            m_Device->DestroyRenderSurface(surface);
        SetGfxDeviceShell(GfxDeviceShell());
        SetDefaultFramebufferGLES(-1);
        DeviceGLES20Test::TearDown();
    }

    // Returns a reference to the stored handle. Destroying the surface through that reference also
    // empties the stored entry, so TearDown does not destroy it twice; a copy made by a test would
    // not do that.
    RenderSurfaceHandle& Color(int width, int height, RenderTextureFormat format = kRTFormatARGB32,
                               SurfaceCreateFlags flags = kSurfaceCreateNone, TextureDimension dim = kTexDim2D)
    {
        m_Surfaces.push_back(m_Device->CreateRenderColorSurface(m_Device->CreateTextureID(), width, height, 1, dim,
                                                                format, flags));
        return m_Surfaces.back();
    }
    // No texture id is given, so the depth lives in a renderbuffer. A test that wants a depth
    // texture creates its surface directly.
    RenderSurfaceHandle& Depth(int width, int height, DepthBufferFormat kind = kDepthFormat16)
    {
        m_Surfaces.push_back(
            m_Device->CreateRenderDepthSurface(TextureID(), width, height, 1, kind, kSurfaceCreateNone));
        return m_Surfaces.back();
    }
    // True when the target changed and false when the same one was already set. It says nothing
    // about whether the framebuffer is complete.
    bool Bind(RenderSurfaceHandle color, RenderSurfaceHandle depth, int face = -1)
    {
        return m_Device->SetRenderTargetsGLES20(1, &color, depth, face);
    }
    // Two null handles mean the screen; false if the screen is already the target.
    bool BindScreen() { return Bind(RenderSurfaceHandle(), RenderSurfaceHandle()); }

    // Needs a valid handle of a surface made by this device, as the object is cast without a
    // check.
    static GLuint TextureOf(RenderSurfaceHandle surface)
    {
        return static_cast<RenderSurfaceGLES20*>(surface.object)->textureName;
    }
    // Answers for the framebuffer bound at the moment, so the target has to be bound first.
    static GLint Attachment(GLenum attachment, GLenum what)
    {
        GLint value = 0;
        GetGLES().GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, what, &value);
        return value;
    }
    // Reads one pixel of whichever framebuffer is bound. The buffer starts at zero, so a read that
    // fails returns zeros.
    static Pixel ReadBound(int x = 0, int y = 0)
    {
        unsigned char rgba[4] = {};
        GetGLES().PixelStorei(GL_PACK_ALIGNMENT, 1);
        GetGLES().ReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
    }
    // A texel of a mip level, read through a framebuffer of the test's own.
    static Pixel ReadLevel(GLuint texture, int level)
    {
        const GLESFunctions& gl = GetGLES();
        // The previous binding is restored at the end, since the device does not know that the
        // helper changed it.
        GLint bound = 0;
        gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        GLuint framebuffer = 0;
        gl.GenFramebuffers(1, &framebuffer);
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        // Attaching a chosen level makes it readable; ES 2.0 has no call that reads a texture
        // directly.
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
        const Pixel pixel = ReadBound();
        gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
        gl.DeleteFramebuffers(1, &framebuffer);
        return pixel;
    }
    // Samples the texture at its centre with a program, on a target of the test's own.
    Pixel Sample(GLuint texture)
    {
        const auto pixel = m_GL.DrawPixel("attribute vec4 p; void main() { gl_Position = p; }",
                                          "precision mediump float; uniform sampler2D t;\n"
                                          "void main() { gl_FragColor = texture2D(t, vec2(0.5)); }",
                                          "p", [texture](GLuint program) {
                                              // The program samples unit 0, so the texture is
                                              // bound there and the sampler uniform is set to 0.
                                              glActiveTexture(GL_TEXTURE0);
                                              glBindTexture(GL_TEXTURE_2D, texture);
                                              glUniform1i(glGetUniformLocation(program, "t"), 0);
                                          });
        EXPECT_TRUE(pixel.ok) << pixel.log;
        // The draw changed the program and texture bindings without the device, whose cached state
        // would otherwise no longer match GL.
        m_Device->InvalidateState();
        return {pixel.rgba[0], pixel.rgba[1], pixel.rgba[2], pixel.rgba[3]};
    }
    void ClearTo(float r, float g, float b, float a)
    {
        m_Device->Clear(static_cast<GfxClearFlags>(kGfxClearColor | kGfxClearDepth), ColorRGBAf(r, g, b, a), 1.0f,
                        0);
    }

    GLuint m_Screen = 0;
    std::deque<RenderSurfaceHandle> m_Surfaces; // references stay valid as it grows
};

TEST_F(RenderSurfacesGLES20, AClearedSurfaceReadsBackWhileBoundAndSamplesThroughItsTextureId)
{
    RenderSurfaceHandle color = Color(4, 4);
    RenderSurfaceHandle depth = Depth(4, 4);
    ASSERT_TRUE(color.IsValid() && depth.IsValid());
    ASSERT_TRUE(Bind(color, depth));
    // An off-screen target must use a framebuffer other than the screen's.
    EXPECT_NE(m_Screen, static_cast<GLuint>(GetInt(GL_FRAMEBUFFER_BINDING)));
    EXPECT_EQ(color, m_Device->GetActiveRenderColorSurface());
    EXPECT_EQ(depth, m_Device->GetActiveRenderDepthSurface());
    ClearTo(1.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ((Pixel{255, 0, 0, 255}), ReadBound(3, 3));

    ASSERT_TRUE(BindScreen());
    EXPECT_EQ(m_Screen, static_cast<GLuint>(GetInt(GL_FRAMEBUFFER_BINDING)));
    EXPECT_EQ((Pixel{255, 0, 0, 255}), Sample(TextureOf(color)));
    // One change to the surface and one back to the screen.
    EXPECT_EQ(2, m_Device->GetFrameStats().frame.renderTargetChanges);
}

TEST_F(RenderSurfacesGLES20, SettingTheSameTargetsAgainChangesNothingAndCallsNoGL)
{
    RenderSurfaceHandle color = Color(4, 4);
    RenderSurfaceHandle depth = Depth(4, 4);
    EXPECT_FALSE(BindScreen()) << "the screen is the target at start";
    ASSERT_TRUE(Bind(color, depth));
    {
        TestSupport::GLCallLog log;
        // Binding an identical pair returns early, before any GL call.
        EXPECT_FALSE(Bind(color, depth));
        EXPECT_EQ(0, log.Count()) << log.Describe();
    }
    EXPECT_TRUE(Bind(color, depth, 2)) << "another face is another target";
    // The two successful changes count; the two calls that returned false do not.
    EXPECT_EQ(2, m_Device->GetFrameStats().frame.renderTargetChanges);
}

TEST_F(RenderSurfacesGLES20, TargetsOfOneSizeShareAFramebufferUntilTheContextIsRebuilt)
{
    // Surfaces a and b have the same size, while c is wider and needs another framebuffer.
    RenderSurfaceHandle a = Color(16, 16), b = Color(16, 16), c = Color(32, 16);
    RenderSurfaceHandle depth16 = Depth(16, 16), depth32 = Depth(32, 16);
    ASSERT_TRUE(Bind(a, depth16));
    const GLint shared = GetInt(GL_FRAMEBUFFER_BINDING);
    ASSERT_TRUE(Bind(b, depth16));
    EXPECT_EQ(shared, GetInt(GL_FRAMEBUFFER_BINDING));
    // The framebuffer is shared, so switching from a to b has to replace its colour attachment.
    EXPECT_EQ(static_cast<GLint>(TextureOf(b)), Attachment(GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME));
    ASSERT_TRUE(Bind(c, depth32));
    EXPECT_NE(shared, GetInt(GL_FRAMEBUFFER_BINDING));
    // One entry for 16 x 16 and one for 32 x 16; the screen is not counted.
    EXPECT_EQ(2, m_Device->GetFramebufferCacheSize());

    // The screen is made the target first, so no cached framebuffer is in use when the cache is
    // emptied.
    BindScreen();
    m_Device->ReloadResources();
    EXPECT_EQ(0, m_Device->GetFramebufferCacheSize());
}

TEST_F(RenderSurfacesGLES20, AttachmentsFollowTheSurfaceKind)
{
    // A depth render texture: an RGBA4 colour renderbuffer, its texture only on the depth side.
    RenderSurfaceHandle depthColor = Color(8, 8, kRTFormatDepth);
    ASSERT_TRUE(depthColor.IsValid()) << "Mesa has depth textures";
    const GLuint depthTexture = static_cast<GLuint>(m_Device->CreateTextureID().id);
    // Created by hand because the Depth helper passes no texture id, and here the depth has to go
    // into a texture.
    m_Surfaces.push_back(
        m_Device->CreateRenderDepthSurface(TextureID(depthTexture), 8, 8, 1, kDepthFormat24, kSurfaceCreateNone));
    ASSERT_TRUE(Bind(depthColor, m_Surfaces.back()));
    EXPECT_EQ(GL_RENDERBUFFER, Attachment(GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE));
    GLint storage = 0;
    // A renderbuffer can be asked for its format only while it is bound.
    GetGLES().BindRenderbuffer(GL_RENDERBUFFER, Attachment(GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME));
    GetGLES().GetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_INTERNAL_FORMAT, &storage);
    EXPECT_EQ(GL_RGBA4, storage);
    EXPECT_EQ(static_cast<GLint>(depthTexture), Attachment(GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME));
    // The colour side is a mere companion to the depth, so the device must not count it as a
    // colour target.
    EXPECT_FALSE(m_Device->IsRenderingToColor());
    EXPECT_EQ(kRTFormatDepth, m_Device->GetCurrentRenderTargetFormat());

    // A cube map renders into the face asked for.
    RenderSurfaceHandle cube = Color(8, 8, kRTFormatARGB32, kSurfaceCreateNone, kTexDimCUBE);
    RenderSurfaceHandle depth = Depth(8, 8);
    ASSERT_TRUE(Bind(cube, depth, 3));
    // Face 3 is the fourth face, counted from positive X.
    EXPECT_EQ(GL_TEXTURE_CUBE_MAP_POSITIVE_X + 3,
              Attachment(GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_CUBE_MAP_FACE));
    EXPECT_TRUE(m_Device->IsRenderingToColor());
}

TEST_F(RenderSurfacesGLES20, ADepthTargetGetsNoColourWritesFromTheBlendStateAlreadySet)
{
    const DeviceBlendState* blend = m_Device->CreateBlendState(GfxBlendState());
    // The blend state is set while the screen is the target, so its full colour mask is in force
    // before the switch.
    m_Device->SetBlendState(blend, 0.0f);
    RenderSurfaceHandle depthColor = Color(8, 8, kRTFormatDepth);
    RenderSurfaceHandle depth = Depth(8, 8);
    m_Device->SetRenderTargets(1, &depthColor, depth, 0, -1, 0);
    TestSupport::GLCallLog log;
    // Same object and same reference as before. The change of target must defeat the shortcut for
    // unchanged states, or the old mask would stay in force.
    m_Device->SetBlendState(blend, 0.0f);
    EXPECT_TRUE(log.Has("ColorMask", {GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE})) << log.Describe();
    log.Clear();
    m_Device->Clear(static_cast<GfxClearFlags>(kGfxClearColor | kGfxClearDepth), ColorRGBAf(1, 1, 1, 1), 1.0f, 0);
    // The colour bit is removed from the clear, leaving depth alone.
    EXPECT_TRUE(log.Has("Clear", {GL_DEPTH_BUFFER_BIT})) << log.Describe();
}

TEST_F(RenderSurfacesGLES20, CreationIsRefusedWithoutRenderTexturesOrTheFormat)
{
    // Only this format is switched off while render textures as such are still available, so the
    // refusal comes from the format.
    GetDeviceCaps().supportsRenderTextureFormat[kRTFormatRGHalf] = false;
    EXPECT_FALSE(m_Device->CreateRenderColorSurface(TextureID(50), 4, 4, 1, kTexDim2D, kRTFormatRGHalf,
                                                    kSurfaceCreateNone)
                     .IsValid());
    // Now a usual colour format and a depth surface are refused too.
    GetDeviceCaps().hasRenderToTexture = false;
    EXPECT_FALSE(
        m_Device->CreateRenderColorSurface(TextureID(51), 4, 4, 1, kTexDim2D, kRTFormatARGB32, kSurfaceCreateNone)
            .IsValid());
    EXPECT_FALSE(m_Device->CreateRenderDepthSurface(TextureID(), 4, 4, 1, kDepthFormat16, kSurfaceCreateNone).IsValid());
}

TEST_F(RenderSurfacesGLES20, NullHandlesAreIgnored)
{
    RenderSurfaceHandle none;
    m_Device->DiscardContents(none);
    m_Device->DestroyRenderSurface(none);
    // Odd starting values show that a null handle leaves the outputs alone instead of setting them
    // to zero.
    int width = 7, height = 9;
    m_Device->GetRenderSurfaceSize(none, width, height);
    EXPECT_EQ(7, width);
    EXPECT_EQ(9, height);
    m_Device->GetRenderSurfaceSize(Color(4, 2), width, height);
    EXPECT_EQ(4, width);
    EXPECT_EQ(2, height);
    // There is nothing to compare here; the call just has to return.
    m_Device->GrabIntoRenderTexture(none, none, 0, 0, 4, 4);
}

TEST_F(RenderSurfacesGLES20, AMipMappedSurfaceGetsItsChainWhenTheNextTargetIsSet)
{
    // Capturing starts before the surface is made, because the warning is written during creation.
    TestSupport::LogCapture console;
    RenderSurfaceHandle color = Color(8, 8, kRTFormatARGB32, kSurfaceCreateMipmap);
    EXPECT_TRUE(console.Contains("WARNING: Render target created with mip-map chain - potential performance penalty!\n"));
    RenderSurfaceHandle depth = Depth(8, 8);
    ASSERT_TRUE(Bind(color, depth));
    ClearTo(0.0f, 1.0f, 0.0f, 1.0f);
    // Level 1 is still empty although level 0 is already green.
    EXPECT_EQ((Pixel{0, 0, 0, 0}), ReadLevel(TextureOf(color), 1)) << "not while rendering into it";
    ASSERT_TRUE(BindScreen());
    // Leaving the target generated the chain, so level 1 now has the clear colour.
    EXPECT_EQ((Pixel{0, 255, 0, 255}), ReadLevel(TextureOf(color), 1));
}

TEST_F(RenderSurfacesGLES20, DestroyingATargetWarnsForEachSlotAndReturnsToTheScreen)
{
    // Two slots are allowed so that one surface can fill both and the warning can be counted per
    // slot.
    GetDeviceCaps().maxMRTs = 2;
    // References and not copies: the destroy call has to empty the handle kept in m_Surfaces.
    RenderSurfaceHandle& color = Color(8, 8);
    RenderSurfaceHandle& depth = Depth(8, 8);
    const RenderSurfaceHandle both[] = {color, color};
    ASSERT_TRUE(m_Device->SetRenderTargetsGLES20(2, both, depth, -1));
    const std::string warning = "RenderTexture warning: Destroying active render texture. Switching to main context.";
    {
        TestSupport::LogCapture console;
        m_Device->DestroyRenderSurface(color);
        EXPECT_FALSE(color.IsValid());
        const std::string text = console.Text();
        size_t count = 0;
        // Each search starts one character after the last hit, which counts the separate
        // occurrences.
        for (size_t at = text.find(warning); at != std::string::npos; at = text.find(warning, at + 1))
            ++count;
        EXPECT_EQ(2u, count) << text;
    }
    EXPECT_EQ(m_Screen, static_cast<GLuint>(GetInt(GL_FRAMEBUFFER_BINDING)));
    EXPECT_FALSE(m_Device->GetActiveRenderColorSurface().IsValid());
    // The depth surface was not destroyed, but it stops being a target along with the colour.
    EXPECT_FALSE(m_Device->GetActiveRenderDepthSurface().IsValid());

    TestSupport::LogCapture console;
    m_Device->DestroyRenderSurface(depth);
    EXPECT_FALSE(console.Contains(warning)) << "no longer a target";
}

TEST_F(RenderSurfacesGLES20, AnIncompleteTargetIsReported)
{
    RenderSurfaceHandle color = Color(8, 8);
    RenderSurfaceHandle depth = Depth(8, 8);
    {
        TestSupport::LogCapture console;
        ASSERT_TRUE(Bind(color, depth));
        EXPECT_FALSE(console.Contains("incomplete")) << console.Text();
    }
    ASSERT_TRUE(BindScreen());
    // The texture loses its storage behind the device's back.
    GetGLES().BindTexture(GL_TEXTURE_2D, TextureOf(color));
    // A zero-sized image cannot complete a framebuffer. The device still has the surface as 8 x 8,
    // so it learns of the problem only when GL checks the framebuffer.
    GetGLES().TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 0, 0, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    TestSupport::LogCapture console;
    // The target still changes; the problem is reported in the log and not in the result.
    ASSERT_TRUE(Bind(color, depth));
    EXPECT_TRUE(console.Contains("OpenGLES: render target 8x8 (format 0) is incomplete")) << console.Text();
}

TEST_F(RenderSurfacesGLES20, DiscardedContentsAreDiscardedWhenNextBound)
{
    struct Case
    {
        bool color, depth;
        int attachments; // 0: no discard call
    };
    // A colour surface adds one attachment and a depth surface two, so both together give 1 + 2 =
    // 3.
    const Case cases[] = {{true, true, 3}, {true, false, 1}, {false, true, 2}, {false, false, 0}};
    GetDeviceCaps().hasDiscardFramebuffer = true;
    // Keeps the vendor rule, which clears discarded surfaces, out of this test.
    GetDeviceCaps().isPowerVRAdrenoOrMali = false;
    RenderSurfaceHandle color = Color(4, 4);
    RenderSurfaceHandle depth = Depth(4, 4);
    for (const Case& c : cases)
    {
        if (c.color)
            m_Device->DiscardContents(color);
        if (c.depth)
            m_Device->DiscardContents(depth);
        // Recording starts after the discard requests, so the call found in the log was made by
        // the bind.
        TestSupport::GLCallLog log;
        ASSERT_TRUE(Bind(color, depth));
        EXPECT_EQ(c.attachments ? 1 : 0, log.Count("DiscardFramebufferEXT")) << c.color << c.depth;
        if (c.attachments)
        {
            EXPECT_TRUE(log.Has("DiscardFramebufferEXT", {GL_FRAMEBUFFER, static_cast<double>(c.attachments), 0}))
                << log.Describe();
        }
        // The target has to be left first, because binding the same pair again would return early
        // and prove nothing.
        BindScreen();
        log.Clear();
        ASSERT_TRUE(Bind(color, depth));
        EXPECT_EQ(0, log.Count("DiscardFramebufferEXT")) << "the flags were cleared";
        // Leaves the screen as the target, so that the next case's bind is a real change.
        BindScreen();
    }
}

TEST_F(RenderSurfacesGLES20, TiledVendorsClearADiscardedSurfaceOthersKeepIt)
{
    // Without the extension the only thing that can act on a discard is the vendor rule.
    GetDeviceCaps().hasDiscardFramebuffer = false;
    RenderSurfaceHandle color = Color(4, 4);
    RenderSurfaceHandle depth = Depth(4, 4);
    ASSERT_TRUE(Bind(color, depth));
    // Blue is the content that must survive the first discard and disappear after the second.
    ClearTo(0.0f, 0.0f, 1.0f, 1.0f);
    BindScreen();

    m_Device->DiscardContents(color);
    ASSERT_TRUE(Bind(color, depth));
    EXPECT_EQ((Pixel{0, 0, 255, 255}), ReadBound()) << "nothing clears without the vendor rule";
    BindScreen();

    GetDeviceCaps().isPowerVRAdrenoOrMali = true;
    m_Device->DiscardContents(color);
    ASSERT_TRUE(Bind(color, depth));
    // Under the vendor rule the surface comes back as transparent black.
    EXPECT_EQ((Pixel{0, 0, 0, 0}), ReadBound());
}

TEST_F(RenderSurfacesGLES20, TheScreensFormatFollowsItsChannelBits)
{
    struct Case
    {
        GLenum storage;
        RenderTextureFormat format;
    };
    const Case cases[] = {{GL_RGBA4, kRTFormatARGB4444},
                          {GL_RGB565, kRTFormatRGB565},
                          {GL_RGB5_A1, kRTFormatARGB1555},
                          {GL_RGBA8_OES, kRTFormatARGB32}};
    const GLESFunctions& gl = GetGLES();
    for (const Case& c : cases)
    {
        // This framebuffer is bound without telling the device, which still takes the screen as
        // its target. It must therefore work out the format from the bound framebuffer's channel
        // bits: GL_RGBA4, with four bits in each, gives ARGB4444.
        GLuint framebuffer = 0, renderbuffer = 0;
        gl.GenFramebuffers(1, &framebuffer);
        gl.GenRenderbuffers(1, &renderbuffer);
        gl.BindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        gl.RenderbufferStorage(GL_RENDERBUFFER, c.storage, 4, 4);
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
        EXPECT_EQ(c.format, m_Device->GetCurrentRenderTargetFormat()) << c.storage;
        // The screen is bound again before the deletion, because deleting a bound framebuffer
        // makes GL fall back to 0, which may not be the screen's name.
        gl.BindFramebuffer(GL_FRAMEBUFFER, m_Screen);
        gl.DeleteFramebuffers(1, &framebuffer);
        gl.DeleteRenderbuffers(1, &renderbuffer);
    }

    RenderSurfaceHandle color = Color(4, 4, kRTFormatRGB565);
    ASSERT_TRUE(color.IsValid()) << "every driver renders into RGB565";
    ASSERT_TRUE(Bind(color, Depth(4, 4)));
    // For a surface the format is the one it was created with.
    EXPECT_EQ(kRTFormatRGB565, m_Device->GetCurrentRenderTargetFormat());
    EXPECT_EQ(kRTFormatRGB565, m_Device->GetDefaultRTFormat());
    GetDeviceCaps().supportsRenderTextureFormat[kRTFormatARGBHalf] = false;
    EXPECT_EQ(kRTFormatRGB565, m_Device->GetDefaultHDRRTFormat()) << "no half floats: the plain format";
}

TEST_F(RenderSurfacesGLES20, GrabbingCopiesTheBoundScreen)
{
    ClearTo(0.0f, 1.0f, 0.0f, 1.0f);
    RenderSurfaceHandle color = Color(4, 4);
    // Takes a 4 x 4 block from (2, 2) of the screen while the screen stays the target; the surface
    // itself is never bound.
    m_Device->GrabIntoRenderTexture(color, RenderSurfaceHandle(), 2, 2, 4, 4);
    EXPECT_EQ((Pixel{0, 255, 0, 255}), Sample(TextureOf(color)));
}

// A multisampled display of the fixture's size: "resolving" fills what it is given with blue.
struct FakeResolve
{
    // Static members let the hooks record what they were given without capturing anything.
    static inline int calls = 0;
    static inline unsigned colorTexture = 0, depthRenderbuffer = 0;

    static GfxDeviceShell Shell()
    {
        // Each new shell starts counting from zero.
        calls = 0;
        GfxDeviceShell shell;
        shell.displayNeedsMSAAResolve = [](unsigned) { return true; };
        shell.getScreenWidth = [] { return 8; };
        shell.getScreenHeight = [] { return 8; };
        shell.resolveDisplayMSAAInto = [](unsigned framebuffer, unsigned texture, unsigned, unsigned depthTexture,
                                          unsigned depthRB) {
            ++calls;
            colorTexture = texture;
            depthRenderbuffer = depthRB;
            const GLESFunctions& gl = GetGLES();
            // The hook restores the binding but leaves its attachments on the framebuffer, so the
            // device has to repair a target that shares it.
            GLint previous = 0;
            gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
            gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
            // Depth arrives either as a texture or as a renderbuffer; a texture name of 0 means
            // the renderbuffer.
            if (depthTexture != 0)
                gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);
            else
                gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRB);
            gl.ClearColor(0, 0, 1, 1);
            gl.Clear(GL_COLOR_BUFFER_BIT);
            gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
            return true;
        };
        return shell;
    }
};

TEST_F(RenderSurfacesGLES20, AMultisampledScreenResolvesWholeGrabsDirectlyAndPartsThroughTemporaries)
{
    SetGfxDeviceShell(FakeResolve::Shell());
    RenderSurfaceHandle whole = Color(8, 8);
    RenderSurfaceHandle wholeDepth = Depth(8, 8);
    // The resolve attaches to the framebuffer of that size, which a target in use shares.
    RenderSurfaceHandle inUse = Color(8, 8);
    ASSERT_TRUE(Bind(inUse, wholeDepth));
    {
        TestSupport::GLCallLog log;
        m_Device->GrabIntoRenderTexture(whole, wholeDepth, 0, 0, 8, 8);
        // The grab covers the whole screen, so the resolve writes straight into the destination
        // and nothing is copied.
        EXPECT_EQ(0, log.Count("CopyTexSubImage2D"));
    }
    EXPECT_EQ(static_cast<GLint>(TextureOf(inUse)),
              Attachment(GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME))
        << "the target in use is attached again";
    EXPECT_EQ(1, FakeResolve::calls);
    // The hook was handed the destination's own texture and renderbuffer.
    EXPECT_EQ(TextureOf(whole), FakeResolve::colorTexture);
    EXPECT_EQ(static_cast<RenderSurfaceGLES20*>(wholeDepth.object)->renderbuffer, FakeResolve::depthRenderbuffer);
    EXPECT_EQ((Pixel{0, 0, 255, 255}), Sample(TextureOf(whole)));

    // A part: the whole screen resolves into screen-sized temporaries, the part is copied from them,
    // and the targets in use before come back.
    RenderSurfaceHandle current = Color(4, 4);
    RenderSurfaceHandle currentDepth = Depth(4, 4);
    ASSERT_TRUE(Bind(current, currentDepth));
    // Remembered so that the test can tell whether the same framebuffer is bound after the detour.
    const GLint framebuffer = GetInt(GL_FRAMEBUFFER_BINDING);
    RenderSurfaceHandle part = Color(4, 4);
    {
        TestSupport::GLCallLog log;
        m_Device->GrabIntoRenderTexture(part, currentDepth, 2, 2, 4, 4);
        // A 4 x 4 part cannot take an 8 x 8 resolve directly, hence one copy out of the temporary.
        EXPECT_EQ(1, log.Count("CopyTexSubImage2D"));
    }
    // The count runs on from the first grab, so this is the second resolve.
    EXPECT_EQ(2, FakeResolve::calls);
    EXPECT_NE(TextureOf(part), FakeResolve::colorTexture);
    EXPECT_EQ(GL_FALSE, GetGLES().IsTexture(FakeResolve::colorTexture)) << "the temporary texture is gone";
    // Both the device's record of its targets and GL's actual binding and attachment must be back,
    // as a mismatch would send later draws elsewhere.
    EXPECT_EQ(current, m_Device->GetActiveRenderColorSurface());
    EXPECT_EQ(currentDepth, m_Device->GetActiveRenderDepthSurface());
    EXPECT_EQ(framebuffer, GetInt(GL_FRAMEBUFFER_BINDING));
    EXPECT_EQ(static_cast<GLint>(TextureOf(current)),
              Attachment(GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME));
    EXPECT_EQ((Pixel{0, 0, 255, 255}), Sample(TextureOf(part)));
}

TEST_F(RenderSurfacesGLES20, DisplayWrappersNameTheDisplaysBuffersWithoutOwningThem)
{
    // The texture and renderbuffer are made with plain GL calls, in the role of buffers that
    // belong to a display.
    const GLESFunctions& gl = GetGLES();
    GLuint texture = 0, renderbuffer = 0;
    gl.GenTextures(1, &texture);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl.GenRenderbuffers(1, &renderbuffer);
    gl.BindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, 8, 8);

    // An empty handle asks for a new wrapper, while the existing handle passed in below is filled
    // again and returned.
    RenderSurfaceHandle color = CreateDisplayColorSurfaceGLES20({}, texture, 0, 8, 8, kRTFormatRGB565);
    RenderSurfaceHandle depth = CreateDisplayDepthSurfaceGLES20({}, renderbuffer, 8, 8, kDepthFormat16);
    EXPECT_EQ(color, CreateDisplayColorSurfaceGLES20(color, texture, 0, 8, 8, kRTFormatARGB32)) << "refilled";
    ASSERT_TRUE(Bind(color, depth));
    // The second fill replaced RGB565 with ARGB32.
    EXPECT_EQ(kRTFormatARGB32, m_Device->GetCurrentRenderTargetFormat());
    ClearTo(1.0f, 1.0f, 0.0f, 1.0f);
    EXPECT_EQ((Pixel{255, 255, 0, 255}), ReadBound());

    // The display goes away while the device renders into it: the device returns to the screen.
    SetGfxDevice(m_Device.get());
    // Destroying a wrapper that is the current target must not leave the device pointing at it.
    DestroyDisplaySurfaceGLES20(color);
    DestroyDisplaySurfaceGLES20(depth);
    SetGfxDevice(nullptr);
    EXPECT_FALSE(color.IsValid());
    EXPECT_FALSE(m_Device->GetActiveRenderColorSurface().IsValid());
    EXPECT_EQ(m_Screen, static_cast<GLuint>(GetInt(GL_FRAMEBUFFER_BINDING)));
    // The GL objects outlive their wrappers, so the test that made them also deletes them.
    EXPECT_EQ(GL_TRUE, gl.IsTexture(texture));
    EXPECT_EQ(GL_TRUE, gl.IsRenderbuffer(renderbuffer));
    gl.DeleteTextures(1, &texture);
    gl.DeleteRenderbuffers(1, &renderbuffer);
}
} // namespace
} // namespace Tarne

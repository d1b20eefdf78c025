/*
 * Tests the table of OpenGL ES entry points and the helpers that choose from it, then clears and
 * draws through it on headless contexts. The first tests cover loading through a resolver, putting
 * an override table in place, matching extension names and picking framebuffer entries by API and
 * version. The fixture at the end runs its cases on ES 2.0 and ES 1.1 alike and judges them by
 * pixels read back. Tests that draw make their HeadlessGLContext first, since GL calls need a
 * current context.
 */
#include "Runtime/GfxDevice/GLESFunctions.h"

#include "Tests/Support/HeadlessGLContext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace Tarne
{
namespace
{
using TestSupport::HeadlessGLContext;
using RGBA = HeadlessGLContext::RGBA;

// OpenGL ES 1.1 names that the 2.0 header does not define.
constexpr GLenum kGLModelView = 0x1700;
constexpr GLenum kGLProjection = 0x1701;
constexpr GLenum kGLVertexArray = 0x8074;

TEST(GLESFunctions, LoadsEveryRequiredEntryAndCountsTheOnesAResolverLacks)
{
    GLESFunctions table;
    // The result is the number of required entries the resolver could not supply. One table holds
    // the entries of both APIs, so UseProgram (ES 2.0) and MatrixMode (ES 1.1) must both be set.
    EXPECT_EQ(0, LoadGLESFunctions(table, &eglGetProcAddress));
    EXPECT_NE(nullptr, table.Clear);
    EXPECT_NE(nullptr, table.UseProgram);
    EXPECT_NE(nullptr, table.MatrixMode);
    EXPECT_NE(nullptr, table.GenFramebuffersOES);

    // A resolver that knows only glClear leaves the rest null; the optional group is not counted.
    GLESFunctions partial;
    const int missing = LoadGLESFunctions(partial, [](const char* name) -> void (*)() {
        return std::strcmp(name, "glClear") == 0 ? eglGetProcAddress(name) : nullptr;
    });
    EXPECT_NE(nullptr, partial.Clear);
    EXPECT_EQ(nullptr, partial.Viewport);
    EXPECT_EQ(nullptr, partial.BlitFramebuffer);
    int optional = 0;
// Expands the list of optional entries into one increment each, so the count follows the list when
// it changes.
#define TARNE_COUNT_OPTIONAL(ret, name, params) ++optional;
    TARNE_GLES_OPTIONAL_FUNCTIONS(TARNE_COUNT_OPTIONAL)
#undef TARNE_COUNT_OPTIONAL
    const int all = static_cast<int>(sizeof(GLESFunctions) / sizeof(void (*)()));
    // The size of the struct gives the number of entries as long as it holds nothing but function
    // pointers. The 1 taken off is glClear, which the resolver did find: a table of 10 entries
    // with 3 optional ones would report 6 missing.
    EXPECT_EQ(all - optional - 1, missing);
}

// Kept at namespace scope because a GL entry is a plain function pointer and cannot carry state of
// its own.
int s_Clears = 0;
GLbitfield s_LastClearMask = 0;

// Forwards through the loaded table and not through GetGLES, which returns the override while it
// is installed: the function would then call itself without end.
void GL_APIENTRY CountingClear(GLbitfield mask)
{
    ++s_Clears;
    s_LastClearMask = mask;
    GetLoadedGLESFunctions().Clear(mask);
}

TEST(GLESFunctions, AnOverrideTableSeesEveryCallUntilItIsRemoved)
{
    HeadlessGLContext context(HeadlessGLContext::API::kGLES20, 2, 2);
    ASSERT_TRUE(context.IsValid()) << context.Error();
    // Starts from a copy of the loaded table, so entries other than Clear still reach the driver.
    GLESFunctions counting = GetLoadedGLESFunctions();
    counting.Clear = &CountingClear;
    s_Clears = 0;
    SetGLESFunctionsOverride(&counting);
    GetGLES().ClearColor(0, 0, 1, 1);
    GetGLES().Clear(GL_COLOR_BUFFER_BIT);
    SetGLESFunctionsOverride(nullptr);
    // Runs after the override is gone, so the count must stay at 1.
    GetGLES().Clear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(1, s_Clears);
    EXPECT_EQ(static_cast<GLbitfield>(GL_COLOR_BUFFER_BIT), s_LastClearMask);
    // The wrapper forwarded to the driver.
    EXPECT_EQ((RGBA{0, 0, 255, 255}), context.ReadPixel(1, 1));
}

TEST(GLESFunctions, ExtensionsMatchWholeNamesOnly)
{
    // Holds two names that begin with a shorter extension name looked up below, so a plain
    // substring search would wrongly find GL_OES_depth inside GL_OES_depth24. The names looked up
    // stand at the start, in the middle and at the end of the list.
    const char* mesa = "GL_EXT_texture_compression_s3tc_srgb GL_OES_depth24 GL_EXT_discard_framebuffer";
    struct Case
    {
        const char* list;
        const char* name;
        bool found;
    } cases[] = {
        {mesa, "GL_EXT_texture_compression_s3tc", false},
        {mesa, "GL_EXT_texture_compression_s3tc_srgb", true},
        {mesa, "GL_OES_depth24", true},
        {mesa, "GL_EXT_discard_framebuffer", true},
        {mesa, "GL_OES_depth", false},
        {mesa, "", false},
        {nullptr, "GL_OES_depth24", false},
        {"", "GL_OES_depth24", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.found, HasGLExtension(c.list, c.name)) << (c.list ? c.list : "(null)") << " / " << c.name;
}

TEST(GLESFunctions, FramebufferEntriesFollowTheContextsAPIAndVersion)
{
    const GLESFunctions& gl = GetLoadedGLESFunctions();
    // ES 1.1 has framebuffer objects through the OES entries only. The discard entry is set
    // because the extension string names it.
    const GLFramebufferApi es11 = SelectFramebufferApi(gl, GLESAPI::kGLES11, 1, "GL_EXT_discard_framebuffer");
    EXPECT_EQ(gl.BindFramebufferOES, es11.bindFramebuffer);
    EXPECT_EQ(gl.RenderbufferStorageOES, es11.renderbufferStorage);
    EXPECT_EQ(nullptr, es11.blitFramebuffer);
    EXPECT_EQ(gl.DiscardFramebufferEXT, es11.discardFramebuffer);

    // A null extension string counts as no extensions, so the discard entry stays null.
    const GLFramebufferApi es2 = SelectFramebufferApi(gl, GLESAPI::kGLES20, 2, nullptr);
    EXPECT_EQ(gl.BindFramebuffer, es2.bindFramebuffer);
    EXPECT_EQ(nullptr, es2.blitFramebuffer);
    EXPECT_EQ(nullptr, es2.renderbufferStorageMultisample);
    EXPECT_EQ(nullptr, es2.discardFramebuffer);

    // An ES 3 context has the same API value as ES 2.0; the version number 3 is what brings in
    // blit and multisample storage.
    const GLFramebufferApi es3 = SelectFramebufferApi(gl, GLESAPI::kGLES20, 3, "GL_OES_depth24");
    EXPECT_EQ(gl.BlitFramebuffer, es3.blitFramebuffer);
    EXPECT_EQ(gl.RenderbufferStorageMultisample, es3.renderbufferStorageMultisample);
    EXPECT_EQ(nullptr, es3.resolveMultisampleFramebuffer);
}

// Clears and draws through the table on both APIs of the headless context.
class GLESClearPixels : public testing::TestWithParam<HeadlessGLContext::API>
{
protected:
    static constexpr int kSize = 16;

    // A fatal failure here keeps the test body from running without a valid context.
    void SetUp() override { ASSERT_TRUE(m_Context.IsValid()) << m_Context.Error(); }

    // Clears the whole target to opaque (r, g, b) and returns the table.
    const GLESFunctions& ClearTo(GLfloat r, GLfloat g, GLfloat b)
    {
        const GLESFunctions& gl = GetGLES();
        gl.ClearColor(r, g, b, 1);
        gl.Clear(GL_COLOR_BUFFER_BIT);
        return gl;
    }

    // Built with the fixture, before SetUp runs, so each test has a context object of its own.
    HeadlessGLContext m_Context{GetParam(), kSize, kSize};

    // A quad over the whole target at window depth 0.5 in green.
    void DrawGreenQuadAtHalfDepth()
    {
        const GLESFunctions& gl = GetGLES();
        // With the default depth range, z = 0 lands at window depth 0 * 0.5 + 0.5 = 0.5. The array
        // is read from client memory when the draw call runs, so no array buffer may be bound.
        static const GLfloat quad[] = {-1, -1, 0, 1, -1, 0, -1, 1, 0, 1, 1, 0};
        if (GetParam() == HeadlessGLContext::API::kGLES11)
        {
            // Identity matrices let the positions through unchanged, so this path covers the same
            // pixels at the same depth as the shader below.
            gl.MatrixMode(kGLProjection);
            gl.LoadIdentity();
            gl.MatrixMode(kGLModelView);
            gl.LoadIdentity();
            gl.Color4f(0, 1, 0, 1);
            gl.EnableClientState(kGLVertexArray);
            gl.VertexPointer(3, GL_FLOAT, 0, quad);
            gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            gl.DisableClientState(kGLVertexArray);
            return;
        }
        const GLuint program = gl.CreateProgram();
        const char* sources[] = {"attribute vec3 p; void main() { gl_Position = vec4(p, 1.0); }",
                                 "void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }"};
        const GLenum kinds[] = {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER};
        for (int i = 0; i < 2; ++i)
        {
            const GLuint shader = gl.CreateShader(kinds[i]);
            gl.ShaderSource(shader, 1, &sources[i], nullptr);
            gl.CompileShader(shader);
            gl.AttachShader(program, shader);
            // An attached shader is only marked for deletion here; it lives on until the program
            // is deleted.
            gl.DeleteShader(shader);
        }
        // Must come before LinkProgram, as a binding takes effect at the next link. Location 0 is
        // the one the array is set up on below.
        gl.BindAttribLocation(program, 0, "p");
        gl.LinkProgram(program);
        gl.UseProgram(program);
        gl.EnableVertexAttribArray(0);
        gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, quad);
        gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        gl.DisableVertexAttribArray(0);
        // A program in use is not deleted until it stops being current, so it is released first.
        gl.UseProgram(0);
        gl.DeleteProgram(program);
    }
};

TEST_P(GLESClearPixels, ColorClearReadsBackTheColor)
{
    const GLESFunctions& gl = ClearTo(1, 0, 0);
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gl.GetError());
    for (const auto& [x, y] : {std::pair{0, 0}, {kSize - 1, 0}, {0, kSize - 1}, {kSize - 1, kSize - 1}, {7, 9}})
        EXPECT_EQ((RGBA{255, 0, 0, 255}), m_Context.ReadPixel(x, y)) << x << "," << y;
}

TEST_P(GLESClearPixels, DepthClearDecidesWhetherAQuadAtHalfDepthPasses)
{
    struct Case
    {
        GLfloat clearDepth;
        RGBA expected;
    } cases[] = {
        {1.0f, {0, 255, 0, 255}}, // nearer than the cleared depth: drawn
        {0.25f, {0, 0, 0, 255}},  // farther: the clear colour stays
    };
    for (const Case& c : cases)
    {
        const GLESFunctions& gl = ClearTo(0, 0, 0);
        // The depth is cleared again in each pass because the quad drawn in the first one wrote
        // 0.5. The depth test left on from that pass does not matter here, as clears are not depth
        // tested.
        gl.ClearDepthf(c.clearDepth);
        gl.Clear(GL_DEPTH_BUFFER_BIT);
        gl.Enable(GL_DEPTH_TEST);
        gl.DepthFunc(GL_LESS);
        DrawGreenQuadAtHalfDepth();
        EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gl.GetError());
        EXPECT_EQ(c.expected, m_Context.ReadPixel(kSize / 2, kSize / 2)) << "depth cleared to " << c.clearDepth;
    }
}

TEST_P(GLESClearPixels, ScissoredClearFillsOnlyItsRectangle)
{
    // Fills the whole target first, so that pixels outside the rectangle have a known colour to
    // keep.
    const GLESFunctions& gl = ClearTo(0, 0, 0);
    // Columns 4..9, rows 2..12 (y up).
    const int left = 4, bottom = 2, width = 6, height = 11;
    gl.Enable(GL_SCISSOR_TEST);
    gl.Scissor(left, bottom, width, height);
    gl.ClearColor(0, 0, 1, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    gl.Disable(GL_SCISSOR_TEST);
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gl.GetError());
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
        {
            // The upper bounds are exclusive: column 4 + 6 = 10 and row 2 + 11 = 13 are already
            // outside.
            const bool inside = x >= left && x < left + width && y >= bottom && y < bottom + height;
            const RGBA expected = inside ? RGBA{0, 0, 255, 255} : RGBA{0, 0, 0, 255};
            // ASSERT stops at the first wrong pixel, where EXPECT could report up to 256 of them.
            ASSERT_EQ(expected, m_Context.ReadPixel(x, y)) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(BothAPIs, GLESClearPixels,
                         testing::Values(HeadlessGLContext::API::kGLES20, HeadlessGLContext::API::kGLES11),
                         [](const testing::TestParamInfo<HeadlessGLContext::API>& info) {
                             return std::string(info.param == HeadlessGLContext::API::kGLES11 ? "GLES11" : "GLES20");
                         });
} // namespace
} // namespace Tarne

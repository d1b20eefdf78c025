/*
 * Draws through the device's immediate mode into an 8 x 8 target and checks the result by reading
 * pixels, frame counters or the log. Vertices collect between ImmediateBegin and ImmediateEnd and
 * go out in batches, so long primitives must survive being cut. Colour and texture coordinates are
 * current state: they are set first and taken up by the vertices that follow. The remaining tests
 * cover refused requests and screenshots.
 */
#include "Tests/Runtime/GfxDevice/opengles11/DeviceGLESTest.h"
#include "Tests/Support/GLCallLog.h"
#include "Tests/Support/ImmediateQuad.h"
#include "Tests/Support/LogCapture.h"

#include <vector>

namespace Tarne
{
namespace
{
using TestSupport::GLCallLog;

class ImmediateModeGLES : public DeviceGLESTest
{
protected:
    void SetUp() override
    {
        DeviceGLESTest::SetUp();
        // With identity matrices the tests can give vertices directly in clip coordinates, -1 to 1
        // across the target.
        UseIdentityMatrices();
    }
    void Quad(float x0, float y0, float x1, float y1) { TestSupport::DrawImmediateQuad(*m_Device, x0, y0, x1, y1); }
};

TEST_F(ImmediateModeGLES, BatchesSplitWithoutLosingPrimitives)
{
    struct Case
    {
        GfxPrimitiveType type;
        int vertices;
        int drawCalls;
        int primitives;
    };
    // A strip of n vertices has n - 2 triangles and a line strip n - 1 lines. The totals 298 and
    // 299 come out of two draws only if the second batch repeats the last vertices of the first:
    // two for triangles, one for lines.
    const Case cases[] = {
        {kPrimitiveTriangles, 253, 2, 84},      // 252 + 1: the second batch draws nothing but counts
        {kPrimitiveTriangleStrip, 300, 2, 298}, // every triangle of the strip, none lost at the cut
        {kPrimitiveLineStrip, 300, 2, 299},
        {kPrimitiveQuads, 6, 1, 2}, // the incomplete second quad is not drawn
        {kPrimitiveLines, 4, 1, 2},
        {kPrimitivePoints, 5, 1, 5},
    };
    for (const Case& c : cases)
    {
        // The counters add up over draws, so each case starts from zero.
        m_Device->ResetFrameStats();
        m_Device->ImmediateBegin(c.type);
        for (int i = 0; i < c.vertices; ++i)
            m_Device->ImmediateVertex(0, 0, 0);
        m_Device->ImmediateEnd();
        const GfxDeviceStats::FrameCounters& frame = m_Device->GetFrameStats().frame;
        EXPECT_EQ(c.drawCalls, frame.drawCalls) << c.type;
        EXPECT_EQ(c.primitives, frame.triangles) << c.type;
    }
    // An empty batch makes no GL call.
    GLCallLog log;
    m_Device->ImmediateBegin(kPrimitiveTriangles);
    m_Device->ImmediateEnd();
    EXPECT_EQ(0, log.Count());
}

TEST_F(ImmediateModeGLES, StripCutAtTheBatchLimitFillsItsWholeBand)
{
    // 130 column pairs: the first 126 span the left half, the last four the right quarter, so the
    // triangles across the cut (between pairs 125 and 126) are all that cover x from 0 to 0.5.
    ClearTo(0, 0, 0);
    m_Device->ImmediateColor(0, 1, 0, 1);
    m_Device->ImmediateBegin(kPrimitiveTriangleStrip);
    for (int pair = 0; pair < 130; ++pair)
    {
        // Pair 125 lies at x = 0, pair 126 at 0.5 and pair 129 at 1.
        const float x = pair <= 125 ? -1.0f + pair / 125.0f : 0.5f + (pair - 126) / 6.0f;
        m_Device->ImmediateVertex(x, -1, 0);
        m_Device->ImmediateVertex(x, 1, 0);
    }
    m_Device->ImmediateEnd();
    // A pixel is 0.25 wide, so columns 4 and 5 are the ones that would stay black if the cut lost
    // its triangles.
    for (int x = 0; x < kSize; ++x)
        EXPECT_EQ(255, m_GL.ReadPixel(x, kSize / 2).g) << x;
}

TEST_F(ImmediateModeGLES, ColoursAreClampedToBytesAndSetColorFeedsThem)
{
    ClearTo(0, 0, 0);
    m_Device->ImmediateColor(1.5f, -0.2f, 0.5f, 1.0f);
    Quad(-1, -1, 1, 1);
    auto pixel = Center();
    EXPECT_EQ(255, pixel.r);
    EXPECT_EQ(0, pixel.g);
    // 0.5 * 255 = 127.5, and the fraction is cut off, not rounded.
    EXPECT_EQ(127, pixel.b);

    m_Device->SetColor(ColorRGBAf(0, 1, 0, 1));
    Quad(-1, -1, 0, 1); // the left half only
    EXPECT_EQ(255, m_GL.ReadPixel(1, 4).g);
    // The right half keeps the red of the first quad, which shows that the second one covered only
    // the left.
    EXPECT_EQ(255, m_GL.ReadPixel(6, 4).r);
}

TEST_F(ImmediateModeGLES, RefusedRequestsLogAndChangeNothing)
{
    TestSupport::LogCapture log;
    m_Device->ImmediateTexCoordAll(0.25f, 0.75f, 0);
    // Unit 8 is out of range, so the call logs a message.
    m_Device->ImmediateTexCoord(8, 1, 1, 0);
    EXPECT_TRUE(log.Contains("Invalid unit for texcoord"));

    int program = 0;
    // Any non-null pointer will do, but this one is the address of an int, so SetShaders must
    // refuse it without following it.
    SubProgram* programs[kShaderTypeCount] = {nullptr, reinterpret_cast<SubProgram*>(&program), nullptr};
    m_Device->SetShaders(programs, nullptr);
    EXPECT_TRUE(log.Contains("Shaders are not supported by OpenGLES!"));
    EXPECT_FALSE(m_Device->IsShaderActive());
    log.Clear();
    SubProgram* none[kShaderTypeCount] = {};
    // Setting no programs at all is a valid request and logs nothing.
    m_Device->SetShaders(none, nullptr);
    EXPECT_EQ("", log.Text());
}

TEST_F(ImmediateModeGLES, TexturedQuadSamplesItsCoordinates)
{
    // Left texel red, right texel blue; coordinates 0.25 and 0.75 pick them.
    const unsigned char texels[] = {255, 0, 0, 255, 0, 0, 255, 255};
    const GLESFunctions& gl = GetGLES();
    gl.BindTexture(GL_TEXTURE_2D, 70);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    // The texture was bound through GL directly, without the device knowing, so its state is
    // invalidated and the viewport set again before drawing.
    m_Device->InvalidateState();
    m_Device->SetViewport(0, 0, kSize, kSize);
    m_Device->SetTextureParams(TextureID(70), kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false);
    m_Device->ImmediateColor(1, 1, 1, 1);
    for (float u : {0.25f, 0.75f})
    {
        m_Device->ImmediateTexCoordAll(u, 0.5f, 0);
        // If this call reached the coordinates, u would become 0 and the 0.75 pass would read red
        // instead of blue.
        m_Device->ImmediateTexCoord(8, 0, 0, 0); // refused: the coordinates stay
        Quad(-1, -1, 1, 1);
        const auto pixel = Center();
        EXPECT_EQ(u < 0.5f ? 255 : 0, pixel.r) << u;
        EXPECT_EQ(u < 0.5f ? 0 : 255, pixel.b) << u;
    }
}

TEST_F(ImmediateModeGLES, CaptureScreenshotReadsTheFramebuffer)
{
    ClearTo(0, 0, 1);
    // Four pixels of four bytes, filled with 7, so bytes that the capture did not write would
    // stand out.
    std::vector<uint8_t> pixels(4 * 2 * 2, 7);
    EXPECT_TRUE(m_Device->CaptureScreenshot(3, 3, 2, 2, pixels.data()));
    EXPECT_EQ((std::vector<uint8_t>{0, 0, 255, 255}), std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4));
    // The last alpha byte shows that the copy reached the end of the 16 bytes.
    EXPECT_EQ(255, pixels[15]);
}
} // namespace
} // namespace Tarne

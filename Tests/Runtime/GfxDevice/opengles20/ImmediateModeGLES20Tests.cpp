#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/TextureCombinersHandle.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TextureStage.h"
#include "Tests/Runtime/GfxDevice/opengles20/DrawTestGLES20.h"
#include "Tests/Support/GLCallLog.h"
#include "Tests/Support/ImmediateQuad.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace Tarne
{
namespace
{
using TestSupport::GLCallLog;

class ImmediateModeGLES20 : public DrawTestGLES20
{
protected:
    void Quad(float x0, float y0, float x1, float y1) { TestSupport::DrawImmediateQuad(*m_Device, x0, y0, x1, y1); }

    // The element or vertex count of every draw the log holds, in order.
    static std::vector<int> DrawCounts(const GLCallLog& log)
    {
        std::vector<int> counts;
        for (const TestSupport::GLCall& call : log.Calls())
        {
            if (call.name == "DrawArrays")
                counts.push_back(static_cast<int>(call.args[2]));
            else if (call.name == "DrawElements")
                counts.push_back(static_cast<int>(call.args[1]));
        }
        return counts;
    }
};

TEST_F(ImmediateModeGLES20, BatchesAreCutAtTheLimitWithoutLosingPrimitives)
{
    struct Case
    {
        GfxPrimitiveType type;
        int vertices;
        std::vector<int> drawCounts; // per draw: vertices, or indices for quads
        int primitives;
    };
    const Case cases[] = {
        {kPrimitiveQuads, 2048, {3066, 6}, 1024}, // 2,044 vertices (511 quads), then 4
        {kPrimitiveQuads, 6, {6}, 2},             // the incomplete second quad is not drawn
        {kPrimitiveTriangles, 2047, {2046, 1}, 682}, // the first multiple of 3 above 2,043
        {kPrimitiveTriangleStrip, 3000, {2044, 958}, 2998}, // the second batch repeats two vertices
        {kPrimitiveLineStrip, 3000, {2044, 957}, 2999},     // and one for a line strip
        {kPrimitiveLines, 4, {4}, 2},
        {kPrimitivePoints, 5, {5}, 5},
    };
    {
        // The first quad batch makes the quad index buffer: 1,024 quads of six indices.
        m_Device->GetDynamicVBO();
        GLCallLog log;
        Quad(-1, -1, 1, 1);
        Quad(-1, -1, 1, 1);
        EXPECT_EQ(1, log.Count("BufferData"));
        EXPECT_TRUE(log.Has("BufferData", {GL_ELEMENT_ARRAY_BUFFER, 0x3000, 0, GL_STATIC_DRAW})) << log.Describe();
    }
    for (const Case& c : cases)
    {
        m_Device->ResetFrameStats();
        GLCallLog log;
        m_Device->ImmediateBegin(c.type);
        for (int i = 0; i < c.vertices; ++i)
            m_Device->ImmediateVertex(0, 0, 0);
        m_Device->ImmediateEnd();
        const GfxDeviceStats::FrameCounters& frame = m_Device->GetFrameStats().frame;
        EXPECT_EQ(c.drawCounts, DrawCounts(log)) << c.type;
        EXPECT_EQ(static_cast<int>(c.drawCounts.size()), frame.drawCalls) << c.type;
        EXPECT_EQ(c.primitives, frame.triangles) << c.type;
        EXPECT_EQ(c.primitives, frame.trianglesTotal) << c.type;
        // Batches stream through the dynamic buffer: no GL buffer is made per batch.
        EXPECT_EQ(0, log.Count("GenBuffers")) << c.type;
    }

    GLCallLog log;
    m_Device->ResetFrameStats();
    m_Device->ImmediateBegin(kPrimitiveTriangles);
    m_Device->ImmediateEnd();
    EXPECT_EQ(0, log.Count());
    EXPECT_EQ(0, m_Device->GetFrameStats().frame.drawCalls);
}

TEST_F(ImmediateModeGLES20, AThreeThousandVertexStripFillsItsWholeBand)
{
    // 1,500 column pairs: the first 1,022 (one batch) span the left half, the rest the right
    // quarter, so only the triangles across the cut cover x from 0 to 0.5.
    ClearTo(0, 0, 0);
    m_Device->ImmediateColor(0, 1, 0, 1);
    m_Device->ImmediateBegin(kPrimitiveTriangleStrip);
    for (int pair = 0; pair < 1500; ++pair)
    {
        const float x = pair < 1022 ? -1.0f + pair / 1021.0f : 0.5f + (pair - 1022) * 0.5f / 477.0f;
        m_Device->ImmediateVertex(x, -0.5f, 0);
        m_Device->ImmediateVertex(x, 0.5f, 0);
    }
    m_Device->ImmediateEnd();
    for (int y : {3, 4})
        for (int x = 0; x < kSize; ++x)
            EXPECT_EQ(255, Pixel(x, y).g) << x << ", " << y;
    for (int x = 0; x < kSize; ++x)
        EXPECT_EQ(0, Pixel(x, 0).g) << x; // outside the band
}

TEST_F(ImmediateModeGLES20, EveryPrimitiveTypeIsDrawn)
{
    // Pixel (2, 5) has its centre at clip (-0.375, 0.375).
    constexpr float kX = -0.375f, kY = 0.375f;
    struct Case
    {
        GfxPrimitiveType type;
        std::vector<std::pair<float, float>> vertices;
    };
    const Case cases[] = {
        {kPrimitiveTriangles, {{-1, -1}, {3, -1}, {-1, 3}}},
        {kPrimitiveTriangleStrip, {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}},
        {kPrimitiveQuads, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}},
        {kPrimitiveLines, {{-1, kY}, {1, kY}}},
        {kPrimitiveLineStrip, {{-1, -1}, {-1, kY}, {1, kY}}},
        {kPrimitivePoints, {{kX, kY}}},
    };
    for (const Case& c : cases)
    {
        ClearTo(0, 0, 0);
        m_Device->ImmediateColor(1, 0, 1, 1);
        m_Device->ImmediateBegin(c.type);
        for (const auto& [x, y] : c.vertices)
            m_Device->ImmediateVertex(x, y, 0);
        m_Device->ImmediateEnd();
        const auto pixel = Pixel(2, 5);
        EXPECT_EQ(255, pixel.r) << c.type;
        EXPECT_EQ(0, pixel.g) << c.type;
        EXPECT_EQ(255, pixel.b) << c.type;
    }
}

TEST_F(ImmediateModeGLES20, ColoursAreClampedToBytesAndSetColorFeedsThem)
{
    ClearTo(0, 0, 0);
    m_Device->ImmediateColor(1.5f, -0.2f, 0.5f, 1.0f);
    Quad(-1, -1, 1, 1);
    const auto pixel = Pixel(4, 4);
    EXPECT_EQ(255, pixel.r);
    EXPECT_EQ(0, pixel.g);
    EXPECT_EQ(127, pixel.b);

    m_Device->SetColor(ColorRGBAf(0, 1, 0, 1));
    m_Device->InvalidateState(); // keeps the immediate colour
    m_Device->SetViewport(0, 0, kSize, kSize);
    Quad(-1, -1, 0, 1); // the left half only
    EXPECT_EQ(255, Pixel(1, 4).g);
    EXPECT_EQ(255, Pixel(6, 4).r);
}

TEST_F(ImmediateModeGLES20, TexturedQuadSamplesItsCoordinatesAndRefusesUnitEight)
{
    // Left texel red, right texel blue; coordinates 0.25 and 0.75 pick them.
    const TextureID texture = MakeTexture(2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
    ZaredeDar::PropertySheet sheet;
    sheet.SetTexture(FastPropertyName("_MainTex"), texture, kTexDim2D);
    TextureStage stage;
    stage.textureName = FastPropertyName("_MainTex");
    TextureCombinersHandle* handle = m_Device->CreateTextureCombiners(1, &stage, &sheet, false, false);
    ASSERT_NE(nullptr, handle);
    m_Device->SetTextureCombiners(handle, &sheet);
    m_Device->ImmediateColor(1, 1, 1, 1);
    TestSupport::LogCapture messages;
    for (float u : {0.25f, 0.75f})
    {
        m_Device->ImmediateTexCoordAll(u, 0.5f, 0);
        m_Device->ImmediateTexCoord(8, 0, 0, 0); // refused: the coordinates stay
        Quad(-1, -1, 1, 1);
        const auto pixel = Pixel(4, 4);
        EXPECT_EQ(u < 0.5f ? 255 : 0, pixel.r) << u;
        EXPECT_EQ(u < 0.5f ? 0 : 255, pixel.b) << u;
    }
    EXPECT_TRUE(messages.Contains("Invalid unit for texcoord"));
    m_Device->DeleteTextureCombiners(handle);
}
} // namespace
} // namespace Tarne

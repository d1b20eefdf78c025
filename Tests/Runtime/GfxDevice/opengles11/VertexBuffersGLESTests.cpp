#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/opengles11/DynamicVertexBufferGLES.h"
#include "Tests/Runtime/GfxDevice/opengles11/DeviceGLESTest.h"
#include "Tests/Support/GLCallLog.h"

#include <cstring>

namespace Tarne
{
namespace
{
using TestSupport::GLCallLog;

constexpr uint32_t kPositionOnly = 1u << kShaderChannelVertex;
constexpr uint32_t kPositionColor = kPositionOnly | 1u << kShaderChannelColor;

class VertexBuffersGLES : public DeviceGLESTest
{
protected:
    void SetUp() override
    {
        DeviceGLESTest::SetUp();
        UseIdentityMatrices();
        m_Channels.Bind(kShaderChannelVertex, kVertexCompVertex);
        m_Channels.Bind(kShaderChannelColor, kVertexCompColor);
    }

    // A full-target quad of one colour as a quad chunk: position (12 bytes) then colour (4).
    void FillQuadChunk(DynamicVBO& vbo, const uint8_t (&rgba)[4], uint32_t vertices = 4)
    {
        void* data = nullptr;
        ASSERT_TRUE(vbo.GetChunk(kPositionColor, 4, 0, kDrawQuads, &data, nullptr));
        const float corners[4][3] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        auto* bytes = static_cast<uint8_t*>(data);
        for (int v = 0; v < 4; ++v, bytes += 16)
        {
            std::memcpy(bytes, corners[v], 12);
            std::memcpy(bytes + 12, rgba, 4);
        }
        vbo.ReleaseChunk(vertices, 0);
    }

    ChannelAssigns m_Channels;
};

TEST_F(VertexBuffersGLES, ChunksReserveTheirStrideTimesTheirVertices)
{
    struct Case
    {
        uint32_t mask, vertices;
        size_t bytes;
    };
    const Case cases[] = {
        {kPositionOnly, 9, 112}, // 108, not a multiple of 8: plus 4
        {kPositionOnly, 10, 120},
        {kPositionOnly, 0, 96}, // no count: room for 8
        {kPositionColor | 1u << kShaderChannelTangent, 1, 32},
    };
    for (const Case& c : cases)
    {
        DynamicGLESVBO vbo(*m_Device);
        void* vertices = nullptr;
        void* indices = &vertices;
        ASSERT_TRUE(vbo.GetChunk(c.mask, c.vertices, 6, kDrawTriangleStrip, &vertices, &indices));
        EXPECT_EQ(c.bytes, vbo.GetVertexCapacity()) << c.vertices;
        EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(vertices) % 32);
        EXPECT_EQ(nullptr, indices) << "a strip chunk takes no indices";
    }

    // A larger chunk grows the buffer and keeps what was written.
    DynamicGLESVBO vbo(*m_Device);
    void* vertices = nullptr;
    ASSERT_TRUE(vbo.GetChunk(kPositionOnly, 1, 0, kDrawTriangleStrip, &vertices, nullptr));
    static_cast<uint8_t*>(vertices)[0] = 42;
    ASSERT_TRUE(vbo.GetChunk(kPositionOnly, 100, 30, kDrawIndexedTriangles, &vertices, nullptr));
    EXPECT_EQ(42, static_cast<uint8_t*>(vertices)[0]);
    EXPECT_EQ(60u, vbo.GetIndexCapacity());
}

TEST_F(VertexBuffersGLES, QuadChunkDrawsFromClientMemory)
{
    ClearTo(0, 0, 0);
    m_Device->ResetFrameStats();
    DynamicVBO& vbo = m_Device->GetDynamicVBO();
    FillQuadChunk(vbo, {0, 255, 0, 255});
    vbo.DrawChunk(m_Channels);
    EXPECT_EQ(255, Center().g);
    EXPECT_EQ(0, Center().r);
    EXPECT_EQ(1, m_Device->GetFrameStats().frame.drawCalls);
    EXPECT_EQ(2, m_Device->GetFrameStats().frame.triangles);

    // Drawn again with the colour channel read but not carried: the current colour shows.
    m_Device->SetColor(ColorRGBAf(1, 0, 0, 1));
    void* data = nullptr;
    ASSERT_TRUE(vbo.GetChunk(kPositionOnly, 4, 0, kDrawQuads, &data, nullptr));
    const float corners[12] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
    std::memcpy(data, corners, sizeof(corners));
    vbo.ReleaseChunk(4, 0);
    GLCallLog log;
    vbo.DrawChunk(m_Channels);
    EXPECT_EQ(255, Center().r);
    EXPECT_TRUE(log.Has("DisableClientState", {GL_COLOR_ARRAY})) << log.Describe();
}

TEST_F(VertexBuffersGLES, EmptyChunksDrawNothing)
{
    DynamicVBO& vbo = m_Device->GetDynamicVBO();
    GLCallLog log;
    FillQuadChunk(vbo, {255, 255, 255, 255}, 0);
    vbo.DrawChunk(m_Channels);
    void* vertices = nullptr;
    void* indices = nullptr;
    ASSERT_TRUE(vbo.GetChunk(kPositionOnly, 3, 3, kDrawIndexedTriangles, &vertices, &indices));
    ASSERT_NE(nullptr, indices);
    vbo.ReleaseChunk(3, 0); // vertices but no indices
    vbo.DrawChunk(m_Channels);
    EXPECT_EQ(0, log.Count("DrawElements") + log.Count("DrawArrays")) << log.Describe();
}

TEST_F(VertexBuffersGLES, TexGenFromPositionsFeedsThreeComponents)
{
    m_Device->SetTexture(kShaderFragment, 0, 0, TextureID(80), kTexDim2D, 0.0f);
    m_Device->SetTextureTransform(0, kTexDim2D, kTexGenObject, true, IdentityMatrixGLES());
    ASSERT_TRUE(m_Device->AnyTexGenNeedsPosition());
    DynamicVBO& vbo = m_Device->GetDynamicVBO();
    FillQuadChunk(vbo, {255, 255, 255, 255});
    GLCallLog log;
    vbo.DrawChunk(m_Channels);
    EXPECT_TRUE(log.Has("TexCoordPointer", {3, GL_FLOAT, 16, 0})) << log.Describe();
    EXPECT_TRUE(log.Has("EnableClientState", {GL_TEXTURE_COORD_ARRAY}));

    // The device forgets its buffer with the rest of its state and makes a new one on request.
    m_Device->InvalidateState();
    DynamicVBO& again = m_Device->GetDynamicVBO();
    FillQuadChunk(again, {255, 255, 255, 255});
    again.DrawChunk(m_Channels);
}
} // namespace
} // namespace Tarne

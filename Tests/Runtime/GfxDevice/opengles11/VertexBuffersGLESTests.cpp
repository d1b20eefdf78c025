/*
 * Draws small quads through the two vertex paths of the GLES 1.1 device and checks pixels, GL
 * calls and frame statistics. The dynamic buffer is used in the order GetChunk, write,
 * ReleaseChunk, DrawChunk; mesh buffers come from CreateVBO, get their stream mode, vertices and
 * indices, and are drawn with DrawVBO. Both are drawn with the same channel bindings, position and
 * colour, and mostly share one 16-byte vertex layout. The fixture owns the mesh buffers and gives
 * them back to the device before the device's own teardown.
 */
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/opengles11/DynamicVertexBufferGLES.h"
#include "Runtime/GfxDevice/opengles11/VertexBufferGLES.h"
#include "Tests/Runtime/GfxDevice/opengles11/DeviceGLESTest.h"
#include "Tests/Support/GLCallLog.h"
#include "Tests/Support/LogCapture.h"

#include <cstring>
#include <functional>
#include <vector>

namespace Tarne
{
namespace
{
using TestSupport::GLCallLog;
using TestSupport::LogCapture;

// Channel masks hold one bit per shader channel. The shift binds tighter than the OR, so the next
// line needs no brackets.
constexpr uint32_t kPositionOnly = 1u << kShaderChannelVertex;
constexpr uint32_t kPositionColor = kPositionOnly | 1u << kShaderChannelColor;

class VertexBuffersGLES : public DeviceGLESTest
{
protected:
    void SetUp() override
    {
        DeviceGLESTest::SetUp();
        // With identity matrices, corners at -1 and 1 cover the full target, which the pixel
        // checks rely on.
        UseIdentityMatrices();
        m_Channels.Bind(kShaderChannelVertex, kVertexCompVertex);
        m_Channels.Bind(kShaderChannelColor, kVertexCompColor);
    }

    // A full-target quad of one colour as a quad chunk: position (12 bytes) then colour (4).
    void FillQuadChunk(DynamicVBO& vbo, const uint8_t (&rgba)[4], uint32_t vertices = 4)
    {
        void* data = nullptr;
        // Quads take no indices, hence the count of 0 and the null index pointer. A failed ASSERT
        // leaves only this helper; the calling test carries on.
        ASSERT_TRUE(vbo.GetChunk(kPositionColor, 4, 0, kDrawQuads, &data, nullptr));
        const float corners[4][3] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        auto* bytes = static_cast<uint8_t*>(data);
        for (int v = 0; v < 4; ++v, bytes += 16)
        {
            std::memcpy(bytes, corners[v], 12);
            std::memcpy(bytes + 12, rgba, 4);
        }
        // Four vertices are written whatever the count says; passing 0 gives a chunk that is
        // filled but counts as empty.
        vbo.ReleaseChunk(vertices, 0);
    }

    // Position (3 floats) then colour (4 bytes) per vertex, in one stream.
    struct Vertex
    {
        float x, y, z;
        uint8_t r, g, b, a;
    };
    // The result points into the given vector and copies nothing, so the vector must live until
    // UpdateVertexData has returned. A temporary in the same statement is enough.
    static VertexBufferData MakeVertexData(const std::vector<Vertex>& vertices, uint8_t colorFormat = 2)
    {
        VertexBufferData data;
        data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
        // Colour starts at byte 12, after three floats, and has 4 components. The format can be
        // replaced so that a test can pass one the device does not know.
        data.channels[kShaderChannelColor] = {0, 12, colorFormat, 4};
        data.streams[0] = {kPositionColor, 0, 0, sizeof(Vertex), 0};
        data.buffer = reinterpret_cast<const uint8_t*>(vertices.data());
        data.bufferSize = static_cast<uint32_t>(vertices.size() * sizeof(Vertex));
        data.vertexCount = static_cast<uint32_t>(vertices.size());
        return data;
    }
    // A full-target quad of one colour, corners in quad order.
    static std::vector<Vertex> Quad(uint8_t r, uint8_t g, uint8_t b)
    {
        return {{-1, -1, 0, r, g, b, 255}, {1, -1, 0, r, g, b, 255}, {1, 1, 0, r, g, b, 255}, {-1, 1, 0, r, g, b, 255}};
    }

    // Makes a mesh buffer that the fixture owns. The reference is to the buffer itself, so it
    // stays good when m_VBOs grows, and ends with TearDown.
    GLESVBO& MakeVBO(const std::vector<Vertex>& vertices, const std::vector<uint16_t>& indices,
                     VertexStreamMode mode = kStreamModeNoAccess)
    {
        VBO* vbo = m_Device->CreateVBO();
        EXPECT_NE(nullptr, vbo);
        // Registered before it is filled, so it goes back to the device even if the test stops
        // early.
        m_VBOs.emplace_back(vbo, [this](VBO* v) { m_Device->DeleteVBO(v); });
        // The mode comes before the data because it helps decide whether the vertices go to a GL
        // buffer or stay in client memory.
        vbo->SetVertexStreamMode(0, mode);
        vbo->UpdateVertexData(MakeVertexData(vertices));
        vbo->UpdateIndexData({indices.data(), static_cast<uint32_t>(indices.size()), 0});
        return static_cast<GLESVBO&>(*vbo);
    }

    void TearDown() override
    {
        // The deleters call m_Device, so they must run while the base fixture still has it.
        m_VBOs.clear();
        DeviceGLESTest::TearDown();
    }

    ChannelAssigns m_Channels;
    std::vector<std::unique_ptr<VBO, std::function<void(VBO*)>>> m_VBOs;
};

const std::vector<uint16_t> kQuadAsTriangles = {0, 1, 2, 0, 2, 3};
const std::vector<uint16_t> kQuadAsQuad = {0, 1, 2, 3};

TEST_F(VertexBuffersGLES, ChunksReserveTheirStrideTimesTheirVertices)
{
    struct Case
    {
        uint32_t mask, vertices;
        size_t bytes;
    };
    // The stride is the sum of the channels in the mask: 12 for position, so 10 vertices need 120.
    // In the last case position, colour and tangent make 12 + 4 + 16 = 32 for a single vertex.
    const Case cases[] = {
        {kPositionOnly, 9, 112}, // 108, not a multiple of 8: plus 4
        {kPositionOnly, 10, 120},
        {kPositionOnly, 0, 96}, // no count: room for 8
        {kPositionColor | 1u << kShaderChannelTangent, 1, 32},
    };
    for (const Case& c : cases)
    {
        // A new buffer for each case, as capacity left from a larger chunk would hide the size
        // asked for.
        DynamicGLESVBO vbo(*m_Device);
        void* vertices = nullptr;
        // Starts out non-null, so the null check below proves that GetChunk cleared it.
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
    // Read through the pointer from the second call; growing may have moved the memory, so the
    // first pointer is no longer usable.
    EXPECT_EQ(42, static_cast<uint8_t*>(vertices)[0]);
    // Index capacity is counted in bytes: 30 indices of 2 bytes.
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
    // The chunk carries positions only, although m_Channels still binds colour.
    ASSERT_TRUE(vbo.GetChunk(kPositionOnly, 4, 0, kDrawQuads, &data, nullptr));
    const float corners[12] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
    std::memcpy(data, corners, sizeof(corners));
    vbo.ReleaseChunk(4, 0);
    GLCallLog log;
    vbo.DrawChunk(m_Channels);
    EXPECT_EQ(255, Center().r);
    // The first draw left the colour array on. If it stayed on, GL would go on reading colours
    // through the old pointer.
    EXPECT_TRUE(log.Has("DisableClientState", {GL_COLOR_ARRAY})) << log.Describe();
}

TEST_F(VertexBuffersGLES, EmptyChunksDrawNothing)
{
    DynamicVBO& vbo = m_Device->GetDynamicVBO();
    GLCallLog log;
    // There are two ways to be empty: no vertices here, and vertices without indices in an indexed
    // chunk below.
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
    // The chunk has no texture coordinates, so the positions are fed in their place: 3 floats, 16
    // bytes apart, from the start of the vertex.
    EXPECT_TRUE(log.Has("TexCoordPointer", {3, GL_FLOAT, 16, 0})) << log.Describe();
    EXPECT_TRUE(log.Has("EnableClientState", {GL_TEXTURE_COORD_ARRAY}));

    // The device forgets its buffer with the rest of its state and makes a new one on request.
    m_Device->InvalidateState();
    DynamicVBO& again = m_Device->GetDynamicVBO();
    FillQuadChunk(again, {255, 255, 255, 255});
    again.DrawChunk(m_Channels);
}
TEST_F(VertexBuffersGLES, MeshBuffersDrawFromGLBufferOrClientMemory)
{
    // Static data goes to a GL buffer; dynamic data only on Adreno, elsewhere it draws from the CPU
    // copy. Indices never go to GL, and every kind draws the same picture.
    const struct
    {
        const char* what;
        bool dynamic, adreno, quads, hasBuffer;
    } cases[] = {
        {"static", false, false, false, true},
        {"static quads", false, false, true, true},
        {"dynamic", true, false, false, false},
        {"dynamic on Adreno", true, true, false, true},
    };
    for (const auto& c : cases)
    {
        // Must be set before MakeVBO, since it decides whether dynamic data gets a GL buffer.
        GetDeviceCaps().gles11IsAdreno = c.adreno;
        GLESVBO& vbo = MakeVBO(Quad(0, 255, 0), c.quads ? kQuadAsQuad : kQuadAsTriangles,
                               c.dynamic ? kStreamModeDynamic : kStreamModeNoAccess);
        EXPECT_EQ(c.hasBuffer, vbo.GetVertexBufferName() != 0) << c.what;
        EXPECT_TRUE(vbo.IsUsingSourceIndices());
        EXPECT_FALSE(vbo.IsVertexBufferLost()) << c.what;

        ClearTo(0, 0, 0);
        m_Device->ResetFrameStats();
        GLCallLog log;
        vbo.DrawVBO(m_Channels, 0, c.quads ? 4 : 6, c.quads ? kPrimitiveQuads : kPrimitiveTriangles, 0, 4);
        EXPECT_EQ(255, Center().g) << c.what;
        EXPECT_EQ(255, m_GL.ReadPixel(0, 0).g) << c.what << ": both triangles";
        // GL ES has no quads, so the four quad indices have to go out as six triangle indices.
        EXPECT_TRUE(log.Has("DrawElements", {GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, 0})) << c.what << log.Describe();
        EXPECT_EQ(1, m_Device->GetFrameStats().frame.drawCalls);
        EXPECT_EQ(2, m_Device->GetFrameStats().frame.triangles) << c.what;

        // A buffer in GL draws again from the vertex array object recorded for these channels.
        log.Clear();
        vbo.DrawVBO(m_Channels, 0, c.quads ? 4 : 6, c.quads ? kPrimitiveQuads : kPrimitiveTriangles, 0, 4);
        if (m_Device->HasVertexArrayObjects())
        {
            // The vertex array object remembers the pointers, so the second draw sets none. Data
            // drawn from client memory gets no such object and sets its pointer on each draw.
            EXPECT_EQ(c.hasBuffer ? 0 : 1, log.Count("VertexPointer")) << c.what << log.Describe();
            EXPECT_EQ(c.hasBuffer ? 1u : 0u, vbo.GetVertexArrayCount()) << c.what;
        }

        // An update refills the whole buffer, counted as one upload.
        m_Device->ResetFrameStats();
        log.Clear();
        // The temporary quad is gone after this statement, so the draw below also shows that the
        // buffer kept its own copy.
        vbo.UpdateVertexData(MakeVertexData(Quad(255, 0, 0)));
        EXPECT_EQ(c.hasBuffer ? 1 : 0, log.Count("BufferData")) << c.what;
        EXPECT_EQ(c.hasBuffer ? 1 : 0, m_Device->GetFrameStats().frame.vertexBufferUploads) << c.what;
        vbo.DrawVBO(m_Channels, 0, c.quads ? 4 : 6, c.quads ? kPrimitiveQuads : kPrimitiveTriangles, 0, 4);
        // There was no clear since the green draw, so red can only come from the updated vertices.
        EXPECT_EQ(255, Center().r) << c.what;
        // Mesa's ES 1.1 contexts list vertex array objects but refuse them: the caps must know.
        EXPECT_EQ(GLenum(GL_NO_ERROR), GetGLES().GetError()) << c.what;
    }
}

TEST_F(VertexBuffersGLES, MeshBufferKeepsItsOwnIndicesAndRefusesDrawsPastThem)
{
    std::vector<uint16_t> indices = kQuadAsTriangles;
    GLESVBO& vbo = MakeVBO(Quad(0, 0, 255), indices);
    // Assigning the same size reuses the storage, so this overwrites the very memory handed to
    // UpdateIndexData. A buffer that had kept the pointer would now draw with index 65535.
    indices.assign(indices.size(), 0xFFFF); // the mesh reuses its memory
    ClearTo(0, 0, 0);
    vbo.DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(255, Center().b);

    LogCapture capture;
    GLCallLog log;
    // The offset is in bytes: 4 bytes skip 2 indices, and 2 + 6 = 8 is more than the 6 held. The
    // draw is refused as a whole, not shortened.
    vbo.DrawVBO(m_Channels, 2 * 2, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_TRUE(capture.Contains("reaches past the 6 indices")) << capture.Text();
    vbo.UpdateIndexData({nullptr, 0, 0});
    vbo.DrawVBO(m_Channels, 0, 0, kPrimitiveTriangles, 0, 4);
    // Covers both draws above: the refused one and the one with no indices left.
    EXPECT_EQ(0, log.Count("DrawElements")) << log.Describe();
}

TEST_F(VertexBuffersGLES, ChannelOfUnknownFormatIsLoggedAndFeedsNothing)
{
    const std::vector<Vertex> quad = Quad(255, 255, 255);
    // Built by hand because MakeVBO has no way to pass a colour format.
    VBO* vbo = m_Device->CreateVBO();
    m_VBOs.emplace_back(vbo, [this](VBO* v) { m_Device->DeleteVBO(v); });
    vbo->UpdateVertexData(MakeVertexData(quad, 7));
    vbo->UpdateIndexData({kQuadAsTriangles.data(), 6, 0});
    m_Device->SetColor(ColorRGBAf(1, 0, 0, 1));
    ClearTo(0, 0, 0);
    LogCapture capture;
    GLCallLog log;
    vbo->DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_TRUE(capture.Contains("Vertex channel has invalid type for GLES")) << capture.Text();
    EXPECT_EQ(0, log.Count("ColorPointer"));
    EXPECT_EQ(255, Center().r) << "the current colour shows";
    // The vertices are white, so any green would mean that their colours were read after all.
    EXPECT_EQ(0, Center().g);
}

TEST_F(VertexBuffersGLES, BuffersAreRemadeFromTheirCopiesAfterAReload)
{
    GLESVBO& mapped = MakeVBO(Quad(0, 0, 0), kQuadAsTriangles, kStreamModeWritePersist);
    GLESVBO& kept = MakeVBO(Quad(0, 255, 0), kQuadAsTriangles);

    // Writing through a mapped stream reaches GL on unmapping.
    VertexStreamData stream;
    ASSERT_TRUE(mapped.MapVertexStream(stream, 0));
    // Byte 12 of a vertex is its red, so this turns the black quad red. Stepping by the stream's
    // stride keeps the loop right for the layout that was mapped.
    for (uint32_t v = 0; v < stream.vertexCount; ++v)
        stream.buffer[v * stream.stride + 12] = 255;
    mapped.UnmapVertexStream(0);
    EXPECT_FALSE(mapped.IsVertexStreamMapped(0));
    ClearTo(0, 0, 0);
    mapped.DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(255, Center().r);

    // A rebuilt context holds none of the old buffers; each is made again from its CPU copy.
    GLCallLog log;
    m_Device->ReloadResources();
    // One new buffer for each of the two meshes, both made during the reload and not on the next
    // draw.
    EXPECT_EQ(2, log.Count("GenBuffers")) << log.Describe();
    EXPECT_EQ(0, log.Count("DeleteBuffers")) << "the old names went with the old context";
    ClearTo(0, 0, 0);
    // The vector that held this quad is long gone, so green proves that the buffer's own copy was
    // uploaded.
    kept.DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(255, Center().g);
}
} // namespace
} // namespace Tarne

/*
 * Draws small meshes into a 16 by 16 OpenGL ES 2.0 target and checks the vertex buffers by the
 * pixels read back, the GL calls recorded, the messages logged and the counters kept. The fixture
 * reads the caps, creates a device, then installs a hand-written program, and TearDown releases
 * them while the context still exists. Picture tests draw a mesh once as the reference, then
 * clear, draw by another path and compare. Call tests put a GLCallLog or LogCapture in scope just
 * before the step they examine, so that setup stays out of the result. Tests may change the shared
 * device caps, because the fixture saves and restores them.
 */
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/opengles20/CapsGLES20.h"
#include "Runtime/GfxDevice/opengles20/DynamicVertexBufferGLES20.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/opengles20/VertexBufferGLES20.h"
#include "Runtime/Utilities/GPUAllocation.h"
#include "Runtime/Utilities/Logging.h"
#include "Tests/Support/GLCallLog.h"
#include "Tests/Support/GLProgram.h"
#include "Tests/Support/HeadlessGLContext.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace Tarne
{
namespace
{
using TestSupport::GLCallLog;
using TestSupport::HeadlessGLContext;
using TestSupport::LogCapture;
using RGBA = HeadlessGLContext::RGBA;

// Position (3 floats) then colour (4 bytes) per vertex: the layout of a dynamic chunk with those
// two channels, so one vertex array serves every draw path.
struct Vertex
{
    float x, y, z;
    uint8_t r, g, b, a;
};
// MakeVertexData hard-codes the colour at byte 12, after three 4-byte floats, so padding or a new
// field here would misplace the channels.
static_assert(sizeof(Vertex) == 16);
constexpr uint32_t kPositionAndColor = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor);

// The device with a hand-written program put in place where draws prepare themselves, and
// texture-coordinate generation the test chooses.
class TestDevice final : public GfxDeviceGLES20
{
public:
    // A non-zero program replaces the device's own preparation entirely; zero falls through to the
    // base class, which the device preparation test uses.
    void BeforeDrawCall(bool immediateMode) override
    {
        if (program != 0)
            GetGLES().UseProgram(program);
        else
            GfxDeviceGLES20::BeforeDrawCall(immediateMode);
    }
    bool AnyTexGenNeedsPosition() const override { return texgenPosition != 0; }
    // Bit n of the mask stands for texture unit n: a mask of 2 answers true for unit 1 and false
    // for unit 0.
    bool TexGenNeedsPosition(int unit) const override { return (texgenPosition >> unit) & 1; }

    GLuint program = 0;
    uint32_t texgenPosition = 0;
};

// The result points into the vector and does not own it. The vector must live through the upload,
// and for a dynamic stream as long as the buffer may draw from it.
VertexBufferData MakeVertexData(const std::vector<Vertex>& vertices)
{
    VertexBufferData data;
    data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    // Four colour components start at byte 12 of the vertex, right behind the three position
    // floats.
    data.channels[kShaderChannelColor] = {0, 12, 2, 4};
    data.streams[0] = {kPositionAndColor, 0, 0, sizeof(Vertex), 0};
    data.buffer = reinterpret_cast<const uint8_t*>(vertices.data());
    data.bufferSize = static_cast<uint32_t>(vertices.size() * sizeof(Vertex));
    data.vertexCount = static_cast<uint32_t>(vertices.size());
    return data;
}

// A quad over the middle of the target with a colour per corner, in quad order.
const std::vector<Vertex> kQuad = {
    {-0.5f, -0.5f, 0, 255, 0, 0, 255},
    {0.5f, -0.5f, 0, 0, 255, 0, 255},
    {0.5f, 0.5f, 0, 0, 0, 255, 255},
    {-0.5f, 0.5f, 0, 255, 255, 0, 255},
};
// Both triangles share the diagonal from corner 0 to corner 2. The corner colours differ, so a
// quad split along the other diagonal would interpolate to a different picture and fail the
// comparisons.
const std::vector<uint16_t> kQuadAsTriangles = {0, 1, 2, 0, 2, 3};
const std::vector<uint16_t> kQuadAsQuad = {0, 1, 2, 3};

// Owns the context, the device and the buffers a test makes. A test that creates a buffer through
// m_Device directly must either add it to m_VBOs or delete it itself.
class VertexBuffersGLES20 : public ::testing::Test
{
protected:
    // Clip coordinates map to pixels as (c + 1) * 8, so a quad from -0.5 to 0.5 covers pixels 4 to
    // 11 on both axes.
    static constexpr int kSize = 16;
    using Picture = std::vector<RGBA>;

    void SetUp() override
    {
        // Everything below needs a current context. A failure here skips the test body but still
        // runs TearDown, which is why that checks m_Device.
        ASSERT_TRUE(m_GL.IsValid()) << m_GL.Error();
        // Saved before InitCapsGLES20 overwrites them, so that flags a test sets, such as
        // hasMapBuffer, do not leak into later tests.
        m_SavedCaps = GetDeviceCaps();
        // The driver strings and the extension list would fill the test output.
        SetConsoleWriter([](int, const char*) {});
        InitCapsGLES20(GetDeviceCaps());
        m_Device = std::make_unique<TestDevice>();
        SetConsoleWriter(nullptr);
        m_Device->SetViewport(0, 0, kSize, kSize);
        m_Device->program = MakeProgram();
        // These two bindings match the attributes of the hand-written program and are the channels
        // of kPositionAndColor.
        m_Channels.Bind(kShaderChannelVertex, kVertexCompVertex);
        m_Channels.Bind(kShaderChannelColor, kVertexCompColor);
    }
    void TearDown() override
    {
        // Buffers are deleted through the device, so this has to come before the device itself is
        // reset.
        for (VBO* vbo : m_VBOs)
            m_Device->DeleteVBO(vbo);
        if (m_Device)
            GetGLES().DeleteProgram(m_Device->program);
        m_Device.reset();
        GetDeviceCaps() = m_SavedCaps;
    }

    // The positions are used as clip coordinates with no matrix, which lets tests work out covered
    // pixels by hand. Position is expected at attribute 0 and colour at attribute 1, the indices
    // the call log tests look for.
    static GLuint MakeProgram()
    {
        const char* vs = "attribute vec4 _glesVertex; attribute vec4 _glesColor; varying lowp vec4 c;"
                         "void main() { gl_Position = _glesVertex; c = _glesColor; }";
        const char* fs = "varying lowp vec4 c; void main() { gl_FragColor = c; }";
        const GLuint program = TestSupport::BuildGLProgram(vs, fs, {"_glesVertex", "_glesColor"});
        EXPECT_NE(0u, program);
        return program;
    }

    // Creates a buffer, fills it and leaves its deletion to TearDown. With dynamicVertices the
    // buffer draws from the caller's memory, so the vertices passed must outlive its draws; kQuad
    // does.
    GLES2VBO& MakeVBO(const std::vector<Vertex>& vertices, const std::vector<uint16_t>& indices,
                      bool dynamicVertices = false)
    {
        VBO* vbo = m_Device->CreateVBO();
        m_VBOs.push_back(vbo);
        // The mode is set before the upload because it decides whether the vertices go into a GL
        // buffer or stay in client memory.
        if (dynamicVertices)
            vbo->SetVertexStreamMode(0, kStreamModeDynamic);
        vbo->UpdateVertexData(MakeVertexData(vertices));
        vbo->UpdateIndexData({indices.data(), static_cast<uint32_t>(indices.size()), 0});
        return static_cast<GLES2VBO&>(*vbo);
    }

    // Alpha is cleared to 1 so that an untouched pixel equals kBlack, and depth to 1, the far end,
    // so that nearer geometry passes a less test.
    void ClearTarget() { m_Device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0); }

    static Picture Read(const HeadlessGLContext& gl)
    {
        Picture picture;
        // Rows follow one another from y = 0, so pixel (x, y) lands at index y * kSize + x.
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                picture.push_back(gl.ReadPixel(x, y));
        return picture;
    }
    // Reads the fixture's context; a test that makes a second context passes that one to the
    // static overload.
    Picture Read() const { return Read(m_GL); }

    // kQuad through the dynamic buffer as one quad chunk.
    void DrawQuadChunk()
    {
        // A chunk goes through a fixed order: GetChunk grants memory, the caller writes it,
        // ReleaseChunk states how much was used, and DrawChunk draws that amount.
        DynamicVBO& dynamic = m_Device->GetDynamicVBO();
        void* vertices = nullptr;
        // A failed assertion leaves this helper but not the calling test, which then reports a
        // picture mismatch as well.
        ASSERT_TRUE(dynamic.GetChunk(kPositionAndColor, 4, 0, kDrawQuads, &vertices, nullptr));
        std::memcpy(vertices, kQuad.data(), 4 * sizeof(Vertex));
        dynamic.ReleaseChunk(4, 0);
        dynamic.DrawChunk(m_Channels);
    }

    // Declared first and so destroyed last, after the device and the other members.
    HeadlessGLContext m_GL{HeadlessGLContext::API::kGLES20, kSize, kSize};
    DeviceCaps m_SavedCaps;
    std::unique_ptr<TestDevice> m_Device;
    ChannelAssigns m_Channels;
    // Non-owning pointers: the device creates and deletes the buffers, and this list tells
    // TearDown which ones are left.
    std::vector<VBO*> m_VBOs;
};

constexpr RGBA kBlack{0, 0, 0, 255};
constexpr RGBA kRed{255, 0, 0, 255};

// Reference and candidates must match exactly, without tolerance, since they run the same program
// over the same corners and the same diagonal.
TEST_F(VertexBuffersGLES20, StaticClientQuadCustomIndexedAndChunkDrawsOfOneMeshGiveOnePicture)
{
    ClearTarget();
    GLES2VBO& staticVBO = MakeVBO(kQuad, kQuadAsTriangles);
    staticVBO.DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4);
    const Picture reference = Read();
    ASSERT_EQ(kBlack, reference[0]);
    // Index 136 is pixel (8, 8), inside the quad. Without this check, paths that draw nothing
    // would match an empty reference.
    ASSERT_NE(kBlack, reference[kSize * kSize / 2 + kSize / 2]);

    GLES2VBO& clientVBO = MakeVBO(kQuad, kQuadAsTriangles, true);
    GLES2VBO& quadVBO = MakeVBO(kQuad, kQuadAsQuad);
    // Confirms that the two buffers really differ in kind: the dynamic one has no GL vertex buffer
    // and the static one has, so the draws below take different paths.
    ASSERT_EQ(0u, clientVBO.GetVertexBufferName());
    ASSERT_NE(0u, staticVBO.GetVertexBufferName());
    std::vector<uint16_t> custom = kQuadAsTriangles;

    const struct
    {
        const char* path;
        std::function<void()> draw;
    } paths[] = {
        {"static again, from its vertex array object",
            [&] { staticVBO.DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4); }},
        {"client memory", [&] { clientVBO.DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4); }},
        {"quads", [&] { quadVBO.DrawVBO(m_Channels, 0, 4, kPrimitiveQuads, 0, 4); }},
        {"custom indexed from the ring",
            [&] { staticVBO.DrawCustomIndexed(m_Channels, custom.data(), 6, kPrimitiveTriangles, 0, 4, 4); }},
        {"custom indexed from client memory",
            [&] {
                // The flag is raised just around this draw to steer the custom indices away from
                // the ring; left on, it would also affect the entries that follow.
                GetDeviceCaps().isMaliForVertexBuffers = true;
                staticVBO.DrawCustomIndexed(m_Channels, custom.data(), 6, kPrimitiveTriangles, 0, 4, 4);
                GetDeviceCaps().isMaliForVertexBuffers = false;
            }},
        {"dynamic quad chunk", [&] { DrawQuadChunk(); }},
        {"dynamic quad chunk after a rebuild, with a new quad index buffer",
            [&] {
                // The order of the table matters: this rebuild is also the one that the last
                // entry, the static draw, relies on.
                m_Device->ReloadResources();
                DrawQuadChunk();
            }},
        {"static after a rebuild", [&] { staticVBO.DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4); }},
    };
    for (const auto& path : paths)
    {
        ClearTarget();
        path.draw();
        EXPECT_EQ(reference, Read()) << path.path;
    }
    EXPECT_EQ(GL_NO_ERROR, GetGLES().GetError());
}

// Draws one mesh with the hand-written program and again with the program the device chooses, and
// expects nearly equal pictures.
TEST_F(VertexBuffersGLES20, DrawThroughTheDevicePreparationGivesTheSamePicture)
{
    GLES2VBO& vbo = MakeVBO(kQuad, kQuadAsTriangles);
    ClearTarget();
    vbo.DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4);
    const Picture reference = Read();
    ASSERT_NE(kBlack, reference[kSize * kSize / 2 + kSize / 2]);

    // The generated fixed-function program: unlit, coloured by the vertices, identity matrices.
    const GLuint handWritten = m_Device->program;
    // Zero makes TestDevice::BeforeDrawCall hand over to the device's own preparation.
    m_Device->program = 0;
    ClearTarget();
    vbo.DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4);
    const Picture prepared = Read();
    // Put back because TearDown deletes whatever program the device holds at that point.
    m_Device->program = handWritten;
    // Fatal on a mismatch, as the loop below indexes both pictures with one counter.
    ASSERT_EQ(reference.size(), prepared.size());
    // The two programs compute colour by different routes, so a channel may differ by up to 2 of
    // 255.
    for (size_t i = 0; i < reference.size(); ++i)
        for (auto channel : {&RGBA::r, &RGBA::g, &RGBA::b, &RGBA::a})
            EXPECT_NEAR(reference[i].*channel, prepared[i].*channel, 2) << "pixel " << i;
    EXPECT_EQ(GL_NO_ERROR, GetGLES().GetError());
}

TEST_F(VertexBuffersGLES20, TriangleCoversItsPixelsAndNoOthers)
{
    // Corners at pixels (1.6, 1.6), (14.4, 1.6), (1.6, 14.4): a pixel centre is inside when
    // x > 1.6, y > 1.6 and x + y < 16; centres on the long edge are left to the fill rule.
    const std::vector<Vertex> triangle = {
        {-0.8f, -0.8f, 0, 255, 0, 0, 255}, {0.8f, -0.8f, 0, 255, 0, 0, 255}, {-0.8f, 0.8f, 0, 255, 0, 0, 255}};
    ClearTarget();
    MakeVBO(triangle, {0, 1, 2}).DrawVBO(m_Channels, 0, 3, kPrimitiveTriangles, 0, 3);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
        {
            const float cx = x + 0.5f, cy = y + 0.5f;
            // The comparison is exact because halves have no rounding error in a float: pixel (8,
            // 7) gives 8.5 + 7.5 = 16 and is skipped.
            if (cx + cy == 16.0f)
                continue;
            // Pixel column 1 has its centre at 1.5, left of 1.6 and so outside; column 2, at 2.5,
            // can be inside.
            const bool inside = cx > 1.6f && cy > 1.6f && cx + cy < 16.0f;
            EXPECT_EQ(inside ? kRed : kBlack, m_GL.ReadPixel(x, y)) << x << ", " << y;
        }
}

// Draws a near red and a far green triangle in both orders; red must win each time, which drawing
// order alone could not achieve.
TEST_F(VertexBuffersGLES20, OverlappingTrianglesKeepDepthOrder)
{
    // Full-width triangle at one depth with its tip at the middle of the top edge, so the centre
    // is covered and the top corners stay black.
    auto triangle = [](float z, uint8_t r, uint8_t g) {
        return std::vector<Vertex>{{-1, -1, z, r, g, 0, 255}, {1, -1, z, r, g, 0, 255}, {0, 1, z, r, g, 0, 255}};
    };
    GLES2VBO& nearRed = MakeVBO(triangle(-0.5f, 255, 0), {0, 1, 2});
    GLES2VBO& farGreen = MakeVBO(triangle(0.5f, 0, 255), {0, 1, 2});
    // With the default depth range, z of -0.5 becomes depth 0.25 and 0.5 becomes 0.75. Red drawn
    // first therefore blocks green, and red drawn second replaces it.
    m_Device->SetDepthState(m_Device->CreateDepthState({true, kFuncLess}));
    for (bool nearFirst : {true, false})
    {
        ClearTarget();
        for (GLES2VBO* vbo : nearFirst ? std::vector{&nearRed, &farGreen} : std::vector{&farGreen, &nearRed})
            vbo->DrawVBO(m_Channels, 0, 3, kPrimitiveTriangles, 0, 3);
        EXPECT_EQ(kRed, m_GL.ReadPixel(kSize / 2, kSize / 2)) << "near first: " << nearFirst;
        // The top-left pixel lies beside the tip, so it shows that the clear took effect and the
        // triangles kept their shape.
        EXPECT_EQ(kBlack, m_GL.ReadPixel(0, kSize - 1));
    }
}

TEST_F(VertexBuffersGLES20, QuadExpansionAndRebuildReadTheBufferOwnIndices)
{
    // The mesh frees (here: overwrites) its indices once the buffer holds them.
    std::vector<uint16_t> meshIndices = kQuadAsQuad;
    GLES2VBO& vbo = MakeVBO(kQuad, meshIndices);
    // The test means something only if the buffer keeps its own indices; one reading the mesh's
    // memory would rightly change with it.
    ASSERT_FALSE(vbo.IsUsingSourceIndices());
    ClearTarget();
    vbo.DrawVBO(m_Channels, 0, 4, kPrimitiveQuads, 0, 4);
    const Picture reference = Read();
    // With six zeros or four, triangles collapse to a point and draw nothing, so any later read of
    // the mesh's indices shows up as a missing picture.
    std::fill(meshIndices.begin(), meshIndices.end(), 0);

    ClearTarget();
    vbo.DrawVBO(m_Channels, 0, 4, kPrimitiveQuads, 0, 4);
    EXPECT_EQ(reference, Read()) << "quad expansion";

    // Triangles from the same indices after a rebuild, drawn from the rebuilt index buffer.
    m_Device->ReloadResources();
    ClearTarget();
    // The first three indices, 0, 1, 2, cover the half of the quad below its diagonal, and pixel
    // (10, 6) lies in that half.
    vbo.DrawVBO(m_Channels, 0, 3, kPrimitiveTriangles, 0, 4);
    EXPECT_NE(kBlack, m_GL.ReadPixel(kSize / 2 + 2, kSize / 2 - 2)) << "rebuilt index buffer";
}

TEST_F(VertexBuffersGLES20, MappedVerticesSurviveContextRebuild)
{
    // Set before the buffer is created; TearDown restores the caps.
    GetDeviceCaps().hasMapBuffer = true;
    GLES2VBO& vbo = MakeVBO(kQuad, kQuadAsTriangles);
    vbo.SetVertexStreamMode(0, kStreamModeWritePersist);

    // Move the quad into the lower-left corner through a mapping.
    VertexStreamData mapped;
    ASSERT_TRUE(vbo.MapVertexStream(mapped, 0));
    ASSERT_TRUE(vbo.IsVertexStreamMapped(0));
    ASSERT_EQ(4u, mapped.vertexCount);
    // Steps by the stride the mapping reports and changes the positions in place, leaving the
    // colours as they were uploaded.
    for (uint32_t v = 0; v < mapped.vertexCount; ++v)
    {
        Vertex* vertex = reinterpret_cast<Vertex*>(mapped.buffer + v * mapped.stride);
        vertex->x -= 0.5f;
        vertex->y -= 0.5f;
    }
    vbo.UnmapVertexStream(0);
    EXPECT_FALSE(vbo.IsVertexStreamMapped(0));

    // The reload at the end of the first pass sets up the second one, so both passes run the same
    // checks.
    for (const char* when : {"after unmapping", "after a rebuild"})
    {
        ClearTarget();
        vbo.DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4);
        // The moved quad spans clip -1 to 0, pixels 0 to 7. Pixel (3, 3) is outside the original
        // quad, so it would turn black if a rebuild went back to the positions in kQuad.
        EXPECT_NE(kBlack, m_GL.ReadPixel(3, 3)) << when;
        EXPECT_EQ(kBlack, m_GL.ReadPixel(kSize - 4, kSize - 4)) << when;
        m_Device->ReloadResources();
    }
}

TEST_F(VertexBuffersGLES20, BuffersDrawInARebuiltContextAndKeepTheirBookkeeping)
{
    // The dynamic buffer's rings first, as in the player, so that the new context hands the VBOs
    // names the old rings still hold.
    m_Device->GetDynamicVBO();
    std::vector<uint16_t> meshIndices = kQuadAsTriangles;
    GLES2VBO& first = MakeVBO(kQuad, kQuadAsQuad);
    MakeVBO(kQuad, kQuadAsTriangles, true);
    GLES2VBO& last = MakeVBO(kQuad, meshIndices);
    // The rebuild has to restore the indices from what the buffer kept, since the mesh's copy now
    // holds zeros.
    std::fill(meshIndices.begin(), meshIndices.end(), 0);
    DrawQuadChunk(); // makes the shared quad index buffer
    ClearTarget();
    last.DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4);
    const Picture reference = Read();
    // Taken once the rings, the buffers and the shared quad index buffer exist, so that the total
    // after the rebuild can be compared with it.
    const size_t registered = GetRegisteredGPUMemory();

    // Making this context also makes it current, so the reload below creates its GL objects here
    // and not in m_GL.
    HeadlessGLContext rebuilt{HeadlessGLContext::API::kGLES20, kSize, kSize};
    ASSERT_TRUE(rebuilt.IsValid()) << rebuilt.Error();
    // Starts before the reload so that a buffer name entered twice while the buffers are rebuilt
    // is caught.
    LogCapture logged;
    m_Device->ReloadResources();
    // The old program name belongs to the first context, so the program is built again in this
    // one.
    m_Device->program = MakeProgram();
    m_Device->SetViewport(0, 0, kSize, kSize);

    std::vector<uint16_t> custom = kQuadAsTriangles;
    const struct
    {
        const char* path;
        std::function<void()> draw;
    } paths[] = {
        {"static", [&] { last.DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4); }},
        {"quads", [&] { first.DrawVBO(m_Channels, 0, 4, kPrimitiveQuads, 0, 4); }},
        {"custom indexed from the rebuilt ring",
            [&] { last.DrawCustomIndexed(m_Channels, custom.data(), 6, kPrimitiveTriangles, 0, 4, 4); }},
        {"quad chunk", [&] { DrawQuadChunk(); }},
    };
    for (const auto& path : paths)
    {
        ClearTarget();
        path.draw();
        EXPECT_EQ(reference, Read(rebuilt)) << path.path;
    }
    EXPECT_EQ(GL_NO_ERROR, GetGLES().GetError());
    // The quad index buffer is back too, so every buffer is entered once under its new name.
    EXPECT_FALSE(logged.Contains("already registered")) << logged.Text();
    EXPECT_EQ(registered, GetRegisteredGPUMemory());

    // Everything goes while the rebuilt context is current.
    for (VBO* vbo : m_VBOs)
        m_Device->DeleteVBO(vbo);
    // The local context is gone by the time TearDown runs. With the list empty and the device
    // reset, TearDown has no GL objects left to release.
    m_VBOs.clear();
    GetGLES().DeleteProgram(m_Device->program);
    m_Device.reset();
}

TEST_F(VertexBuffersGLES20, InputsTheDataLacksStayDisabled)
{
    ChannelAssigns channels = m_Channels;
    // Asks for a texture coordinate that MakeVertexData never supplies. Its attribute is index 4,
    // which must stay disabled while position and colour are fed.
    channels.Bind(kShaderChannelTexCoord1, kVertexCompTexCoord1);
    GLES2VBO& vbo = MakeVBO(kQuad, kQuadAsTriangles);
    GLCallLog log;
    vbo.DrawVBO(channels, 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_FALSE(log.Has("EnableVertexAttribArray", {4})) << log.Describe();
    EXPECT_TRUE(log.Has("EnableVertexAttribArray", {0}));
    EXPECT_TRUE(log.Has("EnableVertexAttribArray", {1}));
    EXPECT_EQ(1, log.Count("DrawElements"));
}

TEST_F(VertexBuffersGLES20, ChannelOfUnknownFormatIsLoggedAndFeedsNothing)
{
    VBO* vbo = m_Device->CreateVBO();
    m_VBOs.push_back(vbo);
    VertexBufferData data = MakeVertexData(kQuad);
    // The format is changed before the upload, which is why this test does not use MakeVBO.
    data.channels[kShaderChannelColor].format = 7;
    vbo->UpdateVertexData(data);
    vbo->UpdateIndexData({kQuadAsTriangles.data(), 6, 0});
    // Capture begins after the uploads, so the message is expected from the draw.
    LogCapture logged;
    GLCallLog log;
    vbo->DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_TRUE(logged.Contains("Vertex channel has invalid type for GLES"));
    EXPECT_FALSE(log.Has("EnableVertexAttribArray", {1})) << log.Describe();
    EXPECT_TRUE(log.Has("EnableVertexAttribArray", {0}));
}

// Two quads of four indices expand to 2 * 6 = 12 indices and 4 triangles, while the vertex count
// stays at the 8 passed in.
TEST_F(VertexBuffersGLES20, QuadsDrawOfEightIndicesDrawsTwelveAndCountsFourTriangles)
{
    std::vector<Vertex> vertices = kQuad;
    vertices.insert(vertices.end(), kQuad.begin(), kQuad.end());
    GLES2VBO& vbo = MakeVBO(vertices, {0, 1, 2, 3, 4, 5, 6, 7});
    m_Device->ResetFrameStats();
    GLCallLog log;
    vbo.DrawVBO(m_Channels, 0, 8, kPrimitiveQuads, 0, 8);
    // The trailing 0 is an offset into a bound index buffer, so the expanded indices come from the
    // start of one.
    EXPECT_TRUE(log.Has("DrawElements", {GL_TRIANGLES, 12, GL_UNSIGNED_SHORT, 0})) << log.Describe();
    const GfxDeviceStats::FrameCounters& stats = m_Device->GetFrameStats().frame;
    EXPECT_EQ(1, stats.drawCalls);
    EXPECT_EQ(4, stats.triangles);
    EXPECT_EQ(4, stats.trianglesTotal);
    EXPECT_EQ(8, stats.vertices);
}

TEST_F(VertexBuffersGLES20, DrawPastTheIndicesIsRefusedAndLogged)
{
    GLES2VBO& vbo = MakeVBO(kQuad, kQuadAsTriangles);
    for (GfxPrimitiveType topology : {kPrimitiveTriangles, kPrimitiveQuads})
    {
        LogCapture logged;
        GLCallLog log;
        // Starting at index 4 and taking 6 would end at 10, past the 6 indices stored, so no GL
        // draw may be issued.
        vbo.DrawVBO(m_Channels, 4, 6, topology, 0, 4);
        EXPECT_EQ(0, log.Count("DrawElements")) << topology;
        EXPECT_TRUE(logged.Contains("reaches past the 6 indices")) << topology;
    }
}

TEST_F(VertexBuffersGLES20, VertexArrayObjectIsReusedPerSourceMaskAndBypassedWhenItCannotServe)
{
    ASSERT_TRUE(HasVertexArrayObjectsGLES20()) << "the context lacks vertex array objects";
    GLES2VBO& vbo = MakeVBO(kQuad, kQuadAsTriangles);
    ChannelAssigns positionOnly;
    positionOnly.Bind(kShaderChannelVertex, kVertexCompVertex);
    // Uses the same two source channels as m_Channels, so a lookup by source mask alone would find
    // the array recorded for the direct wiring and feed the wrong attribute.
    ChannelAssigns rewired; // the colour channel feeding a texture coordinate
    rewired.Bind(kShaderChannelVertex, kVertexCompVertex);
    rewired.Bind(kShaderChannelColor, kVertexCompTexCoord0);
    ASSERT_FALSE(rewired.IsDirectlyWired());

    // Returns how many vertex arrays one draw created and how many attribute pointers it set. A
    // recording draw shows both, a replay shows neither, and the plain path sets pointers without
    // creating an array.
    auto draw = [&](const ChannelAssigns& channels) {
        GLCallLog log;
        vbo.DrawVBO(channels, 0, 6, kPrimitiveTriangles, 0, 4);
        return std::pair{log.Count("GenVertexArraysOES"), log.Count("VertexAttribPointer")};
    };
    EXPECT_EQ(std::pair(1, 2), draw(m_Channels)) << "first draw records";
    EXPECT_EQ(std::pair(0, 0), draw(m_Channels)) << "same source mask replays";
    EXPECT_EQ(std::pair(1, 1), draw(positionOnly)) << "another source mask records its own";
    EXPECT_EQ(2u, vbo.GetVertexArrayCount());
    EXPECT_EQ(std::pair(0, 2), draw(rewired)) << "a non-direct mapping takes the plain path";
    m_Device->texgenPosition = 1;
    EXPECT_EQ(0, draw(m_Channels).first) << "a texgen feed takes the plain path";
    m_Device->texgenPosition = 0;
    // The draws that bypassed the arrays neither added one nor dropped the two already recorded.
    EXPECT_EQ(2u, vbo.GetVertexArrayCount());

    // Updating the vertices drops the recorded arrays.
    vbo.UpdateVertexData(MakeVertexData(kQuad));
    EXPECT_EQ(0u, vbo.GetVertexArrayCount());
    EXPECT_EQ(GL_NO_ERROR, GetGLES().GetError());
}

// A vertex array object also holds the index buffer binding. Another path that binds indices or
// sets pointers while this mesh's array is bound would corrupt it, and the mesh's next draw would
// show that.
TEST_F(VertexBuffersGLES20, VertexArrayStaysBoundBetweenDrawsAndOtherPathsLeaveItIntact)
{
    ASSERT_TRUE(HasVertexArrayObjectsGLES20()) << "the context lacks vertex array objects";
    GLES2VBO& vbo = MakeVBO(kQuad, kQuadAsTriangles);
    auto draw = [&] { vbo.DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4); };
    ClearTarget();
    draw();
    const Picture reference = Read();
    {
        GLCallLog log;
        draw();
        EXPECT_EQ(0, log.Count("BindVertexArrayOES")) << "the same mesh again binds nothing";
        EXPECT_EQ(0, log.Count("BindBuffer"));
    }

    // A lower-left triangle of its own, so that its arrays and indices differ from the quad's.
    GLES2VBO& other = MakeVBO({kQuad[0], kQuad[1], kQuad[3]}, {0, 1, 2});
    std::vector<uint16_t> custom = kQuadAsTriangles;
    const struct
    {
        const char* path;
        std::function<void()> run;
    } paths[] = {
        {"another mesh", [&] { other.DrawVBO(m_Channels, 0, 3, kPrimitiveTriangles, 0, 3); }},
        {"custom indices from the ring",
            [&] { other.DrawCustomIndexed(m_Channels, custom.data(), 3, kPrimitiveTriangles, 0, 3, 3); }},
        {"a dynamic chunk", [&] { DrawQuadChunk(); }},
        {"a plain-path draw of another mesh", [&] {
             m_Device->texgenPosition = 1;
             other.DrawVBO(m_Channels, 0, 3, kPrimitiveTriangles, 0, 3);
             m_Device->texgenPosition = 0;
         }},
        {"new index data for the mesh", [&] {
             // Moves the indices to client memory and back into a GL buffer, so the index source
             // changes twice after the array was recorded.
             vbo.SetIndicesDynamic(true);
             vbo.UpdateIndexData({kQuadAsTriangles.data(), 6, 0});
             vbo.SetIndicesDynamic(false);
             vbo.UpdateIndexData({kQuadAsTriangles.data(), 6, 0});
         }},
        {"another mesh deleted", [&] {
             GLES2VBO& doomed = MakeVBO(kQuad, kQuadAsTriangles);
             doomed.DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4);
             // MakeVBO has listed the buffer for TearDown; it is taken off the list here so that
             // it is not deleted twice.
             m_VBOs.pop_back();
             m_Device->DeleteVBO(&doomed);
         }},
        {"invalidated state", [&] { m_Device->InvalidateState(); }},
    };
    for (const auto& path : paths)
    {
        // The first draw leaves the mesh's array bound for the path to disturb. The clear
        // afterwards removes what the path drew, so the picture comes from the final draw.
        draw();
        path.run();
        ClearTarget();
        draw();
        EXPECT_EQ(reference, Read()) << "after " << path.path;
    }
    EXPECT_EQ(GL_NO_ERROR, GetGLES().GetError());
}

TEST_F(VertexBuffersGLES20, TexGenFeedPointsTheUnitAttributeAtThePosition)
{
    GLES2VBO& vbo = MakeVBO(kQuad, kQuadAsTriangles, true);
    // Bit 1 selects texture unit 1, whose input is kVertexCompTexCoord0 + 1, attribute 4.
    m_Device->texgenPosition = 1u << 1;
    // Sets the number of texture coordinates high enough to include unit 1.
    GetDeviceCaps().maxTexCoords = 4;
    GLCallLog log;
    vbo.DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_TRUE(log.Has("EnableVertexAttribArray", {4})) << log.Describe();
    // Three floats at the vertex stride is the layout of the position, not of a texture coordinate
    // of its own.
    EXPECT_TRUE(log.Has("VertexAttribPointer", {4, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), 0}));
    EXPECT_EQ((1u << kVertexCompVertex) | (1u << kVertexCompColor) | (1u << (kVertexCompTexCoord0 + 1)),
        m_Device->GetEnabledVertexInputs());
}

// A 16-bit index reaches vertices 0 to 65535, so 65536 vertices are granted and 65537 refused. The
// strip is held to the same limit although it has no indices.
TEST_F(VertexBuffersGLES20, ChunksIndicesCannotAddressAreRefused)
{
    const struct
    {
        DynamicVBODrawMode mode;
        uint32_t vertices;
        bool granted;
    } cases[] = {
        {kDrawQuads, kMaxDynamicQuadVertices, true},
        {kDrawQuads, kMaxDynamicQuadVertices + 4, false},
        {kDrawIndexedTriangles, 65536, true},
        {kDrawIndexedTriangles, 65537, false},
        {kDrawTriangleStrip, 65537, false},
    };
    DynamicVBO& dynamic = m_Device->GetDynamicVBO();
    for (const auto& c : cases)
    {
        LogCapture logged;
        // Both pointers start out non-null, so a null afterwards proves that the refusal cleared
        // it.
        void* vertices = &logged;
        void* indices = &logged;
        EXPECT_EQ(c.granted, dynamic.GetChunk(kPositionAndColor, c.vertices, 6, c.mode, &vertices, &indices))
            << c.mode << " " << c.vertices;
        EXPECT_EQ(c.granted, vertices != nullptr);
        EXPECT_EQ(!c.granted, logged.Contains("refused"));
        // A granted chunk has to be released before the next request; zero counts give it back
        // without anything to draw.
        if (c.granted)
            dynamic.ReleaseChunk(0, 0);
    }
}

// Tells three outcomes apart: a release within the grant draws, an empty one is skipped silently,
// and one beyond the grant is skipped with a message.
TEST_F(VertexBuffersGLES20, ChunkReleasesThatDrawNothing)
{
    const struct
    {
        const char* what;
        DynamicVBODrawMode mode;
        uint32_t maxVertices, maxIndices, usedVertices, usedIndices;
        bool draws, logged;
    } cases[] = {
        {"room for 8 when asked for 0", kDrawTriangleStrip, 0, 0, 8, 0, true, false},
        {"0 vertices", kDrawTriangleStrip, 4, 0, 0, 0, false, false},
        {"indexed with 0 indices", kDrawIndexedTriangles, 4, 6, 4, 0, false, false},
        {"more vertices than granted", kDrawTriangleStrip, 0, 0, 9, 0, false, true},
        {"more quad vertices than granted", kDrawQuads, 4, 0, 8, 0, false, true},
        {"more indices than granted", kDrawIndexedTriangles, 4, 6, 4, 7, false, true},
        {"indexed within the grant", kDrawIndexedTriangles, 4, 6, 4, 6, true, false},
    };
    DynamicVBO& dynamic = m_Device->GetDynamicVBO();
    for (const auto& c : cases)
    {
        void* vertices = nullptr;
        void* indices = nullptr;
        ASSERT_TRUE(dynamic.GetChunk(kPositionAndColor, c.maxVertices, c.maxIndices, c.mode, &vertices, &indices));
        std::memset(vertices, 0, 8 * sizeof(Vertex));
        if (indices != nullptr)
            std::memset(indices, 0, c.maxIndices * sizeof(uint16_t));
        LogCapture logged;
        m_Device->ResetFrameStats();
        dynamic.ReleaseChunk(c.usedVertices, c.usedIndices);
        // Called even after an empty or refused release, when it has to issue no draw.
        dynamic.DrawChunk(m_Channels);
        EXPECT_EQ(c.draws ? 1 : 0, m_Device->GetFrameStats().frame.drawCalls) << c.what;
        EXPECT_EQ(c.logged, logged.Contains("not drawn")) << c.what;
    }
}

// The switch lies at 8192 bytes: 8191 still goes to the small ring and 8192 to the large one.
TEST_F(VertexBuffersGLES20, CopiedIndicesGoToTheRingTheirSizeChooses)
{
    const struct
    {
        size_t bytes;
        bool large;
    } cases[] = {{12, false}, {4096, false}, {8191, false}, {8192, true}, {16384, true}, {20000, true}};
    m_Device->GetDynamicVBO();
    auto& dynamic = static_cast<DynamicGLES2VBO&>(m_Device->GetDynamicVBO());
    for (const auto& c : cases)
    {
        // The memory is filled between acquiring and finishing, and both calls get the same size
        // and ring choice. Finishing returns the name of the buffer that received the data.
        std::memset(m_Device->AcquireStreamMemory(GL_ELEMENT_ARRAY_BUFFER, c.bytes, true), 0, c.bytes);
        const GLuint name = m_Device->FinishStreamMemory(c.bytes, true);
        const StreamBufferRing& ring = c.large ? dynamic.GetLargeIndexRing() : dynamic.GetSmallIndexRing();
        EXPECT_TRUE(ring.Contains(name)) << c.bytes;
        EXPECT_GE(ring.GetBufferSize(ring.GetLastWritten()), c.bytes);
        // The bookkeeping holds the full size of the ring's buffer, which may exceed the bytes
        // asked for.
        EXPECT_EQ(ring.GetBufferSize(ring.GetLastWritten()), GetRegisteredGPUAllocationSize(GpuBufferAllocationKey(name)));
    }
    // Without the ring the memory is client memory and there is no buffer to draw from.
    EXPECT_NE(nullptr, m_Device->AcquireStreamMemory(GL_ARRAY_BUFFER, 100000, false));
    EXPECT_EQ(0u, m_Device->FinishStreamMemory(100000, false));
}

TEST_F(VertexBuffersGLES20, BuffersAreCountedAndEnteredInGpuMemoryBookkeeping)
{
    m_Device->ResetFrameStats();
    VBO* vbo = m_Device->CreateVBO();
    vbo->UpdateVertexData(MakeVertexData(kQuad));
    vbo->UpdateIndexData({kQuadAsTriangles.data(), 6, 0});
    // A second upload of the same size adds to the counters, 2 * 64 = 128 bytes, but the
    // registered size stays at 4 * 16 = 64.
    vbo->UpdateVertexData(MakeVertexData(kQuad));
    auto& gles = static_cast<GLES2VBO&>(*vbo);
    // The keys are built while the buffers still have names, as they are needed after DeleteVBO
    // has destroyed the object.
    const uint64_t vertexKey = GpuBufferAllocationKey(gles.GetVertexBufferName());
    const uint64_t indexKey = GpuBufferAllocationKey(gles.GetIndexBufferName());
    EXPECT_EQ(64u, GetRegisteredGPUAllocationSize(vertexKey));
    EXPECT_EQ(12u, GetRegisteredGPUAllocationSize(indexKey));
    const GfxDeviceStats::FrameCounters& stats = m_Device->GetFrameStats().frame;
    EXPECT_EQ(2, stats.vertexBufferUploads);
    EXPECT_EQ(128, stats.vertexBytesUploaded);
    EXPECT_EQ(1, stats.indexBufferUploads);
    EXPECT_EQ(12, stats.indexBytesUploaded);
    EXPECT_FALSE(gles.IsVertexBufferLost());

    m_Device->DeleteVBO(vbo);
    EXPECT_EQ(0u, GetRegisteredGPUAllocationSize(vertexKey));
    EXPECT_EQ(0u, GetRegisteredGPUAllocationSize(indexKey));
}

TEST_F(VertexBuffersGLES20, DynamicVerticesAndIndicesDrawFromClientMemory)
{
    VBO* vbo = m_Device->CreateVBO();
    m_VBOs.push_back(vbo);
    // Both modes are set before the uploads, so vertices and indices stay in kQuad and
    // kQuadAsTriangles, which outlive the test.
    vbo->SetVertexStreamMode(0, kStreamModeDynamic);
    vbo->SetIndicesDynamic(true);
    vbo->UpdateVertexData(MakeVertexData(kQuad));
    vbo->UpdateIndexData({kQuadAsTriangles.data(), 6, 0});
    EXPECT_TRUE(vbo->IsUsingSourceVertices());
    EXPECT_TRUE(vbo->IsUsingSourceIndices());
    // Having no GL buffer is normal for client memory and must not be reported as a loss.
    EXPECT_FALSE(vbo->IsVertexBufferLost());
    GLCallLog log;
    ClearTarget();
    vbo->DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(0, log.Count("GenBuffers"));
    EXPECT_NE(kBlack, m_GL.ReadPixel(kSize / 2, kSize / 2));
}
} // namespace
} // namespace Tarne

/*
 * Draws a four-part picture, replaces the GL context with a new one, calls ReloadResources and
 * expects the same picture again. Each quadrant depends on a different kind of resource: a static
 * buffer, the dynamic buffer, an uploaded texture and a render surface. The fixture stands in for
 * the engine's texture and shader services, so the device's reload calls come back into the test,
 * which uploads the texture and releases the surfaces. The drawing code creates its objects only
 * when they are absent, so the second picture uses the surviving buffer object and makes new
 * surfaces.
 */
#include "Runtime/GfxDevice/GfxDeviceShell.h"
#include "Runtime/GfxDevice/TextureCombinersHandle.h"
#include "Runtime/GfxDevice/opengles20/CapsGLES20.h"
#include "Runtime/GfxDevice/opengles20/FixedFunctionProgramGLES20.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TextureStage.h"
#include "Runtime/Utilities/Logging.h"
#include "Tests/Support/GLCallLog.h"
#include "Tests/Support/HeadlessGLContext.h"
#include "Tests/Support/ImmediateQuad.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace Tarne
{
namespace
{
using TestSupport::HeadlessGLContext;
using RGBA = HeadlessGLContext::RGBA;

constexpr int kSize = 8;

// Twelve bytes of position followed by four of colour, 16 in all. The static buffer's channel
// offsets, 0 and 12, and the dynamic chunk written through a Vertex pointer both depend on this
// layout.
struct Vertex
{
    float x, y, z;
    uint8_t r, g, b, a;
};
// One bit per channel present in a vertex; the static stream and the dynamic chunk share the mask
// because both hold Vertex data.
constexpr uint32_t kPositionAndColor = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor);

// What the texture, shader and render-texture subsystems do on a reload, for one texture and one
// render surface: the texture is uploaded again, the surface released (made again on next use).
class ReloadingTextures final : public TextureServices, public ShaderServices
{
public:
    void ReloadAllTextures() override
    {
        // The name is recorded before the work is done, so the order of the calls can be compared
        // afterwards.
        order.push_back("textures");
        upload();
    }
    void ReloadAllShaders() override { order.push_back("shaders"); }
    void ReleaseAllRenderTextures() override
    {
        order.push_back("render textures");
        releaseSurfaces();
    }

    // Both must be set before a reload, since calling an empty std::function throws; SetUp fills
    // them in.
    std::function<void()> upload, releaseSurfaces;
    std::vector<std::string> order;
};

class ReloadResourcesGLES20 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_GL.emplace(HeadlessGLContext::API::kGLES20, kSize, kSize);
        ASSERT_TRUE(m_GL->IsValid()) << m_GL->Error();
        // The capabilities are process-wide and InitCapsGLES20 is about to fill them for this
        // context, so a copy is kept for TearDown to put back.
        m_SavedCaps = GetDeviceCaps();
        // Console output is swallowed while the capabilities and the device are set up, then the
        // writer is removed again.
        SetConsoleWriter([](int, const char*) {});
        InitCapsGLES20(GetDeviceCaps());
        m_Device = std::make_unique<GfxDeviceGLES20>();
        SetConsoleWriter(nullptr);
        SetGfxDevice(m_Device.get());
        SetDefaultFramebufferGLES(-1);
        m_Channels.Bind(kShaderChannelVertex, kVertexCompVertex);
        m_Channels.Bind(kShaderChannelColor, kVertexCompColor);

        m_Services.upload = [this] { Upload(); };
        // Destroying a surface also invalidates its handle, and that is what makes DrawPicture
        // create new surfaces after the reload.
        m_Services.releaseSurfaces = [this] {
            m_Device->DestroyRenderSurface(m_Surface);
            m_Device->DestroyRenderSurface(m_Depth);
        };
        // Starting from the current services replaces just these two entries and leaves the others
        // as they were.
        EngineServices services = GetEngineServices();
        services.textures = &m_Services;
        services.shaders = &m_Services;
        SetEngineServices(services);
    }
    void TearDown() override
    {
        // The services point at a member of this fixture, so they are withdrawn before it goes
        // away.
        ResetEngineServices();
        // TearDown also runs when an assertion in SetUp failed, in which case there may be no
        // device.
        if (m_Device)
        {
            m_Device->DestroyRenderSurface(m_Surface);
            m_Device->DestroyRenderSurface(m_Depth);
            m_Device->DeleteVBO(m_VBO);
            m_Device->DeleteTextureCombiners(m_Combiners);
        }
        SetGfxDevice(nullptr);
        // The device goes while its GL context is still alive; m_GL is a member and outlives this
        // call.
        m_Device.reset();
        SetDefaultFramebufferGLES(-1);
        GetDeviceCaps() = m_SavedCaps;
    }

    // Puts a single blue texel under the same texture id each time, so the id held by the test
    // stays usable after the reload.
    void Upload()
    {
        const uint8_t blue[] = {0, 0, 255, 255};
        m_Device->UploadTexture2D(m_Texture, kTexDim2D, blue, 4, 1, 1, kTexFormatRGBA32, 1, 0, 0,
                                  kTexColorSpaceLinear);
    }

    // Bottom left: a static buffer (red); bottom right: a dynamic quad chunk (green); top left: an
    // immediate quad sampling an uploaded texture (blue); top right: one sampling a render surface
    // cleared to yellow.
    std::vector<RGBA> DrawPicture()
    {
        m_Device->SetViewport(0, 0, kSize, kSize);
        m_Device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
        const std::vector<Vertex> red = {{-1, -1, 0, 255, 0, 0, 255},
                                         {0, -1, 0, 255, 0, 0, 255},
                                         {0, 0, 0, 255, 0, 0, 255},
                                         {-1, 0, 0, 255, 0, 0, 255}};
        // Filled on the first call only. The second picture therefore shows whether the reload
        // brings the buffer's contents back without another update from the test.
        if (m_VBO == nullptr)
        {
            m_VBO = m_Device->CreateVBO();
            VertexBufferData data;
            data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
            data.channels[kShaderChannelColor] = {0, 12, 2, 4};
            data.streams[0] = {kPositionAndColor, 0, 0, sizeof(Vertex), 0};
            data.buffer = reinterpret_cast<const uint8_t*>(red.data());
            data.bufferSize = static_cast<uint32_t>(red.size() * sizeof(Vertex));
            data.vertexCount = 4;
            m_VBO->UpdateVertexData(data);
            // Two triangles that share the diagonal from corner 0 to corner 2.
            const uint16_t indices[] = {0, 1, 2, 0, 2, 3};
            m_VBO->UpdateIndexData({indices, 6, 0});
        }
        // The first two quads take their colour from their vertices, so combiners left over from
        // an earlier picture have to be unset.
        m_Device->SetTextureCombiners(nullptr, nullptr);
        m_Device->DisableLights(0);
        m_VBO->DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4);

        DynamicVBO& dynamic = m_Device->GetDynamicVBO();
        void* vertices = nullptr;
        EXPECT_TRUE(dynamic.GetChunk(kPositionAndColor, 4, 0, kDrawQuads, &vertices, nullptr));
        auto* green = static_cast<Vertex*>(vertices);
        const float corners[4][2] = {{0, -1}, {1, -1}, {1, 0}, {0, 0}};
        for (int i = 0; i < 4; ++i)
            green[i] = {corners[i][0], corners[i][1], 0, 0, 255, 0, 255};
        // The chunk is filled first, then released with the number of vertices written, and only
        // then drawn.
        dynamic.ReleaseChunk(4, 0);
        dynamic.DrawChunk(m_Channels);

        // True on the first call and again after a reload has released the surfaces; the surface
        // then gets a new texture id as well.
        if (!m_Surface.IsValid())
        {
            m_SurfaceTexture = m_Device->CreateTextureID();
            m_Surface = m_Device->CreateRenderColorSurface(m_SurfaceTexture, 4, 4, 1, kTexDim2D, kRTFormatARGB32,
                                                           kSurfaceCreateNone);
            m_Depth = m_Device->CreateRenderDepthSurface(TextureID(), 4, 4, 1, kDepthFormat16, kSurfaceCreateNone);
        }
        m_Device->SetRenderTargets(1, &m_Surface, m_Depth, 0, -1, 0);
        m_Device->SetViewport(0, 0, 4, 4);
        // The yellow comes from a clear alone, so sampling the surface later depends on no other
        // draw.
        m_Device->Clear(kGfxClearColor, ColorRGBAf(1, 1, 0, 1), 1.0f, 0);
        // A default handle stands for the screen. The viewport was cut to 4 x 4 for the surface
        // and has to be widened again.
        const RenderSurfaceHandle screen;
        m_Device->SetRenderTargets(1, &screen, RenderSurfaceHandle(), 0, -1, 0);
        m_Device->SetViewport(0, 0, kSize, kSize);

        // White leaves the sampled colour unchanged, and the fixed coordinate reads the middle of
        // each texture.
        m_Device->ImmediateColor(1, 1, 1, 1);
        m_Device->ImmediateTexCoordAll(0.5f, 0.5f, 0);
        DrawTextured(m_Texture, -1, 0);
        DrawTextured(m_SurfaceTexture, 0, 0);

        // Rows run from the bottom up, so pixel (x, y) is at index y * 8 + x.
        std::vector<RGBA> picture;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                picture.push_back(m_GL->ReadPixel(x, y));
        return picture;
    }

    void DrawTextured(TextureID texture, float x0, float y0)
    {
        ZaredeDar::PropertySheet sheet;
        sheet.SetTexture(FastPropertyName("_MainTex"), texture, kTexDim2D);
        // The combiners are made once and then reused with a fresh sheet, so only the texture
        // behind _MainTex differs between the two quads.
        if (m_Combiners == nullptr)
        {
            m_Stage.textureName = FastPropertyName("_MainTex");
            m_Combiners = m_Device->CreateTextureCombiners(1, &m_Stage, &sheet, false, false);
        }
        m_Device->SetTextureCombiners(m_Combiners, &sheet);
        // Neither texture has a mip chain, and GL's default minification filter needs one. Set per
        // draw, the parameters also reach textures made again after the reload.
        m_Device->SetTextureParams(texture, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false);
        TestSupport::DrawImmediateQuad(*m_Device, x0, y0, x0 + 1, y0 + 1);
    }

    std::optional<HeadlessGLContext> m_GL;
    DeviceCaps m_SavedCaps;
    std::unique_ptr<GfxDeviceGLES20> m_Device;
    ChannelAssigns m_Channels;
    ReloadingTextures m_Services;
    VBO* m_VBO = nullptr;
    TextureID m_Texture{700};
    TextureID m_SurfaceTexture;
    RenderSurfaceHandle m_Surface, m_Depth;
    TextureStage m_Stage; // the combiners keep a pointer to it
    TextureCombinersHandle* m_Combiners = nullptr;
};

TEST_F(ReloadResourcesGLES20, ASecondContextDrawsTheSamePictureAfterReload)
{
    Upload();
    const std::vector<RGBA> before = DrawPicture();
    // With 8 pixels a row, index 0 is the bottom left, 7 the bottom right, 56 the top left and 63
    // the top right. Checking them first ensures that the final comparison is not between two
    // blank pictures.
    ASSERT_EQ(255, before[0].r);                  // bottom left
    ASSERT_EQ(255, before[kSize - 1].g);          // bottom right
    ASSERT_EQ(255, before[kSize * (kSize - 1)].b); // top left
    ASSERT_EQ((RGBA{255, 255, 0, 255}), before.back());
    // Without a program generated here, the count of zero after the reload would prove nothing.
    ASSERT_GT(m_Device->GetFixedFunctionPrograms().ProgramCount(), 0u);

    // The old context goes with everything it held; the new one hands out the same names again.
    m_GL.reset();
    m_GL.emplace(HeadlessGLContext::API::kGLES20, kSize, kSize);
    ASSERT_TRUE(m_GL->IsValid()) << m_GL->Error();
    // The screen framebuffer remembered for the old context is dropped so that it is learnt on the
    // new one.
    SetDefaultFramebufferGLES(-1);
    {
        // The generated programs belonged to the old context: forgetting them deletes nothing.
        TestSupport::GLCallLog log;
        m_Device->ReloadResources();
        EXPECT_EQ(0, log.Count("DeleteProgram") + log.Count("DeleteShader")) << log.Describe();
    }
    // The programs are generated again on demand by the next picture.
    EXPECT_EQ(0u, m_Device->GetFixedFunctionPrograms().ProgramCount());
    EXPECT_EQ((std::vector<std::string>{"textures", "shaders", "render textures"}), m_Services.order);

    // The whole picture is compared, pixel by pixel, against the one from the first context.
    EXPECT_EQ(before, DrawPicture());
}
} // namespace
} // namespace Tarne

// Text meshes drawn with the sample font shader on each GL ES device over a headless 128 × 128
// context: one unit is one pixel, so every covered pixel shows the glyph texture's texel under it.
// Layout's y grows downwards and the view's upwards: the text is drawn upside down, which the
// texel comparison does not mind.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Camera/MeshDrawing.h"
#include "Runtime/Filters/Misc/TextMeshGenerator.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxDeviceShell.h"
#include "Runtime/GfxDevice/opengles11/CapsGLES.h"
#include "Runtime/GfxDevice/opengles11/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles20/CapsGLES20.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Shaders/Assets/Shader.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Tests/Runtime/Filters/Misc/FontTestSupport.h"
#include "Tests/Support/HeadlessGLContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace Tarne
{
namespace
{
using TestSupport::HeadlessGLContext;
using TestSupport::TestFont;

// One row runs the whole suite once; name becomes the suffix of the test names.
struct TextDevice
{
    const char* name;
    GLESAPI api;
};
const TextDevice kTextDevices[] = {{"ES20", GLESAPI::kGLES20}, {"ES11", GLESAPI::kGLES11}};

// Serves as both the context's size in pixels and the width and height of the orthographic view,
// which keeps the scale at 1.
constexpr int kSize = 128;

// Corners stay in vertex order, so x1 may be smaller than x0. Mismatches sorts them for the bounds
// but interpolates with them unsorted, which keeps mirrored texture coordinates right.
struct DrawnQuad
{
    float x0, y0, x1, y1; // positions
    float u0, v0, u1, v1; // the texture coordinates at (x0, y0) and (x1, y1)
};

// Runs a real GL device over a headless context. A test generates text, picks a view origin from
// VertexBounds, calls Draw, and then compares the framebuffer with the glyph texture through Quads
// and Mismatches, or counts bright pixels with Lit.
class TextPixels : public ::testing::TestWithParam<TextDevice>
{
protected:
    // A failed ASSERT here skips the test body but not TearDown, which is why TearDown checks the
    // pointers before destroying anything.
    void SetUp() override
    {
        m_GL = std::make_unique<HeadlessGLContext>(GetParam().api, kSize, kSize);
        ASSERT_TRUE(m_GL->IsValid()) << m_GL->Error();
        // The capabilities are global and are overwritten below, so a copy is kept for TearDown to
        // put back for later tests.
        m_SavedCaps = GetDeviceCaps();
        if (GetParam().api == GLESAPI::kGLES20)
        {
            InitCapsGLES20(GetDeviceCaps());
            m_Device = std::make_unique<GfxDeviceGLES20>();
        }
        else
        {
            InitCapsGLES(GetDeviceCaps());
            m_Device = std::make_unique<GfxDeviceGLES>();
        }
        // The glyph texture keeps its pixels on the CPU so that the test reads them.
        GetDeviceCaps().textureCodeFlag = true;
        SetGfxDevice(m_Device.get());
        SetDefaultFramebufferGLES(-1);

        std::string text;
        ASSERT_TRUE(ReadStringFromFile(text, "Tools/SampleProjectBuilder/Shaders/Font.shader"));
        m_Shader = CreateObject<Shader>();
        m_Shader->SetScript(text);
        m_Started = true;
    }
    void TearDown() override
    {
        // Cached generators hold meshes drawn through this device, so they are dropped while the
        // device and context still exist.
        TextMeshGenerator::Flush();
        // The material was created from the shader, so it goes first.
        if (m_Material != nullptr)
            Object::DestroyAndUnregister(m_Material);
        if (m_Shader != nullptr)
            Object::DestroyAndUnregister(m_Shader);
        if (m_Started)
        {
            // The global pointer is cleared before the device it points to is deleted.
            SetGfxDevice(nullptr);
            m_Device.reset();
            SetDefaultFramebufferGLES(-1);
            GetDeviceCaps() = m_SavedCaps;
        }
        // The context goes last, after everything that used it.
        m_GL.reset();
    }

    // Draws the generator's mesh white on black with the view's lower left corner at origin.
    void Draw(TextMeshGenerator& generator, Texture2D& texture, float originX, float originY)
    {
        // Made at the first draw and reused, so a test that draws twice keeps one material.
        if (m_Material == nullptr)
            m_Material = Material::CreateMaterial(*m_Shader, 0);
        // Nearest filtering makes a pixel show one texel; blended neighbours would not match the
        // single texel that Mismatches looks up.
        texture.SetFilterMode(kTexFilterNearest);
        m_Material->SetTexture(FastPropertyName("_MainTex"), &texture);
        m_Device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
        Matrix4x4f projection;
        projection.SetOrtho(originX, originX + kSize, originY, originY + kSize, -1.0f, 1.0f);
        m_Device->SetProjectionMatrix(projection);
        Matrix4x4f identity;
        identity.SetIdentity();
        m_Device->SetViewMatrix(identity);
        m_Device->SetWorldMatrix(identity);
        Mesh& mesh = *generator.GetMesh();
        for (uint32_t s = 0; s < mesh.GetSubMeshCount(); ++s)
        {
            const ChannelAssigns* channels = m_Material->SetPass(0);
            // A failure returns from Draw only; the calling test carries on with whatever was
            // drawn so far.
            ASSERT_NE(channels, nullptr);
            DrawMeshSubset(*channels, mesh, int(s));
        }
    }

    // Relies on the mesh storing four consecutive vertices per glyph quad. Triangles and
    // sub-meshes are not consulted, and an empty mesh gives no quads.
    static std::vector<DrawnQuad> Quads(const Mesh& mesh)
    {
        const VertexData& data = mesh.GetVertexData();
        StrideIterator<Vector3f> position = data.MakeStrideIterator<Vector3f>(kShaderChannelVertex);
        StrideIterator<Vector2f> uv = data.MakeStrideIterator<Vector2f>(kShaderChannelTexCoord0);
        std::vector<DrawnQuad> quads;
        for (uint32_t q = 0; q + 3 < mesh.GetVertexCount(); q += 4)
        {
            // Opposite corners: the first vertex and the one of the most different position.
            const Vector3f a = position[q];
            // In a rectangle the diagonal corner has the largest sum of x and y distances: for 8
            // by 12 the neighbours are at 8 and 12, the opposite corner at 20. This works
            // whichever way the quad is wound.
            uint32_t far = q;
            // Below any real distance, so the first candidate is taken even when all four corners
            // coincide.
            float best = -1.0f;
            for (uint32_t k = q + 1; k < q + 4; ++k)
            {
                const float d = std::fabs(position[k].x - a.x) + std::fabs(position[k].y - a.y);
                if (d > best)
                    best = d, far = k;
            }
            const Vector3f b = position[far];
            // Quads without area cover no pixels, and their zero width or height would become a
            // divisor in Mismatches.
            if (a.x == b.x || a.y == b.y)
                continue;
            quads.push_back({a.x, a.y, b.x, b.y, uv[q].x, uv[q].y, uv[far].x, uv[far].y});
        }
        return quads;
    }

    // Pixels whose red differs from the texel under their centre by more than the tolerance.
    int Mismatches(const std::vector<DrawnQuad>& quads, const Texture2D& texture, float originX, float originY,
                   int* covered, std::string& first)
    {
        // The count starts afresh for each call, whereas first is written only at the first
        // mismatch and otherwise keeps the caller's text.
        int wrong = 0;
        *covered = 0;
        for (const DrawnQuad& q : quads)
        {
            const float left = std::min(q.x0, q.x1), right = std::max(q.x0, q.x1);
            const float bottom = std::min(q.y0, q.y1), top = std::max(q.y0, q.y1);
            // Rounding outwards visits every pixel the quad touches; the tests inside then drop
            // those whose centre is too close to an edge or outside.
            for (int py = int(std::floor(bottom - originY)); py < int(std::ceil(top - originY)); ++py)
                for (int px = int(std::floor(left - originX)); px < int(std::ceil(right - originX)); ++px)
                {
                    const float cx = originX + px + 0.5f, cy = originY + py + 0.5f;
                    // Pixels whose centre is near the quad's edge could go either way.
                    if (cx < left + 0.25f || cx > right - 0.25f || cy < bottom + 0.25f || cy > top - 0.25f)
                        continue;
                    // Pixels outside the framebuffer cannot be read back. They are not counted as
                    // covered, so callers check that count too.
                    if (px < 0 || py < 0 || px >= kSize || py >= kSize)
                        continue;
                    // Fractions run from the first corner to the opposite one. With x0 = 10, x1 =
                    // 20 and cx = 12.5, s is 0.25; with the corners swapped it is 0.75, and u
                    // comes out the same because u0 and u1 are swapped too.
                    const float s = (cx - q.x0) / (q.x1 - q.x0), t = (cy - q.y0) / (q.y1 - q.y0);
                    const float u = q.u0 + s * (q.u1 - q.u0), v = q.v0 + t * (q.v1 - q.v0);
                    // A coordinate of exactly 1 would give an index one past the last texel, hence
                    // the clamp.
                    const int tx = std::clamp(int(std::floor(u * texture.GetDataWidth())), 0, texture.GetDataWidth() - 1);
                    const int ty = std::clamp(int(std::floor(v * texture.GetDataHeight())), 0, texture.GetDataHeight() - 1);
                    const int expected = TestSupport::TexturePixel(texture, tx, ty);
                    const int actual = m_GL->ReadPixel(px, py).r;
                    ++*covered;
                    // A difference of up to 2 out of 255 is accepted as rounding on the way
                    // through the device.
                    if (std::abs(actual - expected) > 2)
                    {
                        if (wrong == 0)
                            first = "pixel " + std::to_string(px) + "," + std::to_string(py) + " is " +
                                    std::to_string(actual) + ", texel " + std::to_string(tx) + "," +
                                    std::to_string(ty) + " is " + std::to_string(expected);
                        ++wrong;
                    }
                }
        }
        return wrong;
    }

    // Starts from inverted extremes so that the first vertex replaces them all. A mesh without
    // vertices yields a width near -2e9, which fails a minimum width check.
    static Rectf VertexBounds(const Mesh& mesh)
    {
        const StrideIterator<Vector3f> position =
            mesh.GetVertexData().MakeStrideIterator<Vector3f>(kShaderChannelVertex);
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (uint32_t k = 0; k < mesh.GetVertexCount(); ++k)
        {
            x0 = std::min(x0, position[k].x), x1 = std::max(x1, position[k].x);
            y0 = std::min(y0, position[k].y), y1 = std::max(y1, position[k].y);
        }
        return Rectf(x0, y0, x1 - x0, y1 - y0);
    }

    // Counts pixels brighter than half, so faint antialiased edges are left out.
    int Lit() const
    {
        int lit = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                lit += m_GL->ReadPixel(x, y).r > 127;
        return lit;
    }

    // The result lives in the generator cache and stays valid until it is collected or flushed. A
    // wrapWidth of 0 means that lines are not wrapped.
    TextMeshGenerator& Generate(TestFont& f, const char* text, float wrapWidth = 0.0f, int style = 0)
    {
        return TextMeshGenerator::Get(UTF16String(text), f.font, 0, 0, wrapWidth, 4, 1.0f, true, true, 0, style);
    }

    // Declared before m_Device, so that even plain member destruction removes the device before
    // its context.
    std::unique_ptr<HeadlessGLContext> m_GL;
    std::unique_ptr<GfxDevice> m_Device;
    DeviceCaps m_SavedCaps;
    // Raw pointers, because engine objects are released through Object::DestroyAndUnregister and
    // not by delete.
    Shader* m_Shader = nullptr;
    Material* m_Material = nullptr;
    bool m_Started = false;
};

TEST_P(TextPixels, EveryCoveredPixelShowsTheGlyphTexelUnderIt)
{
    TestFont f;
    TestSupport::MakeDynamic(f, TestSupport::ReadFileBytes(TestSupport::kDejaVuSansPath), 24);
    TextMeshGenerator& g = Generate(f, "Tag");
    const Rectf bounds = VertexBounds(*g.GetMesh());
    ASSERT_GT(bounds.width, 20.0f);
    // Whole-number origins put pixel centres at .5 positions, as Mismatches assumes: bounds
    // starting at 1.4 give an origin of -7. The margin of 8 leaves row 0 below the text, and the
    // last loop expects it black.
    const float ox = std::floor(bounds.x) - 8.0f, oy = std::floor(bounds.y) - 8.0f;
    Draw(g, *f.texture, ox, oy);
    int covered = 0;
    std::string first;
    const int wrong = Mismatches(Quads(*g.GetMesh()), *f.texture, ox, oy, &covered, first);
    // Without a minimum, zero mismatches would also be the result of comparing no pixels at all.
    EXPECT_GT(covered, 200);
    EXPECT_EQ(wrong, 0) << first;
    // Guards against an empty glyph texture, which would match a black screen perfectly.
    EXPECT_GT(Lit(), 60);
    // Nothing outside the mesh.
    for (int x = 0; x < kSize; ++x)
        EXPECT_EQ(m_GL->ReadPixel(x, 0).r, 0) << x;
}

TEST_P(TextPixels, BoldTextCoversMorePixels)
{
    TestFont f;
    TestSupport::MakeDynamic(f, TestSupport::ReadFileBytes(TestSupport::kDejaVuSansPath), 24);
    TextMeshGenerator& plain = Generate(f, "lll");
    const Rectf bounds = VertexBounds(*plain.GetMesh());
    const float ox = std::floor(bounds.x) - 8.0f, oy = std::floor(bounds.y) - 8.0f;
    Draw(plain, *f.texture, ox, oy);
    const int plainLit = Lit();
    TextMeshGenerator& bold = Generate(f, "<b>lll</b>");
    // Draw clears the framebuffer first, so the second count holds bold pixels only. The origin is
    // kept from the plain text.
    Draw(bold, *f.texture, ox, oy);
    const int boldLit = Lit();
    EXPECT_GT(plainLit, 30);
    // Asks for over a fifth more: 50 plain pixels would need at least 61 bold ones.
    EXPECT_GT(boldLit, plainLit + plainLit / 5);
}

TEST_P(TextPixels, AWrappedWordIsDrawnALineLower)
{
    TestFont f;
    TestSupport::MakeDynamic(f, TestSupport::ReadFileBytes(TestSupport::kDejaVuSansPath), 16);
    f.font->SetLineSpacingValue(19.0f); // as the builder stores it for DejaVu Sans at 16 px
    // The full text is wider than 30 units while each word fits, so the break falls at the space.
    TextMeshGenerator& g = Generate(f, "aa bb", 30.0f);
    const Rectf bounds = VertexBounds(*g.GetMesh());
    const float ox = std::floor(bounds.x) - 8.0f, oy = std::floor(bounds.y) - 8.0f;
    Draw(g, *f.texture, ox, oy);
    // Lit rows form two bands separated by unlit rows.
    int bands = 0;
    // A band is counted where an unlit row is followed by a lit one: rows 0 1 1 0 1 make two. The
    // letters a and b have no vertical gap; a line made only of the letter i would count twice
    // because of its dot.
    bool inBand = false;
    for (int y = 0; y < kSize; ++y)
    {
        bool lit = false;
        for (int x = 0; x < kSize && !lit; ++x)
            lit = m_GL->ReadPixel(x, y).r > 127;
        if (lit && !inBand)
            ++bands;
        inBand = lit;
    }
    EXPECT_EQ(bands, 2);
    int covered = 0;
    std::string first;
    EXPECT_EQ(Mismatches(Quads(*g.GetMesh()), *f.texture, ox, oy, &covered, first), 0) << first;
}

// Names end in the device, as in Devices/TextPixels.BoldTextCoversMorePixels/ES20. GoogleTest
// needs these suffixes to be unique and free of punctuation.
INSTANTIATE_TEST_SUITE_P(Devices, TextPixels, ::testing::ValuesIn(kTextDevices),
                         [](const ::testing::TestParamInfo<TextDevice>& info) { return std::string(info.param.name); });
} // namespace
} // namespace Tarne

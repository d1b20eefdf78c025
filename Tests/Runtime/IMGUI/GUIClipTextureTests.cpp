// The GUI clip texture, its matrix and the GUI materials; clipped quads drawn on both devices.

#include "Runtime/Filters/Misc/GUITexture.h"
#include "Runtime/IMGUI/GUIClipTexture.h"
#include "Runtime/IMGUI/GUIMaterials.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/Vector4f.h"
#include "Tests/Runtime/Filters/Misc/GUIPixelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Tarne
{
namespace
{
using namespace TestSupport;

// Tests the mask that cuts GUI quads to a rectangle, first as plain matrix arithmetic and then as
// drawn pixels. The matrix turns a GUI position into a coordinate on a small texture that is
// opaque inside and transparent at its border, so whatever falls outside the rect reads zero
// alpha. This helper does that step on the CPU for a vertex with z = 0 and w = 1. The pixel tests
// run once per device: they set a clip rect, draw a white quad through a GUI material and look at
// pixels on both sides of the edge.
Vector4f Apply(const Matrix4x4f& m, float x, float y)
{
    Vector4f r;
    for (int row = 0; row < 4; ++row)
        (&r.x)[row] = m.Get(row, 0) * x + m.Get(row, 1) * y + m.Get(row, 3);
    return r;
}

TEST(GUIClipMatrix, MapsTheRectCornersOntoTheOpaqueInterior)
{
    const Matrix4x4f m = GUIClipMatrix(Rectf(10, 20, 100, 50));
    // The texture is 16 texels wide with a border of one, so the interior runs from 1/16 = 0.0625
    // to 15/16 = 0.9375. In x that is a scale of 0.875 / 100 = 0.00875 and an offset of 0.0625 -
    // 10 * 0.00875 = -0.025.
    EXPECT_FLOAT_EQ(Apply(m, 10, 20).x, 0.0625f);
    EXPECT_FLOAT_EQ(Apply(m, 10, 20).y, 0.0625f);
    EXPECT_FLOAT_EQ(Apply(m, 110, 70).x, 0.9375f);
    EXPECT_FLOAT_EQ(Apply(m, 110, 70).y, 0.9375f);
    // The coordinates do not depend on depth; the generated q is 1.
    EXPECT_EQ(m.Get(2, 2), 0.0f);
    EXPECT_EQ(Apply(m, 0, 0).z, 1.0f);
}

TEST(GUIClipMatrix, AnEmptySideMapsEveryVertexOntoTheTransparentBorder)
{
    // Infinite scales would meet a zero coordinate and give NaN on the device.
    struct Case
    {
        // A negative side counts as empty, just like a zero one.
        Rectf rect;
        bool xEmpty, yEmpty;
    } const cases[] = {
        {Rectf(10, 20, 0, 50), true, false},
        {Rectf(10, 20, 100, 0), false, true},
        {Rectf(10, 20, -5, -5), true, true},
    };
    for (const Case& c : cases)
    {
        const Matrix4x4f m = GUIClipMatrix(c.rect);
        for (auto [x, y] : {std::pair{0.0f, 0.0f}, {10.0f, 20.0f}, {400.0f, 300.0f}})
        {
            const Vector4f t = Apply(m, x, y);
            ASSERT_TRUE(std::isfinite(t.x) && std::isfinite(t.y));
            if (c.xEmpty)
            {
                // The coordinate is -1 for every vertex, so interpolation cannot move it. Clamping
                // then reads texel 0, which is transparent.
                EXPECT_EQ(t.x, -1.0f);
            }
            if (c.yEmpty)
            {
                // Each axis is judged alone: one empty side is enough to mask the quad, while the
                // other keeps its normal mapping.
                EXPECT_EQ(t.y, -1.0f);
            }
        }
    }
}

// Puts GUI coordinates, with y running down, on top of the pixel fixture and drops the GUI
// materials before the base fixture is torn down.
class GUIClipPixels : public GUIPixelFixture
{
protected:
    void SetUp() override
    {
        GUIPixelFixture::SetUp();
        LoadGUIPixelSpace();
    }
    void TearDown() override
    {
        CleanupGUIMaterials();
        GUIPixelFixture::TearDown();
    }
    // GUI y runs down from the top; the target's rows run up.
    void ExpectGUIPixel(int x, int y, const RGBA& expected) const { ExpectPixel(x, kHeight - 1 - y, expected); }
    // Row 0 in GUI terms is target row kHeight - 1.
    bool CoveredGUI(int x, int y) const { return Covered(x, kHeight - 1 - y); }
    void DrawWhite(const Rectf& rect, Material* material)
    {
        // Made on the first draw and reused for the rest of the test. Every texel is white, so a
        // colour change can only come from the material.
        if (m_White == nullptr)
            m_White = MakeTexture(2, 2, [](int, int) { return kWhite; });
        DrawGUITexture(rect, m_White, Rectf(0, 0, 1, 1), 0, 0, 0, 0, ColorRGBA32(255, 255, 255, 255), material);
    }
    Texture2D* m_White = nullptr;
};

TEST_P(GUIClipPixels, ClipTextureIsAnOpaqueInteriorInATransparentBorderBoundGlobally)
{
    // The suite runs once per device, so this also requires that no clip texture of an earlier
    // test is still registered.
    EXPECT_EQ(GetGUIClipTexture(), nullptr);
    // Asking for a material before any drawing makes the clip texture.
    ASSERT_NE(GetGUITextureClipMaterial(), nullptr);
    Texture2D* clip = GetGUIClipTexture();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetDataWidth(), 16);
    EXPECT_EQ(clip->GetDataHeight(), 16);
    EXPECT_EQ(clip->GetTextureFormat(), kTexFormatAlpha8);
    // Nearest filtering keeps the edge hard; linear would blend border and interior into a soft
    // rim.
    EXPECT_EQ(clip->GetFilterMode(), kTexFilterNearest);
    // With repeat instead of clamp, positions far outside the rect would wrap round into the
    // opaque interior again.
    EXPECT_EQ(clip->GetWrapMode(), kTexWrapClamp);
    EXPECT_EQ(clip->GetHideFlags(), 13u);
    // Alpha8 holds one byte per texel, so y * 16 + x finds a texel. The samples take both ends of
    // the interior and points on the border.
    const uint8_t* texels = clip->GetRawImageData();
    for (auto [x, y, alpha] : {std::tuple{0, 0, 0}, {1, 1, 255}, {14, 14, 255}, {15, 7, 0}, {7, 15, 0}, {7, 0, 0}})
        EXPECT_EQ(texels[y * 16 + x], alpha) << x << "," << y;
    const TexEnv* env = Quenbrill::GetGlobalPropertySheet()->GetTexEnv(FastPropertyName("_GUIClipTexture"));
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(env->GetTexture(), clip);
    // Coordinates are generated from the vertex position, so a quad needs no second set of texture
    // coordinates to be clipped.
    EXPECT_EQ(env->GetTexGen(), kTexGenEyeLinear);
    EXPECT_EQ(env->GetMatrixName(), FastPropertyName("_GUIClipTextureMatrix"));
    // Once only, whichever material asks.
    ASSERT_NE(GetGUIBlitMaterial(), nullptr);
    ASSERT_NE(GetGUITextMaterial(), nullptr);
    InitializeGUIClipTexture();
    EXPECT_EQ(GetGUIClipTexture(), clip);
}

TEST_P(GUIClipPixels, AQuadOnePixelWiderThanTheClipRectIsMaskedInItsOuterColumn)
{
    Material* clipped = GetGUITextureClipMaterial();
    ASSERT_NE(clipped, nullptr);
    SetGUIClipRect(Rectf(100, 100, 50, 40));
    DrawWhite(Rectf(100, 100, 50, 40), clipped);
    // The corner pixels show that a quad of exactly the clip size loses nothing.
    for (auto [x, y] : {std::pair{100, 100}, {149, 100}, {100, 139}, {149, 139}, {125, 120}})
        ExpectGUIPixel(x, y, kWhite);
    // Without this clear, pixels of the first quad would pass for pixels of the second.
    m_Device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
    // Column 149 has its centre at 149.5, which maps to 0.0625 + 49.5 * 0.0175 = 0.929, texel 14
    // and opaque. Column 150 maps to 0.946, texel 15 and transparent.
    DrawWhite(Rectf(100, 100, 51, 40), clipped);
    for (int y : {100, 120, 139})
    {
        ExpectGUIPixel(149, y, kWhite);
        EXPECT_FALSE(CoveredGUI(150, y)) << y;
    }
}

TEST_P(GUIClipPixels, EveryGUIMaterialMasksOutsideTheRectAndAnEmptyRectMasksEverything)
{
    // The text material takes its colour from "_Color" and only the alpha from the texture.
    Material* text = GetGUITextMaterial();
    ASSERT_NE(text, nullptr);
    text->SetColor(FastPropertyName("_Color"), ColorRGBAf(1, 0, 0, 1));
    const std::pair<Material*, RGBA> materials[] = {
        {GetGUITextureClipMaterial(), kWhite}, {GetGUIBlitMaterial(), kWhite}, {text, kRed}};
    for (auto [material, colour] : materials)
    {
        ASSERT_NE(material, nullptr);
        m_Device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
        // The clip rect holds columns 200 to 219 and rows 100 to 119, while the quad reaches 10
        // pixels further on each side. Pixel (195, 110) is outside to the left and (210, 125)
        // below.
        SetGUIClipRect(Rectf(200, 100, 20, 20));
        DrawWhite(Rectf(190, 90, 40, 40), material);
        ExpectGUIPixel(210, 110, colour);
        EXPECT_FALSE(CoveredGUI(195, 110));
        EXPECT_FALSE(CoveredGUI(210, 125));
        m_Device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
        // With zero width even (210, 110), visible a moment ago, must vanish.
        SetGUIClipRect(Rectf(200, 100, 0, 20));
        DrawWhite(Rectf(190, 90, 40, 40), material);
        for (auto [x, y] : {std::pair{190, 90}, {200, 100}, {210, 110}, {229, 129}})
            EXPECT_FALSE(CoveredGUI(x, y)) << x << "," << y;
    }
}

// The device's name becomes part of the test name, so it has to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Devices, GUIClipPixels, ::testing::ValuesIn(kGUIDevices),
                         [](const ::testing::TestParamInfo<GUIDevice>& info) { return std::string(info.param.name); });
} // namespace
} // namespace Tarne

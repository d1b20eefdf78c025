// GUI images and text drawn by the elements and DrawGUITexture on both devices.

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CursorManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/EngineServices.h"
#include "Tests/Runtime/Filters/Misc/GUIPixelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Tarne
{
namespace
{
using namespace TestSupport;
using GUIElementPixels = GUIPixelFixture;

TEST_P(GUIElementPixels, AFixedSizeImageSitsOnItsPixelsAndAFullCameraImageCoversTheTarget)
{
    Texture2D* red = MakeTexture(4, 4, [](int, int) { return kRed; });
    {
        TestSupport::ElementObject object(0.5f, 0.5f, 0.0f, 0.0f);
        GUITexture* element = object.Add<GUITexture>();
        // The object's position (0.5, 0.5) is pixel (240, 160) of the 480 by 320 camera. With
        // scale 0 only the inset counts, so the image covers x 208 to 271 and y 128 to 191; the
        // points below lie just inside and just outside those limits.
        element->SetPixelInset(Rectf(-32, -32, 64, 64));
        element->SetTexture(red);
        element->Render(kCameraRect);
        for (auto [x, y] : {std::pair{208, 128}, {271, 128}, {208, 191}, {271, 191}, {240, 160}})
            ExpectPixel(x, y, kRed);
        for (auto [x, y] : {std::pair{207, 160}, {272, 160}, {240, 127}, {240, 192}})
            EXPECT_FALSE(Covered(x, y)) << x << "," << y;
    }
    Texture2D* green = MakeTexture(4, 4, [](int, int) { return kGreen; });
    // Scale 1 stretches the image over the whole camera rectangle, so the four extreme pixels must
    // be covered.
    TestSupport::ElementObject object(0.5f, 0.5f, 0.0f, 1.0f);
    GUITexture* element = object.Add<GUITexture>();
    element->SetTexture(green);
    element->Render(kCameraRect);
    for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}})
        ExpectPixel(x, y, kGreen);
}

TEST_P(GUIElementPixels, NineSliceCornersKeepTheirTexels)
{
    // 8 × 8: a 2-texel corner of its own colour in each corner, white between.
    Texture2D* texture = MakeTexture(8, 8, [](int x, int y) {
        if (x < 2 && y < 2)
            return kRed;
        if (x >= 6 && y >= 6)
            return kBlue;
        if (x >= 6 && y < 2)
            return kGreen;
        return kWhite;
    });
    TestSupport::ElementObject object(0.5f, 0.5f, 0.0f, 0.0f);
    GUITexture* element = object.Add<GUITexture>();
    element->SetPixelInset(Rectf(-32, -32, 64, 64));
    element->SetBorders(2, 2, 2, 2);
    element->SetTexture(texture);
    element->Render(kCameraRect);
    // A border of two pixels shows two texels unscaled, however large the image.
    for (auto [x, y] : {std::pair{208, 128}, {209, 129}})
        ExpectPixel(x, y, kRed);
    for (auto [x, y] : {std::pair{271, 191}, {270, 190}})
        ExpectPixel(x, y, kBlue);
    ExpectPixel(271, 128, kGreen);
    // The third pixel in from both edges is the first one past the two-pixel border, where the
    // stretched middle begins.
    ExpectPixel(210, 130, kWhite);
    ExpectPixel(240, 160, kWhite);
}

TEST_P(GUIElementPixels, ASourceRectangleShowsThatPartOfTheTexture)
{
    Texture2D* texture = MakeTexture(2, 2, [](int x, int y) { return x == 0 && y == 0 ? kRed : kBlue; });
    // Called without an element's Render, the two draws need pixel space loaded first.
    LoadGUIPixelSpace();
    // Half of each side of a 2 by 2 texture is the single texel (0, 0), so the whole quad must be
    // red. A colour of 128 in each channel leaves the texture's colours as they are.
    DrawGUITexture(Rectf(0, 0, 240, 320), texture, Rectf(0, 0, 0.5f, 0.5f), 0, 0, 0, 0, ColorRGBA32(128, 128, 128, 128),
                   nullptr);
    // The rectangle's y runs down from the top, while the pixels checked count up from the bottom:
    // y 0 to 160 fills rows 160 to 319. Row 170 is thus in the quad's lower half, row 310 in its
    // upper half, and row 100 is below it.
    DrawGUITextureFullUV(Rectf(240, 0, 240, 160), texture, ColorRGBA32(128, 128, 128, 128), nullptr);
    for (auto [x, y] : {std::pair{0, 0}, {239, 319}, {120, 160}})
        ExpectPixel(x, y, kRed);
    // The full image upright: its bottom-left texel at the bottom left of the quad.
    ExpectPixel(250, kHeight - 150, kRed);
    ExpectPixel(470, kHeight - 10, kBlue);
    EXPECT_FALSE(Covered(300, 100));
}

TEST_P(GUIElementPixels, MiddleCentredTextIsCentredOnItsPosition)
{
    TestSupport::TestFont f;
    TestSupport::MakeDynamic(f, TestSupport::ReadFileBytes(TestSupport::kDejaVuSansPath), 32);
    // As the builder stores them for DejaVu Sans at 32 px.
    f.font->SetLineSpacingValue(37.0f);
    f.font->SetAscent(30.0f);
    Shader* fontShader =
        dynamic_pptr_cast<Shader>(GetBuiltinResourceManager().GetResource(Shader::kClassID, "Font.shader"));
    ASSERT_NE(fontShader, nullptr);
    Material* material = Material::CreateMaterial(*fontShader, 0);
    m_Owned.push_back(material);
    // Nearest sampling keeps neighbouring texels from bleeding into the pixels measured below.
    f.texture->SetFilterMode(kTexFilterNearest);
    TestSupport::ElementObject object(0.5f, 0.5f, 0.0f, 1.0f);
    GUIText* text = object.Add<GUIText>();
    text->SetFont(f.font);
    text->SetMaterial(material);
    text->SetText("HOH");
    // Anchor 4 is the middle centre, and alignment 1 centres the lines.
    text->SetAnchor(4);
    text->SetAlignment(1);
    // The camera may leave any world matrix.
    Matrix4x4f skewed;
    skewed.SetTranslate(Vector3f(100, 50, 0));
    // A Render that drew with this matrix instead of its own would move the text away from the
    // centre checked below.
    m_Device->SetWorldMatrix(skewed);
    material->SetTexture(FastPropertyName("_MainTex"), f.font->GetTexture());
    text->Render(kCameraRect);
    material->SetTexture(FastPropertyName("_MainTex"), f.font->GetTexture());
    // Drops the first render's pixels, so that the measurement sees only the second, drawn with
    // its glyphs already in the texture.
    m_Device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
    text->Render(kCameraRect);
    // The bounds start inside out: if no pixel is covered, x1 stays below x0 and the assertion
    // after the loops reports it.
    int x0 = kWidth, x1 = -1, y0 = kHeight, y1 = -1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (Covered(x, y))
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    ASSERT_GE(x1, x0) << "no text drawn";
    // x1 is the last covered pixel, so x1 + 1 is the right edge: 200 and 279 give a centre of 240.
    EXPECT_NEAR((x0 + x1 + 1) * 0.5f, 240.0f, 1.5f);
    // The rectangle the element reports holds every covered pixel.
    const Rectf r = text->GetScreenRect(kCameraRect);
    EXPECT_LE(r.x, x0);
    EXPECT_GE(r.x + r.width, x1 + 1);
    EXPECT_LE(r.y, y0);
    EXPECT_GE(r.y + r.height, y1 + 1);
    EXPECT_NEAR(r.x + r.width * 0.5f, 240.0f, 1.0f);
    EXPECT_NEAR(r.y + r.height * 0.5f, 160.0f, 1.0f);
}

// Answers the window size asked for through the engine services, here the same rectangle the other
// tests draw in.
class PixelWindow : public RenderingServices
{
public:
    Rectf GetWindowRect() override { return kCameraRect; }
};

// The cursor over a perspective camera's matrices, drawn as the player installs it: the image hangs
// from the pointer with its own colours, its half-transparent texel blended over the frame.
TEST_P(GUIElementPixels, TheCursorsImageSitsAtThePointerWithItsOwnColours)
{
    const RGBA kOrange{200, 100, 50, 255}, kHalfGreen{0, 255, 0, 128};
    Texture2D* image = MakeTexture(2, 2, [&](int x, int y) {
        if (y == 1)
            return x == 0 ? kBlue : kWhite;
        return x == 0 ? kOrange : kHalfGreen;
    });
    InputManager* input = CreateObject<InputManager>();
    GetManagerContext().SetManager(ManagerContext::kInputManager, input);
    PixelWindow window;
    EngineServices services{};
    // The services hold a plain pointer to this local window, so they are reset before the test
    // returns.
    services.rendering = &window;
    SetEngineServices(services);
    CursorManager::SetTextureDrawer(&DrawGUITextureFullUV);
    // A hotspot of (0, 0) puts the image's top left corner at the pointer.
    CursorManager::Get().SetDefaultCursor(image->GetInstanceID(), 0.0f, 0.0f);

    Matrix4x4f perspective;
    perspective.SetPerspective(60.0f, 1.5f, 0.1f, 10.0f);
    // The cursor must draw in pixels whatever projection it finds, then put this one back; the
    // comparison of all 16 values below checks that.
    m_Device->SetProjectionMatrix(perspective);
    input->SetMousePosition(100.0f, 200.0f);
    CursorManager::Get().Draw();
    // With the pointer at (100, 200) the image hangs below it, on columns 100 and 101 and rows 199
    // and 198. Its upper row, y == 1, is blue and white.
    ExpectPixel(100, 199, kBlue);
    ExpectPixel(101, 199, kWhite);
    ExpectPixel(100, 198, kOrange);
    // Green 255 at alpha 128 over black gives 255 * 128 / 255 = 128.
    ExpectPixel(101, 198, RGBA{0, 128, 0, 255});
    for (auto [x, y] : {std::pair{99, 199}, {102, 199}, {100, 200}, {100, 197}})
        EXPECT_FALSE(Covered(x, y)) << x << "," << y;
    const Matrix4x4f& after = m_Device->GetProjectionMatrix();
    EXPECT_TRUE(std::equal(after.m_Data, after.m_Data + 16, perspective.m_Data)) << "the matrices are restored";

    CursorManager::SetTextureDrawer(nullptr);
    CursorManager::Cleanup();
    ResetEngineServices();
    // The context forgets the input manager before it is destroyed, so no global pointer to it is
    // left behind.
    GetManagerContext().ForgetManager(input);
    Object::DestroyAndUnregister(input);
}

// A camera's render reaches its GUI layer: elements in its culling mask are drawn over the frame,
// once the registry takes them at that render.
TEST_P(GUIElementPixels, ACamerasRenderDrawsItsLayersElementsInItsMask)
{
    Texture2D* red = MakeTexture(2, 2, [](int, int) { return kRed; });
    Texture2D* green = MakeTexture(2, 2, [](int, int) { return kGreen; });
    ElementObject viewer(0.0f, 0.0f, -10.0f, 1.0f);
    Camera* camera = viewer.Add<Camera>();
    viewer.Add<GUILayer>();
    camera->SetClearFlags(2);
    camera->SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
    // Clears bit 5 alone, so the camera draws every layer but 5.
    camera->SetCullingMask(~(1u << 5));
    viewer.go->Activate();
    // At 480 pixels wide, 0.25 and 0.75 put the image centres at x 120 and 360.
    ElementObject shown(0.25f, 0.5f, 0.0f, 0.0f), hidden(0.75f, 0.5f, 0.0f, 0.0f);
    for (auto [object, texture] : {std::pair{&shown, red}, {&hidden, green}})
    {
        GUITexture* element = object->Add<GUITexture>();
        element->SetPixelInset(Rectf(-8, -8, 16, 16));
        element->SetTexture(texture);
        object->go->Activate();
    }
    hidden.go->SetLayer(5);
    camera->Render(0, nullptr, "");
    ExpectPixel(120, 160, kRed);
    EXPECT_FALSE(Covered(360, 160)) << "a layer outside the camera's mask";
    m_Device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
    // Back on a layer in the mask, the same element must appear, which shows that its layer alone
    // kept it out of the first render.
    hidden.go->SetLayer(0);
    camera->Render(0, nullptr, "");
    ExpectPixel(360, 160, kGreen);
}

// Changing the global texture quality limit rebuilds a mipmapped image's sheet at its next draw;
// draws without a change keep the sheet.
TEST_P(GUIElementPixels, AQualityLimitChangeRebuildsAMipmappedImagesSheet)
{
    Texture2D* texture = CreateObject<Texture2D>();
    texture->Reset();
    // The mipmaps matter here: they are what makes the image depend on the quality limit.
    ASSERT_TRUE(texture->InitTexture(8, 8, kTexFormatRGBA32, Texture2D::kInitMipMaps, 1));
    texture->Apply(true, false);
    m_Owned.push_back(texture);
    ElementObject object(0.5f, 0.5f, 0.0f, 0.0f);
    GUITexture* element = object.Add<GUITexture>();
    element->SetPixelInset(Rectf(-8, -8, 16, 16));
    element->SetTexture(texture);
    const Quenbrill::PropertySheet* first = element->GetPropertySheet();
    ASSERT_NE(first, nullptr);
    element->Render(kCameraRect);
    EXPECT_EQ(element->GetPropertySheet(), first);
    const int saved = Texture::GetMasterTextureLimit();
    Texture::SetMasterTextureLimit(saved + 1, false);
    element->Render(kCameraRect);
    // The first sheet is compared by address only and not read, since the rebuild may have ended
    // its life.
    EXPECT_NE(element->GetPropertySheet(), first);
    // The limit is shared by all textures, so it is put back for the tests that follow.
    Texture::SetMasterTextureLimit(saved, false);
}

// Runs each test above once per entry of kGUIDevices. gtest appends the name returned here to the
// test's name, so the device names must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Devices, GUIElementPixels, ::testing::ValuesIn(kGUIDevices),
                         [](const ::testing::TestParamInfo<GUIDevice>& info) { return std::string(info.param.name); });
} // namespace
} // namespace Tarne

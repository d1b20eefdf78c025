// GUI images and text drawn on both real devices, headless, over a 480 × 320 target with the
// built-in "Internal-GUITexture.shader" and "Font.shader" (written by the sample project builder
// into a built-in resources file of their own). The GUI shader doubles the vertex colour, so the
// default grey tint shows every texel as it is.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Misc/GUILayer.h"
#include "Runtime/Filters/Misc/GUIText.h"
#include "Runtime/Filters/Misc/GUITexture.h"
#include "Runtime/Filters/Misc/TextMeshGenerator.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceShell.h"
#include "Runtime/GfxDevice/opengles11/CapsGLES.h"
#include "Runtime/GfxDevice/opengles11/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles20/CapsGLES20.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Shaders/Assets/Shader.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/Runtime/Filters/Misc/FontTestSupport.h"
#include "Tests/Runtime/Filters/Misc/GUITestSupport.h"
#include "Tests/Support/GameObjectTeardown.h"
#include "Tests/Support/HeadlessGLContext.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/SampleProjectBuilder/SampleProjectBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace Tarne
{
namespace
{
using TestSupport::HeadlessGLContext;
using RGBA = HeadlessGLContext::RGBA;

constexpr int kWidth = 480;
constexpr int kHeight = 320;
const Rectf kCameraRect(0, 0, kWidth, kHeight);

const char* const kBuiltinResources = R"({"files": [{"name": "tarne default resources",
  "readAs": "library/tarne default resources", "objects": [
  {"pathID": 9002, "class": "Shader", "source": "Shaders/Internal-GUITexture.shader"},
  {"pathID": 10101, "class": "Shader", "source": "Shaders/Font.shader"}]}]})";

struct GUIDevice
{
    const char* name;
    GLESAPI api;
};
const GUIDevice kGUIDevices[] = {{"ES20", GLESAPI::kGLES20}, {"ES11", GLESAPI::kGLES11}};

const RGBA kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

ColorRGBAf ToFloat(const RGBA& c)
{
    return ColorRGBAf(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
}

class GUIElementPixels : public ::testing::TestWithParam<GUIDevice>
{
protected:
    void SetUp() override
    {
        m_GL = std::make_unique<HeadlessGLContext>(GetParam().api, kWidth, kHeight);
        ASSERT_TRUE(m_GL->IsValid()) << m_GL->Error();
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
        GetDeviceCaps().textureCodeFlag = true;
        SetGfxDevice(m_Device.get());
        SetDefaultFramebufferGLES(-1);
        m_Started = true;
        m_Scope = std::make_unique<TestSupport::GUIRenderManagerScope>(kCameraRect);
        CreateBuiltinPropertySheets();
        std::string error;
        ASSERT_TRUE(BuildSampleProject(kBuiltinResources, m_Folder.Path(), error, "Tools/SampleProjectBuilder")) << error;
        m_Persistent = std::make_unique<PathNamePersistentManager>(2);
        m_Persistent->SetPathRemap(kBuiltinResourcesPath,
                                   AppendPathName(AppendPathName(m_Folder.Path(), "Data"), "tarne default resources"));
        InitializeBuiltinResources();
        ASSERT_NE(GetGUITextureMaterial(), nullptr);
        m_Device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
    }
    void TearDown() override
    {
        TextMeshGenerator::Flush();
        for (Object* object : m_Owned)
            Object::DestroyAndUnregister(object);
        GUITexture::CleanupClass();
        if (m_Persistent != nullptr)
            TestSupport::DestroyObjectsLoadedFrom(*m_Persistent, kBuiltinResourcesPath);
        CleanupBuiltinResources();
        m_Persistent.reset();
        g_ShaderKeywords.Reset();
        m_Scope.reset();
        if (m_Started)
        {
            SetGfxDevice(nullptr);
            m_Device.reset();
            SetDefaultFramebufferGLES(-1);
            GetDeviceCaps() = m_SavedCaps;
        }
        m_GL.reset();
    }

    // A point-sampled RGBA texture of w × h whose texel (x, y), row 0 at the bottom, is pick(x, y).
    template <class Pick>
    Texture2D* MakeTexture(int w, int h, Pick&& pick)
    {
        Texture2D* texture = CreateObject<Texture2D>();
        texture->Reset();
        EXPECT_TRUE(texture->InitTexture(w, h, kTexFormatRGBA32, 0, 1));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                texture->SetPixel(0, x, y, ToFloat(pick(x, y)));
        texture->SetFilterMode(kTexFilterNearest);
        texture->Apply(false, false);
        m_Owned.push_back(texture);
        return texture;
    }

    void ExpectPixel(int x, int y, const RGBA& expected) const
    {
        const RGBA p = m_GL->ReadPixel(x, y);
        EXPECT_NEAR(p.r, expected.r, 2) << x << "," << y;
        EXPECT_NEAR(p.g, expected.g, 2) << x << "," << y;
        EXPECT_NEAR(p.b, expected.b, 2) << x << "," << y;
    }
    bool Covered(int x, int y) const
    {
        const RGBA p = m_GL->ReadPixel(x, y);
        return p.r + p.g + p.b > 0;
    }

    std::unique_ptr<HeadlessGLContext> m_GL;
    std::unique_ptr<GfxDevice> m_Device;
    DeviceCaps m_SavedCaps;
    bool m_Started = false;
    std::unique_ptr<TestSupport::GUIRenderManagerScope> m_Scope;
    TestSupport::TemporaryFolder m_Folder;
    std::unique_ptr<PersistentManager> m_Persistent;
    std::vector<Object*> m_Owned;
};

TEST_P(GUIElementPixels, AFixedSizeImageSitsOnItsPixelsAndAFullCameraImageCoversTheTarget)
{
    Texture2D* red = MakeTexture(4, 4, [](int, int) { return kRed; });
    {
        TestSupport::ElementObject object(0.5f, 0.5f, 0.0f, 0.0f);
        GUITexture* element = object.Add<GUITexture>();
        element->SetPixelInset(Rectf(-32, -32, 64, 64));
        element->SetTexture(red);
        element->Render(kCameraRect);
        for (auto [x, y] : {std::pair{208, 128}, {271, 128}, {208, 191}, {271, 191}, {240, 160}})
            ExpectPixel(x, y, kRed);
        for (auto [x, y] : {std::pair{207, 160}, {272, 160}, {240, 127}, {240, 192}})
            EXPECT_FALSE(Covered(x, y)) << x << "," << y;
    }
    Texture2D* green = MakeTexture(4, 4, [](int, int) { return kGreen; });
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
    ExpectPixel(210, 130, kWhite);
    ExpectPixel(240, 160, kWhite);
}

TEST_P(GUIElementPixels, ASourceRectangleShowsThatPartOfTheTexture)
{
    Texture2D* texture = MakeTexture(2, 2, [](int x, int y) { return x == 0 && y == 0 ? kRed : kBlue; });
    // The GUI's pixel space: y down from the top left.
    Matrix4x4f projection, identity;
    projection.SetOrtho(0, kWidth, kHeight, 0, -1, 1);
    identity.SetIdentity();
    m_Device->SetProjectionMatrix(projection);
    m_Device->SetViewMatrix(identity);
    m_Device->SetWorldMatrix(identity);
    DrawGUITexture(Rectf(0, 0, 240, 320), texture, Rectf(0, 0, 0.5f, 0.5f), 0, 0, 0, 0, ColorRGBA32(128, 128, 128, 128),
                   nullptr);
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
    f.texture->SetFilterMode(kTexFilterNearest);
    TestSupport::ElementObject object(0.5f, 0.5f, 0.0f, 1.0f);
    GUIText* text = object.Add<GUIText>();
    text->SetFont(f.font);
    text->SetMaterial(material);
    text->SetText("HOH");
    text->SetAnchor(4);
    text->SetAlignment(1);
    // The camera may leave any world matrix.
    Matrix4x4f skewed;
    skewed.SetTranslate(Vector3f(100, 50, 0));
    m_Device->SetWorldMatrix(skewed);
    material->SetTexture(FastPropertyName("_MainTex"), f.font->GetTexture());
    text->Render(kCameraRect);
    material->SetTexture(FastPropertyName("_MainTex"), f.font->GetTexture());
    m_Device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
    text->Render(kCameraRect);
    int x0 = kWidth, x1 = -1, y0 = kHeight, y1 = -1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (Covered(x, y))
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    ASSERT_GE(x1, x0) << "no text drawn";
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

INSTANTIATE_TEST_SUITE_P(Devices, GUIElementPixels, ::testing::ValuesIn(kGUIDevices),
                         [](const ::testing::TestParamInfo<GUIDevice>& info) { return std::string(info.param.name); });
} // namespace
} // namespace Tarne

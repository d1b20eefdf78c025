// The element registry's batched changes, the GUI layer's hit test, and the rectangles of images
// and texts, without a device.

#include "Runtime/Camera/Camera.h"
#include "Runtime/Filters/Misc/GUIElement.h"
#include "Runtime/Filters/Misc/GUILayer.h"
#include "Runtime/Filters/Misc/GUIText.h"
#include "Runtime/Filters/Misc/GUITexture.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tests/Runtime/Filters/Misc/FontTestSupport.h"
#include "Tests/Runtime/Filters/Misc/GUITestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace Tarne
{
namespace
{
using TestSupport::ElementObject;

// A 480 × 320 window and a camera with a GUI layer, covering the normalized rect given.
class GUIElements : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(GUIElementRegistry::Get(), nullptr);
        m_CameraObject = std::make_unique<ElementObject>(0.0f, 0.0f, 0.0f, 1.0f);
        m_Camera = m_CameraObject->Add<Camera>();
        m_Layer = m_CameraObject->Add<GUILayer>();
        m_CameraObject->go->Activate();
    }
    void TearDown() override
    {
        m_CameraObject.reset();
        GUIElementRegistry::Get()->ApplyPendingChanges();
    }
    // A fixed-size image of w × h pixels centred on viewport (x, y) at order z, active.
    std::unique_ptr<ElementObject> Image(float x, float y, float z, float w, float h)
    {
        auto object = std::make_unique<ElementObject>(x, y, z, 0.0f);
        object->Add<GUITexture>()->SetPixelInset(Rectf(-w * 0.5f, -h * 0.5f, w, h));
        object->go->Activate();
        return object;
    }
    static GUIElement* ElementOf(const ElementObject& object)
    {
        return dynamic_pptr_cast<GUIElement>(object.go->QueryComponentDerivedFrom(GUIElement::kClassID));
    }

    TestSupport::GUIRenderManagerScope m_Scope{Rectf(0, 0, 480, 320)};
    std::unique_ptr<ElementObject> m_CameraObject;
    Camera* m_Camera = nullptr;
    GUILayer* m_Layer = nullptr;
};

TEST_F(GUIElements, EnablingAndDisablingOnlyQueueUntilARender)
{
    auto a = Image(0.5f, 0.5f, 0.0f, 10, 10);
    auto b = Image(0.2f, 0.2f, 0.0f, 10, 10);
    GUIElement* ea = ElementOf(*a);
    GUIElement* eb = ElementOf(*b);
    GUIElementRegistry& registry = *GUIElementRegistry::Get();
    // Not hit before any render: the set has not changed yet.
    EXPECT_EQ(m_Layer->HitTest(Vector2f(240, 160)), nullptr);
    EXPECT_EQ(registry.GetElements().count(ea->GetInstanceID()), 0u);
    // b enabled and disabled again, a disabled and re-enabled, before the render.
    eb->SetEnabled(false);
    ea->SetEnabled(false);
    ea->SetEnabled(true);
    registry.ApplyPendingChanges();
    EXPECT_EQ(registry.GetElements().count(ea->GetInstanceID()), 1u);
    EXPECT_EQ(registry.GetElements().count(eb->GetInstanceID()), 0u);
    EXPECT_EQ(registry.GetPendingCount(), 0u);
    EXPECT_EQ(m_Layer->HitTest(Vector2f(240, 160)), ea);
    // Destroyed elements leave the set at the next apply.
    const int id = ea->GetInstanceID();
    a.reset();
    registry.ApplyPendingChanges();
    EXPECT_EQ(registry.GetElements().count(id), 0u);
}

TEST_F(GUIElements, TheHitTestTakesTheLargestZAndNeverLayerTwoOrEdges)
{
    auto low = Image(0.5f, 0.5f, 1.0f, 40, 40);
    auto high = Image(0.5f, 0.5f, 2.0f, 20, 20);
    auto ignored = Image(0.5f, 0.5f, 3.0f, 20, 20);
    ignored->go->SetLayer(GUILayer::kIgnoreRaycastLayer);
    GUIElementRegistry::Get()->ApplyPendingChanges();
    EXPECT_EQ(m_Layer->HitTest(Vector2f(240, 160)), ElementOf(*high));
    EXPECT_EQ(m_Layer->HitTest(Vector2f(225, 160)), ElementOf(*low));
    // The image covers [220, 260) × [140, 180): right and top edges are outside.
    EXPECT_EQ(m_Layer->HitTest(Vector2f(220, 140)), ElementOf(*low));
    EXPECT_EQ(m_Layer->HitTest(Vector2f(260, 160)), nullptr);
    EXPECT_EQ(m_Layer->HitTest(Vector2f(240, 180)), nullptr);
    // Layers the camera does not draw are not hit.
    m_Camera->SetCullingMask(~(1u << 0));
    EXPECT_EQ(m_Layer->HitTest(Vector2f(240, 160)), nullptr);
}

TEST_F(GUIElements, OnACameraCoveringPartOfTheWindowHitsFollowWhatIsDrawn)
{
    // The right half of the window: its pixel rectangle is 240 × 320 from x = 240.
    m_Camera->SetNormalizedViewportRect(Rectf(0.5f, 0, 0.5f, 1));
    auto image = Image(0.5f, 0.5f, 0.0f, 20, 20);
    GUIElementRegistry::Get()->ApplyPendingChanges();
    const Rectf rect = m_Camera->GetCameraRect(true);
    ASSERT_FLOAT_EQ(rect.width, 240.0f);
    // Drawn at the camera's centre: window pixel (360, 160).
    EXPECT_EQ(m_Layer->HitTest(Vector2f(360, 160)), ElementOf(*image));
    EXPECT_EQ(m_Layer->HitTest(Vector2f(375, 160)), nullptr);
    // Outside the camera nothing is hit, whatever an element's rectangle holds.
    EXPECT_EQ(m_Layer->HitTest(Vector2f(120, 160)), nullptr);
}

TEST_F(GUIElements, ImageRectanglesFollowScaleAndInset)
{
    ElementObject full(0.5f, 0.5f, 0.0f, 1.0f);
    GUITexture* cover = full.Add<GUITexture>();
    const Rectf camera(0, 0, 480, 320);
    EXPECT_EQ(cover->GetScreenRect(camera), Rectf(0, 0, 480, 320));
    ElementObject fixed(0.5f, 0.5f, 0.0f, 0.0f);
    GUITexture* badge = fixed.Add<GUITexture>();
    badge->SetPixelInset(Rectf(-32, -32, 64, 64));
    EXPECT_EQ(badge->GetScreenRect(camera), Rectf(208, 128, 64, 64));
    // Reset values.
    EXPECT_EQ(badge->GetColor(), ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST_F(GUIElements, AFreshTextHasItsResetValuesAndAnEmptyTextAnEmptyRectangle)
{
    ElementObject object(0.5f, 0.5f, 0.0f, 1.0f);
    GUIText* text = object.Add<GUIText>();
    EXPECT_EQ(text->GetAlignment(), 0);
    EXPECT_EQ(text->GetAnchor(), 0);
    EXPECT_TRUE(text->GetPixelCorrect());
    EXPECT_TRUE(text->GetRichText());
    EXPECT_FLOAT_EQ(text->GetLineSpacing(), 1.0f);
    EXPECT_FLOAT_EQ(text->GetTabSize(), 4.0f);
    EXPECT_EQ(text->GetScreenRect(Rectf(0, 0, 480, 320)), Rectf(0, 0, 0, 0));
}

// A text at the viewport centre in a static font of 10 × 12 boxes for "a" and "b", line spacing 14.
struct BoxText
{
    BoxText()
    {
        TestSupport::MakeStatic(font, u"ab", 10.0f, 12.0f, 14.0f, 12);
        text = object.Add<GUIText>();
        text->SetFont(font.font);
        text->SetMaterial(material);
    }
    ~BoxText() { Object::DestroyAndUnregister(material); }
    TestSupport::TestFont font;
    Material* material = Material::CreateMaterialObject(4);
    ElementObject object{0.5f, 0.5f, 0.0f, 1.0f};
    GUIText* text = nullptr;
};

TEST_F(GUIElements, ARightAlignedTextHasTheRectangleOfTheLeftAlignedOne)
{
    BoxText box;
    GUIText* text = box.text;
    // Lines of different widths, so that the alignment moves the shorter one.
    text->SetText("ab\naaab");
    const Rectf camera(0, 0, 480, 320);
    for (int anchor : {0, 4, 8})
    {
        text->SetAnchor(anchor);
        text->SetAlignment(0);
        const Rectf left = text->GetScreenRect(camera);
        EXPECT_GT(left.width, 0.0f) << anchor;
        text->SetAlignment(2);
        EXPECT_EQ(text->GetScreenRect(camera), left) << anchor;
    }
}

TEST_F(GUIElements, PixelOffsetsMoveWholePixelsAndViewportTextScalesByTheGlyphUnit)
{
    BoxText box;
    GUIText* text = box.text;
    text->SetText("ab");
    const Rectf camera(0, 0, 480, 320);
    const float x0 = text->GetScreenRect(camera).x;
    // 240 + offset, rounded: never a fraction of a pixel.
    const std::pair<float, float> moves[] = {{0.4f, 0.0f}, {0.6f, 1.0f}, {-0.6f, -1.0f}, {1.4f, 1.0f}};
    for (auto [offset, pixels] : moves)
    {
        text->SetPixelOffset(Vector2f(offset, 0.0f));
        EXPECT_EQ(text->GetScreenRect(camera).x, x0 + pixels) << offset;
    }
    // Viewport mode: one glyph pixel is 0.05 viewport units at pixel scale 1.
    box.font.font->SetPixelScale(1.0f);
    text->SetPixelOffset(Vector2f(0.0f, 0.0f));
    text->SetPixelCorrect(false);
    const Rectf r = text->GetScreenRect(camera);
    EXPECT_FLOAT_EQ(r.width, 20.0f * 0.05f * 480.0f);
    EXPECT_FLOAT_EQ(r.height, 14.0f * 0.05f * 320.0f);
}

// Keeps the vertices of each chunk written to the dynamic buffer.
class RecordingVBO final : public DynamicVBO
{
public:
    bool GetChunk(uint32_t, uint32_t maxVertices, uint32_t maxIndices, DynamicVBODrawMode, void** vertices,
                  void** indices) override
    {
        m_Vertices.assign(size_t(maxVertices) * 24, 0);
        m_Indices.assign(maxIndices, 0);
        *vertices = m_Vertices.data();
        *indices = m_Indices.data();
        return true;
    }
    void ReleaseChunk(uint32_t usedVertices, uint32_t) override { m_Vertices.resize(size_t(usedVertices) * 24); }
    void DrawChunk(const ChannelAssigns&) override {}
    // Vertex i's texture coordinate: after position and colour, 24 bytes a vertex.
    std::pair<float, float> UV(int i) const
    {
        float uv[2];
        std::memcpy(uv, m_Vertices.data() + size_t(i) * 24 + 16, sizeof(uv));
        return {uv[0], uv[1]};
    }
    size_t VertexCount() const { return m_Vertices.size() / 24; }

private:
    std::vector<uint8_t> m_Vertices;
    std::vector<uint16_t> m_Indices;
};

class RecordingDevice final : public NullGfxDevice
{
public:
    DynamicVBO& GetDynamicVBO() override { return vbo; }
    RecordingVBO vbo;
};

TEST(GUITextureDrawing, ATextureWithAZeroSideGivesFiniteBorderCoordinates)
{
    RecordingDevice device;
    SetGfxDevice(&device);
    Texture2D* texture = CreateObject<Texture2D>();
    texture->Reset();
    ASSERT_TRUE(texture->InitTexture(0, 8, kTexFormatRGBA32, 0, 1));
    Material* material = Material::CreateMaterialObject(4);
    DrawGUITexture(Rectf(10, 10, 40, 40), texture, Rectf(0, 0, 1, 1), 2, 2, 2, 2, ColorRGBA32(128, 128, 128, 128),
                   material);
    ASSERT_EQ(device.vbo.VertexCount(), 16u);
    // Columns: no texels to take a border from; rows: 2 of 8 texels.
    const float U[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    const float V[4] = {0.0f, 0.25f, 0.75f, 1.0f};
    for (int i = 0; i < 16; ++i)
    {
        const auto [u, v] = device.vbo.UV(i);
        EXPECT_TRUE(std::isfinite(u) && std::isfinite(v)) << i;
        EXPECT_FLOAT_EQ(u, U[i % 4]) << i;
        EXPECT_FLOAT_EQ(v, V[i / 4]) << i;
    }
    Object::DestroyAndUnregister(material);
    Object::DestroyAndUnregister(texture);
    SetGfxDevice(nullptr);
}
} // namespace
} // namespace Tarne

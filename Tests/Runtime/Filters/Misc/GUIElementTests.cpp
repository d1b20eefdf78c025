// The element registry's batched changes, the GUI layer's hit test, and the rectangles of images
// and texts, without a device.

#include "Runtime/Camera/Camera.h"
#include "Runtime/Filters/Misc/GUIElement.h"
#include "Runtime/Filters/Misc/GUILayer.h"
#include "Runtime/Filters/Misc/GUIText.h"
#include "Runtime/Filters/Misc/GUITexture.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tests/Runtime/Filters/Misc/GUITestSupport.h"

#include <gtest/gtest.h>

#include <memory>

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
} // namespace
} // namespace Tarne

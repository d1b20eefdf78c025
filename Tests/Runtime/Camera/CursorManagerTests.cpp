// Where and how the cursor asks the GUI texture drawer to draw, through a recording drawer; the
// pixels it then shows, and the restored matrices, are the GUI element pixel tests'.
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/CursorManager.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Textures/Texture2D.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Tarne
{
namespace
{
constexpr int kSize = 16;

class WindowRendering : public RenderingServices
{
public:
    Rectf GetWindowRect() override { return Rectf(0.0f, 0.0f, kSize, kSize); }
};

struct DrawCall
{
    Rectf rect;
    Texture* texture;
    ColorRGBA32 color;
    Material* material;
};
std::vector<DrawCall> s_Calls;

void RecordDraw(const Rectf& rect, Texture* texture, ColorRGBA32 color, Material* material)
{
    s_Calls.push_back({rect, texture, color, material});
}

class CursorManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetGfxDevice(&m_Device);
        m_Input = CreateObject<InputManager>();
        GetManagerContext().SetManager(ManagerContext::kInputManager, m_Input);
        EngineServices services{};
        services.rendering = &m_Rendering;
        SetEngineServices(services);
        m_Texture = CreateObject<Texture2D>();
        m_Texture->Reset();
        ASSERT_TRUE(m_Texture->InitTexture(2, 3, kTexFormatRGBA32, 0, 1));
        CursorManager::SetTextureDrawer(&RecordDraw);
        s_Calls.clear();
    }
    void TearDown() override
    {
        CursorManager::SetTextureDrawer(nullptr);
        CursorManager::Cleanup();
        Object::DestroyAndUnregister(m_Texture);
        ResetEngineServices();
        GetManagerContext().ForgetManager(m_Input);
        Object::DestroyAndUnregister(m_Input);
        SetGfxDevice(nullptr);
    }
    void DrawAt(float x, float y)
    {
        m_Input->SetMousePosition(x, y);
        CursorManager::Get().Draw();
    }

    NullGfxDevice m_Device;
    InputManager* m_Input = nullptr;
    WindowRendering m_Rendering;
    Texture2D* m_Texture = nullptr;
};

// The pointer is in bottom-up pixels; the image hangs down from it, its top-left corner there,
// in the neutral colour and the default GUI material.
TEST_F(CursorManagerTest, TheImageHangsFromThePointerLessItsHotspot)
{
    PlayerSettings::SetDefaultCursorInstaller(&CursorManager::InstallDefaultCursor);
    CursorManager::InstallDefaultCursor(m_Texture->GetInstanceID(), Vector2f(0.0f, 0.0f));
    PlayerSettings::SetDefaultCursorInstaller(nullptr);
    EXPECT_TRUE(CursorManager::Get().IsChanged());
    EXPECT_EQ(m_Texture->GetInstanceID(), CursorManager::Get().GetCurrentCursor().textureInstanceID);

    DrawAt(4.7f, 12.2f);
    CursorManager::Get().SetDefaultCursor(m_Texture->GetInstanceID(), 1.0f, 2.0f);
    DrawAt(4.0f, 12.0f);
    ASSERT_EQ(s_Calls.size(), 2u);
    // Whole pixels, truncated; a hotspot moves the image left and up by its amount.
    const Rectf expected[] = {Rectf(4, 12, 2, -3), Rectf(3, 14, 2, -3)};
    for (size_t i = 0; i < 2; ++i)
    {
        const DrawCall& call = s_Calls[i];
        EXPECT_EQ(call.rect.x, expected[i].x);
        EXPECT_EQ(call.rect.y, expected[i].y);
        EXPECT_EQ(call.rect.width, expected[i].width);
        EXPECT_EQ(call.rect.height, expected[i].height);
        EXPECT_EQ(call.texture, m_Texture);
        EXPECT_EQ(call.color.r, 128);
        EXPECT_EQ(call.color.a, 128);
        EXPECT_EQ(call.material, nullptr);
    }
}

TEST_F(CursorManagerTest, NothingIsDrawnWithoutATextureOrADrawer)
{
    CursorManager::Get().SetDefaultCursor(0, 0.0f, 0.0f);
    EXPECT_FALSE(CursorManager::Get().IsChanged()) << "no texture changes nothing";
    DrawAt(4.0f, 12.0f);
    // An id that names no texture.
    CursorManager::Get().SetDefaultCursor(m_Input->GetInstanceID(), 0.0f, 0.0f);
    DrawAt(4.0f, 12.0f);
    CursorManager::Get().SetDefaultCursor(m_Texture->GetInstanceID(), 0.0f, 0.0f);
    CursorManager::SetTextureDrawer(nullptr);
    DrawAt(4.0f, 12.0f);
    EXPECT_TRUE(s_Calls.empty());
}
} // namespace
} // namespace Tarne

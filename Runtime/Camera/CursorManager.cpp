/*
 * Keeps one manager object that remembers the cursor texture and draws it at the pointer through a
 * function installed from outside. Setting a default cursor also makes it the current one, which
 * is what Draw uses. Draw returns before changing any device state when the texture, a service or
 * a non-empty window is lacking.
 */
#include "Runtime/Camera/CursorManager.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Textures/Texture.h"

#include <memory>

namespace Tarne
{
namespace
{
std::unique_ptr<CursorManager> s_CursorManager;
CursorManager::TextureDrawer s_TextureDrawer = nullptr;

// 0.5 as a byte: doubled by the GUI texture shader it leaves the image's colours and alpha.
constexpr uint8_t kCursorColor = 128;
} // namespace

void CursorManager::SetTextureDrawer(TextureDrawer drawer)
{
    s_TextureDrawer = drawer;
}

CursorManager::TextureDrawer CursorManager::GetTextureDrawer()
{
    return s_TextureDrawer;
}

CursorManager& CursorManager::Get()
{
    if (!s_CursorManager)
        s_CursorManager = std::make_unique<CursorManager>();
    return *s_CursorManager;
}

void CursorManager::Cleanup()
{
    // The cursor is forgotten with the manager; the installed drawer is stored outside it and
    // stays.
    s_CursorManager.reset();
}

void CursorManager::InstallDefaultCursor(int textureInstanceID, const Vector2f& hotspot)
{
    // Get creates the manager even for texture ID 0, which SetDefaultCursor then ignores, leaving
    // the earlier cursor in place.
    Get().SetDefaultCursor(textureInstanceID, hotspot.x, hotspot.y);
}

void CursorManager::SetDefaultCursor(int textureInstanceID, float hotspotX, float hotspotY)
{
    if (textureInstanceID == 0)
        return;
    m_Default = Cursor{textureInstanceID, hotspotX, hotspotY, 0};
    m_Current = m_Default;
    m_Changed = 1;
}

void CursorManager::Draw()
{
    if (m_Current.textureInstanceID == 0 || s_TextureDrawer == nullptr)
        return;
    // An ID that resolves to an object of another type draws nothing either, as the cast gives
    // null.
    Texture* texture = dynamic_pptr_cast<Texture>(PPtr<Object>::FromInstanceID(m_Current.textureInstanceID).Deref());
    if (texture == nullptr)
        return;
    // This platform's screen manager always shows the cursor.
    const InputManager* input = GetInputManager();
    GfxDevice* device = GetGfxDevicePtr();
    RenderingServices* rendering = GetEngineServices().rendering;
    if (input == nullptr || device == nullptr || rendering == nullptr)
        return;
    const Rectf window = rendering->GetWindowRect();
    if (window.width <= 0.0f || window.height <= 0.0f)
        return;

    const Matrix4x4f world = device->GetWorldMatrix();
    const Matrix4x4f view = device->GetViewMatrix();
    const Matrix4x4f projection = device->GetProjectionMatrix();
    int viewport[4];
    device->GetViewport(viewport);

    // The same truncated size feeds the viewport and the projection, so one unit is one pixel: a
    // width of 800.6 becomes 800 in both.
    const int windowWidth = static_cast<int>(window.width);
    const int windowHeight = static_cast<int>(window.height);
    device->SetViewport(static_cast<int>(window.x), static_cast<int>(window.y), windowWidth, windowHeight);
    Matrix4x4f pixels;
    pixels.SetOrtho(0.0f, static_cast<float>(windowWidth), 0.0f, static_cast<float>(windowHeight), -1.0f, 100.0f);
    device->SetProjectionMatrix(pixels);
    Matrix4x4f identity;
    identity.SetIdentity();
    device->SetViewMatrix(identity);
    device->SetWorldMatrix(identity);

    // The image hangs down from the pointer: its top edge at y0, the texture's top row there.
    const Vector2f& pointer = input->GetMousePosition();
    // The hotspot counts from the image's left and top edges while y points up: pointer (100.5,
    // 200) and hotspot (8, 4) give x0 = 92 and y0 = 204, and an image 32 high reaches down to 172.
    const float x0 = static_cast<float>(static_cast<int>(pointer.x - m_Current.hotspotX));
    const float y0 = static_cast<float>(static_cast<int>(pointer.y + m_Current.hotspotY));
    const Rectf target(x0, y0, static_cast<float>(texture->GetDataWidth()), -static_cast<float>(texture->GetDataHeight()));
    s_TextureDrawer(target, texture, ColorRGBA32(kCursorColor, kCursorColor, kCursorColor, kCursorColor), nullptr);

    device->SetWorldMatrix(world);
    device->SetViewMatrix(view);
    device->SetProjectionMatrix(projection);
    device->SetViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}
} // namespace Tarne

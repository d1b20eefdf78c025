#include "Runtime/Camera/CursorManager.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceObjects.h"
#include "Runtime/GfxDevice/TextureCombinersHandle.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Shaders/TextureStage.h"

#include <memory>

namespace Tarne
{
namespace
{
std::unique_ptr<CursorManager> s_CursorManager;

// The neutral colour: texture x colour x 2 gives the texture's own colours and alpha.
constexpr float kCursorColor = 0.5f;

// Texture x primary colour x 2, colour and alpha alike. The handle keeps a pointer to the stage.
const TextureStage& CursorStage()
{
    static const TextureStage stage = [] {
        TextureStage s;
        s.colorCombiner = TextureCombinerWord::Make(kCombinerModulate, kCombinerSourceTexture, kCombinerOperandColor,
                                                    kCombinerSourcePrimaryColor, kCombinerOperandColor, 2);
        s.alphaCombiner = TextureCombinerWord::Make(kCombinerModulate, kCombinerSourceTexture, kCombinerOperandAlpha,
                                                    kCombinerSourcePrimaryColor, kCombinerOperandAlpha, 2);
        return s;
    }();
    return stage;
}

void SetGUIStates(GfxDevice& device)
{
    GfxBlendState blend;
    blend.srcBlend = blend.srcBlendAlpha = kBlendSrcAlpha;
    blend.dstBlend = blend.dstBlendAlpha = kBlendOneMinusSrcAlpha;
    device.SetBlendState(device.CreateBlendState(blend), 0.0f);
    GfxDepthState depth;
    depth.depthWrite = false;
    depth.depthFunc = kFuncAlways;
    device.SetDepthState(device.CreateDepthState(depth));
    GfxRasterState raster;
    raster.cullMode = kCullOff;
    device.SetRasterState(device.CreateRasterState(raster));
}
} // namespace

CursorManager& CursorManager::Get()
{
    if (!s_CursorManager)
        s_CursorManager = std::make_unique<CursorManager>();
    return *s_CursorManager;
}

void CursorManager::Cleanup()
{
    s_CursorManager.reset();
}

void CursorManager::InstallDefaultCursor(int textureInstanceID, const Vector2f& hotspot)
{
    Get().SetDefaultCursor(textureInstanceID, hotspot.x, hotspot.y);
}

CursorManager::~CursorManager()
{
    // A device that is no longer current is gone, and its objects with it.
    if (m_Combiners != nullptr && m_CombinersDevice == GetGfxDevicePtr())
        m_CombinersDevice->DeleteTextureCombiners(m_Combiners);
}

void CursorManager::SetDefaultCursor(int textureInstanceID, float hotspotX, float hotspotY)
{
    if (textureInstanceID == 0)
        return;
    m_Default = Cursor{textureInstanceID, hotspotX, hotspotY, 0};
    m_Current = m_Default;
    m_Changed = 1;
}

TextureCombinersHandle* CursorManager::Combiners(GfxDevice& device)
{
    if (m_CombinersDevice != &device)
    {
        m_Combiners = device.CreateTextureCombiners(1, &CursorStage(), nullptr, true, false);
        m_CombinersDevice = &device;
    }
    return m_Combiners;
}

void CursorManager::Draw()
{
    const EngineServices& services = GetEngineServices();
    DrawableTexture texture;
    if (m_Current.textureInstanceID == 0 || !services.textures->LookupTexture(m_Current.textureInstanceID, texture) ||
        !texture.textureID.IsValid())
        return;
    // This platform's screen manager always shows the cursor.
    const InputManager* input = GetInputManager();
    GfxDevice* device = GetGfxDevicePtr();
    const Rectf window = services.rendering->GetWindowRect();
    if (input == nullptr || device == nullptr || window.width <= 0.0f || window.height <= 0.0f)
        return;
    TextureCombinersHandle* combiners = Combiners(*device);
    if (combiners == nullptr)
        return;

    const Matrix4x4f world = device->GetWorldMatrix();
    const Matrix4x4f view = device->GetViewMatrix();
    const Matrix4x4f projection = device->GetProjectionMatrix();
    int viewport[4];
    device->GetViewport(viewport);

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
    SetGUIStates(*device);
    device->SetTextureCombiners(combiners, nullptr);
    device->SetTexture(kShaderFragment, 0, 0, texture.textureID, kTexDim2D, 0.0f);
    device->SetTextureTransform(0, kTexDim2D, kTexGenDisabled, true, identity);

    // The image hangs down from the pointer: its top edge at y0, the texture's top row (v = 1) there.
    const Vector2f& pointer = input->GetMousePosition();
    const float x0 = static_cast<float>(static_cast<int>(pointer.x - m_Current.hotspotX));
    const float y0 = static_cast<float>(static_cast<int>(pointer.y + m_Current.hotspotY));
    const float x1 = x0 + static_cast<float>(texture.width);
    const float y1 = y0 - static_cast<float>(texture.height);
    device->ImmediateBegin(kPrimitiveQuads);
    device->ImmediateColor(kCursorColor, kCursorColor, kCursorColor, kCursorColor);
    const float corners[4][4] = {{x0, y1, 0.0f, 0.0f}, {x1, y1, 1.0f, 0.0f}, {x1, y0, 1.0f, 1.0f}, {x0, y0, 0.0f, 1.0f}};
    for (const auto& c : corners)
    {
        device->ImmediateTexCoordAll(c[2], c[3], 0.0f);
        device->ImmediateVertex(c[0], c[1], 0.0f);
    }
    device->ImmediateEnd();

    device->SetWorldMatrix(world);
    device->SetViewMatrix(view);
    device->SetProjectionMatrix(projection);
    device->SetViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}
} // namespace Tarne

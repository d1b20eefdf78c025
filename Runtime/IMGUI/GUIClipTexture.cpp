/*
 * Builds the clip texture once, binds it globally with eye-linear coordinates, and turns a clip
 * rectangle into the matrix that carries those coordinates onto the texture. Setup and clip
 * changes meet in the name "_GUIClipTextureMatrix": InitializeGUIClipTexture gives it to the
 * texture slot, and SetGUIClipRect stores a matrix under it on the current device, leaving the
 * texture itself untouched.
 */
#include "Runtime/IMGUI/GUIClipTexture.h"

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureFormat.h"

namespace Tarne
{
namespace
{
constexpr int kClipTextureSize = 16;
// Texel centres of the interior's outer texels sit half a texel inside these.
constexpr float kInteriorStart = 1.0f / kClipTextureSize;
constexpr float kInteriorExtent = 1.0f - 2.0f * kInteriorStart;

Texture2D* s_ClipTexture = nullptr;

// At 16 texels a side, indices 1 to 14 are opaque, 0 and 15 transparent. Clamping extends that
// transparent border to coordinates outside 0 to 1.
void FillClipTexel(uint8_t* pixel, int x, int y, int width, int height)
{
    *pixel = x > 0 && x < width - 1 && y > 0 && y < height - 1 ? 255 : 0;
}

int BuiltinMatrixIndex(const char* name)
{
    int index = -1;
    LookupBuiltinMatrixParam(name, index);
    return index;
}
} // namespace

Texture2D* CreateFilledTexture(int width, int height, int32_t format, const TexelFill2D& fill, bool mipMaps)
{
    return BuildGeneratedTexture2D(width, height, format, fill, mipMaps);
}

void InitializeGUIClipTexture()
{
    if (s_ClipTexture != nullptr)
        return;
    s_ClipTexture = CreateFilledTexture(kClipTextureSize, kClipTextureSize, kTexFormatAlpha8, &FillClipTexel, false);
    if (s_ClipTexture == nullptr)
        return;
    s_ClipTexture->SetFilterMode(kTexFilterNearest);
    s_ClipTexture->SetWrapMode(kTexWrapClamp);
    s_ClipTexture->ApplySettings();
    Quenbrill::PropertySheet* global = Quenbrill::GetGlobalPropertySheet();
    if (global == nullptr)
        return;
    const Quenbrill::TextureSlot& slot = global->SetTexture(FastPropertyName("_GUIClipTexture"), s_ClipTexture);
    if (slot.texEnv != nullptr)
    {
        slot.texEnv->SetMatrixName(FastPropertyName("_GUIClipTextureMatrix"));
        slot.texEnv->SetTexGen(kTexGenEyeLinear);
    }
}

Texture2D* GetGUIClipTexture()
{
    return s_ClipTexture;
}

void CleanupGUIClipTexture()
{
    s_ClipTexture = nullptr;
}

Matrix4x4f GUIClipMatrix(const Rectf& rect)
{
    Matrix4x4f m;
    m.SetIdentity();
    const float sx = rect.width > 0.0f ? kInteriorExtent / rect.width : 0.0f;
    const float sy = rect.height > 0.0f ? kInteriorExtent / rect.height : 0.0f;
    m.Get(0, 0) = sx;
    m.Get(1, 1) = sy;
    m.Get(2, 2) = 0.0f;
    // The offset puts rect.x on 0.0625: x 100 and width 200 give sx 0.004375 and offset -0.375, so
    // 100 lands on 0.0625 and 300 on 0.9375.
    m.Get(0, 3) = rect.width > 0.0f ? kInteriorStart - sx * rect.x : -1.0f;
    m.Get(1, 3) = rect.height > 0.0f ? kInteriorStart - sy * rect.y : -1.0f;
    m.Get(2, 3) = 1.0f;
    return m;
}

void SetGUIClipRect(const Rectf& rect)
{
    // Looked up on the first call and kept. With a negative index or no device the store is
    // skipped.
    static const int index = BuiltinMatrixIndex("_GUIClipTextureMatrix");
    if (GfxDevice* device = GetGfxDevicePtr(); device != nullptr && index >= 0)
        device->GetBuiltinParamValues().matrices[index] = GUIClipMatrix(rect);
}
} // namespace Tarne

/*
 * Draws textures as pixel-aligned rectangles, optionally with fixed-size borders, both for
 * GUITexture elements and for direct calls to DrawGUITexture. Both use a built-in material that
 * GetGUITextureMaterial creates on first use. An element keeps its own property sheet, copied from
 * that material's shader by ApplySettings and rebuilt in Render when the texture's size or mip
 * limit has changed; a direct call writes its texture into the material instead. Vertices go into
 * the device's dynamic buffer, filled once and drawn once per pass.
 */
#include "Runtime/Filters/Misc/GUITexture.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Shaders/Assets/Shader.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"
#include "Runtime/Utilities/Logging.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace Tarne
{
namespace
{
// Has to list exactly the members of GUIVertex, since the buffer is requested by this mask and
// written through that struct.
constexpr uint32_t kGUIChannels =
    (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);

// 24 bytes, the dynamic buffer's layout for position, colour and one texture coordinate.
struct GUIVertex
{
    float x, y, z;
    ColorRGBA32 color;
    float u, v;
};
// 12 bytes of position, 4 of colour and 8 of texture coordinate; padding would misplace every
// vertex after the first.
static_assert(sizeof(GUIVertex) == 24);

// Cell (r, c) of the 4 × 4 grid, b = 4r + c: b, b + 4, b + 1, b + 1, b + 4, b + 5.
constexpr auto kNineSliceIndices = [] {
    // Nine cells of six indices each. Cell (1, 2) has b = 6 and gives 6, 10, 7, 7, 10, 11.
    std::array<uint16_t, 54> indices{};
    int k = 0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
        {
            const uint16_t b = uint16_t(4 * r + c);
            for (uint16_t i : {b, uint16_t(b + 4), uint16_t(b + 1), uint16_t(b + 1), uint16_t(b + 4), uint16_t(b + 5)})
                indices[size_t(k++)] = i;
        }
    return indices;
}();
// Same winding as a grid cell, with the vertices ordered lower left, lower right, upper left,
// upper right.
constexpr uint16_t kQuadIndices[6] = {0, 2, 1, 1, 2, 3};

Material* s_GUITextureMaterial = nullptr;
// Taken from the material above and null until that exists; callers that need it run
// GetGUITextureMaterial first.
Shader* s_GUITextureShader = nullptr;

uint8_t ToByte(float c)
{
    // Clamped before the cast, which would be undefined out of range, and rounded to nearest: 0.5
    // becomes 128.
    return uint8_t(std::floor(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f));
}

ColorRGBA32 ToColor32(const ColorRGBAf& c)
{
    return ColorRGBA32(ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
}

int EffectiveLimit(const Texture& texture)
{
    // The master limit drops top mip levels, so a texture without mips is unaffected by it.
    return texture.HasMipMap() ? Texture::GetMasterTextureLimit() : 0;
}

// A side of zero texels has no border fraction: the division would give infinities.
float BorderFraction(int border, int size)
{
    return size > 0 ? float(border) / float(size) : 0.0f;
}

// Writes the 4 × 4 grid with columns X/U and rows Y/V and draws it for each pass that draw sets.
template <class SetPass>
void DrawGrid(const float X[4], const float U[4], const float Y[4], const float V[4], ColorRGBA32 color, int passCount,
              SetPass&& setPass)
{
    DynamicVBO& vbo = GetGfxDevice().GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    // Without a chunk nothing is drawn; there is no retry.
    if (!vbo.GetChunk(kGUIChannels, 16, 54, kDrawIndexedTriangles, &vertices, &indices))
        return;
    GUIVertex* out = static_cast<GUIVertex*>(vertices);
    // Row by row, four vertices each, as the index table assumes.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            out[4 * row + column] = {X[column], Y[row], 0.0f, color, U[column], V[row]};
    std::memcpy(indices, kNineSliceIndices.data(), sizeof(kNineSliceIndices));
    // The chunk has to be released, with the counts really written, before it can be drawn; the
    // same chunk then serves every pass.
    vbo.ReleaseChunk(16, 54);
    for (int pass = 0; pass < passCount; ++pass)
        if (const ChannelAssigns* channels = setPass(pass))
            vbo.DrawChunk(*channels);
}

// "_MainTex"'s scale: the base scale, times the stored fraction of a padded non-power-of-two
// texture on a device that cannot sample it directly.
bool IsPowerOfTwoSize(int n)
{
    // A power of two has a single bit: 64 & 63 is 0, while 96 & 95 is 64. Zero would pass the bit
    // test, hence n > 0.
    return n > 0 && (n & (n - 1)) == 0;
}

// The base holds for power-of-two textures and for those stored at their own size. Otherwise the
// texture's UV scale is multiplied by the part of the stored image that holds data: 100 texels
// stored in 128 with a limit of 1 give 50 / 64 = 0.78125.
Vector2f TextureScale(const Texture& texture, float baseX, float baseY, int width, int height)
{
    float sx = baseX, sy = baseY;
    const bool pot = IsPowerOfTwoSize(width) && IsPowerOfTwoSize(height);
    const int glWidth = texture.GetGLWidth(), glHeight = texture.GetGLHeight();
    if (!pot && (glWidth != width || glHeight != height))
    {
        const int m = EffectiveLimit(texture);
        const int dw = glWidth >> m, dh = glHeight >> m;
        // Enough dropped levels can shift the stored size down to zero; the factor 1 avoids
        // dividing by it.
        const float fx = dw >= 1 ? float(width >> m) / float(dw) : 1.0f;
        const float fy = dh >= 1 ? float(height >> m) / float(dh) : 1.0f;
        sx = texture.GetUVScaleX() * fx;
        sy = texture.GetUVScaleY() * fy;
    }
    return Vector2f(sx, sy);
}
} // namespace

// Null while the shader cannot be found. Nothing is remembered about the failure, so the next call
// tries again.
Material* GetGUITextureMaterial()
{
    if (s_GUITextureMaterial == nullptr)
    {
        auto* shader = dynamic_pptr_cast<Shader>(
            GetBuiltinResourceManager().GetResource(Shader::kClassID, "Internal-GUITexture.shader"));
        if (shader == nullptr)
            return nullptr;
        s_GUITextureMaterial = Material::CreateMaterial(*shader, 13);
        s_GUITextureShader = s_GUITextureMaterial != nullptr ? s_GUITextureMaterial->GetShader() : nullptr;
    }
    return s_GUITextureMaterial;
}

GUITexture::GUITexture(MemLabelId memLabel, ObjectCreationMode mode) : GUIElement(memLabel, mode)
{
    m_CachedLimit = Texture::GetMasterTextureLimit();
}

GUITexture::~GUITexture() = default;

void GUITexture::InitializeClass() {}

void GUITexture::CleanupClass()
{
    // Only forgets the pointers; the next GetGUITextureMaterial creates a new material.
    s_GUITextureMaterial = nullptr;
    s_GUITextureShader = nullptr;
}

void GUITexture::Reset()
{
    Super::Reset();
    m_Color = ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f);
    m_LeftBorder = m_RightBorder = m_TopBorder = m_BottomBorder = 0;
    m_PixelInset = Rectf(0, 0, 0, 0);
}

void GUITexture::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    // The cached size need not match the loaded texture yet; Render compares them and rebuilds the
    // sheet before drawing.
    ApplySettings();
}

template <class TransferFunction>
void GUITexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Texture, "m_Texture", kMetaFlagPlainSetting);
    transfer.Transfer(m_Color, "m_Color", kMetaFlagPlainSetting);
    transfer.Transfer(m_PixelInset, "m_PixelInset");
    transfer.TransferWithTypeString(m_LeftBorder, "m_LeftBorder", "int");
    transfer.TransferWithTypeString(m_RightBorder, "m_RightBorder", "int");
    transfer.TransferWithTypeString(m_TopBorder, "m_TopBorder", "int");
    transfer.TransferWithTypeString(m_BottomBorder, "m_BottomBorder", "int");
}

TARNE_IMPLEMENT_TRANSFERS(GUITexture)

Texture* GUITexture::GetTexture() const
{
    return m_Texture;
}

// Replaces the whole sheet rather than editing it. With no texture or shader it returns early and
// leaves the old sheet in place.
void GUITexture::ApplySettings()
{
    // Called for its side effect of setting s_GUITextureShader.
    GetGUITextureMaterial();
    Texture* texture = m_Texture;
    if (texture == nullptr || s_GUITextureShader == nullptr)
        return;
    m_Properties = s_GUITextureShader->CreatePropertySheetCopy();
    if (m_Properties == nullptr)
        return;
    const FastPropertyName mainTex("_MainTex");
    m_Properties->SetTexture(mainTex, texture);
    const Vector2f scale = TextureScale(*texture, 1.0f, 1.0f, m_CachedWidth, m_CachedHeight);
    m_Properties->SetTextureScale(mainTex, scale.x, scale.y);
    m_Properties->SetTextureOffset(mainTex, 0.0f, 0.0f);
}

void GUITexture::SetTexture(Texture* texture)
{
    m_Texture = texture;
    if (texture != nullptr)
    {
        // The cache is filled before ApplySettings, which computes the texture scale from it.
        m_CachedWidth = texture->GetDataWidth();
        m_CachedHeight = texture->GetDataHeight();
        m_CachedLimit = EffectiveLimit(*texture);
    }
    else
        m_CachedLimit = Texture::GetMasterTextureLimit();
    ApplySettings();
}

void GUITexture::SetTextureReference(Texture* texture)
{
    m_Texture = texture;
}

void GUITexture::SetColor(const ColorRGBAf& color)
{
    m_Color = color;
    ApplySettings();
}

void GUITexture::SetBorders(int left, int right, int top, int bottom)
{
    m_LeftBorder = left, m_RightBorder = right, m_TopBorder = top, m_BottomBorder = bottom;
}

// The transform gives the centre and size in viewport units, and the inset then moves and grows
// the result in pixels. With W 800, p.x 0.5, s.x 0.25 and an inset of x 10, width 20, the left
// edge is 310, the right 530 and the width 220. At scale zero the size is the inset's alone.
Rectf GUITexture::GetScreenRect(const Rectf& cameraRect)
{
    GameObject* go = GetGameObjectPtr();
    Transform* transform = go != nullptr ? go->QueryTransform() : nullptr;
    const Vector3f p = transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
    const Vector3f s = transform != nullptr ? transform->GetWorldScaleLossy() : Vector3f(1, 1, 1);
    const float W = cameraRect.width, H = cameraRect.height;
    const Rectf& inset = m_PixelInset;
    Rectf r;
    r.x = W * (p.x - s.x * 0.5f) + inset.x;
    r.width = W * (p.x + s.x * 0.5f) + inset.x + inset.width - r.x;
    r.y = H * (p.y - s.y * 0.5f) + inset.y;
    r.height = H * (p.y + s.y * 0.5f) + inset.y + inset.height - r.y;
    return r;
}

void GUITexture::Render(const Rectf& cameraRect)
{
    Texture* texture = m_Texture;
    if (texture == nullptr)
        return;
    const int width = texture->GetDataWidth(), height = texture->GetDataHeight();
    const int limit = EffectiveLimit(*texture);
    // Also true on first use, when there is no sheet yet.
    if (width != m_CachedWidth || height != m_CachedHeight || limit != m_CachedLimit || m_Properties == nullptr)
    {
        m_CachedWidth = width, m_CachedHeight = height, m_CachedLimit = limit;
        ApplySettings();
    }
    // Last exit before the matrices are saved; from here on Restore is always reached, even if the
    // grid gets no chunk.
    if (GetGUITextureMaterial() == nullptr || s_GUITextureShader == nullptr || m_Properties == nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    DeviceMatrixState saved;
    saved.Save();
    LoadPixelMatrix(Rectf(0, 0, cameraRect.width, cameraRect.height), device, true, 0);

    const Rectf r = GetScreenRect(cameraRect);
    // Each edge is rounded by itself instead of rounding the width, so neighbours sharing an edge
    // meet without a gap: 10.4 to 15.6 covers 10 to 16.
    const float X0 = std::floor(r.x + 0.5f), X3 = std::floor(r.x + r.width + 0.5f);
    const float Y0 = std::floor(r.y + 0.5f), Y3 = std::floor(r.y + r.height + 0.5f);
    // Borders keep their size in pixels while the middle column stretches. A left border of 16 on
    // a texture 64 wide is 16 pixels on screen and U 0.25.
    const float X[4] = {X0, X0 + float(m_LeftBorder), X3 - float(m_RightBorder), X3};
    // Screen y runs up here, so the bottom border belongs to the first row, where V is 0.
    const float Y[4] = {Y0, Y0 + float(m_BottomBorder), Y3 - float(m_TopBorder), Y3};
    const float U[4] = {0.0f, BorderFraction(m_LeftBorder, width), 1.0f - BorderFraction(m_RightBorder, width), 1.0f};
    const float V[4] = {0.0f, BorderFraction(m_BottomBorder, height), 1.0f - BorderFraction(m_TopBorder, height), 1.0f};
    Shader& shader = *s_GUITextureShader;
    const int subShader = shader.GetActiveSubShaderIndex();
    const Quenbrill::PropertySheet* sheet = m_Properties.get();
    // The pass is set with the element's own sheet, so elements with different textures can share
    // one shader without touching the shared material.
    DrawGrid(X, U, Y, V, ToColor32(m_Color), shader.GetPassCount(),
             [&](int pass) { return shader.SetPass(subShader, pass, sheet); });
    saved.Restore();
}

// Here y runs down: screenRect.y is the top edge. No matrices are set, so the rectangle is drawn
// under those the caller has loaded.
void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int left, int right, int top,
                    int bottom, ColorRGBA32 color, Material* material)
{
    GetGUITextureMaterial();
    if (texture == nullptr)
    {
        ErrorAtLine("DrawGUITexture: texture is null", __LINE__);
        return;
    }
    Material* m = material != nullptr ? material : s_GUITextureMaterial;
    if (m == nullptr)
        return;
    const int tw = texture->GetDataWidth(), th = texture->GetDataHeight();
    const float x0 = std::floor(screenRect.x + 0.5f), x3 = std::floor(screenRect.x + screenRect.width + 0.5f);
    const float yt = std::floor(screenRect.y + 0.5f), yb = std::floor(screenRect.y + screenRect.height + 0.5f);
    const float uL = sourceRect.x, uR = sourceRect.x + sourceRect.width;
    const float vB = sourceRect.y, vT = sourceRect.y + sourceRect.height;

    // The sheet first: the draws below only set passes.
    const FastPropertyName mainTex("_MainTex");
    // These settings stay on the material after the draw, including on one passed in by the
    // caller.
    m->SetTexture(mainTex, texture);
    const Vector2f scale = TextureScale(*texture, texture->GetUVScaleX(), texture->GetUVScaleY(), tw, th);
    m->SetTextureScale(mainTex, scale.x, scale.y);
    m->SetTextureOffset(mainTex, 0.0f, 0.0f);

    DynamicVBO& vbo = GetGfxDevice().GetDynamicVBO();
    // Without borders a single quad shows the same picture as the grid with 4 vertices instead of
    // 16.
    if (left == 0 && right == 0 && top == 0 && bottom == 0)
    {
        void* vertices = nullptr;
        void* indices = nullptr;
        if (!vbo.GetChunk(kGUIChannels, 4, 6, kDrawIndexedTriangles, &vertices, &indices))
            return;
        GUIVertex* out = static_cast<GUIVertex*>(vertices);
        out[0] = {x0, yb, 0.0f, color, uL, vB};
        out[1] = {x3, yb, 0.0f, color, uR, vB};
        out[2] = {x0, yt, 0.0f, color, uL, vT};
        out[3] = {x3, yt, 0.0f, color, uR, vT};
        std::memcpy(indices, kQuadIndices, sizeof(kQuadIndices));
        vbo.ReleaseChunk(4, 6);
        const int passes = m->GetPassCount();
        for (int pass = 0; pass < passes; ++pass)
            if (const ChannelAssigns* channels = m->SetPass(pass))
                vbo.DrawChunk(*channels);
        return;
    }
    const float X[4] = {x0, x0 + float(left), x3 - float(right), x3};
    // Border fractions are measured against the whole texture, not the source rectangle: with uL
    // 0.5, a border of 16 on a width of 64 ends at 0.75.
    const float U[4] = {uL, uL + BorderFraction(left, tw), uR - BorderFraction(right, tw), uR};
    // Starts at the bottom edge to match V and moves up by subtracting: y 100, height 50 and
    // bottom 10 give a first row at 150 and a second at 140.
    const float Y[4] = {yb, yb - float(bottom), yt + float(top), yt};
    const float V[4] = {vB, vB + BorderFraction(bottom, th), vT - BorderFraction(top, th), vT};
    DrawGrid(X, U, Y, V, color, m->GetPassCount(), [&](int pass) { return m->SetPass(pass); });
}

void DrawGUITextureFullUV(const Rectf& screenRect, Texture* texture, ColorRGBA32 color, Material* material)
{
    // Zero borders select the single-quad path.
    DrawGUITexture(screenRect, texture, Rectf(0, 0, 1, 1), 0, 0, 0, 0, color, material);
}

void DrawGUITextureFullUVBorders(const Rectf& screenRect, Texture* texture, int left, int right, int top, int bottom,
                                 ColorRGBA32 color, Material* material)
{
    DrawGUITexture(screenRect, texture, Rectf(0, 0, 1, 1), left, right, top, bottom, color, material);
}
} // namespace Tarne

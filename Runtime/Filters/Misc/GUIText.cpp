/*
 * Draws one string and reports the screen rectangle it covers. Render and GetScreenRect take the
 * same route: resolve a font, ask for a generator with the current settings, turn its bounds into
 * an offset, then place the result in whole pixels or in viewport units. The two methods repeat
 * the placement arithmetic rather than share it, so a change to either branch of one needs the
 * same change in the other, or hits will no longer match the drawn text.
 */
#include "Runtime/Filters/Misc/GUIText.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/TextMeshGenerator.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/Matrix4x4f.h"

#include <cmath>

namespace Tarne
{
namespace
{
bool s_MissingDefaultLogged = false;

// World position; x and y are read as fractions of the camera rectangle.
Vector3f ElementPosition(const GUIText& element)
{
    GameObject* go = element.GetGameObjectPtr();
    Transform* transform = go != nullptr ? go->QueryTransform() : nullptr;
    return transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
}

Vector3f ElementScale(const GUIText& element)
{
    GameObject* go = element.GetGameObjectPtr();
    Transform* transform = go != nullptr ? go->QueryTransform() : nullptr;
    return transform != nullptr ? transform->GetWorldScaleLossy() : Vector3f(1, 1, 1);
}

// One glyph pixel is 0.05 viewport units at pixel scale 1.
Vector2f ViewportScale(const GUIText& element, const Font& font)
{
    const Vector3f s = ElementScale(element);
    const float k = font.GetPixelScale() * 0.05f;
    // Generator y runs down and viewport y up, hence the minus: transform scale 1 and pixel scale
    // 1 give (0.05, -0.05).
    return Vector2f(s.x * k, -(s.y * k));
}
} // namespace

// Text, font, material, size, style and the rich-text flag keep their values.
void GUIText::Reset()
{
    Super::Reset();
    m_Alignment = 0;
    m_Anchor = 0;
    m_LineSpacing = 1.0f;
    m_TabSize = 4.0f;
    m_PixelCorrect = true;
    m_PixelOffset = Vector2f(0, 0);
}

template <class TransferFunction>
void GUIText::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kClassVersion);
    transfer.Transfer(m_Text, "m_Text", kMetaFlagPlainSetting);
    transfer.TransferWithTypeString(m_Anchor, "m_Anchor", "SInt16", kMetaFlagPlainSetting);
    transfer.TransferWithTypeString(m_Alignment, "m_Alignment", "SInt16", kMetaFlagPlainSetting);
    transfer.Transfer(m_PixelOffset, "m_PixelOffset");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_TabSize, "m_TabSize");
    transfer.Transfer(m_Font, "m_Font");
    transfer.Transfer(m_Material, "m_Material");
    transfer.TransferWithTypeString(m_FontSize, "m_FontSize", "int");
    transfer.TransferWithTypeString(m_FontStyle, "m_FontStyle", "int");
    transfer.Transfer(m_PixelCorrect, "m_PixelCorrect");
    transfer.Transfer(m_RichText, "m_RichText", MetaFlagAlignAfter);
}

TARNE_IMPLEMENT_TRANSFERS(GUIText)

void GUIText::SetMaterial(Material* material)
{
    m_Material = material;
}

Material* GUIText::GetOwnMaterial() const
{
    return m_Material;
}

void GUIText::SetFont(Font* font)
{
    m_Font = font;
}

// Fills only the missing half from the defaults. A font without a material uses its own default
// material; a material without a font is paired with the built-in font; a font whose own material
// is missing stays and gets the built-in font's material.
std::pair<Font*, Material*> GUIText::GetFontAndMaterial()
{
    Font* font = m_Font;
    Material* material = m_Material;
    if (font != nullptr && material == nullptr)
        material = font->MaterialReference();
    if (font != nullptr && material != nullptr)
        return {font, material};
    // The generator keeps the resolved built-in font; the messages go out once.
    Font* defaultFont = TextMeshGenerator::GetDefaultFont();
    Material* defaultMaterial = defaultFont != nullptr ? static_cast<Material*>(defaultFont->MaterialReference()) : nullptr;
    if (defaultMaterial == nullptr)
    {
        if (!s_MissingDefaultLogged)
            ConsolePrintf("%s\n", defaultFont == nullptr ? "Couldn't load default font!"
                                                          : "Couldn't load default font material!");
        // One flag covers both messages and every text, so at most one line is logged however many
        // elements fail.
        s_MissingDefaultLogged = true;
        return {nullptr, nullptr};
    }
    return {font != nullptr ? font : defaultFont, material != nullptr ? material : defaultMaterial};
}

// All layout settings are passed on each call, which is why the setters only store their value and
// invalidate nothing.
TextMeshGenerator& GUIText::GetGenerator(Font* font)
{
    return TextMeshGenerator::Get(UTF16String(m_Text.c_str()), font, m_Anchor, m_Alignment, 0.0f, m_TabSize,
                                  m_LineSpacing, m_RichText, m_PixelCorrect, m_FontSize, m_FontStyle);
}

Vector2f GUIText::GetTextOffset(TextMeshGenerator& generator, bool forDrawing) const
{
    const Rectf& b = generator.GetBounds();
    const float w = b.width, h = b.height;
    Vector2f offset = generator.GetTextOffset(Rectf(0, 0, -w, 2.0f * h));
    if (forDrawing)
    {
        // Only drawing needs the alignment shift; the screen rectangle takes the unshifted offset
        // as its left edge. In pixel-correct mode the half width is rounded to keep glyphs on
        // whole pixels: a width of 101 shifts by 51.
        if (m_Alignment == 1)
            offset.x += m_PixelCorrect ? std::floor(w * 0.5f + 0.5f) : w * 0.5f;
        else if (m_Alignment == 2)
            offset.x += w;
    }
    return offset;
}

void GUIText::Render(const Rectf& cameraRect)
{
    if (m_Text.empty())
        return;
    const auto [font, material] = GetFontAndMaterial();
    if (font == nullptr || material == nullptr)
        return;
    TextMeshGenerator& generator = GetGenerator(font);
    const Vector2f offset = GetTextOffset(generator, true);
    GfxDevice& device = GetGfxDevice();
    DeviceMatrixState saved;
    // The early returns all lie above this, so every Save is matched by the Restore at the end.
    saved.Save();

    const Vector3f p = ElementPosition(*this);
    Matrix4x4f view;
    if (m_PixelCorrect)
    {
        LoadPixelMatrix(Rectf(0, 0, cameraRect.width, cameraRect.height), device, true, 0);
        // Rounded after the pixel offset is added, so a fractional offset cannot put the text
        // between pixels: width 801 at x 0.5 gives 400.5 and lands on 401.
        const float px = std::floor(cameraRect.width * p.x + m_PixelOffset.x + 0.5f);
        const float py = std::floor(cameraRect.height * p.y + m_PixelOffset.y + 0.5f);
        // Generator space has y down, the screen y up.
        Matrix4x4f flip, shift;
        view.SetTranslate(Vector3f(px, py, 0.0f));
        flip.SetScale(Vector3f(1.0f, -1.0f, 1.0f));
        shift.SetTranslate(Vector3f(offset.x, -offset.y, 0.0f));
        // Vertices are shifted first, then flipped, then moved to the position, so generator y
        // ends at py + offset.y - y. With py 300 and offset.y 20, y 0 lands at 320 and y 10 at
        // 310.
        view *= flip;
        view *= shift;
    }
    else
    {
        Matrix4x4f projection;
        projection.SetOrtho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
        device.SetProjectionMatrix(projection);
        const Vector2f s = ViewportScale(*this, *font);
        Matrix4x4f scale;
        // No flip matrix here because s.y already carries the sign. The pixel offset applies only
        // to the pixel-correct branch and the transform's scale only to this one.
        view.SetTranslate(Vector3f(p.x + offset.x * s.x, p.y - offset.y * s.y, 0.0f));
        scale.SetScale(Vector3f(s.x, s.y, 1.0f));
        view *= scale;
    }
    device.SetViewMatrix(view);
    // The camera may leave any world matrix: the text is placed by the view alone.
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetWorldMatrix(identity);
    const int passes = material->GetPassCount();
    // A pass that yields no channels is skipped without stopping the later ones.
    for (int pass = 0; pass < passes; ++pass)
        if (const ChannelAssigns* channels = material->SetPass(pass))
            generator.Render(*channels);
    saved.Restore();
}

Rectf GUIText::GetScreenRect(const Rectf& cameraRect)
{
    if (m_Text.empty())
        return Rectf(0, 0, 0, 0);
    Font* font = GetFontAndMaterial().first;
    if (font == nullptr)
        return Rectf(0, 0, 0, 0);
    TextMeshGenerator& generator = GetGenerator(font);
    const Vector2f offset = GetTextOffset(generator, false);
    const float w = generator.GetBounds().width, h = generator.GetBounds().height;
    // The camera's pixels, as the text is drawn; the window's would miss on a partial camera.
    const float W = cameraRect.width, H = cameraRect.height;
    const Vector3f p = ElementPosition(*this);
    // y0 is the edge where the text starts and g the signed height from there, negative when the
    // text runs down the screen.
    float x, y0, width, g;
    if (m_PixelCorrect)
    {
        x = std::floor(p.x * W + m_PixelOffset.x + 0.5f) + offset.x;
        y0 = std::floor(p.y * H + m_PixelOffset.y + 0.5f) + offset.y;
        width = w;
        g = -h;
    }
    else
    {
        const Vector2f s = ViewportScale(*this, *font);
        x = W * (p.x + offset.x * s.x);
        y0 = H * (p.y - offset.y * s.y);
        width = w * s.x * W;
        g = h * s.y * H;
    }
    // Makes the height positive for the hit test: y0 300 and g -40 become y 260 with height 40. A
    // negative transform scale in y makes g positive, and y0 is then already the lower edge.
    return g < 0.0f ? Rectf(x, y0 + g, width, -g) : Rectf(x, y0, width, g);
}
} // namespace Tarne

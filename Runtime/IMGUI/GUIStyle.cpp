/*
 * Draws a styled control: it picks one of eight visual states, paints its background and places an
 * image and text inside the padding. DrawWithId derives the hover, active and focus flags from the
 * mouse and the hot control, then hands over to DrawWithFlags, which snaps the rect to pixels and
 * calls ChooseState, DrawBackground and DrawContent in that order. DrawContent measures the text
 * first, because LayoutContent needs its size to scale and align the image. The drawing steps
 * share the loaded GUI clip rect: DrawText reads it, so it must be loaded before text is drawn.
 */
#include "Runtime/IMGUI/GUIStyle.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/GUITexture.h"
#include "Runtime/Filters/Misc/TextMeshGenerator.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/IMGUI/GUIClipStack.h"
#include "Runtime/IMGUI/GUIClipTexture.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIMaterials.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/Logging.h"

#include <algorithm>
#include <cmath>

namespace Tarne
{
namespace
{
int s_DefaultFontID = 0;
bool s_MissingFontLogged = false;

// Halves go up for negative values too: -2.5 becomes -2, where std::round would give -3. Positions
// thus snap the same way on both sides of zero.
float Round(float v)
{
    return std::floor(v + 0.5f);
}

ColorRGBAf Multiply(const ColorRGBAf& a, const ColorRGBAf& b)
{
    return ColorRGBAf(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

Texture2D* Background(const GUIStyleState& state)
{
    return PPtr<Texture2D>::FromInstanceID(state.background).Deref();
}

// A state counts as present through its background alone; one that sets just a text colour is
// passed over by ChooseState.
bool HasBackground(const GUIStyleState& state)
{
    return Background(state) != nullptr;
}

// An image side of 0 would divide the scale by zero: such an image takes no room.
Vector2f ImageSize(const GUIContent& content, int imagePosition)
{
    if (imagePosition == GUIStyle::kTextOnly)
        return Vector2f(0, 0);
    const Texture* image = PPtr<Texture>::FromInstanceID(content.m_Image).Deref();
    if (image == nullptr || image->GetDataWidth() <= 0 || image->GetDataHeight() <= 0)
        return Vector2f(0, 0);
    return Vector2f(float(image->GetDataWidth()), float(image->GetDataHeight()));
}

// Images shrink to fit but are not enlarged, and a negative scale, which arises when the text
// leaves no room, becomes 0.
float ClampScale(float scale)
{
    return std::min(1.0f, std::max(0.0f, scale));
}
} // namespace

void GUIStyle::SetDefaultFont(int fontInstanceID)
{
    s_DefaultFontID = fontInstanceID;
}

Font* GUIStyle::GetFont() const
{
    if (Font* font = PPtr<Font>::FromInstanceID(m_Font).Deref())
        return font;
    if (Font* font = PPtr<Font>::FromInstanceID(s_DefaultFontID).Deref())
        return font;
    Font* builtin = TextMeshGenerator::GetDefaultFont();
    if (builtin == nullptr && !s_MissingFontLogged)
    {
        // Once: every label of every frame would repeat it.
        LogAtLine("Couldn't load default font or font material!", __LINE__);
        s_MissingFontLogged = true;
    }
    return builtin;
}

// The result can have negative sides: a 10 pixel wide rect with 6 pixels of padding left and right
// comes out -2 wide. Callers have to cope with that.
Rectf GUIStyle::PaddedRect(const Rectf& rect) const
{
    return Rectf(rect.x + float(m_Padding.left), rect.y + float(m_Padding.top),
                 rect.width - float(m_Padding.left + m_Padding.right),
                 rect.height - float(m_Padding.top + m_Padding.bottom));
}

void GUIStyle::DrawWithId(GUIState& state, const Rectf& rect, const GUIContent& content, int id, bool on) const
{
    const Vector2f& mouse = state.GetCurrentEvent().mousePosition;
    const int hot = state.m_Shared->hotControl;
    // Left and top edges count as inside, right and bottom ones do not, so two controls that touch
    // do not both claim the mouse on their common edge.
    const bool over = rect.x <= mouse.x && mouse.x < rect.GetXMax() && rect.y <= mouse.y && mouse.y < rect.GetYMax();
    bool hover = false;
    bool wantsTooltip = false;
    if (over && state.m_ClipStack.IsMouseInside())
    {
        // Set even while another control is hot; only the hover look depends on the hot control.
        state.m_MouseUsed = 1;
        hover = hot == id || hot == 0;
        wantsTooltip = true;
    }
    // A pressed control loses its active look while the mouse is dragged off it, although it stays
    // hot.
    const bool active = state.m_Enabled != 0 && hot == id && over;
    const bool keyboardFocus = id == state.m_KeyboardControl && state.m_Enabled != 0 && state.m_ShowKeyboardControl != 0;
    DrawWithFlags(state, rect, content, hover, active, on, keyboardFocus);
    if (content.m_Tooltip.text != nullptr && content.m_Tooltip.length > 0)
    {
        // The hot control keeps its tooltip when the mouse leaves it. A later control that passes
        // this test replaces the text.
        if (wantsTooltip || active || hot == id)
            state.SetMouseTooltip(content.m_Tooltip);
        if (keyboardFocus)
            state.SetKeyboardTooltip(content.m_Tooltip);
    }
}

void GUIStyle::DrawWithFlags(GUIState& state, const Rectf& rect, const GUIContent& content, bool hover, bool active,
                             bool on, bool keyboardFocus) const
{
    const float width = m_FixedWidth != 0.0f ? m_FixedWidth : rect.width;
    const float height = m_FixedHeight != 0.0f ? m_FixedHeight : rect.height;
    const float x0 = Round(rect.x), y0 = Round(rect.y);
    // Both edges are rounded, not the width, so neighbours that share an edge meet without a gap.
    // With x 10.4 and width 20.3 the edges are 10 and 31, giving a width of 21.
    const float x1 = Round(rect.x + width), y1 = Round(rect.y + height);
    const Rectf drawRect(x0, y0, x1 - x0, y1 - y0);
    const Rectf& visible = state.m_ClipStack.GetVisibleRect();
    // Only vertical overlap is tested, which skips the rows scrolled out of a long list before any
    // text is generated.
    if (y1 < visible.y || y0 > visible.GetYMax())
        return;
    const GUIStyleState& chosen =
        ChooseState(state, hover && state.m_Shared->mouseOverNoWindow != 0, active, on, keyboardFocus);
    DrawBackground(state, drawRect, chosen);
    DrawContent(state, drawRect, content, chosen);
}

// Later tests override earlier ones: hover, then focus, then active. The offsets follow the order
// of the State enum, so that order must not change: with on set, base is 4 and hover, active and
// focused are 5, 6 and 7.
const GUIStyleState& GUIStyle::ChooseState(const GUIState& state, bool hover, bool active, bool on,
                                           bool keyboardFocus) const
{
    const int base = on ? kOnNormal : kNormal;
    const GUIStyleState* candidate = nullptr;
    if (hover && HasBackground(m_States[base + 1]))
        candidate = &m_States[base + 1];
    if (keyboardFocus)
    {
        // A focused control without a focused background borrows the hover one, even when the
        // mouse is elsewhere.
        if (HasBackground(m_States[base + 3]))
            candidate = &m_States[base + 3];
        else if (HasBackground(m_States[base + 1]))
            candidate = &m_States[base + 1];
    }
    // Active needs hover as well, so a caller passing active alone gets the focused or normal
    // look.
    if (active && hover && HasBackground(m_States[base + 2]))
        candidate = &m_States[base + 2];
    if (!on)
    {
        if (state.m_Enabled == 0)
            candidate = &m_States[kNormal];
        return candidate != nullptr && HasBackground(*candidate) ? *candidate : m_States[kNormal];
    }
    // An "on" style falls back in two steps, first to kOnNormal and then to kNormal. The whole
    // state is returned, so the text colour comes from the fallback too.
    if (state.m_Enabled == 0 || candidate == nullptr || !HasBackground(*candidate))
        candidate = &m_States[kOnNormal];
    return HasBackground(*candidate) ? *candidate : m_States[kNormal];
}

void GUIStyle::DrawBackground(GUIState& state, const Rectf& rect, const GUIStyleState& chosen) const
{
    LoadGUIClipRect(state.m_ClipStack.GetVisibleRect());
    Texture2D* texture = Background(chosen);
    if (texture == nullptr)
        return;
    ColorRGBAf tint = Multiply(state.m_Color, state.m_BackgroundColor);
    if (state.m_Enabled == 0)
        tint.a *= 0.5f;
    // Overflow widens just the painted background; content is still laid out in the original rect.
    // At x 10 and width 100, an overflow of 4 on the left and right paints from 6 with width 108.
    const Rectf outer(rect.x - float(m_Overflow.left), rect.y - float(m_Overflow.top),
                      rect.width + float(m_Overflow.left + m_Overflow.right),
                      rect.height + float(m_Overflow.top + m_Overflow.bottom));
    DrawGUITextureFullUVBorders(outer, texture, m_Border.left, m_Border.right, m_Border.top, m_Border.bottom,
                                ToColorRGBA32(tint), GetGUITextureClipMaterial());
}

void GUIStyle::DrawContent(GUIState& state, const Rectf& rect, const GUIContent& content,
                           const GUIStyleState& chosen) const
{
    TextMeshGenerator* generator = nullptr;
    Vector2f textSize(0, 0);
    if (m_ImagePosition != kImageOnly && content.m_Text.length > 0)
    {
        // Gets the same rect that is padded for the layout below, so the text is wrapped to the
        // width it will be placed in.
        generator = GetTextGenerator(rect, content);
        if (generator != nullptr)
            textSize = Vector2f(generator->GetBounds().width, generator->GetBounds().height);
    }
    const Vector2f imageSize = ImageSize(content, m_ImagePosition);
    const Rectf padded = PaddedRect(rect);
    const GUIContentLayout layout =
        LayoutContent(padded, imageSize, textSize, m_ImagePosition, m_Alignment, m_ContentOffset);

    ColorRGBAf imageTint = Multiply(state.m_Color, state.m_ContentColor);
    ColorRGBAf textColor = Multiply(chosen.textColor, imageTint);
    // Halved only after textColor has been derived from imageTint; done earlier, the text would be
    // dimmed twice, to a quarter.
    if (state.m_Enabled == 0)
    {
        imageTint.a *= 0.5f;
        textColor.a *= 0.5f;
    }

    const Rectf& visible = state.m_ClipStack.GetVisibleRect();
    bool cut = false;
    // The tighter clip is loaded just when the content overflows the padded rect; content that
    // fits is limited by the visible rect alone.
    if (m_TextClipping != 0 &&
        (layout.contentSize.x > padded.width || layout.contentSize.y > padded.height))
    {
        Rectf cutRect(padded.x + m_ContentOffset.x + m_ClipOffset.x, padded.y + m_ContentOffset.y + m_ClipOffset.y,
                      padded.width, padded.height);
        // Intersecting with the visible rect keeps the cut from showing content outside the
        // enclosing clip. If nothing remains, neither text nor image is drawn.
        Rectf::Clip(cutRect, visible);
        if (cutRect.width <= 0.0f || cutRect.height <= 0.0f)
            return;
        LoadGUIClipRect(cutRect);
        cut = true;
    }
    else
        LoadGUIClipRect(visible);

    // LayoutContent leaves the rect of an omitted part at zero, so the width tells whether there
    // is anything to draw.
    if (layout.textRect.width != 0.0f && generator != nullptr)
        DrawText(layout.textRect, *generator, textColor);
    if (layout.imageRect.width != 0.0f)
        if (Texture* image = PPtr<Texture>::FromInstanceID(content.m_Image).Deref())
            DrawGUITextureFullUV(layout.imageRect, image, ToColorRGBA32(imageTint), GetGUITextureClipMaterial());
    if (cut)
        LoadGUIClipRect(visible);
}

// Works in three steps: scale the image, derive the size of the combined block, then align that
// block and place both parts in it. For a 100x20 rect at the origin with a 32x32 image on the
// left, 40x16 text and alignment 4, the scale is 0.625, the image 20x20 and the block 60x20. The
// image lands at (20, 0) and the text at (41, 2).
GUIContentLayout GUIStyle::LayoutContent(const Rectf& r, const Vector2f& imageSize, const Vector2f& textSize,
                                         int imagePosition, int alignment, const Vector2f& contentOffset)
{
    // A zero side would divide by zero below; such an image is left out.
    const bool hasImage = imageSize.x > 0.0f && imageSize.y > 0.0f;
    const float iw = hasImage ? imageSize.x : 0.0f, ih = hasImage ? imageSize.y : 0.0f;
    const float tw = textSize.x, th = textSize.y;
    float siw = iw, sih = ih;
    GUIContentLayout out;
    switch (imagePosition)
    {
    case kImageLeft:
        if (hasImage)
        {
            // The text keeps its full width and the image gets what is left.
            const float scale = ClampScale(std::min(r.height / ih, (r.width - tw) / iw));
            siw = Round(iw * scale);
            sih = Round(ih * scale);
        }
        out.contentSize = Vector2f(siw + tw, std::max(th, sih));
        break;
    case kImageAbove:
        if (hasImage)
        {
            // Here the text reserves height. In a 100x50 rect with 14 pixel high text, a 64x64
            // image is scaled by 36 / 64 and becomes 36x36.
            const float scale = ClampScale(std::min(r.width / iw, (r.height - th) / ih));
            siw = Round(iw * scale);
            sih = Round(ih * scale);
        }
        out.contentSize = Vector2f(std::max(tw, siw), sih + th);
        break;
    case kImageOnly:
        if (hasImage)
        {
            // There is no lower bound here: a negative padded side gives a negative image size,
            // which the siw > 0 test further down leaves out.
            const float scale = std::min(1.0f, std::min(r.height / ih, r.width / iw));
            siw = Round(iw * scale);
            sih = Round(ih * scale);
        }
        out.contentSize = Vector2f(siw, sih);
        break;
    case kTextOnly:
        out.contentSize = Vector2f(tw, th);
        break;
    default:
        // An unknown position returns the empty layout, so DrawContent draws neither part.
        return out;
    }

    // Row by row from top left to bottom right, as fractions of the free space: alignment 5 is {1,
    // 0.5}, the middle of the right edge. Values outside 0 to 8 act as top left.
    static const float kAnchors[9][2] = {{0, 0},   {0.5f, 0},    {1, 0},   {0, 0.5f}, {0.5f, 0.5f},
                                         {1, 0.5f}, {0, 1}, {0.5f, 1}, {1, 1}};
    const float fx = alignment >= 0 && alignment < 9 ? kAnchors[alignment][0] : 0.0f;
    const float fy = alignment >= 0 && alignment < 9 ? kAnchors[alignment][1] : 0.0f;
    const Vector2f& size = out.contentSize;
    // The free space is negative for oversized content, so centred content spills over both sides:
    // a block 80 wide in a width of 50 starts 15 pixels left of the rect.
    const float x = Round(r.x + (r.width - size.x) * fx + contentOffset.x);
    const float y = Round(r.y + (r.height - size.y) * fy + contentOffset.y);
    switch (imagePosition)
    {
    case kImageLeft:
        if (siw > 0.0f)
            out.imageRect = Rectf(x, y + (size.y - sih) * 0.5f, siw, sih);
        // The text starts one pixel after the image; contentSize does not include that pixel.
        if (tw > 0.0f)
            out.textRect = Rectf(siw > 0.0f ? x + siw + 1.0f : x, y + (size.y - th) * 0.5f, tw, th);
        break;
    case kImageAbove:
        if (siw > 0.0f)
            out.imageRect = Rectf(Round(x + (size.x - siw) * 0.5f), y, siw, sih);
        if (tw > 0.0f)
            out.textRect = Rectf(Round(x + (size.x - tw) * 0.5f), y + sih, tw, th);
        break;
    case kImageOnly:
        if (siw > 0.0f)
            out.imageRect = Rectf(Round(x + (size.x - siw) * 0.5f), y, siw, sih);
        break;
    default:
        if (tw > 0.0f)
            out.textRect = Rectf(x, y, tw, th);
        break;
    }
    return out;
}

// The generator belongs to TextMeshGenerator, and callers must not delete it. A wrap width of 0 is
// passed when word wrap is off.
TextMeshGenerator* GUIStyle::GetTextGenerator(const Rectf& rect, const GUIContent& content) const
{
    const Rectf padded = PaddedRect(rect);
    Font* font = GetFont();
    float wrapWidth = 0.0f;
    if (m_WordWrap)
    {
        if (m_ImagePosition == kImageOnly)
            return nullptr;
        wrapWidth = padded.width;
        if (m_ImagePosition == kImageLeft)
        {
            const Vector2f image = ImageSize(content, m_ImagePosition);
            // The text size is not known yet, so the image is scaled by the padded rect alone.
            // With 200x20 of padded space, a 40x40 image takes 20 pixels and the text wraps at
            // 180.
            if (image.x > 0.0f && image.y > 0.0f)
                wrapWidth -= Round(image.x * ClampScale(std::min(padded.height / image.y, padded.width / image.x)));
        }
    }
    return &TextMeshGenerator::Get(content.m_Text, font, m_Alignment, TextMeshGenerator::kAlignmentFromAnchor,
                                   wrapWidth, 16.0f, 1.0f, m_RichText, true, m_FontSize, m_FontStyle);
}

void GUIStyle::DrawText(const Rectf& textRect, TextMeshGenerator& generator, const ColorRGBAf& color) const
{
    Material* material = GetGUITextMaterial();
    Font* font = generator.GetFont();
    if (material == nullptr || font == nullptr)
        return;
    static const FastPropertyName colorName("_Color");
    static const FastPropertyName mainTexName("_MainTex");
    material->SetColor(colorName, color);
    Texture* texture = font->GetTexture();
    // A font without a texture of its own uses the one set on its material.
    if (texture == nullptr)
        if (Material* fontMaterial = font->GetMaterial())
            texture = fontMaterial->GetTexture(mainTexName);
    material->SetTexture(mainTexName, texture);

    GfxDevice& device = GetGfxDevice();
    DeviceMatrixState saved;
    // Saved before either matrix is replaced; the Restore at the end puts them back for whatever
    // is drawn next.
    saved.Save();
    // The offset goes into the projection rather than the view: the clip coordinates are generated
    // from eye space, which then stays generator space on both devices, and the clip rect is
    // loaded in generator space for the draw.
    const Vector2f offset = generator.GetTextOffset(textRect);
    Matrix4x4f translate;
    translate.SetTranslate(Vector3f(offset.x, offset.y, 0.0f));
    Matrix4x4f projection = saved.projection;
    // Multiplied on the right, so vertices are moved by the offset first and projected afterwards.
    projection *= translate;
    device.SetProjectionMatrix(projection);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetViewMatrix(identity);
    const Rectf clip = GetLoadedGUIClipRect();
    // The clip rect moves against the offset to stay in the same space as the vertices: a clip at
    // x 100 with a text offset of 30 is set at 70.
    SetGUIClipRect(Rectf(clip.x - offset.x, clip.y - offset.y, clip.width, clip.height));
    const int passes = material->GetPassCount();
    for (int pass = 0; pass < passes; ++pass)
        if (const ChannelAssigns* channels = material->SetPass(pass))
            generator.Render(*channels);
    // Puts back the clip that was loaded on entry, since the image may be drawn after the text
    // under the same clip.
    LoadGUIClipRect(clip);
    saved.Restore();
}
} // namespace Tarne

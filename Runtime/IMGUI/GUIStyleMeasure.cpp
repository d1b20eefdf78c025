/*
 * Measures styled content for layout and maps between string positions and pixels for text
 * editing. The size methods combine text bounds from GetTextGenerator with the unscaled image
 * size, then add padding, and a fixed width or height replaces the measured one.
 * CursorPixelPosition is the base of the editing half: the cursor, selection and underline quads
 * are built from it. DrawWithTextSelection puts these together, painting the background, then the
 * quads under a temporary clip, then the content on top.
 */
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/GUITexture.h"
#include "Runtime/Filters/Misc/TextMeshGenerator.h"
#include "Runtime/IMGUI/GUIClipStack.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIMaterials.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Shaders/BuiltinTextures.h"
#include "Runtime/Textures/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace Tarne
{
namespace
{
// Sides of 0 can be returned as they are, because the sizes are added and compared here and not
// used as divisors.
Vector2f ResolvedImageSize(const GUIContent& content)
{
    const Texture* image = PPtr<Texture>::FromInstanceID(content.m_Image).Deref();
    if (image == nullptr)
        return Vector2f(0, 0);
    return Vector2f(float(image->GetDataWidth()), float(image->GetDataHeight()));
}

ColorRGBAf Multiply(const ColorRGBAf& a, const ColorRGBAf& b)
{
    return ColorRGBAf(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

// The quad is cut by whichever clip rect is loaded at the time. Without the white texture nothing
// is drawn.
void DrawWhite(const Rectf& r, const ColorRGBAf& color)
{
    if (Texture2D* white = GetWhiteTexture())
        DrawGUITextureFullUV(r, white, ToColorRGBA32(color), GetGUITextureClipMaterial());
}

// Loads the clip for cursor, selection or underline drawing; the destructor restores the visible rect.
class TextClipScope
{
public:
    TextClipScope(const GUIStyle& style, const GUIState& state, const Rectf& padded)
        : m_Visible(state.m_ClipStack.GetVisibleRect())
    {
        LoadGUIClipRect(m_Visible);
        if (style.m_TextClipping == 0)
            return;
        Rectf cut = padded;
        Rectf::Clip(cut, m_Visible);
        cut.x += style.m_ContentOffset.x + style.m_ClipOffset.x;
        cut.y += style.m_ContentOffset.y + style.m_ClipOffset.y;
        LoadGUIClipRect(cut);
        m_Cut = true;
    }
    ~TextClipScope()
    {
        if (m_Cut)
            LoadGUIClipRect(m_Visible);
    }
    TextClipScope(const TextClipScope&) = delete;
    TextClipScope& operator=(const TextClipScope&) = delete;

private:
    // A copy, so the destructor can reload the rect without consulting the clip stack again.
    Rectf m_Visible;
    bool m_Cut = false;
};
} // namespace

// Without any font this is 0, which code that steps from line to line has to allow for.
float GUIStyle::GetLineHeight() const
{
    const Font* font = GetFont();
    return font != nullptr ? font->GetLineSpacing(m_FontSize) : 0.0f;
}

// With the image on the left, 40x16 text, a 20x20 image and padding of 4 on each side, the content
// is 60x20 and the result 68x28.
Vector2f GUIStyle::CalcSize(const GUIContent& content) const
{
    if (m_FixedWidth != 0.0f && m_FixedHeight != 0.0f)
        return Vector2f(m_FixedWidth, m_FixedHeight);
    Vector2f text(0, 0);
    const bool hasText = content.m_Text.length > 0 && m_ImagePosition != kImageOnly;
    if (hasText)
        if (const TextMeshGenerator* generator = GetTextGenerator(Rectf(0, 0, 0, 0), content))
            text = Vector2f(generator->GetBounds().width, generator->GetBounds().height);
    const Vector2f image = m_ImagePosition != kTextOnly ? ResolvedImageSize(content) : Vector2f(0, 0);
    const bool hasImage = m_ImagePosition != kTextOnly && PPtr<Texture>::FromInstanceID(content.m_Image).Deref();
    Vector2f size(0, 0);
    switch (m_ImagePosition)
    {
    case kImageLeft:
        size = Vector2f(text.x + image.x, std::max(text.y, image.y));
        break;
    case kImageAbove:
        size = Vector2f(std::max(text.x, image.x), text.y + image.y);
        break;
    case kImageOnly:
        size = image;
        break;
    case kTextOnly:
        size = text;
        break;
    default:
        break;
    }
    // Empty content still gets the height of one line, so a text field does not collapse when its
    // last character is deleted. Image-only styles are exempt.
    if (m_ImagePosition != kImageOnly && !hasText && !hasImage)
        size.y = GetLineHeight();
    // A fixed side already includes the padding, so none is added to it.
    size.x = m_FixedWidth != 0.0f ? m_FixedWidth : size.x + float(m_Padding.left + m_Padding.right);
    size.y = m_FixedHeight != 0.0f ? m_FixedHeight : size.y + float(m_Padding.top + m_Padding.bottom);
    return size;
}

float GUIStyle::CalcHeight(const GUIContent& content, float width) const
{
    if (m_FixedHeight != 0.0f)
        return m_FixedHeight;
    const float image = ResolvedImageSize(content).y;
    float text = 0.0f;
    // The given width is the outer one; GetTextGenerator takes the padding off. The height of 1000
    // matters only for the image-left wrap width, where it keeps moderately tall images from being
    // shrunk by height.
    if (content.m_Text.length > 0)
        if (const TextMeshGenerator* generator = GetTextGenerator(Rectf(0, 0, width, 1000), content))
            text = generator->GetBounds().height;
    float height = 0.0f;
    switch (m_ImagePosition)
    {
    case kImageLeft:
        height = std::max(image, text);
        break;
    case kImageAbove:
        height = image + text;
        break;
    case kImageOnly:
        height = image;
        break;
    case kTextOnly:
        height = text;
        break;
    default:
        break;
    }
    return height + float(m_Padding.top + m_Padding.bottom);
}

void GUIStyle::CalcMinMaxWidth(const GUIContent& content, float& minWidth, float& maxWidth) const
{
    if (m_FixedWidth != 0.0f)
    {
        minWidth = maxWidth = m_FixedWidth;
        return;
    }
    const bool ownFont = PPtr<Font>::FromInstanceID(m_Font).Deref() != nullptr;
    // Built with a wrap width of 0, so the bounds give the width of the text without word wrap.
    // Font size and style are passed only when the style's own font resolves; a fallback font gets
    // 0 for both.
    const TextMeshGenerator& generator =
        TextMeshGenerator::Get(content.m_Text, GetFont(), m_Alignment, TextMeshGenerator::kAlignmentFromAnchor, 0.0f,
                               16.0f, 1.0f, m_RichText, true, ownFont ? m_FontSize : 0, ownFont ? m_FontStyle : 0);
    maxWidth = generator.GetBounds().width;
    // Wrapping text may be squeezed to 32 pixels, or to its full width if that is less: text 120
    // wide gives 32 and 120, text 20 wide gives 20 and 20.
    minWidth = m_WordWrap ? std::min(maxWidth, 32.0f) : maxWidth;
    if (PPtr<Texture>::FromInstanceID(content.m_Image).Deref() != nullptr)
    {
        const float w = ResolvedImageSize(content).x;
        if (m_ImagePosition == kImageOnly)
            minWidth = maxWidth = w;
        else if (m_ImagePosition == kImageAbove)
        {
            minWidth = std::max(minWidth, w);
            maxWidth = std::max(maxWidth, w);
        }
        else if (m_ImagePosition == kImageLeft)
        {
            // Continuing with 32 and 120, a 16 pixel image and 8 pixels of padding in total lead
            // to 56 and 144.
            minWidth += w;
            maxWidth += w;
        }
    }
    minWidth += float(m_Padding.left + m_Padding.right);
    maxWidth += float(m_Padding.left + m_Padding.right);
}

Vector2f GUIStyle::CursorPixelPosition(const Rectf& rect, const GUIContent& content, int index) const
{
    const TextMeshGenerator* generator = GetTextGenerator(rect, content);
    if (generator == nullptr)
        return Vector2f(0, 0);
    // Both offsets are included in the result. Code that wants the position relative to the clip
    // subtracts m_ClipOffset again.
    return generator->GetCursorPosition(PaddedRect(rect), index) + m_ContentOffset + m_ClipOffset;
}

int GUIStyle::CursorStringIndex(const Rectf& rect, const GUIContent& content, const Vector2f& point) const
{
    const TextMeshGenerator* generator = GetTextGenerator(rect, content);
    if (generator == nullptr)
        return 0;
    // The inverse of CursorPixelPosition: the same two offsets are removed before the lookup, so
    // the two methods have to change together.
    return generator->GetCursorIndexAtPosition(PaddedRect(rect), point - (m_ContentOffset + m_ClipOffset));
}

void GUIStyle::DrawCursor(GUIState& state, const Rectf& rect, const GUIContent& content, int index,
                          const ColorRGBAf& color) const
{
    if (state.m_Enabled == 0)
        return;
    const Vector2f p = CursorPixelPosition(rect, content, index);
    // Taking the clip offset off leaves the content offset, the same one DrawContent places the
    // text with.
    DrawWhite(Rectf(p.x - m_ClipOffset.x, p.y - m_ClipOffset.y, 1.0f, GetLineHeight()), Multiply(color, state.m_Color));
}

// Equal indices give a single cursor quad, one pixel wide. Otherwise a selection gives one quad on
// a single line, and two or three across several.
std::vector<Rectf> GUIStyle::SelectionRects(const Rectf& rect, const GUIContent& content, int first, int last) const
{
    const float line = GetLineHeight();
    auto at = [&](int index) { return CursorPixelPosition(rect, content, index) - m_ClipOffset; };
    std::vector<Rectf> quads;
    if (first == last)
    {
        const Vector2f p = at(first);
        float x = p.x;
        // A cursor behind the last character can land on the right edge of the rect, where it
        // would be cut off, so it moves one pixel left.
        if (first == content.m_Text.length && x >= rect.GetXMax())
            x -= 1.0f;
        quads.push_back(Rectf(x, p.y, 1.0f, line));
        return quads;
    }
    // The indices may come in either order, as a selection can be dragged backwards.
    const Vector2f pa = at(std::min(first, last));
    const Vector2f pb = at(std::max(first, last));
    const Rectf padded = PaddedRect(rect);
    if (pa.y == pb.y)
    {
        quads.push_back(Rectf(pa.x, pa.y, pb.x - pa.x + 1.0f, line));
        return quads;
    }
    // The first line runs to the right edge, one quad covers the full lines between, and the last
    // runs up to the end position. With padded x from 10 to 110, line height 15, start (40, 0) and
    // end (30, 45), the quads are (40, 0, 70, 15), (10, 15, 100, 30) and (10, 45, 21, 15). For
    // adjacent lines the middle quad has height 0.
    quads.push_back(Rectf(pa.x, pa.y, padded.GetXMax() - pa.x, line));
    quads.push_back(Rectf(padded.x, pa.y + line, padded.width, pb.y - pa.y - line));
    // A selection that ends at the very start of a line has nothing to mark there.
    if (pb.x != padded.x)
        quads.push_back(Rectf(padded.x, pb.y, pb.x - padded.x + 1.0f, line));
    return quads;
}

std::vector<Rectf> GUIStyle::UnderlineRects(const Rectf& rect, const GUIContent& content, int first, int last) const
{
    const float line = GetLineHeight();
    auto at = [&](int index) { return CursorPixelPosition(rect, content, index) - m_ClipOffset; };
    const Vector2f pa = at(std::min(first, last));
    const Vector2f pb = at(std::max(first, last));
    const Rectf padded = PaddedRect(rect);
    // Three percent of the line height but at least one pixel: a line of 15 gives 1, a line of 50
    // gives 1.5.
    const float t = std::max(1.0f, line * 0.03f);
    std::vector<Rectf> quads;
    // Walks down one line at a time until the line of the end position, which the quad after the
    // loop covers. The tolerance of 0.01 keeps rounding in the sums from adding an extra line.
    float y = pa.y;
    float x = pa.x;
    // A line height of 0 would never advance: the underline is then one line.
    if (line > 0.0f)
        while (y < pb.y - 0.01f)
        {
            quads.push_back(Rectf(x, y + 0.95f * line - t, padded.GetXMax() - x + 1.0f, t));
            y += line;
            // Just the first line starts at the text position; the following ones start at the
            // left padding edge.
            x = padded.x;
        }
    quads.push_back(Rectf(x, y + 0.95f * line - t, pb.x - x + 1.0f, t));
    return quads;
}

void GUIStyle::DrawWithTextSelection(GUIState& state, const Rectf& rect, const GUIContent& content, bool hover,
                                     bool active, bool on, bool keyboardFocus, bool composition, int first, int last,
                                     const ColorRGBAf& cursorColor, const ColorRGBAf& selectionColor) const
{
    const float width = m_FixedWidth != 0.0f ? m_FixedWidth : rect.width;
    const float height = m_FixedHeight != 0.0f ? m_FixedHeight : rect.height;
    const Rectf drawRect(std::floor(rect.x + 0.5f), std::floor(rect.y + 0.5f), std::floor(width + 0.5f),
                         std::floor(height + 0.5f));
    const GUIStyleState& chosen = ChooseState(state, hover, active, on, keyboardFocus);
    DrawBackground(state, drawRect, chosen);
    if (keyboardFocus && state.m_Enabled != 0)
    {
        // Lives until the end of this block, so the visible rect is loaded again before
        // DrawContent sets up its own clip.
        TextClipScope clip(*this, state, PaddedRect(drawRect));
        if (composition)
        {
            const ColorRGBAf color = Multiply(Multiply(chosen.textColor, state.m_Color), state.m_ContentColor);
            for (const Rectf& quad : UnderlineRects(drawRect, content, first, last))
                DrawWhite(quad, color);
            // Collapses the range, so the code below draws a plain cursor at the end of the
            // composition instead of a selection over it.
            first = last;
        }
        // Chosen after the collapse above, so a composition gets the cursor colour.
        const ColorRGBAf color = Multiply(first == last ? cursorColor : selectionColor, state.m_Color);
        for (const Rectf& quad : SelectionRects(drawRect, content, first, last))
            DrawWhite(quad, color);
    }
    // Drawn last, so the glyphs stay readable on top of the selection quads. It gets the same
    // drawRect as the quads, which keeps wrapping and cursor positions in agreement.
    DrawContent(state, drawRect, content, chosen);
}
} // namespace Tarne

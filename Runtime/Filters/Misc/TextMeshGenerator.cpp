/*
 * Keeps laid-out texts in one process-wide list and answers questions about them. Get searches the
 * list for an entry with the same parameters and builds one when none fits. Cache hits and Render
 * stamp an entry with the current frame, and GarbageCollect deletes those whose stamp has grown
 * too old. The cursor methods work on positions stored relative to the text, which GetTextOffset
 * moves into the caller's rectangle. References from Get end with the entry, at a collection or a
 * Flush.
 */
#include "Runtime/Filters/Misc/TextMeshGenerator.h"

#include "Runtime/Camera/MeshDrawing.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Utilities/Logging.h"

#include <cmath>
#include <memory>

namespace Tarne
{
namespace
{
std::vector<TextMeshGenerator*> s_Generators;
Font* s_DefaultFont = nullptr;
bool s_DefaultFontResolved = false;
bool s_MissingFontLogged = false;

// Without a time manager the frame is 0.
int CurrentFrame()
{
    const TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetCacheFrameCount() : 0;
}

// Halves round upwards: 2.5 gives 3 and -2.5 gives -2.
float RoundIf(bool round, float value)
{
    return round ? std::floor(value + 0.5f) : value;
}
} // namespace

Font* TextMeshGenerator::GetDefaultFont()
{
    if (!s_DefaultFontResolved)
    {
        s_DefaultFont = dynamic_pptr_cast<Font>(GetBuiltinResourceManager().GetResource(Font::kClassID, "Arial.ttf"));
        // Only a success is remembered, so a font that was not found is looked up again on the
        // next call.
        s_DefaultFontResolved = s_DefaultFont != nullptr;
    }
    return s_DefaultFont;
}

// Clearing the log flag as well lets a font still missing afterwards be reported once more.
void TextMeshGenerator::ResetDefaultFont()
{
    s_DefaultFont = nullptr;
    s_DefaultFontResolved = false;
    s_MissingFontLogged = false;
}

TextMeshGenerator& TextMeshGenerator::Get(const UTF16String& text, Font* font, int anchor, int alignment,
                                          float wrapWidth, float tabSize, float lineSpacing, bool richText,
                                          bool pixelCorrect, int fontSize, int fontStyle)
{
    if (font == nullptr)
        font = GetDefaultFont();
    if (font == nullptr)
    {
        // Without any font there is nothing to lay out: one empty generator answers every request.
        static TextMeshGenerator empty;
        if (!s_MissingFontLogged)
        {
            ErrorAtLine("The resource Arial.ttf is missing: text is not drawn.", __LINE__);
            s_MissingFontLogged = true;
        }
        // This generator is not in s_Generators, so neither collection nor Flush deletes it. It
        // has no mesh, which makes Render return at once.
        return empty;
    }
    bool warn = false;
    if (!font->IsDynamic())
    {
        // The overrides are cleared before the search, so requests that differ only in size or
        // style share one entry for such a font. The warning waits for a miss and is not repeated
        // on cache hits.
        warn = fontSize != 0 || fontStyle != 0;
        fontSize = fontStyle = 0;
    }
    // Anchors run row by row, three to a row, so the remainder is the column: anchor 5 gives
    // alignment 2, right.
    if (alignment == kAlignmentFromAnchor)
        alignment = anchor % 3;
    const int fontID = font->GetInstanceID();
    for (TextMeshGenerator* g : s_Generators)
    {
        if (g->m_FontID != fontID)
            continue;
        // kAnyAnchor accepts an entry whatever its anchor and alignment, so a caller passing it
        // must not rely on either.
        if (anchor != kAnyAnchor && (g->m_Anchor != anchor || g->m_Alignment != alignment))
            continue;
        if (g->m_WrapWidth != wrapWidth || g->m_TabSize != tabSize || g->m_LineSpacing != lineSpacing)
            continue;
        if (g->m_FontSize != fontSize || g->m_FontStyle != fontStyle || g->m_RichText != richText ||
            g->m_PixelCorrect != pixelCorrect)
            continue;
        // The text is compared last because it is the one test that may have to walk through
        // memory.
        if (!(g->m_Text == text))
            continue;
        g->m_LastUsedFrame = CurrentFrame();
        return *g;
    }
    if (warn)
        WarningAtLine("Font size and style overrides are only supported for dynamic fonts.", __LINE__);
    std::unique_ptr<TextMeshGenerator> g(new TextMeshGenerator());
    g->m_WrapWidth = wrapWidth;
    g->m_Anchor = anchor == kAnyAnchor ? 0 : anchor;
    g->m_Alignment = alignment;
    g->m_LineSpacing = lineSpacing;
    g->m_TabSize = tabSize;
    g->m_RichText = richText;
    g->m_FontID = fontID;
    g->m_FontSize = fontSize;
    g->m_FontStyle = fontStyle;
    g->m_PixelCorrect = pixelCorrect;
    g->m_Text.Assign(text);
    g->Build();
    // The list holds pointers, so references handed out earlier stay valid when it grows.
    s_Generators.push_back(g.release());
    return *s_Generators.back();
}

TextMeshGenerator::~TextMeshGenerator()
{
    if (m_Mesh != nullptr)
        Object::DestroyAndUnregister(m_Mesh);
}

// The font is kept by instance ID, not by pointer, because it may be destroyed while the entry is
// still cached.
Font* TextMeshGenerator::GetFont() const
{
    if (Font* font = dynamic_pptr_cast<Font>(Object::FindObjectInIDMap(m_FontID)))
        return font;
    return GetDefaultFont();
}

void TextMeshGenerator::GarbageCollect()
{
    const int frame = CurrentFrame();
    // Walking backwards keeps the indices still to be visited valid after an erase. An entry last
    // used in frame 10 survives frame 15 and goes in frame 16.
    for (size_t i = s_Generators.size(); i-- > 0;)
    {
        if (frame - s_Generators[i]->m_LastUsedFrame >= kUnusedFrames)
        {
            delete s_Generators[i];
            s_Generators.erase(s_Generators.begin() + std::ptrdiff_t(i));
        }
    }
}

void TextMeshGenerator::Flush()
{
    // Destroying a mesh must not find itself in a cache that is being emptied.
    std::vector<TextMeshGenerator*> generators;
    generators.swap(s_Generators);
    for (size_t i = generators.size(); i-- > 0;)
        delete generators[i];
}

size_t TextMeshGenerator::GetCacheSize()
{
    return s_Generators.size();
}

// Column and row of the anchor pick the point in r; only the row takes the text's size into
// account. For r at (10, 20) sized 100 by 50, text height 12 and anchor 5, x is 10 + 100 = 110 and
// y is (20 + 70 - 12) / 2 = 39. An anchor outside 0 to 8 gives (0, 0).
Vector2f TextMeshGenerator::GetTextOffset(const Rectf& r) const
{
    const Rectf& b = m_Bounds;
    float x = 0.0f, y = 0.0f;
    const int column = m_Anchor % 3;
    if (m_Anchor < 0 || m_Anchor > 8)
        return Vector2f(0.0f, 0.0f);
    switch (column)
    {
    case 0: x = r.x; break;
    case 1: x = m_Anchor == 7 ? (r.x + (r.x + r.width)) * 0.5f : r.x + r.width * 0.5f; break;
    default: x = r.x + r.width; break;
    }
    switch (m_Anchor / 3)
    {
    case 0: y = r.y; break;
    case 1: y = (r.y + (r.y + r.height) - b.height) * 0.5f; break;
    default: y = r.y + r.height - b.height; break;
    }
    return Vector2f(RoundIf(m_PixelCorrect, x), RoundIf(m_PixelCorrect, y));
}

Vector2f TextMeshGenerator::GetCursorPosition(const Rectf& rect, int index) const
{
    Vector2f offset = GetTextOffset(rect);
    if (m_CursorPositions.empty())
        return offset;
    // A negative index becomes 0 and one past the end becomes the last position stored.
    int clamped = std::max(0, std::min(index, std::min(m_Text.length, kMaxLaidOutUnits)));
    clamped = std::min(clamped, int(m_CursorPositions.size()) - 1);
    return Vector2f(offset.x + m_CursorPositions[size_t(clamped)].x, offset.y + m_CursorPositions[size_t(clamped)].y);
}

// Binary search that relies on the positions being ordered by line and then by x. A position's
// line covers y up to, but not including, y + h, and within it the borders lie halfway to the
// neighbours. With x at 0, 8 and 20 on a line at y 0, h 16 and point (5, 3), the middle entry has
// borders 4 and 14 and index 1 is returned.
int TextMeshGenerator::GetCursorIndexAtPosition(const Rectf& rect, const Vector2f& point) const
{
    const Vector2f o = GetTextOffset(rect);
    const float px = point.x - o.x, py = point.y - o.y;
    const Font* font = GetFont();
    const float h = RoundIf(m_PixelCorrect, font != nullptr ? font->GetLineSpacing(m_FontSize) : 0.0f);
    const std::vector<Vector2f>& c = m_CursorPositions;
    const int m = int(c.size());
    int lo = 0, hi = m - 1;
    while (lo <= hi)
    {
        const int mid = (lo + hi) >> 1;
        const int prev = mid == 0 ? mid : mid - 1;
        const int next = mid == m - 1 ? mid : mid + 1;
        if (c[size_t(mid)].y <= py - h)
            lo = mid + 1;
        else if (c[size_t(mid)].y > py)
            hi = mid - 1;
        else
        {
            // When the next position is on another line, the border is pushed far right, so a
            // point beyond the line's end still picks its last position: x 200 gives 5100.
            const float right = c[size_t(next)].y == c[size_t(mid)].y ? (c[size_t(next)].x + c[size_t(mid)].x) * 0.5f
                                                                       : (10000.0f + c[size_t(mid)].x) * 0.5f;
            if (right < px)
            {
                lo = mid + 1;
                continue;
            }
            const float left = c[size_t(prev)].y == c[size_t(mid)].y ? (c[size_t(prev)].x + c[size_t(mid)].x) * 0.5f
                                                                      : (-10000.0f + c[size_t(mid)].x) * 0.5f;
            if (left > px)
                hi = mid - 1;
            else
                return mid;
        }
    }
    // No position matched, so hi is the last one the search placed before the point; it is -1 for
    // a point before the first position or an empty list, and 0 is returned.
    return hi < 0 ? 0 : hi;
}

void TextMeshGenerator::Render(const ChannelAssigns& channels)
{
    if (m_Mesh == nullptr)
        return;
    DrawMeshSubset(channels, *m_Mesh, 0);
    // Drawing counts as use, so a caller that holds on to a generator and draws it keeps it from
    // being collected.
    m_LastUsedFrame = CurrentFrame();
}
} // namespace Tarne

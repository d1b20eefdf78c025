// The dynamic font's glyph atlas: one Alpha8 texture filled by a corner packer, cell by cell,
// emptied and re-filled with this frame's glyphs when full, and grown when even those do not fit.
#include "Runtime/Filters/Misc/DynamicFontFreeType.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/FormatStack.h"
#include "Runtime/Filters/Misc/TextMeshGenerator.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Textures/ImageView.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/ColorSpace.h"
#include "Runtime/Utilities/Logging.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Tarne
{
// Where one pass of a request writes its glyphs: the font's texture (null when it has none) and,
// when updates go through the CPU image, that image (without pixels when there is none). Taken
// once a pass: only a reset, which comes between passes, re-makes the image.
struct GlyphTarget
{
    Texture2D* texture = nullptr;
    bool throughImage = false;
    ImageView image;
};

namespace
{
int s_RebuildNesting = 0;
FontRebuildScriptCallback s_RebuildScriptCallback = nullptr;

uint32_t NextPowerOfTwoAtLeast(int64_t value)
{
    uint32_t p = 1;
    while (p < value && p < (1u << 30))
        p <<= 1;
    return p;
}

// The device caps flag of the texture code that sends texture updates through the CPU image
// instead of device sub-uploads; no OpenGL ES device sets it.
bool UpdatesThroughImage()
{
    return GetDeviceCaps().textureCodeFlag;
}

TextureColorSpace UploadColorSpace(const Texture2D& texture)
{
    return GetActiveColorSpace() == kLinearColorSpace ? static_cast<TextureColorSpace>(texture.GetColorSpace())
                                                      : kTexColorSpaceLinear;
}

// Writes pixels (rows of pitch bytes) at (x, y) of the texture: to the device, or to its CPU image.
void WritePixels(Texture2D& texture, const uint8_t* pixels, int pitch, int height, int x, int y)
{
    if (!UpdatesThroughImage())
    {
        GetGfxDevice().UploadTextureSubData2D(texture.GetTextureID(), pixels, pitch * height, 0, x, y, pitch, height,
                                             kTexFormatAlpha8, UploadColorSpace(texture));
        return;
    }
    ImageView image;
    if (!texture.GetImageReference(&image, 0, 0))
        return;
    ImageView source;
    source.Init(pitch, height, pitch, kTexFormatAlpha8, const_cast<uint8_t*>(pixels));
    ImageView::BlitImage(ImageView::ClipRect(image, x, y, pitch, height), source, kBlitNoScale);
}

// Copies a glyph row without a call: rows are a few dozen bytes, where the call costs more than
// the copy. Moves of 8 (or 4) bytes, the last one overlapping the one before.
inline void CopyShortRow(uint8_t* to, const uint8_t* from, size_t n)
{
    if (n >= 8)
    {
        for (size_t i = 0; i + 8 < n; i += 8)
            std::memcpy(to + i, from + i, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    }
    else if (n >= 4)
    {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    }
    else
        for (size_t i = 0; i < n; ++i)
            to[i] = from[i];
}

// Copies a rendered glyph into the view (no larger than the glyph as stored), turned (rows h wide,
// w of them: row r is column w - 1 - r read from the bottom up) when asked.
void CopyGlyph(const RenderedGlyph& glyph, bool turned, const ImageView& to)
{
    if (!to.HasPixels())
        return;
    const uint32_t w = glyph.width, h = glyph.rows, pitch = glyph.pitch;
    const uint8_t* const pixels = glyph.bitmap;
    for (int r = 0; r < to.m_Height; ++r)
    {
        uint8_t* const row = to.m_Image + std::ptrdiff_t(r) * to.m_RowBytes;
        if (!turned)
        {
            CopyShortRow(row, pixels + size_t(r) * pitch, size_t(to.m_Width));
            continue;
        }
        const uint8_t* const bottom = pixels + size_t(h - 1) * pitch + (w - 1 - uint32_t(r));
        for (int c = 0; c < to.m_Width; ++c)
            row[c] = bottom[-std::ptrdiff_t(c) * std::ptrdiff_t(pitch)];
    }
}

// Writes a rendered glyph at (x, y) of the target's texture, turned when asked.
void WriteGlyph(const GlyphTarget& target, const RenderedGlyph& glyph, bool turned, int x, int y)
{
    if (target.texture == nullptr)
        return;
    const uint32_t w = glyph.width, h = glyph.rows;
    const uint32_t W = turned ? h : w, H = turned ? w : h;
    if (target.throughImage)
    {
        // Straight into the CPU image, clipped to it: the glyph is read once and not copied first.
        CopyGlyph(glyph, turned, ImageView::ClipRect(target.image, x, y, int(W), int(H)));
        return;
    }
    // A device upload takes rows without padding. Kept between glyphs (main thread only): it
    // allocates only to grow.
    static std::vector<uint8_t> stored;
    const uint8_t* packed = glyph.bitmap;
    if (turned || glyph.pitch > w)
    {
        stored.resize(size_t(W) * H);
        ImageView view;
        view.Init(int(W), int(H), int(W), kTexFormatAlpha8, stored.data());
        CopyGlyph(glyph, turned, view);
        packed = stored.data();
    }
    WritePixels(*target.texture, packed, int(W), int(H), x, y);
}

GlyphTarget TargetOf(const PPtr<Texture>& reference)
{
    GlyphTarget target;
    target.texture = dynamic_pptr_cast<Texture2D>(reference.Deref());
    target.throughImage = UpdatesThroughImage();
    if (target.texture != nullptr && target.throughImage)
        target.texture->GetImageReference(&target.image, 0, 0);
    return target;
}

void WriteZeros(Texture2D& texture, int width, int height)
{
    // Below 2000 bytes the zeros live on the stack.
    uint8_t small[2000];
    std::vector<uint8_t> large;
    const size_t bytes = size_t(width) * size_t(height);
    uint8_t* zeros = small;
    if (bytes >= sizeof(small))
    {
        large.assign(bytes, 0);
        zeros = large.data();
    }
    else
        std::fill_n(small, bytes, uint8_t(0));
    WritePixels(texture, zeros, width, height, 0, 0);
}

} // namespace

void SetFontRebuildScriptCallback(FontRebuildScriptCallback callback)
{
    s_RebuildScriptCallback = callback;
}

void NotifyFontTextureRebuilt(Font& font)
{
    ++s_RebuildNesting;
    TextMeshGenerator::Flush();
    RefreshAllTextMeshes();
    --s_RebuildNesting;
    if (s_RebuildNesting == 0 && s_RebuildScriptCallback != nullptr)
        s_RebuildScriptCallback(font);
}

namespace
{
constexpr int kPackGrid = 16;

// The first element of [first, last) for which below is false, below being true up to it and
// false from it on (std::partition_point). The halving picks its side by a select, not a branch:
// the packer's searches land anywhere, and mispredicted steps cost more than the comparisons.
template <class It, class Below>
It PartitionPoint(It first, It last, Below below)
{
    auto n = last - first;
    if (n == 0)
        return first;
    while (n > 1)
    {
        const auto half = n / 2;
        first = below(first[half]) ? first + half : first;
        n -= half;
    }
    return below(*first) ? first + 1 : first;
}

// The grid squares [first, last] that a rectangle's span [at, at + extent) touches; an empty span
// counts as its one point. Spans past the cell go to the last square.
inline void GridSpan(int32_t at, int32_t extent, uint32_t cellSize, int& first, int& last)
{
    // Cells are powers of two, so the square's division is a shift (any other size divides).
    const uint64_t square = std::max<uint64_t>(1, cellSize / kPackGrid);
    const bool shift = (square & (square - 1)) == 0;
    const auto squareOf = [square, shift](int64_t v) {
        const uint64_t u = uint64_t(std::max<int64_t>(0, v));
        return int(std::min<uint64_t>(kPackGrid - 1, shift ? u >> __builtin_ctzll(square) : u / square));
    };
    first = squareOf(at);
    last = squareOf(int64_t(at) + std::max<int64_t>(extent, 1) - 1);
}

// Calls f with the list of every grid square that r touches.
template <class F>
void ForEachSquare(std::vector<std::vector<uint32_t>>& grid, const PackedRect& r, uint32_t cellSize, F&& f)
{
    int x0, x1, y0, y1;
    GridSpan(r.x, r.width, cellSize, x0, x1);
    GridSpan(r.y, r.height, cellSize, y0, y1);
    for (int gy = y0; gy <= y1; ++gy)
        for (int gx = x0; gx <= x1; ++gx)
            f(grid[size_t(gy) * kPackGrid + size_t(gx)]);
}
// Where r stops sliding towards 1 along x (or y): the far edge of the nearest used rectangle
// before it among those beside it in the other axis. byFar lists the rectangles by their far edge
// in that axis, so the walk down from r's own edge ends at the first one beside r.
template <bool kAlongX>
int32_t SlideStop(const std::vector<PackEdge>& byFar, const std::vector<PackedRect>& usedRects, const PackedRect& r)
{
    const auto crossAt = [](const PackedRect& q) { return kAlongX ? q.y : q.x; };
    const auto crossExtent = [](const PackedRect& q) { return kAlongX ? q.height : q.width; };
    const int32_t edge = kAlongX ? r.x : r.y;
    auto it = PartitionPoint(byFar.begin(), byFar.end(), [edge](const PackEdge& e) { return e.far <= edge; });
    while (it != byFar.begin())
    {
        --it;
        const PackedRect& u = usedRects[it->rect];
        if (crossAt(u) < crossAt(r) + crossExtent(r) && crossAt(r) < crossAt(u) + crossExtent(u))
            return std::max(1, it->far);
    }
    return 1;
}
} // namespace

void Font::ResetPacker()
{
    m_UsedRects.clear();
    m_UsedByRight.clear();
    m_UsedByBottom.clear();
    m_FreeCorners.assign(1, PackCorner{0, 0});
    m_CornerCursor = 0;
    m_DegenerateRects = 0;
    m_RectGrid.resize(size_t(kPackGrid) * kPackGrid);
    for (std::vector<uint32_t>& square : m_RectGrid)
        square.clear();
    m_GridCellSize = m_CellSize;
}

void Font::UpdateRectGrid() const
{
    if (m_GridCellSize == m_CellSize && m_RectGrid.size() == size_t(kPackGrid) * kPackGrid)
        return;
    m_RectGrid.assign(size_t(kPackGrid) * kPackGrid, {});
    m_GridCellSize = m_CellSize;
    for (size_t k = 0; k < m_UsedRects.size(); ++k)
        ForEachSquare(m_RectGrid, m_UsedRects[k], m_CellSize,
                      [k](std::vector<uint32_t>& square) { square.push_back(uint32_t(k)); });
}

void Font::AddUsedRect(const PackedRect& r)
{
    UpdateRectGrid();
    const uint32_t index = uint32_t(m_UsedRects.size());
    m_UsedRects.push_back(r);
    if (r.width < 1 || r.height < 1)
        ++m_DegenerateRects;
    ForEachSquare(m_RectGrid, r, m_CellSize, [index](std::vector<uint32_t>& square) { square.push_back(index); });
    const auto file = [index](std::vector<PackEdge>& order, int32_t edge) {
        order.insert(PartitionPoint(order.begin(), order.end(), [edge](const PackEdge& e) { return e.far <= edge; }),
                     PackEdge{edge, index});
    };
    file(m_UsedByRight, r.x + r.width);
    file(m_UsedByBottom, r.y + r.height);
}

bool Font::IsRectFree(const PackedRect& r) const
{
    const int64_t cell = m_CellSize;
    if (r.x < 0 || r.y < 0 || int64_t(r.x) + r.width > cell || int64_t(r.y) + r.height > cell)
        return false;
    UpdateRectGrid();
    // Two rectangles that overlap share a grid square (an empty span is its point), so the
    // squares of r hold every rectangle that could overlap it.
    bool free = true;
    ForEachSquare(m_RectGrid, r, m_CellSize, [this, &r, &free](const std::vector<uint32_t>& square) {
        for (uint32_t k = 0; free && k < square.size(); ++k)
        {
            const PackedRect& u = m_UsedRects[square[k]];
            free = !(u.x < r.x + r.width && r.x < u.x + u.width && u.y < r.y + r.height && r.y < u.y + u.height);
        }
    });
    return free;
}

void Font::SlideLeftAndUp(PackedRect& r) const
{
    // r is free, so every used rectangle beside it in the other axis lies wholly before or after
    // it: one scan finds where the slide stops. Empty rectangles block in ways a scan does not
    // see, so with one of them the slide goes pixel by pixel.
    if (r.width < 1 || r.height < 1 || m_DegenerateRects > 0)
    {
        for (PackedRect moved = r; moved.x - 1 >= 1 && (--moved.x, IsRectFree(moved));)
            r.x = moved.x;
        for (PackedRect moved = r; moved.y - 1 >= 1 && (--moved.y, IsRectFree(moved));)
            r.y = moved.y;
        return;
    }
    if (r.x > 1)
        r.x = SlideStop<true>(m_UsedByRight, m_UsedRects, r);
    if (r.y > 1)
        r.y = SlideStop<false>(m_UsedByBottom, m_UsedRects, r);
}

bool Font::ResetCachedTexture()
{
    m_CharacterRects.clear();
    CacheRects();
    const uint32_t limit = static_cast<uint32_t>(std::clamp(GetDeviceCaps().maxTextureSize, 1, kMaxTextureSize));
    if (m_TexWidth > limit || m_TexHeight > limit)
    {
        ErrorAtLine("Failed to generate dynamic font texture, because all the needed characters do not fit onto a "
                    "single texture. Try using less text or a smaller font size.",
                    __LINE__);
        m_TexWidth = m_TexHeight = limit;
        return false;
    }
    Texture2D* texture = dynamic_pptr_cast<Texture2D>(m_Texture.Deref());
    if (texture == nullptr)
        return false;
    // On the device path the pixels exist only on the device; the texture keeps no flag for that.
    if (UpdatesThroughImage())
        texture->SetIsReadable(true);
    const int width = static_cast<int>(m_TexWidth), height = static_cast<int>(m_TexHeight);
    if (texture->GetDataWidth() != width || texture->GetDataHeight() != height ||
        texture->GetTextureFormat() != kTexFormatAlpha8)
    {
        if (!texture->InitTexture(width, height, kTexFormatAlpha8, 0, 1))
            return false;
        texture->UpdateImageData();
    }
    ImageView image;
    if (UpdatesThroughImage() && texture->GetImageReference(&image, 0, 0))
    {
        // The CPU image is Alpha8 (one byte a pixel): it is cleared in place, not from a copy.
        const ImageView cleared = ImageView::ClipRect(image, 0, 0, width, height);
        if (cleared.HasPixels())
            for (int y = 0; y < cleared.m_Height; ++y)
                std::fill_n(cleared.m_Image + size_t(y) * size_t(cleared.m_RowBytes), size_t(cleared.m_Width), uint8_t(0));
    }
    else
        WriteZeros(*texture, width, height);
    if (UpdatesThroughImage())
        texture->UpdateImageData();

    ResetPacker();
    m_CellIndex = 0;
    if (m_FontSize > 0)
        m_CellSize = std::min(m_TexWidth, std::max(m_CellSize, NextPowerOfTwoAtLeast(int64_t(m_FontSize) * 8)));
    return true;
}

void Font::GrowTexture(int maxSize)
{
    if (m_TexWidth < m_TexHeight)
        m_TexWidth *= 2;
    else
        m_TexHeight *= 2;
    m_CellSize = std::min(m_TexWidth, std::max(m_CellSize, NextPowerOfTwoAtLeast(int64_t(maxSize) * 4)));
}

bool Font::AddCharacterToTexture(int character, int size, uint32_t style, const GlyphTarget& target)
{
    RenderedGlyph glyph;
    RenderGlyph(*this, character, size, style | m_DefaultStyle, glyph);
    uint32_t w = glyph.width, h = glyph.rows;
    if (glyph.bitmap == nullptr && w * h != 0)
        w = h = 0, glyph.advance = 0.0f;

    // Wider than tall: stored turned, h wide and w tall.
    const bool flipped = glyph.bitmap != nullptr && w > h;
    const uint32_t W = flipped ? h : w, H = flipped ? w : h;

    // Negative values from a file would place pixels outside the rectangle.
    const int pad = std::max(0, m_CharacterPadding);
    const int spacing = std::max(0, m_CharacterSpacing);
    const Rectf vert(glyph.vert.x - pad, glyph.vert.y + pad, glyph.vert.width + 2 * pad, glyph.vert.height - 2 * pad);
    PackedRect r{0, 0, int32_t(W) + spacing + 2 * pad, int32_t(H) + spacing + 2 * pad};

    size_t used = 0;
    for (;;)
    {
        bool found = false;
        for (used = m_CornerCursor; used < m_FreeCorners.size(); ++used)
        {
            r.x = m_FreeCorners[used].x;
            r.y = m_FreeCorners[used].y;
            if (IsRectFree(r))
            {
                found = true;
                break;
            }
        }
        if (found)
            break;
        if (m_CornerCursor != 0)
        {
            m_CornerCursor = 0;
            continue;
        }
        const uint64_t cells = uint64_t(m_TexHeight / m_CellSize) * (m_TexWidth / m_CellSize);
        if (uint64_t(m_CellIndex) + 1 >= cells)
            return false;
        ++m_CellIndex;
        ResetPacker();
    }

    // Slides stop at 1: only the corner (0, 0) itself puts a rectangle on row or column 0.
    SlideLeftAndUp(r);
    AddUsedRect(r);
    // The cursor goes on at the corner after the used one; a new corner before it moves it on.
    m_FreeCorners.erase(m_FreeCorners.begin() + std::ptrdiff_t(used));
    m_CornerCursor = used;
    for (const PackCorner corner : {PackCorner{r.x + r.width, r.y}, PackCorner{r.x, r.y + r.height}})
    {
        const auto at =
            PartitionPoint(m_FreeCorners.begin(), m_FreeCorners.end(), [&corner](const PackCorner& c) { return c < corner; });
        if (at != m_FreeCorners.end() && !(corner < *at))
            continue;
        const size_t position = size_t(at - m_FreeCorners.begin());
        m_FreeCorners.insert(at, corner);
        if (position <= m_CornerCursor)
            ++m_CornerCursor;
    }

    const uint64_t cellStart = uint64_t(m_CellSize) * m_CellIndex;
    const int tx = r.x + int(cellStart % m_TexWidth);
    const int ty = r.y + int(m_CellSize * (cellStart / m_TexWidth));
    if (glyph.bitmap != nullptr)
        WriteGlyph(target, glyph, flipped, tx + pad, ty + pad);

    const float texW = float(m_TexWidth), texH = float(m_TexHeight);
    const Rectf uv(float(tx) / texW, float(ty + int(H) + 2 * pad) / texH, float(int(W) + 2 * pad) / texW,
                   -float(int(H) + 2 * pad) / texH);
    AddCharacterInfoEntry(uv, vert, glyph.advance, character, flipped, size, style);
    return true;
}

void Font::AddCharacterInfoEntry(const Rectf& uv, const Rectf& vert, float advance, int character, bool flipped, int size,
                                 uint32_t style)
{
    CharacterInfo info;
    info.index = static_cast<uint32_t>(character - m_AsciiStartOffset);
    info.uv = uv;
    info.vert = vert;
    info.width = advance;
    info.size = size == m_FontSize ? 0 : size;
    info.style = style;
    info.lastUsedFrame = GetFontCacheFrameCounter();
    info.flipped = flipped;
    m_CharacterRects.push_back(info);
    CacheCharacterInfo(m_CharacterRects.back(), static_cast<uint32_t>(m_CharacterRects.size() - 1));
}

void Font::CollectUsedCharacters(const uint16_t* text, int length, std::vector<uint16_t>& characters,
                                 std::vector<int32_t>& sizes, std::vector<int32_t>& styles) const
{
    const int frame = GetFontCacheFrameCounter();
    characters.assign(text, text + length);
    sizes.assign(size_t(length), -1);
    styles.assign(size_t(length), -1);
    for (const CharacterInfo& info : m_CharacterRects)
    {
        if (info.lastUsedFrame != frame)
            continue;
        // The record holds the glyph index: the character is the index plus the offset.
        characters.push_back(static_cast<uint16_t>(info.index + uint32_t(m_AsciiStartOffset)));
        sizes.push_back(info.size);
        styles.push_back(static_cast<int32_t>(info.style));
    }
}

bool Font::IsSameRequest(const uint16_t* text, int length, int size, uint32_t style,
                         const std::vector<TextFormatChange>& formatChanges, int frame) const
{
    if (frame != m_AnsweredFrame || size != m_AnsweredSize || style != m_AnsweredStyle ||
        size_t(length) != m_AnsweredText.size() || formatChanges.size() != m_AnsweredChanges.size())
        return false;
    if (length > 0 && std::memcmp(text, m_AnsweredText.data(), size_t(length) * sizeof(uint16_t)) != 0)
        return false;
    for (size_t k = 0; k < formatChanges.size(); ++k)
    {
        const TextFormatChange& a = formatChanges[k];
        const TextFormatChange& b = m_AnsweredChanges[k];
        if (a.start != b.start || a.length != b.length || a.size != b.size || a.flags != b.flags ||
            a.color != b.color || a.material != b.material)
            return false;
    }
    return true;
}

bool Font::RequestCharacters(const uint16_t* text, int length, int size, uint32_t style,
                             const std::vector<TextFormatChange>& formatChanges)
{
    if (!IsDynamic())
        return true;
    if (m_Texture.Deref() == nullptr && !ResetCachedTexture())
        return false;
    const int frame = GetFontCacheFrameCounter();
    const int units = std::max(0, length);
    if (m_HasAnsweredRequest && IsSameRequest(text, units, size, style, formatChanges, frame))
        return true;

    std::vector<uint16_t> characters;
    std::vector<int32_t> sizes, styles;
    const uint16_t* current = text;
    int count = units;
    bool reset = false, collected = false, added = false;
    int largest = 0;
    FormatStack formats;
    const int ownSize = size != 0 ? size : m_FontSize;
    for (;;)
    {
        formats.Init(size, style);
        size_t next = 0;
        bool full = false;
        // Characters below 256 at the request's own size and style already answered in this pass:
        // they are in the texture and stamped this frame, so repeats need no look-up. A reset
        // between passes empties the texture, so the set starts empty with each pass.
        uint64_t answered[4] = {0, 0, 0, 0};
        // Only a collected pass gives characters sizes and styles of their own.
        const bool perCharacter = !sizes.empty();
        const GlyphTarget target = TargetOf(m_Texture);
        for (int i = 0; !full;)
        {
            while (next < formatChanges.size() && formatChanges[next].start <= i)
            {
                formats.ApplyFormatChange(formatChanges[next]);
                i += std::max(0, formatChanges[next].length);
                ++next;
            }
            if (i >= count)
                break;
            // Up to the next change every character has the top format.
            const int end = next < formatChanges.size() ? std::min(count, formatChanges[next].start) : count;
            const int topSize = formats.Top().size != 0 ? formats.Top().size : m_FontSize;
            const uint32_t topStyle = formats.Top().style;
            for (; i < end; ++i)
            {
                int glyphSize = topSize;
                uint32_t glyphStyle = topStyle;
                if (perCharacter && sizes[size_t(i)] != -1)
                {
                    glyphSize = sizes[size_t(i)] != 0 ? sizes[size_t(i)] : m_FontSize;
                    glyphStyle = static_cast<uint32_t>(styles[size_t(i)]);
                }
                largest = std::max(largest, glyphSize);
                const int c = current[i];
                const bool own = c < 256 && glyphSize == ownSize && glyphStyle == style;
                if (own && (answered[c >> 6] >> (c & 63) & 1) != 0)
                    continue;
                if (IsRenderableCharacter(c) && !HasCharacterInTexture(c, glyphSize, glyphStyle))
                {
                    if (!AddCharacterToTexture(c, glyphSize, glyphStyle, target))
                    {
                        full = true;
                        break;
                    }
                    added = true;
                }
                if (own)
                    answered[c >> 6] |= uint64_t(1) << (c & 63);
            }
        }
        if (!full)
            break;
        if (!collected)
        {
            CollectUsedCharacters(text, units, characters, sizes, styles);
            current = characters.data();
            count = static_cast<int>(characters.size());
            collected = true;
        }
        else
            GrowTexture(largest);
        if (!ResetCachedTexture())
            return false;
        reset = true;
    }
    // Every character of the text is in the texture now (a rebuild's callback below may change that).
    m_AnsweredText.assign(text, text + units);
    m_AnsweredChanges = formatChanges;
    m_AnsweredSize = size;
    m_AnsweredStyle = style;
    m_AnsweredFrame = frame;
    m_HasAnsweredRequest = true;
    if (added && UpdatesThroughImage())
        if (Texture2D* texture = dynamic_pptr_cast<Texture2D>(m_Texture.Deref()))
            texture->UpdateImageData();
    if (reset)
    {
        characters.clear();
        sizes.clear();
        styles.clear();
        NotifyFontTextureRebuilt(*this);
    }
    return true;
}
} // namespace Tarne

// The build step of a text mesh generator: one quad per code unit (plus the closing line end),
// lines aligned around x = 0, words wrapped at the wrap width, rich-text formats applied.
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/FormatStack.h"
#include "Runtime/Filters/Misc/RichText.h"
#include "Runtime/Filters/Misc/TextMeshGenerator.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Mesh/VertexData.h"
#include "Runtime/Utilities/AABB.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace Tarne
{
namespace
{
constexpr uint32_t kTextChannels =
    ChannelBit(kShaderChannelVertex) | ChannelBit(kShaderChannelColor) | ChannelBit(kShaderChannelTexCoord0);
constexpr uint32_t kMeshHideFlags = 13;
constexpr int kMeshAwakeMode = 4;
} // namespace

// A glyph's quad as the layout places it: metrics rounded as the pixel rule says, texture
// coordinates of corners 0-3 (turned glyphs swap those of 0 and 2).
struct PlacedGlyph
{
    Rectf vert;
    float u[4], v[4];
    float advance;
};

struct TextLayoutState
{
    explicit TextLayoutState(TextMeshGenerator& g) : generator(g), font(g.GetFont()) {}

    TextMeshGenerator& generator;
    std::vector<TextFormatChange> changes;
    // 4 per quad, count + 1 quads: the mesh's own vertex memory when its layout is TextVertex's,
    // else scratch copied over at the end.
    TextVertex* vertices = nullptr;
    std::vector<TextVertex> scratch;
    int writeQuad = 0; // quad the next write goes to
    // indexCount[m] of indices[m] are in use; the rest is room.
    std::vector<uint16_t> indices[TextMeshGenerator::kMaxMaterials];
    size_t indexCount[TextMeshGenerator::kMaxMaterials] = {};
    // Smallest and largest quad of each index list; first > last while the list is empty.
    int firstQuad[TextMeshGenerator::kMaxMaterials];
    int lastQuad[TextMeshGenerator::kMaxMaterials];
    // Bit l set when some kerning pair starts with character l (< 256): most look-ups end here.
    uint64_t kernedLeft[4] = {0, 0, 0, 0};
    // Glyphs 0-255 at the text's own size and style, filled on first use (bit c of placedKnown):
    // the font does not change during a build, and most text repeats a few characters.
    PlacedGlyph placed[256];
    uint64_t placedKnown[4] = {0, 0, 0, 0};
    float ownSpaceWidth = 0.0f; // the space's advance at the own size and style, once asked
    bool ownSpaceKnown = false;
    Font* font;
    size_t nextChange = 0;
    int position = 0;
    int previousCharacter = -1;
    // The pen. x and y are kept apart: they are stored one by one for every glyph, and a load of
    // both as one pair right after (the cursor position) would wait for the stores to retire.
    float cursorX = 0.0f;
    int wordStart = 0;
    int lineStart = 0;
    int count = 0;
    float cursorY = 0.0f;
    int materialCount = 1;
    float lineHeight = 0.0f;
    float lineWidth = 0.0f;
    float wordWidth = 0.0f;
    float wordEndX = 0.0f;
    float wordStartX = 0.0f;
    float pendingSpace = 0.0f;
    float widestLine = 0.0f;
    bool wrap = false;
    float ascentOffset = 0.0f;
    FormatStack formats;

    float Round(float value) const { return generator.m_PixelCorrect ? std::floor(value + 0.5f) : value; }
    // m_FontSize may be 0 in a file: the ratio is then 1.
    float FontSizeRatio(float size) const
    {
        const int fontSize = font->GetFontSize();
        return fontSize != 0 ? size / static_cast<float>(fontSize) : 1.0f;
    }

    void Prepare();
    void SetupMesh();
    bool MeshHoldsTextVertices() const;
    void LayOutText();
    bool ApplyFormatChanges(int& i);
    void MeasureGlyph(int c, const TextFormat& format, PlacedGlyph& glyph) const;
    const PlacedGlyph& GetPlacedGlyph(int c, const TextFormat& format, PlacedGlyph& scratch)
    {
        // Other sizes and styles are measured each time; so are refused overrides, which log each time.
        if (c >= 256 || !IsOwnFormat(format))
        {
            MeasureGlyph(c, format, scratch);
            return scratch;
        }
        uint64_t& known = placedKnown[c >> 6];
        const uint64_t bit = uint64_t(1) << (c & 63);
        if ((known & bit) == 0)
        {
            MeasureGlyph(c, format, placed[c]);
            known |= bit;
        }
        return placed[c];
    }
    bool IsOwnFormat(const TextFormat& format) const
    {
        return format.size == generator.m_FontSize && format.style == uint32_t(generator.m_FontStyle);
    }
    inline void PlaceGlyph(int c, int i);
    // The glyph at i does not fit the line: the line ends before its word (or before it, when
    // the word began the line) and the word moves to the next line.
    void WrapBefore(int i);
    inline void Space(int i);
    void Tab(int i);
    void NewLine(int i);
    void AlignLine(float width, int a, int b);
    void OffsetCharacters(float dx, float dy, int a, int b);
    bool FindKerningPair(int left, int right, float& amount) const;
    Rectf ComputeBounds() const;
    void FillMesh(const Rectf& bounds);

    TextVertex* QuadToWrite()
    {
        // Quads past the last one (a tag cut off by the unit limit) are not written.
        if (writeQuad < 0 || writeQuad > count)
            return nullptr;
        return &vertices[size_t(writeQuad) * 4];
    }
    void WriteInvisibleQuad()
    {
        if (TextVertex* v = QuadToWrite())
        {
            const float x = cursorX, y = cursorY;
            for (int k = 0; k < 4; ++k)
                v[k] = TextVertex{x, y, 0.0f, 0, 0, 0, 0, 0.0f, 0.0f};
        }
        ++writeQuad;
    }
    void AddIndices(int quad, int material)
    {
        if (quad < 0 || quad > count)
            return;
        const uint16_t b = static_cast<uint16_t>(4 * quad);
        const int m = std::clamp(material, 0, TextMeshGenerator::kMaxMaterials - 1);
        std::vector<uint16_t>& list = indices[m];
        size_t& used = indexCount[m];
        if (list.size() < used + 6)
            list.resize(std::max(2 * list.size(), used + 6));
        uint16_t* six = list.data() + used;
        six[0] = uint16_t(b + 1), six[1] = uint16_t(b + 2), six[2] = b;
        six[3] = uint16_t(b + 2), six[4] = uint16_t(b + 3), six[5] = b;
        used += 6;
        firstQuad[m] = std::min(firstQuad[m], quad);
        lastQuad[m] = std::max(lastQuad[m], quad);
    }
};

void TextLayoutState::Prepare()
{
    const UTF16String& text = generator.m_Text;
    if (generator.m_RichText)
        ParseRichText(text, changes);
    const int fontSize = font->GetFontSize();
    int largest = generator.m_FontSize != 0 ? generator.m_FontSize : fontSize;
    for (TextFormatChange& change : changes)
    {
        if (change.flags & kFormatSize)
            largest = std::max(largest, change.size != 0 ? change.size : fontSize);
        if (change.flags & (kFormatMaterial | kFormatImage))
        {
            if (change.material >= TextMeshGenerator::kMaxMaterials || change.material < 0)
            {
                WarningAtLine(Format("Only %d materials are allowed per TextMesh.", TextMeshGenerator::kMaxMaterials),
                              __LINE__);
                change.material = 0;
            }
            materialCount = std::max(materialCount, change.material + 1);
        }
    }
    const std::vector<TextFormatChange> request = changes;
    font->RequestCharacters(text.text, text.length, generator.m_FontSize, uint32_t(generator.m_FontStyle), request);
    ascentOffset = font->IsDynamic() ? Round(font->GetAscent() * (FontSizeRatio(float(largest)) - 1.0f)) : 0.0f;
    cursorY = ascentOffset;
    lineHeight = Round(font->GetLineSpacing(largest) * generator.m_LineSpacing);
    wrap = generator.m_WrapWidth != 0.0f;
    formats.Init(generator.m_FontSize, uint32_t(generator.m_FontStyle));
    for (const auto& pair : font->GetKerningValues())
    {
        const uint16_t left = pair.first.first;
        if (left < 256)
            kernedLeft[left >> 6] |= uint64_t(1) << (left & 63);
    }
    std::fill_n(firstQuad, TextMeshGenerator::kMaxMaterials, std::numeric_limits<int>::max());
    std::fill_n(lastQuad, TextMeshGenerator::kMaxMaterials, -1);
}

bool TextLayoutState::MeshHoldsTextVertices() const
{
    const VertexData& data = generator.m_Mesh->GetVertexData();
    if (data.GetDataPtr() == nullptr || data.GetChannelMask() != kTextChannels)
        return false;
    const ChannelInfo& p = data.GetChannel(kShaderChannelVertex);
    const ChannelInfo& c = data.GetChannel(kShaderChannelColor);
    const ChannelInfo& t = data.GetChannel(kShaderChannelTexCoord0);
    return p.stream == 0 && c.stream == 0 && t.stream == 0 && data.GetStream(0).stride == sizeof(TextVertex) &&
           p.format == kChannelFormatFloat && p.dimension == 3 && p.offset == offsetof(TextVertex, x) &&
           c.format == kChannelFormatColor && c.offset == offsetof(TextVertex, r) && t.format == kChannelFormatFloat &&
           t.dimension == 2 && t.offset == offsetof(TextVertex, u) &&
           data.GetVertexCount() * sizeof(TextVertex) <= data.GetDataSize();
}

void TextLayoutState::SetupMesh()
{
    const int length = generator.m_Text.length;
    count = 4 + 4 * int64_t(length) >= 65536 ? TextMeshGenerator::kMaxLaidOutUnits : length;
    Mesh*& mesh = generator.m_Mesh;
    if (mesh == nullptr)
    {
        mesh = CreateObject<Mesh>();
        mesh->Reset();
        mesh->AwakeFromLoad(kMeshAwakeMode);
        mesh->SetHideFlags(kMeshHideFlags);
    }
    else
        mesh->Clear(true);
    mesh->ResizeVertices(uint32_t(count + 1) * 4, kTextChannels);
    if (MeshHoldsTextVertices())
        vertices = reinterpret_cast<TextVertex*>(mesh->GetVertexDataForWriting().GetDataPtr() +
                                                 mesh->GetVertexData().GetStream(0).offset);
    else
    {
        scratch.assign(size_t(count + 1) * 4, TextVertex{});
        vertices = scratch.data();
    }
    generator.m_CursorPositions.assign(size_t(count) + 1, Vector2f(0.0f, 0.0f));
    indices[0].resize(size_t(count) * 6);
}

bool TextLayoutState::ApplyFormatChanges(int& i)
{
    while (nextChange < changes.size() && changes[nextChange].start <= i)
    {
        const TextFormatChange& change = changes[nextChange];
        i += std::max(0, change.length);
        const bool cut = i > count;
        if (cut)
            i = count;
        for (int k = 0; k < change.length; ++k)
            WriteInvisibleQuad();
        formats.ApplyFormatChange(change);
        if ((change.flags & (kFormatClosing | kFormatImage)) == kFormatImage)
        {
            --writeQuad;
            const TextFormat& top = formats.Top();
            const float a = font->GetAscent();
            const float h = font->IsDynamic() ? a * FontSizeRatio(float(top.size != 0 ? top.size : font->GetFontSize())) : a;
            const float X = cursorX, Y = cursorY;
            const uint8_t r = uint8_t(top.color >> 24), g = uint8_t(top.color >> 16), b = uint8_t(top.color >> 8),
                          al = uint8_t(top.color);
            if (TextVertex* v = QuadToWrite())
            {
                v[0] = {X, Y + a - h, 0.0f, r, g, b, al, change.x, change.y + change.height};
                v[1] = {X + h, Y + a - h, 0.0f, r, g, b, al, change.x + change.width, change.y + change.height};
                v[2] = {X + h, Y + a, 0.0f, r, g, b, al, change.x + change.width, change.y};
                v[3] = {X, Y + a, 0.0f, r, g, b, al, change.x, change.y};
            }
            cursorX += Round(h);
            ++writeQuad;
            AddIndices(i - 1, top.material);
        }
        ++nextChange;
        if (cut)
            return false;
    }
    return true;
}

bool TextLayoutState::FindKerningPair(int left, int right, float& amount) const
{
    const KerningValues& pairs = font->GetKerningValues();
    const std::pair<uint16_t, uint16_t> key(static_cast<uint16_t>(left), static_cast<uint16_t>(right));
    auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                               [](const auto& entry, const std::pair<uint16_t, uint16_t>& k) { return entry.first < k; });
    if (it == pairs.end() || it->first != key)
        return false;
    amount = it->second;
    return true;
}

void TextLayoutState::MeasureGlyph(int c, const TextFormat& format, PlacedGlyph& glyph) const
{
    Rectf vert, uv;
    bool flipped = false;
    float width = 0.0f;
    font->GetCharacterMetrics(c, format.size, format.style, vert, uv, flipped, width);
    glyph.advance = Round(width);
    glyph.vert = Rectf(Round(vert.x), Round(vert.y), Round(vert.width), Round(vert.height));
    const float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y + uv.height, v1 = uv.y;
    glyph.u[0] = flipped ? u1 : u0, glyph.v[0] = flipped ? v1 : v0;
    glyph.u[1] = u1, glyph.v[1] = v0;
    glyph.u[2] = flipped ? u0 : u1, glyph.v[2] = flipped ? v0 : v1;
    glyph.u[3] = u0, glyph.v[3] = v1;
}

inline void TextLayoutState::PlaceGlyph(int c, int i)
{
    const TextFormat& top = formats.Top();
    PlacedGlyph scratch;
    // Copies: the byte-wide colour stores of the quad could otherwise be any of these.
    const PlacedGlyph glyph = GetPlacedGlyph(c, top, scratch);
    const uint32_t color = top.color;
    const int material = top.material;
    const Rectf& vert = glyph.vert;
    const float advance = glyph.advance;
    float kerning = 0.0f;
    if (previousCharacter != -1 && !font->GetKerningValues().empty() &&
        (previousCharacter >= 256 || (kernedLeft[previousCharacter >> 6] >> (previousCharacter & 63) & 1) != 0) &&
        FindKerningPair(previousCharacter, c, kerning))
    {
        if (generator.m_FontSize != 0)
            kerning = Round(kerning * FontSizeRatio(float(generator.m_FontSize)));
        cursorX += kerning;
    }
    const float X = cursorX, Y = cursorY;
    const uint8_t r = uint8_t(color >> 24), g = uint8_t(color >> 16), b = uint8_t(color >> 8), a = uint8_t(color);
    if (TextVertex* v = QuadToWrite())
    {
        const float left = X + vert.x, right = X + vert.x + vert.width;
        const float upper = Y - vert.y, lower = Y - (vert.y + vert.height);
        v[0] = {left, upper, 0.0f, r, g, b, a, glyph.u[0], glyph.v[0]};
        v[1] = {right, upper, 0.0f, r, g, b, a, glyph.u[1], glyph.v[1]};
        v[2] = {right, lower, 0.0f, r, g, b, a, glyph.u[2], glyph.v[2]};
        v[3] = {left, lower, 0.0f, r, g, b, a, glyph.u[3], glyph.v[3]};
    }
    ++writeQuad;
    AddIndices(i, material);

    if (wrap && cursorX + advance > generator.m_WrapWidth)
        WrapBefore(i);
    wordWidth += advance;
    cursorX += advance;
    lineWidth += advance + pendingSpace;
    pendingSpace = 0.0f;
    previousCharacter = c;
}

void TextLayoutState::WrapBefore(int i)
{
    float w = wordEndX;
    if (wordStart == lineStart)
    {
        wordStart = i;
        wordWidth = 0.0f;
        wordEndX = wordStartX = cursorX;
        w = cursorX;
    }
    AlignLine(w, lineStart, wordStart - 1);
    OffsetCharacters(-wordStartX, lineHeight, wordStart, i);
    widestLine = std::max(widestLine, lineWidth);
    cursorX -= wordStartX;
    lineWidth = wordWidth;
    cursorY += lineHeight;
    lineStart = wordStart;
    wordStartX = 0.0f;
    pendingSpace = 0.0f;
}

inline void TextLayoutState::Space(int i)
{
    WriteInvisibleQuad();
    const TextFormat& top = formats.Top();
    float a;
    if (!IsOwnFormat(top))
        a = font->GetCharacterWidth(32, top.size, top.style);
    else
    {
        if (!ownSpaceKnown)
            ownSpaceWidth = font->GetCharacterWidth(32, top.size, top.style), ownSpaceKnown = true;
        a = ownSpaceWidth;
    }
    if (pendingSpace == 0.0f)
        wordEndX = cursorX;
    pendingSpace += a;
    cursorX += a;
    wordStart = i + 1;
    wordWidth = 0.0f;
    wordStartX = cursorX;
}

void TextLayoutState::Tab(int i)
{
    if (pendingSpace == 0.0f)
        wordEndX = cursorX;
    pendingSpace = 0.0f;
    const float tab = generator.m_TabSize;
    // A tab size of 0 or less has no stops: such a tab does not move.
    const float stop = tab > 0.0f ? (std::floor(cursorX / tab) + 1.0f) * tab : cursorX;
    if (wrap && stop > generator.m_WrapWidth)
    {
        AlignLine(lineWidth, lineStart, i - 1);
        widestLine = std::max(widestLine, lineWidth);
        cursorY += lineHeight;
        lineWidth = cursorX = tab > 0.0f ? tab : 0.0f;
        wordStart = lineStart = i + 1;
        WriteInvisibleQuad();
        return;
    }
    cursorX = lineWidth = stop;
    WriteInvisibleQuad();
    wordStart = i + 1;
    wordWidth = 0.0f;
    wordStartX = cursorX;
}

void TextLayoutState::NewLine(int i)
{
    WriteInvisibleQuad();
    AlignLine(lineWidth, lineStart, i);
    cursorX = 0.0f;
    cursorY += lineHeight;
    widestLine = std::max(widestLine, lineWidth);
    lineWidth = 0.0f;
    pendingSpace = 0.0f;
    wordStart = lineStart = i + 1;
}

void TextLayoutState::AlignLine(float width, int a, int b)
{
    float dx = 0.0f;
    if (generator.m_Alignment == 1)
        dx = Round(-width * 0.5f);
    else if (generator.m_Alignment == 2)
        dx = -width;
    else
        return;
    OffsetCharacters(dx, 0.0f, a, b);
}

void TextLayoutState::OffsetCharacters(float dx, float dy, int a, int b)
{
    a = std::max(a, 0);
    b = std::min(b, count);
    for (int k = a; k <= b; ++k)
    {
        for (int v = 0; v < 4; ++v)
        {
            vertices[size_t(k) * 4 + size_t(v)].x += dx;
            vertices[size_t(k) * 4 + size_t(v)].y += dy;
        }
        generator.m_CursorPositions[size_t(k)].x += dx;
        generator.m_CursorPositions[size_t(k)].y += dy;
    }
}

void TextLayoutState::LayOutText()
{
    const UTF16String& text = generator.m_Text;
    for (int i = 0; i <= count; ++i)
    {
        const bool more = nextChange >= changes.size() || changes[nextChange].start > i || ApplyFormatChanges(i);
        if (i > count)
            break;
        const int c = i < count ? text.text[i] : 10;
        generator.m_CursorPositions[size_t(i)] = Vector2f(cursorX, cursorY - ascentOffset);
        if (c == 9)
            Tab(i);
        else if (c == 32)
            Space(i);
        else if (c == 10)
            NewLine(i);
        else
            PlaceGlyph(c, i);
        if (!more)
            break;
    }
}

Rectf TextLayoutState::ComputeBounds() const
{
    const float y = ascentOffset, height = cursorY - ascentOffset;
    const float widest = Round(widestLine);
    switch (generator.m_Alignment)
    {
    case 0: return Rectf(0.0f, y, widest, height);
    case 1: return Rectf(-Round(widestLine * 0.5f), y, widest, height);
    case 2: return Rectf(-widest, y, std::fabs(widest), height);
    default: return Rectf(0.0f, y, 0.0f, height);
    }
}

void TextLayoutState::FillMesh(const Rectf& bounds)
{
    Mesh& mesh = *generator.m_Mesh;
    const size_t vertexCount = size_t(count + 1) * 4;
    // Quads past the last one written (the layout ended at a cut tag) stay zero.
    const size_t written = size_t(std::clamp(writeQuad, 0, count + 1)) * 4;
    std::fill(vertices + written, vertices + vertexCount, TextVertex{});
    if (!scratch.empty())
    {
        const VertexData& data = mesh.GetVertexData();
        StrideIterator<Vector3f> position = data.MakeStrideIterator<Vector3f>(kShaderChannelVertex);
        StrideIterator<uint8_t> color = data.MakeStrideIterator<uint8_t>(kShaderChannelColor);
        StrideIterator<Vector2f> uv = data.MakeStrideIterator<Vector2f>(kShaderChannelTexCoord0);
        if (!position.IsNull() && !color.IsNull() && !uv.IsNull())
            for (size_t k = 0; k < vertexCount; ++k)
            {
                const TextVertex& v = vertices[k];
                position[k] = Vector3f(v.x, v.y, v.z);
                uint8_t* rgba = &color[k];
                rgba[0] = v.r, rgba[1] = v.g, rgba[2] = v.b, rgba[3] = v.a;
                uv[k] = Vector2f(v.u, v.v);
            }
    }

    // Sub-meshes back to back in material order; empty lists give empty sub-meshes.
    SubMesh subMeshes[TextMeshGenerator::kMaxMaterials];
    std::vector<uint16_t> joined;
    const uint16_t* all = indices[0].data();
    uint32_t total = 0;
    for (int m = 0; m < materialCount; ++m)
    {
        SubMesh& sub = subMeshes[m];
        sub.firstByte = 2 * total;
        sub.indexCount = uint32_t(indexCount[m]);
        total += sub.indexCount;
        if (sub.indexCount == 0)
            continue;
        sub.firstVertex = uint32_t(firstQuad[m]) * 4;
        sub.vertexCount = uint32_t(lastQuad[m] - firstQuad[m]) * 4 + 4;
        constexpr float inf = std::numeric_limits<float>::infinity();
        float lo[3] = {inf, inf, inf}, hi[3] = {-inf, -inf, -inf};
        const std::vector<uint16_t>& list = indices[m];
        // Every indexed quad is an axis-aligned rectangle with corners 0 and 2 opposite (1 and 3
        // repeat their coordinates), so those two give the quad's extent.
        for (size_t k = 2; k < indexCount[m]; k += 6)
        {
            const TextVertex* q = vertices + list[k];
            for (int v = 0; v < 4; v += 2)
            {
                lo[0] = std::min(lo[0], q[v].x), hi[0] = std::max(hi[0], q[v].x);
                lo[1] = std::min(lo[1], q[v].y), hi[1] = std::max(hi[1], q[v].y);
                lo[2] = std::min(lo[2], q[v].z), hi[2] = std::max(hi[2], q[v].z);
            }
        }
        const Vector3f minimum(lo[0], lo[1], lo[2]), maximum(hi[0], hi[1], hi[2]);
        sub.localAABB = AABB((maximum + minimum) * 0.5f, (maximum - minimum) * 0.5f);
    }
    if (materialCount > 1)
    {
        joined.reserve(total);
        for (int m = 0; m < materialCount; ++m)
            joined.insert(joined.end(), indices[m].begin(), indices[m].begin() + std::ptrdiff_t(indexCount[m]));
        all = joined.data();
    }
    Vector3f lo(std::min({0.0f, bounds.x, bounds.x + bounds.width}), std::min({0.0f, bounds.y, bounds.y + bounds.height}), 0.0f);
    Vector3f hi(std::max({0.0f, bounds.x, bounds.x + bounds.width}), std::max({0.0f, bounds.y, bounds.y + bounds.height}), 0.0f);
    mesh.SetSubMeshes(all, total, subMeshes, uint32_t(materialCount), AABB((lo + hi) * 0.5f, (hi - lo) * 0.5f));
    mesh.SetChannelsDirty(mesh.GetAvailableChannels(), false);
}

void TextMeshGenerator::Build()
{
    if (GetFont() == nullptr)
        return;
    TextLayoutState state(*this);
    state.Prepare();
    state.SetupMesh();
    state.LayOutText();
    m_Bounds = state.ComputeBounds();
    state.FillMesh(m_Bounds);
}
} // namespace Tarne

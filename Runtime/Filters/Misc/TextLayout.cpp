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
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Tarne
{
namespace
{
constexpr uint32_t kTextChannels =
    ChannelBit(kShaderChannelVertex) | ChannelBit(kShaderChannelColor) | ChannelBit(kShaderChannelTexCoord0);
constexpr uint32_t kMeshHideFlags = 13;
constexpr int kMeshAwakeMode = 4;
} // namespace

Mesh* TextMeshGenerator::NewHiddenMesh()
{
    Mesh* mesh = CreateObject<Mesh>();
    mesh->Reset();
    mesh->AwakeFromLoad(kMeshAwakeMode);
    mesh->SetHideFlags(kMeshHideFlags);
    return mesh;
}

// The two triangles of the quad whose first vertex is base (base + 3 < 65536).
inline void WriteQuadIndices(uint16_t* six, int base)
{
    if constexpr (std::endian::native == std::endian::little)
    {
        // Lanes b+1, b+2, b, b+2 and b+3, b: adding base to every lane never carries.
        const uint64_t first = 0x0002000000020001ull + uint64_t(base) * 0x0001000100010001ull;
        const uint32_t second = 0x00000003u + uint32_t(base) * 0x00010001u;
        std::memcpy(six, &first, sizeof first);
        std::memcpy(six + 4, &second, sizeof second);
    }
    else
    {
        const uint16_t b = static_cast<uint16_t>(base);
        six[0] = uint16_t(b + 1), six[1] = uint16_t(b + 2), six[2] = b;
        six[3] = uint16_t(b + 2), six[4] = uint16_t(b + 3), six[5] = b;
    }
}

// The quad's four vertices: corners as the template's but for their positions. In sixteen-byte
// pieces where the vector unit has them, positions shuffled in: six stores instead of fourteen,
// the same bytes.
inline void WriteGlyphQuad(TextVertex* v, const TextVertex* corners, float left, float right, float upper, float lower)
{
#if defined(__SSE2__)
    static_assert(sizeof(TextVertex) * 4 == 6 * sizeof(__m128));
    const float* t = reinterpret_cast<const float*>(corners);
    float* o = reinterpret_cast<float*>(v);
    const __m128 l = _mm_set_ss(left), r = _mm_set_ss(right), u = _mm_set_ss(upper), d = _mm_set_ss(lower);
    // Floats 0-5 are vertex 0 (x y z rgba u v), 6-11 vertex 1 and so on.
    _mm_storeu_ps(o, _mm_shuffle_ps(_mm_unpacklo_ps(l, u), _mm_loadu_ps(t), _MM_SHUFFLE(3, 2, 1, 0)));
    _mm_storeu_ps(o + 4, _mm_movelh_ps(_mm_loadu_ps(t + 4), _mm_unpacklo_ps(r, u)));
    _mm_storeu_ps(o + 8, _mm_loadu_ps(t + 8));
    _mm_storeu_ps(o + 12, _mm_shuffle_ps(_mm_unpacklo_ps(r, d), _mm_loadu_ps(t + 12), _MM_SHUFFLE(3, 2, 1, 0)));
    _mm_storeu_ps(o + 16, _mm_movelh_ps(_mm_loadu_ps(t + 16), _mm_unpacklo_ps(l, d)));
    _mm_storeu_ps(o + 20, _mm_loadu_ps(t + 20));
#else
    std::memcpy(v, corners, 4 * sizeof(TextVertex));
    v[0].x = left, v[0].y = upper;
    v[1].x = right, v[1].y = upper;
    v[2].x = right, v[2].y = lower;
    v[3].x = left, v[3].y = lower;
#endif
}

// A quad that draws nothing at the pen: all four vertices at (x, y), every other byte zero.
inline void WriteInvisibleQuadAt(TextVertex* v, float x, float y)
{
#if defined(__SSE2__)
    float* o = reinterpret_cast<float*>(v);
    const __m128 zero = _mm_setzero_ps(), xy = _mm_unpacklo_ps(_mm_set_ss(x), _mm_set_ss(y));
    const __m128 zxy = _mm_movelh_ps(zero, xy);
    _mm_storeu_ps(o, xy);
    _mm_storeu_ps(o + 4, zxy);
    _mm_storeu_ps(o + 8, zero);
    _mm_storeu_ps(o + 12, xy);
    _mm_storeu_ps(o + 16, zxy);
    _mm_storeu_ps(o + 20, zero);
#else
    for (int k = 0; k < 4; ++k)
        v[k] = TextVertex{x, y, 0.0f, 0, 0, 0, 0, 0.0f, 0.0f};
#endif
}

// A glyph's quad as the layout places it: metrics rounded as the pixel rule says, and the four
// vertices but for their positions (texture coordinates of corners 0-3, turned glyphs swapping
// those of 0 and 2; z 0; the colour last stamped), copied whole and then placed at the pen.
struct PlacedGlyph
{
    TextVertex corners[4];
    float left, width, top, bottom; // bottom = top + height
    float advance;
    uint32_t color;  // the colour in corners, RGBA
    bool startsPair; // the character may start a kerning pair

    void Stamp(uint32_t rgba)
    {
        color = rgba;
        const uint8_t bytes[4] = {uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), uint8_t(rgba)};
        static_assert(offsetof(TextVertex, a) == offsetof(TextVertex, r) + 3);
        for (TextVertex& v : corners)
            std::memcpy(reinterpret_cast<unsigned char*>(&v) + offsetof(TextVertex, r), bytes, sizeof bytes);
    }
};

struct TextLayoutState
{
    explicit TextLayoutState(TextMeshGenerator& g)
        : generator(g), holdsSharedIndices(!s_SharedIndicesBusy), font(g.GetFont())
    {
        if (holdsSharedIndices)
            s_SharedIndicesBusy = true;
        indices = holdsSharedIndices ? s_SharedIndices : ownIndices;
    }
    ~TextLayoutState()
    {
        if (!holdsSharedIndices)
            return;
        // A very long text's lists are not kept for the next one.
        for (std::vector<uint16_t>& list : s_SharedIndices)
            if (list.capacity() > kKeptIndices)
                std::vector<uint16_t>().swap(list);
        s_SharedIndicesBusy = false;
    }
    TextLayoutState(const TextLayoutState&) = delete;
    TextLayoutState& operator=(const TextLayoutState&) = delete;

    TextMeshGenerator& generator;
    std::vector<TextFormatChange> changes;
    // 4 per quad, count + 1 quads: the mesh's own vertex memory when its layout is TextVertex's,
    // else scratch copied over at the end.
    TextVertex* vertices = nullptr;
    std::vector<TextVertex> scratch;
    int writeQuad = 0; // quad the next write goes to
    // indexCount[m] of indices[m] are in use; the rest is room. The lists outlive a build, so
    // the next one neither allocates nor clears them; a build inside a build (a log or rebuild
    // callback that lays out text) takes lists of its own.
    static constexpr size_t kKeptIndices = 6 * 4096;
    static inline std::vector<uint16_t> s_SharedIndices[TextMeshGenerator::kMaxMaterials];
    static inline bool s_SharedIndicesBusy = false;
    bool holdsSharedIndices;
    std::vector<uint16_t> ownIndices[TextMeshGenerator::kMaxMaterials];
    std::vector<uint16_t>* indices;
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
    // The pen. Its floats alternate with ints: a run copies them to locals and back around the
    // rare steps, and as neighbours those copies would be merged into vector moves that keep the
    // locals packed in one register through the whole loop.
    float cursorX = 0.0f;
    int previousCharacter = -1;
    float cursorY = 0.0f;
    int wordStart = 0;
    float lineWidth = 0.0f;
    int lineStart = 0;
    float wordWidth = 0.0f;
    int count = 0;
    float wordEndX = 0.0f;
    int materialCount = 1;
    float wordStartX = 0.0f;
    bool wrap = false;
    float pendingSpace = 0.0f;
    float lineHeight = 0.0f;
    float widestLine = 0.0f;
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
    // Code units [i, end) in the current format; the next change starts at end or later.
    void LayOutRun(int i, int end);
    // kInStep: unit i writes quad i all run long, so every quad of the run is in the mesh.
    template <bool kInStep>
    void LayOutRunOf(int i, int end);
    bool ApplyFormatChanges(int& i);
    void MeasureGlyph(int c, const TextFormat& format, PlacedGlyph& glyph) const;
    PlacedGlyph& GetPlacedGlyph(int c, const TextFormat& format, PlacedGlyph& scratch)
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
    bool StartsPair(int c) const
    {
        return c >= 256 ? !font->GetKerningValues().empty() : (kernedLeft[c >> 6] >> (c & 63) & 1) != 0;
    }
    bool IsOwnFormat(const TextFormat& format) const
    {
        return format.size == generator.m_FontSize && format.style == uint32_t(generator.m_FontStyle);
    }
    // The glyph at i does not fit the line: the line ends before its word (or before it, when
    // the word began the line) and the word moves to the next line.
    void WrapBefore(int i);
    void Tab(int i);
    void NewLine(int i);
    void AlignLine(float width, int a, int b);
    void OffsetCharacters(float dx, float dy, int a, int b);
    bool FindKerningPair(int left, int right, float& amount) const;
    Rectf ComputeBounds() const;
    void FillMesh(const Rectf& bounds);
    void QuadExtent(const uint16_t* six, size_t quads, Vector2f& minimum, Vector2f& maximum) const;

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
        const int m = std::clamp(material, 0, TextMeshGenerator::kMaxMaterials - 1);
        std::vector<uint16_t>& list = indices[m];
        size_t& used = indexCount[m];
        if (list.size() < used + 6)
            list.resize(std::max(2 * list.size(), used + 6));
        WriteQuadIndices(list.data() + used, 4 * quad);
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
        mesh = TextMeshGenerator::NewHiddenMesh();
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
    if (indices[0].size() < size_t(count) * 6)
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
    glyph.left = Round(vert.x);
    glyph.width = Round(vert.width);
    glyph.top = Round(vert.y);
    glyph.bottom = glyph.top + Round(vert.height);
    const float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y + uv.height, v1 = uv.y;
    const float u[4] = {flipped ? u1 : u0, u1, flipped ? u0 : u1, u0};
    const float v[4] = {flipped ? v1 : v0, v0, flipped ? v0 : v1, v1};
    for (int k = 0; k < 4; ++k)
        glyph.corners[k] = TextVertex{0.0f, 0.0f, 0.0f, 0, 0, 0, 0, u[k], v[k]};
    glyph.Stamp(format.color);
    glyph.startsPair = StartsPair(c);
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
    if (a > b)
        return;
    Vector2f* const cursor = generator.m_CursorPositions.data();
    for (int k = a; k <= b; ++k)
    {
        TextVertex* const v = vertices + size_t(k) * 4;
        v[0].x += dx, v[0].y += dy;
        v[1].x += dx, v[1].y += dy;
        v[2].x += dx, v[2].y += dy;
        v[3].x += dx, v[3].y += dy;
        cursor[k].x += dx, cursor[k].y += dy;
    }
}

void TextLayoutState::LayOutText()
{
    for (int i = 0; i <= count;)
    {
        const bool more = nextChange >= changes.size() || changes[nextChange].start > i || ApplyFormatChanges(i);
        if (i > count)
            break;
        int end = count + 1;
        if (!more)
            end = i + 1;
        else if (nextChange < changes.size())
            end = std::min(end, std::max(changes[nextChange].start, i + 1));
        LayOutRun(i, end);
        if (!more)
            break;
        i = end;
    }
}

void TextLayoutState::LayOutRun(int i, int end)
{
    // Units and quads advance together; only a tag cut at the unit limit leaves the quads ahead.
    if (writeQuad == i)
        LayOutRunOf<true>(i, end);
    else
        LayOutRunOf<false>(i, end);
}

template <bool kInStep>
void TextLayoutState::LayOutRunOf(int i, int end)
{
    // The pen lives in locals here: the quads' byte-wide colour stores may alias any member, which
    // would otherwise be stored and reloaded around every one of them. The rare steps (tab, line
    // end, wrap) take the members, so the locals go back and forth around them.
    float x = cursorX, y = cursorY, line = lineWidth, word = wordWidth, pending = pendingSpace;
    float wordEnd = wordEndX, wordStartAt = wordStartX;
    int startOfWord = wordStart, previous = previousCharacter, quad = writeQuad;
    const auto store = [&] {
        cursorX = x, cursorY = y, lineWidth = line, wordWidth = word, pendingSpace = pending;
        wordEndX = wordEnd, wordStartX = wordStartAt, wordStart = startOfWord, previousCharacter = previous;
        writeQuad = quad;
    };
    const float ascent = ascentOffset;
    float cursorLine = y - ascent; // the cursor positions' y, which changes with y only
    const auto load = [&] {
        x = cursorX, y = cursorY, line = lineWidth, word = wordWidth, pending = pendingSpace;
        wordEnd = wordEndX, wordStartAt = wordStartX, startOfWord = wordStart, previous = previousCharacter;
        quad = writeQuad;
        cursorLine = y - ascent;
    };

    const uint16_t* const text = generator.m_Text.text;
    Vector2f* const cursor = generator.m_CursorPositions.data();
    TextVertex* const out = vertices;
    const int last = count;
    // Without wrapping no line is too wide.
    const float wrapWidth = wrap ? generator.m_WrapWidth : std::numeric_limits<float>::infinity();
    const TextFormat format = formats.Top();
    const bool own = IsOwnFormat(format);
    // The font does not change during a build: the space's advance is the same all run long.
    if (own && !ownSpaceKnown)
        ownSpaceWidth = font->GetCharacterWidth(32, format.size, format.style), ownSpaceKnown = true;
    const float spaceAdvance = own ? ownSpaceWidth : font->GetCharacterWidth(32, format.size, format.style);
    bool previousKerns = previous != -1 && StartsPair(previous);
    const bool scaleKerning = generator.m_FontSize != 0;
    const float kerningScale = scaleKerning ? FontSizeRatio(float(generator.m_FontSize)) : 1.0f;

    // Every code unit of the run may add a quad to the format's index list.
    const int material = std::clamp(format.material, 0, TextMeshGenerator::kMaxMaterials - 1);
    std::vector<uint16_t>& list = indices[material];
    const size_t room = indexCount[material] + 6 * size_t(end - i);
    if (list.size() < room)
        list.resize(std::max(2 * list.size(), room));
    uint16_t* const six = list.data();
    const size_t firstUsed = indexCount[material];
    size_t used = firstUsed;

    // The closing line end (at count) is taken after the text's own units.
    const int textEnd = std::min(end, last);
    for (; i < textEnd; ++i)
    {
        const int c = text[i];
        cursor[i] = Vector2f(x, cursorLine);
        if (c == 32)
        {
            if (kInStep || unsigned(quad) <= unsigned(last))
                WriteInvisibleQuadAt(out + size_t(quad) * 4, x, y);
            ++quad;
            if (pending == 0.0f)
                wordEnd = x;
            pending += spaceAdvance;
            x += spaceAdvance;
            startOfWord = i + 1;
            word = 0.0f;
            wordStartAt = x;
            continue;
        }
        if (c == 9 || c == 10)
        {
            store();
            if (c == 9)
                Tab(i);
            else
                NewLine(i);
            load();
            continue;
        }

        PlacedGlyph scratch;
        PlacedGlyph& glyph =
            own && c < 256 && (placedKnown[c >> 6] >> (c & 63) & 1) != 0 ? placed[c] : GetPlacedGlyph(c, format, scratch);
        if (glyph.color != format.color)
            glyph.Stamp(format.color);
        const float advance = glyph.advance;
        float kerning = 0.0f;
        if (previousKerns && FindKerningPair(previous, c, kerning))
        {
            if (scaleKerning)
                kerning = Round(kerning * kerningScale);
            x += kerning;
        }
        if (kInStep || unsigned(quad) <= unsigned(last))
        {
            const float left = x + glyph.left, right = left + glyph.width;
            const float upper = y - glyph.top, lower = y - glyph.bottom;
            WriteGlyphQuad(out + size_t(quad) * 4, glyph.corners, left, right, upper, lower);
        }
        ++quad;
        WriteQuadIndices(six + used, 4 * i);
        used += 6;

        if (x + advance > wrapWidth)
        {
            store();
            WrapBefore(i);
            load();
        }
        word += advance;
        x += advance;
        line += advance + pending;
        pending = 0.0f;
        previous = c;
        previousKerns = glyph.startsPair;
    }
    if (i < end)
    {
        cursor[i] = Vector2f(x, cursorLine);
        store();
        NewLine(i);
        load();
    }
    store();
    indexCount[material] = used;
    if (used > firstUsed)
    {
        // Lane 2 of a quad's indices is its first vertex.
        firstQuad[material] = std::min(firstQuad[material], six[firstUsed + 2] / 4);
        lastQuad[material] = std::max(lastQuad[material], six[used - 4] / 4);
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

namespace
{
// A running extent (min x, min y, max x, max y) that keeps the first of equal values (as ±0),
// as std::min and std::max do. The vector form holds the maxima negated, so one minimum takes
// all four: -v < -h exactly when h < v.
#if defined(__SSE2__)
struct Extent
{
    __m128 lanes = _mm_set1_ps(std::numeric_limits<float>::infinity());

    static __m128 Corner(const TextVertex& c)
    {
        const __m128 xy = _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(&c.x)));
        return _mm_xor_ps(_mm_movelh_ps(xy, xy), _mm_setr_ps(0.0f, 0.0f, -0.0f, -0.0f));
    }
    // _mm_min_ps(v, a) is v < a ? v : a per lane.
    void AddQuad(const TextVertex* q)
    {
        lanes = _mm_min_ps(Corner(q[0]), lanes);
        lanes = _mm_min_ps(Corner(q[2]), lanes);
    }
    void Join(const Extent& later) { lanes = _mm_min_ps(later.lanes, lanes); }
    void Get(Vector2f& minimum, Vector2f& maximum) const
    {
        alignas(16) float f[4];
        _mm_store_ps(f, lanes);
        minimum = Vector2f(f[0], f[1]);
        maximum = Vector2f(-f[2], -f[3]);
    }
};
#else
struct Extent
{
    float lx = std::numeric_limits<float>::infinity(), ly = lx;
    float hx = -std::numeric_limits<float>::infinity(), hy = hx;

    void Add(float x, float y)
    {
        lx = std::min(lx, x), hx = std::max(hx, x);
        ly = std::min(ly, y), hy = std::max(hy, y);
    }
    void AddQuad(const TextVertex* q)
    {
        Add(q[0].x, q[0].y);
        Add(q[2].x, q[2].y);
    }
    void Join(const Extent& later)
    {
        lx = std::min(lx, later.lx), hx = std::max(hx, later.hx);
        ly = std::min(ly, later.ly), hy = std::max(hy, later.hy);
    }
    void Get(Vector2f& minimum, Vector2f& maximum) const
    {
        minimum = Vector2f(lx, ly);
        maximum = Vector2f(hx, hy);
    }
};
#endif
} // namespace

void TextLayoutState::QuadExtent(const uint16_t* six, size_t quads, Vector2f& minimum, Vector2f& maximum) const
{
    // Every indexed quad is an axis-aligned rectangle with corners 0 and 2 opposite (1 and 3
    // repeat their coordinates), so those two give its extent. The quads are taken in four
    // consecutive parts side by side and the parts joined in order, which gives the extent of
    // a single pass, equal values included.
    const size_t part = quads / 4;
    const TextVertex* const v = vertices;
    const uint16_t* const s0 = six + 2;
    const uint16_t* const s1 = s0 + part * 6;
    const uint16_t* const s2 = s1 + part * 6;
    const uint16_t* const s3 = s2 + part * 6;
    Extent e0, e1, e2, e3;
    for (size_t k = 0; k < part * 6; k += 6)
    {
        e0.AddQuad(v + s0[k]);
        e1.AddQuad(v + s1[k]);
        e2.AddQuad(v + s2[k]);
        e3.AddQuad(v + s3[k]);
    }
    for (size_t k = part * 24 + 2; k < quads * 6; k += 6)
        e3.AddQuad(v + six[k]);
    e0.Join(e1);
    e0.Join(e2);
    e0.Join(e3);
    e0.Get(minimum, maximum);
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
        Vector2f minimum, maximum;
        QuadExtent(indices[m].data(), indexCount[m] / 6, minimum, maximum);
        // Every quad lies in z = 0.
        const Vector3f lo(minimum.x, minimum.y, 0.0f), hi(maximum.x, maximum.y, 0.0f);
        sub.localAABB = AABB((hi + lo) * 0.5f, (hi - lo) * 0.5f);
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

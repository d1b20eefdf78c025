// Text: building the generator of a 600-character paragraph (wrapped, centred, kerned, glyphs
// already in the texture) beside a plain loop that writes the same quads from the same metrics;
// and rendering the 95 printable ASCII characters at 24 pixels into a freshly reset texture (CPU
// image path) beside FreeType's own load and render of the same characters on the same face.
// The request is also set beside those loads and renders placed and copied into a texture in plain
// code, on shelves and, doing the rest of the request's work, turned where wide, packed by a
// skyline and recorded. Goals: the build within 3x of the plain loop; the glyph request within
// 1.3x of the packing baseline. The first plain loop wraps characters and neither
// centres nor kerns, so its quads are not the generator's; the second writes exactly the
// generator's quads (checked) in plain code. The build
// is also timed with the font cache's frame advancing between builds, so the font's check of every
// character (skipped for a request already answered this frame) is paid each time, as in a game;
// goal: within 3x of the plain layout loop too.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/RegisterAllClasses.h"
#include "Runtime/Filters/Misc/DynamicFontFreeType.h"
#include "Runtime/Filters/Misc/GetFonts.h"
#include "Runtime/Filters/Misc/RegisterFontClasses.h"
#include "Runtime/Filters/Misc/TextMeshGenerator.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Mesh/RegisterMeshClasses.h"
#include "Runtime/Textures/RegisterTextureClasses.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/RuntimeInitialize.h"

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

using namespace Tarne;

namespace
{
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

void RegisterClasses()
{
    RegisterMeshClasses();
    RegisterTextureClasses();
    RegisterFontClasses();
}

struct Fixture
{
    Font* font = nullptr;
    std::vector<uint8_t> bytes;
    UTF16String paragraph;
    std::u16string printable;
};

Font* MakeFont(const std::vector<uint8_t>& bytes, int size)
{
    Font* font = CreateObject<Font>();
    font->Reset();
    Texture2D* texture = CreateObject<Texture2D>();
    texture->Reset();
    font->TextureReference() = PPtr<Texture>(texture);
    font->SetConvertCase(Font::kDynamicConvertCase);
    font->SetFontSize(size);
    font->SetFontData(bytes);
    font->SetFontNamesRaw({"DejaVu Sans"});
    font->AwakeFromLoad(1);
    return font;
}

Fixture& GetFixture()
{
    static Fixture fixture;
    static std::once_flag once;
    std::call_once(once, [] {
        SetFontFoldersOverride({"/nonexistent-font-folder"});
        ExecuteRuntimeInitializeCallbacks();
        if (!InitializeEngineClasses(&RegisterClasses))
            std::abort();
        GetDeviceCaps().maxTextureSize = 4096;
        GetDeviceCaps().textureCodeFlag = true;
        std::ifstream in(kFontPath, std::ios::binary);
        fixture.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        fixture.font = MakeFont(fixture.bytes, 16);
        KerningValues pairs;
        for (uint16_t left = 'A'; left <= 'Z'; ++left)
            for (uint16_t right : {u'a', u'e', u'o', u'r', u'y'})
                pairs.push_back({{left, right}, -1.0f});
        fixture.font->SetKerningValues(pairs);
        const std::string words = "Tarne draws its text as one quad for every character, wrapped into lines. ";
        std::string text;
        while (text.size() < 600)
            text += words;
        text.resize(600);
        fixture.paragraph = UTF16String(text.c_str());
        for (char16_t c = 32; c < 127; ++c)
            fixture.printable.push_back(c);
        // The glyphs are in the texture before anything is timed.
        TextMeshGenerator::Get(fixture.paragraph, fixture.font, 1, 1, 300, 16, 1, false, true, 0, 0);
        TextMeshGenerator::Flush();
    });
    return fixture;
}

void TextMeshGeneratorBuild(benchmark::State& state)
{
    Fixture& f = GetFixture();
    for (auto _ : state)
    {
        TextMeshGenerator& g = TextMeshGenerator::Get(f.paragraph, f.font, 1, 1, 300, 16, 1, false, true, 0, 0);
        benchmark::DoNotOptimize(&g);
        TextMeshGenerator::Flush();
    }
}
BENCHMARK(TextMeshGeneratorBuild);

void TextMeshGeneratorBuildNextFrame(benchmark::State& state)
{
    Fixture& f = GetFixture();
    for (auto _ : state)
    {
        AdvanceFontCacheFrameCounter();
        TextMeshGenerator& g = TextMeshGenerator::Get(f.paragraph, f.font, 1, 1, 300, 16, 1, false, true, 0, 0);
        benchmark::DoNotOptimize(&g);
        TextMeshGenerator::Flush();
    }
}
BENCHMARK(TextMeshGeneratorBuildNextFrame);

// The same quads from the same metrics, looked up once beforehand: the floor of the layout.
void PlainQuadLoop(benchmark::State& state)
{
    Fixture& f = GetFixture();
    struct Metrics
    {
        Rectf vert, uv;
        float advance;
    };
    std::vector<Metrics> metrics(f.paragraph.length);
    for (int i = 0; i < f.paragraph.length; ++i)
    {
        bool flipped = false;
        f.font->GetCharacterRenderInfo(f.paragraph.text[i], 0, 0, metrics[size_t(i)].vert, metrics[size_t(i)].uv, flipped);
        metrics[size_t(i)].advance = f.font->GetCharacterWidth(f.paragraph.text[i]);
    }
    std::vector<TextVertex> vertices(size_t(f.paragraph.length + 1) * 4);
    std::vector<uint16_t> indices(size_t(f.paragraph.length) * 6);
    for (auto _ : state)
    {
        float x = 0, y = 0;
        for (size_t i = 0; i < metrics.size(); ++i)
        {
            const Metrics& m = metrics[i];
            if (x + m.advance > 300)
                x = 0, y += 19;
            TextVertex* v = &vertices[i * 4];
            v[0] = {x + m.vert.x, y - m.vert.y, 0, 255, 255, 255, 255, m.uv.x, m.uv.y + m.uv.height};
            v[1] = {x + m.vert.x + m.vert.width, y - m.vert.y, 0, 255, 255, 255, 255, m.uv.x + m.uv.width, m.uv.y + m.uv.height};
            v[2] = {x + m.vert.x + m.vert.width, y - m.vert.y - m.vert.height, 0, 255, 255, 255, 255, m.uv.x + m.uv.width, m.uv.y};
            v[3] = {x + m.vert.x, y - m.vert.y - m.vert.height, 0, 255, 255, 255, 255, m.uv.x, m.uv.y};
            const uint16_t b = uint16_t(i * 4);
            uint16_t* q = &indices[i * 6];
            q[0] = uint16_t(b + 1), q[1] = uint16_t(b + 2), q[2] = b, q[3] = uint16_t(b + 2), q[4] = uint16_t(b + 3), q[5] = b;
            x += m.advance;
        }
        benchmark::DoNotOptimize(vertices.data());
        benchmark::DoNotOptimize(indices.data());
    }
}
BENCHMARK(PlainQuadLoop);

// The quads the generator writes for this text (words wrapped whole, lines centred, kerning
// pairs, a quad for every space and the closing line end) by a plain loop over metrics and
// kerning amounts looked up once beforehand. Checked against the generator's vertices first.
void PlainLayoutLoop(benchmark::State& state)
{
    Fixture& f = GetFixture();
    const auto round = [](float v) { return std::floor(v + 0.5f); };
    const int n = f.paragraph.length;
    struct Metrics
    {
        float x, y, width, height; // rounded quad from the pen
        float u[4], v[4];          // corners 0-3
        float advance, kerning;    // rounded advance; kerning after the previous glyph
    };
    std::vector<Metrics> metrics(size_t(n) + 1);
    int previous = -1;
    for (int i = 0; i < n; ++i)
    {
        const uint16_t c = f.paragraph.text[i];
        Metrics& m = metrics[size_t(i)];
        Rectf vert, uv;
        bool flipped = false;
        f.font->GetCharacterRenderInfo(c, 0, 0, vert, uv, flipped);
        m = Metrics{round(vert.x), round(vert.y), round(vert.width), round(vert.height), {}, {},
                    c == 32 ? f.font->GetCharacterWidth(32) : round(f.font->GetCharacterWidth(c)), 0.0f};
        const float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y + uv.height, v1 = uv.y;
        m.u[0] = flipped ? u1 : u0, m.v[0] = flipped ? v1 : v0, m.u[1] = u1, m.v[1] = v0;
        m.u[2] = flipped ? u0 : u1, m.v[2] = flipped ? v0 : v1, m.u[3] = u0, m.v[3] = v1;
        if (c == 32)
            continue;
        for (const auto& pair : f.font->GetKerningValues())
            if (previous >= 0 && pair.first.first == previous && pair.first.second == c)
                m.kerning = pair.second;
        previous = c;
    }
    const float lineHeight = round(f.font->GetLineSpacing(0));
    const float wrapWidth = 300.0f;
    std::vector<TextVertex> vertices(size_t(n + 1) * 4);
    std::vector<uint16_t> indices(size_t(n) * 6);
    const auto layout = [&] {
        const auto shift = [&vertices](int a, int b, float dx, float dy) {
            for (size_t k = size_t(a) * 4; k < size_t(b + 1) * 4; ++k)
                vertices[k].x += dx, vertices[k].y += dy;
        };
        float x = 0, y = 0, wordStartX = 0, wordEndX = 0, lineWidth = 0, wordWidth = 0, pending = 0;
        int lineStart = 0, wordStart = 0;
        size_t used = 0;
        for (int i = 0; i < n; ++i)
        {
            const Metrics& m = metrics[size_t(i)];
            TextVertex* v = &vertices[size_t(i) * 4];
            if (f.paragraph.text[i] == 32)
            {
                v[0] = v[1] = v[2] = v[3] = {x, y, 0, 0, 0, 0, 0, 0, 0};
                if (pending == 0)
                    wordEndX = x;
                pending += m.advance;
                x += m.advance;
                wordStart = i + 1;
                wordWidth = 0;
                wordStartX = x;
                continue;
            }
            x += m.kerning;
            const float left = x + m.x, right = x + m.x + m.width, upper = y - m.y, lower = y - (m.y + m.height);
            v[0] = {left, upper, 0, 255, 255, 255, 255, m.u[0], m.v[0]};
            v[1] = {right, upper, 0, 255, 255, 255, 255, m.u[1], m.v[1]};
            v[2] = {right, lower, 0, 255, 255, 255, 255, m.u[2], m.v[2]};
            v[3] = {left, lower, 0, 255, 255, 255, 255, m.u[3], m.v[3]};
            const uint16_t b = uint16_t(i * 4);
            uint16_t* q = &indices[used];
            q[0] = uint16_t(b + 1), q[1] = uint16_t(b + 2), q[2] = b, q[3] = uint16_t(b + 2), q[4] = uint16_t(b + 3), q[5] = b;
            used += 6;
            if (x + m.advance > wrapWidth)
            {
                float w = wordEndX;
                if (wordStart == lineStart)
                    wordStart = i, wordWidth = 0, wordEndX = wordStartX = x, w = x;
                shift(lineStart, wordStart - 1, round(-w * 0.5f), 0.0f);
                shift(wordStart, i, -wordStartX, lineHeight);
                x -= wordStartX, lineWidth = wordWidth, y += lineHeight, lineStart = wordStart;
                wordStartX = 0, pending = 0;
            }
            wordWidth += m.advance;
            x += m.advance;
            lineWidth += m.advance + pending;
            pending = 0;
        }
        TextVertex* end = &vertices[size_t(n) * 4];
        end[0] = end[1] = end[2] = end[3] = {x, y, 0, 0, 0, 0, 0, 0, 0};
        shift(lineStart, n, round(-lineWidth * 0.5f), 0.0f);
    };
    layout();
    TextMeshGenerator& g = TextMeshGenerator::Get(f.paragraph, f.font, 1, 1, 300, 16, 1, false, true, 0, 0);
    StrideIterator<Vector3f> position = g.GetMesh()->GetChannelIterator<Vector3f>(kShaderChannelVertex);
    for (size_t k = 0; k < vertices.size(); ++k)
        if (position[k].x != vertices[k].x || position[k].y != vertices[k].y)
        {
            state.SkipWithError("the plain layout does not write the generator's quads");
            break;
        }
    TextMeshGenerator::Flush();
    for (auto _ : state)
    {
        layout();
        benchmark::DoNotOptimize(vertices.data());
        benchmark::DoNotOptimize(indices.data());
    }
}
BENCHMARK(PlainLayoutLoop);

void FontRequestCharacters(benchmark::State& state)
{
    Fixture& f = GetFixture();
    static Font* font = MakeFont(f.bytes, 24);
    const std::u16string& text = f.printable;
    for (auto _ : state)
    {
        font->ResetCachedTexture();
        font->RequestCharacters(reinterpret_cast<const uint16_t*>(text.data()), int(text.size()), 24, 0, {});
    }
}
BENCHMARK(FontRequestCharacters);

// The fixture's face at 24 pixels, straight from the font library.
struct LibraryFace
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    explicit LibraryFace(const Fixture& f)
    {
        FT_Init_FreeType(&library);
        FT_New_Memory_Face(library, f.bytes.data(), FT_Long(f.bytes.size()), 0, &face);
        FT_Set_Char_Size(face, 0, 24 * 64, 72, 72);
    }
    ~LibraryFace()
    {
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
};

void FreeTypeLoadAndRender(benchmark::State& state)
{
    Fixture& f = GetFixture();
    const LibraryFace library(f);
    FT_Face face = library.face;
    for (auto _ : state)
        for (char16_t c : f.printable)
        {
            FT_Load_Char(face, c, FT_LOAD_NO_HINTING);
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
            benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
        }
}
BENCHMARK(FreeTypeLoadAndRender);

// A texture of the size the font's request of the printable characters ends at.
std::vector<uint8_t> RequestSizedTexture(const Fixture& f, int& width, int& height)
{
    static Font* font = MakeFont(f.bytes, 24);
    font->ResetCachedTexture();
    font->RequestCharacters(reinterpret_cast<const uint16_t*>(f.printable.data()), int(f.printable.size()), 24, 0, {});
    width = font->GetTextureWidth(), height = font->GetTextureHeight();
    return std::vector<uint8_t>(size_t(width) * size_t(height));
}

// The same loads and renders with the rest of the request's own work in plain code: the texture
// (the size the font's request ends at) cleared, each bitmap placed on a row of a plain shelf
// layout with a pixel of padding, and its rows copied into the texture.
void LibraryLoadRenderAndPlace(benchmark::State& state)
{
    Fixture& f = GetFixture();
    int width = 0, height = 0;
    std::vector<uint8_t> texture = RequestSizedTexture(f, width, height);
    const LibraryFace library(f);
    FT_Face face = library.face;
    for (auto _ : state)
    {
        std::fill(texture.begin(), texture.end(), uint8_t(0));
        int x = 0, y = 0, rowHeight = 0;
        for (char16_t c : f.printable)
        {
            FT_Load_Char(face, c, FT_LOAD_NO_HINTING);
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            const int w = int(bitmap.width), h = int(bitmap.rows);
            if (x + w + 1 > width)
            {
                x = 0;
                y += rowHeight + 1;
                rowHeight = 0;
            }
            if (y + h > height)
                break;
            for (int row = 0; row < h; ++row)
                std::memcpy(&texture[size_t(y + row) * size_t(width) + size_t(x)], bitmap.buffer + row * bitmap.pitch, size_t(w));
            x += w + 1;
            rowHeight = std::max(rowHeight, h);
        }
        benchmark::DoNotOptimize(texture.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(LibraryLoadRenderAndPlace);

// The same loads and renders with the request's own work done in plain code as it does it: the
// texture cleared, a glyph wider than tall turned, each placed by a skyline packer (the lowest
// spot along the top of what is placed, then the leftmost; it fills the room a shelf leaves above
// its shorter glyphs, which later requests need) with a pixel of spacing, its rows copied in
// (column by column when turned), and its record (texture and vertex rectangles, advance) kept.
void LibraryLoadRenderAndPack(benchmark::State& state)
{
    Fixture& f = GetFixture();
    int width = 0, height = 0;
    std::vector<uint8_t> texture = RequestSizedTexture(f, width, height);
    struct Segment
    {
        int x, y, width;
    };
    struct Record
    {
        Rectf uv, vert;
        float advance;
        bool turned;
    };
    std::vector<Segment> skyline;
    std::vector<Record> records;
    const LibraryFace library(f);
    FT_Face face = library.face;
    // The top of the segments from i on under a span of w pixels; -1 past the right edge.
    const auto topFrom = [&skyline, width](size_t i, int w) {
        if (skyline[i].x + w > width)
            return -1;
        int top = 0;
        for (int left = w; left > 0; left -= skyline[i++].width)
            top = std::max(top, skyline[i].y);
        return top;
    };
    const auto pack = [&] {
        std::fill(texture.begin(), texture.end(), uint8_t(0));
        skyline.assign(1, Segment{0, 0, width});
        records.clear();
        for (char16_t c : f.printable)
        {
            FT_Load_Char(face, c, FT_LOAD_NO_HINTING);
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
            const FT_GlyphSlot slot = face->glyph;
            const FT_Bitmap& bitmap = slot->bitmap;
            const int w = int(bitmap.width), h = int(bitmap.rows);
            const bool turned = w > h;
            const int W = (turned ? h : w) + 1, H = (turned ? w : h) + 1;
            size_t best = skyline.size();
            int bestTop = height;
            for (size_t i = 0; i < skyline.size(); ++i)
            {
                const int top = topFrom(i, W);
                if (top >= 0 && top + H <= height && top < bestTop)
                    best = i, bestTop = top;
            }
            if (best == skyline.size())
                break;
            const int x = skyline[best].x, y = bestTop;
            // The new segment covers [x, x + W); the ones it covers go, the last one cut.
            size_t end = best;
            while (end < skyline.size() && skyline[end].x + skyline[end].width <= x + W)
                ++end;
            if (end < skyline.size() && skyline[end].x < x + W)
            {
                skyline[end].width -= x + W - skyline[end].x;
                skyline[end].x = x + W;
            }
            skyline.erase(skyline.begin() + std::ptrdiff_t(best), skyline.begin() + std::ptrdiff_t(end));
            skyline.insert(skyline.begin() + std::ptrdiff_t(best), Segment{x, y + H, W});
            if (best + 1 < skyline.size() && skyline[best + 1].y == y + H)
            {
                skyline[best].width += skyline[best + 1].width;
                skyline.erase(skyline.begin() + std::ptrdiff_t(best) + 1);
            }
            if (best > 0 && skyline[best - 1].y == y + H)
            {
                skyline[best - 1].width += skyline[best].width;
                skyline.erase(skyline.begin() + std::ptrdiff_t(best));
            }
            for (int row = 0; row < H - 1; ++row)
            {
                uint8_t* to = &texture[size_t(y + row) * size_t(width) + size_t(x)];
                if (!turned)
                {
                    std::memcpy(to, bitmap.buffer + row * bitmap.pitch, size_t(w));
                    continue;
                }
                const uint8_t* from = bitmap.buffer + (h - 1) * bitmap.pitch + (w - 1 - row);
                for (int column = 0; column < W - 1; ++column)
                    to[column] = from[-column * bitmap.pitch];
            }
            records.push_back({Rectf(float(x) / float(width), float(y + H - 1) / float(height), float(W - 1) / float(width),
                                     -float(H - 1) / float(height)),
                               Rectf(float(slot->bitmap_left), float(slot->bitmap_top), float(w), -float(h)),
                               std::floor(float(slot->advance.x) / 64.0f + 0.5f), turned});
        }
    };
    // Every glyph placed, and no two overlapping.
    pack();
    const auto pixels = [width, height](const Record& r) {
        const int x = int(std::lround(r.uv.x * float(width))), y = int(std::lround((r.uv.y + r.uv.height) * float(height)));
        return std::array<int, 4>{x, y, x + int(std::lround(r.uv.width * float(width))),
                                  y + int(std::lround(-r.uv.height * float(height)))};
    };
    bool apart = records.size() == f.printable.size();
    for (size_t i = 0; apart && i < records.size(); ++i)
        for (size_t j = 0; apart && j < i; ++j)
        {
            const auto a = pixels(records[i]), b = pixels(records[j]);
            apart = !(a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3]);
        }
    if (!apart)
        state.SkipWithError("the skyline packer does not place every glyph apart");
    for (auto _ : state)
    {
        pack();
        benchmark::DoNotOptimize(texture.data());
        benchmark::DoNotOptimize(records.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(LibraryLoadRenderAndPack);
} // namespace

// Text: building the generator of a 600-character paragraph (wrapped, centred, kerned, glyphs
// already in the texture) beside a plain loop that writes the same quads from the same metrics;
// and rendering the 95 printable ASCII characters at 24 pixels into a freshly reset texture (CPU
// image path) beside FreeType's own load and render of the same characters on the same face.
// Goals: the build within 3x of the plain loop; the glyph request within 1.3x of FreeType.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/RegisterAllClasses.h"
#include "Runtime/Filters/Misc/DynamicFontFreeType.h"
#include "Runtime/Filters/Misc/GetFonts.h"
#include "Runtime/Filters/Misc/RegisterFontClasses.h"
#include "Runtime/Filters/Misc/TextMeshGenerator.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Mesh/RegisterMeshClasses.h"
#include "Runtime/Textures/RegisterTextureClasses.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/RuntimeInitialize.h"

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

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

void FreeTypeLoadAndRender(benchmark::State& state)
{
    Fixture& f = GetFixture();
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_Init_FreeType(&library);
    FT_New_Memory_Face(library, f.bytes.data(), FT_Long(f.bytes.size()), 0, &face);
    FT_Set_Char_Size(face, 0, 24 * 64, 72, 72);
    for (auto _ : state)
        for (char16_t c : f.printable)
        {
            FT_Load_Char(face, c, FT_LOAD_NO_HINTING);
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
            benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
        }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}
BENCHMARK(FreeTypeLoadAndRender);
} // namespace

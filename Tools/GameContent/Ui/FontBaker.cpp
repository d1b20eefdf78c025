/*
 * Renders a set of characters with FreeType onto one page and writes it with the measurements
 * needed to lay out text. BakeFont first reads the whole description, then opens the font, copies
 * each rendered glyph into its own image, collects kerning, and packs the images last. Glyphs,
 * images and FreeType indices are parallel lists, so a character the font lacks must be left out
 * of all three. WriteFont turns the finished BakedFont into files and does not need FreeType.
 */
#include "Tools/GameContent/Ui/FontBaker.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace Tarne
{
namespace
{
constexpr int kMaxCodePoint = 0xFFFF;

// Throws on bad text rather than returning a flag, so a returned value is always within low and
// high. Six digits at most keep std::stoi from overflowing.
int ParseNumber(const std::string& text, int low, int high, const std::string& where)
{
    bool digits = !text.empty() && text.size() <= 6;
    for (char c : text)
        digits = digits && c >= '0' && c <= '9';
    const int value = digits ? std::stoi(text) : -1;
    if (!digits || value < low || value > high)
        throw UiToolError(where + ": \"" + text + "\" is not a number from " + std::to_string(low) + " to " +
                          std::to_string(high));
    return value;
}

// FreeType's 26.6 numbers count 64ths of a pixel: 100 is 1.5625 and becomes 2. Halves round away
// from zero, so -96 becomes -2.
int Round26(long value)
{
    return int(std::lround(value / 64.0));
}

// Owns the FreeType handles, so that a throw anywhere in BakeFont still releases what was opened.
// The face goes first because closing the library also destroys the faces that belong to it. Keep
// it to one instance, since a copy would release the same handles again.
struct Library
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Library()
    {
        if (face != nullptr)
            FT_Done_Face(face);
        if (library != nullptr)
            FT_Done_FreeType(library);
    }
};
} // namespace

BakedFont BakeFont(const std::string& description, const std::string& source)
{
    std::string fontPath;
    int size = 0;
    uint8_t colour[3] = {255, 255, 255};
    std::vector<int> characters;
    // Holds only characters from range lines; the default set is not entered here, and the test
    // for the second default range depends on that.
    std::set<int> seen;
    std::set<std::string> keys;
    const std::vector<std::string> lines = SplitLines(description);
    for (size_t n = 0; n < lines.size(); ++n)
    {
        const std::string where = source + ", line " + std::to_string(n + 1);
        std::istringstream words(lines[n]);
        std::vector<std::string> tokens;
        for (std::string word; words >> word;)
            tokens.push_back(word);
        if (tokens.empty() || tokens[0][0] == '#')
            continue;
        const std::string& key = tokens[0];
        // Only range may appear more than once.
        if (key != "range" && !keys.insert(key).second)
            throw UiToolError(where + ": \"" + key + "\" given twice");
        if (key == "font" && tokens.size() == 2)
            fontPath = tokens[1];
        else if (key == "size" && tokens.size() == 2)
            size = ParseNumber(tokens[1], 4, 256, where);
        else if (key == "range" && tokens.size() == 3)
        {
            const int first = ParseNumber(tokens[1], 32, kMaxCodePoint, where);
            // Using first as the lower limit refuses a reversed range, while equal ends give a
            // single character.
            const int last = ParseNumber(tokens[2], first, kMaxCodePoint, where);
            for (int c = first; c <= last; ++c)
            {
                if (!seen.insert(c).second)
                    throw UiToolError(where + ": character " + std::to_string(c) + " is in two ranges");
                characters.push_back(c);
            }
        }
        else if (key == "color" && tokens.size() == 2)
        {
            const std::string& c = tokens[1];
            bool good = c.size() == 7 && c[0] == '#';
            // The loop runs only if the length was right, so c[i] exists. The cast is needed
            // because std::isxdigit is undefined for negative char values.
            for (size_t i = 1; good && i < 7; ++i)
                good = std::isxdigit(static_cast<unsigned char>(c[i])) != 0;
            if (!good)
                throw UiToolError(where + ": bad colour \"" + c + "\" (#rrggbb)");
            for (int i = 0; i < 3; ++i)
                colour[i] = uint8_t(std::stoi(c.substr(1 + 2 * i, 2), nullptr, 16));
        }
        else
            throw UiToolError(where + ": expected \"font PATH\", \"size N\", \"range FIRST LAST\" or \"color #rrggbb\"");
    }
    // Size 0 can only mean that no size line was read, since ParseNumber refuses anything below 4.
    if (fontPath.empty() || size == 0)
        throw UiToolError(source + ": the font and its size are needed");
    if (characters.empty())
        for (int c = 32; c <= 126; ++c)
            characters.push_back(c);
    // characters is no longer empty once the loop above has run, so this asks seen instead.
    // Without a range line the two loops give 95 + 96 = 191 characters.
    if (seen.empty())
        for (int c = 160; c <= 255; ++c)
            characters.push_back(c);

    Library ft;
    if (FT_Init_FreeType(&ft.library) != 0)
        throw UiToolError("FreeType did not start");
    if (FT_New_Face(ft.library, fontPath.c_str(), 0, &ft.face) != 0)
        throw UiToolError(source + ": FreeType cannot open " + fontPath);
    if (FT_Set_Pixel_Sizes(ft.face, 0, FT_UInt(size)) != 0)
        throw UiToolError(source + ": the font has no size " + std::to_string(size));
    // Read after the pixel size is set, because FreeType scales these metrics to the current size.
    const FT_Size_Metrics& metrics = ft.face->size->metrics;
    const int ascent = Round26(metrics.ascender);

    BakedFont font;
    font.size = size;
    font.lineHeight = Round26(metrics.height);
    std::vector<UiImage> images;
    std::vector<FT_UInt> indices;
    for (int c : characters)
    {
        const FT_UInt index = FT_Get_Char_Index(ft.face, FT_ULong(c));
        if (index == 0)
            continue; // the font lacks it; the kit prints a space's advance
        // The next load reuses the same glyph slot, so the bitmap and its measurements must be
        // copied within this pass of the loop.
        if (FT_Load_Glyph(ft.face, index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0)
            throw UiToolError(source + ": FreeType cannot render character " + std::to_string(c));
        const FT_GlyphSlot slot = ft.face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows * bitmap.width != 0)
            throw UiToolError(source + ": character " + std::to_string(c) + " is not rendered in grey levels");
        // A glyph with ink keeps a clear texel on each side: a label drawn larger than the font
        // samples past the ink's last texel, and without the border its quad ends on a hard edge.
        const int border = bitmap.rows * bitmap.width != 0 ? kGlyphBorder : 0;
        UiImage image(int(bitmap.width) + 2 * border, int(bitmap.rows) + 2 * border);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
            {
                uint8_t* out = image.At(x, y);
                // The clear border gets the glyph colour too, so filtering at the ink's edge
                // blends only alpha.
                out[0] = colour[0];
                out[1] = colour[1];
                out[2] = colour[2];
                const int bx = x - border, by = y - border;
                const bool ink = bx >= 0 && by >= 0 && bx < int(bitmap.width) && by < int(bitmap.rows);
                // Bitmap rows lie pitch bytes apart, which can be more than the width.
                out[3] = ink ? bitmap.buffer[size_t(by) * size_t(std::abs(bitmap.pitch)) + size_t(bx)] : 0;
            }
        BakedGlyph glyph;
        glyph.id = c;
        glyph.width = image.width;
        glyph.height = image.height;
        // Moving the box out by the border leaves the ink where it was. With ascent 20, bitmap_top
        // 14 and border 1, the box starts 5 pixels below the top of the line. The advance does not
        // include the border.
        glyph.offsetX = slot->bitmap_left - border;
        glyph.offsetY = ascent - slot->bitmap_top - border;
        glyph.advance = Round26(slot->advance.x);
        font.glyphs.push_back(glyph);
        images.push_back(std::move(image));
        indices.push_back(index);
    }
    if (FT_HAS_KERNING(ft.face))
        for (size_t b = 0; b < font.glyphs.size(); ++b)
            for (size_t a = 0; a < font.glyphs.size(); ++a)
            {
                FT_Vector delta{};
                if (FT_Get_Kerning(ft.face, indices[a], indices[b], FT_KERNING_DEFAULT, &delta) == 0)
                    if (const int k = Round26(delta.x); k != 0)
                        font.glyphs[b].kerning.emplace_back(font.glyphs[a].id, k);
            }

    std::vector<const UiImage*> pointers;
    for (const UiImage& image : images)
        pointers.push_back(&image);
    int pageSize = 0;
    const std::vector<UiPlacement> places = PackShelves(pointers, pageSize);
    font.page = ComposePage(pointers, places, pageSize);
    // Positions exist only after packing, so x and y are filled in last.
    for (size_t i = 0; i < font.glyphs.size(); ++i)
    {
        font.glyphs[i].x = places[i].x;
        font.glyphs[i].y = places[i].y;
    }
    return font;
}

// Writes the page and its material under assetPath, and the prefab under Prefabs with the same
// relative path. The parent folders are created before the first write.
void WriteFont(const BakedFont& font, const std::string& folder, const std::string& assetPath)
{
    namespace fs = std::filesystem;
    const fs::path base = fs::path(folder) / assetPath;
    fs::create_directories(base.parent_path());
    fs::create_directories((fs::path(folder) / "Prefabs" / assetPath).parent_path());
    WriteBytes(base.string() + ".png", EncodePng(font.page));
    WriteText(base.string() + ".material.json",
              "{\"shader\": \"Shaders/UiColored.shader\", \"textures\": {\"_MainTex\": {\"texture\": " +
                  JsonString(assetPath + ".png") + "}}}\n");
    std::string glyphs;
    for (const BakedGlyph& g : font.glyphs)
    {
        std::string kerning;
        // The pairs are flattened into one list of alternating character and amount: (65, -1) and
        // (84, -2) become 65, -1, 84, -2.
        for (const auto& [previous, amount] : g.kerning)
            kerning += std::string(kerning.empty() ? "" : ", ") + std::to_string(previous) + ", " + std::to_string(amount);
        glyphs += std::string(glyphs.empty() ? "" : ",\n") + "    {\"id\": " + std::to_string(g.id) +
                  ", \"x\": " + std::to_string(g.x) + ", \"y\": " + std::to_string(g.y) + ", \"width\": " +
                  std::to_string(g.width) + ", \"height\": " + std::to_string(g.height) + ", \"offsetX\": " +
                  std::to_string(g.offsetX) + ", \"offsetY\": " + std::to_string(g.offsetY) + ", \"advance\": " +
                  std::to_string(g.advance) + ", \"kerning\": [" + kerning + "]}";
    }
    const std::string name = base.filename().string();
    WriteText((fs::path(folder) / "Prefabs" / assetPath).string() + ".prefab.json",
              "{\"name\": " + JsonString(name) + ", \"components\": [{\"script\": \"UiFont\", \"mMaterial\": " +
                  JsonString(assetPath + ".material") + ", \"mSize\": " + std::to_string(font.size) +
                  ", \"mLineHeight\": " + std::to_string(font.lineHeight) + ", \"mTextureWidth\": " +
                  std::to_string(font.page.width) + ", \"mTextureHeight\": " + std::to_string(font.page.height) +
                  ", \"mGlyphs\": [\n" + glyphs + "\n  ]}]}\n");
}
} // namespace Tarne

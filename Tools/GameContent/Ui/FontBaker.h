#pragma once
// tarne-font-bake: a bitmap font page from a TrueType file through FreeType, described by a few
// lines of text:
//   font <path of the .ttf>
//   size <pixels>
//   range <first> <last>      (code points; 32-126 and 160-255 when none is given)
//   color #rrggbb             (the glyphs' colour, white by default; alpha is the coverage)
// Written as a PNG, the material that draws it and the UiFont prefab with the advances, offsets,
// line height and kerning pairs.

#include "Tools/GameContent/Ui/UiPage.h"

#include <string>
#include <utility>
#include <vector>

namespace Tarne
{
// Clear texels around each inked glyph's box (within the page's gutter); the offsets include it.
constexpr int kGlyphBorder = 1;
static_assert(kGlyphBorder < kUiGutter, "a glyph's border stays inside the page's gutter");

struct BakedGlyph
{
    int id = 0, x = 0, y = 0, width = 0, height = 0, offsetX = 0, offsetY = 0, advance = 0;
    std::vector<std::pair<int, int>> kerning; // (previous character, adjustment)
};

struct BakedFont
{
    UiImage page;
    int size = 0, lineHeight = 0;
    std::vector<BakedGlyph> glyphs; // by code point
};

// Throws UiToolError naming the source and line of a bad line, a duplicate key or character, a bad
// colour, a font FreeType cannot open, or an overfull page.
BakedFont BakeFont(const std::string& description, const std::string& source);

void WriteFont(const BakedFont& font, const std::string& folder, const std::string& assetPath);
} // namespace Tarne

#pragma once
// tarne-atlas-pack: sprites drawn from a line of text each ("name shape w h key=value..."),
// supersampled 4 x 4, shelf-packed on one page with repeated-edge gutters, written as a PNG, the
// material that draws it and the UiAtlas prefab holding the sprite table.
//
// Shapes: rect, round (radius=), circle, ring (thickness=), triangle and arrow (direction=up,
// down, left, right), bar (a pill), frame (thickness=), glyph (symbol=check, cross, plus, minus;
// thickness=), icon (picture=NAME, one of ItemPictures.h: what an item is, its marks drawn in the
// outline colour). Keys: color=#rrggbb or #rrggbbaa (white by default), outline=#rrggbb[aa] (a
// two-pixel inner edge; white by default where an icon's marks use it), border=N or
// border=l,r,t,b (the 9-slice border in pixels). Blank lines and lines starting with "#" are
// skipped.

#include "Tools/GameContent/Ui/UiPage.h"

#include <array>
#include <string>
#include <vector>

namespace Tarne
{
struct PackedSprite
{
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    std::array<int, 4> border{}; // left, right, top, bottom
};

struct PackedAtlas
{
    UiImage page;
    std::vector<PackedSprite> sprites; // in input order
};

// Throws UiToolError naming the source and line of a bad line, a duplicate, a bad colour or an
// overfull page.
PackedAtlas PackAtlas(const std::string& text, const std::string& source);

// The files of the atlas at assetPath (e.g. "Ui/GameAtlas") under folder.
void WriteAtlas(const PackedAtlas& atlas, const std::string& folder, const std::string& assetPath);
} // namespace Tarne

#pragma once
// The pictures the atlas packer draws for its "icon" sprites (picture=NAME): what an item is, as
// a player tells it in a bag cell of 48 pixels: a gun by its type's outline, a sword, a bow, a
// helmet, an armour plate, a potion bottle, a chip, coins. Each is a list of parts in the unit
// square (x right, y down, guns pointing right): shapes added to the picture, cut out of what is
// there so far, or marked inside it in the sprite's outline colour (a fuller, a visor slit).

#include <array>
#include <string>
#include <vector>

namespace Tarne
{
enum class PictureOp
{
    kAdd,
    kCut,
    kMark,
};

enum class PictureShape
{
    kBox,     // x0, y0, x1, y1, corner radius
    kCircle,  // centre x, y, radius
    kRing,    // centre x, y, radius of the band's middle, band width
    kSegment, // from x, y, to x, y, half width (a stroke with round ends)
    kPolygon, // convex, up to six corners x, y in either winding; `corners` of them
};

struct PicturePart
{
    PictureOp op;
    PictureShape shape;
    std::array<float, 12> v{};
    int corners = 0; // polygons only
};

struct ItemPicture
{
    std::string name;
    std::vector<PicturePart> parts;
};

// Every picture, in a fixed order; names are unique.
const std::vector<ItemPicture>& ItemPictures();
// Null for an unknown name.
const ItemPicture* FindItemPicture(const std::string& name);
// The names, comma-separated, for a refusal.
std::string ItemPictureNames();

// Signed distances from (x, y) in unit lengths, negative inside: to the picture's shape (its added
// parts less the cuts after them) and to its marks.
struct PictureDistance
{
    float shape;
    float mark;
};
PictureDistance PictureDistanceAt(const ItemPicture& picture, float x, float y);
} // namespace Tarne

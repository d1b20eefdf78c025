/*
 * Describes small item pictures as lists of simple shapes and tells how far a point is from them.
 * MakePictures builds the table once through the helpers, which place each shape's numbers in the
 * slots that PartDistance reads back, so the two must change together. PictureDistanceAt combines
 * the distances of the parts in list order, keeping body and marks apart. Coordinates are
 * fractions of a unit square with y down, so a caller can draw a picture at any size by scaling
 * the distances.
 */
#include "Tools/GameContent/Ui/ItemPictures.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace Tarne
{
namespace
{
constexpr PictureOp kAdd = PictureOp::kAdd;
constexpr PictureOp kCut = PictureOp::kCut;
constexpr PictureOp kMark = PictureOp::kMark;

// Takes the left, top, right and bottom edges, not a position and size. PartDistance limits the
// radius to half the shorter side.
PicturePart Box(PictureOp op, float x0, float y0, float x1, float y1, float radius = 0.0f)
{
    return {op, PictureShape::kBox, {x0, y0, x1, y1, radius}};
}

PicturePart Circle(PictureOp op, float x, float y, float radius)
{
    return {op, PictureShape::kCircle, {x, y, radius}};
}

// The width is the full thickness, centred on the radius: radius 0.08 and width 0.04 cover 0.06 to
// 0.10 from the centre. Stroke, by contrast, takes half its width.
PicturePart Ring(PictureOp op, float x, float y, float radius, float width)
{
    return {op, PictureShape::kRing, {x, y, radius, width}};
}

PicturePart Stroke(PictureOp op, float ax, float ay, float bx, float by, float halfWidth)
{
    return {op, PictureShape::kSegment, {ax, ay, bx, by, halfWidth}};
}

// Takes x and y for each corner, in either winding. The corners must form a convex outline,
// because PartDistance tests the point against each edge's line. There is room for six corners;
// further numbers are dropped.
PicturePart Polygon(PictureOp op, std::initializer_list<float> corners)
{
    PicturePart part{op, PictureShape::kPolygon, {}};
    std::copy_n(corners.begin(), std::min<size_t>(corners.size(), part.v.size()), part.v.begin());
    part.corners = int(std::min<size_t>(corners.size(), part.v.size()) / 2);
    return part;
}

// A sword from its grip's end to its tip, with a cross guard a fifth of the way up.
std::vector<PicturePart> Sword(float width)
{
    // The width is half the blade's thickness. At 0.055 the tip's base runs from (0.745, 0.145) to
    // (0.855, 0.255), square to the blade and slightly wider than it, so the two join without a
    // gap.
    return {
        Stroke(kAdd, 0.3f, 0.7f, 0.8f, 0.2f, width),
        Polygon(kAdd, {0.8f - width, 0.2f - width, 0.8f + width, 0.2f + width, 0.93f, 0.07f}),
        Stroke(kAdd, 0.19f, 0.55f, 0.45f, 0.81f, 0.045f),
        Stroke(kAdd, 0.31f, 0.69f, 0.15f, 0.85f, 0.04f),
        Circle(kAdd, 0.12f, 0.88f, 0.06f),
        Stroke(kMark, 0.4f, 0.6f, 0.76f, 0.24f, 0.012f),
    };
}

// A cut removes only from parts listed before it, so the order within a picture matters. The order
// of the pictures is the order in which ItemPictureNames lists them. Names should be unique, as
// FindItemPicture returns the first match.
std::vector<ItemPicture> MakePictures()
{
    std::vector<ItemPicture> pictures;
    const auto add = [&](const char* name, std::vector<PicturePart> parts) { pictures.push_back({name, std::move(parts)}); };

    // Guns, side on, muzzle to the right.
    add("pistol", {
        Box(kAdd, 0.16f, 0.28f, 0.84f, 0.44f, 0.03f),
        Polygon(kAdd, {0.2f, 0.42f, 0.44f, 0.42f, 0.4f, 0.82f, 0.16f, 0.82f}),
        Ring(kAdd, 0.5f, 0.48f, 0.08f, 0.04f),
        Box(kMark, 0.5f, 0.32f, 0.78f, 0.35f),
    });
    // The mark ring shares the disc's centre and covers 0.0675 to 0.0925 from it, well within the
    // disc's 0.14.
    add("revolver", {
        Box(kAdd, 0.5f, 0.3f, 0.94f, 0.4f, 0.02f),
        Box(kAdd, 0.28f, 0.26f, 0.56f, 0.48f, 0.04f),
        Circle(kAdd, 0.45f, 0.4f, 0.14f),
        Polygon(kAdd, {0.28f, 0.44f, 0.42f, 0.44f, 0.3f, 0.84f, 0.12f, 0.8f}),
        Ring(kMark, 0.45f, 0.4f, 0.08f, 0.025f),
    });
    add("smg", {
        Box(kAdd, 0.22f, 0.34f, 0.7f, 0.52f, 0.03f),
        Box(kAdd, 0.68f, 0.39f, 0.9f, 0.46f),
        Box(kAdd, 0.44f, 0.5f, 0.55f, 0.86f, 0.02f),
        Box(kAdd, 0.26f, 0.5f, 0.35f, 0.72f, 0.02f),
        Stroke(kAdd, 0.22f, 0.4f, 0.06f, 0.42f, 0.025f),
        Stroke(kAdd, 0.06f, 0.36f, 0.06f, 0.58f, 0.03f),
    });
    add("rifle", {
        Polygon(kAdd, {0.04f, 0.4f, 0.26f, 0.38f, 0.26f, 0.58f, 0.04f, 0.68f}),
        Box(kAdd, 0.24f, 0.35f, 0.72f, 0.55f, 0.02f),
        Box(kAdd, 0.7f, 0.4f, 0.97f, 0.48f),
        Polygon(kAdd, {0.45f, 0.53f, 0.58f, 0.53f, 0.54f, 0.82f, 0.4f, 0.79f}),
        Polygon(kAdd, {0.29f, 0.53f, 0.38f, 0.53f, 0.35f, 0.7f, 0.25f, 0.7f}),
        Box(kAdd, 0.52f, 0.28f, 0.63f, 0.36f),
    });
    add("shotgun", {
        Polygon(kAdd, {0.03f, 0.44f, 0.28f, 0.41f, 0.28f, 0.56f, 0.03f, 0.68f}),
        Box(kAdd, 0.26f, 0.38f, 0.5f, 0.55f, 0.02f),
        Box(kAdd, 0.48f, 0.38f, 0.97f, 0.47f, 0.02f),
        Box(kAdd, 0.56f, 0.46f, 0.8f, 0.57f, 0.03f),
        Stroke(kMark, 0.62f, 0.49f, 0.62f, 0.54f, 0.012f),
        Stroke(kMark, 0.68f, 0.49f, 0.68f, 0.54f, 0.012f),
        Stroke(kMark, 0.74f, 0.49f, 0.74f, 0.54f, 0.012f),
    });
    add("sniper", {
        Polygon(kAdd, {0.02f, 0.46f, 0.3f, 0.44f, 0.3f, 0.58f, 0.02f, 0.66f}),
        Box(kAdd, 0.28f, 0.44f, 0.56f, 0.55f, 0.02f),
        Box(kAdd, 0.54f, 0.47f, 0.98f, 0.51f),
        Box(kAdd, 0.3f, 0.3f, 0.58f, 0.39f, 0.04f),
        Box(kAdd, 0.38f, 0.38f, 0.42f, 0.45f),
        Box(kAdd, 0.48f, 0.38f, 0.52f, 0.45f),
        Stroke(kAdd, 0.76f, 0.5f, 0.7f, 0.72f, 0.018f),
        Stroke(kAdd, 0.76f, 0.5f, 0.84f, 0.72f, 0.018f),
    });
    add("launcher", {
        Box(kAdd, 0.05f, 0.34f, 0.92f, 0.54f, 0.05f),
        Box(kAdd, 0.82f, 0.29f, 0.97f, 0.59f, 0.02f),
        Box(kAdd, 0.4f, 0.52f, 0.49f, 0.74f, 0.02f),
        Box(kAdd, 0.6f, 0.52f, 0.67f, 0.66f, 0.02f),
        Box(kAdd, 0.3f, 0.26f, 0.44f, 0.35f),
        Box(kMark, 0.16f, 0.38f, 0.2f, 0.5f),
    });
    add("grenadelauncher", {
        Box(kAdd, 0.05f, 0.42f, 0.3f, 0.56f, 0.03f),
        Circle(kAdd, 0.42f, 0.5f, 0.17f),
        Box(kAdd, 0.5f, 0.36f, 0.94f, 0.52f, 0.04f),
        Box(kAdd, 0.3f, 0.62f, 0.38f, 0.8f, 0.02f),
        Ring(kMark, 0.42f, 0.5f, 0.1f, 0.025f),
    });
    add("machinegun", {
        Box(kAdd, 0.03f, 0.38f, 0.2f, 0.58f, 0.03f),
        Box(kAdd, 0.18f, 0.36f, 0.74f, 0.54f, 0.02f),
        Box(kAdd, 0.72f, 0.41f, 0.97f, 0.49f),
        Box(kAdd, 0.36f, 0.52f, 0.58f, 0.76f, 0.02f),
        Stroke(kAdd, 0.36f, 0.3f, 0.58f, 0.3f, 0.025f),
        Stroke(kAdd, 0.8f, 0.49f, 0.74f, 0.74f, 0.018f),
        Stroke(kAdd, 0.8f, 0.49f, 0.88f, 0.74f, 0.018f),
        Box(kMark, 0.78f, 0.43f, 0.94f, 0.46f),
    });
    // This outline uses all six corners that Polygon can hold.
    add("laserrifle", {
        Polygon(kAdd, {0.06f, 0.52f, 0.24f, 0.36f, 0.82f, 0.36f, 0.97f, 0.44f, 0.82f, 0.52f, 0.24f, 0.58f}),
        Box(kAdd, 0.34f, 0.54f, 0.5f, 0.72f, 0.02f),
        Stroke(kMark, 0.28f, 0.45f, 0.8f, 0.45f, 0.02f),
    });
    add("boltgun", {
        Box(kAdd, 0.08f, 0.4f, 0.52f, 0.58f, 0.04f),
        Box(kAdd, 0.5f, 0.44f, 0.74f, 0.54f),
        Polygon(kAdd, {0.72f, 0.36f, 0.98f, 0.49f, 0.72f, 0.62f}),
        Box(kAdd, 0.2f, 0.56f, 0.3f, 0.78f, 0.02f),
        Stroke(kMark, 0.58f, 0.45f, 0.58f, 0.53f, 0.014f),
        Stroke(kMark, 0.64f, 0.45f, 0.64f, 0.53f, 0.014f),
    });
    add("lasercannon", {
        Box(kAdd, 0.06f, 0.32f, 0.66f, 0.62f, 0.06f),
        Circle(kAdd, 0.76f, 0.47f, 0.17f),
        Box(kAdd, 0.26f, 0.6f, 0.38f, 0.8f, 0.02f),
        Ring(kMark, 0.76f, 0.47f, 0.09f, 0.03f),
        Stroke(kMark, 0.14f, 0.4f, 0.5f, 0.4f, 0.015f),
    });
    add("burstlauncher", {
        Box(kAdd, 0.08f, 0.26f, 0.36f, 0.74f, 0.04f),
        Box(kAdd, 0.34f, 0.28f, 0.94f, 0.38f, 0.03f),
        Box(kAdd, 0.34f, 0.45f, 0.94f, 0.55f, 0.03f),
        Box(kAdd, 0.34f, 0.62f, 0.94f, 0.72f, 0.03f),
        Box(kAdd, 0.16f, 0.72f, 0.26f, 0.9f, 0.02f),
    });
    // The three loose discs reach x 0.995, 1.0 and 0.995. Anything further right would be lost in
    // a square sprite, which shows only 0 to 1.
    add("scattergun", {
        Polygon(kAdd, {0.04f, 0.46f, 0.26f, 0.42f, 0.26f, 0.56f, 0.04f, 0.68f}),
        Box(kAdd, 0.24f, 0.4f, 0.74f, 0.56f, 0.03f),
        Polygon(kAdd, {0.72f, 0.4f, 0.9f, 0.3f, 0.9f, 0.66f, 0.72f, 0.56f}),
        Circle(kAdd, 0.96f, 0.22f, 0.035f),
        Circle(kAdd, 0.97f, 0.48f, 0.03f),
        Circle(kAdd, 0.96f, 0.74f, 0.035f),
    });
    // The last arrow head mirrors the first and so lists its corners in the opposite winding,
    // which PartDistance corrects for.
    add("fanlauncher", {
        Box(kAdd, 0.06f, 0.44f, 0.46f, 0.6f, 0.04f),
        Box(kAdd, 0.16f, 0.58f, 0.26f, 0.8f, 0.02f),
        Stroke(kAdd, 0.46f, 0.52f, 0.9f, 0.22f, 0.03f),
        Stroke(kAdd, 0.46f, 0.52f, 0.95f, 0.52f, 0.03f),
        Stroke(kAdd, 0.46f, 0.52f, 0.9f, 0.82f, 0.03f),
        Polygon(kAdd, {0.8f, 0.2f, 0.96f, 0.14f, 0.9f, 0.3f}),
        Polygon(kAdd, {0.84f, 0.46f, 0.99f, 0.52f, 0.84f, 0.58f}),
        Polygon(kAdd, {0.8f, 0.84f, 0.96f, 0.9f, 0.9f, 0.74f}),
    });

    // Blades and bows.
    add("sword", Sword(0.055f));
    std::vector<PicturePart> wave = Sword(0.07f);
    // The ring is added and its lower half cut away, leaving an arch. The cut acts on the sword as
    // well, but starts at x 0.5, just past the guard's round end at 0.495, so the sword stays
    // whole.
    wave.push_back(Ring(kAdd, 0.78f, 0.62f, 0.16f, 0.035f));
    wave.push_back(Box(kCut, 0.5f, 0.62f, 1.0f, 1.0f));
    add("wavesword", wave);
    // The cut leaves only the part of the ring right of x 0.3 as the bow's arc. The string and
    // arrow come after it, because the arrow's shaft starts at about 0.18 and would otherwise lose
    // its end.
    add("bow", {
        Ring(kAdd, 0.06f, 0.5f, 0.46f, 0.12f),
        Box(kCut, 0.0f, 0.0f, 0.3f, 1.0f),
        Stroke(kAdd, 0.31f, 0.11f, 0.31f, 0.89f, 0.012f),
        Stroke(kAdd, 0.18f, 0.5f, 0.86f, 0.5f, 0.02f),
        Polygon(kAdd, {0.84f, 0.42f, 0.98f, 0.5f, 0.84f, 0.58f}),
    });
    add("crossbow", {
        Box(kAdd, 0.08f, 0.42f, 0.82f, 0.58f, 0.03f),
        Stroke(kAdd, 0.74f, 0.5f, 0.84f, 0.12f, 0.05f),
        Stroke(kAdd, 0.74f, 0.5f, 0.84f, 0.88f, 0.05f),
        Stroke(kAdd, 0.84f, 0.12f, 0.48f, 0.5f, 0.012f),
        Stroke(kAdd, 0.84f, 0.88f, 0.48f, 0.5f, 0.012f),
        Box(kAdd, 0.2f, 0.53f, 0.3f, 0.76f, 0.02f),
        Polygon(kAdd, {0.82f, 0.44f, 0.96f, 0.5f, 0.82f, 0.56f}),
    });

    // Gear.
    add("helmet", {
        Circle(kAdd, 0.5f, 0.56f, 0.37f),
        Box(kCut, 0.0f, 0.62f, 1.0f, 1.0f),
        Box(kAdd, 0.08f, 0.58f, 0.92f, 0.7f, 0.04f),
        Box(kMark, 0.28f, 0.42f, 0.72f, 0.5f, 0.02f),
        Stroke(kMark, 0.5f, 0.22f, 0.5f, 0.36f, 0.02f),
    });
    // The cut circle hollows the neck down to y 0.27, and the upright mark starts below that.
    add("armour", {
        Polygon(kAdd, {0.24f, 0.14f, 0.76f, 0.14f, 0.9f, 0.3f, 0.8f, 0.88f, 0.2f, 0.88f, 0.1f, 0.3f}),
        Circle(kCut, 0.5f, 0.12f, 0.15f),
        Stroke(kMark, 0.5f, 0.34f, 0.5f, 0.8f, 0.015f),
        Stroke(kMark, 0.28f, 0.56f, 0.72f, 0.56f, 0.015f),
        Stroke(kMark, 0.3f, 0.7f, 0.7f, 0.7f, 0.015f),
    });
    add("shield", {
        Polygon(kAdd, {0.16f, 0.12f, 0.84f, 0.12f, 0.84f, 0.52f, 0.5f, 0.92f, 0.16f, 0.52f}),
        Stroke(kMark, 0.5f, 0.22f, 0.5f, 0.76f, 0.02f),
        Stroke(kMark, 0.26f, 0.42f, 0.74f, 0.42f, 0.02f),
    });

    // Things to use or keep.
    add("potion", {
        Circle(kAdd, 0.5f, 0.64f, 0.28f),
        Box(kAdd, 0.41f, 0.18f, 0.59f, 0.42f),
        Box(kAdd, 0.36f, 0.08f, 0.64f, 0.2f, 0.03f),
        Stroke(kMark, 0.27f, 0.6f, 0.73f, 0.6f, 0.015f),
        Circle(kMark, 0.4f, 0.72f, 0.05f),
    });
    // The six strokes run right through the body, so each one shows as a pin on two opposite
    // sides.
    add("chip", {
        Box(kAdd, 0.22f, 0.22f, 0.78f, 0.78f, 0.04f),
        Stroke(kAdd, 0.36f, 0.08f, 0.36f, 0.92f, 0.03f),
        Stroke(kAdd, 0.5f, 0.08f, 0.5f, 0.92f, 0.03f),
        Stroke(kAdd, 0.64f, 0.08f, 0.64f, 0.92f, 0.03f),
        Stroke(kAdd, 0.08f, 0.36f, 0.92f, 0.36f, 0.03f),
        Stroke(kAdd, 0.08f, 0.5f, 0.92f, 0.5f, 0.03f),
        Stroke(kAdd, 0.08f, 0.64f, 0.92f, 0.64f, 0.03f),
        Box(kMark, 0.36f, 0.36f, 0.64f, 0.64f, 0.02f),
    });
    // The two discs merge into one silhouette, so the ring marks are what tells the coins apart.
    add("coins", {
        Circle(kAdd, 0.38f, 0.38f, 0.28f),
        Circle(kAdd, 0.62f, 0.64f, 0.3f),
        Ring(kMark, 0.38f, 0.38f, 0.17f, 0.035f),
        Ring(kMark, 0.62f, 0.64f, 0.19f, 0.035f),
    });
    add("gem", {
        Polygon(kAdd, {0.5f, 0.08f, 0.88f, 0.38f, 0.5f, 0.94f, 0.12f, 0.38f}),
        Stroke(kMark, 0.14f, 0.38f, 0.86f, 0.38f, 0.015f),
        Stroke(kMark, 0.36f, 0.38f, 0.5f, 0.9f, 0.015f),
        Stroke(kMark, 0.64f, 0.38f, 0.5f, 0.9f, 0.015f),
    });
    // The ring covers 0.08 to 0.22 from its centre, which leaves a hole of radius 0.08 in the bow
    // of the key.
    add("key", {
        Ring(kAdd, 0.24f, 0.5f, 0.15f, 0.14f),
        Box(kAdd, 0.36f, 0.42f, 0.94f, 0.58f),
        Box(kAdd, 0.7f, 0.56f, 0.79f, 0.72f),
        Box(kAdd, 0.84f, 0.56f, 0.93f, 0.78f),
    });
    // The folded sheet is not convex as a whole, so it is built from three convex panels. The
    // distance is 0 along their shared edges at x 0.36 and 0.64, so an outline in Draw also
    // appears along the folds.
    add("map", {
        Polygon(kAdd, {0.08f, 0.22f, 0.36f, 0.14f, 0.36f, 0.78f, 0.08f, 0.86f}),
        Polygon(kAdd, {0.36f, 0.14f, 0.64f, 0.22f, 0.64f, 0.86f, 0.36f, 0.78f}),
        Polygon(kAdd, {0.64f, 0.22f, 0.92f, 0.14f, 0.92f, 0.78f, 0.64f, 0.86f}),
        Stroke(kMark, 0.44f, 0.42f, 0.56f, 0.54f, 0.02f),
        Stroke(kMark, 0.56f, 0.42f, 0.44f, 0.54f, 0.02f),
    });
    add("medal", {
        // A ribbon's two tails in a V over the disc, which a bottle's neck is not.
        Stroke(kAdd, 0.2f, 0.08f, 0.44f, 0.46f, 0.08f),
        Stroke(kAdd, 0.8f, 0.08f, 0.56f, 0.46f, 0.08f),
        Circle(kAdd, 0.5f, 0.66f, 0.25f),
        Ring(kMark, 0.5f, 0.66f, 0.15f, 0.03f),
    });
    return pictures;
}

float Length(float x, float y)
{
    return std::sqrt(x * x + y * y);
}

// Signed distance in unit-square units: below 0 inside the part, 0 on its edge, above 0 outside.
float PartDistance(const PicturePart& part, float x, float y)
{
    const std::array<float, 12>& v = part.v;
    switch (part.shape)
    {
    case PictureShape::kBox:
    {
        // Measures from a box shrunk by r, and the final - r grows it back with round corners. For
        // a sharp box from (0.2, 0.2) to (0.8, 0.6), the point (0.9, 0.4) gives qx 0.1 and qy
        // -0.2, so the distance is 0.1; the centre gives -0.2.
        const float r = std::min({v[4], (v[2] - v[0]) / 2, (v[3] - v[1]) / 2});
        const float qx = std::abs(x - (v[0] + v[2]) / 2) - ((v[2] - v[0]) / 2 - r);
        const float qy = std::abs(y - (v[1] + v[3]) / 2) - ((v[3] - v[1]) / 2 - r);
        // The first term counts outside the shrunk box and the second inside it; at least one of
        // them is 0.
        return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
    }
    case PictureShape::kCircle:
        return Length(x - v[0], y - v[1]) - v[2];
    case PictureShape::kRing:
        // The distance from the middle of the band less half its width. At the centre of a ring
        // with radius 0.15 and width 0.14 this is 0.08, so the hole is outside.
        return std::abs(Length(x - v[0], y - v[1]) - v[2]) - v[3] / 2;
    case PictureShape::kSegment:
    {
        const float dx = v[2] - v[0], dy = v[3] - v[1];
        // The squared length, needed for the projection; a stroke whose ends coincide becomes a
        // disc.
        const float length = dx * dx + dy * dy;
        const float t = length > 0 ? std::clamp(((x - v[0]) * dx + (y - v[1]) * dy) / length, 0.0f, 1.0f) : 0.0f;
        return Length(v[0] + t * dx - x, v[1] + t * dy - y) - v[4];
    }
    case PictureShape::kPolygon:
    {
        // The largest distance past an edge's line: exact inside a convex polygon, short of the
        // true distance only outside its corners, where nothing is drawn.
        float area = 0;
        // Sums twice the signed area, of which only the sign is used. It flips the normals below
        // when the corners run the other way round.
        for (int i = 0; i < part.corners; ++i)
        {
            const int k = (i + 1) % part.corners;
            area += v[2 * i] * v[2 * k + 1] - v[2 * k] * v[2 * i + 1];
        }
        const float winding = area >= 0 ? 1.0f : -1.0f;
        // Without a usable edge d keeps this value, which reads as inside everywhere, so a polygon
        // needs at least three distinct corners.
        float d = -std::numeric_limits<float>::max();
        for (int i = 0; i < part.corners; ++i)
        {
            const int k = (i + 1) % part.corners;
            const float ex = v[2 * k] - v[2 * i], ey = v[2 * k + 1] - v[2 * i + 1];
            const float length = Length(ex, ey);
            // A repeated corner makes an edge without length, and dividing by it would spoil the
            // normal.
            if (length <= 0)
                continue;
            // The outward normal of a counter-clockwise edge in y-down space.
            const float nx = ey * winding / length, ny = -ex * winding / length;
            d = std::max(d, (x - v[2 * i]) * nx + (y - v[2 * i + 1]) * ny);
        }
        return d;
    }
    }
    return std::numeric_limits<float>::max();
}
} // namespace

// The table is built on the first call and lasts until the program ends, so references and the
// pointers from FindItemPicture stay valid while drawing.
const std::vector<ItemPicture>& ItemPictures()
{
    static const std::vector<ItemPicture> pictures = MakePictures();
    return pictures;
}

// The match is exact, including case. Returns null for an unknown name, which Draw reports
// together with the list of accepted names.
const ItemPicture* FindItemPicture(const std::string& name)
{
    for (const ItemPicture& picture : ItemPictures())
        if (picture.name == name)
            return &picture;
    return nullptr;
}

std::string ItemPictureNames()
{
    std::string names;
    for (const ItemPicture& picture : ItemPictures())
        names += (names.empty() ? "" : ", ") + picture.name;
    return names;
}

// An added part joins the body by the smaller distance; a cut takes the larger of the body so far
// and the cut's inverse. A point at -0.1 in the body and -0.05 in a later cut ends at 0.05,
// outside. Marks are not limited to the body, so the caller must test shape before mark.
PictureDistance PictureDistanceAt(const ItemPicture& picture, float x, float y)
{
    // The largest float means infinitely far, so a picture without marks never reports one.
    PictureDistance d{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    for (const PicturePart& part : picture.parts)
    {
        const float p = PartDistance(part, x, y);
        if (part.op == kAdd)
            d.shape = std::min(d.shape, p);
        else if (part.op == kCut)
            d.shape = std::max(d.shape, -p);
        else
            d.mark = std::min(d.mark, p);
    }
    return d;
}
} // namespace Tarne

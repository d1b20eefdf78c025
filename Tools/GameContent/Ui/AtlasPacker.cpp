/*
 * Turns a text list of sprites into pixels, packs them on one page and writes the page with its
 * descriptions. PackAtlas reads the text line by line; each accepted line becomes a Line, which
 * Draw rasterises straight away by sampling an inside test for the chosen shape. PackShelves and
 * ComposePage place the images once the last line is read. Images, borders and parsed lines share
 * one index, which ties a sprite's name to its position. WriteAtlas needs only the returned
 * PackedAtlas. Bad input ends the work with a UiToolError.
 */
#include "Tools/GameContent/Ui/AtlasPacker.h"

#include "Tools/GameContent/Ui/ItemPictures.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace Tarne
{
namespace
{
// A sprite with a gutter on both sides spans at most 1024 pixels.
constexpr int kMaxSpriteSide = 1024 - 2 * kUiGutter;
constexpr int kSamples = 4;

struct Colour
{
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Reads two hex digits at a time. The length test leaves an even number of digits, so the inner
// loop stays within the text. "#ff8000" gives 255, 128, 0 and the preset alpha 255.
bool ParseColour(const std::string& text, Colour& out)
{
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return false;
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 1; i < text.size(); i += 2)
    {
        int value = 0;
        for (size_t k = i; k < i + 2; ++k)
        {
            const char c = text[k];
            const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (digit < 0)
                return false;
            value = value * 16 + digit;
        }
        bytes[(i - 1) / 2] = uint8_t(value);
    }
    out = {bytes[0], bytes[1], bytes[2], bytes[3]};
    return true;
}

// Accepts digits only, so a sign or a decimal point fails. The limit of six keeps std::stoi from
// overflowing. A number outside the range is still stored in out, so callers must not use out
// after a failure.
bool ParseInt(const std::string& text, int low, int high, int& out)
{
    if (text.empty() || text.size() > 6)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    out = std::stoi(text);
    return out >= low && out <= high;
}

// Projects the point onto the line and clamps to the segment, which gives strokes round ends. From
// (0, 0) to (10, 0) with the point (13, 4), t is 1.3 clamped to 1 and the distance is 5. A segment
// without length counts as a point.
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay;
    const double length = dx * dx + dy * dy;
    const double t = length > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / length, 0.0, 1.0) : 0.0;
    const double cx = ax + t * dx - px, cy = ay + t * dy - py;
    return std::sqrt(cx * cx + cy * cy);
}

// Whether (x, y), in pixels from the top-left corner with y down, is inside the triangle.
bool InTriangle(double x, double y, const double* p)
{
    auto side = [](double ax, double ay, double bx, double by, double cx, double cy) {
        return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    };
    const double d1 = side(p[0], p[1], p[2], p[3], x, y), d2 = side(p[2], p[3], p[4], p[5], x, y),
                 d3 = side(p[4], p[5], p[0], p[1], x, y);
    // A point is outside when the three signs are mixed. One fixed sign would not do, because
    // Triangle lists its corners in opposite senses for "up" and "down". A point on an edge counts
    // as inside.
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0, positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

// Corner points of a triangle filling the box and pointing that way.
void Triangle(const std::string& direction, double w, double h, double* p)
{
    if (direction == "down")
    {
        const double q[6] = {0, 0, w, 0, w / 2, h};
        std::copy_n(q, 6, p);
    }
    else if (direction == "left")
    {
        const double q[6] = {w, 0, w, h, 0, h / 2};
        std::copy_n(q, 6, p);
    }
    else if (direction == "right")
    {
        const double q[6] = {0, 0, 0, h, w, h / 2};
        std::copy_n(q, 6, p);
    }
    else
    {
        const double q[6] = {0, h, w, h, w / 2, 0};
        std::copy_n(q, 6, p);
    }
}

bool InRoundRect(double x, double y, double x0, double y0, double x1, double y1, double r)
{
    // This also rejects a box that an inset has turned inside out, so the limits given to
    // std::clamp below are in order.
    if (x < x0 || x > x1 || y < y0 || y > y1)
        return false;
    r = std::min(r, std::min(x1 - x0, y1 - y0) / 2);
    // Takes the nearest point of the box shrunk by r and asks whether it is within r. In a 20 x 20
    // box with r 5, (1, 1) is nearest to (5, 5); the squared distance 32 exceeds 25, so it is
    // outside.
    const double cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

struct Line
{
    std::string name, shape;
    int w = 0, h = 0;
    std::map<std::string, std::string> keys;
};

// Checks the key values, picks a function that classifies one sample point, then counts samples in
// each pixel. Colours, thickness, radius and direction are checked even when the shape does not
// use them; symbol and picture matter only to glyph and icon.
UiImage Draw(const Line& line, const std::string& where)
{
    Colour fill, outline;
    bool hasOutline = false;
    if (line.keys.count("color") && !ParseColour(line.keys.at("color"), fill))
        throw UiToolError(where + ": bad colour \"" + line.keys.at("color") + "\" (#rrggbb or #rrggbbaa)");
    if (line.keys.count("outline"))
    {
        if (!ParseColour(line.keys.at("outline"), outline))
            throw UiToolError(where + ": bad colour \"" + line.keys.at("outline") + "\" (#rrggbb or #rrggbbaa)");
        hasOutline = true;
    }
    const double w = line.w, h = line.h;
    // An eighth of the shorter side unless given: 64 x 32 yields 4. The lower bound keeps a sprite
    // under 8 pixels from getting a stroke of 0.
    int thicknessValue = std::max(1, std::min(line.w, line.h) / 8);
    if (line.keys.count("thickness") && !ParseInt(line.keys.at("thickness"), 1, 512, thicknessValue))
        throw UiToolError(where + ": bad thickness \"" + line.keys.at("thickness") + "\"");
    const double thickness = thicknessValue;
    int radiusValue = std::min(line.w, line.h) / 4;
    if (line.keys.count("radius") && !ParseInt(line.keys.at("radius"), 0, 512, radiusValue))
        throw UiToolError(where + ": bad radius \"" + line.keys.at("radius") + "\"");
    const std::string direction = line.keys.count("direction") ? line.keys.at("direction") : "up";
    if (direction != "up" && direction != "down" && direction != "left" && direction != "right")
        throw UiToolError(where + ": bad direction \"" + direction + "\" (up, down, left, right)");
    const std::string symbol = line.keys.count("symbol") ? line.keys.at("symbol") : "check";
    if (line.shape == "glyph" && symbol != "check" && symbol != "cross" && symbol != "plus" && symbol != "minus")
        throw UiToolError(where + ": bad symbol \"" + symbol + "\" (check, cross, plus, minus)");

    const ItemPicture* picture = nullptr;
    if (line.shape == "icon")
    {
        const std::string name = line.keys.count("picture") ? line.keys.at("picture") : "";
        picture = FindItemPicture(name);
        if (picture == nullptr)
            throw UiToolError(where + ": bad picture \"" + name + "\" (" + ItemPictureNames() + ")");
    }

    double triangle[6];
    Triangle(direction, w, h, triangle);
    // Coverage of one sample: 0 outside, 1 the fill, 2 the outline.
    std::function<int(double, double)> inside;
    // Wraps a test that takes an inset in pixels. A sample that passes at inset 0 but fails at 2
    // is outline: in a 20 x 20 rect with an outline, (1.5, 10) returns 2 and (5, 10) returns 1.
    auto withOutline = [&](std::function<bool(double, double, double)> shape) {
        return [=](double x, double y) {
            if (!shape(x, y, 0))
                return 0;
            return hasOutline && !shape(x, y, 2) ? 2 : 1;
        };
    };
    const std::string& s = line.shape;
    if (s == "rect")
        inside = withOutline([=](double x, double y, double in) { return x >= in && y >= in && x <= w - in && y <= h - in; });
    else if (s == "round")
        inside = withOutline([=](double x, double y, double in) {
            // The radius shrinks with the inset, which keeps the inner and outer arcs on the same
            // centre.
            return InRoundRect(x, y, in, in, w - in, h - in, std::max(0.0, radiusValue - in));
        });
    else if (s == "bar")
        inside = withOutline([=](double x, double y, double in) {
            return InRoundRect(x, y, in, in, w - in, h - in, std::max(0.0, std::min(w, h) / 2 - in));
        });
    else if (s == "circle")
        inside = withOutline([=](double x, double y, double in) {
            // Unequal sides give an ellipse. Squaring would hide a negative radius, so rx and ry
            // must be above 0 for the inner ellipse to match; a circle 4 pixels wide with an
            // outline is all outline.
            const double rx = w / 2 - in, ry = h / 2 - in;
            const double dx = (x - w / 2) / rx, dy = (y - h / 2) / ry;
            return rx > 0 && ry > 0 && dx * dx + dy * dy <= 1;
        });
    else if (s == "ring")
        inside = [=](double x, double y) {
            // Inside the outer ellipse but not inside the one whose radii are shorter by the
            // thickness. Like frame, triangle, arrow and glyph, a ring returns only 0 or 1, so an
            // outline key does not change it.
            const double dx = (x - w / 2) / (w / 2), dy = (y - h / 2) / (h / 2);
            const double ix = (x - w / 2) / (w / 2 - thickness), iy = (y - h / 2) / (h / 2 - thickness);
            return dx * dx + dy * dy <= 1 && (w / 2 <= thickness || ix * ix + iy * iy > 1) ? 1 : 0;
        };
    else if (s == "frame")
        inside = [=](double x, double y) {
            return x >= 0 && y >= 0 && x <= w && y <= h &&
                           (x < thickness || y < thickness || x > w - thickness || y > h - thickness)
                       ? 1
                       : 0;
        };
    else if (s == "triangle")
        inside = [=](double x, double y) { return InTriangle(x, y, triangle) ? 1 : 0; };
    else if (s == "arrow")
        // A head over half the length and a shaft of a third of the width behind it.
        inside = [=](double x, double y) {
            // Reduces the four directions to two fractions: along runs from 0 at the tip to 1 at
            // the tail, across over the width. For 32 x 32 pointing up, y 8 gives along 0.25 and a
            // head from x 8 to 24; y 24 is in the shaft, about x 10.7 to 21.3.
            const bool vertical = direction == "up" || direction == "down";
            const double along = vertical ? (direction == "up" ? y / h : 1 - y / h) : (direction == "left" ? x / w : 1 - x / w);
            const double across = vertical ? x / w : y / h;
            if (along <= 0.5)
            {
                const double half = along; // the head widens from the tip
                return std::abs(across - 0.5) <= half ? 1 : 0;
            }
            return std::abs(across - 0.5) <= 1.0 / 6 && along <= 1 ? 1 : 0;
        };
    else if (s == "glyph")
        inside = [=](double x, double y) {
            const double t = thickness / 2;
            if (symbol == "check")
                return SegmentDistance(x, y, w * 0.15, h * 0.55, w * 0.4, h * 0.8) <= t ||
                               SegmentDistance(x, y, w * 0.4, h * 0.8, w * 0.85, h * 0.2) <= t
                           ? 1
                           : 0;
            if (symbol == "cross")
                return SegmentDistance(x, y, w * 0.2, h * 0.2, w * 0.8, h * 0.8) <= t ||
                               SegmentDistance(x, y, w * 0.8, h * 0.2, w * 0.2, h * 0.8) <= t
                           ? 1
                           : 0;
            const bool across = SegmentDistance(x, y, w * 0.15, h * 0.5, w * 0.85, h * 0.5) <= t;
            if (symbol == "minus")
                return across ? 1 : 0;
            return across || SegmentDistance(x, y, w * 0.5, h * 0.15, w * 0.5, h * 0.85) <= t ? 1 : 0;
        };
    else if (s == "icon")
        // The picture's unit square fills the sprite's shorter side, centred; its outline is the
        // same two pixels wide at any size.
        inside = [=](double x, double y) {
            // For 48 x 32 the side is 32 and the left margin 8, so x 8 to 40 maps to 0 to 1 in the
            // picture. The distance is then scaled back to pixels for the outline test.
            const double side = std::min(w, h);
            const PictureDistance d = PictureDistanceAt(*picture, float((x - (w - side) / 2) / side), float((y - (h - side) / 2) / side));
            const double shape = d.shape * side;
            if (shape > 0)
                return 0;
            // Marks use the outline colour even without an outline key. They are tested after the
            // shape, so a mark reaching past the body is clipped to it.
            return (hasOutline && shape > -2) || d.mark <= 0 ? 2 : 1;
        };
    else
        throw UiToolError(where + ": unknown shape \"" + s +
                          "\" (rect, round, circle, ring, triangle, arrow, bar, frame, glyph, icon)");

    UiImage image(line.w, line.h);
    for (int py = 0; py < line.h; ++py)
        for (int px = 0; px < line.w; ++px)
        {
            int fillHits = 0, outlineHits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                {
                    const int hit = inside(px + (sx + 0.5) / kSamples, py + (sy + 0.5) / kSamples);
                    fillHits += hit == 1;
                    outlineHits += hit == 2;
                }
            const int hits = fillHits + outlineHits;
            // Skipping an uncovered pixel avoids a division by zero below.
            if (hits == 0)
                continue;
            uint8_t* out = image.At(px, py);
            // Colour as the samples' mix; alpha as their coverage.
            const Colour& a = fill;
            const Colour& b = outline;
            // Averages only the samples that hit, so an edge pixel does not darken. Adding hits /
            // 2 rounds: six fill samples of 200 and two outline samples of 0 give 1204 / 8, which
            // is 150.
            out[0] = uint8_t((a.r * fillHits + b.r * outlineHits + hits / 2) / hits);
            out[1] = uint8_t((a.g * fillHits + b.g * outlineHits + hits / 2) / hits);
            out[2] = uint8_t((a.b * fillHits + b.b * outlineHits + hits / 2) / hits);
            // The mean opacity of the hits, then scaled by how many of the 16 samples they are: 4
            // opaque hits give (1020 + 8) / 16, which is 64.
            const int alpha = (a.a * fillHits + b.a * outlineHits) / hits;
            out[3] = uint8_t((alpha * hits + kSamples * kSamples / 2) / (kSamples * kSamples));
        }
    return image;
}
} // namespace

PackedAtlas PackAtlas(const std::string& text, const std::string& source)
{
    std::vector<std::string> lines = SplitLines(text);
    std::vector<Line> parsed;
    // Sprites whose boxes could never share one page are refused before any is drawn.
    long long area = 0;
    // These two lists and parsed gain one entry for each accepted line, so index i is the same
    // sprite in all three and later in places.
    std::vector<UiImage> images;
    std::vector<std::array<int, 4>> borders;
    std::set<std::string> names;
    for (size_t n = 0; n < lines.size(); ++n)
    {
        const std::string where = source + ", line " + std::to_string(n + 1);
        std::istringstream words(lines[n]);
        std::vector<std::string> tokens;
        for (std::string word; words >> word;)
            tokens.push_back(word);
        // A word read with >> has at least one character, so tokens[0][0] exists.
        if (tokens.empty() || tokens[0][0] == '#')
            continue;
        if (tokens.size() < 4)
            throw UiToolError(where + ": expected \"name shape width height key=value...\"");
        Line line;
        line.name = tokens[0];
        line.shape = tokens[1];
        if (!ParseInt(tokens[2], 1, kMaxSpriteSide, line.w) || !ParseInt(tokens[3], 1, kMaxSpriteSide, line.h))
            throw UiToolError(where + ": the size is two whole numbers from 1 to " + std::to_string(kMaxSpriteSide));
        if (!names.insert(line.name).second)
            throw UiToolError(where + ": a second sprite named \"" + line.name + "\"");
        for (size_t k = 4; k < tokens.size(); ++k)
        {
            const size_t equals = tokens[k].find('=');
            if (equals == std::string::npos || equals == 0)
                throw UiToolError(where + ": \"" + tokens[k] + "\" is not key=value");
            const std::string key = tokens[k].substr(0, equals);
            // One set serves all shapes, so a known key that the shape does not use is accepted.
            static const std::set<std::string> known{"color", "outline", "border", "radius", "thickness", "direction", "symbol", "picture"};
            if (!known.count(key))
                throw UiToolError(where + ": unknown key \"" + key + "\"");
            if (!line.keys.emplace(key, tokens[k].substr(equals + 1)).second)
                throw UiToolError(where + ": \"" + key + "\" given twice");
        }
        std::array<int, 4> border{};
        if (line.keys.count("border"))
        {
            // A single number serves all four sides. An empty value gives no parts and fails the
            // count; an empty entry, as in "1,,2,3", fails ParseInt.
            std::vector<std::string> parts;
            std::istringstream list(line.keys.at("border"));
            for (std::string part; std::getline(list, part, ',');)
                parts.push_back(part);
            if (parts.size() != 1 && parts.size() != 4)
                throw UiToolError(where + ": border is N or left,right,top,bottom");
            for (size_t k = 0; k < 4; ++k)
                if (!ParseInt(parts[parts.size() == 1 ? 0 : k], 0, kMaxSpriteSide, border[k]))
                    throw UiToolError(where + ": bad border \"" + line.keys.at("border") + "\"");
            // At least one pixel must remain between the borders: at width 16, left and right of 8
            // are refused and 7 leaves 2.
            if (border[0] + border[1] >= line.w || border[2] + border[3] >= line.h)
                throw UiToolError(where + ": the border leaves no middle");
        }
        // The cast makes the product 64-bit. Passing this check does not prove a fit, since
        // packing on shelves can leave gaps.
        area += (long long)(line.w + 2 * kUiGutter) * (line.h + 2 * kUiGutter);
        if (area > (long long)kUiMaxPage * kUiMaxPage)
            throw UiToolError(where + ": the page is overfull: the sprites so far cover more than " +
                              std::to_string(kUiMaxPage) + " x " + std::to_string(kUiMaxPage) + " pixels");
        images.push_back(Draw(line, where));
        borders.push_back(border);
        parsed.push_back(line);
    }
    if (images.empty())
        throw UiToolError(source + ": no sprite");
    // The addresses are taken only after images has stopped growing, because push_back may move
    // its elements.
    std::vector<const UiImage*> pointers;
    for (const UiImage& image : images)
        pointers.push_back(&image);
    int size = 0;
    const std::vector<UiPlacement> places = PackShelves(pointers, size);
    PackedAtlas atlas;
    atlas.page = ComposePage(pointers, places, size);
    for (size_t i = 0; i < parsed.size(); ++i)
        atlas.sprites.push_back({parsed[i].name, places[i].x, places[i].y, parsed[i].w, parsed[i].h, borders[i]});
    return atlas;
}

// For "Ui/GameAtlas" this writes Ui/GameAtlas.png, Ui/GameAtlas.material.json and
// Prefabs/Ui/GameAtlas.prefab.json under folder. assetPath must be relative, as joining an
// absolute path would drop folder.
void WriteAtlas(const PackedAtlas& atlas, const std::string& folder, const std::string& assetPath)
{
    namespace fs = std::filesystem;
    const fs::path base = fs::path(folder) / assetPath;
    const std::string name = base.filename().string();
    fs::create_directories(base.parent_path());
    fs::create_directories((fs::path(folder) / "Prefabs" / assetPath).parent_path());
    WriteBytes(base.string() + ".png", EncodePng(atlas.page));
    WriteText(base.string() + ".material.json",
              "{\"shader\": \"Shaders/UiColored.shader\", \"textures\": {\"_MainTex\": {\"texture\": " +
                  JsonString(assetPath + ".png") + "}}}\n");
    std::string sprites;
    for (const PackedSprite& s : atlas.sprites)
    {
        const auto& b = s.border;
        // Borders are stored left, right, top, bottom, hence b[0] for x and b[2] for y. A 32 x 16
        // sprite at (10, 20) with borders 4, 6, 2, 3 has the inner rectangle 14, 22, 22, 11.
        sprites += std::string(sprites.empty() ? "" : ",\n") + "    {\"name\": " + JsonString(s.name) + ", \"outer\": [" +
                   std::to_string(s.x) + ", " + std::to_string(s.y) + ", " + std::to_string(s.width) + ", " +
                   std::to_string(s.height) + "], \"inner\": [" + std::to_string(s.x + b[0]) + ", " +
                   std::to_string(s.y + b[2]) + ", " + std::to_string(s.width - b[0] - b[1]) + ", " +
                   std::to_string(s.height - b[2] - b[3]) + "]}";
    }
    WriteText((fs::path(folder) / "Prefabs" / assetPath).string() + ".prefab.json",
              "{\"name\": " + JsonString(name) + ", \"components\": [{\"script\": \"UiAtlas\", \"mMaterial\": " +
                  JsonString(assetPath + ".material") + ", \"sprites\": [\n" + sprites + "\n  ]}]}\n");
}
} // namespace Tarne

// The widget kit's content tools: tarne-atlas-pack and tarne-font-bake.
#include "Tools/GameContent/Ui/AtlasPacker.h"
#include "Tools/GameContent/Ui/FontBaker.h"
#include "Tools/GameContent/Ui/ItemPictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/wait.h>

namespace Tarne
{
namespace
{
namespace fs = std::filesystem;

// One picture's claim on the page. As the ends are exclusive, boxes that merely touch count as
// apart.
struct Box
{
    int x0, y0, x1, y1; // with the gutters, exclusive ends
};

// Checks each box against a square page and against each later box, so every pair is compared
// once. The checks do not stop at the first failure, so one run reports all collisions.
void ExpectNoOverlap(const std::vector<Box>& boxes, int pageSize)
{
    for (size_t i = 0; i < boxes.size(); ++i)
    {
        EXPECT_GE(boxes[i].x0, 0);
        EXPECT_GE(boxes[i].y0, 0);
        EXPECT_LE(boxes[i].x1, pageSize);
        EXPECT_LE(boxes[i].y1, pageSize);
        for (size_t k = i + 1; k < boxes.size(); ++k)
        {
            // Two boxes are apart if one ends before the other begins on either axis: x from 0 to
            // 14 and from 14 to 30 passes whatever the y values are.
            const bool apart = boxes[i].x1 <= boxes[k].x0 || boxes[k].x1 <= boxes[i].x0 || boxes[i].y1 <= boxes[k].y0 ||
                               boxes[k].y1 <= boxes[i].y0;
            EXPECT_TRUE(apart) << "boxes " << i << " and " << k << " overlap";
        }
    }
}

// Gives the message of a refusal. Only UiToolError is caught, so another exception still fails the
// test, and the text for an accepted input contains none of the expected messages.
std::string Refusal(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const UiToolError& error)
    {
        return error.what();
    }
    return "(accepted)";
}

std::vector<uint8_t> FileBytes(const fs::path& path)
{
    const std::string text = ReadTextFile(path.string());
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Runs the command through the shell with its output discarded. It gives -1 when the shell did not
// exit normally; callers compare with exactly 0 or 1, so a crash does not pass for a refusal.
int ExitStatus(const std::string& command)
{
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Nine sprites after a comment and a blank line, both of which the packer must skip. The first
// three are looked up by index in the test below, so their order matters.
const char* kSprites = "# a comment\n"
                       "\n"
                       "red rect 10 6 color=#ff0000\n"
                       "button round 40 40 radius=8 color=#3366cc outline=#ffffff border=12\n"
                       "dot circle 9 9 color=#00ff0080\n"
                       "tip triangle 12 12 direction=left\n"
                       "ring ring 20 20 thickness=3\n"
                       "go arrow 16 16 direction=right\n"
                       "pill bar 30 10\n"
                       "edge frame 16 16 thickness=2\n"
                       "tick glyph 16 16 symbol=check thickness=3\n";
} // namespace

TEST(AtlasPacker, SpritesLieApartWithTheirEdgesRepeatedIntoTheGutters)
{
    const PackedAtlas atlas = PackAtlas(kSprites, "test.sprites");
    ASSERT_EQ(atlas.sprites.size(), 9u);
    EXPECT_EQ(atlas.page.width, 128) << "the smallest square page that holds them";
    std::vector<Box> boxes;
    for (const PackedSprite& s : atlas.sprites)
        boxes.push_back({s.x - kUiGutter, s.y - kUiGutter, s.x + s.width + kUiGutter, s.y + s.height + kUiGutter});
    ExpectNoOverlap(boxes, atlas.page.width);

    const PackedSprite& red = atlas.sprites[0];
    EXPECT_EQ(red.name, "red");
    // The middle of the 10 x 6 sprite, well away from its edges.
    const uint8_t* centre = atlas.page.At(red.x + 5, red.y + 3);
    EXPECT_EQ(std::vector<uint8_t>(centre, centre + 4), (std::vector<uint8_t>{255, 0, 0, 255}));
    // Two pixels left of the sprite's left edge: the edge's colour.
    const uint8_t* gutter = atlas.page.At(red.x - 2, red.y - 2);
    // The point is also two rows above the sprite, so this covers the gutter's corner, which lies
    // beside no edge pixel. It needs a gutter of at least two pixels.
    EXPECT_EQ(std::vector<uint8_t>(gutter, gutter + 4), (std::vector<uint8_t>{255, 0, 0, 255}));

    const PackedSprite& button = atlas.sprites[1];
    // A single border value applies to all four sides.
    EXPECT_EQ(button.border, (std::array<int, 4>{12, 12, 12, 12}));
    const uint8_t* buttonCentre = atlas.page.At(button.x + 20, button.y + 20);
    EXPECT_EQ(std::vector<uint8_t>(buttonCentre, buttonCentre + 4), (std::vector<uint8_t>{0x33, 0x66, 0xcc, 255}));
    const uint8_t* buttonEdge = atlas.page.At(button.x + 20, button.y);
    // Red alone tells the two apart: the outline has 255 there, the fill 0x33.
    EXPECT_EQ(buttonEdge[0], 255) << "the outline along the top";

    // 4 x 4 samples: the disc's rim is partly covered, its centre fully at the colour's alpha.
    const PackedSprite& dot = atlas.sprites[2];
    EXPECT_EQ(atlas.page.At(dot.x + 4, dot.y + 4)[3], 0x80);
    // For a disc of radius 4.5 about (4.5, 4.5), pixel (1, 1) has its inner corner 3.5 from the
    // centre and its outer one 4.9, so the rim crosses it. Pixel (0, 0) begins at 4.9 and stays
    // empty.
    const int rim = atlas.page.At(dot.x + 1, dot.y + 1)[3];
    EXPECT_GT(rim, 0);
    EXPECT_LT(rim, 0x80);
    EXPECT_EQ(atlas.page.At(dot.x, dot.y)[3], 0) << "the corner outside the disc";
}

TEST(AtlasPacker, RefusesBadLinesWithTheirNumbers)
{
    const std::pair<const char*, const char*> cases[] = {
        {"a rect 4 4\nb rect 4\n", "t.sprites, line 2: expected"},
        {"a rect 4 x\n", "line 1: the size"},
        {"a rect 0 4\n", "line 1: the size"},
        {"a blob 4 4\n", "line 1: unknown shape \"blob\""},
        {"a rect 4 4\n\na rect 4 4\n", "line 3: a second sprite named \"a\""},
        {"a rect 4 4 color=#ff00\n", "line 1: bad colour \"#ff00\""},
        {"a rect 4 4 color=#gg0000\n", "line 1: bad colour"},
        {"a rect 4 4 outline=red\n", "line 1: bad colour \"red\""},
        {"a rect 4 4 size=3\n", "line 1: unknown key \"size\""},
        {"a rect 4 4 color\n", "line 1: \"color\" is not key=value"},
        {"a rect 4 4 border=2\n", "line 1: the border leaves no middle"},
        {"a rect 8 8 border=1,2\n", "line 1: border is N"},
        {"a triangle 8 8 direction=sideways\n", "line 1: bad direction"},
        {"a icon 8 8 picture=blob\n", "line 1: bad picture \"blob\" (pistol, "},
        {"a icon 8 8\n", "line 1: bad picture \"\""},
        {"", "t.sprites: no sprite"},
        {"a rect 1000 1000\nb rect 1000 1000\n", "line 2: the page is overfull"},
        {"a rect 600 600\nb rect 600 600\n", "the page is overfull"},
    };
    // The streamed text is evaluated only on failure, so the second call to Refusal normally does
    // not run.
    for (const auto& [text, expected] : cases)
        EXPECT_NE(Refusal([&] { PackAtlas(text, "t.sprites"); }).find(expected), std::string::npos)
            << "for " << text << ": " << Refusal([&] { PackAtlas(text, "t.sprites"); });
}

// Every picture at a bag cell's 48 pixels: a shape of its own that fills part of the square, with
// its two-pixel edge in the outline colour, and none so like another that a player mistakes them.
TEST(AtlasPacker, IconPicturesAreOutlinedShapesApartFromEachOther)
{
    // The lines come from ItemPictures itself, so a picture added there is tested without a change
    // here. Pure red and pure blue let the loop below tell fill from edge by two channels.
    std::string text;
    for (const ItemPicture& picture : ItemPictures())
        text += picture.name + " icon 48 48 picture=" + picture.name + " color=#ff0000 outline=#0000ff\n";
    const PackedAtlas atlas = PackAtlas(text, "icons.sprites");
    // Must stop the test on a mismatch, since the later messages index the sprites by mask number.
    ASSERT_EQ(atlas.sprites.size(), ItemPictures().size());
    std::vector<std::vector<bool>> masks;
    for (const PackedSprite& s : atlas.sprites)
    {
        std::vector<bool> mask;
        int covered = 0, fill = 0, edge = 0;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x)
            {
                const uint8_t* p = atlas.page.At(s.x + x, s.y + y);
                // Half coverage or more counts as part of the shape. All masks are 48 x 48 in row
                // order, so equal indices mean equal positions.
                mask.push_back(p[3] >= 128);
                covered += p[3] >= 128;
                // Only unblended, fully opaque pixels count as fill or edge; a mixed pixel where
                // they meet counts as neither.
                fill += p[3] == 255 && p[0] == 255 && p[2] == 0;
                edge += p[3] == 255 && p[0] == 0 && p[2] == 255;
            }
        // Of 2304 pixels, a shape must cover more than 230 and fewer than 1612, which rules out
        // both a speck and a nearly full square.
        EXPECT_GT(covered, 48 * 48 / 10) << s.name;
        EXPECT_LT(covered, 48 * 48 * 7 / 10) << s.name;
        EXPECT_GT(fill, 0) << s.name << " has a fill";
        EXPECT_GT(edge, 48 * 2) << s.name << " has its edge";
        masks.push_back(mask);
    }
    for (size_t i = 0; i < masks.size(); ++i)
        for (size_t k = i + 1; k < masks.size(); ++k)
        {
            int both = 0, either = 0;
            for (size_t p = 0; p < masks[i].size(); ++p)
            {
                both += masks[i][p] && masks[k][p];
                either += masks[i][p] || masks[k][p];
            }
            // Shared pixels are held against the union of both shapes: with 1000 in the union, at
            // most 849 may be shared. Identical shapes share the whole union and fail.
            EXPECT_LT(both, either * 85 / 100) << atlas.sprites[i].name << " and " << atlas.sprites[k].name << " share "
                                                << both << " of " << either << " pixels";
        }
}

TEST(AtlasPacker, TheSameInputGivesTheSameBytes)
{
    const fs::path work = fs::path(TARNE_UI_TOOLS_WORK) / "atlas";
    // Output left from an earlier run could otherwise satisfy the checks below, above all the one
    // that nothing was written.
    fs::remove_all(work);
    fs::create_directories(work);
    const fs::path input = work / "in.sprites";
    WriteText(input.string(), kSprites);
    // The two runs are separate processes with different output directories, so neither state kept
    // in memory nor the output path may show in the files.
    for (const char* run : {"one", "two"})
        ASSERT_EQ(ExitStatus(std::string(TARNE_ATLAS_PACK) + " " + input.string() + " " + (work / run).string() + " Ui/Test"), 0);
    for (const char* file : {"Ui/Test.png", "Ui/Test.material.json", "Prefabs/Ui/Test.prefab.json"})
        EXPECT_EQ(FileBytes(work / "one" / file), FileBytes(work / "two" / file)) << file;
    const std::string prefab = ReadTextFile((work / "one" / "Prefabs/Ui/Test.prefab.json").string());
    EXPECT_NE(prefab.find("\"script\": \"UiAtlas\""), std::string::npos);
    EXPECT_NE(prefab.find("\"mMaterial\": \"Ui/Test.material\""), std::string::npos);

    // The repeated name makes the tool refuse; it has to do so before it writes the page.
    WriteText(input.string(), "a rect 4 4\na rect 4 4\n");
    EXPECT_EQ(ExitStatus(std::string(TARNE_ATLAS_PACK) + " " + input.string() + " " + (work / "bad").string() + " Ui/Bad"), 1);
    EXPECT_FALSE(fs::exists(work / "bad" / "Ui/Bad.png")) << "nothing written";
}

namespace
{
const std::string kFontLines = "font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\nsize 22\n";

// The pointer leads into font.glyphs, so the font must outlive it unchanged; null means the
// character was not baked.
const BakedGlyph* Find(const BakedFont& font, int id)
{
    for (const BakedGlyph& g : font.glyphs)
        if (g.id == id)
            return &g;
    return nullptr;
}
} // namespace

TEST(BitmapFontTool, GlyphsLieApartWithTheirMetrics)
{
    const BakedFont font = BakeFont(kFontLines, "GameFont.font");
    EXPECT_EQ(font.size, 22);
    // DejaVu Sans: 2048 units an em, a line of 2384 units, "A" 1401 units wide.
    EXPECT_NEAR(font.lineHeight, 22.0 * 2384 / 2048, 1.0);
    // The bound comes to 190, so one glyph fewer than 95 + 96 still passes.
    EXPECT_GE(font.glyphs.size(), 95u + 96u - 1);
    std::vector<Box> boxes;
    // Glyphs without ink, such as the space, take no room on the page and have no box to compare.
    for (const BakedGlyph& g : font.glyphs)
        if (g.width > 0)
            boxes.push_back({g.x - kUiGutter, g.y - kUiGutter, g.x + g.width + kUiGutter, g.y + g.height + kUiGutter});
    ExpectNoOverlap(boxes, font.page.width);

    const BakedGlyph* a = Find(font, 'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->advance, 15); // 1401 / 2048 x 22 = 15.05
    // The ink's box and a clear texel around it.
    const int b = kGlyphBorder;
    EXPECT_NEAR(a->width - 2 * b, 15, 1);
    // A cap height of 1493 units: the glyph's top lies the ascent less that below the line's top.
    EXPECT_NEAR(a->height - 2 * b, 22.0 * 1493 / 2048, 1.0);
    // offsetY leads to the top of the bordered picture, so adding the border gives the top of the
    // ink: 22 x 408 / 2048 = 4.4 pixels below the line's top.
    EXPECT_NEAR(a->offsetY + b, 22.0 * (1901 - 1493) / 2048, 1.0);
    int covered = 0, borderInk = 0;
    for (int y = 0; y < a->height; ++y)
        for (int x = 0; x < a->width; ++x)
        {
            const uint8_t* p = font.page.At(a->x + x, a->y + y);
            // The AND is 255 only if all three channels are. It holds for clear texels too, so
            // filtering between ink and background does not darken the edge.
            EXPECT_EQ(p[0] & p[1] & p[2], 255) << "white";
            covered += p[3] > 128;
            // Sums the alpha of the outermost ring; as alpha cannot be negative, a sum of zero
            // means that each of these texels is clear.
            if (x == 0 || y == 0 || x == a->width - 1 || y == a->height - 1)
                borderInk += p[3];
        }
    EXPECT_GT(covered, a->width * a->height / 5);
    // "A" stands on the baseline with full-coverage texels: only a clear outer ring lets them
    // fade out when the glyph is drawn large.
    EXPECT_EQ(borderInk, 0);
    const BakedGlyph* space = Find(font, ' ');
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->width, 0);
    EXPECT_GT(space->advance, 0);
    EXPECT_NE(Find(font, 0xE9), nullptr) << "the Latin-1 range by default";
}

TEST(BitmapFontTool, AVIsKerned)
{
    const BakedFont font = BakeFont(kFontLines + "range 65 90\n", "f.font");
    const BakedGlyph* v = Find(font, 'V');
    ASSERT_NE(v, nullptr);
    // Stays 0 if the pair is not listed, which then fails the check below. Kerning is kept with
    // the right-hand glyph under the character before it, so "AV" is found at V.
    int av = 0;
    for (const auto& [previous, amount] : v->kerning)
        if (previous == 'A')
            av = amount;
    EXPECT_LT(av, 0);
    // 65 to 90 covers A to Z only, and 'a' is 97.
    EXPECT_EQ(Find(font, 'a'), nullptr) << "only the range given";
}

TEST(BitmapFontTool, RefusesBadLinesWithTheirNumbers)
{
    // The inputs are std::string because most are joined from kFontLines; a plain pointer would
    // outlive the joined text. Overlapping ranges are refused at the first shared character, 80. A
    // range that runs backwards is blamed on its second number.
    const std::pair<std::string, const char*> cases[] = {
        {kFontLines + "sizes 3\n", "f.font, line 3: expected"},
        {kFontLines + "size 23\n", "line 3: \"size\" given twice"},
        {kFontLines + "range 65 90\nrange 80 100\n", "line 4: character 80 is in two ranges"},
        {kFontLines + "range 90 65\n", "line 3: \"65\" is not a number"},
        {kFontLines + "color #12345\n", "line 3: bad colour \"#12345\""},
        {kFontLines + "color #12345z\n", "line 3: bad colour"},
        {"size 22\n", "f.font: the font and its size are needed"},
        {"font /nonexistent.ttf\nsize 22\n", "FreeType cannot open /nonexistent.ttf"},
        {"font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\nsize 256\nrange 32 1000\n", "the page is overfull"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_NE(Refusal([&] { BakeFont(text, "f.font"); }).find(expected), std::string::npos)
            << "for " << text << ": " << Refusal([&] { BakeFont(text, "f.font"); });
}

TEST(BitmapFontTool, TheSameInputGivesTheSameBytes)
{
    const fs::path work = fs::path(TARNE_UI_TOOLS_WORK) / "font";
    fs::remove_all(work);
    fs::create_directories(work);
    const fs::path input = work / "in.font";
    WriteText(input.string(), kFontLines);
    for (const char* run : {"one", "two"})
        ASSERT_EQ(ExitStatus(std::string(TARNE_FONT_BAKE) + " " + input.string() + " " + (work / run).string() + " Ui/F"), 0);
    for (const char* file : {"Ui/F.png", "Ui/F.material.json", "Prefabs/Ui/F.prefab.json"})
        EXPECT_EQ(FileBytes(work / "one" / file), FileBytes(work / "two" / file)) << file;
    WriteText(input.string(), kFontLines + "size 30\n");
    EXPECT_EQ(ExitStatus(std::string(TARNE_FONT_BAKE) + " " + input.string() + " " + (work / "bad").string() + " Ui/F"), 1);
}
} // namespace Tarne

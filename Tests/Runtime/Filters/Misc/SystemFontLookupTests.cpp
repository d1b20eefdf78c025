/*
 * Small generated font files are put into temporary folders, and the tests check which files the
 * search lists, which face the map keeps for a family and style, and what metadata a file yields.
 * The folder override and the font map belong to the whole process, so a test that changes them
 * has to restore them, either by hand or through ScopedFontFolder.
 */
#include "Runtime/Filters/Misc/GetFonts.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tests/Support/TrueTypeWriter.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace Tarne
{
using namespace TestSupport;

namespace
{
// The map over folder alone; the process map is rebuilt from the normal folders afterwards.
class ScopedFontFolder
{
public:
    explicit ScopedFontFolder(const std::string& folder)
    {
        SetFontFoldersOverride({folder});
        // The map is emptied before the rebuild so that no font from the normal folders stays in
        // it.
        GetOSFontMap().clear();
        BuildOSFontMap();
    }
    ~ScopedFontFolder()
    {
        // The override has to go before the rebuild, or the map would be filled from the temporary
        // folder again.
        SetFontFoldersOverride({});
        GetOSFontMap().clear();
        BuildOSFontMap();
    }
};
} // namespace

TEST(SystemFontLookupTest, ListsFontSuffixesCaseSensitivelyFourLevelsDeep)
{
    TemporaryFolder folder;
    const std::vector<uint8_t> bytes = WriteTrueTypeFont(MakeBoxFace("Box"));
    std::filesystem::create_directories(folder / "a/b/c/d");
    for (const char* name : {"one.ttf", "two.TTF", "threettf", "four.otf", "a/b/c/deep.ttc", "a/b/c/d/deeper.ttf",
                             "notes.txt"})
        ASSERT_TRUE(WriteFontFile(folder / name, bytes));
    TemporaryFolder outside;
    // One link leads out of the searched folder and one stays inside it. Only the inner one is
    // expected in the list.
    ASSERT_TRUE(WriteFontFile(outside / "away.ttf", bytes));
    std::filesystem::create_symlink(outside / "away.ttf", folder / "link.ttf");
    std::filesystem::create_symlink(folder / "one.ttf", folder / "inner.ttf");

    SetFontFoldersOverride({folder.Path()});
    std::vector<std::string> paths;
    GetOSFontFiles(paths);
    SetFontFoldersOverride({});
    std::vector<std::string> names;
    // Cuts off the folder and the separator after it, which leaves relative names to compare.
    for (const std::string& path : paths)
        names.push_back(path.substr(folder.Path().size() + 1));
    // "two.TTF" fails on case and "deeper.ttf" lies one level too deep. "threettf" is listed
    // because the suffix is matched without its dot. The comparison is exact, so the sorted order
    // is checked as well.
    EXPECT_EQ(names, (std::vector<std::string>{"a/b/c/deep.ttc", "four.otf", "inner.ttf", "one.ttf", "threettf"}));
}

TEST(SystemFontLookupTest, CollectionFacesAndStyleNamesDecideTheMap)
{
    TemporaryFolder folder;
    std::vector<TrueTypeFace> faces = {MakeBoxFace("Trio", "Regular"), MakeBoxFace("Trio", "Bold"),
                                       MakeBoxFace("Trio", "Italic")};
    faces[1].bold = true;
    faces[2].italic = true;
    ASSERT_TRUE(WriteFontFile(folder / "Trio.ttc", WriteTrueTypeCollection(faces)));
    // Two bold faces: the later one takes the key only with the exact style name "Bold".
    TrueTypeFace heavy = MakeBoxFace("Duo", "Heavy");
    heavy.bold = true;
    TrueTypeFace bold = MakeBoxFace("Duo", "Bold");
    bold.bold = true;
    TrueTypeFace black = MakeBoxFace("Duo", "Black");
    black.bold = true;
    // The prefixes a, b and c fix the order of the files. Heavy takes the bold key first, Bold
    // replaces it, and Black, coming last, does not.
    ASSERT_TRUE(WriteFontFile(folder / "a-heavy.ttf", WriteTrueTypeFont(heavy)));
    ASSERT_TRUE(WriteFontFile(folder / "b-bold.ttf", WriteTrueTypeFont(bold)));
    ASSERT_TRUE(WriteFontFile(folder / "c-black.ttf", WriteTrueTypeFont(black)));
    // A file the presets name is trusted without being opened.
    ASSERT_TRUE(WriteFontFile(folder / "DejaVuSans.ttf", {1, 2, 3}));

    ScopedFontFolder scoped(folder.Path());
    const OSFontMap& map = GetOSFontMap();
    // Style 0 is plain, 1 bold and 2 italic, which here matches the order of the faces in the
    // collection.
    for (uint32_t style = 0; style < 3; ++style)
    {
        auto it = map.find({"Trio", style});
        ASSERT_NE(it, map.end()) << style;
        EXPECT_EQ(it->second.faceIndex, int(style == 0 ? 0 : style == 1 ? 1 : 2));
    }
    ASSERT_NE(map.find({"Duo", 1}), map.end());
    EXPECT_EQ(map.find({"Duo", 1})->second.path, folder / "b-bold.ttf");
    ASSERT_NE(map.find({"DejaVu Sans", 0}), map.end());
    EXPECT_EQ(map.find({"DejaVu Sans", 0})->second.path, folder / "DejaVuSans.ttf");
}

TEST(SystemFontLookupTest, FallbackFamiliesEndWithTheInstalledFamily)
{
    const std::vector<std::string>& names = GetFallbackFontNames();
    ASSERT_EQ(names.size(), 12u);
    EXPECT_EQ(names.front(), "Arial");
    EXPECT_EQ(names[10], "LastResort");
    EXPECT_EQ(names.back(), "DejaVu Sans");
}

TEST(SystemFontLookupTest, MetadataOfNamelessOrDamagedFiles)
{
    TemporaryFolder folder;
    TrueTypeFace nameless = MakeBoxFace("x");
    nameless.writeNames = false;
    // The font is well formed apart from its names, so the missing names alone make the lookup
    // fail.
    ASSERT_TRUE(WriteFontFile(folder / "nameless.ttf", WriteTrueTypeFont(nameless)));
    // Starts with the usual TrueType version bytes and then breaks off, so the content fails
    // rather than the file type.
    ASSERT_TRUE(WriteFontFile(folder / "damaged.ttf", {0, 1, 0, 0, 9}));
    std::string family, style;
    int32_t styleFlags = 0, faceFlags = 0, face = 0;
    EXPECT_FALSE(GetFontMetadata(folder / "nameless.ttf", family, style, styleFlags, faceFlags, face));
    // Set back before the next call so that it does not start from a value left by the last one.
    face = 0;
    EXPECT_FALSE(GetFontMetadata(folder / "damaged.ttf", family, style, styleFlags, faceFlags, face));
    face = 0;
    // No such file is needed: family and style come from the file name alone.
    EXPECT_TRUE(GetFontMetadata("/anywhere/DejaVuSans-Bold.ttf", family, style, styleFlags, faceFlags, face));
    EXPECT_EQ(family, "DejaVu Sans");
    EXPECT_EQ(style, "Bold");
    // Bold is 2 in these flags but 1 in the style of a map key, so the two must not be mixed up.
    EXPECT_EQ(styleFlags, 2);
}
} // namespace Tarne

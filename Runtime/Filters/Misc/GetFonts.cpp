/*
 * Finds the font files installed on the system and indexes them by family and style.
 * BuildOSFontMap drives the work: GetOSFontFiles settles the folder list and walks it,
 * GetFontMetadata names each face from the preset table or through FreeType, and the map keeps one
 * file and face index per family and style. The folder list, presets, fallback names and map are
 * process-wide, made on first use and accessed without locks. The map has its own destroy call,
 * which CleanupFontFolders does not make.
 */
#include "Runtime/Filters/Misc/GetFonts.h"

#include "Runtime/Filters/Misc/DynamicFontFreeType.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <cstring>
#include <cstdlib>
#include <dirent.h>
#include <set>
#include <sys/stat.h>

namespace Tarne
{
namespace
{
std::vector<std::string>* s_FontFolders = nullptr;
// Survives CleanupFontFolders; it stays in force until SetFontFoldersOverride gets an empty list.
std::vector<std::string> s_FolderOverride;
std::map<std::string, FontMetadataPreset>* s_Presets = nullptr;
std::vector<std::string>* s_FallbackNames = nullptr;
OSFontMap* s_OSFontMap = nullptr;

// The files of the packaged DejaVu core fonts, as FreeType reads them.
void BuildFontMetadataPresets(std::map<std::string, FontMetadataPreset>& presets)
{
    // Both face flag values used here are odd, so the scalable bit is set; without it
    // BuildOSFontMap would drop the font.
    presets["DejaVuSans"] = {"DejaVu Sans", "Book", 0, 2649};
    presets["DejaVuSans-Bold"] = {"DejaVu Sans", "Bold", 2, 2649};
    presets["DejaVuSansMono"] = {"DejaVu Sans Mono", "Book", 0, 2589};
    presets["DejaVuSansMono-Bold"] = {"DejaVu Sans Mono", "Bold", 2, 2589};
    presets["DejaVuSerif"] = {"DejaVu Serif", "Book", 0, 2649};
    presets["DejaVuSerif-Bold"] = {"DejaVu Serif", "Bold", 2, 2649};
}

// The user's folder goes first, and that order decides which of two equally named fonts
// BuildOSFontMap meets first. A variable that is set but empty counts as unset.
void AddXDGFolders(std::vector<std::string>& folders)
{
    const char* home = std::getenv("XDG_DATA_HOME");
    if (home != nullptr && home[0] != 0)
        folders.push_back(AppendPathName(home, "fonts"));
    else if (const char* user = std::getenv("HOME"); user != nullptr && user[0] != 0)
        folders.push_back(AppendPathName(AppendPathName(user, ".local/share"), "fonts"));
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    const std::string list = dirs != nullptr && dirs[0] != 0 ? dirs : "/usr/local/share:/usr/share";
    size_t start = 0;
    while (start <= list.size())
    {
        // The last entry has no colon, so the end is capped at the list's size and the next start
        // lies past it. "/a::/b" gives "/a/fonts", skips the empty entry at 3, gives "/b/fonts"
        // and stops with start at 7.
        const size_t end = std::min(list.find(':', start), list.size());
        if (end > start)
            folders.push_back(AppendPathName(list.substr(start, end - start), "fonts"));
        start = end + 1;
    }
}

bool HasFontSuffix(const std::string& path)
{
    for (const char* suffix : {"ttf", "ttc", "otf", "dfont"})
    {
        const size_t n = std::strlen(suffix);
        if (path.size() >= n && path.compare(path.size() - n, n, suffix) == 0)
            return true;
    }
    return false;
}

bool IsInside(const std::string& path, const std::string& root)
{
    // The character after the root must be a slash, or "/usr/fonts2/a.ttf" would count as inside
    // "/usr/fonts".
    return path.size() >= root.size() && path.compare(0, root.size(), root) == 0 &&
           (path.size() == root.size() || path[root.size()] == '/');
}

// Depth is 1 for the font folder itself, so with a limit of 4 files are found up to three
// subfolders down. A folder that cannot be opened adds nothing.
void WalkFolder(const std::string& folder, const std::string& realRoot, int depth, std::vector<std::string>& paths)
{
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return;
    // The set sorts the names, since readdir gives no order; reading them all first also lets the
    // handle close before the recursion.
    std::set<std::string> names;
    while (dirent* entry = readdir(dir))
    {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.insert(name);
    }
    closedir(dir);
    for (const std::string& name : names)
    {
        const std::string path = AppendPathName(folder, name);
        struct stat link;
        if (lstat(path.c_str(), &link) != 0)
            continue;
        // lstat sees the link itself. Its target must resolve inside the root, which is why
        // realRoot has to be a resolved path too; dangling links drop out here.
        if (S_ISLNK(link.st_mode))
        {
            char resolved[PATH_MAX];
            if (realpath(path.c_str(), resolved) == nullptr || !IsInside(resolved, realRoot))
                continue;
        }
        struct stat target;
        if (stat(path.c_str(), &target) != 0)
            continue;
        if (S_ISDIR(target.st_mode))
        {
            // Linked folders are not entered even inside the root, so a link to a parent cannot
            // make the walk repeat itself.
            if (depth < kFontFolderDepth && !S_ISLNK(link.st_mode))
                WalkFolder(path, realRoot, depth + 1, paths);
        }
        else if (S_ISREG(target.st_mode) && HasFontSuffix(path))
            paths.push_back(path);
    }
}

// Bit 0 is bold and bit 1 italic here, the reverse of FreeType's style flags, so those must be
// translated before the call.
const char* CanonicalStyleName(uint32_t style)
{
    static const char* const kNames[4] = {"Regular", "Bold", "Italic", "Bold Italic"};
    return kNames[style & 3];
}
} // namespace

// Cleaning up first keeps a second call from leaking. The containers start empty and are filled by
// the functions that need them.
void InitializeFontFolders()
{
    CleanupFontFolders();
    s_FontFolders = new std::vector<std::string>();
    s_Presets = new std::map<std::string, FontMetadataPreset>();
    s_FallbackNames = new std::vector<std::string>();
}

void CleanupFontFolders()
{
    delete s_FontFolders;
    delete s_Presets;
    delete s_FallbackNames;
    s_FontFolders = nullptr;
    s_Presets = nullptr;
    s_FallbackNames = nullptr;
}

void SetFontFoldersOverride(const std::vector<std::string>& folders)
{
    s_FolderOverride = folders;
}

// Holds the folders of the last GetOSFontFiles call and is empty before it. The reference dies
// with CleanupFontFolders.
const std::vector<std::string>& GetFontFolders()
{
    if (s_FontFolders == nullptr)
        s_FontFolders = new std::vector<std::string>();
    return *s_FontFolders;
}

void GetOSFontFiles(std::vector<std::string>& paths)
{
    paths.clear();
    GetFontFolders();
    s_FontFolders->clear();
    if (!s_FolderOverride.empty())
        *s_FontFolders = s_FolderOverride;
    else
        AddXDGFolders(*s_FontFolders);
    for (const std::string& folder : *s_FontFolders)
    {
        char resolved[PATH_MAX];
        if (realpath(folder.c_str(), resolved) == nullptr)
            continue;
        // The walk uses the folder as configured, so the paths keep that spelling; the resolved
        // form serves only the link check.
        WalkFolder(folder, resolved, 1, paths);
    }
}

bool GetFontMetadataPreset(const std::string& baseName, FontMetadataPreset& preset)
{
    if (s_Presets == nullptr)
        s_Presets = new std::map<std::string, FontMetadataPreset>();
    if (s_Presets->empty())
        BuildFontMetadataPresets(*s_Presets);
    auto it = s_Presets->find(baseName);
    if (it == s_Presets->end())
        return false;
    preset = it->second;
    return true;
}

// A preset match goes by file name alone, without opening the file, and leaves face unchanged.
// When false is returned the names and flags are untouched, though face may already hold the face
// count.
bool GetFontMetadata(const std::string& path, std::string& family, std::string& styleName, int32_t& styleFlags,
                     int32_t& faceFlags, int32_t& face)
{
    const std::string base = DeletePathNameExtension(GetLastPathNameComponent(path));
    FontMetadataPreset preset;
    if (GetFontMetadataPreset(base, preset))
    {
        family = preset.family;
        styleName = preset.styleName;
        styleFlags = preset.styleFlags;
        faceFlags = preset.faceFlags;
        return true;
    }
    FT_Library library = GetFreeTypeLibrary();
    FT_Face f = nullptr;
    // A negative index is refused because FreeType takes it as a query for the face count, not as
    // a face to load.
    if (library == nullptr || face < 0 || FT_New_Face(library, path.c_str(), face, &f) != 0)
        return false;
    face = static_cast<int32_t>(f->num_faces);
    const bool named = f->family_name != nullptr;
    if (named)
    {
        family = f->family_name;
        styleName = f->style_name != nullptr ? f->style_name : "";
        // The upper 16 bits of FreeType's style flags carry a named-instance count, not style.
        styleFlags = static_cast<int32_t>(f->style_flags & 0xFFFF);
        faceFlags = static_cast<int32_t>(f->face_flags);
    }
    // The names belong to the face, so they are copied to strings before it is released.
    FT_Done_Face(f);
    return named;
}

OSFontMap& GetOSFontMap()
{
    if (s_OSFontMap == nullptr)
        s_OSFontMap = new OSFontMap();
    return *s_OSFontMap;
}

void DestroyOSFontMap()
{
    delete s_OSFontMap;
    s_OSFontMap = nullptr;
}

// Adds to the map as it stands; entries of an earlier build remain unless DestroyOSFontMap ran
// first.
void BuildOSFontMap()
{
    OSFontMap& map = GetOSFontMap();
    std::vector<std::string> paths;
    GetOSFontFiles(paths);
    for (const std::string& path : paths)
    {
        // The real count is known only after the first read. For a preset n comes back as 0, which
        // ends the loop after one face; a collection of three faces sets it to 3.
        int32_t count = 1;
        for (int32_t i = 0; i < count; ++i)
        {
            std::string family, styleName;
            int32_t styleFlags = 0, faceFlags = 0, n = i;
            const bool ok = GetFontMetadata(path, family, styleName, styleFlags, faceFlags, n);
            if (ok)
                count = n;
            if (!ok || (faceFlags & FT_FACE_FLAG_SCALABLE) == 0)
                continue;
            const uint32_t style = ((styleFlags & FT_STYLE_FLAG_BOLD) ? kFontStyleBold : 0) |
                                   ((styleFlags & FT_STYLE_FLAG_ITALIC) ? kFontStyleItalic : 0);
            const FontRef key{family, style};
            auto it = map.find(key);
            if (it == map.end())
                map[key] = {path, i};
            else if ((it->second.path != path || it->second.faceIndex != i) && styleName == CanonicalStyleName(style))
                it->second = {path, i};
        }
    }
}

const std::vector<std::string>& GetFallbackFontNames()
{
    if (s_FallbackNames == nullptr)
        s_FallbackNames = new std::vector<std::string>();
    if (s_FallbackNames->empty())
        *s_FallbackNames = {"Arial",    "Arial Unicode MS", "Microsoft Sans Serif",     "Microsoft YaHei",
                            "Gulim",    "MS Gothic",        "Hiragino Kaku Gothic ProN", "Heiti TC",
                            "AppleGothic", ".LastResort",   "LastResort",               "DejaVu Sans"};
    return *s_FallbackNames;
}
} // namespace Tarne

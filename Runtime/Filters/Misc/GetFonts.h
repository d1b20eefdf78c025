#pragma once
// The operating system's fonts: the font folders (the XDG data directories' "fonts" folders),
// the metadata of each font file (a table of known files, else FreeType) and the fixed list of
// fallback families the face search tries last. Process-wide, main thread only.

#include "Runtime/Filters/Misc/Font.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Tarne
{
struct FontMetadataPreset
{
    std::string family;
    std::string styleName;
    int32_t styleFlags = 0; // FreeType's: bit 0 italic, bit 1 bold
    int32_t faceFlags = 0;  // FreeType's; bit 0 scalable
};

struct OSFont
{
    std::string path;
    int32_t faceIndex = 0;
};
using OSFontMap = std::map<FontRef, OSFont>;

// Folders are walked this many levels below each font folder.
constexpr int kFontFolderDepth = 4;

void InitializeFontFolders();
void CleanupFontFolders();
// Tests replace the font folders; an empty list returns to the XDG folders.
void SetFontFoldersOverride(const std::vector<std::string>& folders);
const std::vector<std::string>& GetFontFolders();
// Every path below the folders ending in "ttf", "ttc", "otf" or "dfont" (case-sensitive, no dot
// needed), in ascending order per folder; symbolic links that lead out of a folder are skipped.
void GetOSFontFiles(std::vector<std::string>& paths);
bool GetFontMetadataPreset(const std::string& baseName, FontMetadataPreset& preset);
// face: on entry the face index to read; after a FreeType read the file's face count.
bool GetFontMetadata(const std::string& path, std::string& family, std::string& styleName, int32_t& styleFlags,
                     int32_t& faceFlags, int32_t& face);
void BuildOSFontMap();
OSFontMap& GetOSFontMap();
void DestroyOSFontMap();
const std::vector<std::string>& GetFallbackFontNames();
} // namespace Tarne

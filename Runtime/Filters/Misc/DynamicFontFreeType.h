#pragma once
// The glyph source of dynamic fonts over FreeType: one library for the process, the faces of each
// font (its embedded file, then faces found through its fallbacks and the operating system's
// fonts), and the rendering of one glyph into 8-bit coverage. Main thread only.

#include "Runtime/Filters/Misc/Font.h"

#include <cstdint>
#include <string>
#include <vector>

struct FT_LibraryRec_;

namespace Tarne
{
void InitializeDynamicFonts();
void CleanupDynamicFonts();
// Null before InitializeDynamicFonts or when FreeType failed to start.
FT_LibraryRec_* GetFreeTypeLibrary();

// Opens m_FontData and files the face (and, for a styled file, again as style 0).
void LoadEmbeddedFace(Font& font);
void CloseFontFaces(FaceTable& faces);

FT_FaceRec_* GetFaceForFontRef(FaceTable& faces, const FontRef& ref, const std::vector<PPtr<Font>>& fallbackFonts);
// Null when no face draws the character; else glyphIndex (when given) receives its nonzero index there.
FT_FaceRec_* GetFaceForFontRefWithCharacter(FaceTable& faces, const FontRef& ref,
                                            const std::vector<PPtr<Font>>& fallbackFonts, int character,
                                            uint32_t* glyphIndex = nullptr);
FT_FaceRec_* GetFaceForCharacter(FaceTable& faces, const std::vector<std::string>& names,
                                 const std::vector<PPtr<Font>>& fallbackFonts, uint32_t style, int character,
                                 uint32_t* glyphIndex = nullptr);

struct RenderedGlyph
{
    const uint8_t* bitmap = nullptr; // null for a blank or missing glyph
    uint32_t width = 0, rows = 0, pitch = 0;
    Rectf vert = Rectf(0, 0, 0, 0); // left, top minus the ascent (y up from the line top), width, -rows
    float advance = 0.0f;
};
// style already holds m_DefaultStyle. False when no face draws the character; out stays as given.
bool RenderGlyph(Font& font, int character, int size, uint32_t style, RenderedGlyph& out);
int32_t GetLoadFlagsForRenderingMode(int mode);
inline bool IsRenderableCharacter(int character)
{
    return character > 31;
}
} // namespace Tarne

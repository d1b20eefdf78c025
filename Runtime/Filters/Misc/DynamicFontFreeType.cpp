/*
 * Finds a FreeType face that can draw a character and renders that one glyph as coverage bytes.
 * RenderGlyph drives the search through the font's names and then the general fallback families;
 * each candidate passes through GetFaceForFontRef, which opens a system font file when it is first
 * wanted and files the face in the asking font's table. The library handle and the conversion
 * bitmap are shared by all fonts, so InitializeDynamicFonts must run before a face is opened, and
 * the pixels handed back must be copied before the next glyph is rendered.
 */
#include "Runtime/Filters/Misc/DynamicFontFreeType.h"

#include "Runtime/Filters/Misc/GetFonts.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Tarne
{
namespace
{
// Null also means that FreeType is unavailable: the code that opens faces or renders tests it and
// then gives no face or glyph.
FT_Library s_Library = nullptr;
// Tells that InitializeDynamicFonts has run, even if FreeType failed to start, so cleanup still
// has to test the handle itself.
bool s_LibraryInitialized = false;
FT_Bitmap s_ConvertBitmap;
bool s_HasConvertBitmap = false;

// The character's glyph in the face; 0 when the face has none or there is no face.
uint32_t GlyphIndexOf(FT_Face face, int character)
{
    // Index 0 is FreeType's missing glyph, so one value covers both cases and callers need a
    // single test.
    return face != nullptr ? FT_Get_Char_Index(face, static_cast<FT_ULong>(character)) : 0;
}

// Cuts the first occurrence of part out of name; true when there was one.
bool CutOut(std::string& name, const char* part)
{
    const size_t at = name.find(part);
    if (at == std::string::npos)
        return false;
    name.erase(at, std::strlen(part));
    return true;
}

FT_Face FindFace(Font& font, const std::vector<std::string>& names, uint32_t style, int character, uint32_t* glyphIndex)
{
    return GetFaceForCharacter(font.GetFaceTable(), names, font.GetFallbackFonts(), style, character, glyphIndex);
}
} // namespace

void Font::InitializeClass()
{
    InitializeDynamicFonts();
}

void Font::CleanupClass()
{
    CleanupDynamicFonts();
}

FT_LibraryRec_* GetFreeTypeLibrary()
{
    return s_Library;
}

void InitializeDynamicFonts()
{
    InitializeFontFolders();
    GetOSFontMap().clear();
    if (FT_Init_FreeType(&s_Library) != 0)
    {
        s_Library = nullptr;
        ErrorAtLine("Could not initialize FreeType", __LINE__);
    }
    BuildOSFontMap();
    s_LibraryInitialized = true;
}

void CleanupDynamicFonts()
{
    // The bitmap's memory comes from the library's allocator, so it has to be released before
    // FT_Done_FreeType.
    if (s_HasConvertBitmap)
    {
        FT_Bitmap_Done(s_Library, &s_ConvertBitmap);
        s_HasConvertBitmap = false;
    }
    if (s_LibraryInitialized)
    {
        if (s_Library != nullptr)
            FT_Done_FreeType(s_Library);
        // The null handle is what tells CloseFontFaces, when a font is destroyed later, to leave
        // the dead face pointers alone.
        s_Library = nullptr;
        s_LibraryInitialized = false;
    }
    DestroyOSFontMap();
    CleanupFontFolders();
}

void CloseFontFaces(FaceTable& faces)
{
    // Faces die with the library; after CleanupDynamicFonts they are already gone.
    if (s_Library != nullptr)
        for (auto& [ref, face] : faces)
            if (face != nullptr)
                FT_Done_Face(face);
    faces.clear();
}

void LoadEmbeddedFace(Font& font)
{
    std::vector<uint8_t>& data = font.GetFontData();
    if (data.empty() || s_Library == nullptr)
        return;
    FT_Face face = nullptr;
    // FreeType reads the file image in place and does not copy it, so the bytes have to stay
    // unchanged at their address for as long as the face is open.
    if (FT_New_Memory_Face(s_Library, data.data(), static_cast<FT_Long>(data.size()), 0, &face) != 0)
    {
        ErrorAtLine("Failed to load font from memory", __LINE__);
        return;
    }
    const std::string family = face->family_name != nullptr ? face->family_name : "Unreadeable font name.";
    std::vector<std::string> names = font.GetFontNames();
    // Names are tried in order, so the embedded family goes first: {"Foo"} with a file of family
    // "Bar" becomes {"Bar", "Foo"}. A second load finds it in front and does not add it again.
    if (names.empty() || names.front() != family)
    {
        names.insert(names.begin(), family);
        // The raw setter skips the texture reset of SetFontNames; AwakeFromLoad does that itself
        // after this call.
        font.SetFontNamesRaw(names);
    }
    const uint32_t style = ((face->style_flags & FT_STYLE_FLAG_BOLD) ? kFontStyleBold : 0) |
                           ((face->style_flags & FT_STYLE_FLAG_ITALIC) ? kFontStyleItalic : 0);
    FaceTable& faces = font.GetFaceTable();
    // A face already filed under the key (a second load) is closed, not leaked.
    auto replace = [&faces](const FontRef& ref, FT_Face f) {
        auto it = faces.find(ref);
        if (it != faces.end() && it->second != nullptr && it->second != f)
            FT_Done_Face(it->second);
        faces[ref] = f;
    };
    replace({family, style}, face);
    if (style != 0)
    {
        // The style 0 entry gets a face of its own, because CloseFontFaces closes each entry and a
        // shared face would be closed twice. It lets a plain request, or one for a style the file
        // lacks, still find a bold or italic file.
        FT_Face regular = nullptr;
        if (FT_New_Memory_Face(s_Library, data.data(), static_cast<FT_Long>(data.size()), 0, &regular) == 0)
            replace({family, 0}, regular);
    }
}

FT_FaceRec_* GetFaceForFontRef(FaceTable& faces, const FontRef& ref, const std::vector<PPtr<Font>>& fallbackFonts)
{
    // A recorded null is returned as well, and then neither the fallbacks nor the system map are
    // asked.
    if (auto it = faces.find(ref); it != faces.end())
        return it->second;
    // Just the tables of the direct fallbacks are read: their own fallbacks are not followed, no
    // file is opened for them, and a face found here stays owned by the fallback font.
    for (const PPtr<Font>& fallback : fallbackFonts)
    {
        Font* font = fallback.Deref();
        if (font == nullptr)
            continue;
        FaceTable& theirs = font->GetFaceTable();
        if (auto it = theirs.find(ref); it != theirs.end())
            return it->second;
    }
    OSFontMap& map = GetOSFontMap();
    auto os = map.find(ref);
    // A reference the system map does not know is not recorded, so it is searched for again next
    // time, unlike a file that failed to open.
    if (os == map.end() || os->second.path.empty())
        return nullptr;
    FT_Face face = nullptr;
    if (s_Library == nullptr || FT_New_Face(s_Library, os->second.path.c_str(), os->second.faceIndex, &face) != 0)
        face = nullptr;
    faces[ref] = face;
    return face;
}

FT_FaceRec_* GetFaceForFontRefWithCharacter(FaceTable& faces, const FontRef& ref,
                                            const std::vector<PPtr<Font>>& fallbackFonts, int character,
                                            uint32_t* glyphIndex)
{
    FT_Face face = GetFaceForFontRef(faces, ref, fallbackFonts);
    uint32_t index = GlyphIndexOf(face, character);
    // A styled request that fails drops straight to the plain face: style 3 tries 3, then 0, but
    // not 1 or 2. RenderGlyph makes up for the missing style with a transform.
    if (index == 0 && ref.style != 0)
    {
        face = GetFaceForFontRef(faces, {ref.family, 0}, fallbackFonts);
        index = GlyphIndexOf(face, character);
    }
    if (index == 0)
        return nullptr;
    // Written on success alone, so a caller that tries several faces does not receive the index of
    // a rejected one.
    if (glyphIndex != nullptr)
        *glyphIndex = index;
    return face;
}

FT_FaceRec_* GetFaceForCharacter(FaceTable& faces, const std::vector<std::string>& names,
                                 const std::vector<PPtr<Font>>& fallbackFonts, uint32_t style, int character,
                                 uint32_t* glyphIndex)
{
    for (const std::string& name : names)
    {
        if (FT_Face face = GetFaceForFontRefWithCharacter(faces, {name, style}, fallbackFonts, character, glyphIndex))
            return face;
        // A name may carry its style in words. "Arial Bold" asked for in italic (2) is first
        // looked up as written; then " Bold" is cut out, leaving "Arial" with style 2 | 1 = 3.
        std::string bare = name;
        uint32_t bareStyle = style;
        if (CutOut(bare, " Bold"))
            bareStyle |= kFontStyleBold;
        if (CutOut(bare, " Italic"))
            bareStyle |= kFontStyleItalic;
        if (FT_Face face = GetFaceForFontRefWithCharacter(faces, {bare, bareStyle}, fallbackFonts, character, glyphIndex))
            return face;
    }
    for (const std::string& family : GetFallbackFontNames())
        if (FT_Face face = GetFaceForFontRefWithCharacter(faces, {family, style}, fallbackFonts, character, glyphIndex))
            return face;
    return nullptr;
}

// The result serves twice: FT_Load_Glyph takes it whole, and RenderGlyph reads the render mode
// from bits 16 to 19.
int32_t GetLoadFlagsForRenderingMode(int mode)
{
    switch (mode)
    {
    case 0:
    case 3:
        return FT_LOAD_NO_HINTING;
    case 1:
        return FT_LOAD_DEFAULT;
    case 2:
        return FT_LOAD_TARGET_MONO;
    default:
        ErrorAtLine("Unknown font rendering mode.", __LINE__);
        return FT_LOAD_NO_HINTING;
    }
}

bool RenderGlyph(Font& font, int character, int size, uint32_t style, RenderedGlyph& out)
{
    if (s_Library == nullptr)
        return false;
    // Replaced before the limit check, so the font's default size is held to the limit too.
    if (size == 0)
        size = font.GetFontSize();
    // No texture could hold such a glyph; FreeType is not asked to render it.
    if (size > Font::kMaxTextureSize)
    {
        ErrorAtLine(Format("Font size %d is larger than the largest font texture (%d).", size, Font::kMaxTextureSize),
                    __LINE__);
        return false;
    }
    const std::vector<std::string>& names = font.GetFontNames();
    // The look-up that finds the face has the glyph's index too: it is not looked up again.
    uint32_t glyphIndex = 0;
    FT_Face face = FindFace(font, names, style, character, &glyphIndex);
    if (face == nullptr)
    {
        Object* builtin = GetBuiltinResourceManager().GetResource(Font::kClassID, "Arial.ttf");
        Font* fallback = dynamic_pptr_cast<Font>(builtin);
        // The second search uses the same names with the built-in font's table and fallbacks, and
        // faces it opens are filed there. If the font is the built-in one itself, the search would
        // merely repeat.
        if (fallback != nullptr && fallback != &font)
            face = GetFaceForCharacter(fallback->GetFaceTable(), names, fallback->GetFallbackFonts(), style, character,
                                       &glyphIndex);
    }
    if (face == nullptr)
        return false;

    // 16.16 fixed point, 0x10000 being 1. A style the face lacks is imitated: bold stretches x by
    // 0x14000 = 1.25, italic adds 0x4000 = 0.25 of the height to x, so a point 8 pixels up moves 2
    // to the right. A face that has the style built in is left alone, or it would be applied
    // twice.
    FT_Matrix matrix = {0x10000, 0, 0, 0x10000};
    if (!(face->style_flags & FT_STYLE_FLAG_BOLD) && (style & kFontStyleBold))
        matrix.xx = 0x14000;
    if (!(face->style_flags & FT_STYLE_FLAG_ITALIC) && (style & kFontStyleItalic))
        matrix.xy = 0x4000;
    // Set for each glyph, identity included, because the face keeps its transform and the previous
    // glyph may have been slanted.
    FT_Set_Transform(face, &matrix, nullptr);
    // 26.6 fixed point at 72 dpi: one point is one pixel. Sizes beyond the texture limit were
    // refused by the caller. Only this function sizes the faces, and it notes the size it set in
    // the face's client field, so a run of glyphs of one size sets it once.
    if (size <= 0)
        return false;
    const FT_F26Dot6 charSize = static_cast<FT_F26Dot6>(size * 64.0);
    // The size itself kept as a pointer value and not dereferenced: 16 pixels give 1024. It is
    // never null, as size is above 0 here, so a new face with its null field does get sized.
    void* const sizeNote = reinterpret_cast<void*>(static_cast<intptr_t>(charSize));
    if (face->generic.data != sizeNote)
    {
        // Cleared first, so a failed call leaves no note of a size the face may not have.
        face->generic.data = nullptr;
        if (FT_Set_Char_Size(face, 0, charSize, 72, 72) != 0)
            return false;
        face->generic.data = sizeNote;
    }
    const int32_t flags = GetLoadFlagsForRenderingMode(font.GetRenderingMode());
    if (FT_Load_Glyph(face, glyphIndex, flags) != 0)
        return false;
    FT_GlyphSlot slot = face->glyph;
    // A corrupt outline may span more pixels than any font texture holds: its bitmap would cost
    // that much memory only for the texture to refuse it.
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE)
    {
        FT_BBox box;
        FT_Outline_Get_CBox(&slot->outline, &box);
        // The box is in 1/64 pixel: from -32 to 700 is 732 / 64 = 11.4, so 12 pixels. Subtracting
        // as doubles cannot overflow on extreme coordinates.
        const double width = std::ceil((double(box.xMax) - double(box.xMin)) / 64.0);
        const double height = std::ceil((double(box.yMax) - double(box.yMin)) / 64.0);
        if (width > Font::kMaxTextureSize || height > Font::kMaxTextureSize)
        {
            ErrorAtLine(Format("Glyph %u of size %d spans %.0f x %.0f pixels, more than the largest font texture (%d).",
                               glyphIndex, size, width, height, Font::kMaxTextureSize),
                        __LINE__);
            return false;
        }
    }
    // A glyph loaded as a ready bitmap is not rendered again. For the others, rendering mode 2 has
    // flags 0x20000, which yields FreeType's mono mode (2); the remaining modes yield 0, normal.
    if (slot->format != FT_GLYPH_FORMAT_BITMAP &&
        FT_Render_Glyph(slot, static_cast<FT_Render_Mode>((flags >> 16) & 15)) != 0)
        return false;

    const FT_Bitmap* bitmap = &slot->bitmap;
    // An empty bitmap (a space) needs no conversion, which would keep the last glyph's pixels.
    if (bitmap->pixel_mode != FT_PIXEL_MODE_GRAY && size_t(bitmap->rows) * bitmap->width != 0)
    {
        if (!s_HasConvertBitmap)
        {
            FT_Bitmap_New(&s_ConvertBitmap);
            s_HasConvertBitmap = true;
        }
        // Gives one byte a pixel with rows padded to a multiple of 4: a glyph 5 pixels wide has a
        // pitch of 8.
        if (FT_Bitmap_Convert(s_Library, bitmap, &s_ConvertBitmap, 4) != 0)
            return false;
        bitmap = &s_ConvertBitmap;
        // Converted bytes run from 0 to levels - 1. Mono has 2 levels, so 1 becomes 255; with 4
        // levels the scale is 85 and 2 becomes 170.
        const int levels = s_ConvertBitmap.num_grays;
        if (levels != 256)
        {
            const size_t bytes = size_t(s_ConvertBitmap.rows) * size_t(std::abs(s_ConvertBitmap.pitch));
            // One level has no steps to spread: any coverage is full coverage.
            const double scale = levels > 1 ? 1.0 / (levels - 1) * 255.0 : 0.0;
            for (size_t i = 0; i < bytes; ++i)
            {
                uint8_t& v = s_ConvertBitmap.buffer[i];
                v = levels > 1 ? static_cast<uint8_t>(std::min(255.0, v * scale)) : (v != 0 ? 255 : 0);
            }
        }
    }
    out.width = bitmap->width;
    out.rows = bitmap->rows;
    out.pitch = static_cast<uint32_t>(std::abs(bitmap->pitch));
    // bitmap_top counts up from the baseline, and subtracting the ascent moves the origin to the
    // line top: top 12 with ascent 15 gives -3, and 10 rows reach down to -13.
    out.vert = Rectf(static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top) - font.GetAscent(),
                     static_cast<float>(bitmap->width), -static_cast<float>(bitmap->rows));
    // 26.6 fixed point rounded to the nearest whole pixel, halves up: 480 / 64 = 7.5 becomes 8.
    out.advance = static_cast<float>(std::floor(static_cast<double>(slot->advance.x) / 64.0 + 0.5));
    out.bitmap = size_t(bitmap->rows) * bitmap->width != 0 ? bitmap->buffer : nullptr;
    return true;
}
} // namespace Tarne

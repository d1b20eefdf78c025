#pragma once
// The font asset: a glyph table mapping characters to rectangles of a glyph texture, layout
// metrics and, for dynamic fonts (m_ConvertCase -2), the font file and family names that glyphs
// are rendered from on demand into the font's Alpha8 texture (FontTexture.cpp). Main thread only.

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Filters/Misc/RichText.h"
#include "Runtime/Utilities/Rectf.h"

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct FT_FaceRec_;

namespace Tarne
{
class Material;
class Texture;
class Texture2D;
struct GlyphTarget;

// FontStyle bits.
constexpr uint32_t kFontStyleBold = 1;
constexpr uint32_t kFontStyleItalic = 2;

struct CharacterInfo
{
    static constexpr std::string_view kTypeName = "CharacterInfo";
    static constexpr uint32_t kEmptyIndex = 0xFFFFFFFF;

    uint32_t index = kEmptyIndex; // glyph index: character minus m_AsciiStartOffset, after case conversion
    // Texture rectangle in 0-1 units; dynamic glyphs keep y on the far row with a negative height.
    Rectf uv = Rectf(0, 0, 0, 0);
    // Quad from the pen in pixels: left, top measured up from the line top, width, negative height.
    Rectf vert = Rectf(0, 0, 0, 0);
    float width = 0.0f; // advance in pixels
    int32_t size = 0;   // 0 = m_FontSize
    uint32_t style = 0;
    int32_t lastUsedFrame = 0; // font cache frame of the last add or hit
    bool flipped = false;      // stored turned in the texture

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// Family name and FontStyle, ordered by the name's bytes, then the style.
struct FontRef
{
    std::string family;
    uint32_t style = 0;
    friend bool operator<(const FontRef& a, const FontRef& b)
    {
        const int order = a.family.compare(b.family);
        return order != 0 ? order < 0 : a.style < b.style;
    }
};
// FreeType faces of one font; a null face records a failed open, which is not retried.
using FaceTable = std::map<FontRef, FT_FaceRec_*>;

struct KerningPair
{
    uint16_t left, right;
    friend bool operator<(const KerningPair& a, const KerningPair& b)
    {
        return a.left != b.left ? a.left < b.left : a.right < b.right;
    }
};
// In file order; files store them ascending by (left, right), which the layout's search needs.
using KerningValues = std::vector<std::pair<std::pair<uint16_t, uint16_t>, float>>;

// A rectangle of the packer's current cell, cell-relative.
struct PackedRect
{
    int32_t x, y, width, height;
};
// A free corner, ordered by x + y, then x.
// A used rectangle's far edge in one axis (x + width or y + height), kept beside its index so
// a search by edge reads one array.
struct PackEdge
{
    int32_t far;
    uint32_t rect;
};

struct PackCorner
{
    int32_t x, y;
    friend bool operator<(const PackCorner& a, const PackCorner& b)
    {
        const int32_t sa = a.x + a.y, sb = b.x + b.y;
        return sa != sb ? sa < sb : a.x < b.x;
    }
};

class Font : public NamedObject
{
public:
    static constexpr std::string_view kClassName = "Font";
    static constexpr int kClassID = EngineClassID(kClassName);
    static constexpr int kClassVersion = 4;
    static constexpr int kDynamicConvertCase = -2;
    static constexpr int kMaxTextureSize = 4096;
    using Super = NamedObject;

    Font(MemLabelId memLabel, ObjectCreationMode mode);
    ~Font() override;
    int GetClassIDVirtual() const override { return kClassID; }
    void Reset() override;
    void AwakeFromLoad(int awakeMode) override;
    // Converts an old-format font (negative m_PixelScale).
    void CheckConsistency() override;
    TARNE_DECLARE_TRANSFERS();

    // FreeType and the operating system's font map (DynamicFontFreeType.cpp).
    static void InitializeClass();
    static void CleanupClass();

    bool IsDynamic() const { return m_ConvertCase == kDynamicConvertCase; }

    // --- Glyph queries; size 0 and style 0 are the font's defaults.
    int CharToIndex(int character) const;
    void GetCharacterRenderInfo(int character, int size, uint32_t style, Rectf& vert, Rectf& uv, bool& flipped) const;
    float GetCharacterWidth(int character, int size = 0, uint32_t style = 0) const;
    // Both of the above from one look-up (width as GetCharacterWidth gives it).
    void GetCharacterMetrics(int character, int size, uint32_t style, Rectf& vert, Rectf& uv, bool& flipped,
                             float& width) const
    {
        // A refused override is reported by each of the two queries.
        if (!IsDynamic() && ((size != 0 && size != m_FontSize) || style != 0))
            return GetRefusedCharacterMetrics(character, size, style, vert, uv, flipped, width);
        if (const CharacterInfo* info = FindCharacter(character, size, style))
        {
            vert = info->vert;
            uv = info->uv;
            flipped = info->flipped;
            width = info->width * m_Kerning;
            return;
        }
        vert = uv = Rectf(0, 0, 0, 0);
        flipped = false;
        width = 0.0f;
    }
    // A hit stamps the glyph's last used frame.
    bool HasCharacterInTexture(int character, int size, uint32_t style);
    bool HasCharacter(int character, int size = 0, uint32_t style = 0);
    float GetLineSpacing(int size = 0) const;

    // --- Changes
    void SetFontNames(const std::vector<std::string>& names);
    void SetCharacterInfos(const std::vector<CharacterInfo>& records);
    void CacheRects();
    void CacheCharacterInfo(const CharacterInfo& info, uint32_t rectIndex);

    // --- The dynamic texture (FontTexture.cpp)
    // True when every renderable character of the text is in the texture afterwards.
    bool RequestCharacters(const uint16_t* text, int length, int size, uint32_t style,
                           const std::vector<TextFormatChange>& formatChanges);
    bool ResetCachedTexture();
    // False only when the texture is full. The target is the texture as the pass took it.
    bool AddCharacterToTexture(int character, int size, uint32_t style, const GlyphTarget& target);
    void AddCharacterInfoEntry(const Rectf& uv, const Rectf& vert, float advance, int character, bool flipped, int size,
                               uint32_t style);
    void GrowTexture(int maxSize);
    void ResetPacker();
    bool IsRectFree(const PackedRect& r) const;
    // Moves a free rectangle left, then up, as far as it stays free and off row and column 0.
    void SlideLeftAndUp(PackedRect& r) const;
    void AddUsedRect(const PackedRect& r);
    void UpdateRectGrid() const;
    // The text followed by every glyph used this frame; sizes and styles -1 for the text's own.
    void CollectUsedCharacters(const uint16_t* text, int length, std::vector<uint16_t>& characters,
                               std::vector<int32_t>& sizes, std::vector<int32_t>& styles) const;

    // --- Accessors
    Texture* GetTexture() const;
    Material* GetMaterial() const;
    PPtr<Texture>& TextureReference() { return m_Texture; }
    PPtr<Material>& MaterialReference() { return m_DefaultMaterial; }
    int GetFontSize() const { return m_FontSize; }
    float GetAscent() const { return m_Ascent; }
    float GetPixelScale() const { return m_PixelScale; }
    int GetConvertCase() const { return m_ConvertCase; }
    const KerningValues& GetKerningValues() const { return m_KerningValues; }
    const std::vector<CharacterInfo>& GetCharacterRects() const { return m_CharacterRects; }
    const std::vector<std::string>& GetFontNames() const { return m_FontNames; }
    std::vector<PPtr<Font>>& GetFallbackFonts() { return m_FallbackFonts; }
    std::vector<uint8_t>& GetFontData() { return m_FontData; }
    FaceTable& GetFaceTable() { return m_FaceTable; }
    int GetRenderingMode() const { return m_FontRenderingMode; }
    int GetTextureWidth() const { return int(m_TexWidth); }
    int GetTextureHeight() const { return int(m_TexHeight); }
    int GetCellSize() const { return int(m_CellSize); }
    int GetCellIndex() const { return int(m_CellIndex); }
    const std::vector<PackedRect>& GetUsedRects() const { return m_UsedRects; }

    // Setters for writers of font assets and for tests.
    void SetConvertCase(int value) { m_ConvertCase = value, m_HasAnsweredRequest = false; }
    void SetFontSize(int size) { m_FontSize = size, m_HasAnsweredRequest = false; }
    void SetAscent(float ascent) { m_Ascent = ascent; }
    void SetLineSpacingValue(float spacing) { m_LineSpacing = spacing; }
    void SetKerning(float kerning) { m_Kerning = kerning; }
    void SetAsciiStartOffset(int offset) { m_AsciiStartOffset = offset, m_HasAnsweredRequest = false; }
    void SetCharacterSpacing(int spacing) { m_CharacterSpacing = spacing; }
    void SetCharacterPadding(int padding) { m_CharacterPadding = padding; }
    void SetPixelScale(float scale) { m_PixelScale = scale; }
    void SetDefaultStyle(uint32_t style) { m_DefaultStyle = style; }
    void SetRenderingMode(int mode) { m_FontRenderingMode = mode; }
    void SetKerningValues(KerningValues values) { m_KerningValues = std::move(values); }
    void SetFontData(std::vector<uint8_t> data) { m_FontData = std::move(data); }
    void SetFontNamesRaw(std::vector<std::string> names) { m_FontNames = std::move(names); }
    void SetTextureSize(uint32_t width, uint32_t height)
    {
        m_TexWidth = width;
        m_TexHeight = height;
    }
    void SetCellSize(uint32_t size) { m_CellSize = size; }
    std::vector<CharacterInfo>& GetCharacterRectsForWriting()
    {
        m_HasAnsweredRequest = false;
        return m_CharacterRects;
    }

    // The glyph's record or null, after the lookup rules (size equal to m_FontSize is 0; a static
    // font refuses overrides with an error).
    const CharacterInfo* FindCharacter(int character, int size, uint32_t style) const
    {
        // Default-size, default-style glyphs 0-255 are answered by the dense table, no search.
        if ((size == 0 || size == m_FontSize) && style == 0 && m_ConvertCase != 1 && m_ConvertCase != 2)
        {
            const uint32_t index = static_cast<uint32_t>(character - m_AsciiStartOffset);
            if (index <= 255)
            {
                const int32_t slot = m_AsciiTable[index];
                return slot >= 0 ? &m_CharacterRects[size_t(slot)] : nullptr;
            }
        }
        return SearchCharacter(character, size, style);
    }

private:
    void GetRefusedCharacterMetrics(int character, int size, uint32_t style, Rectf& vert, Rectf& uv, bool& flipped,
                                    float& width) const;
    const CharacterInfo* SearchCharacter(int character, int size, uint32_t style) const;
    // The request is the answered one of this frame (same text, size, style and changes).
    bool IsSameRequest(const uint16_t* text, int length, int size, uint32_t style,
                       const std::vector<TextFormatChange>& formatChanges, int frame) const;

    KerningValues m_KerningValues;
    float m_Kerning = 1.0f; // multiplies every advance
    float m_LineSpacing = 0.1f;
    int32_t m_CharacterSpacing = 1;
    int32_t m_CharacterPadding = 0;
    int32_t m_AsciiStartOffset = 0;
    int32_t m_FontSize = 0;
    int32_t m_ConvertCase = 0;
    PPtr<Material> m_DefaultMaterial;
    PPtr<Texture> m_Texture;
    float m_PixelScale = 0.1f;
    std::vector<CharacterInfo> m_CharacterRects;
    // Indexes into m_CharacterRects: glyphs outside the ASCII table, sorted by (index, size,
    // style), one per key; and the ASCII table (index 0-255, size 0, style 0), -1 for empty.
    std::vector<uint32_t> m_SizedGlyphs;
    std::array<int32_t, 256> m_AsciiTable;
    std::vector<uint8_t> m_FontData;
    std::vector<std::string> m_FontNames;
    std::vector<PPtr<Font>> m_FallbackFonts;
    std::vector<PackedRect> m_UsedRects;
    // Ascending and without repeats; the search for a glyph's corner starts at the cursor.
    std::vector<PackCorner> m_FreeCorners;
    size_t m_CornerCursor = 0;
    // Indexes of the used rectangles by the squares of a 16 x 16 grid over the cell that they
    // touch, so that a free test looks only at its own squares' rectangles. Made for the cell
    // size m_GridCellSize and rebuilt when the cell size has changed since.
    mutable std::vector<std::vector<uint32_t>> m_RectGrid;
    mutable uint32_t m_GridCellSize = 0;
    int m_DegenerateRects = 0; // used rectangles without width or height
    // The used rectangles by right (bottom) edge, ascending: where slides stop.
    std::vector<PackEdge> m_UsedByRight, m_UsedByBottom;
    uint32_t m_TexWidth = 256;
    uint32_t m_TexHeight = 256;
    uint32_t m_CellSize = 1; // power of two, at most m_TexWidth
    uint32_t m_CellIndex = 0;
    uint32_t m_DefaultStyle = 0;
    float m_Ascent = 0.0f;
    int32_t m_FontRenderingMode = 0;
    FaceTable m_FaceTable;
    // The last request after which all its characters were in the texture, in the frame it was
    // made. A repeat in the same frame finds them all and stamps nothing new, so it is answered
    // at once. Anything that changes what a look-up finds forgets it.
    std::vector<uint16_t> m_AnsweredText;
    std::vector<TextFormatChange> m_AnsweredChanges;
    int32_t m_AnsweredSize = 0;
    uint32_t m_AnsweredStyle = 0;
    int32_t m_AnsweredFrame = 0;
    bool m_HasAnsweredRequest = false;
};

// The frame counter that stamps glyphs; the player advances it once a frame.
int GetFontCacheFrameCounter();
void AdvanceFontCacheFrameCounter();
void SetFontCacheFrameCounter(int frame);

// Calls the managed font object's rebuild callback; installed by the scripting layer.
using FontRebuildScriptCallback = void (*)(Font& font);
void SetFontRebuildScriptCallback(FontRebuildScriptCallback callback);
// After a texture reset: flushes the generators, refreshes text meshes, then (outermost only)
// the managed callback.
void NotifyFontTextureRebuilt(Font& font);
// Regenerates every loaded text mesh component, in the order they are found.
void RefreshAllTextMeshes();
} // namespace Tarne

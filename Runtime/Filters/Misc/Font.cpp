/*
 * Loads, converts and looks up the glyph records of a font. m_CharacterRects holds the records;
 * CacheRects builds two indexes of positions into it, a dense table for low indexes at the default
 * size and style and a sorted list for the rest, which FindCharacter and SearchCharacter read.
 * Code that replaces or reorders the records must therefore call CacheRects afterwards. On load,
 * AwakeFromLoad rebuilds the indexes first, then gives a dynamic font its embedded face and resets
 * its texture. Rebuilding also clears m_HasAnsweredRequest, so a repeated text request is checked
 * anew.
 */
#include "Runtime/Filters/Misc/Font.h"

#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Filters/Misc/DynamicFontFreeType.h"
#include "Runtime/Filters/Misc/TextMesh.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <algorithm>
#include <cmath>

namespace Tarne
{
namespace
{
int s_FontCacheFrame = 0;

// Sort key of m_SizedGlyphs. Insertion and search both use this order, so a change to it must
// reach both or the binary search misses glyphs.
struct GlyphKey
{
    uint32_t index;
    int32_t size;
    uint32_t style;
    friend bool operator<(const GlyphKey& a, const GlyphKey& b)
    {
        if (a.index != b.index)
            return a.index < b.index;
        if (a.size != b.size)
            return a.size < b.size;
        return a.style < b.style;
    }
};

GlyphKey KeyOf(const CharacterInfo& info)
{
    return {info.index, info.size, info.style};
}
} // namespace

int GetFontCacheFrameCounter()
{
    return s_FontCacheFrame;
}

void AdvanceFontCacheFrameCounter()
{
    ++s_FontCacheFrame;
}

void SetFontCacheFrameCounter(int frame)
{
    s_FontCacheFrame = frame;
}

template <class TransferFunction>
void CharacterInfo::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    // Size, style and last used frame are not transferred, so a newly constructed record read here
    // stands for the default size and style.
    transfer.TransferWithTypeString(index, "index", "unsigned int");
    transfer.Transfer(uv, "uv");
    transfer.Transfer(vert, "vert");
    transfer.Transfer(width, "width");
    transfer.Transfer(flipped, "flipped", MetaFlagAlignAfter);
}

Font::Font(MemLabelId memLabel, ObjectCreationMode mode) : NamedObject(memLabel, mode)
{
    // The array has no initializer of its own, and a look-up before the first CacheRects would
    // otherwise take garbage for record positions.
    m_AsciiTable.fill(-1);
    ResetPacker();
}

Font::~Font()
{
    // Done in the destructor's body, while m_FontData still exists, because the embedded face
    // reads from that buffer.
    CloseFontFaces(m_FaceTable);
}

void Font::Reset()
{
    Super::Reset();
    m_Kerning = 1.0f;
    m_LineSpacing = 0.1f;
    m_AsciiStartOffset = 0;
    m_ConvertCase = 0;
}

template <class TransferFunction>
void Font::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kClassVersion);
    transfer.TransferWithTypeString(m_AsciiStartOffset, "m_AsciiStartOffset", "int");
    transfer.Transfer(m_Kerning, "m_Kerning");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.TransferWithTypeString(m_CharacterSpacing, "m_CharacterSpacing", "int");
    transfer.TransferWithTypeString(m_CharacterPadding, "m_CharacterPadding", "int");
    // Has to come before the glyph records: IsDynamic reads this field to decide how they are
    // transferred.
    transfer.TransferWithTypeString(m_ConvertCase, "m_ConvertCase", "int");
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
    // Generated glyphs of a dynamic font are never stored, and stored ones never loaded.
    if (IsDynamic())
    {
        std::vector<CharacterInfo> none;
        transfer.Transfer(none, "m_CharacterRects");
    }
    else
        transfer.Transfer(m_CharacterRects, "m_CharacterRects");
    transfer.Transfer(m_Texture, "m_Texture", kMetaFlagInternalField);
    transfer.TransferWithTypeString(m_KerningValues, "m_KerningValues", "map", kMetaFlagInternalField);
    transfer.Transfer(m_PixelScale, "m_PixelScale", kMetaFlagInternalField | MetaFlagAlignAfter);
    transfer.Transfer(m_FontData, "m_FontData", kMetaFlagInternalField);
    // Stored as a float, so a fraction in a file is cut off: 12.7 loads as 12. The bound below is
    // the largest float under 2^31, which keeps the cast back to int defined.
    float fontSize = static_cast<float>(m_FontSize);
    transfer.Transfer(fontSize, "m_FontSize", kMetaFlagInternalField);
    // Finite values in the int range only; anything else from a file is no size.
    m_FontSize = std::isfinite(fontSize) && std::fabs(fontSize) < 2147483520.0f ? static_cast<int32_t>(fontSize) : 0;
    transfer.Transfer(m_Ascent, "m_Ascent", kMetaFlagInternalField);
    transfer.TransferWithTypeString(m_DefaultStyle, "m_DefaultStyle", "unsigned int", kMetaFlagInternalField);
    transfer.Transfer(m_FontNames, "m_FontNames", kMetaFlagInternalField);
    transfer.Transfer(m_FallbackFonts, "m_FallbackFonts", kMetaFlagInternalField | MetaFlagAlignAfter);
    transfer.TransferWithTypeString(m_FontRenderingMode, "m_FontRenderingMode", "int");
}
TARNE_IMPLEMENT_TRANSFERS(Font)

void Font::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    CacheRects();
    if (IsDynamic())
    {
        // Without a name GetFaceForCharacter would have just the general fallback families to try.
        // An embedded font's family is later put in front of this one.
        if (m_FontNames.empty())
        {
            ErrorAtLine("Font does not contain font names!", __LINE__);
            m_FontNames.push_back("Arial");
        }
        // The face is filed before the texture is reset, so glyphs rendered from then on can find
        // it.
        LoadEmbeddedFace(*this);
        ResetCachedTexture();
    }
    if ((awakeMode & 1) == 0)
        RefreshAllTextMeshes();
}

void Font::CheckConsistency()
{
    Super::CheckConsistency();
    // Written as a negation so that NaN also returns here. The conversion ends with a positive
    // scale, so running it twice does not convert twice.
    if (!(m_PixelScale < 0.0f))
        return;
    Texture* texture = GetTexture();
    if (texture == nullptr)
        if (Material* material = GetMaterial())
            texture = material->GetTexture(FastPropertyName("_MainTex"));
    // A texture without width gives the factor 1, as no texture does.
    const int width = texture != nullptr ? texture->GetDataWidth() : 0;
    // The negated old value is divided by the texture width: -8 with a width of 256 gives 0.03125,
    // and dividing by that multiplies by 32. Zero or infinity, from underflow or a bad file, falls
    // back to 1 because the scale is a divisor below.
    float scale = width > 0 ? -m_PixelScale / static_cast<float>(width) : 1.0f;
    if (!(scale > 0.0f) || !std::isfinite(scale))
        scale = 1.0f;
    m_PixelScale = scale;
    m_HasAnsweredRequest = false;
    for (CharacterInfo& info : m_CharacterRects)
    {
        // Old records get one common square quad, 32 by 32 pixels for a scale of 0.03125, while
        // each keeps its own advance, converted to pixels: 0.5 becomes 16.
        info.vert = Rectf(0, 0, 1.0f / scale, -1.0f / scale);
        info.width = info.width / scale;
    }
    m_LineSpacing = m_LineSpacing / scale;
}

Texture* Font::GetTexture() const
{
    return m_Texture.Deref();
}

Material* Font::GetMaterial() const
{
    return m_DefaultMaterial.Deref();
}

int Font::CharToIndex(int character) const
{
    // The quick path in FindCharacter does not convert case, so it leaves modes 1 and 2 to
    // SearchCharacter, which comes through here. In mode 1 with offset 32, 'a' (97) becomes 'A'
    // (65) and then index 33.
    if (m_ConvertCase == 1 || m_ConvertCase == 2)
    {
        const char low = static_cast<char>(static_cast<signed char>(character & 0xFF));
        character = static_cast<signed char>(m_ConvertCase == 1 ? ToUpper(low) : ToLower(low));
    }
    return character - m_AsciiStartOffset;
}

const CharacterInfo* Font::SearchCharacter(int character, int size, uint32_t style) const
{
    // Unsigned on purpose: a character below the start offset, such as 10 with offset 32, wraps to
    // 4294967274 and fails the table's range test instead of indexing before it.
    const uint32_t index = static_cast<uint32_t>(CharToIndex(character));
    // Naming the default size explicitly must find the same record as size 0. This comes before
    // the override check, so a static font asked for its own size reports no error.
    if (size == m_FontSize)
        size = 0;
    if (!IsDynamic() && (size != 0 || style != 0))
    {
        ErrorAtLine("Font size and style overrides are only supported for dynamic fonts.", __LINE__);
        // After the error the look-up goes on with the defaults, so the caller still gets the
        // plain glyph.
        size = 0;
        style = 0;
    }
    if (index <= 255 && size == 0 && style == 0)
    {
        const int32_t slot = m_AsciiTable[index];
        return slot >= 0 ? &m_CharacterRects[size_t(slot)] : nullptr;
    }
    const GlyphKey key{index, size, style};
    // The list holds positions, so the comparison reads each key from its record. The result is
    // the first record not below the key, which may belong to another glyph; hence the equality
    // test that follows.
    auto it = std::lower_bound(m_SizedGlyphs.begin(), m_SizedGlyphs.end(), key,
                               [this](uint32_t rect, const GlyphKey& k) { return KeyOf(m_CharacterRects[rect]) < k; });
    if (it == m_SizedGlyphs.end())
        return nullptr;
    const CharacterInfo& found = m_CharacterRects[*it];
    if (found.index != index || found.size != size || found.style != style)
        return nullptr;
    return &found;
}

void Font::GetCharacterRenderInfo(int character, int size, uint32_t style, Rectf& vert, Rectf& uv, bool& flipped) const
{
    if (const CharacterInfo* info = FindCharacter(character, size, style))
    {
        vert = info->vert;
        uv = info->uv;
        flipped = info->flipped;
        return;
    }
    vert = Rectf(0, 0, 0, 0);
    uv = Rectf(0, 0, 0, 0);
    flipped = false;
}

float Font::GetCharacterWidth(int character, int size, uint32_t style) const
{
    const CharacterInfo* info = FindCharacter(character, size, style);
    return info != nullptr ? info->width * m_Kerning : 0.0f;
}

void Font::GetRefusedCharacterMetrics(int character, int size, uint32_t style, Rectf& vert, Rectf& uv, bool& flipped,
                                      float& width) const
{
    GetCharacterRenderInfo(character, size, style, vert, uv, flipped);
    width = GetCharacterWidth(character, size, style);
}

bool Font::HasCharacterInTexture(int character, int size, uint32_t style)
{
    const CharacterInfo* info = FindCharacter(character, size, style);
    if (info == nullptr)
        return false;
    // An ASCII slot with no advance is a slot nobody filled.
    const bool ascii = info->size == 0 && info->style == 0 && info->index <= 255;
    // Applies to the dense table's glyphs alone: a sized or styled glyph with no advance counts as
    // present.
    if (ascii && info->width == 0.0f)
        return false;
    // FindCharacter is const, but this method is not, so the record may be written. The stamp
    // marks the glyph as used in this frame, which CollectUsedCharacters goes by.
    const_cast<CharacterInfo*>(info)->lastUsedFrame = GetFontCacheFrameCounter();
    return true;
}

bool Font::HasCharacter(int character, int size, uint32_t style)
{
    // For a dynamic font this tells that the character may be requested, not that it is in the
    // texture or that a face draws it.
    if (IsDynamic())
        return IsRenderableCharacter(character);
    return HasCharacterInTexture(character, size, style);
}

float Font::GetLineSpacing(int size) const
{
    // Scales with the size: spacing 20 at font size 16 becomes 40 at size 32. A font size of 0
    // would divide by zero, so the spacing is then returned as it is.
    if (size != 0 && m_FontSize != 0)
        return m_LineSpacing * static_cast<float>(size) / static_cast<float>(m_FontSize);
    return m_LineSpacing;
}

void Font::SetFontNames(const std::vector<std::string>& names)
{
    if (!IsDynamic())
    {
        ErrorAtLine("Font.names can only be set for dynamic fonts.", __LINE__);
        return;
    }
    // An unchanged list keeps the texture and its glyphs.
    if (names == m_FontNames)
        return;
    m_FontNames = names;
    ResetCachedTexture();
}

void Font::SetCharacterInfos(const std::vector<CharacterInfo>& records)
{
    // Built aside and then moved in, so records may refer to m_CharacterRects itself.
    // lastUsedFrame is not copied and starts at 0.
    std::vector<CharacterInfo> rects(records.size());
    for (size_t i = 0; i < records.size(); ++i)
    {
        CharacterInfo& r = rects[i];
        r.index = records[i].index;
        r.uv = records[i].uv;
        r.vert = records[i].vert;
        r.width = records[i].width;
        r.size = records[i].size;
        r.style = records[i].style;
        r.flipped = records[i].flipped;
    }
    m_CharacterRects = std::move(rects);
    CacheRects();
}

void Font::CacheRects()
{
    m_HasAnsweredRequest = false;
    m_AsciiTable.fill(-1);
    m_SizedGlyphs.clear();
    for (size_t p = 0; p < m_CharacterRects.size(); ++p)
    {
        // A record without an index takes its position, so the third one gets index 2. The value
        // is written into the record and must be set before the record is indexed.
        if (m_CharacterRects[p].index == CharacterInfo::kEmptyIndex)
            m_CharacterRects[p].index = static_cast<uint32_t>(p);
        CacheCharacterInfo(m_CharacterRects[p], static_cast<uint32_t>(p));
    }
}

// The record must already stand at rectIndex in m_CharacterRects, since later searches read its
// key from there.
void Font::CacheCharacterInfo(const CharacterInfo& info, uint32_t rectIndex)
{
    m_HasAnsweredRequest = false;
    if (info.index <= 255 && info.size == 0 && info.style == 0)
    {
        // A later record with the same index replaces the earlier one here, unlike in the sorted
        // list below.
        m_AsciiTable[info.index] = static_cast<int32_t>(rectIndex);
        return;
    }
    const GlyphKey key = KeyOf(info);
    auto it = std::lower_bound(m_SizedGlyphs.begin(), m_SizedGlyphs.end(), key,
                               [this](uint32_t rect, const GlyphKey& k) { return KeyOf(m_CharacterRects[rect]) < k; });
    // The earlier entry of a key wins.
    if (it != m_SizedGlyphs.end() && !(key < KeyOf(m_CharacterRects[*it])))
        return;
    // Inserting at the found place keeps the list sorted: with (300, 0, 0) and (300, 24, 0)
    // present, (300, 24, 1) goes after both.
    m_SizedGlyphs.insert(it, rectIndex);
}

void RefreshAllTextMeshes()
{
    // With the class not registered there are no text meshes to look for.
    if (ClassRegistry::GetClassInfo(TextMesh::kClassID) == nullptr)
        return;
    std::vector<Object*> meshes;
    Object::FindAllDerivedObjects(TextMesh::kClassID, &meshes, false);
    // The search was for TextMesh and classes derived from it, which is what makes the static cast
    // valid.
    for (Object* mesh : meshes)
        static_cast<TextMesh*>(mesh)->ApplyToMesh();
}
} // namespace Tarne

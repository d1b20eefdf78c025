#pragma once
// A text laid out once with one set of parameters: a hidden mesh of one quad per code unit, the
// bounds and the cursor position before every code unit. Generators are cached process-wide by
// their whole key and dropped after six frames unused. Generator space: x right, y down, one unit
// one pixel at the requested size. Main thread only.

#include "Runtime/Filters/Misc/UTF16String.h"
#include "Runtime/Utilities/Rectf.h"
#include "Runtime/Utilities/Vector2f.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Tarne
{
class ChannelAssigns;
class Font;
class Mesh;

// Vertex of a text mesh: 24 bytes, interleaved in this order.
struct TextVertex
{
    float x, y, z;
    uint8_t r, g, b, a;
    float u, v;
};
static_assert(sizeof(TextVertex) == 24);

class TextMeshGenerator
{
public:
    // Layout of more code units would overflow 16-bit indices.
    static constexpr int kMaxLaidOutUnits = 16382;
    static constexpr int kMaxMaterials = 8;
    static constexpr int kAnyAnchor = 9;
    static constexpr int kAlignmentFromAnchor = 3;
    // Generators unused for this many frames are collected.
    static constexpr int kUnusedFrames = 6;

    // Never null; the generator belongs to the cache and lives at most until the next collection.
    static TextMeshGenerator& Get(const UTF16String& text, Font* font, int anchor, int alignment, float wrapWidth,
                                  float tabSize, float lineSpacing, bool richText, bool pixelCorrect, int fontSize,
                                  int fontStyle);
    static void GarbageCollect();
    static void Flush();
    static size_t GetCacheSize();
    // The built-in "Arial.ttf"; null (logged once) when the resources lack it.
    static Font* GetDefaultFont();
    // Tests and the player's unload forget the resolved default font.
    static void ResetDefaultFont();
    // An empty mesh as text meshes are kept: hidden (flags 13), woken with awake mode 4.
    static Mesh* NewHiddenMesh();

    Font* GetFont() const;
    // Where the generator-space origin lands for the anchor in rect (y down).
    Vector2f GetTextOffset(const Rectf& rect) const;
    Vector2f GetCursorPosition(const Rectf& rect, int index) const;
    int GetCursorIndexAtPosition(const Rectf& rect, const Vector2f& point) const;
    // Draws sub-mesh 0 with the channels of the material pass the caller set, and renews the generator.
    void Render(const ChannelAssigns& channels);

    const Rectf& GetBounds() const { return m_Bounds; }
    Mesh* GetMesh() const { return m_Mesh; }
    const std::vector<Vector2f>& GetCursorPositions() const { return m_CursorPositions; }
    const UTF16String& GetText() const { return m_Text; }
    int GetLastUsedFrame() const { return m_LastUsedFrame; }
    int GetAnchor() const { return m_Anchor; }
    int GetAlignment() const { return m_Alignment; }
    int GetFontSize() const { return m_FontSize; }
    int GetFontStyle() const { return m_FontStyle; }
    float GetWrapWidth() const { return m_WrapWidth; }
    float GetTabSize() const { return m_TabSize; }
    float GetLineSpacing() const { return m_LineSpacing; }
    bool IsRichText() const { return m_RichText; }
    bool IsPixelCorrect() const { return m_PixelCorrect; }

    ~TextMeshGenerator();

private:
    friend struct TextLayoutState;
    TextMeshGenerator() = default;
    TextMeshGenerator(const TextMeshGenerator&) = delete;
    TextMeshGenerator& operator=(const TextMeshGenerator&) = delete;
    // The layout (TextLayout.cpp): mesh, bounds and cursor positions.
    void Build();

    float m_WrapWidth = 0.0f;
    int32_t m_Anchor = 0;
    int32_t m_Alignment = 0;
    float m_LineSpacing = 1.0f;
    float m_TabSize = 0.0f;
    bool m_RichText = false;
    int32_t m_FontID = 0;
    int32_t m_FontSize = 0;
    int32_t m_FontStyle = 0;
    bool m_PixelCorrect = false;
    Rectf m_Bounds = Rectf(0, 0, 0, 0);
    UTF16String m_Text;
    Mesh* m_Mesh = nullptr; // owned; hidden
    std::vector<Vector2f> m_CursorPositions;
    int32_t m_LastUsedFrame = 0;
};
} // namespace Tarne

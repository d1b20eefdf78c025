#pragma once
// The native records behind the managed GUIStyle and RectOffset, in the member order the
// immediate-mode GUI keeps them, and how a style chooses its state, draws and measures a
// control's content. Script fields of styles and offsets are serialized through these records.
// Drawing and measuring run on the main thread only.

#include "Runtime/Utilities/ColorRGBAf.h"
#include "Runtime/Utilities/Rectf.h"
#include "Runtime/Utilities/Vector2f.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tarne
{
class Font;
class GUIState;
class TextMeshGenerator;
struct GUIContent;

// 16 bytes: left, right, top, bottom, in pixels.
struct RectOffset
{
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
};

struct GUIStyleState
{
    int32_t background = 0; // instance id of a Texture2D; 0 for none
    ColorRGBAf textColor = ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f);
};

// Where LayoutContent puts a content's image and text; empty rects are (0, 0, 0, 0).
struct GUIContentLayout
{
    Rectf imageRect = Rectf(0, 0, 0, 0);
    Rectf textRect = Rectf(0, 0, 0, 0);
    Vector2f contentSize = Vector2f(0, 0);
};

class GUIStyle
{
public:
    static constexpr int kStateCount = 8;
    enum ImagePosition
    {
        kImageLeft = 0,
        kImageAbove = 1,
        kImageOnly = 2,
        kTextOnly = 3,
    };

    // The style's font, else the default font, else the built-in one; null (logged) without any.
    Font* GetFont() const;
    // The hover, active and focus flags worked out from the state's hot and keyboard control.
    void DrawWithId(GUIState& state, const Rectf& rect, const GUIContent& content, int id, bool on) const;
    void DrawWithFlags(GUIState& state, const Rectf& rect, const GUIContent& content, bool hover, bool active, bool on,
                       bool keyboardFocus) const;
    const GUIStyleState& ChooseState(const GUIState& state, bool hover, bool active, bool on,
                                     bool keyboardFocus) const;
    void DrawBackground(GUIState& state, const Rectf& rect, const GUIStyleState& chosen) const;
    void DrawContent(GUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyleState& chosen) const;
    static GUIContentLayout LayoutContent(const Rectf& padded, const Vector2f& imageSize, const Vector2f& textSize,
                                          int imagePosition, int alignment, const Vector2f& contentOffset);
    // Null when the content has no text to lay out here.
    TextMeshGenerator* GetTextGenerator(const Rectf& rect, const GUIContent& content) const;
    void DrawText(const Rectf& textRect, TextMeshGenerator& generator, const ColorRGBAf& color) const;

    Rectf PaddedRect(const Rectf& rect) const;

    // Measuring, for the managed layout and text editing.
    Vector2f CalcSize(const GUIContent& content) const;
    float CalcHeight(const GUIContent& content, float width) const;
    void CalcMinMaxWidth(const GUIContent& content, float& minWidth, float& maxWidth) const;
    float GetLineHeight() const;
    Vector2f CursorPixelPosition(const Rectf& rect, const GUIContent& content, int index) const;
    int CursorStringIndex(const Rectf& rect, const GUIContent& content, const Vector2f& point) const;

    void DrawCursor(GUIState& state, const Rectf& rect, const GUIContent& content, int index,
                    const ColorRGBAf& color) const;
    void DrawWithTextSelection(GUIState& state, const Rectf& rect, const GUIContent& content, bool hover, bool active,
                               bool on, bool keyboardFocus, bool composition, int first, int last,
                               const ColorRGBAf& cursorColor, const ColorRGBAf& selectionColor) const;
    // The quads of a cursor (first == last) or of a selection, and of a composition underline.
    std::vector<Rectf> SelectionRects(const Rectf& rect, const GUIContent& content, int first, int last) const;
    std::vector<Rectf> UnderlineRects(const Rectf& rect, const GUIContent& content, int first, int last) const;

    // The process-wide default font; 0 selects the built-in font.
    static void SetDefaultFont(int fontInstanceID);

    enum State
    {
        kNormal,
        kHover,
        kActive,
        kFocused,
        kOnNormal,
        kOnHover,
        kOnActive,
        kOnFocused,
    };

    // Member-wise copies (the defaulted assignment) carry every member, the unserialized clip
    // offset included.
    std::string m_Name;
    GUIStyleState m_States[kStateCount];
    RectOffset m_Border;
    RectOffset m_Margin;
    RectOffset m_Padding;
    RectOffset m_Overflow;
    int32_t m_Font = 0; // instance id of a Font; 0 for the default font
    int32_t m_Alignment = 0;
    bool m_WordWrap = false;
    bool m_RichText = true;
    int32_t m_TextClipping = 0;
    int32_t m_ImagePosition = 0;
    Vector2f m_ContentOffset = Vector2f(0.0f, 0.0f);
    // Set while drawing; never stored.
    Vector2f m_ClipOffset = Vector2f(0.0f, 0.0f);
    float m_FixedWidth = 0.0f;
    float m_FixedHeight = 0.0f;
    int32_t m_FontSize = 0;
    int32_t m_FontStyle = 0;
    bool m_StretchWidth = true;
    bool m_StretchHeight = false;
};
} // namespace Tarne

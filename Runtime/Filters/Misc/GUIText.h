#pragma once
// A retained text element: one string laid out by the text mesh generator, placed by its
// transform in viewport units, drawn in whole screen pixels (pixel-correct) or scaled with the
// viewport.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Filters/Misc/GUIElement.h"

#include <string>
#include <string_view>
#include <utility>

namespace Tarne
{
class Font;
class Material;
class TextMeshGenerator;

class GUIText : public GUIElement
{
public:
    static constexpr std::string_view kClassName = "GUIText";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = GUIElement;
    static constexpr int kClassVersion = 3;

    GUIText(MemLabelId memLabel, ObjectCreationMode mode) : GUIElement(memLabel, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    TARNE_DECLARE_TRANSFERS();
    void Reset() override;

    // Both null when no usable font and material exist (logged).
    std::pair<Font*, Material*> GetFontAndMaterial();
    Material* GetMaterial() { return GetFontAndMaterial().second; }
    void SetMaterial(Material* material);
    // The text's own material; null when it renders with its font's.
    Material* GetOwnMaterial() const;
    void SetFont(Font* font);

    void Render(const Rectf& cameraRect) override;
    Rectf GetScreenRect(const Rectf& cameraRect) override;

    const std::string& GetText() const { return m_Text; }
    void SetText(const std::string& utf8) { m_Text = utf8; }
    int GetAnchor() const { return m_Anchor; }
    void SetAnchor(int anchor) { m_Anchor = int16_t(anchor); }
    int GetAlignment() const { return m_Alignment; }
    void SetAlignment(int alignment) { m_Alignment = int16_t(alignment); }
    float GetLineSpacing() const { return m_LineSpacing; }
    float GetTabSize() const { return m_TabSize; }
    bool GetPixelCorrect() const { return m_PixelCorrect; }
    void SetPixelCorrect(bool pixelCorrect) { m_PixelCorrect = pixelCorrect; }
    bool GetRichText() const { return m_RichText; }
    const Vector2f& GetPixelOffset() const { return m_PixelOffset; }
    void SetPixelOffset(const Vector2f& offset) { m_PixelOffset = offset; }
    int GetFontSize() const { return m_FontSize; }
    void SetFontSize(int size) { m_FontSize = size; }
    int GetFontStyle() const { return m_FontStyle; }
    void SetFontStyle(int style) { m_FontStyle = style; }

private:
    TextMeshGenerator& GetGenerator(Font* font);
    // The offset of the generator-space origin from the transform position (generator y down).
    Vector2f GetTextOffset(TextMeshGenerator& generator, bool forDrawing) const;

    std::string m_Text;
    int16_t m_Alignment = 0; // 0 left, 1 centre, 2 right
    int16_t m_Anchor = 0;    // 0 upper left ... 8 lower right
    float m_LineSpacing = 1.0f;
    float m_TabSize = 4.0f; // pixels
    bool m_PixelCorrect = true;
    bool m_RichText = true;
    Vector2f m_PixelOffset = Vector2f(0, 0);
    int32_t m_FontSize = 0; // 0: the font's
    int32_t m_FontStyle = 0;
    PPtr<Font> m_Font;         // null: the built-in font
    PPtr<Material> m_Material; // null: the font's default material
};
} // namespace Tarne

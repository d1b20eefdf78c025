#pragma once
// A string as a mesh in the world: laid out by the text mesh generator, scaled by the font's pixel
// scale and the character size, and drawn by its game object's MeshRenderer with the font's
// material. The mesh is the component's own (hidden), made on first use and rewritten by every
// ApplyToMesh; the component rebuilds it when it wakes (the setters only store; ApplyToMesh
// after them shows the change).

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/PPtr.h"

#include <string>
#include <string_view>

namespace Tarne
{
class Font;
class Mesh;

class TextMesh : public Component
{
public:
    static constexpr std::string_view kClassName = "TextMesh";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Component;

    TextMesh(MemLabelId memLabel, ObjectCreationMode mode) : Component(memLabel, mode) {}
    ~TextMesh() override;
    int GetClassIDVirtual() const override { return kClassID; }
    TARNE_DECLARE_TRANSFERS();
    void Reset() override;
    void AwakeFromLoad(int awakeMode) override;

    void ApplyToMesh();
    // Made on first use: a hidden mesh woken with awake mode 4.
    Mesh* GetMesh();
    // The font when it resolves, else the built-in "Arial.ttf" (null when the resources lack it).
    Font* GetFont() const;

    const std::string& GetText() const { return m_Text; }
    void SetText(const std::string& utf8) { m_Text = utf8; }
    void SetFont(Font* font);
    void SetCharacterSize(float size) { m_CharacterSize = size; }
    void SetAnchor(int anchor) { m_Anchor = int16_t(anchor); }
    void SetAlignment(int alignment) { m_Alignment = int16_t(alignment); }
    void SetOffsetZ(float z) { m_OffsetZ = z; }
    void SetFontSize(int size) { m_FontSize = size; }

private:
    std::string m_Text;            // UTF-8
    float m_OffsetZ = 0.0f;        // z of the mesh origin
    int16_t m_Alignment = 0;       // 0 left, 1 centre, 2 right
    int16_t m_Anchor = 0;          // the generator's anchor codes
    float m_CharacterSize = 1.0f;  // on top of the font's pixel scale
    float m_LineSpacing = 1.0f;
    float m_TabSize = 4.0f;
    int32_t m_FontSize = 0;        // 0: the font's own size
    int32_t m_FontStyle = 0;
    bool m_RichText = true;
    PPtr<Font> m_Font;
    Mesh* m_Mesh = nullptr;        // owned; hidden, never stored
};
} // namespace Tarne

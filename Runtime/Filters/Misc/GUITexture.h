#pragma once
// A retained image element: a texture drawn as a screen rectangle sized by the transform
// (viewport units) plus a pixel inset, tinted by the vertex colour, optionally nine-sliced with
// fixed pixel borders. DrawGUITexture is the same technique for immediate drawing.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Filters/Misc/GUIElement.h"
#include "Runtime/Utilities/ColorRGBA32.h"
#include "Runtime/Utilities/ColorRGBAf.h"

#include <memory>
#include <string_view>

namespace Tarne
{
class Material;
class Texture;
namespace Quenbrill
{
class PropertySheet;
}

class GUITexture : public GUIElement
{
public:
    static constexpr std::string_view kClassName = "GUITexture";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = GUIElement;

    GUITexture(MemLabelId memLabel, ObjectCreationMode mode);
    ~GUITexture() override;
    int GetClassIDVirtual() const override { return kClassID; }
    TARNE_DECLARE_TRANSFERS();
    void Reset() override;
    void AwakeFromLoad(int awakeMode) override;

    static void InitializeClass();
    // Forgets the shared material and shader; they are built-in objects and stay.
    static void CleanupClass();

    void ApplySettings();
    void SetTexture(Texture* texture);
    Texture* GetTexture() const;
    void SetColor(const ColorRGBAf& color);
    // Stored values alone, for tools that write elements: no property sheet is built.
    void SetTextureReference(Texture* texture);
    void SetColorValue(const ColorRGBAf& color) { m_Color = color; }
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetPixelInset(const Rectf& inset) { m_PixelInset = inset; }
    const Rectf& GetPixelInset() const { return m_PixelInset; }
    void SetBorders(int left, int right, int top, int bottom);
    const Quenbrill::PropertySheet* GetPropertySheet() const { return m_Properties.get(); }

    void Render(const Rectf& cameraRect) override;
    Rectf GetScreenRect(const Rectf& cameraRect) override;

private:
    int32_t m_LeftBorder = 0;
    int32_t m_RightBorder = 0;
    int32_t m_TopBorder = 0;
    int32_t m_BottomBorder = 0;
    PPtr<Texture> m_Texture;
    ColorRGBAf m_Color = ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f);
    Rectf m_PixelInset = Rectf(0, 0, 0, 0);
    std::unique_ptr<Quenbrill::PropertySheet> m_Properties; // "_MainTex" bound to m_Texture
    // The texture's data size and quality limit when the sheet was last built.
    int32_t m_CachedWidth = 0;
    int32_t m_CachedHeight = 0;
    int32_t m_CachedLimit = 0;
};

// The shared "Internal-GUITexture.shader" material (texture × vertex colour × 2); null when the
// built-in resources lack the shader.
Material* GetGUITextureMaterial();

// screenRect in the pixels of the current projection, y down: its bottom edge y + height gets the
// source rectangle's bottom. sourceRect in 0-1 texture units; borders in pixels and texels alike.
// A null material draws with the shared GUI texture material.
void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int leftBorder,
                    int rightBorder, int topBorder, int bottomBorder, ColorRGBA32 color, Material* material);
void DrawGUITextureFullUV(const Rectf& screenRect, Texture* texture, ColorRGBA32 color, Material* material);
void DrawGUITextureFullUVBorders(const Rectf& screenRect, Texture* texture, int leftBorder, int rightBorder,
                                 int topBorder, int bottomBorder, ColorRGBA32 color, Material* material);
} // namespace Tarne

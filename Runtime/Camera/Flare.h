#pragma once
// A lens flare asset: one texture atlas of images in a fixed layout and the elements that draw
// them along the line from the light's screen position through the screen centre. Lights refer
// to it; the flare manager draws it. Main thread only.

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Utilities/ColorRGBAf.h"
#include "Runtime/Utilities/Vector2f.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Tarne
{
class BinaryReadTransfer;
class Texture;

struct FlareElement
{
    static constexpr std::string_view kTypeName = "FlareElement";
    // The stored form: uint32, two floats, four floats, four bool bytes.
    static constexpr uint32_t kStoredSize = 32;

    uint32_t m_ImageIndex = 0;
    float m_Position = 0.0f; // 0 at the light, 1 at the screen centre
    float m_Size = 0.5f; // half-extent in hundredths of the element's camera depth
    ColorRGBAf m_Color = ColorRGBAf(1, 1, 1, 0);
    bool m_UseLightColor = true;
    bool m_Rotate = false;
    bool m_Zoom = true;
    bool m_Fade = true;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// An atlas cell in texture units, measured from the left and the top edge.
struct FlareCell
{
    float left, right, top, bottom;
};

class Flare : public NamedObject
{
public:
    static constexpr std::string_view kClassName = "Flare";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = NamedObject;
    using Elements = std::vector<FlareElement>;

    Flare(MemLabelId memLabel, ObjectCreationMode mode);
    int GetClassIDVirtual() const override { return kClassID; }
    void AwakeFromLoad(int awakeMode) override;
    // One element {image 0, position 0, size 0.5, colour (1, 1, 1, 0), light colour, zoom, fade},
    // fog on, layout 0; the texture is kept.
    void Reset() override;
    TARNE_DECLARE_TRANSFERS();

    const Elements& GetElements() const { return m_Elements; }
    Elements& GetElements() { return m_Elements; }
    PPtr<Texture> GetTexture() const { return m_FlareTexture; }
    void SetTexture(PPtr<Texture> texture)
    {
        m_FlareTexture = texture;
        m_HalfTexelSize = Vector2f(-1.0f, -1.0f);
    }
    int GetTextureLayout() const { return m_TextureLayout; }
    void SetTextureLayout(int layout) { m_TextureLayout = layout; }
    bool GetUseFog() const { return m_UseFog; }
    void SetUseFog(bool useFog) { m_UseFog = useFog; }

    // Half a texel of the texture (0, 0 without one), computed on first use after a load.
    Vector2f GetHalfTexelSize();
    // The cell of an image for the layout, inset by the half texel where the layout says so.
    FlareCell GetCell(uint32_t imageIndex);

    // The element array's read when the reader has resource-image data pending for it: the
    // stored count and offset are checked against the image in 64 bits; a bad array is refused
    // with an error naming the flare and leaves no elements. False when refused.
    bool ReadElementsFromResourceImage(BinaryReadTransfer& transfer);

private:
    Elements m_Elements;
    PPtr<Texture> m_FlareTexture;
    int32_t m_TextureLayout = 0;
    bool m_UseFog = true;
    Vector2f m_HalfTexelSize = Vector2f(0.0f, 0.0f); // -1: not yet computed
};

// Pure layout arithmetic, half: the half-texel size.
FlareCell GetFlareCell(int layout, uint32_t imageIndex, const Vector2f& half);
} // namespace Tarne

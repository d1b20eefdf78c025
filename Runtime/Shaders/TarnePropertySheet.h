#pragma once
// A material's saved property values: what its asset stores and what survives shader changes.
// Entries may name properties the current shader does not declare; they are kept untouched.
// Colours are kept as the user gave them (sRGB terms); the run-time sheet gets them converted.
// Reading runs on the loading thread and touches only these maps and the property-name table.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Utilities/ColorRGBAf.h"
#include "Runtime/Utilities/Vector2f.h"

#include <map>
#include <string>

namespace Tarne
{
namespace Quenbrill
{
class PropertySheet;
}

// Stored as its name text: the integer differs from run to run.
template <>
struct SerializeTraits<FastPropertyName>
{
    static constexpr SerializeKind kKind = SerializeKind::Class;
    static constexpr int kMinimumStoredSize = 4;
    static constexpr bool kMightContainPPtr = false;
    static constexpr bool kIsMemoryBlittable = false;
    static std::string_view GetTypeString() { return "FastPropertyName"; }
    template <class TransferFunction>
    static void Transfer(FastPropertyName& data, TransferFunction& transfer)
    {
        if constexpr (TransferFunction::IsRemapping())
            return;
        std::string text;
        if constexpr (!TransferFunction::IsReading())
            text = data.IsValid() ? data.GetName() : "";
        transfer.Transfer(text, "name");
        if constexpr (TransferFunction::IsReading())
            data.Init(text.c_str());
    }
};

// One saved texture property. Pivot and rotation exist at run time only (animation sets them
// through the material); a stored entry comes back with pivot (0, 0) and rotation 0.
struct TarneTexEnv
{
    static constexpr std::string_view kTypeName = "TarneTexEnv";

    Vector2f m_Scale{1.0f, 1.0f};
    Vector2f m_Offset{0.0f, 0.0f};
    Vector2f m_Pivot{0.0f, 0.0f};
    float m_Rotation = 0.0f; // degrees
    PPtr<Texture> m_Texture;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Texture, "m_Texture");
        transfer.Transfer(m_Scale, "m_Scale");
        transfer.Transfer(m_Offset, "m_Offset");
    }
};

class TarnePropertySheet
{
public:
    static constexpr std::string_view kTypeName = "TarnePropertySheet";

    // Ordered by the name's integer.
    std::map<FastPropertyName, TarneTexEnv> m_TexEnvs;
    std::map<FastPropertyName, float> m_Floats;
    std::map<FastPropertyName, ColorRGBAf> m_Colors;

    // Overwrites the sheet's values with the saved ones, for the properties the sheet declares;
    // saved entries it lacks stay here, and its properties without an entry keep their values.
    // Colours of the sheet are converted to linear in linear colour space (alpha never).
    void ApplyToSheet(Quenbrill::PropertySheet& sheet) const;
    // Adds the shader's declared properties this set lacks, with their defaults; the _ST and
    // _TexelSize companions of its texture slots are not colours and are left out.
    void AddMissingShaderDefaults(const Quenbrill::PropertySheet& defaults);
    // Adds the other set's entries that this one lacks; existing entries stay.
    void AddMissingFrom(const TarnePropertySheet& other);

    void Clear()
    {
        m_TexEnvs.clear();
        m_Floats.clear();
        m_Colors.clear();
    }

    // A stored name that occurs twice keeps its first value: the maps insert without replacing.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(m_TexEnvs, "m_TexEnvs");
        transfer.Transfer(m_Floats, "m_Floats");
        transfer.Transfer(m_Colors, "m_Colors");
    }
};

// The colour the sheet holds for a saved colour: rgb through SrgbToLinear when `isColor` and the
// active colour space is linear, alpha unchanged; otherwise as given.
ColorRGBAf GammaToActiveColorSpace(const ColorRGBAf& color, bool isColor);
// The inverse direction through LinearToSrgb, for reading a colour back from a sheet.
ColorRGBAf ActiveToGammaColorSpace(const ColorRGBAf& color, bool isColor);
} // namespace Tarne

#pragma once
// What a property sheet keeps for one texture property: the texture bound to it (or the default
// texture standing in), the dimension the property declares, the texture's placement (scale, offset,
// rotation about a pivot) folded into a texture matrix, the texture-coordinate generation mode, and
// the values the device needs to bind it to a texture unit. A bound texture lists the environment
// among its users and tells it when its UV scale or mip bias changes.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/Vector2f.h"
#include "Runtime/Utilities/Vector4f.h"

#include <cstdint>
#include <string>

namespace Tarne
{
namespace Quenbrill
{
class PropertySheet;
}

// The shader language numbers "any" 5 (and 1 is its "1D", which no device has); the engine's
// dimension for "any" is kTexDimAny. Every dimension that comes from shader text passes here.
constexpr int kShaderTextDimensionAny = 5;
TextureDimension TextureDimensionFromShaderText(int dimension);
// "NONE", "any", "2D", "3D", "cubemap"; "any" for the language's 5 as well.
const char* GetTextureDimensionName(int dimension);

// What the device needs to bind one texture to one unit. 80 bytes.
struct TexEnvData
{
    TextureID textureID;
    int32_t samplerUnit = 0;
    float mipBias = 0.0f;
    // Bits 0-3 TextureDimension, 4-7 TexGenMode, 8 the matrix is identity; the rest 0.
    uint32_t flags = 0;
    float matrix[16] = {};

    TextureDimension GetDimension() const { return static_cast<TextureDimension>(flags & 0xFu); }
    TexGenMode GetTexGen() const { return static_cast<TexGenMode>((flags >> 4) & 0xFu); }
    bool IsIdentity() const { return (flags & 0x100u) != 0; }
};
static_assert(sizeof(TexEnvData) == 80);

// Texture units 0 to 7 have a texture transform; higher units get the texture alone.
constexpr int kMaxTextureTransformUnits = 8;

class TexEnv final : public TextureUser
{
public:
    TexEnv();
    // A property that declares its dimension (kTexDimAny accepts every texture); no texture yet.
    explicit TexEnv(TextureDimension propertyDimension);
    // A parsed texture property: its default texture's name ("" none), the matrix property that
    // replaces the placement ("" none), the declared dimension in the language's numbering and the
    // generation mode.
    TexEnv(const std::string& defaultTextureName, const std::string& matrixName, int dimension, TexGenMode texGen);
    // Copies every value and joins the same texture's users; the owner and the _ST vector are the
    // copier's to set.
    TexEnv(const TexEnv& other);
    TexEnv& operator=(const TexEnv&) = delete;
    ~TexEnv() override;

    // Binds a device texture (0 for none: the default texture's stands in) of `dimension`. With a
    // texture object the UV scale and mip bias come from it and the environment joins its users.
    // `scaleOffset` is the property's _ST vector, refreshed when the UV scale changes; may be null.
    // Returns the dimension, or 0 after logging when the texture does not fit the declared one.
    int SetTexture(TextureID id, TextureDimension dimension, Texture* texture, Vector4f* scaleOffset);
    // Text and GUI drawing: a bare device texture with its UV scale, no texture object, no bias.
    void SetRawTexture(TextureID id, float uvScaleX, float uvScaleY);
    // From the bound texture when its settings change; both mark the owner's material changed.
    void SetMipBias(float bias);
    void SetUVScale(float x, float y);

    void SetScale(float x, float y);
    void SetOffset(float x, float y);
    void SetPivot(float x, float y);
    void SetRotation(float degrees);
    // 0 scale x, 1 scale y, 2 offset x, 3 offset y; other indices are ignored.
    void SetPlacementComponent(int index, float value);
    // Replaces the matrix; the environment no longer follows a matrix property.
    void SetMatrix(const Matrix4x4f& matrix);
    // The texture matrix comes from the matrix property of that name (16 floats, looked up at binding
    // time); an invalid name returns to the environment's own matrix.
    void SetMatrixName(FastPropertyName name);
    void SetTexGen(TexGenMode mode) { m_TexGen = mode; }
    void ResetPlacement();

    void SetOwner(Quenbrill::PropertySheet* owner) { m_Owner = owner; }
    void SetScaleOffsetVector(Vector4f* scaleOffset) { m_ScaleOffset = scaleOffset; }

    // Fills `data` for binding. The matrix is the environment's, or, when a matrix property names it
    // (`matrixOverride`, which a stage passes as its matrixName, else the environment's own), that
    // property's 16 floats with the global fallback, never taken as identity. The override leaves the
    // environment alone: the default environments are shared by every stage without a texture.
    // Without any texture the dimension's default texture is taken (and none or any binds as 2D).
    void PrepareBinding(int samplerUnit, const Quenbrill::PropertySheet* properties, TexEnvData& data,
        FastPropertyName matrixOverride = FastPropertyName()) const;
    // Binds the prepared texture on `unit` of the current device and, below kMaxTextureTransformUnits,
    // its texture transform.
    static void ApplyBinding(int unit, int samplerUnit, const TexEnvData& data);
    // Eye-linear and cube-reflect generation need the device's capability flags; the other modes
    // are always available.
    static bool IsTexGenSupported(TexGenMode mode);

    TextureID GetTextureID() const { return m_TextureID; }
    TextureID GetEffectiveTextureID() const { return m_EffectiveTextureID; }
    bool HasTexture() const { return m_TextureID.IsValid(); }
    Texture* GetTexture() const { return GetUserTexture(); }
    TextureDimension GetTextureDimension() const { return m_TextureDimension; }
    TextureDimension GetPropertyDimension() const { return m_PropertyDimension; }
    float GetMipBias() const { return m_MipBias; }
    Vector2f GetUVScale() const { return m_UVScale; }
    Vector2f GetScale() const { return m_Scale; }
    Vector2f GetOffset() const { return m_Offset; }
    Vector2f GetPivot() const { return m_Pivot; }
    float GetRotation() const { return m_Rotation; }
    const Matrix4x4f& GetMatrix() const { return m_Matrix; }
    FastPropertyName GetMatrixName() const { return m_MatrixName; }
    bool IsIdentity() const { return m_IsIdentity; }
    TexGenMode GetTexGen() const { return m_TexGen; }
    FastPropertyName GetDefaultTextureName() const { return m_DefaultTextureName; }
    Quenbrill::PropertySheet* GetOwner() const { return m_Owner; }
    Vector4f* GetScaleOffsetVector() const { return m_ScaleOffset; }

    // Whether this environment answers a look-up for `dimension`: it has a texture and the dimension
    // is kTexDimAny or the bound texture's.
    bool Matches(TextureDimension dimension) const
    {
        return HasTexture() && (dimension == kTexDimAny || dimension == m_TextureDimension);
    }

private:
    void TextureMipBiasChanged(float bias) override { SetMipBias(bias); }
    void TextureUVScaleChanged(float x, float y) override { SetUVScale(x, y); }
    void LeaveTexture();
    void StorePlacement(Vector2f& field, float x, float y, float neutral);
    void RebuildMatrix();
    void MarkOwnerChanged() const;

    TextureDimension m_TextureDimension = kTexDimNone;
    TextureDimension m_PropertyDimension = kTexDimAny;
    TextureID m_TextureID;          // bound explicitly; invalid for none
    TextureID m_EffectiveTextureID; // m_TextureID, or the default texture's when none is bound
    Quenbrill::PropertySheet* m_Owner = nullptr;
    Vector4f* m_ScaleOffset = nullptr; // the property's _ST vector in the owner sheet; may be null
    Vector2f m_UVScale{1.0f, 1.0f};    // the texture's own, for textures padded to a larger size
    float m_MipBias = 0.0f;
    Matrix4x4f m_Matrix; // column-major, elements 12 and 13 the translation
    FastPropertyName m_MatrixName;
    Vector2f m_Scale{1.0f, 1.0f};
    Vector2f m_Offset{0.0f, 0.0f};
    Vector2f m_Pivot{0.0f, 0.0f};
    float m_Rotation = 0.0f; // degrees
    bool m_IsIdentity = true;
    TexGenMode m_TexGen = kTexGenDisabled;
    FastPropertyName m_DefaultTextureName;
};
} // namespace Tarne

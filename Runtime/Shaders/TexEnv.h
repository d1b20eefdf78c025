#pragma once
// What a property sheet keeps for one texture property: the texture bound to it, the dimension the
// property declares, the texture matrix (or the name of a matrix property standing in for it) and
// the texture-coordinate generation mode, as the device needs them to bind the texture to a unit.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Utilities/Matrix4x4f.h"

namespace Tarne
{
class TexEnv
{
public:
    TexEnv();
    // A property that declares its dimension (kTexDimAny accepts every texture).
    explicit TexEnv(TextureDimension propertyDimension);

    // Binds the texture (0 for none) of that dimension.
    void SetTexture(TextureID texture, TextureDimension dimension);
    void SetMipBias(float bias) { m_MipBias = bias; }
    // Replaces the matrix; the environment no longer follows a matrix property.
    void SetMatrix(const Matrix4x4f& matrix);
    // The texture matrix comes from the matrix property of that name (16 floats, looked up at binding
    // time); an invalid name returns to the environment's own matrix.
    void SetMatrixName(FastPropertyName name);
    void SetTexGen(TexGenMode mode) { m_TexGen = mode; }

    TextureID GetTextureID() const { return m_TextureID; }
    bool HasTexture() const { return m_TextureID.IsValid(); }
    TextureDimension GetTextureDimension() const { return m_TextureDimension; }
    TextureDimension GetPropertyDimension() const { return m_PropertyDimension; }
    float GetMipBias() const { return m_MipBias; }
    const Matrix4x4f& GetMatrix() const { return m_Matrix; }
    FastPropertyName GetMatrixName() const { return m_MatrixName; }
    bool IsIdentity() const { return m_IsIdentity; }
    TexGenMode GetTexGen() const { return m_TexGen; }

    // Whether this environment answers a look-up for `dimension`: it has a texture and the dimension
    // is kTexDimAny or the bound texture's.
    bool Matches(TextureDimension dimension) const
    {
        return HasTexture() && (dimension == kTexDimAny || dimension == m_TextureDimension);
    }

private:
    TextureDimension m_TextureDimension = kTexDimNone;
    TextureDimension m_PropertyDimension = kTexDimAny;
    TextureID m_TextureID;
    float m_MipBias = 0.0f;
    Matrix4x4f m_Matrix;
    FastPropertyName m_MatrixName;
    bool m_IsIdentity = true;
    TexGenMode m_TexGen = kTexGenDisabled;
};
} // namespace Tarne

#include "Runtime/Shaders/TexEnv.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Utilities/Logging.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Tarne
{
namespace
{
constexpr float kPlacementEpsilon = 1e-6f;

bool Near(float value, float target)
{
    return std::fabs(value - target) <= kPlacementEpsilon;
}

} // namespace

TextureDimension TextureDimensionFromShaderText(int dimension)
{
    switch (dimension)
    {
    case kTexDimNone:
    case kTexDim2D:
    case kTexDim3D:
    case kTexDimCUBE:
        return static_cast<TextureDimension>(dimension);
    default:
        return kTexDimAny; // 5 "any"; 1D and unknown numbers accept every texture as well
    }
}

const char* GetTextureDimensionName(int dimension)
{
    switch (dimension)
    {
    case kTexDimNone:
        return "NONE";
    case kTexDim2D:
        return "2D";
    case kTexDim3D:
        return "3D";
    case kTexDimCUBE:
        return "cubemap";
    default:
        return "any";
    }
}

TexEnv::TexEnv()
{
    m_Matrix.SetIdentity();
}

TexEnv::TexEnv(TextureDimension propertyDimension) : TexEnv()
{
    m_PropertyDimension = propertyDimension;
    m_TextureDimension = propertyDimension;
}

TexEnv::TexEnv(const std::string& defaultTextureName, const std::string& matrixName, int dimension,
    TexGenMode texGen)
    : TexEnv(TextureDimensionFromShaderText(dimension))
{
    if (!defaultTextureName.empty())
        m_DefaultTextureName.Init(defaultTextureName.c_str());
    if (!matrixName.empty())
        SetMatrixName(FastPropertyName(matrixName.c_str()));
    m_TexGen = texGen;
}

// The base is default-constructed, not copied, because a registration belongs to one object; the
// body registers the copy separately. The list is written by hand, so a new field has to be added
// here or copies lose it.
TexEnv::TexEnv(const TexEnv& other)
    : TextureUser(),
      m_TextureDimension(other.m_TextureDimension),
      m_PropertyDimension(other.m_PropertyDimension),
      m_TextureID(other.m_TextureID),
      m_EffectiveTextureID(other.m_EffectiveTextureID),
      m_Owner(other.m_Owner),
      m_ScaleOffset(other.m_ScaleOffset),
      m_UVScale(other.m_UVScale),
      m_MipBias(other.m_MipBias),
      m_Matrix(other.m_Matrix),
      m_MatrixName(other.m_MatrixName),
      m_Scale(other.m_Scale),
      m_Offset(other.m_Offset),
      m_Pivot(other.m_Pivot),
      m_Rotation(other.m_Rotation),
      m_IsIdentity(other.m_IsIdentity),
      m_TexGen(other.m_TexGen),
      m_DefaultTextureName(other.m_DefaultTextureName)
{
    if (Texture* texture = other.GetUserTexture())
        texture->AddTexEnvUser(this);
}

// The texture lists this environment among its users, so the entry must go before the object does.
TexEnv::~TexEnv()
{
    LeaveTexture();
}

void TexEnv::LeaveTexture()
{
    if (Texture* texture = GetUserTexture())
        texture->RemoveTexEnvUser(this, GetUserIndex());
}

int TexEnv::SetTexture(TextureID id, TextureDimension dimension, Texture* texture, Vector4f* scaleOffset)
{
    m_ScaleOffset = scaleOffset;
    m_TextureID = id;
    m_EffectiveTextureID = id;
    m_TextureDimension = dimension;
    if (!id.IsValid())
    {
        // The default texture stands in with its own dimension, so that the device binds it at all.
        const TexEnv* standIn = Quenbrill::FindStandInTexEnv(m_DefaultTextureName);
        // A default name may lead back to this very environment, whose own IDs were just
        // overwritten with the invalid one.
        if (standIn != nullptr && standIn != this)
        {
            m_EffectiveTextureID = standIn->GetEffectiveTextureID();
            if (m_EffectiveTextureID.IsValid())
                m_TextureDimension = standIn->GetTextureDimension();
        }
    }
    // Neutral values come first, so a device texture without a texture object does not inherit
    // those of the previous texture.
    m_UVScale = Vector2f(1.0f, 1.0f);
    m_MipBias = 0.0f;

    // Binding the same object again keeps its one registration. For a new object, LeaveTexture has
    // to run first because it acts on the texture currently registered.
    if (texture != GetUserTexture())
    {
        LeaveTexture();
        if (texture != nullptr)
            texture->AddTexEnvUser(this);
    }
    if (texture == nullptr)
        return dimension;

    m_UVScale = Vector2f(texture->GetUVScaleX(), texture->GetUVScaleY());
    m_MipBias = texture->GetMipMapBias();
    const int textureDimension = texture->GetDimension();
    if (m_PropertyDimension != kTexDimAny && m_PropertyDimension != textureDimension)
    {
        ErrorAtLine(std::string("Error assigning ") + GetTextureDimensionName(textureDimension) + " texture to " +
                        GetTextureDimensionName(m_PropertyDimension) + " texture property: Dimensions must match",
            __LINE__);
        return 0;
    }
    return dimension;
}

void TexEnv::SetRawTexture(TextureID id, float uvScaleX, float uvScaleY)
{
    m_EffectiveTextureID = id;
    LeaveTexture();
    m_UVScale = Vector2f(uvScaleX, uvScaleY);
    m_MipBias = 0.0f;
    m_ScaleOffset = nullptr;
}

void TexEnv::SetMipBias(float bias)
{
    m_MipBias = bias;
    MarkOwnerChanged();
}

void TexEnv::SetUVScale(float x, float y)
{
    m_UVScale = Vector2f(x, y);
    // Keeps the shader's _ST vector in step with the texture: UV scale 0.5 with placement scale 2
    // gives 1 in x.
    if (m_ScaleOffset != nullptr)
        *m_ScaleOffset = Vector4f(x * m_Scale.x, y * m_Scale.y, m_Offset.x, m_Offset.y);
    MarkOwnerChanged();
}

void TexEnv::MarkOwnerChanged() const
{
    if (m_Owner != nullptr)
        m_Owner->MarkOwnerChanged();
}

// A scale of (1.0000001, 1) is stored as (1, 1) and leaves the flag alone. One component away from
// neutral is enough to clear it, and returning to neutral values does not set it again.
void TexEnv::StorePlacement(Vector2f& field, float x, float y, float neutral)
{
    // Values within rounding of neutral are stored exactly so that the identity flag means something.
    if (Near(x, neutral) && Near(y, neutral))
        x = y = neutral;
    else
        m_IsIdentity = false;
    field = Vector2f(x, y);
    RebuildMatrix();
}

void TexEnv::SetScale(float x, float y)
{
    StorePlacement(m_Scale, x, y, 1.0f);
}

void TexEnv::SetOffset(float x, float y)
{
    StorePlacement(m_Offset, x, y, 0.0f);
}

// The identity flag needs no change: with scale 1 and no rotation the pivot cancels out of the
// translation, p + 0 - 1 * p = 0.
void TexEnv::SetPivot(float x, float y)
{
    m_Pivot = Vector2f(x, y);
    RebuildMatrix();
}

void TexEnv::SetRotation(float degrees)
{
    m_Rotation = degrees;
    if (!Near(degrees, 0.0f))
        m_IsIdentity = false;
    RebuildMatrix();
}

void TexEnv::SetPlacementComponent(int index, float value)
{
    float* const components[] = {&m_Scale.x, &m_Scale.y, &m_Offset.x, &m_Offset.y};
    if (index < 0 || index >= 4)
        return;
    m_IsIdentity = false;
    *components[index] = value;
    if (m_Rotation != 0.0f)
    {
        RebuildMatrix();
        return;
    }
    m_Matrix[0] = m_Scale.x;
    m_Matrix[5] = m_Scale.y;
    m_Matrix[12] = m_Offset.x;
    m_Matrix[13] = m_Offset.y;
}

// Example: 90 degrees about pivot (0.5, 0.5) with scale 1 and no offset gives c = 0 and s = 1, so
// elements 1 and 4 are -1 and 1, and the translation is (0, 1). A point (u, v) maps to (v, 1 - u),
// which leaves the pivot in place.
void TexEnv::RebuildMatrix()
{
    // Scales and rotates about the pivot, then offsets.
    float c = 1.0f;
    float s = 0.0f;
    // Without rotation, c and s stay exactly 1 and 0, free of trigonometric rounding.
    if (m_Rotation != 0.0f)
    {
        const float angle = m_Rotation / 360.0f * 2.0f * 3.1415927f;
        c = std::cos(angle);
        s = std::sin(angle);
    }
    m_Matrix.SetIdentity();
    m_Matrix[0] = c * m_Scale.x;
    m_Matrix[1] = -s * m_Scale.x;
    m_Matrix[4] = s * m_Scale.y;
    m_Matrix[5] = c * m_Scale.y;
    m_Matrix[12] = m_Pivot.x + m_Offset.x - c * m_Scale.x * m_Pivot.x - s * m_Scale.y * m_Pivot.y;
    m_Matrix[13] = m_Pivot.y + m_Offset.y + s * m_Scale.x * m_Pivot.x - c * m_Scale.y * m_Pivot.y;
}

// Scale, offset, pivot and rotation keep their old values, so a later SetScale or SetOffset
// rebuilds from them and discards this matrix.
void TexEnv::SetMatrix(const Matrix4x4f& matrix)
{
    m_MatrixName = FastPropertyName();
    m_Matrix = matrix;
    m_IsIdentity = false;
}

void TexEnv::SetMatrixName(FastPropertyName name)
{
    m_MatrixName = name;
    if (name.IsValid())
        m_IsIdentity = false;
}

// Covers the placement and the matrix name only; the texture, its UV scale, mip bias and
// generation mode stay, and the _ST vector is not rewritten.
void TexEnv::ResetPlacement()
{
    m_MatrixName = FastPropertyName();
    m_Matrix.SetIdentity();
    m_IsIdentity = true;
    m_Scale = Vector2f(1.0f, 1.0f);
    m_Offset = m_Pivot = Vector2f(0.0f, 0.0f);
    m_Rotation = 0.0f;
}

void TexEnv::PrepareBinding(int samplerUnit, const Quenbrill::PropertySheet* properties, TexEnvData& data,
    FastPropertyName matrixOverride) const
{
    TextureID texture = m_EffectiveTextureID;
    TextureDimension dimension = m_TextureDimension;
    if (!texture.IsValid())
    {
        // Resolved at binding time: the default texture may be made after the property.
        const TexEnv* standIn = Quenbrill::FindStandInTexEnv(m_DefaultTextureName);
        if (standIn != nullptr && standIn != this && standIn->GetEffectiveTextureID().IsValid())
        {
            texture = standIn->GetEffectiveTextureID();
            dimension = standIn->GetTextureDimension();
        }
        else
        {
            texture = Quenbrill::GetDefaultTextureName(m_PropertyDimension);
        }
    }
    if (dimension == kTexDimNone || dimension == kTexDimAny)
        dimension = kTexDim2D;

    data.textureID = texture;
    data.samplerUnit = samplerUnit;
    data.mipBias = m_MipBias;

    const FastPropertyName matrixName = matrixOverride.IsValid() ? matrixOverride : m_MatrixName;
    bool identity = m_IsIdentity;
    if (matrixName.IsValid())
    {
        // A run shorter than a matrix is not taken: the look-up then answers the identity floats.
        const Quenbrill::ArrayLookup found = Quenbrill::GetArray(properties, matrixName, 16);
        std::copy(found.values, found.values + 16, data.matrix);
        identity = false;
    }
    else
    {
        std::memcpy(data.matrix, m_Matrix.m_Data, sizeof(data.matrix));
    }
    // The UV scale multiplies the first two rows in all four columns, so it applies after the
    // placement, translation included. Scale 2 and offset 0.25 with UV scale 0.5 give 1 in element
    // 0 and 0.125 in element 12.
    if (m_UVScale.x != 1.0f || m_UVScale.y != 1.0f)
    {
        for (int column = 0; column < 4; ++column)
        {
            data.matrix[column * 4 + 0] *= m_UVScale.x;
            data.matrix[column * 4 + 1] *= m_UVScale.y;
        }
        identity = false;
    }
    // Packs the fields that TexEnvData's getters unpack: dimension value 2, mode value 1 and an
    // identity matrix give 0x112.
    data.flags = (static_cast<uint32_t>(dimension) & 0xFu) | (static_cast<uint32_t>(m_TexGen) & 0xFu) << 4 |
                 (identity ? 0x100u : 0u);
}

bool TexEnv::IsTexGenSupported(TexGenMode mode)
{
    const DeviceCaps& caps = GetDeviceCaps();
    if (mode == kTexGenEyeLinear)
        return caps.hasTexGenEyeLinear;
    if (mode == kTexGenCubeReflect)
        return caps.hasTexGenCubeReflect;
    return true;
}

// Needs only the prepared data, not the environment it came from. The sampler unit is taken from
// the argument, not from the copy stored in data.
void TexEnv::ApplyBinding(int unit, int samplerUnit, const TexEnvData& data)
{
    GfxDevice& device = GetGfxDevice();
    device.SetTexture(kShaderFragment, unit, samplerUnit, data.textureID, data.GetDimension(), data.mipBias);
    if (unit >= 0 && unit < kMaxTextureTransformUnits)
    {
        Matrix4x4f matrix;
        std::memcpy(matrix.m_Data, data.matrix, sizeof(matrix.m_Data));
        device.SetTextureTransform(unit, data.GetDimension(), data.GetTexGen(), data.IsIdentity(), matrix);
    }
}
} // namespace Tarne

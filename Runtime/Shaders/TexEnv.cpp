#include "Runtime/Shaders/TexEnv.h"

namespace Tarne
{
TexEnv::TexEnv()
{
    m_Matrix.SetIdentity();
}

TexEnv::TexEnv(TextureDimension propertyDimension) : TexEnv()
{
    m_PropertyDimension = propertyDimension;
    m_TextureDimension = propertyDimension;
}

void TexEnv::SetTexture(TextureID texture, TextureDimension dimension)
{
    m_TextureID = texture;
    m_TextureDimension = dimension;
}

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
} // namespace Tarne

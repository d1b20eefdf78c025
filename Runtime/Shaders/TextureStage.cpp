#include "Runtime/Shaders/TextureStage.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnv.h"

#include <algorithm>
#include <cstring>

namespace Tarne
{
const TexEnv* GetStageTexEnv(const TextureStage& stage, const ZaredeDar::PropertySheet* properties)
{
    return ZaredeDar::GetTexEnv(properties, stage.textureName, kTexDimAny);
}

void PrepareTexEnvData(const TexEnv& env, int samplerUnit, const ZaredeDar::PropertySheet* properties,
    TexEnvData& data, FastPropertyName matrixOverride)
{
    TextureDimension dimension = env.GetTextureDimension();
    if (!env.HasTexture() && (dimension == kTexDimNone || dimension == kTexDimAny))
        dimension = kTexDim2D;

    data.textureID = env.GetTextureID();
    data.samplerUnit = samplerUnit;
    data.mipBias = env.GetMipBias();

    const FastPropertyName matrixName = matrixOverride.IsValid() ? matrixOverride : env.GetMatrixName();
    bool identity = env.IsIdentity();
    if (matrixName.IsValid())
    {
        // A run shorter than a matrix is not taken: the look-up then answers the identity floats.
        const ZaredeDar::ArrayLookup found = ZaredeDar::GetArray(properties, matrixName, 16);
        std::copy(found.values, found.values + 16, data.matrix);
        identity = false;
    }
    else
    {
        std::memcpy(data.matrix, env.GetMatrix().m_Data, sizeof(data.matrix));
    }
    data.flags = (static_cast<uint32_t>(dimension) & 0xFu) | (static_cast<uint32_t>(env.GetTexGen()) & 0xFu) << 4 |
                 (identity ? 0x100u : 0u);
}

void ApplyTexEnvData(int unit, int samplerUnit, const TexEnvData& data)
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

#include "Runtime/Shaders/TextureStage.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnv.h"

namespace Tarne
{
const TexEnv* GetStageTexEnv(const TextureStage& stage, const ZaredeDar::PropertySheet* properties)
{
    return ZaredeDar::GetTexEnv(properties, stage.textureName, kTexDimAny);
}

void PrepareTexEnvData(const TexEnv& env, int samplerUnit, const ZaredeDar::PropertySheet* properties,
    TexEnvData& data, FastPropertyName matrixOverride)
{
    env.PrepareBinding(samplerUnit, properties, data, matrixOverride);
}

void ApplyTexEnvData(int unit, int samplerUnit, const TexEnvData& data)
{
    TexEnv::ApplyBinding(unit, samplerUnit, data);
}
} // namespace Tarne

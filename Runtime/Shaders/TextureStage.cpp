/*
 * Looks up a stage's texture environment by its texture name, passing kTexDimAny so that any
 * dimension matches.
 */
#include "Runtime/Shaders/TextureStage.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnv.h"

namespace Tarne
{
const TexEnv* GetStageTexEnv(const TextureStage& stage, const Quenbrill::PropertySheet* properties)
{
    return Quenbrill::GetTexEnv(properties, stage.textureName, kTexDimAny);
}
} // namespace Tarne

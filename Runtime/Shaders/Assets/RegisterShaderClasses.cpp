/*
 * Makes the shader asset classes known to the engine's class registry, with one
 * RegisterClassCallbacks call for each of the three.
 */
#include "Runtime/Shaders/Assets/RegisterShaderClasses.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Shaders/Assets/ScriptMapper.h"
#include "Runtime/Shaders/Assets/Shader.h"

namespace Tarne
{
void RegisterShaderClasses()
{
    RegisterClassCallbacks<Shader>();
    RegisterClassCallbacks<ScriptMapper>();
    RegisterClassCallbacks<Material>();
}
} // namespace Tarne

/*
 * Makes Texture2D, RenderTexture and Cubemap known to the class registry through one
 * RegisterClassCallbacks instantiation for each of them.
 */
#include "Runtime/Textures/RegisterTextureClasses.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/Cubemap.h"
#include "Runtime/Textures/Texture2D.h"

namespace Tarne
{
void RegisterTextureClasses()
{
    RegisterClassCallbacks<Texture2D>();
    RegisterClassCallbacks<RenderTexture>();
    RegisterClassCallbacks<Cubemap>();
}
} // namespace Tarne
